#include "game/Episodes.h"

#include "game/GAME_AUDITION.h"
#include "game/GAME_AWAYUKI.h"
#include "game/GAME_BASE.h"
#include "game/GAME_BENTO.h"
#include "game/GAME_BIRTH.h"
#include "game/GAME_BOTTI.h"
#include "game/GAME_CHIRIBANA.h"
#include "game/GAME_ELEVATOR.h"
#include "game/GAME_FINAL.h"
#include "game/GAME_FIRE.h"
#include "game/GAME_HARUDONARI.h"
#include "game/GAME_HARUGASUMI.h"
#include "game/GAME_HIMITSU.h"
#include "game/GAME_IMO.h"
#include "game/GAME_IPPONZAKURA.h"
#include "game/GAME_JYUMOJI.h"
#include "game/GAME_KADODE.h"
#include "game/GAME_KAHOU.h"
#include "game/GAME_KARASU.h"
#include "game/GAME_KITSUNE.h"
#include "game/GAME_KOSO.h"
#include "game/GAME_KURONEKO.h"
#include "game/GAME_KUTISAKE.h"
#include "game/GAME_MARRY.h"
#include "game/GAME_MEBUKI.h"
#include "game/GAME_MOTOKANO.h"
#include "game/GAME_NAMIDA.h"
#include "game/GAME_OMOIDE.h"
#include "game/GAME_ONJYOU.h"
#include "game/GAME_PET.h"
#include "game/GAME_PHONE.h"
#include "game/GAME_RANDOSERU.h"
#include "game/GAME_RIKON.h"
#include "game/GAME_SAKURAMORI.h"
#include "game/GAME_SHITTO.h"
#include "game/GAME_SUMIRE.h"
#include "game/GAME_SYUNRAI.h"
#include "game/GAME_TUTORIAL.h"
#include "game/GAME_UDEDOKEI.h"
#include "game/GAME_USAGI.h"
#include "game/GAME_ZANSYOU.h"

// One line per episode, in the order of the episode file:
//     GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); },
//                                &auditionSpec());
// The table is optional, but without it the content checker cannot tell which talks the
// script asks for.
void registerShippedEpisodes() {
    GAME_BASE::registerEpisode(
        "TUTORIAL", [](FieldContext c) { return std::make_shared<GAME_TUTORIAL>(c); }, &GAME_TUTORIAL::spec());
    GAME_BASE::registerEpisode(
        "IPPONZAKURA", [](FieldContext c) { return std::make_shared<GAME_IPPONZAKURA>(c); }, &ipponzakuraSpec());
    GAME_BASE::registerEpisode(
        "UDEDOKEI", [](FieldContext c) { return std::make_shared<GAME_UDEDOKEI>(c); }, &udedokeiSpec());
    GAME_BASE::registerEpisode(
        "SUMIRE", [](FieldContext c) { return std::make_shared<GAME_SUMIRE>(c); }, &sumireSpec());
    GAME_BASE::registerEpisode(
        "ZANSYOU", [](FieldContext c) { return std::make_shared<GAME_ZANSYOU>(c); }, &zansyouSpec());
    GAME_BASE::registerEpisode(
        "HARUDONARI", [](FieldContext c) { return std::make_shared<GAME_HARUDONARI>(c); }, &harudonariSpec());
    GAME_BASE::registerEpisode(
        "MEBUKI", [](FieldContext c) { return std::make_shared<GAME_MEBUKI>(c); }, &mebukiSpec());
    GAME_BASE::registerEpisode(
        "KITSUNE", [](FieldContext c) { return std::make_shared<GAME_KITSUNE>(c); }, &kitsuneSpec());
    GAME_BASE::registerEpisode(
        "RANDOSERU", [](FieldContext c) { return std::make_shared<GAME_RANDOSERU>(c); }, &randoseruSpec());
    GAME_BASE::registerEpisode(
        "BENTO", [](FieldContext c) { return std::make_shared<GAME_BENTO>(c); }, &bentoSpec());
    GAME_BASE::registerEpisode(
        "KADODE", [](FieldContext c) { return std::make_shared<GAME_KADODE>(c); }, &kadodeSpec());
    GAME_BASE::registerEpisode(
        "HIMITSU", [](FieldContext c) { return std::make_shared<GAME_HIMITSU>(c); }, &himitsuSpec());
    GAME_BASE::registerEpisode(
        "KARASU", [](FieldContext c) { return std::make_shared<GAME_KARASU>(c); }, &karasuSpec());
    GAME_BASE::registerEpisode(
        "HARUGASUMI", [](FieldContext c) { return std::make_shared<GAME_HARUGASUMI>(c); }, &harugasumiSpec());
    GAME_BASE::registerEpisode(
        "JYUMOJI", [](FieldContext c) { return std::make_shared<GAME_JYUMOJI>(c); }, &jyumojiSpec());
    GAME_BASE::registerEpisode(
        "BOTTI", [](FieldContext c) { return std::make_shared<GAME_BOTTI>(c); }, &bottiSpec());
    GAME_BASE::registerEpisode(
        "AWAYUKI", [](FieldContext c) { return std::make_shared<GAME_AWAYUKI>(c); }, &awayukiSpec());
    GAME_BASE::registerEpisode(
        "KUTISAKE", [](FieldContext c) { return std::make_shared<GAME_KUTISAKE>(c); }, &kutisakeSpec());
    GAME_BASE::registerEpisode(
        "OMOIDE", [](FieldContext c) { return std::make_shared<GAME_OMOIDE>(c); }, &omoideSpec());
    GAME_BASE::registerEpisode(
        "AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); }, &auditionSpec());
    GAME_BASE::registerEpisode(
        "IMO", [](FieldContext c) { return std::make_shared<GAME_IMO>(c); }, &imoSpec());
    GAME_BASE::registerEpisode(
        "SYUNRAI", [](FieldContext c) { return std::make_shared<GAME_SYUNRAI>(c); }, &syunraiSpec());
    GAME_BASE::registerEpisode(
        "KURONEKO", [](FieldContext c) { return std::make_shared<GAME_KURONEKO>(c); }, &kuronekoSpec());
    GAME_BASE::registerEpisode(
        "MARRY", [](FieldContext c) { return std::make_shared<GAME_MARRY>(c); }, &marrySpec());
    GAME_BASE::registerEpisode(
        "FIRE", [](FieldContext c) { return std::make_shared<GAME_FIRE>(c); }, &fireSpec());
    GAME_BASE::registerEpisode(
        "SHITTO", [](FieldContext c) { return std::make_shared<GAME_SHITTO>(c); }, &shittoSpec());
    GAME_BASE::registerEpisode(
        "CHIRIBANA", [](FieldContext c) { return std::make_shared<GAME_CHIRIBANA>(c); }, &chiribanaSpec());
    GAME_BASE::registerEpisode(
        "KOSO", [](FieldContext c) { return std::make_shared<GAME_KOSO>(c); }, &kosoSpec());
    GAME_BASE::registerEpisode(
        "ELEVATOR", [](FieldContext c) { return std::make_shared<GAME_ELEVATOR>(c); }, &elevatorSpec());
    GAME_BASE::registerEpisode(
        "NAMIDA", [](FieldContext c) { return std::make_shared<GAME_NAMIDA>(c); }, &namidaSpec());
    GAME_BASE::registerEpisode(
        "USAGI", [](FieldContext c) { return std::make_shared<GAME_USAGI>(c); }, &usagiSpec());
    GAME_BASE::registerEpisode(
        "MOTOKANO", [](FieldContext c) { return std::make_shared<GAME_MOTOKANO>(c); }, &motokanoSpec());
    GAME_BASE::registerEpisode(
        "ONJYOU", [](FieldContext c) { return std::make_shared<GAME_ONJYOU>(c); }, &onjyouSpec());
    GAME_BASE::registerEpisode(
        "KAHOU", [](FieldContext c) { return std::make_shared<GAME_KAHOU>(c); }, &kahouSpec());
    GAME_BASE::registerEpisode(
        "SAKURAMORI", [](FieldContext c) { return std::make_shared<GAME_SAKURAMORI>(c); }, &sakuramoriSpec());
    GAME_BASE::registerEpisode(
        "PET", [](FieldContext c) { return std::make_shared<GAME_PET>(c); }, &petSpec());
    GAME_BASE::registerEpisode(
        "RIKON", [](FieldContext c) { return std::make_shared<GAME_RIKON>(c); }, &rikonSpec());
    GAME_BASE::registerEpisode(
        "BIRTH", [](FieldContext c) { return std::make_shared<GAME_BIRTH>(c); }, &birthSpec());
    GAME_BASE::registerEpisode(
        "PHONE", [](FieldContext c) { return std::make_shared<GAME_PHONE>(c); }, &phoneSpec());
    GAME_BASE::registerEpisode(
        "FINAL", [](FieldContext c) { return std::make_shared<GAME_FINAL>(c); }, &finalSpec());
}

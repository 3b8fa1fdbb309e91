/*
 * Enters the shipped episode classes into the factory of GAME_BASE, pairing each tag with a
 * function that constructs the class on demand. No field is constructed here: GAME_BASE::create
 * later looks the tag up, calls the stored function with the field's managers and then builds the
 * map view. GAME_BASE runs this function once, through the static in ensureShipped, before it
 * answers the first lookup of an episode or its table. It must therefore not call hasEpisode,
 * episodeSpec or create, which would re-enter that static while it is still being initialised.
 */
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
//     GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); });
// Each episode's table comes from the `field:` block of its episode.yaml.
void registerShippedEpisodes() {
    // The tag is the exact, case-sensitive key of the lookup, and the order of the lines has no
    // effect on it. A second line with the same tag would replace the first, just as these lines
    // replace a creator entered for the same tag before the first lookup. No table is handed over
    // with the creator, so registerEpisode drops one set earlier for the tag and episodeSpec falls
    // back to the packed file.
    GAME_BASE::registerEpisode("TUTORIAL", [](FieldContext c) { return std::make_shared<GAME_TUTORIAL>(c); });
    GAME_BASE::registerEpisode("IPPONZAKURA", [](FieldContext c) { return std::make_shared<GAME_IPPONZAKURA>(c); });
    GAME_BASE::registerEpisode("UDEDOKEI", [](FieldContext c) { return std::make_shared<GAME_UDEDOKEI>(c); });
    GAME_BASE::registerEpisode("SUMIRE", [](FieldContext c) { return std::make_shared<GAME_SUMIRE>(c); });
    GAME_BASE::registerEpisode("ZANSYOU", [](FieldContext c) { return std::make_shared<GAME_ZANSYOU>(c); });
    GAME_BASE::registerEpisode("HARUDONARI", [](FieldContext c) { return std::make_shared<GAME_HARUDONARI>(c); });
    GAME_BASE::registerEpisode("MEBUKI", [](FieldContext c) { return std::make_shared<GAME_MEBUKI>(c); });
    GAME_BASE::registerEpisode("KITSUNE", [](FieldContext c) { return std::make_shared<GAME_KITSUNE>(c); });
    GAME_BASE::registerEpisode("RANDOSERU", [](FieldContext c) { return std::make_shared<GAME_RANDOSERU>(c); });
    GAME_BASE::registerEpisode("BENTO", [](FieldContext c) { return std::make_shared<GAME_BENTO>(c); });
    GAME_BASE::registerEpisode("KADODE", [](FieldContext c) { return std::make_shared<GAME_KADODE>(c); });
    GAME_BASE::registerEpisode("HIMITSU", [](FieldContext c) { return std::make_shared<GAME_HIMITSU>(c); });
    GAME_BASE::registerEpisode("KARASU", [](FieldContext c) { return std::make_shared<GAME_KARASU>(c); });
    GAME_BASE::registerEpisode("HARUGASUMI", [](FieldContext c) { return std::make_shared<GAME_HARUGASUMI>(c); });
    GAME_BASE::registerEpisode("JYUMOJI", [](FieldContext c) { return std::make_shared<GAME_JYUMOJI>(c); });
    GAME_BASE::registerEpisode("BOTTI", [](FieldContext c) { return std::make_shared<GAME_BOTTI>(c); });
    // The creator must only construct. GAME_AWAYUKI finds and hides its puppy picture in arrange,
    // which build calls once the map exists; called from the base constructor, a virtual method
    // would not yet reach the override.
    GAME_BASE::registerEpisode("AWAYUKI", [](FieldContext c) { return std::make_shared<GAME_AWAYUKI>(c); });
    GAME_BASE::registerEpisode("KUTISAKE", [](FieldContext c) { return std::make_shared<GAME_KUTISAKE>(c); });
    GAME_BASE::registerEpisode("OMOIDE", [](FieldContext c) { return std::make_shared<GAME_OMOIDE>(c); });
    // The tag appears twice, here and in the constructor of GAME_AUDITION, which passes it to
    // GAME_BASE to find the table. The two must agree: with a different string there, create would
    // still find the class, but its field would be laid out from another episode's table or from
    // an empty one.
    GAME_BASE::registerEpisode("AUDITION", [](FieldContext c) { return std::make_shared<GAME_AUDITION>(c); });
    GAME_BASE::registerEpisode("IMO", [](FieldContext c) { return std::make_shared<GAME_IMO>(c); });
    GAME_BASE::registerEpisode("SYUNRAI", [](FieldContext c) { return std::make_shared<GAME_SYUNRAI>(c); });
    GAME_BASE::registerEpisode("KURONEKO", [](FieldContext c) { return std::make_shared<GAME_KURONEKO>(c); });
    GAME_BASE::registerEpisode("MARRY", [](FieldContext c) { return std::make_shared<GAME_MARRY>(c); });
    GAME_BASE::registerEpisode("FIRE", [](FieldContext c) { return std::make_shared<GAME_FIRE>(c); });
    GAME_BASE::registerEpisode("SHITTO", [](FieldContext c) { return std::make_shared<GAME_SHITTO>(c); });
    GAME_BASE::registerEpisode("CHIRIBANA", [](FieldContext c) { return std::make_shared<GAME_CHIRIBANA>(c); });
    GAME_BASE::registerEpisode("KOSO", [](FieldContext c) { return std::make_shared<GAME_KOSO>(c); });
    GAME_BASE::registerEpisode("ELEVATOR", [](FieldContext c) { return std::make_shared<GAME_ELEVATOR>(c); });
    GAME_BASE::registerEpisode("NAMIDA", [](FieldContext c) { return std::make_shared<GAME_NAMIDA>(c); });
    GAME_BASE::registerEpisode("USAGI", [](FieldContext c) { return std::make_shared<GAME_USAGI>(c); });
    GAME_BASE::registerEpisode("MOTOKANO", [](FieldContext c) { return std::make_shared<GAME_MOTOKANO>(c); });
    GAME_BASE::registerEpisode("ONJYOU", [](FieldContext c) { return std::make_shared<GAME_ONJYOU>(c); });
    GAME_BASE::registerEpisode("KAHOU", [](FieldContext c) { return std::make_shared<GAME_KAHOU>(c); });
    GAME_BASE::registerEpisode("SAKURAMORI", [](FieldContext c) { return std::make_shared<GAME_SAKURAMORI>(c); });
    GAME_BASE::registerEpisode("PET", [](FieldContext c) { return std::make_shared<GAME_PET>(c); });
    GAME_BASE::registerEpisode("RIKON", [](FieldContext c) { return std::make_shared<GAME_RIKON>(c); });
    GAME_BASE::registerEpisode("BIRTH", [](FieldContext c) { return std::make_shared<GAME_BIRTH>(c); });
    GAME_BASE::registerEpisode("PHONE", [](FieldContext c) { return std::make_shared<GAME_PHONE>(c); });
    // A new episode needs its header included above and a line in this function; without the line
    // create returns null for its tag.
    GAME_BASE::registerEpisode("FINAL", [](FieldContext c) { return std::make_shared<GAME_FINAL>(c); });
}

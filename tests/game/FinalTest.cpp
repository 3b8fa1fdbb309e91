// The last episode's field on the real baked town: the family who stand in the way and
// never talk, the ticket window's choice and the sale that follows only the morning
// answer, the talks that follow the ticket, the opening that opens the mother's balloon
// and the photo spot, and the mother at the gate in the closing scene.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_FINAL.h"
#include "mc/game/EventMC.h"

namespace {

class Final : public GAME_FINAL {
public:
    using GAME_FINAL::changeTalk;
    using GAME_FINAL::checkAdvance;
    using GAME_FINAL::GAME_FINAL;
    using GAME_FINAL::stopAlert;
    int aut() const { return autEventFlg; }
    // Forgets the last blocked step, after which a second push would side-step.
    void unblock() { blockedFlg = fixedFlg = 0; }
    rt::ClipPtr section2(int k) const { return charSection2MC[static_cast<std::size_t>(k)]; }
};

// The field of the last episode; `photoTaken` as if an earlier play had taken its photo.
struct Field {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    Pro pro{Pro::Links{}};
    std::unique_ptr<Tables> tables;
    std::shared_ptr<Final> game;
    int stage = 0;

    explicit Field(bool photoTaken = false) {
        texts.addAll();
        tables = std::make_unique<Tables>(texts, &pro);
        pro.CHIP_SPLIT = Pro::CHIP_SPLIT_NORMAL;
        stage = stageNumberOf(*tables, "FINAL");
        pro.setStageSelectNo(stage);
        if (photoTaken) pro.setPhotoStat(stage);
        game = std::make_shared<Final>(FieldContext{tables.get(), &pro, nullptr, nullptr});
        game->build();
        game->setIni(84, 83);
    }
    // Ends a talk the way the field scene does; answers the talk queued in its place.
    std::string endTalk() {
        game->setTalkTag("");
        game->kaiwaEnd();
        return game->getTalkTag();
    }
    // Runs a figure animation to its end.
    void settle() {
        for (int i = 0; i < 40 && game->getCharAnimOrderFlg() != GAME_BASE::ANIM_END; ++i) game->play_loop();
    }
    int photo() const { return 1; }  // the photo spot is the only stage event
};
using G = GAME_FINAL;

}  // namespace

TEST(Final, TheFamilyBlocksButNeverTalksTheClerkAlwaysBlocksTheGateMotherIsNowhere) {
    Field f;
    struct Case {
        const char* tag;
        int before, after;  // solid before and after the clear
    };
    const Case cases[] = {
        {"104001", 1, 0}, {"104002", 1, 0}, {"104003", 1, 0}, {"102102", 1, 1}, {"104005", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(f.game->checkAdvance(c.tag), c.before) << c.tag;
    for (int k : {G::CHAR_NO_MOTHER, G::CHAR_NO_FATHER, G::CHAR_NO_GRANDMA, G::CHAR_NO_MOTHER_DOOR})
        EXPECT_FALSE(f.game->getCastMC(k)->visible()) << "hidden at the start: " << k;
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_EKIIN)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_FATHER), 0);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_GRANDMA), 0);

    // Walking into the father or the grandmother stops the player and offers no talk,
    // before they come in and after.
    // From free ground beside a cell of the tag, on any side, a step into it.
    auto bumpInto = [&](const std::string& tag) {
        auto free = [&](int x, int y) {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (f.tables->getMapData(x + dx, y + dy) != 0) return false;
            return true;
        };
        struct Side {
            int dx, dy;  // where the player stands, from the tag's cell
            void (Final::*move)(bool);
        };
        const Side sides[] = {
            {0, 1, &Final::moveUp}, {0, -2, &Final::moveDown}, {1, 0, &Final::moveLeft}, {-2, 0, &Final::moveRight}};
        for (int y = 2; y < 208; ++y)
            for (int x = 2; x < 204; ++x) {
                if (f.tables->getMapEvent(x, y) != tag) continue;
                for (const Side& side : sides) {
                    const int px = x + side.dx, py = y + side.dy;
                    if (!free(px, py)) continue;
                    f.game->setEventReadyFlg(GAME_BASE::EVENT_NONE);
                    f.game->unblock();
                    f.game->setIni(px, py);
                    (f.game.get()->*side.move)(false);
                    f.game->play_loop();
                    for (int i = 0; i < 16 && !f.game->getIsPlayerStop(); ++i) f.game->play_loop();
                    return f.game->getPlayerMapX() == px && f.game->getPlayerMapY() == py;
                }
            }
        ADD_FAILURE() << "no way into " << tag;
        return false;
    };
    for (int entered : {0, 1}) {
        if (entered) {
            f.game->charEnterNazotoki(12);
            f.settle();
            f.game->charEnterNazotoki(3);
            f.settle();
        }
        for (const char* tag : {"104002", "104003"}) {
            EXPECT_TRUE(bumpInto(tag)) << tag << " stops the player, entered " << entered;
            EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE) << tag << ", entered " << entered;
        }
    }
    EXPECT_TRUE(bumpInto("104001"));
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_TALK) << "the mother is talked to";
}

TEST(Final, OnlyTheMorningAnswerIsFollowedByTheSaleAndOnlyOnce) {
    Field f;
    f.endTalk();  // the opening
    // The evening answer, twice: its thought, and the talk simply ends.
    for (int i = 0; i < 2; ++i) {
        f.game->setSelect(G::SELECT_KIPPU_EVENING);
        EXPECT_EQ(f.game->getConvertWord(), G::TALK_KIPPU_EVENING);
        EXPECT_EQ(f.endTalk(), "") << "evening answer " << i + 1;
        EXPECT_EQ(f.game->aut(), 0);
    }
    // The morning answer: the sale is queued as an automatic talk, once.
    f.game->setSelect(G::SELECT_KIPPU_MORNING);
    EXPECT_EQ(f.game->getConvertWord(), G::TALK_KIPPU_MORNING);
    EXPECT_EQ(f.endTalk(), "talk_1");
    EXPECT_EQ(f.game->aut(), 1);
    EXPECT_EQ(f.game->getSelectNo(), 0);
    f.game->setAutEventFlg(0);
    EXPECT_EQ(f.endTalk(), "") << "the end of talk_1 is an ordinary end";
    EXPECT_EQ(f.game->aut(), 0);
    // The window's talk keeps its figure hopping until the sale is over too.
    Field g;
    g.endTalk();
    g.game->talkingNpc = g.game->getCastMC(G::CHAR_NO_EKIIN);
    g.game->setSelect(G::SELECT_KIPPU_MORNING);
    g.endTalk();
    EXPECT_TRUE(g.game->talkingNpc) << "the base end waits for talk_1";
    g.endTalk();
    EXPECT_FALSE(g.game->talkingNpc);
    g.game->_remove();
    EXPECT_EQ(g.game->getConvertWord(), "");
}

TEST(Final, TheMotherAndTheClerkFollowTheTicket) {
    struct Step {
        int cast;
        bool ticket;
        int state;
    };
    const std::vector<Step> steps = {
        {G::CHAR_NO_MOTHER, false, 1}, {G::CHAR_NO_MOTHER, false, 1}, {G::CHAR_NO_EKIIN, false, 1},
        {G::CHAR_NO_EKIIN, false, 1},  {G::CHAR_NO_EKIIN, true, 2},   {G::CHAR_NO_EKIIN, true, 2},
        {G::CHAR_NO_MOTHER, true, 2},  {G::CHAR_NO_MOTHER, false, 1}, {G::CHAR_NO_EKIIN, false, 1},
    };
    Field f;
    std::vector<int> got, want;
    for (const Step& s : steps) {
        s.ticket ? f.game->getItem(G::ITEM_NO_KIPPU, true) : f.game->useItem(G::ITEM_NO_KIPPU, true);
        got.push_back(f.game->changeTalk(s.cast));
        want.push_back(s.state);
    }
    EXPECT_EQ(got, want);
    // First met with the ticket in hand, each is already at the second talk.
    Field g;
    g.game->getItem(G::ITEM_NO_KIPPU, true);
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_MOTHER), 2);
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_EKIIN), 1) << "the clerk sells first";
}

TEST(Final, TheOpeningOpensTheMothersBalloonAndThePhotoSpotOnce) {
    for (bool photoTaken : {false, true}) {
        SCOPED_TRACE(photoTaken ? "photo taken before" : "photo not taken");
        Field f(photoTaken);
        const auto mother = f.game->getTalkBalloon(G::CHAR_NO_MOTHER);
        const auto photo = f.game->getStageEventBalloon(f.photo());
        ASSERT_TRUE(mother && photo);
        EXPECT_FALSE(photo->visible()) << "closed until the opening has been heard";
        f.game->charEnterNazotoki(12);
        EXPECT_TRUE(f.game->getCastMC(G::CHAR_NO_MOTHER)->visible());
        EXPECT_TRUE(f.game->getCastMC(G::CHAR_NO_FATHER)->visible());
        EXPECT_EQ(mother->currentFrameLabel(), "FUKIDASHI_INI") << "the parents come in, her balloon shut";
        f.game->charEnterNazotoki(3);
        EXPECT_EQ(mother->currentFrameLabel(), "FUKIDASHI_INI");
        f.endTalk();
        EXPECT_TRUE(f.game->getIsOpeningTalkEnd());
        EXPECT_EQ(mother->currentFrameLabel(), "FUKIDASHI_OPEN");
        EXPECT_EQ(f.game->getStageEventStat(f.photo()), photoTaken ? 1 : 0);
        EXPECT_EQ(photo->currentFrameLabel() == "FUKIDASHI_OPEN", !photoTaken);
        // Later ends of talks leave both as they are.
        mother->stopFukidashi();
        f.game->stopAlert(f.photo());
        f.endTalk();
        EXPECT_EQ(mother->currentFrameLabel(), "FUKIDASHI_STOP");
        EXPECT_EQ(f.game->getStageEventStat(f.photo()), 1);
    }
}

TEST(Final, TheFamilyBecomesTheClosingFiguresAndTheMotherAtTheGateEntersByAnyRow) {
    Field f;
    const auto mother = f.game->getCastMC(G::CHAR_NO_MOTHER);
    f.game->changeWay(1);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const char* tag : {"104001", "104002", "104003"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    std::vector<rt::ClipPtr> figures;
    for (int k = 1; k <= 3; ++k) {
        figures.push_back(f.game->getCastMC(k));
        EXPECT_TRUE(figures.back()->visible()) << k;
    }
    EXPECT_NE(figures[0], mother);
    EXPECT_FALSE(mother->visible());
    // Any number brings in the mother at the gate, fading in; only her own number lets
    // her speak for the mother.
    const auto door = f.game->section2(G::CHAR_NO_MOTHER_DOOR);
    EXPECT_FALSE(door->visible()) << "hidden until a row brings her in";
    f.game->charEnterSection2(2);
    EXPECT_TRUE(door->visible());
    EXPECT_DOUBLE_EQ(door->alpha(), 0);
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_MOTHER), figures[0]);
    f.settle();
    EXPECT_DOUBLE_EQ(door->alpha(), 1);
    f.game->charEnterSection2(G::CHAR_NO_MOTHER_DOOR);
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_MOTHER), door);
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_FATHER), figures[1]);
}

// What the rules above lean on in the dialogue: the family must come in during the
// opening, the choice must stand in the window's first talk, the sale must give the
// ticket and the mother's second talk must take it and clear.
TEST(Final, ItsDialogueCarriesTheRowsTheScriptLeansOn) {
    Field f;
    struct Case {
        const char* talk;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"talk_opening", {"charEnter12", "charEnter3", "NEXTQUEST"}},
        {"talk_5_1", {"select"}},
        {"talk_1", {"kaiwa_get_item1", "NEXTQUEST"}},
        {"talk_1_2", {"kaiwa_use_item1", "clear"}},
        {"scenario_2", {"charExit1", "charEnter4", "charExit4"}},
    };
    for (const Case& c : cases) {
        const std::string all = directionsOf(*f.tables, f.stage, c.talk);
        for (const auto& r : c.rows) EXPECT_NE(all.find(r), std::string::npos) << c.talk << " lacks " << r;
    }
    for (const char* talk : {"talk_1_1", "talk_5_1", "talk_5_2"}) {
        const std::string all = directionsOf(*f.tables, f.stage, talk);
        EXPECT_EQ(all.find("NEXTQUEST"), std::string::npos) << talk << " repeats, so it cannot move the quest";
    }
}

/*
 * Runs the figures of a stage: which pieces are hidden when a section begins, which clip plays
 * when someone talks, and how figures fade in and out. An order such as charEnter or shExchange1
 * chooses the clips, sets the mode in charAnimOrderFlg and starts one side or both at stat 1.
 * Repeated play_loop calls then move each started side from fading (1) to holding (2), and the
 * side that finishes its hold puts the mode back to ANIM_END. Sounds, pictures and disposal go
 * through the callbacks in env, and sectionNo, set by changeStep, decides which pieces most orders
 * touch.
 */
#include "stage/STAGE_BASE.h"

#include <regex>

#include "Main.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/Tutility.h"
#include "runtime/Text.h"

// Without a Main the defaults come back with empty callbacks, so callers test a callback before
// using it. The lambdas keep the bare Main pointer and look up its managers at each call, so Main
// must outlive the env.
StageEnv StageEnv::fromMain() {
    StageEnv e;
    Main* m = Main::getInstance();
    if (m == nullptr) return e;
    e.fps = m->fps > 0 ? m->fps : 30;
    if (m->pro) e.stageNo = m->pro->getStageSelectNo();
    // Needs stageNo from the line before, as the tag is looked up by it.
    if (m->_tables) e.tag = m->_tables->getStageTag(e.stageNo);
    e.playSE = [m](const std::string& name) {
        if (m->soundMaster) m->soundMaster->playSE(name);
    };
    e.stopSE = [m](const std::string& name) {
        if (m->soundMaster) m->soundMaster->stopSE(name);
    };
    e.charBmp = [m](int no, int way) -> rt::BitmapDataPtr {
        return m->bitmapDataMaster ? m->bitmapDataMaster->getCharBmp(no, way) : nullptr;
    };
    e.charName = [m](int stageNo, int column) {
        return m->_tables ? m->_tables->getStageCharName(stageNo, column) : std::string();
    };
    e.dispose = [m](const rt::DisplayPtr& d) {
        if (m->mcInBmpDisposer)
            m->mcInBmpDisposer->deleteDisplayObject(d);
        else if (d)
            d->removeFromParent();
    };
    return e;
}

// env is declared before selectNo and selectTag, so it is filled first and they read from it, not
// from the moved-from argument.
STAGE_BASE::STAGE_BASE(StageEnv e) : env(std::move(e)), selectNo(env.stageNo), selectTag(env.tag) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void STAGE_BASE::playSE(const std::string& name) const {
    if (env.playSE) env.playSE(name);
}

void STAGE_BASE::changeStep(const std::string& step) {
    std::smatch digit;
    // A step in which the expression finds nothing keeps the current section, but the pieces are
    // hidden all the same.
    if (std::regex_search(step, digit, Tables::numberExp)) sectionNo = std::stoi(digit.str());
    auto hide = [](const rt::DisplayPtr& d) {
        if (d) d->setVisible(false);
    };
    hide(haikeiAfterMC);
    hide(haikeiSepiaAfterMC);
    for (const auto* c : {&char1Scenario1MC, &char1Scenario3MC, &char2Scenario1MC, &char2Scenario3MC, &shEnterMC,
                          &shSitMC, &shMoveMC, &shScenario1MC, &shScenario3MC})
        hide(*c);
    for (int k = 1; k <= FIGURE_MAX; ++k) hide(charScenario4MC[static_cast<std::size_t>(k)]);
    hide(subItem1MC);
    hide(subItem2MC);
}

void STAGE_BASE::setAfterMeido() {
    for (int k = 1; k <= FIGURE_MAX; ++k)
        if (const auto& f = charScenario4MC[static_cast<std::size_t>(k)]) MyUtil::meidoChange(*f, 0.15);
    if (subItem1MC) MyUtil::meidoChange(*subItem1MC, 0.15);
    if (subItem2MC) MyUtil::meidoChange(*subItem2MC, 0.15);
}

void STAGE_BASE::playClip(const rt::ClipPtr& clip) {
    if (clip) clip->play();
}

// In sections other than 1 and 3 no clip plays, yet the sound does. shScenario1MC follows the
// keeper's pose, because runEnterSide replaces it after a pose change.
void STAGE_BASE::playShAnim() {
    if (sectionNo == 1)
        playClip(shScenario1MC);
    else if (sectionNo == 3)
        playClip(shScenario3MC);
    playSE("SE_FUKIDASHI");
}

void STAGE_BASE::playCharAnim(int k) {
    if (sectionNo == 4) {
        // Here at() throws for a k beyond FIGURE_MAX; in the other sections a k above 2 gives only
        // the sound.
        playClip(charScenario4MC.at(static_cast<std::size_t>(k)));
    } else if (k == 1) {
        playClip(sectionNo == 1 ? char1Scenario1MC : char1Scenario3MC);
    } else if (k == 2) {
        playClip(sectionNo == 1 ? char2Scenario1MC : char2Scenario3MC);
    }
    playSE("SE_FUKIDASHI");
}

void STAGE_BASE::figurePair(int n, rt::ClipPtr& main, rt::ClipPtr& companion) const {
    auto at = [this](int k) -> rt::ClipPtr {
        return k >= 1 && k <= FIGURE_MAX ? charScenario4MC[static_cast<std::size_t>(k)] : nullptr;
    };
    // 23 gives figure 2 with figure 3 as companion; 4 gives figure 4 alone. A digit outside 1 to 5
    // gives null.
    if (n > 10) {
        main = at(n / 10);
        companion = at(n % 10);
    } else {
        main = at(n);
        companion = nullptr;
    }
}

// Any companion must already be in charEnterSubMC, since it is made transparent here together with
// the clip. The caller sets the mode; without it play_loop would not advance this side.
void STAGE_BASE::startEnterSide(const rt::ClipPtr& clip) {
    charEnterMC = clip;
    if (clip) {
        clip->setVisible(true);
        clip->setAlpha(0);
    }
    if (charEnterSubMC) {
        charEnterSubMC->setVisible(true);
        charEnterSubMC->setAlpha(0);
    }
    enterFadeCnt_ = 0;
    charEnterStat = 1;
}

// With fromFull false the clip's visibility is left as it is, so a hidden clip stays hidden
// through its fade.
void STAGE_BASE::startExitSide(const rt::ClipPtr& clip, bool fromFull) {
    charExitMC = clip;
    if (clip && fromFull) {
        clip->setVisible(true);
        clip->setAlpha(1);
    }
    exitFadeCnt_ = 0;
    charExitStat = 1;
}

void STAGE_BASE::charEnter(int n) {
    charEnterCnt = 0;
    charAnimOrderFlg = ANIM_CHAR_ENTER;
    if (sectionNo == 1) {
        charEnterSubMC = nullptr;
        startEnterSide(shSitMC);
        playSE("SE_SITTING");
        return;
    }
    rt::ClipPtr main, companion;
    figurePair(n, main, companion);
    // Without a companion in n, a piece already held in charEnterSubMC stays and fades in with the
    // figure.
    if (companion) charEnterSubMC = companion;
    startEnterSide(main);
}

void STAGE_BASE::charExit(int n) {
    charExitCnt = 0;
    charAnimOrderFlg = ANIM_CHAR_EXIT;
    if (sectionNo == 1) {
        charExitSubMC = nullptr;
        startExitSide(shEnterMC, false);
        return;
    }
    if (sectionNo == 3) {
        charExitSubMC = nullptr;
        startExitSide(char1Scenario3MC, false);
        playSE("SE_DOOR_CLOSE");
        return;
    }
    rt::ClipPtr main, companion;
    figurePair(n, main, companion);
    if (companion) {
        charExitSubMC = companion;
        companion->setVisible(true);
        companion->setAlpha(1);
    } else if (charExitSubMC) {
        charExitSubMC->setVisible(true);
    }
    startExitSide(main, true);
}

// Sets only the mode and the hold counters. The clips and fades come from startExitSide and
// startEnterSide; a side whose stat is 0 does not move.
void STAGE_BASE::charExchange() {
    charEnterCnt = 0;
    charExitCnt = 0;
    charAnimOrderFlg = ANIM_CHAR_EXCHANGE;
}

void STAGE_BASE::shEnter() {
    charAnimOrderFlg = ANIM_CHAR_ENTER;
    charEnterSubMC = nullptr;
    startEnterSide(shEnterMC);
}

void STAGE_BASE::shExchange1() {
    charAnimOrderFlg = ANIM_CHAR_EXCHANGE;
    charEnterSubMC = charExitSubMC = nullptr;
    startExitSide(shEnterMC, false);
    startEnterSide(shSitMC);
    // Tells runEnterSide which pose becomes the talking clip once the fade is done.
    shExchangeFlg = 1;
    playSE("SE_SITTING");
}

void STAGE_BASE::shExchange2() {
    charAnimOrderFlg = ANIM_CHAR_EXCHANGE;
    charEnterSubMC = charExitSubMC = nullptr;
    startExitSide(shSitMC, false);
    startEnterSide(shMoveMC);
    shExchangeFlg = 2;
    playSE("SE_SITTING");
}

void STAGE_BASE::taitenSection1() {
    charAnimOrderFlg = ANIM_CHAR_EXIT;
    charExitSubMC = nullptr;
    startExitSide(char1Scenario1MC, false);
    if (selectTag != "FIRE") playSE("SE_DOOR_CLOSE");
}

void STAGE_BASE::changeChar(int no, const std::string& way) {
    if (sectionNo != 4 || no < 1 || no > FIGURE_MAX) return;
    const auto& fig = charScenario4MC[static_cast<std::size_t>(no)];
    if (!fig) return;
    auto person = fig->child<rt::Container>("_personMC");
    if (!person) return;
    auto& holder = charScenario4Bmp[static_cast<std::size_t>(no)];
    // The first turn replaces whatever the person clip contained with one bitmap; later turns only
    // change that bitmap's picture.
    if (!holder) {
        person->removeAllChildren();
        holder = std::make_shared<rt::Bitmap>();
        holder->setSmoothing(true);
        person->addChild(holder);
    }
    int facing = 1;
    if (way == "D")
        facing = 1;
    else if (way == "R")
        facing = 2;
    else if (way == "U")
        facing = 3;
    else if (way == "L")
        facing = 4;
    else
        facing = Tables::toInt(way);
    // A figure with no entry in the list uses picture number 0.
    const auto idx = static_cast<std::size_t>(no);
    const int bmpNo = idx < CHAR_BMP_NO_ARR.size() ? CHAR_BMP_NO_ARR[idx] : 0;
    holder->setData(env.charBmp ? env.charBmp(bmpNo, facing) : nullptr);
    // Puts the bottom centre of the picture on the person's origin: 80 by 200 goes to (-40, -200).
    // The data must be set first, as the size comes from it.
    holder->setPosition(-holder->width() / 2, -holder->height());
}

void STAGE_BASE::runExitSide() {
    if (charExitStat == 1) {
        ++exitFadeCnt_;
        const double a = 1.0 - exitFadeCnt_ / static_cast<double>(FADE_FRAMES);
        if (charExitMC) charExitMC->setAlpha(a);
        if (charExitSubMC) charExitSubMC->setAlpha(a);
        if (exitFadeCnt_ >= FADE_FRAMES) {
            // Opacity goes back to 1 only once the piece is hidden, so it does not flash and a
            // later show finds it opaque.
            for (const auto* d : {&charExitMC, &charExitSubMC})
                if (*d) {
                    (*d)->setVisible(false);
                    (*d)->setAlpha(1);
                }
            // Dropped so that the next exit does not fade this companion again.
            charExitSubMC = nullptr;
            charExitStat = 2;
        }
    } else if (charExitStat == 2) {
        ++charExitCnt;
        // At 30 fps the hold is 15 calls, or 60 for PHONE in section 4. With the 20 calls of
        // fading, an ordinary exit takes 35.
        const int hold = selectTag == "PHONE" && sectionNo == 4 ? env.fps * 2 : env.fps / 2;
        if (charExitCnt >= hold) {
            charExitStat = 0;
            charExitCnt = 0;
            charAnimOrderFlg = ANIM_END;
        }
    }
}

void STAGE_BASE::runEnterSide() {
    if (charEnterStat == 1) {
        ++enterFadeCnt_;
        const double a = enterFadeCnt_ / static_cast<double>(FADE_FRAMES);
        if (charEnterMC) charEnterMC->setAlpha(a);
        if (charEnterSubMC) charEnterSubMC->setAlpha(a);
        if (enterFadeCnt_ >= FADE_FRAMES) {
            if (charEnterMC) charEnterMC->setAlpha(1);
            if (charEnterSubMC) charEnterSubMC->setAlpha(1);
            charEnterSubMC = nullptr;
            charEnterStat = 2;
            // From here the keeper's talk animation plays on the pose that has just appeared.
            if (shExchangeFlg == 1)
                shScenario1MC = shSitMC;
            else if (shExchangeFlg == 2)
                shScenario1MC = shMoveMC;
        }
    } else if (charEnterStat == 2) {
        ++charEnterCnt;
        if (charEnterCnt >= env.fps / 2) {
            charEnterStat = 0;
            charEnterCnt = 0;
            charAnimOrderFlg = ANIM_END;
        }
    }
}

void STAGE_BASE::play_loop() {
    switch (charAnimOrderFlg) {
        case ANIM_CHAR_EXIT:
            runExitSide();
            break;
        case ANIM_CHAR_EXCHANGE:
            runExitSide();
            // The exit side may have just ended the exchange; the enter side must not run on after
            // that. Whichever side finishes its hold first ends the mode for both.
            if (charAnimOrderFlg == ANIM_CHAR_EXCHANGE) runEnterSide();
            break;
        case ANIM_CHAR_ENTER:
            runEnterSide();
            break;
        default:
            break;
    }
}

// Call 1 sets opacity 0.95 and call 20 sets 0; call 21 finds 0 and hides the clip. Both clips
// share the counter, so it rises once, after the loop.
void STAGE_BASE::section3_Exit() {
    for (const auto* c : {&char1Scenario3MC, &char2Scenario3MC}) {
        if (!*c) continue;
        if ((*c)->alpha() > 0)
            (*c)->setAlpha(std::max(0.0, 1.0 - (clientFadeCnt_ + 1) / 20.0));
        else
            (*c)->setVisible(false);
    }
    ++clientFadeCnt_;
}

// Forty calls bring the backdrop to full opacity, and the next one sets sepiaFlg. Only opacity
// changes here, so the piece must already have been made visible.
void STAGE_BASE::section4_Exit() {
    if (!haikeiSepiaAfterMC) return;
    if (sepiaCnt_ >= 40) {
        haikeiSepiaAfterMC->setAlpha(1);
        sepiaFlg = 1;
        return;
    }
    ++sepiaCnt_;
    haikeiSepiaAfterMC->setAlpha(sepiaCnt_ / 40.0);
}

// Stops a running fade where it stands: the pieces keep the opacity they had reached, and
// getCharAnimOrderFlg reports ANIM_END at once.
void STAGE_BASE::kaiwaEnd() {
    charExitStat = charEnterStat = 0;
    charExitCnt = charEnterCnt = 0;
    charAnimOrderFlg = ANIM_END;
}

// The bitmap holders are emptied and detached first, before the figures that contain them are
// disposed of. The two backdrops and the sub items do not go through dispose; they are released
// here and detached by removeAllChildren.
void STAGE_BASE::_remove() {
    charExitMC = charExitSubMC = charEnterMC = charEnterSubMC = nullptr;
    for (int k = 1; k <= FIGURE_MAX; ++k) {
        auto& holder = charScenario4Bmp[static_cast<std::size_t>(k)];
        if (!holder) continue;
        holder->setData(nullptr);  // the picture is the cache's; only the holder goes
        holder->removeFromParent();
        holder = nullptr;
    }
    auto dispose = [this](const rt::DisplayPtr& d) {
        if (!d) return;
        if (env.dispose)
            env.dispose(d);
        else
            d->removeFromParent();
    };
    for (auto* c : {&char1Scenario1MC, &char1Scenario3MC, &char2Scenario1MC, &char2Scenario3MC, &shEnterMC, &shSitMC,
                    &shMoveMC, &shScenario1MC, &shScenario3MC}) {
        dispose(*c);
        *c = nullptr;
    }
    for (auto& f : charScenario4MC) {
        dispose(f);
        f = nullptr;
    }
    CHAR_BMP_NO_ARR.clear();
    subItem1MC = subItem2MC = haikeiAfterMC = haikeiSepiaAfterMC = nullptr;
    removeAllChildren();
}

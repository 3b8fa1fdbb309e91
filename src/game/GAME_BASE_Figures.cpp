// GAME_BASE, figures: the talk hop, the section-2 and puzzle figures fading out and in,
// their facings, and showing, hiding and removing cast members and map objects.

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/BitmapDataMaster.h"
#include "mc/game/CharacterMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/ObjectMC.h"

// --- figures

rt::ClipPtr GAME_BASE::getCastMC(int k) const {
    // An index out of range and a slot without a figure both come back as null, so callers test
    // the result instead of checking the index themselves.
    return k >= 0 && k < static_cast<int>(CHARACTER_ARR.size()) ? CHARACTER_ARR[k] : nullptr;
}

// 123 gives {1, 2, 3} and 23 gives {2, 3}, but 10 stays one entry, 10, which both section-2
// callers turn into no figure because it lies outside 1 to 4. Above 999 just the last three digits
// count.
std::vector<int> GAME_BASE::targetDigits(int t) {
    if (t >= 100) return {t / 100 % 10, t / 10 % 10, t % 10};
    if (t >= 11 && t <= 99) return {t / 10, t % 10};
    return {t};
}

// Works out the heights of the hop in advance from the y where the figure stands at this moment.
// Nothing moves here; runCharAnim plays the heights one per frame.
void GAME_BASE::setCharAnim() {
    if (!talkingNpc) return;
    const int y = static_cast<int>(talkingNpc->y());
    for (std::size_t i = 0; i < talkAnimPos_.size(); ++i) talkAnimPos_[i] = y + TALK_ANIM_Y[i];
    talkAnimCount_ = 0;
    charAnimOrderFlg = ANIM_TALK_JUMP;
}

namespace {
// Opacity steps of 0.05 and 0.1 do not add up to exactly 1 in binary; the step that
// reaches an end within rounding has reached it.
constexpr double kAlphaSlack = 1e-9;
// Ten additions of 0.1 give 0.9999999999999999, which a plain a >= 1 would miss, so the fade would
// run one frame too long.
bool reachedOne(double a) { return a >= 1 - kAlphaSlack; }
bool reachedZero(double a) { return a <= kAlphaSlack; }
}  // namespace

// One call is one frame of the order in charAnimOrderFlg, and play_loop holds walking back until
// ANIM_END is set here. The main figure alone decides when a fade is over; if it is null, the
// order ends on its first frame.
void GAME_BASE::runCharAnim() {
    auto fade = [](const rt::ClipPtr& c, double d) {
        if (c) c->setAlpha(c->alpha() + d);
    };
    // A map piece and its ground object share one name, given in setMap, so the name of the figure
    // is the key to its shadow.
    auto shadowOf = [this](const rt::ClipPtr& c) -> rt::DisplayPtr {
        if (!c) return nullptr;
        auto it = SHADOW_ARR.find(c->name());
        return it == SHADOW_ARR.end() ? nullptr : rt::DisplayPtr(it->second);
    };
    switch (charAnimOrderFlg) {
        case ANIM_TALK_JUMP:
            // The counter moves before it is read, so the hop uses entries 1 to 5, one per frame.
            // Entry 5 is also where kaiwaEnd puts the figure when it cuts the hop short.
            ++talkAnimCount_;
            if (talkingNpc) talkingNpc->setY(talkAnimPos_[talkAnimCount_]);
            if (talkAnimCount_ >= 5) {
                talkAnimCount_ = 0;
                charAnimOrderFlg = ANIM_END;
            }
            break;
        case ANIM_CHAR_SECTION2_EXIT:
            // From full opacity this takes 20 frames. No shadow is looked up, since a section-2
            // figure carries its own as the child _shadowMC and fades with it.
            for (auto* c : {&charExitMC, &charExitSub1MC, &charExitSub2MC}) fade(*c, -0.05);
            if (!charExitMC || reachedZero(charExitMC->alpha())) {
                for (auto* c : {&charExitMC, &charExitSub1MC, &charExitSub2MC})
                    if (*c) {
                        (*c)->setAlpha(1);
                        (*c)->setVisible(false);
                    }
                charExitSub1MC.reset();
                charExitSub2MC.reset();
                charAnimOrderFlg = ANIM_END;
            }
            break;
        case ANIM_CHAR_SECTION2_ENTER:
            for (auto* c : {&charEnterMC, &charEnterSub1MC, &charEnterSub2MC}) fade(*c, 0.05);
            if (!charEnterMC || reachedOne(charEnterMC->alpha())) {
                for (auto* c : {&charEnterMC, &charEnterSub1MC, &charEnterSub2MC})
                    if (*c) (*c)->setAlpha(1);
                charEnterSub1MC.reset();
                charEnterSub2MC.reset();
                charAnimOrderFlg = ANIM_END;
            }
            break;
        case ANIM_CHAR_NAZOTOKI_EXIT: {
            auto shadow = shadowOf(charExitMC);
            fade(charExitMC, -0.1);
            if (shadow) shadow->setAlpha(shadow->alpha() - 0.1);
            if (!charExitMC || reachedZero(charExitMC->alpha())) {
                for (const rt::DisplayPtr& d : {rt::DisplayPtr(charExitMC), shadow})
                    if (d) {
                        d->setAlpha(1);
                        d->setVisible(false);
                    }
                for (int k = 1; k <= charNum; ++k)
                    if (CHARACTER_ARR[k] == charExitMC) {
                        // Clearing the check keeps the figure gone: with it still set,
                        // changeVisibleMap would show the piece again as soon as its cell scrolled
                        // back into view.
                        if (auto piece = std::dynamic_pointer_cast<MapBase>(charExitMC))
                            piece->setIsVisibleCheck(false);
                        if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][k]) b->removeFukidashi();
                    }
                charAnimOrderFlg = ANIM_END;
            }
            break;
        }
        case ANIM_CHAR_NAZOTOKI_ENTER: {
            const std::array<rt::ClipPtr, 2> figs{charEnterMC, charEnterSub1MC};
            for (const auto& f : figs) {
                fade(f, 0.1);
                if (auto s = shadowOf(f)) s->setAlpha(s->alpha() + 0.1);
            }
            // Both figures started at 0 and gain the same step, so testing the first is enough;
            // the loop below then sets exact 1 on figures and shadows.
            if (!charEnterMC || reachedOne(charEnterMC->alpha())) {
                for (const auto& f : figs) {
                    if (f) f->setAlpha(1);
                    if (auto s = shadowOf(f)) s->setAlpha(1);
                }
                charAnimOrderFlg = ANIM_END;
            }
            break;
        }
        default:
            // An order without a case ends at once; otherwise play_loop would come here on each
            // frame and walking would stay blocked.
            charAnimOrderFlg = ANIM_END;
            break;
    }
}

// Each digit of t names one figure from 1 to 4, so 23 sends out figures 2 and 3 together. The subs
// are cleared when t has fewer digits, or figures from an earlier order would fade too.
void GAME_BASE::charExitSection2(int t) {
    const auto d = targetDigits(t);
    auto fig = [this](int k) { return k >= 1 && k <= 4 ? charSection2MC[k] : nullptr; };
    charExitMC = fig(d[0]);
    charExitSub1MC = d.size() > 1 ? fig(d[1]) : nullptr;
    charExitSub2MC = d.size() > 2 ? fig(d[2]) : nullptr;
    charAnimOrderFlg = ANIM_CHAR_SECTION2_EXIT;
}

void GAME_BASE::charEnterSection2(int t) {
    const auto d = targetDigits(t);
    std::array<rt::ClipPtr, 3> figs{};
    for (std::size_t i = 0; i < d.size(); ++i) {
        figs[i] = d[i] >= 1 && d[i] <= 4 ? charSection2MC[d[i]] : nullptr;
        if (figs[i]) {
            // Visible but fully transparent is the starting state the fade needs, as runCharAnim
            // changes opacity and does not touch visibility on the way in.
            figs[i]->setVisible(true);
            figs[i]->setAlpha(0);
        }
    }
    charEnterMC = figs[0];
    charEnterSub1MC = figs[1];
    charEnterSub2MC = figs[2];
    charAnimOrderFlg = ANIM_CHAR_SECTION2_ENTER;
}

// Here t is one cast index and is not split into digits, unlike in charEnterNazotoki.
void GAME_BASE::charExitNazotoki(int t) {
    charExitMC = getCastMC(t);
    charExitSub1MC.reset();
    charExitSub2MC.reset();
    // When the leaving member is the one whose event is ready, that readiness is dropped along
    // with the figure.
    if (t == eventNo) eventReadyFlg = EVENT_NONE;
    charAnimOrderFlg = ANIM_CHAR_NAZOTOKI_EXIT;
}

void GAME_BASE::charEnterNazotoki(int t) {
    // 12 brings in members 1 and 2, while 10 is member 10 alone.
    const std::vector<int> d = t > 10 ? std::vector<int>{t / 10 % 10, t % 10} : std::vector<int>{t};
    std::array<rt::ClipPtr, 2> figs{};
    for (std::size_t i = 0; i < d.size(); ++i) {
        // This has to come before the opacity is set to 0: it makes figure and shadow visible and
        // turns their culling check back on.
        changeVisibleChar(d[i], true);
        figs[i] = getCastMC(d[i]);
        if (figs[i]) figs[i]->setAlpha(0);
        if (figs[i])
            if (auto it = SHADOW_ARR.find(figs[i]->name()); it != SHADOW_ARR.end()) it->second->setAlpha(0);
    }
    charEnterMC = figs[0];
    charEnterSub1MC = figs[1];
    charAnimOrderFlg = ANIM_CHAR_NAZOTOKI_ENTER;
}

void GAME_BASE::changeCharSection2(int k, const std::string& letter, int height) {
    if (k < 1 || k > 4 || !charSection2MC[k]) return;
    auto& fig = charSection2MC[k];
    auto person = fig->child<rt::Container>("_personMC");
    auto shadow = fig->childByName("_shadowMC");
    if (!person) return;
    // This numbering (down 1, right 2, up 3, left 4) belongs to getCharBmp and differs from the
    // one in changeWay. Other text is read as a number.
    int way = 0;
    if (letter == "D")
        way = 1;
    else if (letter == "R")
        way = 2;
    else if (letter == "U")
        way = 3;
    else if (letter == "L")
        way = 4;
    else
        way = Tables::toInt(letter);
    // The first call swaps the children of the figure for a single Bitmap; later calls rely on it
    // being child 0 and just replace its data.
    if (!section2Drawn_[k]) {
        person->removeAllChildren();
        person->addChild(std::make_shared<rt::Bitmap>());
        section2Drawn_[k] = true;
    }
    auto bmp = std::dynamic_pointer_cast<rt::Bitmap>(person->childAt(0));
    if (bmp) {
        bmp->setSmoothing(true);
        bmp->setData(ctx.bitmaps && k < static_cast<int>(CHAR_BMP_NO_ARR.size())
                         ? ctx.bitmaps->getCharBmp(CHAR_BMP_NO_ARR[k], way)
                         : nullptr);
        const auto& d = bmp->data();
        // Puts the origin at the middle of the bottom edge, so pictures of different sizes stand
        // on the same spot: 64 by 96 goes to (-32, -96).
        bmp->setPosition(d ? -d->width() / 2.0 : 0, d ? -d->height() : 0);
    }
    // The height is added to the present y, so two calls with 10 move person and shadow down by
    // 20.
    if (height != 0) {
        person->setY(person->y() + height);
        if (shadow) shadow->setY(shadow->y() + height);
    }
}

// Letters other than these five leave the figure as it is.
void GAME_BASE::changeCharNazotoki(int k, const std::string& letter) {
    auto fig = getCastMC(k);
    if (!fig) return;
    if (letter == "X")
        turnToPlayer(fig);
    else if (letter == "D")
        fig->gotoAndStop("STOP_DOWN");
    else if (letter == "R")
        fig->gotoAndStop("STOP_RIGHT");
    else if (letter == "U")
        fig->gotoAndStop("STOP_UP");
    else if (letter == "L")
        fig->gotoAndStop("STOP_LEFT");
}

// Figure, shadow, culling check and talk bubble change together, so that scrolling does not undo
// the change. Index 0 is refused.
void GAME_BASE::changeVisibleChar(int k, bool shown) {
    auto fig = getCastMC(k);
    if (!fig || k == 0) return;
    fig->setVisible(shown);
    if (auto it = SHADOW_ARR.find(fig->name()); it != SHADOW_ARR.end()) it->second->setVisible(shown);
    if (auto piece = std::dynamic_pointer_cast<MapBase>(fig)) piece->setIsVisibleCheck(shown);
    if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][k]) {
        if (shown)
            b->stopFukidashi();
        else
            b->iniFukidashi();
    }
}

// Differs from hiding in that the bubble is removed. CHARACTER_ARR keeps the figure, so getCastMC
// still returns it.
void GAME_BASE::removeChar(int k) {
    auto fig = getCastMC(k);
    if (!fig || k == 0) return;
    fig->setVisible(false);
    if (auto it = SHADOW_ARR.find(fig->name()); it != SHADOW_ARR.end()) it->second->setVisible(false);
    if (auto piece = std::dynamic_pointer_cast<MapBase>(fig)) piece->setIsVisibleCheck(false);
    if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][k]) b->removeFukidashi();
}

// The same three steps for a map object, which has no talk bubble to update.
void GAME_BASE::changeVisibleObj(const std::shared_ptr<MapBase>& piece, bool shown) {
    if (!piece) return;
    piece->setVisible(shown);
    if (auto it = SHADOW_ARR.find(piece->name()); it != SHADOW_ARR.end()) it->second->setVisible(shown);
    piece->setIsVisibleCheck(shown);
}

/*
 * Turns the player's cell and the mission step into a drawn route to the current goal. The guide
 * points are converted to view positions once, in arrange(); each request to show the guide then
 * picks segments and a first point, and strokes them onto the line layer. The goal's mark is drawn
 * on a second layer, except on the last leg, when a ring attached to a figure is shown instead.
 * Step changes move only the goal numbers, so the picture follows at the next draw.
 */
#include "game/GAME_TUTORIAL.h"

#include <cmath>

#include "lib/Pro.h"

namespace {

// Guide points by map cell; their view points are taken when the episode is built.
constexpr std::array<MapCell, GAME_TUTORIAL::POINT_MAX + 1> kPointCells{
    {{0, 0}, {59, 86}, {58, 103}, {72, 103}, {44, 103}, {67, 109}, {63, 107}}};

// The start region around the shrine's hall: inside it the guide runs straight to the
// goal or through the fork in front of the torii.
bool inStartRegion(int x, int y) { return x >= 45 && x <= 70 && y >= 69 && y <= 102; }

}  // namespace

GAME_TUTORIAL::GAME_TUTORIAL(FieldContext c) : GAME_BASE(c, "TUTORIAL") {}

void GAME_TUTORIAL::arrange() {
    // Index 0 is never filled, so point numbers start at 1 and 0 can mean no point.
    for (int n = 1; n <= POINT_MAX; ++n)
        POINT_ARR[n] = {double(changeViewFromMapX(kPointCells[n].x, kPointCells[n].y)),
                        double(changeViewFromMapY(kPointCells[n].x, kPointCells[n].y))};
    lineLayer_ = std::make_shared<rt::Shape>();
    lineLayer_->setName("tutorialLine");
    markLayer_ = std::make_shared<rt::Shape>();
    markLayer_->setName("tutorialMark");
    bottomAreaMC->addChild(lineLayer_);
    bottomAreaMC->addChild(markLayer_);

    // The girl's section-2 figure carries a ring round her feet, for the walk to the torii.
    if (auto& fig = charSection2MC[1]) {
        auto ring = std::make_shared<rt::Shape>();
        rt::Shape::LineStyle pen;
        pen.thickness = 4;
        pen.color = rt::Color::rgb(lineColor);
        ring->lineStyle(pen);
        rt::Rect feet{-30, -14, 60, 26};
        if (auto shadow = fig->childByName("_shadowMC")) {
            const rt::Rect b = shadow->getBounds(fig.get());
            // The ring is centred on the shadow: half of 68 and half of 30 are the 34 and 15 taken
            // off. Without a shadow, or with empty bounds, the fixed ellipse above is kept.
            if (!b.empty()) feet = {b.x + b.width / 2 - 34, b.y + b.height / 2 - 15, 68, 30};
        }
        ring->drawEllipse(feet);
        auto circle = std::make_shared<rt::Container>();
        circle->setName("_circleMC");
        circle->addChild(ring);
        circle->setVisible(false);
        // Child index 0 puts the ring beneath the figure's other parts.
        fig->addChildAt(circle, 0);
        circleMC_ = circle;
    }
}

void GAME_TUTORIAL::changeTutorialYajirushiVisible(bool visible) {
    if (!visible) {
        hideGuide();
        return;
    }
    // Nothing is erased on the way to drawing, so a new route adds to the strokes on the layers
    // until a call with false clears them.
    if (ctx.pro->getTutorialFlg() || !isReadyTutorialYajirushi) return;
    chooseGuide();
    drawGuide();
}

// Which segments show and where the line from the player runs, by the player's cell and
// the mission step.
void GAME_TUTORIAL::chooseGuide() {
    // Flags from the last choice must go first, since the branches below only switch segments on.
    POINT_STAT_ARR.fill(0);
    const int x = playerMapX, y = playerMapY, step = missionStep;
    const bool known = step >= 0 && step <= 3;
    if (inStartRegion(x, y)) {
        switch (step) {
            case 0:
                activePosNo = 1;
                break;
            case 1:
                activePosNo = 2, POINT_STAT_ARR[4] = 1;
                break;
            case 2:
                activePosNo = 1;
                break;
            case 3:
                activePosNo = 2, POINT_STAT_ARR[5] = 1;
                break;
            default:
                break;
        }
        return;
    }
    // Steps 0 and 2 both lead to point 1. At cell (40, 90) on step 0, segments 1 and 3 light and
    // the first point is 4, so the route runs player, 4, 2, 1.
    const bool toGirl = step == 0 || step == 2;
    if (toGirl) POINT_STAT_ARR[1] = 1;
    if (y < 102) {
        const bool west = x <= 57;
        activePosNo = west ? 4 : 3;
        // An unknown step still gets a nearest fork, 3 or 4, but no segments.
        if (!known) return;
        const int seg = toGirl ? (west ? 3 : 2) : step == 1 ? (west ? 7 : 6) : (west ? 9 : 8);
        POINT_STAT_ARR[seg] = 1;
    } else if (known) {
        // From row 102 down, steps 1 and 3 need no segment: the player's own line goes straight to
        // 5 or 6.
        activePosNo = toGirl ? 2 : step == 1 ? 5 : 6;
    }
}

void GAME_TUTORIAL::drawGuide() {
    rt::Shape::LineStyle pen;
    pen.thickness = lineThickness;
    pen.color = rt::Color::rgb(lineColor, static_cast<std::uint8_t>(std::lround(lineAlpha * 255)));
    pen.pixelHinting = linePixelHinting;
    pen.scaleStroke = lineScaleNormal;
    pen.caps = lineCapsStyle;
    pen.joints = lineJointsStyle;
    pen.miterLimit = lineMiterLimit;
    lineLayer_->lineStyle(pen);
    for (int k = 1; k <= POINT_STAT_MAX; ++k) {
        if (POINT_STAT_ARR[k] <= 0) continue;
        lineLayer_->moveTo(POINT_ARR[SEGMENTS[k][0]]);
        lineLayer_->lineTo(POINT_ARR[SEGMENTS[k][1]]);
    }
    if (activePosNo >= 1 && activePosNo <= POINT_MAX) {
        lineLayer_->moveTo({playerMC->x() + 64, playerMC->y() - 1});
        lineLayer_->lineTo(POINT_ARR[activePosNo]);
    }

    // Step 3 has a target number too, but its goal is marked by the figure's ring.
    if (missionStep >= 0 && missionStep <= 2 && targetPosNo >= 1 && targetPosNo <= POINT_MAX) {
        const rt::Point t = POINT_ARR[targetPosNo];
        rt::Shape::LineStyle rim = pen;
        rim.thickness = 5;
        rim.color = rt::Color::rgb(lineColor);
        markLayer_->lineStyle(rim);
        markLayer_->beginFill(rt::Color::rgb(lineColor));
        markLayer_->drawEllipse({t.x - 35, t.y - 15, 70, 30});
        markLayer_->endFill();
    } else if (missionStep == 3 && circleMC_) {
        circleMC_->setVisible(true);
    }
}

void GAME_TUTORIAL::hideGuide() {
    if (lineLayer_) lineLayer_->clear();
    if (markLayer_) markLayer_->clear();
    if (circleMC_) circleMC_->setVisible(false);
}

void GAME_TUTORIAL::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    switch (step) {
        case 1:
            // The first point set here is provisional; chooseGuide() replaces it for steps 0 to 3
            // before drawing.
            targetPosNo = 5, activePosNo = 2;
            break;
        case 2:
            targetPosNo = 1, activePosNo = 1;
            break;
        case 3:
            targetPosNo = 6, activePosNo = 2;
            break;
        default:
            break;
    }
}

void GAME_TUTORIAL::section2EffectProcess() {
    GAME_BASE::section2EffectProcess();
    hideGuide();
}

void GAME_TUTORIAL::_remove() {
    POINT_ARR = {};
    POINT_STAT_ARR = {};
    // Must precede the resets below, because it clears the layers through these same pointers.
    hideGuide();
    if (lineLayer_) lineLayer_->removeFromParent();
    if (markLayer_) markLayer_->removeFromParent();
    lineLayer_.reset();
    markLayer_.reset();
    circleMC_.reset();
    GAME_BASE::_remove();
}

#pragma once
// The first episode's field. The player talks to the girl on the shrine steps, finds the
// boy under the pines below the torii, reports back, and at last sees the two of them
// meet at the torii.
//
// Besides its table it draws the guide: while the tutorial is unfinished, every time the
// player comes to a stop a line runs from the player through fixed guide points to the
// point of the current goal, and the goal gets a mark. The lines and the mark lie on two
// layers at the end of the map's bottom layer, over the ground and under every figure.

#include <array>

#include "game/GAME_BASE.h"
#include "runtime/Display.h"

class GAME_TUTORIAL : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_BOY = 2;
    static constexpr int POINT_MAX = 6, POINT_STAT_MAX = 9;
    // Guide segments: the two points each one joins, segment k at index k.
    static constexpr std::array<std::array<int, 2>, POINT_STAT_MAX + 1> SEGMENTS{
        {{0, 0}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 5}, {4, 5}, {6, 3}, {6, 4}}};

    explicit GAME_TUTORIAL(FieldContext c);
    // The episode's table: its two people, their talk states and their figures after the clear.

    void changeTutorialYajirushiVisible(bool visible) override;
    void changemissionStep(int step) override;
    void section2EffectProcess() override;
    void _remove() override;

    // --- read by tests
    int getActivePosNo() const { return activePosNo; }
    int getTargetPosNo() const { return targetPosNo; }
    bool isSegmentOn(int k) const { return k >= 1 && k <= POINT_STAT_MAX && POINT_STAT_ARR[k] > 0; }
    rt::Point getPoint(int n) const { return POINT_ARR[n]; }
    const std::shared_ptr<rt::Shape>& getLineLayer() const { return lineLayer_; }
    const std::shared_ptr<rt::Shape>& getMarkLayer() const { return markLayer_; }
    rt::DisplayPtr getCircleMC() const { return circleMC_; }

protected:
    void arrange() override;

private:
    void chooseGuide();
    void drawGuide();
    void hideGuide();

    std::array<rt::Point, POINT_MAX + 1> POINT_ARR{};
    std::array<int, POINT_STAT_MAX + 1> POINT_STAT_ARR{};
    int activePosNo = 0;
    int targetPosNo = 1;

    double lineThickness = 8;
    std::uint32_t lineColor = 14800066;  // #E1D4C2
    double lineAlpha = 1;
    bool linePixelHinting = true;
    bool lineScaleNormal = true;  // the stroke scales with its layer
    rt::Shape::Caps lineCapsStyle = rt::Shape::Caps::Round;
    rt::Shape::Joints lineJointsStyle = rt::Shape::Joints::Round;
    double lineMiterLimit = 255;

    std::shared_ptr<rt::Shape> lineLayer_, markLayer_;
    rt::DisplayPtr circleMC_;  // the circle at figure 1's feet, shown for the last leg
};

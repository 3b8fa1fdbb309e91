#pragma once
// An invisible rectangle that makes a whole container take presses: it sits inside the
// container, hidden, as the container's hit area, so the container answers wherever the
// rectangle lies whether anything is drawn there or not.

#include <memory>

#include "runtime/Display.h"

class DummySprite : public rt::Shape {
public:
    static std::shared_ptr<DummySprite> create() { return std::make_shared<DummySprite>(); }

    // Inserts itself into `user` at `index`, draws the rectangle and becomes its hit area.
    void _start(const std::shared_ptr<rt::Container>& user, double left = -100, double top = -100, double width = 840,
                double height = 1160, int index = 0);
    // Leaves its parent and stops being its hit area; nothing without a parent.
    void _remove();
};

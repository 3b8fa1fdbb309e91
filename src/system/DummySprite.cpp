/*
 * Attaches the hidden rectangle to a container as its hit area and takes it off again.
 */
#include "system/DummySprite.h"

#include <algorithm>

void DummySprite::_start(const std::shared_ptr<rt::Container>& user, double left, double top, double width,
                         double height, int index) {
    if (!user) return;
    auto self = std::static_pointer_cast<DummySprite>(shared_from_this());
    // Clamped to the valid positions: with two children, an index of 5 inserts at 2.
    user->addChildAt(self, std::clamp(index, 0, user->numChildren()));
    clear();
    fillRect({left, top, width, height}, rt::Color::rgb(0xFFFFFF));
    setVisible(false);
    user->setHitArea(self);
}

void DummySprite::_remove() {
    auto parent = parentShared();
    if (!parent) return;
    auto self = shared_from_this();  // keeps this alive while it leaves
    parent->removeChild(this);
    clear();
    // A hit area set by someone else meanwhile is kept.
    if (parent->hitArea().get() == this) parent->setHitArea(nullptr);
}

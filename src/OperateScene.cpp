#include "OperateScene.h"

#include "Main.h"
#include "runtime/Runtime.h"
#include "system/ManagerCalls.h"

void OperateScene::build() {
    addBackdrop(0x4a6b3a);
    startSec_ = rt::runtime().getTimer() / 1000;
    if (main != nullptr) managers::clearWarpInterDisped(*main);
}

// The field also silences its effects when it is left.
void OperateScene::_remove() {
    BaseScene::_remove();
    if (main != nullptr) managers::stopAllSE(*main);
}

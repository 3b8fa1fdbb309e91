#include "SelectScene.h"

#include "Main.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"

void SelectScene::build() {
    addBackdrop(0x262040);
    addLabel("エピソード選択", 80, 40, 0xfff8ec);
    if (main == nullptr) return;
    managers::playBGM(*main, "BGM_MAIN");
    if (main->adManager) {
        main->adManager->setHouchiOn(true);
        main->adManager->setChudanFukkiOn(true);
    }
}

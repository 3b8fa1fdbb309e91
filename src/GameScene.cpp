#include "GameScene.h"

#include "Main.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"

void GameScene::build() {
    addBackdrop(0x3a2b35);
    if (main == nullptr) return;
    if (managers::tutorialFinished(*main) && main->adManager) {
        main->adManager->setHouchiOn(true);
        main->adManager->setChudanFukkiOn(true);
    }
}

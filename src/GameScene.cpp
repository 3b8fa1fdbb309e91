#include "GameScene.h"

#include "Main.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "lib/Pro.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"

void GameScene::build() {
    addBackdrop(0x262040);
    if (main == nullptr) return;
    // The episode's title card: "Episode #" and the stage number in two digits, then its title.
    if (main->_tables && main->pro) {
        const int stageNo = main->pro->getStageSelectNo();
        addLabel("Episode #" + MyUtil::formatZero(stageNo, 2), 470, 30, 0xc9a45c);
        addLabel("『 " + main->_tables->getStageName(stageNo) + " 』", 530, 40, 0xfff8ec);
    }
    if (managers::tutorialFinished(*main) && main->adManager) {
        main->adManager->setHouchiOn(true);
        main->adManager->setChudanFukkiOn(true);
    }
}

#include "AlbumScene.h"

#include "Main.h"
#include "system/ManagerCalls.h"

void AlbumScene::build() {
    addBackdrop(0x262040);
    addLabel("アルバム", 80, 40, 0xfff8ec);
    if (main != nullptr) managers::playBGM(*main, "BGM_MAIN");
}

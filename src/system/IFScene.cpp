/*
 * Maps each scene class to its fixed text.
 */
#include "system/IFScene.h"

std::string sceneClassName(SceneClass c) {
    switch (c) {
        case SceneClass::TitleScene:
            return "TitleScene";
        case SceneClass::SelectScene:
            return "SelectScene";
        case SceneClass::GameScene:
            return "GameScene";
        case SceneClass::OperateScene:
            return "OperateScene";
        case SceneClass::AlbumScene:
            return "AlbumScene";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnknownScene";
}

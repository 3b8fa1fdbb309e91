#pragma once
// The contract of a scene, and the names of the five scene classes. A scene is a clip
// created with no arguments; all set-up happens in _start. Teardown (_remove, _delete)
// must be safe on a scene that never started, or started only in part.

#include <memory>
#include <string>

#include "runtime/MovieClip.h"

enum class SceneClass { TitleScene, SelectScene, GameScene, OperateScene, AlbumScene };

// The class's text, as log lines and errors print it.
std::string sceneClassName(SceneClass c);

class IFScene : public rt::MovieClip {
public:
    ~IFScene() override = default;
    virtual void _start() = 0;
    virtual void play_loop() = 0;
    virtual void _remove() = 0;
    virtual void _delete() = 0;
    virtual void _taiki() = 0;
    virtual void _fukki() = 0;
    virtual void _chudan() = 0;
    virtual void _active() = 0;
};

using ScenePtr = std::shared_ptr<IFScene>;

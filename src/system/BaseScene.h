#pragma once
// What the five scenes share of the scene contract: the per-frame step they register
// and remove themselves, the one-shot input code that tap handlers store and the next
// frame takes, and a teardown that is safe on a scene that never started (a reboot can
// tear down a scene that was built behind the cover but not yet started).

#include <memory>
#include <string>

#include "runtime/Handle.h"
#include "system/IFScene.h"

class Main;

class BaseScene : public IFScene {
public:
    static constexpr int BUTTON_NONE = 0;

    BaseScene();

    // The contract. Subclasses add their own set-up to _start through build().
    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] bool looping() const { return static_cast<bool>(loop_); }

protected:
    virtual void build() = 0;
    // One frame of the scene with the input code taken this frame (0: none).
    virtual void frame(int buttonCode) = 0;
    // Lets go of the scene's pieces; called by _delete, started or not.
    virtual void release() {}

    void startLoop();
    void stopLoop();
    // Stores a code for the next frame, a millisecond after the input event.
    void storeButton(int code);
    // A backdrop over the whole display in one colour, at the bottom of the scene.
    void addBackdrop(std::uint32_t rgb);
    // A centred line of text on the design stage.
    void addLabel(const std::string& text, double y, double size, std::uint32_t rgb);

    Main* main = nullptr;
    int buttonFlg = BUTTON_NONE;

private:
    bool started_ = false;
    rt::Handle loop_;
    rt::Handle pendingButton_;
};

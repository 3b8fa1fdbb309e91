#pragma once
// A headless runtime for tests: a virtual clock, no drawing, pointer input injected in
// stage pixels (the drawable is the stage, so window and stage pixels agree).

#include <filesystem>
#include <memory>

#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/host/HeadlessHost.h"

class TestRuntime {
public:
    explicit TestRuntime(double fps = 30) {
        rt::HeadlessHost::Options o;
        o.draw = false;
        auto host = std::make_unique<rt::HeadlessHost>(o);
        host_ = host.get();
        rt::Runtime::Options ro;
        ro.appDir = MIREL_TEST_APP_DIR;
        ro.storageDir = std::filesystem::temp_directory_path() / "mirel-test-storage";
        ro.frameRate = fps;
        runtime_ = std::make_unique<rt::Runtime>(std::move(host), std::move(ro));
        rt::setRuntimeInstance(runtime_.get());
    }
    ~TestRuntime() {
        runtime_.reset();
        rt::setRuntimeInstance(nullptr);
    }

    rt::Runtime& runtime() { return *runtime_; }
    rt::HeadlessHost& host() { return *host_; }
    rt::Stage& stage() { return runtime_->stage(); }

    // Moves the clock on by `ms` and handles what became due.
    void wait(std::int64_t ms) {
        host_->advanceClock(ms);
        runtime_->tick();
    }
    // Runs exactly one more stage frame.
    void frame() {
        const auto before = runtime_->frameCount();
        for (int guard = 0; guard < 1000 && runtime_->frameCount() == before; ++guard) wait(1);
    }
    void press(double x, double y) { pointer(rt::HostEvent::Kind::PointerDown, x, y); }
    void release(double x, double y) { pointer(rt::HostEvent::Kind::PointerUp, x, y); }
    void move(double x, double y) { pointer(rt::HostEvent::Kind::PointerMove, x, y); }

private:
    void pointer(rt::HostEvent::Kind k, double x, double y) {
        host_->injectPointer(k, {static_cast<int>(x), static_cast<int>(y)});
        runtime_->tick();
    }
    rt::HeadlessHost* host_ = nullptr;
    std::unique_ptr<rt::Runtime> runtime_;
};

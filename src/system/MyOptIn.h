#pragma once
// The tracking and push opt-in, run when the player first leaves the title. It obtains
// the advertising identifier (on the desktop a dummy one after a second), hands it to
// the callback given at creation, then runs the push step, which answers at once.

#include <functional>
#include <string>

#include "runtime/Handle.h"
#include "system/SystemBaseClass.h"

class MyOptIn : public SystemBaseClass {
public:
    using IdfaCallback = std::function<void(const std::string& idfa)>;
    static constexpr const char* DUMMY_IDFA = "00000000-0000-0000-0000-000000000000";

    explicit MyOptIn(IdfaCallback idfaCompletionCallback);

    void call(std::function<void()> completionCallback = nullptr);
    [[nodiscard]] bool optInCompleted() const { return idfaDone_ && pushDone_; }

private:
    void idfaStep();
    void finishIdfa(const std::string& idfa);

    IdfaCallback idfaCompletionCallback_;
    std::function<void()> completionCallback_;
    bool running_ = false;
    bool idfaDone_ = false;
    bool pushDone_ = false;
    rt::Handle timer_;
};

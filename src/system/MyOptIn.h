#pragma once
// The tracking and push opt-in, run once per run when the player first leaves the title.
// On iOS it first asks for tracking permission when that was never decided; then it
// obtains the advertising identifier (on the desktop a dummy one after a second), hands
// it to the callback given at creation, and runs the push step: the sealed push wrapper
// answers at once, and on iOS the remote-push registration starts once per install.
//
// A second call while a request is pending asks again; the first answer completes the
// step and later ones find nobody listening.

#include <functional>
#include <optional>
#include <string>

#include "runtime/Handle.h"
#include "system/SystemBaseClass.h"

class MyOptIn : public SystemBaseClass {
public:
    using IdfaCallback = std::function<void(const std::string& idfa)>;
    inline static const std::string DESKTOP_IDFA = "Dummy_IDFA";
    inline static const std::string ZERO_IDFA = "00000000-0000-0000-0000-000000000000";
    static constexpr int DESKTOP_IDFA_DELAY_MS = 1000;

    explicit MyOptIn(IdfaCallback idfaCompletionCallback, bool enableDebugLog = false,
                     std::shared_ptr<IFLogger> logger = nullptr);

    void call(std::function<void()> completionCallback = nullptr);

    [[nodiscard]] bool optInCompleted() const { return idfaCompletion && pushCompletion; }
    [[nodiscard]] const std::optional<std::string>& idfa() const { return _idfa; }
    [[nodiscard]] bool hasIDFA() const { return _idfa.has_value(); }
    [[nodiscard]] bool hasValidIDFA() const { return _idfa && !_idfa->empty() && *_idfa != ZERO_IDFA; }

    void optInPushNotification();

private:
    void requestIdfa();
    void idfaCompleteHandler(const std::string& idfa);
    void idfaErrorHandler();
    void idfaFinished();
    void pushCompleteHandler(bool success);
    void completionTest();

    bool idfaCompletion = false;
    bool pushCompletion = false;
    std::optional<std::string> _idfa;
    IdfaCallback _idfaCompletionCallback;
    std::function<void()> optInCompletionCallback;
    bool waitingForTracking_ = false;
    bool listeningForIdfa_ = false;
    rt::Handle desktopTimer_;
};

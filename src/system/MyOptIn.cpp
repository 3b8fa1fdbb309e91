#include "system/MyOptIn.h"

#include "runtime/Runtime.h"
#include "system/ManagerCalls.h"

MyOptIn::MyOptIn(IdfaCallback idfaCompletionCallback)
    : SystemBaseClass("MyOptIn"), idfaCompletionCallback_(std::move(idfaCompletionCallback)) {}

void MyOptIn::call(std::function<void()> completionCallback) {
    if (optInCompleted() || running_) return;
    running_ = true;
    completionCallback_ = std::move(completionCallback);
    logInfo("call() @ オプトインを開始します。");
    idfaStep();
}

void MyOptIn::idfaStep() {
    // Without a tracking service the identifier is simulated, as a device would answer.
    timer_ = rt::runtime().setTimeout(1000, [this] { finishIdfa(managers::isIos() ? "" : DUMMY_IDFA); });
}

void MyOptIn::finishIdfa(const std::string& idfa) {
    idfaDone_ = true;
    if (idfaCompletionCallback_) idfaCompletionCallback_(idfa);
    pushDone_ = true;
    running_ = false;
    logInfo("finishIdfa() @ オプトイン完了。");
    if (auto cb = std::exchange(completionCallback_, nullptr)) cb();
}

/*
 * Holds the pointer to the current Runtime and a first-in, first-out queue of functions for
 * drainPosted() to run.
 */
#include <deque>
#include <functional>

#include "runtime/Runtime.h"

namespace rt {

namespace {
Runtime* gRuntime = nullptr;
std::deque<std::function<void()>>& posted() {
    static std::deque<std::function<void()>> q;
    return q;
}
}  // namespace

Runtime& runtime() { return *gRuntime; }
bool hasRuntime() { return gRuntime != nullptr; }
void setRuntimeInstance(Runtime* r) { gRuntime = r; }

void postToLoop(std::function<void()> fn) { posted().push_back(std::move(fn)); }

int drainPosted() {
    int n = 0;
    while (!posted().empty()) {
        // Taken off the queue before it runs, so it may post more; those run in this same drain.
        auto fn = std::move(posted().front());
        posted().pop_front();
        if (fn) fn();
        ++n;
    }
    return n;
}

}  // namespace rt

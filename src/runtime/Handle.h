#pragma once
// A Handle keeps a registration alive: a listener, a frame callback, a timer.
// Dropping or resetting the handle cancels the registration, so an owner that goes
// away takes its callbacks with it. Registries dispatch over a snapshot, so a
// callback may cancel itself or others while it runs.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

class Handle {
public:
    Handle() = default;
    explicit Handle(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    ~Handle() { reset(); }

    // Cancels the registration now. Safe to call twice.
    void reset() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }
    // Gives up the handle without cancelling: the registration lives as long as its registry.
    void release() { cancel_ = nullptr; }
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// An ordered list of callbacks with cancel-on-drop handles, dispatched over a snapshot.
template <typename... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    Handle add(Fn fn) {
        auto entry = std::make_shared<Entry>(Entry{std::move(fn), true});
        entries_.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        auto alive = alive_;
        return Handle([this, weak, alive] {
            if (!*alive) return;
            if (auto e = weak.lock()) remove(e.get());
        });
    }

    void dispatch(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->fn(args...);
    }

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    ~CallbackList() { *alive_ = false; }

private:
    struct Entry {
        Fn fn;
        bool live;
    };
    void remove(Entry* e) {
        e->live = false;
        std::erase_if(entries_, [e](const std::shared_ptr<Entry>& p) { return p.get() == e; });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt

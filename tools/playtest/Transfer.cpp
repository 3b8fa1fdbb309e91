/*
 * Plays one save transfer across three game runs that follow each other in this process, each with
 * its own driver. The sender starts from a prepared save and yields two key and id pairs, the
 * first of them cancelled; the receiver tries the cancelled pair, then the valid one, and is
 * started again on the same data directory. Control moves by waiting for a panel or button to
 * show, tapping it, and waiting again. The popup is reached through a global instance, so a device
 * has to be gone before the next one starts. Failures go into the shared transcript, whose fault
 * counter gives the results.
 */
#include "Transfer.h"

#include <fmt/core.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "Driver.h"
#include "Episode.h"
#include "GameScene.h"
#include "OperateScene.h"
#include "Progress.h"
#include "Route.h"
#include "ScreenCamera.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "runtime/Host.h"
#include "runtime/MovieClip.h"
#include "runtime/Runtime.h"
#include "runtime/Text.h"
#include "system/DataIkouPop.h"
#include "system/SceneController.h"

namespace playtest {

namespace {

// The sender's save: this many episodes cleared, so that the receiver's progress after the
// import is told apart from the one episode it played itself.
constexpr int kSenderCleared = 4;

// create_directory returns false when the name is already taken, so a directory is handed out only
// if this call made it. A name clash leads to another random suffix, up to 100 times; any other
// file system error throws at once.
std::filesystem::path freshDir(const char* who) {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() / fmt::format("mirel-transfer-{}-{:08x}", who, rd());
        if (std::filesystem::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot make a temporary data directory");
}

// Owns the directory for one scope. It has to be declared before the device that uses it, so that
// the device is destroyed first and the files are removed last. The removal takes an error code
// because a destructor must not throw; leftovers are then simply left behind.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const char* who) : path(freshDir(who)) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// An episode without a route file is played with an empty route instead of ending the run, while a
// file that exists but cannot be loaded still throws from loadRoute.
Route routeOf(const TransferOptions& o, const std::string& tag) {
    const auto file = o.routesDir / (tag + ".yaml");
    return std::filesystem::exists(file) ? loadRoute(file) : Route{};
}

// One device: its driver and the taps on the side menu and the transfer popup.
class Device {
public:
    // The options and the transcript are kept by reference and must outlive the device. Drawing is
    // switched on only when a picture directory is given. The prepare function is handed on to the
    // driver and stays empty for a device that starts from whatever its directory holds.
    Device(const TransferOptions& o, const std::filesystem::path& dir, const char* name, Transcript& log,
           std::function<void(const std::filesystem::path&)> prepare = {})
        : o_(o),
          name_(name),
          log_(log),
          d_({.appDir = o.appDir,
              .dataDir = dir,
              .draw = !o.shots.empty(),
              .prepare = std::move(prepare),
              .settings = o.settings}) {}

    Driver& driver() { return d_; }

    template <typename... A>
    void fault(fmt::format_string<A...> f, A&&... a) {
        // The message is formatted here first and passed on as an argument, so braces in a file
        // name or a clipboard text are not read as format fields.
        log_.fault(d_.frameCount(), "{}: {}", name_, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    void note(fmt::format_string<A...> f, A&&... a) {
        log_.note(d_.frameCount(), "{}: {}", name_, fmt::format(f, std::forward<A>(a)...));
    }

    // Frames until `done`; the server answers in real time, so each frame leaves it a moment.
    bool until(int frames, const std::function<bool()>& done) {
        // The condition is tested before each frame and once more after the last, so something
        // that holds already costs no frame and a change made by the final frame still counts.
        // With the 1 ms sleep, 120 frames last at least 120 ms.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            d_.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Plays an episode from its card until the scene's side menu is offered.
    bool toMenu(int stageNo) {
        // Stage numbers start at 1 and the tags at 0: stage 5 takes tags[4]. A number outside the
        // package throws from at().
        const auto tags = episodeTags(o_.appDir);
        const std::string& tag = tags.at(static_cast<std::size_t>(stageNo - 1));
        bool offered = false;
        const auto result = playEpisode(d_,
                                        {.route = routeOf(o_, tag),
                                         .stageNo = stageNo,
                                         .look =
                                             [&] {
                                                 // The flag lives outside the callback because it is
                                                 // needed after playEpisode returns, to tell a run
                                                 // that reached the menu from one that ended without
                                                 // it. The callback answers false once the menu is
                                                 // there.
                                                 offered = menuOffered();
                                                 return !offered;
                                             }},
                                        log_);
        if (!offered) fault("the side menu of episode {} was never offered", stageNo);
        return result.faults == 0 && offered;
    }

    // The side menu, and in it the transfer entry, which opens the start panel.
    bool openTransfer() {
        // Each step waits for the result of the one before: the menu button, then the entry inside
        // the menu, then the start panel. The entry is looked for first with its own fault and
        // picture, so a menu without it is told apart from a tap that had no effect.
        if (!tapNamed("_menuBtn")) return false;
        if (!until(120, [&] { return targetNamed(d_, "_ikouBtn").has_value(); })) {
            fault("the side menu offers no transfer entry");
            shoot("fault-menu");
            return false;
        }
        shoot("menu");
        tapNamed("_ikouBtn");
        if (!until(60, [&] { return panelShown("top_in"); })) {
            fault("the transfer entry did not open the start panel");
            return false;
        }
        shoot("start");
        return true;
    }

    // A tap on a button of the transfer popup, on whichever panel shows it.
    bool tapPop(const std::string& name) {
        // The search is confined to the popup's own clip, so a button of the same name elsewhere
        // on the stage is not hit. Unlike tapNamed this does not wait: the caller must have seen
        // the panel appear already.
        const DataIkouPop* pop = DataIkouPop::instance();
        const auto t = pop != nullptr ? targetIn(d_, pop->popMc().get(), name) : std::nullopt;
        if (!t) {
            fault("the transfer popup offers no {}", name);
            return false;
        }
        d_.tap(*t);
        return true;
    }
    bool tapNamed(const std::string& name) {
        // Waits up to 150 frames for the target and then looks it up afresh for the tap, so the
        // position used is the current one.
        if (!until(150, [&] { return targetNamed(d_, name).has_value(); })) {
            fault("{} was never offered", name);
            return false;
        }
        d_.tap(*targetNamed(d_, name));
        return true;
    }

    // Gives null when there is no popup, when it has no clip yet, or when the clip has no such
    // child; the checks below all read null as not shown.
    [[nodiscard]] rt::ClipPtr panel(const char* name) const {
        const DataIkouPop* pop = DataIkouPop::instance();
        return pop != nullptr && pop->popMc() ? pop->popMc()->child<rt::MovieClip>(name) : nullptr;
    }
    [[nodiscard]] bool panelShown(const char* name) const {
        // A visible panel is not enough, since its clip can be visible while the popup itself is
        // not up; showFlg must be set as well.
        const DataIkouPop* pop = DataIkouPop::instance();
        const auto p = panel(name);
        return pop != nullptr && pop->showFlg() && p && p->visible();
    }
    [[nodiscard]] bool markShown(const char* panelName, const char* mark) const {
        const auto p = panel(panelName);
        const auto m = p ? p->childByName(mark) : nullptr;
        return m && m->visible();
    }
    // A missing popup or indicator counts as not busy, so this says that nothing is being waited
    // for, not that a request succeeded. The callers therefore check the panel or the mark
    // afterwards.
    [[nodiscard]] bool busy() const {
        const auto p = panel("tushinchu");
        return p && p->visible();
    }

    // Waits for a request of the popup to be answered (the busy indicator gone).
    bool answered(const char* what) {
        // At least 20 seconds of real time through the sleep in until(). The indicator must
        // already be visible when this is called, otherwise the wait ends before its first frame.
        if (until(20000, [&] { return !busy(); })) return true;
        fault("the server never answered the {}", what);
        return false;
    }

    std::string clipboard() { return d_.runtime().host().clipboard(); }
    void setClipboard(const std::string& text) { d_.runtime().host().setClipboard(text); }

    void shoot(const std::string& what) {
        if (o_.shots.empty()) return;
        // Two frames run before the picture is taken, so runs with and without pictures differ in
        // their frame counts.
        d_.frames(2);
        const auto file = o_.shots / fmt::format("transfer-{}-{}.png", name_, what);
        if (!d_.screenshot(file)) fault("cannot write {}", file.string());
    }

    // Looks one episode further than the sender's progress: with 4 cleared it reads episodes 1 to
    // 5, and a save with all five cleared gives 5 and fails the comparison with 4.
    [[nodiscard]] int cleared() {
        int n = 0;
        for (int s = 1; s <= kSenderCleared + 1; ++s) n += d_.main().pro->getStageStep(s) == Tables::STEP_CLEAR ? 1 : 0;
        return n;
    }

private:
    // While the scene is changing the answer is no, so a button of the scene being left is not
    // taken for an offer. Only the two scene types that play an episode count, because a button of
    // that name in another scene would end the walk too early.
    [[nodiscard]] bool menuOffered() {
        if (d_.changingScene()) return false;
        const auto scene = d_.main().sceneController->currentScene().get();
        const bool episode =
            dynamic_cast<GameScene*>(scene) != nullptr || dynamic_cast<OperateScene*>(scene) != nullptr;
        return episode && targetNamed(d_, "_menuBtn").has_value();
    }

    const TransferOptions& o_;
    std::string name_;
    Transcript& log_;
    Driver d_;
};

// One transfer as the player carries it; both parts are needed to claim the save.
struct Keys {
    std::string key, id;
};

// Sends the save from the key panel's way in; the key and id as the copy buttons give them.
std::optional<Keys> send(Device& a) {
    if (!a.tapPop("sendBtn")) return std::nullopt;
    if (!a.answered("send")) return std::nullopt;
    // The key panel is the proof of success. Without it the mark on the send panel tells a refusal
    // that was shown from a popup that merely stayed where it was.
    if (!a.panelShown("sousin2_in")) {
        a.fault("the send failed: {}", a.markShown("sousin_in", "ng_mc") ? "its mark shows" : "no key panel");
        return std::nullopt;
    }
    Keys k;
    a.tapPop("copyBtn");
    a.driver().frames(2);
    k.key = a.clipboard();
    a.tapPop("copyBtn2");
    a.driver().frames(2);
    k.id = a.clipboard();
    // The lengths also catch a copy button that did nothing, because both share one clipboard. If
    // the second button fails, the id reads as the 8 characters of the key; if the first fails on
    // the second send, the key reads as the 4 characters of the earlier id.
    if (k.key.size() != 8 || k.id.size() != 4) {
        a.fault("the copy buttons gave \"{}\" and \"{}\"", k.key, k.id);
        return std::nullopt;
    }
    a.note("sent under a key of 8 and an id of 4 characters");
    return k;
}

// The cancelled transfer's key and id, and those of the one sent after it.
std::optional<std::pair<Keys, Keys>> sender(const TransferOptions& o, Transcript& log) {
    TempDir dir("sender");
    Device a(o, dir.path, "sender", log,
             [&](const std::filesystem::path& data) { writeProgress(o.appDir, data, kSenderCleared); });
    // The save has episodes 1 to 4 cleared, so episode 5 is the one to open.
    if (!a.toMenu(kSenderCleared + 1) || !a.openTransfer()) return std::nullopt;
    a.tapPop("okuruBtn");
    if (!a.until(30, [&] { return a.panelShown("sousin_in"); })) {
        a.fault("the send button did not lead to the send panel");
        return std::nullopt;
    }
    a.shoot("send");
    const auto first = send(a);
    if (!first) return std::nullopt;
    a.shoot("key");

    // Cancelled: the send panel comes back, and the next send has its own key.
    a.tapPop("canBtn");
    if (!a.answered("cancel")) return std::nullopt;
    if (!a.panelShown("sousin_in")) {
        a.fault("the cancel did not lead back to the send panel");
        return std::nullopt;
    }
    const auto second = send(a);
    if (!second) return std::nullopt;
    // A reused key is counted but does not stop the run; the receiver's refusal test then shows
    // what such a key does.
    if (second->key == first->key) a.fault("the second send reused the cancelled key");
    return std::pair{*first, *second};
}

// Both paste buttons read the same clipboard, so each text is set right before its own tap. The
// result says that the buttons were there to tap; whether the server accepted is for the caller to
// find out.
bool enter(Device& b, const std::string& key, const std::string& id) {
    b.setClipboard(key);
    if (!b.tapPop("haritukeBtn")) return false;
    b.setClipboard(id);
    if (!b.tapPop("haritukeBtn2")) return false;
    b.driver().frames(2);
    return b.tapPop("jusinBtn");
}

int receiver(const TransferOptions& o, const Keys& cancelled, const Keys& sent, Transcript& log) {
    const int before = log.faults();
    TempDir dir("receiver");
    {
        // The inner scope ends the first run before the second opens the same directory. The
        // restart then sees what was written to disk and nothing kept in memory.
        Device b(o, dir.path, "receiver", log);
        // A fresh save: the side menu stays hidden until the first episode is cleared.
        const auto tags = episodeTags(o.appDir);
        const auto first = playEpisode(b.driver(), {.route = routeOf(o, tags.at(0)), .stageNo = 1}, log);
        if (first.faults > 0) return log.faults() - before;
        if (!b.toMenu(2) || !b.openTransfer()) return log.faults() - before;
        b.tapPop("torikomuBtn");
        if (!b.until(30, [&] { return b.panelShown("jusin_in"); })) {
            b.fault("the import button did not lead to the receive panel");
            return log.faults() - before;
        }
        b.shoot("receive");

        if (!enter(b, cancelled.key, cancelled.id) || !b.answered("import of the cancelled key"))
            return log.faults() - before;
        // A key that was wrongly accepted is a fault, but the run goes on to the real import.
        if (!b.markShown("jusin_in", "ng_mc")) b.fault("the cancelled transfer was not refused");
        b.shoot("refused");

        if (!enter(b, sent.key, sent.id) || !b.answered("import")) return log.faults() - before;
        if (!b.until(30, [&] { return b.panelShown("jusin2_in"); })) {
            b.fault("the import did not end on the restart panel");
            return log.faults() - before;
        }
        b.shoot("restart");
        // Only noted, not judged: the count before the restart is information, and the imported
        // progress is checked on the next start.
        b.note("imported; {} episode(s) cleared until the restart", b.cleared());
    }
    // Started again, the receiver plays on with the sender's save.
    Device again(o, dir.path, "receiver", log);
    // No prepare function is passed here, so the progress counted below comes from the directory
    // the import left.
    again.driver().frames(90);
    if (again.cleared() != kSenderCleared)
        again.fault("after the restart {} episode(s) are cleared, not the sender's {}", again.cleared(),
                    kSenderCleared);
    if (DataIkouPop::instance() != nullptr && DataIkouPop::instance()->showFlg())
        again.fault("the transfer popup is up after the restart");
    return log.faults() - before;
}

}  // namespace

int playTransfer(const TransferOptions& o, Transcript& log) {
    if (o.settings.domain.empty()) {
        log.fault(0, "the save transfer needs a server: give --settings");
        return 1;
    }
    if (!o.shots.empty()) std::filesystem::create_directories(o.shots);
    const int before = log.faults();
    const auto keys = sender(o, log);
    // At least one is returned, so a sender that gave up can't be taken for a run without faults.
    if (!keys) return std::max(1, log.faults() - before);
    // The receiver is tried first with the cancelled transfer, which the server dropped.
    receiver(o, keys->first, keys->second, log);
    return log.faults() - before;
}

}  // namespace playtest

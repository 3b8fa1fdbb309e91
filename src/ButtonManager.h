#pragma once
// Turns an editor-made clip into a button: the clip's whole rectangle takes presses
// (through an invisible hit-area picture laid over it), the clip shrinks while pressed,
// a press that follows the last one within 100 ms is refused, and a release calls the
// owner's function and then plays the button's sound. It sits on the tap registry, whose
// records deliver its handlers one millisecond after each event.
//
// Entries are keyed by the button's identity (its control block), so an entry neither
// keeps a torn-down button alive nor matches a new object at a reused address.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Display.h"
#include "runtime/Events.h"

class MyClickManager;

class ButtonManager {
public:
    using Function = std::function<void(rt::PointerEvent&)>;
    using SoundPlayer = std::function<void(const std::string&)>;

    static constexpr int NO_KEY = 99999;
    static constexpr std::int64_t REPEAT_GUARD_MS = 100;
    inline static const std::string HIT_AREA_PICTURE = "hitAreaDummyBmp";

    // On the application's tap registry, playing through its sound service.
    ButtonManager();
    // On a given registry; `playSE` plays a sound by name (empty: the application's service).
    explicit ButtonManager(MyClickManager& clicks, SoundPlayer playSE = {});
    ~ButtonManager();
    ButtonManager(const ButtonManager&) = delete;
    ButtonManager& operator=(const ButtonManager&) = delete;

    // The hit area centred on the button's origin.
    void addEventListenerDownUp(const rt::ContainerPtr& button, Function fn, double scale = 1, int key = NO_KEY);
    // The origin at the middle of the bottom edge: the hit area rises from it.
    void addEventListenerDownStandard(const rt::ContainerPtr& button, Function fn, double scale = 1, int key = NO_KEY);
    // The origin at the middle of the top edge.
    void addEventListenerUpStandard(const rt::ContainerPtr& button, Function fn, double scale = 1, int key = NO_KEY);

    // The sound after this button's function; none restores the standard sound.
    void changeSoundEfect(const rt::ContainerPtr& button, std::optional<std::string> name = std::nullopt);
    void setStandardSeStr(const std::string& name) { standardSeStr = name; }
    [[nodiscard]] const std::string& getStandardSeStr() const { return standardSeStr; }
    // Duration of the button's last completed tap, in ms.
    [[nodiscard]] std::int64_t getTimeSa(const rt::ContainerPtr& button) const;

    void removeEventListenerSingle(const rt::ContainerPtr& button);
    void removeEventListenerAll();

    [[nodiscard]] bool isRegistered(const rt::DisplayPtr& button) const;
    // The hit-area container laid over a button, or null.
    [[nodiscard]] rt::ContainerPtr hitAreaOf(const rt::ContainerPtr& button) const;

private:
    enum class Placement { Centre, Bottom, Top };
    struct Button {
        std::weak_ptr<rt::Container> buttonMC;
        std::weak_ptr<rt::Container> hitAreaMC;
        Function function;
        double effectScale = 1;
        double stdScaleX = 1, stdScaleY = 1;
        std::string sound;
        std::int64_t downTime = 0;
        std::int64_t downTimeSa = 0;
        std::int64_t oldTapTime = 0;
        int oldTapChancelFlg = 0;
    };
    using Key = std::weak_ptr<rt::DisplayObject>;
    using Table = std::map<Key, Button, std::owner_less<Key>>;

    void add(const rt::ContainerPtr& button, Function fn, double scale, int key, Placement where);
    void onDown(const Key& key);
    void onUp(const Key& key, rt::PointerEvent& e);
    void onOut(const Key& key);
    Button* entry(const Key& key);
    void restore(Button& b);
    void forget(Table::iterator it);
    void playSound(const std::string& name);

    MyClickManager* clicks_;
    SoundPlayer playSE_;
    std::string standardSeStr = "SE_BUTTON";
    Table buttons_;
    std::shared_ptr<ButtonManager*> self_;  // lets late handlers find out that the manager went
};

#pragma once
// What the field and its pieces reach of the rest of the game: the managers, sound by
// name, the frame rate and the wall clock. In the game it is made from the application
// object; a test makes one over managers of its own.

#include <cstdint>
#include <functional>
#include <string>

class Tables;
class Pro;
class ButtonManager;
class MyClickManager;
class McInBmpDisposer;
class BitmapDataMaster;

struct FieldEnv {
    Tables* tables = nullptr;
    Pro* pro = nullptr;
    ButtonManager* buttons = nullptr;
    MyClickManager* clicks = nullptr;
    McInBmpDisposer* disposer = nullptr;
    BitmapDataMaster* bitmaps = nullptr;
    std::function<void(const std::string&)> playSE;
    std::function<void(const std::string&)> stopSE;
    std::function<void()> stopSEAll;
    std::function<void(const std::string&, int ms)> playFadeBGM;
    std::function<void(int ms)> stopFadeBGM;
    std::function<void()> stopBGM;
    std::function<std::int64_t()> nowSeconds;
    int fps = 24;

    void se(const std::string& name) const {
        if (playSE) playSE(name);
    }

    // The application's managers and services.
    static FieldEnv fromMain();
};

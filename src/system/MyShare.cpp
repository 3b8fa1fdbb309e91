#include "system/MyShare.h"

#include "system/MainShori.h"
#include "system/PlatformServices.h"

MyShare::MyShare(bool enableDebugLog) : SystemBaseClass("MyShare", enableDebugLog) {
    const auto& sheet = platformServices().shareSheet;
    logInfo("MyShare " + VERSION + " / Share " + (sheet ? sheet->version() : std::string("-")));
    isSupportedPlatform = sheet != nullptr;
    if (!isSupportedPlatform) logInfo("この端末はサポートされていません。");
}

void MyShare::shareStrImage(const std::string& message, std::shared_ptr<rt::BitmapData> image,
                            const std::string& link) {
    logDebug("shareStrImage() @ message: " + message + ", image: " + (image ? "あり" : "なし") + ", link: " + link);
    const auto sheet = platformServices().shareSheet;
    if (!isSupportedPlatform || !sheet) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    MainShori* shori = MainShori::instance();
    if (shori != nullptr) shori->deactivate(true);
    const bool opened = sheet->open(message, std::move(image), link, [] {
        if (MainShori* s = MainShori::instance()) s->activate(true);
    });
    if (!opened) {
        logError("toShare でERROR発生 シェアシートを開けませんでした。");
        if (shori != nullptr) shori->activate(true);
    }
}

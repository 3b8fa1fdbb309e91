/*
 * Copies the text, with the link on a line of its own unless that is empty, between deactivate()
 * and activate() when MainShori exists.
 */
#include "system/MyShare.h"

#include "runtime/Runtime.h"
#include "system/MainShori.h"

MyShare::MyShare() : SystemBaseClass("MyShare") {}

void MyShare::share(const std::string& text, const std::string& url) {
    MainShori* shori = MainShori::instance();
    if (shori != nullptr) shori->deactivate();
    rt::runtime().host().setClipboard(url.empty() ? text : text + "\n" + url);
    logInfo("share() @ 共有テキストをクリップボードにコピーしました。");
    if (shori != nullptr) shori->activate();
}

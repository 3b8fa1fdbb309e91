#include "system/MyDB.h"

#include "Main.h"
#include "corvex/core/Log.h"
#include "system/BaseSharedObject.h"

void MyDB::_install(BaseSharedObject& /*so*/) {
    Main* main = Main::getInstance();
    if (main == nullptr || main->domain.empty()) {
        Log::logInfo("MyDB", "_install() @ サーバー未設定のため送信しません。");
        return;
    }
    // With a server host set, the form-encoded client of the online services sends it.
    sent_ = false;
}

// Progress as the game wires it: the store and tables of Main, the sound switches of
// its SoundMaster, and the analytics events of the static entry points.
#include "Main.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/Utils/SysUtil.h"

Pro::Pro(Main& main)
    : Pro(Links{[&main] { return main.so.get(); }, [&main] { return main._tables.get(); },
                [](const std::string& name) { SysUtil::sendEvent(name); },
                [](const std::string& name) { SysUtil::sendEventUnique(name); },
                [&main](bool on) {
                    if (!main.soundMaster) return;
                    on ? main.soundMaster->volOnBGM() : main.soundMaster->volOffBGM();
                },
                [&main](bool on) {
                    if (!main.soundMaster) return;
                    on ? main.soundMaster->volOnSE() : main.soundMaster->volOffSE();
                }}) {}

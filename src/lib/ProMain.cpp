// Progress as the game wires it: the store and tables of Main, the sound switches of
// its SoundMaster. Analytics events go out once SysUtil provides them (see Links).
#include "Main.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"

Pro::Pro(Main& main)
    : Pro(Links{[&main] { return main.so.get(); },
                [&main] { return main._tables.get(); },
                {},
                {},
                [&main](bool on) {
                    if (!main.soundMaster) return;
                    on ? main.soundMaster->volOnBGM() : main.soundMaster->volOffBGM();
                },
                [&main](bool on) {
                    if (!main.soundMaster) return;
                    on ? main.soundMaster->volOnSE() : main.soundMaster->volOffSE();
                }}) {}

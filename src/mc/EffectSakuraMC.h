#pragma once
// One falling cherry petal of the title screen. Its timeline carries the whole fall and
// loops from frame 243 back to the label "sakurarupu"; it takes no taps.

#include "runtime/MovieClip.h"

class EffectSakuraMC : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "EffectSakura";
    EffectSakuraMC();
    void _remove();
};

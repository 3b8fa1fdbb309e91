/*
 * Builds an untappable petal clip; _remove stops and empties it without detaching it from its
 * parent.
 */
#include "mc/EffectSakuraMC.h"

#include "lib/Tutility.h"
#include "mc/McParts.h"

EffectSakuraMC::EffectSakuraMC() : rt::MovieClip(mc::symbol(SYMBOL), mc::library()) {
    setName("sakura");
    Tutility::toEnabled(*this, false);
}

void EffectSakuraMC::_remove() {
    stopAll();
    removeAllChildren();
}

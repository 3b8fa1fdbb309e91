/*
 * Walks display subtrees to stop or play their clips, and squeezes long text into its field by
 * horizontal scale.
 */
#include "lib/Tutility.h"

#include "runtime/MovieClip.h"
#include "runtime/Text.h"

namespace {

// Parents are handled before their children. The list is copied after fn has run, so children fn
// adds are visited, and the copied pointers keep removed ones alive.
template <typename Fn>
void eachContainer(rt::Container& dc, const Fn& fn) {
    fn(dc);
    const auto children = dc.children();  // a clip's script may change the list
    for (const auto& c : children)
        if (c && c->isContainer()) eachContainer(static_cast<rt::Container&>(*c), fn);
}

}  // namespace

void Tutility::toEnabled(rt::Container& mc, bool enabled) {
    mc.setMouseEnabled(enabled);
    mc.setMouseChildren(enabled);
}

void Tutility::_stopAllClips(rt::Container& dc) {
    eachContainer(dc, [](rt::Container& c) {
        if (auto* clip = dynamic_cast<rt::MovieClip*>(&c)) clip->stop();
    });
}

void Tutility::_playAllClips(rt::Container& dc) {
    eachContainer(dc, [](rt::Container& c) {
        if (auto* clip = dynamic_cast<rt::MovieClip*>(&c)) clip->play();
    });
}

void Tutility::fitTextWidth(rt::TextField& field) {
    const double w = field.fieldWidth();
    const double old = field.scaleX();
    const bool centred = field.defaultFormat().align == rt::TextFormat::Align::Center;
    // Undoes the shift of an earlier call, so repeated calls do not drift. With a width of 200 and
    // text of 250, the scale is 0.8 and x moves right by 20; the next call first takes those 20
    // off.
    const double home = centred ? field.x() - w * (1 - old) / 2 : field.x();
    const double tw = field.textWidth();
    const double s = tw > w && tw > 0 ? w / tw : 1.0;
    field.setScaleX(s);
    field.setX(centred ? home + w * (1 - s) / 2 : home);
}

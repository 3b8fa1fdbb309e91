/*
 * Gives clip classes their symbols and lets code find, replace and steer the parts inside a clip.
 * Lookups tolerate absence: without a runtime there is no library, and callers get null or an
 * empty clip. Replacement rests on the name search, so the new part is found under the old name
 * afterwards.
 */
#include "mc/McParts.h"

#include <deque>

#include "runtime/Library.h"
#include "runtime/Runtime.h"

namespace mc {

rt::Library* library() { return rt::hasRuntime() ? &rt::runtime().library() : nullptr; }

std::shared_ptr<const rt::ClipSymbol> symbol(const std::string& name) {
    rt::Library* lib = library();
    return lib != nullptr ? lib->symbol(name) : nullptr;
}

rt::ClipPtr createClip(const std::string& name) {
    if (rt::Library* lib = library()) {
        if (auto clip = lib->createClip(name)) return clip;
    }
    auto empty = std::make_shared<rt::MovieClip>();
    empty->setName(name);
    return empty;
}

// The queue makes shallower objects win over deeper ones, and earlier siblings over later ones.
// The root's own name is not tested.
rt::DisplayPtr findDeep(const rt::Container& root, std::string_view name) {
    std::deque<const rt::Container*> queue{&root};
    while (!queue.empty()) {
        const rt::Container* c = queue.front();
        queue.pop_front();
        for (const auto& child : c->children()) {
            if (!child) continue;
            if (child->name() == name) return child;
            if (child->isContainer()) queue.push_back(static_cast<const rt::Container*>(child.get()));
        }
    }
    return nullptr;
}

void adopt(rt::Container& root, std::string_view name, const rt::DisplayPtr& replacement) {
    if (!replacement) return;
    replacement->setName(std::string(name));
    const auto part = findDeep(root, name);
    rt::Container* parent = part ? part->parent() : nullptr;
    if (parent == nullptr) {
        root.addChild(replacement);
        return;
    }
    replacement->setPosition(part->x(), part->y());
    replacement->setScaleX(part->scaleX());
    replacement->setScaleY(part->scaleY());
    replacement->setRotation(part->rotation());
    replacement->setAlpha(part->alpha());
    replacement->setVisible(part->visible());
    // The index must be read before the removal, as the part has none afterwards. Inserting at
    // that index keeps the depth among the siblings, and `part` keeps the old object alive until
    // the end.
    const int index = parent->childIndex(part.get());
    parent->removeChild(part.get());
    parent->addChildAt(replacement, index);
}

std::shared_ptr<rt::Bitmap> addBitmap(rt::Container& holder, const rt::BitmapDataPtr& data, bool centred) {
    auto bmp = std::make_shared<rt::Bitmap>(data);
    bmp->setSmoothing(true);
    if (centred) bmp->setPosition(-bmp->width() / 2, -bmp->height() / 2);
    holder.addChild(bmp);
    return bmp;
}

void show(const rt::DisplayPtr& d, bool shown) {
    if (d) d->setVisible(shown);
}

// Null and objects that are not movie clips are ignored, so the result of a search can be passed
// straight in.
void gotoFrame(const rt::DisplayPtr& clip, int frame) {
    if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(clip)) c->gotoAndStop(frame);
}

}  // namespace mc

#include "Main.h"
#include "common/MyUtil.h"
#include "lib/SoundMaster.h"

namespace mc {

void playSE(const std::string& name) {
    Main* m = Main::getInstance();
    if (m != nullptr && m->soundMaster) m->soundMaster->playSE(name);
}

std::string episodeLabel(int stageNo) { return "Episode #" + MyUtil::formatZero(stageNo, 2); }

}  // namespace mc

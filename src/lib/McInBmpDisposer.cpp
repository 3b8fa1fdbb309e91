#include "lib/McInBmpDisposer.h"

#include "runtime/MovieClip.h"

void McInBmpDisposer::deleteDisplayObject(const rt::DisplayPtr& obj, bool _parentDelete) {
    if (!obj) return;
    switch (obj->kind()) {
        case rt::DisplayKind::Clip:
            static_cast<rt::MovieClip&>(*obj).stop();
            [[fallthrough]];
        case rt::DisplayKind::Container: {
            auto& container = static_cast<rt::Container&>(*obj);
            // Over a snapshot: each child leaves the container as it is torn down.
            const auto children = container.children();
            for (const auto& child : children) deleteDisplayObject(child, true);
            container.removeAllChildren();  // whatever a frame script may have added meanwhile
            break;
        }
        case rt::DisplayKind::Bitmap:
            static_cast<rt::Bitmap&>(*obj).setData(nullptr);
            break;
        default:
            obj->removeFromParent();
            return;
    }
    if (_parentDelete) obj->removeFromParent();
}

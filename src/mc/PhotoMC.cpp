/*
 * Shows a cached photo in the print's window and sets eight digit clips to its date. The two are
 * set independently: a new photo leaves the digits alone, and a new date leaves the picture alone.
 * Removal lets go of the shared pixels before the clip itself is disposed of.
 */
#include "mc/PhotoMC.h"

#include <algorithm>

#include "Main.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"

PhotoMC::PhotoMC() : rt::MovieClip(mc::symbol(SYMBOL), mc::library()) {
    setName(SYMBOL);
    _dateMC = mc::find(*this, "_dateMC");
    Tutility::toEnabled(*this, false);
}

void PhotoMC::changePhoto(const std::string& tag) {
    stageTag = tag;
    if (photoBmp) {
        // Another holder of the old bitmap may keep it alive, so its view on the pixels is cut as
        // well.
        photoBmp->setData(nullptr);
        photoBmp->removeFromParent();
    }
    Main* m = Main::getInstance();
    rt::BitmapDataPtr data = m != nullptr && m->bitmapDataMaster ? m->bitmapDataMaster->getPhotoBmp(tag) : nullptr;
    photoBmp = std::make_shared<rt::Bitmap>(data);
    photoBmp->setSmoothing(true);
    photoBmp->setName("photoBmp");
    photoBmp->setPosition(PHOTO_X, PHOTO_Y);
    // A photo drawn larger than the window is shrunk to fit it, centred across it.
    if (data && data->width() > 0 && data->height() > 0) {
        // The 1.0 keeps small photos from being enlarged. A photo of 400 by 528 gives min(1, 0.97,
        // 0.5) = 0.5, is drawn 200 wide, and starts at x = -194 + 94 = -100.
        const double scale = std::min({1.0, PHOTO_W / data->width(), PHOTO_H / data->height()});
        photoBmp->setScaleX(scale);
        photoBmp->setScaleY(scale);
        photoBmp->setPosition(PHOTO_X + (PHOTO_W - data->width() * scale) / 2, PHOTO_Y);
    }
    // Above the mount, under the date and the print's sheen.
    const int mount = childIndex(mc::findDeep(*this, "_mountMC").get());
    addChildAt(photoBmp, mount >= 0 ? mount + 1 : numChildren());
}

void PhotoMC::setDate(const std::string& date) {
    if (date.size() >= 8 && _dateMC) {
        for (int i = 1; i <= 8; ++i) {
            const char c = date[static_cast<std::size_t>(i - 1)];
            // Frames count from 1, so '0' is frame 1 and '7' is frame 8; a character that is no
            // digit shows as 0.
            const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
            mc::gotoFrame(mc::findDeep(*_dateMC, "_date" + std::to_string(i)), digit + 1);
        }
    }
    // Runs even when the date is too short to set, so the stamp still ends up on top.
    if (_dateMC && _dateMC->parent() == this) setChildIndex(_dateMC.get(), numChildren() - 1);
}

int PhotoMC::digitFrame(int i) const {
    if (!_dateMC) return 0;
    auto digit = mc::find<rt::MovieClip>(*_dateMC, "_date" + std::to_string(i));
    return digit ? digit->currentFrame() : 0;
}

void PhotoMC::_remove() {
    Main* m = Main::getInstance();
    if (_dateMC && m != nullptr && m->mcInBmpDisposer) m->mcInBmpDisposer->deleteDisplayObject(_dateMC);
    _dateMC.reset();
    if (photoBmp) {
        photoBmp->removeFromParent();
        photoBmp->setData(nullptr);  // the shared photo stays with the cache
        photoBmp.reset();
    }
    removeAllChildren();
    if (m != nullptr && m->mcInBmpDisposer)
        m->mcInBmpDisposer->deleteDisplayObject(shared_from_this());
    else
        removeFromParent();
}

#pragma once
// The balloon over an event cell or a figure: "ALERT" (something to examine), "TALK"
// (someone to talk to) or "PHOTO" (the episode's photo spot). Its state is its frame:
// "FUKIDASHI_INI" hidden, "FUKIDASHI_OPEN" opening, "FUKIDASHI_STOP" shown and held,
// "FUKIDASHI_CLOSE" closing to hidden. A removed balloon never shows its picture again.

#include "runtime/MovieClip.h"

class BitmapDataMaster;
class McInBmpDisposer;

class EventMC : public rt::MovieClip {
public:
    EventMC(BitmapDataMaster* bitmaps, int cellX, int cellY);

    void setFukidashi(const std::string& objectNoText, const std::string& kind);
    void iniFukidashi();
    void openFukidashi();
    void closeFukidashi();
    void stopFukidashi();
    void removeFukidashi();
    void _remove(McInBmpDisposer* disposer);

    [[nodiscard]] bool isRemoved() const { return removed_; }
    [[nodiscard]] const std::string& kind() const { return kind_; }
    [[nodiscard]] const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }

    int cellX = 0;
    int cellY = 0;
    int objectNo = 0;

private:
    BitmapDataMaster* bitmaps_;
    rt::ContainerPtr fukidashiMC_;
    std::shared_ptr<rt::Bitmap> picture_;
    std::string kind_;
    bool removed_ = false;
};

#pragma once
// The share sheet: a text, an optional picture and an optional link. The app suspends
// itself around the sheet as its own suspension, so the platform's resume events that
// the sheet causes change nothing, and every suspension it starts ends: when the sheet
// reports that it closed, or at once when it cannot open. The desktop has no sheet.

#include <memory>
#include <string>

#include "system/SystemBaseClass.h"

namespace rt {
class BitmapData;
}

class MyShare : public SystemBaseClass {
public:
    inline static const std::string VERSION = "1.0.2";

    explicit MyShare(bool enableDebugLog = false);
    void shareStrImage(const std::string& message, std::shared_ptr<rt::BitmapData> image = nullptr,
                       const std::string& link = "");
    [[nodiscard]] bool isSupported() const { return isSupportedPlatform; }
};

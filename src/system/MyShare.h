#pragma once
// The share sheet. The app suspends itself around it, so every suspension it starts
// ends: when the sheet closes, or at once when it cannot open. The desktop has no
// sheet: the text and link go to the clipboard.

#include <string>

#include "system/SystemBaseClass.h"

class MyShare : public SystemBaseClass {
public:
    MyShare();
    void share(const std::string& text, const std::string& url);
};

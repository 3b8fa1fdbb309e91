#include "Main.h"
#include "common/TextWrite.h"

TextWrite::TextWrite(rt::TextFieldPtr target) : TextWrite(std::move(target), Main::getInstance()->fps) {}

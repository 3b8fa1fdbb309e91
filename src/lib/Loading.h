#pragma once
// The library clip "Loading" bound to the cover's logic, with its two-page inner clip
// `_in` (1: the loading picture, 2: the notice before an ad). A package without the
// clip gets a plain night-indigo cover with the same timeline, so changes still work.

#include <memory>

#include "lib/BaseLoading.h"

class Loading : public BaseLoading {
public:
    static constexpr const char* SYMBOL = "Loading";

    // A new cover from the library (with the plain one added when it has none).
    static std::shared_ptr<Loading> create();

    Loading(std::shared_ptr<const rt::ClipSymbol> symbol, rt::Library* library);

    // The plain cover's two symbols, "Loading" and its inner "Loading_in".
    static void addPlainSymbols(rt::Library& library);
};

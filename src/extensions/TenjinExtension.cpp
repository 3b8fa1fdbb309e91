/*
 * Turns each operation into a native function name with a list of text arguments and passes it to
 * the platform's attribution service. The constructor fetches that service only on a supported
 * platform, and the operations all go through one private method that does nothing while the
 * pointer is null. That one test covers both an unsupported platform and an object already
 * disposed of.
 */
#include "extensions/TenjinExtension.h"

#include <fmt/core.h>

#include <regex>
#include <vector>

#include "corvex/core/Log.h"
#include "runtime/Files.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/PlatformServices.h"

namespace {
std::string manufacturer() { return rt::hasRuntime() ? rt::runtime().host().device().manufacturer : ""; }
bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }
}  // namespace

// Without a runtime the manufacturer text is empty and the answer is false.
bool TenjinExtension::isSupported() {
    const std::string m = manufacturer();
    return has(m, "iOS") || has(m, "Android");
}

std::string TenjinExtension::extensionVersion() {
    const auto path = rt::runtime().library().appDir() / "extensions" / EXTENSION_ID / "extension.xml";
    const auto text = rt::files::readText(path);
    static const std::regex version("<versionNumber>([^<]*)</versionNumber>");
    std::smatch m;
    // The first match counts. An empty version element also matches and gives an empty string;
    // "ERROR" is left for an unreadable file or a missing element.
    if (text && std::regex_search(*text, m, version)) return m[1].str();
    Log::logError(CLASS_NAME, "getExtensionVersion() @ Error: 拡張の記述子を読めません: " + path.filename().string());
    return "ERROR";
}

TenjinExtension::TenjinExtension() {
    if (!isSupported()) {
        Log::logInfo(CLASS_NAME, "[object TenjinExtension] Unsupported platform. All calls will be ignored.");
        return;
    }
    context_ = platformServices().attribution;
}

void TenjinExtension::call(const std::string& function, const std::vector<std::string>& args) {
    if (context_) context_->call(function, args);
}

void TenjinExtension::initialize(const std::string& apiKey) { call("BRVTenjinInitialize", {apiKey}); }
void TenjinExtension::setAppStoreType(const std::string& storeType) { call("BRVTenjinSetAppStoreType", {storeType}); }
void TenjinExtension::connect() { call("BRVTenjinConnect"); }

void TenjinExtension::transaction(const std::string& productId, const std::string& currencyCode, int quantity,
                                  double unitPrice) {
    // Numbers travel as text. The price is formatted with fmt, which writes 0.99 as "0.99", where
    // std::to_string would give "0.990000".
    call("BRVTenjinTransaction", {productId, currencyCode, std::to_string(quantity), fmt::format("{}", unitPrice)});
}

void TenjinExtension::eventWithName(const std::string& name) { call("BRVTenjinEventWithValue", {name}); }

void TenjinExtension::eventWithNameAndValue(const std::string& name, int value) {
    call("BRVTenjinEventWithNameAndValue", {name, std::to_string(value)});
}

void TenjinExtension::registerAppForAdNetworkAttribution() { call("BRVTenjinRegisterAppForAdNetworkAttribution"); }
void TenjinExtension::updateConversionValue(int value) {
    call("BRVTenjinUpdateConversionValue", {std::to_string(value)});
}
// Later operations on this object are silently dropped.
void TenjinExtension::dispose() { context_.reset(); }

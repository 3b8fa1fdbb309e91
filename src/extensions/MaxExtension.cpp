/*
 * Routes the ad calls to one of two back ends picked once, in the constructor: the simulation on
 * Windows or the native context on iOS and Android. On other platforms both pointers stay null and
 * the calls fall through to a plain false. Status reports travel the other way: either back end
 * calls onStatus, which parses the text into a MaxEvent and dispatches it to the listeners. After
 * dispose the object behaves as on an unsupported platform.
 */
#include "extensions/MaxExtension.h"

#include <regex>
#include <stdexcept>

#include "corvex/core/Log.h"
#include "extensions/MaxStub.h"
#include "runtime/Files.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"

namespace {

// A static inside a function is built on first use, so a factory may be registered even while
// other globals are still being initialised.
MaxNativeContext::Factory& factory() {
    static MaxNativeContext::Factory f;
    return f;
}

// Without a runtime the text is empty, which makes isSupported answer false.
std::string manufacturer() { return rt::hasRuntime() ? rt::runtime().host().device().manufacturer : ""; }

bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

void MaxNativeContext::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<MaxNativeContext> MaxNativeContext::open(const std::string& extensionId) {
    // An empty std::function would throw when called, so it is tested first.
    return factory() ? factory()(extensionId) : nullptr;
}

// The match is a case-sensitive substring search, so "Android Linux" counts as Android.
bool MaxExtension::isSupported() {
    const std::string m = manufacturer();
    return has(m, "iOS") || has(m, "Android") || has(m, "Windows");
}

std::string MaxExtension::extensionVersion() {
    // The package carries the extension's descriptor under extensions/<id>/.
    const auto path = rt::runtime().library().appDir() / "extensions" / EXTENSION_ID / "extension.xml";
    const auto text = rt::files::readText(path);
    // The group stops at the next "<", so an empty element yields an empty version, not "ERROR";
    // only an unreadable file or a missing element does that.
    static const std::regex version("<versionNumber>([^<]*)</versionNumber>");
    std::smatch m;
    if (text && std::regex_search(*text, m, version)) return m[1].str();
    Log::logError(CLASS_NAME, "getExtensionVersion() @ Error: 拡張の記述子を読めません: " + path.string());
    return "ERROR";
}

MaxExtension::MaxExtension(rt::Stage& stage, double stubAdScale) {
    if (!isSupported()) {
        Log::logInfo(CLASS_NAME, "[object MaxExtension] Unsupported platform. All calls will be ignored.");
        // Both back ends stay null, and native then answers false for each call.
        return;
    }
    const std::string m = manufacturer();
    // isSupported has already passed, so a text that names neither phone system must name Windows.
    if (!has(m, "iOS") && !has(m, "Android")) {
        isUseStub_ = true;
        stub_ = MaxStub::create(stage, stubAdScale);
        // The callback captures a bare this, which is why the object cannot be copied and dispose
        // resets the handle.
        statusListen_ = stub_->onStatus([this](const std::string& c, const std::string& l) { onStatus(c, l); });
        return;
    }
    context_ = MaxNativeContext::open(EXTENSION_ID);
    // The destructor does not run after a throw from here; the members already built clean up
    // after themselves.
    if (!context_) throw std::runtime_error("ネイティブ拡張 " + EXTENSION_ID + " を開けません。");
    statusListen_ = context_->onStatus([this](const std::string& c, const std::string& l) { onStatus(c, l); });
}

MaxExtension::~MaxExtension() { dispose(); }

rt::Handle MaxExtension::addEventListener(std::function<void(const MaxEvent&)> listener) {
    return listeners_.add(std::move(listener));
}

// Repeated calls do nothing more, so an explicit dispose followed by the destructor works. The
// status handle is reset before either back end is disposed, and exchange empties each pointer
// first, so a call that comes back in meanwhile finds no back end.
void MaxExtension::dispose() {
    statusListen_.reset();
    if (stub_) std::exchange(stub_, nullptr)->dispose();
    if (context_) std::exchange(context_, nullptr)->dispose();
}

void MaxExtension::onStatus(const std::string& code, const std::string& level) {
    // A report without a code has no event type, so the listeners do not see it.
    if (code.empty()) return;
    listeners_.dispatch(MaxEvent::fromStatus(code, level));
}

// Functions are addressed by text, so the compiler cannot catch a misspelt name. A false answer
// may come from the native function or mean that there is no context.
bool MaxExtension::native(const std::string& function, const std::vector<MaxArg>& args) {
    return context_ ? context_->call(function, args) : false;
}

// The simulation takes no verbose flag; only the native side receives it.
void MaxExtension::initialize(bool verbose) {
    if (stub_)
        stub_->initialize();
    else
        native("BRVMaxInitializeSdk", {verbose});
}
bool MaxExtension::isInitializedSdk() { return stub_ ? stub_->isInitialized() : native("BRVMaxIsInitializedSdk"); }
// The consent and mute calls have no counterpart in the simulation: the test of stub_
// short-circuits, and the answer is false without anything being stored.
bool MaxExtension::setHasUserConsent(bool v) { return !stub_ && native("BRVMaxSetHasUserConsent", {v}); }
bool MaxExtension::setIsAgeRestrictedUser(bool v) { return !stub_ && native("BRVMaxSetIsAgeRestrictedUser", {v}); }
bool MaxExtension::setDoNotSell(bool v) { return !stub_ && native("BRVMaxSetDoNotSell", {v}); }
bool MaxExtension::isMuted() { return !stub_ && native("BRVMaxIsMuted"); }
void MaxExtension::mute() {
    if (!stub_) native("BRVMaxMute");
}
void MaxExtension::unmute() {
    if (!stub_) native("BRVMaxUnmute");
}
void MaxExtension::showMediationDebugger() {
    if (!stub_) native("BRVMaxShowMediationDebugger");
}
void MaxExtension::enableCreativeDebugger() {
    if (!stub_) native("BRVMaxEnableCreativeDebugger");
}
void MaxExtension::disableCreativeDebugger() {
    if (!stub_) native("BRVMaxDisableCreativeDebugger");
}

// From here on each call has a counterpart on both sides; the stub_ test comes first, since on
// Windows context_ is null.
void MaxExtension::initInterstitialAd(const std::string& id) {
    if (stub_)
        stub_->initInterstitialAd(id);
    else
        native("BRVMaxInitInterstitialAd", {id});
}
bool MaxExtension::isReadyInterstitialAd() {
    return stub_ ? stub_->isReadyInterstitialAd() : native("BRVMaxIsReadyInterstitialAd");
}
void MaxExtension::loadInterstitialAd() {
    if (stub_)
        stub_->loadInterstitialAd();
    else
        native("BRVMaxLoadInterstitialAd");
}
bool MaxExtension::showInterstitialAd() {
    if (stub_) {
        stub_->showInterstitialAd();
        return true;
    }
    return native("BRVMaxShowInterstitialAd");
}
void MaxExtension::initRewardedAd(const std::string& id) {
    if (stub_)
        stub_->initRewardedAd(id);
    else
        native("BRVMaxInitRewardedAd", {id});
}
bool MaxExtension::isReadyRewardedAd() {
    return stub_ ? stub_->isReadyRewardedAd() : native("BRVMaxIsReadyRewardedAd");
}
void MaxExtension::loadRewardedAd() {
    if (stub_)
        stub_->loadRewarded();
    else
        native("BRVMaxLoadRewardedAd");
}
bool MaxExtension::showRewardedAd() {
    if (stub_) {
        stub_->showRewardedAd();
        return true;
    }
    return native("BRVMaxShowRewardedAd");
}

// The simulation needs the object itself because it compares addresses, and it throws
// std::invalid_argument for positions other than top centre, centred and bottom centre. The native
// side gets the text, such as "top_center".
void MaxExtension::createBanner(const std::string& id, const MaxAdViewPosition& position) {
    if (stub_)
        stub_->createBanner(id, position);
    else
        native("BRVMaxCreateBanner", {id, position.getPosition()});
}
void MaxExtension::showBanner(const std::string& id) {
    if (stub_)
        stub_->showBanner(id);
    else
        native("BRVMaxShowBanner", {id});
}
void MaxExtension::hideBanner(const std::string& id) {
    if (stub_)
        stub_->hideBanner(id);
    else
        native("BRVMaxHideBanner", {id});
}
void MaxExtension::destroyBanner(const std::string& id) {
    if (stub_)
        stub_->destroyBanner(id);
    else
        native("BRVMaxDestroyBanner", {id});
}
void MaxExtension::createMRec(const std::string& id) {
    if (stub_)
        stub_->createMRec(id);
    else
        native("BRVMaxCreateMRec", {id});
}
void MaxExtension::updateMRecPosition(const std::string& id, double pctWidth, int centerX, int centerY) {
    // The arguments keep their types in the variant: a string, a double and two ints, in this
    // order.
    if (stub_)
        stub_->updateMRecPosition(id, pctWidth, centerX, centerY);
    else
        native("BRVMaxUpdateMRecPosition", {id, pctWidth, centerX, centerY});
}
void MaxExtension::showMRec(const std::string& id) {
    if (stub_)
        stub_->showMRec(id);
    else
        native("BRVMaxShowMRec", {id});
}
void MaxExtension::hideMRec(const std::string& id) {
    if (stub_)
        stub_->hideMRec(id);
    else
        native("BRVMaxHideMRec", {id});
}
void MaxExtension::destroyMRec(const std::string& id) {
    if (stub_)
        stub_->destroyMRec(id);
    else
        native("BRVMaxDestroyMRec", {id});
}

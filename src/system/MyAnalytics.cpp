/*
 * Queues named events and sends them one at a time, recording the unique ones that got through.
 * Events enter waitingQueue_, a frame step moves the head into current_ and starts its request,
 * and complete() clears current_ so that the next can go. current_ therefore marks a request in
 * flight and blocks the loop while it is set. The waiting queue and both sent lists are kept in
 * the save as comma-separated text, which the constructor reads back before the first frame step.
 */
#include "system/MyAnalytics.h"

#include <fmt/core.h>

#include <algorithm>

#include "Main.h"
#include "common/MyUtil.h"
#include "corvex/utility/Device.h"
#include "runtime/Runtime.h"
#include "system/ApiHelper.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/net/FormCodec.h"

namespace {

std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    if (const auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- one event

MyAnalyticsEvent::MyAnalyticsEvent(std::string name, bool unique, bool stage)
    : eventName(std::move(name)), isUnique(unique), isStageEvent(stage) {
    shortName = isStageEvent ? toShortName(eventName) : eventName;
}

// Shortens a stage name for the store: "Stage-First-007-Begin" becomes "F007B", and
// "Stage-Total-012-Clear" becomes "T012C". Parts that are not found stay as they are.
std::string MyAnalyticsEvent::toShortName(const std::string& name) {
    std::string s = replaceFirst(name, "Stage-First-", "F");
    s = replaceFirst(s, "Stage-Total-", "T");
    s = replaceFirst(s, "-Begin", "B");
    return replaceFirst(s, "-Clear", "C");
}

std::string MyAnalyticsEvent::fromShortName(const std::string& shortName) {
    // A name already in full form must pass unchanged, or the F of "First" would itself be
    // expanded.
    if (shortName.find("Stage-") != std::string::npos) return shortName;
    // The order matters little to the result because no inserted word holds a capital that a later
    // step looks for: "T012C" becomes "Stage-Total-012C", then "Stage-Total-012-Clear".
    std::string s = replaceFirst(shortName, "F", "Stage-First-");
    s = replaceFirst(s, "T", "Stage-Total-");
    s = replaceFirst(s, "B", "-Begin");
    return replaceFirst(s, "C", "-Clear");
}

// The unique mark wins, so an event that is both unique and a stage event would be read back as
// unique only.
std::string MyAnalyticsEvent::toText() const {
    if (isUnique) return "*" + eventName;
    if (isStageEvent) return "#" + shortName;
    return eventName;
}

MyAnalyticsEvent MyAnalyticsEvent::fromText(const std::string& item) {
    if (item.find('*') != std::string::npos) return {replaceFirst(item, "*", ""), true};
    if (item.find('#') != std::string::npos) return {fromShortName(replaceFirst(item, "#", "")), false, true};
    return {item, false};
}

std::string MyAnalyticsEvent::logForm() const {
    return eventName + (isUnique ? "(Unique)" : "") + (isStageEvent ? "(Stage)" : "");
}

// ---------------------------------------------------------------- the queue

MyAnalytics::MyAnalytics(bool enableDebugLog) : SystemBaseClass("MyAnalytics", enableDebugLog) {
    isProduction_ = Device::isIos() || Device::isAndroid();
    client_ = std::make_unique<ApiHelper>("MyAnalytics_API");
    // Success is the only answer handled here, so a request that fails leaves current_ set and the
    // events behind it waiting.
    client_->successHandler = [this](const std::string&) { complete(); };
    sentUnique_ = loadList(SENT_KEY);
    sentUniqueStage_ = loadList(SENT_STAGE_KEY);
    for (const std::string& item : loadList(WAITING_KEY)) waitingQueue_.push_back(MyAnalyticsEvent::fromText(item));
    frame_ = rt::runtime().onFrame([this] { sendEventLoop(); });
}

MyAnalytics::~MyAnalytics() = default;

std::optional<std::string> MyAnalytics::sendableName(const std::string& eventName) {
    std::string name = eventName;
    std::replace(name.begin(), name.end(), '_', '-');
    if (name.empty()) return std::nullopt;
    for (char c : name) {
        // The allowed set also keeps out the comma that separates stored items and the "*" and "#"
        // that mark their kind, so an accepted name survives storing and reading back.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return std::nullopt;
    }
    return name;
}

void MyAnalytics::queueNamed(const std::string& eventName, bool unique, const char* logPrefix) {
    std::string shown = eventName;
    std::replace(shown.begin(), shown.end(), '_', '-');
    logInfo(std::string(logPrefix) + "Event: " + shown);
    const auto name = sendableName(eventName);
    // The event is logged even when its name is refused; a refused name gets a warning and never
    // enters the queue.
    if (!name) {
        logWarning(std::string(logPrefix) +
                   "使用不可の文字が含まれているためイベントのため送信しません。 Event: " + shown);
        return;
    }
    waitingQueue_.emplace_back(*name, unique);
}

void MyAnalytics::sendEvent(const std::string& eventName) { queueNamed(eventName, false, "sendEvent() @ "); }

void MyAnalytics::sendEventUnique(const std::string& eventName) { queueNamed(eventName, true, "sendEventUnique() @ "); }

// Stage names are built here from fixed words and a padded number, so they skip sendableName.
// Repeats are queued too and dropped at their turn by sendEventLoop.
void MyAnalytics::sendStageEvent(int stageNo, bool isClearedEvent) {
    waitingQueue_.emplace_back(
        "Stage-First-" + MyUtil::formatZero(stageNo, 3) + "-" + (isClearedEvent ? "Clear" : "Begin"), false, true);
}

void MyAnalytics::onActivate() { SystemBaseClass::onActivate(); }

void MyAnalytics::onDeactivate() {
    SystemBaseClass::onDeactivate();
    client_->abortRequest();
    // The unfinished event returns to the front, so it keeps its place and is stored with the
    // rest. Emptying current_ also makes a late complete() do nothing and lets the loop start the
    // event again.
    if (current_) waitingQueue_.push_front(*std::exchange(current_, std::nullopt));
    std::vector<std::string> items;
    for (const MyAnalyticsEvent& e : waitingQueue_) items.push_back(e.toText());
    storeList(WAITING_KEY, items);
}

void MyAnalytics::exit() {
    // The frame step ends before the client is disposed, so no later step can start a request on
    // it.
    frame_.reset();
    client_->dispose();
    SystemBaseClass::exit();
}

std::string MyAnalytics::requestUrl(const std::string& eventName) const {
    const std::string host = main != nullptr ? main->domain : std::string();
    // os is 1 on iOS and 2 everywhere else, the desktop included. Without a save event_user_kubun
    // is 0.
    std::string url = fmt::format("https://{}{}?app_id={}&os={}&v_no={}&event_user_kubun={}", host, PATH, Main::appID,
                                  Device::isIos() ? 1 : 2, MainShori::vNo,
                                  main != nullptr && main->so ? main->so->data.get("event_user_kubun").asInt() : 0);
    if (main != nullptr && main->so && main->so->data.get("install").asInt() == 1)
        url += "&install_date=" + net::percentEncode(main->so->data.get("install_date_label").asText());
    // Both come from the save (its queue and its install date), which may be damaged or
    // imported from another device: neither may add a parameter or cut the URL short.
    return url + "&prefix=" + net::percentEncode(eventName);
}

// Handles at most one event per frame; a dropped repeat uses up its frame as well.
void MyAnalytics::sendEventLoop() {
    if (!isActive) {
        logDebug("sendEventLoop() @ 非アクティブのためスキップ。");
        return;
    }
    if (current_ || waitingQueue_.empty()) return;
    MyAnalyticsEvent head = waitingQueue_.front();
    const bool noHost = main == nullptr || main->domain.empty();
    // Without a host nothing leaves a phone either: the event waits for a build that has one.
    if (noHost && isProduction_) return;
    waitingQueue_.pop_front();
    if (head.isUnique && contains(sentUnique_, head.eventName)) {
        logDebug("sendEventLoop() @ すでに送信済みのユニークイベントのため送信しません。 Event: " + head.eventName);
        return;
    }
    // Only "First" stage events are limited to one sending; "Total" ones may repeat. The list
    // holds short names, so the comparison uses shortName.
    if (head.isStageEvent && head.eventName.find("First") != std::string::npos &&
        contains(sentUniqueStage_, head.shortName)) {
        logDebug("sendEventLoop() @ すでに送信済みのユニークイベントのため送信しません。 Event: " + head.eventName);
        return;
    }
    // Must be set before either path below, since complete() ignores a call made while no event is
    // current.
    current_ = head;
    client_->setUrl(requestUrl(head.eventName), true, 30, 30);
    if (!isProduction_) {
        logInfo("iOS または Android 環境ではないので実際には送信しません。");
        complete();
        return;
    }
    client_->sendRequest();
}

// Names join the sent lists only here, after success, so an aborted unique event can still be sent
// later. The lists are stored at once, while the queue is stored only at a suspend; a unique event
// read back from an older queue is then recognised and dropped.
void MyAnalytics::complete() {
    if (!current_) return;
    const MyAnalyticsEvent e = *current_;
    logInfo("イベント送信完了 @ Event: " + e.logForm());
    if (e.isUnique && !contains(sentUnique_, e.eventName)) {
        sentUnique_.push_back(e.eventName);
        storeList(SENT_KEY, sentUnique_);
    }
    if (e.isStageEvent && e.eventName.find("First") != std::string::npos && !contains(sentUniqueStage_, e.shortName)) {
        sentUniqueStage_.push_back(e.shortName);
        storeList(SENT_STAGE_KEY, sentUniqueStage_);
    }
    current_.reset();
}

std::vector<std::string> MyAnalytics::loadList(const char* key) const {
    std::vector<std::string> out;
    if (main == nullptr || !main->so) return out;
    const std::string text = main->so->data.get(key).asText();
    std::size_t start = 0;
    // Splits at commas and skips empty pieces: "a,,b" gives "a" and "b". After the last piece
    // start is size + 1, which ends the loop.
    while (!text.empty() && start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Replaces the whole stored text with the list joined by commas. Without a save nothing is written
// and the list lives only in memory.
void MyAnalytics::storeList(const char* key, const std::vector<std::string>& list) {
    if (main == nullptr || !main->so) return;
    std::string text;
    for (const std::string& s : list) text += (text.empty() ? "" : ",") + s;
    setForDB(key, text, true);
}

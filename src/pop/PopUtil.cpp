/*
 * Gathers the text, tap and reward-video helpers of the popups. The string helpers take their text
 * by value, edit that copy and return it, so callers' strings stay untouched. offerRewarded ties
 * the rest together: it asks rewardedReady, blocks the popup's taps and leaves the outcome to a
 * callback.
 */
#include "pop/PopUtil.h"

#include "Main.h"
#include "lib/Tutility.h"
#include "system/AdManager.h"

namespace pop {

Main& app() { return *Main::getInstance(); }

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return s;
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    if (const auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

void setHtml(const rt::TextFieldPtr& field, const std::string& html) {
    if (field) field->setHtmlText(replaceAll(html, "\n", "<br>"));
}

std::string emphasise(std::string s, const std::string& colour) {
    std::size_t count = 0;
    for (char c : s) count += c == '$' ? 1 : 0;
    // Three signs make one pair: "a$b$c$" gets a font around b and keeps the last "$".
    for (std::size_t i = 0; i < count / 2; ++i) {
        s = replaceFirst(s, "$", std::string("<font color='").append(colour).append("'>"));
        s = replaceFirst(s, "$", "</font>");
    }
    return s;
}

void enable(const rt::DisplayPtr& d, bool on) {
    if (auto c = std::dynamic_pointer_cast<rt::Container>(d))
        Tutility::toEnabled(*c, on);
    else if (d)
        d->setMouseEnabled(on);
}

std::string storeLink() { return "https://" + app().domain + "/" + app().push_app_id; }

std::string storeLinkLine() {
    if (Main::getInstance() == nullptr || app().domain.empty()) return {};
    return "\nアプリ→" + storeLink();
}

bool rewardedReady() { return app().adManager && app().adManager->isReadyRewardedAd(); }

}  // namespace pop

#include "pop/BasePop.h"
#include "pop/NoAdPop.h"
#include "system/VideoAdResult.h"

namespace pop {

void offerRewarded(const std::string& placement, const std::shared_ptr<BasePop>& popup,
                   const std::shared_ptr<NoAdPop>& noAdPop, std::function<void()> onFinished) {
    if (!rewardedReady()) {
        if (noAdPop) noAdPop->_open();
        return;
    }
    if (popup) Tutility::toEnabled(*popup, false);
    // Weak references keep a long video from holding closed popups alive; one that is gone by the
    // result is skipped, while onFinished still runs.
    std::weak_ptr<BasePop> weakPop = popup;
    std::weak_ptr<NoAdPop> weakNotice = noAdPop;
    app().adManager->playRewardedAd(placement, [weakPop, weakNotice, fn = std::move(onFinished)](const std::string& r) {
        if (auto p = weakPop.lock()) Tutility::toEnabled(*p, true);
        if (r == VideoAdResult::FINISHED) {
            if (fn) fn();
        } else if (r == VideoAdResult::FAILED) {
            if (auto n = weakNotice.lock()) n->_open();
        }
    });
}

}  // namespace pop

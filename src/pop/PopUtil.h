#pragma once
// Small helpers the popups share: their named parts, texts and the application's services.
#include <functional>
#include <memory>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Text.h"

class Main;

namespace pop {

Main& app();
// Sets simple HTML on a text field (nothing without the field); "\n" becomes a line break.
void setHtml(const rt::TextFieldPtr& field, const std::string& html);
// Every occurrence of `from` replaced.
std::string replaceAll(std::string s, const std::string& from, const std::string& to);
// The first occurrence of `from` replaced.
std::string replaceFirst(std::string s, const std::string& from, const std::string& to);
// n = half the number of "$", whole part: n times the first remaining "$" opens a font of
// `colour`, the next closes it; an odd last "$" stays.
std::string emphasise(std::string s, const std::string& colour);
void enable(const rt::DisplayPtr& d, bool on);
// The store-redirect link that share texts end with.
std::string storeLink();
// The share texts' last line, "アプリ→" and that link; empty when the game has no server
// host, since a link without one leads nowhere.
std::string storeLinkLine();
// Opens the no-video notice or plays a rewarded video, the common pattern of every offer.
bool rewardedReady();

}  // namespace pop

class BasePop;
class NoAdPop;
namespace pop {
// The one way rewarded videos unlock things: no video ready opens the notice; otherwise
// the popup is untappable while the video plays, tappable again at its result, and
// "finished" runs `onFinished`, "failed" opens the notice; "canceled" and "timeout" change nothing.
void offerRewarded(const std::string& placement, const std::shared_ptr<BasePop>& popup,
                   const std::shared_ptr<NoAdPop>& noAdPop, std::function<void()> onFinished);
}  // namespace pop

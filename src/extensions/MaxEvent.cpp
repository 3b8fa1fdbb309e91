#include "extensions/MaxEvent.h"

#include <array>
#include <utility>
#include <vector>

MaxEvent::MaxEvent(std::string type, std::string adUnitID, std::string adNetworkName, std::string placement,
                   std::string creativeId, std::string dspName, std::string errorCode, std::string errorMessage)
    : type_(std::move(type)),
      adUnitID_(std::move(adUnitID)),
      adNetworkName_(std::move(adNetworkName)),
      placement_(std::move(placement)),
      creativeId_(std::move(creativeId)),
      dspName_(std::move(dspName)),
      errorCode_(std::move(errorCode)),
      errorMessage_(std::move(errorMessage)) {}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The level's items: white space around each comma dropped, one comma trimmed from each
// end, then split at every run of commas.
std::vector<std::string> splitLevel(const std::string& level) {
    std::string tight;
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i] == ',') {
            while (!tight.empty() && isSpace(tight.back())) tight.pop_back();
            tight += ',';
            while (i + 1 < level.size() && isSpace(level[i + 1])) ++i;
        } else {
            tight += level[i];
        }
    }
    if (!tight.empty() && tight.front() == ',') tight.erase(0, 1);
    if (!tight.empty() && tight.back() == ',') tight.pop_back();
    std::vector<std::string> items;
    std::string cur;
    bool inCommas = false;
    for (char c : tight) {
        if (c == ',') {
            if (!inCommas) items.push_back(std::exchange(cur, {}));
            inCommas = true;
        } else {
            cur += c;
            inCommas = false;
        }
    }
    items.push_back(cur);
    return items;
}

}  // namespace

MaxEvent MaxEvent::fromStatus(const std::string& code, const std::string& level) {
    static const std::array<std::string, 7> keys{
        "AdUnitID:", "AdNetworkName:", "Placement:", "CreativeId:", "DspName:", "ErrorCode:", "ErrorMessage:"};
    std::array<std::string, 7> fields;
    for (const std::string& item : splitLevel(level)) {
        // A key counts only where its item begins (after white space at the level's very
        // start): a value that happens to hold another key's text sets no other field.
        std::size_t start = 0;
        while (start < item.size() && isSpace(item[start])) ++start;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (item.compare(start, keys[k].size(), keys[k]) != 0) continue;
            fields[k] = item.substr(start + keys[k].size());
            break;
        }
    }
    return {code, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

#pragma once
// A status report of the mediation extension, typed: the status code and the seven
// fields that the extension packs into its comma-separated level text.

#include <string>

class MaxEvent {
public:
    inline static const std::string DID_INITIALIZE_SDK = "didInitializeSdk";
    inline static const std::string DID_LOAD = "didLoad";
    inline static const std::string DID_FAIL_TO_LOAD = "didFailToLoad";
    inline static const std::string DID_DISPLAY = "didDisplay";
    inline static const std::string DID_CLICK = "didClick";
    inline static const std::string DID_HIDE = "didHide";
    inline static const std::string DID_FAIL_TO_DISPLAY = "didFailToDisplay";
    inline static const std::string DID_REWARD_USER = "didRewardUser";
    inline static const std::string DID_AD_EXPANDED = "didAdExpanded";
    inline static const std::string DID_AD_COLLAPSED = "didAdCollapsed";

    MaxEvent(std::string type, std::string adUnitID, std::string adNetworkName, std::string placement,
             std::string creativeId, std::string dspName, std::string errorCode = "", std::string errorMessage = "");

    // The event a status report stands for: the level's items split at commas, each
    // matched against the seven keys ("AdUnitID:" and the rest).
    static MaxEvent fromStatus(const std::string& code, const std::string& level);

    [[nodiscard]] const std::string& type() const { return type_; }
    [[nodiscard]] const std::string& adUnitID() const { return adUnitID_; }
    [[nodiscard]] const std::string& adNetworkName() const { return adNetworkName_; }
    [[nodiscard]] const std::string& placement() const { return placement_; }
    [[nodiscard]] const std::string& creativeId() const { return creativeId_; }
    [[nodiscard]] const std::string& dspName() const { return dspName_; }
    [[nodiscard]] const std::string& errorCode() const { return errorCode_; }
    [[nodiscard]] const std::string& errorMessage() const { return errorMessage_; }

private:
    std::string type_, adUnitID_, adNetworkName_, placement_, creativeId_, dspName_, errorCode_, errorMessage_;
};

#pragma once
// The script side of the attribution extension: one native function per operation.
// The platform is tested once, at construction; where the extension does not serve it
// (anything but iOS and Android) every call is ignored.

#include <memory>
#include <string>
#include <vector>

class AttributionNative;

namespace TenjinAppStoreType {
inline const std::string UNSPECIFIED = "unspecified";
inline const std::string GOOGLEPLAY = "googleplay";
inline const std::string AMAZON = "amazon";
inline const std::string OTHER = "other";
}  // namespace TenjinAppStoreType

class TenjinExtension {
public:
    inline static const std::string EXTENSION_ID = "jp.brevane.Tenjin";
    inline static const std::string CLASS_NAME = "TenjinExtension";

    // True when the platform's manufacturer text names iOS or Android.
    [[nodiscard]] static bool isSupported();
    // The installed extension package's version; "ERROR" when its descriptor cannot be read.
    [[nodiscard]] static std::string extensionVersion();

    TenjinExtension();

    void initialize(const std::string& apiKey);
    void setAppStoreType(const std::string& storeType);
    void connect();
    void transaction(const std::string& productId, const std::string& currencyCode, int quantity, double unitPrice);
    void eventWithName(const std::string& name);
    void eventWithNameAndValue(const std::string& name, int value);
    void registerAppForAdNetworkAttribution();
    void updateConversionValue(int value);
    void dispose();

private:
    void call(const std::string& function, const std::vector<std::string>& args = {});
    std::shared_ptr<AttributionNative> context_;
};

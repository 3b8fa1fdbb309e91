#pragma once
// Texts as they travel in URLs and form bodies, and bytes as Base64 text.
//
// Form encoding keeps ASCII letters, digits and "-._~" and writes every other byte as
// "%XX", so "+", "/" and "=" of Base64 text arrive as they left; decoding also takes
// "+" as a space, as browsers send it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte outside the unreserved set and `keep`.
[[nodiscard]] std::string percentEncode(const std::string& text, const std::string& keep = "");
// "%XX" becomes the byte, "+" a space; a broken escape stays as it is.
[[nodiscard]] std::string percentDecode(const std::string& text);

// name=value pairs joined by "&".
[[nodiscard]] std::string formEncode(const FormFields& fields);
// The pairs of a body; a piece without "=" is a name with an empty value, empty pieces are skipped.
[[nodiscard]] FormFields formDecode(const std::string& body);

[[nodiscard]] std::string base64Encode(const std::string& bytes);
// None when the text is not Base64 (padding optional; blanks and line breaks ignored).
[[nodiscard]] std::optional<std::string> base64Decode(const std::string& text);

}  // namespace net

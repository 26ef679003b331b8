/*
 * Builds addresses from templates: FillAddress copies the template as it is and passes each
 * inserted value through PercentEncode, so a value cannot add separators of its own.
 */
#include "game/services/UrlEncoding.h"

#include <cctype>

namespace Vellox::Utilities {

std::string PercentEncode(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A negative char would be undefined for isalnum and would break the hex lookup. A space,
        // 0x20, becomes "%20".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string FillAddress(std::string_view address, std::initializer_list<std::string_view> values)
{
    std::string out;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '{' && i + 2 < address.size() && std::isdigit(static_cast<unsigned char>(address[i + 1])) &&
            address[i + 2] == '}') {
            const std::size_t index = static_cast<std::size_t>(address[i + 1] - '0');
            // A placeholder without a value disappears: "{2}" with two values adds nothing. "{10}"
            // is copied unchanged, as only one digit is recognised.
            if (index < values.size()) out += PercentEncode(*(values.begin() + index));
            i += 2;
            continue;
        }
        out += address[i];
    }
    return out;
}

} // namespace Vellox::Utilities

#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace Vellox::Utilities {

// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".", "_", "~"), so the
// result stands for itself inside a query key or value, or inside a path segment.
std::string PercentEncode(std::string_view text);

// Fills "{0}", "{1}", … of an address template with percent-encoded values.
std::string FillAddress(std::string_view address, std::initializer_list<std::string_view> values);

} // namespace Vellox::Utilities

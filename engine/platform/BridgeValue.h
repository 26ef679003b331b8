#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Platform {

/// A value passed to or returned by a platform method: none (std::monostate), a bool, a 32-bit integer,
/// a float or a string. A string literal becomes a string, never a bool.
using BridgeValue = std::variant<std::monostate, bool, std::int32_t, float, std::string>;
/// The arguments of one platform method call.
using BridgeArgs = std::span<const BridgeValue>;

/// "none", "bool", "int", "float" or "string".
std::string_view BridgeTypeName(const BridgeValue& value);

/// A failed bridge call: the class or the method is not registered, or an argument does not fit.
class BridgeError : public std::runtime_error {
public:
    enum class Kind { UnknownClass, UnknownMethod, BadArgument };

    /// The message names the class and the method; `detail` says what was wrong with an argument.
    BridgeError(Kind kind, std::string className, std::string methodName, std::string detail = {});

    Kind GetKind() const { return kind_; }
    const std::string& ClassName() const { return className_; }
    const std::string& MethodName() const { return methodName_; }
    const std::string& Detail() const { return detail_; }

private:
    Kind kind_;
    std::string className_;
    std::string methodName_;
    std::string detail_;
};

namespace Detail {
[[noreturn]] void ThrowBadArgument(BridgeArgs args, std::size_t index, std::size_t expectedIndex);
}

/// The argument at `index` as T (bool, std::int32_t, float or std::string), for platform methods to read
/// their arguments. Throws BridgeError (BadArgument) naming the index, the expected and the actual type
/// when it is missing or of another type (no conversions); Bridge::Call adds the class and method names.
template <class T> const T& BridgeArg(BridgeArgs args, std::size_t index)
{
    if (index < args.size())
        if (const T* value = std::get_if<T>(&args[index])) return *value;
    Detail::ThrowBadArgument(args, index, BridgeValue(std::in_place_type<T>).index());
}

} // namespace Engine::Platform

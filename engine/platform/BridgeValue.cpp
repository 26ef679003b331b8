/*
 * Names the kinds of bridge values and builds the errors of failed calls. A bad argument starts in
 * ThrowBadArgument, which words the detail and leaves class and method blank. The error's
 * constructor passes kind, names and detail to Describe, which picks the message and omits the
 * place while the class name is blank.
 */
#include "engine/platform/BridgeValue.h"

#include <fmt/format.h>

namespace Engine::Platform {
namespace {

// Looked up by variant index, so the order must follow the alternatives of BridgeValue. The
// assertion below catches a differing count, not a swapped order.
constexpr std::string_view typeNames[] = {"none", "bool", "int", "float", "string"};
static_assert(std::size(typeNames) == std::variant_size_v<BridgeValue>);

std::string Describe(BridgeError::Kind kind, const std::string& className, const std::string& methodName,
                     const std::string& detail)
{
    switch (kind) {
    case BridgeError::Kind::UnknownClass:
        return fmt::format("Unknown platform class \"{}\" (calling method \"{}\")", className, methodName);
    case BridgeError::Kind::UnknownMethod:
        return fmt::format("Platform class \"{}\" has no method \"{}\"", className, methodName);
    case BridgeError::Kind::BadArgument: break;
    }
    if (className.empty()) return fmt::format("Bad argument to a platform method: {}", detail);
    return fmt::format("Bad argument to \"{}\".\"{}\": {}", className, methodName, detail);
}

} // namespace

std::string_view BridgeTypeName(const BridgeValue& value) { return typeNames[value.index()]; }

// The base class is initialized first, so Describe reads the strings before the members move them
// away.
BridgeError::BridgeError(Kind kind, std::string className, std::string methodName, std::string detail)
    : std::runtime_error(Describe(kind, className, methodName, detail)), kind_(kind), className_(std::move(className)),
      methodName_(std::move(methodName)), detail_(std::move(detail))
{
}

namespace Detail {

void ThrowBadArgument(BridgeArgs args, std::size_t index, std::size_t expectedIndex)
{
    // For a float wanted at index 1 of a one-argument call, expectedIndex is 3 and the detail
    // reads "argument 1 (float) is missing, only 1 given".
    const std::string_view expected = typeNames[expectedIndex];
    std::string detail = index < args.size()
                             ? fmt::format("argument {} is {}, expected {}", index, BridgeTypeName(args[index]), expected)
                             : fmt::format("argument {} ({}) is missing, only {} given", index, expected, args.size());
    throw BridgeError(BridgeError::Kind::BadArgument, {}, {}, std::move(detail));
}

} // namespace Detail
} // namespace Engine::Platform

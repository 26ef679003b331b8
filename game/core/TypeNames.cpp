/*
 * Turns a type_index into a readable class name. Both lookups demangle the type, then scan for
 * "::" outside template brackets: FullName writes a dot for each one, ShortName keeps the text
 * after the last.
 */
#include "game/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Vellox {

namespace {

std::string Demangled(std::type_index type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller owns, hence std::free as the
    // deleter. If it fails, the raw type.name() is used.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

} // namespace

std::string TypeNames::FullName(std::type_index type)
{
    std::string name = Demangled(type);
    std::string dotted;
    dotted.reserve(name.size());
    int depth = 0; // template arguments keep their own separators
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            // Steps over the second colon, so one "::" gives one dot.
            ++i;
            continue;
        }
        dotted.push_back(c);
    }
    return dotted;
}

std::string TypeNames::ShortName(std::type_index type)
{
    // Asked every frame (the autoplay and the tour name the pages on screen): each class is demangled once.
    thread_local std::unordered_map<std::type_index, std::string> known;
    // The map is per thread, so it needs no lock.
    if (const auto it = known.find(type); it != known.end()) return it->second;
    std::string name = Demangled(type);
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // "A::B<C::D>" sets start to 3 and yields "B<C::D>"; the inner "::" is at depth 1 and is
        // passed over.
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return known.emplace(type, name.substr(start)).first->second;
}

} // namespace Vellox

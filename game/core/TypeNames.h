#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Vellox {

// Class names as the game reports them: full names with '.' between namespaces
// ("Vellox.Application.Generation.Coin") and short names ("Coin").
class TypeNames {
public:
    static std::string FullName(std::type_index type);
    static std::string ShortName(std::type_index type);

    template <class T> static const std::string& FullName()
    {
        static const std::string name = FullName(typeid(T));
        return name;
    }
    template <class T> static const std::string& ShortName()
    {
        static const std::string name = ShortName(typeid(T));
        return name;
    }
};

} // namespace Vellox

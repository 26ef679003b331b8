#pragma once
#include <stdexcept>
#include <string>

namespace Vellox {

// A lookup by a key that is not present (dictionaries, registries, catalogues).
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A second entry under a key that is already present.
class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The plain messages used where no message of our own is defined.
std::string MissingKeyMessage(const std::string& key);
std::string DuplicateKeyMessage(const std::string& key);

} // namespace Vellox

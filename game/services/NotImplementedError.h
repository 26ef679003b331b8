#pragma once
#include <stdexcept>
#include <string>

namespace Vellox {

// An operation this platform does not offer.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

} // namespace Vellox

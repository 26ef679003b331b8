#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vellox::Exceptions {

// The framework's failure: an optional message.
class Exception : public std::runtime_error {
public:
    Exception() : std::runtime_error("") {}
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// An operation whose native or publisher implementation is not part of this build.
class NotSupportedDependency : public Exception {
public:
    explicit NotSupportedDependency(const std::vector<std::string>& dependencies);
    static std::string BuildMessage(const std::vector<std::string>& dependencies);
};

class NotSupportedNativeDependency : public NotSupportedDependency {
public:
    NotSupportedNativeDependency();
};

class NotSupportedPublisherDependency : public NotSupportedDependency {
public:
    NotSupportedPublisherDependency();
};

} // namespace Vellox::Exceptions

#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vellox::Api {

// Query parameters in the order they were added; a key may hold several values.
class Parameters {
public:
    void Add(std::string_view key, std::string_view value);
    const std::vector<std::pair<std::string, std::vector<std::string>>>& Entries() const { return entries_; }
    // The values of `key`; empty when absent.
    std::vector<std::string> Values(std::string_view key) const;
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> entries_;
};

} // namespace Vellox::Api

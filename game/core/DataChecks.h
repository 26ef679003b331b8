#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class DataAsset;
}

namespace Vellox {

// Checks the values of a data asset once they are read (OnLoaded), so a value out of range is refused at
// load instead of failing every frame later. The first bad value throws Engine::YamlError naming the
// asset's file, the key's path ("generationElementsData[3].transformInfo.layer") and the line it is on.
class DataChecks {
public:
    explicit DataChecks(const Engine::DataAsset& asset);
    // A YAML resource read in another way (`path` without extension, `extension` like ".yaml").
    DataChecks(std::string path, std::string extension) : path_(std::move(path)), extension_(std::move(extension)) {}

    // Keys checked inside the scope are below `name` (and element `index` of it).
    class Scope {
    public:
        explicit Scope(DataChecks& checks) : checks_(checks) {}
        ~Scope() { checks_.parts_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DataChecks& checks_;
    };
    [[nodiscard]] Scope Enter(std::string_view name);
    [[nodiscard]] Scope Enter(std::string_view name, std::size_t index);

    void Int(std::string_view key, std::int64_t value, std::int64_t min, std::int64_t max);
    // Also refuses NaN and infinities.
    void Float(std::string_view key, float value, float min, float max);
    void Vector(std::string_view key, const float* values, int count, float min, float max);
    void Text(std::string_view key, const std::string& value, std::size_t minLength, std::size_t maxLength);
    void Count(std::string_view key, std::size_t count, std::size_t min, std::size_t max);

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

    // "settings.length", "data[3]"; `key` under the current scopes.
    std::string KeyPath(std::string_view key) const;

private:
    struct Part {
        std::string name;
        std::ptrdiff_t index;
    };

    std::string path_;
    std::string extension_;
    std::string fallbackName_;
    std::vector<Part> parts_;
};

} // namespace Vellox

#pragma once
// Bakes authored blocks (object trees of element templates) into block data, and level lists into
// level data, by the block capture rules. See README.md for the authored format.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class Resources;
}

namespace BlockBake {

// A refused source: the message names the source file and the object's path in it.
class BakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::filesystem::path sources; // Blocks/*.yaml and Levels.yaml
    std::filesystem::path assets;  // templates, models and materials are read here; results written here
};

struct Result {
    std::vector<std::string> written; // asset paths relative to the asset folder, sorted
    std::vector<std::string> removed; // stale baked files taken away
};

// The resource store over the asset folder with every type a template may name.
Engine::Resources& OpenStore(const std::filesystem::path& assets);

class Baker {
public:
    explicit Baker(Engine::Resources& store);
    ~Baker();

    // The text of one block's data asset from the authored YAML `text` (named `file` in messages).
    std::string BakeBlock(const std::string& text, const std::string& file, const std::string& blockName);
    // Every block under sources/Blocks and every level of sources/Levels.yaml.
    Result BakeAll(const Options& options);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace BlockBake

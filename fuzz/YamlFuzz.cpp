// The YAML reader: any text gives a tree or a YamlError naming the file, in bounded time and memory.
#include "fuzz/FuzzTargets.h"
#include "fuzz/QuietLog.h"

#include "engine/serialize/YamlCache.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Walks the whole tree as a reader would, touching every value.
std::size_t Walk(const Engine::YamlNode& node)
{
    std::size_t count = 1 + node.Scalar().size();
    for (std::size_t i = 0; i < node.Size(); ++i) count += node.KeyAt(i).size() + Walk(node[i]);
    return count;
}

} // namespace

int Fuzz::Yaml(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Engine::YamlNode root = Engine::YamlNode::Parse(text, "fuzz.yaml");
        // The parsed-tree cache gives back the same tree.
        Engine::YamlNode cached;
        if (!Engine::YamlCache::Decode(Engine::YamlCache::Encode(root, text), text, "fuzz.yaml", cached)) std::abort();
        if (Walk(cached) != Walk(root)) std::abort();
    } catch (const Engine::YamlError& e) {
        if (e.File() != "fuzz.yaml") std::abort();
    }
    // The same bytes read as the tree of a cache file whose header is right: refused or read, never a crash.
    const std::string header = Engine::YamlCache::Encode(Engine::YamlNode(), "").substr(0, 24);
    Engine::YamlNode read;
    if (Engine::YamlCache::Decode(header + std::string(text), "", "fuzz.yaml", read)) Walk(read);
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Yaml)

// Every .asset class through the type registry: any text gives a data asset or a YamlError / ResourceError
// naming the file; what was read writes back, and the written text reads back to the same asset.
#include "fuzz/FuzzTargets.h"
#include "fuzz/GameStore.h"
#include "fuzz/QuietLog.h"
#include "fuzz/ValidUtf8.h"

#include "engine/resources/ResourceError.h"
#include "engine/serialize/DataAssetYaml.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlWriter.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

int Fuzz::Asset(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    Engine::Resources& store = GameStore();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> warnings;
    Engine::ReadOptions read;
    read.types = &store.Types();
    read.assets = &store;
    read.warnings = &warnings;
    Engine::WriteOptions write;
    write.types = &store.Types();
    write.assets = &store;
    std::unique_ptr<Engine::DataAsset> asset;
    try {
        asset = Engine::ReadDataAsset(Engine::YamlNode::Parse(text, "fuzz.asset"), read, "Fuzz/fuzz");
    } catch (const Engine::YamlError&) {
        return 0;
    } catch (const Engine::ResourceError&) {
        return 0;
    }
    const std::string once = Engine::WriteDataAsset(*asset, write);
    if (!ValidUtf8(text)) return 0;
    std::unique_ptr<Engine::DataAsset> again;
    try {
        again = Engine::ReadDataAsset(Engine::YamlNode::Parse(once, "fuzz-written.asset"), read, "Fuzz/fuzz");
    } catch (const std::exception&) {
        std::abort(); // what the writer wrote does not read back
    }
    if (Engine::WriteDataAsset(*again, write) != once) std::abort();
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Asset)

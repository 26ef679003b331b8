// The block baker's input (an authored block): any text is baked or refused with a BakeError, YamlError or
// ResourceError; what it bakes the game reads, writes back, and reads back to the same block. (The game's text
// may differ from the baker's in the sign of a zero angle: the baker's rotations come from the object tree.)
#include "fuzz/FuzzTargets.h"
#include "fuzz/GameStore.h"
#include "fuzz/QuietLog.h"

#include "engine/resources/ResourceError.h"
#include "engine/serialize/DataAssetYaml.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlWriter.h"

#include <cstdlib>
#include <memory>
#include <string>

int Fuzz::Blockbake(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    Engine::Resources& store = GameStore();
    static BlockBake::Baker baker(store);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string baked;
    try {
        baked = baker.BakeBlock(text, "Blocks/Fuzz.yaml", "Block.Fuzz");
    } catch (const BlockBake::BakeError&) {
        return 0;
    } catch (const Engine::YamlError&) {
        return 0;
    } catch (const Engine::ResourceError&) {
        return 0;
    }
    Engine::ReadOptions read;
    read.types = &store.Types();
    read.assets = &store;
    Engine::WriteOptions write;
    write.types = &store.Types();
    write.assets = &store;
    std::string once;
    try {
        // The game's reader, with its checks, must take every block the baker writes.
        const auto block = Engine::ReadDataAsset(Engine::YamlNode::Parse(baked, "baked.asset"), read, "Fuzz/Block.Fuzz");
        once = Engine::WriteDataAsset(*block, write);
        const auto again = Engine::ReadDataAsset(Engine::YamlNode::Parse(once, "written.asset"), read, "Fuzz/Block.Fuzz");
        if (Engine::WriteDataAsset(*again, write) != once) std::abort();
    } catch (const std::exception&) {
        std::abort();
    }
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Blockbake)

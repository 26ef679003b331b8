// The skeleton reader: any text gives skeleton data whose references stay in range, or a YamlError.
#include "fuzz/FuzzTargets.h"
#include "fuzz/QuietLog.h"

#include "engine/serialize/YamlError.h"
#include "engine/skeleton/SkeletonData.h"

#include <cstdlib>
#include <string>
#include <string_view>

int Fuzz::Skeleton(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto skeleton = Engine::SkeletonData::Parse(text, "fuzz.skel");
        const int bones = static_cast<int>(skeleton->bones.size());
        // A parent's index must be below its child's, so parents come first and no cycle can form:
        // for bone 2, parent 1 passes and 2 aborts. Negative parents pass.
        for (int i = 0; i < bones; ++i)
            if (skeleton->bones[static_cast<std::size_t>(i)].parent >= i) std::abort();
        // Unlike a parent, a slot's bone may not be negative; with zero bones, any slot aborts.
        for (const auto& slot : skeleton->slots)
            if (slot.bone < 0 || slot.bone >= bones) std::abort();
    } catch (const Engine::YamlError&) {
    }
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Skeleton)

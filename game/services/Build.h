#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vellox {

// What the build recorded about itself ("Settings/build", written at build time).
class Build {
public:
    static constexpr std::string_view buildFilePath = "Settings/build";

    struct Info {
        std::int32_t id = 0;
        std::int32_t number = 0;
        std::string version;
        std::string commit;
        std::string branch;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("id", id);
            v.Field("number", number);
            v.Field("version", version);
            v.Field("commit", commit);
            v.Field("branch", branch);
        }
    };

    static void Initialize();
    // Fails with "Build info is only available when you build with Vellox Continues Integration." when
    // the resource gave no data.
    static const Info& GetInfo();

private:
    static inline bool initialized = false;
    static inline std::optional<Info> info;
};

} // namespace Vellox

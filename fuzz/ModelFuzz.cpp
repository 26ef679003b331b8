// The glTF reader: any bytes give meshes whose indices stay inside their vertices, or a runtime_error.
#include "fuzz/FuzzTargets.h"
#include "fuzz/QuietLog.h"

#include "engine/render/Model.h"

#include <cstdlib>
#include <span>
#include <stdexcept>

int Fuzz::Model(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    try {
        const auto model = Engine::Model::FromGlb(std::span<const std::uint8_t>(data, size), "fuzz.glb");
        for (const auto& mesh : model->Meshes())
            for (const std::uint32_t index : mesh->Indices())
                if (index >= mesh->Positions().size()) std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Model)

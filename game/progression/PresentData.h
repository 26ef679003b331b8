#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <cstdint>
#include <vector>

namespace Vellox::Data {

// The chain of presents as "Settings/settings.present" configures it.
struct PresentData {
    struct Value {
        // Seconds from the previous present (or the first start) until this one.
        std::int32_t time = 0;
        std::int32_t currency = 0;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("time", time);
            v.Field("currency", currency);
        }
    };

    std::vector<Value> values;

    void Fields(Engine::FieldVisitor& v) { v.Field("values", values); }
};

} // namespace Vellox::Data

/*
 * Stands in for a drawing backend when there are no graphics: Draw ignores the frame, ReadPixels
 * returns false with the buffer untouched, and the stats stay zero.
 */
#include "engine/render/RenderBackend.h"

namespace Engine {

namespace {
class NullRenderBackend final : public RenderBackend {
public:
    bool HasGraphics() const override { return false; }
    void Draw(const RenderFrame&) override {}
    bool ReadPixels(int, int, std::vector<std::uint8_t>&) override { return false; }
    const BackendStats& Stats() const override { return stats_; }

private:
    BackendStats stats_;
};
} // namespace

std::unique_ptr<RenderBackend> MakeNullRenderBackend() { return std::make_unique<NullRenderBackend>(); }

} // namespace Engine

#pragma once

namespace Engine {

/// What a render backend uploaded for a mesh or texture; owned by that asset and released with it.
class GpuResource {
public:
    GpuResource() = default;
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;
    virtual ~GpuResource() = default;

    /// The asset version the upload reflects.
    unsigned uploadedVersion = ~0u;
};

} // namespace Engine

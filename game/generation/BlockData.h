#pragma once
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/generation/CyclerPoint.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
class Material;
class SceneObject;
} // namespace Engine

namespace Vellox::Application::Entities {
class Cycler;
}

namespace Vellox::Application::Generation {

// One block of road: its dimensions and the records of the elements laid on it.
class BlockData : public Engine::DataAsset {
public:
    struct Settings {
        float length = 0.0f;
        float height = 0.0f;
        void Fields(Engine::FieldVisitor& v);
    };

    struct TransformInfo {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::int32_t layer = 0;

        TransformInfo() = default;
        // World position and rotation, local scale and layer of the object.
        explicit TransformInfo(const Engine::SceneObject& object);
        void Fields(Engine::FieldVisitor& v);
    };

    struct BoxColliderInfo {
        bool isEnabled = false;
        bool isTrigger = false;
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};

        BoxColliderInfo() = default;
        bool operator==(const BoxColliderInfo&) const = default;
        // From the first box collider on the object or its children.
        explicit BoxColliderInfo(const Engine::SceneObject& object);
        void Fields(Engine::FieldVisitor& v);
    };

    struct SphereColliderInfo {
        bool isEnabled = false;
        bool isTrigger = false;
        glm::vec3 center{0.0f};
        float radius = 0.0f;

        SphereColliderInfo() = default;
        bool operator==(const SphereColliderInfo&) const = default;
        explicit SphereColliderInfo(const Engine::SceneObject& object);
        void Fields(Engine::FieldVisitor& v);
    };

    struct MeshColliderInfo {
        bool isEnabled = false;
        bool isTrigger = false;
        bool convex = false;
        Engine::Mesh* mesh = nullptr;

        MeshColliderInfo() = default;
        bool operator==(const MeshColliderInfo&) const = default;
        explicit MeshColliderInfo(const Engine::SceneObject& object);
        void Fields(Engine::FieldVisitor& v);
    };

    struct ShadowsInfo {
        std::int32_t shadowCastingMode = 0;

        ShadowsInfo() = default;
        // The shadow mode of the first mesh renderer on the object or its children; Off without one.
        explicit ShadowsInfo(const Engine::SceneObject& object);
        void Fields(Engine::FieldVisitor& v);
    };

    struct CyclerData {
        std::string name;
        std::string cyclerTypeString;
        std::vector<Entities::CyclerPoint> points;
        float startDelay = 0.0f;
        float delayBetweenCycles = 0.0f;

        CyclerData() = default;
        explicit CyclerData(const Entities::Cycler& cycler);
        void Fields(Engine::FieldVisitor& v);
    };

    struct GenerationElementData {
        TransformInfo transformInfo;
        BoxColliderInfo boxColliderInfo;
        SphereColliderInfo sphereColliderInfo;
        MeshColliderInfo meshColliderInfo;
        ShadowsInfo shadowsInfo;
        Engine::Mesh* mesh = nullptr;
        std::vector<Engine::Material*> materials;
        std::string objectTypeString;
        std::vector<CyclerData> cyclersData;

        void Fields(Engine::FieldVisitor& v);
    };

    Settings settings;
    // Shared between blocks copied with CopyInfoFrom.
    std::shared_ptr<std::vector<GenerationElementData>> generationElementsData =
        std::make_shared<std::vector<GenerationElementData>>();

    // Bounds of what a block may hold; a value beyond them is refused when the file is read.
    static constexpr std::size_t maxElements = 4096;
    static constexpr std::size_t maxCyclers = 16;
    static constexpr std::size_t maxCyclerPoints = 256;
    static constexpr std::size_t maxMaterials = 16;
    static constexpr float maxCoordinate = 100000.0f;
    static constexpr float maxScale = 10000.0f;
    static constexpr float maxLength = 100000.0f;
    static constexpr float maxSeconds = 3600.0f;

    void Fields(Engine::FieldVisitor& v) override;
    // Refuses values out of range (layers, shadow modes, eases, sizes, times, counts, element classes).
    void OnLoaded() override;

    // Length, height and the (shared) element records of another block.
    void CopyInfoFrom(const BlockData& other);

    const std::vector<GenerationElementData>& Elements() const { return *generationElementsData; }
    std::vector<GenerationElementData>& Elements() { return *generationElementsData; }
};

} // namespace Vellox::Application::Generation

#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A bone of the setup pose. Angles in degrees, counter-clockwise; lengths in skeleton units.
struct BoneData {
    std::string name;
    /// Index of the parent in SkeletonData::bones (always an earlier bone), -1 for a root.
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

/// A slot: what is drawn on a bone (an attachment, by sprite name) and its tint. Slots draw in their order.
struct SlotData {
    std::string name;
    int bone = 0;
    /// Sprite name of the setup attachment; "" draws nothing.
    std::string attachment;
    glm::vec4 color{1.0f};
};

/// A skin: attachments that replace the setup ones, per slot.
struct SkinData {
    struct Entry {
        int slot = 0;
        std::string attachment;
    };
    std::string name;
    std::vector<Entry> attachments;

    /// The skin's attachment for `slot`, or nullptr when it leaves the slot alone.
    const std::string* Find(int slot) const;
};

/// An event keyed in an animation, with the values it carries.
struct AnimationEvent {
    std::string name;
    float time = 0.0f;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

/// Keyed bone values over time; linear between keys unless a key is `stepped` (it then holds until the next).
struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    struct Key {
        float time = 0.0f;
        /// Rotate: x is the angle. Translate and scale: x and y.
        float x = 0.0f;
        float y = 0.0f;
        bool stepped = false;
    };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<Key> keys;
};

struct SlotColorTimeline {
    struct Key {
        float time = 0.0f;
        glm::vec4 color{1.0f};
        bool stepped = false;
    };
    int slot = 0;
    std::vector<Key> keys;
};

class Skeleton;

/// A named animation of a skeleton. Rotations add to the setup rotation, translations to the setup position,
/// scales multiply the setup scale; slot colours replace the setup colour. Bones and slots without a timeline
/// are left as they are.
struct SkeletonClip {
    std::string name;
    /// The last key or event time, unless the file gives a longer `duration`.
    float duration = 0.0f;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> slotTimelines;
    /// Sorted by time (stable: same-time events keep their file order).
    std::vector<AnimationEvent> events;

    /// Poses `skeleton` at `time` (clamped to 0..duration).
    void Apply(Skeleton& skeleton, float time) const;
};

/// The shared, read-only definition of a skeleton, parsed from a `.skel` text:
///
///     bones:        # parents before children
///       - {name: root}
///       - {name: hand, parent: root, x: 0, y: 10, rotation: 0, scaleX: 1, scaleY: 1, length: 50}
///     slots:        # draw order
///       - {name: hand, bone: hand, attachment: hint-hand, color: "#FFFFFFFF"}
///     skins:
///       dark: {hand: hint-hand-dark}
///     animations:
///       Idle:
///         duration: 2                      # optional
///         bones:
///           hand:
///             rotate:    [{time: 0, angle: 0}, {time: 1, angle: 15, curve: stepped}]
///             translate: [{time: 0, x: 0, y: 0}]
///             scale:     [{time: 0, x: 1, y: 1}]
///         slots:
///           hand:
///             color: [{time: 0, color: "#FFFFFF00"}, {time: 0.2, color: [1, 1, 1, 1]}]
///         events:
///           - {time: 0.5, name: Press, int: 1, float: 0.5, string: left}
///
/// Colours are "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1. Unknown keys, duplicate names, unknown bones or slots,
/// keys out of time order and non-finite numbers are errors.
class SkeletonData {
public:
    /// Parses `text`; `source` names it in errors ("Skeletons/rate-hint"). Throws YamlError naming the source,
    /// line and key.
    static std::unique_ptr<SkeletonData> Parse(std::string_view text, const std::string& source);

    const std::string& Source() const { return source_; }

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<SkeletonClip> animations;

    /// Index, or -1.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    /// nullptr when absent.
    const SkinData* FindSkin(std::string_view name) const;
    const SkeletonClip* FindAnimation(std::string_view name) const;

private:
    std::string source_;
};

} // namespace Engine

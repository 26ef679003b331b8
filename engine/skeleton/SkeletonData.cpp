/*
 * Reads a skeleton description from YAML into SkeletonData and poses a Skeleton from its animation
 * clips. SkeletonData::Parse builds the node tree and hands it to SkelReader, which fills bones,
 * slots, skins and animations in that order, because later sections turn names into indices of
 * earlier ones. Unknown keys, unresolved names and timeline keys out of order throw a YamlError,
 * and sampling relies on the ordered, non-empty key lists this leaves. SkeletonClip::Apply samples
 * the timelines at one time and writes local poses and slot colours; world transforms are left to
 * Skeleton::UpdateWorldTransform.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_set>

namespace Engine {

// The result points into attachments, and Skeleton keeps such pointers in its slots, so the
// entries must not move while a skeleton uses the skin. An entry with an empty name is still
// found; nullptr means that the skin does not cover the slot.
const std::string* SkinData::Find(int slot) const
{
    for (const Entry& e : attachments)
        if (e.slot == slot) return &e.attachment;
    return nullptr;
}

// Linear search for the first match. ReadBones also calls this while the list is still growing,
// and the answer then covers just the bones read so far.
int SkeletonData::FindBone(std::string_view name) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// Skeleton stores the returned pointer as its current skin, so the skins vector must not
// reallocate once a skeleton uses it.
const SkinData* SkeletonData::FindSkin(std::string_view name) const
{
    for (const SkinData& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const
{
    for (const SkeletonClip& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {

// Binary search, so the keys must be sorted by time. With key times 0, 1, 1, 2 and time 1,
// upper_bound stops at index 3 and the result is 2, the later of the two equal keys. A time before
// the first key would make the unsigned subtraction wrap around.
template <class Key> std::size_t SegmentStart(const std::vector<Key>& keys, float time)
{
    // The last key at or before `time` (callers handle times before the first key).
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<std::size_t>(it - keys.begin()) - 1;
}

// Needs at least one key, since front and back are read unchecked. Outside the range of the keys
// the nearest end value is held.
template <class Key, class Value, class Get> Value Sample(const std::vector<Key>& keys, float time, Get get)
{
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // The two exits above leave a time strictly between the first and the last key, so keys[i] and
    // keys[i + 1] both exist.
    const std::size_t i = SegmentStart(keys, time);
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    // A stepped key holds its value until the next key takes over. The time comparison keeps the
    // division below from ever having a zero divisor.
    if (a.stepped || b.time <= a.time) return get(a);
    // Plain linear blend: between 10 at time 1 and 30 at time 2, time 1.25 gives 15. Angles are
    // blended the same way, so going from 350 to 10 degrees turns back through 180 instead of
    // crossing 0.
    return glm::mix(get(a), get(b), (time - a.time) / (b.time - a.time));
}

} // namespace

// Values are derived from the setup pose and not from the current one, so applying the same time
// twice gives the same result. Bones and slots without a timeline keep what they held; when
// switching clips, call SetToSetupPose first if leftovers of the previous clip must go. Events are
// not raised here.
void SkeletonClip::Apply(Skeleton& skeleton, float time) const
{
    // There is no looping at this level: with a duration of 2, time 5 shows the pose at 2. The
    // clamp needs a duration of at least 0, which ReadAnimations ensures.
    time = std::clamp(time, 0.0f, duration);
    auto bones = skeleton.Bones();
    for (const BoneTimeline& timeline : boneTimelines) {
        // Timelines hold indices, not names, so on a skeleton with fewer bones the ones past its
        // end are skipped.
        if (timeline.keys.empty() || timeline.bone >= static_cast<int>(bones.size())) continue;
        SkeletonBone& bone = bones[static_cast<std::size_t>(timeline.bone)];
        const BoneData& setup = bone.Data();
        const glm::vec2 v = Sample<BoneTimeline::Key, glm::vec2>(
            timeline.keys, time, [](const BoneTimeline::Key& k) { return glm::vec2(k.x, k.y); });
        // Rotation and translation add to the setup value, scale multiplies it: setup rotation 30
        // with a key of 15 gives 45, setup scaleX 2 with a key of 1.5 gives 3.
        switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate: bone.rotation = setup.rotation + v.x; break;
        case BoneTimeline::Kind::Translate:
            bone.x = setup.x + v.x;
            bone.y = setup.y + v.y;
            break;
        case BoneTimeline::Kind::Scale:
            bone.scaleX = setup.scaleX * v.x;
            bone.scaleY = setup.scaleY * v.y;
            break;
        }
    }
    auto slots = skeleton.Slots();
    for (const SlotColorTimeline& timeline : slotTimelines) {
        if (timeline.keys.empty() || timeline.slot >= static_cast<int>(slots.size())) continue;
        // Unlike the bone values, a sampled colour replaces the setup colour instead of combining
        // with it.
        slots[static_cast<std::size_t>(timeline.slot)].color = Sample<SlotColorTimeline::Key, glm::vec4>(
            timeline.keys, time, [](const SlotColorTimeline::Key& k) { return k.color; });
    }
}

namespace {

// Reads the .skel tree; every failure names the source, the line and the key path.
class SkelReader {
public:
    // The path is passed to the exception and also put in front of the message; for the root it is
    // empty and the prefix is left out. Being noreturn lets Color and Stepped end in a call to
    // this without returning a value.
    [[noreturn]] static void Fail(const YamlNode& at, const std::string& path, const std::string& what)
    {
        throw YamlError(at.File(), at.Line(), at.Column(), path, path.empty() ? what : path + ": " + what);
    }

    static std::string Join(const std::string& path, std::string_view key)
    {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

    static void ExpectMap(const YamlNode& n, const std::string& path)
    {
        if (!n.IsMap()) Fail(n, path, "expected a map");
    }
    static void ExpectSequence(const YamlNode& n, const std::string& path)
    {
        if (!n.IsSequence()) Fail(n, path, "expected a list");
    }

    // Without this check a misspelt key would be ignored and its default used silently. The error
    // takes the position of the offending key, not that of the map.
    static void CheckKeys(const YamlNode& map, const std::string& path, std::initializer_list<std::string_view> allowed)
    {
        for (std::size_t i = 0; i < map.Size(); ++i) {
            const std::string& key = map.KeyAt(i);
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            const std::string at = Join(path, key);
            throw YamlError(map.File(), map.KeyLine(i), map.KeyColumn(i), at,
                            at + ": unknown key '" + key + "' (expected one of: " + list + ")");
        }
    }

    // Converts with the node's own checks, adding the key path to their messages.
    template <class F> static auto Convert(const YamlNode& n, const std::string& path, F&& f)
    {
        // A YamlError from f is replaced by one that carries its Detail text and the key path;
        // other exceptions pass through unchanged.
        try {
            return f(n);
        } catch (const YamlError& e) {
            Fail(n, path, e.Detail());
        }
    }

    // A missing key and an explicit null both give the fallback. NaN and infinity are refused
    // because they would spread through the transforms computed from them.
    static float Number(const YamlNode& map, std::string_view key, const std::string& path, float fallback)
    {
        const YamlNode* n = map.Find(key);
        if (!n || n->IsNull()) return fallback;
        const std::string at = Join(path, key);
        const float v = Convert(*n, at, [](const YamlNode& x) { return x.AsFloat(); });
        if (!std::isfinite(v)) Fail(*n, at, "expected a finite number");
        return v;
    }

    static float Time(const YamlNode& map, const std::string& path)
    {
        const float t = Number(map, "time", path, 0.0f);
        // The fallback is 0, so a negative value can only come from a key that is present, and the
        // result of Find can be dereferenced.
        if (t < 0.0f) Fail(*map.Find("time"), Join(path, "time"), "a time cannot be negative");
        return t;
    }

    // A missing key gives an empty string, which for a slot's attachment means that nothing is
    // drawn.
    static std::string Text(const YamlNode& map, std::string_view key, const std::string& path)
    {
        const YamlNode* n = map.Find(key);
        if (!n) return {};
        return Convert(*n, Join(path, key), [](const YamlNode& x) { return x.AsString(); });
    }

    static std::string Name(const YamlNode& map, std::string_view key, const std::string& path)
    {
        const YamlNode* n = map.Find(key);
        // A missing key has no node of its own, so the error points at the enclosing map; an empty
        // name is reported at its value.
        if (!n) Fail(map, path, "missing key '" + std::string(key) + "'");
        std::string name = Convert(*n, Join(path, key), [](const YamlNode& x) { return x.AsString(); });
        if (name.empty()) Fail(*n, Join(path, key), "a name cannot be empty");
        return name;
    }

    // The curve governs the span from this key to the next one, so it has no effect on the last
    // key. Without the entry the span is linear.
    static bool Stepped(const YamlNode& map, const std::string& path)
    {
        const YamlNode* n = map.Find("curve");
        if (!n) return false;
        const std::string curve = Convert(*n, Join(path, "curve"), [](const YamlNode& x) { return x.AsString(); });
        if (curve == "linear") return false;
        if (curve == "stepped") return true;
        Fail(*n, Join(path, "curve"), "unknown curve '" + curve + "' (expected linear or stepped)");
    }

    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // List components are taken as they are, with no clamping to 0..1, while hex pairs are divided
    // by 255. In both forms a missing alpha stays 1.
    static glm::vec4 Color(const YamlNode& n, const std::string& path)
    {
        if (n.IsScalar()) {
            const std::string& s = n.Scalar();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                glm::vec4 c(1.0f);
                bool ok = true;
                // The index steps over digit pairs after the '#': 0, 2, 4 and, with nine
                // characters, 6 become components 0 to 3. "#FF8000" gives 1, 128/255 (about 0.502)
                // and 0.
                for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                    const int hi = HexDigit(s[i + 1]);
                    const int lo = HexDigit(s[i + 2]);
                    // Once a bad digit is seen, ok stays false, so a later valid pair cannot
                    // rescue the text; control then reaches the Fail at the end.
                    ok = ok && hi >= 0 && lo >= 0;
                    if (ok) c[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
                }
                if (ok) return c;
            }
        } else if (n.IsSequence() && (n.Size() == 3 || n.Size() == 4)) {
            glm::vec4 c(1.0f);
            for (std::size_t i = 0; i < n.Size(); ++i) {
                const float v = Convert(n[i], Index(path, i), [](const YamlNode& x) { return x.AsFloat(); });
                if (!std::isfinite(v)) Fail(n[i], Index(path, i), "expected a finite number");
                c[static_cast<int>(i)] = v;
            }
            return c;
        }
        Fail(n, path, "expected a colour \"#RRGGBB[AA]\" or [r, g, b(, a)]");
    }

    // Equal times pass and produce a jump in the value. Element i of keys must come from element i
    // of list for the error position to be right, so the callers push exactly one key per list
    // element.
    template <class Key> static void CheckOrder(const std::vector<Key>& keys, const YamlNode& list, const std::string& path)
    {
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i].time < keys[i - 1].time)
                Fail(list[i], Index(path, i) + ".time",
                     "keys must be in time order (this one is earlier than the one before)");
    }

    void Read(const YamlNode& root, SkeletonData& data)
    {
        // A null root is caught before ExpectMap so that the message can name what is required.
        if (root.IsNull()) Fail(root, "", "empty skeleton: 'bones' is required");
        ExpectMap(root, "");
        CheckKeys(root, "", {"bones", "slots", "skins", "animations"});
        const YamlNode* bones = root.Find("bones");
        if (!bones) Fail(root, "", "missing key 'bones'");
        ReadBones(*bones, data);
        // For slots, skins and animations a key with a null value counts as absent. Null bones are
        // passed on and refused by ReadBones, as they are no list.
        if (const YamlNode* slots = root.Find("slots"); slots && !slots->IsNull()) ReadSlots(*slots, data);
        if (const YamlNode* skins = root.Find("skins"); skins && !skins->IsNull()) ReadSkins(*skins, data);
        if (const YamlNode* anims = root.Find("animations"); anims && !anims->IsNull()) ReadAnimations(*anims, data);
    }

    void ReadBones(const YamlNode& list, SkeletonData& data)
    {
        ExpectSequence(list, "bones");
        if (list.Size() == 0) Fail(list, "bones", "a skeleton needs at least one bone");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const YamlNode& n = list[i];
            const std::string path = Index("bones", i);
            ExpectMap(n, path);
            CheckKeys(n, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
            BoneData b;
            b.name = Name(n, "name", path);
            if (data.FindBone(b.name) >= 0) Fail(n, Join(path, "name"), "duplicate bone '" + b.name + "'");
            if (const YamlNode* parent = n.Find("parent"); parent && !parent->IsNull()) {
                const std::string name = Text(n, "parent", path);
                // The new bone is not in data.bones yet, so it cannot name itself, and a parent
                // that is found has a smaller index. That rules out cycles, and both the Skeleton
                // constructor and its single-pass world update depend on it.
                b.parent = data.FindBone(name);
                if (b.parent < 0)
                    Fail(*parent, Join(path, "parent"), "no bone named '" + name + "' before this one (parents come first)");
            }
            b.x = Number(n, "x", path, 0.0f);
            b.y = Number(n, "y", path, 0.0f);
            b.rotation = Number(n, "rotation", path, 0.0f);
            b.scaleX = Number(n, "scaleX", path, 1.0f);
            b.scaleY = Number(n, "scaleY", path, 1.0f);
            b.length = Number(n, "length", path, 0.0f);
            data.bones.push_back(std::move(b));
        }
    }

    void ReadSlots(const YamlNode& list, SkeletonData& data)
    {
        ExpectSequence(list, "slots");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const YamlNode& n = list[i];
            const std::string path = Index("slots", i);
            ExpectMap(n, path);
            CheckKeys(n, path, {"name", "bone", "attachment", "color"});
            SlotData s;
            s.name = Name(n, "name", path);
            if (data.FindSlot(s.name) >= 0) Fail(n, Join(path, "name"), "duplicate slot '" + s.name + "'");
            const std::string bone = Name(n, "bone", path);
            s.bone = data.FindBone(bone);
            // Name has already shown that the key exists, so the result of Find is not null here.
            if (s.bone < 0) Fail(*n.Find("bone"), Join(path, "bone"), "no bone named '" + bone + "'");
            s.attachment = Text(n, "attachment", path);
            if (const YamlNode* c = n.Find("color"); c && !c->IsNull()) s.color = Color(*c, Join(path, "color"));
            data.slots.push_back(std::move(s));
        }
    }

    void ReadSkins(const YamlNode& map, SkeletonData& data)
    {
        ExpectMap(map, "skins");
        for (std::size_t i = 0; i < map.Size(); ++i) {
            SkinData skin;
            skin.name = map.KeyAt(i);
            const std::string path = Join("skins", skin.name);
            const YamlNode& entries = map[i];
            // A skin with a null body is kept with no attachments: SetSkin accepts its name, and
            // the slots show their setup attachments.
            if (!entries.IsNull()) {
                ExpectMap(entries, path);
                for (std::size_t j = 0; j < entries.Size(); ++j) {
                    const std::string& slotName = entries.KeyAt(j);
                    const std::string at = Join(path, slotName);
                    const int slot = data.FindSlot(slotName);
                    // Thrown directly instead of through Fail because the mistake is in the key,
                    // whose position differs from that of its value.
                    if (slot < 0)
                        throw YamlError(entries.File(), entries.KeyLine(j), entries.KeyColumn(j), at,
                                        at + ": no slot named '" + slotName + "'");
                    skin.attachments.push_back(
                        {slot, Convert(entries[j], at, [](const YamlNode& x) { return x.AsString(); })});
                }
            }
            data.skins.push_back(std::move(skin));
        }
    }

    void ReadAnimations(const YamlNode& map, SkeletonData& data)
    {
        ExpectMap(map, "animations");
        for (std::size_t i = 0; i < map.Size(); ++i) {
            SkeletonClip clip;
            clip.name = map.KeyAt(i);
            const std::string path = Join("animations", clip.name);
            const YamlNode& n = map[i];
            if (!n.IsNull()) {
                ExpectMap(n, path);
                CheckKeys(n, path, {"duration", "bones", "slots", "events"});
                if (const YamlNode* b = n.Find("bones"); b && !b->IsNull())
                    ReadBoneTimelines(*b, Join(path, "bones"), data, clip);
                if (const YamlNode* s = n.Find("slots"); s && !s->IsNull())
                    ReadSlotTimelines(*s, Join(path, "slots"), data, clip);
                if (const YamlNode* e = n.Find("events"); e && !e->IsNull()) ReadEvents(*e, Join(path, "events"), clip);
            }
            // Finds the latest time used in the clip. Keys were checked to be in order, so back()
            // is the latest of its timeline. A clip with no keys or events ends up with 0.
            float last = 0.0f;
            for (const auto& t : clip.boneTimelines)
                if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
            for (const auto& t : clip.slotTimelines)
                if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
            for (const auto& e : clip.events) last = std::max(last, e.time);
            clip.duration = last;
            if (!n.IsNull() && n.Find("duration")) {
                const float d = Number(n, "duration", path, 0.0f);
                // With a last key at 1.5, a duration of 2 holds the final pose for another half
                // second, while 1 is refused because Apply clamps to the duration and would never
                // reach that key.
                if (d < last)
                    Fail(*n.Find("duration"), Join(path, "duration"),
                         "the duration is shorter than the last key or event (" + std::to_string(last) + ")");
                clip.duration = d;
            }
            data.animations.push_back(std::move(clip));
        }
    }

    // One bone can produce up to three timelines, one for each kind. Names are resolved to indices
    // here, so Apply does no lookup by name.
    void ReadBoneTimelines(const YamlNode& map, const std::string& path, const SkeletonData& data, SkeletonClip& clip)
    {
        ExpectMap(map, path);
        for (std::size_t i = 0; i < map.Size(); ++i) {
            const std::string& boneName = map.KeyAt(i);
            const std::string bonePath = Join(path, boneName);
            const int bone = data.FindBone(boneName);
            if (bone < 0)
                throw YamlError(map.File(), map.KeyLine(i), map.KeyColumn(i), bonePath,
                                bonePath + ": no bone named '" + boneName + "'");
            const YamlNode& kinds = map[i];
            ExpectMap(kinds, bonePath);
            CheckKeys(kinds, bonePath, {"rotate", "translate", "scale"});
            for (std::size_t k = 0; k < kinds.Size(); ++k) {
                const std::string& kindName = kinds.KeyAt(k);
                const std::string listPath = Join(bonePath, kindName);
                const YamlNode& list = kinds[k];
                ExpectSequence(list, listPath);
                BoneTimeline timeline;
                timeline.bone = bone;
                // CheckKeys let just three names through, so the last branch can only mean scale.
                timeline.kind = kindName == "rotate"      ? BoneTimeline::Kind::Rotate
                                : kindName == "translate" ? BoneTimeline::Kind::Translate
                                                          : BoneTimeline::Kind::Scale;
                // An axis left out of a key must be neutral: 0 where the value is added, 1 where
                // it multiplies. A scale key with only x 2 becomes (2, 1) and leaves scaleY at its
                // setup value.
                const float fallback = timeline.kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
                for (std::size_t j = 0; j < list.Size(); ++j) {
                    const YamlNode& key = list[j];
                    const std::string keyPath = Index(listPath, j);
                    ExpectMap(key, keyPath);
                    BoneTimeline::Key value;
                    if (timeline.kind == BoneTimeline::Kind::Rotate) {
                        CheckKeys(key, keyPath, {"time", "angle", "curve"});
                        // A rotation is carried in x alone; Apply does not use y for this kind.
                        value.x = Number(key, "angle", keyPath, 0.0f);
                    } else {
                        CheckKeys(key, keyPath, {"time", "x", "y", "curve"});
                        value.x = Number(key, "x", keyPath, fallback);
                        value.y = Number(key, "y", keyPath, fallback);
                    }
                    value.time = Time(key, keyPath);
                    value.stepped = Stepped(key, keyPath);
                    timeline.keys.push_back(value);
                }
                CheckOrder(timeline.keys, list, listPath);
                // An empty list is accepted but leaves no timeline, which keeps the rule that
                // Sample gets at least one key.
                if (!timeline.keys.empty()) clip.boneTimelines.push_back(std::move(timeline));
            }
        }
    }

    void ReadSlotTimelines(const YamlNode& map, const std::string& path, const SkeletonData& data, SkeletonClip& clip)
    {
        ExpectMap(map, path);
        for (std::size_t i = 0; i < map.Size(); ++i) {
            const std::string& slotName = map.KeyAt(i);
            const std::string slotPath = Join(path, slotName);
            const int slot = data.FindSlot(slotName);
            if (slot < 0)
                throw YamlError(map.File(), map.KeyLine(i), map.KeyColumn(i), slotPath,
                                slotPath + ": no slot named '" + slotName + "'");
            const YamlNode& kinds = map[i];
            ExpectMap(kinds, slotPath);
            CheckKeys(kinds, slotPath, {"color"});
            const YamlNode* list = kinds.Find("color");
            if (!list) continue;
            const std::string listPath = Join(slotPath, "color");
            ExpectSequence(*list, listPath);
            SlotColorTimeline timeline;
            timeline.slot = slot;
            for (std::size_t j = 0; j < list->Size(); ++j) {
                const YamlNode& key = (*list)[j];
                const std::string keyPath = Index(listPath, j);
                ExpectMap(key, keyPath);
                CheckKeys(key, keyPath, {"time", "color", "curve"});
                SlotColorTimeline::Key value;
                value.time = Time(key, keyPath);
                const YamlNode* c = key.Find("color");
                // The colour has no fallback, unlike the bone values: it replaces the setup
                // colour, so there is no neutral value to assume.
                if (!c) Fail(key, keyPath, "missing key 'color'");
                value.color = Color(*c, Join(keyPath, "color"));
                value.stepped = Stepped(key, keyPath);
                timeline.keys.push_back(value);
            }
            CheckOrder(timeline.keys, *list, listPath);
            if (!timeline.keys.empty()) clip.slotTimelines.push_back(std::move(timeline));
        }
    }

    void ReadEvents(const YamlNode& list, const std::string& path, SkeletonClip& clip)
    {
        ExpectSequence(list, path);
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const YamlNode& n = list[i];
            const std::string at = Index(path, i);
            ExpectMap(n, at);
            CheckKeys(n, at, {"time", "name", "int", "float", "string"});
            AnimationEvent e;
            e.time = Time(n, at);
            e.name = Name(n, "name", at);
            if (const YamlNode* v = n.Find("int"); v && !v->IsNull())
                e.intValue = Convert(*v, Join(at, "int"), [](const YamlNode& x) { return x.AsInt(); });
            e.floatValue = Number(n, "float", at, 0.0f);
            e.stringValue = Text(n, "string", at);
            clip.events.push_back(std::move(e));
        }
        // Events may be written in any order, whereas timeline keys out of order are an error. The
        // sort is stable, so events at the same time keep their order in the source.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
};

} // namespace

// If reading throws, the unique_ptr frees the partly filled data and the caller gets no result.
// The source name is kept because Skeleton::SetSkin quotes it when a skin is unknown.
std::unique_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& source)
{
    const YamlNode root = YamlNode::Parse(text, source);
    auto data = std::make_unique<SkeletonData>();
    data->source_ = source;
    SkelReader().Read(root, *data);
    return data;
}

} // namespace Engine

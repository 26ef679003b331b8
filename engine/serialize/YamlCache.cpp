/*
 * Stores a parsed YAML tree as a compact byte string and restores it without the parser. Encode
 * writes a header with the length and hash of the source text, then the nodes depth first. Decode
 * compares that header with the current text before it reads a node, and gives up at the first
 * read that fails. Writer::Node and Reader::Node must match field for field, as the bytes carry no
 * field names.
 */
#include "engine/serialize/YamlCache.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace Engine {

// Layout, little-endian: "ESYC", version, text length and FNV-1a hash, then the root node. A node is its
// kind, line and column, then a scalar's text, or a sequence's count and items, or a map's count and, per
// entry, its key, the key's line and column, and its value.
struct YamlCacheCodec {
    static constexpr char kMagic[4] = {'E', 'S', 'Y', 'C'};
    // Raise this with any change to the layout or to the numbering of YamlNode::Kind; otherwise
    // Decode would take old caches for current ones.
    static constexpr std::uint32_t kVersion = 1;
    // Deeper than any tree the parser lets through: a damaged file cannot recurse without end.
    static constexpr int kMaxDepth = 256;

    static std::uint64_t Hash(std::string_view text)
    {
        std::uint64_t h = 14695981039346656037ull;
        for (const char c : text) {
            // char may be signed. Without the cast a byte such as 0xC3 would be sign-extended and
            // change the upper bits too, so the hash would differ between platforms.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return h;
    }

    struct Writer {
        std::string out;
        // Callers cast to a fixed-width type first, so the stored size does not depend on the
        // platform's int or size_t.
        template <class T> void Put(T v)
        {
            char bytes[sizeof(T)];
            std::memcpy(bytes, &v, sizeof(T));
            out.append(bytes, sizeof(T));
        }
        // The length goes first, so the text may hold any byte and needs no terminator.
        void Text(const std::string& s)
        {
            Put(static_cast<std::uint32_t>(s.size()));
            out += s;
        }
        // The file name is not stored: Decode gets it from its caller and gives it to each node.
        void Node(const YamlNode& n)
        {
            Put(static_cast<std::uint8_t>(n.kind_));
            Put(static_cast<std::int32_t>(n.line_));
            Put(static_cast<std::int32_t>(n.column_));
            switch (n.kind_) {
            case YamlNode::Kind::Null: break;
            case YamlNode::Kind::Scalar: Text(n.scalar_); break;
            case YamlNode::Kind::Sequence:
                Put(static_cast<std::uint32_t>(n.items_.size()));
                for (const YamlNode& item : n.items_) Node(item);
                break;
            case YamlNode::Kind::Map:
                Put(static_cast<std::uint32_t>(n.items_.size()));
                // A map keeps its keys, their positions and its values in three vectors that share
                // one index.
                for (std::size_t i = 0; i < n.items_.size(); ++i) {
                    Text(n.keys_[i]);
                    Put(static_cast<std::int32_t>(n.keyMarks_[i].first));
                    Put(static_cast<std::int32_t>(n.keyMarks_[i].second));
                    Node(n.items_[i]);
                }
                break;
            }
        }
    };

    // Consumes the input from the front, so "in" is always what is left. After a false result the
    // node is only partly filled and must be thrown away.
    struct Reader {
        std::string_view in;
        std::shared_ptr<const std::string> file;
        template <class T> bool Get(T& v)
        {
            if (in.size() < sizeof(T)) return false;
            // Copied with memcpy because a value can start at any offset, aligned for its type or
            // not.
            std::memcpy(&v, in.data(), sizeof(T));
            in.remove_prefix(sizeof(T));
            return true;
        }
        bool Text(std::string& s)
        {
            std::uint32_t size = 0;
            if (!Get(size) || in.size() < size) return false;
            s.assign(in.data(), size);
            in.remove_prefix(size);
            return true;
        }
        // Each entry takes some bytes, so a count larger than what is left is damage, not a reason to reserve.
        bool Count(std::uint32_t& n) { return Get(n) && n <= in.size(); }
        bool Node(YamlNode& n, int depth)
        {
            std::uint8_t kind = 0;
            std::int32_t line = 0, column = 0;
            if (depth > kMaxDepth || !Get(kind) || !Get(line) || !Get(column)) return false;
            // Tested before the cast, so a damaged byte cannot become a kind the switch does not
            // know. This relies on Map having the highest value in the enum.
            if (kind > static_cast<std::uint8_t>(YamlNode::Kind::Map)) return false;
            n.kind_ = static_cast<YamlNode::Kind>(kind);
            n.line_ = line;
            n.column_ = column;
            n.file_ = file;
            std::uint32_t count = 0;
            switch (n.kind_) {
            case YamlNode::Kind::Null: return true;
            case YamlNode::Kind::Scalar: return Text(n.scalar_);
            case YamlNode::Kind::Sequence:
                if (!Count(count)) return false;
                n.items_.resize(count);
                for (YamlNode& item : n.items_)
                    if (!Node(item, depth + 1)) return false;
                return true;
            case YamlNode::Kind::Map:
                if (!Count(count)) return false;
                // All three vectors need the same length, since YamlNode::Find uses an index from
                // keys_ in items_.
                n.items_.resize(count);
                n.keys_.resize(count);
                n.keyMarks_.resize(count);
                for (std::uint32_t i = 0; i < count; ++i) {
                    std::int32_t keyLine = 0, keyColumn = 0;
                    if (!Text(n.keys_[i]) || !Get(keyLine) || !Get(keyColumn) || !Node(n.items_[i], depth + 1)) return false;
                    n.keyMarks_[i] = {keyLine, keyColumn};
                }
                return true;
            }
            return false;
        }
    };
};

namespace YamlCache {

std::string Encode(const YamlNode& root, std::string_view text)
{
    YamlCacheCodec::Writer w;
    w.out.append(YamlCacheCodec::kMagic, sizeof YamlCacheCodec::kMagic);
    w.Put(YamlCacheCodec::kVersion);
    w.Put(static_cast<std::uint64_t>(text.size()));
    w.Put(YamlCacheCodec::Hash(text));
    w.Node(root);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // buffer would be copied.
    return std::move(w.out);
}

bool Decode(std::string_view cache, std::string_view text, const std::string& file, YamlNode& out)
{
    YamlCacheCodec::Reader r{cache, nullptr};
    std::uint32_t version = 0;
    std::uint64_t size = 0, hash = 0;
    // The length is tested first so that memcmp does not read past the end of a short cache.
    if (cache.size() < sizeof YamlCacheCodec::kMagic ||
        std::memcmp(cache.data(), YamlCacheCodec::kMagic, sizeof YamlCacheCodec::kMagic) != 0)
        return false;
    r.in.remove_prefix(sizeof YamlCacheCodec::kMagic);
    if (!r.Get(version) || version != YamlCacheCodec::kVersion || !r.Get(size) || !r.Get(hash)) return false;
    // The lengths are compared first, so a text of another size is turned away without being
    // hashed.
    if (size != text.size() || hash != YamlCacheCodec::Hash(text)) return false;
    r.file = std::make_shared<const std::string>(file);
    // Reads into a local tree, so a cache that turns out damaged halfway leaves "out" as it was.
    YamlNode root;
    // Bytes left over after the root node also count as damage.
    if (!r.Node(root, 0) || !r.in.empty()) return false;
    out = std::move(root);
    return true;
}

std::filesystem::path PathFor(const std::filesystem::path& file)
{
    // The extension is kept, so "a.yaml" and "a.yml" get separate caches: "levels/town.yaml" gives
    // "levels/.town.yaml.ycache".
    return file.parent_path() / ("." + file.filename().string() + ".ycache");
}

} // namespace YamlCache
} // namespace Engine

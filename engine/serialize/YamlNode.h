#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A read-only YAML tree that game code can walk without the YAML library's headers.
/// Every node remembers its file and 1-based line and column, so errors can name them.
/// Parsing rejects duplicate keys (the library would keep both silently) and keys that
/// are not plain values.
class YamlNode {
public:
    enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };

    /// A null node without a position.
    YamlNode() = default;

    /// Parses the first document of `text`; `file` names it in messages ("Levels/level1.asset").
    /// Throws YamlError with the line and column of the fault.
    static YamlNode Parse(std::string_view text, std::string file = {});

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsSequence() const { return kind_ == Kind::Sequence; }
    bool IsMap() const { return kind_ == Kind::Map; }

    /// The text of a scalar ("" for other kinds).
    const std::string& Scalar() const { return scalar_; }

    /// Entries of a sequence or map (0 for scalars and null).
    std::size_t Size() const { return items_.size(); }
    /// Element `index` of a sequence, or the value of entry `index` of a map.
    const YamlNode& operator[](std::size_t index) const;
    /// Key of map entry `index`, and where it stands.
    const std::string& KeyAt(std::size_t index) const;
    int KeyLine(std::size_t index) const;
    int KeyColumn(std::size_t index) const;

    /// The value under `key` in a map, or nullptr (also for other kinds).
    const YamlNode* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    /// The value under `key`; a missing key throws YamlError naming the file, this map's
    /// position and the key.
    const YamlNode& Get(std::string_view key) const;

    /// Value conversions; a wrong kind or text throws YamlError at this node.
    std::string AsString() const;
    bool AsBool() const;
    std::int32_t AsInt() const;
    float AsFloat() const;

    /// The value under `key` converted, or `fallback` when the key is absent or null.
    std::string StringOr(std::string_view key, std::string fallback) const;
    bool BoolOr(std::string_view key, bool fallback) const;
    std::int32_t IntOr(std::string_view key, std::int32_t fallback) const;
    float FloatOr(std::string_view key, float fallback) const;

    const std::string& File() const;
    /// 1-based; 0 for a node made in code.
    int Line() const { return line_; }
    int Column() const { return column_; }
    /// "file:line:column", for messages.
    std::string Where() const;

    /// Throws YamlError at this node with `what` (and the key path it is about, if any).
    [[noreturn]] void Fail(const std::string& what, const std::string& key = {}) const;

private:
    friend struct YamlNodeBuilder;
    friend struct YamlCacheCodec;

    Kind kind_ = Kind::Null;
    int line_ = 0;
    int column_ = 0;
    std::string scalar_;
    std::vector<YamlNode> items_;
    std::vector<std::string> keys_;
    std::vector<std::pair<int, int>> keyMarks_;
    std::shared_ptr<const std::string> file_;
};

} // namespace Engine

#include "engine/serialize/YamlNode.h"

#include "engine/serialize/ValueText.h"
#include "engine/serialize/YamlError.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>

namespace Engine {

namespace {
// Aliases can make a tree that refers to itself; real data is never this deep.
constexpr int kMaxDepth = 200;
// Without aliases a text cannot hold more nodes than bytes; aliases may add this many on top.
constexpr std::size_t kAliasNodeAllowance = 100000;

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}
} // namespace

struct YamlNodeBuilder {
    std::string_view text;
    std::shared_ptr<const std::string> file;
    mutable std::size_t nodeBudget = 0;

    [[noreturn]] void Fail(const YAML::Mark& mark, const std::string& what) const
    {
        throw YamlError(*file, mark.line + 1, mark.column + 1, {}, what);
    }

    // yaml-cpp accepts a quoted scalar that runs to the end of the text when the text ends in
    // a line break; find the closing quote ourselves.
    void CheckQuoteClosed(const YAML::Mark& mark) const
    {
        if (mark.pos < 0 || static_cast<std::size_t>(mark.pos) >= text.size()) return;
        const char quote = text[static_cast<std::size_t>(mark.pos)];
        if (quote != '"' && quote != '\'') return;
        for (std::size_t i = static_cast<std::size_t>(mark.pos) + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (quote == '"' && c == '\\') {
                ++i;
            } else if (c == quote) {
                if (quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                return;
            }
        }
        Fail(mark, std::string("unterminated quoted text (missing closing ") + quote + ")");
    }

    YamlNode Build(const YAML::Node& source, int depth) const
    {
        if (depth > kMaxDepth)
            Fail(source.Mark(),
                 "nesting too deep: more than " + std::to_string(kMaxDepth) + " levels (an alias that contains itself?)");
        // A few hundred bytes of nested aliases would otherwise expand to billions of nodes.
        if (nodeBudget == 0)
            Fail(source.Mark(),
                 "alias expansion makes more than " + std::to_string(text.size() + kAliasNodeAllowance) + " nodes");
        --nodeBudget;
        YamlNode node;
        node.file_ = file;
        const YAML::Mark mark = source.Mark();
        node.line_ = mark.line >= 0 ? mark.line + 1 : 0;
        node.column_ = mark.column >= 0 ? mark.column + 1 : 0;
        switch (source.Type()) {
        case YAML::NodeType::Scalar:
            CheckQuoteClosed(mark);
            node.kind_ = YamlNode::Kind::Scalar;
            node.scalar_ = source.Scalar();
            break;
        case YAML::NodeType::Sequence:
            node.kind_ = YamlNode::Kind::Sequence;
            node.items_.reserve(source.size());
            for (const YAML::Node& element : source) node.items_.push_back(Build(element, depth + 1));
            break;
        case YAML::NodeType::Map:
            node.kind_ = YamlNode::Kind::Map;
            node.items_.reserve(source.size());
            for (auto it = source.begin(); it != source.end(); ++it) {
                // The iterator hands out a temporary pair: copy the node handles out of it.
                const YAML::Node key = it->first;
                const YAML::Node value = it->second;
                if (!key.IsScalar()) Fail(key.Mark(), "a key must be a plain value");
                CheckQuoteClosed(key.Mark());
                const std::string& name = key.Scalar();
                for (std::size_t i = 0; i < node.keys_.size(); ++i)
                    if (node.keys_[i] == name)
                        Fail(key.Mark(),
                             "duplicate key '" + name + "' (first at line " + std::to_string(node.keyMarks_[i].first) + ")");
                node.keys_.push_back(name);
                node.keyMarks_.emplace_back(key.Mark().line + 1, key.Mark().column + 1);
                node.items_.push_back(Build(value, depth + 1));
                // An empty value has no place of its own; its key is where the author looks.
                if (node.items_.back().IsNull()) {
                    node.items_.back().line_ = node.keyMarks_.back().first;
                    node.items_.back().column_ = node.keyMarks_.back().second;
                }
            }
            break;
        case YAML::NodeType::Null:
        case YAML::NodeType::Undefined: break;
        }
        return node;
    }
};

YamlNode YamlNode::Parse(std::string_view text, std::string file)
{
    YamlNodeBuilder builder{text, std::make_shared<const std::string>(std::move(file)), text.size() + kAliasNodeAllowance};
    // YAML has no NUL character; the parser would quietly turn one into another byte.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        const auto lineStart = text.rfind('\n', nul);
        const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        YAML::Mark mark;
        mark.pos = static_cast<int>(nul);
        mark.line = static_cast<int>(line);
        mark.column = static_cast<int>(lineStart == std::string_view::npos ? nul : nul - lineStart - 1);
        builder.Fail(mark, "a NUL byte (not text)");
    }
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::DeepRecursion& e) {
        builder.Fail(e.mark, "nesting too deep: more than " + std::to_string(e.depth()) + " levels");
    } catch (const YAML::Exception& e) {
        builder.Fail(e.mark, e.msg);
    }
    try {
        YamlNode node = builder.Build(root, 0);
        if (node.line_ == 0) node.line_ = node.column_ = 1;
        return node;
    } catch (const YAML::Exception& e) {
        builder.Fail(e.mark, e.msg);
    }
}

const YamlNode& YamlNode::operator[](std::size_t index) const
{
    if (index >= items_.size())
        Fail("entry " + std::to_string(index) + " is out of range (" + std::to_string(items_.size()) + " entries)");
    return items_[index];
}

const std::string& YamlNode::KeyAt(std::size_t index) const { return index < keys_.size() ? keys_[index] : EmptyString(); }

int YamlNode::KeyLine(std::size_t index) const { return index < keyMarks_.size() ? keyMarks_[index].first : 0; }

int YamlNode::KeyColumn(std::size_t index) const { return index < keyMarks_.size() ? keyMarks_[index].second : 0; }

const YamlNode* YamlNode::Find(std::string_view key) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

const YamlNode& YamlNode::Get(std::string_view key) const
{
    if (const YamlNode* found = Find(key)) return *found;
    if (!IsMap() && !IsNull()) Fail("expected a map with key '" + std::string(key) + "'", std::string(key));
    Fail("missing key '" + std::string(key) + "'", std::string(key));
}

std::string YamlNode::AsString() const
{
    if (IsNull()) return {};
    if (!IsScalar()) Fail("expected a text");
    return scalar_;
}

bool YamlNode::AsBool() const
{
    bool value = false;
    if (!IsScalar() || !ValueText::ParseBool(scalar_, value)) Fail("expected true or false");
    return value;
}

std::int32_t YamlNode::AsInt() const
{
    std::int32_t value = 0;
    bool outOfRange = false;
    if (!IsScalar() || !ValueText::ParseInt32(scalar_, value, outOfRange))
        Fail(outOfRange ? "integer " + scalar_ + " is out of the 32-bit range" : "expected an integer");
    return value;
}

float YamlNode::AsFloat() const
{
    float value = 0.0f;
    if (!IsScalar() || !ValueText::ParseFloat(scalar_, value)) Fail("expected a number");
    return value;
}

std::string YamlNode::StringOr(std::string_view key, std::string fallback) const
{
    const YamlNode* n = Find(key);
    return n && !n->IsNull() ? n->AsString() : fallback;
}

bool YamlNode::BoolOr(std::string_view key, bool fallback) const
{
    const YamlNode* n = Find(key);
    return n && !n->IsNull() ? n->AsBool() : fallback;
}

std::int32_t YamlNode::IntOr(std::string_view key, std::int32_t fallback) const
{
    const YamlNode* n = Find(key);
    return n && !n->IsNull() ? n->AsInt() : fallback;
}

float YamlNode::FloatOr(std::string_view key, float fallback) const
{
    const YamlNode* n = Find(key);
    return n && !n->IsNull() ? n->AsFloat() : fallback;
}

const std::string& YamlNode::File() const { return file_ ? *file_ : EmptyString(); }

std::string YamlNode::Where() const { return YamlError::Where(File(), line_, column_); }

void YamlNode::Fail(const std::string& what, const std::string& key) const
{
    throw YamlError(File(), line_, column_, key, what);
}

} // namespace Engine

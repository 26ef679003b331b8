#include "engine/serialize/YamlNode.h"

#include "engine/serialize/ValueText.h"
#include "engine/serialize/YamlError.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <sstream>

namespace Engine {

namespace {
// Aliases can make a tree that refers to itself; real data is never this deep.
constexpr int kMaxDepth = 200;
// Without aliases a text cannot hold more nodes than bytes; aliases may add this many on top.
constexpr std::size_t kAliasNodeAllowance = 100000;

// Gives the functions that return a reference something lasting to refer to when there is no
// value.
const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}
} // namespace

// Builds the tree straight from the parser's events: the library's own node graph (shared, reference
// counted, a map per node) would cost more than the parse itself. Faults of the tree (keys, quotes,
// depth, alias expansion) are kept until the parser has read the whole document, so a syntax error
// anywhere in it is still the one reported, as it is the first thing an author must mend.
struct YamlNodeBuilder final : YAML::EventHandler {
    std::string_view text;
    std::shared_ptr<const std::string> file;
    std::size_t nodeBudget = 0;

    struct Open {
        YamlNode node;
        YAML::anchor_t anchor = 0;
        bool haveKey = false; // a map's key is read, its value not yet
    };
    struct Anchored {
        YamlNode node;
        std::size_t nodes = 0;
        int height = 0;
        bool complete = false;
        YAML::Mark start; // where it begins, while it is being read
    };
    std::vector<Open> open;
    std::vector<Anchored> anchors; // by the parser's anchor number, from 1
    YamlNode root;
    bool haveRoot = false;
    // The first fault of the tree, thrown once the parser is done.
    bool failed = false;
    YAML::Mark failMark;
    std::string failWhat;

    [[noreturn]] void Fail(const YAML::Mark& mark, const std::string& what) const
    {
        // yaml-cpp counts from 0 and uses -1 for no position, so adding 1 gives 1-based numbers,
        // or 0 for unknown, which YamlError leaves out of the message.
        throw YamlError(*file, mark.line + 1, mark.column + 1, {}, what);
    }
    void Defer(const YAML::Mark& mark, std::string what)
    {
        if (failed) return;
        failed = true;
        failMark = mark;
        failWhat = std::move(what);
    }
    void ThrowDeferred() const
    {
        if (failed) Fail(failMark, failWhat);
    }

    // yaml-cpp accepts a quoted scalar that runs to the end of the text when the text ends in
    // a line break; find the closing quote ourselves.
    bool QuoteClosed(const YAML::Mark& mark) const
    {
        if (mark.pos < 0 || static_cast<std::size_t>(mark.pos) >= text.size()) return true;
        const char quote = text[static_cast<std::size_t>(mark.pos)];
        if (quote != '"' && quote != '\'') return true;
        for (std::size_t i = static_cast<std::size_t>(mark.pos) + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (quote == '"' && c == '\\') {
                ++i;
            } else if (c == quote) {
                if (quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                return true;
            }
        }
        return false;
    }

    static std::string TooDeep()
    {
        return "nesting too deep: more than " + std::to_string(kMaxDepth) + " levels (an alias that contains itself?)";
    }
    std::string TooManyNodes() const
    {
        return "alias expansion makes more than " + std::to_string(text.size() + kAliasNodeAllowance) + " nodes";
    }
    bool InKeyPlace() const { return !open.empty() && open.back().node.IsMap() && !open.back().haveKey; }

    // A node begins at the current depth: false when it must not be built.
    bool Begin(const YAML::Mark& mark, std::size_t nodes, int height)
    {
        if (failed) return false;
        if (static_cast<int>(open.size()) + height - 1 > kMaxDepth) {
            Defer(mark, TooDeep());
            return false;
        }
        // A few hundred bytes of nested aliases would otherwise expand to billions of nodes.
        if (nodes > nodeBudget) {
            Defer(mark, TooManyNodes());
            return false;
        }
        nodeBudget -= nodes;
        return true;
    }
    static YamlNode At(const YAML::Mark& mark, YamlNode::Kind kind, std::shared_ptr<const std::string> file)
    {
        YamlNode node;
        node.file_ = std::move(file);
        node.kind_ = kind;
        node.line_ = mark.line >= 0 ? mark.line + 1 : 0;
        node.column_ = mark.column >= 0 ? mark.column + 1 : 0;
        return node;
    }
    static void Measure(const YamlNode& node, std::size_t& nodes, int& height, int depth)
    {
        ++nodes;
        height = std::max(height, depth);
        for (const YamlNode& item : node.items_) Measure(item, nodes, height, depth + 1);
    }
    void Remember(YAML::anchor_t anchor, const YamlNode& node)
    {
        if (anchor == 0) return;
        if (anchors.size() <= anchor) anchors.resize(anchor + 1);
        Anchored& a = anchors[anchor];
        a.node = node;
        a.nodes = 0;
        a.height = 0;
        Measure(node, a.nodes, a.height, 1);
        a.complete = true;
    }
    // A finished node goes to its parent: a sequence's element, a map's key or value, or the root.
    void Place(YamlNode&& node, const YAML::Mark& mark)
    {
        if (open.empty()) {
            root = std::move(node);
            haveRoot = true;
            return;
        }
        Open& parent = open.back();
        if (parent.node.IsSequence()) {
            parent.node.items_.push_back(std::move(node));
            return;
        }
        if (!parent.haveKey) {
            if (!node.IsScalar()) return Defer(mark, "a key must be a plain value");
            YamlNode& map = parent.node;
            for (std::size_t i = 0; i < map.keys_.size(); ++i)
                if (map.keys_[i] == node.scalar_)
                    return Defer(mark, "duplicate key '" + node.scalar_ + "' (first at line " +
                                           std::to_string(map.keyMarks_[i].first) + ")");
            map.keys_.push_back(std::move(node.scalar_));
            map.keyMarks_.emplace_back(mark.line + 1, mark.column + 1);
            parent.haveKey = true;
            return;
        }
        parent.node.items_.push_back(std::move(node));
        // An empty value has no place of its own; its key is where the author looks.
        if (parent.node.items_.back().IsNull()) {
            parent.node.items_.back().line_ = parent.node.keyMarks_.back().first;
            parent.node.items_.back().column_ = parent.node.keyMarks_.back().second;
        }
        parent.haveKey = false;
    }
    void Leaf(const YAML::Mark& mark, YAML::anchor_t anchor, YamlNode&& node)
    {
        Remember(anchor, node);
        Place(std::move(node), mark);
    }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        if (!Begin(mark, 1, 1)) return;
        if (InKeyPlace()) return Defer(mark, "a key must be a plain value");
        Leaf(mark, anchor, At(mark, YamlNode::Kind::Null, file));
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& value) override
    {
        if (!Begin(mark, 1, 1)) return;
        if (!QuoteClosed(mark)) {
            const char quote = text[static_cast<std::size_t>(mark.pos)];
            return Defer(mark, std::string("unterminated quoted text (missing closing ") + quote + ")");
        }
        YamlNode node = At(mark, YamlNode::Kind::Scalar, file);
        node.scalar_ = value;
        Leaf(mark, anchor, std::move(node));
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        if (failed) return;
        // An alias of a node still being read is the node inside itself: it would never end.
        if (anchor >= anchors.size()) return Defer(mark, TooDeep());
        if (!anchors[anchor].complete) return Defer(anchors[anchor].start, TooDeep());
        const Anchored& a = anchors[anchor];
        if (!Begin(mark, a.nodes, a.height)) return;
        Place(YamlNode(a.node), mark);
    }
    void Start(const YAML::Mark& mark, YAML::anchor_t anchor, YamlNode::Kind kind)
    {
        if (!Begin(mark, 1, 1)) return;
        if (InKeyPlace()) return Defer(mark, "a key must be a plain value");
        if (anchor != 0) {
            if (anchors.size() <= anchor) anchors.resize(anchor + 1);
            anchors[anchor].complete = false;
            anchors[anchor].start = mark;
        }
        open.push_back(Open{At(mark, kind, file), anchor, false});
    }
    void End()
    {
        if (failed) return;
        Open done = std::move(open.back());
        open.pop_back();
        const YAML::Mark mark = MarkOf(done.node);
        Remember(done.anchor, done.node);
        Place(std::move(done.node), mark);
    }
    static YAML::Mark MarkOf(const YamlNode& node)
    {
        YAML::Mark mark;
        mark.line = node.line_ - 1;
        mark.column = node.column_ - 1;
        return mark;
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override
    {
        Start(mark, anchor, YamlNode::Kind::Sequence);
    }
    void OnSequenceEnd() override { End(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, YAML::EmitterStyle::value) override
    {
        Start(mark, anchor, YamlNode::Kind::Map);
    }
    void OnMapEnd() override { End(); }
};

YamlNode YamlNode::Parse(std::string_view text, std::string file)
{
    YamlNodeBuilder builder;
    builder.text = text;
    builder.file = std::make_shared<const std::string>(std::move(file));
    builder.nodeBudget = text.size() + kAliasNodeAllowance;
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
    try {
        std::istringstream stream{std::string(text)};
        YAML::Parser parser(stream);
        parser.HandleNextDocument(builder);
    } catch (const YAML::DeepRecursion& e) {
        builder.Fail(e.mark, "nesting too deep: more than " + std::to_string(e.depth()) + " levels");
    } catch (const YAML::Exception& e) {
        builder.Fail(e.mark, e.msg);
    }
    builder.ThrowDeferred();
    YamlNode node = builder.haveRoot ? std::move(builder.root) : YamlNode();
    node.file_ = builder.file;
    if (node.line_ == 0) node.line_ = node.column_ = 1;
    return node;
}

// Works for lists and maps alike; for a map it returns the value whose key is KeyAt(index).
const YamlNode& YamlNode::operator[](std::size_t index) const
{
    if (index >= items_.size())
        Fail("entry " + std::to_string(index) + " is out of range (" + std::to_string(items_.size()) + " entries)");
    return items_[index];
}

const std::string& YamlNode::KeyAt(std::size_t index) const { return index < keys_.size() ? keys_[index] : EmptyString(); }

int YamlNode::KeyLine(std::size_t index) const { return index < keyMarks_.size() ? keyMarks_[index].first : 0; }

int YamlNode::KeyColumn(std::size_t index) const { return index < keyMarks_.size() ? keyMarks_[index].second : 0; }

// A linear search in text order. Returns nullptr for a missing key, while a key with an empty
// value yields a null node, so callers often need to test both. Lists and scalars have no keys and
// also give nullptr.
const YamlNode* YamlNode::Find(std::string_view key) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

// A null node is treated like an empty map, so it reports a missing key and not a wrong kind of
// value.
const YamlNode& YamlNode::Get(std::string_view key) const
{
    if (const YamlNode* found = Find(key)) return *found;
    if (!IsMap() && !IsNull()) Fail("expected a map with key '" + std::string(key) + "'", std::string(key));
    Fail("missing key '" + std::string(key) + "'", std::string(key));
}

// An empty value reads as empty text, whereas AsBool, AsInt and AsFloat reject it.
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

// In this and the next three methods the fallback covers only a missing key or an empty value. A
// value of the wrong kind still throws, so a typing mistake is not hidden by the default.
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

// Raises the error at this node's own position; `key` is passed on for callers that want to know
// which field was concerned.
void YamlNode::Fail(const std::string& what, const std::string& key) const
{
    throw YamlError(File(), line_, column_, key, what);
}

} // namespace Engine

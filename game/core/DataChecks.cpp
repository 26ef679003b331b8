/*
 * Compares values with inclusive bounds given by the caller and turns the first bad one into an
 * error that points into the source file. Enter pushes a name and an optional index onto parts_,
 * and the returned Scope pops it when destroyed, so parts_ mirrors the place being checked. A
 * Scope must therefore stay alive while its keys are checked, and scopes must end in reverse order
 * of entry. A broken bound ends in Fail, which joins parts_ and the key into a path and walks the
 * same parts through the parsed file.
 */
#include "game/core/DataChecks.h"

#include "engine/resources/Resources.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"

#include <cmath>
#include <exception>
#include <fmt/format.h>

namespace Vellox {

namespace {

std::string Number(float value) { return fmt::format("{}", value); }

} // namespace

DataChecks::DataChecks(const Engine::DataAsset& asset)
    : path_(asset.Path()), extension_(".asset"), fallbackName_(asset.Name())
{
}

DataChecks::Scope DataChecks::Enter(std::string_view name)
{
    // Index -1 marks a part that is a plain key, not an element of a sequence.
    parts_.push_back(Part{std::string(name), -1});
    return Scope(*this);
}

DataChecks::Scope DataChecks::Enter(std::string_view name, std::size_t index)
{
    parts_.push_back(Part{std::string(name), static_cast<std::ptrdiff_t>(index)});
    return Scope(*this);
}

void DataChecks::Int(std::string_view key, std::int64_t value, std::int64_t min, std::int64_t max)
{
    if (value < min || value > max) Fail(key, fmt::format("{} is out of range (it may be {} to {})", value, min, max));
}

void DataChecks::Float(std::string_view key, float value, float min, float max)
{
    // NaN compares false with both bounds, so the range test below would let it through; this test
    // has to stay separate.
    if (!std::isfinite(value)) Fail(key, Number(value) + " is not a finite number");
    if (value < min || value > max) Fail(key, fmt::format("{} is out of range (it may be {} to {})", value, min, max));
}

void DataChecks::Vector(std::string_view key, const float* values, int count, float min, float max)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) Fail(key, fmt::format("component {} ({}) is not a finite number", i, values[i]));
        if (values[i] < min || values[i] > max)
            Fail(key, fmt::format("component {} ({}) is out of range (it may be {} to {})", i, values[i], min, max));
    }
}

void DataChecks::Text(std::string_view key, const std::string& value, std::size_t minLength, std::size_t maxLength)
{
    if (value.size() < minLength)
        Fail(key,
             minLength == 1 ? std::string("must not be empty") : fmt::format("needs at least {} characters", minLength));
    if (value.size() > maxLength) Fail(key, fmt::format("is {} characters long (at most {})", value.size(), maxLength));
}

void DataChecks::Count(std::string_view key, std::size_t count, std::size_t min, std::size_t max)
{
    if (count < min || count > max) Fail(key, fmt::format("has {} entries (it may have {} to {})", count, min, max));
}

std::string DataChecks::KeyPath(std::string_view key) const
{
    std::string path;
    for (const Part& part : parts_) {
        if (!part.name.empty()) {
            if (!path.empty()) path += '.';
            path += part.name;
        }
        // The index follows its name without a dot, and an empty name adds nothing: parts {"rows",
        // 1} and {"", 2} give "rows[1][2]".
        if (part.index >= 0) path += '[' + std::to_string(part.index) + ']';
    }
    if (!key.empty()) {
        if (!path.empty()) path += '.';
        path += key;
    }
    return path;
}

void DataChecks::Fail(std::string_view key, const std::string& what) const
{
    const std::string keyPath = KeyPath(key);
    const std::string file = path_.empty() ? fallbackName_ : path_ + extension_;
    int line = 0;
    int column = 0;
    // The line is looked up only now: the file is parsed once more, to point at the value.
    try {
        if (!path_.empty() && Engine::Resources::IsOpen() && Engine::Resources::Instance().Exists(path_, extension_)) {
            const Engine::YamlNode root = Engine::Resources::Instance().ParseYaml(path_, extension_);
            const Engine::YamlNode* node = &root;
            // Moves to the next node only when there is one, so after a miss node still points at
            // the deepest part found and the error shows the line of that enclosing node.
            auto step = [&](const Engine::YamlNode* next) {
                if (!next) return false;
                node = next;
                return true;
            };
            bool found = true;
            for (const Part& part : parts_) {
                if (found && !part.name.empty()) found = step(node->Find(part.name));
                if (found && part.index >= 0)
                    found = node->IsSequence() && static_cast<std::size_t>(part.index) < node->Size() &&
                            step(&(*node)[static_cast<std::size_t>(part.index)]);
            }
            // A missing key leaves the position on its parent, which is where a reader would look
            // for it.
            if (found && !key.empty()) step(node->Find(key));
            line = node->Line();
            column = node->Column();
        }
    } catch (const std::exception&) {
        // Without a readable file the message still names the file and the key.
    }
    // Line and column are still 0 when the file could not be looked up or parsed.
    throw Engine::YamlError(file, line, column, keyPath, keyPath + ": " + what);
}

} // namespace Vellox

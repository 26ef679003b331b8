#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

/// A YAML text that cannot be read: parse errors, wrong kinds of values, missing required
/// keys, duplicate keys, unknown type names. The message is "file:line:column: what" (1-based;
/// without line and column when there is no position).
class YamlError : public std::runtime_error {
public:
    YamlError(std::string file, int line, int column, std::string key, const std::string& what);

    const std::string& File() const { return file_; }
    /// 1-based; 0 when unknown.
    int Line() const { return line_; }
    int Column() const { return column_; }
    /// The field's key path ("settings.length"), or "" when the error is not about a key.
    const std::string& Key() const { return key_; }
    /// The message without the position.
    const std::string& Detail() const { return detail_; }

    /// "file:line:column" (or "file" without a position).
    static std::string Where(const std::string& file, int line, int column);

private:
    std::string file_;
    int line_;
    int column_;
    std::string key_;
    std::string detail_;
};

} // namespace Engine

/*
 * Builds the exception for unreadable YAML, with the position in front of the message and the
 * parts kept separately.
 */
#include "engine/serialize/YamlError.h"

namespace Engine {

// The base class is initialised before the members, so Where reads the file name before it is
// moved away.
YamlError::YamlError(std::string file, int line, int column, std::string key, const std::string& what)
    : std::runtime_error(Where(file, line, column) + ": " + what), file_(std::move(file)), line_(line), column_(column),
      key_(std::move(key)), detail_(what)
{
}

std::string YamlError::Where(const std::string& file, int line, int column)
{
    std::string where = file.empty() ? std::string("<text>") : file;
    // Without a line the column is dropped too: ("a.yaml", 0, 4) gives "a.yaml".
    if (line > 0) {
        where += ':' + std::to_string(line);
        if (column > 0) where += ':' + std::to_string(column);
    }
    return where;
}

} // namespace Engine

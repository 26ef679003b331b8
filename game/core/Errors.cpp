/*
 * Builds the two exception texts by placing the key, unescaped, between single quotes.
 */
#include "game/core/Errors.h"

namespace Vellox {

std::string MissingKeyMessage(const std::string& key) { return "The key '" + key + "' is not present."; }

std::string DuplicateKeyMessage(const std::string& key) { return "An entry with the key '" + key + "' already exists."; }

} // namespace Vellox

#pragma once

namespace Vellox::Settings {

// Marks event records for the authoring editor; nothing at run time.
struct RenamableLabelAttribute {};

} // namespace Vellox::Settings

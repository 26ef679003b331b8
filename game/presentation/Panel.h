#pragma once
#include "game/presentation/Presentation.h"

namespace Vellox::Panels {

// A strip of the interface visible on some screens; panels raise no events of their own.
class Panel : public Presentations::Presentation {};

} // namespace Vellox::Panels

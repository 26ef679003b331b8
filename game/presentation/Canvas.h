#pragma once
#include "game/presentation/Node.h"

namespace Vellox::Entities {

// The entity of the interface canvas object; every presentation is parented under it.
class Canvas : public Node {};

} // namespace Vellox::Entities

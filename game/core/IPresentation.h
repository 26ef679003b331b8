#pragma once

namespace Vellox::Presentations {

// What the scene set-up needs of a presentation (screen, popup, panel): its drawing order among
// the others. The framework's Presentation implements it.
class IPresentation {
public:
    virtual ~IPresentation() = default;
    virtual int GetOrderInParent() const = 0;
};

} // namespace Vellox::Presentations

#pragma once

namespace Engine {

/// Hears that something changed in the subtree of the object it listens to: a placement, an activation, a
/// component enabled, added or destroyed, a child added, moved or removed, or a component's own report
/// (Component::NotifyTreeChanged). A canvas listens this way to rebuild only after a change.
class TreeListener {
public:
    virtual void OnTreeChanged() = 0;

protected:
    ~TreeListener() = default;
};

} // namespace Engine

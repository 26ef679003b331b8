#pragma once

namespace Engine {

class Component;

/// Hears that something changed in the subtree of the object it listens to: a placement, an activation, a
/// component enabled, added or destroyed, a child added, moved or removed, or a component's own report
/// (Component::NotifyTreeChanged). A canvas listens this way to rebuild only after a change.
class TreeListener {
public:
    virtual void OnTreeChanged() = 0;
    /// `component` changed only what it draws itself (not its placement, its size or what the pointer hits). A
    /// listener that can redraw just that component says so here; by default it is any other change.
    virtual void OnDrawingChanged(Component& /*component*/) { OnTreeChanged(); }

protected:
    ~TreeListener() = default;
};

} // namespace Engine

/*
 * Turns raw pointer actions into enter, exit, down, up, move and click callbacks on interface
 * objects. An action's position is brought into main canvas units and raycast through the root
 * canvases, then the walk up from the hit graphic finds the nearest object with an active handler.
 * Hover is settled before any press, move or release is delivered. Slots keep raw graphic and
 * object pointers between actions, so stored targets pass through Valid before use, and
 * ForgetGraphic has to run before a graphic's memory goes away.
 */
#include "engine/ui/EventSystem.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

// Plain storage (no destructor), so graphics freed during static destruction still find it valid.
constexpr int kMaxSystems = 8;
// Filled in creation order without gaps; entries from g_systemCount on are null, and the last
// filled one is Current.
constinit EventSystem* g_systems[kMaxSystems] = {};
constinit int g_systemCount = 0;

bool HasHandler(const SceneObject& object)
{
    // The object's remembered look-up answers most of the walk up from a hit: no handler at all.
    if (!object.GetComponent<IPointerHandler>()) return false;
    // The look-up above only rules objects out. A handler that is disabled or destroyed must not
    // count, so each component is checked here.
    for (const auto& c : object.Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<const IPointerHandler*>(c.get())) return true;
    return false;
}

} // namespace

EventSystem::EventSystem()
{
    if (g_systemCount == kMaxSystems) throw std::logic_error("too many event systems alive at once");
    g_systems[g_systemCount++] = this;
}

EventSystem::~EventSystem()
{
    auto* end = g_systems + g_systemCount;
    auto* it = std::find(g_systems, end, this);
    if (it == end) return;
    // Closing the gap keeps creation order: with A, B, C alive, destroying B leaves A, C and C
    // stays Current; destroying C makes B Current.
    std::copy(it + 1, end, it);
    g_systems[--g_systemCount] = nullptr;
}

EventSystem* EventSystem::Current() { return g_systemCount ? g_systems[g_systemCount - 1] : nullptr; }

// Goes through all registered systems, not just Current, because any of them may hold the graphic.
// The object is cleared along with it, since Valid can only vouch for an object through a living
// graphic.
void EventSystem::ForgetGraphic(const Graphic* graphic)
{
    for (int s = 0; s < g_systemCount; ++s) {
        for (Pointer& p : g_systems[s]->pointers_) {
            if (p.hoverGraphic == graphic) p.hoverGraphic = nullptr, p.hoverObject = nullptr;
            if (p.pressGraphic == graphic) p.pressGraphic = nullptr, p.pressObject = nullptr;
        }
    }
}

EventSystem::Pointer* EventSystem::Find(int pointerId)
{
    for (Pointer& p : pointers_)
        if ((p.present || p.down) && p.id == pointerId) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int pointerId) const
{
    return const_cast<EventSystem*>(this)->Find(pointerId);
}

EventSystem::Pointer* EventSystem::Acquire(int pointerId)
{
    if (Pointer* p = Find(pointerId)) return p;
    for (Pointer& p : pointers_) {
        if (p.present || p.down) continue;
        // Wipes the previous pointer's position, hover and press, so the first event of a new
        // pointer gets a zero delta.
        p = Pointer{};
        p.id = pointerId;
        return &p;
    }
    Log::Warn("Pointer {} ignored: {} pointers are already tracked", pointerId, pointers_.size());
    return nullptr;
}

// Compares the remembered object by address only, walking up from the graphic, and so never
// dereferences it before it is found among the living ancestors. If the graphic was moved out of
// that object's branch, the result is nullptr and the object gets no further events from this
// hover or press.
SceneObject* EventSystem::Valid(const Graphic* graphic, SceneObject* object)
{
    if (!graphic || !object) return nullptr;
    for (const SceneObject* o = &graphic->Object(); o; o = o->Parent())
        if (o == object) return object;
    return nullptr;
}

UiHit EventSystem::Raycast(glm::vec2 position) const
{
    const auto roots = Canvas::Roots();
    if (roots.empty()) return {};
    const float mainScale = roots.front()->ScaleFactor();
    // Roots come in drawing order, so going backwards tests the topmost canvas first.
    for (std::size_t i = roots.size(); i-- > 0;) {
        const Canvas& canvas = *roots[i];
        // Positions are in units of the first root canvas. With a main scale of 2 and a canvas
        // scale of 4, (100, 50) is pixel (200, 100) and becomes (50, 25) here.
        const UiHit hit = canvas.Raycast(position * (mainScale / canvas.ScaleFactor()));
        if (hit.graphic) return hit;
    }
    return {};
}

SceneObject* EventSystem::HandlerFor(const UiHit& hit)
{
    // A locked graphic yields no handler, yet its hit has already ended the raycast, so nothing
    // beneath it receives the event.
    if (!hit.graphic || !hit.interactable) return nullptr;
    for (SceneObject* o = &hit.graphic->Object(); o; o = o->Parent())
        if (HasHandler(*o)) return o;
    return nullptr;
}

PointerEvent EventSystem::MakeEvent(const Pointer& pointer, SceneObject* target, const UiHit& hit, glm::vec2 delta)
{
    PointerEvent e;
    e.pointerId = pointer.id;
    e.position = pointer.position;
    e.delta = delta;
    e.pressPosition = pointer.down ? pointer.pressPosition : pointer.position;
    e.target = target;
    e.raycastObject = hit.graphic ? &hit.graphic->Object() : nullptr;
    return e;
}

void EventSystem::Deliver(SceneObject& target, Method method, const char* hook, const PointerEvent& event)
{
    // Index loop: a handler may add components to its object while we walk them.
    for (std::size_t i = 0; i < target.Components().size(); ++i) {
        Component* c = target.Components()[i].get();
        // Checked at each step, because an earlier handler's callback may have disabled or
        // destroyed this component.
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        if (!handler) continue;
        Scene::Guard(*c, hook, [&] { (handler->*method)(event); });
    }
}

void EventSystem::SetHover(Pointer& pointer, const UiHit& hit, SceneObject* handler, glm::vec2 delta)
{
    SceneObject* previous = Valid(pointer.hoverGraphic, pointer.hoverObject);
    // Stored before the callbacks run, so a handler that asks for Hovered sees the new state.
    // Moving between two graphics of one handler updates the graphic but sends no exit or enter.
    pointer.hoverGraphic = handler ? hit.graphic : nullptr;
    pointer.hoverObject = handler;
    if (previous == handler) return;
    if (previous)
        Deliver(*previous, &IPointerHandler::OnPointerExit, "OnPointerExit", MakeEvent(pointer, previous, hit, delta));
    if (handler)
        Deliver(*handler, &IPointerHandler::OnPointerEnter, "OnPointerEnter", MakeEvent(pointer, handler, hit, delta));
}

void EventSystem::Release(Pointer& pointer, SceneObject* releasedOver, const UiHit& hit, glm::vec2 delta)
{
    SceneObject* pressed = Valid(pointer.pressGraphic, pointer.pressObject);
    // Built while down is still true; afterwards MakeEvent would report the current position as
    // the press position.
    const PointerEvent event = MakeEvent(pointer, pressed, hit, delta);
    pointer.down = false;
    pointer.pressGraphic = nullptr;
    pointer.pressObject = nullptr;
    if (!pressed) return;
    Deliver(*pressed, &IPointerHandler::OnPointerUp, "OnPointerUp", event);
    // A click needs the release to land on the pressed object. Callers pass nullptr for
    // releasedOver to end a press with an up event alone.
    if (releasedOver == pressed) Deliver(*pressed, &IPointerHandler::OnPointerClick, "OnPointerClick", event);
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position)
{
    Pointer* p = Acquire(pointerId);
    if (!p) return;
    const glm::vec2 delta = p->present ? position - p->position : glm::vec2(0.0f);
    p->present = true;
    p->position = position;
    const UiHit hit = Raycast(position);
    SceneObject* handler = HandlerFor(hit);
    SetHover(*p, hit, handler, delta);
    if (p->down) Release(*p, nullptr, hit, delta); // a second press without release: end the first quietly
    // Set even when no handler was hit, so the matching PointerUp is still accepted.
    p->down = true;
    p->pressPosition = position;
    p->pressGraphic = handler ? hit.graphic : nullptr;
    p->pressObject = handler;
    if (handler) Deliver(*handler, &IPointerHandler::OnPointerDown, "OnPointerDown", MakeEvent(*p, handler, hit, delta));
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position)
{
    Pointer* p = Acquire(pointerId);
    if (!p) return;
    const glm::vec2 delta = p->present ? position - p->position : glm::vec2(0.0f);
    p->present = true;
    p->position = position;
    const UiHit hit = Raycast(position);
    SceneObject* handler = HandlerFor(hit);
    SetHover(*p, hit, handler, delta);
    // Moves go to the handler under the pointer, even while another object is pressed. A pointer's
    // first move has a zero delta and can only cause an enter.
    if (handler && delta != glm::vec2(0.0f))
        Deliver(*handler, &IPointerHandler::OnPointerMove, "OnPointerMove", MakeEvent(*p, handler, hit, delta));
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position)
{
    // Uses Find, not Acquire, so a release without a known press takes up no slot.
    Pointer* p = Find(pointerId);
    if (!p || !p->down) return;
    const glm::vec2 delta = position - p->position;
    p->present = true;
    p->position = position;
    const UiHit hit = Raycast(position);
    SceneObject* handler = HandlerFor(hit);
    SetHover(*p, hit, handler, delta);
    Release(*p, handler, hit, delta);
}

void EventSystem::PointerLeave(int pointerId)
{
    Pointer* p = Find(pointerId);
    if (!p) return;
    if (p->down) Release(*p, nullptr, UiHit{}, glm::vec2(0.0f));
    SetHover(*p, UiHit{}, nullptr, glm::vec2(0.0f));
    // Cleared last: until the exit is delivered the slot counts as in use, and a handler cannot
    // cause it to be given to another pointer.
    p->present = false;
}

// Repeats the raycast at the stored positions, so hover follows an interface that changes under a
// resting pointer. No move events are sent.
void EventSystem::Update()
{
    for (Pointer& p : pointers_) {
        if (!p.present) continue;
        const UiHit hit = Raycast(p.position);
        SetHover(p, hit, HandlerFor(hit), glm::vec2(0.0f));
    }
}

void EventSystem::Feed(const PointerAction& action)
{
    glm::vec2 position = action.position;
    const Canvas* main = Canvas::Main();
    switch (action.space) {
    case PointerSpace::Pixels: position = main ? main->ScreenToCanvas(position) : position; break;
    case PointerSpace::Interface: break;
    // A main canvas of 1080 by 1920 units gives (540, 960); without one the origin is used.
    case PointerSpace::ScreenCentre: position = main ? main->Size() * 0.5f : glm::vec2(0.0f); break;
    }
    using K = PointerAction::Kind;
    switch (action.kind) {
    case K::Down: PointerDown(action.pointerId, position); break;
    case K::Move: PointerMove(action.pointerId, position); break;
    case K::Up: PointerUp(action.pointerId, position); break;
    case K::Leave: PointerLeave(action.pointerId); break;
    }
}

SceneObject* EventSystem::Hovered(int pointerId) const
{
    const Pointer* p = Find(pointerId);
    return p ? Valid(p->hoverGraphic, p->hoverObject) : nullptr;
}

SceneObject* EventSystem::Pressed(int pointerId) const
{
    const Pointer* p = Find(pointerId);
    return p && p->down ? Valid(p->pressGraphic, p->pressObject) : nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const
{
    const Pointer* p = Find(pointerId);
    return p && p->down;
}

} // namespace Engine

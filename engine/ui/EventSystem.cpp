/*
 * Turns device state into one sample per pointer and takes each through hit test, hover, press,
 * motion, release and scroll. Pointer records last between frames and keep the handlers chosen
 * when the press began, so drag and up reach them wherever the pointer goes. Handlers are kept as
 * handles and looked up again at each send, because an earlier callback may have destroyed or
 * disabled them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

GameObject* ParentOf(const GameObject& o) {
  const Transform* parent = o.transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

// The first enabled component on the object that implements H; null when none.
template <class H>
Component* HandlerOn(const GameObject& o) {
  for (Component* c : o.GetComponents<Component>()) {
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return c;
  }
  return nullptr;
}

// The nearest handler from the object up its parents.
template <class H>
Component* FindHandler(GameObject* from) {
  // A null start skips the loop, so callers can pass on a pointer that hit nothing.
  for (GameObject* o = from; o; o = ParentOf(*o)) {
    if (Component* c = HandlerOn<H>(*o)) return c;
  }
  return nullptr;
}

// Calls fn with the handler behind the handle, if it still lives and is enabled.
template <class H, class Fn>
void Send(const Handle<Component>& handle, Fn&& fn) {
  Component* c = handle.Get();
  if (!c || !c->isActiveAndEnabled()) return;
  if (H* h = dynamic_cast<H*>(c)) fn(*h);
}

// Every enabled H on the object.
template <class H, class Fn>
void SendToAll(const GameObject& o, Fn&& fn) {
  for (Component* c : o.GetComponents<Component>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (H* h = dynamic_cast<H*>(c)) fn(*h);
  }
}

}  // namespace

EventSystem& EventSystem::Main() {
  static EventSystem system;
  return system;
}

void EventSystem::Process(const InputSystem& input, Vec2 screenSize) {
  // Raycasts use the last layout, so it must be current before any pointer is routed.
  Canvas::LayoutAll(screenSize);
  samples.clear();
  const Mouse& mouse = input.GetMouse();
  // A hidden or relative mouse gives no sample, so its pointer stays unseen and is let go below.
  if (mouseEnabled && mouse.IsCursorVisible() && !mouse.IsRelativeMode()) {
    const ButtonState left = input.GetMouseButton(MouseButton::Left);
    samples.push_back({kMousePointerId, mouse.GetPosition(), input.GetMouseScroll(),
                       left.pressed, left.released, false});
  }
  for (const Touch& t : input.GetTouchscreen().GetTouches()) {
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    samples.push_back({t.fingerId, t.position, Vec2(0, 0), t.phase == TouchPhase::Began, ended,
                       t.phase == TouchPhase::Canceled});
  }

  for (Pointer& p : pointers) p.seen = false;
  for (const Sample& s : samples) Route(FindOrAdd(s.id), s);
  // Pointers that went away (the mouse hidden for mouse look, a finger lost) let go unclicked.
  for (Pointer& p : pointers) {
    if (p.seen) continue;
    const PointerEvent e = EventOf(p, Vec2(0, 0));
    if (p.pressing) Release(p, nullptr, e, true);
    Hover(p, nullptr, e);
  }
  std::erase_if(pointers, [](const Pointer& p) { return !p.seen; });
}

void EventSystem::Reset() {
  pointers.clear();
  selected = Handle<GameObject>();
}

EventSystem::Pointer& EventSystem::FindOrAdd(std::int64_t id) {
  for (Pointer& p : pointers) {
    if (p.id == id) return p;
  }
  // Growing the vector can move its elements, so a reference returned here holds only until the
  // next pointer is added.
  Pointer& p = pointers.emplace_back();
  p.id = id;
  return p;
}

const EventSystem::Pointer* EventSystem::Find(std::int64_t id) const {
  for (const Pointer& p : pointers) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

PointerEvent EventSystem::EventOf(const Pointer& p, Vec2 scroll) const {
  return PointerEvent{p.id, p.position, Vec2(0, 0), p.pressPosition, scroll};
}

void EventSystem::Route(Pointer& p, const Sample& s) {
  Graphic* target = Canvas::RaycastAll(s.position);
  GameObject* hit = target ? target->gameObject() : nullptr;
  PointerEvent e = EventOf(p, s.scroll);
  // The first sample has nothing to measure from; without the check a new finger at (500, 300)
  // would report that as its motion.
  e.delta = p.positioned ? s.position - p.position : Vec2(0, 0);
  e.position = s.position;
  p.position = s.position;
  p.positioned = p.seen = true;
  p.overUI = hit != nullptr;

  if (s.pressed) {
    // A press while one is still held means no release was seen for it; ending it as canceled
    // keeps down and up paired.
    if (p.pressing) Release(p, hit, e, true);
    Hover(p, hit, e);
    Press(p, hit, e);
    // Press worked on a copy, so e needs the new press position for a release in the same frame.
    e.pressPosition = p.pressPosition;
  } else if (!s.released || p.id == kMousePointerId) {
    // A lifting finger skips this, as it would enter a new object only to exit it below.
    Hover(p, hit, e);
  }
  // Motion comes before the release, so the last step can still begin a drag and, if another
  // handler takes it over, rule out the click.
  if (p.pressing && e.delta != Vec2(0, 0)) Move(p, e);
  if (s.released && p.pressing) Release(p, hit, e, s.canceled);
  // A finger that lifts leaves whatever it was over; the mouse stays.
  if (s.released && p.id != kMousePointerId) Hover(p, nullptr, e);
  if (s.scroll != Vec2(0, 0)) {
    if (Component* c = FindHandler<IScrollHandler>(hit))
      Send<IScrollHandler>(Handle<Component>(c), [&](IScrollHandler& h) { h.OnScroll(e); });
  }
}

void EventSystem::Press(Pointer& p, GameObject* hit, const PointerEvent& event) {
  PointerEvent e = event;
  e.pressPosition = e.position;
  p.pressing = true;
  p.dragging = false;
  p.clickEligible = true;
  p.pressPosition = e.position;
  p.pressBeganOverUI = hit != nullptr;
  Component* selectable = FindHandler<ISelectHandler>(hit);
  SetSelected(selectable ? selectable->gameObject() : nullptr);
  Component* down = FindHandler<IPointerDownHandler>(hit);
  p.click = FindHandler<IPointerClickHandler>(hit);
  // Without a down handler the click handler stands in, so it can still get the up event and be
  // compared with the drag handler in Move.
  p.press = down ? Handle<Component>(down) : p.click;
  p.drag = FindHandler<IDragHandler>(hit);
  if (down) Send<IPointerDownHandler>(p.press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  bool immediate = false;
  Send<IDragHandler>(p.drag, [&](IDragHandler& h) { immediate = !h.UsesDragThreshold(); });
  // A handler that waives the threshold starts dragging at once; Move then skips its takeover
  // step, so press and click stay in place.
  if (immediate) {
    p.dragging = true;
    Send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnBeginDrag(e); });
  }
}

void EventSystem::Move(Pointer& p, const PointerEvent& e) {
  if (!p.drag.IsAlive()) return;
  if (!p.dragging) {
    // Measured from the press, not the last frame: with a threshold of 10, two moves of 6 the same
    // way start the drag on the second, at 12.
    if (glm::distance(e.position, p.pressPosition) < dragThreshold) return;
    p.dragging = true;
    // A drag taken over by another handler (a scroll view under a button) ends the press.
    if (!(p.drag == p.press)) {
      Send<IPointerUpHandler>(p.press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      p.press = Handle<Component>();
      p.clickEligible = false;
    }
    Send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnBeginDrag(e); });
  }
  Send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& p, GameObject* hit, const PointerEvent& e, bool canceled) {
  Send<IPointerUpHandler>(p.press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // Clicks only if the nearest click handler under the release is the one found at the press, so
  // letting go on a button's child that has none of its own still counts. A drag by the pressed
  // component itself does not rule the click out.
  if (!canceled && p.clickEligible && p.click.IsAlive() &&
      Handle<Component>(FindHandler<IPointerClickHandler>(hit)) == p.click)
    Send<IPointerClickHandler>(p.click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (p.dragging) Send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnEndDrag(e); });
  // Cleared after the events, so a handler asking IsPointerOverUI meanwhile still finds the press.
  p.press = p.click = p.drag = Handle<Component>();
  p.pressing = p.dragging = p.clickEligible = false;
  p.pressBeganOverUI = false;
}

void EventSystem::Hover(Pointer& p, GameObject* hit, const PointerEvent& e) {
  const Handle<GameObject> now(hit);
  if (now == p.hovered) return;
  chain.clear();
  for (GameObject* o = hit; o; o = ParentOf(*o)) chain.emplace_back(o);
  const auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
  };
  // Comparing whole parent chains spares shared parents: going from child B to child C of A sends
  // exit to B and enter to C, nothing to A.
  for (const Handle<GameObject>& left : p.entered) {
    if (GameObject* o = left.Get(); o && !contains(chain, left))
      SendToAll<IPointerExitHandler>(*o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  for (const Handle<GameObject>& came : chain) {
    if (GameObject* o = came.Get(); o && !contains(p.entered, came))
      SendToAll<IPointerEnterHandler>(*o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
  p.entered.swap(chain);
  p.hovered = now;
}

bool EventSystem::IsPointerOverUI(std::int64_t pointerId) const {
  const Pointer* p = Find(pointerId);
  return p && (p->overUI || (p->pressing && p->pressBeganOverUI));
}

bool EventSystem::IsAnyPointerOverUI() const {
  return std::any_of(pointers.begin(), pointers.end(),
                     [this](const Pointer& p) { return IsPointerOverUI(p.id); });
}

GameObject* EventSystem::GetHovered(std::int64_t pointerId) const {
  const Pointer* p = Find(pointerId);
  return p ? p->hovered.Get() : nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
  const Handle<GameObject> next(object);
  if (next == selected) return;
  GameObject* old = selected.Get();
  // Stored before the callbacks, so GetSelected inside OnDeselect already gives the new object.
  selected = next;
  if (old) SendToAll<ISelectHandler>(*old, [](ISelectHandler& h) { h.OnDeselect(); });
  if (object) SendToAll<ISelectHandler>(*object, [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace Engine

#include "game/ui/QubScreenStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/RectTransform.h"

namespace Qub {
namespace {

float Now() { return static_cast<float>(Engine::Time::time()); }

}  // namespace

void QubScreenStick::SendStick(Engine::Vec2 value) {
  if (!controlPath.empty()) Engine::InputSystem::Main().SetVirtualControl(controlPath, value);
  if (Engine::RectTransform* k = knob.Get()) k->anchoredPosition = value * movementRange;
}

void QubScreenStick::OnPointerDown(const Engine::PointerEvent& event) {
  inputTime = Now();
  movePosition = event.position;
  downPosition = event.position;
  haveChecked = false;
}

void QubScreenStick::OnDrag(const Engine::PointerEvent& event) {
  if (!downPosition) return;
  const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
  const Engine::Vec2 scale = rect ? rect->GetScreenScale() : Engine::Vec2(1);
  Engine::Vec2 offset = (event.position - *downPosition) / (scale * movementRange);
  if (glm::length(offset) > 1) offset = glm::normalize(offset);
  SendStick(offset);
  if (!haveChecked) movePosition = event.position;
}

void QubScreenStick::OnPointerUp(const Engine::PointerEvent&) {
  SendStick(Engine::Vec2(0));
  if (Now() - inputTime <= kTapSeconds && downPosition == movePosition) {
    putting.Cancel();
    putting = Engine::Scheduler::Start(Put(), "QubScreenStick.Put", Watch());
  } else {
    if (QubScreenButton* a = add.Get()) a->SendValue(0);
    if (QubScreenButton* r = remove.Get()) r->SendValue(0);
  }
  haveChecked = false;
  downPosition.reset();
}

void QubScreenStick::Update() {
  if (!downPosition || haveChecked || Now() - inputTime <= kTapSeconds) return;
  haveChecked = true;
  if (*downPosition != movePosition) return;  // a drag: only the stick's value
  if (QubScreenButton* r = remove.Get()) r->SendValue(1);
}

void QubScreenStick::OnDisable() {
  SendStick(Engine::Vec2(0));
  downPosition.reset();
}

Engine::Task<void> QubScreenStick::Put() {
  QubScreenButton* a = add.Get();
  if (a == nullptr) co_return;
  a->SendValue(1);
  auto held = Engine::Delay(kPutSeconds);
  co_await held;
  if (QubScreenButton* still = add.Get()) still->SendValue(0);
}

}  // namespace Qub

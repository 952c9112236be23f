/*
 * Turns a finger's press into stick values, a short tap or a long hold. OnPointerDown starts the
 * press, Update classifies it once when the tap window has passed, OnDrag can turn it into a drag,
 * and OnPointerUp finishes it. downPosition is set while a press is in progress; dragged and
 * haveChecked record what has become of it and start afresh with the next press. The add and
 * remove buttons act by driving their own virtual controls.
 */
#include "game/ui/QubScreenStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/Block.h"
#include "game/player/HandComponent.h"
#include "game/player/InputComponent.h"
#include "game/player/QubInput.h"
#include "game/tables/Tags.h"
#include "game/tables/Utility.h"

namespace Qub {
namespace {

float Now() { return static_cast<float>(Engine::Time::time()); }

// Food in hand turns a hold into eating.
bool HoldingFood() {
  const std::uint32_t id = HandComponent::HandID.Value();
  const Block* block = id == Block::Air ? nullptr : Block::Create(id);
  return block && block->item && block->item->EnergyAddition != 0;
}

}  // namespace

// The knob moves even when there is no control path. A value of (0.5, 0) with a range of 120 puts
// it 60 to the right.
void QubScreenStick::SendStick(Engine::Vec2 value) {
  if (!controlPath.empty()) Engine::InputSystem::Main().SetVirtualControl(controlPath, value);
  if (Engine::RectTransform* k = knob.Get()) k->anchoredPosition = value * movementRange;
}

void QubScreenStick::ReleaseButtons() {
  if (QubScreenButton* a = add.Get()) a->SendValue(0);
  if (QubScreenButton* r = remove.Get()) r->SendValue(0);
}

void QubScreenStick::OnPointerDown(const Engine::PointerEvent& event) {
  inputTime = Now();
  downPosition = event.position;
  dragged = false;
  haveChecked = false;
  // The ring grows round the finger.
  const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
  Engine::RectTransform* ring = filler.Get();
  Engine::Vec2 local;
  if (rect && ring && rect->ScreenToLocal(event.position, local)) ring->anchoredPosition = local;
}

void QubScreenStick::OnDrag(const Engine::PointerEvent& event) {
  if (!downPosition) return;
  const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
  const Engine::Vec2 scale = rect ? rect->GetScreenScale() : Engine::Vec2(1);
  // Screen pixels become reference pixels, so the feel is the same at any resolution: 120 pixels
  // at a screen scale of 2 are 60, which is half of a range of 120. Movement below the drag
  // threshold still reaches the stick.
  const Engine::Vec2 moved = (event.position - *downPosition) / scale;
  Engine::Vec2 offset = moved / movementRange;
  if (glm::length(offset) > 1) offset = glm::normalize(offset);
  SendStick(offset);
  if (!dragged && glm::length(moved) > kDragThreshold) {
    dragged = true;
    ReleaseButtons();
    if (Engine::RectTransform* ring = filler.Get()) ring->transform()->SetLocalScale(Engine::Vec3(0));
  }
}

void QubScreenStick::OnPointerUp(const Engine::PointerEvent&) {
  SendStick(Engine::Vec2(0));
  // Update waits for the opposite of this time test, so a press that ends here as a tap has not
  // been turned into a hold.
  if (Now() - inputTime <= kTapSeconds && !dragged) {
    // An earlier tap's Put may still be waiting; left running, its release would cut the new hold
    // short.
    putting.Cancel();
    putting = Engine::Scheduler::Start(Put(), "QubScreenStick.Put", Watch());
  } else {
    ReleaseButtons();
  }
  haveChecked = false;
  downPosition.reset();
  if (Engine::RectTransform* ring = filler.Get()) ring->transform()->SetLocalScale(Engine::Vec3(0));
}

void QubScreenStick::Update() {
  if (!downPosition || dragged || haveChecked || Now() - inputTime <= kTapSeconds) return;
  haveChecked = true;
  const Engine::Handle<QubScreenButton>& hold = HoldingFood() ? add : remove;
  if (QubScreenButton* button = hold.Get()) button->SendValue(1);
}

void QubScreenStick::LateUpdate() {
  Engine::RectTransform* ring = filler.Get();
  if (ring == nullptr || !downPosition || dragged || !haveChecked) return;
  // Looked up on first need, and again whenever the handle has become empty.
  if (player.Get() == nullptr)
    if (const Engine::GameObject* found = Engine::GameObject::FindWithTag(Tags::Player))
      player = found->GetComponent<InputComponent>();
  const InputComponent* controller = player.Get();
  // The ring stays hidden until the dig has made progress. Half progress then gives 0.3 + 0.7 *
  // 0.5 = 0.65, and full progress gives 1.
  float scale = 0;
  if (controller && Utility::Input().Player().Dig().IsPressed() && controller->OperateProgress > 0)
    scale = 0.3f + 0.7f * std::clamp(controller->OperateProgress, 0.0f, 1.0f);
  ring->transform()->SetLocalScale(Engine::Vec3(scale));
}

// Clearing downPosition makes later drags and updates ignore the interrupted press until a new one
// begins.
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
  // Fetched again because the button may have been destroyed during the wait.
  if (QubScreenButton* still = add.Get()) still->SendValue(0);
}

}  // namespace Qub

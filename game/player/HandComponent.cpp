/*
 * Keeps the first-person hand in step with the hotbar. Update reads the highlighted id, shows it
 * through ShowItem and publishes it in the static HandID; the listener added in OnEnable then
 * starts OnChangeHandItem, which sets the attack value and HandInfo after start-up. Dig and Put
 * notifications cross-fade the hand's animator, and LateUpdate moves the item display to the posed
 * fist. CreateHand must run before anything is visible; until then the handles are empty and the
 * display steps do nothing.
 */
#include "game/player/HandComponent.h"

#include "engine/anim/EulerAngles.h"
#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockEntity.h"
#include "game/blocks/ModelLibrary.h"
#include "game/blocks/ModelLight.h"
#include "game/core/GameManager.h"
#include "game/core/Initialization.h"
#include "game/player/InputComponent.h"
#include "game/player/QubInput.h"
#include "game/tables/Consts.h"
#include "game/tables/Layer.h"
#include "game/tables/Utility.h"
#include "game/ui/BagBarElement.h"

namespace Qub {

HandComponent::Info HandComponent::HandInfo;

namespace {

// Where the hand hangs in front of the eye: low on the right, reaching forward and a little in.
constexpr Engine::Vec3 kHandPosition{0.4f, -0.4f, 0.42f};
constexpr Engine::Vec3 kHandTurn{-14, -16, 0};
// The held item in the fist, turned so a block shows three faces.
constexpr Engine::Vec3 kItemTurn{0, 45, 0};
constexpr float kFade = 0.2f;

}  // namespace

void HandComponent::CreateHand(Engine::Transform& eye) {
  // Without the hand model rightHand stays empty, yet the item display below is still created;
  // SwitchAnimation and LateUpdate then do nothing.
  if (Engine::GameObject* hand = ModelLibrary::Instantiate(ModelLibrary::HandAddress, "Hand", eye.position(), eye.rotation(), &eye)) {
    hand->transform()->SetLocalPosition(kHandPosition);
    hand->transform()->SetLocalRotation(Engine::EulerDegrees(kHandTurn));
    hand->transform()->SetLocalScale(Engine::Vec3(Consts::Value::BlockHandScale));
    hand->SetLayer(Layer::Hand);
    rightHand = hand->GetComponent<Engine::Animator>();
  }
  Engine::GameObject* held = Engine::GameObject::Create("HandEntity", &eye);
  held->SetLayer(Layer::Hand);
  handEntity = held->AddComponent<BlockEntity>();
  held->AddComponent<ModelLight>();
  shownItem = Block::Air;
  handEntity->Init(Block::Air, Consts::Value::BlockHandScale);
}

void HandComponent::SwitchAnimation(std::int32_t hash, float time) {
  if (Engine::Animator* animator = rightHand.Get()) animator->CrossFade(hash, time);
}

void HandComponent::ShowItem(std::uint32_t id) {
  shownItem = id;
  if (BlockEntity* display = handEntity.Get()) display->Init(id, Consts::Value::BlockHandScale);
}

void HandComponent::LateUpdate() {
  // The item rides in the fist as the hand was last posed.
  const Engine::Animator* animator = rightHand.Get();
  BlockEntity* display = handEntity.Get();
  if (animator == nullptr || display == nullptr || shownItem == Block::Air) return;
  const auto* instance = animator->GetComponent<Engine::ModelInstance>();
  const int fist = animator->GetModel()->FindPart("fist");
  if (instance == nullptr || fist < 0) return;
  const Engine::Mat4 m = instance->PartWorldMatrices()[static_cast<std::size_t>(fist)];
  // quat_cast needs unit axes, so the scale is divided out: an axis of length 0.06 becomes 1.
  // Columns 0 to 2 of the matrix hold the axes and column 3 the position.
  const glm::mat3 axes(glm::normalize(Engine::Vec3(m[0])), glm::normalize(Engine::Vec3(m[1])), glm::normalize(Engine::Vec3(m[2])));
  display->transform()->SetPositionAndRotation(Engine::Vec3(m[3]), glm::quat_cast(axes) * Engine::EulerDegrees(kItemTurn));
}

HandComponent::Info HandComponent::InfoOf(std::uint32_t id) {
  const Block::ItemConfig* item = Block::Create(id)->item;
  if (item == nullptr) return {};
  return {item->Type, item->BlockType, item->Gradle};
}

void HandComponent::OnEnable() {
  const QubInput::PlayerActions actions = Utility::Input().Player();
  const auto subscribe = [this](Engine::InputAction::Notification& notification, std::int32_t state) {
    // Keeps the notification with its token, because OnDisable needs both to unsubscribe; a
    // callback left behind could call into this component after it is gone.
    subscriptions.emplace_back(&notification, notification.Add([this, state](const Engine::InputAction::CallbackContext&) {
      SwitchAnimation(state, kFade);
    }));
  };
  subscribe(actions.Dig().performed, Consts::Animation::Hit);
  subscribe(actions.Put().performed, Consts::Animation::Put);
  subscribe(actions.Dig().canceled, Consts::Animation::Empty);
  subscribe(actions.Put().canceled, Consts::Animation::Empty);
  handListener = HandID.RegistBindAction([this](std::uint32_t id) {
    // Drops a wait still running for an earlier id. Otherwise, if 3 and then 5 were selected
    // before start-up ended, both tasks would resume and the one for 3 could finish last.
    changing.Cancel();
    changing = Engine::Scheduler::Start(OnChangeHandItem(id), "HandComponent.OnChangeHandItem", Watch());
  }, true);
}

void HandComponent::OnDisable() {
  for (const auto& [notification, token] : subscriptions) notification->Remove(token);
  subscriptions.clear();
  HandID.RemoveBindAction(handListener);
  changing.Cancel();
}

// HandID is static and outlives the component, so it goes back to air here rather than naming an
// item no hand holds.
void HandComponent::OnDestroy() { HandID.SetValue(Block::Air); }

void HandComponent::Update() {
  if (!Initialization::InitCompleted()) return;
  const BagBarElement* bar = BagBarElement::OfPlayScreen();
  const std::uint32_t id = bar ? bar->GetCurrentHighlighted() : Block::Air;
  // While the display is missing shownItem is left as it is, so the comparison is tried again next
  // frame; HandID is published either way.
  if (id != shownItem && handEntity) ShowItem(id);
  HandID.SetValue(id);
}

Engine::Task<void> HandComponent::OnChangeHandItem(std::uint32_t id) {
  // Named before it is awaited: GCC 12 destroys a temporary awaitable twice.
  auto initialised = Engine::WaitUntil(Initialization::InitCompleted);
  co_await initialised;
  const GameManager* manager = GameManager::Instance();
  // The one-hit switch owns the attack value while it is on.
  if (auto* controller = GetComponent<InputComponent>(); controller && !(manager && manager->koEnemy.Value())) {
    const Block::ItemConfig* item = Block::Create(id)->item;
    // An item with AtkAddition 4 gives 5; an id without an item row gives 1.
    controller->atk = 1 + (item ? item->AtkAddition : 0);
  }
  // Set outside the test above, so the digging facts follow the item even while the one-hit switch
  // is on.
  HandInfo = InfoOf(id);
}

}  // namespace Qub

/*
 * Turns the Dig and Put actions into attacks, digging, item use and block placement. Step casts a
 * ray from the eye: a living creature in front takes the whole step, otherwise OnOperationHandle
 * works on the block hit. Attack, Dig and Put share one clock through TakeTurn, so holding both
 * buttons does not make the hand act faster. The state between frames sits in InputComponent:
 * lastOperateTime, OperateProgress and the handles of the highlight and the crack, whose active
 * flag and position also tell whether a dig is being continued.
 */
#include "game/player/HandOperation.h"

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/blocks/Block.h"
#include "game/blocks/CrackEntity.h"
#include "game/blocks/EffectSystem.h"
#include "game/core/AudioSystem.h"
#include "game/core/Initialization.h"
#include "game/player/InputComponent.h"
#include "game/player/PropertyComponent.h"
#include "game/player/QubInput.h"
#include "game/tables/Consts.h"
#include "game/tables/Layer.h"
#include "game/tables/Utility.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/PlayMenu.h"
#include "game/ui/UI.h"
#include "game/ui/BagSystem.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

constexpr Engine::Int3 kInHand{0, 0, 0};

// The block object of the item in the selected hotbar slot (air for an empty hand).
Block* HandBlock() {
  const BagBarElement* bar = BagBarElement::OfPlayScreen();
  return Block::Create(bar ? bar->GetCurrentHighlighted() : Block::Air);
}

// Where the hand aims: the look stick's touch point while a finger is on it, else the centre.
Engine::Vec2 AimPoint() {
  const UI* ui = UI::Instance();
  const PlayMenu* play = ui ? ui->Get<PlayMenu>() : nullptr;
  const QubScreenStick* stick = play ? play->lookStick.Get() : nullptr;
  if (stick && stick->downPosition) return *stick->downPosition;
  return Engine::Vec2(Utility::ScreenCenter());
}

bool IsCreature(const Engine::RaycastHit& hit) { return hit.collider->gameObject()->layer() == Layer::AI; }

}  // namespace

std::optional<Engine::RaycastHit> HandOperation::GetRayResult(unsigned mask) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const Engine::Vec2 aim = AimPoint();
  Engine::Ray ray = camera->ScreenPointToRay(Engine::Vec3(aim, 0));
  // The reach counts from the eye, not from the near plane the screen ray starts on.
  ray.origin = camera->transform()->position();
  return Engine::Physics::Raycast(ray, kReach, mask, Engine::QueryTriggers::Collide);
}

Engine::Int3 HandOperation::HitCell(const Engine::RaycastHit& hit) {
  // A point on a face lies on the border between two cells: at x = 5.5 with normal +X, rounding
  // could give 5 or 6. Stepping against the normal settles it on 5, the block hit.
  const Engine::Int3 cell = WorldCell::Round(hit.point - hit.normal * kIntoSurface);
  const ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr || chunks->GetBlock(cell)->ID != Block::Air || dynamic_cast<const Engine::BoxCollider*>(hit.collider) == nullptr)
    return cell;
  // A model may reach beyond its own cell, so the point can land in air; the block's cell is then
  // taken from the model's position.
  const auto* model = hit.collider->gameObject()->GetComponentInParent<Engine::ModelInstance>();
  return model ? WorldCell::Round(model->transform()->position()) : cell;
}

// Half a cell outward from the face: x = 5.5 with normal +X becomes 6.0, the cell next to block 5.
Engine::Int3 HandOperation::PutCell(const Engine::RaycastHit& hit) { return WorldCell::Round(hit.point + hit.normal * 0.5f); }

Engine::Bounds HandOperation::HighlightBox(const Engine::RaycastHit& hit, Engine::Int3 cell) {
  // The blocks' ray meets boxes only on object blocks (their models' colliders, or the box of
  // one whose model is missing); cubes are cells of the chunks' voxel colliders.
  if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(hit.collider)) return box->GetWorldBounds();
  return Engine::Bounds(Engine::Vec3(cell), Engine::Vec3(1));
}

void HandOperation::Step(InputComponent& controller) {
  if (!Initialization::InitCompleted()) return;
  // One ray for creatures and blocks: a creature behind a wall is neither hit nor in the way.
  std::optional<Engine::RaycastHit> hit = GetRayResult(controller.mask | (1u << Layer::AI));
  if (hit && IsCreature(*hit)) {
    // A true result ends the step, so a block behind a living creature is neither dug nor used.
    // For a dead one the ray is cast again without the AI layer.
    if (Attack(controller, *hit)) return;
    hit = GetRayResult(controller.mask & ~(1u << Layer::AI));
  }
  OnOperationHandle(controller, hit);
}

bool HandOperation::TakeTurn(InputComponent& controller) {
  const double now = Engine::Time::time();
  // The stamp moves only when the turn is granted, so refused calls do not push the next turn
  // back. HoldForTurn in HandCommands also watches it to see that the hand has acted.
  if (now - controller.lastOperateTime <= Consts::Value::OperateInterval) return false;
  controller.lastOperateTime = now;
  return true;
}

bool HandOperation::Attack(InputComponent& controller, const Engine::RaycastHit& hit) {
  auto* creature = hit.collider->gameObject()->GetComponent<PropertyComponent>();
  if (creature == nullptr || creature->Dead()) return false;
  // The creature still blocks the hand while Dig is up, so Put cannot reach past it.
  if (!Utility::Input().Player().Dig().IsPressed()) return true;
  if (TakeTurn(controller)) creature->ApplyHealth(-controller.atk);
  return true;
}

// Hiding also ends the dig: Dig treats an inactive crack as a fresh start.
void HandOperation::HideCrack(InputComponent& controller) {
  if (CrackEntity* crack = controller.crackEntity.Get()) crack->gameObject()->SetActive(false);
}

void HandOperation::OnOperationHandle(InputComponent& controller, const std::optional<Engine::RaycastHit>& hit) {
  const QubInput::PlayerActions actions = Utility::Input().Player();
  Engine::GameObject* highlight = controller.highlight.Get();
  if (!hit) {
    if (highlight) highlight->SetActive(false);
    HideCrack(controller);
    controller.OperateProgress = 0;
    // OnMutual's flag is true while Put is up, when the call is made each frame, and false on a
    // turn taken with Put held.
    if (!actions.Put().IsPressed()) HandBlock()->OnMutual(kInHand, true);
    else if (TakeTurn(controller)) HandBlock()->OnMutual(kInHand, false);
    return;
  }
  Engine::Int3 cell = HitCell(*hit);
  const ChunkSystem* chunks = QubWorld::Entity;
  const Block* target = chunks ? chunks->GetBlock(cell) : nullptr;

  if (actions.Dig().IsPressed()) {
    // False means the turn is not due yet, so Put and the highlight wait too. With both buttons
    // held Dig spends the turn, and Put's own TakeTurn then refuses.
    if (!Dig(controller, cell)) return;
  } else {
    HideCrack(controller);
  }
  if (actions.Put().IsPressed()) {
    if (!Put(controller, *hit, cell)) return;
  } else {
    HandBlock()->OnMutual(kInHand, true);
  }
  if (highlight) {
    // Taken after the actions, because Put may have moved cell to the block just placed.
    const Engine::Bounds box = HighlightBox(*hit, cell);
    highlight->transform()->SetPosition(box.center);
    highlight->transform()->SetLocalScale(box.GetSize() + Engine::Vec3(2 * kHighlightMargin));
    highlight->SetActive(target != nullptr && target->ID != Block::Air && target->ID != Block::Water);
  }
}

bool HandOperation::Dig(InputComponent& controller, Engine::Int3 cell) {
  if (!TakeTurn(controller)) return false;
  ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr) return true;
  CrackEntity* crack = controller.crackEntity.Get();
  // The dig goes on only if the crack is showing on this same cell; after a change of target or a
  // release of Dig, OnRemove is told that this is a first stroke.
  const bool digging = crack && crack->gameObject()->activeSelf() && crack->prePosition == cell;
  Block* dug = chunks->GetBlock(cell);
  if (EffectSystem* effects = EffectSystem::Instance(); effects && dug->block)
    effects->PlayBlockBreakEffect(Engine::Vec3(cell), dug->block->Bottom);
  const float progress = dug->OnRemove(cell, !digging);
  controller.OperateProgress = progress;
  // Progress 0.5 redraws the crack on the cell; 1.0 costs one durability and puts air there.
  if (progress >= 1) {
    // Only a tool stack wears: the selection may have moved since the hand last looked.
    if (BagBarElement* bar = BagBarElement::OfPlayScreen()) bar->CostDurable(1);
    if (dug->block) AudioSystem::Play(dug->block->BreakAudio, Engine::Vec3(cell));
    chunks->ModifyAndUpdateBlock(cell, Block::Air);
    HideCrack(controller);
  } else if (crack) {
    crack->Rebuild(cell, progress);
    crack->transform()->SetPosition(Engine::Vec3(cell));
    crack->gameObject()->SetActive(true);
  }
  return true;
}

bool HandOperation::Put(InputComponent& controller, const Engine::RaycastHit& hit, Engine::Int3& cell) {
  if (!TakeTurn(controller)) return false;
  const ChunkSystem* chunks = QubWorld::Entity;
  Block* hand = HandBlock();
  // The block aimed at gets the first chance, then the held item; a true answer from either means
  // the press was used and nothing is placed.
  if (chunks && chunks->GetBlock(cell)->OnMutual(cell, false)) return true;
  if (hand->OnMutual(kInHand, false)) return true;
  const Engine::Int3 target = PutCell(hit);
  const Engine::Vec3 player = controller.transform()->position();
  // Keeps a block from being placed onto the player. The turn is already spent, so a refusal still
  // waits out the interval.
  if (glm::distance(player, Engine::Vec3(target)) <= kPlacementGuard) return false;
  if (!hand->OnPlaced(target, player - Engine::Vec3(target), hit.normal)) return false;
  // Paid after OnPlaced has agreed, so a refused placement costs nothing.
  if (BagSystem* bag = BagSystem::Instance(); bag && BagBarElement::OfPlayScreen())
    bag->CostInUse(BagBarElement::OfPlayScreen()->Selected(), 1);
  if (hand->block) AudioSystem::Play(hand->block->BreakAudio, Engine::Vec3(target));
  cell = target;
  return true;
}

}  // namespace Qub

#include "game/player/PropertyComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/player/MotionComponent.h"
#include "game/tables/Tags.h"

namespace Qub {
namespace {

float Now() { return static_cast<float>(Engine::Time::time()); }

// The loaded world's player record; null before a world is loaded.
PlayerData* PlayerRecord() {
  SaveDataManager* save = SaveDataManager::Instance();
  return save ? save->LoadPlayerData() : nullptr;
}

// Where a saved value comes from: a value at the bottom of its range is stored full.
int Saved(const Lumo::BindableRangeValue<int>& value, int newValue) {
  return newValue == 0 ? value.MaxValue() : newValue;
}

}  // namespace

int PropertyComponent::ScaleDamage(int value, int armour) {
  const float scaled = static_cast<float>(value) * (1.0f - 0.04f * static_cast<float>(armour));
  // nearbyint rounds in the default mode: to nearest, halves to even.
  return static_cast<int>(std::nearbyint(scaled));
}

void PropertyComponent::ApplyHealth(int value) {
  const bool damage = value < 0;
  if (damage) {
    value = ScaleDamage(value, arm.Value());
    beenAtkTimes.SetValue(beenAtkTimes.Value() + 1);
  }
  health.SetValue(health.Value() + value);
  if (MotionComponent* motion = GetComponent<MotionComponent>()) {
    if (Dead()) motion->Dead();
    else if (damage) motion->OnHit();
  }
  lastRecoverTime = Now();
}

void PropertyComponent::ApplyHungry(int value) {
  hungry.SetValue(hungry.Value() + value);
  lastRecoverTime = Now();
}

void PropertyComponent::ApplyArm(int value) { arm.SetValue(value); }

void PropertyComponent::ApplyOxygen(int value) {
  if (value >= 0 && oxygen.IsMax()) return;
  const float interval = value > 0 ? OxygenRefillInterval : OxygenLossInterval;
  if (Now() - lastRecoverTime <= interval) return;
  oxygen.SetValue(oxygen.Value() + value);
  if (oxygen.IsMin()) ApplyHealth(-1);
  lastRecoverTime = Now();
}

void PropertyComponent::ResetTime() { lastRecoverTime = Now(); }

void PropertyComponent::Start() {
  if (gameObject()->CompareTag(Tags::Player))
    loading = Engine::Scheduler::Start(LoadPlayerRecord(), "PropertyComponent.LoadPlayerRecord", Watch());
}

void PropertyComponent::Update() {
  if (Now() - lastRecoverTime <= RecoverInterval) return;
  if (hungry.IsMin() || health.IsMax() || health.IsMin()) return;
  lastRecoverTime = Now();
  ApplyHungry(-1);
  ApplyHealth(+1);
}

Engine::Task<void> PropertyComponent::LoadPlayerRecord() {
  // Named before it is awaited: GCC 12 destroys a temporary awaitable twice.
  auto initialised = Engine::WaitUntil([] { return Initialization::InitCompleted(); });
  co_await initialised;
  PlayerData* record = PlayerRecord();
  if (record == nullptr) co_return;
  health.SetValue(record->health);
  hungry.SetValue(record->hungry);
  // The record is looked up again at each change: a reloaded world replaces it.
  health.RegistBindAction([this](int value) {
    if (PlayerData* data = PlayerRecord()) data->health = Saved(health, value);
  });
  hungry.RegistBindAction([this](int value) {
    if (PlayerData* data = PlayerRecord()) data->hungry = Saved(hungry, value);
  });
}

}  // namespace Qub

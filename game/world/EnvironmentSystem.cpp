#include "game/world/EnvironmentSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "game/core/Initialization.h"
#include "game/world/ChunkMaterials.h"
#include "game/world/QubWorld.h"
#include "game/world/TimeCommand.h"

namespace Qub {

namespace {

constexpr int kChunkWidth = 16;

// Hue, saturation and value in 0..1 to an opaque colour.
Engine::Color FromHSV(float h, float s, float v) {
  const float scaled = (h - std::floor(h)) * 6;
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace

EnvironmentSystem::EnvironmentSystem(std::function<bool()> startedQuery)
    : isStarted(startedQuery ? std::move(startedQuery) : std::function<bool()>(&Initialization::InitCompleted)) {}

void EnvironmentSystem::Awake() { TimeCommand::Drive(*this); }

void EnvironmentSystem::Initialize() {
  material = Engine::RenderSettings::GetSkybox();
  const QubWorld* world = QubWorld::Instance();
  const auto [start, end] = FogRange(world ? world->RenderDistance : 5);
  Engine::RenderSettings::SetFogEnabled(true);
  Engine::RenderSettings::SetFogRange(start, end);
  SetNextDay();
}

void EnvironmentSystem::SetNextDay() {
  SetLight(MaxLightLevel, 1);
  changingCountTime = 0;
  countTime = changeTime;
  Weather = Qub::Weather::Day;
  UpdateWorldLight();
}

void EnvironmentSystem::FixedUpdate() {
  if (!isStarted()) return;
  const float step = Engine::Time::fixedDeltaTime();
  if (countTime > 0) {
    countTime -= step;
    return;
  }
  changingCountTime += step;
  TransitionStep();
}

void EnvironmentSystem::TransitionStep() {
  // A transition of no length ends at its first step.
  float a = changingTime > 0 ? std::clamp(changingCountTime / changingTime, 0.0f, 1.0f) : 1.0f;
  if (Weather == Qub::Weather::Day) a = 1 - a;
  const auto level = static_cast<uint8_t>(std::nearbyint(MaxLightLevel * a));
  SetLight(level, a);
  if (a == 0 || a == 1) {
    changingCountTime = 0;
    countTime = changeTime;
    Weather = level == MaxLightLevel ? Qub::Weather::Day : Qub::Weather::Neight;
    // The fog takes the final level too, or it would keep the last step's all day or night.
    ShowSkyAndFog();
    UpdateAllChunks(true);
    return;
  }
  UpdateWorldLight();
}

void EnvironmentSystem::JumpTo(Phase phase) {
  const bool day = phase == Phase::Day || phase == Phase::Dusk;
  SetLight(day ? MaxLightLevel : 0, day ? 1.0f : 0.0f);
  Weather = day ? Qub::Weather::Day : Qub::Weather::Neight;
  changingCountTime = 0;
  // A transition starts at the next step once the day or night has no time left.
  countTime = phase == Phase::Day || phase == Phase::Night ? changeTime : 0;
  ShowSkyAndFog();
  UpdateAllChunks(true);
}

EnvironmentSystem::Phase EnvironmentSystem::CurrentPhase() const {
  const bool running = countTime > 0;
  if (Weather == Qub::Weather::Neight) return running ? Phase::Night : Phase::Dawn;
  return running ? Phase::Day : Phase::Dusk;
}

std::pair<float, float> EnvironmentSystem::FogRange(int renderDistance) {
  const float radius = static_cast<float>(std::max(1, renderDistance) * kChunkWidth);
  const float end = std::max(radius - kChunkWidth, radius * FogShortestEndShare);
  return {end * FogStartShare, end};
}

Engine::Color EnvironmentSystem::FogColor(uint8_t level) {
  return FromHSV(FogHue, FogSaturation, static_cast<float>(level) / MaxLightLevel);
}

Engine::Color EnvironmentSystem::ZenithColor(uint8_t level) {
  return FromHSV(FogHue + ZenithHueShift, FogSaturation, ZenithValueShare * static_cast<float>(level) / MaxLightLevel);
}

void EnvironmentSystem::ShowSkyAndFog() {
  const uint8_t level = GlobalLightLevel.load();
  Engine::RenderSettings::SetFogColor(FogColor(level));
  // The sky material's own day colours stand in front of the shader globals of the same name,
  // so the horizon meets the fog whatever the hour.
  if (!material) material = Engine::RenderSettings::GetSkybox();
  material->SetColor("_SkyColorHorizon", FogColor(level));
  material->SetColor("_SkyColorTop", ZenithColor(level));
}

std::string_view EnvironmentSystem::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Day: return "day";
    case Phase::Dusk: return "dusk";
    case Phase::Night: return "night";
    case Phase::Dawn: return "dawn";
  }
  return "day";
}

void EnvironmentSystem::Update() { ChunkMaterials::SetClock(Engine::Time::time()); }

void EnvironmentSystem::SetLight(uint8_t level, float blend) {
  GlobalLightLevel.store(level);
  Engine::ShaderGlobals::SetFloat(std::string(GlobalLight), level);
  // The sky may be asked for before Initialize (a jump from the console); it is the scene's.
  if (!material) material = Engine::RenderSettings::GetSkybox();
  material->SetFloat(std::string(BlendHash), blend);
}

void EnvironmentSystem::UpdateWorldLight() {
  ShowSkyAndFog();
  UpdateAllChunks(false);
}

void EnvironmentSystem::UpdateAllChunks(bool restart) {
  if (updateAllChunks) updateAllChunks(restart);
}

}  // namespace Qub

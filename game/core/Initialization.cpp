/*
 * Hides the cursor, takes the frame-rate target from GameSettings, then queues the start-up steps
 * and turns their progress into one flag. InitTable is queued first because it loads the tables
 * and the save that later steps build on.
 */
#include "game/core/Initialization.h"

#include "engine/core/Application.h"
#include "game/core/GameSettings.h"
#include "engine/input/InputSystem.h"
#include "game/core/Delay.h"
#include "game/core/InitForVoxel.h"
#include "game/core/InitSystem.h"
#include "game/core/InitTable.h"
#include "game/core/ReCalculatePlayerPosition.h"
#include "game/core/WaitChunkLoad.h"
#include "kit/Common/Utilities.h"

namespace Qub {

void Initialization::Awake() {
  Engine::InputSystem::Main().GetMouse().SetCursorVisible(false);
  Engine::Application::SetTargetFrameRate(GameSettings::Current().frameRate);
}

void Initialization::Start() {
  produce = std::make_unique<Lumo::Produce>();
  produce->AddProcess(std::make_unique<InitTable>());
  produce->AddProcess(std::make_unique<InitSystem>());
  produce->AddProcess(std::make_unique<InitForVoxel>());
  produce->AddProcess(std::make_unique<WaitChunkLoad>());
  produce->AddProcess(std::make_unique<ReCalculatePlayerPosition>());
  produce->AddProcess(std::make_unique<Delay>(1.0f));
  produce->Progress.RegistBindAction([this](float progress) { OnProduceRun(progress); }, true);
  produce->Run(true);
}

void Initialization::OnDestroy() {
  Engine::InputSystem::Main().GetMouse().SetCursorVisible(true);
  initCompleted.store(false, std::memory_order_release);
}

void Initialization::OnProduceRun(float progress) {
  // The second test lets the flag and the log line happen once, even if progress 1 is reported
  // again.
  if (progress >= 1 && !InitCompleted()) {
    // Release pairs with the acquire in InitCompleted: a thread that sees true also sees what was
    // written before it.
    initCompleted.store(true, std::memory_order_release);
    Lumo::Utilities::Log("Init Completed");
  }
}

}  // namespace Qub

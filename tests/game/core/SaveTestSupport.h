#pragma once
// A scene holding one SaveDataManager for the save tests, and the raw bytes of a world's
// entries as stored.

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/SaveDataManager.h"
#include "tests/engine/files/FilesTestSupport.h"
#include "tests/game/GameTestSupport.h"

namespace Qub::Testing {

inline const char* const kEntryKeys[] = {"WorldInfo",       "MainWorld",        "PlayerData",
                                         "PlayerRevivePos", "BlockForwardData", "Screenshot"};

class SaveTest : public GameTest {
protected:
  // Loads (or reloads) a scene with a fresh SaveDataManager and initialises it on `world`.
  SaveDataManager& LoadWorld(const std::string& world = "Alpha") {
    Engine::SceneManager::RegisterScene(0, "Save", [](Engine::Scene& scene) {
      scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / world;
    SaveDataManager* save = SaveDataManager::Instance();
    EXPECT_NE(save, nullptr);
    save->Initialize();
    return *save;
  }

  // Ends the scene (its manager saves on the way out).
  void UnloadWorld() {
    Engine::SceneManager::RegisterScene(1, "Empty", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene(1);
    RunFrames(1);
  }

  std::filesystem::path WorldPath(const std::string& world = "Alpha") const {
    return WorldSaveInfo::DirectoryName() / world;
  }

  // Each entry's stored bytes as hex text.
  std::map<std::string, std::string> RawEntries(const std::string& world = "Alpha") const {
    std::map<std::string, std::string> raw;
    for (const char* key : kEntryKeys) {
      const auto rows = Engine::Testing::RawQuery(
          WorldPath(world), std::string("SELECT hex(value) FROM kv WHERE key = '") + key + "'");
      raw[key] = rows.empty() ? "<missing>" : rows.front();
    }
    return raw;
  }
};

}  // namespace Qub::Testing

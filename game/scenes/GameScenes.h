#pragma once
// The game's three scenes in build order, and what the command line asks of them. The first
// scene the game starts in brings up the asset system, which stays for the process. The boot
// scene brings up the ads, the publisher bridge and the debug manager (all kept for the
// process), shows the splash, consent and load bar, and loads the menu behind them; the menu loads the game scene at once when a world was named on the
// command line (only the first time, so leaving that world later stays in the menu), choosing it
// as WorldSaveInfo::file with the seed for its creation. Main thread.

#include <cstdint>
#include <optional>
#include <string>

namespace Qub {

class GameScenes {
public:
  static constexpr int kBoot = 0;
  static constexpr int kMenu = 1;
  static constexpr int kGame = 2;

  // The world to enter directly and the seed for it when it is created.
  struct DirectWorld {
    std::string name;
    std::optional<std::uint32_t> seed;
  };

  // Registers the three scenes with the scene manager. directWorld, when it has a name, is
  // entered from the menu scene once; every game scene streams renderDistance chunks round the
  // player (at least 0), or the render distance of the settings when it is empty.
  static void Register(std::optional<DirectWorld> directWorld, std::optional<int> renderDistance = std::nullopt);

  // The direct-world request, handed out once: the menu takes it to load the game scene.
  static std::optional<DirectWorld> TakeDirectWorld();

  // True while a world is on its way or played: one named on the command line that the menu
  // has not taken yet, or a chosen WorldSaveInfo::file (chosen before the game scene loads,
  // cleared when it goes).
  static bool IsWorldChosen();

private:
  static std::optional<DirectWorld> pending;
  static std::optional<int> renderDistance;
};

}  // namespace Qub

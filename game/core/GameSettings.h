#pragma once
// The player's settings, kept in the stored settings ("prefs.json") under the keys below and
// applied at once: the pause menu's speed multipliers, the view, the sound, the window, the
// frame rate, the on-screen buttons and key bindings remapped over the action map.
//
// One set serves the process (Current). The application loads it at start, before the action
// map is first made (the binding overrides are applied when it is), and applies what the engine
// owns (window, sound, frame rate, field of view) whenever Revision changes; game code reads
// the values where it uses them. Every value is kept within its range, so no stored value can
// freeze the player or the view. Main thread only.

#include <map>
#include <string>
#include <string_view>

namespace Qub {

class GameSettings {
public:
  static constexpr std::string_view WalkingSpeedKey = "WalkingSpeed";
  static constexpr std::string_view RunningSpeedKey = "RunningSpeed";
  static constexpr std::string_view CameraSpeedKey = "CameraSpeed";
  static constexpr std::string_view RenderDistanceKey = "RenderDistance";
  static constexpr std::string_view FieldOfViewKey = "FieldOfView";
  static constexpr std::string_view MouseSensitivityKey = "MouseSensitivity";
  static constexpr std::string_view TouchSensitivityKey = "TouchSensitivity";
  static constexpr std::string_view MasterVolumeKey = "MasterVolume";
  static constexpr std::string_view FullscreenKey = "Fullscreen";
  static constexpr std::string_view FrameRateKey = "FrameRate";
  static constexpr std::string_view ButtonSizeKey = "ButtonSize";
  static constexpr std::string_view ButtonsLeftKey = "ButtonsLeft";
  static constexpr std::string_view KeyBindingsKey = "KeyBindings";

  // Multipliers of the walking, running and camera-turning speeds (the pause menu's sliders).
  static constexpr float kMinSpeed = 0.25f, kMaxSpeed = 3;
  float walkingSpeed = 1, runningSpeed = 1, cameraSpeed = 1;
  // Chunks streamed round the player, for worlds not given --render-distance.
  static constexpr int kMaxRenderDistance = 16;
  int renderDistance = 5;
  // Vertical field of view, degrees.
  static constexpr float kMinFieldOfView = 50, kMaxFieldOfView = 110;
  float fieldOfView = 60;
  // Multipliers of the look input from the mouse and from the touch screen.
  static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 5;
  float mouseSensitivity = 1, touchSensitivity = 1;
  // 0 (silent) to 1.
  float masterVolume = 1;
  bool fullscreen = false;
  // 30 (to save battery) or 60.
  int frameRate = 60;
  // The on-screen buttons: their size as a multiple, and whether they stand on the left (the
  // move stick then goes right).
  static constexpr float kMinButtonSize = 0.5f, kMaxButtonSize = 2;
  float buttonSize = 1;
  bool buttonsLeft = false;
  // Binding id of the action map -> the control path that replaces the binding's own.
  std::map<std::string, std::string> keyBindings;

  // The process's settings.
  static GameSettings& Current();
  // Bumped by Changed: the application re-applies what the engine owns when it moves.
  static int Revision() { return revision; }

  // Reads every value from the stored settings (defaults for missing ones), within its range.
  void Load();
  // Writes every value into the stored settings and them to disk; false when the disk refused
  // (logged by the store).
  bool Save() const;
  // Brings every value within its range and bumps Revision; call after changing values.
  void Changed();

private:
  void Clamp();

  static inline int revision = 0;
};

}  // namespace Qub

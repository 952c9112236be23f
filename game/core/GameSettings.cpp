/*
 * Moves the player's settings between the preference store and one shared object, and keeps them
 * within range. Loading reads each value with a fresh object's value as the default, then goes
 * through the same step as a change made in play: clamp, then raise the revision. Saving writes
 * the values as they stand, so Changed must be called after an edit and before Save.
 */
#include "game/core/GameSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/Prefs/PlayerPrefsHelp.h"

namespace {

constexpr auto GameSettingsLog = Lumo::GameLog("GameSettings");

}  // namespace

namespace Qub {
namespace {

using Prefs = Lumo::PlayerPrefsHelp;

float Within(float value, float low, float high, float fallback) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

GameSettings& GameSettings::Current() {
  static GameSettings settings;
  return settings;
}

void GameSettings::Load() {
  // A new object carries the member initialisers from the header, so the defaults are written in
  // one place only.
  const GameSettings defaults;
  walkingSpeed = Prefs::GetFloat(WalkingSpeedKey, defaults.walkingSpeed);
  runningSpeed = Prefs::GetFloat(RunningSpeedKey, defaults.runningSpeed);
  cameraSpeed = Prefs::GetFloat(CameraSpeedKey, defaults.cameraSpeed);
  renderDistance = Prefs::GetInt(RenderDistanceKey, defaults.renderDistance);
  fieldOfView = Prefs::GetFloat(FieldOfViewKey, defaults.fieldOfView);
  mouseSensitivity = Prefs::GetFloat(MouseSensitivityKey, defaults.mouseSensitivity);
  touchSensitivity = Prefs::GetFloat(TouchSensitivityKey, defaults.touchSensitivity);
  masterVolume = Prefs::GetFloat(MasterVolumeKey, defaults.masterVolume);
  fullscreen = Prefs::GetBool(FullscreenKey, defaults.fullscreen);
  frameRate = Prefs::GetInt(FrameRateKey, defaults.frameRate);
  buttonSize = Prefs::GetFloat(ButtonSizeKey, defaults.buttonSize);
  buttonsLeft = Prefs::GetBool(ButtonsLeftKey, defaults.buttonsLeft);
  // Cleared first, so a store without bindings, or with text that does not parse, leaves no
  // override from an earlier load.
  keyBindings.clear();
  const std::string bindings = Prefs::GetString(KeyBindingsKey, "");
  if (!bindings.empty()) {
    try {
      // Text that is not JSON and JSON of another shape, such as a number in place of a path, both
      // throw types derived from the caught exception. The map is assigned only after the whole
      // conversion succeeds, so bindings are taken all together or not at all.
      keyBindings = nlohmann::json::parse(bindings).get<std::map<std::string, std::string>>();
    } catch (const nlohmann::json::exception& error) {
      GameSettingsLog.Warn(std::string("the key bindings do not read and are left out: ") +
                           error.what());
    }
  }
  Changed();
}

bool GameSettings::Save() const {
  Prefs::Save(WalkingSpeedKey, walkingSpeed);
  Prefs::Save(RunningSpeedKey, runningSpeed);
  Prefs::Save(CameraSpeedKey, cameraSpeed);
  Prefs::Save(RenderDistanceKey, renderDistance);
  Prefs::Save(FieldOfViewKey, fieldOfView);
  Prefs::Save(MouseSensitivityKey, mouseSensitivity);
  Prefs::Save(TouchSensitivityKey, touchSensitivity);
  Prefs::Save(MasterVolumeKey, masterVolume);
  Prefs::Save(FullscreenKey, fullscreen);
  Prefs::Save(FrameRateKey, frameRate);
  Prefs::Save(ButtonSizeKey, buttonSize);
  Prefs::Save(ButtonsLeftKey, buttonsLeft);
  // An empty map is written as {}, which Load reads back as no overrides.
  Prefs::Save(KeyBindingsKey, nlohmann::json(keyBindings).dump());
  // The calls above set single values; this one, without arguments, writes the store to disk and
  // gives the result.
  return Prefs::Save();
}

void GameSettings::Changed() {
  // Clamping comes before the bump, so whoever sees the new revision reads values already in
  // range.
  Clamp();
  ++revision;
}

void GameSettings::Clamp() {
  const GameSettings defaults;
  walkingSpeed = Within(walkingSpeed, kMinSpeed, kMaxSpeed, defaults.walkingSpeed);
  runningSpeed = Within(runningSpeed, kMinSpeed, kMaxSpeed, defaults.runningSpeed);
  cameraSpeed = Within(cameraSpeed, kMinSpeed, kMaxSpeed, defaults.cameraSpeed);
  // A whole number cannot be NaN, so a plain clamp is enough; 0 is allowed.
  renderDistance = std::clamp(renderDistance, 0, kMaxRenderDistance);
  fieldOfView = Within(fieldOfView, kMinFieldOfView, kMaxFieldOfView, defaults.fieldOfView);
  mouseSensitivity = Within(mouseSensitivity, kMinSensitivity, kMaxSensitivity, defaults.mouseSensitivity);
  touchSensitivity = Within(touchSensitivity, kMinSensitivity, kMaxSensitivity, defaults.touchSensitivity);
  masterVolume = Within(masterVolume, 0, 1, defaults.masterVolume);
  // Snaps to one of two rates rather than clamping: 20 becomes 30, and 31 or 45 becomes 60.
  frameRate = frameRate <= 30 ? 30 : 60;
  buttonSize = Within(buttonSize, kMinButtonSize, kMaxButtonSize, defaults.buttonSize);
}

}  // namespace Qub

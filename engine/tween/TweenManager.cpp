/*
 * Keeps the shared list of tweens and steps the live ones once per Update. Ending a tween only
 * sets its killed flag; Sweep removes flagged entries later, so callbacks may add or kill while
 * Update walks the list by index. Steps and completions run inside Guarded, which turns a throw
 * into a logged kill of that one tween.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace Engine {
namespace {

struct TweenState {
  std::vector<std::shared_ptr<Tween>> tweens;
  bool updating = false;
};

TweenState state;

// Runs one step of a tween's work, stopping the tween if it throws.
template <typename F>
void Guarded(Tween& tween, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    tween.killed = true;
    Log::Error(fmt::format("Tween failed: {}", e.what()));
  } catch (...) {
    tween.killed = true;
    Log::Error("Tween failed: unknown exception");
  }
}

void Sweep() {
  // Erasing now would shift the entries under Update's index; Update sweeps once its loop is done.
  if (state.updating) return;
  std::erase_if(state.tweens, [](const auto& tween) { return tween->killed; });
}

}  // namespace

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  TweenHandle handle(tween);
  state.tweens.push_back(std::move(tween));
  return handle;
}

void TweenManager::Update() {
  state.updating = true;
  // Callbacks may add tweens (they start next frame) or kill any, this one included.
  const std::size_t count = state.tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because a callback that adds a tween can reallocate the list and leave a reference
    // into it dangling.
    const std::shared_ptr<Tween> tween = state.tweens[i];
    if (tween->killed) continue;
    if (tween->IsTargetGone()) {
      tween->killed = true;
      continue;
    }
    const float dt = tween->ignoresTimeScale() ? Time::unscaledDeltaTime() : Time::deltaTime();
    Guarded(*tween, [&] {
      if (tween->Advance(dt)) {
        // Flagged before the callback, so killing this tween from its own callback does nothing
        // and cannot run the completion twice.
        tween->killed = true;
        tween->RunOnComplete();
      }
    });
  }
  state.updating = false;
  Sweep();
}

void TweenManager::Kill(Tween& tween, bool complete) {
  if (tween.killed) return;
  tween.killed = true;
  // With the target gone, jumping to the end would call a setter on something that no longer
  // exists.
  if (complete && !tween.IsTargetGone()) {
    Guarded(tween, [&] {
      tween.JumpToEnd();
      tween.RunOnComplete();
    });
  }
  Sweep();
}

int TweenManager::Kill(const void* key, bool complete) {
  if (!key) return 0;
  // Copied: a completion callback may add tweens while we go.
  const std::vector<std::shared_ptr<Tween>> tweens = state.tweens;
  int killed = 0;
  for (const auto& tween : tweens) {
    // Checked again at each step, since an earlier completion callback may have killed a later
    // match; such a tween is not counted here.
    if (tween->killed || tween->target().key != key) continue;
    Kill(*tween, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::ActiveCount() {
  return static_cast<int>(std::count_if(state.tweens.begin(), state.tweens.end(),
                                        [](const auto& t) { return !t->killed && !t->IsTargetGone(); }));
}

void TweenManager::Reset() { state = TweenState{}; }

}  // namespace Engine

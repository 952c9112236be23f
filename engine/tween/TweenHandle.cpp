/*
 * Forwards settings and kills to a tween that the handle does not own. Each call first goes
 * through Live, which turns the weak reference into a temporary owner. When that gives null,
 * setters just return the handle, so a chain never breaks.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace Engine {

std::shared_ptr<Tween> TweenHandle::Live() const {
  std::shared_ptr<Tween> t = tween.lock();
  // A killed tween can stay in the manager's list until the next sweep, so a successful lock alone
  // does not mean it is live.
  return t && !t->killed ? t : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto t = Live()) t->SetEase(ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto t = Live()) t->SetDelay(seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (auto t = Live()) t->SetLoops(count, type);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto t = Live()) t->SetOnComplete(std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto t = Live()) t->SetIgnoreTimeScale(ignore);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  // The local owner keeps the tween alive while the manager sweeps it from its list.
  if (auto t = Live()) TweenManager::Kill(*t, complete);
}

bool TweenHandle::IsActive() const {
  const auto t = Live();
  return t && !t->IsTargetGone();
}

}  // namespace Engine

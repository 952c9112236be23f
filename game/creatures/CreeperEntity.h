#pragma once
// The exploding hostile creature: while the player is closer than 4 (rounded) its fuse burns
// and its model flashes orange-red (the whole copy is shaded, so every creeper keeps sharing one
// drawing), faster as the fuse runs down; farther away the fuse is reset. When
// the fuse is spent it explodes: the player within 3 is hurt, the 27 cells round it (never
// bedrock) break as a dig would break them, and it dies. Main thread only.

#include "engine/tween/TweenHandle.h"
#include "game/creatures/TracePlayerComponent.h"

namespace Qub {

class CreeperEntity : public TracePlayerComponent {
public:
  // Seconds of fuse.
  static constexpr float kFuse = 3;
  // The fuse burns below this rounded distance.
  static constexpr int kFuseDistance = 4;
  // The explosion hurts the player at this rounded distance or nearer.
  static constexpr int kBlastDistance = 3;
  static constexpr Engine::Color Red{1, 69.0f / 255, 0, 1};
  static constexpr float kFlashGain = 3;

  float explodeTime = kFuse;

  // The blast at the creature's cell; see the file comment.
  void Explode(int distance);
  std::string_view StateName() const override;

protected:
  void OnAttack(int distance) override;

private:
  // The flash from Red back to white; one runs at a time.
  Engine::TweenHandle tween;
};

}  // namespace Qub

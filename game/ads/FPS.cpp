/*
 * Adds up 1/dt per frame until the interval runs out, then publishes the average for Text to
 * format.
 */
#include "game/ads/FPS.h"

#include <fmt/format.h>

namespace Qub {

void FPS::Start(double now) {
  timeRemaining = updateInterval;
  lastSample = now;
}

void FPS::Sample(double now) {
  const float dt = static_cast<float>(now - lastSample);
  lastSample = now;
  if (dt <= 0) return;
  frames += 1;
  accumulated += 1 / dt;
  timeRemaining -= dt;
  if (timeRemaining <= 0) {
    // Averages rates, not time: frames of 0.25 s and 0.75 s give (4 + 1.33) / 2 = 2.67, not 2.
    fps = accumulated / static_cast<float>(frames);
    accumulated = 0;
    frames = 0;
    timeRemaining = updateInterval;
  }
}

std::string FPS::Text() const { return fmt::format("FPS:{:.2f}", fps); }

}  // namespace Qub

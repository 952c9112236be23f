#pragma once
// The frame counter of the debug overlay: the mean of the per-frame rates over each interval
// of updateInterval seconds of real time. A frame of zero length has no rate and is skipped.
// Main thread.

#include <string>

namespace Qub {

class FPS {
public:
  float updateInterval = 1;

  // Starts counting at real time now (seconds).
  void Start(double now);
  // One frame ending at real time now.
  void Sample(double now);
  float Value() const { return fps; }
  // "FPS:" and the rate with two decimals.
  std::string Text() const;

private:
  float accumulated = 0;
  int frames = 0;
  float timeRemaining = 1;
  float fps = 15;
  double lastSample = 0;
};

}  // namespace Qub

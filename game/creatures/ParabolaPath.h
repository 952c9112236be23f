#pragma once
// A throw along a parabola from a start point to an end point through an apex `height` above
// the higher of the two, under a constant (negative) vertical acceleration. Times are seconds
// of path time; with isClampStartEnd off the path goes on past its end point. A plain value
// type; any thread.

#include "engine/core/Math.h"

namespace Qub {

class ParabolaPath {
public:
  bool isClampStartEnd = false;

  // Sets the path up and puts it at its start (time 0).
  void Init(Engine::Vec3 start, Engine::Vec3 end, float height, float gravity);
  // The point at path time t: the start at 0, the end at the total time, the parabola between
  // and beyond. Pure.
  Engine::Vec3 GetPosition(float t) const;

  float time() const { return m_time; }
  // Moves the path to time t (clamped to the path's span when isClampStartEnd).
  void SetTime(float t);
  Engine::Vec3 position() const { return m_position; }
  float upTime() const { return m_upTime; }
  float downTime() const { return m_downTime; }
  float totalTime() const { return m_totalTime; }

private:
  Engine::Vec3 m_start{0, 0, 0};
  Engine::Vec3 m_end{0, 0, 0};
  float m_height = 0;
  float m_gravity = -9.8f;
  float m_upTime = 0;
  float m_downTime = 0;
  float m_totalTime = 0;
  Engine::Vec3 m_velocityStart{0, 0, 0};
  Engine::Vec3 m_position{0, 0, 0};
  float m_time = 0;
};

}  // namespace Qub

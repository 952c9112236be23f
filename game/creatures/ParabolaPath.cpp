/*
 * Solves a throw in closed form from its two ends and its apex, so the point at any time comes
 * straight from Init's results without stepping.
 */
#include "game/creatures/ParabolaPath.h"

#include <algorithm>
#include <cmath>

namespace Qub {

void ParabolaPath::Init(Engine::Vec3 start, Engine::Vec3 end, float height, float gravity) {
  m_start = start;
  m_end = end;
  m_height = height;
  m_gravity = gravity;
  const float top = std::max(start.y, end.y) + height;
  // Fall time from rest: with gravity -9.8 and 4.9 to climb, sqrt(2 / 9.8 * 4.9) is 1 s. Gravity
  // must be negative and height not below 0, or the root is not a number.
  m_upTime = std::sqrt(-2 / gravity * (top - start.y));
  m_downTime = std::sqrt(-2 / gravity * (top - end.y));
  m_totalTime = m_upTime + m_downTime;
  // Sideways speed is constant over the whole flight; the upward speed is what gravity uses up in
  // exactly m_upTime.
  m_velocityStart = Engine::Vec3((end.x - start.x) / m_totalTime, m_upTime * -gravity, (end.z - start.z) / m_totalTime);
  m_position = start;
  m_time = 0;
}

Engine::Vec3 ParabolaPath::GetPosition(float t) const {
  if (t == 0) return m_start;
  // Gives the exact end point, free of the formula's rounding.
  if (t == m_totalTime) return m_end;
  return m_start + m_velocityStart * t + Engine::Vec3(0, 0.5f * m_gravity * t * t, 0);
}

void ParabolaPath::SetTime(float t) {
  m_time = isClampStartEnd ? std::clamp(t, 0.0f, m_totalTime) : t;
  m_position = GetPosition(m_time);
}

}  // namespace Qub

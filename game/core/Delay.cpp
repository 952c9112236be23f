/*
 * Keeps a wait as whole milliseconds, so 1.5 seconds is held as 1500.
 */
#include "game/core/Delay.h"

#include "kit/Common/MathUtility.h"

namespace Qub {

Delay::Delay(float seconds) : time(Lumo::MathUtility::ToInt32(seconds * 1000.0f)) {}

Engine::Task<void> Delay::Process() { co_await Engine::Delay(time / 1000.0); }

}  // namespace Qub

#pragma once
// The log tag of a kit or game module: the game's lines carry their level's colour markup.

#include <string_view>

#include "engine/log/LogTag.h"

namespace Lumo {

constexpr Engine::LogTag GameLog(std::string_view module,
                                 Engine::LogTag::Form form = Engine::LogTag::Form::Colon) {
  return Engine::LogTag(module, form, Engine::LogTag::Colour::ByLevel);
}

}  // namespace Lumo

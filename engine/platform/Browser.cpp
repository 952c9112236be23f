/*
 * Passes the address to SDL_OpenURL and logs it with SDL's error text on failure.
 */
#include "engine/platform/Browser.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace Engine {

bool Browser::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warn("cannot open " + url + " in a browser: " + SDL_GetError());
  return false;
}

}  // namespace Engine

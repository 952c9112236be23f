#include "engine/log/Log.h"

int main() {
  Engine::Log::Info("qub");
  return 0;
}

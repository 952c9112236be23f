/*
 * Latches SIGINT or SIGTERM in a flag never cleared here; the standard lets handlers write
 * volatile sig_atomic_t.
 */
#include "app/QuitSignal.h"

#include <csignal>

namespace Qub {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int) { received = 1; }

}  // namespace

void QuitSignal::Install() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignal::Received() { return received != 0; }

}  // namespace Qub

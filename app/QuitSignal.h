#pragma once
// Ctrl+C and SIGTERM for runs without SDL events (headless, offscreen): the handler only sets a
// flag, which the frame loop reads to quit cleanly (scenes destroyed, threads joined). Windowed
// runs leave the signals to SDL, whose quit event the event pump reports.

namespace Qub {

class QuitSignal {
public:
  // Installs the handler for SIGINT and SIGTERM (replacing SDL's). Main thread.
  static void Install();
  // True once one of the signals arrived. Any thread.
  static bool Received();
};

}  // namespace Qub

#pragma once
// Starts the real `qub` program in a fresh temporary data folder and collects what it printed
// and its exit code. For whole-process tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Qub::Testing {

struct QubRun {
  int exitCode = -1;  // -1 when killed (signal or time-out)
  std::string out;
  std::string err;
  std::filesystem::path dataDir;

  // The stdout lines, without line ends.
  std::vector<std::string> OutLines() const;
  // Whether stdout holds exactly this line.
  bool HasOutLine(const std::string& line) const;
};

// The bytes of a file the program wrote (empty when it cannot be read).
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);

class QubProcess {
public:
  // Makes an empty temporary data folder, removed by the destructor.
  QubProcess();
  ~QubProcess();
  QubProcess(const QubProcess&) = delete;
  QubProcess& operator=(const QubProcess&) = delete;

  // Runs QUB_EXE with --data-dir (unless withDataDir is false) and the arguments; kills it after
  // timeoutSeconds of wall time.
  QubRun Run(const std::vector<std::string>& args, bool withDataDir = true, double timeoutSeconds = 60);
  // Runs like Run, and sends the signal once stdout holds the ready line (as a player closing
  // the window or pressing Ctrl+C would).
  QubRun RunAndSignal(const std::vector<std::string>& args, const std::string& readyLine, int signal,
                      double timeoutSeconds = 60);

  // Starts the program like Run without waiting for it; one started program at a time.
  void Start(const std::vector<std::string>& args, bool withDataDir = true);
  // Waits until the started program's stdout holds `line`; false when it ended or the time ran
  // out first.
  bool WaitForLine(const std::string& line, double timeoutSeconds = 60);
  // Sends `signal` (0: none) to the started program and collects its run.
  QubRun Stop(int signal, double timeoutSeconds = 60);

  // Runs this program instead of QUB_EXE (a copy of the game beside other data).
  void UseExecutable(std::filesystem::path program) { executable = std::move(program); }

  const std::filesystem::path& DataDir() const { return dataDir; }

private:
  int Launch(const std::vector<std::string>& args, bool withDataDir);
  QubRun Finish(int pid, double timeoutSeconds, const std::string& readyLine = {}, int signal = 0);

  std::filesystem::path root;
  std::filesystem::path dataDir;
  int started = -1;
  std::filesystem::path executable = QUB_EXE;
};

}  // namespace Qub::Testing

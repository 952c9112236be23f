/*
 * Forks and executes the program with stdout and stderr sent to two files in a temporary folder,
 * then polls those files and the child's state every 5 ms. Launch starts a child and Finish waits
 * for it, reaps it and reads the files; Run and RunAndSignal do both in one call. Start,
 * WaitForLine and Stop spread the same work over several calls, with the child's pid kept in
 * started, or -1 when there is none. Each launch truncates the output files, so a run's text is
 * copied into its QubRun before the next one.
 */
#include "QubProcess.h"

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace Qub::Testing {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file can't be opened, so polling may begin before the child has
// created its output file.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool QubRun::HasOutLine(const std::string& line) const {
  const auto lines = OutLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> QubRun::OutLines() const {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// mkdtemp replaces the six X's in place, so it needs a writable string. Only root is created;
// dataDir stays a mere path, which lets tests check whether the program made it.
QubProcess::QubProcess() {
  std::string pattern = (fs::temp_directory_path() / "qub-run-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root = pattern;
  dataDir = root / "data";
}

QubProcess::~QubProcess() {
  // With an error code remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

QubRun QubProcess::Run(const std::vector<std::string>& args, bool withDataDir, double timeoutSeconds) {
  return Finish(Launch(args, withDataDir), timeoutSeconds);
}

QubRun QubProcess::RunAndSignal(const std::vector<std::string>& args, const std::string& readyLine, int signal,
                                double timeoutSeconds) {
  return Finish(Launch(args, true), timeoutSeconds, readyLine, signal);
}

void QubProcess::Start(const std::vector<std::string>& args, bool withDataDir) {
  if (started >= 0) throw std::logic_error("a program is already started");
  started = Launch(args, withDataDir);
}

bool QubProcess::WaitForLine(const std::string& line, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // Requiring the line end keeps a half-written line from matching.
    if (ReadAll(root / "stdout.txt").find(line + "\n") != std::string::npos) return true;
    // Ended (left unreaped for Stop to collect)?
    siginfo_t info{};
    // With WNOHANG, waitid also returns 0 while the child still runs; the zeroed si_pid tells the
    // two cases apart. WNOWAIT leaves the exit status for Finish.
    if (started < 0 || waitid(P_PID, static_cast<id_t>(started), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        info.si_pid != 0)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

QubRun QubProcess::Stop(int signal, double timeoutSeconds) {
  if (started < 0) throw std::logic_error("no program is started");
  if (signal != 0) kill(started, signal);
  // The pid is cleared before waiting, so another Start is allowed afterwards.
  return Finish(std::exchange(started, -1), timeoutSeconds);
}

int QubProcess::Launch(const std::vector<std::string>& args, bool withDataDir) {
  std::vector<std::string> all = {executable.string()};
  if (withDataDir) {
    all.push_back("--data-dir");
    all.push_back(dataDir.string());
  }
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of all, which must not change until execv has used them.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  fs::path outPath = root / "stdout.txt";
  fs::path errPath = root / "stderr.txt";
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    // _exit skips the exit handlers and stdio buffers inherited from the test process. The caller
    // sees exit code 127.
    if (out < 0 || err < 0 || in < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The game's answer about the network is the test's, not the machine's.
    setenv("QUB_NETWORK", "online", 0);
    // Returns only when it fails, which then also shows as 127.
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

QubRun QubProcess::Finish(int pid, double timeoutSeconds, const std::string& readyLine, int signal) {
  fs::path outPath = root / "stdout.txt";
  QubRun run;
  run.dataDir = dataDir;
  int status = 0;
  // Without a signal to send, this starts out true and the output is never scanned for a ready
  // line.
  bool signalled = signal == 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child is still reaped. Its status is then normally not an exit, so exitCode
      // keeps its -1.
      waitpid(pid, &status, 0);
      break;
    }
    if (!signalled && ReadAll(outPath).find(readyLine + "\n") != std::string::npos) {
      kill(pid, signal);
      signalled = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadAll(outPath);
  run.err = ReadAll(root / "stderr.txt");
  return run;
}

}  // namespace Qub::Testing

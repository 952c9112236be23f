#pragma once
// The engine's log. Lines may carry the game's colour markup ("<color=#RRGGBB>", "<b>"): the
// console shows it as terminal colours (or strips it when stderr is not a terminal), the file
// `qub.log` gets plain text, and a LogCapture sees the line exactly as written.
// Any thread may log.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

// Sets up the console sink and, when logFile is not empty, the file sink: an existing logFile is
// kept as "<logFile>.1" and a new one started; every line is flushed as it is written. Main
// thread, once at start-up; logging before it goes to the console only.
void Initialize(const std::filesystem::path& logFile, bool debug);

// Flushes and drops the file sink.
void Shutdown();

void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warn(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

// The text with the colour markup turned into terminal escapes (ansi = true) or removed.
std::string RenderMarkup(std::string_view text, bool ansi);

}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Records every line logged while it exists (raw text, markup included). For tests.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Number of lines whose text contains the fragment.
  int Count(std::string_view fragment) const;
  void Clear();

private:
  struct Sink;
  std::shared_ptr<Sink> sink;
};

}  // namespace Engine

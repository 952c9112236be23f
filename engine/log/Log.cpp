/*
 * Sends each line through one shared spdlog logger to a changing list of sinks: the console, an
 * optional file and one per LogCapture. Markup stays in the message until the console and file
 * sinks render it, while captures keep it raw. Write takes the same mutex as adding and removing
 * sinks, so the list cannot change while a line is being delivered through it.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace Engine {
namespace {

// Without a default case a compiler can warn about a level left out; the last return covers values
// outside the enum.
spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

// spdlog has more levels than LogLevel, so trace folds into Debug and critical into Error.
LogLevel FromSpd(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug: return LogLevel::Debug;
    case spdlog::level::warn: return LogLevel::Warning;
    case spdlog::level::err:
    case spdlog::level::critical: return LogLevel::Error;
    default: return LogLevel::Info;
  }
}

// Writes "[level] text" to stderr, markup rendered for a terminal or stripped otherwise.
class ConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // Asked once, at the first console line; redirecting stderr later does not change the choice.
    static const bool tty = isatty(fileno(stderr));
    std::string_view text(msg.payload.data(), msg.payload.size());
    std::string line = fmt::format("[{}] {}\n", spdlog::level::to_string_view(msg.level),
                                   Log::RenderMarkup(text, tty));
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  void flush_() override { std::fflush(stderr); }
};

// Plain text lines for qub.log.
class PlainFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
  explicit PlainFileSink(const std::filesystem::path& path) : file(path.string(), true) {}

protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string plain =
        Log::RenderMarkup(std::string_view(msg.payload.data(), msg.payload.size()), false);
    // log_msg only refers to its text, so plain must outlive the call below. Time, source, logger
    // name and level are carried over for the file sink's own formatter.
    spdlog::details::log_msg copy(msg.time, msg.source, msg.logger_name, msg.level, plain);
    file.log(copy);
  }
  void flush_() override { file.flush(); }

private:
  // The variant without a lock is enough: it is used only from sink_it_ and flush_, which
  // base_sink runs under its mutex.
  spdlog::sinks::basic_file_sink_st file;
};

// Built on first use, so logging works before Initialize. MakeLogger and Initialize get the same
// object, which is how a level set here later reaches the logger's sink.
const std::shared_ptr<spdlog::sinks::sink>& ConsoleSinkPtr() {
  static const std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<ConsoleSink>();
  return sink;
}

// The logger passes everything; each sink filters for itself, so captures see debug lines too.
std::shared_ptr<spdlog::logger> MakeLogger() {
  auto logger = std::make_shared<spdlog::logger>("qub", ConsoleSinkPtr());
  logger->set_level(spdlog::level::debug);
  ConsoleSinkPtr()->set_level(spdlog::level::info);
  // Every line reaches the file at once, so a crashed session's log holds its last lines.
  logger->flush_on(spdlog::level::trace);
  return logger;
}

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = MakeLogger();
  return *logger;
}

std::mutex sinksMutex;  // guards adding and removing sinks; spdlog's sink list is not locked
std::shared_ptr<spdlog::sinks::sink> fileSink;

void AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  std::lock_guard lock(sinksMutex);
  Logger().sinks().push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  std::lock_guard lock(sinksMutex);
  auto& sinks = Logger().sinks();
  // Matches by pointer, so a sink that is not in the list leaves it unchanged.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

// Parses "#RRGGBB" or "#RRGGBBAA" into r, g, b.
bool ParseHex(std::string_view hex, int& r, int& g, int& b) {
  // The '#' must already be cut off. Of eight digits the last two, the alpha, are neither checked
  // nor used.
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  for (char c : hex.substr(0, 6)) {
    int digit = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // "FF8000" has become 0xFF8000 here, which splits into 255, 128 and 0. The outputs are written
  // only on success.
  r = static_cast<int>(value >> 16 & 0xFF);
  g = static_cast<int>(value >> 8 & 0xFF);
  b = static_cast<int>(value & 0xFF);
  return true;
}

}  // namespace

namespace Log {

void Initialize(const std::filesystem::path& logFile, bool debug) {
  auto level = debug ? spdlog::level::debug : spdlog::level::info;
  // Builds the logger before the level is set: MakeLogger puts the console at info, and would undo
  // the next line if it first ran later.
  Logger();
  ConsoleSinkPtr()->set_level(level);
  // Drops the file sink of an earlier call, so a repeated Initialize replaces the file instead of
  // writing to two.
  Shutdown();
  if (logFile.empty()) return;
  try {
    std::filesystem::create_directories(logFile.parent_path());
    // The previous session's log is kept beside the new one (a crash's log survives the restart).
    std::error_code keepError;
    std::filesystem::path previous = logFile;
    previous += ".1";
    // With an error code a failed rename does not throw, and the new log is still opened.
    if (std::filesystem::exists(logFile, keepError)) std::filesystem::rename(logFile, previous, keepError);
    fileSink = std::make_shared<PlainFileSink>(logFile);
    fileSink->set_level(level);
    AddSink(fileSink);
  } catch (const std::exception& e) {
    // fileSink is not in the logger's list at this point, so the message goes to the console and
    // the run continues without a log file.
    Logger().error("cannot open log file {}: {}", logFile.string(), e.what());
  }
}

void Shutdown() {
  if (!fileSink) return;
  // Flushed while the sink is still in the logger's list; after RemoveSink this call would no
  // longer reach it.
  Logger().flush();
  RemoveSink(fileSink);
  fileSink.reset();
}

void Write(LogLevel level, std::string_view text) {
  // The mutex is not recursive and is held while the sinks run, so a sink must not call Write,
  // AddSink or RemoveSink.
  std::lock_guard lock(sinksMutex);
  // The text is passed as an argument, not as the format, so braces in it are printed as they
  // stand.
  Logger().log(ToSpd(level), "{}", text);
}

// Scans once from left to right: known tags are swallowed and all else is copied, so an unknown
// tag or a lone '<' stays visible.
std::string RenderMarkup(std::string_view text, bool ansi) {
  std::string out;
  out.reserve(text.size());
  // Terminal colours do not nest, so closing an inner colour has to send the enclosing one again.
  std::vector<std::string> colours;  // open colour escapes, innermost last
  // A depth, not a flag: bold is switched off only when the outermost bold tag closes.
  int bold = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        int r, g, b;
        bool known = true;
        // Skips the 6 characters of "color=" and a '#' if there is one. The size test guards
        // tag[6]; a bare "color=" yields no digits and ParseHex refuses it.
        if (tag.starts_with("color=") && ParseHex(tag.substr(6 + (tag.size() > 6 && tag[6] == '#')), r, g, b)) {
          colours.push_back(fmt::format("\x1b[38;2;{};{};{}m", r, g, b));
          if (ansi) out += colours.back();
        } else if (tag.starts_with("color=")) {
          // The empty entry keeps the stack in step, so the closing tag pops this one and not an
          // enclosing colour.
          colours.emplace_back("");  // a named colour: keep the terminal's own
        } else if (tag == "/color") {
          if (!colours.empty()) colours.pop_back();
          if (ansi) out += colours.empty() ? std::string("\x1b[39m") : colours.back();
        } else if (tag == "b") {
          ++bold;
          if (ansi) out += "\x1b[1m";
        } else if (tag == "/b") {
          bold = std::max(0, bold - 1);
          if (ansi && bold == 0) out += "\x1b[22m";
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is taken, so a real tag that starts inside an unknown one is still found.
    out += text[i++];
  }
  // Tags left open would otherwise colour whatever the terminal prints next.
  if (ansi && (bold > 0 || !colours.empty())) out += "\x1b[0m";
  return out;
}

}  // namespace Log

// Collects lines under base_sink's mutex_, the lock that is also held around sink_it_. Copy hands
// out a snapshot, so a caller can walk it while other threads log.
struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
  std::vector<LogLine> lines;

  std::vector<LogLine> Copy() {
    std::lock_guard lock(mutex_);
    return lines;
  }
  void Reset() {
    std::lock_guard lock(mutex_);
    lines.clear();
  }

protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload is a view into the logger's message, so the text is copied to outlast the call.
    lines.push_back({FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink(std::make_shared<Sink>()) { AddSink(sink); }

LogCapture::~LogCapture() { RemoveSink(sink); }

std::vector<LogLine> LogCapture::Lines() const { return sink->Copy(); }

// Counts a line once however often the fragment occurs in it; an empty fragment matches every
// line.
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : sink->Copy())
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() { sink->Reset(); }

}  // namespace Engine

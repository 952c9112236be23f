#pragma once
// The game's configuration tables, loaded once per process and handed out by class.
//
// Initialize() reads the ExcelDataConfig asset from the built-in resources, then tries the
// network (every file from netURL, through libcurl); if any file fails, everything the network
// gave is dropped and every file is read again from the built-in resources or the
// streaming-assets folder, as the config's output selects. Fetching and parsing run on the
// worker pool, one file at a time, so the frame loop (and the loading screen) keeps going;
// the task resumes on the main thread to register each table and to log.
//
// Keys: a table is registered under its file name. Local loads use the text between the last
// "\" and the last "." of the path (GetDecryptLv); the network load uses the last
// "\"-separated segment cut at its first "." (GetNetKey). The key must be the simple name of a
// class registered with ReflectionUtility as an ITable; Get<T>() looks T's simple name up.
//
// Failures: no config asset, or tables already loaded: "Skip Load Tables". A key without a
// class is logged and skipped. A local file that is missing or does not deserialise, or a key
// registered twice, ends the load with that error: InitCompleted stays false and LoadError()
// says why, so start-up can show it instead of waiting forever.
//
// Threads: Initialize and the loaders run as a task on the main thread; Get, InitCompleted,
// NetJson and LoadError may be called from any thread.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/tasks/Task.h"
#include "kit/Common/TypeName.h"
#include "kit/Excel/ExcelDataConfig.h"
#include "kit/Excel/ITable.h"
#include "kit/Excel/TableSources.h"

namespace Lumo {

class TableCollection {
public:
  // Sets where the next Initialize looks (TableSources::FindDefault() until called). Main
  // thread, before Initialize.
  static void SetSources(TableSources sources);

  // The load, as a task for the scheduler; start-up does not await it but polls
  // InitCompleted(). A call while another load runs waits for that one, then follows the
  // usual rules (it logs "Skip Load Tables" when that one succeeded). Main thread.
  static Engine::Task<> Initialize();

  // The loaded table whose key is T's simple class name, shared with the collection; null,
  // with the error "[Table]: get table error, not found in dictionary => T", when there is
  // none. Any thread.
  template <class T>
  static std::shared_ptr<T> Get() {
    static_assert(std::is_base_of_v<ITable, T>, "a table class derives from Lumo::ITable");
    static const std::string key = SimpleName(TypeName<T>());
    auto table = std::dynamic_pointer_cast<T>(Find(key));
    if (!table) LogNotFound(key);
    return table;
  }

  // True once a load has finished (from any source, or skipped); stays true. Any thread.
  static bool InitCompleted() { return initCompleted.load(); }
  // True when the tables came from the network. Any thread.
  static bool NetJson() { return netJson.load(); }
  // The error that ended the last load; empty when none did. Any thread.
  static std::string LoadError();

  // The local key of a table path: between the last "\" and the last "." (the whole name
  // when it has neither). Pure.
  static std::string GetDecryptLv(std::string_view file);
  // The network key of a table path: the last "\"-separated segment up to its first ".".
  // Pure.
  static std::string GetNetKey(std::string_view path);

  // Deserialises json into a new object of the class registered under key and keeps it
  // under key. False, with the reason logged, when there is no such class ("[Table] add to
  // dictionary error: " + key), the text does not deserialise, or key is already taken.
  // Main thread.
  static bool AddToDictionary(const std::string& key, const std::string& json);

  // Forgets every table and flag and goes back to the default sources (tests). Main thread,
  // with no load running.
  static void Reset();

private:
  struct Made;
  enum class Added { Yes, Skipped, Failed };

  static Engine::Task<bool> LoadURL(std::string url, std::vector<std::string> paths);
  static Engine::Task<bool> LoadByResources(ExcelDataConfig config);
  static Engine::Task<bool> LoadByStreamingAssets(ExcelDataConfig config);
  static Engine::Task<bool> LoadLocal(ExcelDataConfig config, bool fromResources);
  // Reads one configured table file and makes its table. Any thread.
  static Made ReadLocal(const TableSources& sources, const std::string& path, bool fromResources);

  static Made MakeTable(const std::string& key, const std::string& json);
  static Added Register(const std::string& key, Made made);
  static std::shared_ptr<ITable> Find(const std::string& key);
  static void LogNotFound(const std::string& key);
  static void Clear();
  static void SetLoadError(std::string error);

  static inline std::atomic<bool> initCompleted = false;
  static inline std::atomic<bool> netJson = false;
  static inline bool loading = false;  // main thread
};

}  // namespace Lumo

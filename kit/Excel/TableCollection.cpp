/*
 * Loads the configured JSON files into table objects and keeps them in one map by key. Worker jobs
 * fetch and parse, and hand back a Made value; the awaiting task then passes it to Register, the
 * one place that adds to the map. Initialize sets the order: read the config, clear the map, try
 * the network, and if that fails clear again and read the local files. The map, the sources and
 * the load error share one mutex, while the loading flag has none and belongs to the main thread.
 */
#include "kit/Excel/TableCollection.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "kit/Common/GameLog.h"
#include "kit/Common/ReflectionUtility.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/BuiltinResources.h"
#include "kit/Excel/JsonFields.h"
#include "kit/Excel/WebRequest.h"

namespace {

constexpr auto TableLog = Lumo::GameLog("Table");
constexpr auto TableSpaceLog = Lumo::GameLog("Table", Engine::LogTag::Form::Space);

}  // namespace

namespace Lumo {

// One file fetched and made into a table on a worker: the table, or why there is none.
struct TableCollection::Made {
  // Set by the loaders after MakeTable, which leaves it false; AddToDictionary fetches nothing and
  // does not look at it.
  bool fetched = false;
  std::string fetchError;  // why the file could not be fetched
  std::shared_ptr<ITable> table;
  bool noClass = false;
  std::string error;  // the file does not deserialise
};

namespace {

struct State {
  // Guards the members below. It is not recursive, so code that holds it must not call Find,
  // Clear, LoadError or SetLoadError.
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<ITable>> tables;
  std::optional<TableSources> sources;
  std::string loadError;
};

State& Shared() {
  static State state;
  return state;
}

// Returns a copy, so a job can take it to a worker without the lock. The default is looked up once
// and kept until SetSources or Reset.
TableSources CurrentSources() {
  State& state = Shared();
  std::scoped_lock lock(state.mutex);
  if (!state.sources) state.sources = TableSources::FindDefault();
  return *state.sources;
}

// An absent config and a malformed one both give nullopt, so Initialize skips the load either way;
// only the malformed one is logged here.
std::optional<ExcelDataConfig> LoadConfig(const std::filesystem::path& folder) {
  const auto text = BuiltinResources::LoadText(folder, ExcelDataConfig::ConfigPath);
  if (!text) return std::nullopt;
  try {
    ExcelDataConfig config;
    JsonFields::Read(nlohmann::json::parse(*text), config);
    return config;
  } catch (const std::exception& e) {
    TableLog.Error(std::string(ExcelDataConfig::ConfigPath) + " in " + folder.string() +
                   " does not deserialise: " + e.what());
    return std::nullopt;
  }
}

std::string WithoutJsonExtension(const std::string& path) {
  constexpr std::string_view extension = ".json";
  if (path.size() >= extension.size() && path.ends_with(extension))
    return path.substr(0, path.size() - extension.size());
  return path;
}

// For addresses only: GetDecryptLv and GetNetKey split at backslashes, so keys have to come from
// the path as configured.
std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string JoinAddress(const std::string& root, const std::string& relative) {
  if (root.empty() || root.ends_with('/')) return root + relative;
  return root + "/" + relative;
}

// Clears the loading flag when the load ends, also when its task is destroyed mid-way.
struct LoadingGuard {
  bool& loading;
  explicit LoadingGuard(bool& flag) : loading(flag) { loading = true; }
  ~LoadingGuard() { loading = false; }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;
};

}  // namespace

void TableCollection::SetSources(TableSources sources) {
  State& state = Shared();
  std::scoped_lock lock(state.mutex);
  state.sources = std::move(sources);
}

Engine::Task<> TableCollection::Initialize() {
  if (loading) co_await Engine::WaitUntil([] { return !loading; });
  const TableSources sources = CurrentSources();
  const std::optional<ExcelDataConfig> config =
      initCompleted ? std::nullopt : LoadConfig(sources.resourcesFolder);
  if (!config) {
    Utilities::Log("Skip Load Tables");
    // Set even when there is no config, so that code polling InitCompleted goes on without tables.
    initCompleted = true;
    co_return;
  }
  // No co_await lies between the wait above and this line, so no other call on the main thread can
  // start a load in between.
  LoadingGuard guard(loading);
  // A load cut short earlier (its task destroyed) may have left tables behind.
  Clear();
  SetLoadError({});

  // An override wins even when empty; LoadURL then returns false at once and the local files are
  // read.
  const std::string netURL = sources.netURL.value_or(config->netURL);
  Utilities::Log("Try Load Net " + netURL);
  if (co_await LoadURL(netURL, config->paths)) {
    Utilities::Log("Load Net Completed");
    netJson = true;
    initCompleted = true;
    co_return;
  }
  // Tables registered before the network failed must go, or Register would refuse the local ones
  // with the same keys as duplicates.
  Clear();
  netJson = false;
  Utilities::Log("Start Load Tables");
  const bool loaded = config->LoadsFromResources() ? co_await LoadByResources(*config)
                                                   : co_await LoadByStreamingAssets(*config);
  if (loaded) initCompleted = true;
}

// The parameters are taken by value because the coroutine still needs them after it suspends, when
// a caller's temporaries may be gone.
Engine::Task<bool> TableCollection::LoadURL(std::string url, std::vector<std::string> paths) {
  if (url.empty()) co_return false;
  const double timeout = CurrentSources().timeoutSeconds;
  const std::string base = url.ends_with('/') ? url : url + "/";
  for (const std::string& path : paths) {
    const std::string name = GetNetKey(path);
    const std::string address = base + name + ".json";
    // Captures copies, so the job does not depend on this coroutine's frame while it runs on the
    // pool.
    auto job = [address, name, timeout] {
      const WebRequest::Result response = WebRequest::Get(address, timeout);
      Made made = response.ok ? MakeTable(name, response.text) : Made{};
      made.fetched = response.ok;
      made.fetchError = response.error;
      return made;
    };
    Made made = co_await Engine::RunOnPool(std::move(job));
    if (!made.fetched) {
      Utilities::Warn("Error downloading " + name + ": " + made.fetchError);
      co_return false;
    }
    // Only Failed ends the load; a file without a class is Skipped and the next one is fetched.
    if (Register(name, std::move(made)) == Added::Failed) co_return false;
    Utilities::Log("Load " + name + ": " + address);
  }
  co_return true;
}

Engine::Task<bool> TableCollection::LoadByResources(ExcelDataConfig config) {
  co_return co_await LoadLocal(std::move(config), true);
}

Engine::Task<bool> TableCollection::LoadByStreamingAssets(ExcelDataConfig config) {
  co_return co_await LoadLocal(std::move(config), false);
}

// Runs on a worker, so it logs nothing and returns any failure in the Made for LoadLocal to
// report.
TableCollection::Made TableCollection::ReadLocal(const TableSources& sources, const std::string& path,
                                                bool fromResources) {
  WebRequest::Result response;
  if (fromResources) {
    const std::string name = WithoutJsonExtension(path);
    if (auto resource = BuiltinResources::LoadText(sources.resourcesFolder, name)) {
      response.text = std::move(*resource);
      response.ok = true;
    } else {
      response.error = "no built-in resource " + name + " in " + sources.resourcesFolder.string();
    }
  } else {
    response = WebRequest::Get(JoinAddress(sources.streamingAssetsRoot, Slashed(path)), sources.timeoutSeconds);
  }
  Made made = response.ok ? MakeTable(GetDecryptLv(path), response.text) : Made{};
  made.fetched = response.ok;
  made.fetchError = std::move(response.error);
  return made;
}

Engine::Task<bool> TableCollection::LoadLocal(ExcelDataConfig config, bool fromResources) {
  // All files in one trip to the pool, since every trip back costs a frame in a window; they
  // are still logged and registered in the configured order, and the first that fails ends
  // the load.
  auto job = [sources = CurrentSources(), paths = config.paths, fromResources] {
    std::vector<Made> tables;
    for (const std::string& path : paths) {
      tables.push_back(ReadLocal(sources, path, fromResources));
      // Only a failed fetch stops the reading here. A file that does not deserialise is found
      // later by Register, after the files before it are registered.
      if (!tables.back().fetched) break;
    }
    return tables;
  };
  std::vector<Made> tables = co_await Engine::RunOnPool(std::move(job));
  // The list is shorter than config.paths when the job stopped early, but index i still pairs each
  // result with its path.
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::string& path = config.paths[i];
    if (!tables[i].fetched) {
      const std::string error = "[Table]: read data file error " + path + ": " + tables[i].fetchError;
      Utilities::Error(error);
      SetLoadError(error);
      co_return false;
    }
    Utilities::Log("Read Data File => " + path);
    if (Register(GetDecryptLv(path), std::move(tables[i])) == Added::Failed) co_return false;
  }
  co_return true;
}

// For "Excel\Item.v2.json" the last backslash is at 5 and the last dot at 13, giving "Item.v2". A
// dot before the last backslash belongs to a folder and is ignored: "v1.2\Item" gives "Item".
std::string TableCollection::GetDecryptLv(std::string_view file) {
  const std::size_t slash = file.rfind('\\');
  const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = file.rfind('.');
  const std::size_t end = dot == std::string_view::npos || dot < begin ? file.size() : dot;
  return std::string(file.substr(begin, end - begin));
}

// Cuts at the first dot, so "Excel\Item.v2.json" gives "Item" here but "Item.v2" in GetDecryptLv.
// With a single dot in the file name both keys agree.
std::string TableCollection::GetNetKey(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  const std::string_view segment =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::string(segment.substr(0, segment.find('.')));
}

bool TableCollection::AddToDictionary(const std::string& key, const std::string& json) {
  return Register(key, MakeTable(key, json)) == Added::Yes;
}

// Touches none of the shared State, which lets the loaders run it on workers; the result becomes
// visible to Get only through Register.
TableCollection::Made TableCollection::MakeTable(const std::string& key,
                                                 const std::string& json) {
  Made made;
  const RegisteredClass* registered = ReflectionUtility::GetConfigTypeByAssembley(key);
  made.table = registered != nullptr ? registered->CreateAs<ITable>() : nullptr;
  if (!made.table) {
    made.noClass = true;
    return made;
  }
  try {
    made.table->FromJson(nlohmann::json::parse(json));
  } catch (const std::exception& e) {
    // Drops the object, since FromJson may have filled part of it before throwing.
    made.table.reset();
    made.error = e.what();
  }
  return made;
}

TableCollection::Added TableCollection::Register(const std::string& key, Made made) {
  if (made.noClass) {
    TableSpaceLog.Error("add to dictionary error: " + key);
    return Added::Skipped;
  }
  std::string error;
  if (!made.error.empty()) {
    error = "[Table] add to dictionary error: " + key + " does not deserialise: " + made.error;
  } else {
    State& state = Shared();
    // Held only to the end of this block: SetLoadError below locks the same mutex and would
    // deadlock otherwise.
    std::scoped_lock lock(state.mutex);
    // emplace does not overwrite, so on a duplicate key the first table stays.
    if (state.tables.emplace(key, std::move(made.table)).second) return Added::Yes;
    error = "[Table] add to dictionary error: " + key + " is already registered";
  }
  Utilities::Error(error);
  SetLoadError(error);
  return Added::Failed;
}

// The returned pointer shares ownership, so a table in use outlives a later Clear.
std::shared_ptr<ITable> TableCollection::Find(const std::string& key) {
  State& state = Shared();
  std::scoped_lock lock(state.mutex);
  const auto it = state.tables.find(key);
  return it == state.tables.end() ? nullptr : it->second;
}

void TableCollection::LogNotFound(const std::string& key) {
  TableLog.Error("get table error, not found in dictionary => " + key);
}

std::string TableCollection::LoadError() {
  State& state = Shared();
  std::scoped_lock lock(state.mutex);
  return state.loadError;
}

void TableCollection::SetLoadError(std::string error) {
  State& state = Shared();
  std::scoped_lock lock(state.mutex);
  state.loadError = std::move(error);
}

void TableCollection::Clear() {
  State& state = Shared();
  std::scoped_lock lock(state.mutex);
  state.tables.clear();
}

void TableCollection::Reset() {
  // Clear takes the mutex itself, so it has to run before the lock below.
  Clear();
  State& state = Shared();
  {
    std::scoped_lock lock(state.mutex);
    state.sources.reset();
    state.loadError.clear();
  }
  initCompleted = false;
  netJson = false;
}

}  // namespace Lumo

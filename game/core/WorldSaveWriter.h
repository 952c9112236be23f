#pragma once
// The saving thread of one world. It owns the world's only SaveFile connection: the main
// thread opens the file and loads it, then hands the connection over when it makes the writer
// (the thread start is the handover); from then on every write, the checkpoint and the close
// happen on this thread.
//
// Once a second the thread raises a request for a copy; the main thread answers it with a
// SaveCopy taken under the save lock (Submit), so the thread never reads live game objects. A
// save on the main thread (SaveNow: the R key, revive, scene end) goes through the same thread
// and waits for the result, so writes never overlap. Chunk records are encoded as they arrive
// and kept encoded; the "MainWorld" entry is assembled from those bytes, so a record that did
// not change is never encoded again.
//
// The thread checkpoints the world once its log passes SaveFile::WalLimitBytes, so the log does
// not grow through a long session. A failed write (a full disk) keeps every encoding in memory,
// logs one warning until a save succeeds again and is retried with the next save, after a
// checkpoint that gives back the log's space.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/files/SaveFile.h"
#include "engine/tasks/WorkerThread.h"
#include "game/core/SaveCopy.h"
#include "game/data/Int3Less.h"

namespace Qub {

class WorldSaveWriter {
public:
  struct Report {
    bool ok = false;
    std::filesystem::path file;
    std::size_t bytes = 0;  // encoded bytes of the six entries
    double ms = 0;          // encoding and writing
    std::string error;      // why it failed
  };

  // Takes over `file` (null when it could not be opened; then `path` is opened at the first
  // save when `mayCreate`, else nothing is ever written) and starts the thread. `interval`
  // spaces the copy requests. Main thread.
  WorldSaveWriter(std::filesystem::path path, std::unique_ptr<Engine::SaveFile> file,
                  bool mayCreate, std::chrono::milliseconds interval = std::chrono::seconds(1));
  // Stops the thread (see Stop).
  ~WorldSaveWriter();
  WorldSaveWriter(const WorldSaveWriter&) = delete;
  WorldSaveWriter& operator=(const WorldSaveWriter&) = delete;

  // True once after each request the thread raised; the caller answers with Submit. Any thread.
  bool TakeCopyRequest();

  // Queues an auto-save of the copy (logged "线程自动存档" once written). Any thread.
  void Submit(SaveCopy copy);

  // Writes the copy on the saving thread and waits for it; with `checkpoint`, then copies the
  // log into the main file, so the file alone is complete (the game paused or sent away). Not
  // from the saving thread.
  Report SaveNow(SaveCopy copy, bool checkpoint = false);

  // Writes what is queued, checkpoints and closes the file, and ends the thread. Idempotent.
  void Stop();

  // The MessagePack array of the encoded records, in key order: the same bytes as encoding the
  // array of their JSON forms. Pure; any thread.
  static std::vector<std::uint8_t> AssembleArray(
      const std::map<Engine::Int3, std::vector<std::uint8_t>, Int3Less>& records);

private:
  struct Job {
    SaveCopy copy;
    std::optional<std::promise<Report>> done;  // set for SaveNow
    bool checkpoint = false;
  };

  void Run();
  Report Write(const SaveCopy& copy, bool checkpoint);

  // input, handed over by the main thread
  const std::filesystem::path path;
  const bool mayCreate;
  const std::chrono::milliseconds interval;
  std::deque<Job> jobs;  // guarded by worker.Mutex()
  std::atomic<bool> copyWanted{false};

  // owned by the saving thread
  std::unique_ptr<Engine::SaveFile> file;
  std::map<Engine::Int3, std::vector<std::uint8_t>, Int3Less> encodedChunks;
  bool failing = false;
  bool checkpointFailing = false;

  // Last, so the thread stops before the members it uses go.
  Engine::WorkerThread worker{"qub-save"};
};

}  // namespace Qub

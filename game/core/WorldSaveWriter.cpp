/*
 * Turns SaveCopy objects into the entries of a world file and writes them on one worker thread.
 * Submit and SaveNow put a Job into the same queue under the worker's mutex, and Run hands the
 * jobs to Write in order, so one save ends before the next begins. SaveNow also waits on a promise
 * for the Report. With the queue empty, Run raises copyWanted at each interval, and
 * TakeCopyRequest reads and clears it. The encoded chunks and failure flags are used only inside
 * Write, so they need no lock.
 */
#include "game/core/WorldSaveWriter.h"

#include <fmt/format.h>

#include "game/data/SaveJson.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto SaveDataManagerLog = Lumo::GameLog("SaveDataManager");

}  // namespace

namespace Qub {

namespace {

Engine::SaveFile::Entry Raw(std::string key, std::vector<std::uint8_t> bytes) {
  return Engine::SaveFile::Entry{std::move(key), std::move(bytes)};
}

}  // namespace

WorldSaveWriter::WorldSaveWriter(std::filesystem::path world, std::unique_ptr<Engine::SaveFile> opened,
                                 bool create, std::chrono::milliseconds every)
    : path(std::move(world)), mayCreate(create), interval(every), file(std::move(opened)) {
  // Started in the body, once every member is initialised, because Run uses them at once.
  worker.Start([this](Engine::WorkerThread&) { Run(); });
}

WorldSaveWriter::~WorldSaveWriter() { Stop(); }

// Reading and clearing in one step means two callers cannot both take the same request. Requests
// raised while one is still pending merge into it.
bool WorldSaveWriter::TakeCopyRequest() { return copyWanted.exchange(false); }

void WorldSaveWriter::Submit(SaveCopy copy) {
  {
    std::lock_guard lock(worker.Mutex());
    // After a stop request the copy is dropped without a word; SaveNow returns an error Report
    // instead, so its caller does not wait for a thread that is ending.
    if (worker.StopRequested()) return;
    jobs.push_back(Job{std::move(copy), std::nullopt});
  }
  worker.Wake();
}

WorldSaveWriter::Report WorldSaveWriter::SaveNow(SaveCopy copy, bool checkpoint) {
  std::future<Report> result;
  {
    std::lock_guard lock(worker.Mutex());
    if (worker.StopRequested()) {
      Report report;
      report.file = path;
      report.error = "the saving thread has stopped";
      return report;
    }
    Job job{std::move(copy), std::promise<Report>(), checkpoint};
    // The future must be taken before the job moves into the queue, since from then on the job
    // belongs to the saving thread. The wait below happens after the lock is released, because Run
    // needs that lock to fetch the job.
    result = job.done->get_future();
    jobs.push_back(std::move(job));
  }
  worker.Wake();
  return result.get();
}

void WorldSaveWriter::Stop() { worker.Stop(); }

void WorldSaveWriter::Run() {
  std::unique_lock lock(worker.Mutex());
  auto next = std::chrono::steady_clock::now() + interval;
  for (;;) {
    worker.WaitUntil(lock, next, [this] { return !jobs.empty(); });
    if (!jobs.empty()) {
      Job job = std::move(jobs.front());
      jobs.pop_front();
      // The job is already out of the queue, so the lock is let go while encoding and writing;
      // other threads can queue copies without waiting for the disk.
      lock.unlock();
      Report report = Write(job.copy, job.checkpoint);
      if (job.done) {
        job.done->set_value(std::move(report));
      } else if (report.ok) {
        Lumo::Utilities::Log("线程自动存档");
      }
      lock.lock();
      continue;
    }
    // A stop writes what is queued first.
    if (worker.StopRequested()) break;
    const auto now = std::chrono::steady_clock::now();
    if (now >= next) {
      copyWanted.store(true);
      // Counted from now and not from the missed deadline, so a long write is followed by one
      // request and not a burst. With an interval of 1 s and a write of 3.5 s, one request comes
      // after the write and the next a second later.
      next = now + interval;
    }
  }
  lock.unlock();
  if (file && !file->Close())
    SaveDataManagerLog.Warn(
        fmt::format("closing {} reported: {}", path.string(), file->LastError()));
  file.reset();
}

// A copy brings only changed chunks, which replace their older encodings in encodedChunks. That
// map starts empty and is the sole source of "MainWorld", so the copies given to a new writer have
// to deliver every record the entry should hold.
WorldSaveWriter::Report WorldSaveWriter::Write(const SaveCopy& copy, bool checkpoint) {
  const auto start = std::chrono::steady_clock::now();
  Report report;
  report.file = path;

  for (const auto& record : copy.changedChunks)
    encodedChunks[record->position] = Engine::SaveFile::Encode(record->ToJson());

  nlohmann::json forward = nlohmann::json::array();
  for (const auto& [cell, direction] : copy.blockForward)
    forward.push_back({SaveJson::FromInt3(cell), SaveJson::FromVec3(direction)});
  const nlohmann::json screenshot =
      copy.screenshot ? nlohmann::json::binary(*copy.screenshot) : nlohmann::json();

  std::vector<Engine::SaveFile::Entry> entries;
  entries.push_back(Engine::SaveFile::Entry::Of("WorldInfo", copy.worldInfo));
  entries.push_back(Raw("MainWorld", AssembleArray(encodedChunks)));
  entries.push_back(Engine::SaveFile::Entry::Of("PlayerData", copy.playerData.ToJson()));
  entries.push_back(Engine::SaveFile::Entry::Of("PlayerRevivePos", SaveJson::FromInt3(copy.revivePos)));
  entries.push_back(Engine::SaveFile::Entry::Of("BlockForwardData", forward));
  entries.push_back(Engine::SaveFile::Entry::Of("Screenshot", screenshot));
  for (const auto& entry : entries) report.bytes += entry.value.size();

  // While there is no connection and mayCreate is set, each save tries to open the file again, so
  // one failed attempt is not final.
  if (!file && mayCreate) {
    auto opened = Engine::SaveFile::Open(path, Engine::SaveFile::Mode::OpenOrCreate);
    file = std::move(opened.file);
    if (!file) report.error = opened.reason;
  }
  if (file) {
    // After a failed save (a full disk) the log is moved into the main file and cut first, so
    // saving recovers as soon as there is room again.
    if (failing) file->Checkpoint();
    report.ok = file->Save(entries);
    if (!report.ok) report.error = file->LastError();
    // The entries are already saved here, so a failed checkpoint is only logged and leaves
    // report.ok true.
    if (report.ok && (checkpoint || file->WalBytes() > static_cast<std::uintmax_t>(Engine::SaveFile::WalLimitBytes))) {
      // Another connection may hold a reader open; the next save tries again. Logged once.
      const bool checkpointed = file->Checkpoint();
      if (!checkpointed && !checkpointFailing)
        SaveDataManagerLog.Warn(
            fmt::format("checkpoint of {} failed: {}", path.string(), file->LastError()));
      checkpointFailing = !checkpointed;
    }
  } else if (report.error.empty()) {
    report.error = "the world file could not be opened at load; it is left as it is";
  }

  // Compares with the outcome of the save before, so `failing` may be updated only afterwards.
  // Results of fail, fail, success, fail log two warnings.
  if (!report.ok && !failing)
    SaveDataManagerLog.Warn(fmt::format("cannot save {}: {}{}", path.string(), report.error,
                                        file || mayCreate ? "; the changes stay in memory and the "
                                                            "next save tries again"
                                                          : ""));
  failing = !report.ok;
  report.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
  return report;
}

// Joining the pieces works because a MessagePack array is a header with the element count followed
// directly by the encoded elements, with no byte length to fill in.
std::vector<std::uint8_t> WorldSaveWriter::AssembleArray(
    const std::map<Engine::Int3, std::vector<std::uint8_t>, Int3Less>& records) {
  // Five bytes is the longest header: a marker and a 32-bit count.
  std::size_t total = 5;
  for (const auto& [cell, bytes] : records) total += bytes.size();
  std::vector<std::uint8_t> out;
  out.reserve(total);
  const std::size_t n = records.size();
  // The shortest header that fits is used, with the count in big-endian order: 3 records give 93,
  // 300 give dc 01 2c, and 70000 give dd 00 01 11 70.
  if (n <= 15) {
    out.push_back(static_cast<std::uint8_t>(0x90 | n));
  } else if (n <= 0xFFFF) {
    out.push_back(0xdc);
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n));
  } else {
    out.push_back(0xdd);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
  }
  for (const auto& [cell, bytes] : records) out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

}  // namespace Qub

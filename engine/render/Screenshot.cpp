/*
 * Reads the screen back into a texture, encodes it as PNG and writes the file, reporting failures
 * in the result instead of throwing them itself. Requests wait in a list until ServeRequests runs
 * the same capture for each.
 */
#include "engine/render/Screenshot.h"

#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/LogTag.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr Engine::LogTag ScreenshotLog("Screenshot", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

struct Pending {
  std::filesystem::path file;
  std::function<void(const Screenshot::Result&)> done;
};
std::vector<Pending> pending;

}  // namespace

Screenshot::Result Screenshot::Capture(const std::filesystem::path& file) {
  Result result;
  result.file = file;
  if (Renderer::IsNull()) {
    result.error = "nothing is drawn under the null renderer; start with --offscreen";
    return result;
  }
  Texture2D screen(1, 1);
  if (!screen.ReadPixels(nullptr) || screen.GetWidth() == 0 || screen.GetHeight() == 0) {
    result.error = "the screen could not be read";
    return result;
  }
  const std::vector<std::uint8_t> png = screen.EncodeToPNG();
  // A folder error is not examined here; the file then fails to open and the check after the write
  // reports it.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the last bytes, so the test below also catches a write that fails late, such
  // as on a full disk.
  out.close();
  if (!out) {
    result.error = "cannot write " + file.string();
    ScreenshotLog.Error(result.error);
    return result;
  }
  result.ok = true;
  result.width = screen.GetWidth();
  result.height = screen.GetHeight();
  return result;
}

void Screenshot::Request(const std::filesystem::path& file,
                         std::function<void(const Result&)> done) {
  pending.push_back({file, std::move(done)});
}

void Screenshot::ServeRequests() {
  std::vector<Pending> serving;
  // The list is emptied before any callback runs, so a request made inside done waits for the next
  // call and does not disturb this loop.
  serving.swap(pending);
  for (Pending& p : serving) {
    const Result result = Capture(p.file);
    if (p.done) p.done(result);
  }
}

bool Screenshot::HasRequests() { return !pending.empty(); }

}  // namespace Engine

#pragma once
// The structures read from structure files, by name ("castle"), for the life of the process.
// ReadData fills it during start-up on the main thread; the generation thread reads it. A name
// once registered is never replaced, and each access takes the holder's lock, so a reader on
// another thread always sees a whole map.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/tasks/Task.h"
#include "game/world/structure/IStructure.h"

namespace Qub {

class ReadStructData {
public:
  // Asset address of a structure file; {0} is the structure's name.
  static constexpr std::string_view StructurePath = "Assets/Res/MainBundle/StructureData/{0}.json";

  // Registers the castle from its structure file through the asset system, then lets one frame
  // pass. Everything happens before the first wait, so the castle is registered once the task
  // is started. A missing asset system, asset or readable file is logged and registers
  // nothing. Main thread.
  static Engine::Task<void> ReadData();

  // The blocks of the named structure (offset from its anchor -> id, in file order), shared;
  // null when none is registered. Any thread.
  static std::shared_ptr<const StructureBlocks> Get(std::string_view name);
  // Registers blocks under name unless the name is present; true when added. Any thread.
  static bool Add(const std::string& name, StructureBlocks blocks);
  // Forgets every structure (tests). Any thread.
  static void Clear();

private:
  static inline std::mutex lock;
  static inline std::unordered_map<std::string, std::shared_ptr<const StructureBlocks>> structureDic;
};

}  // namespace Qub

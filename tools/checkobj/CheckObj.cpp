/*
 * Turns a list of model parts into block cells and saves them as JSON. The mapping rules have to
 * be in objChangeBlock before Start runs, because Start looks up each part's name there and fills
 * blockDic, which WriteData then serializes. The order of the parts decides the result: when two
 * fall into the same cell, the earlier one keeps it. Failures to read or write are logged and
 * returned as nullopt.
 */
#include "CheckObj.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numeric>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "game/blocks/Int3Hash.h"
#include "game/world/structure/SerializableDictionary.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto CheckObjLog = Lumo::GameLog("CheckObj", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

namespace {

constexpr float kTolerance = 0.001f;

// Ranks of one coordinate of every part: values sorted, and each value within the tolerance
// of the one before it shares that one's rank. Comparing ranks is then a strict order, which a
// direct comparison within a tolerance is not (it is not transitive).
std::vector<int> Ranks(const std::vector<ModelPart>& parts, int axis) {
  std::vector<size_t> order(parts.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return parts[a].centre[axis] < parts[b].centre[axis]; });
  std::vector<int> ranks(parts.size());
  int rank = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    // Each value is compared with its neighbour in sorted order, not with the first of its group.
    // Thus 0, 0.0008 and 0.0016 all get rank 0 although the ends are further apart than the
    // tolerance, and a following 0.5 gets rank 1.
    if (i > 0 && parts[order[i]].centre[axis] - parts[order[i - 1]].centre[axis] > kTolerance) ++rank;
    ranks[order[i]] = rank;
  }
  return ranks;
}

// The match is a case-sensitive substring search and the first hit wins: a rule "Cobble" placed
// before "CobbleStairs" hides the second one. The pointer leads into rules and holds only while
// that vector is unchanged.
const ObjToBlock* FindRule(const std::vector<ObjToBlock>& rules, const std::string& name) {
  for (const ObjToBlock& rule : rules)
    if (name.find(rule.objName) != std::string::npos) return &rule;
  return nullptr;
}

}  // namespace

void CheckObj::Start(const std::vector<ModelPart>& parts) {
  const std::vector<int> rankX = Ranks(parts, 0), rankY = Ranks(parts, 1), rankZ = Ranks(parts, 2);
  std::vector<size_t> order(parts.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Has to be stable: parts equal on all three ranks keep the model's order, which settles which
  // of them gets a shared cell.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rankY[a] != rankY[b]) return rankY[a] < rankY[b];
    if (rankX[a] != rankX[b]) return rankX[a] < rankX[b];
    return rankZ[a] < rankZ[b];
  });

  blockDic.clear();
  std::unordered_set<Engine::Int3, Int3Hash> taken;
  for (size_t index : order) {
    const ModelPart& part = parts[index];
    const ObjToBlock* rule = FindRule(objChangeBlock, part.name);
    // Skipped before the cell is marked as taken, so a part without a rule does not block a later
    // one in the same place.
    if (rule == nullptr) continue;
    if (std::abs(part.size.x - 1) > kTolerance || std::abs(part.size.y - 1) > kTolerance ||
        std::abs(part.size.z - 1) > kTolerance)
      CheckObjLog.Warn(fmt::format("part {} is {} x {} x {}, yet it stands for one block only",
                                   part.name, part.size.x, part.size.y, part.size.z));
    // The floor is needed below zero: a centre at -0.5 belongs to cell -1, while a bare cast would
    // give 0 and merge it with the part at 0.5.
    const Engine::Int3 cell{static_cast<int>(std::floor(part.centre.x)), static_cast<int>(std::floor(part.centre.y)),
                            static_cast<int>(std::floor(part.centre.z))};
    if (taken.insert(cell).second) blockDic.push_back({cell, rule->blockID});
  }
}

std::optional<std::filesystem::path> CheckObj::WriteData(const std::filesystem::path& folder) const {
  const std::string json = SerializableDictionary(blockDic).ToJson();
  Lumo::Utilities::Log("Serialized JSON: " + json);
  // The error code keeps these calls from throwing. It is not looked at, because a folder that
  // could not be made shows up when the file fails to open.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = std::filesystem::absolute(folder / FileName, error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << json;
  // Closing flushes the buffer, so the test below also sees a write that fails only then, as on a
  // full disk.
  out.close();
  if (!out) {
    // Names the path from its pieces, since file is empty if absolute() failed.
    CheckObjLog.Error(fmt::format("cannot write {}", (folder / FileName).string()));
    return std::nullopt;
  }
  Lumo::Utilities::Log("Saved to: " + file.string());
  return file;
}

std::optional<std::vector<ObjToBlock>> CheckObj::ReadObjChangeBlock(const std::filesystem::path& file) {
  const auto fail = [&](const std::string& why) {
    CheckObjLog.Error(fmt::format("{}: {}", file.string(), why));
    return std::nullopt;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // Without exceptions, bad text gives a discarded value, which is no object and so ends in the
  // message below.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!root.is_object() || !root.contains("objChangeBlock") || !root["objChangeBlock"].is_array())
    return fail("needs an array \"objChangeBlock\"");
  std::vector<ObjToBlock> rules;
  for (const auto& item : root["objChangeBlock"]) {
    // One bad rule rejects the whole file. A negative or fractional blockID is not an unsigned
    // number, and 4294967296 is refused here rather than wrapped to 0 by the conversion to 32
    // bits.
    if (!item.is_object() || !item.contains("objName") || !item["objName"].is_string() ||
        !item.contains("blockID") || !item["blockID"].is_number_unsigned() ||
        item["blockID"].get<uint64_t>() > std::numeric_limits<uint32_t>::max())
      return fail("every rule needs an objName text and a blockID");
    rules.push_back({item["objName"].get<std::string>(), item["blockID"].get<uint32_t>()});
  }
  return rules;
}

}  // namespace Qub

#pragma once
// Which table files the loader reads and from where: the data asset "ExcelDataConfig" among the
// built-in resources. Plain record; any thread that owns it.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "kit/Excel/JsonField.h"

namespace Lumo {

struct ExcelDataConfig {
  // The name of the asset among the built-in resources.
  static constexpr std::string_view ConfigPath = "ExcelDataConfig";

  std::string excelPath;   // source spreadsheets (authoring tool only)
  std::string scriptPath;  // generated table classes (authoring tool only)
  std::string output;      // where the files were exported; see LoadsFromResources
  std::string netURL;      // base web address of the network load; may be empty
  // Table files in load order: relative paths with backslashes, ending in ".json".
  std::vector<std::string> paths;

  // True when output names a built-in resources folder (contains "Resources" anywhere); the
  // files then come from the built-in resources, otherwise from the streaming-assets folder.
  bool LoadsFromResources() const { return output.find("Resources") != std::string::npos; }

  static constexpr auto Fields() {
    return std::tuple{Field("excelPath", &ExcelDataConfig::excelPath),
                      Field("scriptPath", &ExcelDataConfig::scriptPath),
                      Field("output", &ExcelDataConfig::output),
                      Field("netURL", &ExcelDataConfig::netURL),
                      Field("paths", &ExcelDataConfig::paths)};
  }
};

}  // namespace Lumo

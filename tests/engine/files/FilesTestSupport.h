#pragma once
// Helpers shared by the tests of engine/files: a fresh temporary folder per test, raw file
// bytes, and a raw SQLite connection for planting foreign or broken content.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing {

using ::Testing::TempFolder;
using ::Testing::ReadBytes;
using ::Testing::WriteBytes;

// Runs SQL on a connection of its own; returns the first column of every row, or "error: ...".
inline std::vector<std::string> RawQuery(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return rows;
  }
  char* message = nullptr;
  auto collect = [](void* out, int columns, char** values, char**) {
    auto* list = static_cast<std::vector<std::string>*>(out);
    list->push_back(columns > 0 && values[0] ? values[0] : "");
    return 0;
  };
  if (sqlite3_exec(db, sql.c_str(), collect, &rows, &message) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + (message ? message : "?"));
    sqlite3_free(message);
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace Engine::Testing

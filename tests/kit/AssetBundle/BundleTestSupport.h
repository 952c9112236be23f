#pragma once
// Helpers for the asset system tests: a fresh temporary folder and raw file bytes; the zip
// bundles come from engine/files/ArchiveTestSupport.h.

#include "engine/files/ArchiveTestSupport.h"
#include "support/TempFolder.h"

namespace Lumo::Testing {

using ::Testing::TempFolder;
using ::Testing::ReadBytes;
using ::Testing::WriteBytes;

}  // namespace Lumo::Testing

#pragma once
#include <cstdint>

#include "editor/shell/CommandIds.h"

// wx takes menu and tool ids below 0x7FFF only, so the commands from 40000 on (kCmdViewFront to
// kCmdHighest) carry their id less 30000 inside wx; the plug-in file entries from
// kCmdFirstImportPlugIn keep theirs.
inline constexpr int32_t kWxCommandIdShift = 30000;
inline constexpr int wxIdOf(int32_t commandId) {
    return commandId >= 40000 ? static_cast<int>(commandId - kWxCommandIdShift) : static_cast<int>(commandId);
}
inline constexpr int32_t commandIdOf(int wxId) { return wxId >= 10000 ? wxId + kWxCommandIdShift : wxId; }

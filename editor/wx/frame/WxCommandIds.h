#pragma once
#include <cstdint>

// wx takes menu and tool ids below 0x7FFF only, so the commands from 40000 on (40028 to 57673)
// carry their id less 30000 inside wx; the plug-in entries from 105 keep theirs.
inline constexpr int32_t kWxCommandIdShift = 30000;
inline constexpr int wxIdOf(int32_t commandId) {
    return commandId >= 40000 ? static_cast<int>(commandId - kWxCommandIdShift) : static_cast<int>(commandId);
}
inline constexpr int32_t commandIdOf(int wxId) { return wxId >= 10000 ? wxId + kWxCommandIdShift : wxId; }

#pragma once

class wxMenuBar;

namespace terraformer {

// The toolkit's item ids must stay below 32767: a command's item id is its id less 20000.
inline constexpr int kCommandIdOffset = 20000;
constexpr int itemIdOf(int commandId) { return commandId - kCommandIdOffset; }
constexpr int commandIdOf(int itemId) { return itemId + kCommandIdOffset; }

// The main window's menu bar (menu 101): File, Edit, View, Terrain and Help with every command
// of the shell's table. Check marks and greyed items are set by the shell afterwards
// (refreshCommandStates); the recent files start as "-- empty --".
wxMenuBar* createTerraformerMenuBar();

} // namespace terraformer

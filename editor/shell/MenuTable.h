#pragma once
#include <cstdint>
#include <span>

#include "editor/shell/CommandIds.h"

// The editor's commands in one table: each command's id, its English and German menu label
// (with the accelerator after a tab), the status-bar prompt and the tool tip of its tool-bar
// button. The menu bar, the six tool bars, the accelerators and the context menu are built from
// it, so a command reads the same wherever it appears.

// How the frame shows a command's state, read from the command state table after each refresh.
enum class CommandUpdate : uint8_t {
    kNone,            // always enabled, never marked
    kRadio,           // marked while its radio bit is set
    kRadioEnabled,    // radio mark and enabled bit
    kCheckedEnabled,  // check mark and enabled bit
    kChecked,         // check mark only
    kEnabled,         // enabled bit only
    kToolBar,         // marked while its tool bar is shown (the frame's own state)
    kAutoSupport,     // the generator items: the frame's marks; the first enabled with a generator
};

struct CommandEntry {
    int32_t id;
    const char* english;
    const char* german;
    const char* prompt;   // status-bar prompt (English)
    const char* toolTip;  // tool-bar tip (English), null when the command has no button tip
    CommandUpdate update;
};

// Every command, sorted by id.
std::span<const CommandEntry> commandTable();
// The command of id, or null.
const CommandEntry* findCommand(int32_t id);
// Items that can show a mark are check items in every menu.
bool isCheckCommand(const CommandEntry& entry);

// The menu bar's layout: popups and their items by command id. A popup begins with an entry of
// kind kPopup whose labels are its title and ends with kEnd; kSeparator is a line.
struct MenuLayoutEntry {
    enum Kind : uint8_t { kItem, kSeparator, kPopup, kEnd };
    Kind kind;
    int32_t id;              // kItem: the command; kPopup: 0
    const char* english;     // kPopup: the title
    const char* german;
};
std::span<const MenuLayoutEntry> mainMenuLayout();
// The Plug-Ins template: one popup with the sixteen plug-in tool items.
std::span<const MenuLayoutEntry> plugInsMenuTemplate();

// Menu-bar positions and ids the frame needs.
inline constexpr int kFileMenuIndex = 0;
inline constexpr int kEditMenuIndex = 1;
inline constexpr int kPlugInsMenuPosition = 7;  // before Coaster
inline constexpr int kRecentFileCount = 8;
inline constexpr int kMaxFilePlugIns = 8;
inline constexpr int kMaxAutoSupportItems = 5;

// A tool bar: its control id (the command that shows or hides it), its pane name, the key of
// its title and its buttons (0 is a separator).
struct ToolBarLayout {
    int32_t controlId;
    const char* paneName;
    const char* titleKey;
    std::span<const int32_t> buttons;
};
// In the order the frame creates them: Standard, View, Simulation, Support, Edit, Segment.
std::span<const ToolBarLayout> toolBarLayouts();

// Accelerators: a key with modifiers gives a command. Keys are upper-case letters, digits and
// '+', '-', ' ' as themselves, or one of the codes below.
struct AcceleratorEntry {
    enum Modifier : uint8_t { kPlain = 0, kControl = 1, kShift = 2 };
    enum Key : int32_t { kKeyDelete = 0x100, kKeyF1, kKeyF5, kKeyNumpadAdd, kKeyNumpadSubtract };
    uint8_t modifiers;
    int32_t key;
    int32_t id;
};
std::span<const AcceleratorEntry> acceleratorTable();

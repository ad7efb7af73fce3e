#pragma once
#include <wx/menu.h>

struct PlugInMenus;

// The wx menus of the editor's command table, in English or German.

struct MainMenuBar {
    wxMenuBar* bar = nullptr;
    wxMenu* recentFiles = nullptr;  // the File menu's submenu the recent-file history fills
};

// The menu bar with the plug-ins' entries: theirs in the File menu before the recent files, the
// generators in the Auto Support Generator popup, the Plug-Ins popup before Coaster when a tool
// exists.
MainMenuBar buildMainMenuBar(const PlugInMenus& plugIns, bool german);
// The Edit menu again, as the editing view's context menu; Undo and Redo name their step as the
// menu bar's do.
wxMenu* buildEditContextMenu(bool german);

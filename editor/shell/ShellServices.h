#pragma once
#include <string>

// The message box the shell's users show (showWrappedMessageBox) lives beside the port.
#include "editor/ui/WrappedMessageBox.h"

class EditorContext;

// Saves the document first when it has no path or is modified (through the document's Save
// command, which may ask for a name), then starts "TarvelonSimulator" beside the editor with
// the arguments {program, "-s", track path}, without waiting. False only when the start
// failed; a save that was cancelled or failed starts nothing and answers true.
bool startSimulator();
// The Start Simulator command: startSimulator, and its error box when that fails.
void OnCoasterStartSimulator(EditorContext& context);

// The Edit menu as a context menu at a point of the editing view; false without the view.
bool showContextMenu(int viewX, int viewY);
// A menu item's text as the context menu shows it: the language text stored under the item's
// text, unescaped, or the item's text itself.
std::string localizeMenuItemText(const std::string& itemText);

// Starts the engine's renderer for the main window (or without one when none exists yet).
void initRendererForMainWindow();

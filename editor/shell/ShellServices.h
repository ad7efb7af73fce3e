#pragma once
#include <string>

// The editor's one message box: the text wrapped at the first blank after more than 30
// characters on a line, shown through the user-interface port without an owner window. Type
// 2 asks Yes/No, 3 Yes/No/Cancel, any other OK; icon 1 warning, 2 information, 3 error,
// 4 question. Answers 1 OK, 2 Yes, 3 No, 4 Cancel, 0 for anything else.
int showWrappedMessageBox(const std::string& text, const std::string& title, int type, int icon);

// The text as the message box shows it: each line feed, and each blank met after more than 30
// characters of a line, ends the line; nothing is cut.
std::string wrapMessageText(const std::string& text);

// Saves the document first when it has no path or is modified (through the document's Save
// command, which may ask for a name), then starts "TarvelonSimulator" beside the editor with
// the arguments {program, "-s", track path}, without waiting. False only when the start
// failed; a save that was cancelled or failed starts nothing and answers true.
bool startSimulator();
// The Start Simulator command: startSimulator, and its error box when that fails.
void OnCoasterStartSimulator();

// The Edit menu as a context menu at a point of the editing view; false without the view.
bool showContextMenu(int viewX, int viewY);
// A menu item's text as the context menu shows it: the language text stored under the item's
// text, unescaped, or the item's text itself.
std::string localizeMenuItemText(const std::string& itemText);

// Starts the engine's renderer for the main window (or without one when none exists yet).
void initRendererForMainWindow();

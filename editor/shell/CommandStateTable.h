#pragma once
#include <cstdint>
#include <string>

#include "editor/base/UIRefresh.h"
#include "editor/shell/CommandIds.h"

// Every command's enabled, checked and radio state in one table, recomputed by updateUI after
// each command, so the menu items and the tool-bar buttons of one command always agree. The
// frame's update handlers only read it.

// Clears the three flag arrays and fills the key-to-id map (start-up).
void initCommandStateTable();

// By state key; a key without a command is ignored. Enabled and checked also go to the menu
// item through the port; radio is only stored; a text replaces the menu item's text.
void setCommandEnabled(int32_t key, bool enabled);
void setCommandChecked(int32_t key, bool checked);
void setCommandRadio(int32_t key, bool radio);
void setCommandText(int32_t key, const std::string& text);

// By command id (its low 16 bits).
bool isCommandEnabled(int32_t commandId);
bool isCommandChecked(int32_t commandId);
bool isCommandRadio(int32_t commandId);

// What updateUI needs of the editing views; by default the scene's current view and open move
// answer (without a scene: no 3D view, no move open). Tests may install their own.
struct EditorViewFacts {
    bool currentViewIs3D = false;
    bool selectionMoveOpen = false;
};
using EditorViewFactsProvider = EditorViewFacts (*)();
EditorViewFactsProvider setEditorViewFactsProvider(EditorViewFactsProvider provider);

// requestUIUpdate (in UIRefresh.h) asks for updateUI at the next idle moment.
void updateUIIfRequested();
// The full refresh from the scene, its document and the edit state; clears the request. The
// state table's start-up installs it as refreshUI's refresher.
void updateUI();

// The position bar's three selection texts (support, segment, vertex), at every idle moment.
void updateSelectionInfo();

// The vertex text of the position bar: the roll in whole degrees, rounded half away from zero
// the way the bar always did (-0.5 degrees shows 0).
std::string formatRollText(double rollRadians);

// The Undo and Redo menu texts: the "...2" text with the caption, or the "...1" text without
// one; cut at 1023 characters.
std::string formatUndoText(const char* withCaptionKey, const char* withoutCaptionKey, const std::string* caption);

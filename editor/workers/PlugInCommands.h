#pragma once
#include <cstdint>
#include <string>

class EditorContext;

// The commands of the plug-in menu entries and the design import.

// Import plug-in n (kCmdFirstImportPlugIn + n) and tool n (kCmdFirstToolPlugIn + n): the n-th plug-in (from 0, in list order)
// with that capability runs; nothing when there is none.
void runImportPlugIn(EditorContext& context, int32_t n);
void runToolPlugIn(EditorContext& context, int32_t n);

// Auto Support Generator item id (kCmdFirstAutoSupportGenerator on): the
// (id - kCmdFirstAutoSupportGenerator)-th generator becomes the scene's current one and its item
// the checked one.
void OnSelectAutoSupportPlugIn(EditorContext& context, int32_t id);
// The generator items' states as the menu shows them: checked is the current generator's
// item; the first item is enabled only while a current generator exists, the others always.
bool isAutoSupportItemChecked(int32_t id);
bool isAutoSupportItemEnabled(int32_t id);

// Import RCT track (kCmdImportDesign): after the save prompt, the open dialog for one ".td4" design; the
// converter turns it into a track that replaces the scene's under the design's name with
// ".vxtrack" (a ".td4" ending, in any case, is cut first). A failed conversion shows the
// converter's error; a converted track that does not load shows "edit.error.corruptfileimport";
// either way the open track stays. The converter is reset after every chosen file. When a
// file of the new name exists already, the first Save asks for the name.
void OnFileImportRCT(EditorContext& context);

// The design import and the plug-ins' import, export and tool items (kCmdImportDesign, the
// import and export plug-ins, the tool plug-ins) are enabled while the in-editor ride does not run: an import replaces the
// ridden track and a plug-in's changes are refused meanwhile. Other ids answer true.
bool isPlugInCommandEnabled(int32_t id);
bool isPlugInCommand(int32_t id);

// The largest converted track taken from the converter.
inline constexpr int64_t kMaxImportedTrackBytes = 256LL * 1024 * 1024;

// The track name of a design path: a ".td4" ending (any case) replaced by ".vxtrack", any
// other name with ".vxtrack" appended.
std::string importedTrackName(const std::string& designPath);

/*
 * Runs import and tool plug-ins by number, selects the current auto-support generator and imports
 * designs through the RCT converter. A running ride blocks the import, export and tool commands,
 * tested through isPlugInCommandEnabled or directly in runNthWith. A design import goes from the
 * save question and file dialog to conversion, a size check, a copy into a buffer and loading from
 * memory; the caller of importDesign then resets the converter. The menu-state functions take only
 * an id and so read the program's own context or scene.
 */
#include "editor/workers/PlugInCommands.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/document/CMainDoc.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/plugins/ConversionFailure.h"
#include "editor/plugins/RCTPlugIn.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/MenuTable.h"
#include "editor/shell/PlugInMenus.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/files/TrackLoadMessage.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"

namespace {

constexpr const char* kDesignFilter = "RCT Track File (*.td4)|*.td4||";

// No scene or no document counts as no ride, so the plug-in commands stay enabled then.
bool isRideRunning(EditorContext& context) {
    const VXScene* scene = context.getScene();
    return scene != nullptr && scene->getDocument() != nullptr &&
           scene->getDocument()->trains().simulation().running != 0;
}

// The entry is a member pointer, so importing and running a tool share the same checks; when no
// plug-in is found for n, nothing happens.
void runNthWith(EditorContext& context, uint32_t capability, int32_t n, int32_t (VXPlugIn::*entry)()) {
    VXScene* scene = context.getScene();
    if (scene == nullptr || isRideRunning(context)) {
        return;
    }
    if (VXPlugIn* plugIn = findPlugInWithCapability(*scene, capability, n)) {
        (plugIn->*entry)();
    }
}

// The position of the current generator among the generators, -1 without one.
int32_t currentAutoSupportIndex(EditorContext& context) {
    const VXScene* scene = context.getScene();
    // The early exit on a null generator matters: a search past the last generator also gives null
    // and would match it. A current generator at position kMaxAutoSupportItems or later answers -1
    // as well.
    if (scene == nullptr || scene->getPlugInRegistry().getCurrentAutoSupportPlugIn() == nullptr) {
        return -1;
    }
    for (int32_t k = 0; k < kMaxAutoSupportItems; ++k) {
        if (findPlugInWithCapability(*scene, VX_PLUGIN_IS_AUTO_SUPPORT, k) == scene->getPlugInRegistry().getCurrentAutoSupportPlugIn()) {
            return k;
        }
    }
    return -1;
}

void refreshAutoSupportItems(EditorContext& context) {
    for (int32_t k = 0; k < kMaxAutoSupportItems; ++k) {
        const int32_t id = kCmdFirstAutoSupportGenerator + k;
        context.getPort().setMenuItemState(id, isAutoSupportItemEnabled(id), isAutoSupportItemChecked(id));
    }
}

// The design's name (never its folder) and the converter's reason in a user's words; the
// converter's own text, written for its developer, goes to the log.
void showPlugInError(const std::string& path, int32_t size, const RCTPlugIn& converter) {
    // A null text must not reach a std::string, so it becomes an empty one. Trailing line breaks
    // are cut so that the log line ends with just the one added below.
    const char* converterText = converter.getErrorText();
    std::string detail = converterText != nullptr ? converterText : "";
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) {
        detail.pop_back();
    }
    vx3d::logText("The design converter answered " + std::to_string(size) + ": " + detail + "\n");
    // A size too large to take is the converter's fault as much as a negative one.
    const std::string reason =
        size > 0 ? std::string("the converted track is too large to load.") : describeConversionFailure(size, detail);
    // Only size 0 gets the unknown-error title; negative codes and sizes too large to take share
    // the other.
    const char* titleKey = size == 0 ? "edit.title.unknownpluginerror" : "edit.title.pluginerror";
    showWrappedMessageBox("The design \"" + std::filesystem::path(path).filename().string() +
                              "\" could not be converted: " + reason,
                          getLocalizedText(titleKey), UserInterfacePort::kMessageOk, UserInterfacePort::kIconError);
}

// The converter reads designs of these kinds only; another kind fails its checks and would
// read as a damaged file.
bool isDesignKindRead(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // The cast to unsigned char is needed because tolower is undefined for most negative values;
    // the loop makes .TD4 match .td4.
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".td4" || extension == ".sv4" || extension == ".sc4";
}

void showDesignKindNotRead(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string kind = file.extension().empty() ? "without an ending" : file.extension().string();
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about a literal put
    // before a temporary string.
    std::string text = "\"";
    text.append(file.filename().string())
        .append("\": this kind of design (")
        .append(kind)
        .append(") is not one the converter reads. It reads .td4, .sv4 and .sc4 designs.");
    showWrappedMessageBox(text, getLocalizedText("edit.title.pluginerror"), UserInterfacePort::kMessageOk,
                          UserInterfacePort::kIconError);
}

// Converts the chosen design and loads the result; the converter is reset by the caller.
void importDesign(const std::string& path, const RCTPlugIn& converter) {
    const int32_t size = converter.convert(path.c_str());
    // The ending is tested only after the conversion failed, so a file with another ending that
    // does convert is still loaded.
    if (size < 1 && !isDesignKindRead(path)) {
        showDesignKindNotRead(path);
        return;
    }
    if (size < 1 || size > kMaxImportedTrackBytes) {
        showPlugInError(path, size, converter);
        return;
    }
    // With nothrow a failed allocation gives null instead of an exception. It is reported like an
    // oversized track, because the size passed on is positive.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[static_cast<size_t>(size)]);
    if (buffer == nullptr) {
        showPlugInError(path, size, converter);
        return;
    }
    converter.copyTrack(buffer.get());
    const std::string name = importedTrackName(path);
    // Asked before loading, while the answer still describes the disk as the import found it. The
    // name is derived and not chosen by the user, so after a successful load a taken name makes
    // the document confirm its path at the next save.
    const bool nameTaken = vx3d::system::fileExists(name);
    std::string readerText;
    if (loadTrackFromMemory(name.c_str(), size, buffer.get(), &readerText) != 0) {
        showWrappedMessageBox(std::string(getLocalizedText("edit.error.corruptfileimport")) + "\n" +
                                  vx3d::describeUnreadableTrack(path, readerText),
                              getLocalizedText("edit.title.fileioerror"), UserInterfacePort::kMessageOk,
                              UserInterfacePort::kIconError);
        return;
    }
    if (nameTaken) {
        if (CMainDoc* document = getMainDoc()) {
            document->confirmPathAtNextSave();
        }
    }
}

} // namespace

void runImportPlugIn(EditorContext& context, int32_t n) { runNthWith(context, VX_PLUGIN_CAN_IMPORT, n, &VXPlugIn::importTrack); }

void runToolPlugIn(EditorContext& context, int32_t n) { runNthWith(context, VX_PLUGIN_IS_TOOL, n, &VXPlugIn::runTool); }

void OnSelectAutoSupportPlugIn(EditorContext& context, int32_t id) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    // The id counts from the first generator item, so kCmdFirstAutoSupportGenerator + 2 selects
    // index 2. The items are refreshed even when no plug-in is found.
    if (VXPlugIn* plugIn =
            findPlugInWithCapability(*scene, VX_PLUGIN_IS_AUTO_SUPPORT, id - kCmdFirstAutoSupportGenerator)) {
        scene->getPlugInRegistry().setCurrentAutoSupportPlugIn(plugIn);
    }
    refreshAutoSupportItems(context);
}

// Import and export ids are tested as one span, so the export block must lie after the import
// block. That span's end is exclusive, while the last tool id is included.
bool isPlugInCommand(int32_t id) {
    return id == kCmdImportDesign || (id >= kCmdFirstImportPlugIn && id < kCmdFirstExportPlugIn + kMaxFilePlugIns) ||
           (id >= kCmdFirstToolPlugIn && id <= kCmdLastToolPlugIn);
}

bool isPlugInCommandEnabled(int32_t id) { return !isPlugInCommand(id) || !isRideRunning(programContext()); }

bool isAutoSupportItemChecked(int32_t id) {
    const int32_t current = currentAutoSupportIndex(programContext());
    return current >= 0 && id == kCmdFirstAutoSupportGenerator + current;
}

bool isAutoSupportItemEnabled(int32_t id) {
    // Only the first item depends on a current generator; other ids answer true.
    if (id != kCmdFirstAutoSupportGenerator) {
        return true;
    }
    const VXScene* scene = getScene();
    return scene != nullptr && scene->getPlugInRegistry().getCurrentAutoSupportPlugIn() != nullptr;
}

// "Loop.TD4" becomes "Loop.vxtrack", while "Loop.sv4" keeps its ending and becomes
// "Loop.sv4.vxtrack". A folder in the path stays, so the name lies beside the design.
std::string importedTrackName(const std::string& designPath) {
    std::string name = designPath;
    constexpr const char* kDesignEnding = ".td4";
    if (name.size() >= 4) {
        std::string ending = name.substr(name.size() - 4);
        for (char& c : ending) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (ending == kDesignEnding) {
            name.resize(name.size() - 4);
        }
    }
    return name + ".vxtrack";
}

void OnFileImportRCT(EditorContext& context) {
    VXScene* scene = context.getScene();
    CMainDoc* document = getMainDoc();
    if (scene == nullptr || document == nullptr || scene->getPlugInRegistry().getRCTPlugIn() == nullptr ||
        !isPlugInCommandEnabled(kCmdImportDesign)) {
        return;
    }
    // Unsaved changes are settled first; a false answer ends the import before the file dialog
    // opens.
    if (!document->SaveModified()) {
        return;
    }
    EditorOptions& options = context.getOptions();
    std::string path;
    if (!context.getPort().chooseFile({FileDialogKind::Open, kDesignFilter, "td4", options.lastDesignImported}, path) ||
        path.empty()) {
        return;
    }
    // The dialog starts in a folder, so the folder is what is remembered.
    options.lastDesignImported = std::filesystem::path(path).parent_path().string();
    const RCTPlugIn& converter = *scene->getPlugInRegistry().getRCTPlugIn();
    // importDesign has several early returns, so the reset stands here once, after the converted
    // track has been copied out or given up.
    importDesign(path, converter);
    converter.reset();
}

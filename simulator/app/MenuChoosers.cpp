// The track and environment choosers and the ride button that shows the chosen track.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/core/VX3DEngine.h"
#include "engine/files/DataFile.h"
#include "engine/files/File.h"
#include "engine/gui/ListView.h"
#include "engine/gui/Window.h"
#include "engine/platform/FindFiles.h"
#include "engine/platform/PathHelpers.h"
#include "engine/util/FileText.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/SimApp.h"

namespace {

constexpr const char* kTrackExtension = ".vxtrack";
constexpr const char* kTrackPattern = "*.vxtrack";
// Must equal the length of kTrackExtension, because names are cut by this count and chooseTrack()
// puts the extension back.
constexpr size_t kTrackExtensionLength = 8;
constexpr size_t kEnvironmentExtensionLength = 4;  // ".env"
// Ends in '\' like every folder entry, and listSelectionChanged() compares against this exact text
// to tell going up from going down.
constexpr const char* kParentFolder = "..\\";

// A folder name of the system's own form completed with the program's folder unless absolute.
std::string inProgramFolder(const std::string& folder) {
    // The normalized copy decides whether the path is absolute and is returned as it is in that
    // case. A relative folder is appended to the base path in the form it was passed in.
    std::string path = folder;
    vx3d::system::normalizePathSeparators(path);
    if (!vx3d::system::isAbsolutePath(path)) {
        path = vx3d::getBasePath();
        vx3d::system::appendPath(path, folder);
    }
    return path;
}

void addItem(vx3d::gui::ListView* list, const std::string& name, bool folder) {
    auto* item = new MenuFileItem(name, folder);
    list->addItem(item);
    // Drops the reference that came with new; the list's own reference keeps the item alive from
    // here on.
    item->release();
}

// Ascending with case ignored, equal names in listing order: the order of a sorted string list
// without its quadratic insertion (a folder of a thousand tracks).
void sortIgnoringCase(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return vx3d::system::compareNoCase(a, b) < 0;
    });
}

// Walks a listing (empty when the folder is missing or unreadable) and frees it.
template <class Visit>
void forEachEntry(const std::string& folder, const char* pattern, Visit visit) {
    // The entries are freed as soon as the walk ends, so a visitor has to copy whatever it wants
    // to keep, as both callers do with the names.
    vx3d::system::MyFindFile* first = vx3d::system::findFiles(folder, pattern);
    for (const vx3d::system::MyFindFile* entry = first; entry != nullptr; entry = entry->getNext()) {
        visit(*entry);
    }
    vx3d::system::freeFindFiles(first);
}

} // namespace

// The parameter hides the member and has already been moved from when shown is initialised, hence
// this->name. This relies on name being declared before shown in the class.
MenuFileItem::MenuFileItem(std::string name, bool folder)
    : name(std::move(name)), shown(vx3d::fileTextToLatin1(this->name)), folder(folder) {}

// Derives the ride button's name and rideTrack from the working copy's last track. Both are
// cleared first, so an empty path or a file that no longer opens leaves no track chosen, which
// updateRideButton() shows as a disabled button.
void Menu::initTrackName() {
    chosenTrackName.clear();
    rideTrack.clear();
    std::string& last = workingSettings.lasttrack;
    if (last.empty()) {
        return;
    }
    if (vx3d::openDataFile(last) == nullptr) {
        // Forgets the path that failed to open, so the working copy does not carry it further.
        last.clear();
        return;
    }
    rideTrack = last;
    std::string name;
    vx3d::system::getFileNamePart(last, name);
    // "Loop.vxtrack" has 12 characters and becomes "Loop". A name of 8 characters or fewer is kept
    // whole, since cutting it would leave nothing or make the unsigned subtraction wrap round.
    chosenTrackName = vx3d::fileTextToLatin1(
        name.size() <= kTrackExtensionLength ? name : name.substr(0, name.size() - kTrackExtensionLength));
}

// Has to run after chosenTrackName changes, because caption and enabled state are both derived
// from it. Without a button to update it does nothing.
void Menu::updateRideButton() {
    if (ui.ride == nullptr) {
        return;
    }
    std::string caption = getLocalizedText("sim.gui.ridebutton.caption");
    if (!chosenTrackName.empty()) {
        caption += " " + chosenTrackName;
    }
    ui.ride->setCaption(caption);
    ui.ride->setEnabled(!chosenTrackName.empty());
}

// Rebuilds the list from trackFolder and trackFolderDepth, so callers change those two first.
// Folders and tracks are gathered and sorted separately, which keeps all folders above the tracks.
void Menu::fillTrackList() {
    if (ui.trackList == nullptr) {
        return;
    }
    ui.trackList->clear();
    std::vector<std::string> folders;
    std::vector<std::string> tracks;
    // The listing never names "." or ".."; below the root the way up is an entry of its own.
    if (trackFolderDepth > 0) {
        // Added before the sort, so its place among the folders follows from its characters.
        folders.push_back(kParentFolder);
    }
    // One listing serves both: the folders, and the files matching "*.vxtrack".
    forEachEntry(inProgramFolder(trackFolder), "*", [&](const vx3d::system::MyFindFile& entry) {
        const std::string& name = entry.getName();
        if (entry.isDirectory()) {
            // The trailing '\' marks a folder for the user and lets listSelectionChanged() append
            // the name to trackFolder as it stands, leaving that path ending in '\' again.
            folders.push_back(name + '\\');
        } else if (name.size() > kTrackExtensionLength && vx3d::system::matchWildcard(name, kTrackPattern, true)) {
            tracks.push_back(name.substr(0, name.size() - kTrackExtensionLength));
        }
    });
    sortIgnoringCase(folders);
    sortIgnoringCase(tracks);
    for (const std::string& folder : folders) {
        addItem(ui.trackList, folder, true);
    }
    for (const std::string& track : tracks) {
        addItem(ui.trackList, track, false);
    }
}

// Builds the full path of a track from the folder being browsed and the name as stored on disk,
// then returns to the main screen. With an absolute tracks directory, trackFolder "C:\Parks\" and
// name "Loop" give "C:\Parks\Loop.vxtrack". liveSettings must be set, which listSelectionChanged()
// checks before calling.
void Menu::chooseTrack(const std::string& name) {
    SimSettings& live = *liveSettings;
    const std::string folder =
        vx3d::system::isAbsolutePath(live.tracksdirectory) ? trackFolder : inProgramFolder(trackFolder);
    std::string path = folder;
    // Avoids a doubled separator, and leaves an empty path empty so that the name does not turn
    // into a path from the root.
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    rideTrack = path + name + kTrackExtension;
    // Only the caption uses the Latin-1 form; the path above keeps the bytes of the file name, or
    // the file might not be found.
    chosenTrackName = vx3d::fileTextToLatin1(name);
    backToMain(ui.trackChooser);
}

void Menu::loadEnvironmentList() {
    const char* folder = nullptr;
    if (const Properties* properties = getGlobalProperties()) {
        folder = properties->getString("environmentpath");
    }
    // A missing property or missing properties count as an empty folder name, so the listing then
    // starts from the program's folder.
    fillEnvironmentList(inProgramFolder(folder != nullptr ? folder : ""));
}

void Menu::fillEnvironmentList(const std::string& folder) {
    // Remembered even when there is no list to fill, because chooseEnvironment() builds the file
    // path from it.
    environmentFolder = folder;
    if (ui.environmentList == nullptr) {
        return;
    }
    ui.environmentList->clear();
    std::vector<std::string> names;
    forEachEntry(folder, "*.env", [&](const vx3d::system::MyFindFile& entry) {
        const std::string& name = entry.getName();
        // The length test keeps the subtraction below from wrapping round. "rain.env" is listed as
        // "rain", and chooseEnvironment() adds the ending again.
        if (!entry.isDirectory() && name.size() >= kEnvironmentExtensionLength) {
            names.push_back(name.substr(0, name.size() - kEnvironmentExtensionLength));
        }
    });
    sortIgnoringCase(names);
    // The two fixed entries are added after sorting, so they stay on top whatever the files are
    // called. They carry no mark of their own: chooseEnvironment() recognises them by these same
    // localized texts.
    addItem(ui.environmentList, getLocalizedText("sim.gui.env.defaultname.caption"), false);
    addItem(ui.environmentList, getLocalizedText("sim.gui.env.tracksdefault.caption"), false);
    for (const std::string& name : names) {
        addItem(ui.environmentList, name, false);
    }
}

// Writes one of three states to the live settings: both fixed entries clear the path and differ
// only in usetracksenv, while a file sets the path and turns the flag off. The two fields are set
// together so that no earlier choice lingers in one of them.
void Menu::chooseEnvironment(const std::string& name) {
    SimSettings& live = *liveSettings;
    if (name == getLocalizedText("sim.gui.env.defaultname.caption")) {
        live.environment.clear();
        live.usetracksenv = false;
    } else if (name == getLocalizedText("sim.gui.env.tracksdefault.caption")) {
        live.environment.clear();
        live.usetracksenv = true;
    } else {
        live.environment = environmentFolder + '\\' + name + ".env";
        live.usetracksenv = false;
    }
    backToMain(ui.environmentChooser);
}

// Handles both choosers, telling them apart by the list that sent the event. In the track list a
// folder is entered and the list refilled, while a track ends the choice; an environment entry is
// always a final choice.
void Menu::listSelectionChanged(vx3d::gui::View* list, int32_t, vx3d::gui::Object* item) {
    if (item == nullptr || liveSettings == nullptr) {
        return;
    }
    // Copied: refilling the list releases the item. The name on disk, not the one shown.
    const auto* file = dynamic_cast<const MenuFileItem*>(item);
    const std::string text = file != nullptr ? file->getName() : item->toString();
    if (list == ui.trackList) {
        playClickSound();
        // An item that is not a MenuFileItem counts as a track. The return skips the refill below,
        // since chooseTrack() already leaves the screen.
        if (file == nullptr || !file->isFolder()) {
            chooseTrack(text);
            return;
        }
        if (text == kParentFolder) {
            // Depth and path change together, as the depth alone decides whether fillTrackList()
            // offers the way up. Entering "Parks\" from the root makes the depth 1, and going back
            // makes it 0, so that entry disappears.
            --trackFolderDepth;
            std::string parent;
            vx3d::system::getDirectoryPart(trackFolder, parent);
            trackFolder = parent;
        } else {
            ++trackFolderDepth;
            trackFolder += text;
        }
        fillTrackList();
    } else if (list == ui.environmentList) {
        playClickSound();
        chooseEnvironment(text);
    }
}

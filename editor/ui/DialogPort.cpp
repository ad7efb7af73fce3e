/*
 * Answers each dialog as if the user had not confirmed it, leaving reference arguments untouched.
 * Two bodies do more: askToSaveChanges runs the question it is given, and chooseFile, which is not
 * virtual, reduces runFileDialog to a single path.
 */
#include "editor/ui/DialogPort.h"

int DialogPort::showMessageBox(const std::string&, const std::string&, int, int) { return kResultNone; }

// A fixed answer here would skip the question, and with it the save that its Yes starts.
bool DialogPort::askToSaveChanges(const std::function<bool()>& question) { return question(); }

bool DialogPort::runColourDialog(uint32_t&) { return false; }

bool DialogPort::runFileDialog(const FileDialogRequest&, std::vector<std::string>&) { return false; }

// The request is taken by value, so setting startPath does not change the caller's copy.
bool DialogPort::chooseFile(FileDialogRequest request, std::string& path) {
    request.startPath = path;
    std::vector<std::string> paths;
    // The empty check protects front() below from an override that answers true without a path. On
    // false, path keeps its old value.
    if (!runFileDialog(request, paths) || paths.empty()) {
        return false;
    }
    // Later entries are dropped: an OpenSeveral request that yields "a" and "b" gives "a".
    path = paths.front();
    return true;
}

void DialogPort::showTipOfTheDay(bool&) {}

void* DialogPort::openProgressDialog(const std::string&, const std::string&) { return nullptr; }

void DialogPort::updateProgressDialog(void*, int, const std::string&) {}

void DialogPort::advanceProgressDialog(void*, int) {}

void DialogPort::closeProgressDialog(void*) {}

bool DialogPort::showTrackSegmentSettingsDialog(TrackSegmentSettings&) { return false; }

bool DialogPort::showTransportSegmentSettingsDialog(TrackSegmentSettings&, TransportSectionSettings&) { return false; }

bool DialogPort::showLiftSegmentSettingsDialog(TrackSegmentSettings&, LiftSectionSettings&) { return false; }

bool DialogPort::showBrakeSegmentSettingsDialog(TrackSegmentSettings&, BrakeSectionSettings&) { return false; }

bool DialogPort::showStationSegmentSettingsDialog(TrackSegmentSettings&, StationSectionSettings&) { return false; }

bool DialogPort::showCoasterSettingsDialog(CoasterSettings&) { return false; }

bool DialogPort::showTerrainSettingsDialog(TerrainSettings&) { return false; }

bool DialogPort::showTrackInfoDialog(TrackInfoSettings&) { return false; }

bool DialogPort::showPreferencesDialog(PreferencesSettings&) { return false; }

bool DialogPort::showStatisticsDialog(StatisticsSettings&) { return false; }

bool DialogPort::showInsertElementDialog(InsertElementSettings&) { return false; }

void DialogPort::showAboutDialog(const AboutInfo&) {}

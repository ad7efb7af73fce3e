#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/MessageKinds.h"

struct TrackSegmentSettings;
struct TransportSectionSettings;
struct LiftSectionSettings;
struct BrakeSectionSettings;
struct StationSectionSettings;
struct CoasterSettings;
struct TerrainSettings;
struct TrackInfoSettings;
struct PreferencesSettings;
struct StatisticsSettings;
struct InsertElementSettings;
struct AboutInfo;

// What a file dialog asks for. filter lists the choices as "Name|*.ext|Name|*.ext";
// defaultExtension (added to a chosen name that has none) and initialFolder may be empty.
// No file dialog changes the process's current folder.
enum class FileDialogKind {
    Open,         // one file; strict: it must exist
    OpenSeveral,  // several existing files
    Save          // one file, startPath's name shown first; strict: replacing one asks first
};
// Callers name the leading fields they need; chooseFile fills startPath from the path it is given.
struct FileDialogRequest {
    FileDialogRequest(FileDialogKind kind = FileDialogKind::Open, std::string filter = {},
                      std::string defaultExtension = {}, std::string initialFolder = {}, bool strict = true,
                      std::string startPath = {})
        : kind(kind), filter(std::move(filter)), defaultExtension(std::move(defaultExtension)),
          initialFolder(std::move(initialFolder)), strict(strict), startPath(std::move(startPath)) {}

    FileDialogKind kind = FileDialogKind::Open;
    std::string filter;
    std::string defaultExtension;
    std::string initialFolder;
    bool strict = true;
    std::string startPath;
};

// The user-interface port's dialogs: message boxes, the colour and file dialogs, the tip of the
// day, the plug-ins' progress dialog and the settings dialogs. Each runs modally (apart from the
// progress dialog) and answers true only for OK; a value passed in is shown first and replaced
// only on OK. Each default shows nothing and answers false, 0, null or kResultNone.
class DialogPort {
public:
    // Message box types and icons, and the button that closed it, as ints (plug-ins pass and get
    // these numbers): the shared vocabulary of engine/platform/MessageKinds.h.
    using Buttons = vx3d::system::MessageButtons;
    using Icon = vx3d::system::MessageIcon;
    using Answer = vx3d::system::MessageAnswer;
    enum MessageType {
        kMessageOk = int(Buttons::Ok),
        kMessageYesNo = int(Buttons::YesNo),
        kMessageYesNoCancel = int(Buttons::YesNoCancel)
    };
    enum MessageIcon {
        kIconNone = int(Icon::None),
        kIconWarning = int(Icon::Warning),
        kIconInformation = int(Icon::Information),
        kIconError = int(Icon::Error),
        kIconQuestion = int(Icon::Question)
    };
    enum MessageResult {
        kResultNone = int(Answer::None),
        kResultOk = int(Answer::Ok),
        kResultYes = int(Answer::Yes),
        kResultNo = int(Answer::No),
        kResultCancel = int(Answer::Cancel)
    };

    virtual ~DialogPort() = default;

    // A modal message box without owner window (type and icon as above); the button pressed,
    // kResultNone when none was shown.
    virtual int showMessageBox(const std::string& text, const std::string& title, int type, int icon);
    // Runs a question whether to save unsaved work, with the save its Yes starts, and answers
    // what it answers. The window layer keeps a termination signal that comes meanwhile for the
    // user's answer and ends the program after it; the default just runs it.
    virtual bool askToSaveChanges(const std::function<bool()>& question);

    virtual bool runColourDialog(uint32_t& colour);  // bytes red, green, blue, alpha from the lowest

    // On OK the chosen paths (one, apart from OpenSeveral), in the order the dialog gives them.
    virtual bool runFileDialog(const FileDialogRequest& request, std::vector<std::string>& paths);
    // An Open or Save dialog that starts from path and, on OK, puts the chosen file there.
    bool chooseFile(FileDialogRequest request, std::string& path);

    // The tip of the day; the dialog's "show at start-up" box starts with showAtStartup and
    // writes it back.
    virtual void showTipOfTheDay(bool& showAtStartup);

    // The plug-ins' progress dialog: modeless and opaque to its callers (null when none was
    // made); the bar runs 0..100.
    virtual void* openProgressDialog(const std::string& text, const std::string& title);
    virtual void updateProgressDialog(void* dialog, int position, const std::string& text);
    virtual void advanceProgressDialog(void* dialog, int step);
    virtual void closeProgressDialog(void* dialog);

    // The settings dialogs (editor/dialogs/ for their records and models) run on the records and
    // write them back only for OK. The window layer installs the views; without them every
    // dialog answers false and writes nothing.
    virtual bool showTrackSegmentSettingsDialog(TrackSegmentSettings& track);
    virtual bool showTransportSegmentSettingsDialog(TrackSegmentSettings& track, TransportSectionSettings& section);
    virtual bool showLiftSegmentSettingsDialog(TrackSegmentSettings& track, LiftSectionSettings& section);
    virtual bool showBrakeSegmentSettingsDialog(TrackSegmentSettings& track, BrakeSectionSettings& section);
    virtual bool showStationSegmentSettingsDialog(TrackSegmentSettings& track, StationSectionSettings& section);
    virtual bool showCoasterSettingsDialog(CoasterSettings& settings);
    virtual bool showTerrainSettingsDialog(TerrainSettings& settings);
    // The preferences sheet may change the unit system while it is open and puts it back on
    // Cancel; the statistics dialog writes only its two display options.
    virtual bool showTrackInfoDialog(TrackInfoSettings& settings);
    virtual bool showPreferencesDialog(PreferencesSettings& settings);
    virtual bool showStatisticsDialog(StatisticsSettings& settings);
    // The insert element dialog (scale and mirror), and the about box.
    virtual bool showInsertElementDialog(InsertElementSettings& settings);
    virtual void showAboutDialog(const AboutInfo& info);
};

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/PanelRecords.h"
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

// The editor's one way to the user: everything that shows a window, moves the cursor, touches
// the editing view, the framework's document, the menus, the panels, or starts another program
// goes through this port. The window layer installs its implementation with
// setUserInterfacePort; until then (and in tests without a fake) a neutral port answers, so
// every call is safe before a window exists and after it is gone. Each operation's default
// does nothing and answers false, 0 or empty.
//
// New needs of the window layer become new operations here, with a neutral default, never a
// second seam.
class UserInterfacePort {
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

    virtual ~UserInterfacePort() = default;

    // A modal message box without owner window (type and icon as above); the button pressed,
    // kResultNone when none was shown.
    virtual int showMessageBox(const std::string& text, const std::string& title, int type, int icon);

    // Dialogs run modally and answer true only for OK; the value passed in is shown first and
    // replaced only on OK. filter lists the choices as "Name|*.ext|Name|*.ext".
    virtual bool runOpenFileDialog(const std::string& title, const std::string& filter, std::string& path);
    virtual bool runSaveFileDialog(const std::string& title, const std::string& filter, std::string& path);
    virtual bool runColourDialog(uint32_t& colour);  // bytes red, green, blue, alpha from the lowest

    // Cursor.
    virtual void setWaitCursor(bool on);
    virtual void setMouseCursorVisible(bool visible);
    virtual void clipMouseCursor(bool clip);
    virtual void warpMouseCursor(int viewX, int viewY);
    virtual void setViewCursor(int kind);
    virtual void captureMouse();
    virtual void releaseMouse();

    // The editing view.
    virtual void invalidateView();
    virtual void setViewScrollPosition(int x, int y);
    virtual void setViewScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                                    int lineHeight);
    virtual void getViewScrollPosition(int& x, int& y);
    virtual int getViewWidth();
    virtual int getViewHeight();
    virtual bool makeViewGLCurrent();
    virtual void releaseViewGL();
    virtual int getColorDepth();  // bits per pixel
    // The view's GL vendor, renderer and version texts (empty without the view).
    virtual void getViewGLStrings(std::string& vendor, std::string& renderer, std::string& version);
    virtual bool checkViewGLCurrent();
    // The main window as the engine's renderer needs it; null before it exists.
    virtual void* getMainWindowHandle();

    // The document's title ("newtrack" or the file name) for the main window's caption.
    virtual void setDocumentTitle(const std::string& title);

    // Menus.
    virtual void setMenuItemState(int commandId, bool enabled, bool checked);
    virtual void setMenuItemText(int commandId, const std::string& text);
    virtual bool showContextMenu(int viewX, int viewY);

    // The tip of the day, modal; the dialog's "show at start-up" box starts with
    // showAtStartup and writes it back.
    virtual void showTipOfTheDay(bool& showAtStartup);

    // Panels and the position bar.
    virtual void showVertexPanel();
    virtual void showSupportTubePanel();
    virtual bool isSupportTubePanelVisible();
    // The single selected vertex's values, or null when none is.
    virtual void updateVertexPanel(const VertexPanelRecord* record);
    // The selected supports' values, or null; sent only while the panel is visible.
    virtual void updateSupportTubePanel(const BeamSelectionInfo* info);
    virtual void showCursorPosition(float x, float y, float z);  // metres
    virtual void setSupportInfoText(const std::string& text, bool singleObject);
    virtual void setSegmentInfoText(const std::string& text, bool singleObject);
    virtual void setVertexInfoText(const std::string& text, bool singleObject);

    // Other programs: a process started without waiting, from an argument vector (never a
    // shell line), and an address opened in the user's browser. True when started.
    virtual bool launchProcess(const std::vector<std::string>& arguments);
    virtual bool openInBrowser(const std::string& address);
    // The program that opens web pages (a path or a name on PATH); empty when none is known.
    virtual std::string getBrowserProgram();

    // Dialogs that plug-ins open. The progress dialog is modeless and opaque to its callers
    // (null when none was made); the bar runs 0..100. The file dialogs take a filter in the
    // form of the other dialogs, a default extension and a first folder (either may be empty),
    // allow one file, never change the process's current folder and answer true with the
    // chosen path on OK.
    virtual void* openProgressDialog(const std::string& text, const std::string& title);
    virtual void updateProgressDialog(void* dialog, int position, const std::string& text);
    virtual void advanceProgressDialog(void* dialog, int step);
    virtual void closeProgressDialog(void* dialog);
    virtual bool showFileOpenDialog(const std::string& filter, const std::string& defaultExtension,
                                    const std::string& initialFolder, bool mustExist, std::string& path);
    virtual bool showFileSaveDialog(const std::string& filter, const std::string& defaultExtension,
                                    const std::string& initialFolder, bool confirmOverwrite, std::string& path);

    // The settings dialogs (editor/dialogs/ for their records and models): each runs modally on
    // the records and writes them back only for OK, then answers true. The window layer
    // installs the views; without them every dialog answers false and writes nothing.
    virtual bool showTrackSegmentSettingsDialog(TrackSegmentSettings& track);
    virtual bool showTransportSegmentSettingsDialog(TrackSegmentSettings& track, TransportSectionSettings& section);
    virtual bool showLiftSegmentSettingsDialog(TrackSegmentSettings& track, LiftSectionSettings& section);
    virtual bool showBrakeSegmentSettingsDialog(TrackSegmentSettings& track, BrakeSectionSettings& section);
    virtual bool showStationSegmentSettingsDialog(TrackSegmentSettings& track, StationSectionSettings& section);
    virtual bool showCoasterSettingsDialog(CoasterSettings& settings);
    virtual bool showTerrainSettingsDialog(TerrainSettings& settings);
    // The track info dialog, the preferences sheet and the statistics dialog, in the same way.
    // The preferences sheet may change the unit system while it is open and puts it back on
    // Cancel; the statistics dialog writes only its two display options.
    virtual bool showTrackInfoDialog(TrackInfoSettings& settings);
    virtual bool showPreferencesDialog(PreferencesSettings& settings);
    virtual bool showStatisticsDialog(StatisticsSettings& settings);
    // An open dialog that takes several existing files; on OK the chosen paths, in the order
    // the dialog gives them.
    virtual bool showFileOpenMultipleDialog(const std::string& filter, const std::string& initialFolder,
                                            std::vector<std::string>& paths);
    // The insert element dialog (scale and mirror) in the same way, and the modal about box.
    virtual bool showInsertElementDialog(InsertElementSettings& settings);
    virtual void showAboutDialog(const AboutInfo& info);
};

// The port installed in the program's context (EditorContext::setUserInterfacePort), or the
// neutral one; for code that no worker hands a context.
UserInterfacePort& userInterface();

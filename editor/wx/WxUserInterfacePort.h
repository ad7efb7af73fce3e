#pragma once
#include "editor/ui/UserInterfacePort.h"

class wxWindow;

// The port's wx side: message boxes, the cursor, the editing view (through getMainView), the
// colour depth, the dialogs and the panels. Operations of windows that do not exist yet keep the
// neutral answers.
class WxUserInterfacePort : public UserInterfacePort {
public:
    int showMessageBox(const std::string& text, const std::string& title, int type, int icon) override;
    // Through the rule the application sets (its termination's askToSave); run as it is without.
    bool askToSaveChanges(const std::function<bool()>& question) override;
    using SaveQuestionRule = std::function<bool(const std::function<bool()>&)>;
    void setSaveQuestionRule(SaveQuestionRule rule) { saveQuestionRule = std::move(rule); }

    // The system colour chooser, alpha 255 on OK.
    bool runColourDialog(uint32_t& colour) override;

    void setWaitCursor(bool on) override;
    void setMouseCursorVisible(bool visible) override;
    // wx cannot confine the pointer: mouse-look hides it and warps it back instead.
    void clipMouseCursor(bool clip) override;
    void warpMouseCursor(int viewX, int viewY) override;
    void setViewCursor(int kind) override;
    void captureMouse() override;
    void releaseMouse() override;

    void invalidateView() override;
    void setViewScrollPosition(int x, int y) override;
    void setViewScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                            int lineHeight) override;
    void getViewScrollPosition(int& x, int& y) override;
    bool makeViewGLCurrent() override;
    int getColorDepth() override;
    void getViewGLStrings(std::string& vendor, std::string& renderer, std::string& version) override;
    void* getMainWindowHandle() override;

    // The main window's caption: "<title> - Tarvelon Editor".
    void setDocumentTitle(const std::string& title) override;

    void showTipOfTheDay(bool& showAtStartup) override;

    // The main frame's menus and position bar (nothing before it exists).
    void setMenuItemState(int commandId, bool enabled, bool checked) override;
    void setMenuItemText(int commandId, const std::string& text) override;
    bool showContextMenu(int viewX, int viewY) override;
    void showCursorPosition(float x, float y, float z) override;
    void setSupportInfoText(const std::string& text, bool singleObject) override;
    void setSegmentInfoText(const std::string& text, bool singleObject) override;
    void setVertexInfoText(const std::string& text, bool singleObject) override;

    // Programs by argument vector; the browser is $BROWSER's or the desktop's opener found on
    // PATH (none: empty).
    bool launchProcess(const std::vector<std::string>& arguments) override;
    bool openInBrowser(const std::string& address) override;
    std::string getBrowserProgram() override;
    // The main frame's panels (editor/wx/panels/EditorPanels.h), once it has made them.
    void showVertexPanel() override;
    void showSupportTubePanel() override;
    bool isSupportTubePanelVisible() override;
    void updateVertexPanel(const VertexPanelRecord* record) override;
    void updateSupportTubePanel(const BeamSelectionInfo* info) override;

    // The plug-ins' progress dialog is a CProgressDialog.
    void* openProgressDialog(const std::string& text, const std::string& title) override;
    void updateProgressDialog(void* dialog, int position, const std::string& text) override;
    void advanceProgressDialog(void* dialog, int step) override;
    void closeProgressDialog(void* dialog) override;
    // The file dialogs of editor/wx/dialogs/FileDialogs.h over the main window; a save dialog
    // shows the name of the start path.
    bool runFileDialog(const FileDialogRequest& request, std::vector<std::string>& paths) override;

    // The settings dialogs over the main window.
    bool showTrackSegmentSettingsDialog(TrackSegmentSettings& track) override;
    bool showTransportSegmentSettingsDialog(TrackSegmentSettings& track, TransportSectionSettings& section) override;
    bool showLiftSegmentSettingsDialog(TrackSegmentSettings& track, LiftSectionSettings& section) override;
    bool showBrakeSegmentSettingsDialog(TrackSegmentSettings& track, BrakeSectionSettings& section) override;
    bool showStationSegmentSettingsDialog(TrackSegmentSettings& track, StationSectionSettings& section) override;
    bool showCoasterSettingsDialog(CoasterSettings& settings) override;
    bool showTerrainSettingsDialog(TerrainSettings& settings) override;
    // The "Browse" buttons run the file choosers: train textures, terrain texture, environment.
    bool showTrackInfoDialog(TrackInfoSettings& settings) override;
    bool showPreferencesDialog(PreferencesSettings& settings) override;
    bool showStatisticsDialog(StatisticsSettings& settings) override;
    bool showInsertElementDialog(InsertElementSettings& settings) override;
    void showAboutDialog(const AboutInfo& info) override;

    void setMainWindow(wxWindow* window) { mainWindow = window; }

private:
    wxWindow* mainWindow = nullptr;
    int busyCount = 0;
    SaveQuestionRule saveQuestionRule;
};

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/ActionListener.h"
#include "engine/gui/Object.h"
#include "simulator/app/SimMenu.h"
#include "simulator/base/SimSettings.h"

namespace vx3d::gui {
class ListView;
class ScrollView;
class SliderView;
class TableView;
class Window;
} // namespace vx3d::gui

class MenuGuiButtonView;
class MenuGuiCheckBoxView;
class MenuGuiLabelView;

// One resolution of a mode list.
struct ModeEntry {
    int32_t width = 0;
    int32_t height = 0;
    float aspectFactor = 1.0f;
};

// One entry of a chooser list: a name as stored on disk (folder entries end in '\'); the list
// shows it in the GUI font's Latin-1 letters.
class MenuFileItem : public vx3d::gui::Object {
public:
    MenuFileItem(std::string name, bool folder);
    std::string toString() const override { return shown; }
    const std::string& getName() const { return name; }
    bool isFolder() const { return folder; }

protected:
    ~MenuFileItem() override = default;

private:
    std::string name;
    std::string shown;
    bool folder;
};

// The index of the entry nearest to (width, height) by |dw| + |dh|, the first on ties; -1 for
// an empty list.
int32_t findNearestMode(const std::vector<ModeEntry>& modes, int32_t width, int32_t height);

// The in-game menu: builds its eleven screens between menuInit and menuDeinit, routes the
// application's input into the GUI, edits a working copy of the settings that the settings
// screens copy back on OK, and reports the user's choice through resultCode. The choosers write
// the chosen track and environment straight into the live settings.
class Menu : public SimMenu, public vx3d::gui::ActionListener {
public:
    Menu();
    ~Menu() override;

    // --- SimMenu.
    void init(VXSimApp& application, SimSettings& live, bool hardwareAccelerated) override {
        menuInit(application, live, hardwareAccelerated);
    }
    void deinit() override { menuDeinit(); }
    void addDisplayMode(int width, int height, bool is32Bit, bool isDesktopMode) override;
    void selectCurrentModes() override;
    bool keyEvent(int code, bool down) override;
    bool mouseButton(int button, bool down) override;
    bool mouseMove(int x, int y) override;
    bool mouseWheel(int delta, int x, int y) override;
    void render(bool mouseCaptured) override;

    void menuInit(VXSimApp& app, SimSettings& live, bool hardwareAccelerated);
    void menuDeinit();

    // --- Listener operations.
    void listSelectionChanged(vx3d::gui::View* list, int32_t index, vx3d::gui::Object* item) override;
    void tableRowActivated(vx3d::gui::View* table, int32_t column, int32_t row, vx3d::gui::Object* cell) override;
    void valueChanged(vx3d::gui::ControlView* control) override;
    void actionPerformed(vx3d::gui::ControlView* control) override;

    // Copies the live record into the working copy and refreshes every screen from it.
    void updateOptionLabels(SimSettings& live);
    void initTrackName();
    void updateRideButton();
    void fillTrackList();
    void chooseTrack(const std::string& name);
    void loadEnvironmentList();
    void fillEnvironmentList(const std::string& folder);
    void fillControlsTable();
    // A key code (or, with a mouse mask, a button) for the binding waiting in captureRow.
    void captureInput(int32_t key, uint8_t mouseMask);

    // Option handlers: each changes the working copy and refreshes its screen's labels.
    void nextResolution();
    void toggleColourDepth();
    void toggleDisplayMode();
    void nextVertexEngine();
    void updateGraphicsLabels();
    void updateAdvancedLabels();
    void updateOthersLabels();

    static void applySettingsCopy(SimSettings& destination, const SimSettings& source) { destination = source; }

    // The screens and the controls the menu uses after building them; all null outside
    // menuInit .. menuDeinit.
    struct OptionRow {
        MenuGuiButtonView* button = nullptr;
        MenuGuiLabelView* value = nullptr;
    };
    struct Screens {
        vx3d::gui::Window* logo = nullptr;
        vx3d::gui::Window* main = nullptr;
        vx3d::gui::Window* trackChooser = nullptr;
        vx3d::gui::Window* environmentChooser = nullptr;
        vx3d::gui::Window* controls = nullptr;
        vx3d::gui::Window* setup = nullptr;
        vx3d::gui::Window* sound = nullptr;
        vx3d::gui::Window* graphics = nullptr;
        vx3d::gui::Window* advanced = nullptr;
        vx3d::gui::Window* others = nullptr;
        vx3d::gui::Window* info = nullptr;

        MenuGuiButtonView* ride = nullptr;
        MenuGuiButtonView* track = nullptr;
        MenuGuiButtonView* environment = nullptr;
        MenuGuiButtonView* setupButton = nullptr;
        MenuGuiButtonView* infoButton = nullptr;
        MenuGuiButtonView* quit = nullptr;
        MenuGuiLabelView* warning = nullptr;
        MenuGuiLabelView* notice = nullptr;  // the application's short line, when it has one

        vx3d::gui::ListView* trackList = nullptr;
        MenuGuiButtonView* trackCancel = nullptr;
        vx3d::gui::ListView* environmentList = nullptr;
        MenuGuiButtonView* environmentCancel = nullptr;

        vx3d::gui::TableView* controlsTable = nullptr;
        MenuGuiCheckBoxView* invertY = nullptr;
        MenuGuiButtonView* controlsOk = nullptr;
        MenuGuiButtonView* controlsCancel = nullptr;
        MenuGuiLabelView* prompt = nullptr;

        MenuGuiButtonView* setupControls = nullptr;
        MenuGuiButtonView* setupGraphics = nullptr;
        MenuGuiButtonView* setupSound = nullptr;
        MenuGuiButtonView* setupAdvanced = nullptr;
        MenuGuiButtonView* setupOthers = nullptr;
        MenuGuiButtonView* setupOk = nullptr;

        vx3d::gui::SliderView* soundSlider = nullptr;
        MenuGuiButtonView* soundOk = nullptr;
        MenuGuiButtonView* soundCancel = nullptr;

        OptionRow resolution, colourDepth, displayMode, textureDepth, textureLevel, detailLevel, shadowLevel,
            reflectMode, scenery;
        MenuGuiButtonView* graphicsOk = nullptr;
        MenuGuiButtonView* graphicsCancel = nullptr;

        OptionRow vertexEngine, dynamicShadow, dithering, verticalSync, textureFilter, lightModel, fsaa, water;
        MenuGuiButtonView* advancedOk = nullptr;
        MenuGuiButtonView* advancedCancel = nullptr;

        OptionRow units, optimizeSupports, motionBlurQuality;
        MenuGuiButtonView* othersOk = nullptr;
        MenuGuiButtonView* othersCancel = nullptr;

        MenuGuiButtonView* infoOk = nullptr;
    };
    const Screens& screens() const { return ui; }

    int32_t currentWidth = 0;
    int32_t currentHeight = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    std::array<int32_t, 4> viewport{};  // x, y, width, height
    std::vector<ModeEntry> windowedModes;
    std::vector<ModeEntry> modes16;
    std::vector<ModeEntry> modes32;
    int32_t windowedIndex = -1;
    int32_t index16 = -1;
    int32_t index32 = -1;
    std::string chosenTrackName;
    std::string environmentFolder;
    std::string trackFolder;  // ends in '\' unless empty
    int32_t trackFolderDepth = 0;
    int32_t captureRow = -1;
    bool swallowMouse = false;
    SimSettings* liveSettings = nullptr;
    SimSettings workingSettings;
    // The number of multisample modes the application found; the FSAA option cycles 0..it.
    int32_t multisampleModeCount = 0;

private:
    void buildLogoWindow();
    void buildMainScreen(bool hardwareAccelerated);
    void buildControlsScreen();
    void buildInfoScreen();
    void buildSetupScreen();
    void buildGraphicsScreen();
    void buildSoundScreen();
    void buildTrackChooser();
    void buildEnvironmentChooser();
    // A list of 0.6 of the height with a cancel button under it.
    void buildChooser(vx3d::gui::Window*& screen, vx3d::gui::ListView*& list, MenuGuiButtonView*& cancel);
    void buildAdvancedScreen();
    void buildOthersScreen();

    // Screen building helpers: a full-viewport transparent window; controls added to a window,
    // the menu listening and keeping a reference where asked.
    vx3d::gui::Window* newScreen();
    vx3d::gui::Window* newWindow(int32_t x, int32_t y, int32_t width, int32_t height);
    template <class T>
    T* add(vx3d::gui::Window* window, T* control, bool keep);
    MenuGuiButtonView* addButton(vx3d::gui::Window* window, const char* key, int32_t x, int32_t y, int32_t size,
                                 bool centred);
    MenuGuiLabelView* addLabel(vx3d::gui::Window* window, const std::string& text, int32_t x, int32_t y,
                               int32_t size, bool centred, bool keep);
    OptionRow addOptionRow(vx3d::gui::Window* window, const char* key, double y);
    void addOkCancel(vx3d::gui::Window* window, MenuGuiButtonView*& ok, MenuGuiButtonView*& cancel);
    vx3d::gui::ListView* addChooserList(vx3d::gui::Window* window, double height);
    void finishScreen(vx3d::gui::Window* window, vx3d::gui::View* defaultFocus);

    void switchScreen(vx3d::gui::Window* from, vx3d::gui::Window* to);
    void backToMain(vx3d::gui::Window* from);
    void openSettingsScreen(vx3d::gui::Window* screen);
    bool handleOption(vx3d::gui::ControlView* control);
    void chooseEnvironment(const std::string& name);
    void releaseScreens();

    int32_t screenWidth() const { return viewport[2]; }
    int32_t screenHeight() const { return viewport[3]; }
    int32_t largeText() const { return viewport[3] * 23 / 480; }
    int32_t smallText() const { return viewport[3] * 14 / 480; }
    int32_t mediumText() const { return viewport[3] / 32; }

    VXSimApp* app = nullptr;
    Screens ui;
    std::vector<vx3d::gui::Object*> held;              // one reference each, dropped by menuDeinit
    std::vector<vx3d::gui::ControlView*> listenedTo;   // the menu is their listener until menuDeinit
};

// The program's one menu.
Menu& theMenu();

// The menu's eleven screens: their windows, controls, places and default focus. W and H are the
// viewport's size; places are fractions of them, truncated.
#include <string>

#include "engine/gui/Font.h"
#include "engine/gui/ListView.h"
#include "engine/gui/PictureView.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/SliderView.h"
#include "engine/gui/TableView.h"
#include "engine/gui/Window.h"
#include "engine/render/GL.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/MenuGuiCheckBoxView.h"
#include "simulator/app/MenuGuiLabelView.h"

namespace {

constexpr const char* kVersionText = "Tarvelon 1.6 full release";
constexpr int32_t kListFontSize = 23;  // the choosers and the controls table, not scaled

// Truncates toward zero: 0.08 of 1024 is 81.92 and becomes 81, so neighbouring places can be off
// by a pixel.
int32_t part(double fraction, int32_t size) { return static_cast<int32_t>(fraction * size); }

} // namespace

// --- Helpers.

vx3d::gui::Window* Menu::newWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
    auto* window = new vx3d::gui::Window(0);
    window->setBounds(x, y, width, height);
    // The root view is fully transparent, so what lies behind the window shows between the
    // controls.
    window->getRootView()->setBackgroundColour(vx3d::gui::Colour(0, 0, 0, 0));
    // The creator's reference is kept in this list, so callers get a pointer they must not
    // release.
    held.push_back(window);
    return window;
}

// A screen covers the whole viewport, so its controls are placed from the viewport's corner and
// not from that of the display window.
vx3d::gui::Window* Menu::newScreen() { return newWindow(viewport[0], viewport[1], screenWidth(), screenHeight()); }

// Adds the control to the window; a control the menu needs later keeps the creator's reference
// until menuDeinit, any other gives it up now.
template <class T>
T* Menu::add(vx3d::gui::Window* window, T* control, bool keep) {
    // The child must be added before the release below: once the creator's reference is gone, the
    // view tree is what keeps the control alive.
    window->getRootView()->addChild(control);
    if (keep) {
        held.push_back(control);
    } else {
        control->release();
    }
    // For a control that is not kept, the pointer is good only as long as the window holds the
    // control.
    return control;
}

// Creates a button that reports to the menu. Buttons are always kept, because the menu recognises
// them later by comparing pointers, as handleOption does.
MenuGuiButtonView* Menu::addButton(vx3d::gui::Window* window, const char* key, int32_t x, int32_t y, int32_t size,
                                   bool centred) {
    auto* button = add(window, new MenuGuiButtonView(getLocalizedText(key), x, y, size, centred), true);
    button->addActionListener(this);
    // Records where the menu is registered as listener; a control that gets
    // addActionListener(this) is also entered here.
    listenedTo.push_back(button);
    return button;
}

// Pass keep as true when the menu will hold on to the label, for example to change its text; fixed
// captions can pass false.
MenuGuiLabelView* Menu::addLabel(vx3d::gui::Window* window, const std::string& text, int32_t x, int32_t y,
                                 int32_t size, bool centred, bool keep) {
    return add(window, new MenuGuiLabelView(text, x, y, size, centred), keep);
}

// Builds one option line at the height y, a fraction of the screen: the button from 8% of the
// width and its value from 65%. The value starts empty and is filled by the update functions in
// MenuOptions.cpp.
Menu::OptionRow Menu::addOptionRow(vx3d::gui::Window* window, const char* key, double y) {
    const int32_t W = screenWidth(), H = screenHeight();
    OptionRow row;
    row.button = addButton(window, key, part(0.08, W), part(y, H), largeText(), false);
    row.value = addLabel(window, "", part(0.65, W), part(y, H), largeText(), false, true);
    return row;
}

// The buttons are returned through the reference parameters, so each screen stores them in its own
// fields. 0.26 and 0.74 lie equally far from the centre.
void Menu::addOkCancel(vx3d::gui::Window* window, MenuGuiButtonView*& ok, MenuGuiButtonView*& cancel) {
    const int32_t W = screenWidth(), H = screenHeight();
    ok = addButton(window, "sim.gui.common.ok", part(0.26, W), part(0.06, H), largeText(), true);
    cancel = addButton(window, "sim.gui.common.cancel", part(0.74, W), part(0.06, H), largeText(), true);
}

// Creates a list inside a scroll view that starts at 13% of the height and is as high as the given
// fraction. The list is the scroll view's content, so the scroll view is what goes into the
// window.
vx3d::gui::ListView* Menu::addChooserList(vx3d::gui::Window* window, double height) {
    const int32_t W = screenWidth(), H = screenHeight();
    auto* scroll = new vx3d::gui::ScrollView;
    scroll->setBounds(part(0.05, W), part(0.13, H), part(0.9, W), part(height, H));
    auto* list = new vx3d::gui::ListView;
    list->setFont(vx3d::gui::createFont(kListFontSize));
    list->setFillParent(true);
    scroll->setContent(list);
    // The scroll view is not needed again and its creator's reference is given up. The list does
    // not pass through add, so it is entered in held and listenedTo by hand.
    add(window, scroll, false);
    held.push_back(list);
    list->addActionListener(this);
    listenedTo.push_back(list);
    return list;
}

// Call this last on a screen, when its controls are in the window, so that the tab order can take
// them in.
void Menu::finishScreen(vx3d::gui::Window* window, vx3d::gui::View* defaultFocus) {
    window->assignTabOrder();
    window->setDefaultFocus(defaultFocus);
}

// --- Screens.

void Menu::buildLogoWindow() {
    const int32_t W = screenWidth(), H = screenHeight();
    // The margins of 0.18 on both sides of 0.64 centre the logo, and 0.73 plus 0.27 reaches the
    // upper edge of the viewport. The window is placed in display coordinates, hence the viewport
    // offsets.
    ui.logo = newWindow(viewport[0] + part(0.18, W), viewport[1] + part(0.73, H), part(0.64, W), part(0.27, H));
    auto* picture = new vx3d::gui::PictureView;
    picture->setFillParent(true);
    picture->setBackgroundColour(vx3d::gui::Colour(0, 255, 0, 255));
    picture->loadPicture("data/logo.tex", true);
    add(ui.logo, picture, false);
}

void Menu::buildMainScreen(bool hardwareAccelerated) {
    const int32_t W = screenWidth(), H = screenHeight();
    // The six buttons stand 0.08 of the height apart, from 0.68 down to 0.28, which keeps them
    // below the logo window starting at 0.73.
    vx3d::gui::Window* w = ui.main = newScreen();
    const int32_t x = W / 2, size = largeText();
    ui.ride = addButton(w, "sim.gui.ridebutton.caption", x, part(0.68, H), size, true);
    ui.track = addButton(w, "sim.gui.trackbutton.caption", x, part(0.60, H), size, true);
    ui.environment = addButton(w, "sim.gui.envbutton.caption", x, part(0.52, H), size, true);
    ui.setupButton = addButton(w, "sim.gui.setupbutton.caption", x, part(0.44, H), size, true);
    ui.infoButton = addButton(w, "sim.gui.infobutton.caption", x, part(0.36, H), size, true);
    ui.quit = addButton(w, "sim.gui.quitbutton.caption", x, part(0.28, H), size, true);
    // The two messages have places of their own, 0.13 and 0.20, so both can appear at once without
    // overlapping the buttons.
    if (!hardwareAccelerated) {
        ui.warning = addLabel(w, getLocalizedText("sim.gui.no3dhwarning.caption"), x, part(0.13, H), smallText(),
                              true, true);
    }
    if (!notice.empty()) {
        ui.notice = addLabel(w, notice, x, part(0.20, H), smallText(), true, true);
    }
    // Quit has the default focus here; most other screens give it to their cancel button.
    finishScreen(w, ui.quit);
}

void Menu::buildControlsScreen() {
    const int32_t W = screenWidth(), H = screenHeight();
    vx3d::gui::Window* w = ui.controls = newScreen();
    auto* scroll = new vx3d::gui::ScrollView;
    // The table ends at 0.13 + 0.5 = 0.63 of the height, which leaves room for the check box at
    // 0.65.
    scroll->setBounds(part(0.05, W), part(0.13, H), part(0.9, W), part(0.5, H));
    auto* table = new vx3d::gui::TableView;
    table->setFont(vx3d::gui::createFont(kListFontSize));
    table->setFillParent(true);
    scroll->setContent(table);
    add(w, scroll, false);
    ui.controlsTable = table;
    // As with the chooser lists, the table sits inside the scroll view and so is held and listened
    // to without the help of add.
    held.push_back(table);
    table->addActionListener(this);
    listenedTo.push_back(table);

    ui.invertY = add(w, new MenuGuiCheckBoxView(getLocalizedText("sim.gui.invertymouse.caption"), smallText()), true);
    // The check box takes no place in its constructor, so it gets its bounds here. The height also
    // sets the size of its square.
    ui.invertY->setBounds(part(0.05, W), part(0.65, H), W, part(0.03, H));
    ui.invertY->addActionListener(this);
    listenedTo.push_back(ui.invertY);
    addOkCancel(w, ui.controlsOk, ui.controlsCancel);
    // Starts empty and is kept, so that a text can be put in later.
    ui.prompt = addLabel(w, "", W / 2, part(0.09, H), smallText(), true, true);
    finishScreen(w, ui.controlsCancel);
}

void Menu::buildInfoScreen() {
    const int32_t W = screenWidth(), H = screenHeight();
    // This window is smaller than the viewport, so its controls are placed relative to its own
    // width w and height h.
    const int32_t w = part(0.94, W), h = part(0.67, H);
    vx3d::gui::Window* window = ui.info = newWindow(viewport[0] + part(0.03, W), viewport[1] + part(0.05, H), w, h);
    ui.infoOk = addButton(window, "sim.gui.common.ok", w / 2, part(0.06, h), largeText(), true);
    addLabel(window, kVersionText, 0, h - part(0.04375, H), largeText(), false, false);
    // Distances from the window's upper edge as fractions of the viewport height, not of h. With H
    // = 600 the window is 402 high and the first line lies at 402 - 48 = 354.
    const double lines[8] = {0.08125, 0.13125, 0.16875, 0.20625, 0.24375, 0.28125, 0.31875, 0.35625};
    for (int i = 0; i < 8; ++i) {
        // Text keys count from 1, so the loop asks for info1 to info8.
        const std::string key = "sim.gui.info.info" + std::to_string(i + 1) + ".caption";
        addLabel(window, getLocalizedText(key.c_str()), 0, h - part(lines[i], H), smallText(), false, false);
    }
    addLabel(window, getLocalizedText("sim.gui.info.driver.caption"), 0, h - part(0.48125, H), smallText(), false,
             false);
    // Asking for these strings needs a current OpenGL context, so the screen must be built after
    // the context exists.
    const GLenum names[3] = {GL_VENDOR, GL_RENDERER, GL_VERSION};
    const double places[3] = {0.51875, 0.55625, 0.59375};
    for (int i = 0; i < 3; ++i) {
        // glGetString returns null on an error, and a string cannot be made from null. Such a line
        // is left out, while the others keep their places.
        if (const GLubyte* text = glGetString(names[i])) {
            addLabel(window, reinterpret_cast<const char*>(text), 0, h - part(places[i], H), smallText(), false,
                     false);
        }
    }
    finishScreen(window, ui.infoOk);
}

void Menu::buildSetupScreen() {
    const int32_t W = screenWidth(), H = screenHeight();
    // Five buttons lead to the option screens, again 0.08 apart; OK stands alone near the lower
    // edge and has the default focus.
    vx3d::gui::Window* w = ui.setup = newScreen();
    const int32_t x = W / 2, size = largeText();
    ui.setupControls = addButton(w, "sim.gui.controlsbutton.caption", x, part(0.68, H), size, true);
    ui.setupGraphics = addButton(w, "sim.gui.graphicsbutton.caption", x, part(0.60, H), size, true);
    ui.setupSound = addButton(w, "sim.gui.soundbutton.caption", x, part(0.52, H), size, true);
    ui.setupAdvanced = addButton(w, "sim.gui.advancedbutton.caption", x, part(0.44, H), size, true);
    ui.setupOthers = addButton(w, "sim.gui.othersbutton.caption", x, part(0.36, H), size, true);
    ui.setupOk = addButton(w, "sim.gui.common.ok", x, part(0.06, H), size, true);
    finishScreen(w, ui.setupOk);
}

void Menu::buildGraphicsScreen() {
    vx3d::gui::Window* w = ui.graphics = newScreen();
    // Nine rows, 0.06 of the height apart, run from 0.65 down to 0.17. OK and cancel sit at 0.06,
    // so a further row at 0.11 would come close to them.
    ui.resolution = addOptionRow(w, "sim.gui.resolutionbutton.caption", 0.65);
    ui.colourDepth = addOptionRow(w, "sim.gui.colordepthbutton.caption", 0.59);
    ui.displayMode = addOptionRow(w, "sim.gui.modebutton.caption", 0.53);
    ui.textureDepth = addOptionRow(w, "sim.gui.texturedepthbutton.caption", 0.47);
    ui.textureLevel = addOptionRow(w, "sim.gui.texturelevelbutton.caption", 0.41);
    ui.detailLevel = addOptionRow(w, "sim.gui.detaillevelbutton.caption", 0.35);
    ui.shadowLevel = addOptionRow(w, "sim.gui.shadowlevelbutton.caption", 0.29);
    ui.reflectMode = addOptionRow(w, "sim.gui.reflectmodebutton.caption", 0.23);
    ui.scenery = addOptionRow(w, "sim.gui.scenerybutton.caption", 0.17);
    addOkCancel(w, ui.graphicsOk, ui.graphicsCancel);
    finishScreen(w, ui.graphicsCancel);
}

void Menu::buildSoundScreen() {
    const int32_t W = screenWidth(), H = screenHeight();
    vx3d::gui::Window* w = ui.sound = newScreen();
    ui.soundSlider = add(w, new vx3d::gui::SliderView, true);
    // The slider covers the middle half of the width, from 0.25 to 0.75, with the minimum and
    // maximum captions just outside it. Its position is set in updateOptionLabels.
    ui.soundSlider->setBounds(part(0.25, W), part(0.5, H), part(0.5, W), part(0.05, H));
    ui.soundSlider->addActionListener(this);
    listenedTo.push_back(ui.soundSlider);
    addLabel(w, getLocalizedText("sim.gui.common.min"), part(0.18, W), part(0.51, H), mediumText(), false, false);
    addLabel(w, getLocalizedText("sim.gui.common.max"), part(0.77, W), part(0.51, H), mediumText(), false, false);
    addLabel(w, getLocalizedText("sim.gui.soundvolume.caption"), W / 2, part(0.58, H), mediumText(), true, false);
    addOkCancel(w, ui.soundOk, ui.soundCancel);
    finishScreen(w, ui.soundCancel);
}

// Shared by the track and environment choosers; the reference parameters let it fill the fields of
// either. There is no OK button: the menu listens to the list itself.
void Menu::buildChooser(vx3d::gui::Window*& screen, vx3d::gui::ListView*& list, MenuGuiButtonView*& cancel) {
    const int32_t W = screenWidth(), H = screenHeight();
    screen = newScreen();
    // 0.13 + 0.6 = 0.73, so the list ends where the logo window begins.
    list = addChooserList(screen, 0.6);
    cancel = addButton(screen, "sim.gui.common.cancel", W / 2, part(0.06, H), largeText(), true);
    finishScreen(screen, cancel);
}

void Menu::buildTrackChooser() { buildChooser(ui.trackChooser, ui.trackList, ui.trackCancel); }

void Menu::buildEnvironmentChooser() {
    buildChooser(ui.environmentChooser, ui.environmentList, ui.environmentCancel);
}

void Menu::buildAdvancedScreen() {
    vx3d::gui::Window* w = ui.advanced = newScreen();
    ui.vertexEngine = addOptionRow(w, "sim.gui.vertexenginebutton.caption", 0.65);
    ui.dynamicShadow = addOptionRow(w, "sim.gui.dynshadowqualitybutton.caption", 0.59);
    ui.dithering = addOptionRow(w, "sim.gui.ditheringbutton.caption", 0.53);
    ui.verticalSync = addOptionRow(w, "sim.gui.verticalsyncbutton.caption", 0.47);
    ui.textureFilter = addOptionRow(w, "sim.gui.texturefilterbutton.caption", 0.41);
    ui.lightModel = addOptionRow(w, "sim.gui.lightmodelbutton.caption", 0.35);
    // The antialiasing row exists only when the display offers multisample modes.
    const bool multisampling = multisampleModeCount > 0;
    // Without this row ui.fsaa is not assigned; the null tests in handleOption and
    // updateAdvancedLabels rely on that.
    if (multisampling) {
        ui.fsaa = addOptionRow(w, "sim.gui.fsaabutton.caption", 0.29);
    }
    // The water row moves up to 0.29 when there is no antialiasing row, so no gap is left.
    ui.water = addOptionRow(w, "sim.gui.watermodebutton.caption", multisampling ? 0.23 : 0.29);
    addOkCancel(w, ui.advancedOk, ui.advancedCancel);
    finishScreen(w, ui.advancedCancel);
}

void Menu::buildOthersScreen() {
    vx3d::gui::Window* w = ui.others = newScreen();
    // These three rows use the same first places as the other option screens. Their labels are
    // refreshed by updateOthersLabels.
    ui.units = addOptionRow(w, "sim.gui.unitsbutton.caption", 0.65);
    ui.optimizeSupports = addOptionRow(w, "sim.gui.optimizesupportsbutton.caption", 0.59);
    ui.motionBlurQuality = addOptionRow(w, "sim.gui.motionblurqualitybutton.caption", 0.53);
    addOkCancel(w, ui.othersOk, ui.othersCancel);
    finishScreen(w, ui.othersCancel);
}

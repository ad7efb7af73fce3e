// The option buttons of the graphics, advanced and others screens and their value labels.
#include <algorithm>
#include <string>

#include "engine/core/EngineOptions.h"
#include "engine/gui/SliderView.h"
#include "engine/platform/PathHelpers.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/MenuGuiLabelView.h"

namespace {

// Engine options tested for the vertex engine choice.
constexpr int kOptionCompiledArrays = 13;
constexpr int kOptionBufferObjects = 14;
constexpr int kOptionAppleArrays = 15;

// Both overloads look the key up in the localized texts; the second takes keys put together at run
// time, such as those with a level number.
std::string text(const char* key) { return getLocalizedText(key); }

std::string text(const std::string& key) { return getLocalizedText(key.c_str()); }

std::string onOff(bool on) { return text(on ? "sim.gui.common.on" : "sim.gui.common.off"); }

// value + 1, back to 0 after last.
int cycle(int value, int last) { return value >= last ? 0 : value + 1; }

// A row that was not built for this display has no value label, so the callers need not test for
// it.
void show(const Menu::OptionRow& row, const std::string& value) {
    if (row.value != nullptr) {
        row.value->setText(value);
    }
}

} // namespace

// Steps to the next entry of the list that fits the working settings: the windowed modes, or the
// 16 or 32 bit modes in fullscreen. With three entries index 2 wraps to 0, and an index of -1 also
// starts at 0.
void Menu::nextResolution() {
    SimSettings& w = workingSettings;
    std::vector<ModeEntry>* modes = &windowedModes;
    int32_t* index = &windowedIndex;
    if (w.mode) {
        modes = w.bpp == 16 ? &modes16 : &modes32;
        index = w.bpp == 16 ? &index16 : &index32;
    }
    // With no entry to choose from, the index is marked as unset and the resolution in the
    // settings stays as it was.
    if (modes->empty()) {
        *index = -1;
        return;
    }
    *index = *index + 1 >= static_cast<int32_t>(modes->size()) || *index < 0 ? 0 : *index + 1;
    const ModeEntry& entry = (*modes)[static_cast<size_t>(*index)];
    // Width, height and aspect factor are taken from the same entry, so they must be changed
    // together.
    w.reswidth = entry.width;
    w.resheight = entry.height;
    w.aspectFactor = entry.aspectFactor;
}

// Switches between 16 and 32 bit in fullscreen and does nothing in a window. The other depth has
// its own mode list, so the resolution moves to that list's nearest entry and may change with the
// depth.
void Menu::toggleColourDepth() {
    SimSettings& w = workingSettings;
    if (!w.mode) {
        return;
    }
    const bool to16 = w.bpp == 32;
    const std::vector<ModeEntry>& modes = to16 ? modes16 : modes32;
    int32_t& index = to16 ? index16 : index32;
    index = findNearestMode(modes, w.reswidth, w.resheight);
    // The settings are written after this test, so a failed search leaves depth and resolution as
    // they were.
    if (index < 0) {
        return;
    }
    const ModeEntry& entry = modes[static_cast<size_t>(index)];
    w.bpp = to16 ? 16 : 32;
    w.reswidth = entry.width;
    w.resheight = entry.height;
    w.aspectFactor = entry.aspectFactor;
}

// Switches between window and fullscreen, carrying the resolution over to the nearest mode of the
// target list. If that search finds nothing, the function returns before any setting has changed.
void Menu::toggleDisplayMode() {
    SimSettings& w = workingSettings;
    const ModeEntry* entry = nullptr;
    if (w.mode) {
        windowedIndex = findNearestMode(windowedModes, w.reswidth, w.resheight);
        if (windowedIndex < 0) {
            return;
        }
        entry = &windowedModes[static_cast<size_t>(windowedIndex)];
        // The colour depth is left alone here, as the windowed modes do not depend on it.
        w.mode = false;
    } else {
        // Fullscreen starts with the 16 bit list if it has entries, else with the 32 bit one. The
        // depth is set to match below, because nextResolution picks its list by it.
        const bool use16 = !modes16.empty();
        const std::vector<ModeEntry>& modes = use16 ? modes16 : modes32;
        int32_t& index = use16 ? index16 : index32;
        index = findNearestMode(modes, w.reswidth, w.resheight);
        if (index < 0) {
            return;
        }
        entry = &modes[static_cast<size_t>(index)];
        w.mode = true;
        w.bpp = use16 ? 16 : 32;
    }
    w.reswidth = entry->width;
    w.resheight = entry->height;
    w.aspectFactor = entry->aspectFactor;
}

// Goes round the engines in the order 0, 1, 3, 2 and back to 0, leaving out those the display does
// not support. With buffer objects alone supported, the button alternates between 0 and 2.
void Menu::nextVertexEngine() {
    const bool compiled = vx3d::isEngineOptionSupported(kOptionCompiledArrays);
    const bool buffers = vx3d::isEngineOptionSupported(kOptionBufferObjects);
    const bool apple = vx3d::isEngineOptionSupported(kOptionAppleArrays);
    int& engine = workingSettings.vertexengine;
    switch (engine) {
    case 0:
        engine = compiled ? 1 : apple ? 3 : buffers ? 2 : 0;
        break;
    case 1:
        engine = apple ? 3 : buffers ? 2 : 0;
        break;
    case 3:
        engine = buffers ? 2 : 0;
        break;
    // Engine 2 ends the round; an unknown number from the settings also returns to 0 here.
    default:
        engine = 0;
        break;
    }
}

// Answers whether the control was one of the option buttons.
bool Menu::handleOption(vx3d::gui::ControlView* control) {
    SimSettings& w = workingSettings;
    // The null test keeps a row that was never built, such as antialiasing without multisample
    // modes, from matching a null control.
    const auto is = [control](const OptionRow& row) { return row.button != nullptr && control == row.button; };
    if (is(ui.resolution)) {
        nextResolution();
    } else if (is(ui.colourDepth)) {
        toggleColourDepth();
    } else if (is(ui.displayMode)) {
        toggleDisplayMode();
    } else if (is(ui.textureDepth)) {
        w.texdepth = w.texdepth == 16 ? 32 : 16;
    } else if (is(ui.textureLevel)) {
        // The second argument of cycle is the highest value, not the count: texture level runs 0,
        // 1, 2 and then 0 again.
        w.texlevel = cycle(w.texlevel, 2);
    } else if (is(ui.detailLevel)) {
        w.detaillevel = cycle(w.detaillevel, 4);
    } else if (is(ui.shadowLevel)) {
        w.shadowlevel = cycle(w.shadowlevel, 3);
    } else if (is(ui.reflectMode)) {
        w.reflectmode = cycle(w.reflectmode, 3);
    } else if (is(ui.scenery)) {
        w.scenery = !w.scenery;
    } else if (is(ui.vertexEngine)) {
        nextVertexEngine();
    } else if (is(ui.dynamicShadow)) {
        w.dynshadowmode = cycle(w.dynshadowmode, 2);
    } else if (is(ui.dithering)) {
        w.dithering = cycle(w.dithering, 2);
    } else if (is(ui.verticalSync)) {
        w.vertsync = !w.vertsync;
    } else if (is(ui.textureFilter)) {
        w.texfilter = !w.texfilter;
    } else if (is(ui.lightModel)) {
        w.lightmodel = w.lightmodel == 0 ? 1 : w.lightmodel == 1 ? 2 : 0;
    } else if (is(ui.fsaa)) {
        // 0 means off and 1 to multisampleModeCount choose a quality, so three modes give four
        // states: 0, 1, 2, 3.
        w.fsaa = w.fsaa < multisampleModeCount ? w.fsaa + 1 : 0;
    } else if (is(ui.water)) {
        w.water = cycle(w.water, 1);
    } else if (is(ui.units)) {
        w.units = cycle(w.units, 1);
    } else if (is(ui.optimizeSupports)) {
        w.optimizesupports = !w.optimizesupports;
    } else if (is(ui.motionBlurQuality)) {
        w.motionblurquality = cycle(w.motionblurquality, 3);
    } else {
        return false;
    }
    // The whole screen is refreshed rather than one row, since one button can change several
    // values: a new display mode may also alter resolution and colour depth.
    if (control->getWindow() == ui.graphics) {
        updateGraphicsLabels();
    } else if (control->getWindow() == ui.advanced) {
        updateAdvancedLabels();
    } else {
        updateOthersLabels();
    }
    return true;
}

// Writes the graphics values into their labels, and also corrects the working settings on the way.
void Menu::updateGraphicsLabels() {
    SimSettings& w = workingSettings;
    // Both levels become part of a text key below, so they are first brought into the range the
    // buttons cycle through. The corrected value stays in the working settings.
    w.shadowlevel = std::clamp(w.shadowlevel, 0, 3);
    w.detaillevel = std::clamp(w.detaillevel, 0, 4);
    show(ui.resolution, std::to_string(w.reswidth) + "x" + std::to_string(w.resheight));
    // In a window the stored depth is not in use, so the label shows the default text instead of a
    // number.
    show(ui.colourDepth, w.mode ? std::to_string(w.bpp) + "bit" : text("sim.gui.common.default"));
    show(ui.displayMode, text(w.mode ? "sim.gui.fullscreenmodelabel.caption" : "sim.gui.windowmodelabel.caption"));
    show(ui.textureDepth, std::to_string(w.texdepth) + "bit");
    show(ui.textureLevel, text(w.texlevel == 1   ? "sim.gui.texlevel1label.caption"
                               : w.texlevel == 2 ? "sim.gui.texlevel2label.caption"
                                                 : "sim.gui.texlevel0label.caption"));
    // The text keys count from 1 while the setting counts from 0: level 0 reads detaillevel1label.
    // The shadow level works the same way, but the reflection mode uses its number unchanged.
    show(ui.detailLevel, text("sim.gui.detaillevel" + std::to_string(w.detaillevel + 1) + "label.caption"));
    show(ui.shadowLevel, text("sim.gui.shadowlevel" + std::to_string(w.shadowlevel + 1) + "label.caption"));
    show(ui.reflectMode, text("sim.gui.reflectmode" + std::to_string(w.reflectmode) + ".caption"));
    show(ui.scenery, onOff(w.scenery));
}

void Menu::updateAdvancedLabels() {
    const SimSettings& w = workingSettings;
    // This name stays when the stored engine is 0 or is not supported here. Just the label falls
    // back; the setting keeps its number.
    const char* engine = "GL 1.1";
    if (w.vertexengine == 1 && vx3d::isEngineOptionSupported(kOptionCompiledArrays)) {
        engine = "GL 1.1 EXT";
    } else if (w.vertexengine == 2 && vx3d::isEngineOptionSupported(kOptionBufferObjects)) {
        engine = "GL 1.5";
    } else if (w.vertexengine == 3 && vx3d::isEngineOptionSupported(kOptionAppleArrays)) {
        engine = "GL APPLE";
    }
    show(ui.vertexEngine, engine);
    show(ui.dynamicShadow, text(w.dynshadowmode == 1   ? "sim.gui.dynshadowmode1.caption"
                                : w.dynshadowmode == 2 ? "sim.gui.dynshadowmode2.caption"
                                                       : "sim.gui.dynshadowmode0.caption"));
    // Dithering has three states: 0 is off, 1 is on, and the remaining value 2 leaves it at the
    // default.
    show(ui.dithering, text(w.dithering == 0   ? "sim.gui.common.off"
                            : w.dithering == 1 ? "sim.gui.common.on"
                                               : "sim.gui.common.default"));
    show(ui.verticalSync, onOff(w.vertsync));
    show(ui.textureFilter, text(w.texfilter ? "sim.gui.trilinearlabel.caption" : "sim.gui.bilinearlabel.caption"));
    show(ui.lightModel, text(w.lightmodel == 1   ? "sim.gui.realisticlightmodel.caption"
                             : w.lightmodel == 2 ? "sim.gui.bestlightmodel.caption"
                                                 : "sim.gui.simplelightmodel.caption"));
    if (ui.fsaa.value != nullptr) {
        show(ui.fsaa, w.fsaa == 0 ? text("sim.gui.common.off")
                                  : text("sim.gui.fsaa.quality.caption") + " " + std::to_string(w.fsaa));
    }
    show(ui.water, text(w.water == 1 ? "sim.gui.watermodecomplex.caption" : "sim.gui.watermodesimple.caption"));
}

void Menu::updateOthersLabels() {
    const SimSettings& w = workingSettings;
    show(ui.units, text(w.units == 1 ? "sim.gui.usunitslabel.caption" : "sim.gui.metricunitslabel.caption"));
    show(ui.optimizeSupports, onOff(w.optimizesupports));
    show(ui.motionBlurQuality,
         text("sim.gui.motionblurqualitylabel" + std::to_string(w.motionblurquality) + ".caption"));
}

// Brings the menu in line with the given settings: option labels, volume slider, controls table,
// track folder and ride button. What is shown here is read from workingSettings, which the option
// buttons edit.
void Menu::updateOptionLabels(SimSettings& live) {
    applySettingsCopy(workingSettings, live);
    // The address is kept, not a copy, so the caller's object must live as long as the menu uses
    // it.
    liveSettings = &live;
    updateGraphicsLabels();
    updateAdvancedLabels();
    updateOthersLabels();
    if (ui.soundSlider != nullptr) {
        // The volume 0 to 255 becomes a slider position from 0 to 1, so 51 gives 0.2. The divisor
        // is a double because an integer division would yield 0 for nearly the whole range.
        ui.soundSlider->setValue(workingSettings.soundvolume / 255.0);
    }
    fillControlsTable();
    trackFolder = workingSettings.tracksdirectory;
    vx3d::system::normalizePathSeparators(trackFolder);
    // A folder that is not empty ends in a backslash afterwards, so a name can be appended
    // directly. The separators are normalized first because this test looks for the backslash
    // alone.
    if (!trackFolder.empty() && trackFolder.back() != '\\') {
        trackFolder += '\\';
    }
    trackFolderDepth = 0;
    loadEnvironmentList();
    initTrackName();
    updateRideButton();
}

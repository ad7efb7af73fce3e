/*
 * Brings the editor's state up at start, guards its closing and releases the view's resources at
 * the end. Start-up fills the state and the view first, then the terrain, and last the menu and
 * status texts that show them. Closing goes in two steps: requestCloseTerraformer may still
 * refuse, while shutdownTerraformer does the release without asking.
 */
#include "terraformer/shell/TerraformerShell.h"

#include "engine/platform/PathHelpers.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/util/DialogNumber.h"
#include "terraformer/shell/ExecuteCommand.h"
#include "terraformer/shell/RecentFiles.h"
#include "terraformer/shell/TerrainChanges.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/ui/TerraformerPort.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

namespace {

constexpr int kTextureSlots = 4;

// The terrain's images become textures of the program's view (always the one of the program's
// state, so the sink never outlives what it points to).
class ProgramTextureSink : public TerrainTextureSink {
public:
    void createTexture(const TerraImage& image, int slot) override {
        // The qualifier reaches the free function; unqualified, the name would find this
        // two-argument method and the call would not compile.
        terraformer::createTexture(terraformerState().view, image, slot);
    }
};

ProgramTextureSink programTextureSink;

} // namespace

void initializeTerraformer(TerraformerState& state) {
    state.shell.currentTrackPath.clear();
    state.shell.tracksFolder = vx3d::system::resolveExistingPath(getProgramFolder() + "Tracks") + "/";
    createSceneMaterials(state.view);
    initCameraController(state.camera);
    placeStartCamera(state.camera);
    // Missing entry points bring a notice only; start-up goes on without them.
    if (!loadMultitextureEntryPoints(state.view)) {
        terraformerPort().showMessageBox("Multi-Texturing could not be initialized!\nIf your video card supports "
                                         "mutli-texturing you should update your video driver.",
                                         "Notice!", MessageButtons::Ok, MessageIcon::Warning);
    }
    reserveTextureSlots(state.view, kTextureSlots);
    // Set before the first terrain is made, so that any image passed on while making it reaches
    // the view.
    setTerrainTextureSink(&programTextureSink);
    newTerrain(state.terrain);
    // Without this mark the saved fingerprint would still be 0, and closing an untouched terrain
    // would ask about changes.
    markTerrainSaved(state);
    TerraformerPort& port = terraformerPort();
    port.setStatusText(0, "Track: -none-");
    port.setStatusText(1, "FPS: Idle");
    port.setStatusText(2, "Editing Mode");
    refreshCommandStates(state);
    readRecentFileList(state);
}

bool requestCloseTerraformer(TerraformerState& state) {
    if (!confirmTerrainChanges(state)) {
        return false;
    }
    // Reached only once the user has agreed to close. The result is ignored, so a failed write
    // does not keep the window open.
    writeRecentFileList(state);
    return true;
}

void shutdownTerraformer(TerraformerState& state) {
    // The sink goes first, so no image can be turned into a texture of a view already released.
    setTerrainTextureSink(nullptr);
    releaseGLView(state.view);
}

void showFrameRate(const TerraformerState& state) {
    terraformerPort().setStatusText(1, "FPS: " + formatTwoDecimals(state.view.frameTimer.frameRate));
}

} // namespace terraformer

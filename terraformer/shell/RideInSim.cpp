/*
 * Saves the open track, then starts the simulator on that file, so the file it is given holds the
 * terrain as now edited. When the save fails or no track is open, nothing is started.
 */
#include "terraformer/shell/RideInSim.h"

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/ui/TerraformerPort.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

bool rideInSim(TerraformerState& state) {
    if (!saveTrack(state)) {
        return false;  // the save said why
    }
    const std::string program = getProgramFolder() + kSimulatorProgram;
    const bool started = terraformerPort().launchProcess({program, "-s", state.shell.currentTrackPath});
    if (!started) {
        terraformerPort().showMessageBox("Could not start the simulator!\n" + program, "Error!", MessageButtons::Ok,
                                         MessageIcon::Error);
    }
    terraformerPort().repaint();
    return started;
}

} // namespace terraformer

/*
 * Maps a command id to the two strings the rest of the simulator needs for it: the settings value
 * that stores its binding and the language key of its caption. Both lookups check the id first and
 * then index one constant table, so the row order has to match the SimCommand values exactly.
 */
#include "simulator/base/SimCommand.h"

namespace {

// The two names are kept separately because neither can be derived from the other: CmdToggleSky
// stores its binding under "togglesky" but takes its caption from "toggleclouds".
struct CommandNames {
    const char* bindValue;
    const char* captionKey;
};

// Indexed by command id.
const CommandNames kCommandNames[kSimCommandCount] = {
    {nullptr, "sim.cmd.exit.caption"},
    {"sim.cmd.takescreenshot.bind", "sim.cmd.screenshot.caption"},
    {"sim.cmd.dispatch.bind", "sim.cmd.dispatch.caption"},
    {"sim.cmd.togglestatistics.bind", "sim.cmd.togglestat.caption"},
    {"sim.cmd.vehicleshadows.bind", "sim.cmd.toggledynshadow.caption"},
    {"sim.cmd.togglesky.bind", "sim.cmd.toggleclouds.caption"},
    {"sim.cmd.toggleflares.bind", "sim.cmd.toggleflares.caption"},
    {"sim.cmd.toggleshocks.bind", "sim.cmd.toggleshocks.caption"},
    {"sim.cmd.changefov.bind", "sim.cmd.changefov.caption"},
    {"sim.cmd.opengates.bind", "sim.cmd.togglegates.caption"},
    {"sim.cmd.openharness.bind", "sim.cmd.toggleharness.caption"},
    {"sim.cmd.dispatchmode.bind", "sim.cmd.changedispatchmode.caption"},
    {"sim.cmd.estop.bind", "sim.cmd.estop.caption"},
    {"sim.cmd.resetsim.bind", "sim.cmd.reset.caption"},
    {"sim.cmd.pause.bind", "sim.cmd.pause.caption"},
    {"sim.cmd.mousedelink.bind", "sim.cmd.delinkmouse.caption"},
    {"sim.cmd.flyview.bind", "sim.cmd.flyview.caption"},
    {"sim.cmd.rideview.bind", "sim.cmd.onboardview.caption"},
    {"sim.cmd.changetrain.bind", "sim.cmd.changetrain.caption"},
    {"sim.cmd.changecar.bind", "sim.cmd.changecar.caption"},
    {"sim.cmd.changeseat.bind", "sim.cmd.changeseat.caption"},
    {"sim.cmd.timefaster.bind", "sim.cmd.increasespeed.caption"},
    {"sim.cmd.timeslower.bind", "sim.cmd.decreasespeed.caption"},
    {"sim.cmd.help.bind", "sim.cmd.help.caption"},
    {"sim.cmd.flyforward.bind", "sim.cmd.flyforward.caption"},
    {"sim.cmd.flybackward.bind", "sim.cmd.flybackward.caption"},
    {"sim.cmd.flyleft.bind", "sim.cmd.flyleft.caption"},
    {"sim.cmd.flyright.bind", "sim.cmd.flyright.caption"},
    {"sim.cmd.flyup.bind", "sim.cmd.flyup.caption"},
    {"sim.cmd.flydown.bind", "sim.cmd.flydown.caption"},
    {"sim.cmd.flyfaster.bind", "sim.cmd.flyfaster.caption"},
    {"sim.cmd.flyslower.bind", "sim.cmd.flyslower.caption"},
    {"sim.cmd.motionblur.bind", "sim.cmd.motionblur.caption"},
};

// Guards the table index; ids run from 0 to 32, so 33 and -1 are both refused.
bool isCommand(int command) { return command >= 0 && command < kSimCommandCount; }

} // namespace

// Null has two causes here, an id out of range and exit, whose row holds no binding name. Callers
// that build a std::string from the result must rule out both first.
const char* getCommandBindValue(int command) {
    return isCommand(command) ? kCommandNames[command].bindValue : nullptr;
}

const char* getCommandCaptionKey(int command) {
    return isCommand(command) ? kCommandNames[command].captionKey : nullptr;
}

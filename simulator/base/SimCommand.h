#pragma once

// The ride's commands by id. The ids are stored nowhere; the settings store names a command's
// binding by its binding name ("sim.cmd.<name>.bind").
enum SimCommand {
    CmdExit = 0,
    CmdTakeScreenshot = 1,
    CmdDispatch = 2,
    CmdToggleStatistics = 3,
    CmdVehicleShadows = 4,
    CmdToggleSky = 5,
    CmdToggleFlares = 6,
    CmdToggleShocks = 7,
    CmdChangeFov = 8,
    CmdOpenGates = 9,
    CmdOpenHarness = 10,
    CmdDispatchMode = 11,
    CmdEStop = 12,
    CmdResetSim = 13,
    CmdPause = 14,
    CmdMouseDelink = 15,
    CmdFlyView = 16,
    CmdRideView = 17,
    CmdChangeTrain = 18,
    CmdChangeCar = 19,
    CmdChangeSeat = 20,
    CmdTimeFaster = 21,
    CmdTimeSlower = 22,
    CmdHelp = 23,
    CmdFlyForward = 24,
    CmdFlyBackward = 25,
    CmdFlyLeft = 26,
    CmdFlyRight = 27,
    CmdFlyUp = 28,
    CmdFlyDown = 29,
    CmdFlyFaster = 30,
    CmdFlySlower = 31,
    CmdMotionBlur = 32,
};

inline constexpr int kSimCommandCount = 33;

// The settings value that stores the command's binding ("sim.cmd.flyforward.bind"), or null for
// exit (fixed to Escape) and ids outside 0..32.
const char* getCommandBindValue(int command);

// The language key of the command's caption ("sim.cmd.flyforward.caption"), or null outside
// 0..32.
const char* getCommandCaptionKey(int command);

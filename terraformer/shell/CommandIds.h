#pragma once

namespace terraformer {

// The main window's command ids: menu items and tool bar buttons share them.
enum TerraformerCommand : int {
    kFirstCommand = 40001,
    kCmdExit = 40001,
    kCmdSaveTrackAs = 40003,
    kCmdTerrainSettings = 40005,
    kCmdGenerator = 40006,
    kCmdStayAboveGround = 40007,
    kCmdMarkers = 40008,
    kCmdAutoSmooth = 40009,
    kCmdSmoothStrength = 40010,
    kCmdMarkerSizeCustom = 40011,
    kCmdMarkerSize1 = 40012,  // 40012..40021: Size 1 .. Size 10
    kCmdMarkerSize10 = 40021,
    kCmdSmoothArea = 40022,
    kCmdMakeWaterway = 40023,
    kCmdOpenTrack = 40026,
    kCmdFlattenArea = 40027,
    kCmdMakeWalkway = 40028,
    kCmdErodeArea = 40029,
    kCmdApplyFilter = 40030,
    kCmdDetailUnderlay = 40031,
    kCmdWater = 40032,
    kCmdAdjustHeight = 40033,
    kCmdCreateTexture = 40034,
    kCmdAbout = 40040,
    kCmdSaveTrack = 40044,
    kCmdSaveWithoutTerrain = 40045,
    kCmdCutTrackPath = 40046,
    kCmdConvertPrimaryMarkers = 40047,
    kCmdNew = 40067,
    kCmdUndo = 40068,
    kCmdImportTerrainFile = 40089,
    kCmdExportTerrainFile = 40090,
    kCmdImportFromTrack = 40091,
    kCmdMarkArea = 40092,
    kCmdClearAllMarkers = 40093,
    kCmdShowAreaBoundary = 40094,
    kCmdImportTerragen = 40095,
    kCmdTrack = 40096,
    kCmdMarkTrackPath = 40097,
    kCmdHelpIndex = 40098,
    kCmdTerraformerUpdates = 40100,
    kCmdTarvelonUpdates = 40101,
    kCmdWebSite = 40102,
    kCmdCoasterWebSite = 40103,
    kCmdRideInSim = 40104,
    kCmdRecentFile1 = 40105,  // 40105..40111 the first seven; the eighth is 40113
    kCmdRecentFile8 = 40113,
    kLastCommand = 40113,
};

// The command of recent-file slot 0..7.
constexpr int recentFileCommand(int slot) { return slot < 7 ? kCmdRecentFile1 + slot : kCmdRecentFile8; }
// The slot 0..7 of a recent-file command, -1 for any other id.
constexpr int recentFileSlot(int commandId) {
    if (commandId >= kCmdRecentFile1 && commandId < kCmdRecentFile1 + 7) {
        return commandId - kCmdRecentFile1;
    }
    return commandId == kCmdRecentFile8 ? 7 : -1;
}

} // namespace terraformer

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "editor/shell/CommandIds.h"

namespace {

struct NamedId {
    const char* name;
    int32_t id;
    int32_t number;
};
#define ID(name, number) NamedId{#name, name, number}

// The command ids' numbers are seen outside the program: the plug-ins' menu entries and the wx
// ids derived from them. A slip while renaming or sorting the names must not change one.
TEST(CommandIds, EveryNamedIdKeepsItsNumber) {
    const NamedId named[] = {
        ID(kCmdFirstImportPlugIn, 105), ID(kCmdLastImportPlugIn, 112), ID(kCmdFirstExportPlugIn, 113),
        ID(kCmdLastExportPlugIn, 120), ID(kCmdViewFront, 40028), ID(kCmdViewLeft, 40029), ID(kCmdViewRight, 40030),
        ID(kCmdViewBack, 40031), ID(kCmdViewTop, 40043), ID(kCmdZoomIn, 40047), ID(kCmdZoomOut, 40048),
        ID(kCmdPreferences, 40056), ID(kCmdView3D, 40057), ID(kCmdCoasterSettings, 40064), ID(kCmdStatistics, 40065),
        ID(kCmdShowScenery, 40066), ID(kCmdShowVertices, 40067), ID(kCmdShowGrid, 40068), ID(kCmdDelete, 40069),
        ID(kCmdSelectModify, 40070), ID(kCmdAddSceneryObject, 40071), ID(kCmdAddSupport, 40072),
        ID(kCmdFundamentNode, 40078), ID(kCmdNormalTrackNode, 40079), ID(kCmdFreeNode, 40081),
        ID(kCmdShowSupports, 40084), ID(kCmdShowTies, 40085), ID(kCmdShowOrigin, 40086), ID(kCmdTree1, 40089),
        ID(kCmdTree2, 40090), ID(kCmdTree3, 40091), ID(kCmdSegmentTrack, 40092), ID(kCmdSegmentStation, 40093),
        ID(kCmdSegmentTransport, 40094), ID(kCmdSegmentLift, 40095), ID(kCmdSegmentBrake, 40096),
        ID(kCmdSetFirst, 40097), ID(kCmdConnect, 40098), ID(kCmdDisconnect, 40099), ID(kCmdShowWarnings, 40100),
        ID(kCmdShowFirstVertex, 40101), ID(kCmdSupportBar, 40121), ID(kCmdStopSimulation, 40122),
        ID(kCmdStartSimulation, 40123), ID(kCmdSimulationBar, 40124), ID(kCmdHighDetail, 40128),
        ID(kCmdMediumDetail, 40129), ID(kCmdLowDetail, 40130), ID(kCmdVeryLowDetail, 40131),
        ID(kCmdRideOnCoaster, 40132), ID(kCmdSegmentSettings, 40133), ID(kCmdSplitUp, 40134),
        ID(kCmdSegmentTransform, 40135), ID(kCmdRollCCW45, 40139), ID(kCmdRollCCW10, 40140), ID(kCmdRollCCW1, 40141),
        ID(kCmdRollZero, 40142), ID(kCmdRollCW1, 40143), ID(kCmdRollCW10, 40144), ID(kCmdRollCW45, 40145),
        ID(kCmdLockHandles, 40146), ID(kCmdContinuousRolling, 40147), ID(kCmdShowBlockBorders, 40148),
        ID(kCmdSingleSupport, 40149), ID(kCmdComplexSupport, 40150), ID(kCmdInvertedSupport, 40151),
        ID(kCmdLargeTube, 40152), ID(kCmdMediumTube, 40153), ID(kCmdThinTube, 40154), ID(kCmdHBeam, 40155),
        ID(kCmdLBeam, 40156), ID(kCmdWebSite, 40157), ID(kCmdBankingSupport90, 40168),
        ID(kCmdSmallInvertedSupport, 40169), ID(kCmdAShapeSupport, 40174), ID(kCmdEditBar, 40179),
        ID(kCmdSegmentBar, 40180), ID(kCmdShowInside3D, 40181), ID(kCmdRelativeRolling, 40184),
        ID(kCmdShowTip, 40185), ID(kCmdInsertElement, 40186), ID(kCmdSaveElement, 40187), ID(kCmdSnap, 40190),
        ID(kCmdMakeStraight, 40191), ID(kCmdShowShadows, 40192), ID(kCmdTrackInfo, 40193),
        ID(kCmdNextEditMode, 40195), ID(kCmdSelectAll, 40196), ID(kCmdDeleteInvalidReferences, 40197),
        ID(kCmdToggleBoundingBox, 40199), ID(kCmdStandardBar, 40200), ID(kCmdViewBar, 40201),
        ID(kCmdXLargeTube, 40202), ID(kCmdXXLargeTube, 40203), ID(kCmdFirstToolPlugIn, 40209),
        ID(kCmdLastToolPlugIn, 40224), ID(kCmdStartSimulator, 40225), ID(kCmdFlatWoodenBeam, 40228),
        ID(kCmdLargeWoodenBeam, 40229), ID(kCmdSmallWoodenBeam, 40230), ID(kCmdFirstAutoSupportGenerator, 40235),
        ID(kCmdLastAutoSupportGenerator, 40239), ID(kCmdAutoSupports, 40240), ID(kCmdClearAutoSupports, 40241),
        ID(kCmdShowFreeNodes, 40242), ID(kCmdShowTextures, 40244), ID(kCmdAddVertexToEnd, 40246),
        ID(kCmdAddVertexBeforeFirst, 40247), ID(kCmdShowVertexPanel, 40249), ID(kCmdTerrainSettings, 40250),
        ID(kCmdTerraform, 40251), ID(kCmdTerraformBrush1x1, 40252), ID(kCmdTerraformBrush3x3, 40253),
        ID(kCmdTerraformBrush5x5, 40254), ID(kCmdLoopingBoxSupport, 40256), ID(kCmdTransformSelectedBeams, 40259),
        ID(kCmdTree4, 40260), ID(kCmdTree5, 40261), ID(kCmdTree6, 40262), ID(kCmdTree7, 40263), ID(kCmdTree8, 40264),
        ID(kCmdTree9, 40265), ID(kCmdTree10, 40266), ID(kCmdShowHeartline, 40267), ID(kCmdSmooth, 40269),
        ID(kCmdShowSupportTubePanel, 40271), ID(kCmdNew, 57600), ID(kCmdLoad, 57601), ID(kCmdSave, 57603),
        ID(kCmdSaveAs, 57604), ID(kCmdFirstRecentFile, 57616), ID(kCmdLastRecentFile, 57623), ID(kCmdUndo, 57643),
        ID(kCmdRedo, 57644), ID(kCmdInfo, 57664), ID(kCmdExit, 57665), ID(kCmdHelp, 57667),
        ID(kCmdContextHelp, 57670), ID(kCmdImportDesign, 57671), ID(kCmdCurrentSceneObject, 57672),
        ID(kCmdChooseSceneObject, 57673),
    };
    for (const NamedId& entry : named) {
        EXPECT_EQ(entry.id, entry.number) << entry.name;
    }

    // The state table's keys in their order, each with the command it stands for.
    const int32_t commandOfKey[] = {
        40128, 40129, 40130, 40131, 40252, 40253, 40254, 40089, 40090, 40091, 40260, 40261, 40262, 40263, 40264,
        40265, 40266, 57672, 40092, 40093, 40094, 40095, 40096, 40100, 40066, 40067, 40068, 40084, 40085, 40086,
        40101, 40148, 40192, 40242, 40244, 40267, 40181, 40190, 40043, 40028, 40031, 40029, 40030, 40057, 40240,
        40241, 40196, 40197, 40078, 40079, 40081, 40153, 40152, 40154, 40156, 40155, 40202, 40203, 40229, 40228,
        40230, 40149, 40150, 40151, 40168, 40169, 40174, 40256, 40259, 40132, 57643, 57644, 40123, 40122, 40142,
        40141, 40143, 40140, 40144, 40139, 40145, 40147, 40146, 40184, 40250, 40064, 40193, 40133, 40191, 40134,
        40135, 40187, 40186, 40070, 40072, 40246, 40247, 40071, 40251, 40069, 40098, 40099, 40097, 40269, 40199,
    };
    ASSERT_EQ(std::size(commandOfKey), static_cast<size_t>(kCommandStateKeyCount));
    for (int32_t key = 0; key < kCommandStateKeyCount; ++key) {
        EXPECT_EQ(kCommandStatePairs[key].key, key);
        EXPECT_EQ(kCommandStatePairs[key].commandId, commandOfKey[key]) << "key " << key;
    }
}

#undef ID

} // namespace

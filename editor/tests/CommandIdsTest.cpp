#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "editor/shell/CommandIds.h"
#include "editor/shell/MenuTable.h"
#include "editor/wx/frame/WxCommandIds.h"

// The command ids' numbers seen outside the program: the plug-in entries' ranges (an entry's
// command is its range's first id plus its number) and the ids the window layer derives. The
// other names keep their numbers by being written once, in CommandIds.h.
static_assert(kCmdFirstImportPlugIn == 105 && kCmdLastImportPlugIn - kCmdFirstImportPlugIn + 1 == kMaxFilePlugIns);
static_assert(kCmdFirstExportPlugIn == 113 && kCmdLastExportPlugIn - kCmdFirstExportPlugIn + 1 == kMaxFilePlugIns);
static_assert(kCmdFirstToolPlugIn == 40209 && kCmdLastToolPlugIn - kCmdFirstToolPlugIn + 1 == 16);
static_assert(kCmdFirstAutoSupportGenerator == 40235 &&
              kCmdLastAutoSupportGenerator - kCmdFirstAutoSupportGenerator + 1 == kMaxAutoSupportItems);
static_assert(kCmdFirstRecentFile == 57616 && kCmdLastRecentFile - kCmdFirstRecentFile + 1 == kRecentFileCount);
// wx takes ids below 0x7FFF: the commands from 40000 on move down by the shift and stay above
// the plug-in file entries, which keep their numbers, so each wx id leads back to its command.
static_assert(kCmdViewFront >= 40000 && wxIdOf(kCmdHighest) < 0x7FFF);
static_assert(kCmdLastExportPlugIn < 10000 && wxIdOf(kCmdViewFront) >= 10000);
static_assert(commandIdOf(wxIdOf(kCmdViewFront)) == kCmdViewFront && commandIdOf(wxIdOf(kCmdHighest)) == kCmdHighest);
static_assert(commandIdOf(wxIdOf(kCmdFirstImportPlugIn)) == kCmdFirstImportPlugIn);

namespace {

TEST(CommandIds, TheStateTableListsItsKeysInOrderWithTheirCommands) {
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

} // namespace

/*
 * Checks the undo history through the trace its commands leave. Each counting command writes to a
 * shared log when it runs (+name), is undone (-name) or is destroyed (~name), and adds its amount
 * to the log's value or takes it back, so the tests can read order, ownership and net effect from
 * it. The history owns the commands handed to it. The log must be declared before the history,
 * because commands still write to it while the history is being destroyed.
 */
#include <gtest/gtest.h>

#include "editor/history/CommandReceiver.h"
#include "editor/history/CompoundCommand.h"
#include "editor/tests/support/CountingCommand.h"

namespace {

// The amounts are powers of two, so log.value tells which commands are in effect: c0 and c1 give 1
// + 2 = 3. The exponent wraps at 20, so c20 counts 1 again, like c0.
void executeNumbered(CommandReceiver& history, CommandLog& log, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        history.execute(new CountingCommand(log, "c" + std::to_string(i), 1 << (i % 20)));
    }
}

} // namespace

TEST(CommandReceiver, KeepsTheNewestTwentyStepsAndDropsTheOldest) {
    CommandLog log;
    CommandReceiver history;
    executeNumbered(history, log, 0, 25);
    EXPECT_EQ(history.getStepCount(), 20);
    EXPECT_EQ(log.destroyed, 5);
    // Going from 25 steps to 20 drops c0 to c4. c5 is the oldest step left, so its destruction
    // must not show in the log.
    EXPECT_EQ(log.joined().find("~c5"), std::string::npos) << log.joined();
    EXPECT_EQ(history.getUndoCaption(), "c24");
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(history.canUndo()) << i;
        history.undo();
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(log.events.back(), "-c5");
    // Only the first five edits stay: 1 + 2 + 4 + 8 + 16.
    EXPECT_EQ(log.value, 31);
    EXPECT_EQ(history.getRedoCaption(), "c5");
}

TEST(CommandReceiver, ANewCommandAfterUndoReleasesTheRedoTailNewestFirst) {
    CommandLog log;
    CommandReceiver history;
    executeNumbered(history, log, 0, 3);
    history.undo();
    history.undo();
    ASSERT_TRUE(history.canRedo());
    // Leaves just the next call's events in the log: the new command runs first, then the old tail
    // goes, c2 before c1.
    log.events.clear();
    history.execute(new CountingCommand(log, "new"));
    EXPECT_EQ(log.joined(), "+new ~c2 ~c1");
    EXPECT_EQ(log.destroyed, 2);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.getStepCount(), 2);
    EXPECT_EQ(history.getUndoCaption(), "new");
}

TEST(CommandReceiver, ARefusedCommandIsReleasedAndKeepsTheRedoTail) {
    CommandLog log;
    CommandReceiver history;
    executeNumbered(history, log, 0, 2);
    history.undo();
    // The last argument makes the command refuse. It must leave the value alone: c0 stands at 1,
    // and the redo of c1 brings it to 1 + 2 = 3.
    history.execute(new CountingCommand(log, "refused", 1, true));
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.getRedoCaption(), "c1");
    history.redo();
    EXPECT_EQ(log.value, 3);
}

TEST(CommandReceiver, WithUndoDisabledTheEditHappensAndTheCommandGoesAtOnce) {
    CommandLog log;
    CommandReceiver history;
    history.undoEnabled = false;
    history.execute(new CountingCommand(log, "a", 5));
    EXPECT_EQ(log.value, 5);
    EXPECT_EQ(log.joined(), "+a ~a");
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    // A compound closed with undo off goes too, members and all.
    history.beginCompound("group");
    history.execute(new CountingCommand(log, "b"));
    history.endCompound();
    EXPECT_FALSE(history.isCompoundOpen());
    EXPECT_EQ(history.getStepCount(), 0);
    EXPECT_EQ(log.destroyed, 2);
}

TEST(CommandReceiver, ACompoundIsOneStepUndoneInReverseAndRedoneInOrder) {
    CommandLog log;
    CommandReceiver history;
    history.beginCompound("first caption");
    // A second begin does not nest: the first caption stays, and a single endCompound closes the
    // group.
    history.beginCompound("second caption");
    EXPECT_TRUE(history.isCompoundOpen());
    history.execute(new CountingCommand(log, "a"));
    history.execute(new CountingCommand(log, "b"));
    history.execute(new CountingCommand(log, "c"));
    EXPECT_EQ(history.getStepCount(), 0);
    history.endCompound();
    EXPECT_FALSE(history.isCompoundOpen());
    ASSERT_EQ(history.getStepCount(), 1);
    EXPECT_EQ(history.getUndoCaption(), "first caption");

    log.events.clear();
    history.undo();
    EXPECT_EQ(log.joined(), "-c -b -a");
    EXPECT_FALSE(history.canUndo());
    log.events.clear();
    history.redo();
    EXPECT_EQ(log.joined(), "+a +b +c");
    EXPECT_EQ(log.value, 3);
}

TEST(CommandReceiver, AnEmptyCompoundIsAStepAndAMissingOneIsNothing) {
    CommandReceiver history;
    history.endCompound();
    EXPECT_EQ(history.getStepCount(), 0);
    history.beginCompound("");
    history.endCompound();
    ASSERT_EQ(history.getStepCount(), 1);
    EXPECT_EQ(history.getUndoCaption(), "");
    history.undo();
    history.redo();
    EXPECT_TRUE(history.canUndo());
}

TEST(CommandReceiver, StepsOutsideTheHistoryAreIgnored) {
    CommandReceiver history;
    history.undo();
    history.redo();
    EXPECT_EQ(history.getUndoCaption(), "");
    EXPECT_EQ(history.getRedoCaption(), "");
    history.execute(nullptr);
    EXPECT_EQ(history.getStepCount(), 0);
}

TEST(CommandReceiver, ClearAndDestructionReleaseEverythingOldestFirst) {
    CommandLog log;
    {
        CommandReceiver history;
        executeNumbered(history, log, 0, 2);
        history.clear();
        EXPECT_EQ(log.joined(), "+c0 +c1 ~c0 ~c1");
        EXPECT_FALSE(history.canUndo());
        executeNumbered(history, log, 2, 1);
        history.beginCompound("left open");
        history.execute(new CountingCommand(log, "member"));
        // Clearing drops the finished steps but leaves the group open. c0, c1, c2 and the member
        // are the four commands destroyed by the time the history itself is gone.
        history.clear();
        EXPECT_TRUE(history.isCompoundOpen());
    }
    EXPECT_EQ(log.destroyed, 4);

    CommandReceiver history;
    history.beginCompound("dropped");
    history.execute(new CountingCommand(log, "grouped"));
    // Discarding destroys the member, the fifth command, without adding a step.
    history.discardOpenCompound();
    EXPECT_FALSE(history.isCompoundOpen());
    EXPECT_EQ(history.getStepCount(), 0);
    EXPECT_EQ(log.destroyed, 5);
}

/*
 * Checks that nested update batches hold back a document's notifications until the outermost one
 * ends, and that this batch's ending decides what becomes of the collected change bits. Each round
 * uses a fresh document with a recording observer, so its call count starts at zero.
 */
#include <gtest/gtest.h>

#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/tests/support/RecordingObserver.h"

namespace {

struct EndingCase {
    const char* name;
    UpdateBatch::Ending ending;
    int calls;             // notifications when the outermost batch ends
    uint32_t pendingAfter; // bits left pending after it
};

} // namespace

TEST(UpdateBatch, NestedBatchesEndInOneNotificationOfEveryBitOrAsTheEndingSays) {
    const EndingCase cases[] = {
        {"update", UpdateBatch::kUpdate, 1, 0u},
        {"leave pending", UpdateBatch::kLeavePending, 0, kChangeTerrain | kChangeSupports},
        {"discard", UpdateBatch::kDiscard, 0, 0u},
    };
    for (const EndingCase& c : cases) {
        TrackDocument document;
        RecordingObserver observer;
        document.addObserver(&observer);
        {
            UpdateBatch outer(document, kChangeTerrain, c.ending);
            EXPECT_FALSE(document.areUpdatesEnabled()) << c.name;
            {
                UpdateBatch inner(document, kChangeSupports);
                // While updates are held, this call only adds to the pending bits. The inner
                // batch's own ending sends nothing either, because the outer one is still open.
                document.update(kChangeTerrain);
            }
            EXPECT_FALSE(document.areUpdatesEnabled()) << c.name << ": the outer batch still holds";
            EXPECT_EQ(observer.calls, 0) << c.name;
            EXPECT_EQ(document.getPendingChanges(), kChangeTerrain | kChangeSupports) << c.name;
        }
        EXPECT_TRUE(document.areUpdatesEnabled()) << c.name;
        EXPECT_EQ(observer.calls, c.calls) << c.name;
        if (c.calls != 0) {
            EXPECT_EQ(observer.lastChanges, kChangeTerrain | kChangeSupports) << c.name;
        }
        EXPECT_EQ(document.getPendingChanges(), c.pendingAfter) << c.name;
        // The observer is declared after the document and is destroyed before it, so it has to be
        // taken off first.
        document.removeObserver(&observer);
    }
}

/*
 * Turns a document's updates off for a scope, then settles its change bits.
 */
#include "model/document/UpdateBatch.h"

#include "model/document/TrackDocument.h"

UpdateBatch::UpdateBatch(TrackDocument& document, uint32_t flags, Ending ending)
    : document(document), flags(flags), ending(ending), wereUpdatesEnabled(document.updatesEnabled) {
    document.updatesEnabled = false;
}

UpdateBatch::~UpdateBatch() {
    // Restored first, so that update() runs under the state found at construction.
    document.updatesEnabled = wereUpdatesEnabled;
    switch (ending) {
    case kUpdate:
        document.update(flags);
        break;
    case kLeavePending:
        document.pendingChanges |= flags;
        break;
    case kDiscard:
        // Also drops bits that were pending before the batch began.
        document.pendingChanges = 0;
        break;
    }
}

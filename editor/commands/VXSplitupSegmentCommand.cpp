/*
 * Splits through the document by segment index; a refused split returns false before any update.
 */
#include "editor/commands/VXSplitupSegmentCommand.h"

#include "model/document/TrackDocument.h"

bool VXSplitupSegmentCommand::perform() {
    int index = -1;
    if (document.selection().getSelectedSegment(&index, nullptr) == nullptr || !document.splitSegment(index)) {
        return false;
    }
    updateAll();
    return true;
}

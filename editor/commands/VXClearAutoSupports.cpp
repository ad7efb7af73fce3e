/*
 * Clears the document's generated supports and counts as a step even when there were none.
 */
#include "editor/commands/VXClearAutoSupports.h"

#include "model/document/TrackDocument.h"

bool VXClearAutoSupports::perform() {
    document.supports().clearGenerated();
    return true;
}

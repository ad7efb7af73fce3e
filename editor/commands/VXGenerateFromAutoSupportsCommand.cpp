/*
 * Passes the replace choice to the document, updates it and always counts as a step.
 */
#include "editor/commands/VXGenerateFromAutoSupportsCommand.h"

#include "model/document/TrackDocument.h"

bool VXGenerateFromAutoSupportsCommand::perform() {
    document.generateFromAutoSupports(replace);
    updateAll();
    return true;
}

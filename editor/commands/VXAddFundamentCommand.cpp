/*
 * Each execution makes a new footer and stores the index addFundament answers; undo removes the
 * footer by that index.
 */
#include "editor/commands/VXAddFundamentCommand.h"

#include "model/document/TrackDocument.h"
#include "model/support/FundamentSCon.h"

bool VXAddFundamentCommand::execute() {
    index = document.supports().addFundament(new FundamentSCon(0, position));
    updateAll();
    return true;
}

void VXAddFundamentCommand::undo() {
    document.supports().removeFundament(index);
    index = -1;
    updateAll();
}

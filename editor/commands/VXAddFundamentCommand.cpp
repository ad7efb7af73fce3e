#include "editor/commands/VXAddFundamentCommand.h"

#include "model/document/TrackDocument.h"
#include "model/support/FundamentSCon.h"

bool VXAddFundamentCommand::execute() {
    index = document.addFundament(new FundamentSCon(0, position));
    updateAll();
    return true;
}

void VXAddFundamentCommand::undo() {
    document.removeFundament(index);
    index = -1;
    updateAll();
}

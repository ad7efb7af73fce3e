/*
 * Loads an element file into the document and turns the loader's result code into either a step or
 * an error box.
 */
#include "editor/commands/VXInsertElementCommand.h"

#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/WrappedMessageBox.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"

bool VXInsertElementCommand::perform() {
    // 0 means inserted, 1 selects the circuit message, and any other value is reported as a file
    // error. The update runs only after a success.
    const int result = document.loadElement(path, mirror, static_cast<float>(scale));
    if (result == 0) {
        updateAll();
        return true;
    }
    // The second key is spelt as the language table has it.
    const bool circuit = result == 1;
    showWrappedMessageBox(getLocalizedText(circuit ? "edit.error.couldnotinsertelement" : "edit.error.coulnnotloadelement"),
                          getLocalizedText(circuit ? "edit.title.error" : "edit.title.fileioerror"),
                          UserInterfacePort::kMessageOk, UserInterfacePort::kIconError);
    return false;
}

#include "editor/commands/VXClearAutoSupports.h"

#include "model/document/TrackDocument.h"

bool VXClearAutoSupports::perform() {
    document.clearAutoSupports();
    return true;
}

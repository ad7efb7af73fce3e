#include "editor/plugins/VXPlugIn.h"

// A record without a loaded library has no entry to call.
void VXPlugIn::notifyChange(int32_t) {}

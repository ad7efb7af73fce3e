#include "editor/ui/UserInterfacePort.h"

namespace {

UserInterfacePort neutralPort;
UserInterfacePort* installedPort = nullptr;

} // namespace

void setUserInterfacePort(UserInterfacePort* port) { installedPort = port; }

UserInterfacePort& userInterface() { return installedPort != nullptr ? *installedPort : neutralPort; }

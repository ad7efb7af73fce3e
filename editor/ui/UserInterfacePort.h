#pragma once
#include "editor/ui/CursorPort.h"
#include "editor/ui/DialogPort.h"
#include "editor/ui/LauncherPort.h"
#include "editor/ui/PanelPort.h"
#include "editor/ui/ViewSurfacePort.h"

// The editor's one way to the user: everything that shows a window, moves the cursor, touches
// the editing view, the menus, the panels, or starts another program goes through this port,
// one object made of its roles. Code that needs one role may take just that role. The window
// layer installs its implementation in the program's context (setUserInterfacePort); until then (and in tests
// without a fake) a neutral port answers, so every call is safe before a window exists and
// after it is gone.
//
// New needs of the window layer become new operations of a role, with a neutral default,
// never a second seam.
class UserInterfacePort : public DialogPort,
                          public ViewSurfacePort,
                          public CursorPort,
                          public PanelPort,
                          public LauncherPort {};

// The port installed in the program's context (EditorContext::setUserInterfacePort), or the
// neutral one; for code that no worker hands a context.
UserInterfacePort& userInterface();

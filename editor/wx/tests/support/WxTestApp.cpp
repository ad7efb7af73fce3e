#include "editor/wx/tests/support/WxTestApp.h"

#include "editor/wx/app/CTarvelonEditor.h"

// The editor's own application object, so the start-up tests run it in process; the other
// tests only need wx and GTK started, which its construction does not touch.
wxApp* createTestApp() { return new CTarvelonEditor; }

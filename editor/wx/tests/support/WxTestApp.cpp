#include "editor/wx/tests/support/WxTestApp.h"

wxApp* createTestApp() { return new wxApp; }

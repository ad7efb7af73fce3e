#pragma once
#include <wx/app.h>

// The application object the test program runs under (owned by wx once started).
wxApp* createTestApp();

// The track editor program.
#include "editor/wx/app/CTarvelonEditor.h"

wxIMPLEMENT_APP(CTarvelonEditor);

#pragma once
#include <wx/bitmap.h>
#include <wx/cursor.h>

// The editor's pictures and cursors are drawn in code, so none can be missing from an
// installation. Picture ids: 156 the tip of the day's bulb, 157 and 169 the about box's
// pictures, 223 the splash; any other id gives an empty bitmap.
wxBitmap makeEditorPicture(int id);

// The view's tool cursors by kind: 1 the system's wait cursor, 2 the drag cursor, 3 to 30 a
// cross-hair with the tool's tag (see toolCursorTag); any other kind the arrow.
wxCursor makeToolCursor(int kind);
// The short tag a tool cursor shows beside its cross-hair ("" for kinds without one).
const char* toolCursorTag(int kind);

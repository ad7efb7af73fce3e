#pragma once
#include <wx/bitmap.h>

// The tool-bar buttons' pictures, 16 by 15 pixels, drawn in code: a tile in the colour of the
// button's group with a small sign of its command. Every command id gives a picture.
inline constexpr int kToolPictureWidth = 16;
inline constexpr int kToolPictureHeight = 15;
wxBitmap makeToolBarPicture(int commandId);

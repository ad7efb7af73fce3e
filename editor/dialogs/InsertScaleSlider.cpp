/*
 * Writes a slider position as a percentage into the caller's buffer: 20 gives "100%".
 */
#include "editor/dialogs/InsertScaleSlider.h"

#include <cstdio>

const char* InsertScaleSlider::labelAt(int position, char (&buffer)[16]) {
    std::snprintf(buffer, sizeof buffer, "%d%%", position * 5);
    return buffer;
}

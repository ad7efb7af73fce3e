#pragma once
#include "engine/image/Bitmap.h"

namespace vx3d {

// JPEG images through the JPEG library (interface version 62): decodes baseline and progressive
// streams to RGB with alpha 255, encodes baseline RGB. A library error is logged as
// "Fatal Error while loading JPEG: <message>" and never ends the program.
//
// decode codes: -1 the library reported an error (or an edge above kMaxImageEdge, or no
// memory). A truncated stream decodes; rows never delivered stay white.
// encode codes: -2 empty bitmap; -3 the library reported an error; -4 writing to the file
// failed. The alpha flag is unused; quality = (25500 - 100 x level) / 255 from the level's low
// byte, so level 0 is quality 100.
class JPEGBitmap : public Bitmap {
public:
    int decode(const uint8_t* buffer, size_t size) override;
    const char* getFormatName() const override { return "jpg"; }
    int encode(File* file, int alphaFlag, int level) override;

    static int qualityForLevel(int level) { return (25500 - 100 * (level & 0xFF)) / 255; }
};

} // namespace vx3d

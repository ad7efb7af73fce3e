#pragma once
#include <cstddef>
#include <cstdint>

namespace vx3d {

// C-style glue over the JPEG library's baseline compression of RGB rows into a growing memory
// block. Every call that runs the library returns false when the library reported a fatal
// error; jpegEncoderMessage then holds the library's message. After a failure only
// destroyJpegEncoder may be called.
struct JpegEncoderContext;

JpegEncoderContext* createJpegEncoder();
// quality 0..100 (the library raises 0 to its minimum); writes all tables.
bool jpegStartEncode(JpegEncoderContext* context, int width, int height, int quality);
// sourceRow: width pixels of red, green, blue, alpha; the alpha byte is dropped.
bool jpegWriteScanline(JpegEncoderContext* context, const uint8_t* sourceRow);
bool jpegFinishEncode(JpegEncoderContext* context);
const uint8_t* jpegGetEncodedData(const JpegEncoderContext* context, size_t& byteCount);
const char* jpegEncoderMessage(const JpegEncoderContext* context);
void destroyJpegEncoder(JpegEncoderContext* context);

} // namespace vx3d

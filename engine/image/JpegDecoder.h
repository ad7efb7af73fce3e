#pragma once
#include <cstddef>
#include <cstdint>

namespace vx3d {

// C-style glue over the JPEG library's baseline decompression from a memory buffer to RGB
// scanlines. Every call that runs the library returns false when the library reported a fatal
// error; jpegDecoderMessage then holds the library's message. After a failure only
// destroyJpegDecoder may be called.
struct JpegDecoderContext;

JpegDecoderContext* createJpegDecoder();
// Creates the library object and reads from buffer, which must outlive the decoding. A stream
// that runs out ends with an end-of-image marker, so a truncated file decodes as far as it goes.
bool jpegSetMemorySource(JpegDecoderContext* context, const uint8_t* buffer, size_t size);
// Reads the header and starts decompression to RGB; refuses an edge above maxEdge.
bool jpegStartDecode(JpegDecoderContext* context, int maxEdge, int& width, int& height);
// Reads the next scanline; lineIndex is its index from the top of the picture, or the output
// height when no line remains.
bool jpegReadScanline(JpegDecoderContext* context, int& lineIndex);
// The last scanline read as red, green, blue, alpha 255.
void jpegCopyScanlineRGBA(const JpegDecoderContext* context, uint8_t* destinationRow);
bool jpegFinishDecode(JpegDecoderContext* context);
const char* jpegDecoderMessage(const JpegDecoderContext* context);
void destroyJpegDecoder(JpegDecoderContext* context);

} // namespace vx3d

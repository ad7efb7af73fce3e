#pragma once
#include <cstddef>
#include <cstdint>

namespace vx3d {

// C-style glue over the JPEG library's decompression from a memory buffer straight into RGBA
// rows. Every call that runs the library returns false when the library reported a fatal
// error; jpegDecoderMessage then holds the library's message. After a failure only
// destroyJpegDecoder may be called.
struct JpegDecoderContext;

// The most pixels one byte of compressed input can describe in any file a real encoder
// writes: a flat grey block costs at least one bit, and 1024 pixels per byte leaves room for
// subsampled progressive files. A header that promises more than its file could hold is a
// bomb, not a picture.
inline constexpr uint64_t kMaxJpegPixelsPerInputByte = 1024;

JpegDecoderContext* createJpegDecoder();
// Creates the library object and reads from buffer, which must outlive the decoding. When the
// buffer runs out the library is handed one end-of-image marker, so that a file without its
// final marker still ends; a second request past the end is an error.
bool jpegSetMemorySource(JpegDecoderContext* context, const uint8_t* buffer, size_t size);
// Reads the header and starts decompression to RGBA (alpha 255); refuses an edge above maxEdge
// and more pixels than the buffer can hold.
bool jpegStartDecode(JpegDecoderContext* context, int maxEdge, int& width, int& height);
// Reads up to count scanlines into rows (each output width x 4 bytes); lineIndex is the index
// from the top of the picture of the first line read, read the number of lines (0 when none
// remain). A scan whose data ends before its last line fails here: the file is damaged.
bool jpegReadScanlines(JpegDecoderContext* context, uint8_t* const* rows, int count, int& lineIndex, int& read);
bool jpegFinishDecode(JpegDecoderContext* context);
const char* jpegDecoderMessage(const JpegDecoderContext* context);
void destroyJpegDecoder(JpegDecoderContext* context);

} // namespace vx3d

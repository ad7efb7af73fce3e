#include "engine/image/JPEGBitmap.h"

#include "engine/files/File.h"
#include "engine/image/JPEGFatalErrorException.h"
#include "engine/image/JpegDecoder.h"
#include "engine/image/JpegEncoder.h"
#include "engine/platform/Log.h"

namespace vx3d {
namespace {

// The glue reports a library error as a false result once the library has returned; from
// here on it travels as the exception.
void raiseIfFailed(bool ok, const char* message) {
    if (!ok) {
        throw JPEGFatalErrorException(message);
    }
}

void logJpegError(const JPEGFatalErrorException& error) {
    logPrintf("Fatal Error while loading JPEG: %s\n", error.what());
}

} // namespace

int JPEGBitmap::decode(const uint8_t* buffer, size_t size) {
    freePixels();
    JpegDecoderContext* context = createJpegDecoder();
    if (context == nullptr) {
        logJpegError(JPEGFatalErrorException("Out of memory for the decoder"));
        return -1;
    }
    int result = 0;
    try {
        raiseIfFailed(jpegSetMemorySource(context, buffer, size), jpegDecoderMessage(context));
        int width = 0;
        int height = 0;
        raiseIfFailed(jpegStartDecode(context, kMaxImageEdge, width, height), jpegDecoderMessage(context));
        uint8_t* out = allocatePixels(width, height, true);
        if (out == nullptr) {
            throw JPEGFatalErrorException("Out of memory for the pixels");
        }
        // Scanlines come top first and land straight in their rows; row 0 of the bitmap is the
        // bottom. Several per call, so the library's colour conversion runs over whole batches.
        constexpr int kRowsPerCall = 16;
        const size_t stride = static_cast<size_t>(width) * 4;
        uint8_t* rows[kRowsPerCall];
        for (int line = 0; line < height;) {
            const int batch = height - line < kRowsPerCall ? height - line : kRowsPerCall;
            for (int i = 0; i < batch; ++i) {
                rows[i] = out + static_cast<size_t>(height - 1 - line - i) * stride;
            }
            int first = 0;
            int read = 0;
            raiseIfFailed(jpegReadScanlines(context, rows, batch, first, read), jpegDecoderMessage(context));
            line += read;
        }
        raiseIfFailed(jpegFinishDecode(context), jpegDecoderMessage(context));
    } catch (const JPEGFatalErrorException& error) {
        logJpegError(error);
        // A half-decoded picture is no picture: the caller sees an empty bitmap.
        freePixels();
        result = -1;
    }
    destroyJpegDecoder(context);
    return result;
}

int JPEGBitmap::encode(File* file, int /*alphaFlag*/, int level) {
    const int width = getWidth();
    const int height = getHeight();
    if (getPixels() == nullptr || width <= 0 || height <= 0) {
        return -2;
    }
    JpegEncoderContext* context = createJpegEncoder();
    if (context == nullptr) {
        logJpegError(JPEGFatalErrorException("Out of memory for the encoder"));
        return -3;
    }
    int result = 0;
    try {
        raiseIfFailed(jpegStartEncode(context, width, height, qualityForLevel(level)), jpegEncoderMessage(context));
        const uint8_t* pixels = getPixels();
        for (int y = height - 1; y >= 0; --y) {
            raiseIfFailed(jpegWriteScanline(context, pixels + static_cast<size_t>(y) * width * 4),
                          jpegEncoderMessage(context));
        }
        raiseIfFailed(jpegFinishEncode(context), jpegEncoderMessage(context));
        size_t byteCount = 0;
        const uint8_t* data = jpegGetEncodedData(context, byteCount);
        const bool written = file != nullptr && file->write(data, byteCount, 1) == 1;
        result = written ? 0 : -4;
    } catch (const JPEGFatalErrorException& error) {
        logJpegError(error);
        result = -3;
    }
    destroyJpegEncoder(context);
    return result;
}

} // namespace vx3d

#include "engine/image/JpegDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/image/JpegErrorManager.h"

namespace vx3d {

struct JpegDecoderContext {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_source_mgr source;
    const uint8_t* buffer;
    size_t size;
    bool delivered;
    bool created;
    uint8_t* scanline;
};

namespace {

constexpr JOCTET kEndOfImage[2] = {0xFF, 0xD9};

JpegDecoderContext* contextOf(j_decompress_ptr info) {
    return static_cast<JpegDecoderContext*>(info->client_data);
}

void initSource(j_decompress_ptr info) {
    contextOf(info)->delivered = false;
}

// The whole buffer first; afterwards an end-of-image marker each time, so that a truncated
// stream ends as if complete instead of stalling.
boolean fillInputBuffer(j_decompress_ptr info) {
    JpegDecoderContext* context = contextOf(info);
    // An empty buffer goes straight to the marker: the library cannot take zero bytes.
    if (!context->delivered && context->size > 0) {
        info->src->next_input_byte = context->buffer;
        info->src->bytes_in_buffer = context->size;
        context->delivered = true;
    } else {
        info->src->next_input_byte = kEndOfImage;
        info->src->bytes_in_buffer = sizeof(kEndOfImage);
    }
    return TRUE;
}

void skipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    size_t left = static_cast<size_t>(count);
    while (left > info->src->bytes_in_buffer) {
        left -= info->src->bytes_in_buffer;
        fillInputBuffer(info);
    }
    info->src->next_input_byte += left;
    info->src->bytes_in_buffer -= left;
}

void terminateSource(j_decompress_ptr /*info*/) {}

} // namespace

JpegDecoderContext* createJpegDecoder() {
    JpegDecoderContext* context = static_cast<JpegDecoderContext*>(std::calloc(1, sizeof(JpegDecoderContext)));
    if (context != nullptr) {
        context->info.err = installJpegErrorManager(context->error);
    }
    return context;
}

bool jpegSetMemorySource(JpegDecoderContext* context, const uint8_t* buffer, size_t size) {
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    jpeg_CreateDecompress(&context->info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    context->created = true;
    context->info.client_data = context;
    context->buffer = buffer;
    context->size = size;
    context->source.init_source = initSource;
    context->source.fill_input_buffer = fillInputBuffer;
    context->source.skip_input_data = skipInputData;
    context->source.resync_to_restart = jpeg_resync_to_restart;
    context->source.term_source = terminateSource;
    context->source.next_input_byte = nullptr;
    context->source.bytes_in_buffer = 0;
    context->info.src = &context->source;
    return true;
}

bool jpegStartDecode(JpegDecoderContext* context, int maxEdge, int& width, int& height) {
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    jpeg_read_header(&context->info, TRUE);
    // Checked before the library allocates for the image: the header's size is outside input.
    if (context->info.image_width > static_cast<JDIMENSION>(maxEdge) ||
        context->info.image_height > static_cast<JDIMENSION>(maxEdge)) {
        std::snprintf(context->error.message, sizeof(context->error.message),
                      "Image of %u x %u pixels is larger than %d pixels per edge",
                      static_cast<unsigned>(context->info.image_width),
                      static_cast<unsigned>(context->info.image_height), maxEdge);
        return false;
    }
    context->info.out_color_space = JCS_RGB;
    context->info.quantize_colors = FALSE;
    jpeg_start_decompress(&context->info);
    const size_t bytes = static_cast<size_t>(context->info.output_width) *
                         static_cast<size_t>(context->info.output_components);
    context->scanline = static_cast<uint8_t*>(std::malloc(bytes > 0 ? bytes : 1));
    if (context->scanline == nullptr) {
        std::snprintf(context->error.message, sizeof(context->error.message), "Out of memory for a scanline");
        return false;
    }
    width = static_cast<int>(context->info.output_width);
    height = static_cast<int>(context->info.output_height);
    return true;
}

bool jpegReadScanline(JpegDecoderContext* context, int& lineIndex) {
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    if (context->info.output_scanline >= context->info.output_height) {
        lineIndex = static_cast<int>(context->info.output_height);
        return true;
    }
    const int index = static_cast<int>(context->info.output_scanline);
    JSAMPROW row = context->scanline;
    // The memory source never suspends, so no line read can only mean a broken stream.
    if (jpeg_read_scanlines(&context->info, &row, 1) != 1) {
        std::snprintf(context->error.message, sizeof(context->error.message), "No scanline could be read");
        return false;
    }
    lineIndex = index;
    return true;
}

void jpegCopyScanlineRGBA(const JpegDecoderContext* context, uint8_t* destinationRow) {
    const uint8_t* in = context->scanline;
    for (JDIMENSION x = 0; x < context->info.output_width; ++x, in += 3, destinationRow += 4) {
        destinationRow[0] = in[0];
        destinationRow[1] = in[1];
        destinationRow[2] = in[2];
        destinationRow[3] = 255;
    }
}

bool jpegFinishDecode(JpegDecoderContext* context) {
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    jpeg_finish_decompress(&context->info);
    return true;
}

const char* jpegDecoderMessage(const JpegDecoderContext* context) {
    return context->error.message;
}

void destroyJpegDecoder(JpegDecoderContext* context) {
    if (context == nullptr) {
        return;
    }
    if (context->created) {
        jpeg_destroy_decompress(&context->info);
    }
    std::free(context->scanline);
    std::free(context);
}

} // namespace vx3d

#include "engine/image/JpegDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/image/JpegErrorManager.h"

#include <jerror.h>

namespace vx3d {

struct JpegDecoderContext {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_source_mgr source;
    const uint8_t* buffer;
    size_t size;
    bool delivered;
    bool endMarkerGiven;  // the buffer ran out and the library had its one end-of-image marker
    bool dataEndedEarly;  // a scan needed bits past the end of the data
    bool created;
};

namespace {

constexpr JOCTET kEndOfImage[2] = {0xFF, 0xD9};

JpegDecoderContext* contextOf(j_decompress_ptr info) {
    return static_cast<JpegDecoderContext*>(info->client_data);
}

void initSource(j_decompress_ptr info) {
    contextOf(info)->delivered = false;
    contextOf(info)->endMarkerGiven = false;
}

// The whole buffer first; then one end-of-image marker, so that a file missing only its
// final marker ends. Feeding markers for ever would let a header alone decode as a full
// picture of padding; a second request past the end fails instead.
boolean fillInputBuffer(j_decompress_ptr info) {
    JpegDecoderContext* context = contextOf(info);
    // An empty buffer goes straight to the marker: the library cannot take zero bytes.
    if (!context->delivered && context->size > 0) {
        info->src->next_input_byte = context->buffer;
        info->src->bytes_in_buffer = context->size;
        context->delivered = true;
    } else if (!context->endMarkerGiven) {
        info->src->next_input_byte = kEndOfImage;
        info->src->bytes_in_buffer = sizeof(kEndOfImage);
        context->endMarkerGiven = true;
    } else {
        ERREXIT(info, JERR_INPUT_EOF);
    }
    return TRUE;
}

// Warnings are counted, not printed. The one that matters: a scan needed bits where the data
// had ended (or a marker stood), and the library would pad the rest of the picture with grey.
void noteWarning(j_common_ptr info, int level) {
    if (level >= 0) {
        return;
    }
    info->err->num_warnings++;
    if (info->err->msg_code == JWRN_HIT_MARKER) {
        static_cast<JpegDecoderContext*>(info->client_data)->dataEndedEarly = true;
    }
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
        context->error.base.emit_message = noteWarning;
    }
    return context;
}

bool jpegSetMemorySource(JpegDecoderContext* context, const uint8_t* buffer, size_t size) {
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    context->info.client_data = context;  // kept by the library's creation, read by noteWarning
    jpeg_CreateDecompress(&context->info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    context->created = true;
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
    const uint64_t pixels = uint64_t{context->info.image_width} * context->info.image_height;
    if (pixels > uint64_t{context->size} * kMaxJpegPixelsPerInputByte) {
        std::snprintf(context->error.message, sizeof(context->error.message),
                      "Image of %u x %u pixels is more than %zu bytes of data can hold",
                      static_cast<unsigned>(context->info.image_width),
                      static_cast<unsigned>(context->info.image_height), context->size);
        return false;
    }
    context->info.out_color_space = JCS_EXT_RGBA;
    context->info.quantize_colors = FALSE;
    jpeg_start_decompress(&context->info);
    width = static_cast<int>(context->info.output_width);
    height = static_cast<int>(context->info.output_height);
    return true;
}

bool jpegReadScanlines(JpegDecoderContext* context, uint8_t* const* rows, int count, int& lineIndex, int& read) {
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    lineIndex = static_cast<int>(context->info.output_scanline);
    read = 0;
    if (context->info.output_scanline >= context->info.output_height || count <= 0) {
        return true;
    }
    read = static_cast<int>(jpeg_read_scanlines(&context->info, const_cast<JSAMPARRAY>(rows),
                                                static_cast<JDIMENSION>(count)));
    if (context->dataEndedEarly) {
        std::snprintf(context->error.message, sizeof(context->error.message),
                      "Premature end of JPEG data before line %d of %u", lineIndex + read,
                      static_cast<unsigned>(context->info.output_height));
        return false;
    }
    // The memory source never suspends, so no line read can only mean a broken stream.
    if (read == 0) {
        std::snprintf(context->error.message, sizeof(context->error.message), "No scanline could be read");
        return false;
    }
    return true;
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
    std::free(context);
}

} // namespace vx3d

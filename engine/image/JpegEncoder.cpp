/*
 * Compresses RGBA rows to a JPEG held in one growing heap block, which the caller fetches at the
 * end. The order is create, start, one write per row from the top of the picture down, finish,
 * fetch, destroy. During start, write and finish the library calls back into the destination
 * functions, which find the block through client_data. A fatal library error jumps back to the
 * setjmp of the function that made the call, which then returns false.
 */
#include "engine/image/JpegEncoder.h"

#include <cstdio>
#include <cstdlib>

#include "engine/image/JpegErrorManager.h"

#include <jerror.h>

namespace vx3d {

struct JpegEncoderContext {
    jpeg_compress_struct info;
    JpegErrorManager error;
    jpeg_destination_mgr destination;
    uint8_t* block;
    size_t capacity;
    // Counts only the stretches already handed back as full; the last, partly filled one is added
    // by terminateDestination.
    size_t written;
    size_t lastFree;  // the free space handed to the library at the last refill
    bool created;
    uint8_t* row;
};

namespace {

constexpr size_t kFirstBlockSize = 1024;

JpegEncoderContext* contextOf(j_compress_ptr info) {
    return static_cast<JpegEncoderContext*>(info->client_data);
}

// The destination callbacks cannot report a failed allocation to the encoder functions directly,
// so they raise it as a library error and leave through the same jump.
[[noreturn]] void failOutOfMemory(j_compress_ptr info) {
    info->err->msg_code = JERR_OUT_OF_MEMORY;
    info->err->msg_parm.i[0] = 0;
    (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
    std::abort();  // error_exit does not return
}

void initDestination(j_compress_ptr info) {
    JpegEncoderContext* context = contextOf(info);
    if (context->block == nullptr) {
        context->block = static_cast<uint8_t*>(std::malloc(kFirstBlockSize));
        if (context->block == nullptr) {
            failOutOfMemory(info);
        }
        context->capacity = kFirstBlockSize;
        context->written = 0;
    }
    info->dest->next_output_byte = context->block + context->written;
    info->dest->free_in_buffer = context->capacity - context->written;
    context->lastFree = info->dest->free_in_buffer;
}

// The library filled all it was given: grow the block by half plus 1024 bytes and continue
// after what is written.
boolean emptyOutputBuffer(j_compress_ptr info) {
    JpegEncoderContext* context = contextOf(info);
    // The library calls this only when the space is used up, so all of lastFree counts as written.
    // First refill: written becomes 1024, capacity 1024 + 512 + 1024 = 2560, and 1536 bytes are
    // free.
    context->written += context->lastFree;
    const size_t capacity = context->capacity + context->capacity / 2 + 1024;
    // Kept apart from block until it succeeds: a failed realloc leaves the old block allocated,
    // and destroyJpegEncoder still has to free it.
    uint8_t* grown = static_cast<uint8_t*>(std::realloc(context->block, capacity));
    if (grown == nullptr) {
        failOutOfMemory(info);
    }
    context->block = grown;
    context->capacity = capacity;
    info->dest->next_output_byte = context->block + context->written;
    info->dest->free_in_buffer = capacity - context->written;
    context->lastFree = info->dest->free_in_buffer;
    return TRUE;
}

void terminateDestination(j_compress_ptr info) {
    JpegEncoderContext* context = contextOf(info);
    // With 1024 written, 1536 handed out and 1000 still free, the total becomes 1024 + 536 = 1560.
    context->written += context->lastFree - info->dest->free_in_buffer;
}

} // namespace

JpegEncoderContext* createJpegEncoder() {
    // Zeroed memory leaves created false and both buffers null, so destroyJpegEncoder works from
    // any stage.
    JpegEncoderContext* context = static_cast<JpegEncoderContext*>(std::calloc(1, sizeof(JpegEncoderContext)));
    if (context != nullptr) {
        context->info.err = installJpegErrorManager(context->error);
    }
    return context;
}

bool jpegStartEncode(JpegEncoderContext* context, int width, int height, int quality) {
    // Set anew in each function that runs the library, because a jump into a function that has
    // already returned is undefined.
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    jpeg_CreateCompress(&context->info, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
    context->created = true;
    // Must be in place before jpeg_start_compress, which calls initDestination.
    context->info.client_data = context;
    context->destination.init_destination = initDestination;
    context->destination.empty_output_buffer = emptyOutputBuffer;
    context->destination.term_destination = terminateDestination;
    context->info.dest = &context->destination;
    context->info.image_width = static_cast<JDIMENSION>(width);
    context->info.image_height = static_cast<JDIMENSION>(height);
    context->info.input_components = 3;
    context->info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they would also
    // overwrite a quality chosen earlier.
    jpeg_set_defaults(&context->info);
    jpeg_set_quality(&context->info, quality, TRUE);
    jpeg_start_compress(&context->info, TRUE);
    context->row = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * 3));
    if (context->row == nullptr) {
        // No library error happened here, so the message is filled in by hand for
        // jpegEncoderMessage.
        std::snprintf(context->error.message, sizeof(context->error.message), "Out of memory for a row");
        return false;
    }
    return true;
}

bool jpegWriteScanline(JpegEncoderContext* context, const uint8_t* sourceRow) {
    // Packs four bytes per pixel into three, dropping alpha, since the library was told to expect
    // three components.
    uint8_t* out = context->row;
    for (JDIMENSION x = 0; x < context->info.image_width; ++x, sourceRow += 4, out += 3) {
        out[0] = sourceRow[0];
        out[1] = sourceRow[1];
        out[2] = sourceRow[2];
    }
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    JSAMPROW row = context->row;
    jpeg_write_scanlines(&context->info, &row, 1);
    return true;
}

bool jpegFinishEncode(JpegEncoderContext* context) {
    if (setjmp(context->error.jump) != 0) {
        return false;
    }
    // Flushes the remaining data and calls terminateDestination; it is an error if fewer than
    // image_height rows were written.
    jpeg_finish_compress(&context->info);
    return true;
}

const uint8_t* jpegGetEncodedData(const JpegEncoderContext* context, size_t& byteCount) {
    // Complete only after jpegFinishEncode. The block still belongs to the context, so the pointer
    // ends with destroyJpegEncoder.
    byteCount = context->written;
    return context->block;
}

const char* jpegEncoderMessage(const JpegEncoderContext* context) {
    return context->error.message;
}

void destroyJpegEncoder(JpegEncoderContext* context) {
    if (context == nullptr) {
        return;
    }
    // The library object exists only once jpegStartEncode has created it; block and row are not
    // the library's and are freed separately.
    if (context->created) {
        jpeg_destroy_compress(&context->info);
    }
    std::free(context->block);
    std::free(context->row);
    std::free(context);
}

} // namespace vx3d

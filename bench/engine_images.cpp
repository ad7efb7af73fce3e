// Image codecs and resampling: decode throughput in MB of file per second for Targa, PNG and
// JPEG at 1024 and 2048 pixels square, the box filter from 1024 to 512, and the PNG and JPEG
// decoders against libpng and libjpeg-turbo on the same file in the same run (counters
// "ours_per_libpng", "ours_per_libjpeg": time ratios).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/image/JPEGBitmap.h"
#include "engine/image/PNGBitmap.h"
#include "engine/image/ScaleImage.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Random.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A texture-like picture: smooth waves with a little noise, alpha varying slowly.
void fillTexture(vx3d::Bitmap& bitmap, int size) {
    uint8_t* p = bitmap.allocatePixels(size, size, true);
    // A fixed seed gives the same noise in every run, so the encoded files, and with them the
    // timings, stay comparable.
    vx3d::seedRandom(1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x, p += 4) {
            const float u = static_cast<float>(x) / 37.0f;
            const float v = static_cast<float>(y) / 53.0f;
            // Noise of 0 to 7 goes into the first two channels only. They span 20 to 227, the
            // third 60 to 180 and alpha 150 to 250, so the conversion to a byte never overflows.
            const int noise = vx3d::randomNumber() & 7;
            p[0] = static_cast<uint8_t>(120 + 100 * std::sin(u) + noise);
            p[1] = static_cast<uint8_t>(120 + 100 * std::cos(v) + noise);
            p[2] = static_cast<uint8_t>(120 + 60 * std::sin(u + v));
            p[3] = static_cast<uint8_t>(200 + 50 * std::sin(v * 0.3f));
        }
    }
}

// Draws the test picture, encodes it and returns the file's bytes. The level goes to the codec
// unchanged and each codec has its own scale: the callers pass 0 or 1 for Targa, 255 for PNG and
// 25 for JPEG.
template <typename Codec>
Bytes encodeTexture(int size, int alphaFlag, int level) {
    Codec bitmap;
    fillTexture(bitmap, size);
    vx3d::intern::MemoryFile file;
    file.openWrite();
    bitmap.encode(&file, alphaFlag, level);
    file.close();
    // The bytes are copied out because the memory file is local and its buffer ends with it.
    return Bytes(file.getData(), file.getData() + file.getSize());
}

// Encoding happens once, outside the timed loop. A new bitmap is made in each iteration, so the
// time includes allocating and freeing its pixels. A decode result other than 0 means failure and
// ends the run.
template <typename Codec>
void decodeBenchmark(benchmark::State& state, int alphaFlag, int level) {
    const int size = static_cast<int>(state.range(0));
    const Bytes file = encodeTexture<Codec>(size, alphaFlag, level);
    for (auto _ : state) {
        Codec bitmap;
        if (bitmap.decode(file.data(), file.size()) != 0) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(bitmap.getPixels());
    }
    // Throughput counts encoded bytes, not pixels: a file that compresses better shows fewer MB
    // per second for the same decoding time. The file_bytes counter gives the size needed to
    // convert between the two.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_DecodeTarga(benchmark::State& state) {
    decodeBenchmark<vx3d::TargaBitmap>(state, 1, 0);
}
BENCHMARK(BM_DecodeTarga)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_DecodeTargaRunLength(benchmark::State& state) {
    // Differs from BM_DecodeTarga only in the level, 1 instead of 0.
    decodeBenchmark<vx3d::TargaBitmap>(state, 1, 1);
}
BENCHMARK(BM_DecodeTargaRunLength)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_DecodePNG(benchmark::State& state) {
    decodeBenchmark<vx3d::PNGBitmap>(state, 1, 255);
}
BENCHMARK(BM_DecodePNG)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_DecodeJPEG(benchmark::State& state) {
    // The alpha flag is 0 because JPEG stores no alpha channel.
    decodeBenchmark<vx3d::JPEGBitmap>(state, 0, 25);
}
BENCHMARK(BM_DecodeJPEG)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// libpng's simplified reader to RGBA, rows top first as libpng gives them, into a fresh
// buffer each time: the bitmap decoder must hand out new pixels too, and on a virtual machine
// the first touch of fresh pages costs as much as the decoding itself.
bool decodeWithLibpng(const Bytes& file, std::unique_ptr<uint8_t[]>& pixels) {
    png_image image;
    // libpng's simplified interface expects a zeroed structure with the version filled in before
    // the first call; otherwise it refuses to read.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        return false;
    }
    // The format has to be chosen after the header is read and before the size is taken, since
    // PNG_IMAGE_SIZE depends on it: 1024 pixels square in RGBA needs 4194304 bytes.
    image.format = PNG_FORMAT_RGBA;
    pixels.reset(new uint8_t[PNG_IMAGE_SIZE(image)]);
    // A stride of 0 means tightly packed rows. No background colour is needed because the output
    // keeps its alpha. This call also frees the reader state that the begin call set up.
    return png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr) != 0;
}

void BM_DecodePNGLibpng(benchmark::State& state) {
    const Bytes file = encodeTexture<vx3d::PNGBitmap>(static_cast<int>(state.range(0)), 1, 255);
    std::unique_ptr<uint8_t[]> pixels;
    for (auto _ : state) {
        if (!decodeWithLibpng(file, pixels)) {
            state.SkipWithError("libpng failed");
            break;
        }
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodePNGLibpng)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// Both decoders on one file, alternating, so both see the same machine state.
void BM_PNGDecodeAgainstLibpng(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const Bytes file = encodeTexture<vx3d::PNGBitmap>(size, 1, 255);
    std::unique_ptr<uint8_t[]> pixels;
    double oursSeconds = 0.0;
    double libpngSeconds = 0.0;
    for (auto _ : state) {
        // The clock is read by hand because one iteration holds both decoders, and the library's
        // own timing would give only their sum.
        const auto t0 = std::chrono::steady_clock::now();
        vx3d::PNGBitmap bitmap;
        const int code = bitmap.decode(file.data(), file.size());
        const auto t1 = std::chrono::steady_clock::now();
        const bool ok = decodeWithLibpng(file, pixels);
        const auto t2 = std::chrono::steady_clock::now();
        // libpng's last row is the bitmap's first
        const size_t rowBytes = static_cast<size_t>(size) * 4;
        // Only one row is compared, which keeps the check cheap. At 1024 pixels libpng's last row
        // starts at byte 1023 * 4096 = 4190208, and it has to match the bitmap's row at offset 0.
        if (code != 0 || !ok ||
            std::memcmp(pixels.get() + (size - 1) * rowBytes, bitmap.getPixels(), rowBytes) != 0) {
            state.SkipWithError("the decoders disagree");
            break;
        }
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        libpngSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The test for zero covers a run that stops before any time has been added.
    state.counters["ours_per_libpng"] = libpngSeconds > 0.0 ? oursSeconds / libpngSeconds : 0.0;
}
BENCHMARK(BM_PNGDecodeAgainstLibpng)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// libjpeg-turbo used directly: RGBA rows straight into a fresh buffer, several per call.
bool decodeWithLibjpeg(const Bytes& file, std::unique_ptr<uint8_t[]>& pixels) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before the decompressor is created, since creation can
    // already report errors. The library's default handler ends the process on a fatal error, so
    // false comes only from the header check.
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The output format can be set only between reading the header and starting. RGBA is an
    // extension of libjpeg-turbo, which fills alpha with 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is final only once decompression has started, so the buffer is sized here
    // and not after the header.
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    pixels.reset(new uint8_t[stride * info.output_height]);
    JSAMPROW rows[16];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i) {
            rows[i] = pixels.get() + (first + i) * stride;
        }
        // The library may return fewer rows than asked for. The loop therefore takes its position
        // from output_scanline, which the library advances, and rebuilds the row pointers each
        // time.
        jpeg_read_scanlines(&info, rows, count);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Both JPEG decoders on one file, alternating; the same pixels or the run fails.
void BM_JPEGDecodeAgainstLibjpeg(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const Bytes file = encodeTexture<vx3d::JPEGBitmap>(size, 0, 25);
    std::unique_ptr<uint8_t[]> pixels;
    double oursSeconds = 0.0;
    double libjpegSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        vx3d::JPEGBitmap bitmap;
        const int code = bitmap.decode(file.data(), file.size());
        const auto t1 = std::chrono::steady_clock::now();
        const bool ok = decodeWithLibjpeg(file, pixels);
        const auto t2 = std::chrono::steady_clock::now();
        const size_t rowBytes = static_cast<size_t>(size) * 4;
        // The comparison is exact, so both decoders have to round alike in the inverse transform
        // and colour conversion, and fill alpha alike, at least in this row.
        if (code != 0 || !ok || std::memcmp(pixels.get() + (size - 1) * rowBytes, bitmap.getPixels(), rowBytes) != 0) {
            state.SkipWithError("the decoders disagree");
            break;
        }
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        libjpegSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours_per_libjpeg"] = libjpegSeconds > 0.0 ? oursSeconds / libjpegSeconds : 0.0;
}
BENCHMARK(BM_JPEGDecodeAgainstLibjpeg)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_ScaleImageHalf(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    vx3d::TargaBitmap source;
    fillTexture(source, size);
    // Room for the halved picture: 512 * 512 * 4 = 1048576 bytes for a 1024 source.
    Bytes destination(static_cast<size_t>(size / 2) * (size / 2) * 4);
    for (auto _ : state) {
        vx3d::scaleImage(size, size, source.getPixels(), size / 2, size / 2, destination.data());
        benchmark::DoNotOptimize(destination.data());
    }
    // Counts the source bytes read, 4 MiB per iteration at 1024, not the quarter of that which is
    // written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size * size * 4);
}
BENCHMARK(BM_ScaleImageHalf)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Package members: reading a deflated member whole through the package reader (ZipFile, with
// its CRC-32 check) against zlib's raw inflate of the same compressed bytes into a fresh
// buffer, alternating in one run (counter "ours_per_zlib": time ratio). Sizes are the member's
// uncompressed bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/files/ZipEntry.h"
#include "engine/files/ZipFileSystem.h"
#include "engine/files/ZipPackageWriter.h"
#include "engine/platform/Random.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Texture-like bytes: smooth waves and a little noise, so deflate reaches a realistic ratio.
Bytes makeMember(size_t size) {
    Bytes out(size);
    vx3d::seedRandom(3);
    for (size_t i = 0; i < size; ++i) {
        out[i] = static_cast<uint8_t>(120 + 100 * std::sin(static_cast<double>(i % 4096) / 37.0) +
                                      (vx3d::randomNumber() & 7));
    }
    return out;
}

// zlib's raw inflate of one member's data, as any reader of the package would run it.
bool inflateWithZlib(const uint8_t* data, size_t size, size_t outSize, std::unique_ptr<uint8_t[]>& out) {
    out.reset(new uint8_t[outSize]);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.get();
    z.avail_out = static_cast<uInt>(outSize);
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return result == Z_STREAM_END && z.avail_out == 0;
}

void BM_PackageMemberAgainstZlib(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const Bytes member = makeMember(size);
    vx3d::ZipPackageWriter writer;
    writer.addEntry("data/member.bin", member, true);
    const Bytes package = writer.build();
    vx3d::ZipFileSystem files(vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(
        package.data(), static_cast<uint32_t>(package.size()), "bench.vxp", "bench.vxp"));
    const vx3d::ZipEntry& entry = files.getEntries().front();
    const size_t dataAt = entry.localHeaderOffset + 30 + entry.name.size();
    std::unique_ptr<uint8_t[]> reference;
    double oursSeconds = 0.0;
    double zlibSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<vx3d::File> file = files.open("data\\member.bin", 0);
        std::unique_ptr<uint8_t[]> ours(new uint8_t[size]);
        const bool read = file && file->openRead() && file->read(ours.get(), size, 1) == 1;
        const auto t1 = std::chrono::steady_clock::now();
        const bool inflated = inflateWithZlib(package.data() + dataAt, entry.compressedSize, size, reference);
        const auto t2 = std::chrono::steady_clock::now();
        if (!read || !inflated || std::memcmp(ours.get(), reference.get(), size) != 0) {
            state.SkipWithError("the readers disagree");
            break;
        }
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        zlibSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    state.counters["ours_per_zlib"] = zlibSeconds > 0.0 ? oursSeconds / zlibSeconds : 0.0;
}
BENCHMARK(BM_PackageMemberAgainstZlib)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

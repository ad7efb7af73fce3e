// The track design converter: reading and converting designs of growing piece counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "converter/DesignConverter.h"
#include "converter/DesignPacking.h"
#include "converter/ErrorText.h"
#include "converter/RCTcoaster.h"

namespace {

// A Steel Roller Coaster design of right quarter-turns that circle on the spot (so no extent
// limit is reached and nothing merges), then a station, packed as literals with its checksum.
std::vector<uint8_t> circlingDesign(int pieces) {
    std::vector<uint8_t> design(56, 0);
    design[0] = 15;
    for (int i = 0; i < pieces; ++i) {
        design.push_back(17);
        design.push_back(0);
    }
    for (uint8_t station : {2, 1}) {
        design.push_back(station);
        design.push_back(0);
    }
    design.push_back(0xFF);
    std::vector<uint8_t> file;
    for (size_t at = 0; at < design.size(); at += 128) {
        const size_t count = std::min<size_t>(128, design.size() - at);
        file.push_back(uint8_t(count - 1));
        file.insert(file.end(), design.begin() + long(at), design.begin() + long(at + count));
    }
    const uint32_t stored = rct2vx::designChecksum(file.data(), file.size()) - 108156u;
    for (int shift = 0; shift < 32; shift += 8) {
        file.push_back(uint8_t(stored >> shift));
    }
    return file;
}

void convertDesignOfPieces(benchmark::State& state) {
    const std::vector<uint8_t> file = circlingDesign(int(state.range(0)));
    size_t trackBytes = 0;
    for (auto _ : state) {
        rct2vx::clearErrorText();
        rct2vx::RCTcoaster coaster("bench.td4");
        coaster.readDesignBytes(file.data(), file.size());
        int result = coaster.errorCode;
        if (result == 0) result = coaster.checkAndArrange();
        rct2vx::ConvertedTrack track;
        if (result == 0) result = rct2vx::convertDesign(coaster, track);
        if (result != 0) {
            state.SkipWithError("conversion failed");
            break;
        }
        trackBytes = track.size;
        benchmark::DoNotOptimize(track.bytes.get());
    }
    state.counters["track bytes"] = double(trackBytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(convertDesignOfPieces)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();

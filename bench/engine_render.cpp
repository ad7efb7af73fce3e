// Vertex-array benchmarks: filling an array through the setters and compiling it into its
// packed block, against a plain memory copy of the same bytes. Positions, normals, byte
// colours and one texture-coordinate set (36 bytes a vertex). The buffer-object kind runs on
// the recording backend in counting mode, so the upload is the recorder's copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/render/RecordingBackend.h"
#include "engine/render/VX3DVBOARBVertexArray.h"
#include "engine/render/VX3DVertexArray.h"

namespace {

VX3DVertexFormat benchFormat() {
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    format.colourKind = 5;
    format.mask |= VX3DVertexFormat::kColours;
    return format;
}

void fill(VX3DVertexArray& array, int n) {
    array.resize(n, false);
    for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(i);
        array.setPosition(i, vx3d::Vector3(f, f * 0.5f, -f));
        array.setNormal(i, vx3d::Vector3(0.0f, 1.0f, 0.0f));
        array.setColourBytes(i, 255, static_cast<uint8_t>(i), 0, 255);
        array.setTexCoord(i, 0, f * 0.01f, 1.0f, 0.0f, 1.0f);
    }
}

void BM_FillVertexArray(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        VX3DVertexArray array(benchFormat(), 0);
        fill(array, n);
        benchmark::DoNotOptimize(array.getInterleaved());
    }
    state.SetBytesProcessed(state.iterations() * n * 36);
}
BENCHMARK(BM_FillVertexArray)->Arg(6000)->Arg(60000);

// The setters alone: the array keeps its buffer, so no fresh memory is touched.
void BM_RefillVertexArray(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    VX3DVertexArray array(benchFormat(), 0);
    fill(array, n);
    for (auto _ : state) {
        fill(array, n);
        benchmark::DoNotOptimize(array.getInterleaved());
    }
    state.SetBytesProcessed(state.iterations() * n * 36);
}
BENCHMARK(BM_RefillVertexArray)->Arg(60000);

void BM_CompileVertexArray(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* array = new VX3DVertexArray(benchFormat(), 0);
        fill(*array, n);
        state.ResumeTiming();
        array->compile();
        benchmark::DoNotOptimize(array->getPackedStart());
        state.PauseTiming();
        array->release();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * n * 36);
}
BENCHMARK(BM_CompileVertexArray)->Arg(6000)->Arg(60000);

void BM_CompileBufferObjectArray(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    for (auto _ : state) {
        state.PauseTiming();
        auto* array = new VX3DVBOARBVertexArray(benchFormat(), VX3DVertexArray::kStatic);
        fill(*array, n);
        state.ResumeTiming();
        array->compile();
        state.PauseTiming();
        array->release();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * n * 36);
}
BENCHMARK(BM_CompileBufferObjectArray)->Arg(60000);

// The reference: one copy of the bytes the array holds.
void BM_MemoryCopy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * 36;
    std::vector<uint8_t> from(bytes, 1);
    std::vector<uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemoryCopy)->Arg(6000)->Arg(60000);

} // namespace

BENCHMARK_MAIN();

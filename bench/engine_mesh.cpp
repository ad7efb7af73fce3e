// Mesh builder and stripifier on generated tubes of about 1k, 5k and 50k triangles.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriangleStrips.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DMaterial.h"

namespace {

constexpr int kSegments = 16;  // a ring of 16 makes 32 triangles per tube section

// The builders and the array that BM_CopyToVertexArray fills both take their format from here, so
// source and destination agree.
VX3DVertexFormat benchFormat() {
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    return format;
}

// A tube of about `triangles` triangles swept along z; its rings repeat the seam vertex so a
// weld has something to merge.
void buildTube(TriMeshCreationObject& builder, int triangles) {
    // The division rounds down and the extra section makes up for it: 1000 triangles give 1000 /
    // 32 + 1 = 32 sections, or 1024 triangles.
    const int sections = triangles / (2 * kSegments) + 1;
    // Runs to sections inclusive, because n sections need n + 1 rings.
    for (int s = 0; s <= sections; ++s) {
        const vx3d::Matrix4 frame = vx3d::Matrix4::makeTranslation(0, 0, static_cast<float>(s));
        builder.addRing(frame, 0, 1, 0, 0, TriMeshCreationObject::kRingClosed, kSegments, 0, static_cast<float>(s), 1, 1,
                        0, vx3d::Vector3());
        // The first ring has no predecessor to join to.
        if (s > 0) builder.connectRings(kSegments, TriMeshCreationObject::kRingClosed);
    }
}

// Plain index triangles for the stripifier, made without the builder. With no extra section the
// count rounds down: 1000 gives 31 sections, or 992 triangles.
std::vector<StripInputTriangle> tubeTriangles(int triangles) {
    const int sections = triangles / (2 * kSegments);
    std::vector<StripInputTriangle> out;
    for (int s = 0; s < sections; ++s) {
        for (int i = 0; i < kSegments; ++i) {
            // The modulo closes the ring on its own first vertex, so no seam vertex is repeated:
            // in section 0, i = 15 gives a = 15, b = 0, c = 31, d = 16.
            const int32_t a = s * kSegments + i, b = s * kSegments + (i + 1) % kSegments;
            const int32_t c = a + kSegments, d = b + kSegments;
            // The two halves of the quad run along their shared edge b-c in opposite directions,
            // which keeps their winding the same.
            out.push_back({a, b, c, 0});
            out.push_back({c, b, d, 0});
        }
    }
    return out;
}

void BM_Build(benchmark::State& state) {
    for (auto _ : state) {
        TriMeshCreationObject builder(benchFormat());
        buildTube(builder, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(builder.vertices.data());
    }
}
BENCHMARK(BM_Build)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Weld(benchmark::State& state) {
    for (auto _ : state) {
        // Welding changes the builder, so every pass needs a fresh tube, built with the clock
        // stopped.
        state.PauseTiming();
        TriMeshCreationObject builder(benchFormat());
        buildTube(builder, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        builder.weldVertices();
        benchmark::DoNotOptimize(builder.vertices.data());
    }
}
BENCHMARK(BM_Weld)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CreateMesh(benchmark::State& state) {
    TriMeshCreationObject builder(benchFormat());
    buildTube(builder, static_cast<int>(state.range(0)));
    auto* material = new VX3DMaterial;
    // Each mesh is released at once, so meshes don't pile up over the passes; the release is timed
    // too.
    for (auto _ : state) builder.createMesh(material)->release();
    material->release();
}
BENCHMARK(BM_CreateMesh)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CopyToVertexArray(benchmark::State& state) {
    TriMeshCreationObject builder(benchFormat());
    buildTube(builder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new array per pass puts its construction and destruction in the measured time.
        VX3DVertexArray array(benchFormat(), 0);
        builder.copyToVertexArray(array);
        benchmark::DoNotOptimize(array.getInterleaved());
    }
}
BENCHMARK(BM_CopyToVertexArray)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Draw(benchmark::State& state) {
    // Declared before the builder, so it is destroyed after it.
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    TriMeshCreationObject builder(benchFormat());
    buildTube(builder, static_cast<int>(state.range(0)));
    for (auto _ : state) builder.draw();
}
BENCHMARK(BM_Draw)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Strips(benchmark::State& state) {
    // Built once and const, so every pass reorders the same triangle order.
    const std::vector<StripInputTriangle> input = tubeTriangles(static_cast<int>(state.range(0)));
    std::vector<StripInputTriangle> out;
    for (auto _ : state) {
        reorderTrianglesAlongStrips(input, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Strips)->Arg(500)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();

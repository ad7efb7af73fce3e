// Model import benchmarks: reading a 3D Studio file from memory and building its scene, for a
// generated model of two grid meshes (the format holds at most 65535 faces per mesh), every
// face smoothed in one group or every face flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/import/Reader3DS.h"
#include "engine/import/SceneBuilder3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/scene/VX3DScene.h"

namespace {

using namespace vx3d;

constexpr int kMeshes = 2;

// A wavy grid of about triangles / kMeshes faces per mesh, all in smoothing group groups.
std::vector<uint8_t> makeModelFile(int triangles, uint32_t groups) {
    Scene_3DS model;
    auto& material = model.materials.emplace_back(std::make_unique<Material_3DS>());
    material->name = "paint";
    material->diffuse = {200, 40, 40};
    const int cells = triangles / kMeshes / 2;
    const int width = static_cast<int>(std::sqrt(static_cast<double>(cells)));
    const int depth = cells / width;
    for (int m = 0; m < kMeshes; ++m) {
        auto& mesh = model.meshes.emplace_back(std::make_unique<Trimesh_3DS>());
        mesh->name = "grid" + std::to_string(m);
        for (int z = 0; z <= depth; ++z) {
            for (int x = 0; x <= width; ++x) {
                const float height = static_cast<float>(std::sin(x * 0.3) * std::cos(z * 0.2));
                mesh->vertices.push_back({float(x), float(z), height + 10.0f * m, x / float(width), z / float(depth)});
            }
        }
        auto corner = [&](int x, int z) { return static_cast<uint16_t>(z * (width + 1) + x); };
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                Face_3DS a{corner(x, z), corner(x + 1, z), corner(x + 1, z + 1), 0, groups, material.get()};
                Face_3DS b{corner(x, z), corner(x + 1, z + 1), corner(x, z + 1), 0, groups, material.get()};
                mesh->faces.push_back(a);
                mesh->faces.push_back(b);
            }
        }
    }
    return write3DSBytes(model);
}

void readAndBuild(benchmark::State& state, uint32_t groups) {
    const std::vector<uint8_t> bytes = makeModelFile(static_cast<int>(state.range(0)), groups);
    if (bytes.empty()) {
        state.SkipWithError("model could not be written");
        return;
    }
    auto file = createMemoryFile();
    file->openWrite();
    file->write(bytes.data(), 1, bytes.size());
    file->close();
    for (auto _ : state) {
        std::unique_ptr<Scene_3DS> model = read3DS(file.get());
        VX3DScene* scene = buildSceneFrom3DS("bench/model.3ds", *model, false, true, 0.0254f, false);
        benchmark::DoNotOptimize(scene);
        scene->release();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Import3DSSmoothed(benchmark::State& state) { readAndBuild(state, 1); }
void BM_Import3DSFlat(benchmark::State& state) { readAndBuild(state, 0); }

BENCHMARK(BM_Import3DSSmoothed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import3DSFlat)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

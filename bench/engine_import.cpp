// Model import benchmarks: reading a 3D Studio file from memory and building its scene, for a
// generated model of two grid meshes (the format holds at most 65535 faces per mesh), every
// face smoothed in one group or every face flat; reading and building a generated LightWave
// grid of quads and triangles; ear clipping of a convex and a comb-shaped 1000-gon; reading and
// building a generated ASE export of one wavy grid; merging and sampling three LightWave
// envelopes; importing flat files of many nodes (3DS dummies, ASE objects, LightWave lights),
// where each node's fresh id must not cost a walk over the nodes before it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/import/Reader3DS.h"
#include "engine/import/ReaderASE.h"
#include "engine/import/ReaderLWO2.h"
#include "engine/import/ReaderLWS.h"
#include "engine/import/SceneBuilderLWO2.h"
#include "engine/import/SceneBuilder3DS.h"
#include "engine/import/SceneBuilderASE.h"
#include "engine/import/SceneBuilderLWS.h"
#include "engine/import/TriangulateLWO2.h"
#include "engine/import/Writer3DS.h"
#include "engine/import/WriterLWO2.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace {

using namespace vx3d;

// The requested triangles are split over this many meshes, which keeps the largest run, 100000,
// under the face limit of a single mesh.
constexpr int kMeshes = 2;

// A wavy grid of about triangles / kMeshes faces per mesh, all in smoothing group groups.
std::vector<uint8_t> makeModelFile(int triangles, uint32_t groups) {
    Scene_3DS model;
    // This is a reference into the vector and the faces keep the raw pointer, so no material may
    // be added while it is in use, and the model has to outlive the writing.
    auto& material = model.materials.emplace_back(std::make_unique<Material_3DS>());
    material->name = "paint";
    material->diffuse = {200, 40, 40};
    // Two triangles per cell: 100000 triangles give 25000 cells per mesh, and the square root
    // makes that 158 by 158, or 49928 faces and 25281 vertices. Rounding down means slightly fewer
    // faces than asked for. Fewer than 4 triangles would give a width of 0 and a division by zero.
    const int cells = triangles / kMeshes / 2;
    const int width = static_cast<int>(std::sqrt(static_cast<double>(cells)));
    const int depth = cells / width;
    for (int m = 0; m < kMeshes; ++m) {
        auto& mesh = model.meshes.emplace_back(std::make_unique<Trimesh_3DS>());
        mesh->name = "grid" + std::to_string(m);
        for (int z = 0; z <= depth; ++z) {
            for (int x = 0; x <= width; ++x) {
                const float height = static_cast<float>(std::sin(x * 0.3) * std::cos(z * 0.2));
                // The second grid lies 10 units from the first, so the two don't overlap. The last
                // two values run from 0 to 1 across the grid as texture coordinates.
                mesh->vertices.push_back({float(x), float(z), height + 10.0f * m, x / float(width), z / float(depth)});
            }
        }
        // A row has width + 1 vertices, so with width 50 corner(1, 1) is 52. The format's 16-bit
        // indices hold because a mesh stays far below 65536 vertices.
        auto corner = [&](int x, int z) { return static_cast<uint16_t>(z * (width + 1) + x); };
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                // Both triangles share the diagonal from (x, z) to (x + 1, z + 1) and turn the
                // same way, so the surface faces one side throughout.
                Face_3DS a{corner(x, z), corner(x + 1, z), corner(x + 1, z + 1), 0, groups, material.get()};
                Face_3DS b{corner(x, z), corner(x + 1, z + 1), corner(x, z + 1), 0, groups, material.get()};
                mesh->faces.push_back(a);
                mesh->faces.push_back(b);
            }
        }
    }
    return write3DSBytes(model);
}

// Writes the model once into a memory file and then reads and builds it in each iteration. The
// groups value is the smoothing mask given to every face: 1 puts them all in one group, 0 in none.
void readAndBuild(benchmark::State& state, uint32_t groups) {
    const std::vector<uint8_t> bytes = makeModelFile(static_cast<int>(state.range(0)), groups);
    // An empty result means the writer refused the model, so there is nothing to time.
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
        // Each build returns a scene with a reference that belongs to the caller; without the
        // release, memory would grow with the iterations.
        scene->release();
    }
    // The rate uses the requested number of triangles, which is slightly more than the grid holds:
    // 100000 against 99856.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Import3DSSmoothed(benchmark::State& state) { readAndBuild(state, 1); }
void BM_Import3DSFlat(benchmark::State& state) { readAndBuild(state, 0); }

BENCHMARK(BM_Import3DSSmoothed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import3DSFlat)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

constexpr int kColumns = 100;  // grid cells per row

// A wavy grid of `triangles` / 2 cells, alternately one quad and two triangles, on one smoothed
// surface with a planar image map.
std::vector<uint8_t> gridFile(int triangles) {
    Model_LWO2 model;
    // The image block below refers to this clip by the same number, 1.
    model.clips.push_back(std::make_unique<StilClip_LWO2>(1, "grid.tga"));
    Surface_LWO2* surface = model.getSurface("grid", true);
    surface->smoothingAngle = 1.0f;
    auto block = std::make_unique<IMAPSurfaceBlock_LWO2>();
    block->imageIndex = 1;
    block->axis = 1;
    // The map is as wide as the grid, so one copy of the image spans the 100 columns.
    block->size = Vector3(kColumns, 1, kColumns);
    surface->colourBlocks.push_back(std::move(block));
    Layer_LWO2* layer = model.getLayer(0);
    PointList_LWO2* points = layer->addPointList();
    // 10000 triangles give 50 rows and 100000 give 500. Fewer than 200 give no row at all and so
    // no polygons.
    const int rows = triangles / 2 / kColumns;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= kColumns; ++c)
            points->points.emplace_back(float(c), 0.3f * std::sin(0.5f * c) * std::cos(0.3f * r), float(r));
    PolygonList_LWO2* list = layer->addPolygonList(points);
    auto add = [&](std::initializer_list<int32_t> corners) {
        list->polygons.push_back(makePolyLWO2(corners.begin(), static_cast<int32_t>(corners.size())));
        list->polygons.back()->surface = surface;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // a and b lie on this row, d and e on the next, one row being 101 points. For r = 1, c
            // = 2 they are 103, 104, 204 and 205.
            const int32_t a = r * (kColumns + 1) + c, b = a + 1, d = a + kColumns + 1, e = d + 1;
            // Quads and triangle pairs alternate like a chessboard, so the build has to split half
            // of the cells itself. A quad yields two triangles, so the requested total holds
            // either way.
            if ((r + c) % 2 == 0) {
                add({a, b, e, d});
            } else {
                add({a, b, e});
                add({a, e, d});
            }
        }
    }
    return writeLWO2Bytes(model);
}

void BM_ReadAndBuildLWO2(benchmark::State& state) {
    const std::vector<uint8_t> bytes = gridFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto model = readLWO2Bytes(bytes, "bench");
        VX3DScene* scene = buildSceneFromLWO2(*model, "", -1, 1.0f);
        // Reading a result from the first mesh keeps the build from being optimised away.
        benchmark::DoNotOptimize(scene->meshes[0]->vertexCount);
        scene->release();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndBuildLWO2)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps the points and the polygon together, because the polygon holds only indices into the
// points. The unique_ptr makes the type movable but not copyable.
struct Outline {
    PointList_LWO2 points;
    std::unique_ptr<Poly_LWO2> polygon;
};

// Numbers the corners 0 to n - 1, so the polygon visits them in the order given; the shapes below
// have to list their corners around the outline.
Outline outline(const std::vector<Vector3>& corners) {
    Outline o;
    o.points.points = corners;
    std::vector<int32_t> indices(corners.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int32_t>(i);
    o.polygon = makePolyLWO2(indices.data(), static_cast<int32_t>(indices.size()));
    return o;
}

// Spaces the corners evenly on the unit circle, counterclockwise. Every corner of a convex polygon
// is an ear, so this is the easy case for the clipper.
Outline convex(int corners) {
    std::vector<Vector3> p;
    for (int i = 0; i < corners; ++i) {
        const double angle = 6.283185307179586 * i / corners;
        p.emplace_back(float(std::cos(angle)), float(std::sin(angle)), 0.0f);
    }
    return outline(p);
}

// Teeth of width 1 standing on a bar: 4 corners per tooth.
Outline comb(int corners) {
    // 1000 corners give 250 teeth on a bar 499 long. A count that is not a multiple of 4 is
    // rounded down.
    const int teeth = corners / 4;
    // The outline starts along the bottom and comes back over the teeth from right to left. Two
    // teeth give (0,0), (3,0), (3,3), (2,3), (2,1), (1,1), (1,3), (0,3).
    std::vector<Vector3> p = {Vector3(0, 0, 0), Vector3(float(2 * teeth - 1), 0, 0)};
    for (int i = teeth - 1; i >= 0; --i) {
        // The outer sides of the last and first tooth run straight down to the bar's bottom
        // corners, so no foot corner is added there. That leaves 2 + 4 * teeth - 2 corners,
        // exactly 4 per tooth.
        if (i != teeth - 1) p.emplace_back(float(2 * i + 1), 1.0f, 0.0f);
        p.emplace_back(float(2 * i + 1), 3.0f, 0.0f);
        p.emplace_back(float(2 * i), 3.0f, 0.0f);
        if (i != 0) p.emplace_back(float(2 * i), 1.0f, 0.0f);
    }
    return outline(p);
}

// A star of random radii between 0.2 and 1: many convex corners whose candidate triangles hold
// other corners, the costly case for the inside test.
Outline star(int corners) {
    std::vector<Vector3> p;
    uint32_t seed = 12345;
    for (int i = 0; i < corners; ++i) {
        // A small generator with a fixed seed gives the same star in every run. The unsigned
        // product wraps around by definition, so the overflow is harmless.
        seed = seed * 1103515245u + 12345u;
        // Takes 15 bits, 0 to 32767, and maps them to a radius from 0.2 to 1. The angle only grows
        // from corner to corner, so the outline never crosses itself.
        const double radius = 0.2 + 0.8 * ((seed >> 16) & 0x7FFF) / 32767.0;
        const double angle = 6.283185307179586 * i / corners;
        p.emplace_back(float(radius * std::cos(angle)), float(radius * std::sin(angle)), 0.0f);
    }
    return outline(p);
}

void BM_EarClipStar(benchmark::State& state) {
    const Outline o = star(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(triangulateLWO2Polygon(o.points, *o.polygon));
}
BENCHMARK(BM_EarClipStar)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EarClipConvex(benchmark::State& state) {
    const Outline o = convex(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(triangulateLWO2Polygon(o.points, *o.polygon));
}
BENCHMARK(BM_EarClipConvex)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EarClipComb(benchmark::State& state) {
    // The 1000-corner comb has 498 corners that bend inwards, two at the foot of each gap between
    // teeth; none of these can be an ear until its neighbours are clipped.
    const Outline o = comb(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(triangulateLWO2Polygon(o.points, *o.polygon));
}
BENCHMARK(BM_EarClipComb)->Arg(1000)->Unit(benchmark::kMillisecond);

// An ASE export of one wavy grid of about `triangles` smoothed faces with texture faces, as
// the exporter writes it (tabs, four decimals).
std::string makeASEText(int triangles) {
    // 10000 triangles give 5000 cells, rounded to 70 by 71: 5112 vertices and 9940 faces. At least
    // 2 triangles are needed, or the width is 0 and the division fails.
    const int cells = triangles / 2;
    const int width = static_cast<int>(std::sqrt(static_cast<double>(cells)));
    const int depth = cells / width;
    const int vertices = (width + 1) * (depth + 1);
    const int faces = width * depth * 2;
    std::string text = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"bench\"\n*SCENE {\n\t*SCENE_FRAMESPEED 30\n"
                       "\t*SCENE_TICKSPERFRAME 160\n}\n*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIAL 0 {\n"
                       "\t\t*MATERIAL_NAME \"paint\"\n\t\t*MATERIAL_DIFFUSE 0.8000\t0.2000\t0.2000\n\t}\n}\n"
                       "*GEOMOBJECT {\n\t*NODE_NAME \"grid\"\n\t*NODE_TM {\n\t\t*NODE_NAME \"grid\"\n"
                       "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n\t}\n\t*MESH {\n\t\t*TIMEVALUE 0\n";
    // Holds one formatted line, or the two texture faces printed together. snprintf would cut off
    // anything longer, so a longer format needs a larger buffer.
    char line[256];
    text += "\t\t*MESH_NUMVERTEX " + std::to_string(vertices) + "\n\t\t*MESH_NUMFACES " + std::to_string(faces) +
            "\n\t\t*MESH_VERTEX_LIST {\n";
    // i counts along with z and x, so each vertex gets the number that corner(x, z) computes for
    // the faces below.
    for (int z = 0, i = 0; z <= depth; ++z) {
        for (int x = 0; x <= width; ++x, ++i) {
            std::snprintf(line, sizeof line, "\t\t\t*MESH_VERTEX %5d\t%.4f\t%.4f\t%.4f\n", i, x * 1.0, z * 1.0,
                          std::sin(x * 0.3) * std::cos(z * 0.2));
            text += line;
        }
    }
    text += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    auto corner = [&](int x, int z) { return z * (width + 1) + x; };
    int f = 0;
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            const int quad[2][3] = {{corner(x, z), corner(x + 1, z), corner(x + 1, z + 1)},
                                    {corner(x, z), corner(x + 1, z + 1), corner(x, z + 1)}};
            for (const auto& t : quad) {
                // Faces are numbered in the order they are written, two per cell, all in smoothing
                // group 1 with material 0.
                std::snprintf(line, sizeof line,
                              "\t\t\t*MESH_FACE %5d:    A: %5d B: %5d C: %5d AB:    1 BC:    1 CA:    0\t "
                              "*MESH_SMOOTHING 1 \t*MESH_MTLID 0\n",
                              f++, t[0], t[1], t[2]);
                text += line;
            }
        }
    }
    // There is one texture vertex per mesh vertex, in the same order, so the texture faces can use
    // the same corner numbers.
    text += "\t\t}\n\t\t*MESH_NUMTVERTEX " + std::to_string(vertices) + "\n\t\t*MESH_TVERTLIST {\n";
    for (int z = 0, i = 0; z <= depth; ++z) {
        for (int x = 0; x <= width; ++x, ++i) {
            std::snprintf(line, sizeof line, "\t\t\t*MESH_TVERT %5d\t%.4f\t%.4f\t0.0000\n", i, x / double(width),
                          z / double(depth));
            text += line;
        }
    }
    text += "\t\t}\n\t\t*MESH_NUMTVFACES " + std::to_string(faces) + "\n\t\t*MESH_TFACELIST {\n";
    f = 0;
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            // Writes both triangles of a cell with the corners in the same order as the face list,
            // so texture face f matches face f. The number therefore advances by 2 per cell.
            std::snprintf(line, sizeof line, "\t\t\t*MESH_TFACE %5d\t%d\t%d\t%d\n\t\t\t*MESH_TFACE %5d\t%d\t%d\t%d\n", f,
                          corner(x, z), corner(x + 1, z), corner(x + 1, z + 1), f + 1, corner(x, z),
                          corner(x + 1, z + 1), corner(x, z + 1));
            f += 2;
            text += line;
        }
    }
    text += "\t\t}\n\t}\n\t*MATERIAL_REF 0\n}\n";
    return text;
}

void BM_ReadAndBuildASE(benchmark::State& state) {
    const std::string text = makeASEText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto model = readASEText(text);
        VX3DScene* scene = buildSceneFromASE("bench/grid.ase", *model, false, 0.0254f);
        benchmark::DoNotOptimize(scene->meshes[0]->vertexCount);
        scene->release();
    }
    // The size of the text in millions of bytes, for turning the time into a reading rate.
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadAndBuildASE)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Three envelopes of n keys each: X every 1 ms, Y on every other X time, Z half a step off,
// so the merge meets both duplicate and fresh times.
void BM_SampleLWSChannels(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ChannelEnvelope_LWS3 x(0), y(1), z(2);
    // The keys are assigned by index below, so the count has to be set first.
    for (ChannelEnvelope_LWS3* e : {&x, &y, &z}) e->setKeyCount(n);
    for (int i = 0; i < n; ++i) {
        x.keys[i] = {std::sin(i * 0.01), i * 0.001};
        // A key is its value followed by its time. Y's key i falls exactly on X's key 2i, since
        // 0.002 is twice 0.001 in floating point too. With 10000 keys X ends at 9.999, so Y's
        // first 5000 keys repeat X times and the rest lie beyond them.
        y.keys[i] = {std::cos(i * 0.01), i * 0.002};
        z.keys[i] = {i * 0.5, i * 0.001 + 0.0005};
    }
    for (auto _ : state) {
        const LWSSamples samples = sampleLWSChannels(&x, &y, &z);
        benchmark::DoNotOptimize(samples.values.data());
    }
}
BENCHMARK(BM_SampleLWSChannels)->Arg(10000)->Unit(benchmark::kMillisecond);

// Flat files of `nodes` nodes, none a parent of another, imported from memory per iteration.
// The time per node must stay about the same from 10k to 100k.

void BM_Import3DSDummies(benchmark::State& state) {
    Scene_3DS model;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Dummy_3DS& dummy = *model.dummies.emplace_back(std::make_unique<Dummy_3DS>());
        // The names are the plain numbers, so no two dummies share one.
        dummy.name = std::to_string(i);
    }
    const std::vector<uint8_t> bytes = write3DSBytes(model);
    auto file = createMemoryFile();
    file->openWrite();
    file->write(bytes.data(), 1, bytes.size());
    file->close();
    for (auto _ : state) {
        std::unique_ptr<Scene_3DS> read = read3DS(file.get());
        VX3DScene* scene = buildSceneFrom3DS("bench/dummies.3ds", *read, true, false, 1.0f, false);
        // Checks the number of nodes, so that an import that drops or merges some can't pass as a
        // fast one.
        if (scene->helperNodes.size() != static_cast<size_t>(state.range(0))) {
            state.SkipWithError("dummies lost");
        }
        scene->release();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Import3DSDummies)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each object one triangle, animated, so each becomes a mesh node.
void BM_ImportASEObjects(benchmark::State& state) {
    std::string text = "*3DSMAX_ASCIIEXPORT\t200\n";
    for (int64_t i = 0; i < state.range(0); ++i) {
        // Each object gets its own name and the same unrotated transform at (1, 2, 3), so the
        // objects differ only by name.
        text += "*GEOMOBJECT {\n\t*NODE_NAME \"o" + std::to_string(i) +
                "\"\n\t*NODE_TM {\n\t\t*TM_ROW0 1.0\t0.0\t0.0\n\t\t*TM_ROW1 0.0\t1.0\t0.0\n"
                "\t\t*TM_ROW2 0.0\t0.0\t1.0\n\t\t*TM_ROW3 1.0\t2.0\t3.0\n\t\t*TM_POS 1.0\t2.0\t3.0\n\t}\n"
                "\t*MESH {\n\t\t*TIMEVALUE 0\n\t\t*MESH_NUMVERTEX 3\n\t\t*MESH_NUMFACES 1\n"
                "\t\t*MESH_VERTEX_LIST {\n\t\t\t*MESH_VERTEX    0\t0.0\t0.0\t0.0\n"
                "\t\t\t*MESH_VERTEX    1\t1.0\t0.0\t0.0\n\t\t\t*MESH_VERTEX    2\t0.0\t1.0\t0.0\n\t\t}\n"
                "\t\t*MESH_FACE_LIST {\n\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 "
                "CA:    1\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n\t\t}\n\t}\n}\n";
    }
    for (auto _ : state) {
        auto model = readASEText(text);
        VX3DScene* scene = buildSceneFromASE("bench/objects.ase", *model, true, 1.0f);
        // One mesh node per object is expected; a smaller number would mean that objects were
        // merged or lost.
        if (scene->meshNodes.size() != static_cast<size_t>(state.range(0))) {
            state.SkipWithError("objects lost");
        }
        scene->release();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportASEObjects)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportLWSLights(benchmark::State& state) {
    // The header and timing lines are written once, followed by three lines per light. No light
    // names a parent, so the scene stays flat.
    std::string text = "LWSC\n3\n\nFirstFrame 1\nFramesPerSecond 30\n\n";
    for (int64_t i = 0; i < state.range(0); ++i) {
        text += "AddLight\nLightName L" + std::to_string(i) + "\nLightType 1\n";
    }
    for (auto _ : state) {
        auto model = readLWSText(text, "bench/lights.lws");
        VX3DScene* scene = buildSceneFromLWS(*model, "bench", 1.0f);
        if (scene->lights.size() != static_cast<size_t>(state.range(0))) {
            state.SkipWithError("lights lost");
        }
        scene->release();
    }
    // Counts nodes as items, so the rates for 10000, 50000 and 100000 can be compared directly; a
    // falling rate points to a cost that grows with the nodes already built.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportLWSLights)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

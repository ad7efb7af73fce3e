// Support scenery benchmarks: building wooden beams on a lattice and connector supports with
// their real geometry, one frame's footer, beam and catwalk culling and submission on the
// recording backend in counting mode, and welding a scene's nearby vertices (grid form against
// the plain pairwise walk).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/math/MathConstants.h"
#include "engine/platform/Random.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/Texture.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/support/FundamentSNode.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SNode.h"
#include "model/support/STube.h"
#include "simulator/scenery/RenderSupportContainer.h"
#include "simulator/scenery/SceneHelpers.h"
#include "simulator/scenery/SimCamera.h"

namespace {

using vx3d::Vector3;

// A wooden structure: posts (kind 7) on a square grid 3 m apart and three storeys high, flat
// beams (kind 8) along x and z on every storey; about count beams in all.
struct Lattice {
    // Sizes the grid from nine beams per grid point: each of the three upper levels adds one post
    // and nearly two flat beams. For count 10000, sqrt(1111.1) truncates to side 33, so a level
    // has 1089 posts and 2 * 32 * 33 = 2112 flat beams, 9603 beams in all. The minimum side of 2
    // keeps at least one flat beam in each direction, so small counts give more beams than asked
    // for.
    explicit Lattice(int count) {
        const int side = std::max(2, static_cast<int>(std::sqrt(count / 9.0)));
        const int storeys = 3;
        // The index formula must match the push order of the loops below: y outermost, then z,
        // then x.
        auto at = [&](int x, int y, int z) { return grid[static_cast<size_t>((y * side + z) * side + x)]; };
        for (int y = 0; y <= storeys; ++y) {
            for (int z = 0; z < side; ++z) {
                for (int x = 0; x < side; ++x) {
                    nodes.push_back(std::make_unique<SNode>(2));
                    nodes.back()->position = Vector3(3.0f * x - 1.5f * side, 4.0f * y, 3.0f * z - 1.5f * side);
                    grid.push_back(nodes.back().get());
                }
            }
        }
        // A second pass, because beams reach forward to nodes at x + 1 and z + 1 that the first
        // pass would not have pushed yet. Level 0 carries nodes only; posts rise from it.
        for (int y = 0; y <= storeys; ++y) {
            for (int z = 0; z < side; ++z) {
                for (int x = 0; x < side; ++x) {
                    if (y > 0) {
                        tubes.push_back(std::make_unique<STube>(7, at(x, y - 1, z), at(x, y, z), 0, 0.0f, vx3d::ColorRGBA8{}));
                        // The last column has no neighbour. Without the test, x + 1 == side would
                        // index the first node of the next row and draw a beam back across the
                        // structure.
                        if (x + 1 < side) {
                            tubes.push_back(std::make_unique<STube>(8, at(x, y, z), at(x + 1, y, z), 1, 0.0f, vx3d::ColorRGBA8{}));
                        }
                        // Same edge rule for the last row: z + 1 == side would land on the next
                        // storey, or past the end of grid on the top one.
                        if (z + 1 < side) {
                            tubes.push_back(std::make_unique<STube>(8, at(x, y, z), at(x, y, z + 1), 2, 0.0f, vx3d::ColorRGBA8{}));
                        }
                    }
                }
            }
        }
    }
    // Owns the nodes. The grid and the tubes hold raw pointers into it, which stay valid while the
    // vector grows because each node is a separate heap object.
    std::vector<std::unique_ptr<SNode>> nodes;
    std::vector<SNode*> grid;
    std::vector<std::unique_ptr<STube>> tubes;  // go first, leaving their nodes
};

// Returns the container unfinished so that the caller can still add catwalks and footers. The
// caller must then call finishBuild() and finally release() it; the tubes remain owned by the
// lattice.
RenderSupportContainer* buildContainer(const Lattice& lattice) {
    auto* container = new RenderSupportContainer(0x3366AAu);
    for (const auto& tube : lattice.tubes) {
        container->addTube(tube.get());
    }
    // The draw binds textures only when they exist; the data tree is not mounted here.
    if (container->beamTexture == nullptr) {
        container->beamTexture = new vx3d::Texture(1, 128, 128);
    }
    return container;
}

void BM_BuildWoodenBeams(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the lattice and every container built in
    // the loop.
    vx3d::gl::RecordingBackend driver(vx3d::gl::RecordingBackend::Mode::Count);
    const Lattice lattice(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RenderSupportContainer* container = buildContainer(lattice);
        // The timed pass covers adding the tubes, finishing the build and releasing the container;
        // the lattice itself is made once, outside the loop.
        container->finishBuild();
        benchmark::DoNotOptimize(container->getWoodenBeamCount());
        container->release();
    }
    // Reports the real number of beams, 9603 for the argument 10000.
    state.counters["beams"] = static_cast<double>(lattice.tubes.size());
}
BENCHMARK(BM_BuildWoodenBeams)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame: 10k beams, 400 catwalks and 400 round footers all in view.
void BM_DrawSupportsFrame(benchmark::State& state) {
    vx3d::gl::RecordingBackend driver(vx3d::gl::RecordingBackend::Mode::Count);
    const Lattice lattice(10000);
    RenderSupportContainer* container = buildContainer(lattice);
    for (int i = 0; i < 400; ++i) {
        // Column i % 20 and row i / 20 lay the items 3 m apart from -30 to 27 on both axes; i = 45
        // gives column 5, row 2, so x = -15 and z = -24. Each catwalk is 1 m wide and 3 m long, so
        // those of neighbouring rows meet end to end, at y = 8, the height of the second storey.
        const float x = static_cast<float>(i % 20) * 3.0f - 30.0f;
        const float z = static_cast<float>(i / 20) * 3.0f - 30.0f;
        const Vector3 corners[4] = {Vector3(x, 8, z), Vector3(x + 1, 8, z), Vector3(x + 1, 8, z - 3),
                                    Vector3(x, 8, z - 3)};
        container->addWoodenCatwalk(corners, 0);
        FundamentSNode footer(0, 1);
        footer.position = Vector3(x, 0, z);
        container->addFooter(0, &footer, 2, true);
    }
    if (container->catwalkTexture == nullptr) {
        container->catwalkTexture = new vx3d::Texture(2, 128, 128);
    }
    if (container->roundFooterTexture == nullptr) {
        container->roundFooterTexture = new vx3d::Texture(3, 64, 64);
    }
    // Comes after the last beam, catwalk and footer has been added, and before the first draw.
    container->finishBuild();
    SimCamera camera;
    camera.frustum.setPerspective(62.0f, 4.0f / 3.0f, 0.12f, 1300.0f);
    // The view matrix moves the world opposite to the eye, so this puts the eye at (0, 20, 120),
    // looking along -z at a lattice whose nearest row is at z = 46.5.
    vx3d::Matrix4 view = vx3d::Matrix4::makeTranslation(0.0f, -20.0f, -120.0f);
    camera.setViewMatrix(view, true, false);
    for (auto _ : state) {
        container->drawIfVisible(&camera);
    }
    state.counters["glCalls"] = static_cast<double>(driver.totalCalls()) / static_cast<double>(state.iterations());
    container->release();
    // The shared render states go after the container that drew with them, and while the backend
    // still exists.
    vx3d::releaseRenderStatesAndArrays();
}
BENCHMARK(BM_DrawSupportsFrame)->Unit(benchmark::kMillisecond);

// Single and arc supports with their real tube, head and footer geometry, queued into the world.
void BM_BuildConnectorSupports(benchmark::State& state) {
    vx3d::gl::RecordingBackend driver(vx3d::gl::RecordingBackend::Mode::Count);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<RailSCon>> connectors;
    for (int i = 0; i < count; ++i) {
        // Even indices are single supports and odd ones arcs. The timed loop picks the add method
        // by the same parity, so both places must change together.
        connectors.emplace_back(createRailSCon(i % 2 == 0 ? kRailSConSingle : kRailSConArc, 0.5f));
        vx3d::Matrix4 frame = vx3d::Matrix4::makeTranslation(static_cast<float>(i) * 2.0f, 12.0f, 0.0f);
        frame.rotateY(0.3f);
        connectors.back()->setFrame(frame, nullptr);
    }
    for (auto _ : state) {
        // The world container is made afresh for each pass, before any support is added to it.
        vx3d::createSphereContainer();
        auto* container = new RenderSupportContainer(0x3366AAu);
        for (size_t i = 0; i < connectors.size(); ++i) {
            if (i % 2 == 0) {
                container->addSingleSupport(connectors[i].get());
            } else {
                container->addArcSupport(connectors[i].get());
            }
        }
        container->release();
        vx3d::deleteSphereContainer();
        // Emptying the object cache makes the next pass build its geometry again instead of
        // finding it ready. This teardown is inside the timed region.
        vx3d::clearCachedObjects();
        vx3d::releaseRenderStatesAndArrays();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildConnectorSupports)->Arg(200)->Unit(benchmark::kMillisecond);

// A tunnel-like mesh: rings of 24 vertices along z whose seams lie a fraction of the weld
// tolerance apart.
VX3DScene* seamScene(int vertices) {
    // The fixed seed gives every call the same jitter, so the grid weld and the pairwise walk work
    // on identical meshes.
    vx3d::seedRandom(3);
    auto* scene = new VX3DScene;
    auto* mesh = new VX3DMesh;
    mesh->setVertexCount(vertices, false);
    for (int i = 0; i < vertices; ++i) {
        // Dividing by 48 but wrapping at 24 puts two vertices at each ring position: i = 5 and i =
        // 29 both get ring 0 and k = 5. These pairs form the seams to be welded.
        const int ring = i / 48;
        const int k = i % 24;
        const double a = vx3d::kTwoPi * k / 24.0;
        // Steps from -4 to 4 give at most 0.0004 either way, so seam partners differ by no more
        // than 0.0008 per axis, inside the 0.001 tolerance. Other neighbours are about 0.78 m
        // apart on a ring and 1 m between rings, far outside it.
        const float jitter = static_cast<float>(vx3d::randomNumber() % 9 - 4) * 0.0001f;
        mesh->vertices[i].position = Vector3(static_cast<float>(3.0 * std::cos(a)) + jitter,
                                             static_cast<float>(3.0 * std::sin(a)), -static_cast<float>(ring) + jitter);
    }
    scene->addMesh(mesh);
    // Drops the creator's reference; the scene keeps the mesh. The returned scene is the caller's
    // to release.
    mesh->release();
    return scene;
}

void BM_WeldNearbyVertices(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Welding moves the vertices in place, so each pass needs a fresh scene; building and
        // releasing it stay off the clock.
        state.PauseTiming();
        VX3DScene* scene = seamScene(count);
        state.ResumeTiming();
        weldNearbyVertices(*scene, 0.001f);
        state.PauseTiming();
        scene->release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WeldNearbyVertices)->Arg(20000)->Unit(benchmark::kMillisecond);

// The pairwise walk the grid replaces, for comparison.
void BM_WeldPairwise(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        VX3DScene* scene = seamScene(count);
        state.ResumeTiming();
        VX3DMesh& mesh = *scene->meshes[0];
        // Starting j at i + 1 visits each pair once: 20000 vertices make 199,990,000 pairs.
        for (int i = 0; i < mesh.vertexCount; ++i) {
            for (int j = i + 1; j < mesh.vertexCount; ++j) {
                Vector3& a = mesh.vertices[i].position;
                Vector3& b = mesh.vertices[j].position;
                // Skips pairs that already coincide and compares axis by axis, so the tolerance is
                // a box and not a sphere.
                if (!(a == b) && std::fabs(a.x - b.x) <= 0.001f && std::fabs(a.y - b.y) <= 0.001f &&
                    std::fabs(a.z - b.z) <= 0.001f) {
                    // Both ends move to the midpoint: x values 3.0004 and 2.9996 become 3.0. As a
                    // and b are references into the mesh, later comparisons see the moved
                    // positions.
                    a = b = Vector3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
                }
            }
        }
        state.PauseTiming();
        scene->release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// One fixed iteration, since a single pass already makes about 200 million comparisons.
BENCHMARK(BM_WeldPairwise)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

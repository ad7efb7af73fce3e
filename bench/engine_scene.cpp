// Scene-graph benchmarks: world matrices of animated node chains (at a new time and at an
// unchanged one), the whole-mesh edits on a 50k-triangle grid, and joining 100 meshes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DNode.h"
#include "engine/scene/VX3DScene.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

// Node i is the root of a new chain when i is a multiple of this, so the 1000 nodes of the
// benchmarks form 250 chains.
constexpr int kChainDepth = 4;

// A node with two position keys and two rotation keys 0..4000 ms.
VX3DNode* animatedNode(int seed) {
    // The caller owns the reference made here and must release it. The remainders by 7, 5 and 3
    // vary the keys between nodes: seed 9 moves from x = 2 to y = 4 with angle 0.3, and the same
    // set comes back after 105 seeds.
    VX3DNode* node = new VX3DHelperNode;
    node->setPositionKeyCount(2);
    node->positionKeys[0] = {0, static_cast<float>(seed % 7), 0, 0};
    node->positionKeys[1] = {4000, 0, static_cast<float>(seed % 5), 1};
    node->setRotationKeyCount(2);
    for (int i = 0; i < 2; ++i) {
        VX3DNode::RotationKey& key = node->rotationKeys[static_cast<size_t>(i)];
        key.time = static_cast<uint32_t>(4000 * i);
        key.angle = 0.3f + 0.1f * static_cast<float>(seed % 3);
        key.axis.set(0, 0, 1);
        // The quaternion is computed from the angle and axis, so both have to be set before this.
        key.quaternion.setAxisAngle(key.angle, key.axis);
    }
    return node;
}

// count nodes in chains of kChainDepth (each node's parent is the one before it in its
// chain), with one cache per node as a moving object keeps them.
struct NodeChains {
    explicit NodeChains(int count) {
        for (int i = 0; i < count; ++i) {
            VX3DNode* node = animatedNode(i);
            // Must run before the push below, while nodes.back() is still node i - 1; afterwards
            // the node would become its own parent. Nodes 1, 2 and 3 hang below 0, and node 4
            // starts afresh.
            if (i % kChainDepth != 0) {
                node->setParent(nodes.back());
            }
            nodes.push_back(node);
            // caches[i] belongs to nodes[i], so both vectors grow together. The pointer keeps a
            // cache at one address when the vector reallocates.
            caches.push_back(std::make_unique<VX3DNodeMatrixCache>());
        }
    }
    ~NodeChains() {
        for (VX3DNode* node : nodes) {
            node->release();
        }
    }
    std::vector<VX3DNode*> nodes;
    std::vector<std::unique_ptr<VX3DNodeMatrixCache>> caches;
};

void BM_WorldMatrixNewTime(benchmark::State& state) {
    NodeChains chains(static_cast<int>(state.range(0)));
    uint32_t time = 0;
    for (auto _ : state) {
        // Consecutive iterations ask for different times, so a result kept from the last pass does
        // not fit. The modulo lets times run past the last key at 4000 before wrapping, as in 4992
        // to 8.
        time += 16;
        for (size_t i = 0; i < chains.nodes.size(); ++i) {
            benchmark::DoNotOptimize(chains.nodes[i]->getWorldMatrix(time % 5000, *chains.caches[i]));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldMatrixNewTime)->Arg(1000);

void BM_WorldMatrixSameTime(benchmark::State& state) {
    NodeChains chains(static_cast<int>(state.range(0)));
    // Fills each cache for time 1234 before timing starts, so the loop below measures only
    // repeated requests for that time.
    for (size_t i = 0; i < chains.nodes.size(); ++i) {
        chains.nodes[i]->getWorldMatrix(1234, *chains.caches[i]);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < chains.nodes.size(); ++i) {
            benchmark::DoNotOptimize(chains.nodes[i]->getWorldMatrix(1234, *chains.caches[i]));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldMatrixSameTime)->Arg(1000);

// A grid of (side + 1)^2 vertices and 2 side^2 triangles with texture coordinates along it.
VX3DMesh* gridMesh(int side) {
    // The caller releases the mesh. side must be above zero because the texture coordinates divide
    // by it.
    VX3DMesh* mesh = new VX3DMesh;
    const int row = side + 1;
    mesh->setVertexCount(row * row, false);
    for (int y = 0; y < row; ++y) {
        for (int x = 0; x < row; ++x) {
            VX3DMesh::Vertex& v = mesh->vertices[y * row + x];
            v.position.set(static_cast<float>(x), static_cast<float>(y), std::sin(0.1f * x) * 2.0f);
            v.normal.set(0, 0, 1);
            v.texCoord[0] = static_cast<float>(x) / side;
            v.texCoord[1] = static_cast<float>(y) / side;
        }
    }
    VX3DMesh::FaceGroup& group = mesh->firstFaceGroup;
    group.setTriangleCount(2 * side * side, false);
    int t = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Corners of one cell. With side 2 (row 3), the cell x = 1, y = 0 has a = 1, b = 2, c
            // = 4, d = 5 and gives triangles 1 2 5 and 1 5 4. Both run counterclockwise seen from
            // +z, matching the vertex normals.
            const uint32_t a = static_cast<uint32_t>(y * row + x);
            const uint32_t b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(row);
            const uint32_t d = c + 1;
            uint32_t* first = group.triangles[t++].indices;
            first[0] = a;
            first[1] = b;
            first[2] = d;
            uint32_t* second = group.triangles[t++].indices;
            second[0] = a;
            second[1] = d;
            second[2] = c;
        }
    }
    return mesh;
}

constexpr int kGridSide = 158;  // 49 928 triangles

void BM_ComputeTangentSpace(benchmark::State& state) {
    VX3DMesh* mesh = gridMesh(kGridSide);
    for (auto _ : state) {
        mesh->computeTangentSpace();
        benchmark::DoNotOptimize(mesh->tangents.get());
    }
    state.SetItemsProcessed(state.iterations() * mesh->firstFaceGroup.triangleCount);
    mesh->release();
}
BENCHMARK(BM_ComputeTangentSpace)->Unit(benchmark::kMillisecond);

void BM_MeshTransform(benchmark::State& state) {
    VX3DMesh* mesh = gridMesh(kGridSide);
    // The same mesh is transformed again in each iteration, so changes add up; the tiny step keeps
    // the coordinates from drifting quickly.
    Matrix4 m = Matrix4::makeTranslation(0.001f, 0, 0);
    m.rotateZ(0.0001f);
    for (auto _ : state) {
        mesh->transform(m);
        benchmark::DoNotOptimize(mesh->vertices.get());
    }
    state.SetItemsProcessed(state.iterations() * mesh->vertexCount);
    mesh->release();
}
BENCHMARK(BM_MeshTransform)->Unit(benchmark::kMillisecond);

void BM_MergeAllMeshes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Merging alters the scene, so each iteration needs a new one. Building its meshes, 200
        // triangles each, stays out of the measured time.
        state.PauseTiming();
        VX3DScene* scene = new VX3DScene;
        for (int i = 0; i < count; ++i) {
            VX3DMesh* mesh = gridMesh(10);
            scene->addMesh(mesh);
            VX3DMeshNode* node = new VX3DMeshNode(mesh);
            scene->addMeshNode(node);
            // Drops only the local references; from here the scene has to keep the node and mesh
            // alive until its own release.
            node->release();
            mesh->release();
        }
        state.ResumeTiming();
        scene->mergeAllMeshes();
        benchmark::DoNotOptimize(scene->meshes[0]);
        state.PauseTiming();
        scene->release();
        // The timer has to run again before the iteration ends, since the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeAllMeshes)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

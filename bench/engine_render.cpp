// Vertex-array benchmarks: filling an array through the setters and compiling it into its
// packed block, against a plain memory copy of the same bytes. Positions, normals, byte
// colours and one texture-coordinate set (36 bytes a vertex). The buffer-object kind runs on
// the recording backend in counting mode, so the upload is the recorder's copy.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// --- Render states. A frame of 1000 objects sharing 20 materials, as the engine's queue flush
// draws it: every object queues one 36-index block on its material's state for one of ten
// shared arrays, then each state with something queued is applied once. The GL calls are
// counted per kind by the recording backend (counting mode) and reported per frame.

#include <initializer_list>

#include "engine/render/GLStateCache.h"
#include "engine/render/MaterialConversion.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/scene/VX3DMaterial.h"

namespace {

namespace R = vx3d::VX3DRenderer;

constexpr int kObjects = 1000;
constexpr int kMaterials = 20;
constexpr int kSharedArrays = 10;

struct SharedScene {
    SharedScene() {
        VX3DVertexFormat format;
        format.setPositionNormal();
        for (int a = 0; a < kSharedArrays; ++a) {
            auto* array = new VX3DVertexArray(format, 0);
            array->resize(600, false);
            array->compile();
            arrays.push_back(array);
        }
        for (int m = 0; m < kMaterials; ++m) {
            auto* material = new VX3DMaterial;
            material->setShinyColour(0x00102030u + static_cast<uint32_t>(m) * 0x00050301u);
            states.push_back(R::convertMaterialToRenderState(*material, {}, m % 2 == 0));
            material->release();
        }
        for (uint16_t i = 0; i < 36; ++i) {
            block[i] = i;
        }
    }
    ~SharedScene() {
        for (VX3DRenderState* state : states) {
            state->release();
        }
        vx3d::releaseRenderStatesAndArrays();
        for (VX3DVertexArray* array : arrays) {
            array->release();
        }
    }
    void queueFrame() {
        for (int object = 0; object < kObjects; ++object) {
            VX3DRenderState* state = states[static_cast<size_t>((object * 7) % kMaterials)];
            state->listFor(arrays[static_cast<size_t>(object % kSharedArrays)])->addBlock({36, block});
        }
    }
    int32_t flush() {
        R::resetStateCache();
        int32_t drawn = 0;
        for (VX3DRenderState* state : vx3d::getCachedRenderStates()) {
            if (state->hasQueued()) {
                drawn += R::applyRenderState(state, 0);
                state->resetQueues();
            }
        }
        R::resetClientState();
        return drawn;
    }

    std::vector<VX3DVertexArray*> arrays;
    std::vector<VX3DRenderState*> states;
    uint16_t block[36];
};

void BM_RenderStateFrame(benchmark::State& state) {
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    SharedScene scene;
    scene.queueFrame();
    scene.flush();  // the first frame fills the cache
    counting.clear();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.queueFrame();
        benchmark::DoNotOptimize(scene.flush());
        ++frames;
    }
    const auto perFrame = [&](const char* name) {
        return static_cast<double>(counting.count(name)) / static_cast<double>(frames);
    };
    state.counters["glDrawElements"] = perFrame("glDrawElements");
    state.counters["glMaterialfv"] = perFrame("glMaterialfv");
    state.counters["glMateriali"] = perFrame("glMateriali");
    state.counters["glEnable"] = perFrame("glEnable");
    state.counters["glDisable"] = perFrame("glDisable");
    state.counters["glVertexPointer"] = perFrame("glVertexPointer");
    state.counters["calls"] = static_cast<double>(counting.totalCalls()) / static_cast<double>(frames);
}
BENCHMARK(BM_RenderStateFrame);

// applyRenderState alone for a lit, textured state whose every switch is already cached: what
// remains is the program walk, the material comparison and the draw.
void BM_ApplyLitTexturedStateWarm(benchmark::State& state) {
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    RenderStateDesc desc;
    desc.add(RS_LIGHTING_ON);
    desc.add(RS_NORMAL_ARRAY_ON);
    desc.add(RS_MATERIAL);
    const float colours[12] = {0.8f, 0.6f, 0.4f, 1.0f, 0.8f, 0.6f, 0.4f, 1.0f, 0.7f, 0.7f, 0.7f, 1.0f};
    desc.addFloats(colours, 12);
    desc.add(77);
    for (int32_t word : std::initializer_list<int32_t>{RS_NORMALIZE_ON, RS_FIRST_UNIT, RS_TEXCOORD_SET_1,
                                                       RS_ENV_MODULATE, RS_TEXTURE, 1, RS_DRAW, RS_END}) {
        desc.add(word);
    }
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    VX3DRenderState* renderState = vx3d::createRenderState(desc, format, false);
    auto* array = new VX3DVertexArray(format, 0);
    array->resize(36, false);
    array->compile();
    uint16_t block[36] = {};
    renderState->listFor(array)->addBlock({36, block});
    R::resetStateCache();
    R::applyRenderState(renderState, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(R::applyRenderState(renderState, 0));
    }
    R::resetClientState();
    R::resetStateCache();
    renderState->release();
    vx3d::releaseRenderStatesAndArrays();
    array->release();
}
BENCHMARK(BM_ApplyLitTexturedStateWarm);

} // namespace

// Collision: a ray and a segment against a 100k-triangle mesh (a linear scan, the worst case
// behind the bounding-sphere test), with and without alpha textures, and building that mesh.
#include <memory>

#include "engine/render/VX3DCollisionAlphaBitTexture.h"
#include "engine/render/VX3DCollisionMesh.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace {

constexpr int kGrid = 224;  // 2 * 223 * 223 = 99458 triangles

// A grid of side x side points (quads at z = 0 facing +z), as indexed triangles.
VX3DMesh* makeGridMesh(int side = kGrid) {
    auto* mesh = new VX3DMesh();
    mesh->setVertexCount(side * side, false);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            VX3DMesh::Vertex& v = mesh->vertices[y * side + x];
            v.position = vx3d::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
            v.texCoord[0] = static_cast<float>(x);
            v.texCoord[1] = static_cast<float>(y);
            v.normal = vx3d::Vector3(0.0f, 0.0f, 1.0f);
        }
    }
    const int quads = (side - 1) * (side - 1);
    mesh->firstFaceGroup.setTriangleCount(quads * 2, false);
    int t = 0;
    for (int y = 0; y + 1 < side; ++y) {
        for (int x = 0; x + 1 < side; ++x) {
            const uint32_t a = y * side + x;
            const uint32_t faces[2][3] = {{a, a + 1, a + side}, {a + 1, a + side + 1, a + side}};
            for (const auto& f : faces) {
                std::copy(f, f + 3, mesh->firstFaceGroup.triangles[t++].indices);
            }
        }
    }
    return mesh;
}

void BM_BuildCollisionMesh(benchmark::State& state) {
    VX3DScene* scene = new VX3DScene();
    VX3DMesh* mesh = makeGridMesh();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vx3d::buildCollisionMesh(*scene, *mesh, nullptr));
    }
    mesh->release();
    scene->release();
}
BENCHMARK(BM_BuildCollisionMesh)->Unit(benchmark::kMillisecond);

// A ray and a segment that find no hit, so the whole array is scanned: solid, they pass beside
// the grid; with alpha textures on every triangle they go down through a clear texel.
void BM_CollisionScan(benchmark::State& state) {
    const bool segment = state.range(0) != 0;
    const bool alpha = state.range(1) != 0;
    VX3DScene* scene = new VX3DScene();
    VX3DMesh* mesh = makeGridMesh();
    std::unique_ptr<VX3DCollisionMesh> collision = vx3d::buildCollisionMesh(*scene, *mesh, nullptr);
    const uint8_t pixels[4] = {0, 0, 0, 0};
    auto* texture = new VX3DCollisionAlphaBitTexture(1, 1, pixels);
    if (alpha) {
        collision->addObject(texture);
        for (int i = 0; i < collision->getTriangleCount(); ++i) {
            collision->getTriangles()[i].texture = texture;
        }
    }
    // Down onto the grid through clear texels when textured, else just outside it.
    const vx3d::Vector3 origin(alpha ? 10.5f : -5.0f, alpha ? 10.25f : -5.0f, 1.0f);
    const vx3d::Vector3 direction(0.0f, 0.0f, -2.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(segment ? collision->intersectsSegment(origin, direction)
                                         : collision->intersectsRay(origin, direction));
    }
    texture->release();
    collision.reset();
    mesh->release();
    scene->release();
}
BENCHMARK(BM_CollisionScan)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"segment", "alpha"})->Unit(benchmark::kMicrosecond);

} // namespace

// --- The world walk. One renderWorld frame of N drawables in the global container, each
// queueing one 36-index block on one of 50 shared states (ten shared arrays) as render objects
// do; and a transparent pass of 10k triangles queued, sorted farthest first and drawn. GL calls
// go to the counting recording backend.

#include "engine/math/SphereTree.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TransparentQueue.h"

namespace {

class BlockDrawable : public vx3d::SphereTree {
public:
    BlockDrawable(VX3DRenderState::ArrayQueue* list, const uint16_t* block, const vx3d::Vector3& centre)
        : SphereTree(0), list_(list), block_(block) {
        const vx3d::BoundingSphere s(centre, 0.5f);
        setSphere(s);
        ownSphere = s;
        flags |= kOwnGeometry;
    }
    void draw(const vx3d::ViewFrustum&) override { list_->addBlock({36, block_}); }

private:
    VX3DRenderState::ArrayQueue* list_;
    const uint16_t* block_;
};

// The benchmark's own references on its states, then the cache's and the pool's, then its arrays.
void releaseStatesAndArrays(const std::vector<VX3DRenderState*>& states, const std::vector<VX3DVertexArray*>& arrays) {
    R::resetStateCache();
    for (VX3DRenderState* s : states) {
        s->release();
    }
    vx3d::releaseRenderStatesAndArrays();
    for (VX3DVertexArray* array : arrays) {
        array->release();
    }
}

void BM_RenderWorldFrame(benchmark::State& state) {
    constexpr int kStates = 50;
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    vx3d::setRendererCapabilities({});
    vx3d::renderqueue::frameState() = {};
    vx3d::createSphereContainer();
    VX3DVertexFormat format;
    format.setPositionNormal();
    std::vector<VX3DVertexArray*> arrays;
    for (int a = 0; a < kSharedArrays; ++a) {
        auto* array = new VX3DVertexArray(format, 0);
        array->resize(600, false);
        array->compile();
        arrays.push_back(array);
    }
    std::vector<VX3DRenderState*> states;
    for (int m = 0; m < kStates; ++m) {
        auto* material = new VX3DMaterial;
        material->setShinyColour(0x00102030u + static_cast<uint32_t>(m) * 0x00030201u);
        states.push_back(R::convertMaterialToRenderState(*material, {}, m % 2 == 0));
        material->release();
    }
    uint16_t block[36];
    for (uint16_t i = 0; i < 36; ++i) {
        block[i] = i;
    }
    const int drawables = static_cast<int>(state.range(0));
    for (int i = 0; i < drawables; ++i) {
        VX3DRenderState* s = states[static_cast<size_t>((i * 7) % kStates)];
        const vx3d::Vector3 centre(0.05f * static_cast<float>(i % 40) - 1.0f,
                                   0.05f * static_cast<float>((i / 40) % 40) - 1.0f,
                                   -10.0f - static_cast<float>(i % 13));
        auto* drawable = new BlockDrawable(s->listFor(arrays[static_cast<size_t>(i % kSharedArrays)]), block, centre);
        vx3d::addToSphereContainer(drawable);
        drawable->release();
    }
    const vx3d::ViewFrustum camera;
    const int32_t first = vx3d::renderWorld(camera, false);  // inserts the drawables, fills the cache
    if (first != 12 * drawables) {
        state.SkipWithError("the first frame did not draw every drawable");
    }
    counting.clear();
    int64_t frames = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vx3d::renderWorld(camera, false));
        ++frames;
    }
    state.counters["glDrawElements"] =
        static_cast<double>(counting.count("glDrawElements")) / static_cast<double>(frames);
    state.counters["calls"] = static_cast<double>(counting.totalCalls()) / static_cast<double>(frames);
    vx3d::deleteSphereContainer();
    releaseStatesAndArrays(states, arrays);
}
BENCHMARK(BM_RenderWorldFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The queue flushes around objects drawn under their own matrices (two per object, as a ride's
// moving and placed objects cause), with one state holding N queues of sealed arrays (a track's
// connector pieces) beside 50 states of ten queues each: 100 objects, each queueing one block
// on one of the small states. What the flush costs among queues that hold nothing.
void BM_FlushAmongIdleQueues(benchmark::State& state) {
    constexpr int kStates = 50;
    constexpr int kObjects = 100;
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    vx3d::setRendererCapabilities({});
    vx3d::renderqueue::frameState() = {};
    VX3DVertexFormat format;
    format.setPositionNormal();
    std::vector<VX3DVertexArray*> arrays;
    const auto newArray = [&] {
        auto* array = new VX3DVertexArray(format, 0);
        array->resize(40, false);
        array->compile();
        arrays.push_back(array);
        return array;
    };
    std::vector<VX3DRenderState*> states;
    std::vector<VX3DRenderState::ArrayQueue*> queues;
    for (int m = 0; m <= kStates; ++m) {
        auto* material = new VX3DMaterial;
        material->setShinyColour(0x00102030u + static_cast<uint32_t>(m) * 0x00030201u);
        states.push_back(R::convertMaterialToRenderState(*material, {}, false));
        material->release();
        const int64_t count = m == 0 ? state.range(0) : 10;
        for (int64_t q = 0; q < count; ++q) {
            VX3DRenderState::ArrayQueue* queue = states.back()->listFor(newArray());
            if (m > 0) {
                queues.push_back(queue);
            }
        }
    }
    uint16_t block[36];
    for (uint16_t i = 0; i < 36; ++i) {
        block[i] = i;
    }
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (auto _ : state) {
        for (int object = 0; object < kObjects; ++object) {
            vx3d::beginObjectTransform(nullptr, identity, 0);
            queues[static_cast<size_t>(object * 7) % queues.size()]->addBlock({36, block});
            vx3d::endObjectTransform();
        }
    }
    state.counters["glDrawElements"] =
        static_cast<double>(counting.count("glDrawElements")) / static_cast<double>(state.iterations());
    R::resetClientState();
    releaseStatesAndArrays(states, arrays);
}
BENCHMARK(BM_FlushAmongIdleQueues)->Arg(0)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_TransparentPass(benchmark::State& state) {
    constexpr int kTriangles = 10000;
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    vx3d::renderqueue::frameState() = {};
    vx3d::renderqueue::frameState().worldCamera = vx3d::Vector3(0.0f, 0.0f, 0.0f);
    vx3d::renderqueue::frameState().objectCamera = vx3d::Vector3(0.0f, 0.0f, 0.0f);
    RenderStateDesc desc;
    desc.add(RS_DRAW);
    desc.add(RS_END);
    VX3DVertexFormat format;
    format.setPositionNormal();
    VX3DRenderState* glass = vx3d::createRenderState(desc, format, true);
    auto* array = new VX3DVertexArray(format, 0);
    array->resize(3 * kTriangles / 2, false);
    for (int v = 0; v < array->getCount(); ++v) {
        const auto f = static_cast<float>((v * 7919) % 1000);
        array->setPosition(v, vx3d::Vector3(0.01f * f - 5.0f, 0.003f * f, -1.0f - 0.05f * f));
    }
    array->compile();
    std::vector<uint16_t> indices(3 * kTriangles);
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<uint16_t>((i * 31) % static_cast<size_t>(array->getCount()));
    }
    VX3DRenderState::ArrayQueue* list = glass->listFor(array);
    for (auto _ : state) {
        vx3d::queueTransparentIndexedTriangles(list, indices.data(), kTriangles);
        vx3d::drawTransparentPass();
    }
    state.counters["glDrawElements"] =
        static_cast<double>(counting.count("glDrawElements")) / static_cast<double>(state.iterations());
    R::resetClientState();
    R::resetStateCache();
    glass->release();
    array->release();
    vx3d::releaseRenderStatesAndArrays();
    vx3d::releaseTransparentQueue();
}
BENCHMARK(BM_TransparentPass)->Unit(benchmark::kMicrosecond);

} // namespace

// --- Render objects and moving objects. Build: a scenery-like scene of meshes of 2048
// triangles (33 x 33 grids, 40 units apart along x) compiled by VX3DRenderObject::build, with
// and without the search for a pooled array near each mesh (42 units, as the renderers ask).
// Draw: one frame of 10k small render objects queueing their lists (queue appends only, no
// flush). Update: 1000 instances of a three-node animated scene at an unchanged and at a new
// time, bounds refreshed. GL calls go to the counting recording backend.

#include <cfloat>

#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DRenderMovingObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMeshNode.h"

namespace {

constexpr int kSceneryGrid = 33;  // 2 * 32 * 32 = 2048 triangles a mesh

VX3DScene* makeSceneryScene(int meshCount) {
    auto* scene = new VX3DScene();
    for (int i = 0; i < meshCount; ++i) {
        VX3DMesh* mesh = makeGridMesh(kSceneryGrid);
        mesh->transform(vx3d::Matrix4::makeTranslation(40.0f * static_cast<float>(i), 0.0f, 0.0f));
        scene->addMesh(mesh);
        mesh->release();
    }
    return scene;
}

// A renderer on the counting backend for one benchmark.
struct CountingRenderer {
    CountingRenderer() {
        vx3d::setRendererCapabilities({});
        vx3d::renderqueue::frameState() = {};
        R::resetStateCache();
    }
    ~CountingRenderer() {
        vx3d::releaseTransparentQueue();
        R::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
    }
    vx3d::gl::RecordingBackend counting{vx3d::gl::RecordingBackend::Mode::Count};
};

void BM_BuildRenderObject(benchmark::State& state) {
    CountingRenderer renderer;
    const int triangles = static_cast<int>(state.range(0));
    const bool near = state.range(1) != 0;
    const int meshCount = std::max(1, triangles / (2 * (kSceneryGrid - 1) * (kSceneryGrid - 1)));
    VX3DScene* scene = makeSceneryScene(meshCount);
    for (auto _ : state) {
        auto* object = new VX3DRenderObject(false);
        object->build(1, *scene, nullptr, near, near ? 42.0f : FLT_MAX);
        benchmark::DoNotOptimize(object->children.data());
        state.PauseTiming();
        object->release();
        R::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * meshCount * 2 * (kSceneryGrid - 1) * (kSceneryGrid - 1));
    scene->release();
}
BENCHMARK(BM_BuildRenderObject)
    ->ArgsProduct({{10000, 100000, 300000}, {0, 1}})
    ->ArgNames({"triangles", "near"})
    ->Unit(benchmark::kMillisecond);

void BM_DrawRenderObjects(benchmark::State& state) {
    CountingRenderer renderer;
    VX3DScene* scene = makeSceneryScene(0);
    VX3DMesh* mesh = makeGridMesh(4);  // 18 triangles
    std::vector<VX3DRenderObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        auto* object = new VX3DRenderObject(false);
        object->buildFromMesh(1, *scene, *mesh, nullptr);
        objects.push_back(object);
    }
    const vx3d::ViewFrustum camera;
    for (auto _ : state) {
        for (VX3DRenderObject* object : objects) {
            object->draw(camera);
        }
        state.PauseTiming();
        for (VX3DRenderState* s : vx3d::getCachedRenderStates()) {
            s->resetQueues();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
    for (VX3DRenderObject* object : objects) {
        object->release();
    }
    mesh->release();
    scene->release();
}
BENCHMARK(BM_DrawRenderObjects)->Unit(benchmark::kMicrosecond);

// A small animated model: three mesh nodes (a body and two children) with position and
// rotation tracks over a second.
VX3DScene* makeAnimatedScene() {
    auto* scene = new VX3DScene();
    VX3DMesh* mesh = makeGridMesh(4);
    scene->addMesh(mesh);
    VX3DMeshNode* parent = nullptr;
    for (int n = 0; n < 3; ++n) {
        auto* node = new VX3DMeshNode(mesh);
        node->setPositionKeyCount(2);
        node->positionKeys[1] = {1000, 1.0f, 2.0f, 3.0f};
        node->setRotationKeyCount(2);
        for (VX3DNode::RotationKey& key : node->rotationKeys) {
            key.axis = vx3d::Vector3(0.0f, 1.0f, 0.0f);
            key.angle = 0.5f;
            key.quaternion = vx3d::Quaternion(0.0f, 0.247404f, 0.0f, 0.9689124f);  // x, y, z, w
        }
        node->rotationKeys[1].time = 1000;
        if (parent != nullptr) {
            node->setParent(parent);
        }
        scene->addMeshNode(node);
        parent = node;
        node->release();
    }
    mesh->release();
    return scene;
}

void BM_UpdateMovingObjects(benchmark::State& state) {
    CountingRenderer renderer;
    const bool newTime = state.range(0) != 0;
    VX3DScene* scene = makeAnimatedScene();
    auto* shared = new VX3DRenderMovingObject(1, scene);
    std::vector<VX3DRenderMovingObjectInstance*> instances;
    for (int i = 0; i < 1000; ++i) {
        instances.push_back(shared->createInstance());
    }
    int time = 0;
    for (auto _ : state) {
        if (newTime) {
            time = (time + 16) % 1000;
        }
        for (VX3DRenderMovingObjectInstance* instance : instances) {
            for (VX3DMovingNodeObject* nodeObject : instance->nodeObjects) {
                nodeObject->update(time);
            }
            instance->refreshBounds();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(instances.size()));
    for (VX3DRenderMovingObjectInstance* instance : instances) {
        instance->release();
    }
    shared->release();
    scene->release();
}
BENCHMARK(BM_UpdateMovingObjects)->Arg(0)->Arg(1)->ArgName("newTime")->Unit(benchmark::kMicrosecond);

} // namespace

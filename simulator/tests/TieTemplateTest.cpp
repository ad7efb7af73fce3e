/*
 * Checks that a tie model stamped through RenderSegment::addTieFromFile comes out as the triangles
 * of its source mesh, that its prepared template is cached after one read, and that unusable
 * models leave builder and cache empty. Most tests register meshes built in code under file names,
 * and the fixture's reader hands them out and counts its calls; the last test uses a real 3DS
 * file. Builder faces and mesh faces both become sorted lists of text, so comparison ignores
 * emission order but sees winding, normals and duplicates. Cache, readers and file system are
 * global, so the fixture installs the latter two before a test and clears all three afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/core/VX3DRef.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/SceneTo3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/tests/TempFolder.h"
#include "simulator/tests/support/SceneFixtures.h"
#include "simulator/track/RenderSegment.h"
#include "simulator/track/TriMeshCreationTemplate.h"

namespace {

using vx3d::Vector3;

// One corner of a triangle as text (rounded to 1e-4), so triangles compare as strings.
std::string cornerText(const Vector3& p, const Vector3& n) {
    char text[160];
    // Adding 0.0 turns an exact negative zero into a positive one; otherwise -0 and 0 would print
    // differently and equal corners would not match.
    std::snprintf(text, sizeof text, "(%.4f %.4f %.4f | %.4f %.4f %.4f)", p.x + 0.0, p.y + 0.0, p.z + 0.0,
                  n.x + 0.0, n.y + 0.0, n.z + 0.0);
    return text;
}

// A triangle as text, rotated to start at its smallest corner: the winding is kept.
std::string triangleText(std::string a, std::string b, std::string c) {
    // Each pass is one rotation, so at most two are needed: (3 1 2) becomes (1 2 3) after one, (2
    // 3 1) after two. The mirrored (1 3 2) already starts at its smallest and stays as it is, so a
    // flipped triangle gives a different text. Smallest means first in string order, not in
    // numeric order.
    while (!(a <= b && a <= c)) {
        std::swap(a, b);  // (a b c) -> (b a c) -> rotate: (b c a)
        std::swap(b, c);
    }
    return a + b + c;
}

// Every triangle the builder holds (triangles, quads split along their 1-3 diagonal, strips
// with alternating winding), sorted. A template's quad outline s0 s1 s3 s2 comes from the strip
// s0 s1 s2 s3, whose triangles share the edge s1-s2: splitting there gives them back.
std::vector<std::string> builtTriangles(const TriMeshCreationObject& builder) {
    std::vector<std::string> out;
    const auto corner = [&builder](uint32_t i) {
        const VX3DMesh::Vertex& v = builder.vertices[i];
        return cornerText(v.position, v.normal);
    };
    for (const TriMeshFaceList* f = &builder.getFirstFaceList(); f != nullptr; f = f->next.get()) {
        // Written as t + 2 < size rather than t < size - 2, because the unsigned subtraction would
        // wrap around on an empty list. An incomplete triple at the end is ignored.
        for (size_t t = 0; t + 2 < f->triangles.size(); t += 3) {
            out.push_back(triangleText(corner(f->triangles[t]), corner(f->triangles[t + 1]), corner(f->triangles[t + 2])));
        }
        for (size_t q = 0; q + 3 < f->quads.size(); q += 4) {
            const uint32_t* i = f->quads.data() + q;
            // For the outline s0 s1 s3 s2 these two lines give (s0 s1 s2) and (s1 s3 s2). The
            // strip gives (s0 s1 s2) and (s2 s1 s3), which is the second triangle rotated, so the
            // texts agree.
            out.push_back(triangleText(corner(i[0]), corner(i[1]), corner(i[3])));
            out.push_back(triangleText(corner(i[1]), corner(i[2]), corner(i[3])));
        }
        forEachRun(f->strips, [&](int count, const uint32_t* s) {
            for (int j = 2; j < count; ++j) {
                // Every second triangle of a strip runs the other way round, so its first two
                // corners are swapped to keep one winding. A run shorter than three indices gives
                // no triangle.
                out.push_back(j % 2 == 0 ? triangleText(corner(s[j - 2]), corner(s[j - 1]), corner(s[j]))
                                         : triangleText(corner(s[j - 1]), corner(s[j - 2]), corner(s[j])));
            }
        });
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The expected side of the comparison, taken from the mesh's first face group. The offset moves
// positions and leaves normals alone, so it can stand for a translated stamp but not for a rotated
// or scaled one.
std::vector<std::string> meshTriangles(const VX3DMesh& mesh, const Vector3& offset = Vector3()) {
    std::vector<std::string> out;
    const auto corner = [&](uint32_t i) {
        const VX3DMesh::Vertex& v = mesh.vertices[i];
        return cornerText(Vector3::sum(v.position, offset), v.normal);
    };
    for (int t = 0; t < mesh.firstFaceGroup.triangleCount; ++t) {
        const uint32_t* i = mesh.firstFaceGroup.triangles[t].indices;
        // A triangle that points past the vertices is left out, since looking up its corners would
        // read outside the array.
        if (i[0] < static_cast<uint32_t>(mesh.vertexCount) && i[1] < static_cast<uint32_t>(mesh.vertexCount) &&
            i[2] < static_cast<uint32_t>(mesh.vertexCount)) {
            out.push_back(triangleText(corner(i[0]), corner(i[1]), corner(i[2])));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// cornerText prints position and normal, so the builders under test need a format that carries
// both.
VX3DVertexFormat positionsAndNormals() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

// A mesh of the given vertices (position, normal) and triangles.
VX3DMesh* makeMesh(const std::vector<std::pair<Vector3, Vector3>>& vertices, const std::vector<std::array<uint32_t, 3>>& triangles) {
    // The caller owns the returned mesh and gives it up with release() or by passing it on in a
    // scene. Indices are copied unchecked, which lets a test build a deliberately broken mesh.
    auto* mesh = new VX3DMesh;
    mesh->setVertexCount(static_cast<int>(vertices.size()), false);
    for (size_t i = 0; i < vertices.size(); ++i) {
        mesh->vertices[i].position = vertices[i].first;
        mesh->vertices[i].normal = vertices[i].second;
    }
    mesh->firstFaceGroup.setTriangleCount(static_cast<int>(triangles.size()), false);
    for (size_t t = 0; t < triangles.size(); ++t) {
        std::copy(triangles[t].begin(), triangles[t].end(), mesh->firstFaceGroup.triangles[t].indices);
    }
    return mesh;
}

// A box of flat faces: four vertices a face with its outward normal, two triangles a face.
VX3DMesh* makeBox() {
    std::vector<std::pair<Vector3, Vector3>> v;
    std::vector<std::array<uint32_t, 3>> t;
    const float h = 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face, chosen so that (u x w) points along n.
        const Vector3 u = n.x != 0 ? Vector3(0, 1, 0) : n.y != 0 ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
        Vector3 w;
        // With n = (1, 0, 0) and u = (0, 1, 0), w is (0, 0, 1) and u x w is n again. The corners
        // below go round from u towards w, so both triangles of a face wind counter-clockwise seen
        // from outside.
        vx3d::crossProduct(n, u, w);
        const auto corner = [&](float a, float b) {
            // For that face, a = b = -1 gives (0.5, -0.5, -0.5). Each coordinate of a corner is
            // +0.5 or -0.5, so the 24 vertices lie on only 8 distinct positions.
            return Vector3(h * (n.x + a * u.x + b * w.x), h * (n.y + a * u.y + b * w.y), h * (n.z + a * u.z + b * w.z));
        };
        const auto first = static_cast<uint32_t>(v.size());
        for (auto [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            v.push_back({corner(a, b), n});
        }
        t.push_back({first, first + 1, first + 2});
        t.push_back({first, first + 2, first + 3});
    }
    return makeMesh(v, t);
}

// A smooth fan around an apex: shared vertices with per-vertex normals, so no face is flat.
VX3DMesh* makeSmoothFan(int sides) {
    std::vector<std::pair<Vector3, Vector3>> v = {{Vector3(0, 1, 0), Vector3(0, 1, 0)}};
    std::vector<std::array<uint32_t, 3>> t;
    for (int i = 0; i < sides; ++i) {
        const double a = 6.283185307179586 * i / sides;
        // The minus sign on z makes the rim run so that apex, rim point and next rim point wind
        // counter-clockwise seen from outside; with a plus sign the faces would look inwards.
        const Vector3 p(static_cast<float>(std::cos(a)), 0.0f, static_cast<float>(-std::sin(a)));
        Vector3 n(p.x, 0.7f, p.z);
        n.normalize();
        v.push_back({p, n});
        // The remainder closes the fan: with 7 sides the last triangle is {0, 7, 1}, back to the
        // first rim vertex.
        t.push_back({0, static_cast<uint32_t>(1 + i), static_cast<uint32_t>(1 + (i + 1) % sides)});
    }
    return makeMesh(v, t);
}

// A bent quad (two triangles sharing an edge, one normal per vertex) and a lone triangle.
VX3DMesh* makeBentQuadAndTriangle() {
    // The fourth corner is raised to z = 1, so the four corners are not in one plane, and the
    // normals differ across the quad. The second triangle runs along the shared edge from 2 to 1,
    // against the first one's 1 to 2, which keeps the winding consistent.
    return makeMesh({{Vector3(0, 0, 0), Vector3(0, 0, 1)},
                     {Vector3(1, 0, 0), Vector3(0, 0, 1)},
                     {Vector3(0, 1, 0), Vector3(0.6f, 0, 0.8f)},
                     {Vector3(1, 1, 1), Vector3(0.6f, 0, 0.8f)},
                     {Vector3(5, 0, 0), Vector3(1, 0, 0)},
                     {Vector3(5, 1, 0), Vector3(0, 1, 0)},
                     {Vector3(5, 0, 1), Vector3(0, 0, 1)}},
                    {{0, 1, 2}, {2, 1, 3}, {4, 5, 6}});
}

// Tie models served from a temporary folder: a file must exist for loadModel to open it, and
// the scene reader (counted) builds the scene that the test registered for the path.
class TieTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        // Mounting has to come before the move below, which leaves the local pointer empty.
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        vx3d::setFileSystemManager(std::move(files));
        vx3d::setModelReader(vx3d::ModelFormat::Scene,
                             [this](vx3d::File&, const vx3d::ModelReadRequest& request, std::string&) -> VX3DScene* {
                                 // Counted before the lookup, so a read of a path without a
                                 // registered scene counts too.
                                 ++reads[request.path];
                                 const auto model = models.find(request.path);
                                 return model != models.end() ? model->second() : nullptr;
                             });
    }
    void TearDown() override {
        // A template left behind would serve a later test that uses the same file name: "box.vxm"
        // appears in two tests, and the read count expected as 1 would then be 0.
        vx3d::clearCachedObjects();
        // The reader captured the fixture's this pointer, so it must not stay registered after the
        // fixture is destroyed.
        vx3d::clearModelReaders();
        vx3d::setFileSystemManager(nullptr);
    }

    // The file exists and reads as a scene of the meshes that make() returns (each placed by a
    // node of its own).
    void addModel(const std::string& name, std::function<std::vector<VX3DMesh*>()> make) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a stamp opens it. Its text is never looked at, because the fixture's reader ignores the
        // file it is given.
        std::ofstream(folder.path / name) << "model";
        // The maker runs again on each read, so every read gets a new scene with new meshes.
        models[name] = [make]() {
            auto* scene = new VX3DScene;
            for (VX3DMesh* mesh : make()) {
                scene_fixtures::addPlacedMesh(*scene, mesh, Vector3());
            }
            return scene;
        };
    }

    TempFolder folder{"tie_templates"};
    std::map<std::string, std::function<VX3DScene*()>> models;
    // Calls of the fixture's reader by path. Looking up a path that was never read inserts 0, so a
    // test can expect zero directly.
    std::map<std::string, int> reads;
};

// Each stamp goes into a new builder, so the first one shows the freshly prepared template and the
// later ones the cached one. The reference mesh comes from a separate call of the same maker and
// is never touched by the stamping.
TEST_F(TieTemplateTest, StampingReproducesTheModelsTrianglesWithCornersNormalsAndWinding) {
    struct Case {
        const char* name;
        VX3DMesh* (*make)();
    };
    const Case cases[] = {
        {"box.vxm", makeBox},
        {"fan.vxm", [] { return makeSmoothFan(7); }},
        {"bent.vxm", makeBentQuadAndTriangle},
    };
    for (const Case& c : cases) {
        addModel(c.name, [&c] { return std::vector<VX3DMesh*>{c.make()}; });
        VX3DMesh* reference = c.make();
        const std::vector<std::string> expected = meshTriangles(*reference);
        for (int stamp = 0; stamp < 3; ++stamp) {
            TriMeshCreationObject builder(positionsAndNormals());
            RenderSegment::addTieFromFile(builder, c.name);
            EXPECT_EQ(builtTriangles(builder), expected) << c.name << ", stamp " << stamp;
        }
        // Stamped at the builder's current transform.
        TriMeshCreationObject moved(positionsAndNormals());
        // The matrix must be set before the stamp, as it acts on what is added afterwards. A pure
        // translation keeps the normals, which is what meshTriangles assumes for its offset.
        moved.multMatrix(vx3d::Matrix4::makeTranslation(2.0f, 0.0f, -3.0f));
        RenderSegment::addTieFromFile(moved, c.name);
        EXPECT_EQ(builtTriangles(moved), meshTriangles(*reference, Vector3(2.0f, 0.0f, -3.0f))) << c.name;
        reference->release();
        // Four stamps have been made by now, three plain and one moved, against a single read.
        EXPECT_EQ(reads[c.name], 1) << c.name << ": later stamps open no file";
    }
}

TEST_F(TieTemplateTest, AFlatConvexQuadIsStampedAsOneQuadAndBentOnesAsTriangles) {
    addModel("box.vxm", [] { return std::vector<VX3DMesh*>{makeBox()}; });
    addModel("bent.vxm", [] { return std::vector<VX3DMesh*>{makeBentQuadAndTriangle()}; });
    TriMeshCreationObject box(positionsAndNormals());
    RenderSegment::addTieFromFile(box, "box.vxm");
    // Six faces of four indices each; the box's twelve triangles have been paired back into quads,
    // and none is left over as a triangle.
    EXPECT_EQ(box.getFirstFaceList().quads.size(), 6u * 4u);
    EXPECT_TRUE(box.getFirstFaceList().triangles.empty());
    EXPECT_EQ(box.vertices.size(), 24u);

    VX3DObject* cached = vx3d::findCachedObject(tieTemplateKey("box.vxm"));
    // The cast gives null if the key holds another type, so the assertion also checks what kind of
    // object was cached.
    auto* prepared = dynamic_cast<TriMeshCreationTemplate*>(cached);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->quads.getCount(), 6);
    EXPECT_EQ(prepared->positions.size(), 8u) << "corners shared by three faces are one position";
    EXPECT_EQ(prepared->normals.size(), 6u);
    // Gives back the reference taken by the lookup. prepared points at the same object and is not
    // used after this.
    cached->release();

    TriMeshCreationObject bent(positionsAndNormals());
    RenderSegment::addTieFromFile(bent, "bent.vxm");
    EXPECT_TRUE(bent.getFirstFaceList().quads.empty());
    // The bent quad's two triangles stay separate and the lone one joins them: 3 triangles, 9
    // indices.
    EXPECT_EQ(bent.getFirstFaceList().triangles.size(), 3u * 3u);
}

TEST_F(TieTemplateTest, NearlyEqualNormalsShareOneEntryAndTheOrderImprovesWithEveryStamp) {
    // Alternating faces of two normals: records reordered so equal normals follow each other.
    std::vector<std::pair<Vector3, Vector3>> vertices;
    std::vector<std::array<uint32_t, 3>> triangles;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n = i % 2 == 0 ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        // The shift of 0.000004 is below the four decimals that cornerText prints, so the texts
        // are the same whether or not the template merges the two normals. Only the count of
        // normals below shows the merging.
        const Vector3 nearly(n.x + 0.000004f, n.y, n.z);
        const auto first = static_cast<uint32_t>(vertices.size());
        // Faces are 3 apart and 1 wide, so no two of them share a corner.
        const float x = 3.0f * i;
        vertices.push_back({Vector3(x, 0, 0), n});
        vertices.push_back({Vector3(x + 1, 0, 0), nearly});
        vertices.push_back({Vector3(x, 1, 0), n});
        triangles.push_back({first, first + 1, first + 2});
    }
    addModel("alternating.vxm", [=] { return std::vector<VX3DMesh*>{makeMesh(vertices, triangles)}; });
    TriMeshCreationObject first(positionsAndNormals());
    RenderSegment::addTieFromFile(first, "alternating.vxm");
    VX3DObject* cached = vx3d::findCachedObject(tieTemplateKey("alternating.vxm"));
    auto* prepared = dynamic_cast<TriMeshCreationTemplate*>(cached);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->normals.size(), 2u);
    std::vector<int> order;
    for (int r = 0; r < prepared->triangles.getCount(); ++r) {
        // Value 3 of a record is read here as the face's normal entry. The model's faces alternate
        // 0 1 0 1 0 1, and the prepared records must come out grouped.
        order.push_back(prepared->triangles[r].values[3]);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    cached->release();
    TriMeshCreationObject second(positionsAndNormals());
    RenderSegment::addTieFromFile(second, "alternating.vxm");
    // Reordering may change the sequence of faces but not the set of triangles, and both lists are
    // sorted before they are compared.
    EXPECT_EQ(builtTriangles(first), builtTriangles(second));
}

// One builder takes all the failing stamps, so a single check at the end shows that none of them
// added a vertex.
TEST_F(TieTemplateTest, AModelThatGivesNoTemplateStampsNothingAndIsTriedAgain) {
    TriMeshCreationObject builder(positionsAndNormals());
    RenderSegment::addTieFromFile(builder, "missing.vxm");  // no such file
    addModel("empty.vxm", [] { return std::vector<VX3DMesh*>{}; });
    RenderSegment::addTieFromFile(builder, "empty.vxm");
    RenderSegment::addTieFromFile(builder, "empty.vxm");
    EXPECT_EQ(reads["empty.vxm"], 2) << "nothing cached: read again";
    // One vertex with a triangle 0 1 2: indices 1 and 2 lie outside the mesh.
    addModel("bad.vxm", [] { return std::vector<VX3DMesh*>{makeMesh({{Vector3(), Vector3(0, 0, 1)}}, {{0, 1, 2}})}; });
    RenderSegment::addTieFromFile(builder, "bad.vxm");  // indices outside the mesh give no strips
    EXPECT_TRUE(builder.vertices.empty());
    // A failure must not be remembered, or the file that appears below would never be read.
    EXPECT_EQ(vx3d::getCachedObjectCount(), 0);

    addModel("missing.vxm", [] { return std::vector<VX3DMesh*>{makeBox()}; });
    RenderSegment::addTieFromFile(builder, "missing.vxm");
    EXPECT_EQ(builder.vertices.size(), 24u) << "the file that appeared is read now";
}

TEST_F(TieTemplateTest, TwoMeshesAreJoinedAndAForeignCacheEntryStampsNothing) {
    addModel("two.vxm", [] { return std::vector<VX3DMesh*>{makeBox(), makeSmoothFan(5)}; });
    TriMeshCreationObject joined(positionsAndNormals());
    RenderSegment::addTieFromFile(joined, "two.vxm");
    VX3DMesh* box = makeBox();
    VX3DMesh* fan = makeSmoothFan(5);
    std::vector<std::string> expected = meshTriangles(*box);
    const std::vector<std::string> fanTriangles = meshTriangles(*fan);
    expected.insert(expected.end(), fanTriangles.begin(), fanTriangles.end());
    // Two sorted lists put end to end are not sorted as a whole, while builtTriangles sorts the 12
    // box and 5 fan triangles together.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(builtTriangles(joined), expected);
    box->release();
    fan->release();

    addModel("taken.vxm", [] { return std::vector<VX3DMesh*>{makeBox()}; });
    auto* foreign = new VX3DMesh;
    vx3d::addCachedObject(tieTemplateKey("taken.vxm"), foreign);
    // The test drops its own reference; the entry stays in the cache and occupies the key.
    foreign->release();
    TriMeshCreationObject builder(positionsAndNormals());
    RenderSegment::addTieFromFile(builder, "taken.vxm");
    EXPECT_TRUE(builder.vertices.empty());
    // The occupied key is enough to stop the stamp: the model is registered and its file exists,
    // yet it is not read.
    EXPECT_EQ(reads["taken.vxm"], 0);
}

// A box tie written as a 3DS file and read back through the registered 3DS reader: stamped
// from the file once, then from the cached template after the file is gone.
TEST_F(TieTemplateTest, ARealTieModelIsReadOnceFromItsFile) {
    vx3d::registerModelImporters();
    {
        vx3d::VX3DRef<VX3DScene> box(new VX3DScene);
        // The reference holder keeps the scene from here on, so the one from new is dropped and
        // the scene goes away at the end of the block.
        box->release();
        auto* material = new VX3DMaterial;
        material->setName("TIE");
        box->addMaterial(material);
        VX3DMesh* mesh = makeBox();
        for (int t = 0; t < mesh->firstFaceGroup.triangleCount; ++t) {
            mesh->firstFaceGroup.triangles[t].setMaterial(material);
        }
        // Released only after the last triangle has been given the material, since the loop above
        // still uses the local pointer.
        material->release();
        scene_fixtures::addPlacedMesh(*box.get(), mesh, Vector3());
        const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*box.get(), 1.0f));
        ASSERT_FALSE(bytes.empty());
        // Binary mode keeps the bytes from being changed by newline translation on platforms that
        // do it.
        std::ofstream(folder.path / "tie.3ds", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TriMeshCreationObject first(positionsAndNormals());
    RenderSegment::addTieFromFile(first, "tie.3ds");
    // With the file gone, the second stamp can only come from the cached template. The fixture's
    // read counter is no help here, because this file goes through the registered importer.
    std::filesystem::remove(folder.path / "tie.3ds");
    TriMeshCreationObject second(positionsAndNormals());
    RenderSegment::addTieFromFile(second, "tie.3ds");
    // Six faces of two triangles. Without this count, two empty stamps would also pass the
    // comparison below.
    EXPECT_EQ(builtTriangles(first).size(), 12u);
    EXPECT_EQ(builtTriangles(second), builtTriangles(first));
    // The box's corners come back (in the model's own axes) and its faces stay flat quads.
    EXPECT_EQ(first.getFirstFaceList().quads.size(), 6u * 4u);
    for (const VX3DMesh::Vertex& v : first.vertices) {
        EXPECT_NEAR(std::fabs(v.position.x), 0.5f, 1e-4f);
        EXPECT_NEAR(std::fabs(v.position.y), 0.5f, 1e-4f);
        EXPECT_NEAR(std::fabs(v.position.z), 0.5f, 1e-4f);
    }
}

} // namespace

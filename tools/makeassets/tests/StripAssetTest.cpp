// The generated tie and car models strip as the ride strips them: every triangle once with its
// winding, and the same strips (so the same average length) as the plain exhaustive search.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/files/ModelLoader.h"
#include "engine/import/tests/MountedModelData.h"
#include "engine/render/TriangleStrips.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/StyleTable.h"
#include "model/train/Train.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgramFolder = test_folders::programFolder();
// The plain search is quadratic or worse: bigger meshes are only checked for validity.
constexpr size_t kLargestComparedMesh = 2500;

using Triangles = std::vector<StripInputTriangle>;
using Strips = std::vector<std::vector<int32_t>>;

// Triangles and strips of a mesh's first face group, as the ride's model elements read them.
Triangles meshTriangles(const VX3DMesh& mesh) {
    // Gathers the loose triangles first and then those unrolled from the group's strips, so that a
    // mesh stored either way gives one flat list. The last field is 0 throughout.
    Triangles out;
    const VX3DMesh::FaceGroup& faces = mesh.firstFaceGroup;
    for (int t = 0; t < faces.triangleCount; ++t) {
        const uint32_t* i = faces.triangles[static_cast<size_t>(t)].indices;
        out.push_back({static_cast<int32_t>(i[0]), static_cast<int32_t>(i[1]), static_cast<int32_t>(i[2]), 0});
    }
    for (const VX3DMesh::Strip* strip = faces.strips; strip != nullptr; strip = strip->next) {
        const uint32_t* s = strip->indices.get();
        // A strip of n indices holds n - 2 triangles; one with fewer than 3 adds nothing.
        for (int j = 2; j < strip->count; ++j) {
            const auto a = static_cast<int32_t>(s[j - 2]), b = static_cast<int32_t>(s[j - 1]), c = static_cast<int32_t>(s[j]);
            // Every second triangle of a strip runs the other way round, so its corners are
            // reversed to keep the winding. The strip 0, 1, 2, 3 gives (0, 1, 2) and then (3, 2,
            // 1).
            out.push_back(j % 2 == 0 ? StripInputTriangle{a, b, c, 0} : StripInputTriangle{c, b, a, 0});
        }
    }
    return out;
}

// Takes over the list: the indices are copied out before it is freed, so the caller must not use
// the pointer afterwards.
Strips stripsOf(TriangleStripList* list) {
    Strips out;
    for (const auto& strip : list->strips) out.push_back(strip->indices);
    freeTriangleStrips(list);
    return out;
}

// Rotated to begin at the smallest index, so that one triangle with one winding compares equal.
std::tuple<int32_t, int32_t, int32_t> canonical(int32_t a, int32_t b, int32_t c) {
    // Only rotates, never swaps: (5, 2, 7) becomes (2, 7, 5) and (5, 7, 2) becomes (2, 5, 7), so
    // the two windings of one triangle stay different. The uneven comparisons settle ties, such as
    // (3, 1, 1) becoming (1, 1, 3).
    if (b < a && b <= c) return {b, c, a};
    if (c < a && c < b) return {c, a, b};
    return {a, b, c};
}

// Compares multisets, so a triangle that occurs twice in the input must also occur twice in the
// strips. The order of the strips does not matter here.
void expectEveryTriangleOnce(const Triangles& input, const Strips& strips, const std::string& what) {
    std::multiset<std::tuple<int32_t, int32_t, int32_t>> expected, actual;
    for (const StripInputTriangle& t : input) expected.insert(canonical(t.i0, t.i1, t.i2));
    for (const auto& s : strips) {
        for (size_t j = 2; j < s.size(); ++j) {
            // Odd triangles swap their first two corners. For the strip 0, 1, 2, 3 that gives (2,
            // 1, 3), the same cycle as the (3, 2, 1) that meshTriangles writes; both become (1, 3,
            // 2).
            actual.insert(j % 2 == 0 ? canonical(s[j - 2], s[j - 1], s[j]) : canonical(s[j - 1], s[j - 2], s[j]));
        }
    }
    EXPECT_EQ(actual, expected) << what << ": a triangle lost, doubled or turned over";
}

// GoogleTest builds a new fixture for each test, so the counters start at zero and cover only the
// models that test passed to checkModel.
class StripAssets : public ::testing::Test {
protected:
    void SetUp() override {
        data.emplace(kProgramFolder);
        ASSERT_TRUE(data->isMounted());
    }
    void TearDown() override { data.reset(); }

    // Strips every mesh of the model both ways; counts what was compared.
    void checkModel(const std::string& path, bool merged) {
        VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
        ASSERT_NE(scene, nullptr) << path;
        // Merging turns the whole model into a single strip input; without it each mesh is
        // stripped by itself.
        if (merged) scene->mergeAllMeshes();
        for (size_t m = 0; m < scene->meshes.size(); ++m) {
            const Triangles input = meshTriangles(*scene->meshes[m]);
            const std::string what = path + " mesh " + std::to_string(m);
            const Strips strips = stripsOf(buildTriangleStrips(input));
            expectEveryTriangleOnce(input, strips, what);
            // The validity check above has already run for every size. This limit only spares
            // large meshes the slow search, and they are then missing from both counters.
            if (input.size() <= kLargestComparedMesh) {
                // Demands equality down to the order of the strips and of the indices in them, not
                // merely the same triangles.
                EXPECT_EQ(strips, stripsOf(buildTriangleStripsExhaustive(input))) << what;
                ++comparedMeshes;
                comparedTriangles += input.size();
            }
        }
        // Gives back the scene that loadModel returned; the meshes may not be used after this.
        scene->release();
    }

    std::optional<vx3d::test::MountedModelData> data;
    size_t comparedMeshes = 0;
    size_t comparedTriangles = 0;
};

TEST_F(StripAssets, TieModelsStripAsThePlainSearchStripsThem) {
    std::set<std::string> ties;
    for (const auto& entry : fs::recursive_directory_iterator(kProgramFolder / "update16")) {
        const std::string name = entry.path().filename().string();
        // Both matches are case-sensitive: the extension must be in capitals and "tie" in small
        // letters.
        if (entry.path().extension() == ".3DS" && name.find("tie") != std::string::npos) {
            // Stored relative to the program folder with forward slashes, since checkModel looks
            // the name up through the mount.
            ties.insert(fs::relative(entry.path(), kProgramFolder).generic_string());
        }
    }
    ASSERT_GE(ties.size(), 20u);
    for (const std::string& tie : ties) checkModel(tie, true);
    // Holds only if each tie merges into exactly one mesh and that mesh stays within the
    // comparison limit. A larger tie model would fail here even with valid strips.
    EXPECT_EQ(comparedMeshes, ties.size());
}

TEST_F(StripAssets, CarModelsStripAsThePlainSearchStripsThem) {
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    std::set<std::string> models;
    for (int i = 0; i < count; ++i) {
        const auto style = createCoasterStyle(static_cast<unsigned>(records[i].id), false);
        if (style == nullptr) continue;
        const std::unique_ptr<Train> train(style->buildTrain(0, style->getDefaultCarCount(), false));
        const int n = train->getCarCount();
        // The set drops models that several cars or styles share, so each is stripped once.
        for (int j = 0; j < n; ++j) models.insert(style->getCarModel(j, n));
    }
    ASSERT_GE(models.size(), 10u);
    for (const std::string& model : models) checkModel(model, false);
    // Large meshes are not counted, so this makes sure that enough were really compared: on
    // average at least one per model.
    EXPECT_GE(comparedMeshes, models.size());
}

} // namespace

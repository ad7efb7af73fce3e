// The generated progressive meshes have real detail levels: every ".vxpm" of the data tree
// loads with at least three distance settings over its collapses, and an instance drawn from
// further away sends fewer triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/NormalFile.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/tests/support/TestFolders.h"
#include "tools/makeassets/DetailLevels.h"

namespace {

namespace fs = std::filesystem;
using vx3d::VX3DRef;

std::vector<fs::path> generatedProgMeshes() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(test_folders::programFolder())) {
        std::string extension = entry.path().extension().string();
        // Lower-cased so that ".VXPM" is found too. The unsigned char parameter matters because
        // tolower is undefined for negative values.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && extension == ".vxpm") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the files run in the same order each
    // time.
    std::sort(files.begin(), files.end());
    return files;
}

// What the hierarchy walk draws of an instance seen from `distance` metres away.
int drawnTriangles(VX3DProgMeshInstance& instance, float distance) {
    // The camera is moved along x from the centre of the bounding sphere, so the distance counts
    // from the centre and not from the surface.
    vx3d::ViewFrustum camera;
    camera.cameraPosition = instance.sphere.centre;
    camera.cameraPosition.x += distance;
    // The triangle counter keeps running across draws, so the result is the difference around this
    // one. The node objects are drawn separately and must lie inside the same span.
    const int32_t before = vx3d::getFrameTriangleCount();
    instance.draw(camera);
    for (VX3DMovingNodeObject* nodeObject : instance.nodeObjects) {
        nodeObject->draw(camera);
    }
    return vx3d::getFrameTriangleCount() - before;
}

class GeneratedDetailLevels : public vx3d::test::RendererFixture {};

} // namespace

TEST_F(GeneratedDetailLevels, EveryProgressiveMeshLoadsWithThreeLevelsAndDrawsFewerTrianglesFarAway) {
    const std::vector<fs::path> files = generatedProgMeshes();
    // Guards against a missing or nearly empty data tree, for which the loop would pass without
    // checking much.
    ASSERT_GT(files.size(), 20u);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
        // Drops the creator's reference after the VX3DRef has taken its own; releasing first could
        // destroy the object. The instance below follows the same order.
        object->release();
        auto file = vx3d::createNormalFile(path.string());
        ASSERT_TRUE(object->load(*file, nullptr, nullptr));
        std::vector<int> levels;
        for (const ProgMeshDistSetting& setting : object->settings) {
            if (setting.enabled) {
                levels.push_back(setting.level);
            }
        }
        ASSERT_GE(levels.size(), 3u);
        // Sorted and without equal neighbours means strictly increasing: 0, 5, 5 fails the second
        // part and 5, 0, 9 the first.
        EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()) &&
                    std::adjacent_find(levels.begin(), levels.end()) == levels.end());
        // The last level is the largest when the order check holds. It may equal the number of
        // collapses, which is the coarsest mesh.
        EXPECT_LE(static_cast<size_t>(levels.back()), object->collapses.size());

        VX3DRef<VX3DProgMeshInstance> instance(object->createInstance());
        instance->release();
        const int near = drawnTriangles(*instance.get(), 0.5f);
        const int middle = drawnTriangles(*instance.get(), makeassets::kHalfDetailDistance);
        const int far = drawnTriangles(*instance.get(), 3.0f * makeassets::kFifthDetailDistance);
        EXPECT_GT(near, middle);
        EXPECT_GT(middle, far);
        // Integer arithmetic with a tenth of slack: for near = 1000, middle may be at most 550.
        EXPECT_LE(2 * middle, near + near / 10) << "about half at the half distance";
        // The 3 allows one triangle over a third, which matters for small models: for near = 12,
        // far may be 5 instead of 4.
        EXPECT_LE(3 * far, near + 3) << "a third or less (a fifth where the shapes allow) far away";
    }
}

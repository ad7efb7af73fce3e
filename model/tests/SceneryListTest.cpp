/*
 * Exercises the list that holds a document's scenery objects and scene object instances in two
 * separately indexed sequences, with custom vertices beside them. Adding returns the new index, or
 * -1 for null; removing closes the gap, so later indices move down by one. Swap and clear cover
 * the custom vertices too.
 */
#include <gtest/gtest.h>

#include "model/document/SceneryList.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"

using vx3d::Vector3;

namespace {

SceneObjectInstance* instance(const char* name) {
    return new SceneObjectInstance(Vector3(), name, "object", 1.0f, Vector3());
}

} // namespace

TEST(SceneryList, AddRemoveAndCheckedAccessKeepTheOrder) {
    SceneryList list;
    EXPECT_EQ(list.addScenery(nullptr), -1);
    EXPECT_EQ(list.addSceneObjectInstance(nullptr), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.addScenery(new SceneryObject(Vector3(static_cast<float>(i), 0.0f, 0.0f), i)), i);
    }
    EXPECT_EQ(list.addSceneObjectInstance(instance("a")), 0);
    EXPECT_EQ(list.addSceneObjectInstance(instance("b")), 1);

    struct Case { int index; bool scenery; bool instance; };
    // Three scenery objects against two instances make index 2 valid for one sequence only; the
    // checked getters answer null for -1 and for an index past the end.
    const Case cases[] = {{-1, false, false}, {0, true, true}, {1, true, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.getSceneryChecked(c.index) != nullptr, c.scenery) << c.index;
        EXPECT_EQ(list.getSceneObjectInstanceChecked(c.index) != nullptr, c.instance) << c.index;
    }

    EXPECT_FALSE(list.removeScenery(3));
    EXPECT_FALSE(list.removeSceneObject(-1));
    ASSERT_TRUE(list.removeScenery(1));
    ASSERT_EQ(list.getSceneryCount(), 2);
    // Each object's x equals its first index, so x = 2 at index 1 proves that the last object
    // moved down.
    EXPECT_EQ(list.getScenery(1)->position.x, 2.0f) << "the gap closes";
    ASSERT_TRUE(list.removeSceneObject(0));
    EXPECT_EQ(list.getSceneObjectInstanceCount(), 1);
}

TEST(SceneryList, SwapAndClearTakeTheCustomVerticesAlong) {
    SceneryList a;
    SceneryList b;
    a.addScenery(new SceneryObject(Vector3(), 1));
    a.customVertices().push_back(Vector3(1.0f, 2.0f, 3.0f));
    b.addSceneObjectInstance(instance("b"));
    // Everything changes sides: a is left with b's instance and b gets the scenery and the vertex.
    a.swap(b);
    EXPECT_EQ(a.getSceneryCount(), 0);
    EXPECT_EQ(a.getSceneObjectInstanceCount(), 1);
    EXPECT_TRUE(a.customVertices().empty());
    ASSERT_EQ(b.customVertices().size(), 1u);
    EXPECT_EQ(b.customVertices()[0].z, 3.0f);
    b.clear();
    EXPECT_EQ(b.getSceneryCount(), 0);
    EXPECT_TRUE(b.customVertices().empty());
}

/*
 * Tests the shared list of game objects: registering takes a reference, an update calls the
 * objects in the order they were registered, and clearing drops the references and sets the frame
 * time back to 0. RecordingObject writes its id into a vector the test owns, which shows the order
 * of the calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObjects.h"
#include "engine/core/VX3DGameObject.h"

using namespace vx3d;

namespace {

class RecordingObject : public VX3DGameObject {
public:
    RecordingObject(int id, std::vector<int>& order) : id(id), order(order) {}
    void update(float frameTime, int time) override {
        order.push_back(id);
        lastFrameTime = frameTime;
        lastTime = time;
    }
    int id;
    // Held by reference, so the test's vector must outlive every object that writes to it.
    std::vector<int>& order;
    float lastFrameTime = 0.0f;
    int lastTime = 0;
};

TEST(GameObjects, UpdatesEveryObjectInRegistrationOrder) {
    std::vector<int> order;
    auto* a = new RecordingObject(1, order);
    auto* b = new RecordingObject(2, order);
    // Registered against the order of creation and of the ids, so the expected {2, 1} can come
    // only from registration.
    registerGameObject(b);
    registerGameObject(a);
    // One reference from new and one from the list. After the two releases the list alone keeps
    // the objects alive, and a and b may be read until it is cleared.
    EXPECT_EQ(a->refCount, 2);
    a->release();
    b->release();

    // The time comes first here, while update receives the frame time first.
    updateGameObjects(1234, 0.02f);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(a->lastTime, 1234);
    EXPECT_FLOAT_EQ(a->lastFrameTime, 0.02f);
    EXPECT_FLOAT_EQ(getFrameTime(), 0.02f);

    clearGameObjects();  // releases the list's references: both are deleted
    EXPECT_EQ(getGameObjectCount(), 0);
    EXPECT_EQ(getFrameTime(), 0.0f);
}

TEST(GameObjects, AnEmptyListStillStoresTheFrameTime) {
    EXPECT_EQ(getFrameTime(), 0.0f);
    updateGameObjects(0, 0.5f);
    EXPECT_FLOAT_EQ(getFrameTime(), 0.5f);
}

TEST(GameObjects, ManyRegistrationsKeepTheirOrder) {
    std::vector<int> order;
    for (int i = 0; i < 25; ++i) {  // past the list's first growth
        auto* object = new RecordingObject(i, order);
        registerGameObject(object);
        object->release();
    }
    updateGameObjects(0, 0.01f);
    ASSERT_EQ(order.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    }
    clearGameObjects();
}

} // namespace

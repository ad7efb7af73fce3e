#pragma once
#include <string>

#include "engine/core/GameObjects.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "simulator/scenery/RenderCarObject.h"
#include "simulator/tests/support/CarModelScenes.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TrainModelFiles.h"

// Car objects of the older trains over car models written as scene files into a mounted data
// folder, with textures told apart by their GL names: car 11, gear 12, seat 13, harness 14,
// wheels 21 to 24. The ride's lights are up for every test, the tunnel light a dim one.
class CarObjectFixture : public train_files::DataFolderFixture {
protected:
    explicit CarObjectFixture(const char* folderName) : DataFolderFixture(folderName) {}

    void SetUp() override {
        DataFolderFixture::SetUp();
        vx3d::logOpen();
        lights = std::make_unique<RideLightsFixture>();
        tunnelLight->diffuse[0] = 0.08f;  // told apart from the sun in recorded draws
        for (int i = 0; i < 4; ++i) {
            textures[i] = new vx3d::Texture(static_cast<uint32_t>(11 + i), 1, 1);
            wheels[i] = new vx3d::Texture(static_cast<uint32_t>(21 + i), 1, 1);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            textures[i]->release();
            wheels[i]->release();
        }
        vx3d::clearGameObjects();
        lights.reset();
        DataFolderFixture::TearDown();
    }

    // Writes the scene as a model file under the name.
    void writeModel(const std::string& path, VX3DScene& scene) { write(path, car_scenes::sceneBytes(scene)); }

    // A car object in red car, green harness, blue seat and grey gear colours; the caller
    // releases it. Loads path when given (the test fails when it does not load).
    RenderCarObject* newCar(const std::string& path = "") {
        auto* car = new RenderCarObject(0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF808080u, textures[0], textures[1],
                                        textures[2], textures[3], wheels);
        if (!path.empty()) {
            EXPECT_TRUE(car->loadModel(path)) << path;
        }
        return car;
    }

    vx3d::Texture* textures[4] = {};  // car, gear, seat, harness
    vx3d::Texture* wheels[4] = {};
    std::unique_ptr<RideLightsFixture> lights;
};

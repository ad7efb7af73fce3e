#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/VX3DRef.h"
#include "engine/render/VX3DColourMaterial.h"
#include "simulator/geometry/RenderWheel.h"
#include "simulator/scenery/CarModelObject.h"
#include "simulator/scenery/SimMoveableObject.h"

namespace vx3d {
class Texture;
}

// One car or bogie of an older-style train: a shared CarModelObject drawn from display lists
// in the track's car colours and the train's textures, with the harness swung open by the
// restraint state and the wheels turned by the distance travelled. Holds its own reference to
// every texture it is given. The container sets the matrix, the flags and the harness state
// every frame; the train turns the wheels.
class RenderCarObject : public SimMoveableObject {
public:
    // Colours 0xAABBGGRR; any texture may be null.
    RenderCarObject(uint32_t carColour, uint32_t harnessColour, uint32_t seatColour, uint32_t gearColour,
                    vx3d::Texture* carTexture, vx3d::Texture* gearTexture, vx3d::Texture* seatTexture,
                    vx3d::Texture* harnessTexture, vx3d::Texture* const (&wheelTextures)[4]);
    ~RenderCarObject() override;

    // The model of the file, built once and shared through the named-object cache; false (and
    // a log line) when the file does not load. Wheels given by lights get wheels made here.
    bool loadModel(const std::string& path);
    // Levels by the squared eye distance times the camera's detail factor; in the shadow pass
    // only the coarse geometry without materials or textures, and nothing when the car casts
    // no shadow.
    void drawLocal(SimCamera* camera) override;

    // Squared eye distance times the detail factor, truncated; 0 for a negative or undefined
    // product (the static shadow's factor -1 asks for the finest level).
    static uint32_t detailMeasure(const vx3d::Vector3& viewPosition, float detailFactor);
    static int harnessLevel(uint32_t e);
    static int partLevel(uint32_t e);
    // 0 up to 2 m/s, 1 up to 7, 2 up to 12, 3 beyond.
    static int wheelTextureIndex(float speed);

    uint32_t carColour, harnessColour, seatColour, gearColour;
    VX3DColourMaterial carMaterial, gearMaterial;       // shiny
    VX3DColourMaterial harnessMaterial, seatMaterial;   // matte
    VX3DColourMaterial insideMaterial;                  // matte grey 96
    vx3d::Texture* carTexture = nullptr;  // counted, each of them
    vx3d::Texture* gearTexture = nullptr;
    vx3d::Texture* seatTexture = nullptr;
    vx3d::Texture* harnessTexture = nullptr;
    vx3d::Texture* wheelTextures[4] = {};
    vx3d::VX3DRef<CarModelObject> model;
    // 10, 5 and 3 sides; only for wheels the model places by lights.
    std::unique_ptr<RenderWheel> mainWheels[3], sideWheels[3], upWheels[3];
    float harnessFraction = 0.0f;  // the train's restraint state, 0..1
    float harnessAngle = 0.0f;     // degrees, the model's
    float speed = 0.0f;            // |train speed|, m/s
    float mainAngle = 0.0f;        // degrees
    float sideAngle = 0.0f;
    float mainScale = 1.0f;        // 1 / wheel radius
    float sideScale = 1.0f;
    bool castsShadow = true;
    bool inTunnel = false;

private:
    void drawNormal(uint32_t e);
    void drawShadowGeometry(uint32_t e);
    void makeLightWheels(const std::string& path);
};

// The shiny white material every car's textured parts are drawn in.
const VX3DColourMaterial& carWhiteMaterial();

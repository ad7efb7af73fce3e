#pragma once
#include <cstdint>
#include <string>

#include "engine/core/VX3DRef.h"
#include "simulator/scenery/SimMoveableObject.h"

class VX3DScene;
namespace vx3d {
class Texture;
}

// One car or bogie of an older-style train: its model coloured by the track's car colours and
// drawn with the train's textures. Holds its own reference to every texture it is given.
// Drawing the model is still to come; this object keeps its inputs and draws nothing yet.
class RenderCarObject : public SimMoveableObject {
public:
    // Colours 0xAABBGGRR; any texture may be null.
    RenderCarObject(uint32_t carColour, uint32_t harnessColour, uint32_t seatColour, uint32_t gearColour,
                    vx3d::Texture* carTexture, vx3d::Texture* gearTexture, vx3d::Texture* seatTexture,
                    vx3d::Texture* harnessTexture, vx3d::Texture* const (&wheelTextures)[4]);
    ~RenderCarObject() override;

    // Loads the car's model (metres, no inch factor); true when a scene results.
    bool loadModel(const std::string& path);

    uint32_t carColour, harnessColour, seatColour, gearColour;
    vx3d::Texture* carTexture = nullptr;  // counted, each of them
    vx3d::Texture* gearTexture = nullptr;
    vx3d::Texture* seatTexture = nullptr;
    vx3d::Texture* harnessTexture = nullptr;
    vx3d::Texture* wheelTextures[4] = {};
    vx3d::VX3DRef<VX3DScene> model;
};

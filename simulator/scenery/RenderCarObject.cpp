#include "simulator/scenery/RenderCarObject.h"

#include "engine/files/ModelLoader.h"
#include "engine/render/Texture.h"
#include "engine/scene/VX3DScene.h"

namespace {

vx3d::Texture* keep(vx3d::Texture* texture) {
    if (texture != nullptr) {
        ++texture->refCount;
    }
    return texture;
}

void drop(vx3d::Texture*& texture) {
    if (texture != nullptr) {
        texture->release();
        texture = nullptr;
    }
}

} // namespace

RenderCarObject::RenderCarObject(uint32_t carColour, uint32_t harnessColour, uint32_t seatColour, uint32_t gearColour,
                                 vx3d::Texture* carTexture, vx3d::Texture* gearTexture, vx3d::Texture* seatTexture,
                                 vx3d::Texture* harnessTexture, vx3d::Texture* const (&wheelTextures)[4])
    : SimMoveableObject(1.0f),
      carColour(carColour),
      harnessColour(harnessColour),
      seatColour(seatColour),
      gearColour(gearColour),
      carTexture(keep(carTexture)),
      gearTexture(keep(gearTexture)),
      seatTexture(keep(seatTexture)),
      harnessTexture(keep(harnessTexture)) {
    for (int i = 0; i < 4; ++i) {
        this->wheelTextures[i] = keep(wheelTextures[i]);
    }
}

RenderCarObject::~RenderCarObject() {
    drop(carTexture);
    drop(gearTexture);
    drop(seatTexture);
    drop(harnessTexture);
    for (vx3d::Texture*& texture : wheelTextures) {
        drop(texture);
    }
}

bool RenderCarObject::loadModel(const std::string& path) {
    VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
    if (scene == nullptr) {
        return false;
    }
    model.assign(scene);
    scene->release();
    return true;
}

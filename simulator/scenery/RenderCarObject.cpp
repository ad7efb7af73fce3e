/*
 * Draws one car from a shared model, with a single distance measure deciding how fine each part
 * is. The constructor takes its texture references and sets up the materials; loadModel must then
 * succeed before drawLocal draws anything. It finds or builds the model and, where the model only
 * gives wheel centres, makes simple wheels for them. drawLocal sends the measure either to the
 * full pass with materials, textures and turning wheels or to the shadow pass with bare geometry.
 * Restraint fraction, speed, wheel angles and the tunnel flag are only read here, so they must be
 * set before the draw.
 */
#include "simulator/scenery/RenderCarObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/TypedObjectCache.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoading.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"

namespace {

constexpr uint32_t kInsideColour = 0xFF606060u;
constexpr float kWheelWidth = 0.05f;
constexpr int kWheelSides[3] = {10, 5, 3};

// Returns the pointer it counted, so the constructor can take a reference inside its initialiser
// list. Each keep is matched by a drop in the destructor.
vx3d::Texture* keep(vx3d::Texture* texture) {
    if (texture != nullptr) {
        ++texture->refCount;
    }
    return texture;
}

// Takes the pointer by reference and clears it, so dropping the same member twice releases it
// once.
void drop(vx3d::Texture*& texture) {
    if (texture != nullptr) {
        texture->release();
        texture = nullptr;
    }
}

// A null texture unbinds, so a textured part never shows the texture drawn before it.
void bindCarTexture(const vx3d::Texture* texture) {
    if (texture != nullptr) {
        vx3d::bindTexture(texture->name);
    } else {
        vx3d::bindTexture(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Wheels of n = 10, 5, 3 sides turning about their own axis; tilt pi/2 stands the axis up.
void makeWheels(std::unique_ptr<RenderWheel> (&wheels)[3], float radius, float tilt, float yaw) {
    // All three levels are made together, which lets the drawing code test only the first pointer
    // before using any of them.
    for (int i = 0; i < 3; ++i) {
        wheels[i] = std::make_unique<RenderWheel>(kWheelSides[i], radius, kWheelWidth, tilt, yaw, 0.76f, 0.01f, 0.23f,
                                                  0.23f);
    }
}

// 1 / radius; a radius that gives no usable inverse keeps the wheels turning at scale 1.
float wheelScale(float radius, const char* which, const std::string& path) {
    // A radius of 0.25 gives 4. Zero, negative, infinite and NaN radii fail this test and take the
    // logged fallback.
    if (std::isfinite(radius) && radius > 0.0f) {
        return 1.0f / radius;
    }
    vx3d::logPrintf("Warning: %s wheel radius %g in %s, turning at scale 1\n", which, static_cast<double>(radius),
                    path.c_str());
    return 1.0f;
}

// Draws the wheel at every centre, turned by angle degrees about the axis when one is given.
void drawWheelsAt(const RenderWheel& wheel, const std::vector<vx3d::Vector3>& centres, float angle,
                  const float* axis) {
    for (const vx3d::Vector3& c : centres) {
        glPushMatrix();
        // GL applies the last matrix call to the vertices first, so the wheel turns about its own
        // centre and is then moved into place.
        glTranslatef(c.x, c.y, c.z);
        if (axis != nullptr) {
            glRotatef(angle, axis[0], axis[1], axis[2]);
        }
        wheel.draw();
        glPopMatrix();
    }
}

constexpr float kAxisX[3] = {1.0f, 0.0f, 0.0f};
constexpr float kAxisY[3] = {0.0f, 1.0f, 0.0f};

} // namespace

const VX3DColourMaterial& carWhiteMaterial() {
    static const VX3DColourMaterial white = [] {
        VX3DColourMaterial material;
        material.setShiny(0xFFFFFFFFu);
        return material;
    }();
    return white;
}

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
    carMaterial.setShiny(carColour);
    gearMaterial.setShiny(gearColour);
    harnessMaterial.setMatte(harnessColour);
    seatMaterial.setMatte(seatColour);
    insideMaterial.setMatte(kInsideColour);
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
    // The path is part of the key, so cars made from the same file share one model, while the
    // prefix keeps the key apart from other objects cached under that path.
    const std::string key = ">>CarModelObject>RenderCarObject::RenderCarObject>>" + path;
    auto* found = vx3d::findCachedObjectOf<CarModelObject>(key);
    if (found == nullptr) {
        found = new CarModelObject;
        if (!found->load(path)) {
            // A model that failed to load is released without being added to the cache, so a later
            // call for the same path tries the file again. The model member keeps what it had.
            found->release();
            vx3d::logPrintf("Fatal Error: could not load: %s!\n", path.c_str());
            return false;
        }
        vx3d::addCachedObject(key, found);
    }
    model.assign(found);
    // Runs for a cached and for a fresh model alike, and only after the assign, so the object is
    // still alive when the model member takes it.
    found->release();

    harnessAngle = model->harnessAngle;
    // The lower bound keeps the culling radius above zero even for a model without extent.
    radius = std::max(model->getRadius(), kMinSimObjectRadius);
    setCenter(model->getCenter());
    if (model->hasWheelMeshes) {
        mainScale = wheelScale(model->mainRadius, "main", path);
        sideScale = wheelScale(model->sideRadius, "side", path);
    } else {
        makeLightWheels(path);
    }
    return true;
}

// A wheel kind without centres gets no wheels, and the null pointers later make the draw code skip
// it. The up wheels get no scale because they are drawn without turning.
void RenderCarObject::makeLightWheels(const std::string& path) {
    const float halfPi = std::numbers::pi_v<float> * 0.5f;
    if (!model->mainCentres.empty()) {
        // The yaw of a quarter turn lays the axle along x, matching the kAxisX rotation in
        // drawNormal. The side wheels stand their axle up instead and turn about kAxisY.
        makeWheels(mainWheels, model->mainRadius, 0.0f, halfPi);
        mainScale = wheelScale(model->mainRadius, "main", path);
    }
    if (!model->leftCentres.empty() || !model->rightCentres.empty()) {
        makeWheels(sideWheels, model->sideRadius, halfPi, 0.0f);
        sideScale = wheelScale(model->sideRadius, "side", path);
    }
    if (!model->upCentres.empty()) {
        makeWheels(upWheels, model->upRadius, 0.0f, halfPi);
    }
}

uint32_t RenderCarObject::detailMeasure(const vx3d::Vector3& viewPosition, float detailFactor) {
    // At 8 m and factor 1 this gives 64, which is harness level 1 but still part level 0. Testing
    // for not greater than 0 also catches NaN.
    const double e = viewPosition.lengthSquared() * static_cast<double>(detailFactor);
    if (!(e > 0.0)) {
        return 0;
    }
    // A double beyond the uint32_t range has no defined conversion, so large values are capped at
    // the maximum, which selects the coarsest level.
    return e >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(e);
}

// With a detail factor of 1 the harness changes level at 8 m and 13 m.
int RenderCarObject::harnessLevel(uint32_t e) { return e < 64 ? 0 : e < 169 ? 1 : 2; }

// The measure is a truncated integer, so up to 624 means below 625: with factor 1 the levels
// change at 10 m and 25 m.
int RenderCarObject::partLevel(uint32_t e) { return e < 100 ? 0 : e <= 624 ? 1 : 2; }

int RenderCarObject::wheelTextureIndex(float speed) { return speed > 12.0f ? 3 : speed > 7.0f ? 2 : speed > 2.0f ? 1 : 0; }

void RenderCarObject::drawLocal(SimCamera* camera) {
    if (!model) {
        return;
    }
    const uint32_t e = detailMeasure(viewPosition, camera->frustum.viewFrustum.detailFactor);
    if (!camera->shadowPass) {
        drawNormal(e);
    } else if (castsShadow) {
        // castsShadow matters only in the shadow pass; a car without a shadow is still drawn in
        // the normal one.
        drawShadowGeometry(e);
    }
}

void RenderCarObject::drawNormal(uint32_t e) {
    const CarModelObject& car = *model.get();
    const int harness = harnessLevel(e);
    const int g = partLevel(e);
    // A model angle of 90 degrees at a fraction of 0.5 swings the harness by 45. The coloured and
    // the textured harness get the same swing and level, so they stay together.
    const float swing = harnessAngle * harnessFraction;
    vx3d::VX3DRenderer::enableLighting(1);
    // Swaps in the tunnel light for this car only. The matching switch at the end of the method
    // must stay, or whatever is drawn next would keep the tunnel light.
    if (inTunnel) {
        useTunnelLight(false);
    }
    harnessMaterial.apply();
    car.drawHarness(harness, swing);
    seatMaterial.apply();
    car.drawSeats(g);
    carMaterial.apply();
    car.drawCar(g);
    gearMaterial.apply();
    car.drawGear(g);
    insideMaterial.apply();
    car.drawInside(g);

    // The coloured parts are finished here. White replaces their colours so that none of them
    // carries over into the textured parts.
    carWhiteMaterial().apply();
    glEnable(GL_TEXTURE_2D);
    bindCarTexture(harnessTexture);
    car.drawTexHarness(harness, swing);
    bindCarTexture(gearTexture);
    car.drawTexGear(g);
    bindCarTexture(seatTexture);
    car.drawTexSeats(g);
    bindCarTexture(carTexture);
    car.drawTexCar(g);

    bindCarTexture(wheelTextures[wheelTextureIndex(speed)]);
    if (car.hasWheelMeshes) {
        car.drawMainWheels(g, g < 2, mainAngle);
        car.drawUpstopWheels(g, false, 0.0f);
        car.drawLeftWheels(g, g == 0, sideAngle);
        // The right wheels get the negated side angle, as the two sides roll opposite ways about
        // their upright axles.
        car.drawRightWheels(g, g == 0, -sideAngle);
    } else {
        if (mainWheels[0]) {
            // With factor 1 the main wheels turn within 10 m, stand still with 5 sides up to 25 m
            // and with 3 sides up to 100 m, and are left out beyond that.
            if (e < 100) {
                drawWheelsAt(*mainWheels[0], car.mainCentres, mainAngle, kAxisX);
            } else if (e <= 624) {
                drawWheelsAt(*mainWheels[1], car.mainCentres, 0.0f, nullptr);
            } else if (e < 10000) {
                drawWheelsAt(*mainWheels[2], car.mainCentres, 0.0f, nullptr);
            }
        }
        if (upWheels[0]) {
            // Limits of 8, 20 and 50 m at factor 1; index 3 stands for no wheel, as the array has
            // only three.
            const int n = e < 64 ? 0 : e < 400 ? 1 : e < 2500 ? 2 : 3;
            if (n < 3) {
                drawWheelsAt(*upWheels[n], car.upCentres, 0.0f, nullptr);
            }
        }
        if (sideWheels[0]) {
            if (e < 64) {
                drawWheelsAt(*sideWheels[0], car.rightCentres, -sideAngle, kAxisY);
                drawWheelsAt(*sideWheels[0], car.leftCentres, sideAngle, kAxisY);
            } else {
                // Up to 224 means below 15 m at factor 1, and the 3-sided wheel ends at 30 m. From
                // level 1 on the wheels are drawn without rotation.
                const int n = e <= 224 ? 1 : e < 900 ? 2 : 3;
                if (n < 3) {
                    drawWheelsAt(*sideWheels[n], car.rightCentres, 0.0f, nullptr);
                    drawWheelsAt(*sideWheels[n], car.leftCentres, 0.0f, nullptr);
                }
            }
        }
    }
    glDisable(GL_TEXTURE_2D);
    if (inTunnel) {
        useSunLight(false);
    }
}

// Leaves out the harness and the side wheels, and uses the coarsest level for the body whatever
// the distance; the measure only picks the wheels.
void RenderCarObject::drawShadowGeometry(uint32_t e) {
    const CarModelObject& car = *model.get();
    constexpr int kCoarsest = 2;
    car.drawSeats(kCoarsest);
    car.drawCar(kCoarsest);
    car.drawGear(kCoarsest);
    car.drawInside(kCoarsest);
    car.drawTexCar(kCoarsest);
    car.drawTexGear(kCoarsest);
    car.drawTexSeats(kCoarsest);
    // Models with their own wheel meshes cast no wheel shadows, since the code below only handles
    // the wheels made from centres.
    if (car.hasWheelMeshes) {
        return;
    }
    if (mainWheels[0]) {
        // With factor 1 the main wheels have 5 sides below 15 m and 3 sides below 60 m. The
        // 10-sided wheel is not used for shadows.
        if (e <= 224) {
            drawWheelsAt(*mainWheels[1], car.mainCentres, 0.0f, nullptr);
        } else if (e < 3600) {
            drawWheelsAt(*mainWheels[2], car.mainCentres, 0.0f, nullptr);
        }
    }
    if (upWheels[0]) {
        // The up wheels change at 10 m and stop at 35 m, since 1224 is the last whole measure
        // below 35 squared.
        if (e < 100) {
            drawWheelsAt(*upWheels[1], car.upCentres, 0.0f, nullptr);
        } else if (e <= 1224) {
            drawWheelsAt(*upWheels[2], car.upCentres, 0.0f, nullptr);
        }
    }
}

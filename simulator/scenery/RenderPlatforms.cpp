/*
 * Builds the walkway geometry of one stretch of track once, records it into GL display lists and
 * per frame only calls those lists. Each constructor places the bounding sphere, asks the geometry
 * builders for strips, loads textures and compiles; each destructor gives back the lists and
 * texture references. All three stages therefore need the GL context to be current. The lift
 * version splits its drawing into a main list and one of two walkway lists, which finishes what
 * the main list began.
 */
#include "simulator/scenery/RenderPlatforms.h"

#include <cmath>

#include "engine/core/Properties.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MaterialConversion.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/scenery/PlatformGeometry.h"
#include "simulator/scenery/SimCamera.h"

namespace {

// 40 squared, so that draw can compare squared distances without a square root.
constexpr float kNearWalkwayDistanceSquared = 1600.0f;
constexpr float kMinRadius = 2.3841858e-7f;  // 2^-22

// Looks the texture path up in the global properties. Absent properties or an absent key become an
// empty string, so the loader gets a valid pointer in either case.
vx3d::Texture* loadTextureOfKey(const char* name, int kind, const char* key, int flags = 0) {
    const Properties* properties = getGlobalProperties();
    const char* path = properties != nullptr ? properties->getString(key) : nullptr;
    return vx3d::loadTexture(name, kind, flags, path != nullptr ? path : "");
}

// The walkway gratings are fine bars seen at a slant: without smaller levels they break up
// into dotted lines that shimmer as the train moves.
vx3d::Texture* loadGratingTexture(const char* name) {
    return loadTextureOfKey(name, vx3d::kPixelsRgba, "sim.railingfloor.texture.path", vx3d::kTextureMipmaps);
}

void releaseTexture(vx3d::Texture* texture) {
    if (texture != nullptr) {
        texture->release();
    }
}

// Inside a display list the binding must reach GL itself, not the bind cache.
void bindInList(const vx3d::Texture* texture) { glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->name : 0); }

void replay(const PlatformStrips& strips) {
    for (const PlatformStrip& strip : strips) {
        glBegin(strip.quads ? GL_QUADS : GL_QUAD_STRIP);
        for (const PlatformVertex& v : strip.vertices) {
            // Normal and texture coordinate are current state that glVertex3f picks up, so both
            // must be set before it.
            glNormal3f(v.normal.x, v.normal.y, v.normal.z);
            glTexCoord2f(v.u, v.v);
            glVertex3f(v.position.x, v.position.y, v.position.z);
        }
        glEnd();
    }
}

// A new display list filled by body, or 0 when GL gives no list name.
template <class Body>
uint32_t compileList(Body body) {
    const GLuint list = glGenLists(1);
    if (list == 0) {
        return 0;
    }
    // GL_COMPILE records the commands without running them, and body runs just once, here, so what
    // it captures by reference needs to live only until this call returns. Texture uploads would
    // be recorded too, which is why the constructors load their textures first.
    glNewList(list, GL_COMPILE);
    body();
    glEndList();
    return list;
}

void deleteList(uint32_t list) {
    if (list != 0) {
        glDeleteLists(list, 1);
    }
}

// Centre at the track point halfway along; radius never below 2^-22.
void placeSphere(SimObject& object, const TrackDocument* document, double start, double end, double radius) {
    // The comparison is false for NaN too, so NaN, negative and tiny radii all become kMinRadius.
    object.radius = radius >= kMinRadius ? static_cast<float>(radius) : kMinRadius;
    // The midpoint is worked out in double and narrowed last: 10 and 30 give 20. With a null
    // document or a non-finite end the object keeps the centre it had.
    if (document != nullptr && std::isfinite(start) && std::isfinite(end)) {
        vx3d::Vector3 position;
        document->spline().getFrameAtDistance(static_cast<float>(start + (end - start) / 2.0), nullptr, &position);
        object.setCenter(position);
    }
}

// The lists change the bound texture behind the bind cache's back.
void forgetBoundTexture() { vx3d::bindTexture(0); }

// Where a walkway runs and what it has, as the geometry builders take it.
PlatformLayout layoutOf(double start, double end, float width, float height, bool left, bool right, bool centreFloor,
                        bool innerRailings) {
    PlatformLayout layout;
    layout.start = start;
    layout.end = end;
    layout.halfWidth = width;
    layout.height = height;
    layout.left = left;
    layout.right = right;
    layout.centreFloor = centreFloor;
    layout.innerRailings = innerRailings;
    return layout;
}

} // namespace

RenderBrakePlatform::RenderBrakePlatform(TrackDocument* document, double start, double end, float width, float height,
                                         uint32_t railColour, bool railingA, bool railingB, uint8_t floorPlate,
                                         uint32_t supportColour, uint8_t innerRailing)
    : SimObject(1.0f), document(document), start(start), end(end), width(width), height(height),
      railColour(railColour), railingA(railingA), railingB(railingB), floorPlate(floorPlate),
      supportColour(supportColour), innerRailing(innerRailing) {
    // Half the stretch's length: 10 to 30 gives a radius of 10.
    placeSphere(*this, document, start, end, (end - start) / 2.0);
    if (document == nullptr) {
        return;
    }
    const BrakePlatformGeometry geometry = buildBrakePlatformGeometry(
        *document, layoutOf(start, end, width, height, railingA, railingB, floorPlate, innerRailing));
    // Stopping here leaves displayList at 0 and loads no textures; draw and the destructor both
    // cope with that.
    if (geometry.empty()) {
        return;
    }
    railingFloorTexture = loadGratingTexture("SIMBRAKEPLATFORM_RAILINGFLOOR");
    railingTexture = loadTextureOfKey("SIMBRAKEPLATFORM_RAILING", vx3d::kPixelsRgba, "sim.railing.texture.path");
    displayList = compileList([&] {
        glEnable(GL_TEXTURE_2D);
        // Fragments with an alpha of 0.5 or less are dropped, so the gaps in gratings and railings
        // hide nothing behind them and need no sorting.
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
        bindInList(railingFloorTexture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        if (!geometry.floor.empty()) {
            // The mask clears the top byte and keeps the three channels. The colour fields are
            // read only while the list is compiled, so changing them later does not alter what is
            // drawn.
            vx3d::VX3DRenderer::setMaterialColour(supportColour & 0xFFFFFFu);
            replay(geometry.floor);
        }
        vx3d::VX3DRenderer::setMaterialColour(railColour & 0xFFFFFFu);
        replay(geometry.walkways);
        bindInList(railingTexture);
        replay(geometry.railings);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
    });
}

RenderBrakePlatform::~RenderBrakePlatform() {
    deleteList(displayList);
    releaseTexture(railingFloorTexture);
    releaseTexture(railingTexture);
}

void RenderBrakePlatform::draw(SimCamera*) {
    if (displayList == 0) {
        return;
    }
    vx3d::VX3DRenderer::enableLighting(1);
    glCallList(displayList);
    forgetBoundTexture();
}

RenderLiftPlatform::RenderLiftPlatform(TrackDocument* document, double start, double end, float width, float height,
                                       uint32_t railColour, uint8_t floorPlate, uint32_t supportColour, bool railingA,
                                       bool railingB, uint8_t innerRailing)
    : SimObject(1.0f), document(document), start(start), end(end), width(width), height(height),
      railColour(railColour), floorPlate(floorPlate), supportColour(supportColour), railingA(railingA),
      railingB(railingB), innerRailing(innerRailing) {
    // One more than half the length: 10 to 30 gives 11.
    placeSphere(*this, document, start, end, (end - start + 2.0) / 2.0);
    // Zero-length and reversed stretches stop here too, with all three lists still 0, and draw
    // then returns at once.
    if (document == nullptr || !std::isfinite(start) || !std::isfinite(end) || !(end - start > 0.0)) {
        return;
    }
    railingTexture = loadTextureOfKey("SIMLIFTPLATFORM_RAILING", vx3d::kPixelsRgba, "sim.railing.texture.path");
    railingFloorTexture = loadGratingTexture("SIMLIFTPLATFORM_RAILINGFLOOR");
    platformFloorTexture = loadTextureOfKey("PLATFORM_FLOOR", vx3d::kPixelsLuminance, "sim.platform.texture.path");
    const LiftPlatformGeometry geometry = buildLiftPlatformGeometry(
        *document, layoutOf(start, end, width, height, railingA, railingB, floorPlate, innerRailing));
    // Leaves texturing and the alpha test on and railColour set, because the walkway list called
    // next relies on all three and switches the first two off. Keep that order, and keep the
    // enables here paired with the disables there.
    mainList = compileList([&] {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Without its texture the floor between the rails is left out.
        if (!geometry.floor.empty() && platformFloorTexture != nullptr) {
            bindInList(platformFloorTexture);
            vx3d::VX3DRenderer::setMaterialColour(supportColour & 0xFFFFFFu);
            replay(geometry.floor);
        }
        bindInList(railingTexture);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
        vx3d::VX3DRenderer::setMaterialColour(railColour & 0xFFFFFFu);
        replay(geometry.railings);
    });
    // Sets neither colour nor enables, but inherits them from mainList. Both variants must end
    // with the same disables, since draw calls just one of them.
    const auto walkwayList = [&](const PlatformStrips& walkways) {
        return compileList([&] {
            bindInList(railingFloorTexture);
            replay(walkways);
            glDisable(GL_ALPHA_TEST);
            glDisable(GL_TEXTURE_2D);
        });
    };
    nearWalkwayList = walkwayList(geometry.planks);
    farWalkwayList = walkwayList(geometry.walkways);
}

RenderLiftPlatform::~RenderLiftPlatform() {
    deleteList(mainList);
    deleteList(nearWalkwayList);
    deleteList(farWalkwayList);
    releaseTexture(railingTexture);
    releaseTexture(railingFloorTexture);
    releaseTexture(platformFloorTexture);
}

void RenderLiftPlatform::draw(SimCamera* camera) {
    if (mainList == 0) {
        return;
    }
    vx3d::VX3DRenderer::enableLighting(1);
    glCallList(mainList);
    // With a detailFactor of 1, 30 away gives 900 and the planks, 50 away gives 2500 and the
    // smooth strips. A factor of 4 turns the 30 into 3600, so the strips then begin just beyond
    // 20. A negative factor always selects the planks. The camera must not be null here.
    const float distanceSquared =
        static_cast<float>(viewPosition.lengthSquared()) * camera->frustum.viewFrustum.detailFactor;
    glCallList(distanceSquared <= kNearWalkwayDistanceSquared ? nearWalkwayList : farWalkwayList);
    forgetBoundTexture();
}

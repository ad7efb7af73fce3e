/*
 * Collects the supports of one track and sorts them by how they are drawn. Steel pieces are
 * compiled and passed to the engine's world, while round footers, wooden beams and catwalks stay
 * here because they need their own textures and GL state. The add methods choose a piece by tube
 * kind, footer type or connector, and end in the virtual operations that build and place it.
 * Textures are created with the first piece that needs them, and drawIfVisible() uses their
 * presence to decide which passes to run. finishBuild() belongs after the last beam or footer and
 * before drawing.
 */
#include "simulator/scenery/RenderSupportContainer.h"

#include "engine/core/Properties.h"
#include "engine/math/MathConstants.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "model/services/GlobalServices.h"
#include "model/support/FundamentSNode.h"
#include "model/support/RailSCon.h"
#include "model/support/STube.h"
#include "model/support/TubeTypes.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/ConnectorHeads.h"
#include "simulator/scenery/ConnectorSupports.h"
#include "simulator/scenery/RenderRoundFundament.h"
#include "simulator/scenery/RenderWoodenCatwalk.h"
#include "simulator/scenery/RenderWoodenSupportBeam.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SteelBeams.h"
#include "simulator/geometry/ProfileMesh.h"
#include "simulator/scenery/SupportFooters.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// Squared length: tubes of 0.1 or shorter are dropped by addTube().
constexpr float kMinTubeLengthSquared = 0.01f;
constexpr float kRoundFooterDiameter = 0.62f;
constexpr float kSteelBeamHeight = 0.15f;
constexpr float kSteelBeamWidth = 0.24f;

// Cross-sections of the wooden kinds 7, 8, 9: thickness and width.
constexpr float kWoodenSections[3][2] = {{0.24f, 0.24f}, {0.05f, 0.26f}, {0.12f, 0.12f}};

// An empty value counts as missing and gives the fallback. The result is a copy, so it does not
// depend on the property set afterwards.
std::string propertyOr(const char* key, const char* fallback) {
    const Properties* properties = getGlobalProperties();
    const char* value = properties != nullptr ? properties->getString(key) : nullptr;
    return value != nullptr && *value != '\0' ? value : fallback;
}

vx3d::Texture* woodTexture(const char* key, const char* fallback, uint32_t colour) {
    vx3d::Texture* texture =
        vx3d::opengltools::getBlendTexture(propertyOr(key, fallback), colour, vx3d::kTextureMipmaps, 2);
    vx3d::bindTexture(0);  // a new texture stays bound without the bind cache knowing
    return texture;
}

// Sets front and back faces alike, so the material looks the same from whichever side a piece is
// seen.
void applyBothSides(const VX3DColourMaterial& m) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

// Takes the pointer by reference and clears it, so a second call on the same member does nothing.
void releaseTexture(vx3d::Texture*& texture) {
    if (texture != nullptr) {
        texture->release();
        texture = nullptr;
    }
}

} // namespace

RenderSupportContainer::RenderSupportContainer(uint32_t supportColour, bool hasWater, float waterLevel,
                                               bool shaderWater)
    : supportColour(supportColour), waterLevel(waterLevel), hasWater(hasWater), shaderWater(shaderWater) {
    // Steel takes the track's support colour, while round footers always use the same light grey,
    // 0xEE in each channel.
    supportMaterial.setShiny(supportColour);
    footerMaterial.setSatin(0xFFEEEEEEu);
}

RenderSupportContainer::~RenderSupportContainer() {
    // The catwalks are raw pointers with one reference each, so they must be released by hand;
    // clearing the vector alone would leak them.
    for (RenderWoodenCatwalk* catwalk : catwalks) {
        catwalk->release();
    }
    catwalks.clear();
    releaseTexture(beamTexture);
    releaseTexture(catwalkTexture);
    releaseTexture(roundFooterTexture);
    // The hierarchies are members and go with the container.
}

void RenderSupportContainer::addTube(STube* tube) {
    if (tube == nullptr || tube->getNodeA() == nullptr || tube->getNodeB() == nullptr) {
        return;
    }
    TubeEnds ends;
    // Besides the end point, each node fills in how its end of the tube is finished, so the
    // position and the cap or cut data come from the same call.
    const Vector3 from = tube->getNodeA()->getPosition(tube, &ends.capStart, &ends.cutStart, &ends.startNormal);
    const Vector3 to = tube->getNodeB()->getPosition(tube, &ends.capEnd, &ends.cutEnd, &ends.endNormal);
    // The negated test also rejects NaN lengths, which a plain "less or equal" test would let
    // through. A tube 0.1 long has a squared length of about 0.01 and is dropped; one of 0.2 gives
    // 0.04 and passes.
    if (!(Vector3::difference(to, from).lengthSquared() > kMinTubeLengthSquared)) {
        return;
    }
    // Kinds 0, 1, 2, 5 and 6 are round tubes whose radius depends on the kind. Kinds 3 and 4 are L
    // and H beams of fixed size, which ignore the caps and cuts in ends. The wooden kinds read
    // their geometry from the tube itself, and unknown kinds build nothing.
    switch (tube->type) {
    case 0: case 1: case 2: case 5: case 6:
        addTubeMesh(from, to, getTubeRadius(tube->type), ends);
        break;
    case 3: addSteelBeam(SteelBeam::L, supportColour, from, to, kSteelBeamHeight, kSteelBeamWidth); break;
    case 4: addSteelBeam(SteelBeam::H, supportColour, from, to, kSteelBeamHeight, kSteelBeamWidth); break;
    case 7: case 8: case 9: addWoodenBeam(tube); break;
    default: break;
    }
}

void RenderSupportContainer::addWoodenBeam(STube* tube) {
    // The range check protects the table lookup below: kind 8 gives row 1, a section of 0.05 by
    // 0.26, and any kind outside 7 to 9 would index past the table.
    if (tube == nullptr || tube->type < 7 || tube->type > 9) {
        return;
    }
    // Made once, for the first beam, and shared by the later ones. drawIfVisible() draws the beam
    // hierarchy only if this texture exists.
    if (beamTexture == nullptr) {
        beamTexture = woodTexture("sim.woody.beams.texture.path", "woody/woodgrain.tgx", supportColour);
    }
    const float* section = kWoodenSections[tube->type - 7];
    auto* beam = new RenderWoodenSupportBeam(*tube, section[0], section[1], tube->value, (tube->flags & 4) != 0,
                                             tube->getRotation());
    beamTree.add(beam);
    // Drops the creating reference, which leaves the hierarchy as the beam's holder.
    beam->release();
    ++beamCount;
}

void RenderSupportContainer::addWoodenCatwalk(const Vector3 (&corners)[4], int32_t) {
    if (catwalkTexture == nullptr) {
        catwalkTexture = woodTexture("sim.woody.catwalks.texture.path", "woody/woody walkboard1.tgx", supportColour);
    }
    // Unlike beams, a catwalk is not released here: the list keeps the creating reference until
    // the destructor.
    catwalks.push_back(new RenderWoodenCatwalk(corners[0], corners[1], corners[2], corners[3]));
}

void RenderSupportContainer::addFooter(uint32_t colour, FundamentSNode* node, int sizeClass, bool) {
    if (node != nullptr) {
        addFooter(colour, *node, sizeClass);
    }
}

void RenderSupportContainer::addFooter(uint32_t colour, const FundamentSNode& node, int sizeClass) {
    // The round type wins over any size class. It uses only the position and depth; colour, yaw
    // and footer size have no effect on it.
    if (node.footerType == 1) {
        addRoundFooter(node.position, node.depth);
        return;
    }
    Matrix4 placement = Matrix4::makeTranslation(node.position.x, node.position.y, node.position.z);
    placement.rotateY(node.yaw);
    // Size class 0 means a block as wide as the node's own footerSize. Any other class selects a
    // model footer, and footerSize is then ignored.
    if (sizeClass != 0) {
        addModelFooterAt(colour, placement, node.depth, sizeClass);
    } else {
        addBlockFooterAt(colour, placement, node.depth, node.footerSize);
    }
}

// Only the two hierarchies need this step: catwalks sit in a plain list, and steel pieces left for
// the world as they were added.
void RenderSupportContainer::finishBuild() {
    beamTree.insertPending();
    footerTree.insertPending();
}

void RenderSupportContainer::addSingleSupport(RailSCon* connector) {
    // The builder gets the container itself and sends its pieces back through it, so an override
    // in a derived class also sees the pieces of connector supports.
    if (connector != nullptr) {
        buildSingleSupport(*this, *connector);
    }
}

void RenderSupportContainer::addStructSupport(RailSCon* connector) {
    if (connector != nullptr) {
        buildStructSupport(*this, *connector);
    }
}

// The arc, 90 and 180 supports do their building in the constructor. The object is needed only for
// that, so its creating reference is dropped at once.
void RenderSupportContainer::addArcSupport(RailSCon* connector) {
    if (connector != nullptr) {
        (new RenderArcSupport(*this, *connector))->release();
    }
}

void RenderSupportContainer::addSup90Support(RailSCon* connector) {
    if (connector != nullptr) {
        (new RenderSup90Support(*this, *connector))->release();
    }
}

void RenderSupportContainer::addSup180Support(RailSCon* connector) {
    if (connector != nullptr) {
        (new RenderSup180Support(*this, *connector))->release();
    }
}

void RenderSupportContainer::addDoubleSupport(RailSCon* connector) {
    if (connector != nullptr) {
        buildDoubleSupport(*this, *connector);
    }
}

void RenderSupportContainer::addBoxTubeSupport(RailSCon* connector, uint32_t mainColour) {
    if (connector != nullptr) {
        buildBoxTubeSupport(*this, *connector, mainColour);
    }
}

void RenderSupportContainer::addPlainTube(const Vector3& from, const Vector3& to, float radius, bool capStart,
                                          bool capEnd) {
    // The cut flags keep their default of false, so the ends are square and the normals play no
    // part.
    TubeEnds ends;
    ends.capStart = capStart;
    ends.capEnd = capEnd;
    addTubeMesh(from, to, radius, ends);
}

void RenderSupportContainer::addHBeam(const Vector3& from, const Vector3& to, float height, float width) {
    addSteelBeam(SteelBeam::H, supportColour, from, to, height, width);
}

void RenderSupportContainer::addLBeam(const Vector3& from, const Vector3& to, float height, float width) {
    addSteelBeam(SteelBeam::L, supportColour, from, to, height, width);
}

// The mesh goes straight to addStaticObject(), which accepts null, so a failed build adds nothing.
void RenderSupportContainer::addTubeMesh(const Vector3& from, const Vector3& to, float radius, const TubeEnds& ends) {
    addStaticObject(createProfileMesh(supportColour, from, to, radius, ends.capStart, ends.capEnd, ends.cutStart,
                                      ends.startNormal, ends.cutEnd, ends.endNormal));
}

void RenderSupportContainer::addSteelBeam(SteelBeam kind, uint32_t colour, const Vector3& from, const Vector3& to,
                                          float height, float width) {
    addStaticObject(kind == SteelBeam::H ? buildHBeam(colour, from, to, height, width)
                                         : buildLBeam(colour, from, to, height, width));
}

void RenderSupportContainer::addRoundFooter(const Vector3& position, float bottomOffset) {
    // As with the wood textures, the first footer loads it, and its presence switches on the
    // footer pass in drawIfVisible().
    if (roundFooterTexture == nullptr) {
        roundFooterTexture = vx3d::loadTexture(
            "RENDERSUPPORT_ROUNDFOOTER", 1, 1,
            propertyOr("sim.supports.roundfooter.texture.path", "woody/roundfooter.tgx"));
        vx3d::bindTexture(0);
    }
    auto* footer = new RenderRoundFundament(position, bottomOffset, kRoundFooterDiameter, hasWater, shaderWater);
    footerTree.add(footer);
    footer->release();
    ++roundFooterCount;
}

void RenderSupportContainer::addBlockFooterAt(uint32_t colour, const Matrix4& placement, float bottomOffset,
                                              float width) {
    addBlockFooter(colour, placement, bottomOffset, width, hasWater, shaderWater);
}

// Only model footers are given the water level; block and round footers get just the two water
// flags.
void RenderSupportContainer::addModelFooterAt(uint32_t colour, const Matrix4& placement, float bottomOffset,
                                              int sizeClass) {
    addModelFooter(colour, placement, bottomOffset, sizeClass, hasWater, shaderWater, waterLevel);
}

void RenderSupportContainer::addConnectorHead(const Matrix4& placement) {
    createSceneBAndMConnector(placement, supportColour);
}

// Consumes the caller's reference, so the caller must not release the object or go on using it
// without a reference of its own.
void RenderSupportContainer::addStaticObject(vx3d::SphereTree* object) {
    if (object == nullptr) {
        return;
    }
    if (sunLight != nullptr) {
        object->addLight(sunLight->lightIndex);
    }
    // Adding comes before releasing; in the other order the last reference could go before the
    // world holds the object.
    vx3d::addToSphereContainer(object);
    object->release();
}

void RenderSupportContainer::drawHierarchy(vx3d::SphereContainer& tree, SimCamera* camera) {
    vx3d::ViewFrustum& frustum = camera->frustum.viewFrustum;
    // Normal drawing keeps both the camera's detail factor and the plane tests.
    if (!camera->drawAll) {
        tree.render(frustum, false);
        return;
    }
    // The frustum is the camera's own, not a copy, so the factor has to be put back or whatever is
    // drawn next with this camera would use -1 too.
    const float saved = frustum.detailFactor;
    frustum.detailFactor = -1.0f;
    // A static-shadow tile's reach is in the frustum's planes: only the pieces that can cast
    // into the tile are drawn.
    tree.render(frustum, camera->shadowReach == nullptr);
    frustum.detailFactor = saved;
}

void RenderSupportContainer::drawIfVisible(SimCamera* camera) {
    if (roundFooterTexture != nullptr) {
        vx3d::VX3DRenderer::enableLighting(1);
        // Enabling a texture coordinate array acts on the client-active unit, so unit 0 has to be
        // selected first.
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
        vx3d::bindTexture(roundFooterTexture->name);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        applyBothSides(footerMaterial);
        drawHierarchy(footerTree, camera);
        // Must follow the last footer and come before the array state is switched off.
        unbindRoundFooterArray();
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (beamTexture != nullptr || catwalkTexture != nullptr) {
        glShadeModel(GL_FLAT);
        // Lighting is off for wood, so its look comes from the texture, which already has the
        // support colour blended in.
        vx3d::VX3DRenderer::disableLighting(1);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        if (catwalkTexture != nullptr) {
            vx3d::bindTexture(catwalkTexture->name);
            // One batch holds all catwalks. GL allows little more than vertex data between glBegin
            // and glEnd, so a catwalk's draw must not bind textures or change other state.
            glBegin(GL_QUADS);
            RenderWoodenCatwalk::resetBatchCounter();
            for (RenderWoodenCatwalk* catwalk : catwalks) {
                catwalk->drawIfVisible(camera);
            }
            glEnd();
        }
        if (beamTexture != nullptr) {
            // The bind has to sit between the two batches, because a texture cannot be changed
            // inside one. The beams then share a single batch under the same restriction as the
            // catwalks.
            vx3d::bindTexture(beamTexture->name);
            glBegin(GL_QUADS);
            RenderWoodenSupportBeam::resetBatchCounter();
            drawHierarchy(beamTree, camera);
            glEnd();
        }
        glDisable(GL_TEXTURE_2D);
        // Smooth shading is restored here because flat shading was meant for the wood alone.
        glShadeModel(GL_SMOOTH);
    }
    // Runs whether or not any pass above did, so the caller finds lighting on and the support
    // material set even for a track without wood or round footers.
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    vx3d::VX3DRenderer::enableLighting(1);
    applyBothSides(supportMaterial);
    // Every steel piece went into the engine's world: the container keeps no children of its
    // own to draw here.
}

// Has to run before the scene creates its supports. The factory returns a new container whose
// creating reference passes to the caller.
void installSupportContainerBuilder() {
    simSceneBuilders().createSupports = [](uint32_t colour, bool hasWater, float waterLevel, bool shaderWater) {
        return new RenderSupportContainer(colour, hasWater, waterLevel, shaderWater);
    };
}

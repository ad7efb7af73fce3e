// Trees and placed scene objects in the scene pass.
#include "editor/draw/DrawSceneryObject.h"
#include "editor/draw/Fingerprint.h"
#include "editor/scene/SceneDrawer.h"
#include "editor/views/EditorView.h"
#include "engine/render/GL.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VX3DColourMaterial.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObject.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/scenery/SceneryObject.h"
#include "model/services/GlobalServices.h"

namespace {

// Seeds for the fingerprints of the two sorts of list built here. The list cache also serves the
// other parts of the scene pass, so each sort starts from its own seed to keep equal data of
// different sorts apart.
constexpr uint64_t kTreeKind = 0x74726565ull;
constexpr uint64_t kModelLinesKind = 0x6d6f64656cull;

} // namespace

// Trees come first, then the placed objects. The lighting chosen here holds for the whole tree
// loop, because nothing inside it switches lighting back; drawSceneObjects sets its own.
void SceneDrawer::drawScenery() {
    const bool textured = view.areTexturesDisplayed();
    if (textured) {
        glDisable(GL_LIGHTING);
    } else {
        glEnable(GL_LIGHTING);
    }
    // One radius serves for trees of every kind, so it has to cover the largest, or a tree would
    // vanish while part of it still reached into the view.
    const float radius = getSceneryPickRadius();
    // Each tree's list also depends on the tree kinds' textures and sizes and on the view.
    Fingerprint kinds(kTreeKind);
    kinds.add(isTopView);
    kinds.add(textured);
    for (const TreeType& type : resources.trees) {
        // A kind without a texture counts as name 0, so gaining or losing one changes the print of
        // all trees.
        const GLuint names[2] = {type.texture ? type.texture->name : 0u, type.topTexture ? type.topTexture->name : 0u};
        const float sizes[4] = {type.width, type.height, type.topSize, type.topHeight};
        kinds.add(names);
        kinds.add(sizes);
    }
    // Hashed once per pass; each tree's print then starts from this value and adds just its own
    // place, kind and rotation.
    const uint64_t kindsPrint = kinds.value();
    for (int i = 0; i < document.scenery().getSceneryCount(); ++i) {
        SceneryObject& tree = *document.scenery().getScenery(i);
        if (!isVisible(tree.position, radius)) continue;
        addPickName(&tree, 0);
        if (tree.selected) {
            // White fog from 0 to 0.01 turns the whole tree white.
            glEnable(GL_FOG);
        }
        // Selection stays out of the print: the fog is switched outside the list, so selecting a
        // tree does not rebuild it.
        Fingerprint print(kindsPrint);
        print.add(tree.position);
        print.add(tree.type);
        print.add(tree.rotation);
        lists.draw(print.value(), [&] {
            drawSceneryObject(tree, isTopView, textured, static_cast<int>(resources.trees.size()),
                              resources.trees.data());
        });
        if (tree.selected) glDisable(GL_FOG);
    }
    drawSceneObjects();
}

void SceneDrawer::drawSceneObjects() {
    SceneObjectLibrary* library = getSceneObjectLibrary();
    for (int i = 0; i < document.scenery().getSceneObjectInstanceCount(); ++i) {
        SceneObjectInstance& instance = *document.scenery().getSceneObjectInstance(i);
        if (instance.missing) continue;
        if (instance.object == nullptr) {
            // An object not yet bound to its model is bound on its first draw. Without a library,
            // or when binding fails, it is left out of this pass.
            if (library == nullptr || !library->bindInstance(instance) || instance.object == nullptr) continue;
        }
        vx3d::Vector3 centre;
        float radius = 0.0f;
        instance.getBoundingSphere(centre, radius);
        if (!isVisible(centre, radius)) continue;
        glEnable(GL_LIGHTING);
        for (int p = 0; p < instance.getPickPointCount(); ++p) {
            uint8_t colour[4];
            SceneObjectInstance::getMarkerColor(colour, p);
            VX3DColourMaterial material;
            // Packs the first colour byte into the lowest eight bits: 255, 128, 0 becomes
            // 0x0080FF. The fourth byte is not used.
            material.setShiny(uint32_t(colour[0]) | (uint32_t(colour[1]) << 8) | (uint32_t(colour[2]) << 16));
            material.apply();
            addPickName(&instance, p);
            drawSphere(instance.getPickPoint(p), kVertexMarkerSize);
        }
        glDisable(GL_LIGHTING);
        if (instance.selected) {
            setColour(options.selectedColour);
        } else {
            glColor3ub(0, 0, 255);
        }
        // The model's lines stand for the object as a whole, so the name goes back to point 0;
        // otherwise they would count as the last marker drawn.
        addPickName(&instance, 0);
        const vx3d::Matrix4 placement = instance.getPlacement();
        glPushMatrix();
        glMultMatrixf(placement.m);
        // The instance's one stored display flag: set, it shows the normals. The lines depend
        // on the shared model only, so instances of one model share their list.
        const bool normals = instance.showBoundingBox;
        SceneObject& object = *instance.object;
        Fingerprint print(kModelLinesKind);
        const VX3DRenderObject* model = object.getRenderObject();
        // The address tells models apart, and the bounding box catches a model whose extent
        // changed at the same address. The placement is left out because the matrix is applied
        // outside the list.
        print.add(model);
        if (model != nullptr) print.add(model->boundingBox);
        print.add(normals);
        lists.draw(print.value(), [&] {
            if (normals) {
                object.drawNormals();
            } else {
                object.drawBoundingBox();
            }
        });
        glPopMatrix();
    }
}

// Trees and placed scene objects in the scene pass.
#include "editor/draw/DrawSceneryObject.h"
#include "editor/scene/SceneDrawer.h"
#include "editor/views/EditorView.h"
#include "engine/render/GL.h"
#include "engine/render/VX3DColourMaterial.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObject.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/scenery/SceneryObject.h"
#include "model/services/GlobalServices.h"

void SceneDrawer::drawScenery() {
    const bool textured = view.areTexturesDisplayed();
    if (textured) {
        glDisable(GL_LIGHTING);
    } else {
        glEnable(GL_LIGHTING);
    }
    const float radius = getSceneryPickRadius();
    for (int i = 0; i < document.getSceneryCount(); ++i) {
        SceneryObject& tree = *document.getScenery(i);
        if (!isVisible(tree.position, radius)) continue;
        addPickName(&tree, 0);
        if (tree.selected) {
            // White fog from 0 to 0.01 turns the whole tree white.
            glEnable(GL_FOG);
        }
        drawSceneryObject(tree, isTopView, textured, static_cast<int>(resources.trees.size()), resources.trees.data());
        if (tree.selected) glDisable(GL_FOG);
    }
    drawSceneObjects();
}

void SceneDrawer::drawSceneObjects() {
    SceneObjectLibrary* library = getSceneObjectLibrary();
    for (int i = 0; i < document.getSceneObjectInstanceCount(); ++i) {
        SceneObjectInstance& instance = *document.getSceneObjectInstance(i);
        if (instance.missing) continue;
        if (instance.object == nullptr) {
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
        addPickName(&instance, 0);
        const vx3d::Matrix4 placement = instance.getPlacement();
        glPushMatrix();
        glMultMatrixf(placement.m);
        // The instance's one stored display flag: set, it shows the normals.
        if (instance.showBoundingBox) {
            instance.object->drawNormals();
        } else {
            instance.object->drawBoundingBox();
        }
        glPopMatrix();
    }
}

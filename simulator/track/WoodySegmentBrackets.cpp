/*
 * Brackets the drawing of the wooden track pieces with two objects that change shared OpenGL
 * state: the first turns the normal array off and texturing on, the second undoes both. The
 * install function gives the shared builders a factory for each.
 */
#include "simulator/track/WoodySegmentBrackets.h"

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "simulator/track/TrackEquipmentBuilders.h"

void RenderWoodyPreSegmentObject::drawIfVisible(SimCamera*) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    vx3d::VX3DRenderer::disableLighting(1);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnable(GL_TEXTURE_2D);
    // Selects unit 0 for later texture coordinate pointers; it does not change the unit glEnable
    // acts on.
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
}

void RenderWoodyPostSegmentObject::drawIfVisible(SimCamera*) {
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_NORMAL_ARRAY);
}

void installWoodySegmentBrackets() {
    TrackEquipmentBuilders& builders = trackEquipmentBuilders();
    builders.createWoodyPreSegmentObject = []() -> SimObject* { return new RenderWoodyPreSegmentObject(); };
    builders.createWoodyPostSegmentObject = []() -> SimObject* { return new RenderWoodyPostSegmentObject(); };
}

/*
 * Runs a caller's face writer on a fresh builder and compiles the result in one colour at the
 * given frame.
 */
#include "model/catalogue/geometry/PlainRenderObject.h"

#include <cfloat>

#include "engine/render/BuilderRenderObject.h"
#include "engine/render/TriMeshCreationObject.h"

VX3DRenderObject* buildPlainRenderObject(uint32_t colour, const vx3d::Matrix4& frame, bool isChild,
                                         const std::function<void(TriMeshCreationObject&)>& addFaces) {
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    // Called once, before compiling, so the callback must not keep the builder.
    addFaces(builder);
    return compileShinyBuilderMesh(builder, colour, isChild, false, FLT_MAX, &frame);
}

/*
 * Stores placed scene objects as variable-length records, two names followed by fixed fields, so a
 * record can only be found by reading those before it. The placement is merged into one matrix for
 * writing and goes out as twelve floats; reading rebuilds the matrix and lets the instance take
 * its placement from it.
 */
#include "model/file/TarvelonSceneObjectChunk.h"

#include "engine/math/MathHelpers.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObjectInstance.h"

void TarvelonSceneObjectChunk::serialize() {
    // The 32 extra bytes a record are an allowance for the text of both names.
    reserveMore(16 + 4 +
                static_cast<size_t>(document.scenery().getSceneObjectInstanceCount()) * (kMinimumRecordSize + 32) + 16);
    appendZeros(16);
    appendInt32(document.scenery().getSceneObjectInstanceCount());
    for (int i = 0; i < document.scenery().getSceneObjectInstanceCount(); ++i) {
        const SceneObjectInstance& instance = *document.scenery().getSceneObjectInstance(i);
        appendString(instance.getName());
        appendString(instance.objectName);
        vx3d::Matrix4 transform = instance.orientation;
        setMatrixTranslation(transform, instance.position);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Elements lie column by column, so row 0 goes out as m[0], m[4], m[8], m[12], the
                // last being the x position.
                appendFloat(transform.m[column * 4 + row]);
            }
        }
        appendVector3(instance.pivot);
        appendBool(instance.showBoundingBox);
        appendZeros(19);
    }
    appendZeros(16);
}

void TarvelonSceneObjectChunk::read(V1FileReader& in) {
    in.skipRead(16);
    const int32_t count = in.getInt32();
    in.requireRecords(count, kMinimumRecordSize, "Invalid scene object count in SCOB");
    for (int32_t i = 0; i < count; ++i) {
        const std::string instanceName = in.getString();
        const std::string objectName = in.getString();
        vx3d::Matrix4 transform;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                transform.m[column * 4 + row] = in.getFloat32();
            }
        }
        // The bottom row is not in the file, so it is restored to 0, 0, 0, 1.
        transform.m[3] = transform.m[7] = transform.m[11] = 0.0f;
        transform.m[15] = 1.0f;
        const vx3d::Vector3 pivot = in.getVector3();
        const bool showBoundingBox = in.getBool();
        // The zero position holds only until setTransform below.
        auto* instance = new SceneObjectInstance(vx3d::Vector3(), instanceName, objectName, 1.0f, pivot);
        instance->setTransform(transform);
        instance->showBoundingBox = showBoundingBox;
        document.scenery().addSceneObjectInstance(instance);
        in.skipRead(19);
    }
    in.skipRead(16);
}

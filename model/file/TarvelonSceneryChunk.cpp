/*
 * Stores simple scenery items as fixed-size records and owns the chunk for placed scene objects,
 * which it registers as a child on construction. Reading creates one item per record and adds it
 * to the document in file order.
 */
#include "model/file/TarvelonSceneryChunk.h"

#include "model/document/TrackDocument.h"
#include "model/scenery/SceneryObject.h"

TarvelonSceneryChunk::TarvelonSceneryChunk(TrackDocument& document)
    : TarvelonChunk(makeChunkTag("SCEN"), 10, document), sceneObjects(document) {
    addChild(&sceneObjects);
}

void TarvelonSceneryChunk::serialize() {
    // Two reserved runs, the 4-byte count and the records: 3 items need 16 + 4 + 3 * 64 + 16 = 228
    // bytes.
    reserveMore(16 + 4 + static_cast<size_t>(document.scenery().getSceneryCount()) * kRecordSize + 16);
    appendZeros(16);
    appendInt32(document.scenery().getSceneryCount());
    for (int i = 0; i < document.scenery().getSceneryCount(); ++i) {
        const SceneryObject& item = *document.scenery().getScenery(i);
        appendVector3(item.position);
        appendInt32(item.type);
        appendFloat(item.rotation);
        appendZeros(44);
    }
    appendZeros(16);
}

void TarvelonSceneryChunk::read(V1FileReader& in) {
    in.skipRead(16);
    const int32_t count = in.getInt32();
    in.requireRecords(count, kRecordSize, "Invalid scenery count in SCEN");
    for (int32_t i = 0; i < count; ++i) {
        const vx3d::Vector3 position = in.getVector3();
        const int32_t type = in.getInt32();
        const float rotation = in.getFloat32();
        auto* item = new SceneryObject(position, type);
        item->rotation = rotation;
        document.scenery().addScenery(item);
        // 20 bytes of fields plus these 44 give the 64-byte record.
        in.skipRead(44);
    }
    in.skipRead(16);
}

#pragma once
#include "model/file/TarvelonChunk.h"
#include "model/file/TarvelonSceneObjectChunk.h"

// SCEN: the document's scenery items between 16 reserved bytes on either side, 64 bytes a
// record: position, kind, turn about the vertical axis and 44 reserved bytes. Child: SCOB.
class TarvelonSceneryChunk : public TarvelonChunk {
public:
    static constexpr int kRecordSize = trackchunks::kSceneryRecordSize;

    explicit TarvelonSceneryChunk(TrackDocument& document);
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    TarvelonSceneObjectChunk sceneObjects;
};

#pragma once
#include "model/file/TarvelonChunk.h"

// ENVC: the name of the environment the simulator loads with the track (a file of the
// environments folder; empty for the default) between 16 reserved bytes on either side,
// followed by a reserved string written empty and ignored on reading. The name is kept as
// stored; whoever opens it checks it.
class TarvelonEnvironmentChunk : public TarvelonChunk {
public:
    explicit TarvelonEnvironmentChunk(TrackDocument& document)
        : TarvelonChunk(makeChunkTag("ENVC"), 10, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};

// Seeds: testdata/tracks testdata/rides
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/files/MemoryFile.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/fuzz/FuzzBytes.h"
#include "model/simulation/SimulationValidation.h"
#include "model/simulation/TrackSimulation.h"
#include "model/train/Train.h"

// Any bytes as a track file that is then ridden for a simulated minute, as the simulator rides
// it: whatever the file's section values, the ride never crashes the program and no step that
// reports success leaves a train with a speed or position that is not a finite number. A file
// that does not load or that the track check refuses is not ridden; a step that fails (trains
// met, a train ran off, a speed out of bounds) ends the ride, as it ends the simulator's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = (installTrackFileFormat(), true);
    (void)installed;
    vx3d::intern::MemoryFile file;
    writeFuzzBytes(file, data, size);

    TrackDocument document;
    if (document.load(file) != 0 || document.validateForSimulation() != kSimulationValid ||
        !document.setSimulationEnabled(true)) {
        return 0;
    }
    constexpr float kStep = 0.04f;
    constexpr int kSteps = 1500;  // a minute
    for (int i = 0; i < kSteps; ++i) {
        float frame = kStep;
        if (!document.trains().simulate(frame, nullptr)) {
            break;
        }
        for (int t = 0; t < document.trains().getTrainCount(); ++t) {
            const Train& train = *document.trains().getTrain(t);
            if (!std::isfinite(train.speed) || !std::isfinite(train.position)) {
                std::fprintf(stderr, "step %d succeeded with train %d at speed %g, position %g\n", i, t,
                             static_cast<double>(train.speed), static_cast<double>(train.position));
                std::abort();
            }
        }
    }
    document.setSimulationEnabled(false);
    return 0;
}

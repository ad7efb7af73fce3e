// Feeds arbitrary tracks to the plug-in through a fake host: up to 16 vertex records and their
// segment words from the bytes, any float, and one activation per build style and build mode
// and per tool mode. Every run must close its session, write only inside the lists it sized and
// deliver a structure that keeps the rules of StructureInvariants (every float finite as long
// as the track's own floats are finite and within 10 km).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"
#include "plugins/woodsupports/tests/support/StructureInvariants.h"

namespace {

using woodsupports::testing::FakeHost;

// Reads bytes from the input, zero past its end.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}
    template <class T>
    T read() {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T) && position < size; ++i) {
            bytes[i] = data[position++];
        }
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// Whether a float of the track lies where the structure's arithmetic stays finite.
bool modest(float value) {
    return std::fabs(value) <= 1e4f;
}

// Answers whether every float of the track is modest.
bool loadTrack(FakeHost& host, ByteReader& in) {
    bool allModest = true;
    const uint8_t header = in.read<uint8_t>();
    const int vertexCount = header % 17;
    host.coaster = CoasterInfo{};
    host.coaster.closedCircuit = (header & 0x20) != 0;
    host.vertices.assign(size_t(vertexCount), VertexRecord{});
    for (VertexRecord& vertex : host.vertices) {
        for (float* word : {&vertex.position[0], &vertex.position[1], &vertex.position[2], &vertex.controlPoint1[0],
                            &vertex.controlPoint1[1], &vertex.controlPoint1[2], &vertex.controlPoint2[0],
                            &vertex.controlPoint2[1], &vertex.controlPoint2[2], &vertex.roll}) {
            *word = in.read<float>();
            allModest = allModest && modest(*word);
        }
    }
    const int segmentCount = in.read<uint8_t>() % 17;
    host.segments.assign(size_t(segmentCount), SegmentRecord{});
    for (SegmentRecord& segment : host.segments) {
        segment.selected = in.read<uint8_t>() & 1;
        segment.sectionKind = in.read<uint8_t>() % 5;
        segment.flags = in.read<uint32_t>();
    }
    // The host may claim more segments than it serves.
    host.segmentCountOverride = (header & 0x40) != 0 ? segmentCount + 3 : -1;
    return allModest;
}

void checkDelivery(const FakeHost& host, bool finite) {
    if (host.sessionDepth != 0 || host.badIndexCount != 0 ||
        !woodsupports::testing::structureFault(host, finite).empty()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    woodsupports::resetModuleState();
    FakeHost host;
    host.recording = false;
    ByteReader in(data, size);
    const bool finite = loadTrack(host, in);
    if (host.initPlugIn() != 1) {
        __builtin_trap();
    }
    // Style 4 lies outside 1-3 and builds as Simple.
    for (int32_t buildStyle = 0; buildStyle <= 4; ++buildStyle) {
        woodsupports::moduleState().settings.buildStyle = buildStyle;
        for (int32_t buildMode = 0; buildMode <= 3; ++buildMode) {
            woodsupports::moduleState().settings.buildMode = buildMode;
            VXPlugInActivate(VX_ACTIVATE_TRACK_CHANGED, -1);
            checkDelivery(host, finite);
        }
    }
    for (int32_t mode = 2; mode <= 5; ++mode) {
        VXPlugInActivate(mode, 0);
        checkDelivery(host, finite);
    }
    return 0;
}

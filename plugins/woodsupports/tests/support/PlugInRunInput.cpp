#include "plugins/woodsupports/tests/support/PlugInRunInput.h"

#include <cmath>
#include <cstring>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/PlugInSettings.h"
#include "plugins/woodsupports/PlugInUserInterface.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"
#include "plugins/woodsupports/tests/support/StructureInvariants.h"

namespace woodsupports::testing {
namespace {

constexpr uint8_t kClosedBit = 0x20;
constexpr uint8_t kOverclaimBit = 0x40;
constexpr int kCountModulus = int(kMaxInputVertices) + 1;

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

template <class T>
void append(std::vector<uint8_t>& bytes, T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// The words of a vertex record in the order the input holds them.
std::vector<float*> vertexWords(VertexRecord& vertex) {
    return {&vertex.position[0],      &vertex.position[1],      &vertex.position[2],
            &vertex.controlPoint1[0], &vertex.controlPoint1[1], &vertex.controlPoint1[2],
            &vertex.controlPoint2[0], &vertex.controlPoint2[1], &vertex.controlPoint2[2],
            &vertex.roll};
}

// Whether a float of the track lies where the structure's arithmetic stays finite.
bool modest(float value) {
    return std::fabs(value) <= 1e4f;
}

// Answers whether every float of the track is modest.
bool loadTrack(FakeHost& host, ByteReader& in) {
    bool allModest = true;
    const uint8_t header = in.read<uint8_t>();
    const int vertexCount = header % kCountModulus;
    host.coaster = CoasterInfo{};
    host.coaster.closedCircuit = (header & kClosedBit) != 0;
    host.vertices.assign(size_t(vertexCount), VertexRecord{});
    for (VertexRecord& vertex : host.vertices) {
        for (float* word : vertexWords(vertex)) {
            *word = in.read<float>();
            allModest = allModest && modest(*word);
        }
    }
    const int segmentCount = in.read<uint8_t>() % kCountModulus;
    host.segments.assign(size_t(segmentCount), SegmentRecord{});
    for (SegmentRecord& segment : host.segments) {
        segment.selected = in.read<uint8_t>() & 1;
        segment.sectionKind = in.read<uint8_t>() % 5;
        segment.flags = in.read<uint32_t>();
    }
    // The host may claim more segments than it serves.
    host.segmentCountOverride = (header & kOverclaimBit) != 0 ? segmentCount + 3 : -1;
    return allModest;
}

// Every sheet cancelled, and no message or log line: thousands of runs would flood the output.
class QuietUserInterface : public PlugInUserInterface {
public:
    int runSettingsSheet(SettingsSheetValues&) override { return kSheetCancel; }
    void setWaitCursor(bool) override {}
    void showMessage(const char*) override {}
    void logLine(const char*) override {}
};

std::string deliveryFault(const FakeHost& host, bool finite) {
    if (host.sessionDepth != 0) {
        return "a session was left open";
    }
    if (host.badIndexCount != 0) {
        return "a write outside the lists";
    }
    return structureFault(host, finite);
}

std::string runQuietly(const uint8_t* data, size_t size, std::chrono::milliseconds budget) {
    resetModuleState();
    moduleState().generationBudget = budget;
    FakeHost host;
    host.recording = false;
    ByteReader in(data, size);
    const bool finite = loadTrack(host, in);
    if (host.initPlugIn() != 1) {
        return "the plug-in refused its host";
    }
    // Style 4 lies outside 1-3 and builds as Simple.
    for (int32_t buildStyle = 0; buildStyle <= 4; ++buildStyle) {
        moduleState().settings.buildStyle = buildStyle;
        for (int32_t buildMode = kBuildDisabled; buildMode <= kBuildGenerateFinal; ++buildMode) {
            moduleState().settings.buildMode = buildMode;
            VXPlugInActivate(VX_ACTIVATE_TRACK_CHANGED, -1);
            const std::string fault = deliveryFault(host, finite);
            if (!fault.empty()) {
                return "style " + std::to_string(buildStyle) + " mode " + std::to_string(buildMode) + ": " + fault;
            }
        }
    }
    for (int32_t mode = 2; mode <= 5; ++mode) {
        VXPlugInActivate(mode, 0);
        const std::string fault = deliveryFault(host, finite);
        if (!fault.empty()) {
            return "activation mode " + std::to_string(mode) + ": " + fault;
        }
    }
    return {};
}

// The header byte the reader takes for this vertex count and closed flag. Or-ing the flag into
// the count would change the count the reader takes modulo 17 (8 closed vertices read as 6), so a
// closed track gets the byte of 32-63 (bit 5 set, bit 6 clear) with the count's remainder.
uint8_t headerByte(size_t vertexCount, bool closed) {
    const int count = int(vertexCount % kCountModulus);
    if (!closed) {
        return uint8_t(count);
    }
    return uint8_t(kClosedBit + (count - kClosedBit % kCountModulus + kCountModulus) % kCountModulus);
}

} // namespace

std::vector<uint8_t> plugInRunBytes(const SyntheticTrack& track) {
    std::vector<uint8_t> bytes;
    append(bytes, headerByte(track.vertices.size(), track.closed));
    for (VertexRecord vertex : track.vertices) {
        for (const float* word : vertexWords(vertex)) {
            append(bytes, *word);
        }
    }
    append(bytes, uint8_t(track.segments.size() % kCountModulus));
    for (const SegmentRecord& segment : track.segments) {
        append(bytes, uint8_t(segment.selected));
        append(bytes, uint8_t(segment.sectionKind));
        append(bytes, uint32_t(segment.flags));
    }
    return bytes;
}

void loadPlugInRunTrack(FakeHost& host, const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    loadTrack(host, in);
}

std::string runPlugInInput(const uint8_t* data, size_t size, std::chrono::milliseconds budget) {
    QuietUserInterface quiet;
    setUserInterface(&quiet);
    const std::string fault = runQuietly(data, size, budget);
    setUserInterface(nullptr);
    return fault;
}

} // namespace woodsupports::testing

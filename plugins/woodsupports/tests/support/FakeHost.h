#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plugins/VXPlugInInterface.h"

namespace woodsupports::testing {

// One call the plug-in made, with its arguments as numbers (the handle as its address,
// pointed-to positions as their three floats) and a caption where there is one.
struct HostCall {
    std::string name;
    std::vector<double> args;
    std::string text;
};

// A track and its editor as the plug-in sees them through HostTrackTable: it serves vertex and
// segment records and terrain heights, keeps the auto-support lists, and records every call.
// Its address is the handle; only one fake host answers the query function at a time.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    VXPlugInHandle handle() { return this; }
    // The query function to hand to VXPlugInInit; answers for the current fake host.
    static int32_t query(int32_t code, void* table);
    // Initialises the plug-in's module (linked in) with this host; answers VXPlugInInit's result.
    int32_t initPlugIn();

    // The track.
    bool hasTrack = true;
    bool editable = true;
    CoasterInfo coaster{};
    std::vector<VertexRecord> vertices;
    std::vector<SegmentRecord> segments;
    // Counts to answer instead of the list sizes (a host that claims more than it has).
    int32_t vertexCountOverride = -1;
    int32_t segmentCountOverride = -1;
    std::function<float(float x, float z)> terrain;
    bool queryAnswers = true;

    // The auto-support lists as the editor keeps them.
    struct Node {
        float position[3];
        float secondValue, firstValue;
        int32_t type, secondFlag, firstFlag;
    };
    struct Beam {
        int32_t kind1, index1, kind2, index2, tubeType, owner;
        float value;
    };
    struct Face {
        int32_t points[4];
        int32_t owner;
    };
    std::vector<Node> nodes;
    std::vector<std::vector<float>> points;
    std::vector<Beam> beams;
    std::vector<Face> faces;
    int32_t generateCount = 0;
    // Setter calls whose index lay outside the lists.
    int32_t badIndexCount = 0;
    int32_t sessionDepth = 0;
    int32_t endSessionResult = 77;

    // Recording.
    bool recording = true;
    std::vector<HostCall> calls;
    // Runs after each recorded call, inside it (a test may call back into the plug-in).
    std::function<void(const HostCall&)> onCall;
    std::vector<std::string> callNames() const;
    // The calls of one name.
    std::vector<HostCall> callsNamed(const std::string& name) const;

    // Table the fake fills for code -6.
    static HostTrackTable trackTable();

    void record(const char* name, std::vector<double> args, std::string text = {});
    double handleValue() { return double(reinterpret_cast<uintptr_t>(this)); }
    int32_t vertexCount() const;
    int32_t segmentCount() const;
};

} // namespace woodsupports::testing

/*
 * Stands in for the editor behind the plug-in's C interface. The plug-in asks query() for a table
 * of plain functions, and each of these turns the handle back into its FakeHost, records the call
 * and then reads or changes that host's public fields. A test fills the fields beforehand and
 * looks at the lists, counters and recorded calls afterwards. The query function receives no
 * handle, so it works for the host created last, which must still exist when the plug-in is
 * initialised.
 */
#include "plugins/woodsupports/tests/support/FakeHost.h"

#include <cstring>

namespace woodsupports::testing {
namespace {

// Set by the constructor and read by query(), which has no other way to find its host.
FakeHost* current = nullptr;

FakeHost& self(VXPlugInHandle handle) {
    return *static_cast<FakeHost*>(handle);
}

// A double holds whole numbers exactly up to 2^53, enough for usual user-space addresses.
// handleValue() converts the same way, so a test can compare the two for equality.
double h(VXPlugInHandle handle) {
    return double(reinterpret_cast<uintptr_t>(handle));
}

int32_t beginSession(VXPlugInHandle handle) {
    FakeHost& host = self(handle);
    // The depth changes before the call is recorded, so an onCall handler already sees the new
    // value. endSession() keeps the same order.
    ++host.sessionDepth;
    host.record("hostBeginSession", {h(handle)});
    return 0;
}

int32_t endSession(VXPlugInHandle handle) {
    FakeHost& host = self(handle);
    --host.sessionDepth;
    host.record("hostEndSession", {h(handle)});
    // The result can be set by the test and is not 0 by default, so it can be told apart from the
    // plain 0 of the neighbouring functions.
    return host.endSessionResult;
}

int32_t canEditTrack(VXPlugInHandle handle) {
    FakeHost& host = self(handle);
    host.record("hostCanEditTrack", {h(handle)});
    return host.editable ? 1 : 0;
}

int32_t acquireTrack(VXPlugInHandle handle) {
    FakeHost& host = self(handle);
    host.record("hostAcquireTrack", {h(handle)});
    return host.hasTrack ? 1 : 0;
}

int32_t beginCommandGroup(VXPlugInHandle handle, const char* caption) {
    self(handle).record("hostBeginCommandGroup", {h(handle)}, caption ? caption : "");
    return 0;
}

int32_t endCommandGroup(VXPlugInHandle handle) {
    self(handle).record("hostEndCommandGroup", {h(handle)});
    return 0;
}

float terrainHeight(VXPlugInHandle handle, float x, float z) {
    FakeHost& host = self(handle);
    host.record("hostGetTerrainHeight", {h(handle), x, z});
    // Without a terrain function the ground is flat at height 0.
    return host.terrain ? host.terrain(x, z) : 0.0f;
}

int32_t coasterInfo(VXPlugInHandle handle, CoasterInfo* info) {
    FakeHost& host = self(handle);
    host.record("hostGetCoasterInfo", {h(handle)});
    *info = host.coaster;
    return 0;
}

int32_t vertexCount(VXPlugInHandle handle) {
    FakeHost& host = self(handle);
    host.record("hostGetVertexCount", {h(handle)});
    return host.vertexCount();
}

int32_t getVertex(VXPlugInHandle handle, int32_t index, VertexRecord* vertex) {
    FakeHost& host = self(handle);
    host.record("hostGetVertex", {h(handle), double(index)});
    // An index outside the list leaves the caller's record untouched and still answers 0. This
    // happens when vertexCountOverride claims more than there is: with 2 vertices and a claim of
    // 5, indices 2 to 4 end up here. Reads are not counted in badIndexCount.
    if (index >= 0 && size_t(index) < host.vertices.size()) {
        *vertex = host.vertices[size_t(index)];
    }
    return 0;
}

int32_t setVertex(VXPlugInHandle handle, int32_t index, const VertexRecord*) {
    // The call is recorded without the record's contents, and the host's own vertices stay as they
    // were.
    self(handle).record("hostSetVertex", {h(handle), double(index)});
    return 0;
}

int32_t segmentCount(VXPlugInHandle handle) {
    FakeHost& host = self(handle);
    host.record("hostGetSegmentCount", {h(handle)});
    return host.segmentCount();
}

int32_t getSegment(VXPlugInHandle handle, int32_t index, SegmentRecord* segment) {
    FakeHost& host = self(handle);
    host.record("hostGetSegment", {h(handle), double(index)});
    if (index >= 0 && size_t(index) < host.segments.size()) {
        *segment = host.segments[size_t(index)];
    }
    return 0;
}

int32_t setSegment(VXPlugInHandle handle, int32_t index, const SegmentRecord* segment) {
    FakeHost& host = self(handle);
    host.record("hostSetSegment", {h(handle), double(index), double(segment->selected), double(segment->sectionKind),
                                   double(segment->flags)});
    if (index >= 0 && size_t(index) < host.segments.size()) {
        // The flags are the one field taken over. The selection and the section kind appear in the
        // recorded call but do not change the host's segment.
        host.segments[size_t(index)].flags = segment->flags;
    } else {
        ++host.badIndexCount;
    }
    return 0;
}

// A negative count leaves the list as it is, while 0 empties it. Growing keeps the existing
// entries and adds zeroed ones; in the point list a new entry is an empty vector until setPoint()
// fills it.
template <class T>
void resizeList(std::vector<T>& list, int32_t count) {
    if (count >= 0) {
        list.resize(size_t(count));
    }
}

int32_t resize(VXPlugInHandle handle, int32_t nodes, int32_t points, int32_t beams, int32_t faces) {
    FakeHost& host = self(handle);
    host.record("hostResizeAutoSupportData", {h(handle), double(nodes), double(points), double(beams), double(faces)});
    resizeList(host.nodes, nodes);
    resizeList(host.points, points);
    resizeList(host.beams, beams);
    resizeList(host.faces, faces);
    return 0;
}

int32_t setNode(VXPlugInHandle handle, int32_t index, int32_t type, const float* position, float secondValue,
                float firstValue, int32_t secondFlag, int32_t firstFlag) {
    FakeHost& host = self(handle);
    host.record("hostSetAutoSupportNode", {h(handle), double(index), double(type), position[0], position[1], position[2],
                                           secondValue, firstValue, double(secondFlag), double(firstFlag)});
    if (index >= 0 && size_t(index) < host.nodes.size()) {
        // The values follow the member order of Node, which differs from the argument order: type
        // comes first in the call but after the two floats in the struct.
        host.nodes[size_t(index)] = {{position[0], position[1], position[2]}, secondValue, firstValue, type,
                                     secondFlag, firstFlag};
    } else {
        ++host.badIndexCount;
    }
    return 0;
}

int32_t setPoint(VXPlugInHandle handle, int32_t index, const float* position) {
    FakeHost& host = self(handle);
    host.record("hostSetAutoSupportPoint", {h(handle), double(index), position[0], position[1], position[2]});
    if (index >= 0 && size_t(index) < host.points.size()) {
        host.points[size_t(index)] = {position[0], position[1], position[2]};
    } else {
        ++host.badIndexCount;
    }
    return 0;
}

int32_t setBeam(VXPlugInHandle handle, int32_t index, int32_t kind1, int32_t index1, int32_t kind2, int32_t index2,
                int32_t tubeType, int32_t owner, float value) {
    FakeHost& host = self(handle);
    host.record("hostSetAutoSupportBeam", {h(handle), double(index), double(kind1), double(index1), double(kind2),
                                           double(index2), double(tubeType), double(owner), value});
    if (index >= 0 && size_t(index) < host.beams.size()) {
        // The end indices are stored unchecked, since beams may be set before the points and nodes
        // they refer to.
        host.beams[size_t(index)] = {kind1, index1, kind2, index2, tubeType, owner, value};
    } else {
        ++host.badIndexCount;
    }
    return 0;
}

int32_t setFace(VXPlugInHandle handle, int32_t index, int32_t ignored, int32_t p0, int32_t p1, int32_t p2, int32_t p3,
                int32_t owner) {
    FakeHost& host = self(handle);
    host.record("hostSetAutoSupportFace", {h(handle), double(index), double(ignored), double(p0), double(p1), double(p2),
                                           double(p3), double(owner)});
    if (index >= 0 && size_t(index) < host.faces.size()) {
        // The ignored argument is kept in the recorded call alone; Face has no member for it.
        host.faces[size_t(index)] = {{p0, p1, p2, p3}, owner};
    } else {
        ++host.badIndexCount;
    }
    return 0;
}

int32_t generate(VXPlugInHandle handle, int32_t replace) {
    FakeHost& host = self(handle);
    host.record("hostGenerateAutoSupports", {h(handle), double(replace)});
    // Nothing is built here. The lists stay as the setters left them, so a test can inspect them
    // after the call.
    ++host.generateCount;
    return 0;
}

} // namespace

FakeHost::FakeHost() {
    current = this;
}

FakeHost::~FakeHost() {
    // Destroying an older host must not disconnect a newer one. When the newest goes, the pointer
    // becomes null and does not return to the host before it.
    if (current == this) {
        current = nullptr;
    }
}

HostTrackTable FakeHost::trackTable() {
    // Value initialisation makes any entry not assigned below a null pointer.
    HostTrackTable table{};
    table.hostBeginSession = beginSession;
    table.hostEndSession = endSession;
    table.hostCanEditTrack = canEditTrack;
    table.hostAcquireTrack = acquireTrack;
    table.hostBeginCommandGroup = beginCommandGroup;
    table.hostEndCommandGroup = endCommandGroup;
    table.hostGetTerrainHeight = terrainHeight;
    table.hostGetCoasterInfo = coasterInfo;
    // The qualified name is needed because inside this member function a bare vertexCount means
    // the member of FakeHost, not the free function. The same goes for segmentCount below.
    table.hostGetVertexCount = woodsupports::testing::vertexCount;
    table.hostGetVertex = getVertex;
    table.hostSetVertex = setVertex;
    table.hostGetSegmentCount = woodsupports::testing::segmentCount;
    table.hostGetSegment = getSegment;
    table.hostSetSegment = setSegment;
    table.hostResizeAutoSupportData = resize;
    table.hostSetAutoSupportNode = setNode;
    table.hostSetAutoSupportPoint = setPoint;
    table.hostSetAutoSupportBeam = setBeam;
    table.hostSetAutoSupportFace = setFace;
    table.hostGenerateAutoSupports = generate;
    return table;
}

int32_t FakeHost::query(int32_t code, void* table) {
    if (current) {
        // Recorded before the code is checked, so refused queries show up in the list as well.
        current->record("hostQueryInterface", {double(code)});
    }
    if (code != HOST_TRACK_TABLE_CODE || current == nullptr || !current->queryAnswers) {
        return 0;
    }
    const HostTrackTable filled = trackTable();
    // The caller's memory must have room for a whole HostTrackTable. On a refusal it is not
    // written at all.
    std::memcpy(table, &filled, sizeof(filled));
    return 1;
}

int32_t FakeHost::initPlugIn() {
    PlugInInfo info{};
    info.interfaceVersion = VX_PLUGIN_INTERFACE_VERSION;
    // The handle is this host but query() answers for the current one, so the two agree only while
    // no newer host has been created.
    return VXPlugInInit(handle(), &FakeHost::query, &info);
}

void FakeHost::record(const char* name, std::vector<double> args, std::string text) {
    if (!recording && !onCall) {
        return;
    }
    // The call is a local object and the list gets a copy. An onCall handler may call back into
    // the plug-in and make the list grow, and the reference it was given stays valid. Such nested
    // calls come after this one in the list.
    HostCall call{name, std::move(args), std::move(text)};
    if (recording) {
        calls.push_back(call);
    }
    if (onCall) {
        onCall(call);
    }
}

int32_t FakeHost::vertexCount() const {
    // Any negative override means none, so 0 can be used to claim an empty track.
    return vertexCountOverride >= 0 ? vertexCountOverride : int32_t(vertices.size());
}

int32_t FakeHost::segmentCount() const {
    return segmentCountOverride >= 0 ? segmentCountOverride : int32_t(segments.size());
}

std::vector<std::string> FakeHost::callNames() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls) {
        names.push_back(call.name);
    }
    return names;
}

std::vector<HostCall> FakeHost::callsNamed(const std::string& name) const {
    std::vector<HostCall> result;
    for (const HostCall& call : calls) {
        if (call.name == name) {
            result.push_back(call);
        }
    }
    return result;
}

} // namespace woodsupports::testing

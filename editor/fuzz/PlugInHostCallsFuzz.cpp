// What a plug-in hands the editor through the host table, as arbitrary bytes: a run of calls
// to the vertex, segment and auto-support functions (and command groups, undo and redo) with
// whatever values the bytes hold, non-finite floats and any index or flag included. Nothing may
// crash, and whatever the plug-in set must leave a track that saves and loads back: a value
// the editor takes but its own reader refuses would make the user's next save unreadable.
// Auto-support counts are kept to 16-bit values, so a run does not stop at the first request
// for a list of billions.
// Seeds: testdata/hostcalls
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/plugins/HostQueryInterface.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"

namespace {

// Reads the input front to back as typed values. Reading past the end is allowed and gives zeros,
// so a call cut off by the end of the input still runs with complete arguments.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool empty() const { return at >= size; }
    template <typename T>
    T take() {
        T value{};
        // Copies only what is left: with 2 bytes remaining, an int32_t gets those two and its
        // other bytes stay zero. The position advances by the bytes copied, so it stops at size.
        const size_t count = std::min(sizeof(T), size - std::min(at, size));
        std::memcpy(&value, data + at, count);
        at += count;
        return value;
    }
    // An index near the lists' sizes most of the time, anything now and then.
    int32_t index() {
        const uint8_t small = take<uint8_t>();
        // Bytes 0 to 254 become -2 to 252, so both sides of the lower bound come up often. Byte
        // 255 is followed by a full 32-bit value.
        return small == 0xFF ? take<int32_t>() : static_cast<int32_t>(small) - 2;
    }
    void floats(float* out, int count) {
        for (int i = 0; i < count; ++i) {
            // The raw bits are taken as they come, so NaN and the infinities occur.
            out[i] = take<float>();
        }
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// Decodes and makes one host call. C++ leaves the order of argument evaluation open, so at most
// one read stands inside an argument list and the others go to locals first. Otherwise the same
// input could mean different calls under another compiler.
void runCall(Bytes& in, const HostInterfaceTable& table, VXPlugIn& plugIn, VXScene& scene) {
    const HostTrackTable& track = table.track;
    // The remainder is 0 to 13; 13 has no case of its own and falls to the default.
    switch (in.take<uint8_t>() % 14) {
    case 0: {
        VertexRecord record{};
        const int32_t index = in.index();
        // The record is read first, so fields not overwritten below go back as the host gave them,
        // or as zero if it wrote nothing.
        track.hostGetVertex(&plugIn, index, &record);
        in.floats(record.position, 3);
        in.floats(record.controlPoint1, 3);
        in.floats(record.controlPoint2, 3);
        record.roll = in.take<float>();
        const uint8_t bits = in.take<uint8_t>();
        // One byte drives three switches: 5 turns on continuousRoll and relativeRoll and leaves
        // lockedHandles off.
        record.continuousRoll = bits & 1;
        record.lockedHandles = bits & 2;
        record.relativeRoll = bits & 4;
        track.hostSetVertex(&plugIn, index, &record);
        break;
    }
    case 1: {
        const int32_t index = in.index();
        SegmentRecord record{};
        track.hostGetSegment(&plugIn, index, &record);
        record.flags = in.take<uint32_t>();
        track.hostSetSegment(&plugIn, index, &record);
        break;
    }
    case 2: {
        // Signed values, so negative counts are requested too.
        const int32_t nodes = in.take<int16_t>(), points = in.take<int16_t>();
        const int32_t beams = in.take<int16_t>(), faces = in.take<int16_t>();
        track.hostResizeAutoSupportData(&plugIn, nodes, points, beams, faces);
        break;
    }
    case 3: {
        const int32_t index = in.index();
        const int32_t type = in.take<int32_t>();
        float position[3];
        in.floats(position, 3);
        const float second = in.take<float>(), first = in.take<float>();
        const uint8_t flags = in.take<uint8_t>();
        track.hostSetAutoSupportNode(&plugIn, index, type, position, second, first, flags & 1, flags & 2);
        break;
    }
    case 4: {
        const int32_t index = in.index();
        float position[3];
        in.floats(position, 3);
        track.hostSetAutoSupportPoint(&plugIn, index, position);
        break;
    }
    case 5: {
        const int32_t index = in.index();
        const int32_t kind1 = in.take<int8_t>(), index1 = in.index(), kind2 = in.take<int8_t>();
        const int32_t index2 = in.index(), tubeType = in.take<int32_t>(), owner = in.take<int32_t>();
        track.hostSetAutoSupportBeam(&plugIn, index, kind1, index1, kind2, index2, tubeType, owner, in.take<float>());
        break;
    }
    case 6: {
        const int32_t index = in.index();
        const int32_t p0 = in.index(), p1 = in.index(), p2 = in.index(), p3 = in.index();
        track.hostSetAutoSupportFace(&plugIn, index, 0, p0, p1, p2, p3, in.take<int32_t>());
        break;
    }
    case 7: track.hostGenerateAutoSupports(&plugIn, in.take<uint8_t>() & 1); break;
    // Begin and end are drawn independently, so groups may nest, stay open or be ended without a
    // begin.
    case 8: track.hostBeginCommandGroup(&plugIn, "fuzz"); break;
    case 9: track.hostEndCommandGroup(&plugIn); break;
    case 10: {
        float matrix[16];
        // The result is not looked at; the call is made to see that any position, non-finite ones
        // included, is survived.
        table.hostGetTrackFrameAt(&plugIn, in.take<double>(), matrix);
        const float x = in.take<float>();
        track.hostGetTerrainHeight(&plugIn, x, in.take<float>());
        break;
    }
    case 11:
        // Undo and redo run only between command groups; with a group open the byte is used up and
        // nothing happens.
        if (!scene.isCompoundOpen()) {
            scene.undo();
        }
        break;
    case 12:
        if (!scene.isCompoundOpen()) {
            scene.redo();
        }
        break;
    default: {
        CoasterInfo info{};
        track.hostGetCoasterInfo(&plugIn, &info);
        table.hostGetTrackLength(&plugIn);
        break;
    }
    }
}

} // namespace

// Runs one input: builds a fresh track, lets the plug-in make its calls, closes what it left open,
// then saves and reloads the result. Scene, document and host table persist between inputs, so
// whatever an input may change has to be reset at the start for a failure to repeat from its bytes
// alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) {
        return 0;
    }
    // The comma expression runs its steps left to right, and the static makes that happen once per
    // process. The scene has to exist before getScene() is dereferenced below.
    static const bool started = (vx3d::setLogEnabled(false), installTrackFileFormat(), createScene(), true);
    (void)started;
    static HostInterfaceTable table{};
    // A null hostBeginSession means the table has not been filled yet, so the query runs on the
    // first input only. A refusal traps, since no call could be tested without the table.
    if (table.track.hostBeginSession == nullptr && hostQueryInterface(HOST_INTERFACE_TABLE_32_CODE, &table) != 1) {
        __builtin_trap();
    }
    VXScene& scene = *getScene();
    TrackDocument& document = *scene.getDocument();
    Bytes in(data, size);
    // Odd and even input lengths pick the two values of the last argument, so both kinds of layout
    // get covered without spending a byte.
    buildTrackLayout(document, circleLayout(5, 20.0f, 1.0f), (size & 1) != 0);
    // Clears the history after the layout is built, so an undo cannot reach back into the previous
    // input's track.
    scene.clear();

    VXPlugIn plugIn;
    table.track.hostBeginSession(&plugIn);
    table.track.hostAcquireTrack(&plugIn);
    // At most 64 calls, fewer when the bytes run out first.
    for (int call = 0; call < 64 && !in.empty(); ++call) {
        runCall(in, table, plugIn, scene);
    }
    // The input may end inside nested groups. They are closed while the session is still open, so
    // the save below sees no half-finished edit.
    while (scene.isCompoundOpen()) {
        table.track.hostEndCommandGroup(&plugIn);
    }
    table.track.hostEndSession(&plugIn);

    vx3d::intern::MemoryFile saved;
    std::string error;
    // A save that is refused counts as a pass; only a track that was written and then does not
    // load is a failure.
    if (document.saveToFile(saved, error) == 0) {
        auto image = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(
            saved.getData(), static_cast<uint32_t>(saved.getSize()), "edited.vxtrack", "edited.vxtrack");
        TrackDocument reread;
        if (reread.load(*image) != 0) {
            std::fprintf(stderr, "a track the plug-in edited does not load back: %s\n", reread.getLastError().c_str());
            // The trap aborts the process, which is how the fuzzer learns of the failure and keeps
            // the input.
            __builtin_trap();
        }
    }
    return 0;
}

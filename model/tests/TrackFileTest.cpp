/*
 * Tests the track file and the element file against bytes worked out by hand instead of against
 * the writer's own output. The TrackFile fixture builds one small circuit in memory and assembles
 * the same circuit as a golden file, noting the offsets of chosen fields in marks. Tests then save
 * and compare, or copy the golden bytes, patch them at a mark and load the result. A change in a
 * field's size therefore has to be made in assembleGolden and in the fixed offsets that the
 * patching helpers and tests use. The element tests save a run of segments from one document and
 * insert it into another.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/math/Angles.h"
#include "model/tests/TrackFileBytes.h"
#include "engine/tests/TempFolder.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/device/BrakeDevice.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonElement.h"
#include "model/file/TarvelonFile.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionFactory.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

using vx3d::Vector3;

namespace {

// Builds chunk bytes field by field, as the format tables give them, and remembers where
// named fields lie so that a test can patch them.
struct Writer {
    // Grows at the end only, so its size is the offset of the next field.
    Bytes bytes;
    // Null in writers that note no fields. It must be set before the first call of mark, which
    // uses it unchecked.
    std::map<std::string, size_t>* marks = nullptr;  // where mark records field offsets

    // Notes the offset within this writer's own bytes. assembleGolden later adds where the chunk
    // lies in the file.
    void mark(const std::string& name) { (*marks)[name] = bytes.size(); }
    void u32(uint32_t v) { put32(bytes, v); }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void byte(uint8_t v) { bytes.push_back(v); }
    // A true flag is stored as 0xFF. Fields that hold the value 1 are written with byte instead.
    void flag(bool v) { byte(v ? 0xFF : 0x00); }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // The length in bytes comes first and no terminator follows.
    void text(const std::string& t) {
        u32(static_cast<uint32_t>(t.size()));
        bytes.insert(bytes.end(), t.begin(), t.end());
    }
};

// Filled by position in kVertices, so the order of the members matters.
struct VertexData {
    Vector3 position, handle1, handle2;
    float roll;
    bool continuousRoll, lockHandles, relativeRoll;
};

// The second vertex carries the continuous roll, the third the locked handles and the relative
// roll. The first has no relative roll, since a loaded first vertex drops it and the file would
// not save back unchanged.
const VertexData kVertices[] = {
    {{0, 1, 0}, {0, 1, 5}, {0, 1, -5}, 0.0f, false, false, false},
    {{0, 2, -40}, {0, 2, -35}, {0, 2, -45}, 0.5f, true, false, false},
    {{30, 3, -20}, {30, 3, -30}, {30, 3, -10}, -0.25f, false, true, true},
};

constexpr int32_t kLinearMotorKind = 1;  // drive kind 1: a linear induction motor

// Nine different values, so that two colours swapped in the file show. All are opaque, because an
// alpha of 0 is changed on reading.
constexpr uint32_t kColors[9] = {0xFF0000AA, 0xFF0000BB, 0xFF0000CC, 0xFF0000DD, 0xFF00AA00,
                                 0xFF00BB00, 0xFF00CC00, 0xFF00DD00, 0xFF123456};

// The golden circuit: three vertices, a station, a plain segment with catwalk bits, a brake.
void buildGoldenDocument(TrackDocument& document) {
    document.clear();
    for (const VertexData& v : kVertices) {
        auto* vertex = new BezrVertex(v.handle1.x, v.handle1.y, v.handle1.z, v.position.x, v.position.y,
                                      v.position.z, v.handle2.x, v.handle2.y, v.handle2.z, v.roll);
        // The list is empty only for the first vertex, so exactly one gets the mark.
        vertex->setFirst(document.spline().getCount() == 0);
        vertex->setContinuousRoll(v.continuousRoll);
        vertex->setLockHandles(v.lockHandles);
        vertex->setRelativeRoll(v.relativeRoll);
        document.spline().insert(vertex, document.spline().getCount());
    }
    const int kinds[] = {kSectionStation, kSectionTrack, kSectionBrake};
    // Vertices and segments alternate in one list. With the three vertices in place, the segments
    // go in at 1, 3 and 5: the first two between vertices, the last behind the third vertex.
    for (int i = 0; i < 3; ++i) {
        auto segment = std::make_unique<TrackSegment>(createSection(kinds[i], &document));
        document.spline().insert(segment.release(), 2 * i + 1);
    }
    // The third segment stands behind the last vertex and has no end vertex until the ring is
    // closed.
    document.spline().closeRing();
    TrackSegment& station = *document.spline().getSegment(0);
    station.flags = kSegmentIndividualColors;
    station.mainRailColor = 0x11223344;
    auto& s = static_cast<StationSection&>(*station.getSection());
    s.setWaitTimes(20, 10, 30, 2);
    s.setFlags(0x0B);
    s.setDispatchParameters(5, true, 3, 4, 0.5f);
    s.setStationOptions(2, true);
    s.setTransportDrive(true, 1, 1.5f, 1, 2, false, 0);
    // The high bit is none of the named flags used here. It shows that the writer passes the flag
    // word on whole: the golden file has 0x00010010.
    document.spline().getSegment(1)->flags = kSegmentLeftCatwalk | 0x00010000;
    TrackSegment& brakeSegment = *document.spline().getSegment(2);
    brakeSegment.flags = kSegmentTunnel | kSegmentRightCatwalk;
    auto& brake = static_cast<BrakeSection&>(*brakeSegment.getSection());
    brake.blockSection = true;
    brake.setBrakeParameters(2, 6, 0.5f, 0.75f, true);
    brake.setTransportDrive(false, 0, 0, 0, 0, false, 0);
    brake.setBrakeFlags(true, 3, false, false);
    for (int i = 0; i < 9; ++i) {
        document.properties().setColor(i, kColors[i]);
    }
    document.spline().setShuttleMode(0);
    document.properties().setDescription("golden");
    // A name without a password, so the document stays unlocked while the name's field in INFO is
    // not all zero.
    const uint8_t userName[8] = {'a', 'b', 0, 0, 0, 0, 0, 0};
    document.properties().setLockUserName(userName);
    if (document.trains().getTrainCount() > 0) {
        Train& train = *document.trains().getTrain(0);
        train.setName("car.tga");
        train.carColor = 0xFF332211;
        train.individualColor = true;
    }
}

// The golden circuit's file, assembled from the format tables.
Bytes assembleGolden(const TrackDocument& document, std::map<std::string, size_t>& marks) {
    // Holds offsets within the single chunks. They become file offsets at the end, when the chunks
    // have their places.
    std::map<std::string, size_t> local;
    // INFO
    Writer info;
    for (const uint8_t b : document.properties().getLockUserName()) info.byte(b);
    info.zeros(8);
    info.text("golden");
    // BEZR
    Writer bezr;
    bezr.marks = &local;
    bezr.zeros(16);
    bezr.u32(3);
    for (int i = 0; i < 3; ++i) {
        const VertexData& v = kVertices[i];
        // The file stores the position first and then the two handles, whereas the BezrVertex
        // constructor takes the position between them.
        for (const Vector3* p : {&v.position, &v.handle1, &v.handle2}) {
            bezr.f32(p->x), bezr.f32(p->y), bezr.f32(p->z);
        }
        bezr.f32(v.roll);
        bezr.flag(v.continuousRoll);
        bezr.flag(v.lockHandles);
        // A record is 60 bytes: nine floats, the roll, three flags and 17 zeros. The relative roll
        // flag is thus 36 + 4 + 2 = 42 bytes into it, which other tests use to find the record's
        // start.
        if (i == 0) bezr.mark("relativeRoll0");
        bezr.flag(v.relativeRoll);
        bezr.zeros(17);
    }
    bezr.zeros(16);
    // SEGM
    Writer segm;
    segm.marks = &local;
    segm.u32(3);
    segm.flag(true);
    segm.zeros(16);
    // station
    segm.mark("kind0");
    // Offsets in a segment record: kind 0, flag 4, three colours from 5, tunnel flag 17, flag word
    // 18, 11 zeros from 22, block size 33, block from 37. replaceFirstBlock and the patches of
    // single fields count on these.
    segm.u32(1), segm.flag(true), segm.u32(0x11223344), segm.u32(0xFFFFFFFF), segm.u32(0xFFFFFFFF);
    segm.flag(false), segm.u32(kSegmentIndividualColors), segm.zeros(11), segm.u32(126);
    for (const float f : {20.0f, 10.0f, 30.0f, 2.0f}) segm.f32(f);
    segm.mark("stationFlag1");
    segm.byte(1), segm.byte(1), segm.flag(true), segm.flag(false), segm.f32(5), segm.byte(2), segm.byte(1);
    segm.flag(false), segm.flag(false), segm.flag(true), segm.f32(3), segm.zeros(4), segm.f32(4), segm.f32(0.5f);
    segm.zeros(4), segm.flag(true), segm.f32(1.5f), segm.f32(1), segm.f32(2), segm.u32(1), segm.f32(0);
    segm.flag(false), segm.zeros(3 + 52);
    // The station's 126-byte block ends here, so the mark is the start of the second segment's
    // record.
    segm.mark("afterStation");
    // plain track with a left catwalk and a plug-in bit
    segm.u32(0), segm.flag(false), segm.u32(0xFFFFFFFF), segm.u32(0xFFFFFFFF), segm.u32(0xFFFFFFFF);
    segm.flag(false), segm.u32(0x00010010), segm.zeros(11), segm.u32(0);
    // brake in a tunnel with a right catwalk
    segm.u32(4), segm.flag(false), segm.u32(0xFFFFFFFF), segm.u32(0xFFFFFFFF), segm.u32(0xFFFFFFFF);
    // The tunnel is stored twice, as a flag of its own and as a bit of the flag word; 0x21 is the
    // tunnel bit and the right catwalk bit together.
    segm.flag(true), segm.u32(0x21), segm.zeros(11), segm.u32(50);
    segm.f32(2), segm.f32(6), segm.f32(0.5f), segm.zeros(4), segm.f32(0.75f), segm.flag(true), segm.flag(false);
    segm.f32(0), segm.f32(0), segm.f32(0), segm.flag(false), segm.flag(true), segm.flag(true), segm.byte(3);
    segm.u32(0), segm.flag(false), segm.f32(0), segm.flag(true), segm.flag(false), segm.flag(false);
    segm.zeros(16);
    // TRCK
    Writer trck;
    trck.marks = &local;
    trck.u32(static_cast<uint32_t>(document.getStyle()->getStyleId()));
    trck.u32(static_cast<uint32_t>(document.trains().getTrainCount()));
    trck.u32(static_cast<uint32_t>(document.trains().getCarsPerTrain()));
    for (int i = 0; i < document.trains().getTrainCount(); ++i) {
        trck.flag(i == 0);
        trck.zeros(7);
        trck.text(i == 0 ? "car.tga" : document.trains().getTrain(i)->getName());
        // Seats, restraints and bogies repeat the document's colours in every train; the car
        // colour is the train's own.
        trck.u32(kColors[kColorSeats]), trck.u32(kColors[kColorRestraints]);
        trck.u32(i == 0 ? 0xFF332211 : document.trains().getTrain(i)->carColor), trck.u32(kColors[kColorBogies]);
    }
    trck.mark("colors");
    // The order in the file is not that of the colour indices: 6 and 7 come before 4 and 5. The
    // tunnel colour follows later behind a flag of its own.
    for (const int c : {0, 1, 2, 3, 6, 7, 4, 5}) trck.u32(kColors[c]);
    trck.byte(0), trck.byte(0x39), trck.byte(0x17), trck.byte(0x02);
    trck.mark("shuttleMode");
    trck.u32(0);
    trck.mark("tunnelFlag");
    trck.flag(true), trck.u32(kColors[kColorTunnel]), trck.zeros(3);
    // VXIM
    Writer vxim;
    vxim.marks = &local;
    vxim.mark("version");
    // 4 + 1 + 1 + 14 = 20 bytes of own data, so VXIM's child count lies at offset 28 of the file,
    // behind tag and size.
    vxim.u32(0x01060000), vxim.byte(0), vxim.flag(document.trains().getImprovedFriction() != 0), vxim.zeros(14);

    // Frame bottom-up and turn the marks into file offsets.
    Bytes infoChunk;
    Bytes bezrChunk;
    Bytes segmChunk;
    {
        Writer itag;
        // A chunk's size counts everything behind the size word, here the own data and the 4 bytes
        // of the child count, which is appended as zero below.
        itag.u32(makeChunkTag("INFO")), itag.u32(static_cast<uint32_t>(info.bytes.size() + 4));
        infoChunk = itag.bytes;
        infoChunk.insert(infoChunk.end(), info.bytes.begin(), info.bytes.end());
        infoChunk.insert(infoChunk.end(), 4, 0);
        Writer tag;
        tag.u32(makeChunkTag("BEZR")), tag.u32(static_cast<uint32_t>(bezr.bytes.size() + 4));
        bezrChunk = tag.bytes;
        bezrChunk.insert(bezrChunk.end(), bezr.bytes.begin(), bezr.bytes.end());
        bezrChunk.insert(bezrChunk.end(), 4, 0);
        Writer stag;
        stag.u32(makeChunkTag("SEGM")), stag.u32(static_cast<uint32_t>(segm.bytes.size() + 4));
        segmChunk = stag.bytes;
        segmChunk.insert(segmChunk.end(), segm.bytes.begin(), segm.bytes.end());
        segmChunk.insert(segmChunk.end(), 4, 0);
    }
    // SUPP with its five empty children; RASC still lists every segment.
    Writer supp;
    // 288 is 32 zeros, the child count of 4 bytes, four children of 48 bytes and RASC with 60: 36
    // + 192 + 60.
    supp.u32(makeChunkTag("SUPP")), supp.u32(288), supp.zeros(32), supp.u32(5);
    for (const uint32_t tag : {makeChunkTag("FUND"), makeChunkTag("RASC"), makeChunkTag("FREN"),
                               makeChunkTag("TUBE"), makeChunkTag("CATW")}) {
        const bool rasc = tag == makeChunkTag("RASC");
        supp.u32(tag), supp.u32(rasc ? 52 : 40), supp.zeros(16);
        supp.u32(rasc ? 3 : 0);
        // One word of zero for each of the three segments.
        if (rasc) supp.zeros(12);
        supp.zeros(16), supp.u32(0);
    }
    // The order is fixed: TRCK's own data, the child count, then INFO, BEZR, SEGM and SUPP. bezrAt
    // and segmAt are taken just before their chunk is appended and so point to its tag.
    Bytes trckBody = trck.bytes;
    Writer trckCount;
    trckCount.u32(4);
    trckBody.insert(trckBody.end(), trckCount.bytes.begin(), trckCount.bytes.end());
    trckBody.insert(trckBody.end(), infoChunk.begin(), infoChunk.end());
    const size_t bezrAt = trckBody.size();
    trckBody.insert(trckBody.end(), bezrChunk.begin(), bezrChunk.end());
    const size_t segmAt = trckBody.size();
    trckBody.insert(trckBody.end(), segmChunk.begin(), segmChunk.end());
    trckBody.insert(trckBody.end(), supp.bytes.begin(), supp.bytes.end());

    const Bytes trailing = undecoratedTrailingChunks(document.properties().getEnvironmentName());
    Writer head;
    head.u32(makeChunkTag("VXIM"));
    // VXIM's size takes in its own 20 bytes, its child count, TRCK with 8 bytes of tag and size,
    // and the chunks behind TRCK.
    head.u32(static_cast<uint32_t>(vxim.bytes.size() + 4 + 8 + trckBody.size() + trailing.size()));
    Bytes file = head.bytes;
    file.insert(file.end(), vxim.bytes.begin(), vxim.bytes.end());
    Writer count;
    count.u32(4);  // TRCK, SCEN, CSTM, ENVC: no terrain
    file.insert(file.end(), count.bytes.begin(), count.bytes.end());
    // Taken before TRCK's tag and size are appended, hence the 8: this is where TRCK's own data
    // starts.
    const size_t trckAt = file.size() + 8;
    Writer ttag;
    ttag.u32(makeChunkTag("TRCK")), ttag.u32(static_cast<uint32_t>(trckBody.size()));
    file.insert(file.end(), ttag.bytes.begin(), ttag.bytes.end());
    file.insert(file.end(), trckBody.begin(), trckBody.end());
    file.insert(file.end(), trailing.begin(), trailing.end());

    marks["version"] = 8 + local["version"];
    for (const char* m : {"colors", "shuttleMode", "tunnelFlag"}) marks[m] = trckAt + local[m];
    // The 8 steps over the chunk's own tag and size, since the noted offset counts from the start
    // of its data.
    marks["relativeRoll0"] = trckAt + bezrAt + 8 + local["relativeRoll0"];
    for (const char* m : {"kind0", "stationFlag1", "afterStation"}) marks[m] = trckAt + segmAt + 8 + local[m];
    marks["trckSizeField"] = trckAt - 4;
    marks["trckChildCount"] = trckAt + trck.bytes.size();
    // Points to SEGM's tag: its size is 4 bytes on and its segment count 8 bytes on.
    marks["segmAt"] = trckAt + segmAt;
    return file;
}

// Calls the writer directly. A failure is reported but does not stop the caller, which then
// compares whatever was written.
Bytes saveToBytes(const TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    EXPECT_EQ(writeTrackFile(document, file, error), 0) << error;
    return contentsOf(file);
}

// The reader expects an empty document, hence the clear. This goes round document.load, so tests
// about keeping the open track on failure must call load itself.
int loadFromBytes(TrackDocument& document, const Bytes& bytes, std::string& error) {
    auto file = memoryFileWith(bytes);
    document.clear();
    return readTrackFile(document, *file, error);
}

// Overwrites four bytes in place, high byte first; the caller sees to it that they exist.
void put32At(Bytes& bytes, size_t at, uint32_t v) {
    bytes[at] = uint8_t(v >> 24), bytes[at + 1] = uint8_t(v >> 16), bytes[at + 2] = uint8_t(v >> 8);
    bytes[at + 3] = uint8_t(v);
}

// Grows the sizes of TRCK, VXIM and SEGM after inserting n bytes into SEGM.
void grow(Bytes& bytes, const std::map<std::string, size_t>& marks, uint32_t n) {
    // Offset 4 is VXIM's size. Bytes put into SEGM lengthen the two chunks around it as well, so
    // all three sizes change by the same amount.
    for (const size_t at : {size_t{4}, marks.at("trckSizeField"), marks.at("segmAt") + 4}) {
        put32At(bytes, at, get32(bytes, at) + n);
    }
}

std::function<void(Bytes&)> patchAt(size_t at, Bytes patch) {
    // Offset and bytes are captured by value, so the function can be kept in a table of cases. It
    // overwrites without changing the file's length, so no size needs adjusting.
    return [at, patch](Bytes& bytes) { std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<long>(at)); };
}

// Turns the golden file's first segment (the station) into one of the kind with the flag word
// and the block given.
void replaceFirstBlock(Bytes& bytes, const std::map<std::string, size_t>& marks, int32_t kind, uint32_t flagWord,
                       const Bytes& block) {
    // The fixed distances below are those of a segment record: flag word at 18, block size at 33,
    // block at 37.
    const size_t first = marks.at("kind0");
    put32At(bytes, first, static_cast<uint32_t>(kind));
    put32At(bytes, first + 18, flagWord);
    put32At(bytes, first + 33, static_cast<uint32_t>(block.size()));
    const auto blockAt = bytes.begin() + static_cast<long>(first + 37);
    bytes.erase(blockAt, blockAt + 126);
    // The position is worked out anew, because erasing has made blockAt invalid.
    bytes.insert(bytes.begin() + static_cast<long>(first + 37), block.begin(), block.end());
    // A shorter block makes the difference wrap round, and the addition in grow wraps it back.
    // With the lift's 36 bytes it is -90 modulo 2^32, so each size falls by 90.
    grow(bytes, marks, static_cast<uint32_t>(block.size()) - 126u);
}

int32_t stationFlagsOf(const TrackDocument& document) {
    // The cast is unchecked, so this is only for documents whose first segment is a station.
    return static_cast<const StationSection&>(*document.spline().getSegment(0)->getSection()).getFlags();
}

// Gives each test a golden circuit of its own, as a document, as file bytes and as marks. Tests
// patch copies of the bytes, so golden stays fit for comparing at the end.
class TrackFile : public ::testing::Test {
protected:
    void SetUp() override {
        installTrackFileFormat();
        buildGoldenDocument(original);
        // Fills marks along the way. It reads style, train count and environment name from the
        // document, so the document has to be built first.
        golden = assembleGolden(original, marks);
    }
    // Other suites of this program expect no format installed.
    void TearDown() override { trackFileFormat() = TrackFileFormat{}; }

    TrackDocument original;
    std::map<std::string, size_t> marks;
    Bytes golden;
};

} // namespace

TEST_F(TrackFile, GoldenCircuitIsWrittenByteForByteAsTheTablesGiveIt) {
    const Bytes written = saveToBytes(original);
    // Equal sizes are required first, so that the loop cannot index past the written bytes.
    ASSERT_EQ(written.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;
    }
}

TEST_F(TrackFile, SaveLoadSaveIsByteIdentical) {
    TrackDocument loaded;
    std::string error;
    ASSERT_EQ(loadFromBytes(loaded, golden, error), 0) << error;
    EXPECT_EQ(loaded.spline().getVertexCount(), 3);
    EXPECT_EQ(loaded.spline().getSegmentCount(), 3);
    EXPECT_TRUE(loaded.spline().isClosed());
    EXPECT_EQ(loaded.spline().getSegment(0)->getSection()->getKind(), kSectionStation);
    EXPECT_EQ(stationFlagsOf(loaded), 0x0B);
    EXPECT_EQ(loaded.spline().getSegment(2)->getSection()->getKind(), kSectionBrake);
    EXPECT_EQ(loaded.properties().getDescription(), "golden");
    // The fields checked above could be right while another was lost; comparing the whole image
    // covers the rest.
    EXPECT_EQ(saveToBytes(loaded), golden);
}

TEST_F(TrackFile, DocumentLoadThroughTheInstalledFormatKeepsTheTrackOnFailure) {
    TrackDocument document;
    auto good = memoryFileWith(golden);
    ASSERT_EQ(document.load(*good), 0) << document.getLastError();
    EXPECT_EQ(document.spline().getSegmentCount(), 3);
    Bytes damaged = golden;
    // Ten bytes less cuts into ENVC, the last chunk, so the failure comes after the track itself
    // could be read.
    damaged.resize(golden.size() - 10);
    auto bad = memoryFileWith(damaged);
    EXPECT_NE(document.load(*bad), 0);
    EXPECT_EQ(document.spline().getSegmentCount(), 3);
    EXPECT_EQ(document.properties().getDescription(), "golden");
}

TEST_F(TrackFile, AVertexListWithoutItsSegmentChunkIsADamagedFile) {
    // TRCK ends with SEGM and SUPP: cut both off, with the chunks behind TRCK, and leave TRCK
    // with INFO and BEZR. Three vertices in a row would otherwise be read as two vertices and
    // one segment.
    Bytes bytes(golden.begin(), golden.begin() + static_cast<long>(marks["segmAt"]));
    put32At(bytes, marks["trckChildCount"], 2);
    put32At(bytes, 28, 1);  // VXIM's child count, behind its 20 bytes: TRCK alone
    TrackDocument document;
    const int vertices = document.spline().getVertexCount();
    auto file = memoryFileWith(bytes);
    // The sizes of VXIM and TRCK still give the old lengths. The message expected shows that the
    // missing segment list is what gets reported.
    EXPECT_EQ(document.load(*file), -1);
    EXPECT_EQ(document.getLastError(), "Damaged file: Invalid segment count in SEGM");
    EXPECT_EQ(document.spline().getVertexCount(), vertices);  // the open track stays as it was
}

TEST_F(TrackFile, UnknownChildChunksAreSkippedAndTheNextSiblingRead) {
    // A chunk of a later version between BEZR and SEGM, with own data and no children.
    Writer w;
    // The size 3 + 4 is the three data bytes and the child count. The whole chunk takes 15 bytes
    // with its tag and size.
    w.u32(makeChunkTag("XTRA")), w.u32(3 + 4), w.byte(1), w.byte(2), w.byte(3), w.u32(0);
    Bytes bytes = golden;
    bytes.insert(bytes.begin() + static_cast<long>(marks["segmAt"]), w.bytes.begin(), w.bytes.end());
    // The child count lies before the place of insertion, so its mark still holds.
    put32At(bytes, marks["trckChildCount"], 5);
    // Only the two chunks around the new one grow. The helper grow would also lengthen SEGM, which
    // is unchanged here.
    for (const size_t sizeAt : {size_t{4}, marks["trckSizeField"]}) {
        const uint32_t old = uint32_t{bytes[sizeAt]} << 24 | uint32_t{bytes[sizeAt + 1]} << 16 |
                             uint32_t{bytes[sizeAt + 2]} << 8 | bytes[sizeAt + 3];
        put32At(bytes, sizeAt, old + static_cast<uint32_t>(w.bytes.size()));
    }
    TrackDocument loaded;
    std::string error;
    ASSERT_EQ(loadFromBytes(loaded, bytes, error), 0) << error;
    EXPECT_EQ(loaded.spline().getSegmentCount(), 3);
    // The unknown chunk is not kept: saving gives the golden file without it.
    EXPECT_EQ(saveToBytes(loaded), golden);
}

TEST_F(TrackFile, ASecondTrackChunkIsADamagedFile) {
    // A first TRCK with INFO and BEZR but no SEGM, then the whole one: the second would set
    // the style over vertices without segments.
    const size_t trckAt = marks["trckSizeField"] + 4;
    const size_t childCountAt = marks["trckChildCount"];
    // TRCK's own data, from behind its size up to its child count. The count of 2 and the chunks
    // INFO and BEZR are added to it below.
    Bytes body(golden.begin() + static_cast<long>(trckAt), golden.begin() + static_cast<long>(childCountAt));
    Writer two;
    two.u32(2);
    body.insert(body.end(), two.bytes.begin(), two.bytes.end());
    body.insert(body.end(), golden.begin() + static_cast<long>(childCountAt + 4),
                golden.begin() + static_cast<long>(marks["segmAt"]));
    Writer first;
    first.u32(makeChunkTag("TRCK")), first.u32(static_cast<uint32_t>(body.size()));
    first.bytes.insert(first.bytes.end(), body.begin(), body.end());
    Bytes bytes = golden;
    // trckAt is where the data starts, so 8 less is the tag of the whole TRCK, and the short one
    // goes in front of it.
    bytes.insert(bytes.begin() + static_cast<long>(trckAt - 8), first.bytes.begin(), first.bytes.end());
    put32At(bytes, 28, 5);  // VXIM's child count, behind its 20 bytes: one TRCK more
    // The file is one VXIM chunk, so its size is the file's length without tag and size.
    put32At(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    TrackDocument loaded;
    std::string error;
    EXPECT_EQ(loadFromBytes(loaded, bytes, error), -1);
    EXPECT_EQ(error, "Damaged file: More than one TRCK");
}

TEST_F(TrackFile, ForeignFilesAndOtherMajorVersionsAreRefused) {
    struct Case { const char* name; size_t at; uint32_t value; int result; const char* error; };
    // Only the highest byte of the version decides: 0x01FFFFFF loads, while 0x02000000 and
    // 0x00060000 are refused.
    const Case cases[] = {
        {"other root tag", 0, makeChunkTag("VXIN"), -1, "Unknown file format"},
        {"major version 2", marks["version"], 0x02000000, -1, "Wrong file version"},
        {"major version 0", marks["version"], 0x00060000, -1, "Wrong file version"},
        {"major 1, any other bytes", marks["version"], 0x01FFFFFF, 0, ""},
    };
    for (const Case& c : cases) {
        Bytes bytes = golden;
        put32At(bytes, c.at, c.value);
        TrackDocument loaded;
        std::string error;
        EXPECT_EQ(loadFromBytes(loaded, bytes, error), c.result) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        if (c.result == 0) {
            // The document remembers the version it was read from, although a save does not write
            // that one back.
            EXPECT_EQ(loaded.properties().getFileVersion(), c.value) << c.name;
            EXPECT_EQ(saveToBytes(loaded), golden) << c.name << ": every save stamps version 1.6";
        }
    }
}

TEST_F(TrackFile, StoredValuesAreConvertedOnReading) {
    // A transport block whose braking-pass byte is 3 (bit 0 kept) and passes byte 3 (kept).
    Writer transport;
    transport.f32(2), transport.f32(1), transport.f32(1), transport.u32(0), transport.flag(true), transport.flag(false);
    transport.byte(3), transport.byte(3), transport.f32(0.5f), transport.flag(true), transport.zeros(3);
    struct Case {
        const char* name;
        std::function<void(Bytes&)> edit;
        std::function<void(const TrackDocument&)> check;
    };
    const Case cases[] = {
        {"shuttle mode 0x12 reads as circuit", patchAt(marks["shuttleMode"], {0, 0, 0, 0x12}),
         [](const TrackDocument& d) { EXPECT_EQ(d.spline().getShuttleMode(), 0); }},
        {"shuttle mode 0x11 reads as shuttle", patchAt(marks["shuttleMode"], {0, 0, 0, 0x11}),
         [](const TrackDocument& d) { EXPECT_EQ(d.spline().getShuttleMode(), 1); }},
        {"no tunnel flag takes the supports colour", patchAt(marks["tunnelFlag"], {0}),
         [](const TrackDocument& d) { EXPECT_EQ(d.properties().getColor(kColorTunnel), kColors[kColorSupports]); }},
        {"alpha 0 reads as opaque", patchAt(marks["colors"], {0x00, 0x00, 0x00, 0xAA}),
         [](const TrackDocument& d) { EXPECT_EQ(d.properties().getColor(kColorMainRail), 0xFF0000AAu); }},
        {"relative roll on the first vertex is ignored", patchAt(marks["relativeRoll0"], {0xFF}),
         [](const TrackDocument& d) {
             EXPECT_TRUE(d.spline().getVertex(0)->isFirst());
             EXPECT_FALSE(d.spline().getVertex(0)->hasRelativeRoll());
         }},
        {"station flag byte 0xFF is not the right-side entrance", patchAt(marks["stationFlag1"], {0xFF}),
         [](const TrackDocument& d) { EXPECT_EQ(stationFlagsOf(d), 0x0A); }},
        {"unknown kind 7 with a 12-byte block loads as plain track",
         [this](Bytes& bytes) {
             // The second segment's record: its kind is at 0, its block size at 33 and its block,
             // empty until now, at 37.
             const size_t plain = marks["afterStation"];
             put32At(bytes, plain, 7);
             put32At(bytes, plain + 33, 12);
             const Bytes legacyBlock(12, 0xEE);
             bytes.insert(bytes.begin() + static_cast<long>(plain + 37), legacyBlock.begin(), legacyBlock.end());
             grow(bytes, marks, 12);
         },
         [](const TrackDocument& d) {
             EXPECT_EQ(d.spline().getSegment(1)->getSection()->getKind(), kSectionTrack);
             // The flag word survives although the kind is unknown. The brake behind it reads
             // correctly only if exactly the 12 bytes of the block were skipped.
             EXPECT_EQ(d.spline().getSegment(1)->flags, 0x00010010);
             EXPECT_EQ(d.spline().getSegment(2)->getSection()->getKind(), kSectionBrake);
         }},
        {"braking pass byte 3 reads as 1, passes byte 3 as 3",
         [&](Bytes& bytes) {
             replaceFirstBlock(bytes, marks, kSectionTransport, kSegmentIndividualColors, transport.bytes);
         },
         [](const TrackDocument& d) {
             const TrackSegment& first = *d.spline().getSegment(0);
             ASSERT_EQ(first.getSection()->getKind(), kSectionTransport);
             const auto& section = static_cast<const TransportSection&>(*first.getSection());
             EXPECT_EQ(section.brakingPass, 1);
             EXPECT_EQ(section.acceleratingPasses, 3);
             EXPECT_TRUE(section.driveHidden);
             // The flag word patched in has no catwalk bit. The left catwalk comes from the first
             // of the block's two catwalk flags.
             EXPECT_EQ(first.flags & (kSegmentLeftCatwalk | kSegmentRightCatwalk), kSegmentLeftCatwalk);
         }},
    };
    for (const Case& c : cases) {
        Bytes bytes = golden;
        c.edit(bytes);
        TrackDocument loaded;
        std::string error;
        ASSERT_EQ(loadFromBytes(loaded, bytes, error), 0) << c.name << ": " << error;
        SCOPED_TRACE(c.name);
        c.check(loaded);
    }
}

TEST_F(TrackFile, KindSettingsLoadIntoTheSectionsAndSaveBackUnchanged) {
    // Builds a station block in which the wait times, speeds and options differ from the golden
    // ones. withDrive sets three fields together: the hidden flag, the drive flag and the drive
    // kind.
    const auto stationBlock = [](bool withDrive) {
        Writer w;
        w.f32(45), w.f32(25), w.f32(60), w.f32(7);
        w.byte(1), w.byte(0), w.flag(true), w.flag(true), w.f32(7.5f), w.byte(3), w.byte(1);
        w.flag(true), w.flag(withDrive), w.flag(true), w.f32(4.5f), w.zeros(4), w.f32(12), w.f32(0.75f), w.zeros(4);
        w.flag(withDrive), w.f32(3.5f), w.f32(2.5f), w.f32(1.25f), w.u32(withDrive ? 1 : 0), w.f32(18), w.flag(true);
        w.zeros(3 + 52);
        return w.bytes;
    };
    // The expected numbers repeat those of stationBlock, so the two lambdas have to be changed
    // together.
    const auto checkStation = [](const TrackSection& section, bool withDrive) {
        const auto& station = static_cast<const StationSection&>(section);
        float mean, minimum, maximum, deviation;
        station.getWaitTimes(mean, minimum, maximum, deviation);
        EXPECT_EQ(std::vector<float>({mean, minimum, maximum, deviation}), std::vector<float>({45, 25, 60, 7}));
        EXPECT_EQ(station.getFlags(), StationSection::kEntranceRight | StationSection::kSynchronized |
                                          StationSection::kNoBuilding | StationSection::kBrakesHidden |
                                          (withDrive ? StationSection::kDriveHidden : 0));
        // The synchronised flag must not merely be stored: the loaded station also has its device.
        EXPECT_NE(station.getSynchroDevice(), nullptr);
        float mainDeceleration, preSpeed, preDeceleration, preHysteresis;
        bool preBrake;
        station.getDispatchParameters(mainDeceleration, preBrake, preSpeed, preDeceleration, preHysteresis);
        EXPECT_TRUE(preBrake);
        EXPECT_EQ(std::vector<float>({mainDeceleration, preSpeed, preDeceleration, preHysteresis}),
                  std::vector<float>({7.5f, 4.5f, 12, 0.75f}));
        uint8_t passes;
        bool backwardLift;
        station.getStationOptions(passes, backwardLift);
        EXPECT_EQ(passes, 3);
        EXPECT_TRUE(backwardLift);
        ASSERT_EQ(station.drive != nullptr, withDrive);
        if (withDrive) {
            EXPECT_EQ(station.drive->kind, kLinearMotorKind);
        }
        // Checked without a drive as well: the numbers in the block are kept even when no drive
        // device is built.
        EXPECT_EQ(std::vector<float>({station.driveSpeed, station.driveAcceleration, station.driveDeceleration,
                                      station.launchAcceleration}),
                  std::vector<float>({3.5f, 2.5f, 1.25f, 18}));
        EXPECT_EQ(station.launchEnabled, 1);
    };
    Writer lift;
    lift.u32(1), lift.f32(3.25f), lift.f32(4.5f), lift.f32(0.5f), lift.zeros(4), lift.flag(true), lift.flag(false);
    lift.u32(7), lift.zeros(10);
    Writer transport;
    transport.f32(8), transport.f32(3), transport.f32(2.5f), transport.u32(1);
    transport.flag(false), transport.flag(true), transport.byte(4), transport.byte(0), transport.f32(9);
    transport.flag(true), transport.zeros(3);
    Writer brake;
    brake.f32(8.5f), brake.f32(7), brake.f32(0.75f), brake.zeros(4), brake.f32(0.25f), brake.flag(false);
    brake.flag(true), brake.f32(2), brake.f32(3), brake.f32(4), brake.flag(true), brake.flag(true), brake.flag(true);
    brake.byte(9), brake.u32(1), brake.flag(true), brake.f32(20), brake.flag(true), brake.flag(true), brake.flag(true);

    // Asks each kind in its own way whether its drive is hidden. A lift has no such setting and
    // answers false, so the simulator check below holds for it without further proof.
    const auto driveHidden = [](const TrackSection& s) {
        bool hidden = false, stop, hideBrakes;
        float speed, acceleration, deceleration;
        int32_t kind;
        uint8_t waitSeconds;
        switch (s.getKind()) {
        case kSectionStation:
            return (static_cast<const StationSection&>(s).getFlags() & StationSection::kDriveHidden) != 0;
        case kSectionTransport:
            static_cast<const TransportSection&>(s).getDriveParameters(speed, acceleration, deceleration, kind, hidden);
            return hidden;
        case kSectionBrake:
            static_cast<const BrakeSection&>(s).getBrakeFlags(stop, waitSeconds, hideBrakes, hidden);
            return hidden;
        default:
            return false;
        }
    };
    struct Case {
        const char* name;
        int32_t kind;
        uint32_t flagWord;  // agrees with the block's catwalk bools, so that saving gives the same bytes
        Bytes block;
        std::function<void(const TrackSection&)> check;
    };
    const Case cases[] = {
        {"station with a launch drive", kSectionStation, kSegmentIndividualColors, stationBlock(true),
         [&](const TrackSection& s) { checkStation(s, true); }},
        {"station without drive tyres", kSectionStation, kSegmentIndividualColors, stationBlock(false),
         [&](const TrackSection& s) { checkStation(s, false); }},
        {"wheel lift pulling backward", kSectionLift, kSegmentIndividualColors | kSegmentLeftCatwalk, lift.bytes,
         [](const TrackSection& s) {
             const auto& l = static_cast<const LiftSection&>(s);
             int32_t kind;
             float speed, acceleration, deceleration;
             bool atEnd, release, backward;
             l.getLiftParameters(kind, speed, acceleration, deceleration, atEnd);
             l.getLiftFlags(release, backward);
             EXPECT_EQ(kind, LiftSection::kWheels);
             EXPECT_NE(l.wheels, nullptr);
             EXPECT_EQ(l.chain, nullptr);
             EXPECT_EQ(std::vector<float>({speed, acceleration, deceleration}),
                       std::vector<float>({3.25f, 4.5f, 0.5f}));
             EXPECT_TRUE(atEnd && release && backward);
         }},
        {"hidden linear-motor transport", kSectionTransport, kSegmentIndividualColors | kSegmentRightCatwalk,
         transport.bytes,
         [](const TrackSection& s) {
             const auto& t = static_cast<const TransportSection&>(s);
             float speed, acceleration, deceleration, minimum;
             int32_t kind;
             bool hidden, braking;
             uint8_t passes;
             t.getDriveParameters(speed, acceleration, deceleration, kind, hidden);
             t.getTransportFlags(passes, braking, minimum);
             EXPECT_EQ(std::vector<float>({speed, acceleration, deceleration, minimum}),
                       std::vector<float>({8, 3, 2.5f, 9}));
             EXPECT_EQ(t.drive->kind, kLinearMotorKind);
             EXPECT_TRUE(hidden);
             EXPECT_FALSE(t.hasTransportDevice());
             EXPECT_EQ(passes, 4);
             EXPECT_FALSE(braking);
         }},
        {"trim brake with a stop and a launch drive", kSectionBrake,
         kSegmentIndividualColors | kSegmentLeftCatwalk | kSegmentRightCatwalk, brake.bytes,
         [](const TrackSection& s) {
             const auto& b = static_cast<const BrakeSection&>(s);
             float target, deceleration, window, trigger;
             bool atFirstCar, stop, hideBrakes, hideDrive;
             uint8_t waitSeconds;
             b.getBrakeParameters(target, deceleration, window, trigger, atFirstCar);
             b.getBrakeFlags(stop, waitSeconds, hideBrakes, hideDrive);
             EXPECT_EQ(std::vector<float>({target, deceleration, window, trigger}),
                       std::vector<float>({8.5f, 7, 0.75f, 0.25f}));
             EXPECT_TRUE(atFirstCar && stop && hideBrakes && hideDrive);
             EXPECT_EQ(waitSeconds, 9);
             EXPECT_FALSE(b.isBlockSection());
             ASSERT_NE(b.drive, nullptr);
             EXPECT_EQ(b.drive->kind, kLinearMotorKind);
             EXPECT_EQ(std::vector<float>({b.driveSpeed, b.driveAcceleration, b.driveDeceleration,
                                           b.launchAcceleration}),
                       std::vector<float>({2, 3, 4, 20}));
             EXPECT_EQ(b.launchEnabled, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = golden;
        // The blocks have different lengths, 36 bytes for the lift against the station's 126, so
        // this also corrects the sizes of the chunks around it.
        replaceFirstBlock(bytes, marks, c.kind, c.flagWord, c.block);
        TrackDocument loaded;
        std::string error;
        ASSERT_EQ(loadFromBytes(loaded, bytes, error), 0) << error;
        const TrackSection& section = *loaded.spline().getSegment(0)->getSection();
        // Must stop the test on a wrong kind, since the check casts to the section class without
        // looking.
        ASSERT_EQ(section.getKind(), c.kind);
        c.check(section);
        EXPECT_EQ(loaded.spline().getSegment(0)->flags, static_cast<int32_t>(c.flagWord));
        EXPECT_EQ(saveToBytes(loaded), bytes);

        // The simulator reads the same bytes but leaves every drive shown.
        const CatalogueServices saved = catalogueServices();
        catalogueServices().program = CatalogueProgram::Simulator;
        TrackDocument simulated;
        const int result = loadFromBytes(simulated, bytes, error);
        // Put back before the result is asserted: a failing ASSERT leaves the function and would
        // otherwise keep the simulator setting for later tests.
        catalogueServices() = saved;
        ASSERT_EQ(result, 0) << error;
        const TrackSection& simulatedSection = *simulated.spline().getSegment(0)->getSection();
        EXPECT_FALSE(driveHidden(simulatedSection));
    }
}

TEST_F(TrackFile, LoadedSettingsAreWhatTheSimulationRunsWith) {
    constexpr float kmh = 1.0f / 3.6f;
    TrackDocument source;
    const int T = kSectionTrack, S = kSectionStation, X = kSectionTransport, B = kSectionBrake;
    // Ten segments in a ring: the brake is number 4 and the first transport number 1, the indices
    // used below.
    track_builder::buildTrack(source, {S, X, T, T, B, T, T, X, X, X}, 25.0f, true);
    source.rebuildTrains(1, source.getStyle()->getDefaultCarCount(), true);
    source.update(kChangeTrack);
    // A trim brake down to 30 km/h (default 20) and a slow first transport.
    auto* sourceBrake = track_builder::sectionOf<BrakeSection>(source, 4);
    // As a trim brake it slows a passing train to its target speed instead of guarding a block.
    sourceBrake->blockSection = false;
    sourceBrake->setBrakeParameters(30.0f * kmh, 8.834986f, 2.0f * kmh, 0.33333334f, false);
    track_builder::sectionOf<TransportSection>(source, 1)->setDriveParameters(4.0f, 5.88999f, 1.96333f, 0, false);

    TrackDocument document;
    auto file = memoryFileWith(saveToBytes(source));
    // Loaded through the document rather than with loadFromBytes, because the simulation is to run
    // on the result.
    ASSERT_EQ(document.load(*file), 0) << document.getLastError();
    ASSERT_TRUE(document.setSimulationEnabled(true));
    // Looks at the drive device, not at the section's stored setting: the device is what moves the
    // train.
    EXPECT_EQ(track_builder::sectionOf<TransportSection>(document, 1)->drive->targetSpeed, 4.0f);
    auto* brake = track_builder::sectionOf<BrakeSection>(document, 4);
    // The brake must be idle at the start, so that everBraked can only come from the run itself.
    ASSERT_FALSE(brake->brakes->isActive());
    Train& train = *document.trains().getTrain(0);
    // Starts the train one train length before the brake at 60 km/h, twice the brake's target.
    train.position = brake->start - train.length;
    train.speed = 60.0f * kmh;
    bool everBraked = false;
    float exitSpeed = 0.0f;
    // Ends when the back of the train has left the brake. The limit of 1000 steps, 40 s at 0.04 s
    // each, keeps a stuck train from looping on.
    for (int i = 0; i < 1000 && train.back <= brake->end; ++i) {
        ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr));
        everBraked = everBraked || brake->brakes->isActive();
        exitSpeed = train.speed;
    }
    EXPECT_TRUE(everBraked);
    EXPECT_LT(exitSpeed, 28.5f * kmh);  // released below 30 - 2 km/h
    // Tells the loaded setting from the default: a brake set to 20 km/h would take the train below
    // this bound.
    EXPECT_GT(exitSpeed, 25.0f * kmh);
}

TEST_F(TrackFile, AnOldSystemErrorIsNotBlamedForAShortFile) {
    // 30 bytes end in the middle of VXIM's child count, which takes bytes 28 to 31, so the reader
    // runs out inside a whole number.
    Bytes shortFile(golden.begin(), golden.begin() + 30);
    TrackDocument loaded;
    std::string error;
    // Plants an error left over from some earlier call. The message must not pick it up, because
    // running out of bytes sets no system error.
    errno = EACCES;
    EXPECT_EQ(loadFromBytes(loaded, shortFile, error), -1);
    EXPECT_EQ(error, "Could not read from file (getInt32)");
}

TEST_F(TrackFile, CountsLengthsAndNumbersThatCannotBeAreADamagedFile) {
    struct Case { const char* name; size_t at; uint32_t value; };
    const size_t segmCount = marks["segmAt"] + 8;
    // 42 bytes back from the relative roll flag is the start of the first vertex record, and the
    // vertex count is the word before it.
    const size_t bezrCount = marks["relativeRoll0"] - 42 - 4;
    // Offset segmCount + 4 is the flag for a closed track. Writing a whole word of 0 there changes
    // just that flag, as the three bytes behind it are zero already; three segments are then one
    // too many for three vertices. kind0 + 33 is the station's block size, really 126, and kind0 +
    // 37 its first wait time. 0x7FC00000 and 0x7F800000 are the float patterns for not-a-number
    // and infinity.
    const Case cases[] = {
        {"more segments than vertices", segmCount, 4},
        {"too few segments for a circuit", segmCount, 2},
        {"a segment per vertex on an open track", segmCount + 4, 0},
        {"negative segment count", segmCount, 0xFFFFFFFF},
        {"no vertex", bezrCount, 0},
        {"negative vertex count", bezrCount, 0x80000000},
        {"huge vertex count", bezrCount, 0x7FFFFFFF},
        {"short station block", marks["kind0"] + 33, 100},
        {"huge station block", marks["kind0"] + 33, 0x7FFFFFFF},
        {"vertex position not a number", marks["relativeRoll0"] - 42, 0x7FC00000},
        {"infinite station wait", marks["kind0"] + 37, 0x7F800000},
    };
    for (const Case& c : cases) {
        Bytes bytes = golden;
        put32At(bytes, c.at, c.value);
        TrackDocument loaded;
        std::string error;
        EXPECT_EQ(loadFromBytes(loaded, bytes, error), -1) << c.name;
        // Either wording will do: a wrong count may be refused as such or noticed when the bytes
        // run out.
        EXPECT_TRUE(error.starts_with("Damaged file") || error.starts_with("Could not read"))
            << c.name << ": " << error;
    }
}

TEST_F(TrackFile, EveryTruncationOfTheGoldenFileFailsCleanly) {
    // Covers each length from the empty file to one byte short, so a cut falls inside every field
    // once.
    for (size_t length = 0; length < golden.size(); ++length) {
        TrackDocument loaded;
        std::string error;
        ASSERT_EQ(loadFromBytes(loaded, Bytes(golden.begin(), golden.begin() + static_cast<long>(length)), error), -1)
            << length;
        EXPECT_TRUE(error.starts_with("Could not read from file") || error.starts_with("Damaged file"))
            << length << ": " << error;
    }
}

TEST_F(TrackFile, SaveToPathWritesTheSameBytes) {
    TempFolder folder("TrackFileSave");
    std::string error;
    ASSERT_EQ(saveTrackToPath(original, folder.file("circuit.vxtrack"), error), 0) << error;
    // Binary mode, so that no line ending is converted and the bytes compare as they lie on disk.
    std::ifstream in(folder.file("circuit.vxtrack"), std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), golden);
}

namespace {

// A document whose track runs through the points, each vertex's handles 5 m along the given
// direction (one direction for the whole track).
void buildTrack(TrackDocument& document, const std::vector<Vector3>& points, const Vector3& direction, bool closed) {
    document.clear();
    // The direction has to be of length 1 for the handles to come out 5 m long.
    const Vector3 handle = direction.scaled(5.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 before = Vector3::difference(points[i], handle);
        const Vector3 after = Vector3::sum(points[i], handle);
        auto* vertex = new BezrVertex(before.x, before.y, before.z, points[i].x, points[i].y, points[i].z, after.x,
                                      after.y, after.z, 0.0);
        vertex->setFirst(i == 0);
        document.spline().insert(vertex, document.spline().getCount());
    }
    // A lone point gives 0 segments when open. The list must not be empty, as the unsigned
    // subtraction would wrap.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        // The segments are given no section; the element tests are about geometry alone.
        document.spline().insert(new TrackSegment(nullptr), static_cast<int>(2 * i + 1));
    }
    if (closed) {
        document.spline().closeRing();
    }
}

// First and last are segment indices, both included, so 0, 0 saves one segment.
Bytes saveElement(TrackDocument& document, int first, int last) {
    TarvelonElement element(document, first, last, false, 1.0f);
    vx3d::intern::MemoryFile file;
    EXPECT_EQ(element.save(file), 0) << element.getErrorText();
    return contentsOf(file);
}

// The range is -1, -1 because loading takes its segments from the file. The error text is copied
// on success as well, so a caller sees no leftover from an earlier call.
int loadElement(TrackDocument& document, const Bytes& bytes, bool mirror, float scale, std::string& error) {
    TarvelonElement element(document, -1, -1, mirror, scale);
    auto file = memoryFileWith(bytes);
    const int result = element.load(*file);
    error = element.getErrorText();
    return result;
}

float getFloat(const Bytes& bytes, size_t at) { return std::bit_cast<float>(get32(bytes, at)); }

// Offsets in an element file: tag 4, size 4, 60 reserved, header extension length 4.
constexpr size_t kElementCountAt = 72;
// A record is 50 bytes without extension. The tests read the second handle at 0, the end position
// at 24, the roll at 36 and the extension length at 46.
constexpr size_t kFirstRecordAt = 76;

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

} // namespace

TEST_F(TrackFile, OpenTracksAndALoneVertexLoad) {
    struct Case { const char* name; std::vector<Vector3> points; };
    const Case cases[] = {
        {"open track of two segments", {Vector3(0, 1, 0), Vector3(0, 1, -20), Vector3(0, 1, -40)}},
        {"a lone vertex", {Vector3(0, 1, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackDocument source;
        // Built open, so three points make two segments and a lone point makes none.
        buildTrack(source, c.points, Vector3(0, 0, -1), false);
        const Bytes bytes = saveToBytes(source);
        TrackDocument loaded;
        std::string error;
        ASSERT_EQ(loadFromBytes(loaded, bytes, error), 0) << error;
        EXPECT_EQ(loaded.spline().getVertexCount(), static_cast<int>(c.points.size()));
        EXPECT_EQ(loaded.spline().getSegmentCount(), static_cast<int>(c.points.size()) - 1);
        EXPECT_FALSE(loaded.spline().isClosed());
        EXPECT_EQ(saveToBytes(loaded), bytes);
    }
}

TEST(ElementFile, ARunAcrossTheEndOfACircuitWrapsAround) {
    TrackDocument document;
    std::vector<Vector3> octagon;
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees, in radians, put the eight vertices on a circle of 40 m radius.
        const float a = static_cast<float>(i) * 0.785398f;
        octagon.push_back(Vector3(40.0f * std::cos(a), 5.0f, 40.0f * std::sin(a)));
    }
    buildTrack(document, octagon, Vector3(0, 0, -1), true);
    // From 5 round to 2 are the segments 5, 6, 7, 0, 1 and 2, hence a count of 6. The same numbers
    // the other way round, 2 to 5, stay within the list and give 4.
    const Bytes bytes = saveElement(document, 5, 2);
    EXPECT_EQ(get32(bytes, 0), makeChunkTag("ELEM"));
    EXPECT_EQ(get32(bytes, kElementCountAt), 6u);
    // 76 bytes up to the first record, six records of 50, and 68 bytes behind them: 444 in all.
    EXPECT_EQ(bytes.size(), 8u + 60 + 4 + 4 + 6 * 50 + 60 + 4 + 4);
    EXPECT_EQ(get32(saveElement(document, 2, 5), kElementCountAt), 4u);
}

TEST(ElementFile, AStraightAlongXIsStoredAlongMinusZAndContinuesAnyTrackEnd) {
    TrackDocument source;
    buildTrack(source, {Vector3(10, 1, 0), Vector3(30, 1, 0)}, Vector3(1, 0, 0), false);
    const Bytes bytes = saveElement(source, 0, 0);
    ASSERT_EQ(get32(bytes, kElementCountAt), 1u);
    // The start is moved to the origin and its heading turned to -z, so the handle at 5 m along x
    // becomes (0, 0, -5) and the end 20 m on becomes (0, 0, -20).
    const Vector3 handle2(getFloat(bytes, kFirstRecordAt), getFloat(bytes, kFirstRecordAt + 4),
                          getFloat(bytes, kFirstRecordAt + 8));
    const Vector3 end(getFloat(bytes, kFirstRecordAt + 24), getFloat(bytes, kFirstRecordAt + 28),
                      getFloat(bytes, kFirstRecordAt + 32));
    expectNear(handle2, Vector3(0, 0, -5), "stored outgoing handle");
    expectNear(end, Vector3(0, 0, -20), "stored end");

    TrackDocument target;
    // A lone vertex at height 2 heading along +z. The stored 20 m are turned to its heading and
    // added to its position, so the height 1 of the source plays no part.
    buildTrack(target, {Vector3(0, 2, 0)}, Vector3(0, 0, 1), false);
    std::string error;
    ASSERT_EQ(loadElement(target, bytes, false, 1.0f, error), 0) << error;
    ASSERT_EQ(target.spline().getVertexCount(), 2);
    expectNear(target.spline().getVertex(1)->getPosition(), Vector3(0, 2, 20), "inserted end");
    expectNear(target.spline().getVertex(1)->getControlPoint1(), Vector3(0, 2, 15), "inserted handle");
}

TEST(ElementFile, MirrorTurnsCurvesAndBanksTheOtherWayAndScaleStretchesEverything) {
    TrackDocument source;
    buildTrack(source, {Vector3(0, 1, 0), Vector3(-10, 1, -20)}, Vector3(0, 0, -1), false);
    source.spline().getVertex(1)->setRoll(0.3);
    const Bytes bytes = saveElement(source, 0, 0);

    struct Case { const char* name; bool mirror; float scale; Vector3 end; Vector3 handle1; double roll; };
    // Mirroring changes the sign of x and of the roll. Scaling by 2 doubles the distances from the
    // target's end, the handle's 5 m included: z is -40 for the end and -40 + 10 = -30 for the
    // handle. The height stays 1 because the element is level, and the roll is an angle and is not
    // scaled.
    const Case cases[] = {
        {"as stored", false, 1.0f, {-10, 1, -20}, {-10, 1, -15}, 0.3},
        {"mirrored", true, 1.0f, {10, 1, -20}, {10, 1, -15}, -0.3},
        {"scaled twice", false, 2.0f, {-20, 1, -40}, {-20, 1, -30}, 0.3},
    };
    for (const Case& c : cases) {
        TrackDocument target;
        buildTrack(target, {Vector3(0, 1, 0)}, Vector3(0, 0, -1), false);
        std::string error;
        ASSERT_EQ(loadElement(target, bytes, c.mirror, c.scale, error), 0) << c.name << ": " << error;
        ASSERT_EQ(target.spline().getVertexCount(), 2) << c.name;
        expectNear(target.spline().getVertex(1)->getPosition(), c.end, c.name);
        expectNear(target.spline().getVertex(1)->getControlPoint1(), c.handle1, c.name);
        // The roll passes through a 32-bit float in the file, so 0.3 does not come back exactly.
        EXPECT_NEAR(target.spline().getVertex(1)->getRoll(), c.roll, 1e-6) << c.name;
    }
}

// Only an edit clamps a roll to the limit; an element keeps what it stored, as a track file does.
TEST(ElementFile, ARollBeyondTheEditingLimitIsInsertedAsStored) {
    // Rounded to float first, so the value is stored without loss and can be compared for equality
    // below.
    const float stored = static_cast<float>(vx3d::degreesToRadians(300.0));
    TrackDocument source;
    buildTrack(source, {Vector3(0, 1, 0), Vector3(0, 1, -20)}, Vector3(0, 0, -1), false);
    // restoreRoll takes the value as it is. The test needs it in place of setRoll to get 300
    // degrees into the vertex.
    ASSERT_TRUE(source.spline().getVertex(1)->restoreRoll(stored));
    const Bytes bytes = saveElement(source, 0, 0);
    ASSERT_EQ(getFloat(bytes, kFirstRecordAt + 36), stored);

    for (const bool mirror : {false, true}) {
        TrackDocument target;
        buildTrack(target, {Vector3(0, 1, 0)}, Vector3(0, 0, -1), false);
        std::string error;
        ASSERT_EQ(loadElement(target, bytes, mirror, 1.0f, error), 0) << error;
        ASSERT_EQ(target.spline().getVertexCount(), 2);
        EXPECT_EQ(target.spline().getVertex(1)->getRoll(), static_cast<double>(mirror ? -stored : stored))
            << (mirror ? "mirrored" : "as stored");
    }
}

TEST(ElementFile, RecordExtensionsAreSkippedAndBadCountsRefused) {
    TrackDocument source;
    buildTrack(source, {Vector3(0, 1, 0), Vector3(0, 1, -20), Vector3(0, 1, -40)}, Vector3(0, 0, -1), false);
    const Bytes plain = saveElement(source, 0, 1);
    // The first record gets 8 extra bytes behind its extension length.
    Bytes extended = plain;
    // The extension length is the last word of the 50-byte record, so the extra bytes go in 4
    // bytes further on.
    const size_t extensionAt = kFirstRecordAt + 46;
    put32At(extended, extensionAt, 8);
    const Bytes extra(8, 0xAB);
    extended.insert(extended.begin() + static_cast<long>(extensionAt + 4), extra.begin(), extra.end());
    // The chunk's size has to count the 8 inserted bytes too.
    put32At(extended, 4, get32(extended, 4) + 8);

    TrackDocument target;
    buildTrack(target, {Vector3(0, 1, 0)}, Vector3(0, 0, -1), false);
    std::string error;
    ASSERT_EQ(loadElement(target, extended, false, 1.0f, error), 0) << error;
    ASSERT_EQ(target.spline().getVertexCount(), 3);
    // The second record lies 8 bytes later than usual; its end is right only if the extension was
    // skipped by its stored length.
    expectNear(target.spline().getVertex(2)->getPosition(), Vector3(0, 1, -40), "second record");

    // The largest positive count and, read as a signed number, -1.
    for (const uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        Bytes bad = plain;
        put32At(bad, kElementCountAt, count);
        TrackDocument other;
        ASSERT_EQ(loadElement(other, bad, false, 1.0f, error), -1) << count;
        EXPECT_EQ(error, "Damaged file: Invalid segment count in ELEM");
        // One vertex is what a new document has, so the refused element has added nothing.
        EXPECT_EQ(other.spline().getVertexCount(), 1);
    }
    for (size_t length = 0; length < plain.size(); ++length) {
        TrackDocument other;
        EXPECT_EQ(loadElement(other, Bytes(plain.begin(), plain.begin() + static_cast<long>(length)), false, 1.0f, error),
                  -1)
            << length;
    }
}

// Loading puts the segments between the vertices and samples them in one pass each; the
// nodes must be those that inserting the segments one by one gives, rolls and relative rolls
// included.
TEST_F(TrackFile, LoadingSamplesTheSegmentsAsInsertingThemOneByOneDoes) {
    TrackDocument source;
    // Twelve heights for the twelve vertices of the circuit. The changing slopes give the frames
    // pitch as well as yaw.
    const std::vector<float> heights{5, 9, 14, 9, 5, 2, 2, 6, 12, 6, 3, 3};
    track_builder::buildTrack(source, {kSectionStation, kSectionTrack, kSectionLift, kSectionTrack, kSectionTrack,
                                       kSectionTrack, kSectionBrake, kSectionTrack, kSectionTrack, kSectionTrack,
                                       kSectionTransport, kSectionTrack},
                              20.0f, true, 0, heights);
    const float rolls[] = {0.0f, 0.5f, -0.25f, 0.75f, 0.0f, 1.5f, -0.5f, 0.25f, 0.0f, 0.125f, -1.0f, 0.0f};
    for (int i = 0; i < source.spline().getVertexCount(); ++i) {
        BezrVertex* vertex = source.spline().getVertex(i);
        vertex->setRoll(rolls[i]);
        // Relative rolls fall on vertices 3, 4, 7 and 11. 3 and 4 are neighbours, so one relative
        // roll builds on another, and 11 is the last vertex, next to the closing segment. Vertices
        // 4 and 7 have a continuous roll as well.
        vertex->setRelativeRoll(i % 4 == 3 || i == 4);
        vertex->setContinuousRoll(i % 3 == 1);
    }
    // A loop of its own, after all rolls are set: invalidating earlier could leave a segment
    // sampled with a neighbour's old roll.
    for (int i = 0; i < source.spline().getVertexCount(); ++i) {
        source.spline().getVertex(i)->invalidateNeighbours();
    }
    source.update(kChangeTrack);
    TrackDocument loaded;
    std::string error;
    ASSERT_EQ(loadFromBytes(loaded, saveToBytes(source), error), 0) << error;
    loaded.update(kChangeTrack);  // blends the rolls, as loading a document does
    ASSERT_EQ(loaded.spline().getSegmentCount(), source.spline().getSegmentCount());
    for (int s = 0; s < source.spline().getSegmentCount(); ++s) {
        const TrackSegment& a = *source.spline().getSegment(s);
        const TrackSegment& b = *loaded.spline().getSegment(s);
        // Must stop on a difference, as the loop below uses the first segment's node count to
        // index both.
        ASSERT_EQ(a.getNodeCount(), b.getNodeCount()) << s;
        EXPECT_EQ(a.length, b.length) << s;
        EXPECT_EQ(a.endRoll, b.endRoll) << s;
        for (int i = 0; i < a.getNodeCount(); ++i) {
            const SplineNode& x = a.nodes[static_cast<size_t>(i)];
            const SplineNode& y = b.nodes[static_cast<size_t>(i)];
            // Exact equality on purpose: both ways have to run the same calculation on the same
            // input, so even a last-bit difference means that the order of sampling matters.
            ASSERT_EQ(x.yaw, y.yaw) << s << " node " << i;
            ASSERT_EQ(x.pitch, y.pitch) << s << " node " << i;
            ASSERT_EQ(x.roll, y.roll) << s << " node " << i;
            for (int k = 0; k < 16; ++k) {
                ASSERT_EQ(x.frame[k], y.frame[k]) << s << " node " << i << " element " << k;
            }
        }
    }
}

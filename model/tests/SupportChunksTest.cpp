/*
 * Tests how a track document writes and reads its supports, by building the SUPP chunk a second
 * time by hand from small record functions. A saved document must give the same bytes as that
 * hand-built chunk, and loading altered chunks must give the stated result, log text or error. The
 * fixture saves a track without supports before each test; many cases replace the SUPP chunk in
 * those bytes and correct the enclosing sizes. The catalogue program and the log are global state,
 * so tests that depend on them set them first and TearDown resets them.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/platform/Log.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TrackSection.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"
#include "model/support/TubeTypes.h"
#include "model/tests/TrackFileBytes.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// 0xAABBGGRR, red in the least significant byte.
vx3d::ColorRGBA8 colourOf(uint32_t word) {
    // Each cast keeps the low eight bits, so 0xFF102030 becomes r 0x30, g 0x20, b 0x10 and a 0xFF.
    return {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}
// White has the same value in every byte, so it cannot reveal swapped channels; the tables mix in
// uneven colours such as 0x80112233 for that.
constexpr uint32_t kWhiteWord = 0xFFFFFFFFu;

// A footer takes 92 bytes. Size and yaw are written whether or not they count: the byte in front
// of each tells the reader to use the float or to keep its default, so the record length stays the
// same.
Bytes footerRecord(bool hasSize, float size, bool hasYaw, float yaw, uint8_t type, int32_t flags,
                   const Vector3& position, uint32_t colour) {
    Bytes out{uint8_t(hasSize ? 0xFF : 0)};
    putFloat(out, size);
    out.push_back(hasYaw ? 0xFF : 0);
    putFloat(out, yaw);
    out.push_back(type);
    put32(out, static_cast<uint32_t>(flags));
    // A zero byte separates the flags from the position; leaving it out would shift the later
    // fields by one.
    out.push_back(0);
    putFloat(out, position.x), putFloat(out, position.y), putFloat(out, position.z);
    put32(out, colour);
    putZeros(out, 60);
    return out;
}

// A record of 24 bytes. The segment is not in it: it follows from which segment's count the record
// stands behind.
Bytes connectorRecord(int32_t type, float position, int32_t flags, uint32_t colour) {
    Bytes out;
    put32(out, static_cast<uint32_t>(type));
    putFloat(out, position);
    put32(out, static_cast<uint32_t>(flags));
    put32(out, colour);
    putZeros(out, 8);
    return out;
}

// Holds no colour, which is why a coloured free node comes back white after loading. The 12 zero
// bytes bring the record to 28 bytes.
Bytes freeNodeRecord(const Vector3& position, int32_t flags) {
    Bytes out;
    putFloat(out, position.x), putFloat(out, position.y), putFloat(out, position.z);
    put32(out, static_cast<uint32_t>(flags));
    putZeros(out, 12);
    return out;
}

// Two addresses of four words each, then type, flags, value and colour: 48 bytes. End a has to
// come first, since loading makes it node A of the tube.
Bytes tubeRecord(const SupportNodeAddress& a, const SupportNodeAddress& b, int32_t type, int32_t flags, float value,
                 uint32_t colour) {
    Bytes out;
    for (const SupportNodeAddress* address : {&a, &b}) {
        for (const int32_t v : {address->kind, address->group, address->index, address->subIndex}) {
            put32(out, static_cast<uint32_t>(v));
        }
    }
    put32(out, static_cast<uint32_t>(type));
    put32(out, static_cast<uint32_t>(flags));
    putFloat(out, value);
    put32(out, colour);
    return out;
}

// A catwalk record up to and including the extension length E.
Bytes catwalkHead(const std::array<int32_t, 4>& corners, int32_t flags, int32_t reserved, uint32_t extensionLength) {
    // Being separate from catwalkRecord, this lets a test state an extension length with no such
    // bytes behind it, as the 0xFFFFFFF0 case does.
    Bytes out;
    for (const int32_t index : corners) {
        put32(out, static_cast<uint32_t>(index));
    }
    put32(out, static_cast<uint32_t>(flags));
    put32(out, static_cast<uint32_t>(reserved));
    put32(out, extensionLength);
    return out;
}

Bytes catwalkRecord(const std::array<int32_t, 4>& corners, int32_t flags, int32_t reserved, const Bytes& extension) {
    // The length comes from the extension itself, so head and data agree; an empty extension gives
    // E = 0 and a record of 28 bytes.
    Bytes out = catwalkHead(corners, flags, reserved, static_cast<uint32_t>(extension.size()));
    putBytes(out, extension);
    return out;
}

// The colour comes first because the loader takes it from the first four bytes. The filler is 0xEE
// rather than zero, so a reader that fails to skip it gets odd values in the next record instead
// of plausible zeros.
Bytes colourExtension(uint32_t colour, size_t moreBytes = 0) {
    Bytes out;
    put32(out, colour);
    out.insert(out.end(), moreBytes, 0xEE);
    return out;
}

SupportNodeAddress footerAt(int i) { return {SupportNodeAddress::kFooter, 0, i, 0}; }
SupportNodeAddress freeAt(int i) { return {SupportNodeAddress::kFreeNode, 0, i, 0}; }
// For a rail connector the group word carries the segment, and the index counts connectors within
// that segment. Footers and free nodes leave the group at 0.
SupportNodeAddress railAt(int segment, int connector) {
    return {SupportNodeAddress::kRailConnector, segment, connector, 0};
}

// The own data of the five children of SUPP. The bare track has three segments.
struct SupportLists {
    // The fields start as valid empty lists, so a case replaces only the lists it is about and the
    // others cannot cause the result.
    Bytes fund = recordList(0, {});
    // Even without connectors RASC states one count per segment, three for the bare track.
    Bytes rasc = emptyRailConnectors(3);
    Bytes fren = recordList(0, {});
    Bytes tube = recordList(0, {});
    Bytes catw = recordList(0, {});

    static Bytes emptyRailConnectors(uint32_t segments) {
        Bytes perSegment;
        // Each segment contributes a 32-bit connector count of zero, so three segments give 12
        // zero bytes.
        putZeros(perSegment, 4 * segments);
        return recordList(segments, perSegment);
    }
    Bytes framed() const {
        // The node lists stand before TUBE and CATW, whose records name nodes by their index. The
        // order must equal the writer's, because one test compares the whole chunk byte for byte.
        return frameChunk("SUPP", Bytes(32, 0),
                          {frameChunk("FUND", fund), frameChunk("RASC", rasc), frameChunk("FREN", fren),
                           frameChunk("TUBE", tube), frameChunk("CATW", catw)});
    }
};

// An open track of four vertices and three plain segments, no supports.
void buildBareTrack(TrackDocument& document) {
    document.newTrack();
    for (int i = 1; i <= 3; ++i) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(document.addVertex(Vector3(5.0f * static_cast<float>(i), 6.0f, -15.0f * static_cast<float>(i)),
                                       kSectionTrack, false));
    }
    // The empty RASC list and the connector table count on exactly three segments.
    ASSERT_EQ(document.spline().getSegmentCount(), 3);
}

// Rows of these types feed both buildFullStructure and assembleFullSupports, so a value is stated
// once and the document and the hand-built bytes cannot drift apart.
struct FooterData { int32_t type; Vector3 position; float size; float yaw; int32_t flags; uint32_t colour; };
struct ConnectorData { int segment; int32_t type; float position; int32_t flags; uint32_t colour; };
struct TubeData { SupportNodeAddress a, b; int32_t type; int32_t flags; float value; uint32_t colour; };

// Footers of both types, connectors of several kinds on two of the three segments, free
// nodes, tubes of several kinds between every kind of node and a catwalk.
const FooterData kFooters[] = {
    {0, {10.0f, 0.0f, -5.0f}, 1.5f, 0.25f, static_cast<int32_t>(0x80000001u), 0xFF102030u},
    {1, {-8.0f, 0.0f, -20.0f}, 1.2f, 0.0f, 0, kWhiteWord},
};
// Order matters: a connector's index is its place among the rows of its segment. The rows become
// connectors 0 and 1 of segment 0 and connector 0 of segment 2, which is how kTubes addresses
// them.
const ConnectorData kConnectors[] = {
    {0, kRailSConSingle, 0.5f, 2, 0xFF0000FFu},
    {0, kRailSConSup90, 0.25f, 0, kWhiteWord},
    {2, kRailSConBoxTube, 0.75f, 3, 0x80112233u},
};
// The first four are the catwalk's corners. Nodes with x above 1, here 1, 2 and 4, get flag 1, so
// both flag values are stored.
const Vector3 kFreeNodes[] = {{0, 8, -30}, {2, 8, -30}, {2, 8, -32}, {0, 8, -32}, {4, 9, -31}};
// The flags with the top bit set check that the whole 32-bit word survives; the values 1.5 and
// -2.0 bring in a fraction and a sign.
const TubeData kTubes[] = {
    {footerAt(0), railAt(0, 0), kTubeLarge, 0, 0.0f, kWhiteWord},
    {freeAt(0), freeAt(1), kBeamH, static_cast<int32_t>(0x80000002u), 1.5f, 0xFF00FF00u},
    {freeAt(2), railAt(2, 0), kTubeXXL, 1, 0.0f, 0xFF0000FFu},
    {footerAt(1), freeAt(3), kBeamWoodenSmall, 3, -2.0f, 0x7F123456u},
    {railAt(0, 1), freeAt(4), kTubeThin, 0, 0.0f, kWhiteWord},
};
constexpr std::array<int32_t, 4> kCatwalkCorners = {0, 1, 2, 3};
constexpr int32_t kCatwalkFlags = 5;
constexpr uint32_t kCatwalkColour = 0xFF445566u;

void buildFullStructure(TrackDocument& document) {
    buildBareTrack(document);
    for (const FooterData& f : kFooters) {
        // The document is given the raw pointer and nothing here deletes it. Adding in table order
        // makes footer i the one that footerAt(i) addresses.
        auto* footer = new FundamentSCon(f.type, f.position, true, f.size, true, f.yaw, f.flags);
        footer->colour = colourOf(f.colour);
        document.supports().addFundament(footer);
    }
    for (const ConnectorData& c : kConnectors) {
        RailSCon* connector = createRailSCon(c.type, c.position);
        connector->flags = c.flags;
        connector->colour = colourOf(c.colour);
        document.spline().getSegment(c.segment)->addRailConnector(connector);
    }
    for (const Vector3& p : kFreeNodes) {
        document.supports().addFreeNode(p, p.x > 1.0f ? 1 : 0);
        // Not stored: it must come back white.
        document.supports().freeNodes().get(document.supports().getFreeNodeCount() - 1)->colour = colourOf(0xFF0000FFu);
    }
    // Tubes come after footers, connectors and free nodes because both ends are looked up by
    // address among the supports already added.
    for (const TubeData& t : kTubes) {
        ASSERT_GE(document.supports().addTube(t.type, findSupportByAddress(document, t.a),
                                              findSupportByAddress(document, t.b), false, t.flags, t.value,
                                              colourOf(t.colour)),
                  0);
    }
    SNode* corners[4];
    for (int i = 0; i < 4; ++i) {
        // The corners keep the order of the table; the record lists them in that order too, so the
        // chunk comparison would show a change.
        corners[i] = findSupportByAddress(document, freeAt(kCatwalkCorners[static_cast<size_t>(i)]));
    }
    const int catwalk = document.supports().addCatwalk(corners[0], corners[1], corners[2], corners[3], kCatwalkFlags);
    ASSERT_GE(catwalk, 0);
    document.supports().getCatwalk(catwalk)->colour = colourOf(kCatwalkColour);
}

// The SUPP chunk of the full structure, assembled from the record tables.
Bytes assembleFullSupports() {
    // Nothing here goes through the document, so a mistake in its writer cannot hide in the
    // expected bytes. The list counts below are literals and have to change with the tables.
    SupportLists lists;
    Bytes footers;
    for (const FooterData& f : kFooters) {
        putBytes(footers, footerRecord(true, f.size, true, f.yaw, uint8_t(f.type), f.flags, f.position, f.colour));
    }
    lists.fund = recordList(2, footers);
    Bytes connectors;
    put32(connectors, 3);
    // The table is scanned once per segment, and the records are held back because their count
    // precedes them. Segment 0 gives count 2, segment 1 count 0 with no records, segment 2 count
    // 1.
    for (int s = 0; s < 3; ++s) {
        Bytes records;
        uint32_t count = 0;
        for (const ConnectorData& c : kConnectors) {
            if (c.segment == s) {
                putBytes(records, connectorRecord(c.type, c.position, c.flags, c.colour));
                ++count;
            }
        }
        put32(connectors, count);
        putBytes(connectors, records);
    }
    // RASC is put together by hand, as its segment count is already in connectors: 16 zero bytes,
    // the count with its per-segment parts, and 16 zero bytes.
    lists.rasc = Bytes(16, 0);
    putBytes(lists.rasc, connectors);
    putZeros(lists.rasc, 16);
    Bytes freeNodes;
    for (const Vector3& p : kFreeNodes) {
        putBytes(freeNodes, freeNodeRecord(p, p.x > 1.0f ? 1 : 0));
    }
    lists.fren = recordList(5, freeNodes);
    Bytes tubes;
    for (const TubeData& t : kTubes) {
        putBytes(tubes, tubeRecord(t.a, t.b, t.type, t.flags, t.value, t.colour));
    }
    lists.tube = recordList(5, tubes);
    // The extension holds just the colour, so E is 4 and the record 32 bytes long.
    lists.catw = recordList(1, catwalkRecord(kCatwalkCorners, kCatwalkFlags, 0, colourExtension(kCatwalkColour)));
    return lists.framed();
}

// Where TRCK ends: it is VXIM's first child, behind VXIM's 8-byte head, 20 bytes of own data and
// child count; SCEN, CSTM and ENVC follow it.
size_t trackChunkEnd(const Bytes& file) { return 32 + 8 + get32(file, 36); }

// Where the SUPP chunk of a saved file begins: it is the last chunk of TRCK.
size_t findSupports(const Bytes& file) {
    const size_t end = trackChunkEnd(file);
    // Searches backwards from the last place where an 8-byte chunk head could fit. The tag alone
    // is not enough, since the same four bytes may occur in data; the size must also reach the end
    // of TRCK. A chunk at 1000 with size 492 matches an end of 1500.
    for (size_t at = end - 8; at > 0; --at) {
        if (get32(file, at) == makeChunkTag("SUPP") && at + 8 + get32(file, at + 4) == end) {
            return at;
        }
    }
    // Marks the test failed without stopping it, because a function that returns a value cannot
    // use the fatal macros.
    ADD_FAILURE() << "no SUPP chunk at the end of TRCK";
    return file.size();
}

// Gives each test a freshly saved track without supports, to serve as carrier for hand-built SUPP
// chunks.
class SupportChunks : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving and loading depend on the installed format, so it has to be there before the bare
        // track is saved.
        installTrackFileFormat();
        vx3d::logOpen();
        TrackDocument bare;
        buildBareTrack(bare);
        bareFile = save(bare);
        bareSupportsAt = findSupports(bareFile);
    }
    // Some cases switch the program to Simulator, and an ASSERT can leave a test in that state;
    // resetting here keeps it from reaching later tests in the same process.
    void TearDown() override {
        trackFileFormat() = TrackFileFormat{};
        catalogueServices().program = CatalogueProgram::Editor;
        vx3d::logClose();
    }

    // Uses EXPECT since it returns bytes: on an error the test is marked failed but goes on with
    // whatever was written.
    static Bytes save(TrackDocument& document) {
        vx3d::intern::MemoryFile file;
        std::string error;
        EXPECT_EQ(document.saveToFile(file, error), 0) << error;
        return contentsOf(file);
    }
    // Returns the document's own result code, 0 for success, so callers can also test for failure.
    // The file object lives until load has returned.
    static int load(TrackDocument& document, const Bytes& bytes) {
        auto file = memoryFileWith(bytes);
        return document.load(*file);
    }
    // The bare track's file with its SUPP chunk replaced.
    Bytes withSupports(const Bytes& supports) const {
        // Because SUPP ends where TRCK ends, copying up to its start and resuming at trackChunkEnd
        // drops exactly the old chunk. The sizes in the copied heads are then out of date, so
        // resized must follow.
        Bytes file(bareFile.begin(), bareFile.begin() + static_cast<long>(bareSupportsAt));
        putBytes(file, supports);
        file.insert(file.end(), bareFile.begin() + static_cast<long>(trackChunkEnd(bareFile)), bareFile.end());
        return resized(file);
    }
    // VXIM's and TRCK's sizes grown by what the file gained over the bare track's.
    Bytes resized(Bytes file) const {
        // A shorter file works too, because unsigned arithmetic wraps both here and in the sum.
        // Eight bytes less gives 0xFFFFFFF8, and 100 plus that is 92.
        const uint32_t growth = static_cast<uint32_t>(file.size() - bareFile.size());
        for (const size_t sizeAt : {size_t{4}, size_t{36}}) {  // VXIM, then TRCK behind VXIM's 20 bytes
            const uint32_t size = get32(file, sizeAt) + growth;
            for (int k = 0; k < 4; ++k) {
                // Sizes are stored with the most significant byte first: 0x00000102 becomes 00 00
                // 01 02.
                file[sizeAt + static_cast<size_t>(k)] = uint8_t(size >> (24 - 8 * k));
            }
        }
        return file;
    }

    Bytes bareFile;
    // Counts from the start of bareFile and is valid for those bytes only; other saved files need
    // their own findSupports call.
    size_t bareSupportsAt = 0;
};

// Compares all four channels but adds only the label to the failure, so the label has to identify
// the object.
void expectColour(const vx3d::ColorRGBA8& actual, uint32_t expected, const std::string& what) {
    const vx3d::ColorRGBA8 e = colourOf(expected);
    EXPECT_TRUE(actual.r == e.r && actual.g == e.g && actual.b == e.b && actual.a == e.a) << what;
}

} // namespace

// Compares the writer with the hand-built chunk first, then reads values back one by one, and
// finally saves the loaded document again. The last step also covers what is not checked singly,
// such as free node positions.
TEST_F(SupportChunks, WholeStructureIsWrittenAsTheRecordTablesGiveItAndSavesIdenticallyAfterLoading) {
    TrackDocument original;
    buildFullStructure(original);
    const Bytes written = save(original);
    const Bytes supports(written.begin() + static_cast<long>(findSupports(written)),
                         written.begin() + static_cast<long>(trackChunkEnd(written)));
    EXPECT_EQ(supports, assembleFullSupports());

    TrackDocument loaded;
    ASSERT_EQ(load(loaded, written), 0) << loaded.getLastError();
    // ASSERT on the count keeps the loop from asking for a footer that does not exist.
    ASSERT_EQ(loaded.supports().getFundamentCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const FundamentSCon& footer = *loaded.supports().getFundament(i);
        const FooterData& f = kFooters[i];
        EXPECT_EQ(footer.node.footerType, f.type);
        EXPECT_EQ(footer.node.footerSize, f.size);
        EXPECT_EQ(footer.node.yaw, f.yaw);
        EXPECT_EQ(footer.flags, f.flags);
        expectColour(footer.colour, f.colour, "footer");
    }
    for (const ConnectorData& c : kConnectors) {
        ASSERT_GT(loaded.spline().getSegment(c.segment)->getRailConnectorCount(), 0);
    }
    EXPECT_EQ(loaded.spline().getSegment(0)->getRailConnectorCount(), 2);
    // The middle segment has to stay empty; connectors here would mean that counts were matched to
    // the wrong segments.
    EXPECT_EQ(loaded.spline().getSegment(1)->getRailConnectorCount(), 0);
    const RailSCon& box = *loaded.spline().getSegment(2)->getRailConnector(0);
    EXPECT_EQ(box.getType(), kRailSConBoxTube);
    EXPECT_EQ(box.relativePosition, 0.75f);
    EXPECT_EQ(box.flags, 3);
    expectColour(box.colour, 0x80112233u, "box connector");
    ASSERT_EQ(loaded.supports().getFreeNodeCount(), 5);
    // The builder painted this node red, so white shows that the colour is the loader's default.
    expectColour(loaded.supports().freeNodes().get(0)->colour, kWhiteWord, "free node colour is not stored");
    ASSERT_EQ(loaded.supports().getTubeCount(), 5);
    renumberSupports(loaded);
    for (int i = 0; i < 5; ++i) {
        const STube& tube = *loaded.supports().getTube(i);
        // The loaded nodes are other objects than the original ones, so addresses rather than
        // pointers tie a tube to its table row.
        EXPECT_EQ(getSupportAddress(loaded, tube.getNodeA()), kTubes[i].a) << i;
        EXPECT_EQ(getSupportAddress(loaded, tube.getNodeB()), kTubes[i].b) << i;
        EXPECT_EQ(tube.type, kTubes[i].type) << i;
        EXPECT_EQ(tube.value, kTubes[i].value) << i;
        expectColour(tube.colour, kTubes[i].colour, "tube " + std::to_string(i));
    }
    ASSERT_EQ(loaded.supports().getCatwalkCount(), 1);
    EXPECT_EQ(loaded.supports().getCatwalk(0)->flags, kCatwalkFlags);
    expectColour(loaded.supports().getCatwalk(0)->colour, kCatwalkColour, "catwalk");

    EXPECT_EQ(save(loaded), written);
}

TEST_F(SupportChunks, SpecialRecordsLoadAsTheFormatSays) {
    // Built once by a lambda called on the spot; the cases copy it in when their tubes or catwalks
    // need nodes 0 to 3.
    const Bytes fourFreeNodes = recordList(
        4, [] {
            Bytes records;
            for (int i = 0; i < 4; ++i) {
                putBytes(records, freeNodeRecord(kFreeNodes[i], 0));
            }
            return records;
        }());
    const std::array<int32_t, 4> corners = {0, 1, 2, 3};
    // The loop below calls patch on empty lists before loading and check on the loaded document;
    // neither runs while the table is built.
    struct Case {
        const char* name;
        std::function<void(SupportLists&)> patch;
        std::function<void(const TrackDocument&)> check;
        const char* logged;  // part of a log line the load writes; null: none expected
        bool simulator = false;
    };
    const Case cases[] = {
        {"TUBE with a kind-0 node address is dropped, the next record read",
         [&](SupportLists& l) {
             l.fren = fourFreeNodes;
             // The two records differ in type, so finding the large tube shows that the first was
             // dropped and the second was read from the right place.
             Bytes tubes = tubeRecord({}, freeAt(0), kTubeMedium, 0, 0, kWhiteWord);
             putBytes(tubes, tubeRecord(freeAt(0), freeAt(1), kTubeLarge, 0, 0, kWhiteWord));
             l.tube = recordList(2, tubes);
         },
         [](const TrackDocument& d) {
             ASSERT_EQ(d.supports().getTubeCount(), 1);
             EXPECT_EQ(d.supports().getTube(0)->type, kTubeLarge);
         },
         "TUBE: 1 support record(s) dropped: node address not found"},
        {"TUBE whose ends are one node is dropped",
         [&](SupportLists& l) {
             l.fren = fourFreeNodes;
             // Both ends name free node 2, which exists, so the address lookup has no reason to
             // reject the record and only the sameness of the ends can.
             l.tube = recordList(1, tubeRecord(freeAt(2), freeAt(2), kTubeLarge, 0, 0, kWhiteWord));
         },
         [](const TrackDocument& d) { EXPECT_EQ(d.supports().getTubeCount(), 0); },
         "TUBE: 1 support record(s) dropped: both ends"},
        {"CATW with E = 0 builds the catwalk in the default colour",
         [&](SupportLists& l) {
             l.fren = fourFreeNodes;
             l.catw = recordList(1, catwalkRecord(corners, 0, 0, {}));
         },
         [](const TrackDocument& d) {
             ASSERT_EQ(d.supports().getCatwalkCount(), 1);
             expectColour(d.supports().getCatwalk(0)->colour, kWhiteWord, "E = 0");
         },
         nullptr},
        {"CATW with E = 12 reads the colour and skips 8 bytes",
         [&](SupportLists& l) {
             l.fren = fourFreeNodes;
             // Four colour bytes plus eight filler bytes make E = 12. The second record gets its
             // own colour only if the reader moves on by E and not by the four bytes it uses.
             Bytes records = catwalkRecord(corners, 0, 0, colourExtension(0xFF112233u, 8));
             putBytes(records, catwalkRecord({3, 2, 1, 0}, 0, 0, colourExtension(0xFF445566u)));
             l.catw = recordList(2, records);
         },
         [](const TrackDocument& d) {
             ASSERT_EQ(d.supports().getCatwalkCount(), 2);
             expectColour(d.supports().getCatwalk(0)->colour, 0xFF112233u, "E = 12");
             expectColour(d.supports().getCatwalk(1)->colour, 0xFF445566u, "the record after it");
         },
         nullptr},
        {"CATW with a non-zero reserved word builds nothing",
         [&](SupportLists& l) {
             l.fren = fourFreeNodes;
             // Flags 7 mark the second record, so the check can tell which one was built. The
             // skipped record leaves no log line, unlike a dropped one.
             Bytes records = catwalkRecord(corners, 0, 1, colourExtension(0xFF112233u));
             putBytes(records, catwalkRecord(corners, 7, 0, colourExtension(0xFF445566u)));
             l.catw = recordList(2, records);
         },
         [](const TrackDocument& d) {
             ASSERT_EQ(d.supports().getCatwalkCount(), 1);
             EXPECT_EQ(d.supports().getCatwalk(0)->flags, 7);
         },
         nullptr},
        {"CATW on a missing or repeated free node is dropped",
         [&](SupportLists& l) {
             l.fren = fourFreeNodes;
             // Index 9 lies beyond the four nodes 0 to 3; the second record names node 1 twice.
             Bytes records = catwalkRecord({0, 1, 2, 9}, 0, 0, colourExtension(0xFF112233u));
             putBytes(records, catwalkRecord({0, 1, 2, 1}, 0, 0, colourExtension(0xFF112233u)));
             l.catw = recordList(2, records);
         },
         [](const TrackDocument& d) { EXPECT_EQ(d.supports().getCatwalkCount(), 0); },
         "CATW: 1 support record(s) dropped"},
        {"RASC with fewer segments than the track loads; the rest get no connectors",
         [](SupportLists& l) {
             Bytes perSegment;
             put32(perSegment, 1);
             putBytes(perSegment, connectorRecord(kRailSConArc, 0.5f, 0, kWhiteWord));
             // States one segment for a track of three. Fewer is accepted, while more fails the
             // load, as the next test checks.
             l.rasc = recordList(1, perSegment);
         },
         [](const TrackDocument& d) {
             EXPECT_EQ(d.spline().getSegment(0)->getRailConnectorCount(), 1);
             EXPECT_EQ(d.spline().getSegment(1)->getRailConnectorCount(), 0);
             EXPECT_EQ(d.spline().getSegment(2)->getRailConnectorCount(), 0);
         },
         nullptr},
        {"RASC connector types 1 and unknown are skipped, the next record read",
         [](SupportLists& l) {
             Bytes perSegment;
             // The count includes the two records that are skipped, so the reader must consume all
             // 24 bytes of each to reach the third.
             put32(perSegment, 3);
             putBytes(perSegment, connectorRecord(1, 0.2f, 0, kWhiteWord));
             putBytes(perSegment, connectorRecord(99, 0.4f, 0, kWhiteWord));
             putBytes(perSegment, connectorRecord(kRailSConDouble, 0.6f, 4, 0xFF0000FFu));
             l.rasc = recordList(1, perSegment);
         },
         [](const TrackDocument& d) {
             ASSERT_EQ(d.spline().getSegment(0)->getRailConnectorCount(), 1);
             const RailSCon& c = *d.spline().getSegment(0)->getRailConnector(0);
             EXPECT_EQ(c.getType(), kRailSConDouble);
             EXPECT_EQ(c.relativePosition, 0.6f);
             EXPECT_EQ(c.flags, 4);
         },
         "RASC: 2 support record(s) dropped: unknown rail connector type"},
        {"FUND without size and yaw keeps 1.2 and 0",
         [](SupportLists& l) {
             // Size 3.0 and yaw 1.0 are in the record with their marker bytes at 0, so they have
             // to be ignored.
             l.fund = recordList(1, footerRecord(false, 3.0f, false, 1.0f, 7, 0, {1, 5, 2}, 0xFF010203u));
         },
         [](const TrackDocument& d) {
             ASSERT_EQ(d.supports().getFundamentCount(), 1);
             const FundamentSCon& f = *d.supports().getFundament(0);
             EXPECT_EQ(f.node.footerSize, 1.2f);
             EXPECT_EQ(f.node.yaw, 0.0f);
             EXPECT_EQ(f.node.footerType, 7);
             EXPECT_EQ(f.node.position.y, 0.0f);  // stands on the ground, not where it was saved
             expectColour(f.colour, 0xFF010203u, "footer");
         },
         nullptr},
        {"the simulator keeps the created look of footers, connectors and catwalks",
         [&](SupportLists& l) {
             // The stored colours differ from white and the connector's flags from 0, so a value
             // wrongly taken from the file would show.
             l.fund = recordList(1, footerRecord(true, 1.2f, true, 0, 0, 1, {1, 0, 2}, 0xFF010203u));
             Bytes perSegment;
             put32(perSegment, 1);
             putBytes(perSegment, connectorRecord(kRailSConSingle, 0.5f, 6, 0xFF0000FFu));
             l.rasc = recordList(1, perSegment);
             l.fren = fourFreeNodes;
             l.tube = recordList(1, tubeRecord(freeAt(0), freeAt(1), kTubeLarge, 2, 0, 0xFF00FF00u));
             l.catw = recordList(1, catwalkRecord(corners, 3, 0, colourExtension(0xFF112233u, 4)));
         },
         [](const TrackDocument& d) {
             // Not everything is reset: footer and catwalk flags and the tube's colour come from
             // the file, while the connector's flags and the other colours stay as created.
             EXPECT_EQ(d.supports().getFundament(0)->flags, 1);
             expectColour(d.supports().getFundament(0)->colour, kWhiteWord, "footer");
             EXPECT_EQ(d.spline().getSegment(0)->getRailConnector(0)->flags, 0);
             expectColour(d.spline().getSegment(0)->getRailConnector(0)->colour, kWhiteWord, "connector");
             expectColour(d.supports().getTube(0)->colour, 0xFF00FF00u, "tube");
             EXPECT_EQ(d.supports().getCatwalk(0)->flags, 3);
             expectColour(d.supports().getCatwalk(0)->colour, kWhiteWord, "catwalk");
         },
         nullptr, true},
    };
    for (const Case& c : cases) {
        // Names the case in failures raised inside check, which does not know it.
        SCOPED_TRACE(c.name);
        // Set on every round, so the simulator case cannot affect one that follows.
        catalogueServices().program = c.simulator ? CatalogueProgram::Simulator : CatalogueProgram::Editor;
        SupportLists lists;
        c.patch(lists);
        // Starts the log afresh; lines from an earlier case would break the comparison with an
        // empty log.
        vx3d::logOpen();
        TrackDocument loaded;
        ASSERT_EQ(load(loaded, withSupports(lists.framed())), 0) << loaded.getLastError();
        // An ASSERT inside check ends only that lambda, so the log is still examined and the other
        // cases still run.
        c.check(loaded);
        const std::string log = vx3d::getCollectedLogText();
        if (c.logged != nullptr) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// A single bad record can be dropped, but after a bad count or length the reader no longer knows
// where the next data starts, so the load has to fail, and with the exact text.
TEST_F(SupportChunks, BadCountsAndLengthsFailTheLoadWithTheirMessage) {
    Bytes oneSegment;
    put32(oneSegment, 0xFFFFFFFBu);  // -5 connectors
    Bytes tooManySegments;
    // Four zero counts, one more than the track has segments. The data itself is well formed, so
    // only the comparison with the track can reject it.
    putZeros(tooManySegments, 16);
    struct Case {
        const char* name;
        std::function<void(SupportLists&)> patch;
        const char* error;
        bool simulator = false;
    };
    // 0xFFFFFFFF is -1 as a signed number. A positive count can be impossible too: 1000 tubes
    // would need 48,000 bytes. The extension length 0xFFFFFFF0 equals -16 in 32-bit arithmetic,
    // where adding it to a position would step backwards instead of running past the end.
    const Case cases[] = {
        {"negative footer count", [](SupportLists& l) { l.fund = recordList(0xFFFFFFFFu, {}); },
         "Damaged file: Invalid footer count in FUND"},
        {"free node count beyond the file", [](SupportLists& l) { l.fren = recordList(0x7FFFFFFF, {}); },
         "Damaged file: Invalid free node count in FREN"},
        {"tube count beyond the file", [](SupportLists& l) { l.tube = recordList(1000, {}); },
         "Damaged file: Invalid tube count in TUBE"},
        {"catwalk count beyond the file", [](SupportLists& l) { l.catw = recordList(0x40000000, {}); },
         "Damaged file: Invalid catwalk count in CATW"},
        {"negative segment count", [](SupportLists& l) { l.rasc = recordList(0xFFFFFFFFu, {}); },
         "Damaged file: Invalid Segment count in RASC"},
        {"one segment more than the track has", [&](SupportLists& l) { l.rasc = recordList(4, tooManySegments); },
         "Damaged file: Invalid Segment count in RASC"},
        {"the simulator's words for it", [&](SupportLists& l) { l.rasc = recordList(4, tooManySegments); },
         "Invalid Segment count in RASC", true},
        {"negative connector count", [&](SupportLists& l) { l.rasc = recordList(1, oneSegment); },
         "Damaged file: Invalid connector count in RASC"},
        {"catwalk extension beyond the file",
         [](SupportLists& l) { l.catw = recordList(1, catwalkHead({0, 1, 2, 3}, 0, 0, 0xFFFFFFF0u)); },
         "Could not read from file (V1FileChunk::skipRead)"},
    };
    for (const Case& c : cases) {
        catalogueServices().program = c.simulator ? CatalogueProgram::Simulator : CatalogueProgram::Editor;
        SupportLists lists;
        c.patch(lists);
        TrackDocument loaded;
        // EXPECT lets the remaining cases run after one has failed.
        EXPECT_NE(load(loaded, withSupports(lists.framed())), 0) << c.name;
        EXPECT_EQ(loaded.getLastError(), c.error) << c.name;
    }
}

TEST_F(SupportChunks, EveryTruncationInsideTheSupportsFailsCleanly) {
    TrackDocument original;
    buildFullStructure(original);
    const Bytes written = save(original);
    const size_t supportsAt = findSupports(written);
    // Tries each file length from the start of SUPP to one byte short of TRCK's end. The sizes in
    // the heads stay unchanged, so they promise more than the file holds.
    for (size_t length = supportsAt; length < trackChunkEnd(written); ++length) {
        TrackDocument loaded;
        ASSERT_NE(load(loaded, Bytes(written.begin(), written.begin() + static_cast<long>(length))), 0) << length;
        const std::string& error = loaded.getLastError();
        // Both beginnings are accepted, as a cut may stop a plain read or leave too few bytes for
        // a stated count.
        EXPECT_TRUE(error.starts_with("Could not read from file") || error.starts_with("Damaged file"))
            << length << ": " << error;
    }
    // Cut inside the 16 reserved bytes that close CATW (before its child count).
    TrackDocument loaded;
    // CATW ends with 16 reserved bytes and a 4-byte child count. Ten bytes less removes the count
    // and six reserved bytes, leaving 10 of 16, so the skip itself runs out.
    ASSERT_NE(load(loaded, Bytes(written.begin(), written.begin() + static_cast<long>(trackChunkEnd(written)) - 10)), 0);
    EXPECT_EQ(loaded.getLastError(), "Could not read from file (V1FileChunk::skipRead)");
}

TEST_F(SupportChunks, ACatwalkOffTheFreeNodesIsLeftOutOfTheFileRatherThanMovedOntoOthers) {
    TrackDocument document;
    buildFullStructure(document);
    // Corner 3 on a footer: the record could only name free node 1 in its place.
    SCatwalk& catwalk = *document.supports().getCatwalk(0);
    // The document accepts this catwalk, as the returned index shows, but a catwalk record has
    // room for free node indices only.
    ASSERT_GE(document.supports().addCatwalk(catwalk.getNode(0), catwalk.getNode(1), catwalk.getNode(2),
                                             document.supports().getFundament(1)->getNode(0), 0),
              0);
    TrackDocument loaded;
    ASSERT_EQ(load(loaded, save(document)), 0) << loaded.getLastError();
    // Only the first catwalk comes back. The log has been open since SetUp, so it covers the save
    // as well as the load.
    EXPECT_EQ(loaded.supports().getCatwalkCount(), 1);
    EXPECT_NE(vx3d::getCollectedLogText().find("CATW: 1 support record(s) dropped"), std::string::npos);
}

TEST_F(SupportChunks, SupportsReadBeforeTheSegmentsAreADamagedFile) {
    // SUPP moved in front of SEGM: its node addresses would index the vertices.
    size_t segmentsAt = 0;
    // Looks for the SEGM chunk that ends exactly where SUPP starts, with the same test of tag and
    // size as in findSupports.
    for (size_t at = 0; at + 8 < bareSupportsAt; ++at) {
        if (get32(bareFile, at) == makeChunkTag("SEGM") && at + 8 + get32(bareFile, at + 4) == bareSupportsAt) {
            segmentsAt = at;
        }
    }
    // 0 can stand for not found because the file starts with VXIM's own head.
    ASSERT_NE(segmentsAt, 0u);
    Bytes swapped(bareFile.begin(), bareFile.begin() + static_cast<long>(segmentsAt));
    SupportLists lists;
    // The expected message is about order, so it has to come before any complaint about these
    // lists, such as the tube's end on a connector that RASC does not have.
    lists.rasc = SupportLists::emptyRailConnectors(1);
    lists.fren = recordList(1, freeNodeRecord({1, 2, 3}, 0));
    lists.tube = recordList(1, tubeRecord(freeAt(0), railAt(0, 0), kTubeLarge, 0, 0, kWhiteWord));
    putBytes(swapped, lists.framed());
    // Behind the new SUPP comes everything from SEGM up to the old SUPP, which is left out.
    swapped.insert(swapped.end(), bareFile.begin() + static_cast<long>(segmentsAt),
                   bareFile.begin() + static_cast<long>(bareSupportsAt));
    swapped.insert(swapped.end(), bareFile.begin() + static_cast<long>(trackChunkEnd(bareFile)), bareFile.end());
    TrackDocument loaded;
    EXPECT_NE(load(loaded, resized(swapped)), 0);
    EXPECT_EQ(loaded.getLastError(), "Damaged file: Invalid chunk order, SUPP before SEGM");
}

TEST_F(SupportChunks, TheFuzzersSeedTrackIsWhatTheWriterMakes) {
    // Supports, a catwalk and a segment of every kind. The file in testdata/ seeds the track
    // fuzzer; TARVELON_WRITE_TESTDATA=1 writes it anew after a deliberate format change.
    TrackDocument document;
    buildFullStructure(document);
    const int kinds[] = {kSectionStation, kSectionLift, kSectionTransport, kSectionBrake};
    for (int i = 0; i < 4; ++i) {
        // Continues the bare track's line: its vertices used steps 1 to 3, so these start at 4,
        // with (20, 6, -60).
        const float step = static_cast<float>(4 + i);
        ASSERT_TRUE(document.addVertex(Vector3(5.0f * step, 6.0f, -15.0f * step), kinds[i], false));
    }
    const Bytes written = save(document);
    const std::string path = test_folders::testDataFolder() + "/tracks/supports-and-every-kind.vxtrack";
    // Only the presence of the variable counts; its value, even 0, is not looked at.
    if (std::getenv("TARVELON_WRITE_TESTDATA") != nullptr) {
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before the file is opened for reading.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(written.data()),
                                                    static_cast<std::streamsize>(written.size()));
    }
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as no bytes and therefore fails here.
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), written) << path;
    TrackDocument loaded;
    ASSERT_EQ(load(loaded, written), 0) << loaded.getLastError();
    // Three plain segments plus one for each of the four kinds.
    EXPECT_EQ(loaded.spline().getSegmentCount(), 7);
    EXPECT_EQ(loaded.supports().getCatwalkCount(), 1);
}

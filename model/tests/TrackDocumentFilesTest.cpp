/*
 * Checks saving and loading of whole tracks and of elements, which are runs of selected segments,
 * through real files in a temporary folder. The fixture installs the track file format before each
 * test and clears it afterwards, as it is shared by the whole program. Results are compared byte
 * by byte: a saved file against an image built in memory, or a document's image before and after a
 * load that must fail. In these tests a return value of 0 means success, and a load that fails
 * must leave the target track unchanged.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonElement.h"
#include "model/file/TarvelonFile.h"
#include "model/section/SectionFactory.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// A file that cannot be opened gives an empty result, not an error, so callers check the size or
// compare the contents.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    // Opening truncates an existing file, and the stream closes on return, so the bytes are in the
    // file before a loader opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A track of straight segments along -z through the points, handles 5 m long.
void buildStraightTrack(TrackDocument& document, const std::vector<Vector3>& points) {
    std::vector<LayoutVertex> layout;
    for (const Vector3& point : points) {
        LayoutVertex vertex;
        vertex.position = point;
        vertex.direction = Vector3(0, 0, -1);
        layout.push_back(vertex);
    }
    buildTrackLayout(document, layout, false);
}

void selectSegments(TrackDocument& document, const std::vector<int>& selected) {
    for (int index : selected) {
        document.spline().getSegment(index)->selected = true;
    }
}

class TrackDocumentFiles : public ::testing::Test {
protected:
    // Has to run before any save or load in the tests, since the format they rely on is installed
    // at run time.
    void SetUp() override { installTrackFileFormat(); }
    // Other suites of this program expect no format installed.
    void TearDown() override { trackFileFormat() = TrackFileFormat{}; }

    // GoogleTest creates a new fixture object for each test, so each one gets its own folder
    // object.
    TempFolder folder{"TrackDocumentFiles"};
};

// The file's version word follows the root's tag and size.
constexpr size_t kVersionAt = 8;

TEST_F(TrackDocumentFiles, BothSavesStampTheCurrentVersion) {
    const std::string path = folder.file("track.vxtrack");
    struct Case { const char* name; bool toPath; };
    for (const Case c : {Case{"to a path", true}, Case{"into a file", false}}) {
        TrackDocument document;
        // An older version is set first, so the test can tell stamping the current one from
        // writing back what the document held.
        document.properties().setFileVersion(0x01040000);
        std::string error;
        Bytes written;
        if (c.toPath) {
            ASSERT_EQ(document.saveTrack(path, error), 0) << error;
            written = readBytes(path);
        } else {
            vx3d::intern::MemoryFile file;
            ASSERT_EQ(document.saveToFile(file, error), 0) << error;
            written = contentsOf(file);
        }
        EXPECT_EQ(document.properties().getFileVersion(), 0x01060000u) << c.name;
        // get32 reads four bytes from offset 8, so a file shorter than 12 bytes must stop the test
        // here.
        ASSERT_GT(written.size(), kVersionAt + 4) << c.name;
        EXPECT_EQ(get32(written, kVersionAt), 0x01060000u) << c.name;
        // The text stays at this default even after a successful save, so callers have to go by
        // the return value and not by the text.
        EXPECT_EQ(error, "Unknown error") << c.name;
    }
}

TEST_F(TrackDocumentFiles, AFailedSaveReportsTheFileLayersTextAndKeepsTheOldFile) {
    TrackDocument document;
    track_builder::buildTrack(document, {0, 0, 0, 0}, 20.0f, true);
    std::string error;
    // The folder "missing" was never created, so the file cannot be opened for writing.
    EXPECT_EQ(document.saveTrack(folder.file("missing/track.vxtrack"), error), -1);
    EXPECT_NE(error, "Unknown error");
    EXPECT_FALSE(error.empty());

    // Writes past a size limit fail even for root, who may write into any folder.
    const std::string path = folder.file("old.vxtrack");
    // The old file's 64 bytes fit under the 128-byte limit set below, while the new track needs
    // more, so the write breaks off partway.
    const Bytes old(64, 0x5A);
    writeBytes(path, old);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process. When it is ignored, the write returns an error that
    // the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Lowers just the soft limit. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 128;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked after the limit and the handler are restored, because both
    // apply to the whole process, including output written by the test framework.
    const int result = document.saveTrack(path, error);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, -1);
    EXPECT_NE(error, "Unknown error");
    EXPECT_EQ(readBytes(path), old);
}

TEST_F(TrackDocumentFiles, TheSavedElementIsTheFirstRunOfSelectedSegments) {
    struct Case {
        const char* name;
        int segments;
        bool closed;
        std::vector<int> selected;
        int result, first, last;
    };
    // Where first is greater than last, the run passes through the closing segment: 5 to 1 covers
    // segments 5, 0 and 1. Rows with result 1 write no file, and their first and last are not
    // used.
    const Case cases[] = {
        {"open, a run inside", 8, false, {2, 3, 4}, 0, 2, 4},
        {"open, a run to the end", 8, false, {5, 6, 7}, 0, 5, 7},
        {"open, two runs: the first", 8, false, {1, 2, 6}, 0, 1, 2},
        {"circuit, a run through the closing segment", 6, true, {5, 0, 1}, 0, 5, 1},
        {"circuit, a run ending at the last segment", 6, true, {3, 4, 5}, 0, 3, 5},
        {"circuit, all selected", 6, true, {0, 1, 2, 3, 4, 5}, 1, 0, 0},
        {"nothing selected", 8, false, {}, 1, 0, 0},
    };
    const std::string path = folder.file("run.vxelement");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackDocument document;
        track_builder::buildTrack(document, std::vector<int>(static_cast<size_t>(c.segments), 0), 20.0f, c.closed);
        selectSegments(document, c.selected);
        // Removes the previous case's file; otherwise the check that nothing was written would
        // find that one.
        std::filesystem::remove(path);
        std::string error;
        ASSERT_EQ(document.saveSelectionAsElement(path, error), c.result) << error;
        if (c.result != 0) {
            EXPECT_EQ(error, "Unknown error");
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        // The expected bytes come from an element built directly from the segment range, so the
        // test checks which run was chosen, not the layout of the file.
        TarvelonElement expected(document, c.first, c.last, false, 1.0f);
        vx3d::intern::MemoryFile image;
        ASSERT_EQ(expected.save(image), 0);
        EXPECT_EQ(readBytes(path), contentsOf(image));
    }
}

TEST_F(TrackDocumentFiles, ASavedRunIsInsertedMirroredAndScaled) {
    TrackDocument source;
    buildStraightTrack(source, {Vector3(0, 1, 0), Vector3(0, 1, -20), Vector3(-10, 1, -40)});
    selectSegments(source, {0, 1});
    const std::string path = folder.file("run.vxelement");
    std::string error;
    ASSERT_EQ(source.saveSelectionAsElement(path, error), 0) << error;

    TrackDocument target;
    buildStraightTrack(target, {Vector3(5, 2, 27), Vector3(5, 2, 7)});
    const uint32_t pendingBefore = target.getPendingChanges();
    ASSERT_EQ(target.loadElement(path, true, 2.0f), 0);
    ASSERT_EQ(target.spline().getVertexCount(), 4);
    // The run is attached at the target's last vertex (5, 2, 7) and its own first vertex is not
    // added again. The step of -20 in z doubles to -40, giving 7 - 40 = -33. The last point,
    // offset (-10, 0, -40), is mirrored in x and doubled to (20, 0, -80), giving (25, 2, -73).
    const Vector3 expected[] = {Vector3(5, 2, -33), Vector3(25, 2, -73)};
    for (int i = 0; i < 2; ++i) {
        const Vector3& p = target.spline().getVertex(2 + i)->getPosition();
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(p.z, expected[i].z, 1e-3f) << i;
    }
    // The caller issues the update: the insertion only collected its change bits.
    EXPECT_NE(target.getPendingChanges(), pendingBefore);
    EXPECT_TRUE(target.areUpdatesEnabled());
}

TEST_F(TrackDocumentFiles, AnElementIsNotReadIntoACircuit) {
    TrackDocument document;
    track_builder::buildTrack(document, {0, 0, 0, 0}, 20.0f, true);
    const Bytes before = trackImageOf(document);
    // No file exists at this path, so the result 1 cannot depend on any element data.
    EXPECT_EQ(document.loadElement(folder.file("does-not-exist.vxelement"), false, 1.0f), 1);
    EXPECT_EQ(trackImageOf(document), before);
}

// The reader used to append vertices while it read, so a file cut short left half a run in
// the track.
TEST_F(TrackDocumentFiles, ADamagedElementFileLeavesTheTrackAsItWas) {
    TrackDocument source;
    buildStraightTrack(source, {Vector3(0, 1, 0), Vector3(0, 1, -20), Vector3(0, 1, -40), Vector3(5, 1, -60)});
    selectSegments(source, {0, 1, 2});
    const std::string elementPath = folder.file("run.vxelement");
    std::string error;
    ASSERT_EQ(source.saveSelectionAsElement(elementPath, error), 0) << error;
    const Bytes element = readBytes(elementPath);

    TrackDocument target;
    buildStraightTrack(target, {Vector3(0, 1, 30), Vector3(0, 1, 10)});
    // The saved image stands for the whole track, so comparing bytes also notices changes beyond
    // the number of vertices.
    const Bytes before = trackImageOf(target);
    const std::string cutPath = folder.file("cut.vxelement");
    // Tries each shorter length, from the empty file to one byte less than the whole. The same
    // target is used throughout, so a vertex left behind by any attempt would show at once.
    for (size_t length = 0; length < element.size(); ++length) {
        writeBytes(cutPath, Bytes(element.begin(), element.begin() + static_cast<long>(length)));
        ASSERT_NE(target.loadElement(cutPath, false, 1.0f), 0) << length;
        ASSERT_EQ(trackImageOf(target), before) << length;
    }
    EXPECT_NE(target.loadElement(folder.file("missing.vxelement"), false, 1.0f), 0);
    // The file is whole here; the infinite scale alone has to be refused, again without touching
    // the track.
    EXPECT_EQ(target.loadElement(elementPath, false, std::numeric_limits<float>::infinity()), -1);
    EXPECT_EQ(trackImageOf(target), before);
    // The same target still accepts the intact file after all the failures: its two vertices plus
    // three from the run make five.
    EXPECT_EQ(target.loadElement(elementPath, false, 1.0f), 0);
    EXPECT_EQ(target.spline().getVertexCount(), 5);
}

} // namespace

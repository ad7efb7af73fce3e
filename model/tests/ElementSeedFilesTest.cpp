/*
 * Saves runs of track segments as element files in memory and compares them byte for byte with the
 * files kept in the test data. The track file format is installed before any document is built and
 * set back to its default at the end, because it is global state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/files/MemoryFile.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonElement.h"
#include "model/file/TarvelonFile.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/BezrVertex.h"

namespace {

// The element files in testdata/elements seed the element-insert fuzzer: a climbing, rolled
// run of three segments of an open track, and a run across the closing segment of a circuit.
// TARVELON_WRITE_TESTDATA=1 writes them anew after a deliberate format change.
TEST(ElementSeedFiles, TheFuzzersSeedElementsAreWhatTheWriterMakes) {
    installTrackFileFormat();
    struct Case {
        const char* file;
        int segments;
        bool closed;
        // The run may wrap around a circuit: from 5 to 0 on six segments takes the last segment
        // and then the first.
        int first, last;
    };
    const Case cases[] = {
        {"climbing-rolled-run.vxelement", 5, false, 1, 3},
        {"across-the-circuit-end.vxelement", 6, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TrackDocument document;
        std::vector<float> heights;
        // The bound is inclusive because an open track of n segments has n + 1 vertices. The
        // heights climb 1, 3.5, 6 and so on; a circuit is built without them.
        for (int i = 0; i <= c.segments; ++i) {
            heights.push_back(1.0f + 2.5f * static_cast<float>(i));
        }
        track_builder::buildTrack(document, std::vector<int>(static_cast<size_t>(c.segments), 0), 20.0f, c.closed, 0,
                                  c.closed ? std::vector<float>{} : heights);
        for (int i = 0; i < document.spline().getVertexCount(); ++i) {
            // Roll and the continuous flag differ from vertex to vertex, so mixed-up vertices
            // would change the saved bytes.
            document.spline().getVertex(i)->restoreRoll(10.0 * i);
            document.spline().getVertex(i)->setContinuousRoll(i % 2 == 0);
        }
        TarvelonElement element(document, c.first, c.last, false, 1.0f);
        vx3d::intern::MemoryFile image;
        ASSERT_EQ(element.save(image), 0);
        const Bytes written = contentsOf(image);
        const std::string path = test_folders::testDataFolder() + "/elements/" + c.file;
        // Writing comes before reading, so a run with the variable set compares against the new
        // file. The temporary stream closes at the end of its statement, before the file is opened
        // again.
        if (std::getenv("TARVELON_WRITE_TESTDATA") != nullptr) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
        }
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as empty and so fails the comparison.
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), written) << path;
    }
    trackFileFormat() = TrackFileFormat{};
}

} // namespace

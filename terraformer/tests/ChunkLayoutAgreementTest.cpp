#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "model/file/ChunkLayouts.h"
#include "model/document/UpdateBatch.h"
#include "model/file/TarvelonMainChunk.h"
#include "model/file/V1FileIOException.h"
#include "terraformer/tests/support/HandMadeTracks.h"
#include "terraformer/tests/support/OracleTracks.h"
#include "terraformer/track/TrackFileReader.h"

namespace trackchunks {
// A span as "SEGM 381..642" in failure messages.
void PrintTo(const OwnDataSpan& span, std::ostream* out) {
    *out << static_cast<char>(span.tag >> 24) << static_cast<char>(span.tag >> 16) << static_cast<char>(span.tag >> 8)
         << static_cast<char>(span.tag) << ' ' << span.begin << ".." << span.end;
}
} // namespace trackchunks

namespace terraformer {
namespace {

namespace fs = std::filesystem;
using trackchunks::OwnDataSpan;

// Where the model's chunk readers found each chunk's own data, in reading order; failed set
// when the model refused the file. A refusal is a test failure unless refusal is given: then
// it gets the reason.
std::vector<OwnDataSpan> modelSpans(const std::string& bytes, bool& failed, std::string* refusal = nullptr) {
    TrackDocument document;
    UpdateBatch reading(document, 0, UpdateBatch::kDiscard);  // as a load reads into an emptied document
    document.clear();
    TarvelonMainChunk root(document, TarvelonMainChunk::kRegisterTerrain);
    auto file = memoryFileWith(oracle::asBytes(bytes));
    std::vector<OwnDataSpan> spans;
    failed = !file->openRead();
    if (!failed) {
        V1FileReader in(*file);
        in.traceOwnData(&spans);
        try {
            in.getUInt32();  // tag and size of the root, as a load reads them
            in.getInt32();
            root.readTree(in);
        } catch (const V1FileIOException& e) {
            failed = true;
            if (refusal != nullptr) {
                *refusal = e.what();
            } else {
                ADD_FAILURE() << e.what();
            }
        }
        file->close();
    }
    return spans;
}

std::vector<OwnDataSpan> editorSpans(const std::string& bytes, TrackImage& image) {
    std::vector<OwnDataSpan> spans;
    EXPECT_EQ(parseTrackFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, &spans),
              TrackParseResult::Ok);
    return spans;
}

std::string tagText(uint32_t tag) {
    return {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
            static_cast<char>(tag)};
}

// The demo ride and every style circuit the build generates, and the track files of testdata
// that carry every chunk kind (supports, scenery, scene objects, terrain, custom points).
std::vector<fs::path> generatedAndSampleTracks() {
    const fs::path program = test_folders::programFolder();
    std::vector<fs::path> paths = {program / "tracks" / "Tarvelon Demo.vxtrack"};
    std::vector<fs::path> circuits;
    for (const auto& entry : fs::directory_iterator(program / "tracks" / "styles")) {
        circuits.push_back(entry.path());
    }
    std::sort(circuits.begin(), circuits.end());
    paths.insert(paths.end(), circuits.begin(), circuits.end());
    for (const char* name : {"decorated.vxtrack", "supports-and-every-kind.vxtrack"}) {
        paths.push_back(fs::path(test_folders::testDataFolder()) / "tracks" / name);
    }
    return paths;
}

TEST(ChunkLayoutAgreement, TheModelsReadersAndTheEditorsWalkerFindEveryChunksOwnDataAlike) {
    installTrackFileFormat();
    const std::vector<fs::path> paths = generatedAndSampleTracks();
    ASSERT_GT(paths.size(), 10u) << "the style circuits are missing";
    std::vector<uint32_t> kindsSeen;
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.filename().string());
        const std::string bytes = readTestFile(path.string());
        ASSERT_FALSE(bytes.empty());
        bool modelFailed = false;
        const std::vector<OwnDataSpan> model = modelSpans(bytes, modelFailed);
        ASSERT_FALSE(modelFailed);
        TrackImage image;
        const std::vector<OwnDataSpan> editor = editorSpans(bytes, image);
        ASSERT_EQ(editor.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(editor[i], model[i]) << "chunk " << i << " " << tagText(model[i].tag);
            EXPECT_NE(trackchunks::findChunkKind(model[i].tag), nullptr) << tagText(model[i].tag);
            kindsSeen.push_back(model[i].tag);
        }
    }
    // Together the files hold every kind of the table, so every layout was walked.
    for (const trackchunks::ChunkKind& kind : trackchunks::kChunkKinds) {
        EXPECT_NE(std::find(kindsSeen.begin(), kindsSeen.end(), kind.tag), kindsSeen.end()) << tagText(kind.tag);
    }
    trackFileFormat() = TrackFileFormat{};
}

// A later version may write a longer block for a known section kind: its length word says how
// far the next segment starts, and both readers step over the whole block.
TEST(ChunkLayoutAgreement, ALongerSectionBlockOfALaterVersionIsSteppedOverWhole) {
    using namespace handmade;
    // A station whose block loads (its brakes' deceleration, 20 bytes into the block, is 1 g: a
    // block of zeros is a value the settings would refuse), then plain track.
    Bytes segments = segmentData({{1, 130, 130}, segmentOfKind(0)}, false);
    const size_t stationBlock = 4 + 1 + 16 + 4 + 29 + 4;  // count, closed, reserved, kind, reserved, length
    Bytes deceleration;
    putFloat(deceleration, 9.81665f);
    std::copy(deceleration.begin(), deceleration.end(), segments.begin() + std::ptrdiff_t(stationBlock + 20));
    const Bytes file = trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}, {0, 1, -20}}), segments)});
    TrackImage image;
    ASSERT_EQ(parseTrackFile(file.data(), file.size(), image), TrackParseResult::Ok);
    EXPECT_EQ(image.segmentKinds, (std::vector<int32_t>{1, 0}));

    installTrackFileFormat();
    bool modelFailed = false;
    const std::vector<OwnDataSpan> model = modelSpans(oracle::asText(file), modelFailed);
    ASSERT_FALSE(modelFailed);
    std::vector<OwnDataSpan> editor;
    ASSERT_EQ(parseTrackFile(file.data(), file.size(), image, &editor), TrackParseResult::Ok);
    EXPECT_EQ(editor, model);
    trackFileFormat() = TrackFileFormat{};
}

// A block shorter than its kind's fields (a 60-byte station block, where a station's fields take
// 126) would have the next segment read from inside it: both readers refuse the file.
TEST(ChunkLayoutAgreement, AShorterSectionBlockIsDamagedInBothReaders) {
    using namespace handmade;
    const Bytes file = trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}, {0, 1, -20}}),
                                             segmentData({{1, 60, 60}, segmentOfKind(2)}, false))});
    TrackImage image;
    EXPECT_EQ(parseTrackFile(file.data(), file.size(), image), TrackParseResult::Damaged);

    installTrackFileFormat();
    bool modelFailed = false;
    std::string refusal;
    modelSpans(oracle::asText(file), modelFailed, &refusal);
    EXPECT_TRUE(modelFailed);
    EXPECT_EQ(refusal, "Damaged file: Invalid block length in SEGM");
    trackFileFormat() = TrackFileFormat{};
}

} // namespace
} // namespace terraformer

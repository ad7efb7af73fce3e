/*
 * Decodes Ogg Vorbis files through the engine's file class and checks lengths, positions, silence
 * past the end and the refusal of damaged input. Most files are encoded in the test, written to a
 * temporary folder and opened from there; damage is done to the bytes before they are written.
 * Buffers are prefilled with 0x55 where silence matters, so a zero must come from the read.
 * Positions count bytes of 16-bit samples while lengths count frames, so a stereo frame takes four
 * bytes.
 */
#include <gtest/gtest.h>

#include "OggTestEncoder.h"
#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/sound/MixerSoundLayer.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/VorbisLibrary.h"
#include "engine/tests/support/TestFolders.h"

using namespace soundtest;
using vx3d::sound::OggVorbisFile;

namespace {

const std::filesystem::path kOggTestData = std::filesystem::path(test_folders::testDataFolder()) / "ogg";

// Writes the bytes and wraps the path without opening it, so that a test can check the result of
// open itself.
std::unique_ptr<OggVorbisFile> oggFileAt(const std::filesystem::path& path, const std::string& bytes) {
    writeTestFile(path, bytes);
    return std::make_unique<OggVorbisFile>(vx3d::createNormalFile(path.string()));
}

// The decoder library is loaded for each test and unloaded after it, with the log open around
// both, because refusals are looked up in the collected log text.
class OggVorbisFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::logOpen();
        ASSERT_TRUE(vx3d::sound::loadVorbisLibrary());
    }
    void TearDown() override {
        vx3d::sound::unloadVorbisLibrary();
        vx3d::logClose();
    }
    TempFolder folder{"oggfile"};
};

TEST_F(OggVorbisFileTest, AMonoFileOpensAt16BitsAndDecodesItsLength) {
    auto ogg = oggFileAt(folder.path / "mono.ogg", encodeOggVorbis(1, 22050, 5000));
    ASSERT_TRUE(ogg->open());
    EXPECT_EQ(ogg->getChannels(), 1);
    EXPECT_EQ(ogg->getBitsPerSample(), 16);
    EXPECT_EQ(ogg->getSampleRate(), 22050);
    EXPECT_EQ(ogg->getLength(), 5000u);

    // 5000 mono frames of two bytes make the 10000 bytes read here.
    std::vector<uint8_t> all(10000 + 100, 0x55);
    EXPECT_TRUE(ogg->read(all.data(), 10000, false));
    EXPECT_EQ(ogg->tell(), 10000u);
    std::vector<uint8_t> past(64, 0x55);
    ogg->read(past.data(), 64, false);
    EXPECT_EQ(past, std::vector<uint8_t>(64, 0));  // nothing left: silence, never old bytes

    EXPECT_TRUE(ogg->rewind());
    EXPECT_EQ(ogg->tell(), 0u);
    std::vector<uint8_t> again(10000);
    EXPECT_TRUE(ogg->read(again.data(), 10000, false));
    EXPECT_TRUE(std::equal(again.begin(), again.end(), all.begin()));
    EXPECT_TRUE(ogg->close());
    // Closing resets the format, and a second close reports failure because nothing is open.
    EXPECT_EQ(ogg->getChannels(), 0);
    EXPECT_FALSE(ogg->close());
}

TEST_F(OggVorbisFileTest, ThreeChannelsAndDamagedFilesAreRefusedWithALogLine) {
    const std::string stereo = encodeOggVorbis(2, 44100, 3000);
    struct OggCase { const char* name; std::string bytes; };
    // The 60 bytes cut from the stereo file hold its 58-byte first page with the identification
    // header and only the start of the next page, so the other headers are missing.
    const OggCase cases[] = {
        {"three.ogg", encodeOggVorbis(3, 44100, 3000)},
        {"garbage.ogg", std::string(500, 'x')},
        {"headeronly.ogg", stereo.substr(0, 60)},
        {"empty.ogg", ""},
    };
    for (const OggCase& c : cases) {
        auto ogg = oggFileAt(folder.path / c.name, c.bytes);
        EXPECT_FALSE(ogg->open()) << c.name;
        EXPECT_EQ(ogg->getChannels(), 0) << c.name;
        // The log keeps growing over the loop; the distinct file names tie a line to its case.
        EXPECT_NE(vx3d::getCollectedLogText().find(c.name), std::string::npos) << c.name;
    }
}

TEST_F(OggVorbisFileTest, ATruncatedFileEndsInSilenceAndStopsItsStream) {
    const std::string whole = encodeOggVorbis(2, 44100, 40000);
    for (size_t size : {whole.size() / 2, whole.size() - 7}) {
        auto ogg = oggFileAt(folder.path / "cut.ogg", whole.substr(0, size));
        if (!ogg->open()) {
            continue;  // too little left to read the headers: refused, which is fine
        }
        std::vector<uint8_t> buffer(4 * 40000, 0x55);
        ogg->read(buffer.data(), uint32_t(buffer.size()), false);
        // tell counts decoded bytes and not the silence that fills up the buffer, so it is also
        // the index of the first silent byte.
        EXPECT_LT(ogg->tell(), buffer.size());
        EXPECT_EQ(buffer.back(), 0);
        EXPECT_EQ(buffer[ogg->tell()], 0);
    }
}

TEST_F(OggVorbisFileTest, DamagedPagesInTheMiddleEndTheReadInsteadOfSpinning) {
    // Long enough for several pages of sound: a damaged page ends the stream before it, and
    // the pages before it still play.
    const std::string whole = encodeOggVorbis(2, 44100, 300000);
    // Counts the files that opened, so the test cannot pass by having every one of them refused.
    int opened = 0;
    for (int part = 2; part <= 8; ++part) {
        std::string bytes = whole;
        // Changes 16 bytes, starting at 20, 30 and so on up to 80 percent of the file.
        for (size_t i = bytes.size() * size_t(part) / 10; i < bytes.size() * size_t(part) / 10 + 16; ++i) {
            bytes[i] = char(bytes[i] ^ 0x5A);
        }
        auto ogg = oggFileAt(folder.path / "damaged.ogg", bytes);
        if (!ogg->open()) {
            continue;  // refused at open, with its log line: fine too
        }
        ++opened;
        std::vector<uint8_t> buffer(4 * 300000, 0x55);
        // The buffer is as long as the undamaged sound, so the later reads begin where the stream
        // has already ended and must return as well.
        for (int i = 0; i < 3; ++i) {
            ogg->read(buffer.data(), uint32_t(buffer.size()), false);  // must return, whatever it gives
        }
        EXPECT_LE(ogg->tell(), buffer.size()) << part;
        EXPECT_EQ(buffer.back(), 0) << part;
    }
    EXPECT_GT(opened, 0);
}

TEST_F(OggVorbisFileTest, StreamsThroughTheSoundLayer) {
    vx3d::sound::MixerSoundLayer layer(vx3d::sound::MixerSoundLayerOptions{false, false});
    ASSERT_TRUE(layer.init());
    auto stream = layer.createStreamHandle(oggFileAt(folder.path / "s.ogg", encodeOggVorbis(2, 44100, 3000)));
    ASSERT_NE(stream, nullptr);
    // Volume 0 is not mute: the samples mixed below must not all be zero.
    stream->setVolume(0);
    stream->play();
    bool heard = false;
    // Each pass refills before it mixes. Six passes ask for 24576 samples, ample for 3000 frames,
    // and the stream must have stopped on its own by then.
    for (int pass = 0; pass < 6 && !stream->isStopped(); ++pass) {
        layer.refillStreams();
        for (int16_t sample : mixLeft(*layer.getMixer(), 4096)) {
            heard = heard || sample != 0;
        }
    }
    EXPECT_TRUE(heard);
    EXPECT_TRUE(stream->isStopped());
    auto* buffer = layer.createStaticBuffer(oggFileAt(folder.path / "t.ogg", encodeOggVorbis(1, 11025, 500)));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getSampleRate(), 11025);
    buffer->release();
}

// A fuzzed file whose damaged end page libogg copied with a negative size, on the first read
// after the rewind that every sound stream starts with.
TEST_F(OggVorbisFileTest, TheFuzzersNegativeSizeFileIsRefused) {
    const std::string bytes = readTestFile(kOggTestData / "damaged-negative-size.ogg");
    ASSERT_FALSE(bytes.empty());
    auto ogg = oggFileAt(folder.path / "damaged-negative-size.ogg", bytes);
    // The refusal has to come from open. Should the file open, the rewind and the read follow the
    // path of a real stream before the test is marked as failed.
    if (ogg->open()) {
        ogg->rewind();
        std::vector<uint8_t> buffer(8192);
        ogg->read(buffer.data(), uint32_t(buffer.size()), false);
        ADD_FAILURE() << "opened";
    }
    EXPECT_NE(vx3d::getCollectedLogText().find("damaged-negative-size.ogg"), std::string::npos);
}

TEST_F(OggVorbisFileTest, AStreamWithoutSamplesIsRefused) {
    // The three header packets alone: a stream that opens and holds nothing.
    const std::string whole = encodeOggVorbis(1, 22050, 20000);
    const std::vector<size_t> starts = pageStarts(whole);
    ASSERT_GE(starts.size(), 3u);
    // The first page carries the first header and the second page the other two, so a cut at the
    // third page leaves no sound.
    const std::string headersOnly = whole.substr(0, starts[2]);
    auto ogg = oggFileAt(folder.path / "headers.ogg", headersOnly);
    EXPECT_FALSE(ogg->open());
    EXPECT_NE(vx3d::getCollectedLogText().find("headers.ogg\" holds no sound"), std::string::npos)
        << vx3d::getCollectedLogText();
}

TEST_F(OggVorbisFileTest, AnIndependentWritersFilePlaysToItsLastSampleAfterARewind) {
    for (const char* name : {"oggenc-mono.ogg", "oggenc-stereo.ogg"}) {
        auto ogg = oggFileAt(folder.path / "copy.ogg", readTestFile(kOggTestData / name));
        ASSERT_TRUE(ogg->open()) << name;
        ASSERT_GT(ogg->getLength(), 0u) << name;
        EXPECT_TRUE(ogg->rewind()) << name;
        const uint32_t bytes = ogg->getLength() * 2u * uint32_t(ogg->getChannels());
        std::vector<uint8_t> all(bytes);
        EXPECT_TRUE(ogg->read(all.data(), bytes, false)) << name;
        EXPECT_FALSE(ogg->hasError()) << name;
        EXPECT_EQ(ogg->tell(), bytes) << name;
        // At least one byte must differ from zero, or a silent decode would pass the checks above.
        EXPECT_NE(std::count(all.begin(), all.end(), 0), std::ptrdiff_t(all.size())) << name << ": silence";
        std::vector<uint8_t> past(64, 0x55);
        ogg->read(past.data(), 64, false);
        EXPECT_EQ(past, std::vector<uint8_t>(64, 0)) << name << ": nothing after the last sample";
    }
}

// Stands outside the fixture because the fixture loads the library. The test calls the encoder
// directly, so it can still make a file while the engine's decoder library is unloaded.
TEST(OggVorbisWithoutLibrary, OggFailsAndWavStillWorks) {
    TempFolder folder("oggmissing");
    vx3d::logOpen();
    vx3d::sound::unloadVorbisLibrary();
    auto ogg = oggFileAt(folder.path / "a.ogg", encodeOggVorbis(1, 44100, 1000));
    EXPECT_FALSE(ogg->open());
    EXPECT_NE(vx3d::getCollectedLogText().find("a.ogg"), std::string::npos);
    auto wav = wavFileAt(folder.path / "a.wav", wav16(100));
    EXPECT_TRUE(wav->open());
    vx3d::logClose();
}

} // namespace

TEST_F(OggVorbisFileTest, PiecesThatSplitFramesReadTheSameBytesAsWholeFrames) {
    const std::string bytes = encodeOggVorbis(2, 44100, 20000);
    auto whole = oggFileAt(folder.path / "whole.ogg", bytes);
    auto pieces = oggFileAt(folder.path / "pieces.ogg", bytes);
    ASSERT_TRUE(whole->open());
    ASSERT_TRUE(pieces->open());
    const uint32_t total = 4 * 20000;
    std::vector<uint8_t> expected(total);
    ASSERT_TRUE(whole->read(expected.data(), total, false));
    // A stereo frame has 4 bytes, so 999 bytes end after 249 frames and 3 bytes. The next read has
    // to go on with the fourth byte of that frame, or everything behind it would shift.
    for (const uint32_t piece : {999u, 1u, 3u}) {
        ASSERT_TRUE(pieces->rewind()) << piece;
        std::vector<uint8_t> got(total);
        for (uint32_t at = 0; at < total; at += piece) {
            // The last piece can be shorter: 80 pieces of 999 leave 80 of the 80000 bytes.
            ASSERT_TRUE(pieces->read(got.data() + at, std::min(piece, total - at), false)) << piece << " at " << at;
        }
        EXPECT_FALSE(pieces->hasError()) << piece;
        EXPECT_EQ(pieces->tell(), total) << piece;
        EXPECT_EQ(got, expected) << piece;
    }
}

TEST_F(OggVorbisFileTest, AMissingPageIsAStreamErrorThatNoRewindMends) {
    // Drop one page from the middle: the decoder meets a hole in the page sequence.
    const std::string whole = encodeOggVorbis(2, 44100, 600000);
    std::vector<size_t> pages;
    for (size_t at = whole.find("OggS"); at != std::string::npos; at = whole.find("OggS", at + 4)) {
        pages.push_back(at);
    }
    ASSERT_GE(pages.size(), 6u);
    const size_t drop = pages.size() / 2;
    // The remaining pages are unchanged and keep valid checksums, so the file opens; only the jump
    // in the page numbers shows the gap, and only while reading.
    const std::string bytes = whole.substr(0, pages[drop]) + whole.substr(pages[drop + 1]);
    auto ogg = oggFileAt(folder.path / "hole.ogg", bytes);
    ASSERT_TRUE(ogg->open());
    std::vector<uint8_t> buffer(4 * 600000);
    EXPECT_FALSE(ogg->read(buffer.data(), uint32_t(buffer.size()), false));
    ASSERT_TRUE(ogg->hasError());
    // The error stays set, so a rewind is refused instead of starting over towards the same hole.
    EXPECT_FALSE(ogg->rewind());
    EXPECT_TRUE(ogg->hasError());
}

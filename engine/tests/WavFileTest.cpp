/*
 * Tests the WAV reader on small files assembled in memory from RIFF chunks and written to a
 * temporary folder. Opening parses the header and either yields the format and length or leaves an
 * error; reading then copies sample bytes and fills whatever lies past the end with silence. The
 * cases cover header damage, loop points, truncation, byte order, a file that shrinks while open,
 * and cloning and closing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/sound/WavFile.h"

using namespace soundtest;
using vx3d::sound::WavFile;

namespace {

struct WavCase {
    const char* name;
    std::string bytes;
    bool opens;
    // Counted in sample frames, not bytes. A refused file reports 0, but so does a valid one with
    // an empty data chunk, so this value alone does not tell them apart.
    uint32_t length;
};

// A mono 16-bit fmt chunk with every field given.
std::string rawFmt(uint32_t rate, uint32_t byteRate, uint32_t blockAlign) {
    // The consistent values for this format are a block alignment of 2 and a byte rate of rate *
    // 2, for example 88200 at 44100 Hz. With a rate of 0x80000000 the product wraps to 0 in 32
    // bits, so passing 0 leaves the rate itself as the one thing to refuse.
    return chunk("fmt ", le16(1) + le16(1) + le32(rate) + le32(byteRate) + le16(blockAlign) + le16(16));
}

TEST(WavFile, OpensWellFormedFilesAndRefusesDamagedOnes) {
    const std::string data = pcm16(10, 1);
    // Seven 32-bit fields come first, then the loop count and the size of the extra sampler data,
    // both 0 here.
    const std::string smplNoLoops = chunk("smpl", std::string(28, '\0') + le32(0) + le32(0));
    // The RIFF size is the file size minus 8, so "size - 9" is one short, and an added trailing
    // byte breaks it as well. The chunk size 0xFFFFFFF0 is chosen so that adding it to a 32-bit
    // file position of 16 or more wraps round to a small number, which a careless bounds check
    // would accept. The "not WAVE" case has a correct size, 48 - 8 = 40, so its form type must be
    // what refuses it.
    const WavCase cases[] = {
        {"plain", wav16(10), true, 10},
        {"trailing byte breaks the RIFF size", wav16(10) + "x", false, 0},
        {"RIFF size one short", "RIFF" + le32(uint32_t(wav16(10).size() - 9)) + wav16(10).substr(8), false, 0},
        {"43 bytes", riff(fmtChunk(1, 44100, 16) + chunk("data", "")).substr(0, 43), false, 0},
        {"44 bytes with empty data", riff(fmtChunk(1, 44100, 16) + chunk("data", "")), true, 0},
        {"fmt of size 18", riff(fmtChunk(1, 44100, 16, le16(0)) + chunk("data", data)), true, 10},
        {"LIST between fmt and data", riff(fmtChunk(1, 44100, 16) + chunk("LIST", "INFOabcd") + chunk("data", data)), true, 10},
        {"chunk before fmt", riff(chunk("junk", "12345") + fmtChunk(1, 44100, 16) + chunk("data", data)), true, 10},
        {"smpl without loops", riff(fmtChunk(1, 44100, 16) + smplNoLoops + chunk("data", data)), true, 10},
        {"data before fmt", riff(chunk("data", data) + fmtChunk(1, 44100, 16)), false, 0},
        {"no data", riff(fmtChunk(1, 44100, 16) + chunk("LIST", std::string(20, 'x'))), false, 0},
        {"data claims more than the file has", riff(fmtChunk(1, 44100, 16) + "data" + le32(1000) + data), false, 0},
        {"chunk size past the end", riff(fmtChunk(1, 44100, 16) + "LIST" + le32(0xFFFFFFF0u) + data), false, 0},
        {"fmt shorter than 16", riff(chunk("fmt ", std::string(14, '\1')) + chunk("data", data)), false, 0},
        {"not PCM", riff(fmtChunk(1, 44100, 16, "", 3) + chunk("data", data)), false, 0},
        {"three channels", riff(fmtChunk(3, 44100, 16) + chunk("data", pcm16(10, 3))), false, 0},
        {"24 bits", riff(fmtChunk(1, 44100, 24) + chunk("data", data)), false, 0},
        {"smpl too short", riff(fmtChunk(1, 44100, 16) + chunk("smpl", std::string(20, '\0')) + chunk("data", data)), false, 0},
        {"not WAVE", "RIFF" + le32(40) + "AVI " + std::string(36, '\0'), false, 0},
        {"sample rate 0", riff(rawFmt(0, 0, 2) + chunk("data", data)), false, 0},
        {"sample rate above 2^31", riff(rawFmt(0x80000000u, 0, 2) + chunk("data", data)), false, 0},
        {"block alignment not a frame", riff(rawFmt(44100, 88200, 4) + chunk("data", data)), false, 0},
        {"byte rate not rate times frame", riff(rawFmt(44100, 44100, 2) + chunk("data", data)), false, 0},
    };
    TempFolder folder("wavparse");
    for (const WavCase& c : cases) {
        // Each case gets its own log session, because all of them use the name case.wav and a
        // message from an earlier case would satisfy the search below.
        vx3d::logOpen();
        auto wav = wavFileAt(folder.path / "case.wav", c.bytes);
        EXPECT_EQ(wav->open(), c.opens) << c.name;
        EXPECT_EQ(wav->getLength(), c.length) << c.name;
        if (c.opens) {
            EXPECT_EQ(wav->getChannels(), 1) << c.name;
            EXPECT_EQ(wav->getBitsPerSample(), 16) << c.name;
            EXPECT_EQ(wav->getSampleRate(), 44100) << c.name;
            EXPECT_FALSE(wav->hasError()) << c.name;
        } else {
            EXPECT_TRUE(wav->hasError()) << c.name;
            EXPECT_EQ(wav->getChannels(), 0) << c.name;
            EXPECT_NE(vx3d::getCollectedLogText().find("case.wav"), std::string::npos) << c.name;
        }
        vx3d::logClose();
    }
}

TEST(WavFile, ReadsTheFirstLoopOfASmplChunk) {
    TempFolder folder("wavsmpl");
    // After the 28 bytes come loop count 1 and sampler data size 0, then the loop's identifier,
    // type, start 3 and end 8. The record stops there, without the fraction and play count that
    // normally follow, and still has to be accepted.
    const std::string smpl = chunk("smpl", std::string(28, '\0') + le32(1) + le32(0) + le32(0) + le32(0) + le32(3) + le32(8));
    auto wav = wavFileAt(folder.path / "loop.wav", riff(fmtChunk(1, 44100, 16) + smpl + chunk("data", pcm16(10, 1))));
    ASSERT_TRUE(wav->open());
    EXPECT_EQ(wav->getLoopStart(), 3);
    EXPECT_EQ(wav->getLoopEnd(), 8);
    auto plain = wavFileAt(folder.path / "plain.wav", wav16(10));
    ASSERT_TRUE(plain->open());
    // -1 stands for no loop, since 0 would be a valid start.
    EXPECT_EQ(plain->getLoopStart(), -1);
    EXPECT_EQ(plain->getLoopEnd(), -1);
}

TEST(WavFile, FailsCleanlyAtEveryTruncation) {
    TempFolder folder("wavtruncate");
    const std::string whole = riff(fmtChunk(2, 22050, 16, le16(0)) + chunk("LIST", "abcd") + chunk("data", pcm16(8, 2)));
    // Starts at the empty file and cuts inside each chunk header and body in turn; the uncut file
    // is tested after the loop.
    for (size_t size = 0; size < whole.size(); ++size) {
        vx3d::logOpen();
        auto wav = wavFileAt(folder.path / "cut.wav", whole.substr(0, size));
        EXPECT_FALSE(wav->open()) << size;
        vx3d::logClose();
    }
    auto wav = wavFileAt(folder.path / "whole.wav", whole);
    EXPECT_TRUE(wav->open());
    EXPECT_EQ(wav->getLength(), 8u);
}

TEST(WavFile, ReadPastTheEndGivesSilenceAndAnswersFalse) {
    TempFolder folder("wavread");
    auto wav = wavFileAt(folder.path / "a.wav", wav16(300));  // 600 data bytes
    ASSERT_TRUE(wav->open());
    // The filler 0x55 makes any byte that the read leaves untouched stand out from both samples
    // and silence.
    std::string buffer(1000, '\x55');
    EXPECT_FALSE(wav->read(buffer.data(), 1000, false));
    EXPECT_EQ(buffer.substr(0, 600), pcm16(300, 1));
    EXPECT_EQ(buffer.substr(600), std::string(400, '\0'));
    // The position counts the 600 real bytes, not the 400 of silence. A false answer with no error
    // set is how the end of the sound is told from a failure.
    EXPECT_EQ(wav->tell(), 600u);
    EXPECT_FALSE(wav->hasError());

    std::string again(1000, '\x55');
    EXPECT_FALSE(wav->read(again.data(), 1000, false));
    EXPECT_EQ(again, std::string(1000, '\0'));

    EXPECT_TRUE(wav->rewind());
    EXPECT_EQ(wav->tell(), 0u);
    std::string first(4, '\0');
    EXPECT_TRUE(wav->read(first.data(), 4, false));
    EXPECT_EQ(first, pcm16(2, 1));
}

TEST(WavFile, SwapsOnly16BitSamplesForBigEndian) {
    TempFolder folder("wavswap");
    // Contains no zero byte, because building the string from a literal stops at the first one.
    const std::string bytes8 = "\x01\x02\x03\x04";
    auto wav8 = wavFileAt(folder.path / "8.wav", riff(fmtChunk(1, 8000, 8) + chunk("data", bytes8)));
    ASSERT_TRUE(wav8->open());
    std::string got8(4, '\0');
    EXPECT_TRUE(wav8->read(got8.data(), 4, true));
    EXPECT_EQ(got8, bytes8);

    auto wav16file = wavFileAt(folder.path / "16.wav", riff(fmtChunk(1, 8000, 16) + chunk("data", "\x01\x02\x03\x04\x05\x06")));
    ASSERT_TRUE(wav16file->open());
    std::string got16(4, '\0');
    EXPECT_TRUE(wav16file->read(got16.data(), 4, true));
    EXPECT_EQ(got16, "\x02\x01\x04\x03");

    // 8-bit silence past the end is 0x80.
    std::string tail(4, '\0');
    // The four data bytes are already consumed, so the whole buffer is silence. 8-bit WAV samples
    // are unsigned, which puts their middle at 0x80 where 16-bit silence is 0.
    EXPECT_FALSE(wav8->read(tail.data(), 4, false));
    EXPECT_EQ(tail, std::string(4, '\x80'));
}

TEST(WavFile, DataShorterThanTheHeaderClaimsIsPlayedAsSilence) {
    TempFolder folder("wavshort");
    const std::filesystem::path path = folder.path / "short.wav";
    auto wav = wavFileAt(path, wav16(40000));  // 80000 data bytes
    ASSERT_TRUE(wav->open());
    // The file loses its samples after the header was read, as on a vanishing medium.
    std::filesystem::resize_file(path, 44 + 100);
    std::string buffer(60000, '\x55');
    wav->read(buffer.data(), 60000, false);
    EXPECT_TRUE(wav->hasError());
    // Even the 100 bytes that still exist are not delivered: a failed read silences the whole
    // buffer.
    EXPECT_EQ(buffer, std::string(60000, '\0'));
    EXPECT_FALSE(wav->rewind());
}

TEST(WavFile, CloneOpensTheSameSoundAndCloseClearsTheFormat) {
    TempFolder folder("wavclone");
    auto wav = wavFileAt(folder.path / "c.wav", wav16(12, 2, 22050));
    ASSERT_TRUE(wav->open());
    auto copy = wav->clone();
    // The clone is opened on its own, as the state of the first object's open file does not carry
    // over to it.
    ASSERT_TRUE(copy->open());
    EXPECT_EQ(copy->getLength(), 12u);
    EXPECT_EQ(copy->getChannels(), 2);
    EXPECT_TRUE(wav->close());
    EXPECT_FALSE(wav->close());
    EXPECT_EQ(wav->getLength(), 0u);
    EXPECT_EQ(wav->getSampleRate(), 0);
    std::string buffer(4, '\0');
    EXPECT_FALSE(wav->read(buffer.data(), 4, false));
}

} // namespace

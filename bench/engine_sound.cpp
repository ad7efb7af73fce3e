// Sound layer costs: one refill pass over 8 and 16 playing streams (WAV and Ogg Vorbis) and
// the software mixer with 32 voices whose pitch changes every block. A refill pass holds the
// stream lock from start to end, so its time is the time the lock is held; both must stay far
// below the refill period of 40 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/sound/MixerSoundLayer.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/VorbisLibrary.h"
#include "engine/sound/WavFile.h"
#include "engine/tests/OggTestEncoder.h"
#include "engine/tests/SoundTestSupport.h"

using namespace vx3d::sound;

namespace {

constexpr uint32_t kHalf = MixerSoundLayer::kStreamBufferFrames / 2;
constexpr int kSoundFrames = 44100 * 10;  // ten seconds of stereo

std::filesystem::path fixture(bool ogg) {
    const auto folder = std::filesystem::temp_directory_path() / "vx3d_bench_sound";
    const auto path = folder / (ogg ? "stream.ogg" : "stream.wav");
    if (!std::filesystem::exists(path)) {
        writeTestFile(path, ogg ? encodeOggVorbis(2, 44100, kSoundFrames) : soundtest::wav16(kSoundFrames, 2));
    }
    return path;
}

std::unique_ptr<SoundFile> openFixture(bool ogg) {
    auto file = vx3d::createNormalFile(fixture(ogg).string());
    if (ogg) {
        return std::make_unique<OggVorbisFile>(std::move(file));
    }
    return std::make_unique<WavFile>(std::move(file));
}

// state.range(0) streams, state.range(1) 1 for Ogg Vorbis. Each iteration mixes one half (not
// timed), which moves every cursor into the other half, then times the pass that refills them.
void BM_RefillPass(benchmark::State& state) {
    vx3d::setLogEnabled(false);
    const bool ogg = state.range(1) == 1;
    if (ogg && !loadVorbisLibrary()) {
        state.SkipWithError("libvorbisfile is not available");
        return;
    }
    MixerSoundLayer layer(MixerSoundLayerOptions{false, false});
    layer.init();
    std::vector<std::unique_ptr<StreamSoundPlayHandle>> streams;
    for (int i = 0; i < state.range(0); ++i) {
        streams.push_back(layer.createStreamHandle(openFixture(ogg)));
        streams.back()->setVolume(-600);
        streams.back()->playLooped();
    }
    std::vector<int16_t> out(size_t(kHalf) * 2);
    for (auto _ : state) {
        state.PauseTiming();
        layer.getMixer()->mix(out.data(), kHalf);
        state.ResumeTiming();
        layer.refillStreams();
    }
    state.counters["frames_per_pass"] = double(kHalf) * double(state.range(0));
    streams.clear();
    layer.deinit();
    if (ogg) {
        unloadVorbisLibrary();
    }
}
BENCHMARK(BM_RefillPass)->ArgNames({"streams", "ogg"})->Args({8, 0})->Args({16, 0})->Args({8, 1})->Args({16, 1})
    ->Unit(benchmark::kMicrosecond);

// 32 voices of one looping static sound, each at its own pitch between 0.2x and 5x, changed
// before every block of 1024 output frames (23 ms).
void BM_Mixer32VoicesChangingPitch(benchmark::State& state) {
    vx3d::setLogEnabled(false);
    MixerSoundLayer layer(MixerSoundLayerOptions{false, false});
    layer.init();
    StaticSoundBuffer* buffer = layer.createStaticBuffer(openFixture(false));
    std::vector<std::unique_ptr<StaticSoundPlayHandle>> voices;
    for (int i = 0; i < 32; ++i) {
        voices.push_back(buffer->createPlayHandle());
        voices.back()->setVolume(-1500);
        voices.back()->setPan((i % 5 - 2) * 1000);
        voices.back()->playLooped();
    }
    const uint32_t frames = uint32_t(state.range(0));
    std::vector<int16_t> out(size_t(frames) * 2);
    int block = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < voices.size(); ++i) {
            const double factor = 0.2 + 4.8 * double((block * 7 + int(i) * 13) % 100) / 99.0;
            voices[i]->setFrequency(int(44100 * factor));
        }
        layer.getMixer()->mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
        ++block;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * frames * 32);
    voices.clear();
    buffer->release();
    layer.deinit();
}
BENCHMARK(BM_Mixer32VoicesChangingPitch)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Ride sound layer cost per frame: one update of every sound of the update list, as the
// simulator runs it before sending the results to the device. The sounds are spread around a
// moving listener; a number of them are sources of one multi-ambient sound, which updates its
// sources itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/sound/MixerSoundLayer.h"
#include "engine/tests/SoundTestSupport.h"
#include "model/sound/RCSoundLayer.h"
#include "model/sound/RCStaticSound.h"

namespace {

std::string fixture(const char* name) {
    const auto path = std::filesystem::temp_directory_path() / "tarvelon_bench_ridesound" / name;
    if (!std::filesystem::exists(path)) {
        writeTestFile(path, soundtest::wav16(4410, 1, 22050));
    }
    return path.string();
}

void placeOnCircle(RCStaticSound* sound, int index, int count) {
    const float angle = 6.2831853f * float(index) / float(count);
    sound->position = {std::cos(angle) * (20.0f + float(index % 7) * 10.0f), 5.0f,
                       std::sin(angle) * (20.0f + float(index % 7) * 10.0f)};
    sound->previousPosition = sound->position;
    sound->request = RCStaticSound::kRequestPlayLooping;
}

// state.range(0) sounds in all, state.range(1) of them sources of one multi-ambient sound.
void BM_RideSoundUpdate(benchmark::State& state) {
    const int total = int(state.range(0));
    const int shared = int(state.range(1));
    vx3d::sound::MixerSoundLayerOptions options;
    options.openAudioOutput = false;
    options.runRefillThread = false;
    RCSoundLayer layer;
    layer.init(std::make_unique<vx3d::sound::MixerSoundLayer>(options));
    const std::string plain = fixture("roll.wav");
    const std::string ambient = fixture("ambient.wav");
    for (int i = 0; i < total; ++i) {
        RCStaticSound* sound = i < shared ? layer.getMultiambientStaticSound(ambient.c_str(), 0, 5.0f, 200.0f)
                                          : layer.getStaticSound(plain.c_str(), 0, 5.0f, 200.0f);
        if (sound == nullptr) {
            state.SkipWithError("sound fixture did not load");
            return;
        }
        placeOnCircle(sound, i, total);
    }
    vx3d::Matrix4 view;
    vx3d::Vector3 listener(0.0f, 2.0f, 0.0f);
    const vx3d::Vector3 velocity(0.0f, 0.0f, -15.0f);
    for (auto _ : state) {
        listener.z -= 0.15f;
        view[14] = -listener.z;
        for (int i = 0; i < layer.updateList.getCount(); ++i) {
            layer.updateList[i]->update(view, listener, velocity, 0.01f);
        }
        benchmark::DoNotOptimize(layer.updateList.get(0)->outVolume);
    }
    state.SetItemsProcessed(state.iterations() * total);
    layer.deinit();
}

} // namespace

BENCHMARK(BM_RideSoundUpdate)->Args({200, 50})->Args({200, 0})->Args({2000, 500});

BENCHMARK_MAIN();

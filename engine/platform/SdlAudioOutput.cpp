#include "engine/platform/SdlAudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include "engine/platform/Log.h"

namespace vx3d::system {

std::unique_ptr<AudioOutput> openAudioOutput(AudioSource& source, int sampleRate, int channels) {
    return SdlAudioOutput::open(source, sampleRate, channels);
}

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints several error lines on stderr for every device
// SDL probes; the program runs silent then, which the sound layer logs once. The library stays
// loaded, so the handler holds when SDL opens it too.
void keepAlsaQuiet() {
    static const bool done = [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (alsa == nullptr) {
            return true;
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(&ignoreAlsaError);
        }
        return true;
    }();
    (void)done;
}

} // namespace

std::unique_ptr<AudioOutput> SdlAudioOutput::open(AudioSource& source, int sampleRate, int channels) {
    keepAlsaQuiet();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logPrintf("Warning: no audio device (%s), sound stays silent\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(source, channels));
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = 1024;  // about 23 ms at 44100 Hz, well inside the 40 ms refill period
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output->device == 0) {
        logPrintf("Warning: no audio device (%s), sound stays silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    const uint32_t frameBytes = uint32_t(self->channels) * sizeof(int16_t);
    self->source.render(reinterpret_cast<int16_t*>(stream), uint32_t(bytes) / frameBytes);
}

} // namespace vx3d::system

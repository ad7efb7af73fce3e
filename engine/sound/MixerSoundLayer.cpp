/*
 * Ties the software mixer to an audio output and keeps lists of the live handles and buffers. init
 * builds the mixer and then the output, which pulls mixed frames through render.
 * createStaticBuffer copies a whole sound into a mixer buffer, while createStreamHandle hands over
 * an open file that is read as it plays. The first stream to start also starts the refill thread,
 * if the options allow one. deinit takes this apart in order: thread, output, handles and buffers,
 * then mixer.
 */
#include "engine/sound/MixerSoundLayer.h"

#include <algorithm>

#include "engine/platform/Clock.h"
#include "engine/platform/CriticalSection.h"
#include "engine/platform/Log.h"
#include "engine/platform/Thread.h"
#include "engine/sound/MixerStaticSoundBuffer.h"
#include "engine/sound/MixerStaticSoundPlayHandle.h"
#include "engine/sound/MixerStreamSoundPlayHandle.h"

namespace vx3d::sound {
namespace {

SoundLayer* currentLayer = nullptr;

} // namespace

std::unique_ptr<SoundLayer> createDirectSoundLayer() {
    return std::make_unique<MixerSoundLayer>();
}

SoundLayer* getCurrentSoundLayer() {
    return currentLayer;
}

template <typename T>
void MixerSoundLayer::forget(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The template body is visible only in this source file, so callers elsewhere can link only
// against these instantiations; another element type needs its own line.
template void MixerSoundLayer::forget(std::vector<MixerStaticSoundBuffer*>&, MixerStaticSoundBuffer*);
template void MixerSoundLayer::forget(std::vector<MixerStaticSoundPlayHandle*>&, MixerStaticSoundPlayHandle*);
template void MixerSoundLayer::forget(std::vector<MixerStreamSoundPlayHandle*>&, MixerStreamSoundPlayHandle*);

MixerSoundLayer::MixerSoundLayer(MixerSoundLayerOptions options)
    : options(options), streamLock(system::createCriticalSection()) {}

MixerSoundLayer::~MixerSoundLayer() {
    // Runs even if deinit was called before, as its steps accept empty lists and null members. The
    // stream lock goes afterwards because the refill thread uses it until it is joined.
    deinit();
    system::destroyCriticalSection(streamLock);
}

bool MixerSoundLayer::init() {
    if (mixer) {
        logPrintf("Error: sound layer is already initialised\n");
        return false;
    }
    currentLayer = this;
    refillRunnable.setStopRequested(false);
    // Built before the output is opened, because render uses the mixer without a null check.
    mixer = std::make_unique<SoftwareMixer>();
    if (options.openAudioOutput) {
        // Without a device the output logs why, and the layer mixes into nothing.
        output = system::openAudioOutput(*this, SoftwareMixer::kOutputSampleRate,
                                         SoftwareMixer::kOutputChannels);
    }
    return true;
}

bool MixerSoundLayer::deinit() {
    // The thread walks the playing streams, so it must be gone before they are detached.
    stopRefillThread();
    output.reset();  // no mixing from here on
    // Handles and buffers may outlive the layer (their owners release them later): each gives
    // its mixer buffer back now and does nothing afterwards, instead of touching a freed mixer.
    while (!streams.empty()) {
        MixerStreamSoundPlayHandle* stream = streams.back();
        stream->detach();
        streams.pop_back();
    }
    playingStreams.clear();
    for (MixerStaticSoundPlayHandle* handle : staticHandles) {
        handle->detach();
    }
    staticHandles.clear();
    for (MixerStaticSoundBuffer* buffer : staticBuffers) {
        buffer->detach();
    }
    staticBuffers.clear();
    mixer.reset();
    // If another layer was initialised later, that one is current and stays so.
    if (currentLayer == this) {
        currentLayer = nullptr;
    }
    return true;
}

void MixerSoundLayer::render(int16_t* frames, uint32_t frameCount) {
    mixer->mix(frames, frameCount);
}

void MixerSoundLayer::setVolumes(int staticVolume, int streamVolume) {
    staticMasterVolume = userVolumeToMillibels(staticVolume);
    streamMasterVolume = userVolumeToMillibels(streamVolume);
    for (auto it = staticHandles.rbegin(); it != staticHandles.rend(); ++it) {
        (*it)->setVolume((*it)->getVolume());
    }
    // Every stream, not only the playing ones: a stopped stream keeps its device level, so it
    // would otherwise start later at the old master level.
    for (MixerStreamSoundPlayHandle* stream : streams) {
        stream->setVolume(stream->getVolume());
    }
}

bool MixerSoundLayer::hasPlayableFormat(const SoundFile& file) {
    const int bits = file.getBitsPerSample();
    const int channels = file.getChannels();
    const int rate = file.getSampleRate();
    if (bits != 8 && bits != 16) {
        logPrintf("ERROR: invalid bits per sample: %d in sound-file \"%s\"\n", bits, file.getPath());
    } else if (channels != 1 && channels != 2) {
        logPrintf("ERROR: invalid channel count: %d in wav-file \"%s\"\n", channels, file.getPath());
    } else if (rate <= 0) {
        logPrintf("ERROR: invalid sample rate: %d in wav-file \"%s\"\n", rate, file.getPath());
    } else {
        return true;
    }
    return false;
}

StaticSoundBuffer* MixerSoundLayer::createStaticBuffer(std::unique_ptr<SoundFile> file) {
    if (!file) {
        return nullptr;
    }
    if (!mixer || !file->open()) {
        logPrintf("ERROR: could not load sound-file \"%s\"\n", file->getPath());
        return nullptr;
    }
    MixerStaticSoundBuffer* result = nullptr;
    // The check also keeps the block align between 1 and 4, so the mixer buffer's constructor does
    // not divide by 0.
    if (hasPlayableFormat(*file)) {
        const PcmFormat format{file->getChannels(), file->getSampleRate(), file->getBitsPerSample()};
        // Computed in 64 bits because the product can pass the 32-bit buffer size: 4-byte frames
        // and a length of 1073741824 give 4294967296, one too many. Such a sound gets no device
        // and is logged with the invalidArgument code set below.
        const uint64_t bytes = uint64_t(format.blockAlign()) * file->getLength();
        std::unique_ptr<MixerBuffer> device;
        if (bytes <= UINT32_MAX) {
            device = mixer->createBuffer(format, uint32_t(bytes));
        }
        uint8_t* area1 = nullptr;
        uint8_t* area2 = nullptr;
        uint32_t size1 = 0;
        uint32_t size2 = 0;
        SoundResult code = SoundResult::invalidArgument;
        if (!device) {
            logPrintf("ERROR: could not create soundbuffer, Code: %u\n", unsigned(code));
        } else if ((code = device->lock(0, device->getSize(), area1, size1, area2, size2)) != SoundResult::ok) {
            logPrintf("ERROR: could not lock soundbuffer, Code: %u\n", unsigned(code));
        } else {
            file->rewind();
            // A read error is only logged: the buffer is still made, and bytes left unwritten keep
            // what lock copied in.
            if (!file->read(area1, size1, false) && file->hasError()) {
                logPrintf("WARNING: first readPCM failed\n");
            }
            if (area2 && !file->read(area2, size2, false) && file->hasError()) {
                logPrintf("WARNING: second readPCM failed\n");
            }
            if ((code = device->unlock(area1, size1, area2, size2)) != SoundResult::ok) {
                logPrintf("ERROR: could not unlock soundbuffer, Code: %u\n", unsigned(code));
            } else {
                // The new object takes over the device and a clone of the file; the opened file
                // itself is closed below on success and failure alike.
                result = new MixerStaticSoundBuffer(*this, std::move(device), file->clone());
            }
        }
    }
    file->close();
    return result;
}

std::unique_ptr<StreamSoundPlayHandle> MixerSoundLayer::createStreamHandle(std::unique_ptr<SoundFile> file) {
    if (!file || !mixer || !file->open()) {
        return nullptr;
    }
    return std::make_unique<MixerStreamSoundPlayHandle>(*this, std::move(file));
}

size_t MixerSoundLayer::getPlayingStreamCount() {
    streamLock->enter();
    const size_t count = playingStreams.size();
    streamLock->leave();
    return count;
}

void MixerSoundLayer::startPlaying(MixerStreamSoundPlayHandle* stream) {
    // Removed first so that a restarted stream is listed once; listed twice, it would be refilled
    // twice in a pass.
    forget(playingStreams, stream);
    playingStreams.push_back(stream);
    if (options.runRefillThread && !refillThread) {
        startRefillThread();
    }
}

void MixerSoundLayer::stopPlaying(MixerStreamSoundPlayHandle* stream) {
    forget(playingStreams, stream);
}

void MixerSoundLayer::startRefillThread() {
    refillRunnable.setStopRequested(false);
    refillThread = system::createThread(&refillRunnable);
    refillThread->setPriority(5);  // time-critical: a late refill is heard as a stutter
    if (!refillThread->start()) {
        logPrintf("Error: could not start the sound stream thread\n");
    }
}

void MixerSoundLayer::stopRefillThread() {
    if (!refillThread) {
        return;
    }
    // Call this without the stream lock: the thread may be waiting for it inside refillStreams,
    // and join would then never return.
    refillRunnable.setStopRequested(true);
    refillThread->join();
    delete refillThread;
    refillThread = nullptr;
}

void MixerSoundLayer::refillStreams() {
    streamLock->enter();
    // Runs backwards so that erasing moves only entries already visited: dropping index 1 of three
    // shifts index 2, which has had its turn.
    for (size_t i = playingStreams.size(); i-- > 0;) {
        if (!playingStreams[i]->refillPass()) {
            playingStreams.erase(playingStreams.begin() + std::ptrdiff_t(i));
        }
    }
    streamLock->leave();
}

void MixerSoundLayer::RefillRunnable::run() {
    while (!isStopRequested()) {
        layer.refillStreams();
        // The pause follows the pass, so a stop request can go unseen for about 40 ms while
        // stopRefillThread waits. Half a stream buffer, 4096 frames, lasts about 93 ms at 44100
        // Hz, which leaves room for two passes.
        system::sleepMilliseconds(kRefillPeriodMilliseconds);
    }
}

} // namespace vx3d::sound

/*
 * Hands out ride sounds on top of a device sound layer and keeps them alive by reference counts
 * held in its lists. A plain sound gets its own voice on a buffer cached by file name; a
 * multi-ambient request adds a voiceless source to one shared sound per file. Each frame
 * updateListener works out the listener's position and velocity, and has the sounds in updateList
 * compute and then send their values. init has to attach a device layer before sounds can be had,
 * and deinit takes everything down in dependency order.
 */
#include "model/sound/RCSoundLayer.h"

#include <algorithm>

#include "engine/math/MathConstants.h"
#include "engine/math/Matrix4.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/sound/SoundFileLoader.h"
#include "engine/sound/SoundLayer.h"
#include "model/sound/RCStaticMultiambientSound.h"
#include "model/sound/RCStaticSound.h"

namespace {

// Moves the later entries down by one. PointerArray shrinks its count only by clear, so the
// kept entries are appended again into the slots they already occupy (no reallocation).
template <class T>
void removeAt(vx3d::PointerArray<T>& list, int index) {
    const int count = list.getCount();
    // Removing index 1 from A B C D first gives A C D D; after the clear the first three are
    // appended again. get(i) then reads a slot beyond the current count, just before append fills
    // that slot with the same pointer. No reference is dropped here: releasing is up to the
    // caller.
    for (int i = index + 1; i < count; ++i) {
        list[i - 1] = list[i];
    }
    list.clear();
    for (int i = 0; i < count - 1; ++i) {
        list.append(list.get(i));
    }
}

// Removes the last entry that is target; answers whether there was one.
template <class T, class U>
bool removeLast(vx3d::PointerArray<T>& list, const U* target) {
    // Only addresses are compared, and the target is not dereferenced, so it may point to an
    // object that is already gone.
    for (int i = list.getCount() - 1; i >= 0; --i) {
        if (list[i] == target) {
            removeAt(list, i);
            return true;
        }
    }
    return false;
}

// Buffers are stored and searched under this form of the name, so every lookup has to go through
// it, or one file written with different separators would be loaded twice. Null becomes the empty
// name.
std::string normalizedName(const char* fileName) {
    std::string name = fileName != nullptr ? fileName : "";
    vx3d::system::normalizePathSeparators(name);
    return name;
}

} // namespace

RCSoundLayer::~RCSoundLayer() {
    // A layer dropped without deinit would otherwise leak its sounds, buffers and device.
    if (deviceLayer || updateList.getCount() > 0 || multiambientList.getCount() > 0 || soundBuffers.getCount() > 0) {
        deinit();
    }
}

bool RCSoundLayer::init(std::unique_ptr<vx3d::sound::SoundLayer> layer) {
    vx3d::logPrintf("RCSoundLayer::init...\n");
    // A refused layer is destroyed on return, because the parameter owns it; the attached one
    // stays as it is.
    if (deviceLayer) {
        vx3d::logPrintf("Error: sound layer was not deinitialized!\n");
        return false;
    }
    deviceLayer = std::move(layer);
    if (!deviceLayer) {
        return true;
    }
    vx3d::logPrintf("Initializing sound layer...\n");
    if (!deviceLayer->init()) {
        vx3d::logPrintf("Error: failed to initialize sound layer!\n");
        // Dropping the failed layer puts the object back in its silent state, so requests answer
        // null and init can be tried again.
        deviceLayer.reset();
        return false;
    }
    vx3d::logPrintf("...success.\n");
    return true;
}

bool RCSoundLayer::deinit() {
    vx3d::logPrintf("RCSoundLayer::deinit...\n");
    // Sounds go first, then buffers, and the device layer they play through last. A multi-ambient
    // sound is in both lists and is released once for each; its destructor then releases its
    // sources.
    for (int i = 0; i < updateList.getCount(); ++i) {
        updateList[i]->release();
    }
    updateList.clear();
    for (int i = 0; i < multiambientList.getCount(); ++i) {
        multiambientList.get(i)->release();
    }
    multiambientList.clear();
    for (int i = 0; i < soundBuffers.getCount(); ++i) {
        soundBuffers[i]->release();
    }
    soundBuffers.clear();
    for (auto& sound : furtherSounds) {
        sound.reset();
    }
    if (!deviceLayer) {
        return true;
    }
    vx3d::logPrintf("Deinitializing sound layer...\n");
    const bool result = deviceLayer->deinit();
    vx3d::logPrintf(result ? "...success.\n" : "...Error: failed to deinitialize sound layer!\n");
    deviceLayer.reset();
    return result;
}

// Uses deviceLayer unchecked, so callers test it first. The caller owns the returned reference:
// getStaticSound passes it to soundBuffers, getMultiambientStaticSound releases it once a voice
// has been made.
vx3d::sound::StaticSoundBuffer* RCSoundLayer::loadBuffer(const std::string& name, const char* caller) {
    std::unique_ptr<vx3d::sound::SoundFile> file = vx3d::loadSoundFile(name, false);
    if (!file) {
        vx3d::logPrintf("Error file not found (%s): \"%s\"\n", caller, name.c_str());
        return nullptr;
    }
    vx3d::sound::StaticSoundBuffer* buffer = deviceLayer->createStaticBuffer(std::move(file));
    if (buffer != nullptr) {
        buffer->name = name;
    }
    return buffer;
}

RCStaticSound* RCSoundLayer::getStaticSound(const char* fileName, int32_t volume, float refDistance,
                                            float maxDistance) {
    const std::string name = normalizedName(fileName);
    vx3d::sound::StaticSoundBuffer* buffer = nullptr;
    for (int i = 0; i < soundBuffers.getCount() && buffer == nullptr; ++i) {
        if (soundBuffers[i]->name == name) {
            buffer = soundBuffers[i];
        }
    }
    if (buffer == nullptr) {
        if (!deviceLayer) {
            return nullptr;
        }
        buffer = loadBuffer(name, "getStaticSound");
        if (buffer == nullptr) {
            return nullptr;
        }
        // The buffer stays cached even if no voice can be made for it below, so the next request
        // does not load the file again.
        soundBuffers.append(buffer);
    }
    return createSoundPlay(buffer, volume, refDistance, maxDistance, true);
}

RCStaticSound* RCSoundLayer::createSoundPlay(vx3d::sound::StaticSoundBuffer* buffer, int32_t volume,
                                             float refDistance, float maxDistance, bool addToUpdateList) {
    if (!deviceLayer || buffer == nullptr) {
        return nullptr;
    }
    std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> voice = buffer->createPlayHandle();
    if (!voice) {
        vx3d::logPrintf("ERROR: could not create sound play handle!\n");
        return nullptr;
    }
    auto* sound = new RCStaticSound(std::move(voice), -10000, refDistance, maxDistance);
    // Out-of-range levels are pulled to the nearest end: 500 becomes 0 and -12000 becomes -10000.
    sound->volume = std::clamp(volume, -10000, 0);
    sound->fadingIn = false;
    sound->fadingOut = false;
    sound->setAttenuation(refDistance, maxDistance);
    // The list takes over the sound's first reference without raising the count. With false that
    // reference is the caller's, releaseSound will not find the sound, and updateListener does not
    // update it.
    if (addToUpdateList) {
        updateList.append(sound);
    }
    return sound;
}

RCStaticSound* RCSoundLayer::getMultiambientStaticSound(const char* fileName, int32_t volume, float refDistance,
                                                        float maxDistance) {
    if (!deviceLayer) {
        return nullptr;
    }
    const std::string name = normalizedName(fileName);
    RCStaticMultiambientSound* shared = nullptr;
    // Shared sounds are recognised by the name of the buffer their voice plays, so there is no
    // separate key to keep in step.
    for (int i = 0; i < multiambientList.getCount() && shared == nullptr; ++i) {
        vx3d::sound::StaticSoundPlayHandle* voice = multiambientList[i]->deviceSound.get();
        if (voice != nullptr && voice->getBuffer() != nullptr && voice->getBuffer()->name == name) {
            shared = multiambientList[i];
        }
    }
    if (shared == nullptr) {
        vx3d::sound::StaticSoundBuffer* buffer = loadBuffer(name, "getMultiambientStaticSound");
        if (buffer == nullptr) {
            return nullptr;
        }
        std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> voice = buffer->createPlayHandle();
        // The voice keeps its buffer alive; the buffer is not shared through soundBuffers.
        buffer->release();
        if (!voice) {
            return nullptr;
        }
        // Starts at the lowest level; from then on update sets the output level from the sources.
        shared = new RCStaticMultiambientSound(std::move(voice), -10000, 1.0f, 1000.0f);
        updateList.append(shared);
        // The second reference, for multiambientList; the one from construction belongs to
        // updateList. releaseSound and deinit release both.
        ++shared->refCount;
        multiambientList.append(shared);
    }
    // The source has no voice of its own. It is not put in updateList either, because the shared
    // sound updates it.
    auto* source = new RCStaticSound(nullptr, volume, refDistance, maxDistance);
    source->nonPositional = true;
    // The positions list holds the source's one reference, as updateList does for a plain
    // sound, so that releaseSound alone frees it: callers give every sound back the same way.
    shared->positions.append(source);
    return source;
}

int RCSoundLayer::releaseSound(RCStaticSound* sound) {
    if (!deviceLayer || sound == nullptr) {
        return 0;
    }
    // Takes the sound out of every shared sound's sources, then drops shared sounds left with
    // none, one release for each list. Running backwards keeps the remaining indices valid when an
    // entry is removed.
    for (int i = multiambientList.getCount() - 1; i >= 0; --i) {
        RCStaticMultiambientSound* shared = multiambientList[i];
        while (removeLast(shared->positions, sound)) {
            sound->release();
        }
        if (shared->positions.getCount() == 0) {
            if (removeLast(updateList, shared)) {
                shared->release();
            }
            if (removeLast(multiambientList, shared)) {
                shared->release();
            }
        }
    }
    // Compared by address only: sound may already be gone when it was a multi-ambient source.
    if (removeLast(updateList, sound)) {
        sound->release();
    }
    // Covers a caller handing in a multi-ambient sound itself: its updateList reference went just
    // above, and this releases the one multiambientList holds.
    for (int i = multiambientList.getCount() - 1; i >= 0; --i) {
        if (static_cast<const RCStaticSound*>(multiambientList[i]) == sound) {
            multiambientList[i]->release();
            removeAt(multiambientList, i);
            break;
        }
    }
    return 0;
}

void RCSoundLayer::updateListener(const vx3d::Matrix4& camera, bool cameraJumped, float dt) {
    if (!deviceLayer) {
        return;
    }
    // The view matrix is rigid: its inverse's translation is the camera's position.
    vx3d::Matrix4 inverse = camera;
    inverse.invertRigid();
    const vx3d::Vector3 position(inverse[12], inverse[13], inverse[14]);
    vx3d::Vector3 velocity;
    // A move of 0.5 m in 0.02 s gives 25 m/s. After a jump the velocity stays zero, but the
    // position is still stored below, so the next frame measures from the new place.
    if (!cameraJumped && dt > vx3d::kGeometricEpsilon) {
        velocity = vx3d::Vector3::difference(position, listenerPosition).divided(dt);
    }
    listenerPosition = position;
    for (int i = 0; i < updateList.getCount(); ++i) {
        RCStaticSound* sound = updateList[i];
        sound->update(camera, position, velocity, dt);
        sound->applyComputedChanges();
    }
}

void RCSoundLayer::setVolumes(int staticVolume, int streamVolume) {
    if (deviceLayer) {
        deviceLayer->setVolumes(staticVolume, streamVolume);
    }
}

void RCSoundLayer::stopAllSounds() {
    if (!deviceLayer) {
        return;
    }
    for (int i = 0; i < updateList.getCount(); ++i) {
        RCStaticSound* sound = updateList[i];
        sound->request = RCStaticSound::kRequestStop;
        sound->fadingIn = false;
        sound->fadingOut = false;
        // Sent at once instead of waiting for the next updateListener, so the stop also takes
        // effect when no further frame comes.
        sound->applyComputedChanges();
    }
}

void RCSoundLayer::releaseUnusedSounds() {
    // A count of 1 means only this list still holds the buffer. Going backwards, removeAt shifts
    // only entries already visited, so none is skipped.
    for (int i = soundBuffers.getCount() - 1; i >= 0; --i) {
        if (soundBuffers[i]->refCount == 1) {
            soundBuffers[i]->release();
            removeAt(soundBuffers, i);
        }
    }
}

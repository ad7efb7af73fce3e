#include "engine/sound/OggVorbisFile.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/sound/OggPageCheck.h"
#include "engine/sound/VorbisLibrary.h"

namespace vx3d::sound {
namespace {

constexpr uint32_t kMaximumReadBytes = 4096;  // a whole number of frames of 1 or 2 channels

// The callbacks show the library the file up to the end of its intact pages only.
size_t vorbisReadCallback(void* buffer, size_t size, size_t count, void* source) {
    auto& view = *static_cast<OggVorbisFile::CheckedView*>(source);
    const int32_t at = view.file->tell();
    if (size == 0 || at < 0 || static_cast<uint32_t>(at) >= view.end) {
        return 0;
    }
    const size_t left = (view.end - static_cast<uint32_t>(at)) / size;
    return view.file->read(buffer, size, std::min(count, left));
}

int vorbisSeekCallback(void* source, ogg_int64_t offset, int origin) {
    auto& view = *static_cast<OggVorbisFile::CheckedView*>(source);
    if (origin == SEEK_END) {
        offset += view.end;
        origin = SEEK_SET;
    }
    // Positions of a vx3d::File are 32-bit; a larger offset is refused rather than cut.
    if (offset < std::numeric_limits<int32_t>::min() || offset > std::numeric_limits<int32_t>::max()) {
        return -1;
    }
    return view.file->seek(static_cast<int32_t>(offset), origin) ? 0 : -1;
}

int vorbisCloseCallback(void* source) {
    return static_cast<OggVorbisFile::CheckedView*>(source)->file->close() ? 0 : -1;
}

long vorbisTellCallback(void* source) {
    return static_cast<OggVorbisFile::CheckedView*>(source)->file->tell();
}

} // namespace

OggVorbisFile::OggVorbisFile(std::unique_ptr<File> file)
    : SoundFile(std::move(file)), decoder(std::make_unique<OggVorbis_File>()) {}

OggVorbisFile::~OggVorbisFile() {
    close();
}

std::unique_ptr<SoundFile> OggVorbisFile::clone() const {
    return std::make_unique<OggVorbisFile>(file ? file->clone() : nullptr);
}

// The bound entry points, or null without the library; all seven are bound or none.
static const VorbisFunctions* boundFunctions() {
    const VorbisFunctions& functions = getVorbisFunctions();
    return functions.ov_open_callbacks ? &functions : nullptr;
}

bool OggVorbisFile::open() {
    const VorbisFunctions* vorbis = boundFunctions();
    if (isOpen || !file) {
        return false;
    }
    if (!vorbis) {
        logPrintf("Error: cannot open \"%s\": Ogg Vorbis support is not installed\n", getPath());
        return false;
    }
    if (!file->openRead()) {
        logPrintf("Error: cannot open \"%s\"\n", getPath());
        return false;
    }
    const ov_callbacks callbacks{vorbisReadCallback, vorbisSeekCallback, vorbisCloseCallback,
                                 vorbisTellCallback};
    const OggPageCheck pages = checkOggPages(*file);
    if (pages.pages == 0) {
        logPrintf("Error: \"%s\" is not an Ogg file: its first page is damaged or missing\n", getPath());
        file->close();
        return false;
    }
    view = CheckedView{file.get(), pages.intactBytes};
    std::memset(decoder.get(), 0, sizeof(OggVorbis_File));
    if (vorbis->ov_open_callbacks(&view, decoder.get(), nullptr, 0, callbacks) != 0) {
        logPrintf("Error: \"%s\" is not a readable Ogg Vorbis file\n", getPath());
        file->close();
        return false;
    }
    isOpen = true;
    vorbis_info* info = vorbis->ov_streams(decoder.get()) > 0 ? vorbis->ov_info(decoder.get(), 0) : nullptr;
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 ||
        info->rate > std::numeric_limits<int>::max()) {
        logPrintf("Error: \"%s\" is not a mono or stereo Ogg Vorbis file\n", getPath());
        close();
        return false;
    }
    bitsPerSample = 16;
    channels = info->channels;
    sampleRate = static_cast<int>(info->rate);
    const ogg_int64_t total = vorbis->ov_pcm_total(decoder.get(), 0);
    // A stream without samples is refused: the library has been seen to fault reading one.
    if (total <= 0) {
        logPrintf("Error: \"%s\" holds no sound\n", getPath());
        close();
        return false;
    }
    length = static_cast<uint32_t>(std::clamp<ogg_int64_t>(total, 0, std::numeric_limits<uint32_t>::max()));
    delivered = 0;
    heldBytes = 0;
    error = false;
    atEnd = false;
    return true;
}

bool OggVorbisFile::read(void* buffer, uint32_t byteCount, bool bigEndian) {
    const VorbisFunctions* vorbis = boundFunctions();
    if (!isOpen || !vorbis) {
        return false;
    }
    auto* bytes = static_cast<char*>(buffer);
    // The rest of a frame split by the last request comes first.
    uint32_t done = std::min<uint32_t>(heldBytes, byteCount);
    std::memcpy(bytes, heldFrame, done);
    std::memmove(heldFrame, heldFrame + done, heldBytes - done);
    heldBytes -= done;
    // ov_read delivers whole frames only and refuses a length below one frame; it is never
    // called again after a stream error, since the library can fault on a broken link.
    const uint32_t frameBytes = static_cast<uint32_t>(channels) * 2;
    bool answer = false;
    while (!error && !atEnd && done < byteCount) {
        const uint32_t wanted = byteCount - done;
        const bool splitFrame = wanted < frameBytes;
        char* target = splitFrame ? heldFrame : bytes + done;
        const uint32_t whole = splitFrame ? frameBytes : wanted - wanted % frameBytes;
        const int want = static_cast<int>(std::min<uint32_t>(whole, kMaximumReadBytes));
        int stream = 0;
        const long got = vorbis->ov_read(decoder.get(), target, want, bigEndian ? 1 : 0, 2, 1, &stream);
        if (got == 0) {
            atEnd = true;
            answer = true;
        } else if (got < 0) {
            // Every failure ends the read: a code left unhandled would make this loop retry the
            // same call for ever.
            error = true;
        } else if (splitFrame) {
            heldBytes = static_cast<uint32_t>(std::min<long>(got, want));
            std::memcpy(bytes + done, heldFrame, wanted);
            std::memmove(heldFrame, heldFrame + wanted, heldBytes - wanted);
            heldBytes -= wanted;
            done += wanted;
        } else {
            done += static_cast<uint32_t>(std::min<long>(got, want));
        }
    }
    delivered += done;
    if (done == byteCount) {
        return true;
    }
    std::memset(bytes + done, 0, byteCount - done);
    return answer;
}

bool OggVorbisFile::rewind() {
    const VorbisFunctions* vorbis = boundFunctions();
    // A stream that failed stays failed: answering true would promise sound that every later
    // read turns into silence.
    if (!isOpen || !vorbis || error) {
        return false;
    }
    if (vorbis->ov_pcm_seek(decoder.get(), 0) != 0) {
        error = true;
        return false;
    }
    delivered = 0;
    heldBytes = 0;
    atEnd = false;
    return true;
}

bool OggVorbisFile::close() {
    const VorbisFunctions* vorbis = boundFunctions();
    if (!isOpen) {
        return false;
    }
    // ov_clear closes the underlying file through the close callback.
    const bool cleared = vorbis ? vorbis->ov_clear(decoder.get()) == 0 : file->close();
    if (cleared) {
        reset();
        delivered = 0;
        heldBytes = 0;
        isOpen = false;
        error = false;
        atEnd = false;
    }
    return cleared;
}

} // namespace vx3d::sound

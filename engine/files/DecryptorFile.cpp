#include "engine/files/DecryptorFile.h"

#include <limits>

namespace vx3d::intern {

bool DecryptorFile::openRead() {
    if (open) {
        close();
    }
    if (!wrapped->openRead()) {
        return false;
    }
    open = true;
    outOfStep = false;
    size = wrapped->getSize();
    initCipher(size);
    return true;
}

bool DecryptorFile::close() {
    if (!open) {
        return false;
    }
    open = false;
    outOfStep = false;
    size = 0;
    return wrapped->close();
}

// The wrapped file is read in single bytes, so every byte it consumes is delivered and
// deciphered, a partial last item included: the state then advances by exactly the bytes the
// position moved, even when a read stops inside an item. Whole items are counted as usual.
size_t DecryptorFile::read(void* buffer, size_t itemSize, size_t count) {
    if (!open || outOfStep || itemSize == 0) {
        return 0;
    }
    if (count > std::numeric_limits<size_t>::max() / itemSize) {
        return 0;
    }
    auto* bytes = static_cast<uint8_t*>(buffer);
    const size_t delivered = wrapped->read(bytes, 1, itemSize * count);
    for (size_t i = 0; i < delivered; ++i) {
        bytes[i] = decipherByte(bytes[i]);
    }
    return delivered / itemSize;
}

bool DecryptorFile::replay(int64_t count) {
    uint8_t chunk[4096];
    while (count > 0) {
        const size_t wanted = count < int64_t(sizeof chunk) ? size_t(count) : sizeof chunk;
        const size_t got = wrapped->read(chunk, 1, wanted);
        for (size_t i = 0; i < got; ++i) {
            decipherByte(chunk[i]);
        }
        if (got != wanted) {
            return false;
        }
        count -= int64_t(got);
    }
    return true;
}

bool DecryptorFile::seek(int32_t offset, int origin) {
    if (!open || outOfStep) {
        return false;
    }
    const int64_t current = wrapped->tell();
    if (current < 0) {
        return false;
    }
    int64_t target = 0;
    if (!seekTarget(offset, origin, current, size, target)) {
        return false;
    }
    if (target == current) {
        return true;
    }
    if (canSeekDirectly()) {
        // The state is set only once the wrapped file is really there.
        if (!wrapped->seek(static_cast<int32_t>(target), kSeekStart)) {
            return false;
        }
        setCipherPosition(static_cast<uint32_t>(target));
        return true;
    }
    bool replayed = false;
    if (target < current) {
        initCipher(size);
        replayed = wrapped->seek(0, kSeekStart) && replay(target);
    } else {
        replayed = replay(target - current);
    }
    if (!replayed) {
        wrapped->seek(static_cast<int32_t>(current), kSeekStart);
        outOfStep = true;
    }
    return replayed;
}

} // namespace vx3d::intern

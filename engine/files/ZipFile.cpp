/*
 * Serves one package entry through the File calls by counting the uncompressed bytes still to
 * come; the position, the end and the moment of the checksum test follow from that count.
 * openRead() has to succeed first: it finds the data through the local header and resets the
 * counters, the sum and the inflate stream. read() then takes bytes from the package or through
 * inflateInto(). seek() sets the count directly for a stored entry, but goes through read() for a
 * deflated one. Once supported is cleared, openRead(), read() and seek() refuse, while close()
 * still works.
 */
#include "engine/files/ZipFile.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/files/ByteOrder.h"
#include "engine/platform/Log.h"

namespace vx3d {

// The null test looks at the member package, which is declared before supported and so already
// holds the clone. Without a clone, openRead() fails before it touches package.
ZipFile::ZipFile(const ZipEntry& entry, std::unique_ptr<File> packageClone, int openMode)
    : package(std::move(packageClone)),
      openMode(openMode),
      entry(entry),
      supported(entry.isSupported() && package != nullptr),
      stored(entry.method == ZipEntry::kMethodStored),
      remainingCompressed(entry.compressedSize),
      remainingUncompressed(entry.uncompressedSize) {}

ZipFile::~ZipFile() {
    if (isOpen) {
        close();  // ends an open inflate stream
    }
}

// Leaves the package at the entry's first data byte. The directory cannot give that place alone,
// because the local header carries its own name and extra lengths.
bool ZipFile::positionAtData() {
    // File::seek takes a signed 32-bit offset, so a larger one must be refused before the cast.
    if (entry.localHeaderOffset > static_cast<uint32_t>(INT32_MAX) ||
        !package->seek(static_cast<int32_t>(entry.localHeaderOffset), File::kSeekStart)) {
        return false;
    }
    uint8_t signatureBytes[4];
    uint8_t header[zip::kLocalHeaderSize];
    if (package->read(signatureBytes, sizeof signatureBytes, 1) != 1 ||
        loadUInt32LE(signatureBytes) != zip::kLocalHeaderSignature ||
        package->read(header, sizeof header, 1) != 1) {
        return false;
    }
    // Offsets count from after the four signature bytes, which were read separately.
    const uint16_t flags = loadUInt16LE(header + 2);
    const uint16_t nameLength = loadUInt16LE(header + 22);
    const uint16_t extraLength = loadUInt16LE(header + 24);
    std::string localName(nameLength, '\0');
    if (nameLength > 0 && package->read(localName.data(), nameLength, 1) != 1) {
        return false;
    }
    toPackageSeparators(localName);
    // A directory offset that leads to some other entry's header is caught here by the differing
    // name.
    if (!packageNamesEqual(localName, entry.name, openMode) ||
        (flags & ZipEntry::kFlagDataDescriptor) != 0) {
        return false;
    }
    // The entry's data must lie inside the package, so a damaged size cannot make a read run
    // on into the directory or past the end. A stored entry holds its bytes as they are.
    const uint64_t start = uint64_t{entry.localHeaderOffset} + 4 + zip::kLocalHeaderSize +
                           nameLength + extraLength;
    // A deflated entry cannot grow beyond deflate's largest ratio: a forged size would make a
    // whole-file reader allocate gigabytes for a few bytes of data.
    const uint64_t mostBytes = stored ? uint64_t{entry.compressedSize}
                                      : uint64_t{entry.compressedSize} * zip::kMaxDeflateRatio;
    if (start + entry.compressedSize > package->getSize() || start > static_cast<uint64_t>(INT32_MAX) ||
        entry.uncompressedSize > mostBytes) {
        return false;
    }
    // For a header at 1000 with a 5-byte name and no extra field, this is 1000 + 30 + 5 = 1035.
    // Seeks in a stored entry add their target to it.
    dataStart = static_cast<uint32_t>(start);
    return package->seek(static_cast<int32_t>(dataStart), File::kSeekStart);
}

bool ZipFile::openRead() {
    atEnd = false;
    if (isOpen || !supported) {
        return false;
    }
    if (!package->openRead() || !positionAtData()) {
        package->close();
        // The package does not fit its directory, so later attempts fail at once. A failed
        // inflateInit2 below leaves supported set, and openRead() may be tried again.
        supported = false;
        return false;
    }
    remainingCompressed = entry.compressedSize;
    remainingUncompressed = entry.uncompressedSize;
    runningCrc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    crcFollowsData = true;
    if (!stored) {
        inputBuffer.resize(kInputBufferSize);
        // make_unique zeroes the struct, which inflateInit2 relies on: null allocators select
        // zlib's own, and avail_in of 0 makes inflateInto() fetch input first.
        stream = std::make_unique<z_stream>();
        if (inflateInit2(stream.get(), -MAX_WBITS) != Z_OK) {
            stream.reset();
            inputBuffer = {};
            package->close();
            return false;
        }
    }
    isOpen = true;
    return true;
}

// Fills the whole output or fails. Unused input stays in inputBuffer between calls, with next_in
// and avail_in marking it, so small reads do not each go to the package.
bool ZipFile::inflateInto(uint8_t* output, size_t byteCount) {
    z_stream& z = *stream;
    z.next_out = output;
    z.avail_out = static_cast<uInt>(byteCount);
    while (z.avail_out > 0) {
        if (z.avail_in == 0 && remainingCompressed > 0) {
            // The last chunk is shortened to end with the entry: 300000 compressed bytes arrive as
            // 262144 and then 37856.
            const uint32_t chunk = std::min<uint32_t>(remainingCompressed, kInputBufferSize);
            if (package->read(inputBuffer.data(), chunk, 1) != 1) {
                return false;
            }
            remainingCompressed -= chunk;
            z.next_in = inputBuffer.data();
            z.avail_in = chunk;
        }
        const int result = inflate(&z, Z_SYNC_FLUSH);
        if (result == Z_STREAM_END) {
            // A stream that ends before the directory's size would leave bytes of the caller's
            // buffer unwritten; they must not count as delivered.
            return z.avail_out == 0;
        }
        // This includes Z_BUF_ERROR, which inflate gives when the input has run out and no
        // progress is possible; a truncated stream therefore fails instead of looping.
        if (result != Z_OK) {
            return false;
        }
    }
    return true;
}

size_t ZipFile::read(void* buffer, size_t itemSize, size_t count) {
    if (!isOpen || !supported || itemSize == 0 || count == 0) {
        return 0;
    }
    // Dividing avoids an overflow in itemSize * count. With 10 bytes left, a request for 5 items
    // of 4 becomes 2 items; 8 bytes are read and 2 remain. It also keeps byteCount within 32 bits
    // for the casts below.
    if (count > remainingUncompressed / itemSize) {
        // Fewer bytes remain than asked: only the whole items that remain are read.
        atEnd = true;
        count = remainingUncompressed / itemSize;
        if (count == 0) {
            return 0;
        }
    }
    const size_t byteCount = itemSize * count;
    const bool delivered = stored ? package->read(buffer, byteCount, 1) == 1
                                  : inflateInto(static_cast<uint8_t*>(buffer), byteCount);
    if (!delivered) {
        supported = false;
        return 0;
    }
    remainingUncompressed -= static_cast<uint32_t>(byteCount);
    if (crcFollowsData) {
        runningCrc = static_cast<uint32_t>(crc32(runningCrc, static_cast<const Bytef*>(buffer),
                                                 static_cast<uInt>(byteCount)));
        // Read through to the end from the start: a damaged package must not hand back wrong
        // bytes as a success.
        if (remainingUncompressed == 0 && runningCrc != entry.crc32) {
            logPrintf("Damaged package member %s: CRC-32 %08X, expected %08X\n", entry.name.c_str(),
                      static_cast<unsigned>(runningCrc), static_cast<unsigned>(entry.crc32));
            supported = false;
            return 0;
        }
    }
    return count;
}

// Going through read() keeps the inflate state, the count and the checksum in step, so a deflated
// entry is still checked at its end after a forward seek.
bool ZipFile::skipForward(uint32_t byteCount) {
    uint8_t scratch[kSkipStepSize];
    while (byteCount > 0) {
        const uint32_t step = std::min<uint32_t>(byteCount, kSkipStepSize);
        if (read(scratch, 1, step) != step) {
            return false;
        }
        byteCount -= step;
    }
    return true;
}

bool ZipFile::seek(int32_t offset, int origin) {
    if (!isOpen || !supported) {
        return false;
    }
    const int64_t size = entry.uncompressedSize;
    const int64_t current = tell();
    int64_t target = 0;
    if (!seekTarget(offset, origin, current, size, target)) {
        return false;
    }
    // Returning early also keeps the running sum, which the stored branch below would reset.
    if (target == current) {
        return true;
    }
    if (stored) {
        if (!package->seek(static_cast<int32_t>(dataStart + target), File::kSeekStart)) {
            supported = false;
            return false;
        }
        remainingUncompressed = static_cast<uint32_t>(size - target);
        // Bytes stepped over are not summed; back at the start the sum begins afresh.
        crcFollowsData = target == 0;
        runningCrc = static_cast<uint32_t>(crc32(0, nullptr, 0));
        return true;
    }
    int64_t from = current;
    // Inflate cannot run backwards, so the entry is reopened and skipped from 0. Going from 5000
    // to 3000 inflates 3000 bytes again. If reopening fails, the file stays closed.
    if (target < current) {
        close();
        if (!openRead()) {
            return false;
        }
        from = 0;
    }
    return skipForward(static_cast<uint32_t>(target - from));
}

int32_t ZipFile::tell() {
    return static_cast<int32_t>(entry.uncompressedSize - remainingUncompressed);
}

bool ZipFile::close() {
    if (!isOpen) {
        return false;
    }
    bool ok = true;
    if (stream) {
        // inflateEnd frees what zlib allocated behind the struct; deleting the z_stream alone
        // would leak it.
        ok = inflateEnd(stream.get()) == Z_OK;
        stream.reset();
        inputBuffer = {};
    }
    isOpen = false;
    // The package is closed first in this expression, so it is closed even when ending the stream
    // failed.
    return package->close() && ok;
}

// The copy starts closed and at position 0, whatever this object's state, and judges anew whether
// the entry is supported.
std::unique_ptr<File> ZipFile::clone() const {
    std::unique_ptr<File> packageClone = package ? package->clone() : nullptr;
    if (!packageClone) {
        return nullptr;
    }
    return std::make_unique<ZipFile>(entry, std::move(packageClone), openMode);
}

} // namespace vx3d

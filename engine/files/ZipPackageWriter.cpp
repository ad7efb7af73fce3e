/*
 * Assembles a ZIP package in memory. addEntry() appends each local header and its data to
 * entryBytes and keeps a Record of the same values. build() copies those bytes and writes the
 * central directory from the records, so both headers of an entry agree, as ZipFile requires when
 * it opens one. writeToFile() saves the result of build().
 */
#include "engine/files/ZipPackageWriter.h"

#include <zlib.h>

#include <cstring>

#include "engine/files/NormalFile.h"
#include "engine/files/ZipEntry.h"

namespace vx3d {
namespace {

constexpr uint16_t kVersionNeeded = 20;  // 2.0: deflate
constexpr uint16_t kDosDate = 0x0021;    // 1980-01-01, so packages build byte for byte the same

// Low byte first, whatever the machine's byte order: 0x1234 gives 34 12. Bits above the lower 16
// are dropped.
void putLE16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void putLE32(std::vector<uint8_t>& out, uint32_t value) {
    putLE16(out, value & 0xFFFF);
    putLE16(out, value >> 16);
}

// Negative window bits leave out the zlib header and trailer, matching the raw stream that ZipFile
// inflates.
bool deflateRaw(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    // deflateBound gives the largest possible output, so a single deflate call with Z_FINISH can
    // complete the stream. The buffer is cut to the real length afterwards.
    out.resize(deflateBound(&z, static_cast<uLong>(data.size())));
    // The cast only satisfies zlib's non-const field; deflate does not write to its input.
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END;
}

} // namespace

bool ZipPackageWriter::addEntry(const std::string& name, const std::vector<uint8_t>& data, bool deflate) {
    std::string storedName = name;
    toPackageSeparators(storedName);
    std::vector<uint8_t> payload;
    // The deflated form is kept even when it comes out larger than the data.
    if (deflate) {
        if (!deflateRaw(data, payload)) {
            return false;
        }
    } else {
        payload = data;
    }
    const uint64_t newSize = uint64_t{entryBytes.size()} + 30 + storedName.size() + payload.size();
    // Tested before anything is appended, so a refused entry leaves the writer unchanged. The
    // entry count and name length are 16-bit fields, and the size limit keeps local offsets within
    // the signed 32-bit range ZipFile accepts. The 30 is the signature's 4 bytes plus 26 of header
    // fields.
    if (records.size() >= 0xFFFF || storedName.size() > 0xFFFF || data.size() > 0xFFFFFFFFu || newSize > 0x7FFFFFFFu) {
        return false;
    }
    Record record;
    record.name = storedName;
    // Taken before the header is appended, so it points at the entry's signature.
    record.localHeaderOffset = static_cast<uint32_t>(entryBytes.size());
    record.compressedSize = static_cast<uint32_t>(payload.size());
    record.uncompressedSize = static_cast<uint32_t>(data.size());
    // Summed over the uncompressed data, as ZipFile sums the bytes it delivers.
    record.crc32 = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    record.method = deflate ? ZipEntry::kMethodDeflated : ZipEntry::kMethodStored;

    putLE32(entryBytes, zip::kLocalHeaderSignature);
    putHeaderFields(entryBytes, record);
    entryBytes.insert(entryBytes.end(), storedName.begin(), storedName.end());
    entryBytes.insert(entryBytes.end(), payload.begin(), payload.end());
    records.push_back(record);
    return true;
}

// The fields that the local and the central header share, from "version needed" to the extra
// field's length.
void ZipPackageWriter::putHeaderFields(std::vector<uint8_t>& out, const Record& record) {
    putLE16(out, kVersionNeeded);
    putLE16(out, 0);  // flags: no data descriptor, not encrypted
    putLE16(out, record.method);
    putLE16(out, 0);  // time
    putLE16(out, kDosDate);
    putLE32(out, record.crc32);
    putLE32(out, record.compressedSize);
    putLE32(out, record.uncompressedSize);
    putLE16(out, static_cast<uint32_t>(record.name.size()));
    putLE16(out, 0);  // extra length
}

std::vector<uint8_t> ZipPackageWriter::build() const {
    std::vector<uint8_t> out = entryBytes;
    const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    for (const Record& record : records) {
        putLE32(out, zip::kCentralHeaderSignature);
        // This extra field shifts the shared ones by two bytes, which is why the readers find the
        // flags at 2 in a local header and at 4 in a central one.
        putLE16(out, kVersionNeeded);  // made by
        putHeaderFields(out, record);
        putLE16(out, 0);  // comment length
        putLE16(out, 0);  // disk number
        putLE16(out, 0);  // internal attributes
        putLE32(out, 0);  // external attributes
        putLE32(out, record.localHeaderOffset);
        out.insert(out.end(), record.name.begin(), record.name.end());
    }
    // Measured before the end record is added. One entry with a 5-byte name and 65 payload bytes
    // takes 30 + 5 + 65 = 100, so its directory starts at 100 and is 46 + 5 = 51 long.
    const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directoryOffset;
    putLE32(out, zip::kEndOfDirectorySignature);
    putLE16(out, 0);  // this disk
    putLE16(out, 0);  // disk with the directory
    // The count appears twice: entries on this disk, then entries in total.
    putLE16(out, static_cast<uint32_t>(records.size()));
    putLE16(out, static_cast<uint32_t>(records.size()));
    putLE32(out, directorySize);
    putLE32(out, directoryOffset);
    putLE16(out, 0);  // comment length
    return out;
}

bool ZipPackageWriter::writeToFile(const std::string& path) const {
    const std::vector<uint8_t> bytes = build();
    std::unique_ptr<File> file = createNormalFile(path);
    if (!file->openWrite()) {
        return false;
    }
    const bool written = bytes.empty() || file->write(bytes.data(), bytes.size(), 1) == 1;
    // close() comes first so that the file is closed even after a failed write, and its own
    // failure counts too.
    return file->close() && written;
}

} // namespace vx3d

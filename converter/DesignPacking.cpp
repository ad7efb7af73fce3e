/*
 * Verifies and expands run-length packed design data. The checksum runs over bytes in their packed
 * form, and the file extension selects which offsets between computed and stored sum are accepted.
 * unpackedSize walks the control bytes without writing, so its result can size the block that
 * unpackDesign fills by the same walk.
 */
#include "converter/DesignPacking.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>

namespace rct2vx {

uint32_t designChecksum(const uint8_t* bytes, size_t count) {
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        // Masking keeps the upper 24 bits untouched by a carry. Bytes 01 FF give 1, rotated to 8;
        // then 8 + FF keeps only 07, rotated to 38 hex.
        sum = (sum & 0xFFFFFF00u) | ((sum + bytes[i]) & 0xFFu);
        sum = std::rotl(sum, 3);
    }
    return sum;
}

std::string lowerCaseExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// The offsets wrap modulo 2^32, so a sum smaller than the subtracted constant still compares
// correctly.
bool isChecksumAccepted(const std::string& extension, uint32_t sum, uint32_t stored) {
    if (extension == ".td4") {
        return stored == sum - 108156u || stored == sum - 120001u;
    }
    if (extension == ".sv4") {
        return stored == sum + 108156u || stored == sum + 110001u || stored == sum + 120001u;
    }
    if (extension == ".sc4") {
        return stored == sum - 108156u || stored == sum - 110001u || stored == sum - 120001u;
    }
    return false;
}

UnpackedSize unpackedSize(const uint8_t* packed, size_t count, uint64_t limit) {
    UnpackedSize result;
    size_t at = 0;
    // A result above the limit means the walk stopped early: the size is then partial and the
    // remaining bytes were not examined for damage.
    while (at < count && result.size <= limit) {
        const uint8_t control = packed[at];
        if (control < 0x80) {
            const size_t literal = size_t(control) + 1;
            if (count - at - 1 < literal) {
                result.damaged = true;
                return result;
            }
            result.size += literal;
            at += literal + 1;
        } else {
            if (count - at < 2) {
                result.damaged = true;
                return result;
            }
            // Control 0xFF stands for 2 repeats and 0x80 for 129, the longest run.
            result.size += 257u - control;
            at += 2;
        }
    }
    return result;
}

void unpackDesign(const uint8_t* packed, size_t count, uint8_t* out, size_t outSize) {
    size_t at = 0;
    size_t written = 0;
    while (at < count && written < outSize) {
        const uint8_t control = packed[at];
        if (control < 0x80) {
            // The copy is cut to what is left on either side; count - at - 1 cannot wrap because
            // at is below count.
            const size_t literal = std::min({size_t(control) + 1, count - at - 1, outSize - written});
            std::memcpy(out + written, packed + at + 1, literal);
            written += literal;
            // Advancing by the uncut length is fine: a shortened copy means the input or the
            // output is used up, which ends the loop.
            at += size_t(control) + 2;
        } else {
            if (count - at < 2) {
                break;
            }
            const size_t run = std::min(size_t(257u - control), outSize - written);
            std::memset(out + written, packed[at + 1], run);
            written += run;
            at += 2;
        }
    }
}

} // namespace rct2vx

/*
 * Converts track texts between their stored bytes and the UTF-8 a dialog edits. One strict decoder
 * settles the encoding: bytes count as UTF-8 only if the whole run decodes, otherwise each byte is
 * taken as one Latin-1 character. FileTextField keeps the original bytes beside the shown text, so
 * an unchanged text goes back byte for byte and only an edited one is encoded again.
 */
#include "engine/util/FileText.h"

#include <cstdint>
#include <utility>

namespace vx3d {

namespace {

// The length of the well-formed UTF-8 sequence at bytes[i] with its code point, or 0.
size_t decodeUtf8At(std::string_view bytes, size_t i, uint32_t& codePoint) {
    // The cast matters where char is signed: 0xE9 would otherwise turn negative and pass for ASCII
    // below.
    const auto byteAt = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
    const uint8_t lead = byteAt(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - i < length) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const uint8_t next = byteAt(i + k);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void appendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else {
        // 0xE9 becomes C3 A9. Two bytes reach only to 0x7FF, enough for the single-byte values
        // passed in.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string crlfToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string lfToCrlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A line feed that already follows a carriage return gets no second one.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        uint32_t codePoint = 0;
        const size_t length = decodeUtf8At(bytes, i, codePoint);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string fileTextToUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 4);
    for (char byte : bytes) {
        appendUtf8(text, static_cast<uint8_t>(byte));
    }
    return text;
}

std::string utf8ToFileText(std::string_view text) {
    std::string latin1;
    latin1.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t codePoint = 0;
        const size_t length = decodeUtf8At(text, i, codePoint);
        if (length == 0 || codePoint > 0xFF) {
            return std::string(text);
        }
        latin1 += static_cast<char>(codePoint);
        i += length;
    }
    // The single byte E9 is not valid UTF-8, so it reads back as the same character and is stored;
    // C3 A9 would read back as one character instead of two.
    return fileTextToUtf8(latin1) == text ? latin1 : std::string(text);
}

std::string fileTextToLatin1(std::string_view bytes) {
    if (!isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string latin1;
    latin1.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        uint32_t codePoint = 0;
        // The validity check above guarantees a length of at least 1, so the loop always advances.
        i += decodeUtf8At(bytes, i, codePoint);
        latin1 += codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
    }
    return latin1;
}

// Members initialise in declaration order, so shown and crlf read the filled original, not the
// moved-from parameter.
FileTextField::FileTextField(std::string originalBytes)
    : original(std::move(originalBytes)),
      shown(crlfToLf(fileTextToUtf8(original))),
      crlf(original.find("\r\n") != std::string::npos) {}

std::string FileTextField::bytesFor(const std::string& text) const {
    if (text == shown) {
        return original;
    }
    // One CR LF anywhere sets crlf, so editing a text with mixed line ends stores every line feed
    // as CR LF.
    return utf8ToFileText(crlf ? lfToCrlf(text) : text);
}

} // namespace vx3d

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/VXcolour.h"
#include "converter/VXoutputStream.h"

namespace rct2vx {

// One field of a track file each: the value and how it is laid out in bytes.

struct VXint32Value {
    int32_t value = 0;
    void write(VXoutputStream& out) const { out.writeUint32(uint32_t(value)); }
};

struct VXuint32Value {
    uint32_t value = 0;
    void write(VXoutputStream& out) const { out.writeUint32(value); }
};

// Held as a double, written as the IEEE single-precision pattern of it.
struct VXfloatValue {
    double value = 0.0;
    void write(VXoutputStream& out) const;
};

// 0xFF for true, 0x00 for false.
struct VXboolValue {
    bool value = false;
    void write(VXoutputStream& out) const { out.writeByte(value ? 0xFF : 0x00); }
};

// Extra byte, blue, green, red.
struct VXcolourValue {
    VXcolour value;
    void write(VXoutputStream& out) const;
};

// An int32 length, then the bytes without terminator.
struct VXstringValue {
    std::string value;
    void write(VXoutputStream& out) const;
    size_t length() const { return 4 + value.size(); }
};

// A reserved area of the format: that many zero bytes. The name is for messages only.
struct VXzeroBlock {
    size_t length = 0;
    const char* name = "";
    void write(VXoutputStream& out) const { out.writeZeros(length); }
};

// Shorthands for writing one field.
inline void writeInt(VXoutputStream& out, int32_t value) { VXint32Value{value}.write(out); }
inline void writeFloat(VXoutputStream& out, double value) { VXfloatValue{value}.write(out); }
inline void writeBool(VXoutputStream& out, bool value) { VXboolValue{value}.write(out); }
inline void writeColour(VXoutputStream& out, const VXcolour& value) { VXcolourValue{value}.write(out); }

} // namespace rct2vx

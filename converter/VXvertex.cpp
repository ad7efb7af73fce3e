/*
 * Writes a spline vertex as ten floats, three flag bytes and 17 zero bytes: 40 + 3 + 17 makes the
 * 60-byte record.
 */
#include "converter/VXvertex.h"

#include "converter/VXvalues.h"

namespace rct2vx {
namespace {

void writeVector(VXoutputStream& out, const Vector3d& v) {
    writeFloat(out, v.x);
    writeFloat(out, v.y);
    writeFloat(out, v.z);
}

} // namespace

void VXvertex::write(VXoutputStream& out) const {
    writeVector(out, position);
    writeVector(out, inHandle);
    writeVector(out, outHandle);
    writeFloat(out, roll);
    writeBool(out, flag1);
    writeBool(out, flag2);
    writeBool(out, flag3);
    out.writeZeros(1);
    out.writeZeros(16);
}

} // namespace rct2vx

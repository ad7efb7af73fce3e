/*
 * Serialises segment records: write emits the part common to all kinds and the extension's length,
 * then hands over to the kind's own writeExtension. The fields carry no names or markers, so the
 * order of the calls is the file layout. The length comes from extensionLength and not from the
 * bytes written, so the two must be kept equal by hand.
 */
#include "converter/VXtracksegment.h"

#include "converter/VXvalues.h"

namespace rct2vx {

void VXtracksegment::write(VXoutputStream& out) const {
    writeInt(out, kind);
    writeBool(out, customColours);
    for (const VXcolour& colour : colours) {
        writeColour(out, colour);
    }
    writeBool(out, tunnel);
    // Fills the base part up to 33 bytes: 4 for the kind, 1 for the flag, 12 for three colours, 1
    // for the tunnel and these 15.
    out.writeZeros(15);
    writeInt(out, int32_t(extensionLength()));
    writeExtension(out);
}

// 62 bytes of settings and the 64-byte reserved block make 126, which extensionLength has to
// report.
void VXstationtrack::writeExtension(VXoutputStream& out) const {
    writeFloat(out, waitAverage);
    writeFloat(out, waitMinimum);
    writeFloat(out, waitMaximum);
    writeFloat(out, waitDeviation);
    writeInt(out, word1);
    writeFloat(out, mainBrakeDeceleration);
    writeInt(out, word2);
    writeBool(out, stationFlag1);
    writeFloat(out, secondSpeed);
    writeInt(out, word3);
    writeFloat(out, secondDeceleration);
    writeFloat(out, thirdSpeed);
    writeInt(out, word4);
    writeBool(out, stationFlag2);
    writeFloat(out, deviceSpeed);
    writeFloat(out, deviceAcceleration);
    writeFloat(out, deviceDeceleration);
    // The launch takes the first 9 bytes of the 64-byte reserved block; the rest stays zero.
    writeInt(out, deviceKind);
    writeFloat(out, launchAcceleration);
    writeBool(out, launch);
    VXzeroBlock{64 - 9, "station track segment"}.write(out);
}

// Six words, three floats and four one-byte flags...
void VXlifttrack::writeExtension(VXoutputStream& out) const {
    writeInt(out, word1);
    writeFloat(out, speed);
    writeFloat(out, acceleration);
    writeFloat(out, deceleration);
    writeInt(out, word2);
    writeBool(out, liftFlag1);
    writeBool(out, liftFlag2);
    writeBool(out, liftFlag3);
    writeBool(out, liftFlag4);
    writeInt(out, word3);
    writeInt(out, word4);
    writeInt(out, word5);
}

// Seven four-byte fields, 28 bytes in all.
void VXtransporttrack::writeExtension(VXoutputStream& out) const {
    writeFloat(out, speed);
    writeFloat(out, acceleration);
    writeFloat(out, deceleration);
    writeInt(out, device);
    writeInt(out, word2);
    writeInt(out, word3);
    writeInt(out, word4);
}

// Eleven four-byte fields and six one-byte flags give 50 bytes. The flags are not padded, so the
// fields after them are not aligned to four bytes.
void VXbraketrack::writeExtension(VXoutputStream& out) const {
    writeFloat(out, speedLimit);
    writeFloat(out, deceleration);
    writeFloat(out, hysteresis);
    writeInt(out, word1);
    writeFloat(out, triggerPosition);
    writeBool(out, brakeFlag1);
    writeBool(out, brakeFlag2);
    writeFloat(out, secondSpeed);
    writeFloat(out, secondAcceleration);
    writeFloat(out, secondDeceleration);
    writeBool(out, brakeFlag3);
    writeBool(out, brakeFlag4);
    writeBool(out, brakeFlag5);
    writeBool(out, brakeFlag6);
    writeInt(out, word2);
    writeInt(out, word3);
    writeInt(out, word4);
}

} // namespace rct2vx

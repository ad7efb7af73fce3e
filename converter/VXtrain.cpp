/*
 * Writes a train as its flag byte, seven zero bytes, the length-prefixed name and its colours in
 * array order.
 */
#include "converter/VXtrain.h"

#include "converter/VXvalues.h"

namespace rct2vx {

void VXtrain::write(VXoutputStream& out) const {
    writeBool(out, flag);
    out.writeZeros(7);
    VXstringValue{name}.write(out);
    for (const VXcolour& colour : colours) {
        writeColour(out, colour);
    }
}

} // namespace rct2vx

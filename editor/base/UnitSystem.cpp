/*
 * Formats lengths in the current unit system, swaps that system in the shared editor options, and
 * picks round axis steps.
 */
#include "editor/base/UnitSystem.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "editor/base/EditorOptions.h"

int UnitSystem::formatLength(float metres, int decimals, size_t bufferSize, char* buffer) const {
    if (buffer == nullptr || bufferSize == 0) {
        return 0;
    }
    // The unit name is not a format of its own: it follows the number as plain text.
    const double value = static_cast<double>(toDisplayLength(metres));
    const int written = std::snprintf(buffer, bufferSize, "%.*f%s", decimals < 0 ? 0 : decimals, value,
                                      getLengthUnitName());
    buffer[bufferSize - 1] = '\0';
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // snprintf answers the length the whole text needs, not what fitted: "12.50m" in a 4-byte
    // buffer gives 6, so 3 is returned.
    return written < static_cast<int>(bufferSize) ? written : static_cast<int>(bufferSize) - 1;
}

void selectUnitSystem(int id) {
    EditorOptions& options = editorOptions();
    if (options.unitSystem != nullptr && options.unitSystem->getId() == id) {
        return;
    }
    // The assignment destroys the former object, so a raw pointer to it must not be kept across
    // this call.
    if (id == 1) {
        options.unitSystem = std::make_unique<ImperialUnitSystem>();
    } else {
        options.unitSystem = std::make_unique<MetricUnitSystem>();
    }
}

double computeNiceStep(double x, int divisions) {
    // Written as a negated comparison so that NaN is caught too.
    if (!(x > 0.0) || !std::isfinite(x) || divisions <= 0) {
        return 1.0;
    }
    // For x = 70 and 5 divisions the base is 10 * 2 = 20; the loop climbs to 60, the upper step is
    // 80, and the tie gives 60.
    const double base = std::pow(10.0, std::floor(std::log10(x))) * (10.0 / divisions);
    double lower = base;
    if (x > 2.0 * base) {
        while (x > lower + base) {
            lower += base;
        }
    }
    const double upper = lower + base;
    return x - lower > upper - x ? upper : lower;
}

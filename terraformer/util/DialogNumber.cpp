/*
 * Converts dialog number fields to floats and back, with the input cut to a fixed length and the
 * output to fixed decimals.
 */
#include "terraformer/util/DialogNumber.h"

#include <charconv>
#include <cmath>

#include "engine/shader/ShaderProgramSource.h"

namespace terraformer {

namespace {

std::string formatFixed(float value, int precision) {
    // The largest float has 39 digits before the point; with sign, point and two decimals it still
    // fits.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
    return std::string(text, result.ptr);
}

} // namespace

float readDialogNumber(const std::string& text) {
    const float value = vx3d::parseLocaleFloat(std::string_view(text).substr(0, kDialogNumberLength));
    return std::isfinite(value) ? value : 0.0f;
}

std::string formatOneDecimal(float value) {
    return formatFixed(value, 1);
}

std::string formatTwoDecimals(float value) {
    return formatFixed(value, 2);
}

} // namespace terraformer

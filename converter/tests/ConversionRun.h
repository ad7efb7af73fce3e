#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "converter/tests/DesignEncoder.h"

namespace rct2vx::testing {

// Runs an encoded design through every step of a conversion in this process, without a file.
struct ConversionRun {
    int code = 0;
    std::vector<uint8_t> track;
    std::string errorText;
};

ConversionRun runConversion(const DesignBuilder& design, const std::string& path = "design.td4");

} // namespace rct2vx::testing

// Arbitrary bytes as a pixel-shader text: the scan and parse end with the parser's verdict
// and the first error, never a crash or an overrun; a program the parser accepted goes
// through the check and is written as the ATI text program.
// Seeds: testdata/shaders/pixel
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files/MemCopiedFile.h"
#include "engine/shader/PixelShaderLoader.h"
#include "engine/shader/PixelShaderProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "fuzz.psh",
                                                                     "fuzz.psh");
    vx3d::PixelShaderProgram program(file.get());
    const bool accepted = program.parse();
    if (accepted == program.hasError || (program.hasError && program.errorText.empty())) {
        std::abort();
    }
    if (accepted) {
        vx3d::opengltools::checkPixelShaderProgram(program, "fuzz.psh");
        const std::string text = vx3d::opengltools::writeATITextShader(program);
        if (text.rfind("!!ATIfs1.0\n", 0) != 0) {
            std::abort();
        }
    }
    return 0;
}

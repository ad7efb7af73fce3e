// Arbitrary bytes as an NVIDIA shader text: the scan and parse end with the parser's verdict
// and the first error, never a crash or an overrun, and a program the parser accepted goes
// through the check against a driver that has every extension.
// Seeds: testdata/shaders/nvidia
#include <cstdint>
#include <cstdlib>

#include "engine/files/MemCopiedFile.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/shader/NVidiaShaderLoader.h"
#include "engine/shader/NVidiaShaderProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    vx3d::RendererCapabilities caps;
    caps.hasNvTextureShader = caps.hasNvTextureShader2 = caps.hasNvTextureShader3 = true;
    caps.hasNvRegisterCombiners = true;
    caps.generalCombiners = 8;
    vx3d::setRendererCapabilities(caps);

    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "fuzz.nvs",
                                                                     "fuzz.nvs");
    vx3d::NVidiaShaderProgram program(file.get());
    const bool accepted = program.parse();
    if (accepted == program.hasError || (program.hasError && program.errorText.empty())) {
        std::abort();
    }
    if (accepted) {
        vx3d::opengltools::checkNVidiaProgram(program, "fuzz.nvs");
    }
    return 0;
}

// Enciphers a file with one of the two schemes of the engine's deciphering filters, so the
// project can ship its own enciphered assets (".tex", ".tgx", ".vxpx" ...) and test files.
//
//   encipher <1|2> <input> <output>
//
// The whole input is read into memory (the second scheme depends on the file's size), then the
// output is written next to its final name and renamed over it only when complete
// (writeFileAtomically).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/Encipher.h"
#include "engine/platform/AtomicFile.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: encipher <1|2> <input> <output>\n"
                         "  1: first scheme (.tex .ejp .msh .wdt)\n"
                         "  2: second scheme (.tgx .jpx .msx .wax .vxpx, appended packages)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return usage();
    }
    vx3d::CipherScheme scheme = vx3d::CipherScheme::None;
    if (std::strcmp(argv[1], "1") == 0) {
        scheme = vx3d::CipherScheme::First;
    } else if (std::strcmp(argv[1], "2") == 0) {
        scheme = vx3d::CipherScheme::Second;
    } else {
        return usage();
    }
    const std::filesystem::path input = argv[2];
    const std::filesystem::path output = argv[3];

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "encipher: cannot open %s\n", input.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "encipher: cannot read %s\n", input.c_str());
        return 1;
    }
    if (!vx3d::encipherBuffer(scheme, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "encipher: %s is too large\n", input.c_str());
        return 1;
    }

    if (!vx3d::system::writeFileAtomically(output.string(),
                                           std::string(bytes.begin(), bytes.end()))) {
        std::fprintf(stderr, "encipher: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

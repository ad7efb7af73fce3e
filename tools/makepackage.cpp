// Packs a folder into a package the engine mounts (".vxp": a ZIP archive without data
// descriptors). Every regular file below the folder becomes an entry named by its path relative
// to the folder, '/' separated, in sorted order so the same folder always gives the same bytes.
//
//   makepackage [--store] <output.vxp> <folder>
//
// Entries are deflated unless --store is given.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/ZipPackageWriter.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: makepackage [--store] <output.vxp> <folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    bool deflate = true;
    if (!arguments.empty() && arguments.front() == "--store") {
        deflate = false;
        arguments.erase(arguments.begin());
    }
    if (arguments.size() != 2) {
        return usage();
    }
    const std::filesystem::path output = arguments[0];
    const std::filesystem::path folder = arguments[1];

    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file()) {
            files.push_back(it->path());
        }
    }
    if (error) {
        std::fprintf(stderr, "makepackage: cannot list %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());

    vx3d::ZipPackageWriter writer;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = file.lexically_relative(folder).generic_string();
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "makepackage: cannot read %s\n", file.c_str());
            return 1;
        }
        if (!writer.addEntry(name, data, deflate)) {
            std::fprintf(stderr, "makepackage: %s does not fit into the package\n", file.c_str());
            return 1;
        }
    }
    if (!writer.writeToFile(output.string())) {
        std::fprintf(stderr, "makepackage: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

// The main of a fuzz target in the test build: the target's own LLVMFuzzerTestOneInput, run
// once over each input, without libFuzzer (and with the test build's compiler). The inputs are
// the empty one, a few short ones made here, and every file below the folders (or the files)
// named on the command line, in name order. A target that finds a fault aborts or traps, or a
// sanitizer stops it; the name of the input it was given is the last line printed before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// Short inputs every reader must refuse or take without a fault: a byte of each extreme, a line
// end, a zero word and an all-ones word (a length or count at its largest).
const std::vector<std::vector<uint8_t>>& madeInputs() {
    static const std::vector<std::vector<uint8_t>> inputs = {
        {}, {0x00}, {0xFF}, {'\n'}, {0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF},
    };
    return inputs;
}

void replay(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::fprintf(stderr, "%s (%zu bytes)\n", name.c_str(), bytes.size());
    std::fflush(stderr);
    // A buffer of exactly the input's size, as libFuzzer hands it over, so that a read past its
    // end is a fault the address sanitizer reports.
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
}

bool readFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The files below a folder in name order, or the file itself; false when it does not exist.
bool collect(const fs::path& path, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        files.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error)) {
        return false;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) {
            found.push_back(it->path());
        }
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!collect(argv[i], files)) {
            // A seed folder the build names and cannot read would let the test pass on nothing.
            std::fprintf(stderr, "cannot read the seeds at %s\n", argv[i]);
            return 2;
        }
    }
    int count = 0;
    for (const std::vector<uint8_t>& input : madeInputs()) {
        replay("made input " + std::to_string(count++), input);
    }
    for (const fs::path& file : files) {
        std::vector<uint8_t> bytes;
        if (!readFile(file, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 2;
        }
        replay(file.string(), bytes);
        ++count;
    }
    std::fprintf(stderr, "%d inputs replayed without a fault\n", count);
    return 0;
}

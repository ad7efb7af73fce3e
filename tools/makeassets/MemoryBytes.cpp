/*
 * Copies a memory file's contents into a string of getSize() bytes; a file of another type, a null
 * buffer and a zero size all end in the same exception.
 */
#include "tools/makeassets/MemoryBytes.h"

#include <stdexcept>

#include "engine/files/MemoryFile.h"

namespace makeassets {

std::string memoryFileBytes(vx3d::File& file, const char* what) {
    const uint32_t size = file.getSize();
    const auto* memory = dynamic_cast<vx3d::intern::MemoryFile*>(&file);
    const auto* data = memory != nullptr ? reinterpret_cast<const char*>(memory->getData()) : nullptr;
    if (data == nullptr || size == 0) {
        throw std::runtime_error(std::string(what) + " wrote nothing");
    }
    return std::string(data, size);
}

} // namespace makeassets

#pragma once
#include <string>

namespace vx3d {
class File;
}

namespace makeassets {

// The bytes an encoder or writer left in a memory file (vx3d::createMemoryFile); throws
// std::runtime_error, naming what, when it holds none.
std::string memoryFileBytes(vx3d::File& file, const char* what);

} // namespace makeassets

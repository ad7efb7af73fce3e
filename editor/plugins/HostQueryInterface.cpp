#include "editor/plugins/HostQueryInterface.h"

#include <cstring>

namespace {

// How many entries each code fills; 0 for an unknown code.
int entryCount(int32_t code) {
    switch (code) {
    case HOST_TRACK_TABLE_CODE: return HOST_TRACK_TABLE_ENTRIES;
    case HOST_INTERFACE_TABLE_27_CODE: return HOST_INTERFACE_TABLE_27_ENTRIES;
    case HOST_INTERFACE_TABLE_28_CODE: return HOST_INTERFACE_TABLE_28_ENTRIES;
    case HOST_INTERFACE_TABLE_31_CODE: return HOST_INTERFACE_TABLE_31_ENTRIES;
    case HOST_INTERFACE_TABLE_32_CODE: return HOST_INTERFACE_TABLE_32_ENTRIES;
    default: return 0;
    }
}

} // namespace

extern "C" int32_t hostQueryInterface(int32_t code, void* table) {
    const int count = entryCount(code);
    if (count == 0 || table == nullptr) {
        return 0;
    }
    // The full table is built here and only the code's first entries are copied out: the
    // plug-in's table may be no larger than its code asks for.
    const size_t bytes = static_cast<size_t>(count) * sizeof(void (*)());
    if (code == HOST_TRACK_TABLE_CODE) {
        HostTrackTable full{};
        fillHostTrackTable(full);
        static_assert(sizeof(HostTrackTable) == HOST_TRACK_TABLE_ENTRIES * sizeof(void (*)()));
        std::memcpy(table, &full, bytes);
    } else {
        HostInterfaceTable full{};
        fillHostInterfaceTable(full);
        static_assert(sizeof(HostInterfaceTable) == HOST_INTERFACE_TABLE_32_ENTRIES * sizeof(void (*)()));
        std::memcpy(table, &full, bytes);
    }
    return 1;
}

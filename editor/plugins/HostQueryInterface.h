#pragma once
#include <cstdint>

#include "plugins/VXPlugInInterface.h"

// The query function every plug-in receives in VXPlugInInit: for a known code (-6 .. -10) it
// zeroes and fills that code's entries of the table and answers 1; for any other code, or a
// null table, it writes nothing and answers 0.
extern "C" int32_t hostQueryInterface(int32_t code, void* table);

// The editor's entries of the two tables.
void fillHostTrackTable(HostTrackTable& table);
void fillHostInterfaceTable(HostInterfaceTable& table);

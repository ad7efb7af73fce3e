/* The plug-in interface header compiled as C99: the layout a plug-in written in C sees, for
 * the C++ test to compare with its own. */
#include <stddef.h>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/tests/InterfaceLayout.h"

void interfaceLayoutAsC(InterfaceLayout* layout) {
    layout->plugInInfo = sizeof(PlugInInfo);
    layout->plugInInfoName = offsetof(PlugInInfo, name);
    layout->coasterInfo = sizeof(CoasterInfo);
    layout->vertexRecord = sizeof(VertexRecord);
    layout->vertexRoll = offsetof(VertexRecord, roll);
    layout->segmentRecord = sizeof(SegmentRecord);
    layout->hostMesh = sizeof(HostMesh);
    layout->hostMeshVertex = sizeof(HostMeshVertex);
    layout->hostMeshTriangle = sizeof(HostMeshTriangle);
    layout->trackTable = sizeof(HostTrackTable);
    layout->trackTableGenerate = offsetof(HostTrackTable, hostGenerateAutoSupports);
    layout->interfaceTable = sizeof(HostInterfaceTable);
    layout->interfaceTableTrack = offsetof(HostInterfaceTable, track);
    layout->interfaceTableLoad = offsetof(HostInterfaceTable, hostLoadTrackFromMemory);
    layout->interfaceTableMerge = offsetof(HostInterfaceTable, hostMergeTrackFromMemory);
}

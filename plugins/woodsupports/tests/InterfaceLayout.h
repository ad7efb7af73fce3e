/* Sizes and offsets of the plug-in interface as the C compiler lays it out. */
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct InterfaceLayout {
    size_t plugInInfo, plugInInfoName, coasterInfo, vertexRecord, vertexRoll, segmentRecord;
    size_t hostMesh, hostMeshVertex, hostMeshTriangle;
    size_t trackTable, trackTableGenerate;
    size_t interfaceTable, interfaceTableTrack, interfaceTableLoad, interfaceTableMerge;
} InterfaceLayout;

void interfaceLayoutAsC(InterfaceLayout* layout);

#ifdef __cplusplus
}
#endif

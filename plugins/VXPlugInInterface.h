/* The one interface between the track editor and its plug-ins (auto-support generators,
 * importers, exporters, tools), shared by both sides and valid C99 as well as C++.
 *
 * The editor loads every shared object of its "plugins" folder and binds three functions by
 * name: VXPlugInInit, VXPlugInActivate and VXPlugInDeinit. During VXPlugInInit the plug-in fills
 * the capabilities and the menu name of the host's PlugInInfo block and asks the query function
 * for a table of host functions by its code; it keeps that table and the handle for its
 * lifetime and passes the handle first to every host function that takes one.
 *
 * Track work follows one order: hostBeginSession, hostAcquireTrack (stop when it answers 0),
 * optionally hostCanEditTrack, then reads, writes and command groups, then hostEndSession.
 * Everything runs on the editor's user-interface thread.
 *
 * Every record and table is a plain struct: 32-bit words as the records give them, pointers
 * pointer-sized, and the tables function pointers in entry order, so an entry's offset is its
 * index times the pointer size. */
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The plug-in's three functions carry this, so that a plug-in built with hidden visibility
 * still exports them. */
#define VX_PLUGIN_EXPORT __attribute__((visibility("default")))

/* The host's opaque record of one plug-in; the plug-in only hands it back. */
typedef void* VXPlugInHandle;

/* ---- The info block ------------------------------------------------------------------- */

#define VX_PLUGIN_INTERFACE_VERSION 1
#define VX_PLUGIN_NAME_SIZE 10256

/* Capability bits; the host tests only the low byte. */
#define VX_PLUGIN_CAN_IMPORT 0x01u
#define VX_PLUGIN_CAN_EXPORT 0x02u
#define VX_PLUGIN_IS_TOOL 0x04u
#define VX_PLUGIN_IS_AUTO_SUPPORT 0x10u

/* 10264 bytes owned by the host. The host zeroes it and writes interfaceVersion before
 * VXPlugInInit; the plug-in writes capabilities and the zero-terminated name. */
typedef struct PlugInInfo {
    int32_t interfaceVersion;
    uint32_t capabilities;
    char name[VX_PLUGIN_NAME_SIZE];
} PlugInInfo;

/* Activation modes, the first argument of VXPlugInActivate. */
#define VX_ACTIVATE_TRACK_CHANGED 1 /* argument: the host's change code */
#define VX_ACTIVATE_IMPORT 2
#define VX_ACTIVATE_EXPORT 3
#define VX_ACTIVATE_TOOL 4

/* ---- Records exchanged with the host -------------------------------------------------- */

typedef struct CoasterInfo {
    int32_t closedCircuit; /* 1 for a closed circuit */
    int32_t styleId;
    int32_t invertedTrack; /* 1 when the style's track type hangs below the rails */
    int32_t wooden;        /* 1 for a wooden style */
    int32_t carsPerTrain;
    int32_t trainCount;
} CoasterInfo;

typedef struct VertexRecord {
    int32_t selected;         /* ignored by hostSetVertex */
    float position[3];
    float controlPoint1[3];   /* the handle towards the previous segment */
    float controlPoint2[3];   /* the handle towards the next segment */
    float roll;               /* radians */
    int32_t continuousRoll;   /* non-zero = set */
    int32_t lockedHandles;    /* both handles kept at the same distance */
    int32_t relativeRoll;
} VertexRecord;

/* Section kinds of SegmentRecord.sectionKind. */
#define VX_SECTION_TRACK 0
#define VX_SECTION_STATION 1
#define VX_SECTION_LIFT 2
#define VX_SECTION_TRANSPORT 3
#define VX_SECTION_BRAKE 4

typedef struct SegmentRecord {
    int32_t selected;
    int32_t sectionKind;
    uint32_t flags; /* bits 16-24 belong to plug-ins and are saved with the track */
} SegmentRecord;

typedef struct HostMeshVertex {
    float position[3];
    float normal[3];
    uint32_t extra[4];
} HostMeshVertex;

typedef struct HostMeshTriangle {
    int32_t vertices[3];
    int32_t material;
} HostMeshTriangle;

typedef struct HostMeshMaterial {
    const char* name;
    int32_t reserved[2];
    uint8_t colours[3][4]; /* RGBA each */
    uint8_t reservedBytes[4];
    int32_t reservedWord;
} HostMeshMaterial;

/* Allocated with malloc by hostMakeTestMesh, freed by hostFreeMesh. */
typedef struct HostMesh {
    int32_t vertexCount;
    HostMeshVertex* vertices;
    int32_t triangleCount;
    HostMeshTriangle* triangles;
    int32_t reserved;
    int32_t materialCount;
    HostMeshMaterial* materials;
} HostMesh;

/* ---- Host function types -------------------------------------------------------------- */

typedef int32_t (*HostBeginSessionFunction)(VXPlugInHandle handle);
typedef int32_t (*HostEndSessionFunction)(VXPlugInHandle handle);
typedef int32_t (*HostCanEditTrackFunction)(VXPlugInHandle handle);
typedef int32_t (*HostAcquireTrackFunction)(VXPlugInHandle handle);
typedef int32_t (*HostBeginCommandGroupFunction)(VXPlugInHandle handle, const char* caption);
typedef int32_t (*HostEndCommandGroupFunction)(VXPlugInHandle handle);
typedef float (*HostGetTerrainHeightFunction)(VXPlugInHandle handle, float x, float z);
typedef int32_t (*HostGetCoasterInfoFunction)(VXPlugInHandle handle, CoasterInfo* info);
typedef int32_t (*HostGetVertexCountFunction)(VXPlugInHandle handle);
typedef int32_t (*HostGetVertexFunction)(VXPlugInHandle handle, int32_t index, VertexRecord* vertex);
typedef int32_t (*HostSetVertexFunction)(VXPlugInHandle handle, int32_t index, const VertexRecord* vertex);
typedef int32_t (*HostGetSegmentCountFunction)(VXPlugInHandle handle);
typedef int32_t (*HostGetSegmentFunction)(VXPlugInHandle handle, int32_t index, SegmentRecord* segment);
typedef int32_t (*HostSetSegmentFunction)(VXPlugInHandle handle, int32_t index, const SegmentRecord* segment);
/* A negative count leaves that list as it is. */
typedef int32_t (*HostResizeAutoSupportDataFunction)(VXPlugInHandle handle, int32_t nodeCount, int32_t pointCount,
                                                     int32_t beamCount, int32_t faceCount);
/* The second value and flag come before the first ones. */
typedef int32_t (*HostSetAutoSupportNodeFunction)(VXPlugInHandle handle, int32_t index, int32_t type,
                                                  const float* position, float secondValue, float firstValue,
                                                  int32_t secondFlag, int32_t firstFlag);
typedef int32_t (*HostSetAutoSupportPointFunction)(VXPlugInHandle handle, int32_t index, const float* position);
/* Node kind 1: an index into the node list; 2: into the point list. The tube value's 32 bits
 * are stored as they come. */
typedef int32_t (*HostSetAutoSupportBeamFunction)(VXPlugInHandle handle, int32_t index, int32_t kind1, int32_t index1,
                                                  int32_t kind2, int32_t index2, int32_t tubeType,
                                                  int32_t ownerValue, float tubeValue);
typedef int32_t (*HostSetAutoSupportFaceFunction)(VXPlugInHandle handle, int32_t index, int32_t ignored,
                                                  int32_t point0, int32_t point1, int32_t point2, int32_t point3,
                                                  int32_t ownerValue);
typedef int32_t (*HostGenerateAutoSupportsFunction)(VXPlugInHandle handle, int32_t replace);

typedef void* (*HostOpenProgressFunction)(VXPlugInHandle handle, const char* text, const char* title,
                                          int32_t ignored);
typedef int32_t (*HostUpdateProgressFunction)(VXPlugInHandle handle, void* dialog, int32_t position,
                                              const char* text);
typedef int32_t (*HostCloseProgressFunction)(VXPlugInHandle handle, void* dialog);
typedef int32_t (*HostMessageBoxFunction)(VXPlugInHandle handle, const char* text, const char* title,
                                          int32_t type, int32_t icon);
/* Name and path buffers hold 4096 bytes each; either may be null. */
typedef int32_t (*HostFileDialogFunction)(VXPlugInHandle handle, int32_t flags, const char* defaultExtension,
                                          const char* initialFolder, const char* filter, char* nameBuffer,
                                          char* pathBuffer);
typedef HostMesh* (*HostMakeTestMeshFunction)(VXPlugInHandle handle, void* progressDialog, int32_t step,
                                              int32_t ignored);
typedef int32_t (*HostFreeMeshFunction)(VXPlugInHandle handle, HostMesh* mesh);
typedef int32_t (*HostLoadTrackFromMemoryFunction)(int32_t size, const void* data, const char* name);
typedef float (*HostGetTrackLengthFunction)(VXPlugInHandle handle);
/* Writes 16 floats, Matrix4 order. */
typedef int32_t (*HostGetTrackFrameAtFunction)(VXPlugInHandle handle, double distance, float* matrix);
typedef int32_t (*HostGetTextFunction)(VXPlugInHandle handle, char* buffer);
typedef int32_t (*HostMergeTrackFromMemoryFunction)(int32_t flags, int32_t size, const void* data,
                                                    int32_t ignored);

/* ---- Host tables ---------------------------------------------------------------------- */

/* Code -6: the track functions, entries 0-19. */
typedef struct HostTrackTable {
    HostBeginSessionFunction hostBeginSession;
    HostEndSessionFunction hostEndSession;
    HostCanEditTrackFunction hostCanEditTrack;
    HostAcquireTrackFunction hostAcquireTrack;
    HostBeginCommandGroupFunction hostBeginCommandGroup;
    HostEndCommandGroupFunction hostEndCommandGroup;
    HostGetTerrainHeightFunction hostGetTerrainHeight;
    HostGetCoasterInfoFunction hostGetCoasterInfo;
    HostGetVertexCountFunction hostGetVertexCount;
    HostGetVertexFunction hostGetVertex;
    HostSetVertexFunction hostSetVertex;
    HostGetSegmentCountFunction hostGetSegmentCount;
    HostGetSegmentFunction hostGetSegment;
    HostSetSegmentFunction hostSetSegment;
    HostResizeAutoSupportDataFunction hostResizeAutoSupportData;
    HostSetAutoSupportNodeFunction hostSetAutoSupportNode;
    HostSetAutoSupportPointFunction hostSetAutoSupportPoint;
    HostSetAutoSupportBeamFunction hostSetAutoSupportBeam;
    HostSetAutoSupportFaceFunction hostSetAutoSupportFace;
    HostGenerateAutoSupportsFunction hostGenerateAutoSupports;
} HostTrackTable;

/* Codes -7 to -10: the user-interface functions (entries 0-6), the track table (7-26) and
 * further entries (27-31). A code fills only its first count entries; the rest stay null. */
typedef struct HostInterfaceTable {
    HostOpenProgressFunction hostOpenProgress;
    HostUpdateProgressFunction hostUpdateProgress;
    HostCloseProgressFunction hostCloseProgress;
    HostMessageBoxFunction hostMessageBox;
    HostFileDialogFunction hostFileDialog;
    HostMakeTestMeshFunction hostMakeTestMesh;
    HostFreeMeshFunction hostFreeMesh;
    HostTrackTable track;
    HostLoadTrackFromMemoryFunction hostLoadTrackFromMemory;
    HostGetTrackLengthFunction hostGetTrackLength;
    HostGetTrackFrameAtFunction hostGetTrackFrameAt;
    HostGetTextFunction hostGetText;
    HostMergeTrackFromMemoryFunction hostMergeTrackFromMemory;
} HostInterfaceTable;

/* Interface codes and the number of entries each fills. */
#define HOST_TRACK_TABLE_CODE (-6)
#define HOST_INTERFACE_TABLE_27_CODE (-7)
#define HOST_INTERFACE_TABLE_28_CODE (-8)
#define HOST_INTERFACE_TABLE_31_CODE (-9)
#define HOST_INTERFACE_TABLE_32_CODE (-10)
#define HOST_TRACK_TABLE_ENTRIES 20
#define HOST_INTERFACE_TABLE_27_ENTRIES 27
#define HOST_INTERFACE_TABLE_28_ENTRIES 28
#define HOST_INTERFACE_TABLE_31_ENTRIES 31
#define HOST_INTERFACE_TABLE_32_ENTRIES 32
/* Where entry 0 of the track table lies within the larger tables. */
#define HOST_INTERFACE_TRACK_ENTRY 7

/* For a known code the host zeroes the code's entries at table, fills them and answers 1;
 * for any other code it writes nothing and answers 0. */
typedef int32_t (*HostQueryFunction)(int32_t code, void* table);

/* ---- The plug-in's exports ------------------------------------------------------------ */

/* Non-zero: the plug-in initialised and stays loaded. */
typedef int32_t (*VXPlugInInitFunction)(VXPlugInHandle handle, HostQueryFunction query, PlugInInfo* info);
typedef int32_t (*VXPlugInActivateFunction)(int32_t mode, int32_t argument);
typedef void (*VXPlugInDeinitFunction)(void);

VX_PLUGIN_EXPORT int32_t VXPlugInInit(VXPlugInHandle handle, HostQueryFunction query, PlugInInfo* info);
VX_PLUGIN_EXPORT int32_t VXPlugInActivate(int32_t mode, int32_t argument);
VX_PLUGIN_EXPORT void VXPlugInDeinit(void);

#ifdef __cplusplus
}
#endif

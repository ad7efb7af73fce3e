/* A plug-in for the host tests, built several times with different definitions:
 *   TEST_PLUGIN_NAME      menu name, also the tag of its event lines
 *   TEST_PLUGIN_CAPS      capability bits
 *   TEST_PLUGIN_INIT      what VXPlugInInit answers
 *   TEST_PLUGIN_NO_DEINIT leaves VXPlugInDeinit out (an incomplete plug-in)
 * Each entry appends a line "<name> <event>" to the file named by TARVELON_TEST_PLUGIN_EVENTS.
 * Mode 4 runs host script 1, mode 3 script 2. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "plugins/VXPlugInInterface.h"

static VXPlugInHandle host;
static HostInterfaceTable table;

static void note(const char* event) {
    const char* path = getenv("TARVELON_TEST_PLUGIN_EVENTS");
    FILE* file = path != NULL ? fopen(path, "a") : NULL;
    if (file != NULL) {
        fprintf(file, "%s %s\n", TEST_PLUGIN_NAME, event);
        fclose(file);
    }
}

VX_PLUGIN_EXPORT int32_t VXPlugInInit(VXPlugInHandle handle, HostQueryFunction query, PlugInInfo* info) {
    note("init");
    host = handle;
    if (query(HOST_INTERFACE_TABLE_32_CODE, &table) != 1) {
        return 0;
    }
    info->capabilities = TEST_PLUGIN_CAPS;
    strcpy(info->name, TEST_PLUGIN_NAME);
    return TEST_PLUGIN_INIT;
}

/* Script 1: two segment writes (a change and a repeat) as one group.
 * Script 2: opens a group and returns with it open. */
static int32_t runScript(int32_t script) {
    SegmentRecord segment;
    table.track.hostBeginSession(host);
    if (table.track.hostAcquireTrack(host) == 0) {
        return table.track.hostEndSession(host);
    }
    table.track.hostBeginCommandGroup(host, "script");
    if (script == 1 && table.track.hostGetSegment(host, 0, &segment) == 1) {
        segment.flags |= 0x10000u;
        table.track.hostSetSegment(host, 0, &segment);
        table.track.hostSetSegment(host, 0, &segment);
    }
    if (script != 2) {
        table.track.hostEndCommandGroup(host);
    }
    return table.track.hostEndSession(host);
}

VX_PLUGIN_EXPORT int32_t VXPlugInActivate(int32_t mode, int32_t argument) {
    char event[64];
    snprintf(event, sizeof(event), "activate %d %d", (int)mode, (int)argument);
    note(event);
    if (mode == VX_ACTIVATE_TOOL) {
        return runScript(1);
    }
    return mode == VX_ACTIVATE_EXPORT ? runScript(2) : 0;
}

#ifndef TEST_PLUGIN_NO_DEINIT
VX_PLUGIN_EXPORT void VXPlugInDeinit(void) { note("deinit"); }
#endif

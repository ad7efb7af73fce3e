/*
 * Builds the text of ASE exports piece by piece for reader tests. A test joins kHeader with the
 * blocks it needs, nesting material entries in materialList and face lines in geomObject. Names,
 * counts and extra text are inserted exactly as given, without escaping or checking, so a test can
 * produce mismatched input as well as regular files.
 */
#pragma once
#include <string>

#include "engine/import/ReaderASE.h"

namespace vx3d::testase {

// Goes in front of the blocks; the other helpers do not add it.
inline const std::string kHeader = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"made for a test\"\n";

// A geometry object with one triangle (or the given face lines) over three vertices.
inline std::string geomObject(const std::string& name, const std::string& faces =
                                  "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    1\t "
                                  "*MESH_SMOOTHING 1 \t*MESH_MTLID 0\n",
                              int faceCount = 1, const std::string& extra = "", const std::string& meshExtra = "") {
    // The transform is the identity, so vertex positions are the same in object and world space.
    // faceCount is written as given and not counted from faces, so pass both when supplying
    // several lines. meshExtra lands inside the mesh block after the face list, extra at object
    // level after the mesh; both must bring their own line breaks.
    return "*GEOMOBJECT {\n"
           "\t*NODE_NAME \"" + name + "\"\n"
           "\t*NODE_TM {\n"
           "\t\t*NODE_NAME \"" + name + "\"\n"
           "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n"
           "\t\t*TM_ROW1 0.0000\t1.0000\t0.0000\n"
           "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000\n"
           "\t\t*TM_ROW3 0.0000\t0.0000\t0.0000\n"
           "\t\t*TM_POS 0.0000\t0.0000\t0.0000\n"
           "\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000\n"
           "\t\t*TM_ROTANGLE 0.0000\n"
           "\t}\n"
           "\t*MESH {\n"
           "\t\t*TIMEVALUE 0\n"
           "\t\t*MESH_NUMVERTEX 3\n"
           "\t\t*MESH_NUMFACES " + std::to_string(faceCount) + "\n"
           "\t\t*MESH_VERTEX_LIST {\n"
           "\t\t\t*MESH_VERTEX    0\t0.0000\t0.0000\t0.0000\n"
           "\t\t\t*MESH_VERTEX    1\t1.0000\t0.0000\t0.0000\n"
           "\t\t\t*MESH_VERTEX    2\t0.0000\t1.0000\t0.0000\n"
           "\t\t}\n"
           "\t\t*MESH_FACE_LIST {\n" + faces +
           "\t\t}\n" + meshExtra +
           "\t}\n"
           "\t*PROP_MOTIONBLUR 0\n" + extra +
           "}\n";
}

// One line for geomObject's faces argument. Smoothing is text, so it can hold several groups or
// none: faceLine(2, 0, 1, 2, "1,3", 4) gives face 2 with corners 0, 1 and 2, smoothing groups 1,3
// and material id 4.
inline std::string faceLine(int index, int a, int b, int c, const std::string& smoothing, int materialId) {
    return "\t\t\t*MESH_FACE " + std::to_string(index) + ":    A: " + std::to_string(a) + " B: " + std::to_string(b) +
           " C: " + std::to_string(c) + " AB: 1 BC: 1 CA: 1\t *MESH_SMOOTHING " + smoothing + " \t*MESH_MTLID " +
           std::to_string(materialId) + "\n";
}

// body goes inside the braces after the name, so it can add properties or nested blocks; it needs
// a line break at its end, or the closing brace joins its last line.
inline std::string material(int index, const std::string& name, const std::string& body = "") {
    return "\t*MATERIAL " + std::to_string(index) + " {\n\t\t*MATERIAL_NAME \"" + name + "\"\n" + body + "\t}\n";
}

// count is independent of how many entries materials holds, so the two can be made to disagree.
inline std::string materialList(const std::string& materials, int count) {
    return "*MATERIAL_LIST {\n\t*MATERIAL_COUNT " + std::to_string(count) + "\n" + materials + "}\n";
}

// A white light at (1, 2, 3). The type is written without quotes, unlike the name, and can be
// replaced to produce other kinds of light.
inline std::string omniLight(const std::string& name, const std::string& type = "Omni") {
    return "*LIGHTOBJECT {\n\t*NODE_NAME \"" + name + "\"\n\t*LIGHT_TYPE " + type +
           "\n\t*NODE_TM {\n\t\t*NODE_NAME \"" + name +
           "\"\n\t\t*TM_POS 1.0 2.0 3.0\n\t}\n\t*LIGHT_SETTINGS {\n\t\t*LIGHT_COLOR 1.0 1.0 1.0\n\t}\n}\n";
}

} // namespace vx3d::testase

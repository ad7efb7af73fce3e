// The functions the editor hands to plug-ins through hostQueryInterface. Plug-ins are outside
// code: every entry checks its handle, its track and its pointers, and no exception leaves it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "editor/commands/VXChangeSegmentCommand.h"
#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/commands/VXGenerateFromAutoSupportsCommand.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/plugins/HostQueryInterface.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/math/Matrix4.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "model/pick/PickObject.h"
#include "model/section/TrackSection.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

namespace {

constexpr size_t kFileBufferSize = 4096;   // each of hostFileDialog's out buffers
constexpr size_t kFilterTextLimit = 4096;  // how far a filter text is read

// Runs body; an exception it throws is logged and turns into fallback.
template <typename Result, typename Body>
Result guarded(const char* entry, Result fallback, Body body) {
    // Result is deduced from the fallback, not from the body, so the fallback's type decides what
    // an entry returns: 0 gives an int, 0.0f a float. The body's value is converted to that type.
    try {
        return body();
    } catch (const std::exception& error) {
        vx3d::logText(std::string("Error: ") + entry + ": " + error.what() + "\n");
    } catch (...) {
        vx3d::logText(std::string("Error: ") + entry + " failed\n");
    }
    return fallback;
}

// A null handle stays null, so the entries can test the result of this cast instead of the handle
// itself.
VXPlugIn* plugInOf(VXPlugInHandle handle) { return static_cast<VXPlugIn*>(handle); }

// The plug-in's acquired track, or null (no handle, no session, no track).
TrackDocument* trackOf(VXPlugInHandle handle) {
    // The track is the one hostAcquireTrack stored on the plug-in. hostBeginSession and
    // hostEndSession both clear it, so outside that span the track entries get null here and
    // answer with their failure value.
    VXPlugIn* plugIn = plugInOf(handle);
    return plugIn != nullptr && getScene() != nullptr ? plugIn->acquiredTrack : nullptr;
}

// The acquired track for an entry that changes or replaces it: null also while the scene is
// not editable. A change during the in-editor ride would reset the simulation under a scene
// that still holds editing off for it, and leave the editor unable to edit.
TrackDocument* editableTrackOf(VXPlugInHandle handle) {
    TrackDocument* track = trackOf(handle);
    // getScene() needs no null test of its own: trackOf returns a track only when there is a
    // scene.
    return track != nullptr && getScene()->isEditable() ? track : nullptr;
}

// For the load and merge entries, which receive no plug-in handle and so cannot go through
// editableTrackOf.
bool isSceneEditable() { return getScene() != nullptr && getScene()->isEditable(); }

// The error code of a load or merge refused while the scene is not editable.
constexpr int32_t kNotEditable = -1;

std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// The Windows form "Name\0*.ext\0...\0\0" as "Name|*.ext|...", read at most kFilterTextLimit bytes.
std::string filterOf(const char* filter) {
    std::string result;
    if (filter == nullptr) {
        return result;
    }
    // Example: "Track\0*.vxtrack\0\0" gives "Track" at position 0 with length 5, then "*.vxtrack"
    // at position 6 with length 9. Position 16 holds the second null, which ends the loop with
    // "Track|*.vxtrack".
    size_t position = 0;
    while (position < kFilterTextLimit && filter[position] != '\0') {
        // The bound shrinks with the position, so a text without a terminator is read only up to
        // the limit. In that case the length reaches the limit, the position moves one past it,
        // and the loop ends.
        const size_t length = strnlen(filter + position, kFilterTextLimit - position);
        if (!result.empty()) {
            result += '|';
        }
        result.append(filter + position, length);
        position += length + 1;
    }
    return result;
}

void copyOut(char* buffer, const std::string& text) {
    if (buffer == nullptr) {
        return;
    }
    // One byte is kept for the terminator, so at most 4095 bytes of text are copied and a longer
    // text is cut there without notice. The caller's buffer must be kFileBufferSize bytes, since
    // its size is not passed in.
    const size_t length = std::min(text.size(), kFileBufferSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Reads exactly three floats and does not test the pointer; entries that receive a bare position
// pointer test it for null first.
vx3d::Vector3 vectorOf(const float* values) { return vx3d::Vector3(values[0], values[1], values[2]); }

// ---- Track functions ------------------------------------------------------------------------

int32_t hostBeginSession(VXPlugInHandle handle) {
    return guarded("hostBeginSession", 0, [&] {
        VXScene* scene = getScene();
        if (plugInOf(handle) == nullptr || scene == nullptr) {
            return 0;
        }
        // A track kept from an earlier session is dropped, so the plug-in has to call
        // hostAcquireTrack again before the track entries will work.
        plugInOf(handle)->acquiredTrack = nullptr;
        scene->beginSession(plugInOf(handle));
        return 1;
    });
}

int32_t hostEndSession(VXPlugInHandle handle) {
    return guarded("hostEndSession", 0, [&] {
        VXScene* scene = getScene();
        if (plugInOf(handle) == nullptr || scene == nullptr) {
            return 0;
        }
        scene->endSession(plugInOf(handle));
        // From here on the track entries answer with their failure value until a track is acquired
        // again.
        plugInOf(handle)->acquiredTrack = nullptr;
        updateUI();
        return 1;
    });
}

// The handle is ignored: the answer depends on the scene alone and can be asked for before a track
// is acquired. The same condition guards the entries that change the track, which test it again on
// each call.
int32_t hostCanEditTrack(VXPlugInHandle) {
    return guarded("hostCanEditTrack", 0, [] { return getScene() != nullptr && getScene()->isEditable() ? 1 : 0; });
}

int32_t hostAcquireTrack(VXPlugInHandle handle) {
    return guarded("hostAcquireTrack", 0, [&] {
        if (plugInOf(handle) == nullptr || getScene() == nullptr) {
            return 0;
        }
        // Takes whatever document the scene has at this moment. The pointer is not refreshed
        // later, so a plug-in calls this again to work with another document. With no document the
        // stored track becomes null and the result is 0.
        plugInOf(handle)->acquiredTrack = getScene()->getDocument();
        return plugInOf(handle)->acquiredTrack != nullptr ? 1 : 0;
    });
}

int32_t hostBeginCommandGroup(VXPlugInHandle handle, const char* caption) {
    return guarded("hostBeginCommandGroup", 0, [&] {
        if (trackOf(handle) == nullptr) {
            return 0;
        }
        // Commands that hostSetVertex, hostSetSegment and hostGenerateAutoSupports execute after
        // this run while the compound is open, until hostEndCommandGroup closes it. A null caption
        // becomes an empty one.
        getScene()->beginCompound(textOf(caption));
        return 1;
    });
}

int32_t hostEndCommandGroup(VXPlugInHandle handle) {
    return guarded("hostEndCommandGroup", 0, [&] {
        // An end without an open group answers 0 and never reaches endCompound.
        if (trackOf(handle) == nullptr || !getScene()->isCompoundOpen()) {
            return 0;
        }
        getScene()->endCompound();
        return 1;
    });
}

float hostGetTerrainHeight(VXPlugInHandle handle, float x, float z) {
    return guarded("hostGetTerrainHeight", 0.0f, [&] {
        TrackDocument* track = trackOf(handle);
        TerrainMap* terrain = track != nullptr ? track->getTerrainMap() : nullptr;
        // The fallback 0 is also a possible height, so a plug-in cannot tell missing terrain from
        // ground at zero by this result.
        return terrain != nullptr ? terrain->getHeight(x, z, nullptr) : 0.0f;
    });
}

int32_t hostGetCoasterInfo(VXPlugInHandle handle, CoasterInfo* info) {
    return guarded("hostGetCoasterInfo", 0, [&] {
        TrackDocument* track = trackOf(handle);
        if (track == nullptr || info == nullptr) {
            return 0;
        }
        // A track may have no style, and a style no track type. Each field that depends on them
        // then becomes 0, and the call still succeeds.
        const CoasterStyle* style = track->getStyle();
        const TrackType* type = style != nullptr ? style->getTrackType() : nullptr;
        // A circuit is closed when it has as many segments as vertices: 10 vertices with 10
        // segments are closed, with 9 they are open. The count test keeps an empty track, where
        // both are 0, from passing as closed.
        info->closedCircuit = track->spline().getVertexCount() > 0 &&
                              track->spline().getSegmentCount() == track->spline().getVertexCount();
        info->styleId = style != nullptr ? style->getStyleId() : 0;
        info->invertedTrack = type != nullptr && type->isInverted() ? 1 : 0;
        info->wooden = style != nullptr && style->isWooden() ? 1 : 0;
        // The car count is taken from the first train only, and getTrain(0) is reached only when
        // there is one.
        info->carsPerTrain = track->trains().getTrainCount() > 0 ? track->trains().getTrain(0)->getCarCount() : 0;
        info->trainCount = track->trains().getTrainCount();
        return 1;
    });
}

int32_t hostGetVertexCount(VXPlugInHandle handle) {
    return guarded("hostGetVertexCount", 0, [&] {
        TrackDocument* track = trackOf(handle);
        return track != nullptr ? track->spline().getVertexCount() : 0;
    });
}

int32_t hostGetVertex(VXPlugInHandle handle, int32_t index, VertexRecord* record) {
    return guarded("hostGetVertex", 0, [&] {
        TrackDocument* track = trackOf(handle);
        // Any refusal returns before the first write, so the record keeps what the caller had in
        // it. Valid indices run from 0 to the vertex count minus 1.
        if (track == nullptr || record == nullptr || index < 0 || index >= track->spline().getVertexCount()) {
            return 0;
        }
        const BezrVertex& vertex = *track->spline().getVertex(index);
        record->selected = vertex.selected ? 1 : 0;
        // The two arrays run in parallel: entry i of points is copied into entry i of targets, so
        // their order must match.
        const vx3d::Vector3* points[3] = {&vertex.getPosition(), &vertex.getControlPoint1(), &vertex.getControlPoint2()};
        float* targets[3] = {record->position, record->controlPoint1, record->controlPoint2};
        for (int i = 0; i < 3; ++i) {
            targets[i][0] = points[i]->x;
            targets[i][1] = points[i]->y;
            targets[i][2] = points[i]->z;
        }
        // The record holds the roll as a float, so reading a vertex and writing it back can round
        // the roll.
        record->roll = static_cast<float>(vertex.getRoll());
        record->continuousRoll = vertex.hasContinuousRoll() ? 1 : 0;
        record->lockedHandles = vertex.hasLockedHandles() ? 1 : 0;
        record->relativeRoll = vertex.getRelativeRollFlag() ? 1 : 0;
        return 1;
    });
}

int32_t hostSetVertex(VXPlugInHandle handle, int32_t index, const VertexRecord* record) {
    return guarded("hostSetVertex", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr || record == nullptr || index < 0 || index >= track->spline().getVertexCount()) {
            return 0;
        }
        // Every value of the vertex is replaced from the record. To change one field, a plug-in
        // reads the record with hostGetVertex, alters it and passes it back whole. The record's
        // selected field is not applied.
        VXChangeVertexCommand::VertexValues values;
        values.controlPoint1 = vectorOf(record->controlPoint1);
        values.position = vectorOf(record->position);
        values.controlPoint2 = vectorOf(record->controlPoint2);
        values.continuousRoll = record->continuousRoll != 0;
        values.relativeRoll = record->relativeRoll != 0;
        values.lockHandles = record->lockedHandles != 0;
        values.roll = record->roll;
        // The change goes through the scene as a command instead of being written to the vertex
        // here, so it falls into a command group when one is open.
        getScene()->execute(new VXChangeVertexCommand(*track, index, 0, values));
        return 1;
    });
}

int32_t hostGetSegmentCount(VXPlugInHandle handle) {
    return guarded("hostGetSegmentCount", 0, [&] {
        TrackDocument* track = trackOf(handle);
        return track != nullptr ? track->spline().getSegmentCount() : 0;
    });
}

int32_t hostGetSegment(VXPlugInHandle handle, int32_t index, SegmentRecord* record) {
    return guarded("hostGetSegment", 0, [&] {
        TrackDocument* track = trackOf(handle);
        if (track == nullptr || record == nullptr || index < 0 || index >= track->spline().getSegmentCount()) {
            return 0;
        }
        const TrackSegment& segment = *track->spline().getSegment(index);
        record->selected = segment.selected ? 1 : 0;
        // A segment without a section is reported as ordinary track, so the plug-in gets a section
        // kind in either case.
        record->sectionKind = segment.getSection() != nullptr ? segment.getSection()->getKind() : VX_SECTION_TRACK;
        record->flags = segment.getFlags();
        return 1;
    });
}

int32_t hostSetSegment(VXPlugInHandle handle, int32_t index, const SegmentRecord* record) {
    return guarded("hostSetSegment", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr || record == nullptr || index < 0 || index >= track->spline().getSegmentCount()) {
            return 0;
        }
        // Only the flags are applied; selected and sectionKind in the record are ignored. The cast
        // carries the flag bits into the signed type the command takes.
        getScene()->execute(new VXChangeSegmentCommand(*track, index, static_cast<int32_t>(record->flags)));
        return 1;
    });
}

int32_t hostResizeAutoSupportData(VXPlugInHandle handle, int32_t nodes, int32_t points, int32_t beams, int32_t faces) {
    return guarded("hostResizeAutoSupportData", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr) {
            return 0;
        }
        // The support data is resized directly on the track, not through a command. The four set
        // entries below fill it the same way, and hostGenerateAutoSupports then runs a command on
        // the track.
        track->supports().resizeAutoSupportData(nodes, points, beams, faces);
        return 1;
    });
}

int32_t hostSetAutoSupportNode(VXPlugInHandle handle, int32_t index, int32_t type, const float* position,
                               float secondValue, float firstValue, int32_t secondFlag, int32_t firstFlag) {
    return guarded("hostSetAutoSupportNode", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr || position == nullptr) {
            return 0;
        }
        // The entry receives the second value and flag before the first, while setAutoSupportNode
        // takes the first pair before the second, so the arguments change places here. Only the
        // low byte of the type is kept: 0x102 becomes 2.
        return track->supports().setAutoSupportNode(index, type & 0xFF, vectorOf(position), firstFlag != 0, firstValue,
                                                    secondFlag != 0, secondValue)
                   ? 1
                   : 0;
    });
}

int32_t hostSetAutoSupportPoint(VXPlugInHandle handle, int32_t index, const float* position) {
    return guarded("hostSetAutoSupportPoint", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr || position == nullptr) {
            return 0;
        }
        // The index is passed on untested; the track's own result decides between 1 and 0, as in
        // the other support setters.
        return track->supports().setAutoSupportPoint(index, vectorOf(position)) ? 1 : 0;
    });
}

int32_t hostSetAutoSupportBeam(VXPlugInHandle handle, int32_t index, int32_t kind1, int32_t index1, int32_t kind2,
                               int32_t index2, int32_t tubeType, int32_t ownerValue, float tubeValue) {
    return guarded("hostSetAutoSupportBeam", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr) {
            return 0;
        }
        // The tube value travels as its raw bits, not as a rounded number: 1.0f becomes
        // 0x3F800000, where a cast would give 1. memcpy is the well-defined way to read a float's
        // bytes as an integer.
        uint32_t tubeBits = 0;
        std::memcpy(&tubeBits, &tubeValue, sizeof(tubeBits));
        // The tube type moves ahead of the two kind and index pairs in this call. All of these are
        // plain integers, so the compiler would not catch a wrong order.
        return track->supports().setAutoSupportBeam(index, tubeType, kind1, index1, kind2, index2, ownerValue, tubeBits)
                   ? 1
                   : 0;
    });
}

// The unnamed third parameter is not used; it stays because the function must match the type of
// its slot in the table.
int32_t hostSetAutoSupportFace(VXPlugInHandle handle, int32_t index, int32_t, int32_t point0, int32_t point1,
                               int32_t point2, int32_t point3, int32_t ownerValue) {
    return guarded("hostSetAutoSupportFace", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr) {
            return 0;
        }
        return track->supports().setAutoSupportFace(index, point0, point1, point2, point3, ownerValue) ? 1 : 0;
    });
}

int32_t hostGenerateAutoSupports(VXPlugInHandle handle, int32_t replace) {
    return guarded("hostGenerateAutoSupports", 0, [&] {
        TrackDocument* track = editableTrackOf(handle);
        if (track == nullptr) {
            return 0;
        }
        // This is the step that goes through the scene's execute, after the direct writes of the
        // setters. Any nonzero replace counts as true.
        getScene()->execute(new VXGenerateFromAutoSupportsCommand(
            *track, getLocalizedText("edit.cmd.generatesupports.caption"), replace != 0));
        return 1;
    });
}

// ---- User-interface functions ---------------------------------------------------------------

void* hostOpenProgress(VXPlugInHandle, const char* text, const char* title, int32_t) {
    // The fallback is cast because a bare nullptr would make Result std::nullptr_t, to which the
    // dialog pointer could not be converted. The plug-in keeps the returned pointer and hands it
    // to the update and close entries.
    return guarded("hostOpenProgress", static_cast<void*>(nullptr),
                   [&] { return userInterface().openProgressDialog(textOf(text), textOf(title)); });
}

int32_t hostUpdateProgress(VXPlugInHandle, void* dialog, int32_t position, const char* text) {
    return guarded("hostUpdateProgress", 0, [&] {
        // A null dialog, which is what hostOpenProgress returns after an exception, is skipped, so
        // a plug-in can go on without testing for it. The result is 0 on every path and says
        // nothing about success.
        if (dialog != nullptr) {
            userInterface().updateProgressDialog(dialog, position, textOf(text));
        }
        return 0;
    });
}

int32_t hostCloseProgress(VXPlugInHandle, void* dialog) {
    return guarded("hostCloseProgress", 0, [&] {
        if (dialog != nullptr) {
            userInterface().closeProgressDialog(dialog);
        }
        return 0;
    });
}

int32_t hostMessageBox(VXPlugInHandle, const char* text, const char* title, int32_t type, int32_t icon) {
    // Type and icon go through unchanged, and so does the box's answer. An exception gives 0.
    return guarded("hostMessageBox", 0, [&] { return showWrappedMessageBox(textOf(text), textOf(title), type, icon); });
}

int32_t hostFileDialog(VXPlugInHandle, int32_t flags, const char* defaultExtension, const char* initialFolder,
                       const char* filter, char* nameBuffer, char* pathBuffer) {
    // Both buffers are emptied before anything can fail, so a cancelled dialog, unknown flags or
    // an exception leaves empty strings in them, not old contents.
    copyOut(nameBuffer, std::string());
    copyOut(pathBuffer, std::string());
    return guarded("hostFileDialog", 0, [&] {
        std::string path;
        bool chosen = false;
        // Bit 1 asks for the open dialog and bit 2 for the save dialog; with both set, open wins,
        // and with neither no dialog appears. The request's last field comes from bit 4 when
        // opening and bit 8 when saving, so 5 opens with it set and 10 saves with it set.
        if ((flags & 1) != 0) {
            chosen = userInterface().chooseFile({FileDialogKind::Open, filterOf(filter), textOf(defaultExtension),
                                                 textOf(initialFolder), (flags & 4) != 0},
                                                path);
        } else if ((flags & 2) != 0) {
            chosen = userInterface().chooseFile({FileDialogKind::Save, filterOf(filter), textOf(defaultExtension),
                                                 textOf(initialFolder), (flags & 8) != 0},
                                                path);
        }
        if (!chosen) {
            return 0;
        }
        std::string name;
        // The first buffer gets only the file name and the second the whole path, each cut
        // separately by copyOut if it is too long.
        vx3d::system::getFileNamePart(path, name);
        copyOut(nameBuffer, name);
        copyOut(pathBuffer, path);
        return 1;
    });
}

// A cube from -1 to 1: four vertices and two triangles a face, the face's axis as normal.
HostMesh* makeTestCube() {
    // The four blocks come from calloc because hostFreeMesh releases them with free; the
    // allocation and release must stay a pair. calloc also zeroes them, which the normals rely on,
    // since only one component of each is set below.
    auto* mesh = static_cast<HostMesh*>(std::calloc(1, sizeof(HostMesh)));
    auto* vertices = static_cast<HostMeshVertex*>(std::calloc(24, sizeof(HostMeshVertex)));
    auto* triangles = static_cast<HostMeshTriangle*>(std::calloc(12, sizeof(HostMeshTriangle)));
    auto* material = static_cast<HostMeshMaterial*>(std::calloc(1, sizeof(HostMeshMaterial)));
    // If one allocation fails, all four pointers are freed. free ignores null, so it does not
    // matter which one failed.
    if (mesh == nullptr || vertices == nullptr || triangles == nullptr || material == nullptr) {
        std::free(mesh);
        std::free(vertices);
        std::free(triangles);
        std::free(material);
        return nullptr;
    }
    // Faces go in pairs by axis, positive side first: face 0 is +x, face 1 is -x, face 5 is -z.
    // The other two axes follow cyclically, so face 3 has axis 1, side -1, u = 2 and v = 0.
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float side = face % 2 == 0 ? 1.0f : -1.0f;
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int corner = 0; corner < 4; ++corner) {
            HostMeshVertex& vertex = vertices[face * 4 + corner];
            vertex.position[axis] = side;
            vertex.position[u] = corners[corner][0];
            // Multiplying by the side mirrors the corners on the negative faces. Without it their
            // corners would run the opposite way round as seen from outside, and the triangles
            // would turn away from the normal.
            vertex.position[v] = corners[corner][1] * side;
            vertex.normal[axis] = side;
        }
        // Each face has its own four vertices, since the normals differ at shared corners. Face 2
        // starts at vertex 8 and fills triangles 4 and 5 with {8, 9, 10} and {8, 10, 11}, which
        // share the diagonal from 8 to 10.
        const int base = face * 4;
        triangles[face * 2] = HostMeshTriangle{{base, base + 1, base + 2}, 0};
        triangles[face * 2 + 1] = HostMeshTriangle{{base, base + 2, base + 3}, 0};
    }
    // The name points at a string literal, so hostFreeMesh must not free it, and does not.
    material->name = "Test";
    const uint8_t colours[3][4] = {{128, 128, 128, 255}, {64, 64, 64, 255}, {0, 0, 0, 255}};
    std::memcpy(material->colours, colours, sizeof(colours));
    // The counts repeat the sizes allocated above: 6 faces of 4 vertices make 24, and 6 faces of 2
    // triangles make 12. A change to one needs the same change to the other.
    mesh->vertexCount = 24;
    mesh->vertices = vertices;
    mesh->triangleCount = 12;
    mesh->triangles = triangles;
    mesh->materialCount = 1;
    mesh->materials = material;
    return mesh;
}

HostMesh* hostMakeTestMesh(VXPlugInHandle, void* progressDialog, int32_t step, int32_t) {
    return guarded("hostMakeTestMesh", static_cast<HostMesh*>(nullptr), [&] {
        if (progressDialog != nullptr) {
            // The dialog moves on before the cube is made, so the step is counted even when the
            // allocation then fails and null is returned.
            userInterface().advanceProgressDialog(progressDialog, step);
        }
        return makeTestCube();
    });
}

int32_t hostFreeMesh(VXPlugInHandle, HostMesh* mesh) {
    // Undoes makeTestCube: the three arrays go before the mesh that holds their pointers. It suits
    // only meshes whose arrays are separate malloc or calloc blocks, and a mesh must not be passed
    // twice. Null is accepted. No guard is needed, as nothing here throws.
    if (mesh != nullptr) {
        std::free(mesh->vertices);
        std::free(mesh->triangles);
        std::free(mesh->materials);
        std::free(mesh);
    }
    return 0;
}

// ---- Further entries ------------------------------------------------------------------------

int32_t hostLoadTrackFromMemory(int32_t size, const void* data, const char* name) {
    // Without a handle there is no acquired track to ask for, only the scene's state. A refusal
    // and an exception both give -1; otherwise the loader's own code is returned.
    return guarded("hostLoadTrackFromMemory", -1,
                   [&] { return isSceneEditable() ? loadTrackFromMemory(name, size, data) : kNotEditable; });
}

float hostGetTrackLength(VXPlugInHandle handle) {
    return guarded("hostGetTrackLength", 0.0f, [&] {
        TrackDocument* track = trackOf(handle);
        // Without an acquired track the length is 0, the same answer an exception gives.
        return track != nullptr ? track->spline().getTrackLength() : 0.0f;
    });
}

int32_t hostGetTrackFrameAt(VXPlugInHandle handle, double distance, float* matrix) {
    return guarded("hostGetTrackFrameAt", 0, [&] {
        // Tested first because the matrix is written even when no frame is found. The caller must
        // provide room for all the elements of frame.m.
        if (matrix == nullptr) {
            return 0;
        }
        TrackDocument* track = trackOf(handle);
        vx3d::Matrix4 frame;  // the identity unless a segment answers
        vx3d::Vector3 position;
        // The distance is narrowed to float for the spline. The position is filled only because
        // the call takes it; the plug-in receives the matrix alone.
        const bool found =
            track != nullptr && track->spline().getFrameAtDistance(static_cast<float>(distance), &frame, &position);
        if (!found) {
            // Set again after a failed search, so that nothing the search may have written into
            // the frame reaches the plug-in. The caller gets the identity together with the result
            // 0.
            frame.setIdentity();
        }
        std::memcpy(matrix, frame.m, sizeof(frame.m));
        return found ? 1 : 0;
    });
}

int32_t hostGetText(VXPlugInHandle, char* buffer) {
    if (buffer == nullptr) {
        return 0;
    }
    buffer[0] = '\0';
    return 1;
}

int32_t hostMergeTrackFromMemory(int32_t flags, int32_t size, const void* data, int32_t) {
    // Refused under the same condition and with the same -1 as hostLoadTrackFromMemory. The last
    // parameter is unnamed and has no effect.
    return guarded("hostMergeTrackFromMemory", -1,
                   [&] { return isSceneEditable() ? mergeTrackFromMemory(flags, size, data) : kNotEditable; });
}

} // namespace

// A new track entry must be assigned here as well as written above. A slot left out keeps whatever
// the caller's table held, while a function of the wrong type does not compile.
void fillHostTrackTable(HostTrackTable& table) {
    table.hostBeginSession = hostBeginSession;
    table.hostEndSession = hostEndSession;
    table.hostCanEditTrack = hostCanEditTrack;
    table.hostAcquireTrack = hostAcquireTrack;
    table.hostBeginCommandGroup = hostBeginCommandGroup;
    table.hostEndCommandGroup = hostEndCommandGroup;
    table.hostGetTerrainHeight = hostGetTerrainHeight;
    table.hostGetCoasterInfo = hostGetCoasterInfo;
    table.hostGetVertexCount = hostGetVertexCount;
    table.hostGetVertex = hostGetVertex;
    table.hostSetVertex = hostSetVertex;
    table.hostGetSegmentCount = hostGetSegmentCount;
    table.hostGetSegment = hostGetSegment;
    table.hostSetSegment = hostSetSegment;
    table.hostResizeAutoSupportData = hostResizeAutoSupportData;
    table.hostSetAutoSupportNode = hostSetAutoSupportNode;
    table.hostSetAutoSupportPoint = hostSetAutoSupportPoint;
    table.hostSetAutoSupportBeam = hostSetAutoSupportBeam;
    table.hostSetAutoSupportFace = hostSetAutoSupportFace;
    table.hostGenerateAutoSupports = hostGenerateAutoSupports;
}

void fillHostInterfaceTable(HostInterfaceTable& table) {
    table.hostOpenProgress = hostOpenProgress;
    table.hostUpdateProgress = hostUpdateProgress;
    table.hostCloseProgress = hostCloseProgress;
    table.hostMessageBox = hostMessageBox;
    table.hostFileDialog = hostFileDialog;
    table.hostMakeTestMesh = hostMakeTestMesh;
    table.hostFreeMesh = hostFreeMesh;
    // The track functions sit in a table nested inside this one, filled by the function above, so
    // both tables offer the same set of track entries.
    fillHostTrackTable(table.track);
    table.hostLoadTrackFromMemory = hostLoadTrackFromMemory;
    table.hostGetTrackLength = hostGetTrackLength;
    table.hostGetTrackFrameAt = hostGetTrackFrameAt;
    table.hostGetText = hostGetText;
    table.hostMergeTrackFromMemory = hostMergeTrackFromMemory;
}

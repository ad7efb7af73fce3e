#pragma once
#include <cstdint>

class EditorContext;

// The support commands that change the selected supports or run the auto-support plug-in.

// The current auto-support plug-in's tool (in mouse-look with the cursor freed meanwhile);
// nothing without one.
void OnSupportsAutoSupports(EditorContext& context);
// Removes every support generated from the auto-support data, also outside an editable scene.
void OnSupportsClearAutoSupports(EditorContext& context);
// Gives every selected tube or beam the current beam kind; only while adding tubes and beams.
void OnSupportsTransformSelectedBeams(EditorContext& context);
// The support-tube panel's edit: each group (kind, rotation in radians, colour) changes only
// when its apply flag is set. colour: bytes red, green, blue, alpha from the lowest.
void modifySelectedBeams(bool applyKind, int32_t kind, bool applyRotation, float rotation, bool applyColour,
                         bool individualColour, uint32_t colour);

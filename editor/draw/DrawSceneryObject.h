#pragma once
#include "editor/draw/TreeType.h"

class SceneryObject;

// A scenery object (tree) in a view. Untextured: a solid marker by type (0 none, 2 marker B,
// 3 marker C, any other marker A). Textured: the type's two crossed alpha-tested quads, and
// with drawTop its top quad; types outside the table or without a texture draw nothing.
void drawSceneryObject(const SceneryObject& object, bool drawTop, bool textured, int treeTypeCount,
                       const TreeType* treeTypes);

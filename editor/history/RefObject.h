#pragma once
#include "engine/core/VX3DObject.h"

// Base of everything the undo history holds: the engine's reference-counted object. A new
// command's one reference (the creator's) is handed to the history, which releases it; the
// last release deletes the command.
using RefObject = VX3DObject;

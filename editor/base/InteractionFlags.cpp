/*
 * Keeps three process-wide flags, all false at first and without locking, so they must stay on one
 * thread.
 */
#include "editor/base/InteractionFlags.h"

namespace {

bool mouseLook = false;
bool modalActive = false;
bool fastMode = false;

} // namespace

bool isMouseLook() { return mouseLook; }
void setMouseLook(bool on) { mouseLook = on; }

bool isFastMode() { return fastMode; }
void setFastMode(bool on) { fastMode = on; }

bool isModalActive() { return modalActive; }
bool setModalActive(bool on) {
    modalActive = on;
    return on;
}

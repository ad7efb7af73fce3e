/*
 * Gives each cursor and capture call an empty body, so an implementation overrides just the ones
 * it supports.
 */
#include "editor/ui/CursorPort.h"

void CursorPort::setWaitCursor(bool) {}

void CursorPort::setMouseCursorVisible(bool) {}

void CursorPort::clipMouseCursor(bool) {}

void CursorPort::warpMouseCursor(int, int) {}

void CursorPort::setViewCursor(int) {}

void CursorPort::captureMouse() {}

void CursorPort::releaseMouse() {}

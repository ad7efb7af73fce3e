#pragma once
#include <string>

// The editor's message box on wx: modal, without owner window, type and icon as the port's
// (UserInterfacePort::MessageType, MessageIcon); answers the port's result 1 OK, 2 Yes, 3 No,
// 4 Cancel. In a headless run (vx3d::system::isHeadlessRun) it prints "<title>: <text>" to
// stderr instead and answers the choice that changes nothing: OK, No or Cancel by the type.
int showWxMessageBox(const std::string& text, const std::string& title, int type, int icon);

// The same box, always shown (headless runs reach it only through tests that answer it).
int runWxMessageDialog(const std::string& text, const std::string& title, int type, int icon);

// Routes the engine's message-box seam (vx3d::system::showMessageBox) to showWxMessageBox, so
// the engine's boxes look like the editor's and never start a second display connection.
void installEngineMessageBoxSeam();

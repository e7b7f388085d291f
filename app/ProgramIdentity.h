#pragma once

// The name, version and icon the desktop knows the program by: every window
// carries the icon, and the desktop's menu entry "gt430.desktop" (its
// StartupWMClass and the Wayland app id) matches the program's windows.
// Needs the application object.
void NameTheProgram();

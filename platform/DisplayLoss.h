#pragma once

#include <functional>

// The desktop session may end under the program: a logout, a display manager
// that restarts, an X server or a Wayland compositor that goes away. Qt's
// platform plugin then says so and ends the process itself, at once: the X11
// plugin calls exit(1) on the window's thread, which destroys the objects of
// static lifetime under the running program; the Wayland plugin calls
// _exit(1), from its own reading thread or the window's, which runs nothing
// more. The watch hears the plugin's last words before it acts and has the
// window's thread run `end` instead, which must not return (it ends the
// program itself, with status 0): after an X11 exit(1) has begun, first of
// everything that exit runs; for Wayland, the plugin's thread is held while
// the window's thread ends, or the end runs at once where the window's thread
// itself is the one about to end. The words are heard even where the logging
// rules turn Qt's warnings off; what is shown is still the rules' to say, and
// every message shown goes to the handler installed before.
namespace DisplayLoss {

// Needs the application object; installing again replaces `end`.
void install(std::function<void()> end);

}

#pragma once

#include <QString>
#include <functional>

// The reception of the door's packets starts as soon as the database and the
// settings are there at the start, before anyone logs in. The shell provides
// it; where none is provided (a tool, a test of the core alone) nothing
// starts. What the user is to be told (the port does not open) comes back,
// empty when nothing, for the start-up window to show once it is up.
void setReceptionStart(std::function<QString()> start);
QString StartReception();

#pragma once

#include <functional>

// The reception of the door's packets starts as soon as the database and the
// settings are there at the start, before anyone logs in. The shell provides
// it; where none is provided (a tool, a test of the core alone) nothing starts.
void setReceptionStart(std::function<void()> start);
void StartReception();

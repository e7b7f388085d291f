#pragma once

#include <functional>
#include <utility>

class QObject;

// The window's thread: the application's own, where the windows, their timers
// and the program's shared state live. Work beside it (a fill, a text file, a
// printout, a compaction) takes the values it needs when it starts, on the
// window's thread, and hands its results back there; it never reads or
// writes that state itself.

// True on the window's thread, and wherever no application object exists
// (a tool, a benchmark: everything runs on one thread there).
bool onWindowThread();

// The window's shared state calls this at each access. In a debug build and
// under the sanitizers (GT430_THREAD_CHECKS), an access from another thread
// ends the program at once, naming `what`; elsewhere it costs nothing.
#ifdef GT430_THREAD_CHECKS
void requireWindowThread(const char* what);
#else
inline void requireWindowThread(const char*) {}
#endif

// Work beside the window hands `call` to the window's thread this way: it runs
// there after what is queued already, unless `context` (an object of the
// window's thread) has gone by then. Everything the work did before handing
// it over comes before the call, as the thread sanitizer sees too (Qt's own
// queued calls pass through locks of Qt's, which it does not see).
void postToWindowThread(QObject* context, std::function<void()> call);

// A shared value of the window's thread kept under its old name (SortOrder),
// read and written as before, each use checked as above; one that a single
// function writes is a OneWriterValue (platform/OneWriterValue.h).
template <class T>
class WindowThreadValue {
public:
    explicit WindowThreadValue(const char* name, T value = T()) : m_name(name), m_value(std::move(value)) {}
    WindowThreadValue(const WindowThreadValue&) = delete;

    operator T() const
    {
        requireWindowThread(m_name);
        return m_value;
    }
    WindowThreadValue& operator=(T value)
    {
        requireWindowThread(m_name);
        m_value = std::move(value);
        return *this;
    }
    WindowThreadValue& operator=(const WindowThreadValue&) = delete;

private:
    const char* m_name;
    T m_value;
};

#pragma once

#include <utility>

// While it lives, this thread's `T` is `value` (a copy of the dictionary, a
// printout's values), and the one before comes back after it: work beside
// the window is given its own, taken when it started.
template <class T>
class OnThisThread {
public:
    explicit OnThisThread(T& value) : m_before(std::exchange(s_current, &value)) {}
    ~OnThisThread() { s_current = m_before; }
    OnThisThread(const OnThisThread&) = delete;
    OnThisThread& operator=(const OnThisThread&) = delete;

    // This thread's, or nullptr when none lives.
    static T* current() { return s_current; }

private:
    static inline thread_local T* s_current = nullptr;
    T* m_before;
};

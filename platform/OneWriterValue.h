#pragma once

#include "platform/WindowThread.h"

// A shared value of the window's thread that everyone reads as a T and one
// function alone writes: only that function can make a `Key` (the key's
// constructor is private, the function its friend), so the compiler refuses
// a write anywhere else. Key::name names the value to the thread check. Only
// `Owner`, the state it is part of, copies it, whole with that state (a
// program's state put back as it starts).
template <class T, class Key, T Start = T(), class Owner = void>
class OneWriterValue {
public:
    OneWriterValue() = default;
    OneWriterValue(const OneWriterValue&) = default;

    operator T() const
    {
        requireWindowThread(Key::name);
        return m_value;
    }
    void set(const Key&, T value)
    {
        requireWindowThread(Key::name);
        m_value = value;
    }

private:
    friend Owner;
    OneWriterValue& operator=(const OneWriterValue&) = default;

    T m_value = Start;
};

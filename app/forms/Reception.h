#pragma once

#include <QString>
#include <functional>
#include <memory>

class FormTimer;
class SerialLink;

// The reception of the door's packets for one run: the serial link and its
// 200 ms receive timer, which runs exactly while the port is open. It starts
// as soon as the database and the settings are there at the start, before
// anyone logs in: a PC that restarts at night waits at the login until
// somebody comes, and the door's reads are stored meanwhile. The main window
// follows it. It lives in the scope of a run (main(), a test), never in a
// static: the port's reader ends with it. The innermost one is in use.
class Reception {
public:
    Reception();
    // Closes the port.
    ~Reception();
    Reception(const Reception&) = delete;
    Reception& operator=(const Reception&) = delete;

    // The link, over the port the port factory gives when it is first asked for.
    SerialLink& link();
    FormTimer& timer() { return *m_timer; }

    // Whether the stored port has been asked to open in this run.
    bool started() const { return m_started; }
    // Opens the stored port (COM number CommPortIndex + 1), tried again until
    // it opens. A port that does not open at once is named in a box with why
    // and what to do; false then.
    bool openStoredPort();
    // The same, the box's text given back instead (empty when the port opened).
    QString openStoredPortQuietly();
    // What the port's reader has taken is framed and kept first, then the port closes.
    void close();

    // Who hears of every change of the port (the main window); nullptr: nobody.
    void setFollower(std::function<void()> follower) { m_follower = std::move(follower); }

private:
    void changed();

    std::unique_ptr<SerialLink> m_link;
    std::unique_ptr<FormTimer> m_timer;
    std::function<void()> m_follower;
    bool m_started = false;
    Reception* m_outer;
};

// The reception of the innermost run; nullptr when there is none.
Reception* reception();

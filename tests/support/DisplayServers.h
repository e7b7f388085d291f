#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Display servers of a test's own, headless, for the program to show its
// windows on and to lose them: start() is empty when the server runs, else
// says why not (not installed, does not start); each ends with the test,
// however the test ends, or earlier through end().

// An X server (Xvfb) on a display number of its own.
class Xvfb {
public:
    Xvfb() = default;
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    QString start();
    // DISPLAY for its clients, ":N".
    const QString& display() const { return m_display; }
    // Ends the server by `signal` and waits until it is gone.
    bool end(int signal);

private:
    QProcess m_process;
    QString m_display;
};

// A Wayland compositor (weston) in a runtime folder of its own.
class Weston {
public:
    Weston() = default;
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    QString start();
    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY for its clients.
    QString runtimeFolder() const { return m_runtime.path(); }
    static QString socketName() { return QStringLiteral("gt430"); }
    bool end(int signal);

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
};

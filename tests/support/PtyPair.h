#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

// A pseudo-terminal pair standing in for the serial cable: the test plays the
// door unit on the master side; the program opens the slave as its port. The
// line is raw from the start, so nothing is echoed or held back.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return m_master >= 0; }
    const QString& slavePath() const { return m_slavePath; }
    int masterFd() const { return m_master; }

    // Writes everything to the line (what the unit sends).
    bool write(const QByteArray& bytes);
    // What arrived at the master from the slave side, without waiting.
    QByteArray readFromSlave();
    // Hangs the line up.
    void closeMaster();

    // The line as nobody has set it up yet: raw, at 38400 baud.
    bool unsetLine() const;
    // The bytes waiting at the slave side, not read by anyone yet.
    int waitingAtSlave() const;
    // The unit sending the moment the program has set the line to 9600 baud:
    // waits for that on the calling thread, busily (at most 5 s), then writes.
    bool writeOnceSetUp(const QByteArray& bytes);

    // A link "COMn" in the folder pointing at the slave, in place of one there
    // (a device plugged in again comes back behind the same port).
    bool linkAs(const QString& folder, int number) const;

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

// writeOnceSetUp() on a thread of its own, waiting already when the
// constructor returns, so that it sends the moment the program sets the line up.
class SendOnceSetUp {
public:
    SendOnceSetUp(PtyPair& line, QByteArray bytes);
    ~SendOnceSetUp();
    SendOnceSetUp(const SendOnceSetUp&) = delete;
    SendOnceSetUp& operator=(const SendOnceSetUp&) = delete;

    // Waits for the thread: whether it sent.
    bool sent();

private:
    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_sent{false};
    std::thread m_thread;
};

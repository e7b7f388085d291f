#pragma once

#include <QProcess>
#include <QString>
#include <functional>

// The program itself, started as a process of its own in a test's folder (its
// program folder is where its executable lies), headless unless the test
// gives it a display.
class ProgramProcess {
public:
    explicit ProgramProcess(const QString& folder);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Before start(): a variable of its environment.
    void setEnvironment(const QString& name, const QString& value);
    bool start();
    void send(int signal);
    bool waitForEnd();
    QProcess& process() { return m_process; }
    // What it wrote to its standard output and error (its log) since last asked.
    QString output();

private:
    QString m_executable;
    QProcessEnvironment m_environment;
    QProcess m_process;
};

class PtyPair;
class QByteArray;

// Polls, between short sleeps, for what another process does; bounded.
bool waitForOtherProcess(const std::function<bool()>& done, int timeoutMs = 20000);

// Sends `packet` down the line again and again until `stored` holds: the
// program is up, its port open and its reception going (what came before the
// port opened is dropped).
bool sendUntilStored(PtyPair& line, const QByteArray& packet, const std::function<bool()>& stored);

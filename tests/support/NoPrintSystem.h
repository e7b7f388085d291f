#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cups/cups.h>

// While it lives, the print system is looked for at a socket where none listens.
class NoPrintSystem {
public:
    NoPrintSystem() : m_old(qgetenv("CUPS_SERVER")), m_hadOne(qEnvironmentVariableIsSet("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cupsd.sock"))));
        cupsSetServer(nullptr);
    }
    ~NoPrintSystem()
    {
        if (m_hadOne)
            qputenv("CUPS_SERVER", m_old);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    NoPrintSystem(const NoPrintSystem&) = delete;
    NoPrintSystem& operator=(const NoPrintSystem&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOne;
};

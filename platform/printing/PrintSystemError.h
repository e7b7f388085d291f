#pragma once

#include "platform/AppError.h"

// A failure of the print system: the program's words for it, path/file access
// (75), and apart from them the print system's own reason, in its words and
// language, for the error report to show on a line of its own.
class PrintSystemError : public AppError {
public:
    PrintSystemError(QString description, QString reason)
        : AppError(Err::PathFileAccess, std::move(description)), m_reason(std::move(reason))
    {
    }

    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// The print system's reason of a failure, empty for any other failure.
inline QString printSystemReasonOf(const AppError& error)
{
    const auto* printing = dynamic_cast<const PrintSystemError*>(&error);
    return printing ? printing->reason() : QString();
}

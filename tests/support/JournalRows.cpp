/*
 * Keeps, in journal order, the code of each record that parses as a waiting row and is a read.
 */
#include "tests/support/JournalRows.h"

#include "link/WaitingRow.h"
#include "platform/JournalFile.h"

QStringList JournalledCodes(const QString& path)
{
    QStringList codes;
    for (const QByteArray& record : JournalFile::read(path).records) {
        if (const auto row = WaitingRow::fromRecord(record); row && row->isRead)
            codes << row->code;
    }
    return codes;
}

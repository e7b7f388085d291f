/*
 * Reads the employee list from the saved query qryEmployees and finds or deletes register rows by
 * Employee_Number. readList() builds one EmployeeListRow per query row and derives the access text
 * and image from SlotNumber and PinProx.
 */
#include "employees/EmployeeRegister.h"

#include "core/Messages.h"
#include "platform/db/Database.h"

QList<EmployeeListRow> EmployeeRegister::readList(Database& db)
{
    QList<EmployeeListRow> rows;
    Recordset rs = db.openQuery(QStringLiteral("qryEmployees"));
    const QString allowed = Translate(QStringLiteral("Allowed"));
    const QString unallowed = Translate(QStringLiteral("Unallowed"));
    rows.reserve(rs.recordCount());
    // The loop runs only when the query returned rows.
    for (; rs.recordCount() > 0 && !rs.eof(); rs.moveNext()) {
        EmployeeListRow row;
        // A nonzero slot means access. A PinProx of 1 shows the pin image, and any other value
        // shows the card image.
        if (rs.field(QStringLiteral("SlotNumber")).variant().toLongLong() != 0) {
            row.access = allowed;
            row.image = rs.field(QStringLiteral("PinProx")).variant().toInt() == 1 ? ImagePin : ImageCard;
        } else {
            row.access = unallowed;
            row.image = ImageNone;
        }
        // These positions follow the column order of qryEmployees: 0 is the number, 1 the last
        // name, 2 the first name and 4 the slot.
        row.lastName = rs.field(1).textOrEmpty();
        row.firstName = rs.field(2).textOrEmpty();
        row.number = rs.field(0).textOrEmpty();
        row.slot = rs.field(4).toText();
        rows << row;
    }
    rs.close();
    return rows;
}

bool EmployeeRegister::numberTaken(Database& db, int16_t number)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM tblEmployees WHERE Employee_Number = ?"), {number}).has_value();
}

bool EmployeeRegister::remove(Database& db, int16_t number)
{
    // True only when at least one row was deleted.
    return db.execute(QStringLiteral("DELETE FROM tblEmployees WHERE Employee_Number = ?"), {number}) > 0;
}

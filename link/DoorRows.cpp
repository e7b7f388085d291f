#include "link/DoorRows.h"

#include "core/AppState.h"
#include "platform/text/DateTimeText.h"

namespace {

// The data bytes and the checksum in decimal, run together without separator.
QString dataText(const PacketRecord& p)
{
    QString text;
    text.reserve(3 * p.Data.size());
    for (int i = 1; i < p.Data.size(); ++i)
        text += QString::number(static_cast<uint8_t>(p.Data.at(i)));
    return text;
}

QVariant numberOrNull(std::optional<int16_t> v)
{
    return v ? QVariant(int(*v)) : QVariant();
}

// The empty text is stored as such, not as a missing value.
QString storedText(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

}

void StoreReadCardRow(const PacketRecord& p, uint16_t slot)
{
    Db().execute(
        QStringLiteral("INSERT INTO ReadCard_Tbl (Dest_System, Dest_Address, Date_Date, Date_Time, Src_System, "
                       "Src_Address, Version, Number_Bytes, Action, Data, CheckSum, SlotNumber) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {int(p.Dest_System), int(p.Dest_Address), DateTimeText::isoDate(p.Received.date()),
         DateTimeText::isoTime(p.Received.time()), int(p.Src_System), int(p.Src_Address), int(p.Version),
         int(p.Number_Bytes), int(p.Action), dataText(p), int(p.CheckSum), int(static_cast<int16_t>(slot))});
}

qint64 SaveOnlineEvent(const OnlineEvent& e)
{
    // Position 5 stays empty.
    return Db().insert(
        QStringLiteral("INSERT INTO tblOnline (Time_CR, Date_CR, sIn, sCard, Employee_Number, sDoor, sReason, "
                       "Employee_Full_Name, SlotNumber, CardNum, iLockStrike, EmpPictureFile, iIn, iDoor, iReason, "
                       "iCard) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {e.Time_CR, e.Date_CR, storedText(e.sIn), storedText(e.sCard), int(e.Employee_Number), storedText(e.sDoor),
         storedText(e.sReason), storedText(e.Employee_Full_Name), int(e.SlotNumber), storedText(e.CardNum),
         numberOrNull(e.iLockStrike), e.EmpPictureFile.isEmpty() ? QVariant() : QVariant(e.EmpPictureFile), int(e.iIn),
         int(e.iDoor), numberOrNull(e.iReason), int(e.iCard)});
}

bool AddDoorStatusRecord(int door, uint8_t mode, const QDateTime& at)
{
    // One statement compares with the door's newest row and adds the new one;
    // rows of the same second are told apart by the order they were written in.
    return Db().execute(
               QStringLiteral("INSERT INTO DoorStatus_Tbl (Door_Number, Door_Status, Door_Date, Door_time) "
                              "SELECT ?, ?, ?, ? WHERE (SELECT Door_Status FROM DoorStatus_Tbl WHERE Door_Number = ? "
                              "ORDER BY Door_Date DESC, Door_time DESC, rowid DESC LIMIT 1) IS NOT ?"),
               {door - 1, int(mode), DateTimeText::isoDate(at.date()), DateTimeText::isoTime(at.time()), door - 1,
                int(mode)}) > 0;
}

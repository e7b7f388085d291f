/*
 * Lists the statements that create the link's tables and indexes, each with IF NOT EXISTS so that
 * running them again leaves existing tables as they are. It also hands the maintenance cut down
 * its two log tables. linkSchema and linkJournalMark return Schema values for the layout steps to
 * run. RegisterLinkLogsToCut only registers the tables, oldest rows first, with the number of rows
 * to keep.
 */
#include "link/LinkSchema.h"

#include "core/DatabaseMaintenance.h"

Schema linkSchema()
{
    // ReadCard_Tbl keeps each packet's header fields, its data bytes as decimal text and its slot.
    // DoorStatus_Tbl's index on door, date and time serves the lookup of a door's newest row
    // before a row is added. tblOnline's Spare column holds position 5: the inserts skip it by
    // name and OnlineEventFromValues skips it by position, so reordering these columns would shift
    // every field read back.
    return {
        SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS ReadCard_Tbl ("
                                             " Dest_System INTEGER,"
                                             " Dest_Address INTEGER,"
                                             " Date_Date TEXT,"
                                             " Date_Time TEXT,"
                                             " Src_System INTEGER,"
                                             " Src_Address INTEGER,"
                                             " Version INTEGER,"
                                             " Number_Bytes INTEGER,"
                                             " Action INTEGER,"
                                             " Data TEXT,"
                                             " CheckSum INTEGER,"
                                             " SlotNumber INTEGER)")),
        // Maintenance cuts the oldest rows away.
        SchemaItem::statement(
            QStringLiteral("CREATE INDEX IF NOT EXISTS ReadCard_Tbl_Received ON ReadCard_Tbl (Date_Date, Date_Time)")),
        SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS DoorStatus_Tbl ("
                                             " Door_Number INTEGER,"
                                             " Door_Status INTEGER,"
                                             " Door_Date TEXT,"
                                             " Door_time TEXT)")),
        SchemaItem::statement(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS DoorStatus_Tbl_Newest ON DoorStatus_Tbl (Door_Number, Door_Date, Door_time)")),
        // Written and read by position: the column order is binding. Position 5 is never written.
        SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS tblOnline ("
                                             " Time_CR TEXT,"
                                             " Date_CR TEXT,"
                                             " sIn TEXT,"
                                             " sCard TEXT,"
                                             " Employee_Number INTEGER,"
                                             " Spare TEXT,"
                                             " sDoor TEXT,"
                                             " sReason TEXT,"
                                             " Employee_Full_Name TEXT,"
                                             " SlotNumber INTEGER,"
                                             " CardNum TEXT,"
                                             " iLockStrike INTEGER,"
                                             " EmpPictureFile TEXT,"
                                             " iIn INTEGER,"
                                             " iDoor INTEGER,"
                                             " iReason INTEGER,"
                                             " iCard INTEGER)")),
        // The monitor loads by date; the reports select by employee and date.
        SchemaItem::statement(
            QStringLiteral("CREATE INDEX IF NOT EXISTS tblOnline_Date ON tblOnline (Date_CR, Time_CR)")),
        SchemaItem::statement(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS tblOnline_Employee ON tblOnline (Employee_Number, Date_CR, Time_CR)")),
    };
}

Schema linkJournalMark()
{
    // A single table of marks; StoredUpTo must always be given, as it is NOT NULL.
    return {SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS JournalMark_Tbl ("
                                                 " Id INTEGER PRIMARY KEY,"
                                                 " StoredUpTo INTEGER NOT NULL)"))};
}

void RegisterLinkLogsToCut()
{
    // Each entry orders its table oldest first, with rowid breaking ties within one second, and
    // keeps ReadCardRowsKept or DoorStatusRowsKept rows. Only the raw packet log passes true in
    // the last field. Door_Time matches the Door_time column because unquoted SQL column names are
    // case-insensitive.
    DatabaseMaintenance::setLogsToCut({
        {QStringLiteral("ReadCard_Tbl"), QStringLiteral("Date_Date ASC, Date_Time ASC, rowid ASC"), ReadCardRowsKept,
         true},
        {QStringLiteral("DoorStatus_Tbl"), QStringLiteral("Door_Date ASC, Door_Time ASC, rowid ASC"),
         DoorStatusRowsKept, false},
    });
}

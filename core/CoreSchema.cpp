/*
 * Builds the SQL of the core's tables as Schema lists. coreSchema creates the settings, employee
 * and door tables, with a unique index on the employee number. coreEmployeeCodeIndex adds the code
 * lookup index, and coreFreshRows pairs each settings table with an INSERT of its starting row.
 * Every CREATE uses IF NOT EXISTS, so running a list against a database that already has these
 * tables and indexes leaves them and their rows as they are.
 */
#include "core/CoreSchema.h"

// Returns only the parenthesised column list, without CREATE TABLE, so the caller puts the table
// name in front, as coreSchema does for tblEmployees. The date columns have no default and start
// as NULL; every other column starts blank or zero.
QString employeeColumns()
{
    return QStringLiteral("("
                          " Employee_Number INTEGER NOT NULL,"
                          " First_Name TEXT DEFAULT '',"
                          " Last_Name TEXT DEFAULT '',"
                          " Id_Number TEXT DEFAULT '',"
                          " Gender INTEGER DEFAULT 0,"
                          " Status INTEGER DEFAULT 0,"
                          " Birth_Date TEXT,"
                          " Address TEXT DEFAULT '',"
                          " Phone_Number TEXT DEFAULT '',"
                          " SelPhone_Number TEXT DEFAULT '',"
                          " EmailAddr TEXT DEFAULT '',"
                          " Position TEXT DEFAULT '',"
                          " Position_Date TEXT,"
                          " Employment_Date TEXT,"
                          " PictureFile TEXT DEFAULT '',"
                          " SlotNumber INTEGER DEFAULT 0,"
                          " StartTime TEXT DEFAULT '__:__',"
                          " WorkingHours INTEGER DEFAULT 0,"
                          " Employee_Code TEXT DEFAULT '',"
                          " PinProx INTEGER DEFAULT 0)");
}

Schema coreSchema()
{
    // Employee_Number is NOT NULL, and the unique index below makes the insert of a second row
    // with an existing number fail.
    return {
        // Read and written by position: the column order is binding.
        SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS tblIni ("
                                             " Ini_Text0 TEXT DEFAULT '',"
                                             " Ini_PictureFolder TEXT DEFAULT '',"
                                             " Ini_DefaultPicture TEXT DEFAULT '',"
                                             " Ini_Language INTEGER DEFAULT 0,"
                                             " Ini_CommPort INTEGER DEFAULT 0,"
                                             " Ini_Spare INTEGER DEFAULT 0)")),
        // Copied field by field by position: the column order is binding.
        SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS tblEmployees ") + employeeColumns()),
        SchemaItem::statement(QStringLiteral(
            "CREATE UNIQUE INDEX IF NOT EXISTS tblEmployees_Employee_Number ON tblEmployees (Employee_Number)")),
        // The four periods are read by position 2 to 9.
        SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS DoorsNames_Tbl ("
                                             " Door_ID INTEGER DEFAULT 1,"
                                             " DOOR_DESCRIPTION TEXT DEFAULT 'Door 1',"
                                             " MonThu_Start TEXT DEFAULT '',"
                                             " MonThu_Hours INTEGER DEFAULT 0,"
                                             " Fri_Start TEXT DEFAULT '',"
                                             " Fri_Hours TEXT DEFAULT '',"
                                             " Sat_Start TEXT DEFAULT '',"
                                             " Sat_Hours TEXT DEFAULT '',"
                                             " Sun_Start TEXT DEFAULT '',"
                                             " Sun_Hours TEXT DEFAULT '',"
                                             " CompanyName TEXT DEFAULT '')")),
    };
}

// SQLite uses an expression index only for a query that repeats the same expression, so a lookup
// must compare trim(Employee_Code, ' ') and not Employee_Code; a code stored as ' 12 ' is then
// found by '12'.
Schema coreEmployeeCodeIndex()
{
    // Every code read looks its holder up by the code without surrounding blanks.
    return {SchemaItem::statement(
        QStringLiteral("CREATE INDEX IF NOT EXISTS tblEmployees_Code ON tblEmployees (trim(Employee_Code, ' '))"))};
}

// The settings row repeats the column defaults. The door row sets 08:00 and 8 hours for Monday to
// Thursday and for Friday and leaves the weekend blank; Friday's hours go in as the text '8' to
// match that column's TEXT type.
Schema coreFreshRows()
{
    return {
        SchemaItem::firstRows(QStringLiteral("tblIni"),
                              QStringLiteral("INSERT INTO tblIni (Ini_Text0, Ini_PictureFolder, "
                                             "Ini_DefaultPicture, Ini_Language, Ini_CommPort, Ini_Spare)"
                                             " VALUES ('', '', '', 0, 0, 0)")),
        SchemaItem::firstRows(QStringLiteral("DoorsNames_Tbl"),
                              QStringLiteral("INSERT INTO DoorsNames_Tbl (Door_ID, DOOR_DESCRIPTION, MonThu_Start, "
                                             "MonThu_Hours, Fri_Start, Fri_Hours,"
                                             " Sat_Start, Sat_Hours, Sun_Start, Sun_Hours, CompanyName)"
                                             " VALUES (1, 'Door 1', '08:00', 8, '08:00', '8', '', '', '', '', '')")),
    };
}

#include "employees/EmployeesSchema.h"

#include "core/CoreSchema.h"

Schema employeesRegisterTables()
{
    return {
        // The work table mirrors tblEmployees column for column: the copies go by position.
        SchemaItem::statement(QStringLiteral("CREATE TABLE IF NOT EXISTS tblTempEmp ") + employeeColumns()),
        // Dates are ISO text of the picker's year 2000; only month and day count.
        SchemaItem::statement(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS tblHolidays (Date TEXT NOT NULL UNIQUE, Description TEXT DEFAULT '',"
            " ID INTEGER PRIMARY KEY AUTOINCREMENT)")),
        // Read by position: number, last name, first name, code, slot; and by name: SlotNumber, PinProx.
        SchemaItem::savedQuery(QStringLiteral("qryEmployees"),
                               QStringLiteral("SELECT Employee_Number, Last_Name, First_Name,"
                                              " ifnull(Employee_Code, '') AS Employee_Code,"
                                              " ifnull(SlotNumber, 0) AS SlotNumber,"
                                              " ifnull(PinProx, 0) AS PinProx"
                                              " FROM tblEmployees ORDER BY Employee_Number")),
    };
}

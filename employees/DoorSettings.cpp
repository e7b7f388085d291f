/*
 * Reads and writes the door settings kept in the first row of DoorsNames_Tbl: the door's
 * description and, for four periods of the week, a start time and working hours. load fills the
 * dialog boxes and the shared defaults from that row, and check validates every time and hours
 * box. save fills gaps from the first period and writes every column in one UPDATE. Only after
 * that does it copy the results back into the boxes and the shared state.
 */
#include "employees/DoorSettings.h"

#include "core/AppState.h"
#include "core/FieldHelpers.h"
#include "core/Messages.h"
#include "employees/EmployeeFieldRules.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/text/VbText.h"

#include <QRegularExpression>

namespace {

// Periods in order Mon to Thu, Fri, Sat, Sun; period 0 supplies the default start and hours.
const char* const startFields[DoorSettingsBoxes::Periods] = {"MonThu_Start", "Fri_Start", "Sat_Start", "Sun_Start"};
const char* const hoursFields[DoorSettingsBoxes::Periods] = {"MonThu_Hours", "Fri_Hours", "Sat_Hours", "Sun_Hours"};

// Runs one step of the load; a field without a value skips only that step.
template <class Step>
void unlessNull(Step&& step)
{
    try {
        step();
    } catch (const AppError& error) {
        // Only InvalidUseOfNull is swallowed; any other error leaves load.
        if (error.number() != Err::InvalidUseOfNull)
            throw;
    }
}

// Empty text, never Null: the reports read Null and "" alike, older readers do not.
QString text(const QString& value)
{
    // QLatin1String("") gives an empty string that is not null, unlike a default QString.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

QString storedTime(const QString& box)
{
    // The empty-time placeholder of a box is stored as empty text.
    return text(box == DoorSettings::EmptyTime ? QString() : box);
}

}

std::optional<QString> DoorSettings::StoredRow::defaultStart() const
{
    // A null or empty first start gives no default, so load keeps the current default start.
    if (start[0].isNull() || start[0].textOrEmpty().isEmpty())
        return std::nullopt;
    return start[0].textOrEmpty();
}

std::optional<DoorSettings::StoredRow> DoorSettings::readRow(Database& db)
{
    QStringList columns{QStringLiteral("DOOR_DESCRIPTION")};
    for (int p = 0; p < DoorSettingsBoxes::Periods; ++p)
        columns << QString::fromLatin1(startFields[p]) << QString::fromLatin1(hoursFields[p]);
    const auto stored = db.firstRow(
        QStringLiteral("SELECT %1 FROM DoorsNames_Tbl ORDER BY rowid LIMIT 1").arg(columns.join(QLatin1String(", "))));
    if (!stored)
        return std::nullopt;
    StoredRow row;
    row.door = FieldValue(stored->value(0));
    for (int p = 0; p < DoorSettingsBoxes::Periods; ++p) {
        row.start[p] = FieldValue(stored->value(1 + 2 * p));
        row.hours[p] = FieldValue(stored->value(2 + 2 * p));
    }
    return row;
}

void DoorSettings::load(Database& db, DoorSettingsBoxes& boxes)
{
    AppState& s = appState();
    const std::optional<StoredRow> row = readRow(db);
    if (!row)
        raiseError(Err::NoCurrentRecord);
    unlessNull([&] {
        const QString door = row->door.toText();
        // A blank description leaves the box null.
        boxes.door = VbText::trim(door).isEmpty() ? QString() : door;
    });
    if (const auto start = row->defaultStart())
        s.DefaultStartTime = *start;
    for (int p = 0; p < DoorSettingsBoxes::Periods; ++p) {
        unlessNull([&] {
            const QString start = row->start[p].toText();
            // An empty stored start shows the empty-time placeholder.
            boxes.start[p] = start.isEmpty() ? EmptyTime : start;
        });
        unlessNull([&] {
            const FieldValue& hours = row->hours[p];
            boxes.hours[p] = hours.toText();
            if (p == 0)
                s.DefaultWorkHours = hours.toInt16();
        });
    }
    boxes.company = s.CompanyName;
}

std::optional<int16_t> DoorSettings::hoursValue(const QString& text)
{
    // One or two digits, optionally after a plus, with spaces trimmed: " 8 " and "08" give 8, "25"
    // and "8.5" give none, and a blank box gives 0.
    static const QRegularExpression whole(QStringLiteral("^\\+?\\d{1,2}$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return int16_t(0);
    if (!whole.match(t).hasMatch() || t.toInt() > 24)
        return std::nullopt;
    return static_cast<int16_t>(t.toInt());
}

QString DoorSettings::invalidHoursMessage()
{
    return Translate(QStringLiteral("Invalid Working Hours!")) + QStringLiteral("\r\n") +
           Translate(QStringLiteral("Please enter a number")) + QLatin1Char(' ') + Translate(QStringLiteral("From:")) +
           QStringLiteral(" 0 ") + Translate(QStringLiteral("To:")) + QStringLiteral(" 24.");
}

std::optional<DoorSettings::Problem> DoorSettings::check(const DoorSettingsBoxes& boxes)
{
    for (int p = 0; p < DoorSettingsBoxes::Periods; ++p) {
        // The first bad box in period order is reported, its start before its hours.
        if (!IsValidTime(boxes.start[p]))
            return Problem{Problem::Box::StartTime, p, invalidTimeMessage()};
        if (!hoursValue(boxes.hours[p]))
            return Problem{Problem::Box::Hours, p, invalidHoursMessage()};
    }
    return std::nullopt;
}

void DoorSettings::save(Database& db, DoorSettingsBoxes& boxes)
{
    // save refuses whatever check finds, with the same message.
    if (const auto problem = check(boxes))
        raiseError(Err::InvalidCall, problem->message);
    AppState& s = appState();
    DoorSettingsBoxes b = boxes;
    if (VbText::trim(b.door).isEmpty())
        b.door = QStringLiteral("Door 1");
    const QString defaultStart = storedTime(b.start[0]);
    // check has passed, so every hours box yields a value here.
    const int16_t defaultHours = *hoursValue(b.hours[0]);
    int16_t hours[DoorSettingsBoxes::Periods] = {defaultHours, 0, 0, 0};
    for (int p = 1; p < DoorSettingsBoxes::Periods; ++p) {
        hours[p] = *hoursValue(b.hours[p]);
        // A later period with a start but no hours takes the default hours; with Mon to Thu at 9,
        // Fri at "08:00" with blank hours stores 9.
        if (b.start[p] != EmptyTime && hours[p] == 0)
            hours[p] = defaultHours;
        // A later period with hours but no start takes the default start when there is one.
        if (b.start[p] == EmptyTime && hours[p] > 0 && !defaultStart.isEmpty())
            b.start[p] = defaultStart;
    }
    // A blank box of a later period is stored as it stands, as no hours.
    for (int p = 0; p < DoorSettingsBoxes::Periods; ++p) {
        // The first period always stores its number; a later period keeps a blank box only when
        // its hours stay 0.
        if (p == 0 || hours[p] != 0 || !VbText::trim(b.hours[p]).isEmpty())
            b.hours[p] = QString::number(hours[p]);
    }

    // One statement, so the row is never left half written.
    const int changed = db.execute(
        QStringLiteral("UPDATE DoorsNames_Tbl SET DOOR_DESCRIPTION = ?, MonThu_Start = ?, MonThu_Hours = ?,"
                       " Fri_Start = ?, Fri_Hours = ?, Sat_Start = ?, Sat_Hours = ?, Sun_Start = ?, Sun_Hours = ?,"
                       " CompanyName = ? WHERE rowid = (SELECT min(rowid) FROM DoorsNames_Tbl)"),
        {b.door, defaultStart, int(defaultHours), storedTime(b.start[1]), text(b.hours[1]), storedTime(b.start[2]),
         text(b.hours[2]), storedTime(b.start[3]), text(b.hours[3]), text(b.company)});
    // No row was updated, meaning the table is empty.
    if (changed == 0)
        raiseError(Err::NoCurrentRecord);
    // The boxes and shared state change only after the write succeeded, so a refused save leaves
    // them as they were.
    boxes = b;
    s.DefaultStartTime = defaultStart;
    s.DefaultWorkHours = defaultHours;
    s.CompanyName = b.company;
}

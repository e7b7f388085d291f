/*
 * Computes the late-arrival table from the working-hours table. The calendar is read first, then
 * tblHoursReport is refilled; if that fails, tblLateReport is emptied and the run ends. Otherwise
 * the rows of qryForLateReport are read in AutoNumber slices, and each day's first In is compared
 * with a start time. That start is the calendar's group start for the day, else the employee's own
 * start, else the filter's default. LateRows writes a row for each late day and a total row
 * whenever the employee changes and after the last row.
 */
#include "reports/hours/LateReportFill.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "platform/db/ForwardQuery.h"
#include "platform/db/RepeatedStatement.h"
#include "platform/text/DateTimeText.h"
#include "reports/framework/FillCalendar.h"
#include "reports/framework/FillShow.h"
#include "reports/framework/HoursText.h"
#include "reports/framework/Report.h"
#include "reports/framework/SlicedRows.h"
#include "reports/framework/WorkTableFill.h"
#include "reports/framework/WorkingCalendar.h"
#include "reports/hours/HoursReportFill.h"

#include <QHash>

namespace {

// FillProcId numbers the failures of this table's fill; CalendarProcId numbers those of reading
// the calendar.
constexpr int16_t FillProcId = 902;
constexpr int16_t CalendarProcId = 2903;

// A start time the lateness is measured from: its text, and its minute.
struct Start {
    QByteArray text;
    std::optional<int> minute;

    // secondOfDay gives the second of the day, turned here into a minute: second 30 600 gives
    // minute 510. A text it cannot read leaves the minute empty, and only minuteOrFail or an own
    // start turns that into an error.
    explicit Start(QByteArray t = {}) : text(std::move(t)), minute(HoursText::secondOfDay(QByteArrayView(text)))
    {
        if (minute)
            *minute /= 60;
    }
    // Empty text stands for no start time, which sends the day on to the employee's own start or
    // the default start.
    bool isEmpty() const { return text.isEmpty(); }
    int minuteOrFail() const
    {
        if (!minute)
            raiseError(Err::TypeMismatch, QStringLiteral("Type mismatch (time '%1')").arg(QString::fromUtf8(text)));
        return *minute;
    }
};

// The columns of qryForLateReport the computation reads, as it selects them.
enum Column { Number, Label, Day, OwnStart, FirstIn, Present, Global };

// A day "YYYY-MM-DD" as a number, to look it up without making a text of it.
int dayKey(QByteArrayView day)
{
    // Digits are read as one decimal number and anything else is passed over, so a ten-character
    // day keys to its eight digits; a text of any other length keys to -1.
    int key = 0;
    for (char c : day)
        if (c >= '0' && c <= '9')
            key = key * 10 + (c - '0');
    return day.size() == 10 ? key : -1;
}

// The rows go straight from the query's columns into the insert, as bytes.
class LateRows {
public:
    LateRows()
        : m_insert(Db(), QStringLiteral("INSERT INTO tblLateReport (Employee_Number, Employee_Name, Date, "
                                        "StartTimeNeed, StartTimeDid, LateMinute, PresentHours, GlobalWorked, "
                                        "TotalDays, TotalHours, TotalMinutes, IsTotal) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          m_totalWord(totalWord().toUtf8())
    {
    }

    // The label is copied because the row's bytes change with the next row.
    void startEmployee(const ForwardQuery& row)
    {
        m_number = row.integer(Number);
        m_label = row.bytes(Label).toByteArray();
    }

    // `own`: the start time is the employee's own.
    void day(const ForwardQuery& row, const Start& scheduled, bool own = false)
    {
        const QByteArrayView firstIn = row.bytes(FirstIn);
        const std::optional<int> second = HoursText::secondOfDay(firstIn);
        if (!second)
            raiseError(Err::TypeMismatch, QStringLiteral("Type mismatch (time '%1')").arg(QString::fromUtf8(firstIn)));
        // An unreadable own start time is reported with the employee and the day; a group or
        // default start fails in minuteOrFail without them.
        if (own && !scheduled.minute)
            raiseError(Err::TypeMismatch, QStringLiteral("Type mismatch (start time '%1' of employee %2 on %3)")
                                              .arg(QString::fromUtf8(scheduled.text), QString::fromUtf8(m_label),
                                                   DateTimeText::shortDateOfStored(QString::fromUtf8(row.bytes(Day)))));
        // Lateness is in whole minutes: a first In at second 30 900 is minute 515, which against a
        // start at minute 510 is 5 minutes late. On time or early writes nothing and counts
        // nothing.
        const int late = *second / 60 - scheduled.minuteOrFail();
        if (late <= 0)
            return;
        // Counted before the insert, so each day row's TotalDays is the running count 1, 2, 3 of
        // the employee's late days.
        ++m_days;
        m_minutes += late;
        const QByteArray lateText = HoursText::hoursMinutes(late).toUtf8();
        m_insert.bindInteger(0, m_number);
        m_insert.bindText(1, QByteArrayView(m_label));
        m_insert.bindText(2, row.bytes(Day));
        m_insert.bindText(3, QByteArrayView(scheduled.text));
        m_insert.bindText(4, firstIn);
        m_insert.bindText(5, QByteArrayView(lateText));
        // Present and global time are copied as they stand, and Null stays Null.
        bindColumn(6, row, Present);
        bindColumn(7, row, Global);
        m_insert.bindInteger(8, m_days);
        // Day rows leave the total hours and minutes Null and set IsTotal to 0.
        m_insert.bindNull(9);
        m_insert.bindNull(10);
        m_insert.bindInteger(11, 0);
        m_insert.run();
    }

    // A total row is written for every employee, with TotalDays 0 when no day was late. The
    // counters are then reset for the next employee.
    void total()
    {
        const QByteArray lateText = HoursText::hoursMinutes(m_minutes).toUtf8();
        // The total is split for its columns: 135 minutes give 135 / 60 = 2 hours and 135 % 60 =
        // 15 minutes.
        const QByteArray hours = HoursText::str(m_minutes / 60).toUtf8();
        const QByteArray minutes = HoursText::str(m_minutes % 60).toUtf8();
        m_insert.bindInteger(0, m_number);
        m_insert.bindText(1, QByteArrayView(m_label));
        m_insert.bindText(2, QByteArrayView(m_totalWord));
        m_insert.bindNull(3);
        m_insert.bindNull(4);
        m_insert.bindText(5, QByteArrayView(lateText));
        m_insert.bindNull(6);
        m_insert.bindNull(7);
        m_insert.bindInteger(8, m_days);
        m_insert.bindText(9, QByteArrayView(hours));
        m_insert.bindText(10, QByteArrayView(minutes));
        m_insert.bindInteger(11, 1);
        m_insert.run();
        m_days = 0;
        m_minutes = 0;
    }

private:
    void bindColumn(int position, const ForwardQuery& row, int column)
    {
        if (row.isNull(column))
            m_insert.bindNull(position);
        else
            m_insert.bindText(position, row.bytes(column));
    }

    RepeatedStatement m_insert;
    QByteArray m_totalWord;
    qint64 m_number = 0;
    QByteArray m_label;
    qint64 m_days = 0;
    qint64 m_minutes = 0;
};

// One row is enough to show that the working-hours fill left something to read.
bool anyHoursRow()
{
    ForwardQuery hours(Db(), QStringLiteral("SELECT 1 FROM tblHoursReport LIMIT 1"));
    return hours.next();
}

bool fillLateRows(const WorkingCalendar& calendar, const QString& defaultStartTime, FillSteps& steps)
{
    // Without working-hours rows there is nothing to compare, and the fill returns false.
    if (!anyHoursRow())
        return false;
    // The working-hours table holds each employee's rows together, in the order computed.
    SlicedRows rows(QStringLiteral("tblHoursReport"),
                    QStringLiteral("SELECT Employee_Number, Employee_Name, Date, OwnStartTime, FirstIn, DayTotal, "
                                   "GlobalTotal FROM qryForLateReport "
                                   "WHERE AutoNumber > ? AND AutoNumber <= ? ORDER BY AutoNumber"),
                    {}, steps);
    if (!rows.next())
        return false;
    // A reference to the current row, which the loop reads again after each next().
    const ForwardQuery& days = rows.row();
    const Start defaultStart(defaultStartTime.toUtf8());
    // A day's group start time, asked once a day.
    QHash<int, Start> groupStart;
    LateRows late;
    late.startEmployee(days);
    qint64 number = days.integer(Number);
    do {
        // An employee's rows are contiguous, so a new number closes the previous employee with its
        // total row and starts the next.
        if (days.integer(Number) != number) {
            late.total();
            late.startEmployee(days);
            number = days.integer(Number);
        }
        const QByteArrayView date = days.bytes(Day);
        // Keyed by dayKey, so the calendar is asked once per date for all employees together.
        auto group = groupStart.constFind(dayKey(date));
        if (group == groupStart.constEnd()) {
            const QDate day = QDate::fromString(QString::fromUtf8(date), Qt::ISODate);
            // A day that QDate cannot read fails before it is cached, and the error names the
            // employee.
            if (!day.isValid())
                refuseUnreadableDay(QString::fromUtf8(date), QString::fromUtf8(days.bytes(Label)));
            group = groupStart.insert(dayKey(date), Start(calendar.scheduledStartTime(day).toUtf8()));
        }
        // A group start for the day takes precedence over the employee's own start.
        if (!group->isEmpty()) {
            late.day(days, *group);
            continue;
        }
        // An employee's own start time counts when it is a time: "__:__", "" and Null are none.
        const QByteArrayView own = days.isNull(OwnStart) ? QByteArrayView() : days.bytes(OwnStart);
        if (!own.isEmpty() && own != QByteArrayView("__:__"))
            late.day(days, Start(own.toByteArray()), true);
        else
            late.day(days, defaultStart);
    } while (rows.next());
    // The last employee's total, which no change of number triggers.
    late.total();
    return true;
}

}

bool FillIn_LateReport_Tbl(const ReportFilters& filters, FillShow& show)
{
    // The door settings as they stand when the fill starts, read once: a
    // change stored while the working hours are computed is the next fill's.
    const WorkingCalendar calendar = calendarForFill(CalendarProcId);
    if (!FillIn_HoursReport_Tbl(filters, show)) {
        // Rows of an earlier run would pass for this one's.
        try {
            // A failure to empty the table is passed over, so that false is still returned for the
            // hours failure.
            Db().execute(QStringLiteral("DELETE FROM tblLateReport"));
        } catch (const AppError&) {
        }
        return false;
    }
    // The late table is refilled separately under its own procedure number, from the working-hours
    // rows just computed.
    return refillWorkTable(FillProcId, QStringLiteral("tblLateReport"), show,
                           [&](FillSteps& steps) { return fillLateRows(calendar, filters.defaultStartTime, steps); });
}

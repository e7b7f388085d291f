/*
 * Holds helpers that any report uses. They test whether a statement or the event log has rows,
 * write a text file from a layout and the rows of the save query, and start a printout with its
 * report kind and job name set. They also give the shared "Total" word and the printed page count.
 */
#include "reports/framework/Report.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/PrintValues.h"
#include "platform/BackgroundTask.h"
#include "platform/db/ForwardQuery.h"
#include "platform/printing/Printer.h"
#include "platform/text/DateTimeText.h"
#include "reports/framework/HoursText.h"
#include "reports/framework/ReportTextFile.h"

bool hasRows(const ReportQuery& query)
{
    // Wrapping the statement in SELECT EXISTS yields exactly one row holding 0 or 1, and the
    // database can stop at the first matching row.
    ForwardQuery rows(Db(), QStringLiteral("SELECT EXISTS (") + query.sql + QLatin1Char(')'), query.params);
    return rows.next() && rows.value(0).toInt() != 0;
}

bool anyEventInRange(const ReportFilters& filters)
{
    // Each number of the range is sought with the first day, up to the
    // highest number the log holds: the log's other days are never read.
    ForwardQuery probe(Db(),
                       QStringLiteral("WITH RECURSIVE number(n) AS (SELECT ? UNION ALL SELECT n + 1 FROM number "
                                      "WHERE n < min(?, (SELECT max(Employee_Number) FROM tblOnline))) "
                                      "SELECT 1 FROM number CROSS JOIN tblOnline INDEXED BY tblOnline_Attendance "
                                      "ON Employee_Number = number.n AND Date_CR BETWEEN ? AND ? LIMIT 1"),
                       filters.rangeParams());
    // The four placeholders take rangeParams in order: the first and last employee number, then
    // the ISO first and last day. For range 1 to 500 with 120 as the highest logged number, only
    // numbers 1 to 120 are generated, and the first matching event ends the search.
    return probe.next();
}

int writeReportFile(const QString& path, const TextFileLayout& layout, const ReportQuery& rows)
{
    ReportTextFile file(path, layout.widths);
    file.writeLine(layout.title);
    // An empty rule falls back to one run of asterisks as wide as each column.
    file.writeLine(layout.rule.isEmpty() ? asteriskRule(layout.widths) : layout.rule);
    file.writeLine(layout.headings);
    int written = 0;
    ForwardQuery query(Db(), rows.sql, rows.params);
    // The stop request is checked once every 4096 rows, after rows 4096, 8192 and so on, not on
    // every row.
    while (query.next()) {
        TextLine& line = file.row();
        layout.record(query, line);
        line.end();
        file.writeRow();
        // Closing its window meanwhile drops the file.
        if (++written % 4096 == 0)
            BackgroundTask::stopIfRequested();
    }
    for (const QStringList& line : layout.closing)
        file.writeLine(line);
    file.commit();
    return written;
}

int printReport(Report& report, Printer& printer, const ReportFilters& filters, const PrintRun& run)
{
    // The kind is narrowed to 16 bits to be kept before anything prints, so every footer of the
    // run sees it.
    keepReportKind(static_cast<int16_t>(report.kind()));
    // The job is named as the report's text file is titled.
    const QStringList title = report.textFileFor(filters).title;
    // Missing title pieces read as empty, and simplified collapses the doubled blank:
    // "Unauthorized", " " and " Report" become "Unauthorized Report".
    printer.setDocumentName((title.value(0) + QLatin1Char(' ') + title.value(1)).simplified());
    return report.print(printer, filters, run);
}

QString totalWord()
{
    return Translate(QStringLiteral("Total"));
}

QString printedPagesText()
{
    return HoursText::str(printoutValues().printedPage);
}

/*
 * Builds the default filters, copies filters with the current door-setting defaults, and gives the
 * four range values every fill binds.
 */
#include "reports/framework/ReportFilters.h"

#include "core/AppState.h"
#include "platform/text/DateTimeText.h"

ReportFilters ReportFilters::defaults(const QDate& today)
{
    ReportFilters f;
    // The default range covers eight days, today and the seven before it: on day 15 it runs from
    // day 8 to day 15.
    f.fromDate = today.addDays(-7);
    f.toDate = today;
    return f;
}

ReportFilters ReportFilters::withDefaultSchedule() const
{
    ReportFilters taken = *this;
    taken.defaultStartTime = appState().DefaultStartTime;
    taken.defaultWorkHours = appState().DefaultWorkHours;
    return taken;
}

QVariantList ReportFilters::rangeParams() const
{
    // The order must match the placeholders: two employee numbers first, then the two days as ISO
    // text.
    return {fromEmployee, toEmployee, DateTimeText::isoDate(fromDate), DateTimeText::isoDate(toDate)};
}

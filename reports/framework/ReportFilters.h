#pragma once

#include "reports/framework/SortOrder.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <cstdint>

// What the report filter window hands to a report when it is launched: the
// employee range (as numbers for the SQL and as typed for the page headers),
// the first and last day, and the sort direction.
struct ReportFilters {
    int fromEmployee = 1;
    int toEmployee = 500;
    QString fromEmployeeText = QStringLiteral("1");
    QString toEmployeeText = QStringLiteral("500");
    QDate fromDate;
    QDate toDate;
    SortDirection sort = SortDirection::Ascending;
    // The default start time and working hours of the door settings that the
    // late-arrival and incomplete-hours fills fall back on, as they stood when
    // the fill started (withDefaultSchedule): a fill runs beside the window
    // and reads nothing of the window's state itself.
    QString defaultStartTime;
    int16_t defaultWorkHours = 0;

    // The filter window's state right after it loads, on the day `today`.
    static ReportFilters defaults(const QDate& today);
    // These filters with the door settings' defaults as they stand now
    // (DefaultStartTime, DefaultWorkHours); the window's thread alone.
    ReportFilters withDefaultSchedule() const;

    // The four values every fill selects events by: employee range, then ISO dates.
    QVariantList rangeParams() const;
};

/*
 * Joins three report kinds to the catalog, each with a factory that makes a new report object
 * every time it is called.
 */
#include "reports/hours/HoursReports.h"

#include "core/ReportKind.h"
#include "reports/framework/ReportCatalog.h"
#include "reports/hours/LateReport.h"
#include "reports/hours/TotalHoursReport.h"
#include "reports/hours/WorkingHoursReport.h"

void RegisterHoursReports()
{
    registerReport(ReportKinds::HoursDetails, [] { return std::make_unique<WorkingHoursReport>(); });
    registerReport(ReportKinds::LateArrival, [] { return std::make_unique<LateReport>(); });
    registerReport(ReportKinds::HoursTotal, [] { return std::make_unique<TotalHoursReport>(); });
}

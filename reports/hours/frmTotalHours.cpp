/*
 * Builds the working-hours total window from a TotalHoursReport, six message numbers, yes/no
 * prompts and a title.
 */
#include "reports/hours/frmTotalHours.h"

#include "platform/Prompts.h"
#include "reports/hours/TotalHoursReport.h"

frmTotalHours::frmTotalHours()
    : frmReportWindow(std::make_unique<TotalHoursReport>(), {1001, 1002, 1003, 1004, 1006, 1007}, MsgBox::YesNo)
{
    setWindowTitle(QStringLiteral("Working Hours - Total  Report"));
}

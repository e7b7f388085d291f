/*
 * Builds the working-hours details window from a WorkingHoursReport, six message numbers,
 * OK/Cancel prompts and a title.
 */
#include "reports/hours/frmWorkingHours.h"

#include "platform/Prompts.h"
#include "reports/hours/WorkingHoursReport.h"

frmWorkingHours::frmWorkingHours()
    : frmReportWindow(std::make_unique<WorkingHoursReport>(), {1011, 1013, 1014, 1015, 1016, 1017}, MsgBox::OkCancel)
{
    setWindowTitle(QStringLiteral("Working Hours Report"));
}

/*
 * Builds the late-arrival window from a LateReport, six message numbers, yes/no prompts and a
 * title.
 */
#include "reports/hours/frmLateHours.h"

#include "platform/Prompts.h"
#include "reports/hours/LateReport.h"

frmLateHours::frmLateHours()
    : frmReportWindow(std::make_unique<LateReport>(), {901, 903, 904, 905, 906, 901}, MsgBox::YesNo)
{
    setWindowTitle(QStringLiteral("Late Arrival Report"));
}

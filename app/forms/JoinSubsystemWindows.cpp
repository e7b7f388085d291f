/*
 * Fills the report filter window's launch table through frmEmpReport's static registration: seven
 * rows, one per report kind. Each row pairs a window class with the member function that previews
 * that kind's report. Both are given to Row::of as template arguments, so a row names types and
 * members and holds no window object. ProgramRun's constructor calls it after the subsystems are
 * joined and before the main window provider is set.
 */
#include "app/forms/JoinSubsystemWindows.h"

#include "core/ReportKind.h"
#include "reports/events/frmExceptReport.h"
#include "reports/events/frmMissingReport.h"
#include "reports/events/frmOnlineReport.h"
#include "reports/events/frmUnautorizedReport.h"
#include "reports/framework/frmEmpReport.h"
#include "reports/hours/frmLateHours.h"
#include "reports/hours/frmTotalHours.h"
#include "reports/hours/frmWorkingHours.h"

// Each call is keyed by a different ReportKinds value, so every kind listed here gets one row.
void JoinSubsystemWindows()
{
    // The report filter window's launch table: each kind's window with its preview.
    using Row = ReportWindowRow;
    frmEmpReport::registerReportWindow(ReportKinds::OnLine,
                                       Row::of<frmOnlineReport, &frmOnlineReport::PreviewOnLineReport>());
    frmEmpReport::registerReportWindow(ReportKinds::Absence,
                                       Row::of<frmMissingReport, &frmMissingReport::PreviewMissingReport>());
    frmEmpReport::registerReportWindow(ReportKinds::HoursDetails,
                                       Row::of<frmWorkingHours, &frmWorkingHours::PreviewHoursReport>());
    frmEmpReport::registerReportWindow(ReportKinds::IncompleteHours,
                                       Row::of<frmExceptReport, &frmExceptReport::PreviewExceptReport>());
    frmEmpReport::registerReportWindow(ReportKinds::LateArrival,
                                       Row::of<frmLateHours, &frmLateHours::PreviewLateReport>());
    frmEmpReport::registerReportWindow(ReportKinds::Unauthorized,
                                       Row::of<frmUnautorizedReport, &frmUnautorizedReport::PreviewUnauthReport>());
    frmEmpReport::registerReportWindow(ReportKinds::HoursTotal,
                                       Row::of<frmTotalHours, &frmTotalHours::PreviewTotalReport>());
}

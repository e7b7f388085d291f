/*
 * Defines the shared report-kind value; SetReportKind narrows its int argument to int16_t before
 * storing it.
 */
#include "core/ReportKind.h"

OneWriterValue<int16_t, ReportKindWriter> ReportKind;

void SetReportKind(int kind)
{
    ReportKind.set(ReportKindWriter(), static_cast<int16_t>(kind));
}

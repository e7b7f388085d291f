#include "core/ReportKind.h"

WindowThreadValue<int16_t> ReportKind("ReportKind", 0);

void SetReportKind(int kind)
{
    ReportKind = static_cast<int16_t>(kind);
}

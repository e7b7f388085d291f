/*
 * Keeps one process-wide map from report kind to maker function; makeReport looks the kind up and
 * calls its maker, so each call yields a new report object.
 */
#include "reports/framework/ReportCatalog.h"

#include "reports/framework/Report.h"

#include <QHash>

namespace {

QHash<int, ReportMaker>& registered()
{
    // A function-local static is constructed on first use, so registerReport works even when it is
    // called during other static initialisation.
    static QHash<int, ReportMaker> makers;
    return makers;
}

}

std::unique_ptr<Report> makeReport(int kind)
{
    const ReportMaker make = registered().value(kind);
    // An unregistered kind yields a default-constructed std::function, which tests false, so
    // nullptr is returned instead of calling it.
    return make ? make() : nullptr;
}

void registerReport(int kind, ReportMaker make)
{
    registered().insert(kind, std::move(make));
}

/*
 * Holds the filter window's sort text, which starts as "Asc", and maps any text to a direction and
 * a direction to its SQL keyword.
 */
#include "reports/framework/SortOrder.h"

WindowThreadValue<QString> SortOrder("SortOrder", QStringLiteral("Asc"));

SortDirection sortDirectionOf(const QString& sortText)
{
    return sortText.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? SortDirection::Descending
                                                                             : SortDirection::Ascending;
}

QString sortKeyword(SortDirection direction)
{
    return direction == SortDirection::Descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

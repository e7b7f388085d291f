/*
 * Reads rows back as text for test checks. Each read runs a forward-only query, either on the
 * program's open database, Db(), or on a Database the test passes in.
 */
#include "tests/support/StoredRows.h"

#include "core/AppState.h"
#include "platform/db/ForwardQuery.h"

QList<QStringList> StoredRows::rows(const QString& sql, const QVariantList& params)
{
    QList<QStringList> result;
    ForwardQuery q(Db(), sql, params);
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.columnCount(); ++c)
            row << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
        result << row;
    }
    return result;
}

QStringList StoredRows::column(Database& db, const QString& sql)
{
    QStringList values;
    for (ForwardQuery q(db, sql); q.next();)
        values << q.value(0).toString();
    return values;
}

int StoredRows::count(Database& db, const QString& table)
{
    // When there is no row, value(0) gives an empty string, and toInt turns that into 0.
    return column(db, QStringLiteral("SELECT count(*) FROM ") + table).value(0).toInt();
}

int StoredRows::count(const QString& table)
{
    ForwardQuery q(Db(), QStringLiteral("SELECT count(*) FROM ") + table);
    // count(*) yields exactly one row, so a single next() reaches it.
    q.next();
    return q.value(0).toInt();
}

QStringList StoredRows::column(const QString& sql)
{
    QStringList values;
    // This goes through rows(), so a Null first value shows here as "<null>", unlike in column(db,
    // sql).
    for (const QStringList& row : rows(sql))
        values << row.first();
    return values;
}

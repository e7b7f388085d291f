#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// What the open program database holds, read straight from it, or through a
// connection of the test's own (the program closed, or another process).
namespace StoredRows {

// Every row of a statement, each value as text ("<null>" for Null).
QList<QStringList> rows(const QString& sql, const QVariantList& params = {});
int count(const QString& table);
// The first value of every row, as text.
QStringList column(const QString& sql);

// The first column of every row, each value as text (empty for Null).
QStringList column(Database& db, const QString& sql);
int count(Database& db, const QString& table);

}

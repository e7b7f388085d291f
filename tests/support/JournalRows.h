#pragma once

#include <QString>
#include <QStringList>

// The codes of the reads the journal of waiting rows at `path` holds, in the
// order they came; door statuses left out.
QStringList JournalledCodes(const QString& path);

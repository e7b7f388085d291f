#pragma once

#include <QString>
#include <functional>

// A copy of an SQLite database that other connections go on writing while it
// is made (SQLite's online backup, a few pages a step). With write-ahead
// logging the copy reads one snapshot of the file, taken when it begins, so it
// holds every transaction committed before then and none after, and no writer
// ever waits for it; with a rollback journal each step holds the file only a
// moment, and a step that finds the file changed starts the copy again.
// The copy is written beside `target`, synced and renamed over it, readable by
// its owner only; a failure leaves `target` as it was and nothing beside it,
// and throws: 3024 when `source` is missing, 3051 when it is no database,
// 75 when the copy cannot be written, 3260 when the file changed too often.
namespace OnlineCopy {

struct Steps {
    int pages = 64;
    // Runs between two steps: the tests let a writer in there.
    std::function<void()> between;
};

void copy(const QString& source, const QString& target, const Steps& steps = {});

}

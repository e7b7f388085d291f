#include "core/MainDatabase.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/ProgramFiles.h"
#include "platform/ProgramEnd.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Layout {
    SchemaSteps steps;
    Schema firstRows;
};

Layout& layout()
{
    static Layout l;
    return l;
}

std::function<void(bool)>& beforeClose()
{
    static std::function<void(bool)> work;
    return work;
}

std::function<void()>& whenOpens()
{
    static std::function<void()> work;
    return work;
}

bool away = false;

// A file the database cannot be in is no new, empty database: it is refused
// for what it is.
void refuseWhatIsNoDatabase(const QString& path)
{
    const QFileInfo file(path);
    if (file.isDir())
        raiseError(Err::CannotOpenDb,
                   QStringLiteral("%1 is a folder, not the database file.").arg(QDir::toNativeSeparators(path)));
    if (file.isFile() && file.size() == 0)
        raiseError(Err::CannotOpenDb, QStringLiteral("The database file %1 is empty (0 bytes): it holds no database.")
                                          .arg(QDir::toNativeSeparators(path)));
}

// The file is taken only once it is up to date.
std::unique_ptr<Database> openUpToDate(const QString& path)
{
    refuseWhatIsNoDatabase(path);
    auto db = Database::open(path, {});
    upgradeSchema(*db, layout().steps, layout().firstRows);
    return db;
}

}

void setMainDatabaseLayout(SchemaSteps steps, Schema firstRows)
{
    layout() = {std::move(steps), std::move(firstRows)};
}

void OpenMainDatabase()
{
    AppState& state = appState();
    guarded(2904, [] {
        AppState& s = appState();
        s.DbPath = AddBackslash(ProgramFolder::path()) + DatabaseFileName;
        s.Db = openUpToDate(s.DbPath);
        const auto doors =
            s.Db->firstRow(QStringLiteral("SELECT CompanyName FROM DoorsNames_Tbl ORDER BY rowid LIMIT 1"));
        if (!doors)
            raiseError(Err::NoCurrentRecord);
        const FieldValue company(doors->value(0));
        // "NULL" in capitals is how the register marks a company name never entered.
        if (!company.isNull() && company.textOrEmpty() != QLatin1String("NULL"))
            s.CompanyName = company.textOrEmpty();
    });
    if (state.Db && state.Db->isOpen()) {
        away = false;
        if (whenOpens())
            whenOpens()();
        return;
    }
    // Every window reads or writes the database: without it there is nothing to go on with.
    ShowWarning(Translate(QStringLiteral("GT-430 cannot work without its database and ends now:")) + QLatin1Char('\r') +
                QDir::toNativeSeparators(state.DbPath));
    endProgram(ExitStatus::NoDatabase);
}

void ReopenMainDatabase()
{
    AppState& s = appState();
    // Closed for good or open again: no longer away for a moment.
    away = false;
    s.Db = openUpToDate(s.DbPath);
}

bool MainDatabaseAway()
{
    return away;
}

void setBeforeMainDatabaseCloses(std::function<void(bool)> work)
{
    beforeClose() = std::move(work);
}

void setWhenMainDatabaseOpens(std::function<void()> work)
{
    whenOpens() = std::move(work);
}

namespace {

void closeMainDatabase(bool forGood)
{
    AppState& s = appState();
    // At the end it runs whatever state the database is in: what waits is kept somewhere.
    if (beforeClose() && (forGood || (s.Db && s.Db->isOpen())))
        beforeClose()(forGood);
    if (s.Db)
        s.Db->close();
}

}

void CloseMainDatabase()
{
    away = false;
    closeMainDatabase(true);
}

void CloseMainDatabaseForAMoment()
{
    closeMainDatabase(false);
    away = true;
}

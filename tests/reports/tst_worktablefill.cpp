#include "core/AppState.h"
#include "platform/AppError.h"
#include "platform/db/Connection.h"
#include "reports/framework/FillShow.h"
#include "reports/framework/WorkTableFill.h"
#include "tests/support/DatabaseFaults.h"
#include "tests/support/StoredRows.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

bool cleanUpRefused = false;

void refusal(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, cleanUpRefused ? 1 : 0);
}

}

// A fill that fails leaves nothing of itself in its work table and no
// transaction open on its connection, also when the clean-up after it (the
// emptying of the table) fails too.
class WorkTableFillTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
        cleanUpRefused = false;
        // The rows of an earlier fill; the table refuses to be emptied once told to.
        Db().execute(QStringLiteral("CREATE TABLE tblTestWork (n INTEGER)"));
        Db().execute(QStringLiteral("INSERT INTO tblTestWork (n) VALUES (7), (8), (9)"));
        sqlite3_create_function(Db().connection()->handle(), "clean_up_refused", 0, SQLITE_UTF8, nullptr, &refusal,
                                nullptr, nullptr);
        Db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON tblTestWork WHEN clean_up_refused() "
                                    "BEGIN SELECT RAISE(ABORT, 'the disk refuses'); END"));
    }

    void cleanup() { env.reset(); }

    void aFailedFillLeavesNothingOpen_data()
    {
        QTest::addColumn<bool>("cleanUpFails");
        QTest::addColumn<QList<QStringList>>("left");
        QTest::newRow("the clean-up empties the table") << false << QList<QStringList>{};
        QTest::newRow("the clean-up fails too") << true << QList<QStringList>{{"7"}, {"8"}, {"9"}};
    }

    void aFailedFillLeavesNothingOpen()
    {
        QFETCH(bool, cleanUpFails);
        QFETCH(QList<QStringList>, left);
        NoFillShow show;
        const bool filled = refillWorkTable(4242, QStringLiteral("tblTestWork"), show, [&](FillSteps& steps) {
            Db().execute(QStringLiteral("INSERT INTO tblTestWork (n) VALUES (1), (2)"));
            steps.between();
            cleanUpRefused = cleanUpFails;
            raiseError(Err::DbGeneral, QStringLiteral("The fill fails"));
            return true;
        });
        QVERIFY(!filled);
        QVERIFY(!Db().inTransaction());
        QCOMPARE(StoredRows::rows(QStringLiteral("SELECT n FROM tblTestWork ORDER BY n")), left);
        QCOMPARE(env->prompts.texts(), QStringList{QStringLiteral("Funcion error#: 4242\rThe fill fails(3000)")});
        // Nothing holds the file: another program writes at once.
        OtherProgramHoldsTheDatabase other(appState().DbPath);
    }
};

QTEST_GUILESS_MAIN(WorkTableFillTest)
#include "tst_worktablefill.moc"

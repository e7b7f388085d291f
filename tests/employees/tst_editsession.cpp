/*
 * Checks EmployeeEditSession, which copies tblEmployees into the work table tblTempEmp on open and
 * empties it on close. The session steps through employees in number order and reports when a step
 * meets an end. Edits go into the work copy only until store or storeAll writes them to the
 * register. Each test inserts three employees out of number order before opening a session, so
 * ordering by position and ordering by number give different results. The helper queries read
 * single values straight from the database to compare the register with the session.
 */
#include "core/AppState.h"
#include "employees/EmployeeEditSession.h"
#include "employees/EmployeeFields.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

namespace {

// Reads the first column of the first result row as a 16-bit integer; it is used for row counts,
// which stay small here.
int count(const QString& sql, const QVariantList& params = {})
{
    return Db().openSql(sql, params).field(0).toInt16();
}

// Reads the first column of the first result row as text, using textOrEmpty.
QString text(const QString& sql, const QVariantList& params = {})
{
    return Db().openSql(sql, params).field(0).textOrEmpty();
}

// The values are bound as parameters, and only the number and the names are set.
void addEmployee(int number, const QString& first, const QString& last)
{
    Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, First_Name, Last_Name) VALUES (?, ?, ?)"),
                 {number, first, last});
}

}

// The editor's work copy of the register and its stores back.
class EditSessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Built after the employees are inserted, so its open copies all three into the work table.
    std::unique_ptr<EmployeeEditSession> session;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
        // Stored out of number order on purpose.
        addEmployee(30, QStringLiteral("Cid"), QStringLiteral("Young"));
        addEmployee(5, QStringLiteral("Ann"), QStringLiteral("Smith"));
        addEmployee(12, QStringLiteral("Bob"), QStringLiteral("Jones"));
        // Copies the register into tblTempEmp; the test below counts 3 rows there.
        session = std::make_unique<EmployeeEditSession>(Db());
        session->open();
    }

    void cleanup()
    {
        // The session is reset before the environment that opened its database.
        session.reset();
        env.reset();
    }

    void theWorkCopyFollowsTheNumbers()
    {
        QCOMPARE(session->count(), 3);
        // Numbers come in the order 5, 12, 30, although the rows were inserted as 30, 5, 12.
        QCOMPARE(session->stepTo(EmployeeEditSession::Step::First).number, int16_t(5));
        QCOMPARE(session->stepTo(EmployeeEditSession::Step::Next).number, int16_t(12));
        QCOMPARE(session->stepTo(EmployeeEditSession::Step::Next).number, int16_t(30));
        // Reopening starts afresh from the register.
        session->open();
        // A second open leaves 3 rows, not 6, so reopening replaces the work copy instead of
        // adding to it.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblTempEmp")), 3);
        session->close();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblTempEmp")), 0);
    }

    // A step that lands on an end reports None, while a step that cannot move stays put and
    // reports the end it met; for example, Previous from 5 stays on 5 and gives Start. First and
    // Last report Start and Finish even when they move.
    void stepsStopAtTheEnds_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("end");
        using S = EmployeeEditSession::Step;
        using E = EmployeeEditSession::End;
        QTest::newRow("first") << 12 << int(S::First) << 5 << int(E::Start);
        QTest::newRow("previous onto the first") << 12 << int(S::Previous) << 5 << int(E::None);
        QTest::newRow("previous past the first") << 5 << int(S::Previous) << 5 << int(E::Start);
        QTest::newRow("next onto the last") << 12 << int(S::Next) << 30 << int(E::None);
        QTest::newRow("next past the last") << 30 << int(S::Next) << 30 << int(E::Finish);
        QTest::newRow("last") << 5 << int(S::Last) << 30 << int(E::Finish);
    }

    void stepsStopAtTheEnds()
    {
        QFETCH(int, from);
        QFETCH(int, step);
        QFETCH(int, number);
        QFETCH(int, end);
        // show places the session on the given number and returns false if that number is not in
        // the work copy.
        QVERIFY(session->show(int16_t(from)));
        const auto result = session->stepTo(EmployeeEditSession::Step(step));
        QCOMPARE(int(result.number), number);
        QCOMPARE(int(result.end), end);
    }

    void aMoveKeepsTheEditInTheWorkCopyOnly()
    {
        // After stepping away and back, the edit is still in the work copy, while tblEmployees
        // still holds "Bob".
        QVERIFY(session->show(12));
        session->write(EmpField::First_Name, QStringLiteral("Robert"));
        QVERIFY(session->dirty());
        session->stepTo(EmployeeEditSession::Step::First);
        QVERIFY(session->show(12));
        QCOMPARE(session->value(EmpField::First_Name).textOrEmpty(), QStringLiteral("Robert"));
        QCOMPARE(text(QStringLiteral("SELECT First_Name FROM tblEmployees WHERE Employee_Number = 12")),
                 QStringLiteral("Bob"));
    }

    void undoDropsWhatIsPending()
    {
        QVERIFY(session->show(12));
        session->write(EmpField::First_Name, QStringLiteral("Robert"));
        // undo restores the shown fields and keeps editing, but leaves the session's dirty flag
        // set.
        session->undo();
        QVERIFY(session->isEditing());
        QCOMPARE(session->value(EmpField::First_Name).textOrEmpty(), QStringLiteral("Bob"));
        QVERIFY(session->dirty()); // undo does not change it
    }

    // A store is of the shown employee only: another one changed before is
    // still to be stored, until Save All.
    void aStoreLeavesTheOtherChangesToStore()
    {
        QVERIFY(session->show(5));
        session->write(EmpField::First_Name, QStringLiteral("Anna"));
        session->stepTo(EmployeeEditSession::Step::Next);
        QVERIFY(session->show(12));
        session->write(EmpField::First_Name, QStringLiteral("Robert"));
        // store(false) writes only the shown employee 12, so employee 5's earlier change is still
        // pending.
        session->store(false);
        QVERIFY(session->dirty());
        QVERIFY(session->changed(5));
        QVERIFY(!session->changed(12));
        // undo after the store does not drop employee 5's pending change; only storeAll clears it.
        session->undo();
        QVERIFY(session->changed(5));
        session->storeAll();
        QVERIFY(!session->dirty());
        QCOMPARE(text(QStringLiteral("SELECT First_Name FROM tblEmployees WHERE Employee_Number = 5")),
                 QStringLiteral("Anna"));
    }

    void anEmployeeNotInTheWorkCopyOpensNothing()
    {
        // An unknown number moves nowhere and leaves the session not editing.
        QVERIFY(!session->show(99));
        QVERIFY(!session->isEditing());
    }

    void storeWritesEveryField()
    {
        QVERIFY(session->show(12));
        // The values follow the EmpField order, which is also the column order of SELECT * below.
        // They include a quote, a CR LF and trailing spaces, each of which must come back
        // unchanged.
        const QVariant values[EmpField::Count] = {12,
                                                  "Robert",
                                                  "O'Neil",
                                                  "ID-7",
                                                  1,
                                                  2,
                                                  "1980-05-17",
                                                  "Main St\r\n4",
                                                  "555",
                                                  "556",
                                                  "b@x",
                                                  "Clerk",
                                                  "2010-01-04",
                                                  "2009-12-01",
                                                  "/pics/bob.jpg",
                                                  -1,
                                                  "07:30",
                                                  8,
                                                  "0000004660  ",
                                                  2};
        // The loop starts at 1, so Employee_Number stays 12, the key the store writes by.
        for (int i = 1; i < EmpField::Count; ++i)
            session->write(i, values[i]);
        session->store(false);
        QVERIFY(!session->dirty());
        QVERIFY(session->isEditing());
        Recordset rs = Db().openSql(QStringLiteral("SELECT * FROM tblEmployees WHERE Employee_Number = 12"));
        for (int i = 0; i < EmpField::Count; ++i)
            QCOMPARE(rs.field(i).variant().toString(), values[i].toString());
        // A negative slot number is stored as the integer -1.
        QCOMPARE(rs.field(EmpField::SlotNumber).toInt16(), int16_t(-1));
        // Still three rows: storing an existing employee updates the row and does not insert a new
        // one.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblEmployees")), 3);
    }

    void aNewEmployeeIsAddedWithTheDefaults()
    {
        // beginNew followed by store(true) inserts the new employee. Fields that were not written
        // get '__:__', 0 and '' as defaults, and the number is stored with integer type.
        session->beginNew();
        session->write(EmpField::Employee_Number, int16_t(7));
        session->write(EmpField::Last_Name, QStringLiteral("Lee"));
        session->store(true);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblEmployees WHERE Employee_Number = 7 AND "
                                      "typeof(Employee_Number) = 'integer' AND StartTime = '__:__' AND "
                                      "WorkingHours = 0 AND Employee_Code = ''")),
                 1);
        // Stored again, by its number, once it is no longer new.
        session->write(EmpField::First_Name, QStringLiteral("Kim"));
        // After the insert, the same employee is stored with store(false) and updated by number,
        // so the count becomes 4, not 5.
        session->store(false);
        QCOMPARE(text(QStringLiteral("SELECT First_Name FROM tblEmployees WHERE Employee_Number = 7")),
                 QStringLiteral("Kim"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblEmployees")), 4);
    }

    void aNewEmployeeWithATakenNumberChangesNothing()
    {
        session->beginNew();
        session->write(EmpField::Employee_Number, int16_t(12));
        session->write(EmpField::Last_Name, QStringLiteral("Lee"));
        // A taken number fails with DuplicateKey and keeps the edit pending; Jones's row is left
        // as it was.
        QCOMPARE(failureOf([&] { session->store(true); }), Err::DuplicateKey);
        QVERIFY(session->dirty());
        QVERIFY(session->isEditing());
        QCOMPARE(text(QStringLiteral("SELECT Last_Name FROM tblEmployees WHERE Employee_Number = 12")),
                 QStringLiteral("Jones"));
        // Another number, and it goes in.
        session->write(EmpField::Employee_Number, int16_t(13));
        // The same pending edit goes in once the number is free.
        session->store(true);
        QCOMPARE(text(QStringLiteral("SELECT Last_Name FROM tblEmployees WHERE Employee_Number = 13")),
                 QStringLiteral("Lee"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblEmployees")), 4);
    }

    // Save All pairs work records with register rows by number: the register
    // holds them in another order, and a pairing by position would have
    // written Ann's record over Cid's.
    void saveAllPairsByNumber()
    {
        QVERIFY(session->show(5));
        session->write(EmpField::First_Name, QStringLiteral("Anna"));
        session->stepTo(EmployeeEditSession::Step::Next);
        QVERIFY(session->show(12));
        session->write(EmpField::First_Name, QStringLiteral("Robert"));
        // storeAll writes every changed employee and keeps the session editing on the shown
        // employee, 12.
        session->storeAll();
        QVERIFY(!session->dirty());
        QVERIFY(session->isEditing());
        QCOMPARE(session->value(EmpField::Employee_Number).toInt16(), int16_t(12));
        // Ordering by rowid lists the rows in insertion order, 30, 5, 12, so each name must land
        // on the row with its own number.
        Recordset rs = Db().openSql(QStringLiteral("SELECT Employee_Number, First_Name, Last_Name FROM tblEmployees "
                                                   "ORDER BY rowid"));
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).textOrEmpty() + QLatin1Char(' ') + rs.field(1).textOrEmpty() + QLatin1Char(' ') +
                        rs.field(2).textOrEmpty();
        QCOMPARE(rows, (QStringList{"30 Cid Young", "5 Anna Smith", "12 Robert Jones"}));
    }

    void aFailedSaveAllLeavesTheRegisterAsItWas()
    {
        // The trigger aborts any update that sets First_Name to 'Boom', making the store of
        // employee 30 fail.
        Db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblEmployees WHEN NEW.First_Name = 'Boom'"
                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY(session->show(5));
        session->write(EmpField::First_Name, QStringLiteral("Anna"));
        session->stepTo(EmployeeEditSession::Step::Last);
        QVERIFY(session->show(30));
        session->write(EmpField::First_Name, QStringLiteral("Boom"));
        // Neither name reaches the register, not even Anna's change to employee 5, so storeAll's
        // writes stand or fall together; the session stays dirty and editing.
        QVERIFY(failureOf([&] { session->storeAll(); }) != 0);
        QVERIFY(session->dirty());
        QVERIFY(session->isEditing());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblEmployees WHERE First_Name IN ('Anna', 'Boom')")), 0);
    }
};

// The tests run without a GUI; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_GUILESS_MAIN(EditSessionTest)
#include "tst_editsession.moc"

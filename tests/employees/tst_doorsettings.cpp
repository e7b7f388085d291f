/*
 * Checks DoorSettings against a fresh database for each test: load fills a DoorSettingsBoxes from
 * the DoorsNames_Tbl row and sets the application's default start time and hours, and save writes
 * the boxes back and reads the stored values into the boxes again. check and hoursValue are the
 * validation that save relies on. The boxes helper builds the input and doorSettingsRow reads the
 * stored row back. In that row the door comes first, the eight period values follow in positions 1
 * to 8, and the company comes last. failureOf gives the error code a call ended with, so refused
 * saves and missing rows can be compared by code.
 */
#include "core/AppState.h"
#include "employees/DoorSettings.h"
#include "tests/employees/EmployeeTestWorld.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

namespace {

// QStringList::value returns an empty string past the end of the list, so a short list leaves the
// later periods' boxes empty rather than failing; door and company are fixed so each save writes
// known names.
DoorSettingsBoxes boxes(const QStringList& starts, const QStringList& hours)
{
    DoorSettingsBoxes b;
    b.door = QStringLiteral("Front");
    b.company = QStringLiteral("Acme");
    for (int p = 0; p < DoorSettingsBoxes::Periods; ++p) {
        b.start[p] = starts.value(p);
        b.hours[p] = hours.value(p);
    }
    return b;
}

}

// The settings row of the door settings window.
class DoorSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    // Every test gets its own environment and new database, so the UPDATE and DELETE statements
    // below cannot leak into later tests.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
    }

    void cleanup() { env.reset(); }

    void loadFillsTheBoxesAndTheDefaults()
    {
        // Each column exercises one load path: a blank description, integer hours 9 against text
        // hours '4', an empty start, and NULL Saturday hours.
        Db().execute(QStringLiteral("UPDATE DoorsNames_Tbl SET DOOR_DESCRIPTION = '  ', MonThu_Start = '07:30', "
                                    "MonThu_Hours = 9, Fri_Start = '', Fri_Hours = '4', Sat_Hours = NULL"));
        appState().CompanyName = QStringLiteral("Acme");
        DoorSettingsBoxes b;
        // Saturday's hours are NULL in the row, so this marker shows whether load touched the box.
        b.hours[2] = QStringLiteral("kept");
        DoorSettings::load(Db(), b);
        QCOMPARE(b.door, QString());
        QCOMPARE(b.start[0], QStringLiteral("07:30"));
        QCOMPARE(b.hours[0], QStringLiteral("9"));
        // An empty stored start comes back as the "__:__" mask, not as an empty box.
        QCOMPARE(b.start[1], QStringLiteral("__:__"));
        QCOMPARE(b.hours[1], QStringLiteral("4"));
        QCOMPARE(b.hours[2], QStringLiteral("kept")); // no value: the box keeps what it had
        QCOMPARE(b.company, QStringLiteral("Acme"));
        // The defaults are taken from the Mon–Thu period, here 07:30 and 9.
        QCOMPARE(appState().DefaultStartTime, QStringLiteral("07:30"));
        QCOMPARE(appState().DefaultWorkHours, int16_t(9));
    }

    // With an empty Mon–Thu start, load shows the mask and leaves the previously set default of
    // 06:00 in place.
    void anEmptyStartTimeKeepsTheDefault()
    {
        Db().execute(QStringLiteral("UPDATE DoorsNames_Tbl SET MonThu_Start = ''"));
        appState().DefaultStartTime = QStringLiteral("06:00");
        DoorSettingsBoxes b;
        DoorSettings::load(Db(), b);
        QCOMPARE(b.start[0], QStringLiteral("__:__"));
        QCOMPARE(appState().DefaultStartTime, QStringLiteral("06:00"));
    }

    void saveCompletesTheLaterPeriods_data()
    {
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<QStringList>("stored"); // MonThu start, hours, Fri start, hours, Sat..., Sun...
        // Friday has a start but 0 hours, so it is stored with Mon–Thu's 9 hours; Saturday and
        // Sunday have no start and stay "" with hours 0.
        QTest::newRow("Friday takes the hours")
            << QStringList{"08:00", "08:00", "__:__", "__:__"} << QStringList{"9", "0", "0", "0"}
            << QStringList{"08:00", "9", "08:00", "9", "", "0", "", "0"};
        // Saturday has 5 hours but only the mask, so it is stored with Mon–Thu's 07:30 start.
        QTest::newRow("Saturday takes the start time")
            << QStringList{"07:30", "__:__", "__:__", "__:__"} << QStringList{"8", "0", "5", "0"}
            << QStringList{"07:30", "8", "", "0", "07:30", "5", "", "0"};
        // With no start typed anywhere, every start is stored as "" and the hours are stored as
        // typed.
        QTest::newRow("no start time to take")
            << QStringList{"__:__", "__:__", "__:__", "__:__"} << QStringList{"8", "0", "5", "0"}
            << QStringList{"", "8", "", "0", "", "5", "", "0"};
        // Friday has neither a start nor hours, so both are stored as "" instead of being
        // completed.
        QTest::newRow("an empty period stays empty")
            << QStringList{"08:00", "__:__", "__:__", "__:__"} << QStringList{"8", "0", "", "0"}
            << QStringList{"08:00", "8", "", "0", "", "", "", "0"};
        // " 24 " is stored as "24", and a period with its own start and hours keeps both.
        QTest::newRow("hours with blanks")
            << QStringList{"08:00", "09:00", "__:__", "__:__"} << QStringList{" 24 ", "3", "0", "0"}
            << QStringList{"08:00", "24", "09:00", "3", "", "0", "", "0"};
    }

    void saveCompletesTheLaterPeriods()
    {
        QFETCH(QStringList, starts);
        QFETCH(QStringList, hours);
        QFETCH(QStringList, stored);
        DoorSettingsBoxes b = boxes(starts, hours);
        DoorSettings::save(Db(), b);
        // Positions 1 to 8 of the row are the four periods' start and hours pairs, in the order of
        // the stored column.
        QCOMPARE(doorSettingsRow().mid(1, 8), stored);
        // The boxes show what was stored.
        for (int p = 0; p < DoorSettingsBoxes::Periods; ++p) {
            // An empty stored start is shown as the mask again, matching what load does.
            const QString start = stored.at(2 * p).isEmpty() ? QStringLiteral("__:__") : stored.at(2 * p);
            QCOMPARE(b.start[p], start);
            QCOMPARE(b.hours[p], stored.at(2 * p + 1));
        }
        // Save also updates the defaults from the stored Mon–Thu values, so they follow the
        // completed row, not the raw boxes.
        QCOMPARE(appState().DefaultStartTime, stored.at(0));
        QCOMPARE(appState().DefaultWorkHours, int16_t(stored.at(1).toInt()));
    }

    // Names with quotes go in as they are: every value is bound.
    void theNamesAreStoredAsTyped()
    {
        DoorSettingsBoxes b = boxes({"08:00", "__:__", "__:__", "__:__"}, {"8", "0", "0", "0"});
        b.door = QStringLiteral(" O'Hare gate ");
        b.company = QStringLiteral("Smith's \"Best\"; DROP TABLE tblOnline");
        DoorSettings::save(Db(), b);
        // Spaces around the door name are kept, and the quotes and semicolon in the company name
        // are stored literally.
        QCOMPARE(doorSettingsRow().first(), QStringLiteral(" O'Hare gate "));
        QCOMPARE(doorSettingsRow().last(), b.company);
        QCOMPARE(appState().CompanyName, b.company);
        // A door name of only blanks is replaced by "Door 1", both in the box and in the stored
        // row.
        b.door = QStringLiteral("   ");
        DoorSettings::save(Db(), b);
        QCOMPARE(b.door, QStringLiteral("Door 1"));
        QCOMPARE(doorSettingsRow().first(), QStringLiteral("Door 1"));
    }

    void hours_data()
    {
        QTest::addColumn<QString>("typed");
        // Whole numbers from 0 to 24 are taken, an empty box counts as 0 and a leading plus sign
        // is accepted; above 24, fractions, negatives and words are refused.
        QTest::addColumn<int>("hours"); // -1: refused
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("most") << "24" << 24;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("too many") << "30" << -1;
        QTest::newRow("fraction") << "7.5" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("letters") << "eight" << -1;
    }

    void hours()
    {
        QFETCH(QString, typed);
        QFETCH(int, hours);
        // value_or(-1) turns a refused entry, an empty optional, into the -1 that the table uses.
        QCOMPARE(int(DoorSettings::hoursValue(typed).value_or(-1)), hours);
    }

    // A box the save refuses stops it before anything is written.
    void refusedBoxesStoreNothing_data()
    {
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("period");
        // The box kinds are stored as ints so they can go in a test data column.
        const int time = int(DoorSettings::Problem::Box::StartTime);
        const int hrs = int(DoorSettings::Problem::Box::Hours);
        // A time with only the hours typed is refused, at period 0.
        QTest::newRow("half typed time") << QStringList{"08:__", "__:__", "__:__", "__:__"}
                                         << QStringList{"8", "0", "0", "0"} << time << 0;
        // The refusal names the period of the bad box, here Sunday at index 3.
        QTest::newRow("hours over 24") << QStringList{"08:00", "__:__", "__:__", "__:__"}
                                       << QStringList{"8", "0", "0", "30"} << hrs << 3;
        QTest::newRow("hours not a number")
            << QStringList{"08:00", "__:__", "__:__", "__:__"} << QStringList{"8", "x", "0", "0"} << hrs << 1;
    }

    void refusedBoxesStoreNothing()
    {
        QFETCH(QStringList, starts);
        QFETCH(QStringList, hours);
        QFETCH(int, box);
        QFETCH(int, period);
        // The row is read before the save so any partial write would show up in the comparison.
        const QStringList before = doorSettingsRow();
        DoorSettingsBoxes b = boxes(starts, hours);
        // A changed door name would reach the row if save wrote anything before refusing.
        b.door = QStringLiteral("Changed");
        const auto problem = DoorSettings::check(b);
        QVERIFY(problem);
        QCOMPARE(int(problem->box), box);
        QCOMPARE(problem->period, period);
        QVERIFY(failureOf([&] { DoorSettings::save(Db(), b); }) != 0);
        QCOMPARE(doorSettingsRow(), before);
    }

    void withoutTheRowNothingIsStored()
    {
        // Without the settings row, both load and save fail with NoCurrentRecord.
        Db().execute(QStringLiteral("DELETE FROM DoorsNames_Tbl"));
        DoorSettingsBoxes b = boxes({"08:00", "__:__", "__:__", "__:__"}, {"8", "0", "0", "0"});
        QCOMPARE(failureOf([&] { DoorSettings::load(Db(), b); }), Err::NoCurrentRecord);
        // A value that differs from any stored hours shows that the failed save did not touch the
        // defaults.
        appState().DefaultWorkHours = 3;
        QCOMPARE(failureOf([&] { DoorSettings::save(Db(), b); }), Err::NoCurrentRecord);
        QCOMPARE(appState().DefaultWorkHours, int16_t(3));
    }
};

// The tests run without a GUI; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_GUILESS_MAIN(DoorSettingsTest)
#include "tst_doorsettings.moc"

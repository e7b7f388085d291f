/*
 * Tests how the program opens its main database and loads and saves its settings, checking both
 * the global state and the message boxes recorded by the test environment. For each test,
 * including each data row, init gives a fresh environment and database file, and cleanup destroys
 * it. Most tests open the database first, then change tblIni through the sql helper, and then call
 * LoadIniSettings, so the load sees the edited row. Some tests edit the file through a separate
 * Database connection before anything opens it. Results are read from appState(), linkState(),
 * Db() and env->prompts.boxes.
 */
#include "core/AppState.h"
#include "core/IniSettings.h"
#include "core/MainDatabase.h"
#include "link/LinkState.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QtTest>

namespace {

// Runs the statement with positional parameters on the database held by Db(), so a test must call
// OpenMainDatabase before using it.
void sql(const QString& statement, const QVariantList& params = {})
{
    Db().execute(statement, params);
}

}

class SettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

    // The database is opened before the settings are loaded because the load reads the settings
    // table from that open database.
    void start()
    {
        OpenMainDatabase();
        LoadIniSettings();
    }

private slots:
    // QtTest calls this before every test and every data row, so no test sees another test's edits
    // to the database file.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->createDatabase();
    }

    void cleanup() { env.reset(); }

    void aFreshDatabaseStartsCleanly()
    {
        // These fields are set to non-default values first, so the checks below show that start
        // puts each of them back to its reset value.
        SetDoorMode(DoorModeNormal);
        linkState().RepeatGuard = 5;
        linkState().CurPacket.Action = 0x20;
        appState().CommOpened = true;
        start();
        const AppState& s = appState();
        QVERIFY(env->prompts.boxes.isEmpty());
        QVERIFY(s.Db && s.Db->isOpen());
        QCOMPARE(s.DbPath, env->file(QStringLiteral("GT430.mdb")));
        QCOMPARE(s.LanguageIndex, int16_t(0));
        QCOMPARE(s.CommPortIndex, int16_t(0));
        QCOMPARE(s.PasswordFilePath, env->file(QStringLiteral("setting.dat")));
        QCOMPARE(s.AdminPassword, QStringLiteral("vantu   "));
        QCOMPARE(s.PrintTopLines, uint8_t(2));
        QVERIFY(s.FooterText.startsWith(QChar(0xA9)));
        QCOMPARE(linkState().DoorMode, DoorModeNotKnown);
        QCOMPARE(linkState().RepeatGuard, uint8_t(0));
        QCOMPARE(linkState().CurPacket.Action, uint8_t(0));
        QVERIFY(!s.CommOpened);
    }

    // The rows show the accepted range: 11 and -2 load as 2, while -1, 1 and 10 are kept, so
    // values from -1 to 10 survive.
    void languageIndexOutOfRangeBecomesTwo_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("11") << 11 << 2;
        QTest::newRow("-2") << -2 << 2;
        QTest::newRow("-1") << -1 << -1;
        QTest::newRow("10") << 10 << 10;
        QTest::newRow("1") << 1 << 1;
    }

    void languageIndexOutOfRangeBecomesTwo()
    {
        QFETCH(int, stored);
        QFETCH(int, loaded);
        OpenMainDatabase();
        // The value is stored after opening and before loading, so LoadIniSettings reads this row
        // rather than the one the environment created.
        sql(QStringLiteral("UPDATE tblIni SET Ini_Language = ?"), {stored});
        LoadIniSettings();
        QCOMPARE(int(appState().LanguageIndex), loaded);
    }

    // A NULL column leaves its AppState field as it was, while the non-null columns in the same
    // row still overwrite theirs.
    void aSettingWithoutValueKeepsItsValue()
    {
        OpenMainDatabase();
        sql(QStringLiteral("UPDATE tblIni SET Ini_PictureFolder = NULL, Ini_CommPort = NULL, Ini_Language = 1, "
                           "Ini_DefaultPicture = '/pics/none.png'"));
        // These values are preset so the test can tell whether the load overwrote them.
        appState().PictureFolder = QStringLiteral("/kept");
        appState().CommPortIndex = 3;
        LoadIniSettings();
        QVERIFY(env->prompts.boxes.isEmpty());
        QCOMPARE(appState().PictureFolder, QStringLiteral("/kept"));
        QCOMPARE(appState().CommPortIndex, int16_t(3));
        QCOMPARE(appState().LanguageIndex, int16_t(1));
        QCOMPARE(appState().DefaultPictureFile, QStringLiteral("/pics/none.png"));
    }

    void anUnreadableSettingIsReportedAndThePasswordsStillLoad()
    {
        OpenMainDatabase();
        // Text in the integer language column makes the load fail partway, while the comm port
        // value of 4 is never applied.
        sql(QStringLiteral("UPDATE tblIni SET Ini_Language = 'two', Ini_CommPort = 4"));
        LoadIniSettings();
        QCOMPARE(env->prompts.boxes.size(), 1);
        // The box carries error number 973 followed by a carriage return and the type-mismatch
        // error 13.
        QCOMPARE(env->prompts.boxes.first().text, QStringLiteral("Funcion error#: 973\rType mismatch(13)"));
        QCOMPARE(appState().CommPortIndex, int16_t(0)); // the loading ended before it
        QCOMPARE(appState().AdminPassword, QStringLiteral("vantu   "));
    }

    // With no settings row, the load still reaches the passwords, and saving adds no row and shows
    // no box.
    void withoutASettingsRowThePasswordsStillLoad()
    {
        OpenMainDatabase();
        sql(QStringLiteral("DELETE FROM tblIni"));
        LoadIniSettings();
        QCOMPARE(appState().AdminPassword, QStringLiteral("vantu   "));
        appState().LanguageIndex = 1;
        SaveIniSettings();
        QCOMPARE(Db().openTable(QStringLiteral("tblIni")).recordCount(), 0);
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    // This is a round trip: after the save, the fields are cleared and zeroed, and the load must
    // restore every one of them.
    void savingAndLoadingGiveBackTheSettings()
    {
        start();
        AppState& s = appState();
        s.IniText0 = QStringLiteral("kept text");
        s.PictureFolder = QStringLiteral("/home/guard/pictures");
        s.DefaultPictureFile = QStringLiteral("/home/guard/pictures/none.png");
        s.LanguageIndex = 1;
        s.CommPortIndex = 2;
        // The spare column is changed directly in the table so the later check can show what the
        // save writes there.
        sql(QStringLiteral("UPDATE tblIni SET Ini_Spare = 99"));
        SaveIniSettings();
        s.IniText0.clear();
        s.PictureFolder.clear();
        s.DefaultPictureFile.clear();
        s.LanguageIndex = 0;
        s.CommPortIndex = 0;
        LoadIniSettings();
        QCOMPARE(s.IniText0, QStringLiteral("kept text"));
        QCOMPARE(s.PictureFolder, QStringLiteral("/home/guard/pictures"));
        QCOMPARE(s.DefaultPictureFile, QStringLiteral("/home/guard/pictures/none.png"));
        QCOMPARE(s.LanguageIndex, int16_t(1));
        QCOMPARE(s.CommPortIndex, int16_t(2));
        // Field 5 counts from zero and is the sixth column; it reads 0 after the save, although 99
        // was stored before it.
        QCOMPARE(Db().openTable(QStringLiteral("tblIni")).field(5).toInt16(), int16_t(0));
    }

    // Only the exact upper-case text NULL loads as an empty name; lower-case null is kept as text,
    // and a missing value also loads as empty.
    void theCompanyName_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("a name") << QVariant(QStringLiteral("Acme Ltd")) << "Acme Ltd";
        QTest::newRow("NULL text") << QVariant(QStringLiteral("NULL")) << "";
        QTest::newRow("null in lower case") << QVariant(QStringLiteral("null")) << "null";
        QTest::newRow("no value") << QVariant() << "";
    }

    void theCompanyName()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, loaded);
        {
            // The inner scope ends this connection's lifetime before OpenMainDatabase opens the
            // same file.
            auto db = Database::open(env->file(QStringLiteral("GT430.mdb")), {});
            db->execute(QStringLiteral("UPDATE DoorsNames_Tbl SET CompanyName = ?"), {stored});
        }
        OpenMainDatabase();
        // The company name comes from OpenMainDatabase alone; this test never calls
        // LoadIniSettings.
        QCOMPARE(appState().CompanyName, loaded);
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void anEmptyDoorTableIsReportedAfterTheDatabaseOpened()
    {
        {
            auto db = Database::open(env->file(QStringLiteral("GT430.mdb")), {});
            db->execute(QStringLiteral("DELETE FROM DoorsNames_Tbl"));
        }
        // With no door rows, opening reports error 2904 with error 3021, but the database stays
        // open and the company name stays empty.
        OpenMainDatabase();
        QCOMPARE(env->prompts.boxes.size(), 1);
        QCOMPARE(env->prompts.boxes.first().text, QStringLiteral("Funcion error#: 2904\rNo current record.(3021)"));
        QVERIFY(appState().Db && appState().Db->isOpen());
        QVERIFY(appState().CompanyName.isEmpty());
    }

    void aMissingDatabaseIsReportedAndTheProgramEnds()
    {
        QVERIFY(QFile::remove(env->file(QStringLiteral("GT430.mdb"))));
        // The status stays 0 unless ProgramEnded is caught, so the comparison below fails if
        // opening returns normally.
        int status = 0;
        try {
            OpenMainDatabase();
        } catch (const ProgramEnded& end) {
            status = end.status;
        }
        QCOMPARE(status, ExitStatus::NoDatabase);
        QVERIFY(!QFile::exists(env->file(QStringLiteral("GT430.mdb")))); // no empty file made in its place
        QCOMPARE(env->prompts.boxes.size(), 2);
        const RecordingPrompts::Box& first = env->prompts.boxes.first();
        // The first box is a warning with error 2904 that ends with error 3024; the second box
        // names the missing path.
        QVERIFY(first.text.startsWith(QStringLiteral("Funcion error#: 2904\r")));
        QVERIFY(first.text.endsWith(QStringLiteral("(3024)")));
        QCOMPARE(first.title, QStringLiteral("Warning"));
        QCOMPARE(env->prompts.boxes.last().text,
                 QStringLiteral("GT-430 cannot work without its database and ends now:\r") +
                     env->file(QStringLiteral("GT430.mdb")));
    }

    // A file that opens but lacks tables gets them, and a table it lacked gets
    // the rows a new database has; a table it had keeps what it holds.
    void aFileWithoutTheTablesGetsTheRowsOfANewDatabase_data()
    {
        // An empty file (0 bytes) is no database: the start refuses it (tst_startup).
        QTest::addColumn<QString>("setup"); // SQL run on the file before the start
        // The number of tblIni rows expected after the start.
        QTest::addColumn<int>("settingsRows");
        QTest::addColumn<int>("language");
        // The file has only an unrelated table, so tblIni is added with the single row of a new
        // database and the language loads as 0.
        QTest::newRow("another table only") << "CREATE TABLE notes (n TEXT)" << 1 << 0;
        // The existing row is kept, and its fourth column supplies language 1, although the column
        // is named d.
        QTest::newRow("settings row kept")
            << "CREATE TABLE tblIni (a TEXT, b TEXT, c TEXT, d INTEGER, e INTEGER, f INTEGER);"
               "INSERT INTO tblIni VALUES ('', '', '', 1, 0, 0)"
            << 1 << 1;
        // An existing empty table stays empty, so no row is added and the language keeps 0.
        QTest::newRow("empty settings table kept empty")
            << "CREATE TABLE tblIni (a TEXT, b TEXT, c TEXT, d INTEGER, e INTEGER, f INTEGER)" << 0 << 0;
    }

    void aFileWithoutTheTablesGetsTheRowsOfANewDatabase()
    {
        QFETCH(QString, setup);
        QFETCH(int, settingsRows);
        QFETCH(int, language);
        const QString path = env->file(QStringLiteral("GT430.mdb"));
        // The database is replaced by a 0-byte file, and the setup SQL then runs on it before the
        // start.
        QVERIFY(QFile::remove(path));
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        if (!setup.isEmpty()) {
            auto db = Database::open(path, {});
            // Each statement separated by a semicolon runs in its own execute call.
            for (const QString& statement : setup.split(QLatin1Char(';')))
                db->execute(statement);
        }
        start();
        QVERIFY(env->prompts.boxes.isEmpty());
        QVERIFY(appState().Db && appState().Db->isOpen());
        QCOMPARE(Db().openTable(QStringLiteral("tblIni")).recordCount(), settingsRows);
        QCOMPARE(appState().LanguageIndex, int16_t(language));
        // No row creates a door table, so the start adds it with its one default row: Door 1
        // starting at 08:00.
        Recordset doors = Db().openTable(QStringLiteral("DoorsNames_Tbl"));
        QCOMPARE(doors.recordCount(), 1);
        QCOMPARE(doors.field(1).toText(), QStringLiteral("Door 1"));
        QCOMPARE(doors.field(2).toText(), QStringLiteral("08:00"));
    }

    // An older file keeps its settings and door data, comm port 5 and Old Co, and gains an empty
    // tblEmployees table.
    void anOlderFileGainsTheMissingTables()
    {
        QVERIFY(QFile::remove(env->file(QStringLiteral("GT430.mdb"))));
        {
            auto old = Database::create(env->file(QStringLiteral("GT430.mdb")), {});
            old->execute(QStringLiteral("CREATE TABLE tblIni (Ini_Text0 TEXT, Ini_PictureFolder TEXT, "
                                        "Ini_DefaultPicture TEXT, Ini_Language INTEGER, Ini_CommPort INTEGER, "
                                        "Ini_Spare INTEGER)"));
            old->execute(QStringLiteral("INSERT INTO tblIni VALUES ('x', '', '', 1, 5, 0)"));
            old->execute(QStringLiteral("CREATE TABLE DoorsNames_Tbl (Door_ID INTEGER, DOOR_DESCRIPTION TEXT, "
                                        "MonThu_Start TEXT, MonThu_Hours INTEGER, Fri_Start TEXT, Fri_Hours TEXT, "
                                        "Sat_Start TEXT, Sat_Hours TEXT, Sun_Start TEXT, Sun_Hours TEXT, "
                                        "CompanyName TEXT)"));
            old->execute(QStringLiteral("INSERT INTO DoorsNames_Tbl (Door_ID, CompanyName) VALUES (1, 'Old Co')"));
        }
        start();
        QVERIFY(env->prompts.boxes.isEmpty());
        QCOMPARE(appState().CommPortIndex, int16_t(5));
        QCOMPARE(appState().CompanyName, QStringLiteral("Old Co"));
        QCOMPARE(Db().openTable(QStringLiteral("tblEmployees")).recordCount(), 0);
    }
};

// Runs the tests without a GUI application object; the .moc include that follows is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"

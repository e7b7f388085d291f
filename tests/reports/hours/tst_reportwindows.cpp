/*
 * Tests how the report filter window launches the working hours, late hours and total hours
 * windows against a small fixture database. It covers the preview, the text file and the print,
 * and the notices for a filter without matches, cancelled dialogs, a failed save, a failed fill
 * and a missing start time. Each test gets a fresh environment in init and drops it in cleanup, so
 * no window, prompt or file carries over. The fixture helpers drive the filter window, and env
 * records the modal windows, boxes and dialogs that the checks read afterwards.
 */
#include "core/AppState.h"
#include "core/ReportKind.h"
#include "employees/DoorSettings.h"
#include "employees/frmProgramming.h"
#include "platform/BusyPointer.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/TimeBox.h"
#include "reports/framework/frmEmpReport.h"
#include "reports/hours/frmLateHours.h"
#include "reports/hours/frmTotalHours.h"
#include "reports/hours/frmWorkingHours.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ReportWindows.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace ReportFixture;

namespace {

// An ISO date equal to the test clock's day; it is both the events' date and the Date value
// expected back from tblLateReport.
const QString Monday = QStringLiteral("2026-03-02");

}

// Today is Monday 2 March 2026 (the test clock); the filters run from 23 February.
class ReportWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

private slots:
    void init()
    {
        // A fresh database and recorders for each test, so prompts and modal windows counted in
        // one test never reach the next.
        env = reportWindowsEnvironment();
        // Employee 7's two events, at 08:10 and 16:00 on Monday, give the 7:50 worked and the 0:10
        // late that the tests below expect.
        addEvent(7, Monday, QStringLiteral("08:10:00"), 1);
        addEvent(7, Monday, QStringLiteral("16:00:00"), 2);
    }
    // Dropping the environment between tests closes what the previous test opened.
    void cleanup() { env.reset(); }

    void thePreviewShowsTheRowsInTheGrid()
    {
        // The lambda runs while the preview is shown; afterwards the test checks what remains once
        // it has closed.
        previewAndLook<frmWorkingHours>(*env, filterFor(ReportKinds::HoursDetails), [](frmWorkingHours& window) {
            const QAbstractItemModel* model = window.MSFlexGrid1->model();
            // Two rows: the Monday row and its Total row.
            QCOMPARE(model->rowCount(), 2);
            QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
            QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Sub Total"));
            // Column 5 is hidden and Sub Total beside it is shown.
            QVERIFY(window.MSFlexGrid1->isColumnHidden(5));
            QVERIFY(!window.MSFlexGrid1->isColumnHidden(4));
            QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("2 Mar 2026"));
            QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Total"));
            // 16:00 minus 08:10 is 7:50; the hours are padded with a leading space to two places.
            QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral(" 7:50"));
            QVERIFY(window.isEnabled());
        });
        // Only the one report window was shown modally, and after it closed its instance no longer
        // exists and the busy pointer is gone.
        QCOMPARE(env->modalWindows, QStringList{QStringLiteral("frmWorkingHours")});
        QVERIFY(!FormInstance<frmWorkingHours>::exists());
        QVERIFY(!busyPointerShown());
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void aFilterWithoutEventsGivesOnlyTheNotice_data()
    {
        // Each kind that finds nothing shows the same notice; the buttons value it carries differs
        // for details.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::newRow("on-line events") << ReportKinds::OnLine << 4;
        QTest::newRow("absence") << ReportKinds::Absence << 4;
        QTest::newRow("details") << ReportKinds::HoursDetails << 1;
        QTest::newRow("incomplete hours") << ReportKinds::IncompleteHours << 4;
        QTest::newRow("late") << ReportKinds::LateArrival << 4;
        // Its rows are the refused passages of the days, which hold none.
        QTest::newRow("unauthorized access") << ReportKinds::Unauthorized << 4;
        QTest::newRow("totals") << ReportKinds::HoursTotal << 4;
    }

    void aFilterWithoutEventsGivesOnlyTheNotice()
    {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        // A start time and work hours are set so that kinds needing a schedule, such as the late
        // report, reach their fill instead of asking for a start time.
        appState().DefaultStartTime = QStringLiteral("08:00");
        appState().DefaultWorkHours = 8;
        frmEmpReport& filter = filterFor(kind);
        // From employee 20 leaves out employee 7, the only one with events, so every kind finds
        // nothing.
        filter.txtFromEmp->setText(QStringLiteral("20"));
        const QString path = env->file(QStringLiteral("none.txt"));
        // A path is answered in advance so that a save which did reach its dialog would write
        // here; the check below proves no file appears.
        env->saveDialogs.answer(path);
        // Preview, save and print each give one notice, hence the three identical texts.
        previewSaveAndPrint(filter);
        QCOMPARE(env->prompts.texts(), QStringList(3, QStringLiteral("No Match With This Filters")));
        for (const auto& box : env->prompts.boxes) {
            QCOMPARE(box.title, QStringLiteral("GT-430"));
            QCOMPARE(box.buttons, buttons);
        }
        QCOMPARE(broughtUp(*env), QStringList());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!busyPointerShown());
    }

    // Save and print on a shown preview keep to the rows on the screen.
    void theShownPreviewIsSavedAsItIs()
    {
        // The hook adds a 27 Feb event while the preview is up, so a later refill would show one
        // more row than the screen.
        const ShownPreviewRun run = saveAndPrintThePreview(*env, filterFor(ReportKinds::HoursDetails), [] {
            addEvent(7, QStringLiteral("2026-02-27"), QStringLiteral("09:00:00"), 1);
        });
        QCOMPARE(env->modalWindows, QStringList{QStringLiteral("frmWorkingHours")});
        // The 2 counts the preview's two rows; the refill from the filter below, which includes
        // the added event, makes it 3.
        QCOMPARE(run.savedOnThePreview.count('\n'), 3 + 2);
        QCOMPARE(run.printedOnThePreview.documentsEnded, 1);
        QVERIFY(run.printedOnThePreview.drawnBesideTheWindow);
        // The printed page keeps to the screen, so the added day is missing from it.
        QVERIFY(!run.printedOnThePreview.textsOnPage(1).contains(QStringLiteral("27 Feb 2026")));
        QCOMPARE(env->prompts.texts(), QStringList(2, QStringLiteral("save file successful")));
        QCOMPARE(env->prompts.boxes.first().buttons, 1);
        // Called from the filter window, save fills the table again first.
        QCOMPARE(run.savedFromTheFilter.count('\n'), 3 + 3);
        // The save dialog offers text files first, with TXT appended when no suffix is typed.
        QCOMPARE(env->saveDialogs.shown.first().filter, QStringLiteral("Text files (*.TXT);;All files (*.*)"));
        QCOMPARE(env->saveDialogs.shown.first().defaultSuffix, QStringLiteral("TXT"));
    }

    void cancellingTheDialogsLeavesEverythingAsItWas()
    {
        // With both dialogs cancelled, neither operation shows a notice, and each dialog is shown
        // exactly once.
        frmEmpReport& filter = filterFor(ReportKinds::HoursTotal);
        env->saveDialogs.answerCancel();
        env->printDialogs.answerCancel();
        filter.SaveReport();
        filter.PrintReport();
        QVERIFY(env->prompts.boxes.isEmpty());
        QCOMPARE(env->saveDialogs.shown.size(), 1);
        QCOMPARE(env->printDialogs.flagsShown, QList<int>{2368});
        QVERIFY(!busyPointerShown());
    }

    // A save that fails says so, and not that it succeeded.
    void aFailedSaveIsReportedAndNotCalledSuccessful()
    {
        frmEmpReport& filter = filterFor(ReportKinds::LateArrival);
        appState().DefaultStartTime = QStringLiteral("08:00");
        // A folder that does not exist makes the write fail, which must be the only box shown.
        env->saveDialogs.answer(env->file(QStringLiteral("no/such/folder/late.txt")));
        filter.SaveReport();
        QCOMPARE(env->prompts.boxes.size(), 1);
        QVERIFY(env->prompts.boxes.first().text.startsWith(QStringLiteral("Funcion error#: 904\r")));
        QVERIFY(!env->prompts.texts().contains(QStringLiteral("save file successful")));
    }

    // A fill that fails ends the operation: nothing stale is shown, saved or printed.
    void aFailedFillEndsTheOperation()
    {
        // The hook adds an event whose time is not a time, so every fill after the first save
        // fails.
        const QStringList before = saveThenFailTheFill(*env, filterFor(ReportKinds::HoursTotal),
                                                       [] { addEvent(7, Monday, QStringLiteral("not a time"), 2); });
        QCOMPARE(before, QStringList{QStringLiteral("save file successful")});
        // Preview, save and print each fail the fill and each show the error, and no stale rows
        // are kept from the successful save.
        QCOMPARE(boxHeads(env->prompts), QStringList(3, QStringLiteral("Funcion error#: 1012\r")));
        QCOMPARE(broughtUp(*env), QStringList{QStringLiteral("save dialog")});
        QVERIFY(!busyPointerShown());
    }

    void withoutAStartTimeTheLateReportSendsTheUserToTheDoorSettings()
    {
        // With no default start time and no stored MonThu_Start, the late report has no schedule
        // to compare against.
        appState().DefaultStartTime.clear();
        Db().execute(QStringLiteral("UPDATE DoorsNames_Tbl SET MonThu_Start = ''"));
        previewSaveAndPrint(filterFor(ReportKinds::LateArrival));
        QCOMPARE(env->prompts.texts(), QStringList(3, QStringLiteral("Please Enter Start Time")));
        QCOMPARE(env->prompts.boxes.first().title, QStringLiteral("GT-430"));
        // Each launch stops at the prompt and sends the user to the first start time box of the
        // door settings window.
        QCOMPARE(doorSettingsFieldShown(), FormInstance<frmProgramming>::get().txtTime[0]);
        // Nothing is written to the work table and no report window is brought up.
        QCOMPARE(count(QStringLiteral("tblHoursReport")), 0);
        QCOMPARE(broughtUp(*env), QStringList());
    }

    void theLateReportPreviewsOnlyTheLate()
    {
        appState().DefaultStartTime = QStringLiteral("08:00");
        // Ann arrives at 07:50, before 08:00, so she gives no row; only employee 7's 08:10 arrival
        // counts, 10 minutes late.
        addEmployee(8, QStringLiteral("Ann"), QStringLiteral("Lee"));
        addEvent(8, Monday, QStringLiteral("07:50:00"), 1);
        previewAndLook<frmLateHours>(*env, filterFor(ReportKinds::LateArrival), [](frmLateHours& window) {
            const QAbstractItemModel* model = window.MSFlexGrid1->model();
            QCOMPARE(model->rowCount(), 2);
            QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral(" 0:10"));
            QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("Total"));
            QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Start Schedule"));
            // All of these columns are hidden, leaving the date, schedule and late minutes
            // visible.
            for (int c : {0, 1, 7, 8, 9, 10, 11})
                QVERIFY(window.MSFlexGrid1->isColumnHidden(c));
        });
        QCOMPARE(env->modalWindows, QStringList{QStringLiteral("frmLateHours")});
    }

    // What the window's thread changes while a report fills beside it (here
    // while the fill pauses between the working hours and the late days) is
    // the next fill's: the door settings stored, the language switched.
    void aFillKeepsWhatItStartedWith_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<QStringList>>("next");
        // clang-format off
        QTest::newRow("the door settings stored") << "door settings" << QList<QStringList>{{Monday, "07:00", " 1:10"}, {"Total", "<null>", " 1:10"}};
        // In German the next fill labels its total row Summe; the times stay as in the first fill.
        QTest::newRow("the language switched") << "language" << QList<QStringList>{{Monday, "08:00", " 0:10"}, {"Summe", "<null>", " 0:10"}};
        // clang-format on
    }

    void aFillKeepsWhatItStartedWith()
    {
        QFETCH(QString, change);
        QFETCH(QList<QStringList>, next);
        appState().DefaultStartTime = QStringLiteral("08:00");
        // With every group start time empty, the late report takes the start from the default or
        // the stored door settings that the hook changes.
        setGroupStartTimes(QString(), QString(), QString(), QString());
        // The hook runs inside the first fill's pause and then clears itself, which the check
        // after the first preview confirms.
        env->clock.duringWait = [&] {
            if (change == QLatin1String("language")) {
                TestEnvironment::useGerman();
                return;
            }
            DoorSettingsBoxes boxes;
            boxes.start[0] = QStringLiteral("07:00");
            DoorSettings::save(Db(), boxes);
        };
        const QString lateRows =
            QStringLiteral("SELECT Date, StartTimeNeed, LateMinute FROM tblLateReport ORDER BY AutoNumber");
        frmEmpReport& filter = filterFor(ReportKinds::LateArrival);
        previewAndLook<frmLateHours>(*env, filter, [](frmLateHours&) {});
        QVERIFY(!env->clock.duringWait);
        // The first fill still shows 08:00 and Total, the values it started with, whatever the
        // hook changed mid-fill.
        QCOMPARE(rows(lateRows), (QList<QStringList>{{Monday, "08:00", " 0:10"}, {"Total", "<null>", " 0:10"}}));
        previewAndLook<frmLateHours>(*env, filter, [](frmLateHours&) {});
        // The second fill picks up the change.
        QCOMPARE(rows(lateRows), next);
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void theWindowsSpeakTheChosenLanguage()
    {
        TestEnvironment::useGerman();
        frmEmpReport& filter = filterFor(ReportKinds::HoursTotal);
        // The filter window and the totals window both switch their titles, headers and Total
        // label to German.
        QCOMPARE(filter.windowTitle(), QStringLiteral("Berichte"));
        previewAndLook<frmTotalHours>(*env, filter, [](frmTotalHours& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("Arbeitszeit - Summenbericht"));
            QCOMPARE(window.MSFlexGrid1->model()->headerData(2, Qt::Horizontal).toString(),
                     QStringLiteral("Ist-Stunden"));
            QCOMPARE(window.MSFlexGrid1->model()->index(1, 1).data().toString(), QStringLiteral("Summe"));
        });
        QCOMPARE(env->modalWindows.size(), 1);
    }
};

// Builds the Qt Test entry point that runs every private slot, with init and cleanup around each.
QTEST_MAIN(ReportWindowsTest)
#include "tst_reportwindows.moc"

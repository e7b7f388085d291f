/*
 * For each of three windows, sets up a fresh database logged in as administrator and fetches that
 * window's date field. For every locale it then sets and reads back 26 dates: the row's two bounds
 * and the first and last day of each month of the row's year. A date counts as unread when the
 * shown text is empty or takeTyped gives another date. Every miss is gathered as locale name and
 * text, so one failure lists them all.
 */
#include "core/AppState.h"
#include "employees/EmployeeHandOver.h"
#include "employees/frmDetails.h"
#include "employees/frmHoliday.h"
#include "platform/forms/DateField.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/NullableDateEdit.h"
#include "reports/framework/frmEmpReport.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QtTest>

// A date field reads back every date it shows, in every locale Qt knows: the
// first and last day of each month, and the first and last day the field takes.
class DateFieldsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

    // The editor is opened for a new employee with an empty hand-over; any name other than the
    // first two gives the holiday window.
    DateField* field(const QString& window)
    {
        if (window == QLatin1String("employee editor")) {
            employeeHandOver() = EmployeeHandOver{};
            employeeHandOver().NewEmployee = true;
            return FormInstance<frmDetails>::get().txtBirthDate->dateEdit();
        }
        if (window == QLatin1String("report filter"))
            return FormInstance<frmEmpReport>::get().MaskToDate;
        return FormInstance<frmHoliday>::get().dtpHoliday;
    }

private slots:
    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        env->createDatabase();
        env->logInAsAdministrator();
    }

    void cleanup() { env.reset(); }

    void everyLocaleReadsBackWhatItShows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("year"); // of the months' days
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("employee editor") << "employee editor" << 2026 << QDate(1, 1, 1) << QDate(9999, 12, 31);
        QTest::newRow("report filter") << "report filter" << 2026 << QDate(1752, 9, 14) << QDate(9999, 12, 31);
        // The holiday field is bounded to the year 2000, so its months are taken from that year.
        QTest::newRow("holiday") << "holiday" << 2000 << QDate(2000, 1, 1) << QDate(2000, 12, 31);
    }

    void everyLocaleReadsBackWhatItShows()
    {
        QFETCH(QString, window);
        QFETCH(int, year);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        DateField* shown = field(window);
        QList<QDate> dates{first, last};
        for (int month = 1; month <= 12; ++month)
            dates << QDate(year, month, 1) << QDate(year, month, 1).addMonths(1).addDays(-1);
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // Guards against a locale list too short to test many locales.
        QVERIFY(locales.size() > 1);
        QStringList unread;
        for (const QLocale& locale : locales) {
            shown->setLocale(locale);
            for (const QDate& date : dates) {
                shown->setDate(date);
                const QString text = shown->text();
                const TypedDate read = shown->takeTyped();
                if (text.isEmpty() || read.date != date)
                    unread << locale.name() + QStringLiteral(": ") + text;
            }
        }
        QCOMPARE(unread, QStringList());
    }
};

QTEST_MAIN(DateFieldsTest)
#include "tst_datefields.moc"

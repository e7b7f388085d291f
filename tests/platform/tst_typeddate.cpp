/*
 * Data-driven Qt Test cases for reading typed dates. `readTypedDate` reads a whole date in the
 * locale's order against a reference year of 2026. `readTypedDayMonth` reads a day and month
 * against the year 2000, and `monthOfName` turns a name into a month number. Each `_data` slot
 * adds rows of locale name, typed text and expected result, and the slot of the same name without
 * `_data` fetches each row, builds a `QLocale` from the name and compares. An invalid expected
 * `QDate` stands for a text that must be read as `Kind::Invalid`.
 */
#include "platform/text/TypedDate.h"

#include <QtTest>

// Registers `TypedDate::Kind` with Qt's meta-type system so that values of it can be held in a
// `QVariant`.
Q_DECLARE_METATYPE(TypedDate::Kind)

// What a person types into a date field, read as a whole in the order of the
// locale. The year is 2026.
class TypedDateTest : public QObject {
    Q_OBJECT

private slots:
    void dates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        // A default-constructed `QDate` is invalid, so `dates()` then expects `Kind::Invalid` and
        // an invalid `read.date`.
        QTest::addColumn<QDate>("date"); // invalid: no date
        const QDate no;
        // clang-format off
        QTest::newRow("en_US") << "en_US" << "07/04/1976" << QDate(1976, 7, 4);
        QTest::newRow("en_US one digit each") << "en_US" << "7/4/1976" << QDate(1976, 7, 4);
        QTest::newRow("en_US run together") << "en_US" << "07041976" << QDate(1976, 7, 4);
        // Two digits each for month, day and year in en_US order; with 2026 as reference year, 76
        // becomes 1976.
        QTest::newRow("en_US six digits") << "en_US" << "070476" << QDate(1976, 7, 4);
        QTest::newRow("en_US other separators") << "en_US" << " 7-4.1976 " << QDate(1976, 7, 4);
        // 2000 is a leap year, so 29 February exists; in 2001 (next row) it does not.
        QTest::newRow("en_US 29 February 2000") << "en_US" << "02/29/00" << QDate(2000, 2, 29);
        QTest::newRow("en_US 29 February 2001") << "en_US" << "02/29/01" << no;
        QTest::newRow("en_US month 13") << "en_US" << "13/1/2020" << no;
        QTest::newRow("en_US day 0") << "en_US" << "1/0/2020" << no;
        QTest::newRow("en_US three year digits") << "en_US" << "7/4/197" << no;
        QTest::newRow("en_US five year digits") << "en_US" << "7/4/19761" << no;
        QTest::newRow("en_US three-digit day") << "en_US" << "7/004/1976" << no;
        // A new date typed after the old one leaves five parts, which is no date.
        QTest::newRow("en_US typed into the old date") << "en_US" << "07/04/1976/17/1980" << no;
        QTest::newRow("en_US two parts") << "en_US" << "7/4" << no;
        // Seven digits cannot be split into two-digit month and day plus a two- or four-digit
        // year.
        QTest::newRow("en_US seven digits") << "en_US" << "0704197" << no;
        QTest::newRow("en_US month by name") << "en_US" << "Jul 4 1976" << QDate(1976, 7, 4);
        QTest::newRow("en_US month by name in the middle") << "en_US" << "4 July 1976" << QDate(1976, 7, 4);
        QTest::newRow("en_US two names") << "en_US" << "Jul Jun 1976" << no;
        QTest::newRow("en_US a name for no month") << "en_US" << "Jux 4 1976" << no;
        QTest::newRow("de_DE") << "de_DE" << "15.06.2018" << QDate(2018, 6, 15);
        // Two-digit years fall in the hundred years ending at the reference year: 85 gives 1985.
        QTest::newRow("de_DE two year digits") << "de_DE" << "1.2.85" << QDate(1985, 2, 1);
        // 26 equals the reference year 2026, so it stays in this century.
        QTest::newRow("de_DE this year's digits") << "de_DE" << "1.2.26" << QDate(2026, 2, 1);
        // 27 would give 2027, past the reference year 2026, so it becomes 1927.
        QTest::newRow("de_DE next year's digits") << "de_DE" << "1.2.27" << QDate(1927, 2, 1);
        // Eight digits split day, month, year in de_DE order: 20 | 07 | 2017.
        QTest::newRow("de_DE eight digits") << "de_DE" << "20072017" << QDate(2017, 7, 20);
        QTest::newRow("de_DE 31 February") << "de_DE" << "31.02.2018" << no;
        QTest::newRow("de_DE 31 June") << "de_DE" << "31.06.2018" << no;
        QTest::newRow("de_DE month by name") << "de_DE" << "15. Juni 2018" << QDate(2018, 6, 15);
        // A name between digits splits the text with no separator: 15 | Dez | 2018.
        QTest::newRow("de_DE month by name, run together") << "de_DE" << "15Dez2018" << QDate(2018, 12, 15);
        // Without a separator between the two dates the year part is 201717, six digits, so
        // nothing valid remains.
        QTest::newRow("de_DE inserted before the old date") << "de_DE" << "20.07.201717.05.1980" << no;
        QTest::newRow("fr_FR") << "fr_FR" << "04/07/1976" << QDate(1976, 7, 4);
        QTest::newRow("fr_FR month by name") << "fr_FR" << "4 juil. 1976" << QDate(1976, 7, 4);
        QTest::newRow("C") << "C" << "4 Jul 1976" << QDate(1976, 7, 4);
        QTest::newRow("C numbers") << "C" << "4 7 1976" << QDate(1976, 7, 4);
        QTest::newRow("C run together") << "C" << "04071976" << QDate(1976, 7, 4);
        QTest::newRow("C name first") << "C" << "Jul 4 1976" << QDate(1976, 7, 4);
        // Year 0 is rejected even with a valid day and month.
        QTest::newRow("C year 0000") << "C" << "1 1 0000" << no;
        QTest::newRow("sv_SE year first") << "sv_SE" << "1976-07-04" << QDate(1976, 7, 4);
        // Six digits in year-month-day order: 76 | 07 | 04.
        QTest::newRow("sv_SE year first, run together") << "sv_SE" << "760704" << QDate(1976, 7, 4);
        // The word the locale writes after its dates is allowed, but not required (next row); any
        // other word fails (the row after).
        QTest::newRow("bg_BG as shown, with its word") << "bg_BG" << "2.03.2026 г." << QDate(2026, 3, 2);
        QTest::newRow("bg_BG without its word") << "bg_BG" << "2.03.2026" << QDate(2026, 3, 2);
        QTest::newRow("bg_BG another word") << "bg_BG" << "2.03.2026 д." << no;
        // Each of these digits lies outside the 16-bit range, so in a UTF-16 `QString` it takes
        // two code units and must be read as one character.
        QTest::newRow("ccp_BD digits beyond 16 bits") << "ccp_BD" << "𑄸/𑄹/𑄸𑄶𑄸𑄼" << QDate(2026, 3, 2);
        // The locale's own digits, with the marks it writes beside the separators, read as
        // ordinary numbers.
        QTest::newRow("ar_EG Arabic-Indic digits") << "ar_EG" << "٢‏/٣‏/٢٠٢٦" << QDate(2026, 3, 2);
        // A beginning that fits only one month name is enough: Marc gives March.
        QTest::newRow("en_US the start of a name") << "en_US" << "Marc 4 1976" << QDate(1976, 3, 4);
        // clang-format on
    }

    void dates()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // Every row is read against the reference year 2026.
        const TypedDate read = readTypedDate(typed, QLocale(locale), 2026);
        // The expected kind follows from the expected date: valid means `Kind::Date`, invalid
        // means `Kind::Invalid`.
        QCOMPARE(read.kind, date.isValid() ? TypedDate::Kind::Date : TypedDate::Kind::Invalid);
        // For rejected text this also requires the returned date to be invalid.
        QCOMPARE(read.date, date);
    }

    // Blanks are nothing typed; separators alone are text that is no date.
    void nothingTyped()
    {
        // A null string and blanks are both `Empty`; separators with no digits (next but one)
        // count as typed text and give `Invalid`.
        QCOMPARE(readTypedDate(QString(), QLocale::c(), 2026).kind, TypedDate::Kind::Empty);
        QCOMPARE(readTypedDate(QStringLiteral("  "), QLocale::c(), 2026).kind, TypedDate::Kind::Empty);
        QCOMPARE(readTypedDate(QStringLiteral("//"), QLocale::c(), 2026).kind, TypedDate::Kind::Invalid);
        // The day-month reader treats blanks the same way.
        QCOMPARE(readTypedDayMonth(QStringLiteral(" "), QLocale::c(), 2000).kind, TypedDate::Kind::Empty);
    }

    // A yearly day: the day first, the month as a number or by its name.
    void daysOfTheYear_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate no;
        // clang-format off
        QTest::newRow("de_DE abbreviation without its full stop") << "de_DE" << "25 Dez" << QDate(2000, 12, 25);
        QTest::newRow("de_DE abbreviation with its full stop") << "de_DE" << "25 Dez." << QDate(2000, 12, 25);
        QTest::newRow("de_DE as shown") << "de_DE" << "25. Dez." << QDate(2000, 12, 25);
        QTest::newRow("de_DE full name") << "de_DE" << "25 Dezember" << QDate(2000, 12, 25);
        QTest::newRow("de_DE lower case") << "de_DE" << "1 märz" << QDate(2000, 3, 1);
        QTest::newRow("de_DE start of a name") << "de_DE" << "3 Sep" << QDate(2000, 9, 3);
        QTest::newRow("de_DE name first") << "de_DE" << "Dez 25" << QDate(2000, 12, 25);
        // The trailing full stop after the month number is accepted.
        QTest::newRow("de_DE numbers") << "de_DE" << "25.12." << QDate(2000, 12, 25);
        // Four digits split into day and month: 25 | 12.
        QTest::newRow("de_DE four digits") << "de_DE" << "2512" << QDate(2000, 12, 25);
        // Valid only because the year passed in is 2000, a leap year.
        QTest::newRow("de_DE 29 February") << "de_DE" << "29.2" << QDate(2000, 2, 29);
        // November has 30 days, so day 31 fails even though the name matches.
        QTest::newRow("de_DE 31 November") << "de_DE" << "31 Nov" << no;
        QTest::newRow("de_DE no such month") << "de_DE" << "25 Dex" << no;
        // Only the locale's own names count; the English abbreviation is not German.
        QTest::newRow("de_DE an English name") << "de_DE" << "25 Dec" << no;
        QTest::newRow("de_DE two names") << "de_DE" << "Mai Dez" << no;
        // A year is not accepted where only a day and month are read.
        QTest::newRow("de_DE a year too") << "de_DE" << "25.12.2000" << no;
        // Three digits cannot be split into a two-digit day and month.
        QTest::newRow("de_DE three digits") << "de_DE" << "251" << no;
        QTest::newRow("en_US") << "en_US" << "25 Dec" << QDate(2000, 12, 25);
        // en_US puts the month first, so 13 is read as a month and fails.
        QTest::newRow("en_US month 13") << "en_US" << "12/13" << no;
        QTest::newRow("C") << "C" << "04 Jul" << QDate(2000, 7, 4);
        QTest::newRow("ja_JP as shown") << "ja_JP" << "02 3月" << QDate(2000, 3, 2);
        // The number before the month sign is read whole, so 11 does not match January's 1.
        QTest::newRow("ja_JP November, not January") << "ja_JP" << "05 11月" << QDate(2000, 11, 5);
        QTest::newRow("ja_JP two months") << "ja_JP" << "3月 11月" << no;
        QTest::newRow("ko_KR as shown") << "ko_KR" << "31 12월" << QDate(2000, 12, 31);
        QTest::newRow("ca_ES as shown") << "ca_ES" << "01 de gen." << QDate(2000, 1, 1);
        QTest::newRow("ca_ES the name alone") << "ca_ES" << "1 gen" << QDate(2000, 1, 1);
        QTest::newRow("th_TH as shown") << "th_TH" << "15 มี.ค." << QDate(2000, 3, 15);
        QTest::newRow("vi_VN as shown") << "vi_VN" << "31 thg 12" << QDate(2000, 12, 31);
        // clang-format on
    }

    void daysOfTheYear()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // The year 2000 appears in every expected date of these rows.
        const TypedDate read = readTypedDayMonth(typed, QLocale(locale), 2000);
        QCOMPARE(read.kind, date.isValid() ? TypedDate::Kind::Date : TypedDate::Kind::Invalid);
        QCOMPARE(read.date, date);
    }

    void monthNames_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("month");
        // clang-format off
        QTest::newRow("full") << "de_DE" << "Dezember" << 12;
        QTest::newRow("short with its full stop") << "de_DE" << "Sept." << 9;
        QTest::newRow("standing alone") << "de_DE" << "Mär" << 3;
        QTest::newRow("upper case") << "fr_FR" << "FÉVR" << 2;
        // jui begins both June and July names in French, so no single month fits and the result is
        // 0.
        QTest::newRow("the start of two names") << "fr_FR" << "jui" << 0;
        // Two letters give 0; names need more than that here.
        QTest::newRow("two letters") << "de_DE" << "Ma" << 0;
        // Text without letters names no month.
        QTest::newRow("nothing") << "de_DE" << "." << 0;
        // clang-format on
    }

    void monthNames()
    {
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QFETCH(int, month);
        // `monthOfName` returns 1 to 12, or 0 when no single month fits.
        QCOMPARE(monthOfName(name, QLocale(locale)), month);
    }
};

// Builds `main` with a `QCoreApplication`; no GUI is needed for reading text.
QTEST_GUILESS_MAIN(TypedDateTest)
#include "tst_typeddate.moc"

#include "core/AppState.h"
#include "core/IniSettings.h"
#include "core/Messages.h"
#include "employees/EmployeeListPrint.h"
#include "employees/EmployeeSheetPrint.h"
#include "platform/BusyPointer.h"
#include "platform/printing/PdfPrintBackend.h"
#include "platform/printing/Printer.h"
#include "tests/support/HeadingsFit.h"
#include "tests/support/PrintedColumns.h"
#include "tests/support/RecordingPrintBackend.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

// The employee list and the details sheet on paper.
class EmployeePrintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Shared by every printer() in a test and emptied in init, so counts such as pages and
    // documentsEnded start from zero in each test.
    PrintRecord record;

    // Each call wraps a new recording backend, but all of them append to the one record member.
    std::unique_ptr<Printer> printer()
    {
        return std::make_unique<Printer>(std::make_unique<RecordingPrintBackend>(record));
    }

    // PDF output goes to the file at path rather than to record; sheetOf(paper) gives the backend
    // the page geometry of the chosen paper size.
    static std::unique_ptr<Printer> pdfPrinter(const QString& path, QPageSize::PageSizeId paper)
    {
        return std::make_unique<Printer>(std::make_unique<PdfPrintBackend>(path, sheetOf(paper)));
    }

    // Numbers the lines from 1 and gives line i the last name "Last" plus i, for example Last1 to
    // Last3 for n = 3, so rowsPerPage can find each row by that text.
    static QList<EmployeeListLine> lines(int n)
    {
        QList<EmployeeListLine> all;
        for (int i = 1; i <= n; ++i)
            all << EmployeeListLine{QString::number(i), QStringLiteral("Last%1").arg(i), QStringLiteral("First"),
                                    QStringLiteral("0"), QStringLiteral("Unallowed")};
        return all;
    }

    // The pattern is anchored at both ends, so only texts that are exactly "Last" plus digits are
    // counted, one per list row; for 48 rows this gives {47, 1}.
    QList<int> rowsPerPage() const
    {
        QList<int> counts;
        for (int page = 1; page <= record.pages; ++page)
            counts << int(record.textsOnPage(page).filter(QRegularExpression(QStringLiteral("^Last\\d+$"))).size());
        return counts;
    }

    // The number and names carry leading or trailing spaces, the birth date is the unfilled
    // placeholder, and the address mixes "\r\n" and "\n". The sheet tests check how each of these
    // comes out in print.
    static EmployeeSheet sheet()
    {
        EmployeeSheet s;
        s.number = QStringLiteral(" 12 ");
        s.firstName = QStringLiteral("Ann ");
        s.lastName = QStringLiteral(" Smith");
        s.position = QStringLiteral("Clerk");
        s.birthDate = QStringLiteral("__/__/__");
        s.gender = QStringLiteral("Female");
        s.address = QStringLiteral("Main St 4\r\nSpringfield\nUS");
        return s;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        record = PrintRecord{};
        // The page breaks and positions asserted below hold for two top lines and this footer.
        appState().PrintTopLines = 2;
        appState().FooterText = footerCopyright();
    }

    void cleanup() { env.reset(); }

    // A full page is followed by a new one only when a row is left for it.
    void pagesCarry47Then46Rows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("47") << 47 << QList<int>{47};
        // 48 is the first count that opens a second page: 47 rows fill the first and one row
        // carries over.
        QTest::newRow("48") << 48 << QList<int>{47, 1};
        QTest::newRow("93") << 93 << QList<int>{47, 46};
        QTest::newRow("94") << 94 << QList<int>{47, 46, 1};
    }

    void pagesCarry47Then46Rows()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, pages);
        PrintEmployeeList(*printer(), lines(rows));
        QCOMPARE(rowsPerPage(), pages);
        // However many pages there are, one document is ended and the busy pointer is gone
        // afterwards.
        QCOMPARE(record.documentsEnded, 1);
        QVERIFY(!busyPointerShown());
        // Only a continuation page opens with the "Continue --- " text; the first page must not.
        if (pages.size() > 1) {
            QVERIFY(record.textsOnPage(2).first().startsWith(QLatin1String("Continue --- ")));
            QVERIFY(!record.textsOnPage(1).first().startsWith(QLatin1String("Continue")));
        }
    }

    // "Mitarbeiter-Nr." ran into "Nachname".
    void theHeadingsFitTheirColumns_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }

    void theHeadingsFitTheirColumns()
    {
        QFETCH(bool, german);
        if (german)
            TestEnvironment::useGerman();
        PrintEmployeeList(*printer(), {EmployeeListLine{"7", "Smith", "John", "3", "Allowed"}});
        // Joined with ';' so that a failure lists, by name, each heading that runs into the next
        // one.
        QCOMPARE(headingsRunningOn(record, 1).join(QLatin1Char(';')), QString());
    }

    void aListRowPrintsInItsColumns()
    {
        PrintEmployeeList(*printer(), {EmployeeListLine{"7", "Smith", "John", "3", "Allowed"}});
        // Expected left x of each value; each value must sit below the "Employee#" heading and not
        // be bold.
        const std::pair<const char*, double> columns[5] = {
            {"7", 600}, {"Smith", 2000}, {"John", 4000}, {"3", 6000}, {"Allowed", 7000}};
        const PrintRecord::Text* heading = record.find(QStringLiteral("Employee#"));
        QVERIFY(heading);
        for (const auto& [text, x] : columns) {
            const PrintRecord::Text* t = record.find(QString::fromLatin1(text));
            QVERIFY2(t, text);
            QCOMPARE(t->at.x(), x);
            QVERIFY(t->at.y() > heading->at.y());
            QVERIFY(!t->font.bold);
        }
        const PrintRecord::Text* title = record.find(QStringLiteral("Employees' List"));
        QVERIFY(title);
        // The title is centred: "Employees' List" has 15 characters, so it starts half the
        // printable width less half of 15 twelve-point character widths.
        QCOMPARE(title->at.x(), record.printable.width() / 2 - RecordingPrintBackend::charWidth(12) * 15 / 2);
        const PrintRecord::Text* date = record.findStarting(QStringLiteral("Printed at: "));
        // The date is right-aligned: its x plus its length in ten-point character widths ends
        // exactly at the printable width.
        QCOMPARE(date->at.x() + RecordingPrintBackend::charWidth(10) * static_cast<double>(date->text.size()),
                 record.printable.width());
    }

    void theSheetFramesItsBlocks_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<double>("frameLeft");
        QTest::addColumn<double>("labelLeft");
        QTest::addColumn<double>("rightColumn");
        // A picture moves the frames' left edge from 300 to 2850 and the labels with it, and moves
        // the right column 1125 further right.
        QTest::newRow("without a picture") << false << 300.0 << 600.0 << 11520.0 / 2;
        QTest::newRow("with a picture") << true << 2850.0 << 3150.0 << 11520.0 / 2 + 1125;
    }

    void theSheetFramesItsBlocks()
    {
        QFETCH(bool, picture);
        QFETCH(double, frameLeft);
        QFETCH(double, labelLeft);
        QFETCH(double, rightColumn);
        EmployeeSheet s = sheet();
        if (picture) {
            s.pictureFile = QStringLiteral("/pics/ann.jpg");
            s.picture = QImage(10, 10, QImage::Format_RGB32);
        }
        PrintDetailsSheet(*printer(), s);
        QCOMPARE(record.pages, 1);
        QCOMPARE(record.documentsEnded, 1);
        QCOMPARE(record.pictures.size(), picture ? 1 : 0);
        QCOMPARE(record.find(QStringLiteral("Employee No. :"))->at.x(), labelLeft);
        QCOMPARE(record.find(QStringLiteral("Position :"))->at.x(), rightColumn);
        // The padded number " 12 " must print bold, as the exact text "  12".
        QCOMPARE(record.find(QStringLiteral("  12"))->font.bold, true);
        // Both names trimmed, last name first.
        QVERIFY(record.find(QStringLiteral("Smith Ann")));
        QCOMPARE(record.lines.size(), 8);
        const PrintRecord::Line& top = record.lines.at(0);
        QCOMPARE(top.from.x(), frameLeft);
        QCOMPARE(top.to.x(), 11520.0 - 300);
        QCOMPARE(record.lines.at(1).from.y() - top.from.y(), 3000.0);
        QCOMPARE(top.width, 4);
        if (picture) {
            // A square picture stays square, in the middle of its frame.
            QCOMPARE(record.pictures.first().area, QRectF(300, top.from.y() + 375, 2250, 2250));
        }
        // The personal frame encloses its rows.
        const double personalTop = record.lines.at(4).from.y();
        const double personalBottom = record.lines.at(5).from.y();
        const PrintRecord::Text* email = record.find(QStringLiteral("Email: :"));
        QVERIFY(email->at.y() > personalTop && email->at.y() < personalBottom);
        QVERIFY(record.find(QStringLiteral("Personal Details:"))->at.y() < personalTop);
    }

    void theSheetPrintsValuesOnOneLine()
    {
        PrintDetailsSheet(*printer(), sheet());
        // Each break in the address becomes spaces, the whole value on one line after two leading
        // spaces.
        QVERIFY(record.find(QStringLiteral("  Main St 4  Springfield US")));
        // An unfilled date prints no value.
        const PrintRecord::Text* birth = record.find(QStringLiteral("Birth Date :"));
        QVERIFY(birth);
        for (const PrintRecord::Text& t : record.texts)
            QVERIFY(!t.text.contains(QLatin1String("__/")));
        // "\r\n" turns into two spaces, and a lone "\r" or "\n" into one.
        QCOMPARE(ReplaceLineBreaks(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a  b c d"));
    }

    // The list and the sheet, read back from their PDFs with the longest
    // values: no text runs into the next column or field, off the sheet or
    // over the sheet's frame, in English and in German, on A4 and on Letter
    // (a last name of 24 letters printed over the First Name column).
    void everyTextStaysInItsColumn_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<bool>("picture");
        QTest::newRow("English, A4") << false << QPageSize::A4 << true;
        QTest::newRow("English, Letter") << false << QPageSize::Letter << false;
        QTest::newRow("German, A4") << true << QPageSize::A4 << false;
        QTest::newRow("German, Letter") << true << QPageSize::Letter << true;
    }

    void everyTextStaysInItsColumn()
    {
        QFETCH(bool, german);
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(bool, picture);
        if (german)
            TestEnvironment::useGerman();
        QList<EmployeeListLine> list;
        // Sixty lines, 441 to 500, all with the longest names and slot, alternating between the
        // two translated access words.
        for (int i = 441; i <= 500; ++i)
            list << EmployeeListLine{QString::number(i), QStringLiteral("Hohenzollern-Sigmaringen"),
                                     QStringLiteral("Anna-Magdalena-Josephine"), QStringLiteral("65535"),
                                     Translate(i % 2 ? QStringLiteral("Allowed") : QStringLiteral("Unallowed"))};
        const QString listPath = env->file(QStringLiteral("list.pdf"));
        PrintEmployeeList(*pdfPrinter(listPath, paper), list);

        // Sixty wide letters fill each free-text field to its limit.
        const QString longest = QString(60, QLatin1Char('W'));
        EmployeeSheet s;
        s.number = QStringLiteral("500");
        s.firstName = QStringLiteral("Anna-Magdalena-Josephine");
        s.lastName = QStringLiteral("Hohenzollern-Sigmaringen");
        s.position = s.idNumber = s.gender = s.familyStatus = s.address = s.phone1 = s.phone2 = s.email = longest;
        s.employmentDate = s.positionDate = s.birthDate = QStringLiteral("12/30/2025");
        if (picture) {
            s.pictureFile = QStringLiteral("/pics/anna.jpg");
            s.picture = QImage(10, 10, QImage::Format_RGB32);
        }
        const QString sheetPath = env->file(QStringLiteral("sheet.pdf"));
        PrintDetailsSheet(*pdfPrinter(sheetPath, paper), s);

        const auto listed = pdfSheets(listPath);
        const auto sheet = pdfSheets(sheetPath);
        // pdfSheets gives no result when the PDF cannot be read back, so the test is skipped
        // rather than failed.
        if (!listed || !sheet)
            QSKIP("pdftotext is not installed");
        const QStringList headings = translated({"Employee#", "Last Name", "First Name", "Slot#", "Access"});
        // Sixty rows make two pages.
        QCOMPARE(listed->sizes.size(), 2);
        QCOMPARE(textsOutOfPlace(*listed, headings).join(QLatin1Char('\n')), QString());
        const QStringList access =
            german ? QStringList{"Zugelassen", "Nicht zugelassen"} : QStringList{"Allowed", "Unallowed"};
        // Each access word must appear whole, not cut or wrapped.
        QCOMPARE(phrasesMissing(*listed, access).join(QLatin1Char('\n')), QString());

        QStringList labels;
        for (const QString& label :
             translated({"Employee No.", "Position", "Employment Date", "Position Date", "Id Number", "Birth Date",
                         "Gender", "Family Status", "Address:", "Phone#1:", "Phone#2:", "Email:"}))
            labels << label + QStringLiteral(" :");
        // The whole sheet fits on one page.
        QCOMPARE(sheet->sizes.size(), 1);
        // The frames stand 300 twips inside the printable area.
        QCOMPARE(fieldsOutOfPlace(*sheet, labels, 360 + 300).join(QLatin1Char('\n')), QString());
        QCOMPARE(phrasesMissing(*sheet, labels).join(QLatin1Char('\n')), QString());
    }
};

QTEST_MAIN(EmployeePrintTest)
#include "tst_employeeprint.moc"

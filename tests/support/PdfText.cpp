/*
 * Runs pdftotext and pdfinfo on a PDF and parses their output for tests. A missing pdftotext, or a
 * missing pdfinfo in pdfPageSizes, gives nullopt, so a test can skip. A run that fails gives empty
 * results instead.
 */
#include "tests/support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A run that fails or takes over 30 s yields an empty string, which parses to no pages, words or
// sizes.
std::optional<QString> runPdfToText(const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}

std::optional<QStringList> pdfPages(const QString& path)
{
    const auto text = runPdfToText(
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!text)
        return std::nullopt;
    QStringList pages = text->split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, the last one included.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::optional<QList<PdfWord>> pdfWords(const QString& path)
{
    const auto sheets = pdfSheets(path);
    if (!sheets)
        return std::nullopt;
    return sheets->words;
}

std::optional<PdfSheets> pdfSheets(const QString& path)
{
    const auto html = runPdfToText(
        {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!html)
        return std::nullopt;
    // A page tag fills groups 1 and 2, and a word tag fills groups 3 to 7. Matches come in
    // document order, so each word follows its page.
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Points to twips.
    const auto twips = [](const QString& points) { return points.toDouble() * 20; };
    PdfSheets sheets;
    for (const auto& m : tag.globalMatch(*html)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            sheets.sizes << QSizeF(twips(m.captured(1)), twips(m.captured(2)));
            continue;
        }
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        // &amp; is decoded last so that "&amp;lt;" becomes "&lt;", not "<".
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The page index is the number of page tags seen so far, so words of the first page carry
        // 1. For example, xMin 72 points becomes 1440 twips.
        sheets.words << PdfWord{static_cast<int>(sheets.sizes.size()),
                                QPointF(twips(m.captured(3)), twips(m.captured(4))), text,
                                QPointF(twips(m.captured(5)), twips(m.captured(6)))};
    }
    return sheets;
}

// Returns "(no pdfinfo)" when pdfinfo cannot run or fails, and an empty string when no line starts
// with Title:.
QString pdfTitle(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(no pdfinfo)");
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return QString();
}

// Pages 1 to 9999 are asked for so that pdfinfo prints a size line per page. Points are rounded,
// so 595.276 x 841.89 gives 595 x 842.
std::optional<QList<QSize>> pdfPageSizes(const QString& path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program,
                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), path});
    QList<QSize> sizes;
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return sizes;
    static const QRegularExpression line(QStringLiteral("^Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                         QRegularExpression::MultilineOption);
    for (const auto& m : line.globalMatch(QString::fromUtf8(process.readAllStandardOutput())))
        sizes << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    return sizes;
}

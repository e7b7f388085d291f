/*
 * Checks a printout read back as words with boxes in twips: the words are grouped into lines per
 * page, then each word is measured against the printable edge, the footer, and the column or field
 * starts read from the page itself. Each check appends a line formatted by out(), so callers get a
 * list of strings, empty when everything is in place.
 */
#include "tests/support/PrintedColumns.h"

#include "core/Messages.h"

#include <QMarginsF>
#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double Margin = 360; // a quarter inch
// The width of a blank of the 12-point face, less what rounding takes.
constexpr double Gap = 60;
// The tops of the boxes of one printed line differ this much at most.
constexpr double SameLine = 60;
// A text starts at a column when it starts this close to its heading.
constexpr double AtColumn = 3;

using Line = QList<PdfWord>;

// The lines of each page, top to bottom, their words left to right.
QList<QList<Line>> linesOf(const PdfSheets& sheets)
{
    // Grouping compares each top with the top of the line's first word, so words are first ordered
    // by page, then top. Tops 1000, 1040 and 1070 give one line of the first two (40 ≤ 60) and a
    // new one at 1070 (70 > 60). A word's page must lie between 1 and the number of sheets.
    QList<QList<Line>> pages(sheets.sizes.size());
    QList<PdfWord> words = sheets.words;
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.at.y() < b.at.y();
    });
    for (const PdfWord& w : words) {
        QList<Line>& lines = pages[w.page - 1];
        if (lines.isEmpty() || w.at.y() - lines.last().first().at.y() > SameLine)
            lines.append(Line{});
        lines.last().append(w);
    }
    // Only after grouping is each line put in left-to-right order.
    for (QList<Line>& lines : pages)
        for (Line& line : lines)
            std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.at.x() < b.at.x(); });
    return pages;
}

// Indexes past the line's end are clipped; words are joined with single blanks, so a phrase
// matches only when written with single blanks.
QString textOf(const Line& line, qsizetype from, qsizetype count)
{
    QStringList words;
    for (qsizetype i = from; i < from + count && i < line.size(); ++i)
        words << line[i].text;
    return words.join(QLatin1Char(' '));
}

// Where `phrase` starts on the line, as an index of its words.
std::optional<qsizetype> find(const Line& line, const QString& phrase)
{
    // The word count is the blanks plus one; the first start whose words spell the phrase wins.
    const qsizetype count = phrase.count(QLatin1Char(' ')) + 1;
    for (qsizetype i = 0; i + count <= line.size(); ++i)
        if (textOf(line, i, count) == phrase)
            return i;
    return std::nullopt;
}

bool isFooter(const Line& line)
{
    return line.size() >= 2 && line[0].text == QLatin1String("Page") && line[1].text == QLatin1String(":");
}

QString out(int page, const QString& text, const QString& into)
{
    return QStringLiteral("page %1: %2 -> %3").arg(page).arg(text, into);
}

// The checks every printout shares: each text within the edge, and above the
// page's footer (with the legend line that stands over it).
void checkEdgeAndFooter(const PdfSheets& sheets, const QList<Line>& lines, int page, QStringList& found)
{
    // Edge and bottom lie one margin inside the sheet: a sheet 12240 wide has its right edge at
    // 11880. The footer starts at the first footer line, or at the line above it when that line
    // opens with "(*)"; without a footer its top is the bottom edge. Each check allows 1 twip of
    // slack.
    const QSizeF size = sheets.sizes.at(page - 1);
    const double right = size.width() - Margin;
    const double bottom = size.height() - Margin;
    double footerTop = bottom;
    qsizetype footerFrom = lines.size();
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (!isFooter(lines[l]))
            continue;
        footerFrom = l;
        if (l > 0 && lines[l - 1].first().text.startsWith(QLatin1String("(*)")))
            footerFrom = l - 1;
        footerTop = lines[footerFrom].first().at.y();
        break;
    }
    // Only lines above the footer are held to its top; the footer's own lines meet only the edge
    // and bottom checks.
    for (qsizetype l = 0; l < lines.size(); ++l) {
        for (const PdfWord& w : lines[l]) {
            if (w.end.x() > right + 1)
                found << out(page, w.text, QStringLiteral("edge"));
            if (w.end.y() > bottom + 1)
                found << out(page, w.text, QStringLiteral("bottom"));
            if (l < footerFrom && w.end.y() > footerTop + 1)
                found << out(page, w.text, QStringLiteral("footer"));
        }
    }
}

// Each text of the line that starts before `starts[c + 1]` ends a gap before it.
void checkRow(const Line& line, const QList<double>& starts, const QList<QString>& names, int page, QStringList& found)
{
    // A word belongs to the last column whose start is at most AtColumn right of the word; words
    // left of the first column or in the last one are not checked. With starts 720 and 3000, a
    // word ending at 2950 is reported under the second name, since 2950 > 3000 - 60.
    for (const PdfWord& w : line) {
        qsizetype column = -1;
        for (qsizetype c = 0; c < starts.size(); ++c)
            if (w.at.x() >= starts[c] - AtColumn)
                column = c;
        if (column < 0 || column + 1 >= starts.size())
            continue;
        if (w.end.x() > starts[column + 1] - Gap)
            found << out(page, w.text, names[column + 1]);
    }
}

}

QPageLayout sheetOf(QPageSize::PageSizeId paper)
{
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

QStringList textsOutOfPlace(const PdfSheets& sheets, const QStringList& headings)
{
    QStringList found;
    const QList<QList<Line>> pages = linesOf(sheets);
    // Each page must have a line reading exactly the headings joined by blanks, or it is reported
    // as "missing".
    const QString headingLine = headings.join(QLatin1Char(' '));
    for (int page = 1; page <= pages.size(); ++page) {
        const QList<Line>& lines = pages[page - 1];
        checkEdgeAndFooter(sheets, lines, page, found);
        if (headings.isEmpty())
            continue;
        qsizetype at = -1;
        for (qsizetype l = 0; l < lines.size() && at < 0; ++l)
            if (textOf(lines[l], 0, lines[l].size()) == headingLine)
                at = l;
        if (at < 0) {
            found << out(page, headingLine, QStringLiteral("missing"));
            continue;
        }
        // The word index advances by each heading's word count: headings "Nr" and "Last name" take
        // their starts from words 0 and 1, and a third heading would start at word 3.
        QList<double> starts;
        qsizetype word = 0;
        for (const QString& heading : headings) {
            starts << lines[at][word].at.x();
            word += heading.count(QLatin1Char(' ')) + 1;
        }
        // From the heading line down, a line is a row only when a word starts within AtColumn of a
        // column after the first; footers are skipped.
        for (qsizetype l = at; l < lines.size(); ++l) {
            const bool row = std::any_of(lines[l].begin(), lines[l].end(), [&](const PdfWord& w) {
                return std::any_of(starts.begin() + 1, starts.end(),
                                   [&](double x) { return std::abs(w.at.x() - x) <= AtColumn; });
            });
            if (row && !isFooter(lines[l]))
                checkRow(lines[l], starts, headings, page, found);
        }
    }
    return found;
}

// For each label on a line, every word before it must end a Gap before the label, not only the
// word next to it. A line with any label also has its last word held to the sheet width less
// rightInset, with 1 twip of slack.
QStringList fieldsOutOfPlace(const PdfSheets& sheets, const QStringList& labels, double rightInset)
{
    QStringList found;
    const QList<QList<Line>> pages = linesOf(sheets);
    for (int page = 1; page <= pages.size(); ++page) {
        const QList<Line>& lines = pages[page - 1];
        checkEdgeAndFooter(sheets, lines, page, found);
        const double right = sheets.sizes.at(page - 1).width() - rightInset;
        for (const Line& line : lines) {
            bool fields = false;
            for (const QString& label : labels) {
                const std::optional<qsizetype> at = find(line, label);
                if (!at)
                    continue;
                fields = true;
                const double start = line[*at].at.x();
                for (qsizetype i = 0; i < *at; ++i)
                    if (line[i].end.x() > start - Gap)
                        found << out(page, line[i].text, label);
            }
            if (fields && line.last().end.x() > right + 1)
                found << out(page, line.last().text, QStringLiteral("frame"));
        }
    }
    return found;
}

QStringList translated(const QStringList& keys)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << Translate(key);
    return texts;
}

// A phrase counts only when it stands whole on one line of some page.
QStringList phrasesMissing(const PdfSheets& sheets, const QStringList& phrases)
{
    const QList<QList<Line>> pages = linesOf(sheets);
    QStringList missing;
    for (const QString& phrase : phrases) {
        bool seen = false;
        for (const QList<Line>& lines : pages)
            for (const Line& line : lines)
                seen = seen || find(line, phrase).has_value();
        if (!seen)
            missing << phrase;
    }
    return missing;
}

/*
 * Writes fixed-width report text files as Windows-1252 bytes with CRLF line ends. TextLine appends
 * fields to a byte buffer, cutting each at its width and padding it with blanks, and moves to the
 * next field on close. ReportTextFile owns one TextLine that writes straight into its pending
 * buffer, so writeRow only has to check the size. Lines are collected and handed to the file in
 * pieces of about 256 KiB, and commit writes what is left before committing the file.
 */
#include "reports/framework/ReportTextFile.h"

#include "platform/db/ForwardQuery.h"
#include "platform/text/DateTimeText.h"
#include "platform/text/Windows1252.h"
#include "reports/framework/HoursText.h"
#include "reports/framework/Report.h"

namespace {

// Written to the file in pieces of about this size.
constexpr qsizetype PieceSize = 256 * 1024;

// Bytes below 0x80 are the same single character in UTF-8 and in Windows-1252, so such text can be
// copied byte for byte.
bool isAscii(QByteArrayView utf8)
{
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

}

QByteArray fixedWidthLine(const QList<int>& widths, const QStringList& fields)
{
    QByteArray line;
    TextLine made(widths, line);
    // Fields beyond the number of widths are dropped; end pads any field not given with blanks.
    for (const QString& field : fields.mid(0, widths.size()))
        made.add(QStringView(field));
    made.end();
    return line;
}

QStringList asteriskRule(const QList<int>& widths)
{
    QStringList rule;
    for (int width : widths)
        rule << QString(width, QLatin1Char('*'));
    return rule;
}

QString fitWhole(const QString& text, int width)
{
    // Blanks are removed first from the front, then from inside the text: "  12 345 678" in width
    // 8 loses its two leading blanks, then its two inner ones, and becomes "12345678".
    qsizetype excess = text.size() - width;
    if (excess <= 0)
        return text;
    QString fitted = text;
    qsizetype leading = 0;
    while (leading < fitted.size() && fitted.at(leading) == QLatin1Char(' '))
        ++leading;
    const qsizetype dropped = std::min(leading, excess);
    fitted.remove(0, dropped);
    excess -= dropped;
    for (qsizetype i = 0; excess > 0 && i < fitted.size();) {
        if (fitted.at(i) == QLatin1Char(' ')) {
            fitted.remove(i, 1);
            --excess;
        } else {
            ++i;
        }
    }
    // Text that is still too long after all blanks are removed is shown as a row of '#'
    // characters, never cut.
    return excess > 0 ? QString(width, QLatin1Char('#')) : fitted;
}

TextLine::TextLine(const QList<int>& widths, QByteArray& out) : m_widths(widths), m_out(out) {}

void TextLine::put(QByteArrayView utf8)
{
    // Any non-ASCII byte makes the text be decoded and written character by character, with one
    // output byte per character.
    if (!isAscii(utf8)) {
        put(QStringView(QString::fromUtf8(utf8)));
        return;
    }
    // With the field full, room is 0 and nothing is appended.
    const qsizetype room = m_widths.at(m_field) - m_used;
    const qsizetype taken = std::min(room, utf8.size());
    m_out.append(utf8.first(taken));
    m_used += static_cast<int>(taken);
}

void TextLine::put(QStringView text)
{
    const int width = m_widths.at(m_field);
    for (QChar c : text) {
        if (m_used == width)
            return;
        // A character that Windows-1252 cannot encode is written as '?'.
        m_out.append(static_cast<char>(Windows1252::encode(c).value_or('?')));
        ++m_used;
    }
}

TextLine& TextLine::close()
{
    // The field is padded with blanks up to its width; a full field gets none.
    m_out.append(m_widths.at(m_field) - m_used, ' ');
    ++m_field;
    m_used = 0;
    return *this;
}

TextLine& TextLine::add(QByteArrayView utf8)
{
    put(utf8);
    return close();
}

TextLine& TextLine::add(QStringView text)
{
    put(text);
    return close();
}

TextLine& TextLine::add(const ForwardQuery& row, int column)
{
    return add(row.bytes(column));
}

TextLine& TextLine::add(QByteArrayView before, const ForwardQuery& row, int column)
{
    put(before);
    // The prefix and the value share one field and are cut together at its width.
    put(row.bytes(column));
    return close();
}

TextLine& TextLine::addWhole(QByteArrayView before, const ForwardQuery& row, int column)
{
    const QByteArrayView value = row.bytes(column);
    const int width = m_widths.at(m_field);
    // Bytes are never fewer than the characters they code.
    if (before.size() + value.size() <= width) {
        put(before);
        put(value);
        return close();
    }
    // Only when the bytes may pass the width is the text decoded, so fitWhole counts characters
    // rather than bytes.
    return add(QStringView(fitWhole(QString::fromUtf8(before) + QString::fromUtf8(value), width)));
}

TextLine& TextLine::addShownDate(const ForwardQuery& row, int column)
{
    const QByteArrayView stored = row.bytes(column);
    // A stored day by its digits, YYYYMMDD.
    int day = 0;
    // Digits build the number, a '-' is allowed only at positions 4 and 7, and any other character
    // sets -1 and ends the loop.
    for (qsizetype i = 0; i < stored.size() && day >= 0; ++i) {
        const char c = stored[i];
        if (c >= '0' && c <= '9')
            day = day * 10 + (c - '0');
        else if (c != '-' || (i != 4 && i != 7))
            day = -1;
    }
    if (stored.size() != 10 || day < 0)
        return add(QStringView(DateTimeText::shortDateOfStored(QString::fromUtf8(stored))));
    // Shown dates are cached by day number, so each distinct day is formatted once for as long as
    // this TextLine lives; the file's one row TextLine serves every row of the file.
    auto shown = m_shownDays.constFind(day);
    if (shown == m_shownDays.constEnd())
        shown = m_shownDays.insert(day, DateTimeText::shortDateOfStored(QString::fromUtf8(stored)));
    // A cut year would be a wrong one: the day as stored is ten characters.
    if (shown->size() > m_widths.at(m_field))
        return add(stored);
    return add(QStringView(*shown));
}

TextLine& TextLine::addClock(const ForwardQuery& row, int column)
{
    const QByteArrayView stored = row.bytes(column);
    // An unreadable time is written as stored; otherwise the seconds are dropped: second 45 296
    // gives minute 754.
    const std::optional<int> second = HoursText::secondOfDay(stored);
    if (!second)
        return add(stored);
    return add(QStringView(HoursText::clockText(*second / 60)));
}

void TextLine::end()
{
    // Missing fields are padded before CRLF; close has already reset m_used, and the field index
    // goes back to the first field for the next line.
    while (m_field < m_widths.size())
        close();
    m_out.append("\r\n");
    m_field = 0;
}

ReportTextFile::ReportTextFile(const QString& path, QList<int> widths)
    : m_file(path), m_widths(std::move(widths)), m_row(m_widths, m_pending)
{
    // The slack above the piece size leaves room for the line that crosses the threshold without
    // reallocating.
    m_pending.reserve(PieceSize + 4096);
    m_file.create();
}

void ReportTextFile::writeLine(const QStringList& fields)
{
    m_pending.append(fixedWidthLine(m_widths, fields));
    flushIfFull();
}

void ReportTextFile::writeRow()
{
    // The row's bytes are already in m_pending, appended by the TextLine, so only the size check
    // is left.
    flushIfFull();
}

void ReportTextFile::flushIfFull()
{
    if (m_pending.size() < PieceSize)
        return;
    m_file.writeAll(m_pending);
    m_pending.resize(0);
}

void ReportTextFile::commit()
{
    m_file.writeAll(m_pending);
    m_pending.resize(0);
    // The last partial piece is written before the file is committed.
    m_file.commit();
}

/*
 * Reads the dictionary file. load checks that the file exists and can be opened, reads it as
 * UTF-8, and requires an END line at the end. It cuts the text just before END and hands the rest
 * to parse. parse skips blank and comment lines and takes the first remaining line as the
 * LANGUAGES header. Every later line becomes an entry whose columns are unescaped and fitted to
 * the header's count.
 */
#include "platform/translation/MldFile.h"

#include "platform/AppError.h"

#include <QFile>
#include <QRegularExpression>

QString MldFile::unescape(const QString& field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A backslash as the last character of a field is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const QChar next = field.at(++i);
        switch (next.unicode()) {
        case 't': out += QLatin1Char('\t'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += c; out += next; // not an escape: kept as written
        }
    }
    return out;
}

DictionaryContents MldFile::parse(const QString& text)
{
    DictionaryContents contents;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line counts as a comment only when '#' is its first character; "  # x" is read as an
        // entry.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        if (contents.languages.isEmpty()) {
            if (columns.first() != QLatin1String("LANGUAGES") || columns.size() < 2)
                raiseError(Err::InvalidCall,
                           QStringLiteral("Dictionary line %1: the LANGUAGES header must come first").arg(n + 1));
            for (int i = 1; i < columns.size(); ++i)
                contents.languages << unescape(columns.at(i));
            continue;
        }
        const QString key = unescape(columns.first());
        QStringList texts;
        // texts always holds one column fewer than the header has languages: extra columns are
        // ignored and missing ones are empty. Example: with the header English, Deutsch, Français,
        // each entry keeps two texts.
        for (int i = 1; i < contents.languages.size(); ++i)
            texts << (i < columns.size() ? unescape(columns.at(i)) : QString());
        // When a key appears twice, the later line replaces the earlier one.
        contents.entries.insert(key, texts);
    }
    if (contents.languages.isEmpty())
        raiseError(Err::InvalidCall, QStringLiteral("The dictionary has no LANGUAGES header"));
    return contents;
}

DictionaryContents MldFile::load(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        raiseError(Err::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        raiseError(Err::PathFileAccess, QStringLiteral("Cannot read %1").arg(path));
    QString text = QString::fromUtf8(file.readAll());
    // A copy that stopped halfway loses the last line first.
    const qsizetype end = text.lastIndexOf(QRegularExpression(QStringLiteral("(^|\\n)END\\r?\\n?\\s*$")));
    if (end < 0)
        raiseError(Err::InputPastEnd,
                   QStringLiteral("The dictionary %1 is cut short: its last line is not END").arg(path));
    text.truncate(end);
    return parse(text);
}

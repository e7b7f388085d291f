/*
 * Reads a date the user typed into a QDate, guided by a QLocale. The text is case-folded and split
 * into tokens: runs of digits (stored as ASCII), runs of letters, and at most one month name that
 * the locale writes and that stands whole. Letter tokens that equal a quoted word of the locale's
 * short date format are dropped. readTypedDate then takes either one run of 6 or 8 digits, cut up
 * in the format's day, month and year order, or exactly three tokens, where a named month takes
 * the month's place wherever it stands. readTypedDayMonth does the same for a day and a month
 * within a given year, and monthOfName matches a typed name exactly or by a prefix only one month
 * has.
 */
#include "platform/text/TypedDate.h"

#include "platform/text/FourDigitYears.h"

#include <QList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

enum Part { Day, Month, Year };

using CodePoints = QList<char32_t>;

// Combining marks count as letters, so an accent written as a separate code point stays inside its
// word instead of splitting it.
bool isLetter(char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c);
}

// A run of digits of any script (kept as ASCII digits), a run of letters, or a
// month the locale names, found whole; everything else only separates them.
struct Token {
    // ASCII digits for a digit run, case-folded letters for a word; empty for a month found by
    // name.
    QString text;
    bool digits = false;
    // Non-zero only for a month name found whole in the text; such a token is not digits.
    int month = 0;
};

CodePoints codePointsOf(const QString& text)
{
    CodePoints points;
    for (const char32_t c : text.toUcs4())
        points << c;
    return points;
}

// Full stops are removed, then the text is trimmed and case-folded, so "Jan." and " jan" give the
// same key.
QString nameKey(QString name)
{
    name.remove(QLatin1Char('.'));
    return name.trimmed().toCaseFolded();
}

struct MonthName {
    CodePoints name;
    int month = 0;
};

// The names the locale writes the months with, in lower case, with and
// without their full stops, the longest first: "de gen." before "gen", "11月" before "1月".
QList<MonthName> monthNamesOf(const QLocale& locale)
{
    QList<MonthName> names;
    for (int month = 1; month <= 12; ++month) {
        for (const QString& name :
             {locale.monthName(month, QLocale::LongFormat), locale.monthName(month, QLocale::ShortFormat),
              locale.standaloneMonthName(month, QLocale::LongFormat),
              locale.standaloneMonthName(month, QLocale::ShortFormat)}) {
            // Each name is kept both as written and without its full stops, so typed "gen." and
            // "gen" are both found.
            for (const QString& form : {name.trimmed().toCaseFolded(), nameKey(name)}) {
                const CodePoints points = codePointsOf(form);
                // A form with no letter at all is skipped, so that a name made only of digits or
                // signs is never taken for a month.
                if (std::any_of(points.cbegin(), points.cend(), isLetter))
                    names << MonthName{points, month};
            }
        }
    }
    // Longest first means tokensOf cuts out the longest name that fits. The sort is stable, so
    // among names of equal length the earlier month keeps its place.
    std::stable_sort(names.begin(), names.end(),
                     [](const MonthName& a, const MonthName& b) { return a.name.size() > b.name.size(); });
    return names;
}

// Where a name stands whole: not run on into letters, or digits, of its own kind.
bool standsWhole(const CodePoints& text, qsizetype at, const CodePoints& name)
{
    const auto sameKind = [](char32_t a, char32_t b) {
        return (isLetter(a) && isLetter(b)) || (QChar::isDigit(a) && QChar::isDigit(b));
    };
    const qsizetype end = at + name.size();
    // Example: in "11月" the name "1月" at index 1 follows the digit '1', and its first code point
    // '1' is a digit too, so that occurrence is not whole.
    return (at == 0 || !sameKind(text.at(at - 1), name.first())) &&
           (end == text.size() || !sameKind(text.at(end), name.last()));
}

// The words a date format writes as they stand: the quoted text ("d.MM.yyyy 'г'.").
QStringList literalWordsOf(const QString& format)
{
    // Only letters inside quotes build a word. A quote mark, or any other code point, ends the
    // current word. Example: "d.MM.yyyy 'г'." gives ["г"].
    QStringList words;
    QString word;
    bool quoted = false;
    for (const char32_t c : format.toUcs4()) {
        if (c == U'\'') {
            quoted = !quoted;
        } else if (quoted && isLetter(c)) {
            word += QString::fromUcs4(&c, 1);
            continue;
        }
        if (!word.isEmpty())
            words << word.toCaseFolded();
        word.clear();
    }
    if (!word.isEmpty())
        words << word.toCaseFolded();
    return words;
}

// Any code point that is neither a digit nor a letter closes the open token. A digit right after a
// letter, or a letter right after a digit, starts a new token because the kinds differ.
void tokenize(const CodePoints& text, qsizetype from, qsizetype to, QList<Token>& tokens)
{
    bool open = false;
    for (qsizetype i = from; i < to; ++i) {
        const char32_t c = text.at(i);
        const bool digit = QChar::isDigit(c);
        if (!digit && !isLetter(c)) {
            open = false;
            continue;
        }
        // Digits of any script are turned into ASCII through their value; for example, an
        // Arabic-Indic three becomes "3".
        const QString shown = digit ? QString(QChar(u'0' + QChar::digitValue(c))) : QString::fromUcs4(&c, 1);
        if (open && tokens.last().digits == digit)
            tokens.last().text += shown;
        else
            tokens.append({shown, digit});
        open = true;
    }
}

// The text's tokens; the words the format writes as they stand are none.
QList<Token> tokensOf(const QString& text, const QLocale& locale, const QStringList& literals)
{
    const CodePoints folded = codePointsOf(text.toCaseFolded());
    qsizetype nameAt = -1;
    MonthName found;
    // Stops at the first whole occurrence of the first name that has one. Only that one name
    // becomes a month token; any other name stays a letter token.
    for (const MonthName& name : monthNamesOf(locale)) {
        for (auto at = std::search(folded.cbegin(), folded.cend(), name.name.cbegin(), name.name.cend());
             at != folded.cend(); at = std::search(at + 1, folded.cend(), name.name.cbegin(), name.name.cend())) {
            if (standsWhole(folded, at - folded.cbegin(), name.name)) {
                nameAt = at - folded.cbegin();
                found = name;
                break;
            }
        }
        if (nameAt >= 0)
            break;
    }
    QList<Token> tokens;
    if (nameAt < 0) {
        tokenize(folded, 0, folded.size(), tokens);
    } else {
        tokenize(folded, 0, nameAt, tokens);
        // The month token sits between the tokens before and after the name, so the order of parts
        // is kept.
        tokens.append({QString(), false, found.month});
        tokenize(folded, nameAt + found.name.size(), folded.size(), tokens);
    }
    // Example: "12.03.2024 г." loses its "г" when the format quotes 'г'. A month token is never
    // dropped.
    tokens.removeIf(
        [&literals](const Token& token) { return !token.digits && token.month == 0 && literals.contains(token.text); });
    return tokens;
}

// The order of day, month and year in a date format; quoted text and a
// weekday's name ("ddd") are no part of it.
std::array<Part, 3> orderOf(const QString& format)
{
    // Counts each run of equal characters. "d" or "dd" is the day, while "ddd" and "dddd" (weekday
    // names) are skipped. Only the first run of each part sets its place.
    QList<Part> order;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        std::optional<Part> part;
        if (c == QLatin1Char('d') && run <= 2)
            part = Day;
        else if (c == QLatin1Char('M'))
            part = Month;
        else if (c == QLatin1Char('y'))
            part = Year;
        if (part && !order.contains(*part))
            order << *part;
        i += run - 1;
    }
    // A format without all three parts falls back to day, month, year. Example: "yyyy-MM-dd" gives
    // year, month, day.
    if (order.size() != 3)
        return {Day, Month, Year};
    return {order.at(0), order.at(1), order.at(2)};
}

// The value of one to `most` digits; nothing for letters or more digits.
std::optional<int> numberOf(const Token& token, qsizetype least, qsizetype most)
{
    // Rejects letter tokens and tokens outside the length range. Leading zeros count toward the
    // length, so "05" is two digits.
    if (!token.digits || token.text.size() < least || token.text.size() > most)
        return std::nullopt;
    int value = 0;
    for (QChar c : token.text)
        value = value * 10 + c.digitValue();
    return value;
}

// A named month gives its number, and one or two digits give their value. Other letters go through
// monthOfName, which also accepts prefixes. The range 1 to 12 is checked later by QDate.
std::optional<int> monthOf(const Token& token, const QLocale& locale)
{
    if (token.month > 0)
        return token.month;
    if (token.digits)
        return numberOf(token, 1, 2);
    const int month = monthOfName(token.text, locale);
    return month > 0 ? std::optional<int>(month) : std::nullopt;
}

// QDate rejects impossible dates such as month 13 or 30 February, and these come back as Invalid.
TypedDate dateOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return {TypedDate::Kind::Invalid, {}};
    return {TypedDate::Kind::Date, date};
}

// Text that is blank gives Empty. Text with no digit or letter that is not blank, such as "--",
// gives Invalid.
TypedDate nothingOrInvalid(const QString& text)
{
    return {text.trimmed().isEmpty() ? TypedDate::Kind::Empty : TypedDate::Kind::Invalid, {}};
}

const TypedDate invalid{TypedDate::Kind::Invalid, {}};

}

TypedDate readTypedDate(const QString& text, const QLocale& locale, int thisYear)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const QList<Token> tokens = tokensOf(text, locale, literalWordsOf(format));
    if (tokens.isEmpty())
        return nothingOrInvalid(text);
    const std::array<Part, 3> order = orderOf(format);
    std::array<Token, 3> parts;
    // The year takes what is left after two digits each for day and month. Example, with order
    // day-month-year: "31122024" gives "31", "12", "2024", and "311224" gives year "24".
    if (tokens.size() == 1 && tokens.first().digits &&
        (tokens.first().text.size() == 6 || tokens.first().text.size() == 8)) {
        const QString& run = tokens.first().text;
        qsizetype at = 0;
        for (Part part : order) {
            const qsizetype length = part == Year ? run.size() - 4 : 2;
            parts[part] = {run.mid(at, length), true};
            at += length;
        }
    } else if (tokens.size() == 3) {
        // A month by its name is the month wherever it stands.
        qsizetype named = -1;
        // Any letter token counts as the month, named or not; a second letter token makes the date
        // invalid.
        for (qsizetype t = 0; t < 3; ++t) {
            if (tokens.at(t).digits)
                continue;
            if (named >= 0)
                return invalid;
            named = t;
        }
        qsizetype next = 0;
        // The digit tokens fill the other parts in the format's order, skipping the named token.
        // Example, with format day-month-year: "March 5 2024" has named=0, so Day takes "5", Year
        // takes "2024", and Month takes the March token.
        for (Part part : order) {
            if (named >= 0 && part == Month)
                continue;
            if (next == named)
                ++next;
            parts[part] = tokens.at(next++);
        }
        if (named >= 0)
            parts[Month] = tokens.at(named);
    } else {
        return invalid;
    }
    const std::optional<int> day = numberOf(parts[Day], 1, 2);
    const std::optional<int> month = monthOf(parts[Month], locale);
    std::optional<int> year = numberOf(parts[Year], 2, 4);
    // A three-digit year is refused. Two digits go through yearOfTwoDigits with thisYear, and four
    // digits stand as written.
    if (!day || !month || !year || parts[Year].text.size() == 3)
        return invalid;
    if (parts[Year].text.size() == 2)
        year = yearOfTwoDigits(*year, thisYear);
    return dateOf(*year, *month, *day);
}

TypedDate readTypedDayMonth(const QString& text, const QLocale& locale, int year)
{
    // No literal words are removed here, since there is no format to take them from.
    const QList<Token> tokens = tokensOf(text, locale, {});
    if (tokens.isEmpty())
        return nothingOrInvalid(text);
    Token day;
    Token month;
    // A four-digit run is always read as day first, then month, whatever the locale's order.
    // Example: "0503" gives day 5, month 3.
    if (tokens.size() == 1 && tokens.first().digits && tokens.first().text.size() == 4) {
        day = {tokens.first().text.left(2), true};
        month = {tokens.first().text.mid(2), true};
    } else if (tokens.size() == 2) {
        // When the first token is letters it is the month and the second is the day; two letter
        // tokens are invalid. With two digit tokens, the day comes first.
        const bool nameFirst = !tokens.at(0).digits;
        if (nameFirst && !tokens.at(1).digits)
            return invalid;
        day = tokens.at(nameFirst ? 1 : 0);
        month = tokens.at(nameFirst ? 0 : 1);
    } else {
        return invalid;
    }
    const std::optional<int> d = numberOf(day, 1, 2);
    const std::optional<int> m = monthOf(month, locale);
    if (!d || !m)
        return invalid;
    return dateOf(year, *m, *d);
}

int monthOfName(const QString& name, const QLocale& locale)
{
    const QString typed = nameKey(name);
    if (typed.isEmpty())
        return 0;
    auto namesOf = [&locale](int month) {
        return std::array<QString, 4>{nameKey(locale.monthName(month, QLocale::LongFormat)),
                                      nameKey(locale.monthName(month, QLocale::ShortFormat)),
                                      nameKey(locale.standaloneMonthName(month, QLocale::LongFormat)),
                                      nameKey(locale.standaloneMonthName(month, QLocale::ShortFormat))};
    };
    // First pass: an exact match against any of the four forms of any month.
    for (int month = 1; month <= 12; ++month) {
        for (const QString& known : namesOf(month)) {
            if (known == typed)
                return month;
        }
    }
    // Prefixes shorter than three characters are never tried, so a short word matches only if it
    // is a whole name.
    if (typed.size() < 3)
        return 0;
    int found = 0;
    for (int month = 1; month <= 12; ++month) {
        for (const QString& known : namesOf(month)) {
            if (!known.startsWith(typed))
                continue;
            if (found != 0)
                return 0;
            found = month;
            // Several forms of the same month may start with the typed text; the break counts that
            // month once. A prefix that two different months share gives 0. Example: "septe"
            // matches only September's long name, giving 9.
            break;
        }
    }
    return found;
}

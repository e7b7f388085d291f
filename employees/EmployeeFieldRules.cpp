/*
 * Checks what the employee editor's boxes hold, and turns stored field values back into what its
 * controls show. The checks of typed text give a verdict or a translated message and do not throw.
 * The readers of stored values go through storedWhole() and return nothing when a value has no
 * place in the control.
 */
#include "employees/EmployeeFieldRules.h"

#include "core/Messages.h"
#include "employees/EmployeeFields.h"
#include "platform/AppError.h"
#include "platform/db/FieldValue.h"
#include "platform/text/VbText.h"
#include "platform/text/Windows1252.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

QString numberMessage()
{
    return Translate(QStringLiteral("Invalid Employee number")) + QStringLiteral(", ") +
           Translate(QStringLiteral("Please enter a number"));
}

// A stored whole number, or nothing for Null and anything that is not one.
std::optional<int> storedWhole(const FieldValue& stored)
{
    // Null is answered before any conversion of the variant.
    if (stored.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = stored.variant().toDouble(&ok);
    // A value that is no number, or that has a fraction, gives nothing. For example, 2.5 becomes 2
    // in the comparison and is refused, while 3 is kept.
    if (!ok || value != static_cast<int>(value))
        return std::nullopt;
    return static_cast<int>(value);
}

}

EmployeeNumberVerdict checkEmployeeNumber(const QString& text)
{
    // Only signed decimals with an optional fraction and exponent match. For example, "+12", ".5"
    // and "1e2" pass, while "0x1F" and "12abc" fail.
    static const QRegularExpression numeric(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    EmployeeNumberVerdict verdict;
    // Only truly empty text counts as empty. Blanks alone trim to "", which the pattern refuses,
    // so they get the plain message.
    if (text.isEmpty()) {
        verdict.empty = true;
        return verdict;
    }
    const QString t = text.trimmed();
    if (!numeric.match(t).hasMatch()) {
        verdict.refusal = numberMessage();
        return verdict;
    }
    const double value = t.toDouble();
    // The range is checked on the double before the whole-number test. For example, "1e2" is 100
    // and passes, while "501" gets the range message.
    if (value < 1 || value > MaxEmployeeNumber) {
        verdict.refusal = numberMessage() + QLatin1Char(' ') + Translate(QStringLiteral("From:")) +
                          QStringLiteral(" 1 ") + Translate(QStringLiteral("To:")) + QStringLiteral(" 500.");
        return verdict;
    }
    // Within the range, only a whole number is one that the lookups by number find.
    if (value != std::floor(value)) {
        verdict.refusal = numberMessage();
        return verdict;
    }
    // For example, " 7.0 " trims to 7.0, equals its floor, and is stored as 7.
    verdict.number = static_cast<int16_t>(value);
    return verdict;
}

QString numberTakenMessage()
{
    return Translate(QStringLiteral("This Employee number already exist."));
}

QString capitalizeName(const QString& text)
{
    QString name = VbText::trim(text);
    // Only ASCII a to z is raised, by subtracting 32. For example, "anna" becomes "Anna", while
    // "émile" stays as it is.
    if (!name.isEmpty() && name.at(0) >= QLatin1Char('a') && name.at(0) <= QLatin1Char('z'))
        name[0] = QChar(name.at(0).unicode() - 32);
    return name;
}

bool nameFitsReportFiles(const QString& text)
{
    return Windows1252::canEncode(text);
}

QString invalidNameMessage()
{
    return Translate(QStringLiteral("Invalid Name!")) + QStringLiteral("\r\n") +
           Translate(QStringLiteral("A name can hold only Western European characters (Windows-1252)."));
}

QString invalidTimeMessage()
{
    return Translate(QStringLiteral("Invalid Time!")) + QStringLiteral("\r\n") +
           Translate(QStringLiteral("The Valid Time Format is")) + QStringLiteral(" HH:mm");
}

QString invalidDateMessage(const QString& field)
{
    return Translate(field) + QStringLiteral(": ") + Translate(QStringLiteral("Invalid Date!"));
}

int16_t hoursFromListIndex(int index)
{
    // A negative index, as from a list with no choice, stores 0; any other index is stored as it
    // is.
    return static_cast<int16_t>(index < 0 ? 0 : index);
}

int16_t choiceFromListIndex(int index)
{
    // For example, index 0 stores 1 and index -1 stores 0.
    return static_cast<int16_t>(index < 0 ? 0 : index + 1);
}

std::optional<int> listIndexForChoice(const FieldValue& stored, int rows)
{
    const auto value = storedWhole(stored);
    if (!value)
        return std::nullopt;
    // A stored 0 means no choice and clears the selection. For example, with 2 rows a stored 2
    // gives row 1, while a stored 3 gives nothing.
    if (*value == 0)
        return -1;
    if (*value < 1 || *value > rows)
        return std::nullopt;
    return *value - 1;
}

std::optional<int> listIndexForHours(const FieldValue& stored, int rows)
{
    const auto value = storedWhole(stored);
    if (!value)
        return std::nullopt;
    // Both 0 and -1 mean no hours. For example, with 25 rows a stored 24 gives row 24, while 25 or
    // -3 give nothing.
    if (*value == 0 || *value == -1)
        return -1;
    if (*value < 0 || *value >= rows)
        return std::nullopt;
    return *value;
}

QString startTimeForDisplay(const FieldValue& stored)
{
    // Single-digit hours are accepted and padded. For example, "7:05" shows as "07:05", and
    // "7:05:30" as "07:05" with the seconds dropped.
    const QString text = VbText::trim(stored.textOrEmpty());
    if (text.isEmpty() || text == QLatin1String("__:__"))
        return {};
    for (const char* format : {"H:mm", "H:mm:ss"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(format));
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm"));
    }
    return text;
}

std::optional<QDate> dateForDisplay(const FieldValue& stored)
{
    if (stored.isNull())
        return std::nullopt;
    // toDate() throws AppError for a value that is no date; that case is shown as no date.
    try {
        return stored.toDate();
    } catch (const AppError&) {
        return std::nullopt;
    }
}

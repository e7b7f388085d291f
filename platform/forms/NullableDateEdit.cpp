/*
 * Pairs a check box with a DateField to edit an optional date. It remembers what setValue last
 * showed, so that an untouched field gives back its original stored value instead of freshly
 * formatted ISO text.
 */
#include "platform/forms/NullableDateEdit.h"

#include "platform/Clock.h"
#include "platform/text/DateTimeText.h"

#include <QCheckBox>
#include <QHBoxLayout>

NullableDateEdit::NullableDateEdit(QWidget* parent) : QWidget(parent)
{
    m_check = new QCheckBox(this);
    m_edit = new DateField(this);
    m_edit->setCalendarPopup(true);
    // Any year is read, for the window to refuse with its own years.
    m_edit->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    setFocusProxy(m_edit);
    // A date ticked on starts at today's, to be typed over.
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_edit->setEnabled(on);
        // Unticking blanks the field, so no old date stays visible beside an empty box.
        if (!on)
            m_edit->setDate(QDate());
        else if (m_edit->text().trimmed().isEmpty())
            m_edit->setDate(programClock().now().date());
    });
    setValue(std::nullopt);
}

TypedDate NullableDateEdit::typed() const
{
    if (!m_check->isChecked())
        return {};
    return m_edit->takeTyped();
}

std::optional<QDate> NullableDateEdit::value() const
{
    const TypedDate date = typed();
    if (!date.isDate())
        return std::nullopt;
    return date.date;
}

void NullableDateEdit::setValue(const std::optional<QDate>& date, const QVariant& stored)
{
    const bool valid = date && date->isValid();
    // Blocks toggled so that the lambda above neither blanks the field nor puts in today's date
    // while this method sets both itself.
    const QSignalBlocker quiet(m_check);
    m_check->setChecked(valid);
    m_edit->setDate(valid ? *date : QDate());
    m_edit->setEnabled(valid);
    m_shownChecked = valid;
    // The text is read back from the field after setDate, so isAsShown compares two texts in the
    // field's own format.
    m_shownText = m_edit->text();
    m_shownStored = stored;
}

bool NullableDateEdit::isAsShown() const
{
    return m_check->isChecked() == m_shownChecked && m_edit->text() == m_shownText;
}

QVariant NullableDateEdit::storedValue() const
{
    if (m_shownStored.isValid() && isAsShown())
        return m_shownStored;
    const auto date = value();
    // Text that is not a date counts as no date here and is stored as a null QString.
    return date ? QVariant(DateTimeText::isoDate(*date)) : QVariant(QMetaType(QMetaType::QString));
}

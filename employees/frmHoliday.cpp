/*
 * Adds one yearly holiday, a day and month with its name, through Holidays::add. The date is
 * checked when the field loses focus, through FieldCommits, and checked again on Ok. A date that
 * is already stored gives a warning and keeps the window open. A successful save or Cancel unloads
 * the window.
 */
#include "employees/frmHoliday.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/widgets/SelectAndFocus.h"
#include "employees/EmployeeFieldRules.h"
#include "employees/Holidays.h"
#include "platform/forms/DateField.h"
#include "platform/forms/FieldCommits.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmHoliday::frmHoliday()
{
    setWindowTitle(QStringLiteral("Holidays"));
    SSTab1 = new QTabWidget(this);
    auto* page = new QWidget;
    dtpHoliday = new DateField(page);
    // Day and month only; the year stays the stored one, which lets 29 February be chosen.
    dtpHoliday->showDayAndMonthOf(Holidays::StoredYear);
    dtpHoliday->setCalendarPopup(true);
    dtpHoliday->setDate(QDate(Holidays::StoredYear, 1, 1));
    txtHolliday = new QLineEdit(page);
    auto* form = new QFormLayout(page);
    form->addRow(new QLabel(QStringLiteral("Date:"), page), dtpHoliday);
    form->addRow(new QLabel(QStringLiteral("Holiday Name:"), page), txtHolliday);
    SSTab1->addTab(page, QStringLiteral("Holiday"));
    cmdSave = new QPushButton(QStringLiteral("Ok"), this);
    setDefaultButton(cmdSave);
    Quit = new QPushButton(QStringLiteral("Cancel"), this);
    setCancelButton(Quit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(Quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    m_commits = new FieldCommits(this, SSTab1);
    m_commits->watch(dtpHoliday, [this] { return dtpHoliday_LostFocus(); });
    // A click leaves the focus in the field: Cancel closes without a word about it.
    for (QPushButton* button : {cmdSave, Quit})
        button->setFocusPolicy(Qt::TabFocus);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Quit, &QPushButton::clicked, this, [this] { Quit_Click(); });
}

void frmHoliday::Form_Load()
{
    guarded(571, [this] { FormTranslator(BinaryDict()).TranslateForm(this); });
}

// What cannot be read is refused, never taken as another day; a holiday has a date.
bool frmHoliday::dateRefused()
{
    // Text that takeTyped cannot read as a date gives a warning, and the focus goes back to the
    // field so the value can be corrected.
    if (dtpHoliday->takeTyped().isDate())
        return false;
    ShowInputWarning(invalidDateMessage(QStringLiteral("Date")));
    SelectAndFocus(dtpHoliday);
    return true;
}

bool frmHoliday::dtpHoliday_LostFocus()
{
    bool accepted = true;
    // The answer is false only when the date was refused, which keeps the focus in the field.
    guarded(570, [&] { accepted = !dateRefused(); });
    return accepted;
}

void frmHoliday::cmdSave_Click()
{
    guarded(570, [this] {
        // The date is checked again here because Ok can be reached by the default-button key
        // without the field losing focus.
        if (dateRefused())
            return;
        // A date that is already stored leaves the window open, so another date can be chosen.
        if (Holidays::add(Db(), dtpHoliday->date(), txtHolliday->text()) == Holidays::AddResult::AlreadyThere) {
            ShowWarning(Translate(QStringLiteral("This Date already exist")));
            return;
        }
        unloadForm();
    });
}

void frmHoliday::Quit_Click()
{
    // The window closes without storing anything.
    guarded(570, [this] { unloadForm(); });
}

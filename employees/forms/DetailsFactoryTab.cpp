/*
 * Builds the "Factory Details" tab, fills it from an editing session and ties each of its fields
 * to a write into the employee record when the field is left. addFactoryTab has to run before
 * showFactory and watchFactory, as both use the control pointers it sets. The access code group is
 * built inside this tab, and showFactory shows it last through showAccessCode. The start time has
 * its own rule, commitStartTime, while the other fields write through DetailsFieldWrites under
 * their own procedure numbers.
 */
#include "employees/forms/DetailsFactoryTab.h"

#include "core/FieldHelpers.h"
#include "core/Messages.h"
#include "core/widgets/SelectAndFocus.h"
#include "employees/EmployeeEditSession.h"
#include "employees/EmployeeFieldRules.h"
#include "employees/EmployeeFields.h"
#include "employees/forms/CaptionedRow.h"
#include "employees/forms/DetailsFieldWrites.h"
#include "platform/forms/NullableDateEdit.h"
#include "platform/forms/TimeBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

void DetailsFactoryTab::addFactoryTab(QTabWidget* tabs, DetailsRecord* record)
{
    auto* factory = new QWidget;
    auto* factoryForm = new QFormLayout(factory);
    txtPosition = addCaptionedRow<QLineEdit>(factoryForm, "Position");
    txtPositionDate = addCaptionedRow<NullableDateEdit>(factoryForm, "Position Date");
    txtEmployDate = addCaptionedRow<NullableDateEdit>(factoryForm, "Employment Date");
    txtTime = addCaptionedRow<TimeBox>(factoryForm, "Start Time");
    cmbHours = addCaptionedRow<QComboBox>(factoryForm, "Working Hours");
    // The list gets 25 rows, 0 to 24. Index -1 leaves none chosen until showFactory finds a row
    // for the employee's hours.
    for (int h = 0; h <= 24; ++h)
        cmbHours->addItem(QString::number(h));
    cmbHours->setCurrentIndex(-1);
    factoryForm->addRow(buildAccessCode(factory, record));
    tabs->addTab(factory, QStringLiteral("Factory Details"));
}

void DetailsFactoryTab::showFactory(const EmployeeEditSession& session)
{
    const FieldValue employed = session.value(EmpField::Employment_Date);
    txtEmployDate->setValue(dateForDisplay(employed), employed.variant());
    const FieldValue positioned = session.value(EmpField::Position_Date);
    txtPositionDate->setValue(dateForDisplay(positioned), positioned.variant());
    txtPosition->setText(session.value(EmpField::Position).textOrEmpty());
    txtTime->setMaskText(startTimeForDisplay(session.value(EmpField::StartTime)));
    // A row is chosen only when listIndexForHours finds one for the stored hours within the list's
    // count. Otherwise the list keeps whatever it showed before.
    if (const auto row = listIndexForHours(session.value(EmpField::WorkingHours), cmbHours->count()))
        cmbHours->setCurrentIndex(*row);
    showAccessCode(session);
}

void DetailsFactoryTab::watchFactory(const DetailsFieldWrites& writes)
{
    // The lambda takes `writes` by value because watchFields passes a local object that is gone by
    // the time the field is left. The rule's result is commitStartTime's verdict, so a refused
    // time holds the focus.
    writes.watch(txtTime, [this, writes] { return commitStartTime(writes); });
    writes.watch(cmbHours, EmpField::WorkingHours, 360,
                 [this] { return hoursFromListIndex(cmbHours->currentIndex()); });
    writes.watch(txtPosition, EmpField::Position, 366, [this] { return txtPosition->text(); });
    writes.watchDate(txtPositionDate, EmpField::Position_Date, 367, "Position Date");
    writes.watchDate(txtEmployDate, EmpField::Employment_Date, 368, "Employment Date");
}

bool DetailsFactoryTab::commitStartTime(const DetailsFieldWrites& writes)
{
    bool accepted = true;
    guarded(369, [&] {
        const QString typed = txtTime->maskText();
        if (!IsValidTime(typed)) {
            accepted = false;
            ShowInputWarning(invalidTimeMessage());
            // The refused text is replaced by the empty mask, and the box takes the focus again,
            // so the bad time is not left standing.
            txtTime->setMaskText(TimeBox::EmptyMask);
            SelectAndFocus(txtTime);
            return;
        }
        // Only a time that IsValidTime accepts reaches the record, written as the mask text that
        // was typed.
        writes.write(EmpField::StartTime, typed);
    });
    return accepted;
}

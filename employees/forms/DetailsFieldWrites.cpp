/*
 * Wraps FieldCommits so that each editor field writes into the DetailsRecord when its focus is
 * left. The object holds only two pointers, which every watch copies into its callback. Because of
 * this it can be a short-lived local that is gone before any field is left. Plain fields always
 * accept. Dates are checked only when typed, and a field's own rule decides for itself.
 */
#include "employees/forms/DetailsFieldWrites.h"

#include "core/Messages.h"
#include "core/widgets/SelectAndFocus.h"
#include "employees/EmployeeFieldRules.h"
#include "platform/forms/DateField.h"
#include "platform/forms/FieldCommits.h"
#include "platform/forms/NullableDateEdit.h"

DetailsFieldWrites::DetailsFieldWrites(FieldCommits* commits, DetailsRecord* record)
    : m_commits(commits), m_record(record)
{
}

void DetailsFieldWrites::watch(QWidget* field, int position, int16_t procId, std::function<QVariant()> value) const
{
    // The callback keeps the record pointer rather than `this`, so it still works after this
    // object is gone. Returning true means a plain field never holds the focus.
    m_commits->watch(field, [record = m_record, position, procId, value = std::move(value)] {
        guarded(procId, [&] { record->write(position, value()); });
        return true;
    });
}

void DetailsFieldWrites::watch(QWidget* field, std::function<bool()> rule) const
{
    m_commits->watch(field, std::move(rule));
}

void DetailsFieldWrites::watchDate(NullableDateEdit* field, int position, int16_t procId, const char* caption) const
{
    m_commits->watch(field, [record = m_record, field, position, procId, caption] {
        bool accepted = true;
        guarded(procId, [&] {
            // Only what was typed is checked: a stored date is kept as it stands.
            if (!field->isAsShown() && field->typed().isInvalid()) {
                // A refused date returns false, and its inner date editor takes the focus again.
                // Nothing is written to the record.
                accepted = false;
                ShowInputWarning(invalidDateMessage(QString::fromLatin1(caption)));
                SelectAndFocus(field->dateEdit());
                return;
            }
            record->write(position, field->storedValue());
        });
        return accepted;
    });
}

#pragma once

#include "employees/forms/DetailsRecord.h"

#include <cstdint>
#include <functional>

class FieldCommits;
class NullableDateEdit;
class QWidget;

// How the editor's fields write into the employee's record: each when the
// focus leaves it, a failure reported under the field's procedure number.
class DetailsFieldWrites {
public:
    DetailsFieldWrites(FieldCommits* commits, DetailsRecord* record);

    // The field writes what `value` reads from it.
    void watch(QWidget* field, int position, int16_t procId, std::function<QVariant()> value) const;
    // The field's own rule: false when it refused the value.
    void watch(QWidget* field, std::function<bool()> rule) const;
    // A date is refused when it is no date or its year cannot be meant; `caption` names the field.
    void watchDate(NullableDateEdit* field, int position, int16_t procId, const char* caption) const;

    void write(int position, const QVariant& value) const { m_record->write(position, value); }

private:
    FieldCommits* m_commits;
    DetailsRecord* m_record;
};

#pragma once

#include <QVariant>

// The employee's record as the editor's parts reach it: the window keeps it.
class DetailsRecord {
public:
    // Writes into the open record; nothing when no record is open.
    virtual void write(int position, const QVariant& value) = 0;
    // The field being edited writes its value first; false when its rule refused the value.
    virtual bool commitFocused() = 0;
    // False when nothing was stored (a message said why).
    virtual bool SaveEmployee() = 0;

protected:
    ~DetailsRecord() = default;
};

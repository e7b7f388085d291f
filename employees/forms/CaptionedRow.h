#pragma once

#include <QFormLayout>
#include <QLabel>

// A row of a page's form: the caption, then the field, both on the page and
// made in that order, so that the focus runs down the rows.
template <class Field>
Field* addCaptionedRow(QFormLayout* form, const char* caption)
{
    QWidget* page = form->parentWidget();
    auto* label = new QLabel(QString::fromLatin1(caption), page);
    auto* field = new Field(page);
    form->addRow(label, field);
    return field;
}

/*
 * Keeps the set of loaded windows and decides what happens when the last one unloads. A handler
 * set beforehand runs at once. Otherwise the end of the program is posted to the event loop.
 */
#include "platform/forms/FormRegistry.h"

#include "platform/ProgramEnd.h"
#include "platform/forms/Form.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

QSet<Form*>& loaded()
{
    static QSet<Form*> forms;
    return forms;
}

std::function<void()>& lastFormHandler()
{
    static std::function<void()> handler;
    return handler;
}

}

void FormRegistry::formLoaded(Form* form)
{
    loaded().insert(form);
}

void FormRegistry::formUnloaded(Form* form)
{
    loaded().remove(form);
    if (!loaded().isEmpty())
        return;
    if (lastFormHandler()) {
        lastFormHandler()();
        return;
    }
    // The zero-delay timer fires after the running handler returns. The set is checked again
    // there, so a window loaded in the meantime keeps the program alive.
    QTimer::singleShot(0, [] {
        if (loaded().isEmpty())
            endProgram();
    });
}

void FormRegistry::setLastFormHandler(std::function<void()> handler)
{
    lastFormHandler() = std::move(handler);
}

void FormRegistry::destroyAllForTests()
{
    // A window shown inside another goes with it.
    QList<QPointer<Form>> forms;
    for (Form* form : loaded())
        forms << form;
    loaded().clear();
    for (const QPointer<Form>& form : forms)
        delete form.data();
}

#include "app/forms/Reception.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/ReceptionStart.h"
#include "link/PortFailureText.h"
#include "link/SerialLink.h"
#include "platform/forms/FormTimer.h"
#include "platform/serial/CommPortFactory.h"

namespace {

Reception* current = nullptr;

}

Reception* reception()
{
    return current;
}

Reception::Reception() : m_timer(std::make_unique<FormTimer>(200, [this] { link().tick(); })), m_outer(current)
{
    current = this;
    // What the start starts once the database and the settings are there.
    setReceptionStart([] { return reception()->openStoredPortQuietly(); });
}

Reception::~Reception()
{
    current = m_outer;
    if (!current)
        setReceptionStart(nullptr);
    if (m_link) {
        m_link->setFollower(nullptr);
        m_link->close();
    }
}

SerialLink& Reception::link()
{
    if (!m_link) {
        m_link = std::make_unique<SerialLink>(createCommPort());
        m_link->setFollower([this] { changed(); });
    }
    return *m_link;
}

bool Reception::openStoredPort()
{
    const QString trouble = openStoredPortQuietly();
    if (!trouble.isEmpty())
        ShowWarning(trouble);
    return trouble.isEmpty();
}

QString Reception::openStoredPortQuietly()
{
    m_started = true;
    const auto number = static_cast<int16_t>(appState().CommPortIndex + 1);
    try {
        // From now on every read is taken in on the tick it arrives, whatever
        // window is open. The stored port is tried until it opens, under the
        // box too: the box stops no reception.
        link().open(number, SerialLinkControl::IfNotOpen::KeepTrying);
        return {};
    } catch (const AppError& error) {
        return Translate(QStringLiteral("Invalid Port! Please enter to Configuration Setting and fix it.")) +
               PortFailureLines(number, error, link().isWaitingForDevice());
    }
}

void Reception::close()
{
    if (!m_link)
        return;
    // Its last tick takes what the port's reader took.
    m_link->close();
    m_timer->setEnabled(false);
}

void Reception::changed()
{
    m_timer->setEnabled(m_link->isOpen());
    if (m_follower)
        m_follower();
}

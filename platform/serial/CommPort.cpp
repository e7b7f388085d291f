/*
 * Defaults for ports that read only when asked: readArrivals() gives one piece stamped now, or no
 * pieces when the input is empty.
 */
#include "platform/serial/CommPort.h"

#include "platform/Clock.h"

QList<PortInput> CommPort::readArrivals()
{
    QByteArray bytes = readInput();
    if (bytes.isEmpty())
        return {};
    return {PortInput{std::move(bytes), programClock().now()}};
}

void CommPort::openDroppingWhatWaited()
{
    setPortOpen(true);
    clearInBuffer();
}

void CommPort::reopen()
{
    setPortOpen(true);
}

bool CommPort::namesAnotherDevice() const
{
    return false;
}

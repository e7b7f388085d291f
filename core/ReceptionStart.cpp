/*
 * Keeps one replaceable start function in a function-local static. StartReception calls it when
 * one is set, and otherwise returns an empty string.
 */
#include "core/ReceptionStart.h"

namespace {

std::function<QString()>& start()
{
    static std::function<QString()> f;
    return f;
}

}

void setReceptionStart(std::function<QString()> f)
{
    start() = std::move(f);
}

QString StartReception()
{
    return start() ? start()() : QString();
}

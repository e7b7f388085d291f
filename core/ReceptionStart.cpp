#include "core/ReceptionStart.h"

namespace {

std::function<void()>& start()
{
    static std::function<void()> f;
    return f;
}

}

void setReceptionStart(std::function<void()> f)
{
    start() = std::move(f);
}

void StartReception()
{
    if (start())
        start()();
}

#include "platform/Platform.h"

namespace axle {

namespace {

std::unique_ptr<Platform>& installed()
{
    static std::unique_ptr<Platform> platform;
    return platform;
}

}  // namespace

Platform& Platform::instance()
{
    auto& platform = installed();
    if (!platform) platform = makeRealPlatform();
    return *platform;
}

std::unique_ptr<Platform> Platform::install(std::unique_ptr<Platform> platform)
{
    std::swap(installed(), platform);
    return platform;
}

bool offers(MessageButtons buttons, MessageAnswer answer)
{
    switch (buttons) {
    case MessageButtons::Ok: return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel: return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo: return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case MessageButtons::YesNoCancel: return answer != MessageAnswer::Ok;
    }
    return false;
}

MessageAnswer escapeAnswer(MessageButtons buttons)
{
    for (auto answer : {MessageAnswer::Cancel, MessageAnswer::No})
        if (offers(buttons, answer)) return answer;
    return MessageAnswer::Ok;
}

}  // namespace axle

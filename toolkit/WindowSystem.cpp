#include "toolkit/WindowSystem.h"

#include <map>

namespace WindowSystem {

void choosePlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void nameWindows(const QString &applicationName)
{
    // Qt reads the instance name when it makes the first window.
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", applicationName.toLower().toLocal8Bit());
}

namespace {

// By window flags: the frame last drawn around a window of that kind.
std::map<int, QMargins> framesDrawn;

} // namespace

void noteFrame(int windowFlags, QMargins frame)
{
    framesDrawn[windowFlags] = frame;
}

std::optional<QMargins> knownFrame(int windowFlags)
{
    const auto found = framesDrawn.find(windowFlags);
    if (found == framesDrawn.end())
        return std::nullopt;
    return found->second;
}

void forgetFrames()
{
    framesDrawn.clear();
}

} // namespace WindowSystem

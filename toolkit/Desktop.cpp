#include "toolkit/Desktop.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// A message handler takes no context of its own: what the one check in a
// run holds back lives here, from its start to its end.
struct CheckState {
    const char *program = "";
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    bool displayRefused = false;
};
CheckState check;

void passOn(const HeldMessage &message)
{
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    if (check.previous)
        check.previous(message.type, context, message.text);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message.text));
}

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The window system plugin says so before Qt gives up.
    if (text.contains(QLatin1String("could not connect to display")))
        check.displayRefused = true;
    const bool noDisplay = check.displayRefused ||
                           (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    if (type == QtFatalMsg && noDisplay) {
        const QByteArray line = DesktopCheck::noDisplayLine(check.program, qgetenv("DISPLAY"));
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    HeldMessage message{type, QByteArray(context.category), text};
    if (type == QtFatalMsg) {
        // Some other failure: everything said so far, then Qt's own ending.
        for (const HeldMessage &earlier : check.held)
            passOn(earlier);
        check.held.clear();
        passOn(message);
        return;
    }
    check.held.push_back(std::move(message));
}

} // namespace

DesktopCheck::DesktopCheck(const char *program)
{
    check = CheckState{};
    check.program = program;
    check.previous = qInstallMessageHandler(holdBack);
}

DesktopCheck::~DesktopCheck()
{
    qInstallMessageHandler(check.previous);
    for (const HeldMessage &message : check.held)
        passOn(message);
    check = CheckState{};
}

QByteArray DesktopCheck::noDisplayLine(const char *program, const QByteArray &display)
{
    return QByteArray(program) + " needs a graphical desktop: cannot open display " +
           (display.isEmpty() ? QByteArray("(DISPLAY is not set)") : display) + '\n';
}

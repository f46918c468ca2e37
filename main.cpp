// Zumbel: the program starts at the loader window and nowhere else.
#include "core/Windows.h"
#include "toolkit/CommandLine.h"
#include "toolkit/Desktop.h"
#include "toolkit/Look.h"
#include "toolkit/PosixFiles.h"
#include "toolkit/Program.h"
#include "toolkit/RealServices.h"
#include "toolkit/Services.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <memory>

namespace {

// The icon painted at every size of the icon theme, for every window.
QIcon programIcon()
{
    QIcon icon;
    for (const QString &file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
        icon.addFile(QStringLiteral(":/icons/") + file);
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    IgnoreFileSizeLimitSignal(); // a save beyond the file-size limit fails; it never ends the program
    NameOnlyCommandLine commandLine(argc, argv);
    WindowSystem::choosePlatform();
    auto desktop = std::make_unique<DesktopCheck>("Zumbel"); // one clear line when there is no display
    QApplication app(commandLine.argc(), commandLine.argv());
    desktop.reset();
    QApplication::setApplicationName(QStringLiteral("Zumbel"));
    WindowSystem::nameWindows(QApplication::applicationName());
    QApplication::setDesktopFileName(QStringLiteral("org.zumbel.zumbel"));
    QApplication::setWindowIcon(programIcon());
    // The hidden game window stays loaded; the program ends through End.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(makeFont(FontSpec{}));
    setServices(makeRealServices());
    Program::Dispatch([] { Windows::load(Windows::Loading); });
    const int status = QApplication::exec();
    Program::reset();
    return status;
}

// Zumbel: the program starts at the loader window and nowhere else.
#include "frontend/frmLoading.h"
#include "toolkit/Controls.h"
#include "toolkit/Desktop.h"
#include "toolkit/Program.h"
#include "toolkit/Services.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    auto desktop = std::make_unique<DesktopCheck>("Zumbel"); // one clear line when there is no display
    QApplication app(argc, argv);
    desktop.reset();
    QApplication::setApplicationName(QStringLiteral("Zumbel"));
    // The hidden game window stays loaded; the program ends through End.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(makeFont(FontSpec{}));
    setServices(makeRealServices());
    Program::Dispatch([] { frmLoading().Load(); });
    const int status = QApplication::exec();
    Program::reset();
    return status;
}

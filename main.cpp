// Zumbel: the program starts at the loader window and nowhere else.
#include "core/Controls.h"
#include "core/Program.h"
#include "core/Services.h"
#include "core/frmLoading.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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

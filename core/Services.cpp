/*
 * Supplies the program's single installed set of operating-system services, and the real one built
 * on Qt and the standard clocks. setServices hands an object to the file's owner pointer, and os()
 * returns a reference to it without any check, so services must be installed before the first os()
 * call. The real services read the cursor and the primary screen, keep a wrapping millisecond
 * clock, sleep, draw random numbers, show message boxes and end the process at once.
 */
#include "core/Services.h"

#include "core/Random.h"
#include "core/RuntimeError.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Owns the installed services; a later setServices destroys the one it replaces.
std::unique_ptr<Services> installed;

class RealServices : public Services
{
public:
    QPoint cursorPos() override { return QCursor::pos(); }

    std::uint32_t timeGetTime() override
    {
        using namespace std::chrono;
        // A steady clock's milliseconds cut to 32 bits, so the value wraps about every 49.7 days;
        // spans must be taken as unsigned differences.
        return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    void sleep(std::uint32_t milliseconds) override { QThread::msleep(milliseconds); }

    QSize screenPixels() override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Without a primary screen the size falls back to 1024 by 768 pixels.
        return screen ? screen->geometry().size() : QSize(1024, 768);
    }

    double twipsPerPixelX() override { return twipsPerPixel(true); }
    double twipsPerPixelY() override { return twipsPerPixel(false); }

    float rnd() override { return random_.next(); }

    void randomize() override
    {
        using namespace std::chrono;
        // Seeded from the high-resolution clock's nanoseconds, so two calls almost never give the
        // same sequence.
        random_.reseed(static_cast<std::uint64_t>(
            duration_cast<nanoseconds>(high_resolution_clock::now().time_since_epoch()).count()));
    }

    void messageBox(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zumbel"), text, QMessageBox::Ok);
        box.exec();
    }

    void processEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    [[noreturn]] void endProgram(int status) override
    {
        // Every top-level window is hidden and all C streams flushed before _Exit, which runs no
        // destructors or atexit handlers.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        std::fflush(nullptr);
        std::_Exit(status);
    }

    [[noreturn]] void fatalError(const RuntimeError &error) override
    {
        // The message reaches standard error before the box, so it is kept even if the box is
        // never seen.
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zumbel"), error.message(), QMessageBox::Ok);
        box.exec();
        endProgram(1);
    }

private:
    static double twipsPerPixel(bool horizontal)
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
        // 1440 twips make an inch: 96 dots per inch gives 15 twips per pixel, 120 gives 12; a zero
        // or missing dpi counts as 96.
        return 1440.0 / (dpi > 0 ? dpi : 96.0);
    }

    Random random_;
};

} // namespace

Services &os() { return *installed; }

void setServices(std::unique_ptr<Services> services) { installed = std::move(services); }

std::unique_ptr<Services> makeRealServices() { return std::make_unique<RealServices>(); }

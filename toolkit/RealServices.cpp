// The services in force while the program runs: Qt and the operating system.
#include "toolkit/RealServices.h"

#include "toolkit/HandlerScope.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Random.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Notes where the pointer is from its moves over the program's windows.
class PointerWatch : public QObject
{
public:
    QPoint position;
    std::chrono::steady_clock::time_point seenAt;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            position = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            seenAt = std::chrono::steady_clock::now();
        }
        return QObject::eventFilter(watched, event);
    }
};

class RealServices : public Services
{
public:
    RealServices() { QCoreApplication::instance()->installEventFilter(&pointer_); }
    ~RealServices() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(&pointer_);
    }

    // Asking the X server is a round trip, and the catch test asks several
    // times per object and tick. The pointer's moves over our windows come
    // as events anyway; the server is asked only when none came for a while
    // (the pointer may be over another program's window).
    QPoint cursorPos() override
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - pointer_.seenAt > AskAfter) {
            pointer_.position = QCursor::pos();
            pointer_.seenAt = now;
        }
        return pointer_.position - screenOrigin();
    }

    std::uint32_t timeGetTime() override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    void sleep(std::uint32_t milliseconds) override { QThread::msleep(milliseconds); }

    QSize screenPixels() override { return primaryArea().size(); }
    QPoint screenOrigin() override { return primaryArea().topLeft(); }

    std::vector<QRect> monitors() override
    {
        std::vector<QRect> areas;
        for (const QScreen *screen : QGuiApplication::screens())
            areas.push_back(screen->geometry());
        return areas;
    }

    // The screen's logical resolution, read once.
    double twipsPerPixelX() override
    {
        if (twipsPerPixelX_ == 0)
            twipsPerPixelX_ = twipsPerPixel(true);
        return twipsPerPixelX_;
    }

    double twipsPerPixelY() override
    {
        if (twipsPerPixelY_ == 0)
            twipsPerPixelY_ = twipsPerPixel(false);
        return twipsPerPixelY_;
    }

    std::optional<QMargins> windowFrame(QWidget &window) override { return WindowSystem::requestFrame(window); }

    float rnd() override { return random_.next(); }

    void randomize() override
    {
        using namespace std::chrono;
        random_.reseed(static_cast<std::uint64_t>(
            duration_cast<nanoseconds>(high_resolution_clock::now().time_since_epoch()).count()));
    }

    void messageBox(const QString &text) override
    {
        const Program::HandlerScope nested; // the box runs a loop of its own
        makeMessageBox(QMessageBox::NoIcon, text)->exec();
    }

    void processEvents() override
    {
        const Program::HandlerScope nested;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    [[noreturn]] void endProgram(int status) override { leave(status); }

    [[noreturn]] void fatalError(const RuntimeError &error) override
    {
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        const Program::HandlerScope nested;
        makeMessageBox(QMessageBox::Critical, error.message())->exec();
        leave(1);
    }

private:
    [[noreturn]] static void leave(int status)
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        std::fflush(nullptr);
        std::_Exit(status);
    }

    // The primary monitor on the desktop, in the desktop's pixels.
    static QRect primaryArea()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    }

    static double twipsPerPixel(bool horizontal)
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
        return 1440.0 / (dpi > 0 ? dpi : 96.0);
    }

    static constexpr std::chrono::milliseconds AskAfter{100};
    Random random_;
    double twipsPerPixelX_ = 0;
    double twipsPerPixelY_ = 0;
    PointerWatch pointer_;
};

} // namespace

std::unique_ptr<Services> makeRealServices()
{
    return std::make_unique<RealServices>();
}

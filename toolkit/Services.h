#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class RuntimeError;

// What the program asks of the operating system and of the user's desktop:
// the cursor, the clock, sleeping, the screen, random draws, message boxes,
// event processing and ending the program. The real services use Qt and the
// OS; tests put fakes in their place.
class Services
{
public:
    virtual ~Services() = default;

    // GetCursorPos: the cursor position in screen pixels, counted from the
    // screen's top-left corner (see screenOrigin).
    virtual QPoint cursorPos() = 0;
    // timeGetTime: milliseconds since some start, wrapping at 2^32.
    virtual std::uint32_t timeGetTime() = 0;
    virtual void sleep(std::uint32_t milliseconds) = 0;

    // The program's screen is the primary monitor: its size in pixels, and
    // where its top-left corner, the program's screen position 0, 0, lies
    // on the desktop that all the monitors make up. Twips per pixel: 15 at
    // 96 DPI.
    virtual QSize screenPixels() = 0;
    virtual QPoint screenOrigin() = 0;
    virtual double twipsPerPixelX() = 0;
    virtual double twipsPerPixelY() = 0;
    // Every monitor of the desktop as it is now, in the desktop's pixels;
    // the primary one alone where nothing else is known.
    virtual std::vector<QRect> monitors() { return {QRect(screenOrigin(), screenPixels())}; }

    // The frame (title bar and borders, in pixels) that the window manager
    // will draw around a window not shown yet; nothing when none is known.
    virtual std::optional<QMargins> windowFrame(QWidget & /*window*/) { return std::nullopt; }

    // Uniform single in [0, 1), and reseeding from the clock.
    virtual float rnd() = 0;
    virtual void randomize() = 0;

    // Modal, OK only, the application's name as caption.
    virtual void messageBox(const QString &text) = 0;
    // Runs queued events, timer ticks and clicks included.
    virtual void processEvents() = 0;
    // All windows close and nothing more runs.
    [[noreturn]] virtual void endProgram(int status) = 0;
    // The toolkit's error message, then the end of the program.
    [[noreturn]] virtual void fatalError(const RuntimeError &error) = 0;
};

// The services in force. The program installs the real ones at start
// (RealServices.h).
Services &os();
void setServices(std::unique_ptr<Services> services);

#pragma once

#include "tests/FakeServices.h"
#include "toolkit/RealServices.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

// The fakes' cursor, clock and random draws, but the real message box and
// the real event processing: every box runs its own event loop and every
// wait really delivers the events that are queued, as on the desktop.
class RealLoopServices : public FakeServices
{
public:
    // Runs inside each box's own loop once it is open; the player closes
    // the box a moment later, after the events queued meanwhile.
    std::function<void(const QString &)> whileOpen;
    // Runs after each nested loop has ended, still inside the handler that
    // ran it.
    std::function<void()> afterLoop;

    void messageBox(const QString &text) override
    {
        messages << text;
        QTimer::singleShot(0, [this, text] {
            const QPointer<QWidget> box = QApplication::activeModalWidget();
            if (whileOpen)
                whileOpen(text);
            QTimer::singleShot(0, [box] {
                if (box)
                    box->close();
            });
        });
        real_->messageBox(text);
        if (afterLoop)
            afterLoop();
    }

    void processEvents() override
    {
        FakeServices::processEvents();
        real_->processEvents();
        if (afterLoop)
            afterLoop();
    }

private:
    std::unique_ptr<Services> real_ = makeRealServices();
};

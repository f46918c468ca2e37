#include "toolkit/MessageBox.h"

#include "toolkit/ActiveWindow.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "toolkit/Services.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHideEvent>
#include <QPointer>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

namespace {

// The narrowest box: this many average characters, and room for the
// caption with the title bar's buttons beside it.
constexpr int LeastCharacters = 40;
constexpr int CaptionRoomFactor = 3;

// A box in the middle of the monitor its owner is on, its frame included,
// wherever the pointer is; a box without an owner in the middle of the
// screen (the primary monitor). The monitors are read as the box opens.
// The program's active window learns of it opening and closing.
class CentredBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    void setOwner(QWidget *owner) { owner_ = owner; }

    // However the box is closed, the keyboard goes back before it goes.
    void done(int result) override
    {
        if (isVisible())
            ActiveWindow::boxClosing();
        QMessageBox::done(result);
    }

protected:
    // Qt sizes the box to its text here; it is placed before it is mapped.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (event->spontaneous())
            return;
        centre();
        ActiveWindow::boxOpened();
    }

    void hideEvent(QHideEvent *event) override
    {
        QMessageBox::hideEvent(event);
        if (!event->spontaneous())
            ActiveWindow::boxClosed();
    }

private:
    void centre()
    {
        const QMargins frame = os().windowFrame(*this).value_or(QMargins());
        const QSize outer = size().grownBy(frame);
        const QRect monitor = Screen::monitorOf(owner_ ? owner_->frameGeometry() : QRect());
        const QSize room = monitor.size() - outer;
        const QPoint corner = monitor.topLeft() + QPoint(room.width() / 2, room.height() / 2);
        setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
    }

    QPointer<QWidget> owner_;
};

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString &text)
{
    const QString caption = QCoreApplication::applicationName();
    auto box = std::make_unique<CentredBox>(icon, caption, text, QMessageBox::Ok);
    const QFontMetrics metrics(box->font());
    const int least =
        std::max(metrics.averageCharWidth() * LeastCharacters, metrics.horizontalAdvance(caption) * CaptionRoomFactor);
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    Form *owner = Form::active();
    if (owner && owner->isVisible()) {
        box->setOwner(&owner->window());
        box->winId();
        box->windowHandle()->setTransientParent(owner->window().windowHandle());
    }
    return box;
}

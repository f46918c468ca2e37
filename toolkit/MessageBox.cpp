#include "toolkit/MessageBox.h"

#include "toolkit/Form.h"
#include "toolkit/Program.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

namespace {

// The narrowest box: this many average characters, and room for the
// caption with the title bar's buttons beside it.
constexpr int LeastCharacters = 40;
constexpr int CaptionRoomFactor = 3;

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString &text)
{
    const QString caption = QCoreApplication::applicationName();
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok);
    const QFontMetrics metrics(box->font());
    const int least =
        std::max(metrics.averageCharWidth() * LeastCharacters, metrics.horizontalAdvance(caption) * CaptionRoomFactor);
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    Form *owner = Program::activeForm();
    if (owner && owner->isVisible()) {
        box->winId();
        box->windowHandle()->setTransientParent(owner->window().windowHandle());
    }
    return box;
}

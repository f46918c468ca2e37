#include "toolkit/WindowSystem.h"

#include <QWidget>

// No window system to speak to beyond Qt: Qt places, frames and focuses the
// windows as its platform does.
namespace WindowSystem {

std::optional<QMargins> requestFrame(QWidget &)
{
    return std::nullopt;
}

bool placesWindows(QWidget &)
{
    return true;
}

void beforeMap(QWidget &, const Role &) {}

void afterShow(QWidget &, const Role &) {}

void giveKeyboard(QWidget &window)
{
    window.raise();
    window.activateWindow();
}

void offerToSwitcher(QWidget &, bool, bool) {}

void watch(Reports) {}

} // namespace WindowSystem

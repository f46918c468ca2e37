/*
 * A menu on the bar is a QMenu added to the client area's menu bar; an entry is a QAction added to
 * its parent's QMenu, whose triggered signal runs click and so the stored handler.
 */
#include "toolkit/Menu.h"

#include "toolkit/ClientArea.h"
#include "toolkit/Program.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

Menu::Menu(ClientArea &area, const QString &caption)
{
    menu_ = area.menuBar()->addMenu(caption);
    action_ = menu_->menuAction();
}

Menu::Menu(Menu &parent, const QString &caption)
{
    action_ = parent.menu_->addAction(caption);
    QObject::connect(action_, &QAction::triggered, [this] { click(); });
}

QString Menu::Caption() const
{
    return action_->text();
}
bool Menu::Checked() const
{
    return action_->isChecked();
}

void Menu::setChecked(bool checked)
{
    // Made checkable first, because Qt only checks a checkable action.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

void Menu::onClick(Handler handler)
{
    click_ = std::move(handler);
}
void Menu::click()
{
    // A copy: the handler may unload the menu's window.
    const Handler handler = click_;
    Program::Dispatch(handler);
}

#pragma once

#include "toolkit/Handler.h"

#include <QString>

class ClientArea;
class QAction;
class QMenu;

// A menu of the window's menu bar, or an entry of one.
class Menu
{
public:
    Menu(ClientArea &area, const QString &caption); // on the menu bar
    Menu(Menu &parent, const QString &caption);     // an entry
    QString Caption() const;
    bool Checked() const;
    // Makes the entry a check entry, marked or not.
    void setChecked(bool checked);
    void onClick(Handler handler);
    void click();
    QAction *action() const { return action_; }

private:
    QMenu *menu_ = nullptr;
    QAction *action_ = nullptr;
    Handler click_;
};

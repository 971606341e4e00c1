// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// One thing a painted widget shows that a screen reader must reach: a die,
// the cup, a switch of the status bar.
struct TAccessibleItem {
    QAccessible::Role Role = QAccessible::StaticText;
    QString Name;
    QString Description;  // the key that does what a click does
    QAccessible::State State;
    QRect Rect;            // in the widget's coordinates
    QStringList Actions;   // QAccessibleActionInterface's names (pressAction, toggleAction)
    QStringList Keys;      // one key per action, as the player types it
};

// What a painted widget shows, item by item, and what an item's action does.
class IAccessibleItems {
public:
    virtual ~IAccessibleItems() = default;
    [[nodiscard]] virtual int ItemCount() const = 0;
    [[nodiscard]] virtual TAccessibleItem Item(int index) const = 0;
    // Runs the action as a click or its key would; the item's handler checks whether it may.
    virtual void Act(int index, const QString &action) = 0;
    // Items that form a table, row by row: its columns (0 for no table) and
    // the headers a screen reader says with a cell.
    [[nodiscard]] virtual int TableColumns() const { return 0; }
    [[nodiscard]] virtual QString RowHeader(int row) const
    {
        (void)row;
        return {};
    }
    [[nodiscard]] virtual QString ColumnHeader(int column) const
    {
        (void)column;
        return {};
    }
};

// Nothing yet.
class TNoAccessibleItems : public IAccessibleItems {
public:
    [[nodiscard]] int ItemCount() const override { return 0; }
    [[nodiscard]] TAccessibleItem Item(int) const override { return {}; }
    void Act(int, const QString &) override {}
};

// The accessibility layer shows `widget` with role `role` and the items of
// `items` as its children. Call right after creating the widget: the layer
// keeps the first interface anyone asked for (setting an accessible name
// asks). `items` must outlive the widget or be withdrawn with
// ExposeItems(widget, nullptr, role), which is safe after the widget went.
void ExposeItems(QWidget *widget, IAccessibleItems *items, QAccessible::Role role);
// Item `index` of `widget` changed its name and state: screen readers are told.
void ItemChanged(QWidget *widget, int index);
// Item `index` of `widget` appeared: a screen reader speaks a notification then.
void ItemShown(QWidget *widget, int index);

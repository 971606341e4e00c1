// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/EveryWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

// Every window as a screen reader reads it: each control a player acts on
// (buttons, boxes, fields, lists, tabs, the dice, the board's cells) carries
// a German name, read through the same accessibility interfaces the AT-SPI
// bridge reads.

namespace {

bool Acted(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::Cell:
    case QAccessible::Canvas:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// A combo box names itself by its value on Linux; its label (or else its
// description) says what it is.
QString LabelOf(QAccessibleInterface *node)
{
    const auto labels = node->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// "role 'name'" of every shown control without a name, below `node`.
void CollectUnnamed(QAccessibleInterface *node, QStringList &unnamed, int depth = 0)
{
    if (!node || depth > 30 || node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name).trimmed();
    if (Acted(node->role()) && name.isEmpty()) {
        const QObject *object = node->object();
        unnamed << QStringLiteral("%1 %2 under %3")
                       .arg(int(node->role()), 0, 16)
                       .arg(object ? object->objectName() : QStringLiteral("(item)"),
                            node->parent() ? node->parent()->text(QAccessible::Name) : QString());
    }
    if (node->role() == QAccessible::ComboBox && LabelOf(node).isEmpty()
        && node->text(QAccessible::Description).isEmpty())
        unnamed << QStringLiteral("combo box %1 without a label").arg(node->object() ? node->object()->objectName() : QString());
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), unnamed, depth + 1);
}

// Controls a player uses that Tab never reaches, by object name, for those
// a key of their own reaches instead.
QStringList OutOfTabReach(const QWidget *window)
{
    // Keys that stand for a control: the coach's T, the dialog's Escape, the
    // scroll buttons of a tab bar (its arrow keys).
    static const QStringList keyed{QStringLiteral("ButtonHint"), QStringLiteral("ButtonCancel"),
                                   QStringLiteral("qt_tabwidget_tabbar")};
    QStringList unreachable;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const bool used = qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control)
            || qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractItemView *>(control)
            || qobject_cast<QTabBar *>(control);
        if (!used || !control->isVisibleTo(window) || !control->isEnabled() || control->focusProxy()
            || (control->focusPolicy() & Qt::TabFocus) || keyed.contains(control->objectName())
            || qobject_cast<QAbstractItemView *>(control->parentWidget()))
            continue;
        unreachable << control->metaObject()->className() + QStringLiteral(" ") + control->objectName();
    }
    return unreachable;
}

}  // namespace

class TestAccessNames : public QObject {
    Q_OBJECT

    TEveryWindow m_Windows;

private slots:
    void everyControlHasAName_data()
    {
        m_Windows.AddRows();
    }

    void everyControlHasAName()
    {
        QFETCH(TOpen, open);
        QFETCH(int, page);
        const std::unique_ptr<QWidget> window = TEveryWindow::Open(open, page);
        QStringList unnamed;
        CollectUnnamed(QAccessible::queryAccessibleInterface(window.get()), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
    }

    // Whoever never touches a mouse reaches every control: by Tab, or by a key of its own.
    void everyControlIsReachedByKeys_data()
    {
        m_Windows.AddRows();
    }

    void everyControlIsReachedByKeys()
    {
        QFETCH(TOpen, open);
        QFETCH(int, page);
        const std::unique_ptr<QWidget> window = TEveryWindow::Open(open, page);
        const QStringList unreachable = OutOfTabReach(window.get());
        QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestAccessNames)
#include "tst_accessnames.moc"

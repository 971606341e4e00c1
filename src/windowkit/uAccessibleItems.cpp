// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uAccessibleItems.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// What ExposeItems registered for a widget: the source of its items and the role its own interface
// reports.
struct TExposed {
    IAccessibleItems *Items = nullptr;
    QAccessible::Role Role = QAccessible::Client;
};

// The registry of exposed widgets, shared by the factory and every interface here; it is created
// on first use.
QHash<const QObject *, TExposed> &Exposed()
{
    static QHash<const QObject *, TExposed> exposed;
    return exposed;
}

// Null for a widget that was never exposed or has already been removed.
IAccessibleItems *ItemsOf(const QObject *widget)
{
    const auto found = Exposed().constFind(widget);
    return found == Exposed().constEnd() ? nullptr : found->Items;
}

// One item: it has no object of its own, so the cache keeps it under an id
// its owner's interface hands back when it goes.
class TItemAccessible : public QAccessibleInterface,
                        public QAccessibleActionInterface,
                        public QAccessibleTableCellInterface {
public:
    // m_Owner is a QPointer, so once the widget is destroyed every query here answers as invalid
    // instead of touching the widget.
    TItemAccessible(QWidget *owner, int index) : m_Owner(owner), m_Index(index) {}

    [[nodiscard]] bool isValid() const override
    {
        const IAccessibleItems *items = m_Owner ? ItemsOf(m_Owner) : nullptr;
        // The count is asked each time: an index that was valid becomes invalid when the items
        // shrink.
        return items && m_Index < items->ItemCount();
    }
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QWindow *window() const override
    {
        // Screen position and window come from the owner's top-level window.
        return m_Owner ? m_Owner->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        // The owner's interface, which ItemsFactory makes when the widget is exposed.
        return m_Owner ? QAccessible::queryAccessibleInterface(m_Owner) : nullptr;
    }
    // Items are leaves, with no children and no focus child.
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *focusChild() const override { return nullptr; }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        // Current() asks the items anew on each call, so text, role, state and actions follow the
        // widget without any event from here.
        const TAccessibleItem item = Current();
        switch (kind) {
        case QAccessible::Name: return item.Name;
        case QAccessible::Description: return item.Description;
        default: return {};
        }
    }
    // Items are read-only to assistive tools.
    void setText(QAccessible::Text, const QString &) override {}
    [[nodiscard]] QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = Current().Rect;
        // Item rectangles are in the owner's coordinates; only the corner is mapped to the screen,
        // and the size stays the same.
        return {m_Owner->mapToGlobal(local.topLeft()), local.size()};
    }
    [[nodiscard]] QAccessible::Role role() const override
    {
        return isValid() ? Current().Role : QAccessible::NoRole;
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state = Current().State;
        // A hidden owner hides every item, whatever the item's own state says.
        state.invisible = state.invisible || !m_Owner->isVisible();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        // The cell interface is offered only while the owner reports table columns, matching the
        // owner's table interface.
        if (type == QAccessible::TableCellInterface && Columns() > 0)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // A cell of a table: one row and column wide, never selected.
    [[nodiscard]] bool isSelected() const override { return false; }
    [[nodiscard]] QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    [[nodiscard]] QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    // Items run row by row: with 3 columns, index 7 is row 2, column 1.
    [[nodiscard]] int columnIndex() const override { return Columns() > 0 ? m_Index % Columns() : -1; }
    [[nodiscard]] int rowIndex() const override { return Columns() > 0 ? m_Index / Columns() : -1; }
    [[nodiscard]] int columnExtent() const override { return 1; }
    [[nodiscard]] int rowExtent() const override { return 1; }
    // The owner, which answers as the table under the same condition on columns.
    [[nodiscard]] QAccessibleInterface *table() const override { return parent(); }

    [[nodiscard]] QStringList actionNames() const override { return isValid() ? Current().Actions : QStringList(); }
    void doAction(const QString &action) override
    {
        // Only an action the item currently lists is passed on to Act.
        if (isValid() && Current().Actions.contains(action))
            ItemsOf(m_Owner)->Act(m_Index, action);
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString &action) const override
    {
        if (!isValid())
            return {};
        const TAccessibleItem item = Current();
        const qsizetype at = item.Actions.indexOf(action);
        // Keys run parallel to Actions, so Keys[i] binds Actions[i]; an action without a key gives
        // an empty list.
        return at >= 0 && at < item.Keys.size() ? QStringList{item.Keys[at]} : QStringList();
    }

private:
    // Callers check isValid first, because ItemsOf is null for an owner that is gone or not
    // registered.
    [[nodiscard]] TAccessibleItem Current() const { return ItemsOf(m_Owner)->Item(m_Index); }
    [[nodiscard]] int Columns() const
    {
        const IAccessibleItems *items = m_Owner ? ItemsOf(m_Owner) : nullptr;
        // 0 columns means no table: both interface_cast functions then withhold the table
        // interfaces.
        return items ? items->TableColumns() : 0;
    }

    QPointer<QWidget> m_Owner;
    int m_Index;
};

// The painted widget with its items as children; a table when they form one.
class TItemsOwnerAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    TItemsOwnerAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    ~TItemsOwnerAccessible() override
    {
        // Id 0 marks an index that was never asked for; every other id was registered by child and
        // is released here with the owner.
        for (const QAccessible::Id id : m_Children)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }
    TItemsOwnerAccessible(const TItemsOwnerAccessible &) = delete;
    TItemsOwnerAccessible &operator=(const TItemsOwnerAccessible &) = delete;

    [[nodiscard]] int childCount() const override
    {
        const IAccessibleItems *items = ItemsOf(object());
        // Counted live from the items, not from the cache of ids.
        return items ? items->ItemCount() : 0;
    }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Ids are made on the first request and kept, so repeated requests for an index get the
        // same interface; new slots start at 0.
        if (m_Children.size() <= static_cast<std::size_t>(index))
            m_Children.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id &id = m_Children[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new TItemAccessible(widget(), index));
        return QAccessible::accessibleInterface(id);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Linear, and each child(i) it passes registers that item's interface.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *item = child(i);
            // Rect is in screen coordinates, like x and y here; the first item by index that
            // contains the point wins.
            if (item && item->rect().contains(x, y))
                return item;
        }
        return nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface && columnCount() > 0)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The table: headers from the items, nothing to select.
    [[nodiscard]] QAccessibleInterface *caption() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *summary() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *cellAt(int row, int column) const override
    {
        const int columns = columnCount();
        // Cells are numbered row by row: with 4 columns, row 2, column 1 is child 9; a row past
        // the end gives null through child.
        return columns > 0 && column >= 0 && column < columns && row >= 0 ? child(row * columns + column) : nullptr;
    }
    [[nodiscard]] int selectedCellCount() const override { return 0; }
    [[nodiscard]] QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    // Headers come straight from the items, and the index is passed on unchecked.
    [[nodiscard]] QString columnDescription(int column) const override
    {
        const IAccessibleItems *items = ItemsOf(object());
        return items ? items->ColumnHeader(column) : QString();
    }
    [[nodiscard]] QString rowDescription(int row) const override
    {
        const IAccessibleItems *items = ItemsOf(object());
        return items ? items->RowHeader(row) : QString();
    }
    [[nodiscard]] int selectedColumnCount() const override { return 0; }
    [[nodiscard]] int selectedRowCount() const override { return 0; }
    [[nodiscard]] int columnCount() const override
    {
        const IAccessibleItems *items = ItemsOf(object());
        return items ? items->TableColumns() : 0;
    }
    [[nodiscard]] int rowCount() const override
    {
        const int columns = columnCount();
        // Integer division drops a partial last row: 10 items in 4 columns give 2 rows.
        return columns > 0 ? childCount() / columns : 0;
    }
    // Nothing is selectable: every selection query is empty and every selection change is refused.
    [[nodiscard]] QList<int> selectedColumns() const override { return {}; }
    [[nodiscard]] QList<int> selectedRows() const override { return {}; }
    [[nodiscard]] bool isColumnSelected(int) const override { return false; }
    [[nodiscard]] bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Model changes are ignored, since counts are read live anyway.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // Mutable because child() is const yet fills this cache.
    mutable std::vector<QAccessible::Id> m_Children;
};

QAccessibleInterface *ItemsFactory(const QString &, QObject *object)
{
    // Qt asks installed factories for objects without an interface; only exposed widgets get the
    // owner interface, and null lets Qt make its usual one.
    const auto found = Exposed().constFind(object);
    if (found == Exposed().constEnd() || !object->isWidgetType())
        return nullptr;
    return new TItemsOwnerAccessible(static_cast<QWidget *>(object), found->Role);
}

}  // namespace

void ExposeItems(QWidget *widget, IAccessibleItems *items, QAccessible::Role role)
{
    // The factory is installed once, on the first call, through the static's initialisation.
    static const bool installed = [] {
        QAccessible::installFactory(ItemsFactory);
        return true;
    }();
    (void)installed;
    if (!items) {
        // Only a lookup: the widget may be gone already.
        Exposed().remove(widget);
        return;
    }
    // Exposing again replaces the items and role but connects nothing more, so a repeat call adds
    // no second removal on destruction.
    const bool known = Exposed().contains(widget);
    Exposed().insert(widget, TExposed{items, role});
    if (known)
        return;
    // The lambda uses the pointer only as a key; the destroyed widget itself is not touched.
    QObject::connect(widget, &QObject::destroyed, [widget] { Exposed().remove(widget); });
    // With a screen reader running, the widget's plain interface may have
    // been made while it was being constructed: it goes, the next question
    // gets the one with the items.
    if (QAccessible::isActive()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        // An interface already of the owner kind is kept; deleting any other by its unique id
        // drops it from Qt's cache.
        if (made && !dynamic_cast<TItemsOwnerAccessible *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

namespace {
QAccessibleInterface *ActiveItem(QWidget *widget, int index)
{
    // Without an active assistive tool nothing is asked, so no interfaces are created just to send
    // events.
    if (!QAccessible::isActive())
        return nullptr;
    QAccessibleInterface *owner = QAccessible::queryAccessibleInterface(widget);
    // child registers the item's interface if it has none yet.
    return owner ? owner->child(index) : nullptr;
}
}  // namespace

void ItemShown(QWidget *widget, int index)
{
    if (QAccessibleInterface *item = ActiveItem(widget, index)) {
        QAccessibleEvent shown(item, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void ItemChanged(QWidget *widget, int index)
{
    QAccessibleInterface *item = ActiveItem(widget, index);
    if (!item)
        return;
    QAccessibleEvent named(item, QAccessible::NameChanged);
    // The name change is sent for every item; a state change is sent only for checkable ones.
    QAccessible::updateAccessibility(&named);
    if (!item->state().checkable)
        return;
    // The flags set here name the states that changed, checked and disabled, not their new values;
    // listeners ask state() for those.
    QAccessible::State changed;
    changed.checked = true;
    changed.disabled = true;
    QAccessibleStateChangeEvent states(item, changed);
    QAccessible::updateAccessibility(&states);
}

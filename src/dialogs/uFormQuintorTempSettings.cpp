// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/uFormQuintorTempSettings.h"

#include "rules/uTTavolex.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

// A tool window that stays on top and has only a title and a close button. The list fills it
// without margins.
TFormQuintorTempSettings::TFormQuintorTempSettings(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                         | Qt::WindowCloseButtonHint)
    , m_ListViewSettings(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("FormQuintorTempSettings"));
    setWindowTitle(QStringLiteral("Wertetabelle"));
    resize(273, 206);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ListViewSettings);
    m_ListViewSettings->setObjectName(QStringLiteral("ListViewSettings"));
    m_ListViewSettings->setAccessibleName(QStringLiteral("Wertetabelle"));
    m_ListViewSettings->setHeaderLabels({QStringLiteral("Feld"), QStringLiteral("Wert")});
    m_ListViewSettings->setRootIsDecorated(false);
    m_ListViewSettings->setSelectionMode(QAbstractItemView::NoSelection);
    m_ListViewSettings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ListViewSettings->setStyleSheet(QStringLiteral(
        // The fixed yellow takes black text in every design.
        "QTreeWidget { background: rgb(255, 255, 128); color: black; }"
        "QTreeWidget::item { border-right: 1px solid #c0c0a0; border-bottom: 1px solid #c0c0a0; }"));
}

// Rows come in a fixed order. The upper bonus caption serves twice: once for the threshold
// (UpperPoints) and once for the bonus value. The further-Quintor row appears only when
// MultTavolex is set. Every shown number comes from RuleValue for that row.
void TFormQuintorTempSettings::FillValueTable(const TTavolexSettings &rules)
{
    const TTavolex captions;
    const QString bonus = captions.Rows(Row::UpperBonus).Caption;
    QList<QPair<QString, int>> rows{
        {bonus + QStringLiteral(" ab"), Row::UpperPoints},
        {bonus + QStringLiteral(" Wertung"), Row::UpperBonus},
        {captions.Rows(Row::FullHouse).Caption, Row::FullHouse},
        {captions.Rows(Row::SmallStraight).Caption, Row::SmallStraight},
        {captions.Rows(Row::LargeStraight).Caption, Row::LargeStraight},
        {captions.Rows(Row::Quintor).Caption, Row::Quintor},
    };
    if (rules.MultTavolex())
        rows.append({captions.Rows(Row::FurtherQuintor).Caption, Row::FurtherQuintor});
    rows.append({captions.Rows(Row::StruckField).Caption, Row::StruckField});

    // Clearing first lets a repeated fill replace the rows instead of adding them again.
    m_ListViewSettings->clear();
    for (const auto &[caption, row] : rows)
        new QTreeWidgetItem(m_ListViewSettings, {caption, QString::number(rules.RuleValue(row))});
    // Both columns are sized after all rows exist, so they fit the widest caption and value.
    m_ListViewSettings->resizeColumnToContents(0);
    m_ListViewSettings->resizeColumnToContents(1);
}

void TFormQuintorTempSettings::keyPressEvent(QKeyEvent *event)
{
    // A tool window is no dialog: Escape closes (hides) it as a dialog's would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Every other key, including Escape with a modifier, gets the default handling.
    QWidget::keyPressEvent(event);
}

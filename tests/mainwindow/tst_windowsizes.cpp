// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/EveryWindow.h"

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "dialogs/uFormQuintorMenu_EditPlayer.h"
#include "dialogs/uFormQuintorSplash.h"
#include "dialogs/uFormQuintorTempSettings.h"
#include "dialogs/uFormQuintorWait.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "gamewindow/uGameStatusBar.h"
#include "statistics/uFormQuintorStatistics.h"
#include "windowkit/uFormCaption.h"
#include "windowkit/uScreenFit.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

// Every window on the small screens a player may have: a laptop's 1366 x 768
// at 100 % and 125 %, and 1920 x 1080 at 150 % and 200 % (960 x 540 logical
// pixels, the lowest of them), and a netbook's 1024 x 768 at 125 %, narrower
// than the game's status panels. The suite runs once per screen, given by the
// offscreen platform's screen and QT_SCALE_FACTOR; each window must open
// within the room the screen leaves beside a title bar, be able to shrink to
// it with its controls laid out (minimumSizeHint), and at its smallest still
// reach every control (a scroll bar where the content is cut) and show its
// status bar texts whole.

namespace {

QSize Room()
{
    return ScreenRoom(QGuiApplication::primaryScreen()->availableGeometry().size());
}

bool Within(QSize size, QSize room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

QString Text(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The window at its smallest, as a player drags it.
void Shrink(QWidget *window)
{
    window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()).expandedTo(QSize(1, 1)));
    QCoreApplication::processEvents();
}

// Panels of a Qt status bar whose text does not fit or which lie outside the bar.
QStringList CutPanels(const QStatusBar *bar)
{
    QStringList cut;
    for (const QLabel *panel : bar->findChildren<QLabel *>()) {
        if (!panel->isVisible() || panel->text().isEmpty())
            continue;
        const QRect inBar(panel->mapTo(bar, QPoint(0, 0)), panel->size());
        const int room = panel->contentsRect().width() - 2 * panel->margin();
        // Blanks at the end are not drawn.
        if (panel->fontMetrics().horizontalAdvance(panel->text().trimmed()) > room || !bar->rect().contains(inBar))
            cut << panel->text();
    }
    return cut;
}

QStringList CutPanels(const TGameStatusBar *bar)
{
    QStringList cut;
    for (int panel = 0; panel < TGameStatusBar::PanelCount; ++panel) {
        const QRect place = bar->PanelTextRect(panel);
        const QString text = bar->PanelText(panel);
        if (!text.trimmed().isEmpty()
            && (bar->fontMetrics().horizontalAdvance(text.trimmed()) > place.width() || !bar->rect().contains(place)))
            cut << text;
    }
    return cut;
}

// Scroll areas whose content no longer fits and which offer no scroll bar to reach the rest.
QStringList UnreachableContent(const QWidget *window)
{
    QStringList unreachable;
    for (const QScrollArea *area : window->findChildren<QScrollArea *>()) {
        if (!area->isVisible() || !area->widget())
            continue;
        const QSize needs = area->widget()->minimumSizeHint();
        const QSize shows = area->viewport()->size();
        if ((needs.height() > shows.height() && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            || (needs.width() > shows.width() && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff))
            unreachable << area->objectName() + QStringLiteral(" needs ") + Text(needs) + QStringLiteral(", shows ") + Text(shows);
    }
    return unreachable;
}

}  // namespace

class TestWindowSizes : public QObject {
    Q_OBJECT

    TEveryWindow m_Windows;

private slots:
    void initTestCase()
    {
        qInfo("room on this screen: %s", qPrintable(Text(Room())));
    }

    void windowFitsTheScreen_data()
    {
        m_Windows.AddRows();
    }

    void windowFitsTheScreen()
    {
        QFETCH(TOpen, open);
        QFETCH(int, page);
        const QSize room = Room();
        const std::unique_ptr<QWidget> owned = open();
        QWidget *window = owned.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Each activation of the main window shows the players first.
        if (page >= 0) {
            auto *pages = window->findChild<QTabWidget *>(QStringLiteral("PageControlMainMenu"));
            pages->setCurrentIndex(page);
            QCOMPARE(pages->currentIndex(), page);
        }
        QVERIFY2(Within(window->size(), room), qPrintable(QStringLiteral("opens at %1, room %2").arg(Text(window->size()), Text(room))));
        QVERIFY2(Within(window->minimumSize(), room),
                 qPrintable(QStringLiteral("cannot shrink below %1, room %2").arg(Text(window->minimumSize()), Text(room))));
        QVERIFY2(Within(window->minimumSizeHint(), room),
                 qPrintable(QStringLiteral("controls need %1, room %2").arg(Text(window->minimumSizeHint()), Text(room))));
        Shrink(window);
        QVERIFY2(UnreachableContent(window).isEmpty(), qPrintable(UnreachableContent(window).join(QStringLiteral(" | "))));
        if (const auto *bar = window->findChild<QStatusBar *>())
            QVERIFY2(CutPanels(bar).isEmpty(), qPrintable(CutPanels(bar).join(QStringLiteral(" | "))));
        if (const auto *bar = window->findChild<TGameStatusBar *>())
            QVERIFY2(CutPanels(bar).isEmpty(), qPrintable(CutPanels(bar).join(QStringLiteral(" | "))));
        window->hide();
    }
};

QTEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"

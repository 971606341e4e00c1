// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/MenuFixture.h"
#include "support/GameFolder.h"

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "dialogs/uFormQuintorMenu_EditPlayer.h"
#include "dialogs/uFormQuintorTempSettings.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "gamewindow/uGameStatusBar.h"
#include "records/uGameAnalysisTable.h"
#include "rules/uTTavolex.h"
#include "strategy/uTGameAnalysis.h"
#include "windowkit/uFormCaption.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QUrl>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

// In the help pages a name in bold is a control (or its hint), written as
// the window that the page belongs to shows it.

namespace {

// What the player reads: mnemonics gone ("A&bbruch" is Abbruch), lines joined.
QString Shown(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

void AddList(QSet<QString> &texts, const QTreeWidget *list)
{
    const QTreeWidgetItem *header = list->headerItem();
    for (int column = 0; column < list->columnCount(); ++column)
        texts << Shown(header->text(column));
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        for (int column = 0; column < list->columnCount(); ++column)
            texts << Shown(list->topLevelItem(row)->text(column));
}

void AddTextsOf(QSet<QString> &texts, QWidget *widget)
{
    texts << Shown(widget->toolTip()) << Shown(widget->windowTitle());
    if (auto *label = qobject_cast<QLabel *>(widget))
        texts << Shown(label->text());
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        texts << Shown(button->text());
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        texts << Shown(group->title());
    else if (auto *list = qobject_cast<QTreeWidget *>(widget))
        AddList(texts, list);
    else if (qobject_cast<TGameStatusBar *>(widget))
        for (int panel = 0; panel < TGameStatusBar::PanelCount; ++panel)
            texts << Shown(TGameStatusBar::PanelHint(panel));
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        for (int i = 0; i < combo->count(); ++i)
            texts << Shown(combo->itemText(i));
    if (auto *tabs = qobject_cast<QTabWidget *>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            texts << Shown(tabs->tabText(i));
}

// Every text of the window and its controls, shown or behind a page or hint.
QSet<QString> TextsOf(QWidget *window)
{
    QSet<QString> texts;
    AddTextsOf(texts, window);
    for (QWidget *widget : window->findChildren<QWidget *>())
        AddTextsOf(texts, widget);
    texts.remove(QString());
    return texts;
}

QString PageText(const QString &page)
{
    QFile file(QStringLiteral(QUINTOR_HELP_DIR "/") + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList BoldNames(const QString &page)
{
    const QString html = PageText(page);
    if (html.isEmpty())
        return {QStringLiteral("(page missing)")};
    QStringList names;
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto match = bold.globalMatch(html); match.hasNext();)
        names << match.next().captured(1).simplified();
    return names;
}

// The targets of a page's links, as written ("page.html", "page.html#mark", "#mark").
QStringList Links(const QString &html)
{
    QStringList links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto match = href.globalMatch(html); match.hasNext();)
        links << match.next().captured(1);
    return links;
}

QStringList HelpPages()
{
    return QDir(QStringLiteral(QUINTOR_HELP_DIR)).entryList({QStringLiteral("*.html")}, QDir::Files);
}

// The page F1 opens while the pointer rests on `pointed` and `focus` has the keyboard.
QString PageOfF1(QWidget *pointed, QWidget *focus)
{
    // The viewer of the last look would lie over the window, under the pointer.
    if (HelpViewer())
        HelpViewer()->window()->hide();
    QCursor::setPos(pointed->mapToGlobal(pointed->rect().center()));
    QTest::keyClick(focus, Qt::Key_F1);
    return HelpViewer() ? HelpViewer()->source().fileName() : QString();
}

struct TWindows {
    TDataFolder Data;
    std::unique_ptr<TFormQuintorMenu> Menu;

    // Every page visited, as the reader of the help would: a page builds some
    // of its controls when it is first shown.
    QSet<QString> MainWindow()
    {
        Data.AddPlayer(QStringLiteral("Anna"), true);
        Menu = OpenMenu(Data);
        auto *pages = Child<QTabWidget>(*Menu, "PageControlMainMenu");
        for (int page = pages->count() - 1; page >= 0; --page)
            pages->setCurrentIndex(page);
        return TextsOf(Menu.get());
    }

    QSet<QString> EditPlayer()
    {
        const QString file = Data.AddPlayer(QStringLiteral("Anna"), true);
        TPlayer profile;
        QString tampered;
        profile.LoadFromFile(file, tampered);
        TFormQuintorMenu_EditPlayer dialog(profile, Data.Path, file);
        return TextsOf(&dialog);
    }

    // The game window with its result panel, value table and their hints.
    QSet<QString> Game(int columns)
    {
        const TGameFolder folder(columns);
        TFormQuintorGameMain window(nullptr, folder.Path, QStringLiteral(QUINTOR_PROGRAM_DIR));
        return TextsOf(&window) + TextsOf(window.ValueTable());
    }

    QSet<QString> Prompt()
    {
        TFormQuintorGameWaitForNextPlayer prompt(nullptr);
        return TextsOf(&prompt);
    }
};

using TOpen = std::function<QSet<QString>(TWindows &)>;

}  // namespace

Q_DECLARE_METATYPE(TOpen)

class TestHelpPages : public QObject {
    Q_OBJECT

private slots:
    void boldNamesAreShownByTheWindow_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<TOpen>("open");
        const TOpen menu = [](TWindows &w) { return w.MainWindow(); };
        for (const char *page : {"20100.html", "20200.html", "20400.html", "20500.html", "30200.html"})
            QTest::newRow(page) << QString::fromLatin1(page) << menu;
        // "&Neu" opens the edit player dialog, whose "&Ok" stores the player.
        QTest::newRow("30100.html") << QStringLiteral("30100.html")
                                    << TOpen([](TWindows &w) { return w.MainWindow() + w.EditPlayer(); });
        QTest::newRow("30300.html") << QStringLiteral("30300.html") << TOpen([](TWindows &w) { return w.EditPlayer(); });
        QTest::newRow("40100.html") << QStringLiteral("40100.html") << TOpen([](TWindows &w) { return w.Game(1); });
        QTest::newRow("40200.html") << QStringLiteral("40200.html") << TOpen([](TWindows &w) { return w.Game(2); });
        QTest::newRow("40300.html") << QStringLiteral("40300.html") << TOpen([](TWindows &w) { return w.Game(1); });
        QTest::newRow("41040.html") << QStringLiteral("41040.html") << TOpen([](TWindows &w) { return w.Game(1); });
        // The rules name the fields as the board, the value table and the rule values show them.
        QTest::newRow("10100.html") << QStringLiteral("10100.html")
                                    << TOpen([](TWindows &w) { return w.Game(1) + w.MainWindow(); });
        QTest::newRow("30310.html") << QStringLiteral("30310.html")
                                    << TOpen([](TWindows &w) { return w.MainWindow() + w.EditPlayer(); });
        QTest::newRow("40110.html") << QStringLiteral("40110.html") << TOpen([](TWindows &w) { return w.Game(1); });
        // The report is opened from the result panel and from the edit player dialog.
        QTest::newRow("40310.html") << QStringLiteral("40310.html")
                                    << TOpen([](TWindows &w) { return w.Game(1) + w.EditPlayer(); });
        for (const char *page : {"41020.html", "41030.html"})
            QTest::newRow(page) << QString::fromLatin1(page) << TOpen([](TWindows &w) { return w.Prompt(); });
    }

    void boldNamesAreShownByTheWindow()
    {
        QFETCH(QString, page);
        QFETCH(TOpen, open);
        TWindows windows;
        const QSet<QString> shown = open(windows);
        QStringList unknown;
        for (const QString &name : BoldNames(page))
            if (!shown.contains(name))
                unknown << name;
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("not shown by the window: ") + unknown.join(QStringLiteral(" | "))));
    }

    // Every link leads to a page of the help, and to a mark on it where it names one.
    void everyLinkResolves()
    {
        QStringList broken;
        for (const QString &page : HelpPages()) {
            for (const QString &link : Links(PageText(page))) {
                const QString target = link.section(QLatin1Char('#'), 0, 0);
                const QString mark = link.section(QLatin1Char('#'), 1);
                const QString html = PageText(target.isEmpty() ? page : target);
                if (html.isEmpty() || (!mark.isEmpty() && !html.contains(QStringLiteral("id=\"%1\"").arg(mark))))
                    broken << page + QStringLiteral(" -> ") + link;
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

    void everyPageIsReachableFromTheIndex()
    {
        QSet<QString> reached{QStringLiteral("index.html")};
        QStringList next{QStringLiteral("index.html")};
        while (!next.isEmpty())
            for (const QString &link : Links(PageText(next.takeFirst()))) {
                const QString target = link.section(QLatin1Char('#'), 0, 0);
                if (!target.isEmpty() && !reached.contains(target)) {
                    reached << target;
                    next << target;
                }
            }
        QStringList unreached;
        for (const QString &page : HelpPages())
            if (!reached.contains(page))
                unreached << page;
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QStringLiteral(", "))));
        // The newer features each have a page that the index lists itself.
        const QString index = PageText(QStringLiteral("index.html"));
        for (const char *page : {"10100.html", "30310.html", "40110.html", "40310.html"})
            QVERIFY2(index.contains(QLatin1String(page)), page);
    }

    // F1 on the control of a feature opens that feature's page; elsewhere the window's.
    void f1OpensThePageOfTheFeature()
    {
        SetHelpFolder(QStringLiteral(QUINTOR_HELP_DIR));
        InstallHelpKey(qApp);
        const auto cleanup = qScopeGuard([] {
            if (HelpViewer())
                HelpViewer()->window()->close();
            SetHelpFolder(QString());
        });
        TWindows windows;
        const QString file = windows.Data.AddPlayer(QStringLiteral("Anna"), true);
        TPlayer profile;
        QString tampered;
        profile.LoadFromFile(file, tampered);
        TFormQuintorMenu_EditPlayer dialog(profile, windows.Data.Path, file);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *computer = Child<QComboBox>(dialog, "ComboBoxComputer");
        auto *name = Child<QWidget>(dialog, "EditPlayerName");
        computer->setFocus();
        QCOMPARE(PageOfF1(Child<QWidget>(dialog, "ButtonOk"), computer), QStringLiteral("30310.html"));
        QCOMPARE(PageOfF1(Child<QWidget>(dialog, "LabelComputer"), name), QStringLiteral("30310.html"));
        QCOMPARE(PageOfF1(Child<QWidget>(dialog, "ButtonOk"), name), QStringLiteral("30300.html"));
        dialog.close();

        const TGameFolder folder(1);
        TFormQuintorGameMain game(nullptr, folder.Path, QStringLiteral(QUINTOR_PROGRAM_DIR));
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        auto *table = Child<QWidget>(game, "DXDrawPlayfield");
        QTest::keyClick(&game, Qt::Key_T);  // the coach's button shows from the first T on
        auto *coach = Child<QPushButton>(game, "ButtonHint");
        QVERIFY(coach->isVisible());
        QCOMPARE(PageOfF1(coach, table), QStringLiteral("40110.html"));
        QCOMPARE(PageOfF1(Child<QWidget>(game, "LabelHint"), table), QStringLiteral("40110.html"));
        QCOMPARE(PageOfF1(Child<QWidget>(game, "ComboBoxTable"), table), QStringLiteral("40100.html"));
    }

    // The report is read in a browser: its analysis links the help page.
    void reportAnalysisLinksItsHelpPage()
    {
        TPlayerAnalysis row;
        row.Name = QStringLiteral("Anna");
        row.Decisions = 13;
        QStringList lines{QStringLiteral("<body>"), QStringLiteral("</body>")};
        AppendGameAnalysis(lines, {row}, QStringLiteral(QUINTOR_HELP_DIR));
        const QStringList links = Links(lines.join(QLatin1Char('\n')));
        QCOMPARE(links.size(), 1);
        const QUrl url(links.first());
        QVERIFY(url.isLocalFile());
        QCOMPARE(QFileInfo(url.toLocalFile()).canonicalFilePath(),
                 QFileInfo(QStringLiteral(QUINTOR_HELP_DIR "/40310.html")).canonicalFilePath());
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"

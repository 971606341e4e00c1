// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/MenuFixture.h"
#include "support/GameFolder.h"
#include "support/RenderedContrast.h"

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "dialogs/uFormQuintorMenu_EditPlayer.h"
#include "dialogs/uFormQuintorSplash.h"
#include "dialogs/uFormQuintorTempSettings.h"
#include "dialogs/uFormQuintorWait.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "gamewindow/uGameStatusBar.h"
#include "gamewindow/uResultPanel.h"
#include "mainwindow/uExtValuesEditor.h"
#include "rules/uTTavolex.h"
#include "uVersion.h"
#include "windowkit/uDesign.h"
#include "windowkit/uFormCaption.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using RenderedContrast::TMeasure;

namespace {

// Ordinary text must reach 4.5:1, the same guidelines' least ratio for text that is not large.
constexpr double LeastRatio = 4.5;
// Large type is held to the guidelines' 3:1 for large text. The ceremony's
// titles (19 and 27 pixels, black on the fixed green of its panels, 4.1:1)
// are the only texts that need it.
constexpr double LeastRatioLargeType = 3.0;
// Text whose font resolves to 19 pixels or more counts as large, so both ceremony titles (19 and
// 27) qualify, while an 18-pixel text is still held to 4.5:1.
constexpr int LargeTypePixels = 19;

// Reads the pixel height the font actually resolved to, through QFontInfo, so a size given in
// points or met by a fallback font is judged as drawn: 27 pixels gives 3.0, 12 pixels gives 4.5.
double LeastRatioFor(const QWidget *widget)
{
    return QFontInfo(widget->font()).pixelSize() >= LargeTypePixels ? LeastRatioLargeType : LeastRatio;
}

// Builds one failure line: the object's name, or its class name when it has none; the text cut to
// 40 characters; the ratio with two decimals; both colours as #rrggbb names.
QString Describe(const QObject *widget, const QString &text, const TMeasure &measure)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return QStringLiteral("%1 \"%2\": %3:1 (%4 on %5)")
        .arg(name, text.left(40))
        .arg(measure.Ratio, 0, 'f', 2)
        .arg(QColor(measure.Text).name(), QColor(measure.Background).name());
}

// The text each widget kind draws itself; a label that shows a pixmap gives an empty string so the
// picture is not measured, and every other kind gives an empty string that UnreadableTexts skips.
QString TextOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->pixmap().isNull() ? label->text() : QString();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    return {};
}

void Check(QStringList &failures, const QObject *widget, const QString &text, const TMeasure &measure,
           double least = LeastRatio)
{
    // A ratio exactly at the limit passes: 4.5 against 4.5 adds nothing.
    if (measure.Ratio < least)
        failures << Describe(widget, text, measure);
}

void CheckDocument(QStringList &failures, QTextEdit *view)
{
    // One measure for each rendered paragraph of the document.
    const auto blocks = RenderedContrast::OfDocumentBlocks(view);
    // A view holding text of which no paragraph could be measured fails on its own, so it cannot
    // pass merely by yielding no measures.
    if (!view->toPlainText().trimmed().isEmpty() && blocks.isEmpty())
        failures << view->objectName() + QStringLiteral(": no paragraph measured");
    for (const auto &[text, measure] : blocks)
        Check(failures, view, text, measure);
}

void CheckList(QStringList &failures, QTreeWidget *list)
{
    // Only top-level rows are read; child rows are not visited.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        // Hidden columns and blank cells are skipped, since there is no drawn text in them to
        // measure.
        for (int column = 0; column < list->columnCount(); ++column)
            if (!list->isColumnHidden(column) && !item->text(column).trimmed().isEmpty()) {
                Check(failures, list, item->text(column), RenderedContrast::OfItem(list, item, column));
            }
    }
}

// Every text the player can see in `root` as it is now: labels, buttons,
// edit fields, combo boxes, list rows and memos. Disabled controls are
// meant to look faint and are left out.
QStringList UnreadableTexts(QWidget *root)
{
    QStringList failures;
    // The root is put first so the window's own text is checked along with its children's.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        // Controls hidden within the root, disabled, or of zero size draw nothing worth reading
        // and are passed over.
        if (!widget->isVisibleTo(root) || !widget->isEnabled() || widget->rect().isEmpty())
            continue;
        // The branches run from the specific to the general: lists, documents and the status bar
        // have their own readers, and only what is left goes through TextOf.
        if (auto *list = qobject_cast<QTreeWidget *>(widget)) {
            CheckList(failures, list);
        } else if (auto *memo = qobject_cast<QTextEdit *>(widget)) {
            CheckDocument(failures, memo);
        } else if (auto *bar = qobject_cast<TGameStatusBar *>(widget)) {
            // Each non-blank panel is measured on its own: the first lambda empties that panel and
            // the second puts its text back, so after the check the bar shows what it showed
            // before.
            for (int panel = 0; panel < TGameStatusBar::PanelCount; ++panel) {
                const QString text = bar->PanelText(panel);
                if (!text.trimmed().isEmpty())
                    Check(failures, bar, text,
                          RenderedContrast::OfRendering(
                              bar, [&] { bar->SetPanelText(panel, QString()); },
                              [&] { bar->SetPanelText(panel, text); }));
            }
        } else if (const QString text = TextOf(widget); !text.trimmed().isEmpty()) {
            // Only these plain widgets get the eased ratio for large type; lists, documents and
            // status panels are always held to 4.5:1.
            Check(failures, widget, text, RenderedContrast::OfWidget(widget), LeastRatioFor(widget));
        }
    }
    return failures;
}

// The window as the active one and again behind another window: lists draw
// their selected row in other colours when their window is not active.
// `select` makes the selection after the activation (the main window reloads
// its lists when it becomes active).
QStringList UnreadableActiveAndInactive(QWidget *window, const std::function<void()> &select)
{
    // The events are processed before `select` runs, so the reload that activation sets off has
    // already happened and cannot undo the selection.
    window->activateWindow();
    QCoreApplication::processEvents();
    select();
    QStringList failures = UnreadableTexts(window);
    // A small second window is shown and activated to take the activation away, so the second pass
    // sees the colours of an inactive window; it is destroyed on return.
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    // Failures of the inactive pass carry the "(inactive) " prefix, so one text that fails in both
    // states is listed twice, once for each state.
    for (const QString &failure : UnreadableTexts(window))
        failures << QStringLiteral("(inactive) ") + failure;
    return failures;
}

void AddDesignRows()
{
    // One row per design, named after it and carrying its position in DesignNames().
    QTest::addColumn<int>("design");
    for (int design = 0; design < DesignNames().size(); ++design)
        QTest::newRow(qPrintable(DesignNames()[design])) << design;
}

void WriteTemplate(const QString &file, int design)
{
    // The design is stored as its index written as a number, in the "Settings" section of the
    // file.
    TTavolexSettings rules;
    rules.SetDesignName(QString::number(design));
    rules.SaveToFile(file, QStringLiteral("Settings"));
}

// The main window of `design`, shown, with Anna (ticked) and Bert listed.
std::unique_ptr<TFormQuintorMenu> OpenMenuWithTwoPlayers(const TDataFolder &data, int design)
{
    // The template is written before OpenMenu, so the menu finds the design when it opens; Anna is
    // added ticked, Bert not.
    WriteTemplate(data.Path + QStringLiteral("Quintor.ini"), design);
    data.AddPlayer(QStringLiteral("Anna"), true);
    data.AddPlayer(QStringLiteral("Bert"));
    auto menu = OpenMenu(data);
    menu->show();
    return menu;
}

std::unique_ptr<TFormQuintorGameMain> OpenGame(const TGameFolder &folder)
{
    auto window = std::make_unique<TFormQuintorGameMain>(nullptr, folder.Path, QStringLiteral(QUINTOR_PROGRAM_DIR));
    window->SetStartTime(QStringLiteral("14:05"));
    window->show();
    // Pending events are processed so the window is laid out and drawn before anything is
    // measured.
    QCoreApplication::processEvents();
    return window;
}

}  // namespace

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void mainWindowPagesAreReadable_data() { AddDesignRows(); }
    void mainWindowPagesAreReadable()
    {
        QFETCH(int, design);
        TDataFolder data;
        const auto menu = OpenMenuWithTwoPlayers(data, design);
        QTreeWidget *players = Players(*menu);
        // Row 1 is Bert; selecting it leaves Anna's row plain, so one pass measures both a
        // selected and a plain row.
        const auto selectBert = [players] {  // a selected and a plain row
            players->setCurrentItem(players->topLevelItem(1));
            QVERIFY(players->topLevelItem(1)->isSelected());
        };
        auto *pages = Child<QTabWidget>(*menu, "PageControlMainMenu");
        QStringList failures;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // The page switch is processed before measuring, so the new page is shown and laid
            // out.
            QCoreApplication::processEvents();
            failures << UnreadableActiveAndInactive(menu.get(), selectBert);
        }
        // Controls outside the tab pages are checked once per page and would otherwise repeat
        // their failure on every page.
        failures.removeDuplicates();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // What every design shares, drawn: the line under each of the roster's
    // rows, the grey header of the extended values and the red of a value
    // that is no number.
    void sharedMarksAreDrawnInEveryDesign_data() { AddDesignRows(); }
    void sharedMarksAreDrawnInEveryDesign()
    {
        QFETCH(int, design);
        TDataFolder data;
        const auto menu = OpenMenuWithTwoPlayers(data, design);
        QTreeWidget *players = Players(*menu);
        QCoreApplication::processEvents();
        // The viewport is grabbed once, and each row's last pixel line is read at the row's
        // horizontal centre.
        const QImage rows = players->viewport()->grab().toImage();
        for (int row = 0; row < 2; ++row) {
            const QRect item = players->visualItemRect(players->topLevelItem(row));
            // The bottom line must be #c8c8c8 and the line just above it something else, so the
            // mark is exactly one pixel high.
            QCOMPARE(QColor(rows.pixel(item.center().x(), item.bottom())), QColor(0xc8, 0xc8, 0xc8));
            QVERIFY(QColor(rows.pixel(item.center().x(), item.bottom() - 1)) != QColor(0xc8, 0xc8, 0xc8));
        }

        // Page 1 is the one that holds the extended values and their header.
        Child<QTabWidget>(*menu, "PageControlMainMenu")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        auto *header = Child<QLabel>(*menu, "DynExtValueHeader");
        const QImage headerPicture = header->grab().toImage();
        // Sampled two pixels in from the left edge at half height, where the header's fill shows.
        QCOMPARE(QColor(headerPicture.pixel(2, header->height() / 2)), QColor(128, 128, 128));
        QVERIFY(header->font().bold());

        QLineEdit *field = menu->ExtValues().Edit(3);
        const auto fill = [field] {
            const QImage picture = field->grab().toImage();
            // The fill is read five pixels from the right edge, halfway down.
            return QColor(picture.pixel(field->width() - 5, field->height() / 2));
        };
        // The colour of a valid field is taken first, so the last check can demand that clearing
        // the error restores exactly that colour rather than some other fill.
        const QColor valid = fill();
        field->setText(QStringLiteral("abc"));
        QCoreApplication::processEvents();
        QCOMPARE(fill(), QColor(0xe0, 0x20, 0x20));
        field->setText(QStringLiteral("25"));
        QCoreApplication::processEvents();
        QCOMPARE(fill(), valid);
    }

    void editPlayerDialogIsReadable_data() { AddDesignRows(); }
    void editPlayerDialogIsReadable()
    {
        QFETCH(int, design);
        // The dialog reads no template of its own, so the design is applied to the program
        // directly.
        ApplyProgramDesign(design);
        TDataFolder data;
        const QString file = data.AddPlayer(QStringLiteral("Anna"), true);
        QFile stats(data.Path + QStringLiteral("Stats.ini"));
        QVERIFY(stats.open(QIODevice::WriteOnly));
        for (int game = 1; game <= 2; ++game) {
            // Two games are written with CRLF line ends; each names Anna's profile file as its
            // player, gives a report file, and leaves the other three player slots NIL.
            stats.write(QStringLiteral("[%1]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=20261128193%1\r\nScores=\r\n"
                                       "GameReport=Spiel_%1.html\r\nPlayer0=\"Anna\",\"%2\",\"187\",\"0|0|0|\"\r\n"
                                       "Player1=NIL\r\nPlayer2=NIL\r\nPlayer3=NIL\r\n")
                            .arg(game)
                            .arg(QFileInfo(file).fileName())
                            .toLatin1());
            QFile report(data.Path + QStringLiteral("Spiel_%1.html").arg(game));
            // An empty report file is created under the name each game gives in GameReport.
            QVERIFY(report.open(QIODevice::WriteOnly));
        }
        stats.close();
        TPlayer profile;
        QString tampered;
        // The text returned through `tampered` is not examined here.
        profile.LoadFromFile(file, tampered);
        TFormQuintorMenu_EditPlayer dialog(profile, data.Path, file);
        dialog.show();
        QCoreApplication::processEvents();
        auto *games = Child<QTreeWidget>(dialog, "ListViewStats");
        QCOMPARE(games->topLevelItemCount(), 2);
        const QStringList failures =
            UnreadableActiveAndInactive(&dialog, [games] { games->setCurrentItem(games->topLevelItem(0)); });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The board in both shapes, with the value table over it.
    void gameWindowAndValueTableAreReadable_data()
    {
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("columns");
        // Every design is crossed with a board of one and of two columns, so a row is named, for
        // example, "<design>, 2 column(s)".
        for (int design = 0; design < DesignNames().size(); ++design)
            for (int columns : {1, 2})
                QTest::addRow("%s, %d column(s)", qPrintable(DesignNames()[design]), columns) << design << columns;
    }
    void gameWindowAndValueTableAreReadable()
    {
        QFETCH(int, design);
        QFETCH(int, columns);
        ApplyProgramDesign(design);
        const TGameFolder folder(columns, design);
        const auto window = OpenGame(folder);
        // The window must have accepted the game folder; a refused window would have little to
        // measure.
        QVERIFY(!window->Refused());
        window->ValueTable()->show();
        QStringList failures = UnreadableTexts(window.get());
        // The value table is checked in a pass of its own, apart from the game window.
        failures << UnreadableTexts(window->ValueTable());
        if (columns > 1) {
            window->Engine()->ViewPlayer(1);  // Bert's sheet in silver, "Nur zur Info"
            failures << UnreadableTexts(window.get());
        }
        // The value table is hidden before the game ends, so the result panel is measured without
        // it.
        window->ValueTable()->hide();
        window->Engine()->EndGame();  // the result panel takes the window
        QCoreApplication::processEvents();
        failures << UnreadableTexts(window->ResultPanel());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The confirm prompt, the wait window and the splash.
    void smallWindowsAreReadable_data() { AddDesignRows(); }
    void smallWindowsAreReadable()
    {
        QFETCH(int, design);
        ApplyProgramDesign(design);
        TFormQuintorGameWaitForNextPlayer prompt(nullptr);
        prompt.SetQuestion(QStringLiteral("Wollen Sie das Feld streichen ?"));
        TFormQuintorWait wait(nullptr);
        wait.SetText(QStringLiteral("Grafiken werden geladen."));
        TFormQuintorSplash splash;
        splash.SetJinglePlaying([] { return true; });
        splash.LabelApplicationShortName()->setText(QStringLiteral("Quintor"));
        splash.LabelVersion()->setText(QStringLiteral("Version ") + QLatin1String(QuintorVersion));
        splash.LabelFullname()->setText(QStringLiteral("Frei konfigurierbarer\nTavolex - Clone"));
        QStringList failures;
        // The three dialogs are shown, checked and hidden one at a time, so each is measured
        // alone.
        for (QDialog *window : std::initializer_list<QDialog *>{&prompt, &wait, &splash}) {
            window->show();
            QCoreApplication::processEvents();
            failures << UnreadableTexts(window);
            window->hide();
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void helpPagesAreReadable_data() { AddDesignRows(); }
    void helpPagesAreReadable()
    {
        QFETCH(int, design);
        ApplyProgramDesign(design);
        SetHelpFolder(QStringLiteral(QUINTOR_HELP_DIR));
        const QStringList pages = QDir(QStringLiteral(QUINTOR_HELP_DIR)).entryList({QStringLiteral("*.html")});
        // More than ten pages must be found, so an empty or wrong help folder cannot pass by
        // having nothing to check.
        QVERIFY(pages.size() > 10);
        // Opening one topic first creates the viewer that HelpViewer() returns.
        ShowHelpTopic(20100);
        QTextBrowser *browser = HelpViewer();
        QVERIFY(browser);
        browser->window()->resize(760, 1000);  // every page whole, without scrolling
        browser->window()->show();
        QStringList failures;
        for (const QString &page : pages) {
            browser->setSource(QUrl::fromLocalFile(QStringLiteral(QUINTOR_HELP_DIR "/") + page));
            QCoreApplication::processEvents();
            // The failure count before each page is noted, so only the failures that page adds get
            // its file name prefixed.
            const QStringList before = failures;
            CheckDocument(failures, browser);
            for (qsizetype i = before.size(); i < failures.size(); ++i)
                failures[i].prepend(page + QStringLiteral(": "));
        }
        browser->window()->close();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/uFormQuintorStatistics.h"
#include "windowkit/uDesign.h"
#include "windowkit/uFormCaption.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>

#include <climits>

namespace {

// One filled column as 25 field values, each followed by a pipe; every player in every game uses
// it, so the per-field figures are the same for all.
const QByteArray Sheet = "0|3|6|9|12|15|18|0|63|35|98|0|20|0|25|30|40|0|22|0|137|98|0|235|0|";

// Anna and "Meier, Hans" share game 1, Anna wins game 2 against Bert, and
// plays game 3 alone with the other rules.
const QByteArray Stats =
    "[1]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=200703141952\r\nScores=\r\nGameReport=Spiel_1.html\r\n"
    "Player0=\"Anna\",\"Player1.qtp\",\"235\",\"" + Sheet + "\"\r\n"
    "Player1=\"Meier, Hans\",\"Player2.qtp\",\"235\",\"" + Sheet + "\"\r\nPlayer2=NIL\r\nPlayer3=NIL\r\n"
    "[2]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=200703152000\r\nScores=\r\nGameReport=Spiel_2.html\r\n"
    "Player0=\"Bert\",\"Player3.qtp\",\"120\",\"" + Sheet + "\"\r\n"
    "Player1=\"Anna\",\"Player1.qtp\",\"240\",\"" + Sheet + "\"\r\nPlayer2=NIL\r\nPlayer3=NIL\r\n"
    "[3]\r\nDiceCount=2\r\nGameCount=4\r\nGameDate=200703162000\r\nScores=\r\nGameReport=Spiel_3.html\r\n"
    "Player0=\"Anna\",\"Player1.qtp\",\"900\",\"" + Sheet + "\"\r\nPlayer1=NIL\r\nPlayer2=NIL\r\nPlayer3=NIL\r\n";

// Column 1 of the first top-level row whose column 0 equals caption exactly; a missing row yields
// a marker text, so QCOMPARE reports it instead of touching an empty list.
QString Value(QTreeWidget *list, const QString &caption)
{
    const QList<QTreeWidgetItem *> rows = list->findItems(caption, Qt::MatchExactly, 0);
    return rows.isEmpty() ? QStringLiteral("(keine Zeile)") : rows.constFirst()->text(1);
}

// Each top-level row as its cells joined with '|', so a whole table is compared in one QCOMPARE;
// child rows are ignored.
QStringList Rows(QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        rows << cells.join('|');
    }
    return rows;
}

// Looks a child up by object name at any depth; it gives nullptr when there is none, which several
// cases use to check that a chart was not built yet.
template <typename T>
T *Find(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

// Pages are filled when first shown; the view of all players has one more in front.
void ShowPage(QWidget &view, const char *page)
{
    // The page is looked up inside the tab widget and made current, which is what triggers its
    // filling.
    auto *pages = Find<QTabWidget>(view, "PageControlStatistics");
    pages->setCurrentWidget(Find<QWidget>(*pages, page));
}

// The chart view only exists once its page has been shown, so the page is shown first.
QChart *PointsChartOf(QWidget &view)
{
    ShowPage(view, "TabSheetPoints");
    return Find<QChartView>(view, "ChartViewPoints")->chart();
}

QChart *HistogramOf(QWidget &view)
{
    ShowPage(view, "TabSheetHistogram");
    return Find<QChartView>(view, "ChartViewHistogram")->chart();
}

QTreeWidget *HeadToHeadOf(QWidget &view)
{
    ShowPage(view, "TabSheetHeadToHead");
    return Find<QTreeWidget>(view, "ListViewHeadToHead");
}

// The labels an axis shows, each checked to stand on the value it names.
QStringList AxisLabels(QChart *chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis *> axes = chart->axes(orientation);
    // Exactly one axis of type QCategoryAxis must stand in that orientation; anything else returns
    // one marker entry that no expected list matches.
    auto *axis = axes.size() == 1 ? qobject_cast<QCategoryAxis *>(axes.first()) : nullptr;
    if (!axis)
        return {QStringLiteral("(no axis of marked values)")};
    QStringList labels = axis->categoriesLabels();
    for (const QString &label : labels) {
        // A label passes only if its category ends at its own number and that end lies within the
        // axis range; the first failure returns a text saying where it stands instead.
        if (axis->endValue(label) != label.toDouble() || axis->endValue(label) < axis->min()
            || axis->endValue(label) > axis->max())
            return {label + QStringLiteral(" stands at ") + QString::number(axis->endValue(label))};
    }
    return labels;
}

// A player Anna alone with these points, one game of one column each.
QByteArray SingleGames(const QList<qint64> &points)
{
    QByteArray stats;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // The game number, padded to two digits, forms the minutes of GameDate, so up to 99 games
        // get distinct dates in order; qint64 points let the extremes of int be written unchanged.
        stats += "[" + n + "]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=2007031419" + n.rightJustified(2, '0')
                 + "\r\nScores=\r\nGameReport=Spiel_" + n + ".html\r\nPlayer0=\"Anna\",\"Player1.qtp\",\""
                 + QByteArray::number(points[i]) + "\",\"" + Sheet + "\"\r\nPlayer1=NIL\r\n";
    }
    return stats;
}

}  // namespace

// init and cleanup run around every case and every data row.
class TestStatisticsView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void playerWithoutGamesSeesASentenceNotZeros_data();
    void playerWithoutGamesSeesASentenceNotZeros();
    void onePlayerShowsFiguresChartsAndOpponents();
    void pointsGivenAwayShowOnlyGamesWithAnalysis();
    void missingChartsModuleIsNamedOnThePage();
    void gameTypeOfTheEditDialogCarriesOver();
    void allPlayersCompareEveryPair();
    void chartsTakeTheColoursOfTheDesign_data();
    void chartsTakeTheColoursOfTheDesign();
    void axesMarkWholeNumbersOnTheData_data();
    void axesMarkWholeNumbersOnTheData();
    void allGameTypesComparePointsPerColumnAndSaySo();

private:
    // One temporary directory lives as long as the test object; m_Folder is the subfolder of the
    // running case.
    QTemporaryDir m_Dir;
    QString m_Folder;
    void WriteStats(const QByteArray &stats = Stats);
};

void TestStatisticsView::init()
{
    // A fresh folder per function and data row, with spaces and commas in the tag turned into
    // underscores (for example "...-no_Stats.ini/"), so no case sees a Stats.ini written by
    // another.
    m_Folder = m_Dir.path() + '/' + QString::fromLatin1(QTest::currentTestFunction()) + '-'
               + QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_').replace(',', '_') + '/';
    QDir().mkpath(m_Folder);
    // Design 0 is applied before and after every case, so a design picked by the colour case does
    // not carry into later ones.
    ApplyProgramDesign(0);
}

void TestStatisticsView::cleanup()
{
    ApplyProgramDesign(0);
}

// The QFile closes on leaving scope, so the bytes are on disk before a view reads them; a failed
// open returns from this helper only.
void TestStatisticsView::WriteStats(const QByteArray &stats)
{
    QFile file(m_Folder + "Stats.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(stats);
}

// An empty type means all game types; an empty profile selects the sentence for no recorded games
// at all.
void TestStatisticsView::playerWithoutGamesSeesASentenceNotZeros_data()
{
    QTest::addColumn<bool>("withStats");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("no Stats.ini") << false << "Player1.qtp" << QString()
                                  << "Für diesen Spieler ist noch kein Spiel aufgezeichnet.";
    QTest::newRow("others have games") << true << "Player9.qtp" << QString()
                                       << "Für diesen Spieler ist noch kein Spiel aufgezeichnet.";
    QTest::newRow("nobody at all") << false << "" << QString() << "Es ist noch kein Spiel aufgezeichnet.";
}

void TestStatisticsView::playerWithoutGamesSeesASentenceNotZeros()
{
    QFETCH(bool, withStats);
    QFETCH(QString, profile);
    QFETCH(QString, type);
    QFETCH(QString, sentence);
    if (withStats)
        WriteStats();
    // The arguments are folder, profile file, player name and game type.
    TFormQuintorStatistics view(m_Folder, profile, "Neu", type);
    auto *pages = Find<QStackedWidget>(view, "PanelPages");
    auto *label = Find<QLabel>(view, "LabelNoGames");
    // With nothing to show, PanelPages displays the sentence label in place of the pages.
    QCOMPARE(pages->currentWidget(), label);
    QCOMPARE(label->text(), sentence);
}

// ctest runs this case alone once more with the module named missing: the
// figures still show, each chart page says what is missing.
void TestStatisticsView::missingChartsModuleIsNamedOnThePage()
{
    // The path of the charts module comes from the environment; when that file exists the case is
    // skipped.
    const QString module = qEnvironmentVariable("QUINTOR_CHARTS_MODULE");
    if (QFile::exists(module))
        QSKIP("the charts module is there; its run without it checks this");
    WriteStats();
    TFormQuintorStatistics view(m_Folder, "Player1.qtp", "Anna", QString());
    QCOMPARE(Value(Find<QTreeWidget>(view, "ListViewFigures"), "Spiele"), QStringLiteral("3"));
    auto *pages = Find<QTabWidget>(view, "PageControlStatistics");
    // Page 1 is visited twice to check that coming back does not add a second notice.
    for (const int page : {1, 2, 1}) {
        pages->setCurrentIndex(page);
        const QList<QLabel *> missing =
            pages->widget(page)->findChildren<QLabel *>(QStringLiteral("LabelChartsMissing"));
        QCOMPARE(missing.size(), 1);
        QVERIFY(missing.first()->text().startsWith(QStringLiteral("Die Diagramme können nicht gezeigt werden")));
        QVERIFY(missing.first()->text().contains(module));
    }
    // Without the module the points chart view is never created.
    QVERIFY(!view.findChild<QWidget *>(QStringLiteral("ChartViewPoints")));
}

void TestStatisticsView::onePlayerShowsFiguresChartsAndOpponents()
{
    WriteStats();
    TFormQuintorStatistics view(m_Folder, "Player1.qtp", "Anna", QString());
    // The view of one player uses help context 30400, the view of all players 30500.
    QCOMPARE(FormHelpContext(&view), 30400);
    auto *figures = Find<QTreeWidget>(view, "ListViewFigures");
    QCOMPARE(Value(figures, "Spiele"), QStringLiteral("3"));
    QCOMPARE(Value(figures, "Gewonnen"), QStringLiteral("2"));
    QCOMPARE(Value(figures, "Siegquote"), QStringLiteral("100,0 %"));
    // The four-column game counts a quarter of its 900 points.
    QCOMPARE(Value(figures, "Durchschnitt"), QStringLiteral("233,3 Punkte je Spalte"));
    QCOMPARE(Value(figures, "Bestes Spiel"), QStringLiteral("240 Punkte je Spalte am 15.03.2007 (Spiel 2)"));
    // The worst game is given per column, with its raw total and column count added in brackets.
    QCOMPARE(Value(figures, "Schlechtestes Spiel"),
             QStringLiteral("225 Punkte je Spalte am 16.03.2007 (Spiel 3: 900 Punkte in 4 Spalten)"));
    QCOMPARE(Value(figures, "Längste Siegesserie"), QStringLiteral("2 Spiele"));
    auto *fields = Find<QTreeWidget>(view, "ListViewFields");
    // The field table has 13 rows; index 11 is the Quintor row.
    QCOMPARE(fields->topLevelItemCount(), 13);
    QCOMPARE(Rows(fields).at(11), QStringLiteral("Quintor|0,0|100,0 %"));

    // Before its page is shown the points chart view does not exist.
    QVERIFY(!Find<QChartView>(view, "ChartViewPoints"));
    // The first series holds one point per game in points per column; the second is the moving
    // average, whose third point is the mean of all three, 233.33.
    const QList<QAbstractSeries *> lines = PointsChartOf(view)->series();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(static_cast<QLineSeries *>(lines[0])->points(),
             (QList<QPointF>{{1, 235}, {2, 240}, {3, 225}}));
    QCOMPARE(static_cast<QLineSeries *>(lines[1])->at(2).y(), (235 + 240 + 225) / 3.0);
    // Summed over the bars of the histogram, each game lies in exactly one bar.
    const QList<QAbstractSeries *> bars = HistogramOf(view)->series();
    QCOMPARE(bars.size(), 1);
    QBarSet *set = static_cast<QBarSeries *>(bars[0])->barSets().constFirst();
    int games = 0;
    for (int i = 0; i < set->count(); ++i)
        games += static_cast<int>(set->at(i));
    QCOMPARE(games, 3);

    // The shared first place of game 1 is a draw, not a win of both.
    QCOMPARE(Rows(HeadToHeadOf(view)),
             (QStringList{"Anna|Meier, Hans|1|0|0|1", "Anna|Bert|1|1|0|0"}));
}

// Game 2 has no analysis; game 3 (four columns) counts a quarter, as its points do.
void TestStatisticsView::pointsGivenAwayShowOnlyGamesWithAnalysis()
{
    QByteArray stats = Stats;
    // GivenAway is inserted after game 1, 12.5 for its first seat and 3.0 for its second, and
    // appended after game 3 as 30.0.
    stats.replace("Player3=NIL\r\n[2]", "Player3=NIL\r\nGivenAway=12.5,3.0\r\n[2]");
    stats += "GivenAway=30.0\r\n";
    WriteStats(stats);
    TFormQuintorStatistics view(m_Folder, "Player1.qtp", "Anna", QString());
    // Game 3's 30.0 counts as 30 / 4 = 7.5, and (12.5 + 7.5) / 2 = 10,0 over the two games with
    // analysis.
    QCOMPARE(Value(Find<QTreeWidget>(view, "ListViewFigures"), "Verschenkte Punkte im Mittel"),
             QStringLiteral("10,0 (2 Spiele mit Spielanalyse)"));
    ShowPage(view, "TabSheetGivenAway");
    QChart *chart = Find<QChartView>(view, "ChartViewGivenAway")->chart();
    // The chart numbers only the games with analysis, 1 and 2, rather than game numbers 1 and 3.
    QCOMPARE(static_cast<QLineSeries *>(chart->series()[0])->points(), (QList<QPointF>{{1, 12.5}, {2, 7.5}}));
    QVERIFY2(chart->title().endsWith(QStringLiteral("im Mittel 10,0")), qPrintable(chart->title()));

    // Files of today, without any analysis, show that there is none yet.
    WriteStats();
    TFormQuintorStatistics plain(m_Folder, "Player1.qtp", "Anna", QString());
    QCOMPARE(Value(Find<QTreeWidget>(plain, "ListViewFigures"), "Verschenkte Punkte im Mittel"), QStringLiteral("–"));
    ShowPage(plain, "TabSheetGivenAway");
    QCOMPARE(Find<QChartView>(plain, "ChartViewGivenAway")->chart()->title(), QStringLiteral("Noch kein Spiel mit Spielanalyse"));
}

// The game type passed to the constructor preselects the combo box entry and filters every page.
void TestStatisticsView::gameTypeOfTheEditDialogCarriesOver()
{
    WriteStats();
    TFormQuintorStatistics view(m_Folder, "Player1.qtp", "Anna", "2 Würfe, 4 Spalten");
    auto *types = Find<QComboBox>(view, "ComboBoxGameType");
    QCOMPARE(types->currentText(), QStringLiteral("2 Würfe, 4 Spalten"));
    auto *figures = Find<QTreeWidget>(view, "ListViewFigures");
    // Only game 3 has that type and it was played alone: one game, no win quota, an empty
    // head-to-head table and its notice shown.
    QCOMPARE(Value(figures, "Spiele"), QStringLiteral("1"));
    QCOMPARE(Value(figures, "Siegquote"), QStringLiteral("–"));
    QCOMPARE(HeadToHeadOf(view)->topLevelItemCount(), 0);
    QVERIFY(!Find<QLabel>(view, "LabelHeadToHeadNone")->isHidden());
    // The slot is called directly after the index is set; index 0 stands for all types and brings
    // back all 3 games.
    Find<QTabWidget>(view, "PageControlStatistics")->setCurrentIndex(0);
    types->setCurrentIndex(0);
    view.ComboBoxGameTypeSelect(0);
    QCOMPARE(Value(figures, "Spiele"), QStringLiteral("3"));
}

void TestStatisticsView::allPlayersCompareEveryPair()
{
    WriteStats();
    // An empty profile and name open the view of all players, whose first page compares every
    // player.
    TFormQuintorStatistics view(m_Folder, QString(), QString(), QString());
    QCOMPARE(FormHelpContext(&view), 30500);
    // First one table of every player, over all types per column.
    auto *pages = Find<QTabWidget>(view, "PageControlStatistics");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheetComparison"));
    auto *table = Find<QTreeWidget>(view, "ListViewPlayers");
    // Rows give name, games, wins, quota, average and best game; over all types the average is
    // taken per column.
    QCOMPARE(table->headerItem()->text(4), QStringLiteral("Durchschnitt je Spalte"));
    QCOMPARE(Rows(table), (QStringList{"Anna|3|2|100,0 %|233,3|240", "Meier, Hans|1|1|100,0 %|235,0|235",
                                       "Bert|1|0|0,0 %|120,0|120"}));
    auto *types = Find<QComboBox>(view, "ComboBoxGameType");
    types->setCurrentIndex(types->findText("2 Würfe, 4 Spalten"));
    // For the four-column type alone, header 5 names the best game and the figures are raw game
    // totals, 900,0 and 900, with no quota since there was no opponent.
    view.ComboBoxGameTypeSelect(types->currentIndex());
    QCOMPARE(table->headerItem()->text(5), QStringLiteral("Bestes Spiel"));
    QCOMPARE(Rows(table), QStringList{"Anna|1|0|–|900,0|900"});
    types->setCurrentIndex(0);
    view.ComboBoxGameTypeSelect(0);

    auto *players = Find<QComboBox>(view, "ComboBoxPlayer");
    // Three players; a quoted name that contains a comma stays one entry.
    QCOMPARE(players->count(), 3);
    QCOMPARE(players->itemText(1), QStringLiteral("Meier, Hans"));
    QCOMPARE(Rows(HeadToHeadOf(view)),
             (QStringList{"Anna|Meier, Hans|1|0|0|1", "Anna|Bert|1|1|0|0"}));
    // Index 2 is the player of Player3.qtp, who lost the only game: 1 game, 0 wins, 0,0 %.
    players->setCurrentIndex(2);
    view.ComboBoxPlayerSelect(2);
    ShowPage(view, "TabSheetOverview");
    auto *figures = Find<QTreeWidget>(view, "ListViewFigures");
    QCOMPARE(Value(figures, "Spiele"), QStringLiteral("1"));
    QCOMPARE(Value(figures, "Gewonnen"), QStringLiteral("0"));
    QCOMPARE(Value(figures, "Siegquote"), QStringLiteral("0,0 %"));
    // Bert never played four columns.
    types->setCurrentIndex(types->findText("2 Würfe, 4 Spalten"));
    view.ComboBoxGameTypeSelect(types->currentIndex());
    // The no-games sentence then names the selected game type.
    QCOMPARE(Find<QLabel>(view, "LabelNoGames")->text(),
             QStringLiteral("Für diesen Spieler ist kein Spiel der Spielart 2 Würfe, 4 Spalten aufgezeichnet."));
    QCOMPARE(Find<QStackedWidget>(view, "PanelPages")->currentWidget(), Find<QLabel>(view, "LabelNoGames"));
}

void TestStatisticsView::chartsTakeTheColoursOfTheDesign_data()
{
    QTest::addColumn<int>("design");
    // One row per program design, tagged with the design's name.
    for (int design = 0; design < DesignNames().size(); ++design)
        QTest::newRow(qPrintable(DesignNames()[design])) << design;
}

void TestStatisticsView::chartsTakeTheColoursOfTheDesign()
{
    QFETCH(int, design);
    WriteStats();
    // The design is applied before the view is built; cleanup returns to design 0.
    ApplyProgramDesign(design);
    const TDesignColors colors = CurrentDesignColors();
    TFormQuintorStatistics view(m_Folder, "Player1.qtp", "Anna", QString());
    for (QChart *chart : {PointsChartOf(view), HistogramOf(view)}) {
        // The background takes the panel colour, the title and every axis label the text colour.
        QCOMPARE(chart->backgroundBrush().color(), colors.Panel);
        QCOMPARE(chart->titleBrush().color(), colors.Text);
        for (QAbstractAxis *axis : chart->axes())
            QCOMPARE(axis->labelsBrush().color(), colors.Text);
    }
    // Text on the plot area must stay readable: the moving average is drawn in the text colour.
    QCOMPARE(static_cast<QLineSeries *>(Find<QChartView>(view, "ChartViewPoints")->chart()->series()[1])->pen().color(),
             colors.Text);
}

void TestStatisticsView::axesMarkWholeNumbersOnTheData_data()
{
    // Per row: the points of single-column games, then the labels expected on the x axis of the
    // points chart, on its y axis and on the y axis of the histogram.
    QTest::addColumn<QList<qint64>>("points");
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<QStringList>("pointMarks");
    QTest::addColumn<QStringList>("countMarks");
    const QList<qint64> eight{235, 240, 180, 199, 260, 221, 238, 250};
    // One game of 235: the point marks run in steps of 50 and end at 250, and the one bar has
    // height 1.
    QTest::newRow("one game") << QList<qint64>{235} << QStringList{"1"}
                              << QStringList{"0", "50", "100", "150", "200", "250"} << QStringList{"0", "1"};
    QTest::newRow("six games") << eight.first(6) << QStringList{"1", "2", "3", "4", "5", "6"}
                               << QStringList{"0", "50", "100", "150", "200", "250", "300"} << QStringList{"0", "1"};
    // A value axis labelled 1 2 4 6 8 here, its "2" between games 2 and 3.
    QTest::newRow("eight games") << eight << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
                                 << QStringList{"0", "50", "100", "150", "200", "250", "300"} << QStringList{"0", "1", "2"};
    // 25 games of 100 points: games are marked every 5, points every 20, and the single bar of 25
    // games in steps of 5.
    QTest::newRow("25 games") << QList<qint64>(25, 100) << QStringList{"5", "10", "15", "20", "25"}
                              << QStringList{"0", "20", "40", "60", "80", "100"}
                              << QStringList{"0", "5", "10", "15", "20", "25"};
    // "%d" wrapped such an axis to -1294967296.
    QTest::newRow("the ends of int") << QList<qint64>{INT_MAX, INT_MIN} << QStringList{"1", "2"}
                                     << QStringList{"-3000000000", "-2000000000", "-1000000000", "0", "1000000000",
                                                    "2000000000", "3000000000"}
                                     << QStringList{"0", "1"};
}

void TestStatisticsView::axesMarkWholeNumbersOnTheData()
{
    QFETCH(QList<qint64>, points);
    QFETCH(QStringList, games);
    QFETCH(QStringList, pointMarks);
    QFETCH(QStringList, countMarks);
    WriteStats(SingleGames(points));
    TFormQuintorStatistics view(m_Folder, "Player1.qtp", "Anna", QString());
    QChart *line = PointsChartOf(view);
    QCOMPARE(AxisLabels(line, Qt::Horizontal), games);
    QCOMPARE(AxisLabels(line, Qt::Vertical), pointMarks);
    // A single point draws no line: the points are dots as well.
    auto *series = static_cast<QLineSeries *>(line->series().constFirst());
    QCOMPARE(series->count(), points.size());
    QVERIFY(series->pointsVisible());
    const QList<QAbstractAxis *> x = line->axes(Qt::Horizontal);
    // The x axis starts below 1 and ends past the last game, leaving room beside the first and
    // last dot.
    QVERIFY(static_cast<QValueAxis *>(x.first())->min() < 1);
    QVERIFY(static_cast<QValueAxis *>(x.first())->max() > static_cast<double>(points.size()));
    // The count axis of the histogram must also stand on whole numbers.
    QCOMPARE(AxisLabels(HistogramOf(view), Qt::Vertical), countMarks);
}

// Over all game types a two-column total would beat every one-column game.
void TestStatisticsView::allGameTypesComparePointsPerColumnAndSaySo()
{
    WriteStats();
    TFormQuintorStatistics view(m_Folder, "Player1.qtp", "Anna", QString());
    // LabelPointsBasis states which comparison the charts use.
    auto *basis = Find<QLabel>(view, "LabelPointsBasis");
    QVERIFY(basis->text().startsWith(QStringLiteral("Alle Spielarten: Punkte werden je Spalte verglichen")));
    // Per column the highest value is 240, so the marks end at 250.
    QCOMPARE(AxisLabels(PointsChartOf(view), Qt::Vertical).constLast(), QStringLiteral("250"));
    // The x axis of the histogram names the same basis.
    QCOMPARE(HistogramOf(view)->axes(Qt::Horizontal).constFirst()->titleText(), QStringLiteral("Punkte je Spalte"));
    auto *types = Find<QComboBox>(view, "ComboBoxGameType");
    // End selects the last type through the combo box's own key handling, with no direct slot
    // call, so the view must follow the combo box by itself.
    QTest::keyClick(types, Qt::Key_End);
    QCOMPARE(types->currentText(), QStringLiteral("2 Würfe, 4 Spalten"));
    QCOMPARE(basis->text(), QStringLiteral("Spielart 2 Würfe, 4 Spalten: Punkte je Spiel."));
    // Per game the total 900 counts, so the marks reach 1000.
    QCOMPARE(AxisLabels(PointsChartOf(view), Qt::Vertical).constLast(), QStringLiteral("1000"));
    ShowPage(view, "TabSheetOverview");
    // The best game is then given in raw points, no longer per column.
    QCOMPARE(Value(Find<QTreeWidget>(view, "ListViewFigures"), "Bestes Spiel"),
             QStringLiteral("900 Punkte am 16.03.2007 (Spiel 3)"));
}

// QTEST_MAIN creates a QApplication, which the widgets and charts need.
QTEST_MAIN(TestStatisticsView)
#include "tst_statisticsview.moc"

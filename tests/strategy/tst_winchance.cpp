// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTComputerPlayer.h"
#include "strategy/uTFinalTotals.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"
#include "strategy/uTWinChance.h"
#include "strategy/uTWinningPlay.h"
#include "strategyfixture.h"

#include <QtTest>

#include <memory>

namespace {
constexpr unsigned AllFields = (1u << Strategy::Fields) - 1;
constexpr int ChanceField = 12;

TTotals Spread(std::initializer_list<std::pair<int, double>> points)
{
    TTotals totals;
    for (const auto &[total, p] : points)
        totals.Add(total, p);
    return totals;
}

// A sheet with every field but `open` filled, upper fields with three dice
// each (bonus won), lower ones with the points given.
TSheetState SheetOpenAt(std::initializer_list<int> open, int lowerPoints = 100)
{
    TSheetState sheet;
    for (int f = 0; f < Strategy::Fields; ++f) {
        if (std::find(open.begin(), open.end(), f) != open.end())
            continue;
        sheet.Filled |= 1u << f;
        if (Strategy::IsUpperField(f)) {
            sheet.UpperPoints += 3 * (f + 1);
            sheet.Points += 3 * (f + 1);
        }
    }
    sheet.Points += lowerPoints;
    return sheet;
}

double PointsPlayWins(const TStrategy &strategy, const TSheetState &sheet, int beat)
{
    return WinShares({TFinalTotals::Of(strategy, sheet), TTotals::Certain(beat)}).front();
}
}  // namespace

class TestWinChance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sharesOfTheWin_data();
    void sharesOfTheWin();
    void largestOfTotals();
    void lastTurnIsExactAndSamplesAreFair();
    void winningPlayBeatsPlayingForPoints();
    void winningPlayOnlyOnceTheTotalsAreKnown_data();
    void winningPlayOnlyOnceTheTotalsAreKnown();
    void chanceTexts_data();
    void chanceTexts();

private:
    std::unique_ptr<TStrategy> m_Default;
};

void TestWinChance::initTestCase()
{
    m_Default = std::make_unique<TStrategy>(TRulesScoring(RulesWith({.Columns = 1})));
    QVERIFY(m_Default->Solve({0, {}, nullptr}));
}

void TestWinChance::sharesOfTheWin_data()
{
    QTest::addColumn<QList<TTotals>>("finals");
    QTest::addColumn<QList<double>>("shares");
    QTest::addRow("ahead") << QList<TTotals>{TTotals::Certain(10), TTotals::Certain(5)} << QList<double>{1, 0};
    QTest::addRow("tie") << QList<TTotals>{TTotals::Certain(7), TTotals::Certain(7)} << QList<double>{0.5, 0.5};
    QTest::addRow("two tied on top")
        << QList<TTotals>{TTotals::Certain(7), TTotals::Certain(7), TTotals::Certain(3)} << QList<double>{0.5, 0.5, 0};
    QTest::addRow("three tied")
        << QList<TTotals>{TTotals::Certain(4), TTotals::Certain(4), TTotals::Certain(4)}
        << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3};
    QTest::addRow("out of the game") << QList<TTotals>{TTotals{}, TTotals::Certain(1)} << QList<double>{0, 1};
    // One of two equally likely totals ties, the other wins: 1/2 + 1/4.
    QTest::addRow("tie half the time")
        << QList<TTotals>{Spread({{0, 0.5}, {1, 0.5}}), TTotals::Certain(0)} << QList<double>{0.75, 0.25};
    // B ties with A's 5 (1/2 * 1/2 * 1/2 shared) or beats it when A has 3.
    QTest::addRow("both uncertain")
        << QList<TTotals>{Spread({{3, 0.5}, {5, 0.5}}), Spread({{4, 0.5}, {5, 0.5}})}
        << QList<double>{0.25 + 0.125, 0.5 + 0.125};
}

void TestWinChance::sharesOfTheWin()
{
    QFETCH(QList<TTotals>, finals);
    QFETCH(QList<double>, shares);
    const std::vector<double> got = WinShares(std::vector<TTotals>(finals.begin(), finals.end()));
    QCOMPARE(static_cast<qsizetype>(got.size()), shares.size());
    for (qsizetype i = 0; i < shares.size(); ++i)
        QVERIFY2(std::abs(got[static_cast<std::size_t>(i)] - shares[i]) < 1e-12, qPrintable(QString::number(got[i])));
}

void TestWinChance::largestOfTotals()
{
    const TTotals max = MaxOf({TTotals::Certain(3), Spread({{2, 0.5}, {4, 0.5}}), Spread({{1, 0.25}, {3, 0.75}})});
    QCOMPARE(max.First(), 3);
    QCOMPARE(max.Last(), 4);
    QCOMPARE(max.At(3), 0.5);
    QCOMPARE(max.At(4), 0.5);
    // Sums of independent totals: the means add up.
    const TTotals sum = Spread({{2, 0.5}, {4, 0.5}}).Plus(Spread({{1, 0.25}, {3, 0.75}})).Shifted(10);
    QCOMPARE(sum.Mean(), 3.0 + 2.5 + 10);
}

// With one field open the totals come from the turn's every outcome: their
// mean is the strategy's expectation to the last digit. Before that they
// are sampled from games played on, the same each time for the same sheet,
// and their mean lies within the sampling error of the expectation.
void TestWinChance::lastTurnIsExactAndSamplesAreFair()
{
    const TStrategy &strategy = *m_Default;
    for (int field = 0; field < Strategy::Fields; ++field) {
        const TSheetState sheet = SheetOpenAt({field});
        const TTotals totals = TFinalTotals::Of(strategy, sheet);
        double mass = 0;
        for (int x = totals.First(); x <= totals.Last(); ++x)
            mass += totals.At(x);
        QVERIFY2(std::abs(mass - 1) < 1e-9, qPrintable(QString::number(field)));
        // The strategy keeps its values as floats.
        const double expected = sheet.Points + strategy.FutureValue(sheet);
        QVERIFY2(std::abs(totals.Mean() - expected) < 1e-3,
                 qPrintable(QStringLiteral("Feld %1: %2 statt %3").arg(field).arg(totals.Mean(), 0, 'f', 6).arg(expected, 0, 'f', 6)));
    }
    for (const int played : {0, 5, 10}) {
        TSheetState sheet;
        TSeededRandom random(static_cast<std::uint64_t>(played) + 1);
        TAdvisor advisor(strategy);
        for (int t = 0; t < played; ++t)
            PlayTurnHeadless(advisor, sheet, random, BestChoice);
        const TTotals sampled = TFinalTotals::Of(strategy, sheet);
        const double expected = sheet.Points + strategy.FutureValue(sheet);
        // Final scores spread by about 60 points at most: 4 standard errors of 256 games.
        QVERIFY2(std::abs(sampled.Mean() - expected) < 4 * 60 / 16.0,
                 qPrintable(QStringLiteral("%1 Züge: %2 statt %3").arg(played).arg(sampled.Mean()).arg(expected)));
        const TTotals again = TFinalTotals::Of(strategy, sheet);
        QCOMPARE(again.Mean(), sampled.Mean());
    }
}

// The last field open, the other's total known: playing to win never wins
// less often than playing for points, wins always when any play does, never
// when none can, and more often where the two plays differ.
void TestWinChance::winningPlayBeatsPlayingForPoints()
{
    const TStrategy &strategy = *m_Default;
    // Sixes and five of a kind: to keep what counts is best for either play.
    // Three of a kind and Chance count every die: there the plays differ.
    for (const int field : {5, Strategy::QuintorField, 6, ChanceField}) {
        const TSheetState sheet = SheetOpenAt({field});
        bool better = false;
        for (int beat = sheet.Points - 5; beat <= sheet.Points + 60; ++beat) {
            const double toWin = TWinningPlay(strategy, TTotals::Certain(beat)).AtTurnStart(sheet);
            const double forPoints = PointsPlayWins(strategy, sheet, beat);
            QVERIFY2(toWin >= forPoints - 1e-12 && toWin <= 1 + 1e-12,
                     qPrintable(QStringLiteral("Feld %1, %2: %3 gegen %4").arg(field).arg(beat).arg(toWin).arg(forPoints)));
            better = better || toWin > forPoints + 0.01;
        }
        QVERIFY2(better == (field == 6 || field == ChanceField), qPrintable(QString::number(field)));
        QCOMPARE(TWinningPlay(strategy, TTotals::Certain(sheet.Points - 100)).AtTurnStart(sheet), 1.0);
        QCOMPARE(TWinningPlay(strategy, TTotals::Certain(sheet.Points + 1000)).AtTurnStart(sheet), 0.0);
    }
    // Chance open, 6 6 6 3 3 lying, one throw left, 23 to beat: 24 wins for
    // sure now, while playing for points throws the threes again.
    TTurnSituation s;
    TTurnSituation::Column column;
    column.Sheet = SheetOpenAt({ChanceField});
    s.Faces = {5, 5, 5, 2, 2};
    column.Scores = strategy.ScoresFor(column.Sheet, s.Faces);
    column.Offered = 1u << ChanceField;
    s.Columns.push_back(column);
    s.ThrowsUsed = 2;
    s.ThrowsLeft = 1;
    s.DiceLying = s.CanChoose = true;
    TAdvice advice = Advise(strategy, s);
    QCOMPARE(advice.Choices.front().What, TTurnChoice::Kind::Throw);
    // The bonus is won: it counts to both totals.
    TWinningPlay(strategy, TTotals::Certain(column.Sheet.Points + 35 + 23)).Revalue(s, advice);
    QCOMPARE(advice.Choices.front().What, TTurnChoice::Kind::Field);
    QCOMPARE(advice.Choices.front().Expected, 1.0);
}

void TestWinChance::winningPlayOnlyOnceTheTotalsAreKnown_data()
{
    QTest::addColumn<QList<int>>("othersOpen");  // fields open per other player; -1 for two columns
    QTest::addColumn<int>("ownColumns");
    QTest::addColumn<bool>("known");
    QTest::addRow("alone") << QList<int>{} << 1 << false;
    QTest::addRow("the other finished") << QList<int>{0} << 1 << true;
    QTest::addRow("the other one turn away") << QList<int>{1} << 1 << true;
    QTest::addRow("one of two others two turns away") << QList<int>{0, 2} << 1 << false;
    QTest::addRow("the other on two columns") << QList<int>{-1} << 1 << false;
    QTest::addRow("two columns of one's own") << QList<int>{0} << 2 << false;
}

void TestWinChance::winningPlayOnlyOnceTheTotalsAreKnown()
{
    QFETCH(QList<int>, othersOpen);
    QFETCH(int, ownColumns);
    QFETCH(bool, known);
    TTurnSituation s;
    for (int k = 0; k < ownColumns; ++k)
        s.Columns.push_back({k, SheetOpenAt({ChanceField}), {}, 0});
    s.Points = s.Columns.front().Sheet.Points + 35 + 7;  // 7 beside the sheet
    for (const int open : othersOpen) {
        TPlayerOutlook o;
        o.Columns = open < 0 ? std::vector<TSheetState>{SheetOpenAt({}), SheetOpenAt({})}
                   : open == 0 ? std::vector<TSheetState>{SheetOpenAt({}, 150)}
                   : open == 1 ? std::vector<TSheetState>{SheetOpenAt({ChanceField})}
                               : std::vector<TSheetState>{SheetOpenAt({ChanceField, 7})};
        o.Points = o.Columns.front().Points + 35;
        s.Opponents.push_back(o);
    }
    const std::optional<TTotals> beat = TWinningPlay::ToBeat(*m_Default, s);
    QCOMPARE(beat.has_value(), known);
    if (known && othersOpen == QList<int>{0}) {
        // The finished other's total, less what the player holds beside the sheet.
        QCOMPARE(beat->First(), beat->Last());
        QCOMPARE(beat->First(), s.Opponents.front().Points - 7);
    }
}

void TestWinChance::chanceTexts_data()
{
    QTest::addColumn<double>("chance");
    QTest::addColumn<bool>("estimate");
    QTest::addColumn<QString>("text");
    QTest::addRow("half") << 0.47 << false << QStringLiteral("47 %");
    QTest::addRow("estimate") << 0.47 << true << QStringLiteral("ca. 47 %");
    QTest::addRow("decided lost") << 0.0 << false << QStringLiteral("0 %");
    QTest::addRow("decided won") << 1.0 << false << QStringLiteral("100 %");
    QTest::addRow("nearly lost") << 0.003 << false << QStringLiteral("< 1 %");
    QTest::addRow("nearly won") << 0.997 << false << QStringLiteral("> 99 %");
}

void TestWinChance::chanceTexts()
{
    QFETCH(double, chance);
    QFETCH(bool, estimate);
    QFETCH(QString, text);
    QCOMPARE(WinChanceText(chance, estimate), text);
}

QTEST_GUILESS_MAIN(TestWinChance)
#include "tst_winchance.moc"

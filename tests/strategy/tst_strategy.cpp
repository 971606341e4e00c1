// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "classicscoring.h"
#include "strategyfixture.h"
#include "support/throwof.h"

#include "strategy/uTAdvisor.h"
#include "strategy/uTComputerPlayer.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// A bit mask with one bit for every field; with 13 fields it is 8191.
constexpr unsigned AllFields = (1u << Strategy::Fields) - 1;

// A sheet with every field filled but the given row's. Set bits mark filled fields, as the empty
// TSheetState{} of a fresh game shows.
unsigned onlyOpen(int row)
{
    return AllFields & ~(1u << Strategy::FieldOfRow(row));
}

// The first five faces of a throw given as pip text such as "2 2 2 5 5".
TFaces facesOf(const QString &pips)
{
    const auto f = throwOf(pips);
    return {f[0], f[1], f[2], f[3], f[4]};
}

// Counts the kept dice per face, with face 1 at index 0: "5 6" gives counts 0 0 0 0 1 1.
TFaceCounts keptOf(const QString &pips)
{
    TFaceCounts counts{};
    for (const QString &pip : pips.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ++counts[static_cast<std::size_t>(pip.toInt() - 1)];
    return counts;
}

// The scores of a rule set changed by a factor and an offset, under that
// rule set's key: it writes a table that passes every check of its bytes.
class TForgedScoring : public IStrategyScoring {
public:
    TForgedScoring(const TTavolexSettings &rules, int factor, int offset)
        : m_Real(rules), m_Factor(factor), m_Offset(offset)
    {
    }
    int Throws() const override { return m_Real.Throws(); }
    int BonusThreshold() const override { return m_Real.BonusThreshold(); }
    int Bonus() const override { return m_Real.Bonus(); }
    int ContextCount() const override { return m_Real.ContextCount(); }
    int Context(unsigned filled, bool flag) const override { return m_Real.Context(filled, flag); }
    TFieldScores Score(int context, const TFaces &faces) const override
    {
        TFieldScores scores = m_Real.Score(context, faces);
        for (TFieldScore &score : scores)
            score.Points = score.Points * m_Factor + m_Offset;
        return scores;
    }
    std::optional<int> StrikeBeforeThrow(int field) const override
    {
        const std::optional<int> points = m_Real.StrikeBeforeThrow(field);
        return points ? std::optional<int>(*points * m_Factor + m_Offset) : std::nullopt;
    }
    QByteArray Key() const override { return m_Real.Key(); }

private:
    TRulesScoring m_Real;
    int m_Factor;
    int m_Offset;
};

// P(X >= k) for X ~ Bin(n, p).
double atLeast(int k, int n, double p)
{
    double sum = 0;
    for (int i = k; i <= n; ++i) {
        double ways = 1;
        for (int j = 0; j < i; ++j)
            ways = ways * (n - j) / (j + 1);
        sum += ways * std::pow(p, i) * std::pow(1 - p, n - i);
    }
    return sum;
}
}  // namespace

class TestStrategy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void classicRulesReproduceThePublishedOptimum_data();
    void classicRulesReproduceThePublishedOptimum();
    void lastFieldValuesFollowFromTheRules_data();
    void lastFieldValuesFollowFromTheRules();
    void keepsAreRankedBestFirst_data();
    void keepsAreRankedBestFirst();
    void fieldsAreRankedByExpectedFinalScore();
    void negativeFieldIsStruckBeforeThrowing();
    void expectationMatchesTheMeanOfSimulatedOptimalGames();
    void cachedTableIsRefusedWhenDamaged_data();
    void cachedTableIsRefusedWhenDamaged();
    void cachedTableOutsideWhatTheRulesScoreIsSolvedAnew_data();
    void cachedTableOutsideWhatTheRulesScoreIsSolvedAnew();
    void obtainingSolvesOnceAndThenLoadsTheCache();
    void cancelledSolveLeavesTheStrategyUnsolved();
    void cacheFolderIgnoresARelativeXdgCacheHome_data();
    void cacheFolderIgnoresARelativeXdgCacheHome();

private:
    std::unique_ptr<TStrategy> m_Classic;
    std::unique_ptr<TStrategy> m_ClassicExtras;
    std::unique_ptr<TStrategy> m_Default;
};

void TestStrategy::initTestCase()
{
    // Each rule set is solved once for the whole program: solving is what costs.
    m_Classic = std::make_unique<TStrategy>(TClassicScoring(false));
    m_ClassicExtras = std::make_unique<TStrategy>(TClassicScoring(true));
    m_Default = std::make_unique<TStrategy>(TRulesScoring(RulesWith({.Throws = 3})));
    // One control value serves all three solves.
    const TSolveControl allCores{0, {}, nullptr};
    QVERIFY(m_Classic->Solve(allCores));
    QVERIFY(m_ClassicExtras->Solve(allCores));
    QVERIFY(m_Default->Solve(allCores));
}

void TestStrategy::classicRulesReproduceThePublishedOptimum_data()
{
    QTest::addColumn<bool>("extras");
    QTest::addColumn<double>("published");
    QTest::newRow("plain") << false << 245.8708;
    QTest::newRow("further five of a kind and joker") << true << 254.5896;
}

void TestStrategy::classicRulesReproduceThePublishedOptimum()
{
    QFETCH(bool, extras);
    QFETCH(double, published);
    const double optimum = (extras ? *m_ClassicExtras : *m_Classic).Optimum();
    // The tolerance is half a unit in the fourth decimal, the precision of the expected values.
    QVERIFY2(std::abs(optimum - published) < 0.00005, qPrintable(QString::number(optimum, 'f', 6)));
}

// Sheets with one field left, whose value a few lines of probability give.
void TestStrategy::lastFieldValuesFollowFromTheRules_data()
{
    QTest::addColumn<int>("openRow");
    QTest::addColumn<int>("upperPoints");
    QTest::addColumn<bool>("quintorScored");
    // expected holds the sheet's future value, and -1 marks a row checked by comparison instead.
    // For chance: the last throw averages 3.5, so the second keeps 4 to 6 for (4+5+6)/6 + 3/6 ×
    // 3.5 = 4.25. The first keeps 5 and 6 for 11/6 + 4/6 × 4.25 = 14/3 per die.
    QTest::addColumn<double>("expected");
    // Best of three throws of a die is 14/3 when a die below 5 is thrown again, then below 4.
    QTest::newRow("chance") << int(Row::Chance) << 0 << false << 5 * 14.0 / 3;
    // Each die shows a six within three throws with 91/216; three of them win the bonus.
    const double p = 91.0 / 216;
    // 91/216 is 1 less (5/6) cubed, the chance that a die does not miss six three times. Each die
    // adds 6p. 45 upper points need three sixes, 18 pips, to reach 63, hence 35 times the chance
    // of at least three sixes.
    QTest::newRow("sixes for the bonus") << int(Row::Sixes) << 45 << false << 5 * 6 * p + 35 * atLeast(3, 5, p);
    // At 63 the bonus is already won, so all 35 count.
    QTest::newRow("sixes with the bonus won") << int(Row::Sixes) << 63 << false << 5 * 6 * p + 35;
    // With row 17 holding 50 a five of a kind scores 100 in chance; it is kept as it comes.
    QTest::newRow("chance after a scored Quintor") << int(Row::Chance) << 0 << true << -1.0;
}

void TestStrategy::lastFieldValuesFollowFromTheRules()
{
    QFETCH(int, openRow);
    QFETCH(int, upperPoints);
    QFETCH(bool, quintorScored);
    QFETCH(double, expected);
    TSheetState sheet{onlyOpen(openRow), quintorScored, upperPoints, 0};
    // The Quintor row: against the same sheet without the flag, the further five of a kind must
    // add more than half a point.
    if (expected < 0) {
        // Against the plain chance the further five of a kind only adds.
        TSheetState plain = sheet;
        plain.Flag = false;
        QVERIFY(m_Default->FutureValue(sheet) > m_Default->FutureValue(plain) + 0.5);
        return;
    }
    QVERIFY2(std::abs(m_Default->FutureValue(sheet) - expected) < 1e-4,
             qPrintable(QString::number(m_Default->FutureValue(sheet), 'f', 6)));
}

void TestStrategy::keepsAreRankedBestFirst_data()
{
    QTest::addColumn<int>("openRow");
    QTest::addColumn<QString>("pips");
    QTest::addColumn<int>("throwsLeft");
    QTest::addColumn<QString>("bestKeep");
    QTest::newRow("chance, two throws: keep fives and sixes") << int(Row::Chance) << "6 5 4 2 1" << 2 << "5 6";
    QTest::newRow("chance, one throw: keep from four up") << int(Row::Chance) << "6 5 4 2 1" << 1 << "4 5 6";
    QTest::newRow("Quintor: keep the triple") << int(Row::Quintor) << "3 3 3 1 2" << 2 << "3 3 3";
    QTest::newRow("large straight: keep the run") << int(Row::LargeStraight) << "2 3 4 5 5" << 1 << "2 3 4 5";
}

void TestStrategy::keepsAreRankedBestFirst()
{
    QFETCH(int, openRow);
    QFETCH(QString, pips);
    QFETCH(int, throwsLeft);
    QFETCH(QString, bestKeep);
    // The sheet holds 100 points. The first keep must be the named one, and the rest must follow
    // in non-increasing expected score.
    const TSheetState sheet{onlyOpen(openRow), false, 0, 100};
    const auto keeps = m_Default->RankKeeps(m_Default->FinalValues(sheet), facesOf(pips), throwsLeft);
    QVERIFY(keeps.size() > 1);
    QCOMPARE(keeps.front().Kept, keptOf(bestKeep));
    for (std::size_t i = 1; i < keeps.size(); ++i)
        QVERIFY(keeps[i - 1].Expected >= keeps[i].Expected);
}

void TestStrategy::fieldsAreRankedByExpectedFinalScore()
{
    // Early in a game a full house goes into its own field, not into chance.
    const auto fields = m_Default->RankFields(TSheetState{}, facesOf("2 2 2 5 5"));
    // 2 2 2 5 5 is a full house worth 25 in its own field, and every field of the empty sheet is
    // ranked.
    QCOMPARE(fields.front().Row, int(Row::FullHouse));
    QCOMPARE(fields.front().Points, 25);
    QCOMPARE(int(fields.size()), Strategy::Fields);
    // The expected final score of an entry includes what the sheet holds.
    const TSheetState holding{onlyOpen(Row::Chance), false, 0, 200};
    const auto last = m_Default->RankFields(holding, facesOf("6 6 6 6 5"));
    QCOMPARE(last.size(), std::size_t(1));
    // With 200 points held, chance takes 6+6+6+6+5 = 29 pips. That gives exactly 229, since
    // nothing is left to play.
    QCOMPARE(last.front().Expected, 229.0);
}

void TestStrategy::negativeFieldIsStruckBeforeThrowing()
{
    // A full house costing 50 points: better strike it (0) than risk throwing one.
    TStrategy strategy(TRulesScoring(RulesWith({.Throws = 1, .Ext = QStringLiteral("14|-50,")})));
    // With one throw per turn and that row's value below zero, striking it for 0 beats throwing.
    // So its future value is 0, and the expected value of throwing is negative.
    QVERIFY(strategy.Solve({0, {}, nullptr}));
    const TSheetState sheet{onlyOpen(Row::FullHouse), false, 0, 0};
    QCOMPARE(strategy.FutureValue(sheet), 0.0);
    const double throwing = strategy.ExpectedThrow(strategy.FinalValues(sheet), 1);
    QVERIFY(throwing < 0);
    QCOMPARE(strategy.RankStrikes(sheet).front().Row, int(Row::FullHouse));

    // A situation built by hand, without an engine: one column with this sheet, one throw left,
    // and a field may be chosen. The best advice is therefore to strike before throwing.
    TTurnSituation s;
    s.Columns.push_back({0, sheet, {}, 0});
    s.ThrowsLeft = 1;
    s.CanChoose = true;
    const TAdvice advice = Advise(strategy, s);
    QCOMPARE(advice.Choices.front().What, TTurnChoice::Kind::Field);
    QVERIFY(advice.Choices.front().Strike);
    QCOMPARE(ChoiceText(advice.Choices.front(), false), QStringLiteral("Full house streichen"));
}

void TestStrategy::expectationMatchesTheMeanOfSimulatedOptimalGames()
{
    // 4000 optimal games on a fixed seed. The bounds on the standard error check that the spread
    // is plausible before the mean is compared with the optimum within three errors.
    const TSimulationResult r = SimulateGames(*m_Default, TStrength::Pro, 4000, 20261210);
    QCOMPARE(r.Games, 4000);
    QVERIFY(r.StandardError > 0.3 && r.StandardError < 2);
    QVERIFY2(std::abs(r.Mean - m_Default->Optimum()) <= 3 * r.StandardError,
             qPrintable(QStringLiteral("%1 ± %2 against %3").arg(r.Mean).arg(r.StandardError).arg(m_Default->Optimum())));
}

void TestStrategy::cachedTableIsRefusedWhenDamaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("intact") << "";
    QTest::newRow("a value changed") << "value";
    QTest::newRow("cut short") << "truncate";
    QTest::newRow("another rule set") << "rules";
    QTest::newRow("not a table") << "text";
}

// Saves the solved table, damages it in place, then loads it under the same rules, or under two
// throws for the "rules" row. Only the intact file may load, and a refused load must leave the
// strategy unsolved.
void TestStrategy::cachedTableIsRefusedWhenDamaged()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("table.bin"));
    QVERIFY(m_Default->SaveFile(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // "value" flips one bit of the middle byte, "truncate" drops the last 100 bytes, and "text"
    // replaces the file with seven letters. "rules" keeps the bytes as they are.
    if (damage == QLatin1String("value"))
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
    else if (damage == QLatin1String("truncate"))
        bytes.chop(100);
    else if (damage == QLatin1String("text"))
        bytes = "Quintor";
    // readAll left the position at the end, so the file is emptied and rewound before the changed
    // bytes are written back.
    f.resize(0);
    f.seek(0);
    f.write(bytes);
    f.close();

    // Two throws make a different rule set, so the intact file's header does not match it.
    TStrategy loaded(TRulesScoring(damage == QLatin1String("rules") ? RulesWith({.Throws = 2}) : RulesWith({.Throws = 3})));
    const bool ok = loaded.LoadFile(file);
    QCOMPARE(ok, damage.isEmpty());
    QCOMPARE(loaded.IsSolved(), ok);
    if (ok)
        QCOMPARE(loaded.Optimum(), m_Default->Optimum());
}

void TestStrategy::cachedTableOutsideWhatTheRulesScoreIsSolvedAnew_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("trusted");
    // trusted tells whether a table of these scores may be loaded. Scores as the rules give them
    // pass. Scores multiplied far above, or pushed below, what the rules can score are refused.
    QTest::newRow("this rule set's own table") << TTavolexSettings::DefaultExtOptions << 1 << 0 << true;
    QTest::newRow("negative rule values, own table") << QStringLiteral("14|-50,25|-20,") << 1 << 0 << true;
    QTest::newRow("values far above the most") << TTavolexSettings::DefaultExtOptions << 100000 << 0 << false;
    QTest::newRow("values below nothing") << TTavolexSettings::DefaultExtOptions << 1 << -1000 << false;
    QTest::newRow("below the negative rule values") << QStringLiteral("14|-50,25|-20,") << 1 << -1000 << false;
}

void TestStrategy::cachedTableOutsideWhatTheRulesScoreIsSolvedAnew()
{
    QFETCH(QString, ext);
    QFETCH(int, factor);
    QFETCH(int, offset);
    QFETCH(bool, trusted);
    // One throw per turn keeps the solves cheap.
    const TTavolexSettings rules = RulesWith({.Throws = 1, .Ext = ext});
    const TRulesScoring real(rules);
    // The forged table is saved under the real rule set's cache file name and key, with a correct
    // checksum, so only its values can give it away.
    TStrategy forged{TForgedScoring(rules, factor, offset)};
    QVERIFY(forged.Solve({0, {}, nullptr}));
    QTemporaryDir dir;
    const QString file = StrategyCacheFile(dir.path(), real);
    QVERIFY(forged.SaveFile(file));  // this rule set's header and a correct checksum

    TStrategy loaded{real};
    QCOMPARE(loaded.LoadFile(file), trusted);
    QCOMPARE(loaded.IsSolved(), trusted);
    // Starts at the opposite of the expected answer, so the comparison proves that ObtainStrategy
    // set it.
    bool fromCache = !trusted;
    const auto obtained = ObtainStrategy(rules, dir.path(), {}, &fromCache);
    QVERIFY(obtained);
    QCOMPARE(fromCache, trusted);
    // A refused table is replaced by the solved one.
    TStrategy solved{real};
    QVERIFY(solved.Solve({0, {}, nullptr}));
    // A refused file is solved again and rewritten. The obtained optimum is the true one, and
    // loading the file afterwards gives that same optimum.
    QCOMPARE(obtained->Optimum(), trusted ? forged.Optimum() : solved.Optimum());
    TStrategy check{real};
    QVERIFY(check.LoadFile(file));
    QCOMPARE(check.Optimum(), obtained->Optimum());
}

void TestStrategy::obtainingSolvesOnceAndThenLoadsTheCache()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("cache"));
    // One throw per turn keeps the solve cheap.
    const TTavolexSettings rules = RulesWith({.Throws = 1});
    // The progress callback must report strictly increasing counts, ending at the total it
    // reported.
    int lastDone = -1, total = 0;
    TSolveControl control;
    control.Progress = [&](int done, int all) {
        QVERIFY(done > lastDone);
        lastDone = done;
        total = all;
    };
    bool fromCache = true;
    const auto solved = ObtainStrategy(rules, folder, control, &fromCache);
    QVERIFY(solved && solved->IsSolved());
    QVERIFY(!fromCache);
    QCOMPARE(lastDone, total);

    const auto again = ObtainStrategy(rules, folder, {}, &fromCache);
    QVERIFY(fromCache);
    QCOMPARE(again->Optimum(), solved->Optimum());

    // A damaged file is solved again and replaced.
    const QString file = StrategyCacheFile(folder, TRulesScoring(rules));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // After the last byte is overwritten, the next call reports no cache use, and the file loads
    // again afterwards, so it was replaced.
    f.seek(f.size() - 1);
    f.write("x");
    f.close();
    const auto repaired = ObtainStrategy(rules, folder, {}, &fromCache);
    QVERIFY(!fromCache);
    QCOMPARE(repaired->Optimum(), solved->Optimum());
    TStrategy check{TRulesScoring(rules)};
    QVERIFY(check.LoadFile(file));
}

void TestStrategy::cancelledSolveLeavesTheStrategyUnsolved()
{
    // The cancel flag is set before the solve starts. Solve returns false, the strategy stays
    // unsolved, and ObtainStrategy returns nothing.
    std::atomic<bool> cancel{true};
    TStrategy strategy(TRulesScoring(RulesWith({.Throws = 3})));
    QVERIFY(!strategy.Solve({1, {}, &cancel}));
    QVERIFY(!strategy.IsSolved());
    QTemporaryDir dir;
    QVERIFY(!ObtainStrategy(RulesWith({.Throws = 3}), dir.path(), {1, {}, &cancel}));
}

void TestStrategy::cacheFolderIgnoresARelativeXdgCacheHome_data()
{
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absolute") << QByteArray("/tmp/xdg-cache") << QStringLiteral("/tmp/xdg-cache/");
    QTest::newRow("relative") << QByteArray("relcache") << QDir::homePath() + QStringLiteral("/.cache/");
    QTest::newRow("relative with dots") << QByteArray("./relcache") << QDir::homePath() + QStringLiteral("/.cache/");
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + QStringLiteral("/.cache/");
}

void TestStrategy::cacheFolderIgnoresARelativeXdgCacheHome()
{
    QFETCH(QByteArray, xdg);
    QFETCH(QString, expected);
    // XDG_CACHE_HOME is saved and restored before any check. A failing QVERIFY returns at once and
    // would leave the variable changed for later tests.
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    if (xdg.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", xdg);
    const QString folder = StrategyCacheFolder();
    if (wasSet)
        qputenv("XDG_CACHE_HOME", before);
    else
        qunsetenv("XDG_CACHE_HOME");
    QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
    // An absolute value is used as given. Relative values and an unset variable fall back to
    // .cache in the home folder.
    QVERIFY2(folder.startsWith(expected), qPrintable(folder));
    QVERIFY(!folder.contains(QLatin1String("relcache")));
}

QTEST_GUILESS_MAIN(TestStrategy)
#include "tst_strategy.moc"

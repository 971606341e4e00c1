// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/uTTavolex.h"
#include "support/throwof.h"

#include <QTest>

// Rows a test checks, as "row=value" pairs; rows not listed must offer 0.
using Offers = QList<QPair<int, int>>;
// Lets Offers serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Offers)

class TestTavolex : public QObject {
    Q_OBJECT

private slots:
    // A fresh column holds -1 in every row, the mark of an open field, and exactly 14 rows accept
    // an entry; row 0 is among them, yet IsOpen reports it closed.
    void newColumnHasOpenFieldsAndCaptions()
    {
        TTavolex column;
        int selectable = 0;
        for (int r = 0; r < Row::Count; ++r) {
            QCOMPARE(column.Rows(r).Value, -1);
            selectable += column.Rows(r).Selectable ? 1 : 0;
        }
        QCOMPARE(selectable, 14);  // rows 0, 1-6 and 12-18
        QCOMPARE(column.Rows(17).Caption, QStringLiteral("Quintor"));
        QCOMPARE(column.Rows(15).Caption, QStringLiteral("Kl. Straße"));
        QCOMPARE(column.Rows(24).Caption, QStringLiteral("Weitere Quintors"));
        QVERIFY(column.Rows(7).Caption.isEmpty());
        QVERIFY(!column.IsOpen(0));
    }

    // Each row gives the thrown pips and every non-zero offer; for 1 1 1 2 2, row 1 offers 3, row
    // 2 offers 4, rows 12 and 18 the pip sum 7 and row 14 the fixed 25, while row 13 stays 0
    // because only three dice match.
    void evaluateOffers_data()
    {
        QTest::addColumn<QString>("pips");
        QTest::addColumn<Offers>("offers");
        QTest::newRow("full house 1-1-1-2-2")
            << "1 1 1 2 2" << Offers{{1, 3}, {2, 4}, {12, 7}, {14, 25}, {18, 7}};
        QTest::newRow("five fives, Quintor open")
            << "5 5 5 5 5" << Offers{{5, 25}, {12, 25}, {13, 25}, {17, 50}, {18, 25}};
        QTest::newRow("small straight only 1-2-3-4-4")
            << "1 2 3 4 4" << Offers{{1, 1}, {2, 2}, {3, 3}, {4, 8}, {15, 30}, {18, 14}};
        QTest::newRow("both straights 1-2-3-4-5")
            << "1 2 3 4 5" << Offers{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {15, 30}, {16, 40}, {18, 15}};
        // Unsorted pips still form both straights, so the offers do not depend on the order of the
        // dice.
        QTest::newRow("both straights 2-3-4-5-6 unsorted")
            << "6 4 2 5 3" << Offers{{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {15, 30}, {16, 40}, {18, 20}};
        QTest::newRow("small straight 3-4-5-6 with a one")
            << "1 3 4 5 6" << Offers{{1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {15, 30}, {18, 19}};
        // The gap at 4 breaks every run of four, so neither straight is offered.
        QTest::newRow("no straight 1-2-3-5-6")
            << "1 2 3 5 6" << Offers{{1, 1}, {2, 2}, {3, 3}, {5, 5}, {6, 6}, {18, 17}};
        // Four sixes and a two give the sum 26 in rows 12, 13 and 18 at once.
        QTest::newRow("four of a kind is also three of a kind")
            << "6 6 6 6 2" << Offers{{2, 2}, {6, 24}, {12, 26}, {13, 26}, {18, 26}};
        QTest::newRow("no dice thrown offers nothing") << "" << Offers{};
    }

    // Every selectable row from 1 to Row::Chance is compared; a row missing from the list must
    // offer 0, so each list names all offers of its throw.
    void evaluateOffers()
    {
        QFETCH(QString, pips);
        QFETCH(Offers, offers);
        const TTavolexSettings rules;
        TTavolex column(&rules);
        const auto faces = throwOf(pips);
        column.Evaluate(faces.data(), 4);
        for (int r = 1; r <= Row::Chance; ++r) {
            if (!column.Rows(r).Selectable)
                continue;
            int expected = 0;
            for (const auto &[row, value] : offers)
                if (row == r)
                    expected = value;
            QVERIFY2(column.Rows(r).MoveValue == expected,
                     qPrintable(QStringLiteral("row %1 offers %2, expected %3")
                                    .arg(r).arg(column.Rows(r).MoveValue).arg(expected)));
        }
    }

    void furtherFiveOfAKindIsAJoker_data()
    {
        QTest::addColumn<bool>("multTavolex");
        QTest::addColumn<int>("offer");
        QTest::newRow("MultTavolex on scores row 24") << true << 100;
        QTest::newRow("MultTavolex off scores row 17") << false << 50;
    }

    void furtherFiveOfAKindIsAJoker()
    {
        QFETCH(bool, multTavolex);
        QFETCH(int, offer);
        TTavolexSettings rules;
        rules.SetMultTavolex(multTavolex);
        TTavolex column(&rules);
        // Filling Row::Quintor with 50 rather than 0 is what turns a later five of a kind into a
        // joker.
        column.Enter(Row::Quintor, 50);
        // A strike taken back leaves the field open but marked: no joker offer there.
        column.Rows(Row::Chance).Struck = true;
        const auto faces = throwOf("5 5 5 5 5");
        // Rows from ThreeOfAKind up to Quintor then offer row 24's rule value, 100, with
        // MultTavolex, or row 17's 50 without it, and carry the Joker flag.
        column.Evaluate(faces.data(), 4);
        // Row 17 itself is filled; its own offer is rule value 17 again.
        for (int r = Row::ThreeOfAKind; r < Row::Quintor; ++r) {
            QCOMPARE(column.Rows(r).MoveValue, offer);
            QVERIFY(column.Rows(r).Joker);
        }
        // The struck chance field and the upper row for fives keep their plain pip sum 25 and get
        // no joker.
        QCOMPARE(column.Rows(Row::Chance).MoveValue, 25);
        QVERIFY(!column.Rows(Row::Chance).Joker);
        QCOMPARE(column.Rows(5).MoveValue, 25);
        QVERIFY(!column.Rows(5).Joker);
    }

    // Row::Quintor entered as 0 counts as struck: five fives then give only the plain sums, 25 in
    // rows 12, 13 and 18, and no joker flag.
    void struckQuintorGivesNoJoker()
    {
        const TTavolexSettings rules;
        TTavolex column(&rules);
        column.Enter(Row::Quintor, 0);
        const auto faces = throwOf("5 5 5 5 5");
        column.Evaluate(faces.data(), 4);
        QCOMPARE(column.Rows(12).MoveValue, 25);
        QCOMPARE(column.Rows(13).MoveValue, 25);
        QCOMPARE(column.Rows(18).MoveValue, 25);
        QVERIFY(!column.Rows(12).Joker);
    }

    // upper holds the entries for rows 1 to 6, -1 leaving a field open; rule value 8 is the
    // threshold and 9 the bonus, so 3+6+9+12+15+17 = 62 misses 63, 18 instead of 17 reaches it, a
    // single 10 earns 35 under "8|10,9|35," while row 6 is still open, and 5+10+15+20 = 50 earns
    // 20.
    void bonusAtThreshold_data()
    {
        QTest::addColumn<QString>("extOptions");
        QTest::addColumn<QList<int>>("upper");
        QTest::addColumn<int>("bonus");
        QTest::newRow("62 below 63") << TTavolexSettings::DefaultExtOptions << QList<int>{3, 6, 9, 12, 15, 17} << 0;
        QTest::newRow("63 reaches 63") << TTavolexSettings::DefaultExtOptions << QList<int>{3, 6, 9, 12, 15, 18} << 35;
        QTest::newRow("threshold 10") << QStringLiteral("8|10,9|35,") << QList<int>{0, 0, 0, 0, 10, -1} << 35;
        QTest::newRow("bonus 20 from 50") << QStringLiteral("8|50,9|20,") << QList<int>{5, 10, 15, 20, -1, -1} << 20;
    }

    void bonusAtThreshold()
    {
        QFETCH(QString, extOptions);
        QFETCH(QList<int>, upper);
        QFETCH(int, bonus);
        TTavolexSettings rules;
        rules.SetExtOptions(extOptions);
        TTavolex column(&rules);
        int points = 0;
        // Index r fills row r+1; open rows add nothing to the expected points.
        for (int r = 0; r < upper.size(); ++r) {
            if (upper[r] >= 0) {
                column.Enter(r + 1, upper[r]);
                points += upper[r];
            }
        }
        // The sum rows are only computed here, not by Enter.
        column.UpdateSums();
        QCOMPARE(column.Rows(Row::UpperPoints).Value, points);
        QCOMPARE(column.Rows(Row::UpperBonus).Value, bonus);
        QCOMPARE(column.Rows(Row::UpperTotal).Value, points + bonus);
        QCOMPARE(column.Rows(Row::GrandTotal).Value, points + bonus);
        // One bonus hit whenever a bonus was paid.
        QCOMPARE(column.BonusHits(), bonus > 0 ? 1 : 0);
    }

    // "25|-50," makes the struck-field rule value -50, so striking the full house costs 50: lower
    // total 17 - 50 = -33, upper copy 6 (no bonus) and grand total 6 + 17 - 50 = -27, with the
    // open rows adding nothing.
    void sumsSkipOpenFieldsAndCountStrikes()
    {
        TTavolexSettings rules;
        rules.SetExtOptions(QStringLiteral("25|-50,"));
        TTavolex column(&rules);
        column.Enter(Row::ThreeOfAKind, 17);
        column.Enter(Row::FullHouse, rules.RuleValue(Row::StruckField));
        column.Enter(2, 6);
        column.UpdateSums();
        QCOMPARE(column.Rows(Row::LowerTotal).Value, 17 - 50);
        QCOMPARE(column.Rows(Row::UpperCopy).Value, 6);
        QCOMPARE(column.Rows(Row::GrandTotal).Value, 6 + 17 - 50);
    }

    // An entry of -1 (a rule value may be -1) must still count as filled,
    // or the game could never end.
    void entryOfMinusOneIsAFilledField()
    {
        // "14|-1," makes -1 a legal full-house entry, the same number a fresh row holds, so
        // whether a field is open cannot be read from Value alone.
        TTavolexSettings rules;
        rules.SetExtOptions(QStringLiteral("14|-1,"));
        TTavolex column(&rules);
        QVERIFY(column.IsOpen(Row::FullHouse));
        column.Enter(Row::FullHouse, -1);
        QVERIFY(!column.IsOpen(Row::FullHouse));
        column.UpdateSums();
        QCOMPARE(column.Rows(Row::LowerTotal).Value, -1);
        // Reopen turns the filled field back into an open one.
        column.Reopen(Row::FullHouse);
        QVERIFY(column.IsOpen(Row::FullHouse));
    }

    // Hand-edited rule values near the limits of int must not overflow the sums.
    void hugeRuleValuesSaturateTheSums()
    {
        TTavolexSettings rules;
        // Threshold 1 and bonus INT_MAX: entering 1 in row 1 earns the bonus, so the upper total 1
        // + INT_MAX and the lower total 2 * INT_MAX must stop at INT_MAX instead of wrapping.
        rules.SetExtOptions(QStringLiteral("9|2147483647,8|1,14|2147483647,15|2147483647,"));
        TTavolex column(&rules);
        column.Enter(1, 1);
        column.Enter(Row::FullHouse, 2147483647);
        column.Enter(Row::SmallStraight, 2147483647);
        column.UpdateSums();
        QCOMPARE(column.Rows(Row::UpperTotal).Value, 2147483647);
        QCOMPARE(column.Rows(Row::LowerTotal).Value, 2147483647);
        QCOMPARE(column.Rows(Row::GrandTotal).Value, 2147483647);
    }

    // Entries take the form row|value followed by a comma; a row written with a leading zero such
    // as 08 is still found, a missing row, an unreadable value or an empty list give the default
    // passed in (25 for row 14, 50 for row 17), and of two entries for one row the first counts.
    void ruleValue_data()
    {
        QTest::addColumn<QString>("extOptions");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected");
        QTest::newRow("8 with final comma") << "8|70,9|35," << 8 << 70;
        QTest::newRow("9 with final comma") << "8|70,9|35," << 9 << 35;
        QTest::newRow("14 missing gives default") << "8|70,9|35," << 14 << 25;
        QTest::newRow("missing-key value, row 8 inside 08|") << TTavolexSettings::DefaultExtOptions << 8 << 63;
        QTest::newRow("missing-key value, row 24") << TTavolexSettings::DefaultExtOptions << 24 << 100;
        QTest::newRow("missing-key value, last entry without comma") << TTavolexSettings::DefaultExtOptions << 25 << 0;
        QTest::newRow("not a number") << "14|x," << 14 << 25;
        QTest::newRow("negative") << "25|-50," << 25 << -50;
        QTest::newRow("negative without comma") << "25|-50" << 25 << 0;
        QTest::newRow("empty list") << "" << 17 << 50;
        QTest::newRow("first of two entries wins") << "15|31,15|32," << 15 << 31;
    }

    void ruleValue()
    {
        QFETCH(QString, extOptions);
        QFETCH(int, row);
        QFETCH(int, expected);
        TTavolexSettings rules;
        rules.SetExtOptions(extOptions);
        // The lookup on the settings object and the static parser must agree on the same list.
        QCOMPARE(rules.RuleValue(row, DefaultRuleValue(row)), expected);
        QCOMPARE(TTavolexSettings::ParseRuleValue(extOptions, row, DefaultRuleValue(row)), expected);
    }

    // Out-of-range counts are pulled back: 9 games become 4 and 0 dice become 1.
    void clampForPlayBringsCountsIntoRange()
    {
        TTavolexSettings rules;
        rules.SetGameCount(9);
        rules.SetDiceCount(0);
        rules.ClampForPlay();
        QCOMPARE(rules.GameCount(), 4);
        QCOMPARE(rules.DiceCount(), 1);
    }
};

// No application object is created for this test.
QTEST_APPLESS_MAIN(TestTavolex)
#include "tst_tavolex.moc"

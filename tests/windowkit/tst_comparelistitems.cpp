// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uCompareListItems.h"

#include <QTest>
#include <QTreeWidget>

// Tests CompareListItems on single pairs of rows and SortListItems on a whole list.
class TestCompareListItems : public QObject {
    Q_OBJECT
private slots:
    void comparesByMode_data();
    void comparesByMode();
    void missingRowComparesEqual();
    void sortKeepsEqualRowsInOrder();
};

// Each row compares two texts in one mode; "expected" is -1, 0 or 1.
void TestCompareListItems::comparesByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("expected");

    const int text = int(TCompareMode::Text);
    const int number = int(TCompareMode::Number);
    const int date = int(TCompareMode::Date);
    QTest::newRow("text in order") << text << "Anna" << "Bert" << false << -1;
    QTest::newRow("text inverted") << text << "Anna" << "Bert" << true << 1;
    // Numbers sort largest first unless the column is inverted.
    QTest::newRow("number 9 before 10 is after") << number << "9" << "10" << false << 1;
    // 250 is larger than 99, so it comes first: -1, even though "250" is before "99" as text too.
    QTest::newRow("number larger first") << number << "250" << "99" << false << -1;
    QTest::newRow("number equal") << number << "7" << "7" << false << 0;
    QTest::newRow("number inverted") << number << "9" << "10" << true << -1;
    // Only the leading digits are read, so "12abc" counts as 12, which is larger than 5 and comes
    // first.
    QTest::newRow("leading digits count") << number << "12abc" << "5" << false << -1;
    QTest::newRow("no number on either side") << number << "abc" << "xyz" << false << 0;
    // Dates are day.month.year and sort earliest first, unlike numbers: 1.2.2024 is before
    // 15.1.2025, giving -1.
    QTest::newRow("date earlier first") << date << "1.2.2024" << "15.1.2025" << false << -1;
    QTest::newRow("date later") << date << "15.1.2025" << "1.2.2024" << false << 1;
    QTest::newRow("no date on either side") << date << "gestern" << "heute" << false << 0;
}

void TestCompareListItems::comparesByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, inverted);
    QFETCH(int, expected);

    // Column 0 holds the same "x" in both items and the values sit in column 1; the call passes 0
    // and sets Inverted[1], so index 0 reads tree column 1.
    QTreeWidgetItem a({QStringLiteral("x"), first});
    QTreeWidgetItem b({QStringLiteral("x"), second});
    TListSortState state;
    state.Mode = static_cast<TCompareMode>(mode);
    state.Inverted[1] = inverted;
    QCOMPARE(CompareListItems(&a, &b, 0, state), expected);
}

void TestCompareListItems::missingRowComparesEqual()
{
    QTreeWidgetItem row({QStringLiteral("Anna")});
    // A missing second row gives 0 whatever the first holds.
    QCOMPARE(CompareListItems(&row, nullptr, -1, TListSortState{}), 0);
    // A row without the sub-column compares as empty text.
    QTreeWidgetItem withColumn({QStringLiteral("Bert"), QStringLiteral("a")});
    // Anna's row has no column 1, so it is compared as empty text, which sorts before "a".
    QVERIFY(CompareListItems(&row, &withColumn, 0, TListSortState{}) < 0);
}

void TestCompareListItems::sortKeepsEqualRowsInOrder()
{
    QTreeWidget list;
    list.setColumnCount(2);
    // Column 0 holds only the first letter (b, a, b), column 1 the full name, so b1 and b2 tie on
    // the sorted column.
    for (const char *name : {"b1", "a", "b2"})
        list.addTopLevelItem(new QTreeWidgetItem({QLatin1String(name).left(1), QLatin1String(name)}));
    // Index -1 sorts on tree column 0; the expected a, b1, b2 shows that the tied rows keep their
    // order of insertion.
    SortListItems(&list, -1, TListSortState{});
    QCOMPARE(list.topLevelItem(0)->text(1), QStringLiteral("a"));
    QCOMPARE(list.topLevelItem(1)->text(1), QStringLiteral("b1"));
    QCOMPARE(list.topLevelItem(2)->text(1), QStringLiteral("b2"));
}

QTEST_MAIN(TestCompareListItems)
#include "tst_comparelistitems.moc"

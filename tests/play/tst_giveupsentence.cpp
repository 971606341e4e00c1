// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "play/uGiveUpSentence.h"

#include <QTest>

// The engine writes the sentence into the report; the records read it back
// to tell who gave up. Both go through this pair.
class TestGiveUpSentence : public QObject {
    Q_OBJECT

private slots:
    // Each row picks a name or a number that a reader of the finished sentence could mistake for
    // its own parts: place markers, the whole sentence itself, markup, leading and trailing
    // blanks, and no name at all. The points may be zero or negative.
    void sentenceReadsBackWhatWasWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("round");
        QTest::newRow("plain") << QStringLiteral("Anna") << 238 << 11;
        QTest::newRow("umlauts and blanks") << QString::fromUtf8(" Jürgen Müller ") << 0 << 1;
        QTest::newRow("negative points") << QStringLiteral("Bert") << -40 << 13;
        // Place markers in the name must come back as typed and must not be filled with the points
        // or the round.
        QTest::newRow("place markers in the name") << QStringLiteral("%1 %2 %3") << 17 << 2;
        // The name already holds a complete sentence with other numbers, yet reading back must
        // still give this whole string as the name and 99 and 3 as the numbers.
        QTest::newRow("the sentence inside the name")
            << QStringLiteral("Carl hat das Spiel mit 5 Punkten in der 2. Runde abgebrochen.") << 99 << 3;
        QTest::newRow("markup in the name") << QStringLiteral("<b>Dora & Co</b>") << 1 << 4;
        // QCOMPARE treats a null and an empty QString as equal, so an empty name read back also
        // passes this row.
        QTest::newRow("no name") << QString() << 3 << 5;
    }

    void sentenceReadsBackWhatWasWritten()
    {
        QFETCH(QString, name);
        QFETCH(int, points);
        QFETCH(int, round);
        const QString sentence = GiveUpSentence({name, points, round});
        // The written sentence must close with the same fixed ending that the reader looks for. If
        // the writer's ending drifts, this check fails before parsing is reached.
        QVERIFY(sentence.endsWith(QLatin1String(GiveUpSentenceEnd)));
        const std::optional<RGiveUp> read = ParseGiveUpSentence(sentence);
        QVERIFY(read);
        QCOMPARE(read->Name, name);
        QCOMPARE(read->Points, points);
        QCOMPARE(read->Round, round);
    }

    // Each row is close to a real sentence but breaks one part of it: points that are no number, a
    // negative round, text after the ending, or an ending cut off. An empty text is included too.
    void otherTextsAreNoGiveUp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("points no number") << QStringLiteral("Anna hat das Spiel mit viel Punkten in der 1. Runde abgebrochen.");
        QTest::newRow("negative round") << QStringLiteral("Anna hat das Spiel mit 3 Punkten in der -1. Runde abgebrochen.");
        QTest::newRow("text after the sentence")
            << QStringLiteral("Anna hat das Spiel mit 3 Punkten in der 1. Runde abgebrochen.<br>");
        QTest::newRow("end missing") << QStringLiteral("Anna hat das Spiel mit 3 Punkten in der 1.");
    }

    void otherTextsAreNoGiveUp()
    {
        QFETCH(QString, text);
        // Only an empty optional passes. Any record that is read, whatever its values, fails the
        // row.
        QVERIFY(!ParseGiveUpSentence(text));
    }
};

QTEST_GUILESS_MAIN(TestGiveUpSentence)
#include "tst_giveupsentence.moc"

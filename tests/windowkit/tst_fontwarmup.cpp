// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkit/uFontWarmup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

class TestFontWarmup : public QObject {
    Q_OBJECT

private slots:
    // The window's first text, while the thread fills the same font list:
    // the same fonts as without a warm-up, found once.
    void textWhileTheThreadWorksFindsTheSameFonts()
    {
        const QString family = QStringLiteral("Comic Sans MS");
        QString seen;
        QString seenItalic;
        QFont italic(family);
        italic.setItalic(true);
        {
            const TFontWarmup warmup(family);
            QLabel label(QStringLiteral("Wer spielt mit ?"));
            label.setFont(QFont(family));
            seen = QFontInfo(label.font()).family();
            QVERIFY(label.sizeHint().width() > 0);
            // The thread also looks up the slanted faces, as the window's head does.
            QLabel head(QStringLiteral("Hauptmenü"));
            head.setFont(italic);
            QVERIFY(head.sizeHint().width() > 0);
            seenItalic = QFontInfo(italic).family();
        }
        QVERIFY(!seen.isEmpty());
        QCOMPARE(QFontInfo(QFont(family)).family(), seen);
        QCOMPARE(QFontInfo(italic).family(), seenItalic);
        QVERIFY(QFontDatabase::families().contains(seen));
    }
};

QTEST_MAIN(TestFontWarmup)
#include "tst_fontwarmup.moc"

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/uTTavolex.h"
#include "storage/uTools.h"
#include "support/filebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The exact bytes a first load must write ahead of its Key line: one [Settings] section with CRLF
// line ends and the values in this order.
const QByteArray StandardLines = "[Settings]\r\nDesignName=0\r\nMultTavolex=1\r\nDiceCount=3\r\nGameCount=1\r\nName=Default\r\n"
                                 "ExtOptions=08|63,09|35,14|25,15|30,16|40,17|50,24|100,25|0\r\nAllowRedo=0\r\nShowHint=1\r\n";

// The text the key is expected to cover: the lines with every CRLF removed, so
// "[Settings]\r\nDesignName=0\r\n" signs as "[Settings]DesignName=0"; replace works in place,
// hence the local copy of the const argument.
QByteArray SignatureOf(const QByteArray &lines)
{
    QByteArray text = lines;
    return text.replace("\r\n", "");
}

}  // namespace

// Each slot is one QTest case; a slot ending in _data supplies the rows for the case of the same
// name.
class TestRuleSetFiles : public QObject {
    Q_OBJECT

private slots:
    void firstLoadWritesTheStandardTemplate();
    void savedRuleSetReadsBackExceptTheDescription();
    void handEditedTemplateIsReportedWithTheValuesRead_data();
    void handEditedTemplateIsReportedWithTheValuesRead();
    void missingExtOptionsGiveTheStandardValues();
    void copyOfATemplateVerifiesLikeTheTemplate();
};

// A path that does not exist yet in a fresh temporary directory makes LoadFromFile write the
// signed template, leave error empty and take the template's values.
void TestRuleSetFiles::firstLoadWritesTheStandardTemplate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Quintor.ini");
    TTavolexSettings rules;
    QString error;
    rules.LoadFromFile(path, "Settings", error);
    QCOMPARE(error, QString());
    // The Key line comes last and its key covers every line above it.
    QCOMPARE(ReadBytes(path), StandardLines + "Key=" + EncodeKey(SignatureOf(StandardLines)) + "\r\n");
    QVERIFY(VerifyKey(path, "Settings"));
    QCOMPARE(rules.DiceCount(), 3);
    QCOMPARE(rules.GameCount(), 1);
    QCOMPARE(rules.MultTavolex(), true);
    QCOMPARE(rules.ShowHint(), true);
    QCOMPARE(rules.AllowRedo(), false);
    QCOMPARE(rules.DesignName(), QString("0"));
    QCOMPARE(rules.Description(), QString("Default"));
    QCOMPARE(rules.ExtOptions(), TTavolexSettings::DefaultExtOptions);
}

void TestRuleSetFiles::savedRuleSetReadsBackExceptTheDescription()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("User.ini");
    TTavolexSettings saved;
    saved.SetDesignName("2");
    saved.SetMultTavolex(false);
    saved.SetDiceCount(6);
    saved.SetGameCount(4);
    saved.SetDescription(QString::fromUtf8("Meine Würfelrunde"));
    saved.SetExtOptions("8|70,9|35,14|25,15|30,16|40,17|50,24|100,25|-50,");
    saved.SetAllowRedo(true);
    saved.SetShowHint(false);
    // Saving twice over the same path must still leave one file that loads without error.
    saved.SaveToFile(path, "Settings");
    saved.SaveToFile(path, "Settings");  // a second save re-signs in place

    TTavolexSettings read;
    QString error;
    read.LoadFromFile(path, "Settings", error);
    QCOMPARE(error, QString());
    QCOMPARE(read.DesignName(), QString("2"));
    QCOMPARE(read.MultTavolex(), false);
    QCOMPARE(read.DiceCount(), 6);
    QCOMPARE(read.GameCount(), 4);
    QCOMPARE(read.ExtOptions(), saved.ExtOptions());
    QCOMPARE(read.AllowRedo(), true);
    QCOMPARE(read.ShowHint(), false);
    // Written under "Name", read from "Description".
    QCOMPARE(read.Description(), QString("Default"));
    // Exactly one Key line shows that the second save replaced the signature instead of adding
    // another.
    QCOMPARE(ReadBytes(path).count("Key="), 1);
}

// Each row edits the signed template after it was written, and diceCount is what the reload must
// still read; renaming Key= to Kex= leaves no signature at all, and the added [Extra] section
// changes bytes outside [Settings].
void TestRuleSetFiles::handEditedTemplateIsReportedWithTheValuesRead_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("diceCount");
    QTest::newRow("value changed") << QByteArray("DiceCount=3") << QByteArray("DiceCount=6") << 6;
    QTest::newRow("not a number") << QByteArray("DiceCount=3") << QByteArray("DiceCount=drei") << 3;
    QTest::newRow("other section added") << QByteArray("ShowHint=1\r\n") << QByteArray("ShowHint=1\r\n[Extra]\r\nA=1\r\n") << 3;
    QTest::newRow("key line removed") << QByteArray("Key=") << QByteArray("Kex=") << 3;
}

void TestRuleSetFiles::handEditedTemplateIsReportedWithTheValuesRead()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, diceCount);
    QTemporaryDir dir;
    const QString path = dir.filePath("Quintor.ini");
    TTavolexSettings rules;
    QString error;
    // The first load creates and signs the file; its bytes are then edited on disk.
    rules.LoadFromFile(path, "Settings", error);
    QByteArray bytes = ReadBytes(path);
    bytes.replace(from, to);
    WriteBytes(path, bytes);

    rules.LoadFromFile(path, "Settings", error);
    // A file that fails verification is reported by putting its path into error, yet LoadFromFile
    // still takes the values it can read.
    QCOMPARE(error, path);
    QCOMPARE(rules.DiceCount(), diceCount);
    QCOMPARE(ReadBytes(path), bytes);  // loading an existing file never rewrites it
}

// A hand-written file with no Key and no ExtOptions line: it is reported by its path, DiceCount
// comes from the file and every rule value stays at the standard list.
void TestRuleSetFiles::missingExtOptionsGiveTheStandardValues()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    WriteBytes(path, "[Settings]\r\nDiceCount=2\r\n");
    TTavolexSettings rules;
    QString error;
    rules.LoadFromFile(path, "Settings", error);
    QCOMPARE(error, path);
    QCOMPARE(rules.DiceCount(), 2);
    QCOMPARE(rules.ExtOptions(), TTavolexSettings::DefaultExtOptions);
}

// A template signed as User.ini and copied to Settings.ini loads without error, so the key does
// not depend on the file name.
void TestRuleSetFiles::copyOfATemplateVerifiesLikeTheTemplate()
{
    QTemporaryDir dir;
    TTavolexSettings rules;
    QString error;
    rules.LoadFromFile(dir.filePath("User.ini"), "Settings", error);
    QVERIFY(QFile::copy(dir.filePath("User.ini"), dir.filePath("Settings.ini")));
    rules.LoadFromFile(dir.filePath("Settings.ini"), "Settings", error);
    QCOMPARE(error, QString());
}

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestRuleSetFiles)
#include "tst_rulesetfiles.moc"

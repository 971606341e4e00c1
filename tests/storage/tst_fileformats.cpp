// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/uTTavolex.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"
#include "support/filebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The stored files pinned byte for byte: the fixtures were written by the
// program before the keys of each format were listed once, so a change in
// key order, spelling, value format or signature shows here.
namespace {

QByteArray Fixture(const QString &name)
{
    // The name is appended to QUINTOR_FIXTURES with no separator added in between.
    return ReadBytes(QStringLiteral(QUINTOR_FIXTURES) + name);
}

// A file another version left: a foreign section before and a foreign key
// inside the format's section, which a save keeps in place.
const QByteArray Foreign = "[Other]\r\nKeep=yes\r\n[%SECTION%]\r\nForeign=1\r\nName=old\r\n";

using TSave = std::function<void(const QString &)>;

TPlayer SomePlayer()
{
    // The negative match count and a name with umlauts and double quotes pin how such values are
    // written in the fixture.
    TPlayer player;
    player.SetMatchesWon(-7);
    player.SetName(QString::fromUtf8("Jürgen \"Jo\" Müller"));
    player.SetPlays(true);
    player.SetBackground(QStringLiteral("/home/j/Bilder/tisch.jpg"));
    player.SetBackgroundType(1);
    player.SetBackgroundIndex(4);  // not stored
    player.SetDiceType(5);
    player.SetComputer(3);
    return player;
}

TMainApplication SomeSettings()
{
    TMainApplication settings;
    settings.SetGamecount(1234);
    settings.SetName(QString::fromUtf8("Küchenrechner"));
    settings.SetSound(1);
    settings.SetAnimateCup(3);
    settings.SetAnimateDice(5);
    settings.SetShowSplash(false);
    return settings;
}

TTavolexSettings SomeRules()
{
    // The ExtOptions text is set verbatim, so the fixture pins that it is stored unchanged.
    TTavolexSettings rules;
    rules.SetDesignName(QStringLiteral("2"));
    rules.SetMultTavolex(false);
    rules.SetDiceCount(5);
    rules.SetGameCount(3);
    rules.SetDescription(QString::fromUtf8("Meine Regeln für Ärger"));
    rules.SetExtOptions(QStringLiteral("8|70,9|40,14|-25,15|30,16|40,17|50,24|120,25|-10,"));
    rules.SetAllowRedo(true);
    rules.SetShowHint(false);
    return rules;
}

}  // namespace

// std::function is not a Qt metatype by itself. Without this declaration it could not be a QTest
// column.
Q_DECLARE_METATYPE(TSave)

class TestFileFormats : public QObject {
    Q_OBJECT

private slots:
    void savedFileIsByteForByteAsBefore_data();
    void savedFileIsByteForByteAsBefore();
    void fileReadAndSavedAgainKeepsItsBytes_data();
    void fileReadAndSavedAgainKeepsItsBytes();
    void newObjectIsOneReadFromAFileWithoutKeys_data();
    void newObjectIsOneReadFromAFileWithoutKeys();
};

void TestFileFormats::savedFileIsByteForByteAsBefore_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<TSave>("save");
    QTest::addColumn<QString>("fixture");

    const TSave profile = [](const QString &path) { SomePlayer().SaveToFile(path); };
    const TSave emptyProfile = [](const QString &path) { TPlayer().SaveToFile(path); };
    const TSave settings = [](const QString &path) { SomeSettings().SaveToFile(path); };
    const TSave rules = [](const QString &path) { SomeRules().SaveToFile(path, QStringLiteral("Settings")); };
    const TSave newRules = [](const QString &path) { TTavolexSettings().SaveToFile(path, QStringLiteral("Settings")); };
    const TSave standardRules = [](const QString &path) {
        // What the first start writes: the rule set of a missing file.
        TTavolexSettings read;
        QString error;
        // The ".new" path is never created in the temporary folder, so the object holds what
        // loading a missing file leaves behind. The error text is ignored.
        read.LoadFromFile(path + QStringLiteral(".new"), QStringLiteral("Settings"), error);
        read.SaveToFile(path, QStringLiteral("Settings"));
    };

    // Each row appears twice, once into a missing file and once over a file seeded with Foreign.
    // The row name and the fixture name both gain "_over_foreign", e.g. "Player_over_foreign.ini".
    for (const bool overForeign : {false, true}) {
        const QByteArray tail = overForeign ? "_over_foreign" : "";
        const auto row = [&](const char *name, const char *section, const TSave &save, const char *fixture) {
            QTest::newRow(QByteArray(name + tail).constData())
                << (overForeign ? QString::fromLatin1(section) : QString()) << save
                << QString::fromLatin1(fixture + tail);
        };
        row("profile", "PLAYER", profile, "Player");
        row("empty profile", "PLAYER", emptyProfile, "PlayerEmpty");
        row("application settings", "GLOBAL", settings, "Global");
        row("rule set", "Settings", rules, "Rules");
        // Both the standard and the new rule set must match RulesStandard, so a new
        // TTavolexSettings is saved just like one loaded from a missing file.
        row("standard rule set", "Settings", standardRules, "RulesStandard");
        row("new rule set", "Settings", newRules, "RulesStandard");
    }
}

void TestFileFormats::savedFileIsByteForByteAsBefore()
{
    QFETCH(QString, section);
    QFETCH(TSave, save);
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.ini"));
    // An empty section marks the plain rows, where save writes to a path that does not exist yet.
    if (!section.isEmpty())
        WriteBytes(path, QByteArray(Foreign).replace("%SECTION%", section.toLatin1()));
    save(path);
    const QByteArray expected = Fixture(fixture + QStringLiteral(".ini"));
    // An empty result means the fixture was not read, so the test stops here rather than comparing
    // against nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ReadBytes(path), expected);
}

void TestFileFormats::fileReadAndSavedAgainKeepsItsBytes_data()
{
    QTest::addColumn<TSave>("resave");
    QTest::addColumn<QString>("fixture");

    const TSave profile = [](const QString &path) {
        TPlayer player;
        QString error;
        player.LoadFromFile(path, error);
        QCOMPARE(error, QString());
        // Saving over the same path after a load with no error must give back the fixture's bytes,
        // including any foreign section and key.
        player.SaveToFile(path);
    };
    const TSave settings = [](const QString &path) {
        TMainApplication read;
        read.LoadFromFile(path);
        read.SaveToFile(path);
    };
    const TSave rules = [](const QString &path) {
        // Read as "Description", written as "Name": the text does not come back.
        TTavolexSettings read;
        QString error;
        read.LoadFromFile(path, QStringLiteral("Settings"), error);
        QCOMPARE(error, QString());
        read.SaveToFile(path, QStringLiteral("Settings"));
    };
    QTest::newRow("profile") << profile << QStringLiteral("Player");
    QTest::newRow("profile over a foreign file") << profile << QStringLiteral("Player_over_foreign");
    QTest::newRow("application settings") << settings << QStringLiteral("Global");
    QTest::newRow("application settings over a foreign file") << settings << QStringLiteral("Global_over_foreign");
    // Only RulesStandard is resaved, not the Rules fixture.
    QTest::newRow("standard rule set") << rules << QStringLiteral("RulesStandard");
}

void TestFileFormats::fileReadAndSavedAgainKeepsItsBytes()
{
    QFETCH(TSave, resave);
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.ini"));
    const QByteArray bytes = Fixture(fixture + QStringLiteral(".ini"));
    QVERIFY(!bytes.isEmpty());
    WriteBytes(path, bytes);
    resave(path);
    QCOMPARE(ReadBytes(path), bytes);
}

void TestFileFormats::newObjectIsOneReadFromAFileWithoutKeys_data()
{
    QTest::addColumn<TSave>("saveNew");
    QTest::addColumn<TSave>("readEmptyAndSave");

    QTest::newRow("profile") << TSave([](const QString &path) { TPlayer().SaveToFile(path); })
                             << TSave([](const QString &path) {
                                    TPlayer read;
                                    // The stale name, sound 1 and DiceCount 6 must all be replaced
                                    // when a file without keys is loaded. Otherwise the output
                                    // differs from a new object's.
                                    read.SetName(QStringLiteral("stale"));
                                    QString error;
                                    read.LoadFromFile(path, error);
                                    read.SaveToFile(path);
                                });
    QTest::newRow("application settings") << TSave([](const QString &path) { TMainApplication().SaveToFile(path); })
                                          << TSave([](const QString &path) {
                                                 TMainApplication read;
                                                 read.SetSound(1);
                                                 read.LoadFromFile(path);
                                                 read.SaveToFile(path);
                                             });
    QTest::newRow("rule set") << TSave([](const QString &path) { TTavolexSettings().SaveToFile(path, QStringLiteral("Settings")); })
                              << TSave([](const QString &path) {
                                     TTavolexSettings read;
                                     read.SetDiceCount(6);
                                     QString error;
                                     read.LoadFromFile(path, QStringLiteral("Settings"), error);
                                     read.SaveToFile(path, QStringLiteral("Settings"));
                                 });
}

void TestFileFormats::newObjectIsOneReadFromAFileWithoutKeys()
{
    QFETCH(TSave, saveNew);
    QFETCH(TSave, readEmptyAndSave);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.ini"));
    const QString read = dir.filePath(QStringLiteral("read.ini"));
    saveNew(fresh);
    // An empty file has no section and no keys, so every value read from it is a default.
    WriteBytes(read, QByteArray());
    readEmptyAndSave(read);
    // The file saved after reading the empty one must match a new object's file byte for byte.
    QCOMPARE(ReadBytes(read), ReadBytes(fresh));
}

QTEST_GUILESS_MAIN(TestFileFormats)
#include "tst_fileformats.moc"

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostileFiles.h"
#include "storage/uWriteError.h"

#include "media/uDesigns.h"
#include "media/uSoundLayer.h"
#include "rules/uTTavolex.h"
#include "storage/uIniFile.h"
#include "storage/uTGameRecords.h"
#include "storage/uTMainApplication.h"
#include "storage/uTools.h"
#include "storage/uWholeFile.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"
#include "windowkit/uLazyIcon.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Runs `read` on a thread of its own and tells whether it returned in
// time. A reader stuck in opening a pipe is freed afterwards by opening
// the pipe's other end, so that a regression fails the test instead of
// hanging the suite.
bool FinishesInTime(const std::function<void()> &read, const QString &pipe)
{
    // std::launch::async forces a new thread. The future's destructor waits for that thread, so
    // the function must not return while the reader still blocks.
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(10s) == std::future_status::ready)
        return true;
    // Opening a FIFO write-only with O_NONBLOCK fails while no reader has it open, so the open is
    // retried every 50 ms. Once it succeeds, the reader's blocked open returns, and the close then
    // gives it end of file.
    while (done.wait_for(50ms) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return false;
}

// Builds a sheet of 26 fields, each "0|".
QByteArray ZeroSheet()
{
    QByteArray sheet;
    for (int row = 0; row < 26; ++row)
        sheet += "0|";
    return sheet;
}

// A game of two players whose report the statistics read to find who gave up.
QByteArray StatsNaming(const QByteArray &report)
{
    // Player2 and Player3 are NIL, so the game has two players; the GameReport value is the only
    // part that varies.
    return "[1]\r\nDiceCount=3\r\nGameCount=1\r\nGameDate=202612131200\r\n"
           "Scores=08|63,09|35,14|25,15|30,16|40,17|50,24|100,25|0,\r\nGameReport="
        + report + "\r\nPlayer0=\"Anna\",\"Player1.qtp\",\"0\",\"" + ZeroSheet() + "\"\r\nPlayer1=\"Bert\",\"Player2.qtp\",\"0\",\""
        + ZeroSheet() + "\"\r\nPlayer2=NIL\r\nPlayer3=NIL\r\n";
}

bool IsLink(const QString &path)
{
    // isSymLink looks at the path itself, not at what it points to, so it stays true for a
    // dangling link.
    return QFileInfo(path).isSymLink();
}

}  // namespace

// Files in the program's folders that are no regular files, or links out of them.
class TestSpecialFiles : public QObject {
    Q_OBJECT

private slots:
    void pipeInPlaceOfAFileIsNoFile_data();
    void pipeInPlaceOfAFileIsNoFile();
    void plantedLinkIsReplacedNotWrittenThrough_data();
    void plantedLinkIsReplacedNotWrittenThrough();
};

void TestSpecialFiles::pipeInPlaceOfAFileIsNoFile_data()
{
    // Each reader with the name the pipe takes in its folder.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("name");
    QTest::newRow("application settings") << "ini" << "Global.ini";
    QTest::newRow("rule template signature") << "signature" << "Quintor.ini";
    QTest::newRow("rule template") << "rules" << "Quintor.ini";
    QTest::newRow("statistics") << "records" << "Stats.ini";
    QTest::newRow("report read for give-ups") << "report" << "Spiel_1.html";
    QTest::newRow("strategy table") << "strategy" << "table.bin";
    QTest::newRow("player's picture") << "picture" << "bild.png";
    QTest::newRow("dice bitmap") << "dice" << "w10.bmp";
    QTest::newRow("sound sample") << "sound" << "wurf.wav";
    QTest::newRow("icon") << "icon" << "icon.png";
}

void TestSpecialFiles::pipeInPlaceOfAFileIsNoFile()
{
    QFETCH(QString, reader);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString pipe = folder + name;
    // mkfifo creates the pipe with owner read and write permission.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The report reader needs a statistics file that names the pipe as a game's report.
    if (reader == QLatin1String("report"))
        QVERIFY(HostileFiles::Write(folder + "Stats.ini", StatsNaming(name.toLatin1())));

    // What the reader made of the pipe: it must be what a missing or
    // damaged file gives.
    bool refused = false;
    // Each branch sets refused only when the outcome equals what a missing or unreadable file
    // gives. An unknown reader name leaves it false.
    const auto read = [&] {
        if (reader == QLatin1String("ini")) {
            TIniFile ini(pipe);
            try {
                // A file that could not be read is never replaced.
                ini.WriteString(QStringLiteral("GLOBAL"), QStringLiteral("Sound"), QStringLiteral("1"));
            } catch (const EWriteError &) {
                refused = true;
            }
        } else if (reader == QLatin1String("signature")) {
            // An empty signature text counts as refusal.
            refused = SignatureText(pipe).isEmpty();
        } else if (reader == QLatin1String("rules")) {
            TTavolexSettings rules;
            TTavolexSettings missing;
            QString error;
            QString errorOfMissing;
            rules.LoadFromFile(pipe, QStringLiteral("SETTINGS"), error);
            missing.LoadFromFile(folder + QStringLiteral("fehlt.ini"), QStringLiteral("SETTINGS"), errorOfMissing);
            // The pipe must give the same dice count, options and error text as a file that does
            // not exist.
            refused = rules.DiceCount() == missing.DiceCount() && rules.ExtOptions() == missing.ExtOptions()
                      && error == errorOfMissing;
        } else if (reader == QLatin1String("records")) {
            TGameRecords records(folder);
            records.Load();
            refused = records.Games().isEmpty();
        } else if (reader == QLatin1String("report")) {
            TGameRecords records(folder);
            records.Load();
            // The game from Stats.ini still loads, but the unread report must not mark the first
            // player as having given up.
            refused = records.Games().size() == 1 && !records.Games().front().Players.front().GaveUp;
        } else if (reader == QLatin1String("strategy")) {
            TStrategy strategy{TRulesScoring(TTavolexSettings())};
            // The load must fail and leave the strategy unsolved.
            refused = !strategy.LoadFile(pipe) && !strategy.IsSolved();
        } else if (reader == QLatin1String("picture")) {
            refused = ReadPicture(pipe).isNull();
        } else if (reader == QLatin1String("dice")) {
            TDesigns designs;
            designs.LoadDiceImages(dir.path());
            // LoadDiceImages scans the folder, and the pipe must appear in DiceProblems by its
            // full path.
            refused = designs.DiceProblems().contains(pipe);
        } else if (reader == QLatin1String("sound")) {
            TSoundLayer layer;
            // Add must return -1 and leave the layer empty.
            refused = layer.Add(QStringLiteral("wurf"), pipe) == -1 && layer.Count() == 0;
        } else if (reader == QLatin1String("icon")) {
            refused = LazyFileIcon(pipe).pixmap(16).isNull();
        }
    };
    // A reader that hangs fails here after 10 s instead of blocking the suite.
    QVERIFY2(FinishesInTime(read, pipe), "the reader waited for a writer of the pipe");
    QVERIFY(refused);
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());  // left as it was
}

void TestSpecialFiles::plantedLinkIsReplacedNotWrittenThrough_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dangling");
    // Dangling rows leave the link's target missing. Strategy rows have no name because the cache
    // path comes from StrategyCacheFile.
    QTest::newRow("data file") << "whole" << "Stats.ini" << false;
    QTest::newRow("data file, link to nothing yet") << "whole" << "Stats.ini" << true;
    QTest::newRow("application settings") << "settings" << "Global.ini" << false;
    QTest::newRow("strategy table in the cache") << "strategy" << "" << false;
    QTest::newRow("strategy table, link to nothing yet") << "strategy" << "" << true;
}

void TestSpecialFiles::plantedLinkIsReplacedNotWrittenThrough()
{
    QFETCH(QString, writer);
    QFETCH(QString, name);
    QFETCH(bool, dangling);
    QTemporaryDir outside;
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // One throw per turn keeps the solve cheap.
    TTavolexSettings rules;
    rules.SetDiceCount(1);
    // For the strategy writer, the link takes the exact cache file name these rules map to, so
    // ObtainStrategy meets it.
    const QString link = writer == QLatin1String("strategy") ? StrategyCacheFile(dir.path(), TRulesScoring(rules))
                                                              : folder + name;
    const QString target = outside.filePath("fremd.txt");
    const QByteArray foreign = "Nicht von Quintor\n";
    if (!dangling)
        QVERIFY(HostileFiles::Write(target, foreign));
    // Plants a symbolic link at the program's file name, pointing into the other temporary
    // directory.
    QVERIFY(QFile::link(target, link));

    QByteArray expected;
    if (writer == QLatin1String("whole")) {
        // The bytes written must be exactly what the file holds afterwards.
        expected = "[1]\r\nDiceCount=3\r\n";
        WriteWholeFile(link, expected);
    } else if (writer == QLatin1String("settings")) {
        TMainApplication application;
        application.SaveToFile(link);
    } else {
        bool fromCache = true;
        // fromCache must turn false: the planted link is not taken as a cached table, so the
        // strategy is solved instead.
        QVERIFY(ObtainStrategy(rules, dir.path(), {}, &fromCache));
        QVERIFY(!fromCache);
    }

    // The target must be untouched: still missing when dangling, otherwise still holding its
    // foreign text.
    if (dangling)
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(HostileFiles::Read(target), foreign);
    // The link itself must have been replaced by a regular file.
    QVERIFY(!IsLink(link));
    QVERIFY(QFileInfo(link).isFile());
    if (!expected.isEmpty())
        QCOMPARE(HostileFiles::Read(link), expected);
    if (writer == QLatin1String("settings"))
        QVERIFY(HostileFiles::Read(link).contains("[GLOBAL]\r\nGamecount="));
    if (writer == QLatin1String("strategy")) {
        TStrategy check{TRulesScoring(rules)};
        // The replacing file must load as a strategy table for the same rules.
        QVERIFY(check.LoadFile(link));
    }
    // Nothing is left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 1);
}

QTEST_MAIN(TestSpecialFiles)
#include "tst_specialfiles.moc"

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostileFiles.h"
#include "storage/uWriteError.h"
#include "support/WriteFaults.h"

#include "rules/uTTavolex.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"
#include "storage/uTStatistics.h"
#include "storage/uTools.h"

#include <QDir>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <optional>
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Storage under faults: a writer killed mid-save, a full disk, a folder that
// cannot be written or created. Afterwards every file is one the program
// wrote in full, and nothing stored before is lost.
namespace {

// The index of each name is the index of its file in a TSnapshot; the four records saved by
// SaveVersion and AddSaves follow this order.
const std::array<QString, 4> StoredFiles = {
    QStringLiteral("Player1.qtp"), QStringLiteral("Stats.ini"),
    QStringLiteral("Global.ini"), QStringLiteral("Quintor.ini")};

// Version `v` of every record; `padding` makes the files large enough that a
// kill or a small limit lands inside a write.
void SaveVersion(const QString &folder, int v, int padding = 2000)
{
    // With the default 2000, each record carries a few kilobytes; callers pass 10 where the
    // records must stay well below the 4096-byte limit.
    const QString fill(padding, QLatin1Char('x'));
    TPlayer player;
    player.SetName(QStringLiteral("Spieler %1 ").arg(v) + fill);
    player.SetMatchesWon(v);
    player.SaveToFile(folder + StoredFiles[0]);

    // The statistics are given only the folder, yet they are compared as StoredFiles[1], so they
    // must land in Stats.ini there.
    TStatistics stats(folder);
    // Keeps the game number within 1..7, e.g. v 9 gives 3.
    stats.SetGameNumber(v % 7 + 1);
    stats.SetDiceCount(v);
    stats.SetGameReport(QStringLiteral("Spiel_%1.html").arg(v));
    stats.SetPlayerEntries(0, QStringLiteral("\"%1\",\"Player1.qtp\",\"%2\"").arg(fill).arg(v));
    stats.SaveGame();

    TMainApplication application;
    application.SetGamecount(v);
    application.SetName(fill);
    application.SaveToFile(folder + StoredFiles[2]);

    TTavolexSettings rules;
    rules.SetDiceCount(v);
    rules.SetDescription(fill);
    rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
    rules.SaveToFile(folder + StoredFiles[3], QStringLiteral("Settings"));
}

using TSnapshot = std::array<QByteArray, 4>;

// A missing file is read like any other, so an absent record is compared as well.
TSnapshot Snapshot(const QString &folder)
{
    TSnapshot files;
    for (std::size_t i = 0; i < StoredFiles.size(); ++i)
        files[i] = HostileFiles::Read(folder + StoredFiles[i]);
    return files;
}

// Runs a writer in a child that reports each finished version with one byte,
// kills it after `versionsBeforeKill` versions and returns how many finished.
int KillWriterAfter(const QString &folder, int versionsBeforeKill)
{
    int pipeEnds[2];
    // Returns -1 if no pipe can be made; the caller's check finished >= versionsBeforeKill then
    // fails for every row.
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // The child keeps only the write end and sends one byte after each complete version.
        close(pipeEnds[0]);
        for (int v = 0; v < 100000; ++v) {
            SaveVersion(folder, v);
            if (write(pipeEnds[1], "v", 1) != 1)
                break;
        }
        // _exit skips the atexit handlers and stdio flushing that the child shares with the test
        // process.
        _exit(0);
    }
    // The parent must close its write end: only then does read return 0 once the child is dead,
    // ending the drain loop below.
    close(pipeEnds[1]);
    int finished = 0;
    char byte = 0;
    // With versionsBeforeKill 0 nothing is read, and the kill lands at once, during version 0 or
    // before it.
    while (finished < versionsBeforeKill && read(pipeEnds[0], &byte, 1) == 1)
        ++finished;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Counts the versions the child finished between the last read and the kill, so the result is
    // the number really done.
    while (read(pipeEnds[0], &byte, 1) == 1)
        ++finished;
    close(pipeEnds[0]);
    return finished;
}

QString WithSlash(const QString &path)
{
    return path + QLatin1Char('/');
}

// Lowers the file size limit for one scope, as a nearly full disk would:
// writes beyond it fail with EFBIG instead of the signal.
class TFileSizeLimit {
public:
    // Ignoring SIGXFSZ before lowering the limit makes a write past the limit fail with EFBIG
    // rather than end the process.
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Saved);
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_Saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~TFileSizeLimit()
    {
        // The old limit comes back before the old handler, so no signal can arrive under the
        // restored handler for the lowered limit.
        setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit m_Saved{};
    void (*m_OldHandler)(int) = nullptr;
};

using TSave = std::function<void(const QString &folder)>;

// Each of the four records saved with a name of `length` characters (20000:
// bigger than before and than any write buffer).
void AddSaves(qsizetype length, const char *suffix = "")
{
    const QString big(length, QLatin1Char('y'));
    // Each row gives the name of the file that the save must leave alone and the save itself; the
    // suffix keeps the row names distinct when AddSaves runs twice.
    QTest::addRow("profile%s", suffix) << StoredFiles[0] << TSave([big](const QString &folder) {
        TPlayer player;
        player.SetName(big);
        player.SaveToFile(folder + StoredFiles[0]);
    });
    QTest::addRow("statistics%s", suffix) << StoredFiles[1] << TSave([big](const QString &folder) {
        TStatistics stats(folder);
        stats.SetGameNumber(2);
        stats.SetPlayerEntries(0, big);
        stats.SaveGame();
    });
    QTest::addRow("application settings%s", suffix) << StoredFiles[2] << TSave([big](const QString &folder) {
        TMainApplication application;
        application.SetName(big);
        application.SaveToFile(folder + StoredFiles[2]);
    });
    QTest::addRow("rule template%s", suffix) << StoredFiles[3] << TSave([big](const QString &folder) {
        TTavolexSettings rules;
        rules.SetDescription(big);
        rules.SaveToFile(folder + StoredFiles[3], QStringLiteral("Settings"));
    });
}

void AddSaveColumns()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TSave>("save");
}

void AddGrowingSaves()
{
    AddSaveColumns();
    // 20000 characters, far beyond the 4096-byte limit and the small records written by
    // SaveVersion(…, 10).
    AddSaves(20000);
}

void AddSmallSaves()
{
    AddSaveColumns();
    // Five characters: tiny records, so a fault must come from the injected write step, not from
    // size.
    AddSaves(5);
}

// The save fails with the German message naming the file and changes nothing.
void ExpectRefusedWrite(const QString &folder, const QString &file, const TSave &save,
                        const std::function<void()> &inject)
{
    const TSnapshot before = Snapshot(folder);
    QString message;
    try {
        // inject runs inside the try, so a fault that throws while it is being set up also counts
        // as the refusal.
        inject();
        save(folder);
    } catch (const EWriteError &error) {
        message = error.Message();
    }
    // If the save did not throw, message stays empty and this fails; the expected text names the
    // full path, e.g. the folder + "Stats.ini" for the statistics row.
    QCOMPARE(message, QStringLiteral("In %1 kann nicht geschrieben werden").arg(folder + file));
    // The snapshot is taken before the fault and compared after it, byte for byte, across all four
    // records.
    QCOMPARE(Snapshot(folder), before);
}

bool IsRoot()
{
    return geteuid() == 0;
}

}  // namespace

Q_DECLARE_METATYPE(TSave)

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesOldOrNewVersion_data();
    void killedWriterLeavesOldOrNewVersion();
    void fullDiskKeepsWhatWasStored_data() { AddGrowingSaves(); }
    void fullDiskKeepsWhatWasStored();
    void fullTmpfsKeepsWhatWasStored_data();
    void fullTmpfsKeepsWhatWasStored();
    void failingWriteStepKeepsWhatWasStored_data() { AddSmallSaves(); }
    void failingWriteStepKeepsWhatWasStored();
    void unwritableTargetKeepsWhatWasStored_data() { AddGrowingSaves(); }
    void unwritableTargetKeepsWhatWasStored();
    void readOnlyFolderKeepsWhatWasStored_data() { AddGrowingSaves(); }
    void readOnlyFolderKeepsWhatWasStored();
    void dataFolderThatCannotBeCreatedIsReported();
    void dataFolderIsCreatedWithItsParents();
};

void TestFaults::killedWriterLeavesOldOrNewVersion_data()
{
    QTest::addColumn<int>("versionsBeforeKill");
    QTest::newRow("during the first version") << 0;
    for (int round = 0; round < 6; ++round) {
        // Random counts from 1 to 11; the row name carries the count and the round, so a failing
        // run shows what it used.
        const int versions = QRandomGenerator::global()->bounded(1, 12);
        QTest::addRow("after %d versions, round %d", versions, round) << versions;
    }
}

void TestFaults::killedWriterLeavesOldOrNewVersion()
{
    QFETCH(int, versionsBeforeKill);
    QTemporaryDir dir;
    const QString folder = WithSlash(dir.path());
    const int finished = KillWriterAfter(folder, versionsBeforeKill);
    // The drain in KillWriterAfter may add versions finished after the last read, so the count can
    // exceed the request, never fall short.
    QVERIFY(finished >= versionsBeforeKill);

    // The versions the killed writer was between, replayed in full.
    QTemporaryDir replay;
    const QString replayFolder = WithSlash(replay.path());
    // Rebuilds in a second folder the state after `finished` versions (old) and after one more
    // (next), e.g. finished 3 gives old after versions 0 to 2 and next after version 3.
    for (int v = 0; v < finished; ++v)
        SaveVersion(replayFolder, v);
    const TSnapshot old = Snapshot(replayFolder);
    SaveVersion(replayFolder, finished);
    const TSnapshot next = Snapshot(replayFolder);

    const TSnapshot found = Snapshot(folder);
    for (std::size_t i = 0; i < StoredFiles.size(); ++i) {
        const QByteArray name = StoredFiles[i].toLatin1();
        // Each file is judged on its own: one record may already hold the new version while
        // another still holds the old.
        QVERIFY2(found[i] == old[i] || found[i] == next[i], name.constData());
    }
    if (QFile::exists(folder + StoredFiles[0]))
        QVERIFY(VerifyKey(folder + StoredFiles[0], QStringLiteral("PLAYER")));
    if (QFile::exists(folder + StoredFiles[3]))
        QVERIFY(VerifyKey(folder + StoredFiles[3], QStringLiteral("Settings")));
    // No half-written companions are left among the records either.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        QVERIFY2(std::find(StoredFiles.begin(), StoredFiles.end(), entry) != StoredFiles.end(), qPrintable(entry));
}

void TestFaults::fullDiskKeepsWhatWasStored()
{
    QFETCH(QString, file);
    QFETCH(TSave, save);
    QTemporaryDir dir;
    const QString folder = WithSlash(dir.path());
    SaveVersion(folder, 1, 10);
    // The optional lets the limit be set up inside the injection yet stay in force until this
    // function returns, after the final snapshot.
    std::optional<TFileSizeLimit> limit;
    ExpectRefusedWrite(folder, file, save, [&limit] { limit.emplace(4096); });
}

void TestFaults::fullTmpfsKeepsWhatWasStored_data()
{
    AddSaveColumns();
    // A small save fits the write buffer: its refused write shows only in
    // the flush, which QSaveFile's commit lets pass.
    AddSaves(5, ", small");
    AddSaves(20000, ", large");
}

void TestFaults::fullTmpfsKeepsWhatWasStored()
{
    QFETCH(QString, file);
    QFETCH(TSave, save);
    const TSmallTmpfs disk;
    if (!disk.Mounted())
        QSKIP("a small tmpfs cannot be mounted here (root only); failingWriteStepKeepsWhatWasStored covers the saves");
    SaveVersion(disk.Folder(), 1, 10);
    ExpectRefusedWrite(disk.Folder(), file, save, [&disk] { QVERIFY(disk.Fill()); });
    // Exactly one entry beyond the four records is allowed; any further leftover of the refused
    // save fails.
    QCOMPARE(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden).size(), StoredFiles.size() + 1);
}

void TestFaults::failingWriteStepKeepsWhatWasStored()
{
    QFETCH(QString, file);
    QFETCH(TSave, save);
    // Each fault gets a fresh folder and a fresh baseline, so one fault's leftovers cannot hide
    // another's.
    for (const TWriteFault fault : {TWriteFault::ShortWrite, TWriteFault::FailingFlush, TWriteFault::FailingRename}) {
        QTemporaryDir dir;
        const QString folder = WithSlash(dir.path());
        SaveVersion(folder, 1, 10);
        std::optional<TFaultyWriteSteps> steps;
        ExpectRefusedWrite(folder, file, save, [&steps, fault] { steps.emplace(fault, QStringLiteral("*")); });
        // The injected fault must be hit exactly once during the save.
        QCOMPARE(steps->Hits(), 1);
        // Exactly the four records remain: nothing temporary from the failed step is left behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), StoredFiles.size());
    }
}

void TestFaults::unwritableTargetKeepsWhatWasStored()
{
    // A folder where the file should be: no write can succeed, even as root.
    QFETCH(QString, file);
    QFETCH(TSave, save);
    QTemporaryDir dir;
    const QString folder = WithSlash(dir.path());
    // For the statistics row this makes a folder named Stats.ini, in the place where the record
    // should be written.
    QVERIFY(QDir(folder).mkdir(file));
    QVERIFY(HostileFiles::Write(folder + file + QStringLiteral("/inside"), "kept"));
    ExpectRefusedWrite(folder, file, save, [] {});
    // The file inside that folder must still be there and unchanged.
    QCOMPARE(HostileFiles::Read(folder + file + QStringLiteral("/inside")), QByteArray("kept"));
}

void TestFaults::readOnlyFolderKeepsWhatWasStored()
{
    if (IsRoot())
        QSKIP("permissions do not bind root");
    QFETCH(QString, file);
    QFETCH(TSave, save);
    QTemporaryDir dir;
    const QString folder = WithSlash(dir.path());
    SaveVersion(folder, 1, 10);
    // Read and enter only: no file can be created, renamed or removed in the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // The guard is declared after dir and so runs before dir is destroyed, giving back write
    // permission so the temporary folder can be removed.
    const auto restore = qScopeGuard([&dir] {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    ExpectRefusedWrite(folder, file, save, [] {});
}

void TestFaults::dataFolderThatCannotBeCreatedIsReported()
{
    QTemporaryDir dir;
    // A plain file named Dokumente blocks any folder from being created below it.
    QVERIFY(HostileFiles::Write(dir.filePath("Dokumente"), "a file, not a folder"));
    const QString folder = dir.filePath("Dokumente/Quintor/");
    QString message;
    QVERIFY(!EnsureDataFolder(folder, message));
    QCOMPARE(message, QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(folder));
    // The failed attempt must leave the blocking file as it was.
    QCOMPARE(HostileFiles::Read(dir.filePath("Dokumente")), QByteArray("a file, not a folder"));
}

void TestFaults::dataFolderIsCreatedWithItsParents()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("a/b/Quintor/");
    // Starts with a stale message, to check that success clears it.
    QString message = QStringLiteral("stale");
    QVERIFY(EnsureDataFolder(folder, message));
    QVERIFY(message.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
    // A second call on a folder that already exists must succeed too.
    QVERIFY(EnsureDataFolder(folder, message));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"

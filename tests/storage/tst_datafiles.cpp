// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hostile/HostileFiles.h"
#include "storage/uWriteError.h"
#include "support/WriteFaults.h"

#include "rules/uTTavolex.h"
#include "storage/uTDataFiles.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using HostileFiles::Read;

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A profile whose name line was edited outside the program: "Name=<stored>"
// becomes "Name=<edited>", so the signature no longer fits.
void SaveProfile(const QString &path, const QString &name, const QString &editedName = {})
{
    // A fresh TPlayer is written first, so the only differences between rows come from the name
    // and the later byte edit.
    TPlayer player;
    player.SetName(name);
    player.SaveToFile(path);
    // With no edited name the file stays exactly as saved. Otherwise only the bytes of the name
    // line change, e.g. "Name=Bert" becomes "Name=Berta", and the rest of the file is written back
    // unchanged.
    if (!editedName.isEmpty()) {
        QByteArray bytes = Read(path);
        bytes.replace("Name=" + name.toUtf8(), "Name=" + editedName.toUtf8());
        QVERIFY(HostileFiles::Write(path, bytes));
    }
}

// Dates the last change of the folder's entries an hour back.
void AgeFolder(const QString &folder)
{
    // Zero-initialised so that every field stat does not fill is still defined.
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
    timespec modified = info.st_mtim;
    modified.tv_sec -= 3600;
    // The access time is kept as it is. Only the modification time moves back by 3600 seconds,
    // e.g. 12:00:00 becomes 11:00:00, so any later change to the folder gives it a visibly newer
    // time.
    const std::array<timespec, 2> accessedAndModified{info.st_atim, modified};
    // AT_FDCWD and flag 0 resolve the path like stat did, following a symbolic link rather than
    // touching the link itself.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), accessedAndModified.data(), 0), 0);
}

// DiceCount 5 and GameCount 3 are the values the tests later look for, either as "DiceCount=5" in
// stored bytes or as the GameCount of a loaded rule set.
TTavolexSettings SomeRules()
{
    // ExtOptions is set from DefaultExtOptions so that the rule set carries a complete option
    // string rather than whatever a new object holds.
    TTavolexSettings rules;
    rules.SetExtOptions(TTavolexSettings::DefaultExtOptions);
    rules.SetGameCount(3);
    rules.SetDiceCount(5);
    rules.SetMultTavolex(true);
    rules.SetDesignName(QStringLiteral("2"));
    return rules;
}

}  // namespace

class TestDataFiles : public QObject {
    Q_OBJECT

private slots:
    void namesEveryFileInTheFolder();
    void tamperedProfilesAreAnnouncedThenRemoved_data();
    void tamperedProfilesAreAnnouncedThenRemoved();
    void profilesListedAheadFollowTheFolder_data();
    void profilesListedAheadFollowTheFolder();
    void tamperedTemplateCostsEveryRuleFile_data();
    void tamperedTemplateCostsEveryRuleFile();
    void storedRulesAreTheTemplateByteForByte_data();
    void storedRulesAreTheTemplateByteForByte();
    void failedStoreKeepsTheRulesOfTheLastGame_data();
    void failedStoreKeepsTheRulesOfTheLastGame();
};

void TestDataFiles::namesEveryFileInTheFolder()
{
    const TDataFiles data(QStringLiteral("/data"));
    // The folder gains a trailing slash, and the ProfileFile check shows that a given slash is not
    // doubled. Every other name is the folder followed by a fixed file name.
    QCOMPARE(data.Folder(), QStringLiteral("/data/"));
    QCOMPARE(data.TemplateFile(0), QStringLiteral("/data/Quintor.ini"));
    QCOMPARE(data.TemplateFile(1), QStringLiteral("/data/User.ini"));
    QCOMPARE(data.RulesFile(), QStringLiteral("/data/Settings.ini"));
    QCOMPARE(data.ApplicationFile(), QStringLiteral("/data/Global.ini"));
    QCOMPARE(data.LockFile(), QStringLiteral("/data/Quintor.lock"));
    QCOMPARE(TDataFiles(QStringLiteral("/data/")).ProfileFile(QStringLiteral("Player2.qtp")),
             QStringLiteral("/data/Player2.qtp"));
}

void TestDataFiles::tamperedProfilesAreAnnouncedThenRemoved_data()
{
    // Each profile: "<stored name>" or "<stored name>><name after the edit>".
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<QStringList>("accepted");  // the names listed, in file order
    QTest::addColumn<QStringList>("rejected");  // the names announced
    QTest::addColumn<QStringList>("left");      // the files kept

    QTest::newRow("all sound") << QStringList{"Anna", "Bert"} << QStringList{"Anna", "Bert"} << QStringList{}
                               << QStringList{"Player1.qtp", "Player2.qtp"};
    // "Bert>Berta" is saved as Bert and then edited to Berta. The edited name is the one
    // announced, and Player2.qtp is the file that goes while Player1.qtp and Player3.qtp stay.
    QTest::newRow("one edited") << QStringList{"Anna", "Bert>Berta", "Carl"} << QStringList{"Anna", "Carl"}
                                << QStringList{"Berta"} << QStringList{"Player1.qtp", "Player3.qtp"};
    QTest::newRow("all edited") << QStringList{"Anna>Anja", "Bert>Bernd"} << QStringList{}
                                << QStringList{"Anja", "Bernd"} << QStringList{};
}

void TestDataFiles::tamperedProfilesAreAnnouncedThenRemoved()
{
    QFETCH(QStringList, profiles);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, rejected);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    TDataFiles data(dir.path());
    // Files are numbered from 1, so profile index 0 becomes Player1.qtp. names.value(1) is empty
    // when there is no '>', and SaveProfile then leaves the file untouched.
    for (int i = 0; i < profiles.size(); ++i) {
        const QStringList names = profiles[i].split(QLatin1Char('>'));
        SaveProfile(data.ProfileFile(QStringLiteral("Player%1.qtp").arg(i + 1)), names[0], names.value(1));
    }
    QStringList listed;
    QStringList announced;
    TPlayer profile;
    // The same TPlayer is passed to every accepted-file callback, and the test reads the name from
    // it there, so LoadProfiles must fill it before each call.
    data.LoadProfiles(
        profile,
        [&](const QString &path) {
            QVERIFY(path.startsWith(data.Folder()));
            listed << profile.Name();
        },
        [&](const QString &name) {
            // Announced while the file is still there: the message comes first.
            QCOMPARE(FilesIn(data.Folder()).size(), profiles.size() - announced.size());
            announced << name;
        });
    QCOMPARE(listed, accepted);
    QCOMPARE(announced, rejected);
    QCOMPARE(FilesIn(data.Folder()), left);
    // What is left is sound: a second pass announces nothing.
    announced.clear();
    // The files that are left were written by SaveProfile and never edited, so a second pass must
    // reject none of them.
    data.LoadProfiles(profile, [](const QString &) {}, [&](const QString &name) { announced << name; });
    QVERIFY(announced.isEmpty());
}

void TestDataFiles::profilesListedAheadFollowTheFolder_data()
{
    QTest::addColumn<bool>("aged");      // the folder unchanged for an hour when the listing starts
    QTest::addColumn<QString>("change"); // what happens to the profiles after it started
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("nothing changes") << true << QString() << QStringList{"Anna", "Bert"};
    QTest::newRow("profile added") << true << QStringLiteral("add") << QStringList{"Anna", "Bert", "Carl"};
    QTest::newRow("profile removed") << true << QStringLiteral("remove") << QStringList{"Bert"};
    // Changed a moment before: a later change may keep the folder's time.
    QTest::newRow("added to a folder just changed") << false << QStringLiteral("add")
                                                    << QStringList{"Anna", "Bert", "Carl"};
}

void TestDataFiles::profilesListedAheadFollowTheFolder()
{
    QFETCH(bool, aged);
    QFETCH(QString, change);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    TDataFiles data(dir.path());
    SaveProfile(data.ProfileFile(QStringLiteral("Player1.qtp")), QStringLiteral("Anna"));
    SaveProfile(data.ProfileFile(QStringLiteral("Player2.qtp")), QStringLiteral("Bert"));
    // Without this step the folder's time is the moment of the two saves just made.
    if (aged)
        AgeFolder(data.Folder());
    // The listing starts here, and LoadProfiles further down must still return names that match
    // the folder as it is then, not as it was when the listing started.
    data.ListProfilesAhead();
    // Two names are listed well within this: the change comes after the listing.
    QTest::qSleep(100);
    if (change == QLatin1String("add"))
        SaveProfile(data.ProfileFile(QStringLiteral("Player3.qtp")), QStringLiteral("Carl"));
    else if (change == QLatin1String("remove"))
        QVERIFY(QFile::remove(data.ProfileFile(QStringLiteral("Player1.qtp"))));
    QStringList names;
    TPlayer profile;
    // Names are compared in file order. "remove" drops Player1.qtp and leaves only Bert, and "add"
    // appends Carl from Player3.qtp.
    data.LoadProfiles(profile, [&](const QString &) { names << profile.Name(); }, [](const QString &) {});
    QCOMPARE(names, listed);
}

void TestDataFiles::tamperedTemplateCostsEveryRuleFile_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("edited");
    QTest::newRow("standard template") << 0 << false;
    QTest::newRow("standard template edited") << 0 << true;
    QTest::newRow("user template") << 1 << false;
    QTest::newRow("user template edited") << 1 << true;
}

void TestDataFiles::tamperedTemplateCostsEveryRuleFile()
{
    QFETCH(int, index);
    QFETCH(bool, edited);
    QTemporaryDir dir;
    const TDataFiles data(dir.path());
    // Both templates, the rules file, a profile and Global.ini are all present, so the final
    // listing shows exactly which of them RemoveRuleFiles deletes.
    SomeRules().SaveToFile(data.TemplateFile(0), TDataFiles::RulesSection);
    SomeRules().SaveToFile(data.TemplateFile(1), TDataFiles::RulesSection);
    SomeRules().SaveToFile(data.RulesFile(), TDataFiles::RulesSection);
    SaveProfile(data.ProfileFile(QStringLiteral("Player1.qtp")), QStringLiteral("Anna"));
    data.SaveApplication(TMainApplication());
    if (edited) {
        QByteArray bytes = Read(data.TemplateFile(index));
        // One value changes while everything else in the file stays, so the signature no longer
        // matches the contents.
        bytes.replace("DiceCount=5", "DiceCount=4");
        QVERIFY(HostileFiles::Write(data.TemplateFile(index), bytes));
    }
    TTavolexSettings rules;
    // LoadTemplate is expected to return true exactly in the edited rows. DiceCount 5 is only
    // checked when the template was loaded unedited.
    QCOMPARE(TDataFiles::LoadTemplate(data.TemplateFile(index), rules), edited);
    if (!edited)
        QCOMPARE(rules.DiceCount(), 5);
    // This runs whether or not the template was edited. The expected list shows that Quintor.ini,
    // User.ini and Settings.ini all go in both cases.
    data.RemoveRuleFiles();
    // The profiles and the program settings are not rules and stay.
    QCOMPARE(FilesIn(data.Folder()), (QStringList{"Global.ini", "Player1.qtp"}));
}

void TestDataFiles::storedRulesAreTheTemplateByteForByte_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("standard template") << 0;
    QTest::newRow("user template") << 1;
}

void TestDataFiles::storedRulesAreTheTemplateByteForByte()
{
    QFETCH(int, index);
    QTemporaryDir dir;
    const TDataFiles data(dir.path());
    // A rules file with other content already exists, so the comparison below shows it was
    // replaced and not kept.
    QVERIFY(HostileFiles::Write(data.RulesFile(), "old rules"));
    TMainApplication application;
    application.SetShowSplash(false);
    application.SetGamecount(7);
    // One call writes the chosen template, the rules file and the program settings, as the checks
    // that follow show.
    data.StoreRules(data.TemplateFile(index), SomeRules(), application);

    const QByteArray stored = Read(data.TemplateFile(index));
    QVERIFY(stored.contains("DiceCount=5"));
    QCOMPARE(Read(data.RulesFile()), stored);
    // 1 - index turns 0 into 1 and 1 into 0, so only the template that was named is written.
    QVERIFY(!QFile::exists(data.TemplateFile(1 - index)));
    TTavolexSettings rules;
    // A false result is expected for the rules file just stored, and the rules it loads carry
    // GameCount 3 from SomeRules.
    QVERIFY(!data.LoadRules(rules));
    QCOMPARE(rules.GameCount(), 3);
    TMainApplication read;
    data.LoadApplication(read);
    // Gamecount 7 and a hidden splash screen differ from what a new TMainApplication is set to in
    // the other tests, so reading them back shows they came from the store.
    QCOMPARE(read.Gamecount(), 7);
    QCOMPARE(read.ShowSplash(), false);
}

void TestDataFiles::failedStoreKeepsTheRulesOfTheLastGame_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TWriteFault>("fault");
    // Three files times three faults gives nine rows, with names such as "Global.ini, short
    // write".
    for (const char *file : {"Global.ini", "Quintor.ini", "Settings.ini"}) {
        QTest::addRow("%s, short write", file) << QString::fromLatin1(file) << TWriteFault::ShortWrite;
        QTest::addRow("%s, failing flush", file) << QString::fromLatin1(file) << TWriteFault::FailingFlush;
        QTest::addRow("%s, failing rename", file) << QString::fromLatin1(file) << TWriteFault::FailingRename;
    }
}

void TestDataFiles::failedStoreKeepsTheRulesOfTheLastGame()
{
    QFETCH(QString, file);
    QFETCH(TWriteFault, fault);
    QTemporaryDir dir;
    const TDataFiles data(dir.path());
    TTavolexSettings last = SomeRules();
    // DiceCount 2 differs from the 5 in SomeRules, so the bytes of the rules file show whether the
    // last game's rules survived.
    last.SetDiceCount(2);
    last.SaveToFile(data.RulesFile(), TDataFiles::RulesSection);
    const QByteArray lastRules = Read(data.RulesFile());
    // The steps object is made from the fault and the file name before StoreRules runs.
    TFaultyWriteSteps steps(fault, file);
    QVERIFY_THROWS_EXCEPTION(EWriteError, data.StoreRules(data.TemplateFile(0), SomeRules(), TMainApplication()));
    // Exactly one hit shows that the chosen fault was reached once, so the exception came from
    // that file.
    QCOMPARE(steps.Hits(), 1);
    QCOMPARE(Read(data.RulesFile()), lastRules);
    // The file that failed is not there half written.
    if (file != QLatin1String("Settings.ini"))
        QVERIFY(!QFile::exists(data.Folder() + file));
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"

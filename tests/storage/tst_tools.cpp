// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uAnsiText.h"
#include "storage/uProgramFiles.h"
#include "storage/uTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates an empty file at path, or empties an existing one. QVERIFY returns only from this
// helper, so a failed open marks the test failed while the caller goes on.
void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class TestTools : public QObject {
    Q_OBJECT

private slots:
    void listFolderMatchesIgnoringCaseAndSortsByCollation();
    void listFolderSkipsDotNamesButKeepsFolders();
    void wildcardMatchesAsTheShellDoes_data();
    void wildcardMatchesAsTheShellDoes();
    void durationTextDescribesTheGame_data();
    void durationTextDescribesTheGame();
    void ansiTextKeepsEveryByteOnRoundTrip();
    void programPathFindsComponentsIgnoringCase();
    void dataFolderEndsInTheProgramName();
};

// ListFolder takes a folder and a wildcard in one string and returns bare names. These checks show
// that suffixes match ignoring case and that the result is ordered ignoring case. So
// "player10.qtp" sorts between "Anna.QTP" and "Player9.qtp", and "Übung.qtp" comes last.
void TestTools::listFolderMatchesIgnoringCaseAndSortsByCollation()
{
    QTemporaryDir dir;
    // Beside the profiles: names shorter than the pattern's end, and names
    // ending in characters of more than one byte.
    for (const char *name : {"Player9.qtp", "player10.qtp", "Anna.QTP", "notes.txt", "x.qtp.bak", "Übung.qtp", "qtp",
                             "Spiel_ä.qtpä", "Spiel_1.html"})
        Touch(dir.filePath(QString::fromUtf8(name)));
    // Digits compare as characters: "1" before "9".
    QCOMPARE(ListFolder(dir.path() + "/*.qtp"), (QStringList{"Anna.QTP", "player10.qtp", "Player9.qtp", "Übung.qtp"}));
    // ? stands for exactly one character, so player10 with its two digits is left out. The
    // upper-case suffix of the pattern still matches ".qtp".
    QCOMPARE(ListFolder(dir.path() + "/Player?.QTP"), QStringList{"Player9.qtp"});
    // The pattern's final Ä matches the name's ä ignoring case. Every name ending in ".qtp" is
    // left out because it stops before that last character.
    QCOMPARE(ListFolder(dir.path() + "/*.qtpÄ"), QStringList{"Spiel_ä.qtpä"});
    QCOMPARE(ListFolder(dir.path() + "/*.none"), QStringList());
}

void TestTools::listFolderSkipsDotNamesButKeepsFolders()
{
    QTemporaryDir dir;
    Touch(dir.filePath(".hidden.qtp"));
    QVERIFY(QDir(dir.path()).mkdir("Folder.qtp"));
    // "*" matches both names, yet only the folder comes back. A name starting with a dot is left
    // out even when it matches, and directories are listed like files.
    QCOMPARE(ListFolder(dir.path() + "/*"), QStringList{"Folder.qtp"});
}

void TestTools::wildcardMatchesAsTheShellDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("suffix") << "Player12.qtp" << "*.qtp" << true;
    QTest::newRow("suffix in other case") << "PLAYER1.QTP" << "*.qtp" << true;
    QTest::newRow("umlaut in other case") << "Übung.qtp" << "übung.*" << true;
    QTest::newRow("longer suffix") << "x.qtp.bak" << "*.qtp" << false;
    QTest::newRow("suffix twice") << "a.qtp.qtp" << "*.qtp" << true;
    QTest::newRow("star takes nothing") << ".qtp" << "*.qtp" << true;
    QTest::newRow("star alone") << "anything" << "*" << true;
    QTest::newRow("empty name, star") << "" << "*" << true;
    QTest::newRow("empty name, text") << "" << "a" << false;
    QTest::newRow("question mark is one") << "Player1.qtp" << "Player?.qtp" << true;
    QTest::newRow("question mark not two") << "Player10.qtp" << "Player?.qtp" << false;
    // Trace: a matches a, the first * takes X, and b matches. The second * must then widen over Y
    // and b before c lines up with the name's last character.
    QTest::newRow("stars backtrack") << "aXbYbc" << "a*b*c" << true;
    // The name holds no c, so no way of splitting it between the stars can succeed.
    QTest::newRow("stars find no end") << "aXbY" << "a*b*c" << false;
    QTest::newRow("no wildcard, same") << "Settings.ini" << "settings.INI" << true;
    QTest::newRow("no wildcard, prefix only") << "Settings.ini" << "Settings" << false;
    // Brackets are plain characters here, as no pattern of the program uses sets.
    QTest::newRow("brackets literal") << "[a].qtp" << "[a].qtp" << true;
}

void TestTools::wildcardMatchesAsTheShellDoes()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(MatchesWildcard(name, pattern), matches);
}

// Times are "hh:mm" texts. Under an hour the text counts minutes only. From an hour on it writes
// both units with "(n)", even for 0 minutes.
void TestTools::durationTextDescribesTheGame_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");
    QTest::newRow("equal times") << "14:00" << "14:00" << "< 1 Minute";
    QTest::newRow("one minute") << "14:00" << "14:01" << "1 Minute";
    QTest::newRow("minutes") << "14:00" << "14:25" << "25 Minuten";
    QTest::newRow("whole hour") << "14:00" << "15:00" << "1 Stunde(n) 0 Minute(n)";
    QTest::newRow("hours and minutes") << "09:55" << "12:00" << "2 Stunde(n) 5 Minute(n)";
    // An end before the start is taken as the next day: 00:10 plus 24 hours is 1450 minutes, less
    // 23:50 at 1430 minutes, gives 20.
    QTest::newRow("across midnight") << "23:50" << "00:10" << "20 Minuten";
}

void TestTools::durationTextDescribesTheGame()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, text);
    QCOMPARE(DurationText(start, end), text);
}

// Every byte but zero is turned into text and back and must come out unchanged. Then three bytes
// above 0x7F are checked against the characters expected of them.
void TestTools::ansiTextKeepsEveryByteOnRoundTrip()
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    QCOMPARE(ToAnsi(FromAnsi(all)), all);
    QCOMPARE(FromAnsi("\x80\xe4\xdf"), QString::fromUtf8("€äß"));
    QVERIFY(IsAnsiRepresentable(QString::fromUtf8("Größe €")));
    QVERIFY(!IsAnsiRepresentable(QString::fromUtf8("Ω")));
}

void TestTools::programPathFindsComponentsIgnoringCase()
{
    // QTemporaryDir replaces the XXXXXX with random characters. The folder is made inside the
    // application's folder because ProgramPath resolves its argument from there, as the expected
    // results below show.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/progpathXXXXXX");
    const QString top = QDir(dir.path()).dirName();
    QVERIFY(QDir(dir.path()).mkpath("Bin/Sounds"));
    Touch(dir.filePath("Bin/Sounds/intro.WAV"));
    Touch(dir.filePath("Bin/Druckvorlage.jpg"));
    QCOMPARE(ProgramPath(top + "/bin/druckvorlage.JPG"), dir.filePath("Bin/Druckvorlage.jpg"));
    // Backslashes separate components as slashes do, and the result is written with slashes.
    QCOMPARE(ProgramPath(top + "\\Bin\\Sounds\\intro.WAV"), dir.filePath("Bin/Sounds/intro.WAV"));
    // When the file does not exist, the result keeps the given spelling after the top folder, even
    // for "bin", whose folder exists as "Bin".
    QCOMPARE(ProgramPath(top + "/bin/Missing.jpg"), dir.path() + "/bin/Missing.jpg");
}

void TestTools::dataFolderEndsInTheProgramName()
{
    // DataFolder appends the application name and a slash to the special folder path, which must
    // itself already end in a slash.
    QCOMPARE(DataFolder(), GetSpecialFolderPath() + QCoreApplication::applicationName() + "/");
    QVERIFY(GetSpecialFolderPath().endsWith('/'));
    QVERIFY(!GetLocalComputerName().isEmpty());
}

QTEST_GUILESS_MAIN(TestTools)
#include "tst_tools.moc"

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/uFormQuintorMenu_EditPlayer.h"
#include "storage/uTPlayer.h"
#include "support/modalanswer.h"
#include "support/openedfiles.h"
#include "support/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>


namespace {

// The data folder lies one level below the temporary folder, so that a
// report name may point beside it.
struct TProfileFixture {
    // Members are set up in the order they are declared, so Dir must come before Folder and File,
    // which are built from its path.
    QTemporaryDir Dir;
    // Ends in a slash, so file names can be appended directly.
    QString Folder = Dir.path() + QStringLiteral("/data/");
    QString File = Folder + QStringLiteral("Player7.qtp");
    TPlayer Profile;

    TProfileFixture()
    {
        // The data folder must exist before the profile is saved into it.
        QDir().mkpath(Folder);
        Profile.SetName(QStringLiteral("Anna"));
        Profile.SetBackground(QStringLiteral("/bilder/tisch.jpg"));
        Profile.SetBackgroundType(1);
        Profile.SetDiceType(3);
        Profile.SetComputer(2);
        // The profile on disk starts as the constructor's values, and Profile in memory matches
        // it.
        Profile.SaveToFile(File);
    }

    // The exact bytes of the profile file, or an empty array when it cannot be read. Tests compare
    // these bytes before and after.
    [[nodiscard]] QByteArray Stored() const
    {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    [[nodiscard]] TPlayer Reload() const
    {
        TPlayer player;
        QString tampered;
        // `tampered` receives a text when the loaded profile fails its signature check. Any such
        // text aborts the whole test run here.
        player.LoadFromFile(File, tampered);
        if (!tampered.isEmpty())
            qFatal("profile signature broken");
        return player;
    }
};

// One recorded game as Stats.ini holds it.
struct TGame {
    // A game with default values belongs to the fixture's own profile, "Player7.qtp".
    int Number = 1;
    int Dice = 3;
    int Columns = 1;
    // Stored as year, month, day, hour and minute. "202612091530" is 9 December 2026 at 15:30.
    QString Date = QStringLiteral("202612091530");
    int Points = 100;
    QString Report;
    QString Profile = QStringLiteral("Player7.qtp");
};

QByteArray StatsSection(const TGame &game)
{
    // Lines end in CR LF. The four-string arg fills %4 to %6 with the date, the report and the
    // profile, and the last arg fills %7 with the points. So DiceCount takes Dice, GameCount takes
    // Columns, and Player0 holds the profile file and the points.
    return QStringLiteral("[%1]\r\nDiceCount=%2\r\nGameCount=%3\r\nGameDate=%4\r\nScores=\r\nGameReport=%5\r\n"
                          "Player0=\"Anna\",\"%6\",\"%7\",\"0|0|0|\"\r\nPlayer1=NIL\r\nPlayer2=NIL\r\nPlayer3=NIL\r\n")
        .arg(game.Number)
        .arg(game.Dice)
        .arg(game.Columns)
        .arg(game.Date, game.Report, game.Profile)
        .arg(game.Points)
        .toLatin1();
}

// Creates or overwrites a small HTML file. Failing to create it aborts the run.
void Touch(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    file.write("<html></html>");
}

// A profile with recorded games; each game's report is created unless
// its name is in `withoutReport`.
struct TStatsFixture : TProfileFixture {
    // The TProfileFixture base runs first, so the data folder already exists when reports and
    // Stats.ini are written.
    explicit TStatsFixture(const QList<TGame> &games, const QStringList &withoutReport = {})
    {
        QByteArray stats;
        for (const TGame &game : games) {
            stats += StatsSection(game);
            // Report names containing a slash are never created here. Tests that need a file
            // beside the folder or in a subfolder make it themselves.
            if (!withoutReport.contains(game.Report) && !game.Report.contains(QLatin1Char('/')))
                Touch(Folder + game.Report);
        }
        // All sections go into one Stats.ini in the data folder, in the order of `games`.
        QFile file(Folder + QStringLiteral("Stats.ini"));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write Stats.ini");
        file.write(stats);
    }
};

// Reads one column of the top-level rows in the order they are shown, so sorting and filtering
// show in the result.
QStringList ColumnTexts(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

QStringList ComboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice. The
// signal is emitted by hand to act as one.
void SelectGameType(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace

class TestEditPlayer : public QObject {
    Q_OBJECT
private slots:
    void showsTheProfile();
    void okNeedsANameAndBlanksCount();
    void okStoresAndSignsTheProfile();
    void trainerIsForPeopleAndStoredInTenths();
    void cancelWritesNothing();
    void ownerReusingTheProfileMeanwhileDoesNotLeakIn();
    void unstorableNameIsRefusedAndDialogStays();
    void chosenPictureSelectsPictureAndSurvivesStandardColour();
    void pictureFilterListsPairs();
    void gameTypeFilterListsOnlyThatType();
    void evaluationOpensThisPlayersFiguresForTheChosenType();
    void onlyPlainReportsInTheDataFolderAreListed_data();
    void onlyPlainReportsInTheDataFolderAreListed();
    void columnClickSortsThenReverses_data();
    void columnClickSortsThenReverses();
    void reportOpensByButtonAndDoubleClickWhileItIsThere();
    void fiveThousandGamesAreAllListed();
    void keysInTheDialog_data();
    void keysInTheDialog();
};

void TestEditPlayer::showsTheProfile()
{
    TProfileFixture fixture;
    // The fixture stored background type 1, dice type 3 and computer level 2. These are expected
    // to show as the file choice, the dark black dice and "Fortgeschritten".
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quintor Spielerdaten bearbeiten"));
    QCOMPARE(Child<QLineEdit>(dialog, "EditPlayerName")->text(), QStringLiteral("Anna"));
    QVERIFY(Child<QRadioButton>(dialog, "RadioButtonFile")->isChecked());
    QCOMPARE(Child<QLineEdit>(dialog, "EditBackgroundPicture")->text(), QStringLiteral("/bilder/tisch.jpg"));
    QVERIFY(Child<QAbstractButton>(dialog, "SpeedButtonDarkBlack")->isChecked());
    QCOMPARE(Child<QComboBox>(dialog, "ComboBoxComputer")->currentText(), QStringLiteral("Computer: Fortgeschritten"));
    QCOMPARE(Child<QLabel>(dialog, "LabelStrength")->text(), QStringLiteral("Fortgeschritten – zieht meist gut, im Mittel 228 Punkte"));
    QVERIFY(Child<QPushButton>(dialog, "ButtonOk")->isEnabled());
}

void TestEditPlayer::okNeedsANameAndBlanksCount()
{
    TProfileFixture fixture;
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    auto *name = Child<QLineEdit>(dialog, "EditPlayerName");
    auto *ok = Child<QPushButton>(dialog, "ButtonOk");
    // An empty name disables Ok.
    name->clear();
    QVERIFY(!ok->isEnabled());
    // A single blank already counts as a name. It must be stored as it is, not trimmed to an empty
    // name.
    name->setText(QStringLiteral(" "));
    QVERIFY(ok->isEnabled());
    ok->click();
    // The result is compared against the dialog's own result values.
    QCOMPARE(dialog.result(), int(TFormQuintorMenu_EditPlayer::ResultOk));
    QCOMPARE(fixture.Reload().Name(), QStringLiteral(" "));
}

void TestEditPlayer::okStoresAndSignsTheProfile()
{
    TProfileFixture fixture;
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    Child<QLineEdit>(dialog, "EditPlayerName")->setText(QStringLiteral("Änne"));
    Child<QRadioButton>(dialog, "RadioButtonColor")->setChecked(true);
    // The expected stored values below tie the colour choice to background type 0 and the green
    // dice to dice type 4. The picture path stays as it was.
    Child<QAbstractButton>(dialog, "SpeedButtonGreen")->click();
    auto *kind = Child<QComboBox>(dialog, "ComboBoxComputer");
    QCOMPARE(ComboTexts(kind), (QStringList{"Mensch", "Computer: Anfänger", "Computer: Fortgeschritten", "Computer: Profi"}));
    // Index 3 is "Computer: Profi", stored as computer level 3.
    kind->setCurrentIndex(3);
    Child<QPushButton>(dialog, "ButtonOk")->click();

    const TPlayer stored = fixture.Reload();
    QCOMPARE(stored.Computer(), 3);
    QCOMPARE(stored.Name(), QStringLiteral("Änne"));
    QCOMPARE(stored.BackgroundType(), 0);
    QCOMPARE(stored.DiceType(), 4);
    QCOMPARE(stored.Background(), QStringLiteral("/bilder/tisch.jpg"));
    // Ok also writes the edits back into the caller's profile, not only into the file.
    QCOMPARE(fixture.Profile.Name(), QStringLiteral("Änne"));
}

void TestEditPlayer::trainerIsForPeopleAndStoredInTenths()
{
    TProfileFixture fixture;
    fixture.Profile.SetTrainer(7);  // no offered threshold: the nearest one shows
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    auto *trainer = Child<QComboBox>(dialog, "ComboBoxTrainer");
    QCOMPARE(ComboTexts(trainer),
             (QStringList{"Aus", "Nachfragen, wenn ein Zug mehr als 0,2 Punkte kostet",
                          "Nachfragen, wenn ein Zug mehr als 1 Punkt kostet",
                          "Nachfragen, wenn ein Zug mehr als 5 Punkte kostet"}));
    // The offered thresholds are 2, 10 and 50 tenths of a point. 7 lies 5 from 2 and 3 from 10, so
    // "1 Punkt" at index 2 is expected.
    QCOMPARE(trainer->currentIndex(), 2);
    QVERIFY(!trainer->isEnabled());  // the profile is a computer
    Child<QComboBox>(dialog, "ComboBoxComputer")->setCurrentIndex(0);
    // Switching the kind to "Mensch" enables the trainer choice.
    QVERIFY(trainer->isEnabled());
    trainer->setCurrentIndex(1);
    Child<QPushButton>(dialog, "ButtonOk")->click();
    // Index 1 is 0.2 points, stored as 2 tenths.
    QCOMPARE(fixture.Reload().Trainer(), 2);
    QCOMPARE(fixture.Reload().Computer(), 0);
}

void TestEditPlayer::cancelWritesNothing()
{
    TProfileFixture fixture;
    const QByteArray before = fixture.Stored();
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    Child<QLineEdit>(dialog, "EditPlayerName")->setText(QStringLiteral("Bert"));
    Child<QAbstractButton>(dialog, "SpeedButtonRed")->click();
    Child<QComboBox>(dialog, "ComboBoxComputer")->setCurrentIndex(0);
    // Every field was changed first, so a leak of any of them into the file or the profile would
    // show below.
    Child<QPushButton>(dialog, "ButtonCancel")->click();
    QCOMPARE(dialog.result(), int(TFormQuintorMenu_EditPlayer::ResultCancel));
    QCOMPARE(fixture.Stored(), before);
    QCOMPARE(fixture.Profile.Name(), QStringLiteral("Anna"));
    QCOMPARE(fixture.Profile.DiceType(), 3);
    QCOMPARE(fixture.Profile.Computer(), 2);
}

void TestEditPlayer::ownerReusingTheProfileMeanwhileDoesNotLeakIn()
{
    TProfileFixture fixture;
    fixture.Profile.SetMatchesWon(7);
    // The dialog is built while the profile holds 7 won matches. The changes after this line must
    // not reach the stored file.
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    // The main window reloads its one working profile on every activation.
    fixture.Profile.SetName(QStringLiteral("-1"));
    fixture.Profile.SetMatchesWon(0);
    Child<QPushButton>(dialog, "ButtonOk")->click();
    const TPlayer stored = fixture.Reload();
    QCOMPARE(stored.Name(), QStringLiteral("Anna"));
    QCOMPARE(stored.MatchesWon(), 7);
}

void TestEditPlayer::unstorableNameIsRefusedAndDialogStays()
{
    TProfileFixture fixture;
    const QByteArray before = fixture.Stored();
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    // A name the profile cannot store must be refused with a message instead of being written.
    Child<QLineEdit>(dialog, "EditPlayerName")->setText(QStringLiteral("Вася"));
    QString text;
    // The answer is set up before the click that opens the box. It records the box's text and
    // closes it.
    AnswerNext<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        box->accept();
    });
    Child<QPushButton>(dialog, "ButtonOk")->click();
    QVERIFY2(text.contains(QStringLiteral("nicht speichern")), qPrintable(text));
    // After the message the dialog stays open, and neither the file nor the profile in memory
    // changes.
    QVERIFY(dialog.isVisible());
    QCOMPARE(fixture.Stored(), before);
    QCOMPARE(fixture.Profile.Name(), QStringLiteral("Anna"));
}

void TestEditPlayer::chosenPictureSelectsPictureAndSurvivesStandardColour()
{
    TProfileFixture fixture;
    fixture.Profile.SetBackgroundType(0);
    const QString picture = fixture.Folder + QStringLiteral("wiese.png");
    // An 8×8 picture is saved, so the file dialog has a real file to select.
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    QVERIFY(Child<QRadioButton>(dialog, "RadioButtonColor")->isChecked());

    // The file dialog is answered by selecting the picture and accepting it.
    AnswerNext<QFileDialog>([&picture](QFileDialog *files) {
        files->selectFile(picture);
        static_cast<QDialog *>(files)->accept();
    });
    Child<QPushButton>(dialog, "ButtonBrowse")->click();
    QCOMPARE(Child<QLineEdit>(dialog, "EditBackgroundPicture")->text(), picture);
    // Choosing a picture also switches the background choice to the picture.
    QVERIFY(Child<QRadioButton>(dialog, "RadioButtonFile")->isChecked());

    Child<QRadioButton>(dialog, "RadioButtonColor")->setChecked(true);
    Child<QPushButton>(dialog, "ButtonOk")->click();
    const TPlayer stored = fixture.Reload();
    QCOMPARE(stored.BackgroundType(), 0);
    // Going back to the colour keeps the chosen path stored beside background type 0.
    QCOMPARE(stored.Background(), picture);
}

void TestEditPlayer::pictureFilterListsPairs()
{
    const QStringList filters = PictureFilters();
    // Five filters, starting with one that combines every picture type.
    QCOMPARE(filters.size(), 5);
    QCOMPARE(filters.first(), QStringLiteral("Alle (*.png *.jpg *.jpeg *.bmp)"));
    QCOMPARE(filters.at(1), QStringLiteral("Portable network graphics (AlphaControls) (*.png)"));
}

void TestEditPlayer::gameTypeFilterListsOnlyThatType()
{
    // Game 4 belongs to another profile, so neither its row nor its type "1 Würfe, 2 Spalten" may
    // appear.
    TStatsFixture fixture({{.Number = 1, .Dice = 3, .Columns = 1, .Report = QStringLiteral("Spiel_1.html")},
                           {.Number = 2, .Dice = 2, .Columns = 4, .Report = QStringLiteral("Spiel_2.html")},
                           {.Number = 3, .Dice = 3, .Columns = 1, .Report = QStringLiteral("Spiel_3.html")},
                           {.Number = 4, .Dice = 1, .Columns = 2, .Report = QStringLiteral("Spiel_4.html"),
                            .Profile = QStringLiteral("Player8.qtp")}});
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    auto *list = Child<QTreeWidget>(dialog, "ListViewStats");
    auto *types = Child<QComboBox>(dialog, "ComboBoxGameType");
    // "Alle" comes first, then each type of this profile's games once, so games 1 and 3 give a
    // single entry.
    QCOMPARE(ComboTexts(types), (QStringList{QStringLiteral("Alle"), QStringLiteral("3 Würfe, 1 Spalte"),
                                             QStringLiteral("2 Würfe, 4 Spalten")}));
    QCOMPARE(ColumnTexts(list, 0), (QStringList{"1", "2", "3"}));
    // Column 3 names the type of game 2: 2 dice throws, 4 columns.
    QCOMPARE(ColumnTexts(list, 3).value(1), QStringLiteral("2 Würfe, 4 Spalten"));

    SelectGameType(types, 2);
    QCOMPARE(ColumnTexts(list, 0), QStringList{"2"});
    SelectGameType(types, 1);
    QCOMPARE(ColumnTexts(list, 0), (QStringList{"1", "3"}));
    SelectGameType(types, 0);
    QCOMPARE(ColumnTexts(list, 0), (QStringList{"1", "2", "3"}));
    // Choosing a type again does not add entries to the list of types.
    QCOMPARE(types->count(), 3);
}

void TestEditPlayer::evaluationOpensThisPlayersFiguresForTheChosenType()
{
    TStatsFixture fixture({{.Number = 1, .Dice = 3, .Columns = 1, .Report = QStringLiteral("Spiel_1.html")},
                           {.Number = 2, .Dice = 2, .Columns = 4, .Points = 300, .Report = QStringLiteral("Spiel_2.html")}});
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    // The name is edited but not saved. The title is expected to use the edited name.
    Child<QLineEdit>(dialog, "EditPlayerName")->setText(QStringLiteral("Anna B."));
    // Index 2 is "2 Würfe, 4 Spalten", so only game 2 with 300 points counts.
    SelectGameType(Child<QComboBox>(dialog, "ComboBoxGameType"), 2);
    QString title;
    QString games;
    // The statistics view is answered by reading its window title and the second column of the
    // "Bestes Spiel" row, then closing it.
    AnswerNext<QDialog>([&](QDialog *view) {
        title = view->windowTitle();
        const QList<QTreeWidgetItem *> rows =
            view->findChild<QTreeWidget *>(QStringLiteral("ListViewFigures"))->findItems(QStringLiteral("Bestes Spiel"), Qt::MatchExactly);
        games = rows.isEmpty() ? QString() : rows.constFirst()->text(1);
        view->accept();
    });
    Child<QPushButton>(dialog, "ButtonStatisticsView")->click();
    QCOMPARE(title, QStringLiteral("Quintor Statistik von Anna B."));
    // The stored date "202612091530" shows as "09.12.2026", next to game number 2.
    QCOMPARE(games, QStringLiteral("300 Punkte am 09.12.2026 (Spiel 2)"));
}

void TestEditPlayer::onlyPlainReportsInTheDataFolderAreListed_data()
{
    QTest::addColumn<QString>("report");
    // Each row pairs the good report "Spiel_ok.html" of game 1 with one unfit report for game 2.
    QTest::newRow("missing report") << QStringLiteral("Spiel_fehlt.html");
    QTest::newRow("beside the data folder") << QStringLiteral("../x.html");
    QTest::newRow("in a sub-folder") << QStringLiteral("sub/x.html");
    QTest::newRow("no report extension") << QStringLiteral("x.txt");
    QTest::newRow("symbolic link") << QStringLiteral("link.html");
    QTest::newRow("folder named like a report") << QStringLiteral("ordner.html");
    QTest::newRow("absolute path") << QStringLiteral("/x.html");
}

void TestEditPlayer::onlyPlainReportsInTheDataFolderAreListed()
{
    QFETCH(QString, report);
    TStatsFixture fixture({{.Number = 1, .Report = QStringLiteral("Spiel_ok.html")}, {.Number = 2, .Report = report}},
                          {QStringLiteral("Spiel_fehlt.html"), QStringLiteral("link.html"), QStringLiteral("ordner.html")});
    const QString outside = fixture.Dir.path() + QStringLiteral("/x.html");
    Touch(outside);
    QDir().mkpath(fixture.Folder + QStringLiteral("sub"));
    Touch(fixture.Folder + QStringLiteral("sub/x.html"));
    // The link points to the file outside the data folder.
    QFile::link(outside, fixture.Folder + QStringLiteral("link.html"));
    QDir().mkpath(fixture.Folder + QStringLiteral("ordner.html"));
    // Created before the dialog, so the files the dialog opens can be read back.
    TOpenedFiles opened;

    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    auto *list = Child<QTreeWidget>(dialog, "ListViewStats");
    // The game with an unfit report is left out of the list entirely, not only without its report.
    QCOMPARE(ColumnTexts(list, 0), QStringList{"1"});
    list->setCurrentItem(list->topLevelItem(0));
    // The double-click handler is called directly on the current row, game 1.
    dialog.ListViewStatsDblClick();
    // Exactly one report, the good one, may have been opened.
    QCOMPARE(opened.Files, QStringList{fixture.Folder + QStringLiteral("Spiel_ok.html")});
}

void TestEditPlayer::columnClickSortsThenReverses_data()
{
    QTest::addColumn<int>("column");
    // The rows are the expected column texts after the first click. The second click must show
    // them reversed.
    QTest::addColumn<QStringList>("firstClick");
    // Each row sorts its own column: the directions last for the whole run.
    QTest::newRow("Spielnummer highest first") << 0 << QStringList{"100", "10", "9"};
    // Dates sort by time, not by their text: "20.12.2026" comes before "05.01.2027" although "05"
    // sorts lower as text.
    QTest::newRow("Datum earliest first") << 1 << QStringList{"01.03.2026", "20.12.2026", "05.01.2027"};
    // Points sort as numbers too: as text, descending order would begin with "95".
    QTest::newRow("Ergebnis best first") << 2 << QStringList{"1000", "240", "95"};
    QTest::newRow("Spielart alphabetical")
        << 3 << QStringList{QStringLiteral("1 Würfe, 2 Spalten"), QStringLiteral("2 Würfe, 4 Spalten"),
                            QStringLiteral("3 Würfe, 1 Spalte")};
}

void TestEditPlayer::columnClickSortsThenReverses()
{
    QFETCH(int, column);
    QFETCH(QStringList, firstClick);
    // Each game's number, date, points and type sit in a different order, so one sort cannot pass
    // for another.
    TStatsFixture fixture(
        {{.Number = 10, .Dice = 3, .Columns = 1, .Date = QStringLiteral("202701051200"), .Points = 240,
          .Report = QStringLiteral("a.html")},
         {.Number = 9, .Dice = 2, .Columns = 4, .Date = QStringLiteral("202612201200"), .Points = 1000,
          .Report = QStringLiteral("b.html")},
         {.Number = 100, .Dice = 1, .Columns = 2, .Date = QStringLiteral("202603011200"), .Points = 95,
          .Report = QStringLiteral("c.html")}});
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    auto *list = Child<QTreeWidget>(dialog, "ListViewStats");
    // The header's click signal is emitted directly, as a click on the column heading would emit
    // it.
    emit list->header()->sectionClicked(column);
    QCOMPARE(ColumnTexts(list, column), firstClick);
    emit list->header()->sectionClicked(column);
    std::reverse(firstClick.begin(), firstClick.end());
    QCOMPARE(ColumnTexts(list, column), firstClick);
}

void TestEditPlayer::reportOpensByButtonAndDoubleClickWhileItIsThere()
{
    TStatsFixture fixture({{.Number = 1, .Report = QStringLiteral("Spiel_1.html")},
                           {.Number = 2, .Report = QStringLiteral("Spiel_2.html")}});
    TOpenedFiles opened;
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    auto *list = Child<QTreeWidget>(dialog, "ListViewStats");
    auto *button = Child<QAbstractButton>(dialog, "SpeedButtonShowReport");
    // Before any row is current, the report button is hidden.
    QVERIFY(!button->isVisible());
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(button->isVisible());
    button->click();
    // The button and the double-click each open the report of game 2 once, so two entries are
    // expected.
    emit list->itemDoubleClicked(list->topLevelItem(1), 0);
    const QString report = fixture.Folder + QStringLiteral("Spiel_2.html");
    QCOMPARE(opened.Files, (QStringList{report, report}));

    // Gone, or swapped for a link, after the list was filled: nothing opens.
    QFile::remove(report);
    // Moving away and back makes the dialog look at the report of game 2 again, now that the file
    // is gone.
    list->setCurrentItem(list->topLevelItem(0));
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(!button->isVisible());
    dialog.ListViewStatsDblClick();
    // Replacing the removed report with a link to another report must still open nothing.
    QFile::link(fixture.Folder + QStringLiteral("Spiel_1.html"), report);
    dialog.ListViewStatsDblClick();
    // Still only the two openings from before the report was removed.
    QCOMPARE(opened.Files.size(), 2);
}

// How fast the list fills is a benchmark figure (make bench), not a test.
void TestEditPlayer::fiveThousandGamesAreAllListed()
{
    QList<TGame> games;
    for (int number = 1; number <= 5000; ++number)
        games.append({.Number = number, .Dice = 1 + number % 3, .Points = number % 400,
                      .Report = QStringLiteral("Spiel_%1.html").arg(number)});
    TStatsFixture fixture(games);
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    dialog.show();
    QCOMPARE(Child<QTreeWidget>(dialog, "ListViewStats")->topLevelItemCount(), 5000);
}

void TestEditPlayer::keysInTheDialog_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("name");  // typed into the name field first
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The result the dialog is expected to end with, or −1 when it must still be open.
    QTest::addColumn<int>("result");  // -1: still open
    const int none = Qt::NoModifier;
    const int ok = TFormQuintorMenu_EditPlayer::ResultOk;
    QTest::newRow("name field: Return is Ok") << "EditPlayerName" << "Bert" << int(Qt::Key_Return) << none << ok;
    QTest::newRow("name field: keypad Enter is Ok") << "EditPlayerName" << "Bert" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << ok;
    QTest::newRow("games list: Return is Ok") << "ListViewStats" << "Bert" << int(Qt::Key_Return) << none << ok;
    // With an empty name Ok is disabled, so Return must leave the dialog open and the file
    // untouched.
    QTest::newRow("empty name: Return does nothing") << "EditPlayerName" << "" << int(Qt::Key_Return) << none << -1;
    // 0 is the result expected when Escape closes the dialog.
    QTest::newRow("Escape closes without writing") << "EditPlayerName" << "Bert" << int(Qt::Key_Escape) << none << 0;
    QTest::newRow("Alt+O is Ok") << "ListViewStats" << "Bert" << int(Qt::Key_O) << int(Qt::AltModifier) << ok;
    QTest::newRow("Alt+B is Abbruch") << "EditPlayerName" << "Bert" << int(Qt::Key_B) << int(Qt::AltModifier)
                                    << int(TFormQuintorMenu_EditPlayer::ResultCancel);
}

void TestEditPlayer::keysInTheDialog()
{
    QFETCH(QString, focus);
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    TProfileFixture fixture;
    TFormQuintorMenu_EditPlayer dialog(fixture.Profile, fixture.Folder, fixture.File);
    // open() shows the dialog without blocking, so the test goes on while it is up.
    dialog.open();
    dialog.activateWindow();
    // The key is sent only once the dialog is the active window, so it reaches the focused field.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Child<QLineEdit>(dialog, "EditPlayerName")->setText(name);
    // The focus is set after typing the name, so the key goes to the field named in the data row.
    Child<QWidget>(dialog, qPrintable(focus))->setFocus();
    // Sent to the dialog's window, as a key from the keyboard would be.
    QTest::keyClick(dialog.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (modifiers & Qt::AltModifier)  // an accelerator clicks a moment later
        QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.isVisible(), result == -1);
    if (result >= 0)
        QCOMPARE(dialog.result(), result);
    // Only Ok stores the typed name. Every other outcome must leave "Anna" in the file.
    QCOMPARE(fixture.Reload().Name(), result == TFormQuintorMenu_EditPlayer::ResultOk ? name : QStringLiteral("Anna"));
}

QTEST_MAIN(TestEditPlayer)
#include "tst_editplayer.moc"

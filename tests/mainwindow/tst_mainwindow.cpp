// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/MenuFixture.h"
#include "support/NoActivation.h"
#include "support/modalanswer.h"
#include "support/openedfiles.h"

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "dialogs/uFormQuintorMenu_EditPlayer.h"
#include "dialogs/uFormQuintorSplash.h"
#include "mainwindow/uExtValuesEditor.h"
#include "mainwindow/uFormQuintorMenu.h"
#include "rules/uTTavolex.h"
#include "storage/uTMainApplication.h"
#include "storage/uTPlayer.h"
#include "uVersion.h"
#include "windowkit/uDesign.h"
#include "windowkit/uFormCaption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

namespace {

// Changes a signed file behind the program's back.
void Tamper(const QString &path, const QByteArray &from, const QByteArray &to)
{
    // Reads the whole file, replaces every occurrence of `from` with `to`, and writes it back, so
    // the contents no longer match what the program signed. A failed check records the failure but
    // leaves only this helper, and the calling test goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Requiring `from` to be present keeps a test from passing on an unchanged file when the
    // expected text is misspelled.
    QVERIFY(bytes.contains(from));
    bytes.replace(from, to);
    // Truncate drops the old bytes, so a replacement shorter than the original leaves no stale
    // tail behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QFile destructor closes and flushes the file at the end of this scope, before the caller
    // creates a window that reads it.
    file.write(bytes);
}

// Positions 1 to 8 follow the order of the stored option keys: 8, 9, 14, 15, 16, 17, 24, 25. For
// example, field 1 holds key 8 ("63" by default) and field 7 holds key 24.
QLineEdit *ValueField(const TFormQuintorMenu &menu, int position)
{
    return menu.ExtValues().Edit(position);
}

QString TemplateText(const TFormQuintorMenu &menu)
{
    // Returns the template name the combo shows. In these tests it is "Standard-Einstellungen" or
    // "Benutzerdefinierte Einstellungen".
    return Child<QComboBox>(menu, "ComboBoxSettings")->currentText();
}

void Tick(const TFormQuintorMenu &menu, int row, bool ticked)
{
    // Sets the check state of column 0 directly, with no click. The tests expect the menu to react
    // to the item change alone, both on the start button and in the stored profile.
    Players(menu)->topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void ClickCount(const TFormQuintorMenu &menu, const char *name)
{
    // click() emits the button's signals synchronously, so the menu has reacted before the next
    // line runs.
    Child<QAbstractButton>(menu, name)->click();
}

// Loads the "Settings" section of a template file. The loader's message goes to `tampered` when it
// is given. An empty message is what the tests take as a file that passed its check. The settings
// object is returned even when loading failed.
TTavolexSettings LoadRules(const QString &path, QString *tampered = nullptr)
{
    TTavolexSettings rules;
    QString error;
    rules.LoadFromFile(path, QStringLiteral("Settings"), error);
    if (tampered)
        *tampered = error;
    return rules;
}

// Queues an answer for the next message box: it records the box's text and clicks `button`. The
// button must be one the box offers, because QMessageBox::button returns nullptr for any other.
void AnswerMessage(QString *text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    AnswerNext<QMessageBox>([text, button](QMessageBox *box) {
        *text = box->text();
        box->button(button)->click();
    });
}

}  // namespace

// QtTest runs these private slots in the order they are declared. Each test builds its own data
// folder, so no test depends on files left by another.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesStandardTemplateSilently();
    void shownWithoutActivationShowsEverything();
    void splashFollowsGlobalSetting();
    void tamperedProfileIsReportedOnceAndDeleted();
    void tamperedTemplateRemovesRuleFilesAndEndsProgram();
    void unwritableTemplateIsReportedOnce();
    // QtTest runs the slot once for each row its `_data` partner adds, and QFETCH reads that row's
    // columns.
    void startButtonNeedsOneToFourTickedPlayers_data();
    void startButtonNeedsOneToFourTickedPlayers();
    void aFifthTickSaysWhyStartIsGreyedOut();
    void tickIsStoredInProfileAtOnce();
    void newPlayerKeepsTypedNameEvenWhenDialogIsCancelled();
    void newPlayerIsAPersonAfterAComputerWasLoaded_data();
    void newPlayerIsAPersonAfterAComputerWasLoaded();
    void newPlayerRefusesBlankAndUnstorableNames_data();
    void newPlayerRefusesBlankAndUnstorableNames();
    void editedPlayerIsListedUnderNewName();
    void deletingPlayerAsksAndRemovesOnlyTheProfile();
    void statisticsButtonComparesEveryRecordedPlayer();
    void columnClickTogglesSortDirection();
    void rosterShowsComputerPlayersAndSortsByStrength();
    void valueFieldChecksItsRange_data();
    void valueFieldChecksItsRange();
    void templateFollowsCountsAndValues();
    void escapeRestoresDefaultAndStandardTemplate();
    void arrowKeysMoveBetweenValueRows();
    void quitStoresThePageEverywhere();
    void userTemplateIsLoadedWithItsValues();
    void valuesOfAnUnseenPageReadAsShownOnes_data();
    void valuesOfAnUnseenPageReadAsShownOnes();
    void designSelectionStoresAndRebuildsRows();
    void designThatIsNoNumberSelectsStandard();
    void creationShowsTheTemplatesDesignBeforeTheFirstActivation_data();
    void creationShowsTheTemplatesDesignBeforeTheFirstActivation();
    void headShowsItsTitleFromTheFirstFrame();
    void infoPageIsFilledOnceAndFollowsSplashSetting();
    void printSheetOpensSelectedPicture();
    void f1OpensHelpPageOfCurrentContext();
    void f1InAModalWindowGivesAUsableViewer();
    void viewerOutlivesThePromptItWasOpenedFrom();
    void f1WithoutHelpSaysItIsNotInstalled();
};

// With Global.ini removed, the splash is shown, so it is answered in advance. The test then checks
// that the standard template was written and reads back cleanly, while neither Global.ini nor
// Settings.ini was created.
void TestMainWindow::firstStartWritesStandardTemplateSilently()
{
    TDataFolder data;
    QFile::remove(data.Path + QStringLiteral("Global.ini"));
    // A help folder that does not exist makes the last status panel say that F1 help is
    // unavailable.
    SetHelpFolder(data.Path + QStringLiteral("no-help"));
    // The tests dismiss the splash by clicking its full-name label.
    AnswerNext<TFormQuintorSplash>([](TFormQuintorSplash *splash) { splash->LabelFullnameClick(); });
    auto menu = OpenMenu(data);

    QVERIFY(data.Exists(QStringLiteral("Quintor.ini")));
    QString tampered;
    const TTavolexSettings rules = LoadRules(data.Path + QStringLiteral("Quintor.ini"), &tampered);
    QVERIFY(tampered.isEmpty());
    // Three dice is the value the standard rules carry.
    QCOMPARE(rules.DiceCount(), 3);
    QVERIFY(!data.Exists(QStringLiteral("Global.ini")));
    QVERIFY(!data.Exists(QStringLiteral("Settings.ini")));
    QCOMPARE(menu->windowTitle(), QStringLiteral("Quintor Hauptmenü"));
    QCOMPARE(TemplateText(*menu), QStringLiteral("Standard-Einstellungen"));
    QVERIFY(!StartButton(*menu)->isEnabled());
    const QList<QLabel *> panels = Child<QStatusBar>(*menu, "StatusBarMain")->findChildren<QLabel *>();
    QStringList texts;
    for (const QLabel *panel : panels)
        texts << panel->text();
    QVERIFY(texts.contains(QStringLiteral("Version: ") + QLatin1String(QuintorVersion)));
    QVERIFY(texts.contains(QStringLiteral("(F1=Hilfe) steht in dieser Version nicht zur Verfügung      ")));
    // 63 is the standard "Bonus ab" value; valueFieldChecksItsRange shows that this field accepts
    // 10 to 99.
    QCOMPARE(ValueField(*menu, 1)->text(), QStringLiteral("63"));
    QCOMPARE(menu->ExtValues().Row(1)->findChild<QLabel *>()->text(), QStringLiteral("Bonus ab"));
    // Resets the help folder so that later tests start with the program's default.
    SetHelpFolder(QString());
}

void TestMainWindow::splashFollowsGlobalSetting()
{
    {
        // The argument sets the splash setting of the folder's Global.ini. This block runs with
        // the splash switched off.
        TDataFolder quiet(false);
        bool shown = false;
        // The answer stays armed in case a splash appears, and `shown` records whether one did.
        QTimer *answer = AnswerNext<TFormQuintorSplash>([&shown](TFormQuintorSplash *splash) {
            shown = true;
            splash->LabelFullnameClick();
        });
        TFormQuintorMenu menu(quiet.Path);
        // Runs queued events, so a splash opened with a delay would still be caught here.
        QCoreApplication::processEvents();
        // Deleting the returned timer cancels the unused answer, so it cannot answer the splash of
        // the second window below.
        delete answer;
        QVERIFY(!shown);
    }
    TDataFolder loud(true);
    QStringList captions;
    AnswerNext<TFormQuintorSplash>([&captions](TFormQuintorSplash *splash) {
        captions << splash->LabelApplicationShortName()->text() << splash->LabelVersion()->text()
                 << splash->LabelFullname()->text();
        splash->LabelFullnameClick();
    });
    // Constructing the window with the splash switched on opens the splash during construction,
    // and the queued answer reads its three labels.
    TFormQuintorMenu menu(loud.Path);
    QCOMPARE(captions, (QStringList{QStringLiteral("Quintor"), QStringLiteral("Version ") + QLatin1String(QuintorVersion),
                                    QStringLiteral("Frei konfigurierbarer\nTavolex - Clone")}));
}

void TestMainWindow::shownWithoutActivationShowsEverything()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"), true);
    TFormQuintorMenu menu(data.Path);
    // Kept alive for the whole test. `HeldBack` counts the activations it kept from the window.
    const TNoActivation noFocus;
    const auto status = [&menu](int panel) {
        // Finds a status panel by its object name, StatusBarMainPanel1, StatusBarMainPanel2 and so
        // on. The name is converted to Latin-1 because Child takes a C string.
        return Child<QLabel>(menu, QStringLiteral("StatusBarMainPanel%1").arg(panel).toLatin1().constData())->text();
    };

    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The list, title and status panels are filled even though the window never became active.
    QCOMPARE(Players(menu)->topLevelItemCount(), 1);
    QCOMPARE(Players(menu)->topLevelItem(0)->text(0), QStringLiteral("Anna"));
    QCOMPARE(menu.windowTitle(), QStringLiteral("Quintor Hauptmenü"));
    QCOMPARE(status(1), QStringLiteral("Quintor"));
    QVERIFY(status(4).contains(QStringLiteral("F1")));
    QVERIFY(StartButton(menu)->isEnabled());

    // Back from a game the window is shown again, still without the focus:
    // what changed meanwhile is read.
    menu.hide();
    // A profile added while the window is hidden must appear when it is shown again.
    data.AddPlayer(QStringLiteral("Bert"), true);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(Players(menu)->topLevelItemCount(), 2);
    // Without a single activation held back, the window might simply have been activated, and the
    // checks above would not show anything.
    QVERIFY2(noFocus.HeldBack > 0, "the platform never activated the window: the test proves nothing");
}

void TestMainWindow::tamperedProfileIsReportedOnceAndDeleted()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"));
    const QString tampered = data.AddPlayer(QStringLiteral("Bert"));
    // Renaming after signing makes Bert's profile fail its check. The message is expected to use
    // the name read from the changed file, "Berta".
    Tamper(tampered, "Name=Bert", "Name=Berta");
    TFormQuintorMenu menu(data.Path);

    int boxes = 0;
    QString text;
    AnswerNext<QMessageBox>([&](QMessageBox *box) {
        ++boxes;
        text = box->text();
        // The box closing activates the window again; that must not restart loading.
        QEvent activate(QEvent::WindowActivate);
        // sendEvent delivers the event synchronously while the box is still open, so a second load
        // would start inside the first.
        QCoreApplication::sendEvent(&menu, &activate);
        box->button(QMessageBox::Ok)->click();
    });
    // Calls the activation handler directly. processEvents then runs anything it queued, so a
    // second box would be counted.
    menu.FormActivate();
    QCoreApplication::processEvents();

    QCOMPARE(boxes, 1);
    QCOMPARE(text, QStringLiteral("Die Spielerdaten von \"Berta\" konnten nicht geladen werden.\n\n"
                                  "Aufgrund ungültiger Quintor Einstellungen wird dieser Spieler gelöscht."));
    // The rejected profile file is deleted, and only the intact profile remains listed.
    QVERIFY(!QFile::exists(tampered));
    QCOMPARE(Players(menu)->topLevelItemCount(), 1);
    QCOMPARE(Players(menu)->topLevelItem(0)->text(0), QStringLiteral("Anna"));
}

void TestMainWindow::tamperedTemplateRemovesRuleFilesAndEndsProgram()
{
    TDataFolder data;
    // User.ini and Settings.ini are made from the intact standard template before it is changed,
    // so only Quintor.ini fails its check.
    TTavolexSettings rules = LoadRules(data.Path + QStringLiteral("Quintor.ini"));
    rules.SaveToFile(data.Path + QStringLiteral("User.ini"), QStringLiteral("Settings"));
    QFile::copy(data.Path + QStringLiteral("Quintor.ini"), data.Path + QStringLiteral("Settings.ini"));
    Tamper(data.Path + QStringLiteral("Quintor.ini"), "DiceCount=3", "DiceCount=6");

    TFormQuintorMenu menu(data.Path);
    QSignalSpy quit(&menu, &TFormQuintorMenu::QuitRequested);
    QString text;
    AnswerMessage(&text);
    menu.FormActivate();

    QCOMPARE(text, QStringLiteral("Die Einstellungen in Quintor.ini\nkonnten aufgrund ungültiger Einstellungen nicht "
                                  "geladen werden.\n\nAlle Einstellungen werden gelöscht und die Anwendung beendet."));
    // All three rule files are gone after the single message, and QuitRequested was emitted
    // exactly once.
    for (const char *file : {"Quintor.ini", "User.ini", "Settings.ini"})
        QVERIFY2(!data.Exists(QLatin1String(file)), file);
    QCOMPARE(quit.count(), 1);
    // Later activations until the program ends write nothing back.
    menu.FormActivate();
    QVERIFY(!data.Exists(QStringLiteral("Quintor.ini")));
}

void TestMainWindow::unwritableTemplateIsReportedOnce()
{
    // The kernel refuses to create folders below /proc, so the data folder can never exist.
    const QString unwritable = QStringLiteral("/proc/quintor-test/");  // not even root may write here
    QString folderText;
    // Answers the box that construction raises about the folder.
    AnswerNext<QMessageBox>([&](QMessageBox *box) {
        folderText = box->text();
        box->accept();
    });
    // No Global.ini can exist in that folder, so the splash appears and is answered as well.
    AnswerNext<TFormQuintorSplash>([](TFormQuintorSplash *splash) { splash->LabelFullnameClick(); });
    TFormQuintorMenu menu(unwritable);
    // Said once at the start, before anything tries to write there.
    QCOMPARE(folderText, QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(unwritable));
    int boxes = 0;
    QString text;
    AnswerNext<QMessageBox>([&](QMessageBox *box) {
        ++boxes;
        text = box->text();
        box->accept();
    });
    // The first activation fails to write Quintor.ini and must report that once.
    menu.FormActivate();
    QCOMPARE(boxes, 1);
    QVERIFY2(text.contains(QStringLiteral("Quintor.ini")), qUtf8Printable(text));
    // The box closing activates the window again: no second box, no endless loop.
    QTimer *answer = AnswerNext<QMessageBox>([&boxes](QMessageBox *box) {
        ++boxes;
        box->accept();
    });
    menu.FormActivate();
    QCoreApplication::processEvents();
    delete answer;
    QCOMPARE(boxes, 1);
    // The window still shows the standard values in memory, although nothing could be stored.
    QCOMPARE(ValueField(menu, 1)->text(), QStringLiteral("63"));
}

void TestMainWindow::startButtonNeedsOneToFourTickedPlayers_data()
{
    QTest::addColumn<int>("ticked");
    QTest::addColumn<bool>("enabled");
    // The rows cover the bounds of 1 to 4 ticked players: 0 and 5 disable the button, while 1 and
    // 4 enable it.
    QTest::newRow("nobody") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("four") << 4 << true;
    QTest::newRow("five") << 5 << false;
}

void TestMainWindow::startButtonNeedsOneToFourTickedPlayers()
{
    QFETCH(int, ticked);
    QFETCH(bool, enabled);
    TDataFolder data;
    // The five players start unticked and are listed sorted by name, so rows 0 to 4 are Anna to
    // Emil.
    for (const char *name : {"Anna", "Bert", "Carla", "Dirk", "Emil"})
        data.AddPlayer(QLatin1String(name));
    auto menu = OpenMenu(data);
    for (int row = 0; row < ticked; ++row)
        Tick(*menu, row, true);
    QCOMPARE(StartButton(*menu)->isEnabled(), enabled);

    // The same holds after reading the ticks back from the files.
    menu->FormActivate();
    QCOMPARE(StartButton(*menu)->isEnabled(), enabled);
}

void TestMainWindow::aFifthTickSaysWhyStartIsGreyedOut()
{
    TDataFolder data;
    for (const char *name : {"Anna", "Bert", "Carla", "Dirk", "Emil"})
        data.AddPlayer(QLatin1String(name), true);
    auto menu = OpenMenu(data);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    const QString reason = QStringLiteral("Es können höchstens 4 Spieler mitspielen.");
    // The third status panel and the start button's tooltip carry the same reason.
    QLabel *status = Child<QLabel>(*menu, "StatusBarMainPanel3");
    QVERIFY(!StartButton(*menu)->isEnabled());
    QCOMPARE(status->text(), reason);
    QCOMPARE(StartButton(*menu)->toolTip(), reason);

    // Space on the last row unticks it, as a player would.
    QTreeWidget *list = Players(*menu);
    list->setFocus();
    // Row 4 is Emil, the last by name.
    list->setCurrentItem(list->topLevelItem(4));
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->topLevelItem(4)->checkState(0), Qt::Unchecked);
    QVERIFY(StartButton(*menu)->isEnabled());
    // Going back to four players clears both the panel text and the tooltip.
    QVERIFY(status->text().isEmpty());
    QVERIFY(StartButton(*menu)->toolTip().isEmpty());

    // A second Space ticks the row again, and the limit message returns.
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->topLevelItem(4)->checkState(0), Qt::Checked);
    QVERIFY(!StartButton(*menu)->isEnabled());
    QCOMPARE(status->text(), reason);
}

void TestMainWindow::tickIsStoredInProfileAtOnce()
{
    TDataFolder data;
    const QString path = data.AddPlayer(QStringLiteral("Anna"));
    auto menu = OpenMenu(data);
    Tick(*menu, 0, true);

    // Reads the profile file straight back, with no activation or quit in between.
    TPlayer stored;
    QString tampered;
    stored.LoadFromFile(path, tampered);
    QVERIFY(tampered.isEmpty());
    QVERIFY(stored.Plays());
    Tick(*menu, 0, false);
    // Unticking is stored just as promptly.
    stored.LoadFromFile(path, tampered);
    QVERIFY(!stored.Plays());
}

void TestMainWindow::newPlayerKeepsTypedNameEvenWhenDialogIsCancelled()
{
    TDataFolder data;
    auto menu = OpenMenu(data);
    // The edit dialog opens only after the name is accepted, so its answer is queued from inside
    // the input dialog's answer.
    AnswerNext<QInputDialog>([](QInputDialog *input) {
        QCOMPARE(input->windowTitle(), QStringLiteral("Neuer Spieler"));
        QCOMPARE(input->labelText(), QStringLiteral("Wie soll der neue Spieler heißen ?"));
        AnswerNext<TFormQuintorMenu_EditPlayer>([](TFormQuintorMenu_EditPlayer *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Spielerdaten bearbeiten"));
            dialog->findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click();
        });
        // The blanks around the name are kept as typed.
        input->setTextValue(QStringLiteral(" Bob "));
        input->accept();
    });
    Child<QAbstractButton>(*menu, "SpeedButtonNewPlayer")->click();

    QCOMPARE(Players(*menu)->topLevelItemCount(), 1);
    QTreeWidgetItem *row = Players(*menu)->topLevelItem(0);
    // The cancelled edit dialog still leaves the typed name, untrimmed, on an unticked row.
    QCOMPARE(row->text(0), QStringLiteral(" Bob "));
    QCOMPARE(row->checkState(0), Qt::Unchecked);
    // Column 1 holds the path of the profile file, which exists even after the cancel.
    QVERIFY(QFile::exists(row->text(1)));
    QVERIFY(!StartButton(*menu)->isEnabled());
}

void TestMainWindow::newPlayerIsAPersonAfterAComputerWasLoaded_data()
{
    QTest::addColumn<QString>("button");
    // Both ways of closing the edit dialog must give a person player.
    QTest::newRow("Ok") << QStringLiteral("ButtonOk");
    QTest::newRow("Abbruch") << QStringLiteral("ButtonCancel");
}

void TestMainWindow::newPlayerIsAPersonAfterAComputerWasLoaded()
{
    QFETCH(QString, button);
    TDataFolder data;
    // The list loads its profiles one after the other into the working
    // profile: the computer is the one loaded last.
    TPlayer profi;
    // A computer profile at strength 3 with dice type 2, saved under a file name that is loaded
    // last.
    profi.SetName(QStringLiteral("Profi"));
    profi.SetComputer(3);
    profi.SetDiceType(2);
    profi.SaveToFile(data.Path + QStringLiteral("Player99999.qtp"));
    auto menu = OpenMenu(data);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));

    QString preset;
    AnswerNext<QInputDialog>([&](QInputDialog *input) {
        AnswerNext<TFormQuintorMenu_EditPlayer>([&](TFormQuintorMenu_EditPlayer *dialog) {
            preset = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxComputer"))->currentText();
            dialog->findChild<QPushButton *>(button)->click();
        });
        input->setTextValue(QStringLiteral("Fritz"));
        input->accept();
    });
    QWidget *newButton = Child<QWidget>(*menu, "SpeedButtonNewPlayer");
    // A real mouse press on the shown window, not a call to click().
    QTest::mouseClick(newButton, Qt::LeftButton, Qt::NoModifier, newButton->rect().center());

    // The edit dialog offers "Mensch" even though the last profile loaded was a computer.
    QCOMPARE(preset, QStringLiteral("Mensch"));
    QCOMPARE(Players(*menu)->topLevelItemCount(), 2);
    // value(0) gives nullptr when no row is named Fritz, which the next check catches.
    QTreeWidgetItem *row = Players(*menu)->findItems(QStringLiteral("Fritz"), Qt::MatchExactly).value(0);
    QVERIFY(row);
    TPlayer stored;
    QString tampered;
    stored.LoadFromFile(row->text(1), tampered);
    QVERIFY(tampered.isEmpty());
    QCOMPARE(stored.Computer(), 0);
    // The computer setting is reset to 0, while the dice type 2 of the loaded profile is carried
    // over.
    QCOMPARE(stored.DiceType(), 2);  // the looks are taken over
}

void TestMainWindow::newPlayerRefusesBlankAndUnstorableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("message");
    // Blanks alone are refused with no message. A name with characters outside Windows-1252 is
    // refused with a message.
    QTest::newRow("blanks only") << QStringLiteral("   ") << false;
    QTest::newRow("outside Windows-1252") << QStringLiteral("Łukasz 😀") << true;
}

void TestMainWindow::newPlayerRefusesBlankAndUnstorableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, message);
    TDataFolder data;
    auto menu = OpenMenu(data);
    QString text;
    AnswerNext<QInputDialog>([&](QInputDialog *input) {
        // The message box follows the acceptance, so its answer is queued inside the input
        // dialog's answer.
        if (message)
            AnswerMessage(&text);
        input->setTextValue(name);
        input->accept();
    });
    Child<QAbstractButton>(*menu, "SpeedButtonNewPlayer")->click();

    QCOMPARE(Players(*menu)->topLevelItemCount(), 0);
    // A refused name leaves neither a list row nor a .qtp file.
    QVERIFY(QDir(data.Path).entryList({QStringLiteral("*.qtp")}).isEmpty());
    if (message)
        QVERIFY2(text.contains(QStringLiteral("Ł")), qUtf8Printable(text));
}

void TestMainWindow::editedPlayerIsListedUnderNewName()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"));
    auto menu = OpenMenu(data);
    // Selecting a row is what enables the edit button.
    Players(*menu)->topLevelItem(0)->setSelected(true);
    QVERIFY(Child<QAbstractButton>(*menu, "SpeedButtonEditPlayer")->isEnabled());
    AnswerNext<TFormQuintorMenu_EditPlayer>([](TFormQuintorMenu_EditPlayer *dialog) {
        // Editing an existing player shows a different title from the dialog used for a new
        // player.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Quintor Spielerdaten bearbeiten"));
        dialog->findChild<QLineEdit *>(QStringLiteral("EditPlayerName"))->setText(QStringLiteral("Annika"));
        dialog->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    });
    Child<QAbstractButton>(*menu, "SpeedButtonEditPlayer")->click();
    QCOMPARE(Players(*menu)->topLevelItem(0)->text(0), QStringLiteral("Annika"));
    // After the edit, the button is disabled again, because no row is selected any more.
    QVERIFY(!Child<QAbstractButton>(*menu, "SpeedButtonEditPlayer")->isEnabled());
}

void TestMainWindow::deletingPlayerAsksAndRemovesOnlyTheProfile()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"));
    const QString bert = data.AddPlayer(QStringLiteral("Bert"));
    QFile stats(data.Path + QStringLiteral("Stats.ini"));
    QVERIFY(stats.open(QIODevice::WriteOnly));
    // An unrelated statistics file must survive the deletion.
    stats.write("[0]\n");
    stats.close();
    auto menu = OpenMenu(data);
    // Row 1 is Bert, as the list is sorted by name.
    Players(*menu)->topLevelItem(1)->setSelected(true);

    QString text;
    // Answering No leaves the profile file in place.
    AnswerMessage(&text, QMessageBox::No);
    Child<QAbstractButton>(*menu, "SpeedButtonDeletePlayer")->click();
    QVERIFY(QFile::exists(bert));

    AnswerMessage(&text, QMessageBox::Yes);
    Child<QAbstractButton>(*menu, "SpeedButtonDeletePlayer")->click();
    // `text` now holds the second box's question, which names the selected player.
    QCOMPARE(text, QStringLiteral("Soll der Spieler Bert\nunwiderruflich gelöscht werden ?"));
    QVERIFY(!QFile::exists(bert));
    // Only the profile is removed, and Stats.ini stays.
    QVERIFY(data.Exists(QStringLiteral("Stats.ini")));
    QCOMPARE(Players(*menu)->topLevelItemCount(), 1);
}

void TestMainWindow::statisticsButtonComparesEveryRecordedPlayer()
{
    TDataFolder data;
    // Anna's profile gets the file name that the statistics entry refers to, Player1.qtp.
    data.AddPlayer(QStringLiteral("Anna"), false, QStringLiteral("Player1.qtp"));
    QFile stats(data.Path + QStringLiteral("Stats.ini"));
    QVERIFY(stats.open(QIODevice::WriteOnly));
    // Bert's profile is gone; his games still count.
    stats.write("[1]\r\nDiceCount=3\r\nGameCount=1\r\nGameReport=Spiel_1.html\r\n"
                "Player0=\"Anna\",\"Player1.qtp\",\"120\",\"\"\r\nPlayer1=\"Bert\",\"Player2.qtp\",\"150\",\"\"\r\n");
    stats.close();
    auto menu = OpenMenu(data);
    QStringList players;
    QStringList pairs;
    QStringList compared;
    int help = 0;
    AnswerNext<QDialog>([&](QDialog *view) {
        // The statistics view reports help context 30500.
        help = FormHelpContext(view);
        auto *combo = view->findChild<QComboBox *>(QStringLiteral("ComboBoxPlayer"));
        // The combo lists every player named in Stats.ini, including Bert, who has no profile.
        for (int i = 0; i < combo->count(); ++i)
            players << combo->itemText(i);
        // One table compares every player; the pairs are a page further.
        auto *table = view->findChild<QTreeWidget *>(QStringLiteral("ListViewPlayers"));
        for (int r = 0; r < table->topLevelItemCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c)
                compared << table->topLevelItem(r)->text(c);
        }
        auto *pages = view->findChild<QTabWidget *>(QStringLiteral("PageControlStatistics"));
        pages->setCurrentWidget(pages->findChild<QWidget *>(QStringLiteral("TabSheetHeadToHead")));
        QTreeWidgetItem *row = view->findChild<QTreeWidget *>(QStringLiteral("ListViewHeadToHead"))->topLevelItem(0);
        // `row &&` stops at an empty table, leaving `pairs` short, so the comparison fails instead
        // of crashing.
        for (int c = 0; row && c < 5; ++c)
            pairs << row->text(c);
        view->accept();
    });
    Child<QAbstractButton>(*menu, "SpeedButtonStatistics")->click();
    QCOMPARE(help, 30500);
    QCOMPARE(players, (QStringList{"Anna", "Bert"}));
    QCOMPARE(pairs, (QStringList{"Anna", "Bert", "1", "0", "1"}));
    // The values show how each row is derived. Bert played 1 game and won 1, so 1/1 gives "100,0
    // %"; his 150 points over 1 game average "150,0", and his best is "150". Anna has 0 wins,
    // giving "0,0 %". The numbers use a decimal comma.
    QCOMPARE(compared, (QStringList{"Anna", "1", "0", "0,0 %", "120,0", "120", "Bert", "1", "1", "100,0 %", "150,0", "150"}));
}

void TestMainWindow::columnClickTogglesSortDirection()
{
    TDataFolder data;
    // The players are created out of order, so the sorted list shows that the list itself sorts
    // them.
    for (const char *name : {"Bert", "Anna", "Carla"})
        data.AddPlayer(QLatin1String(name));
    auto menu = OpenMenu(data);
    const auto order = [&menu] {
        QStringList names;
        for (int i = 0; i < Players(*menu)->topLevelItemCount(); ++i)
            names << Players(*menu)->topLevelItem(i)->text(0);
        return names;
    };
    const QStringList ascending{QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Carla")};
    QCOMPARE(order(), ascending);
    // The list starts ascending, so the first click on column 0 reverses it and the second
    // restores it.
    menu->ListViewPlayersColumnClick(0);
    QCOMPARE(order(), (QStringList{QStringLiteral("Carla"), QStringLiteral("Bert"), QStringLiteral("Anna")}));
    menu->ListViewPlayersColumnClick(0);
    QCOMPARE(order(), ascending);
}

void TestMainWindow::rosterShowsComputerPlayersAndSortsByStrength()
{
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"));
    data.AddPlayer(QStringLiteral("Bert"), false, {}, 3);
    // The last argument is the computer strength: 3 is shown as "Profi" and 1 as "Anfänger", while
    // a person's column 2 stays empty.
    data.AddPlayer(QStringLiteral("Carla"), false, {}, 1);
    auto menu = OpenMenu(data);
    const auto rows = [&menu] {
        QStringList texts;
        for (int i = 0; i < Players(*menu)->topLevelItemCount(); ++i)
            texts << Players(*menu)->topLevelItem(i)->text(0) + QLatin1Char('/') + Players(*menu)->topLevelItem(i)->text(2);
        return texts;
    };
    QCOMPARE(rows(), (QStringList{"Anna/", "Bert/Profi", "Carla/Anfänger"}));
    // Column 2 is visible because computer players are listed.
    QVERIFY(!Players(*menu)->isColumnHidden(2));
    // As text, not as a number: every strength would read as 0.
    menu->ListViewPlayersColumnClick(2);
    // The first click puts "Profi" first. The second gives ascending text order, with the empty
    // cell before "Anfänger" and "Profi".
    QCOMPARE(rows().first(), QStringLiteral("Bert/Profi"));
    menu->ListViewPlayersColumnClick(2);
    QCOMPARE(rows(), (QStringList{"Anna/", "Carla/Anfänger", "Bert/Profi"}));
}

void TestMainWindow::valueFieldChecksItsRange_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Field 1 accepts 10 to 99, and field 8 accepts 0 and below.
    QTest::newRow("bonus from 9 is too low") << 1 << "9" << false;
    QTest::newRow("bonus from 10") << 1 << "10" << true;
    QTest::newRow("bonus from 99") << 1 << "99" << true;
    QTest::newRow("bonus from 100 is too high") << 1 << "100" << false;
    QTest::newRow("struck field 0") << 8 << "0" << true;
    QTest::newRow("struck field -5000") << 8 << "-5000" << true;
    QTest::newRow("struck field 1 is too high") << 8 << "1" << false;
    // Field 3 allows leading blanks and a sign, but rejects a trailing blank, text, an empty
    // field, and numbers beyond the int range (99999999999 > 2147483647).
    QTest::newRow("leading blanks and sign") << 3 << "  +25" << true;
    QTest::newRow("trailing blank") << 3 << "25 " << false;
    QTest::newRow("no number") << 3 << "abc" << false;
    QTest::newRow("empty") << 3 << "" << false;
    QTest::newRow("beyond whole numbers") << 3 << "99999999999" << false;
}

void TestMainWindow::valueFieldChecksItsRange()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    TDataFolder data;
    data.AddPlayer(QStringLiteral("Anna"), true);
    auto menu = OpenMenu(data);
    // One ticked player enables the start button, so its state below depends only on the field's
    // validity.
    QVERIFY(StartButton(*menu)->isEnabled());

    ValueField(*menu, position)->setText(QStringLiteral("x"));  // so that the text below is a change
    ValueField(*menu, position)->setText(text);
    // The row's "Valid" property is 1 for a valid value and -1 for an invalid one, and the field's
    // own "invalid" property mirrors it.
    QCOMPARE(menu->ExtValues().Row(position)->property("Valid").toInt(), valid ? 1 : -1);
    QCOMPARE(ValueField(*menu, position)->property("invalid").toBool(), !valid);
    QCOMPARE(StartButton(*menu)->isEnabled(), valid);
}

void TestMainWindow::templateFollowsCountsAndValues()
{
    TDataFolder data;
    auto menu = OpenMenu(data);
    const QString user = QStringLiteral("Benutzerdefinierte Einstellungen");
    const QString standard = QStringLiteral("Standard-Einstellungen");

    // Two games differs from the standard rules, so the user template and User.ini are chosen.
    // Going back to one game returns to Quintor.ini.
    ClickCount(*menu, "GameCount2");
    QCOMPARE(TemplateText(*menu), user);
    QCOMPARE(menu->CurrentTemplateFile(), data.Path + QStringLiteral("User.ini"));
    ClickCount(*menu, "GameCount1");
    QCOMPARE(TemplateText(*menu), standard);
    QCOMPARE(menu->CurrentTemplateFile(), data.Path + QStringLiteral("Quintor.ini"));

    // The decision compares the joined texts, not the numbers.
    ValueField(*menu, 1)->setText(QStringLiteral("063"));
    QCOMPARE(TemplateText(*menu), user);
    ValueField(*menu, 1)->setText(QStringLiteral("63"));
    // With field 1 back at "63", the texts given to fields 7 and 8 still leave the standard
    // template chosen.
    ValueField(*menu, 7)->setText(QStringLiteral("10"));
    ValueField(*menu, 8)->setText(QStringLiteral("00"));
    QCOMPARE(TemplateText(*menu), standard);
}

void TestMainWindow::escapeRestoresDefaultAndStandardTemplate()
{
    TDataFolder data;
    auto menu = OpenMenu(data);
    QLineEdit *field = ValueField(*menu, 4);
    // Any change, even an invalid one, switches to the user template.
    field->setText(QStringLiteral("abc"));
    QCOMPARE(TemplateText(*menu), QStringLiteral("Benutzerdefinierte Einstellungen"));
    QTest::keyClick(field, Qt::Key_Escape);
    // Escape puts back field 4's standard value "30", marks the row valid, and returns to the
    // standard template.
    QCOMPARE(field->text(), QStringLiteral("30"));
    QCOMPARE(menu->ExtValues().Row(4)->property("Valid").toInt(), 1);
    QCOMPARE(TemplateText(*menu), QStringLiteral("Standard-Einstellungen"));
}

void TestMainWindow::arrowKeysMoveBetweenValueRows()
{
    TDataFolder data;
    auto menu = OpenMenu(data);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    // Tab 1 holds the value rows. Unchecking the multi-Quintor box hides row 7.
    menu->findChild<QTabWidget *>()->setCurrentIndex(1);
    Child<QCheckBox>(*menu, "CheckBoxMultiQuintor")->setChecked(false);
    QVERIFY(menu->ExtValues().Row(7)->isHidden());

    ValueField(*menu, 1)->setFocus();
    // Up on the first row keeps the focus there, as Down on the last row does below.
    QTest::keyClick(ValueField(*menu, 1), Qt::Key_Up);
    QCOMPARE(menu->focusWidget(), ValueField(*menu, 1));
    QTest::keyClick(ValueField(*menu, 1), Qt::Key_Down);
    QCOMPARE(menu->focusWidget(), ValueField(*menu, 2));
    // The hidden further-Quintor row is stepped over.
    ValueField(*menu, 6)->setFocus();
    QTest::keyClick(ValueField(*menu, 6), Qt::Key_Down);
    // Down from row 6 skips the hidden row 7 and lands on row 8.
    QCOMPARE(menu->focusWidget(), ValueField(*menu, 8));
    QTest::keyClick(ValueField(*menu, 8), Qt::Key_Down);
    QCOMPARE(menu->focusWidget(), ValueField(*menu, 8));
    QTest::keyClick(ValueField(*menu, 8), Qt::Key_Up);
    QCOMPARE(menu->focusWidget(), ValueField(*menu, 6));
}

void TestMainWindow::quitStoresThePageEverywhere()
{
    TDataFolder data;
    auto menu = OpenMenu(data);
    QSignalSpy quit(menu.get(), &TFormQuintorMenu::QuitRequested);
    // Every kind of setting on the page is changed before quitting: the dice count, two options,
    // the splash setting and two value fields.
    ClickCount(*menu, "DiceCount5");
    Child<QCheckBox>(*menu, "CheckBoxDoRedo")->setChecked(true);
    Child<QCheckBox>(*menu, "CheckBoxShowSplash")->setChecked(false);
    Child<QCheckBox>(*menu, "CheckBoxMultiQuintor")->setChecked(false);
    ValueField(*menu, 7)->setText(QStringLiteral("120"));  // hidden, still stored
    ValueField(*menu, 2)->setText(QStringLiteral("040"));
    // The cancel button ends the program: QuitRequested is emitted once and the page is stored.
    Child<QAbstractButton>(*menu, "ButtonCancel")->click();

    QCOMPARE(quit.count(), 1);
    QString tampered;
    const TTavolexSettings stored = LoadRules(data.Path + QStringLiteral("User.ini"), &tampered);
    QVERIFY(tampered.isEmpty());
    QCOMPARE(stored.DiceCount(), 5);
    QCOMPARE(stored.GameCount(), 1);
    QVERIFY(stored.AllowRedo());
    QVERIFY(!stored.MultTavolex());
    // Each pair is key|text, in field order. "040" is stored as typed, and the hidden field 7
    // still gives "24|120".
    QCOMPARE(stored.ExtOptions(), QStringLiteral("8|63,9|040,14|25,15|30,16|40,17|50,24|120,25|0,"));
    // Settings.ini ends up identical to User.ini, byte for byte.
    QCOMPARE(data.Read(QStringLiteral("Settings.ini")), data.Read(QStringLiteral("User.ini")));
    TMainApplication global;
    global.LoadFromFile(data.Path + QStringLiteral("Global.ini"));
    // The splash setting goes to Global.ini, not to the template.
    QVERIFY(!global.ShowSplash());
}

void TestMainWindow::userTemplateIsLoadedWithItsValues()
{
    TDataFolder data;
    TTavolexSettings rules = LoadRules(data.Path + QStringLiteral("User.ini"));
    rules.SetGameCount(3);
    rules.SetDiceCount(2);
    // "abc" is not a valid value for key 14, while key 8 gets 70.
    rules.SetExtOptions(QStringLiteral("8|70,14|abc,"));
    rules.SaveToFile(data.Path + QStringLiteral("User.ini"), QStringLiteral("Settings"));
    auto menu = OpenMenu(data);

    auto *templates = Child<QComboBox>(*menu, "ComboBoxSettings");
    templates->setCurrentIndex(1);
    // The selection handler is called directly after the index is set.
    menu->ComboBoxSettingsSelect(1);
    QVERIFY(Child<QAbstractButton>(*menu, "GameCount3")->isChecked());
    QVERIFY(Child<QAbstractButton>(*menu, "DiceCount2")->isChecked());
    QCOMPARE(ValueField(*menu, 1)->text(), QStringLiteral("70"));
    // Field 3 shows the standard "25", because the stored "abc" is not taken.
    QCOMPARE(ValueField(*menu, 3)->text(), QStringLiteral("25"));

    // Back on the standard template the page shows the standard rules.
    templates->setCurrentIndex(0);
    // Going back to index 0 brings back one game, three dice and the standard 63.
    menu->ComboBoxSettingsSelect(0);
    QVERIFY(Child<QAbstractButton>(*menu, "GameCount1")->isChecked());
    QVERIFY(Child<QAbstractButton>(*menu, "DiceCount3")->isChecked());
    QCOMPARE(ValueField(*menu, 1)->text(), QStringLiteral("63"));
}

void TestMainWindow::valuesOfAnUnseenPageReadAsShownOnes_data()
{
    QTest::addColumn<bool>("pageSeen");
    QTest::newRow("settings page seen first") << true;
    QTest::newRow("settings page not seen") << false;
}

// The window reads, stores and shows the template's values whether or not
// the settings page was seen; its rows are built once, and an activation
// shows the template's texts in the same fields, judged afresh.
void TestMainWindow::valuesOfAnUnseenPageReadAsShownOnes()
{
    QFETCH(bool, pageSeen);
    TDataFolder data;
    TTavolexSettings rules = LoadRules(data.Path + QStringLiteral("User.ini"));
    // Only keys 8 and 24 are stored, and multi-Quintor is switched off, which hides row 7.
    rules.SetExtOptions(QStringLiteral("8|70,24|120,"));
    rules.SetMultTavolex(false);
    rules.SaveToFile(data.Path + QStringLiteral("User.ini"), QStringLiteral("Settings"));
    auto menu = OpenMenu(data);
    auto *pages = Child<QTabWidget>(*menu, "PageControlMainMenu");
    if (pageSeen)
        pages->setCurrentIndex(1);
    Child<QComboBox>(*menu, "ComboBoxSettings")->setCurrentIndex(1);
    menu->ComboBoxSettingsSelect(1);
    QVERIFY(menu->AllValuesValid());

    // The missing keys are filled from the standard values. "8|70,24|120," becomes
    // "8|70,9|35,14|25,15|30,16|40,17|50,24|120,25|0,".
    QCOMPARE(menu->ExtValues().CollectExtOptions(), QStringLiteral("8|70,9|35,14|25,15|30,16|40,17|50,24|120,25|0,"));
    QCOMPARE(ValueField(*menu, 1)->text(), QStringLiteral("70"));
    // Row 7 is hidden even on a page that has not been shown yet.
    QVERIFY(menu->ExtValues().Row(7)->isHidden());
    pages->setCurrentIndex(1);
    QVERIFY(menu->ExtValues().Row(6)->isVisibleTo(menu.get()));
    QVERIFY(!menu->ExtValues().Row(7)->isVisibleTo(menu.get()));
    QLineEdit *field = ValueField(*menu, 1);
    field->setText(QStringLiteral("abc"));
    // One invalid field makes the whole page invalid.
    QVERIFY(!menu->AllValuesValid());
    menu->FormActivate();
    // Activation reuses the same field object; it does not build a new row. It restores the
    // template's "70" and judges the field valid again.
    QCOMPARE(ValueField(*menu, 1), field);
    QCOMPARE(field->text(), QStringLiteral("70"));
    QVERIFY(menu->AllValuesValid());
}

void TestMainWindow::designSelectionStoresAndRebuildsRows()
{
    TDataFolder data;
    auto menu = OpenMenu(data);
    const QString standardSheet = qApp->styleSheet();
    ValueField(*menu, 1)->setText(QStringLiteral("063"));
    ValueField(*menu, 3)->setText(QStringLiteral("abc"));
    auto *designs = Child<QComboBox>(*menu, "ComboBoxDesign");
    // The combo offers five designs, indexes 0 to 4.
    QCOMPARE(designs->count(), 5);
    designs->setCurrentIndex(3);
    // Design 3 changes the application's style sheet, is stored as "3" in User.ini, and causes
    // Global.ini to be written.
    menu->ComboBoxDesignSelect(3);

    QVERIFY(qApp->styleSheet() != standardSheet);
    QCOMPARE(LoadRules(data.Path + QStringLiteral("User.ini")).DesignName(), QStringLiteral("3"));
    QVERIFY(data.Exists(QStringLiteral("Global.ini")));
    // Rebuilding the rows replaces the typed "063" and "abc" with the template's "63" and "25".
    QCOMPARE(ValueField(*menu, 1)->text(), QStringLiteral("63"));
    QCOMPARE(ValueField(*menu, 3)->text(), QStringLiteral("25"));
    QVERIFY(menu->AllValuesValid());

    menu->FormActivate();
    // After activation, the combo still shows design 3 by its name.
    QCOMPARE(designs->currentText(), QStringLiteral("DarkGlass (internal)"));
    designs->setCurrentIndex(0);
    menu->ComboBoxDesignSelect(0);
    // Design 0 brings back the style sheet that was in use before.
    QCOMPARE(qApp->styleSheet(), standardSheet);
}

void TestMainWindow::designThatIsNoNumberSelectsStandard()
{
    TDataFolder data;
    TTavolexSettings rules = LoadRules(data.Path + QStringLiteral("Quintor.ini"));
    // A design name that is not a number selects index 0.
    rules.SetDesignName(QStringLiteral("Elegant"));
    rules.SaveToFile(data.Path + QStringLiteral("Quintor.ini"), QStringLiteral("Settings"));
    auto menu = OpenMenu(data);
    QCOMPARE(Child<QComboBox>(*menu, "ComboBoxDesign")->currentIndex(), 0);
}

void TestMainWindow::creationShowsTheTemplatesDesignBeforeTheFirstActivation_data()
{
    QTest::addColumn<QString>("designName");
    QTest::addColumn<int>("design");
    // Only 3 and 4 name existing designs. "Elegant", "9" (there are only indexes 0 to 4), and a
    // missing name all select 0.
    QTest::newRow("DarkGlass") << QStringLiteral("3") << 3;
    QTest::newRow("GrayPlastic") << QStringLiteral("4") << 4;
    QTest::newRow("no number") << QStringLiteral("Elegant") << 0;
    QTest::newRow("no such design") << QStringLiteral("9") << 0;
    QTest::newRow("no template yet") << QString() << 0;
}

// The activation applies the template's design; when creation has already
// applied it, the shown window is not restyled as a whole a moment later.
void TestMainWindow::creationShowsTheTemplatesDesignBeforeTheFirstActivation()
{
    QFETCH(QString, designName);
    QFETCH(int, design);
    TDataFolder data;
    // A null name marks the row that leaves Quintor.ini as the data folder has it.
    if (!designName.isNull()) {
        TTavolexSettings rules = LoadRules(data.Path + QStringLiteral("Quintor.ini"));
        rules.SetDesignName(designName);
        rules.SaveToFile(data.Path + QStringLiteral("Quintor.ini"), QStringLiteral("Settings"));
    }
    // Another design in use before, as after an earlier window.
    ApplyProgramDesign(design == 1 ? 2 : 1);
    TFormQuintorMenu menu(data.Path);
    // The application property records the design applied while the window was being constructed.
    QCOMPARE(qApp->property("QuintorDesign").toInt(), design);
    const QString created = qApp->styleSheet();

    menu.FormActivate();
    QCOMPARE(Child<QComboBox>(menu, "ComboBoxDesign")->currentIndex(), design);
    // The style sheet is the same as after construction, so activation did not apply the design a
    // second time.
    QCOMPARE(qApp->styleSheet(), created);
}

// The first frame is drawn before the first activation; the head is complete
// in it. The caption follows with the activation, which scripts wait for.
void TestMainWindow::headShowsItsTitleFromTheFirstFrame()
{
    TDataFolder data;
    TFormQuintorMenu menu(data.Path);
    auto *head = Child<QLabel>(menu, "LabelHead");
    // The head text ends in two blanks and is set at construction, while the window title stays
    // empty until activation.
    QCOMPARE(head->text(), QStringLiteral("Quintor  "));
    QVERIFY(menu.windowTitle().isEmpty());
    menu.FormActivate();
    QCOMPARE(head->text(), QStringLiteral("Quintor  "));
    QCOMPARE(menu.windowTitle(), QStringLiteral("Quintor Hauptmenü"));
}

void TestMainWindow::infoPageIsFilledOnceAndFollowsSplashSetting()
{
    // The splash is switched on, so the splash is answered before the window opens.
    TDataFolder data(true);
    AnswerNext<TFormQuintorSplash>([](TFormQuintorSplash *splash) { splash->LabelFullnameClick(); });
    auto menu = OpenMenu(data);
    auto *memo = Child<QTextEdit>(*menu, "MemoInfo");
    const QString text = memo->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("\nQuintor (%1) \nFrei konfigurierbarer\nTavolex - Clone\n").arg(QuintorVersion)));
    // No '%' left means that every placeholder in the info text was filled.
    QVERIFY(!text.contains(QLatin1Char('%')));
    QVERIFY(text.contains(QStringLiteral("GNU General Public License, Version 3 oder später")));
    QVERIFY(Child<QCheckBox>(*menu, "CheckBoxShowSplash")->isChecked());

    TMainApplication global;
    global.SetShowSplash(false);
    // The splash setting is changed in Global.ini behind the window.
    global.SaveToFile(data.Path + QStringLiteral("Global.ini"));
    menu->FormActivate();
    // Activation leaves the info text exactly as it was, but the checkbox follows the new setting.
    QCOMPARE(memo->toPlainText(), text);
    QVERIFY(!Child<QCheckBox>(*menu, "CheckBoxShowSplash")->isChecked());
}

void TestMainWindow::printSheetOpensSelectedPicture()
{
    TDataFolder data;
    auto menu = OpenMenu(data);
    // Records the files the program asks to open, so the tests can see them.
    TOpenedFiles opened;
    auto *sheets = Child<QComboBox>(*menu, "ComboBoxBlock");
    auto *button = Child<QAbstractButton>(*menu, "BitBtnCreateSheet");
    // Index 1 belongs to Druckvorlage1.jpg, which is created below.
    sheets->setCurrentIndex(1);
    button->click();
    QVERIFY2(opened.Files.isEmpty(), "no sheet folder beside the program: nothing opens");

    // The sheet folder is found whatever the letter case of its name.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/BIN");
    QVERIFY(QDir().mkpath(folder));
    // The scope guard removes the folder even when a check fails, so no later run finds it.
    const auto cleanup = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
    QFile sheet(folder + QStringLiteral("/Druckvorlage1.jpg"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.close();
    button->click();
    // Exactly the one file is opened, with the path that was created.
    QCOMPARE(opened.Files, QStringList{sheet.fileName()});
    sheets->setCurrentIndex(2);
    button->click();
    // Index 2 has no file in the folder, so nothing more is opened.
    QCOMPARE(opened.Files.size(), 1);
}

void TestMainWindow::f1OpensHelpPageOfCurrentContext()
{
    TDataFolder data;
    const QString help = data.Path + QStringLiteral("help");
    QDir().mkpath(help);
    // Only the index and page 20200 exist, so any other context falls back to the index.
    for (const char *page : {"index.html", "20200.html"}) {
        QFile file(help + QLatin1Char('/') + QLatin1String(page));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>Hilfe</body></html>");
    }
    SetHelpFolder(help);
    // Clears the help folder on every way out of the test.
    const auto cleanup = qScopeGuard([] { SetHelpFolder(QString()); });
    // The F1 key is installed on the application, so a press reaches the help from any window.
    InstallHelpKey(qApp);
    auto menu = OpenMenu(data);
    QVERIFY(Child<QStatusBar>(*menu, "StatusBarMain")->findChildren<QLabel *>().last()->text()
                == QStringLiteral("F1 Hilfe      "));

    // The settings page has the help context 20200, which has its own page.
    menu->findChild<QTabWidget *>()->setCurrentIndex(1);
    QTest::keyClick(menu.get(), Qt::Key_F1);
    QVERIFY(HelpViewer());
    QCOMPARE(HelpViewer()->source().fileName(), QStringLiteral("20200.html"));

    // A context without its own page shows the index.
    QTest::mouseMove(Child<QWidget>(*menu, "SpeedButtonNewPlayer"));
    QEvent move(QEvent::Enter);
    QCoreApplication::sendEvent(Child<QWidget>(*menu, "SpeedButtonNewPlayer"), &move);
    // Hovering the new-player button changes the context to 30100, which has no page.
    QCOMPARE(FormHelpContext(menu.get()), 30100);
    QTest::keyClick(menu.get(), Qt::Key_F1);
    QCOMPARE(HelpViewer()->source().fileName(), QStringLiteral("index.html"));
    // Closes the viewer so that it does not stay open into later tests.
    HelpViewer()->window()->close();
}

namespace {

// Help pages for `contexts` and an index in a folder of `data`, set as the
// program's help until the returned guard ends.
auto InstallHelpPages(const TDataFolder &data, const QStringList &contexts)
{
    const QString help = data.Path + QStringLiteral("help");
    QDir().mkpath(help);
    // Writes "<context>.html" for each given context and "index.html". A page that cannot be
    // opened is skipped.
    for (const QString &page : contexts + QStringList{QStringLiteral("index")}) {
        QFile file(help + QLatin1Char('/') + page + QStringLiteral(".html"));
        if (file.open(QIODevice::WriteOnly))
            file.write("<html><body>Hilfe</body></html>");
    }
    SetHelpFolder(help);
    InstallHelpKey(qApp);
    // The guard must be kept in a named variable. It deletes the viewer's window, so none is left
    // over, and then clears the help folder.
    return qScopeGuard([] {
        if (HelpViewer())
            delete HelpViewer()->window();
        SetHelpFolder(QString());
    });
}

// A key as the window system delivers it: a window blocked by a modal one never sees it.
void Press(QWidget *window, Qt::Key key)
{
    // QWidget's keyClick overload sends the event straight to the widget; only the QWindow
    // overload is subject to a modal window blocking the target.
    QTest::keyClick(window->windowHandle(), key);
}

bool ViewerShown()
{
    // False when there is no viewer yet as well as when its window is hidden.
    return HelpViewer() && HelpViewer()->window()->isVisible();
}

}  // namespace

void TestMainWindow::f1InAModalWindowGivesAUsableViewer()
{
    TDataFolder data;
    const auto help = InstallHelpPages(data, {QStringLiteral("30300")});
    TPlayer profile;
    profile.SetName(QStringLiteral("Anna"));
    // The dialog is built from an in-memory profile, and its target file Player1.qtp does not
    // exist.
    TFormQuintorMenu_EditPlayer dialog(profile, data.Path, data.Path + QStringLiteral("Player1.qtp"));
    QString page;
    bool shown = false;
    bool closedByItsKey = false;
    bool dialogStillOpen = false;
    // The answer runs inside the dialog's modal loop, so F1 is pressed while the dialog blocks
    // other windows.
    AnswerNext<TFormQuintorMenu_EditPlayer>([&](TFormQuintorMenu_EditPlayer *open) {
        Press(open, Qt::Key_F1);
        shown = ViewerShown();
        page = HelpViewer() ? HelpViewer()->source().fileName() : QString();
        // Escape is sent only to a viewer that exists, so a missing viewer is reported by `shown`
        // instead of crashing.
        if (shown)
            Press(HelpViewer()->window(), Qt::Key_Escape);
        closedByItsKey = !ViewerShown();
        // Escape closed only the viewer: the dialog is still open.
        dialogStillOpen = open->isVisible();
        // reject() ends exec() below.
        open->reject();
    });
    dialog.exec();
    QVERIFY(shown);
    QCOMPARE(page, QStringLiteral("30300.html"));
    QVERIFY(closedByItsKey);
    QVERIFY(dialogStillOpen);
}

void TestMainWindow::viewerOutlivesThePromptItWasOpenedFrom()
{
    TDataFolder data;
    const auto help = InstallHelpPages(data, {QStringLiteral("41020")});
    // Modal via exec(); its answer opens the prompt over it.
    QDialog game;  // a modal window with a prompt over it, as the game window
    bool shownAfterPrompt = false;
    bool closedByItsKey = false;
    AnswerNext<QDialog>([&](QDialog *) {
        // Parented to the game dialog and deleted by hand before the viewer is checked.
        auto *prompt = new TFormQuintorGameWaitForNextPlayer(&game);
        SetFormHelpContext(prompt, 41020);
        AnswerNext<TFormQuintorGameWaitForNextPlayer>([](TFormQuintorGameWaitForNextPlayer *open) {
            Press(open, Qt::Key_F1);
            // The No button ends the prompt's exec() right after F1 was pressed.
            open->ButtonNo()->click();
        });
        prompt->exec();
        delete prompt;
        // The prompt has been deleted at this point, but its page must still be shown.
        shownAfterPrompt = ViewerShown() && HelpViewer()->source().fileName() == QStringLiteral("41020.html");
        if (shownAfterPrompt)
            Press(HelpViewer()->window(), Qt::Key_Escape);
        closedByItsKey = !ViewerShown();
        // Ends game.exec() once the results are recorded.
        game.reject();
    });
    game.exec();
    QVERIFY(shownAfterPrompt);
    QVERIFY(closedByItsKey);
}

void TestMainWindow::f1WithoutHelpSaysItIsNotInstalled()
{
    TDataFolder data;
    // A folder that was never created.
    const QString missing = data.Path + QStringLiteral("Quintor.help");
    SetHelpFolder(missing);
    const auto cleanup = qScopeGuard([] { SetHelpFolder(QString()); });
    InstallHelpKey(qApp);
    auto menu = OpenMenu(data);
    // The window is shown so that the F1 press has a window to act on.
    menu->show();
    QString text;
    AnswerNext<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        box->accept();
    });
    QTest::keyClick(menu.get(), Qt::Key_F1);
    // The message names the missing folder.
    QCOMPARE(text, QStringLiteral("Die Hilfe ist nicht installiert: der Ordner %1 fehlt.\n\n"
                                  "Installieren Sie Quintor neu, um die Hilfe zu erhalten.").arg(missing));
    // When help is missing, no viewer is created.
    QVERIFY(!HelpViewer());
}

// Creates the application object that the windows need and runs every test slot in the order
// declared.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

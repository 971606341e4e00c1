// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mainwindow/MenuFixture.h"
#include "support/GameFolder.h"

#include "dialogs/uFormQuintorGameWaitForNextPlayer.h"
#include "dialogs/uFormQuintorMenu_EditPlayer.h"
#include "dialogs/uFormQuintorSplash.h"
#include "dialogs/uFormQuintorTempSettings.h"
#include "dialogs/uFormQuintorWait.h"
#include "gamewindow/uFormQuintorGameMain.h"
#include "statistics/uFormQuintorStatistics.h"
#include "windowkit/uFormCaption.h"

#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

// Every window of the program with what it needs to open: a data folder with
// two players, game folders of one and four columns. AddRows adds a data row
// per window (and per page of the main window) with the columns "open" and
// "page" (-1 for windows without pages). Needs QUINTOR_PROGRAM_DIR and
// QUINTOR_HELP_DIR.
using TOpen = std::function<std::unique_ptr<QWidget>()>;
// Registering TOpen as a metatype lets QTest data columns hold it, which QTest::addColumn<TOpen>
// and QFETCH need.
Q_DECLARE_METATYPE(TOpen)

struct TEveryWindow {
    TDataFolder Data;
    // Game1 and Game4 are game folders of one and four columns, so the game window is opened in
    // both layouts.
    TGameFolder Game1{1};
    TGameFolder Game4{4};
    // Anna's profile path as AddPlayer returns it; the edit-player and player-statistics rows open
    // with it.
    QString Profile;
    // Filled anew from Profile each time the edit-player row opens, then handed to the form.
    TPlayer Player;

    TEveryWindow()
    {
        Profile = Data.AddPlayer(QStringLiteral("Anna"), true);
        // Bert is added so that the data folder holds two players; his profile path is not kept.
        Data.AddPlayer(QStringLiteral("Bert"), true);
    }

    // Call from a test's _data function. Most rows' lambdas capture this, so the TEveryWindow must
    // outlive the test function that runs the rows, for instance as a member of the test class.
    void AddRows()
    {
        QTest::addColumn<TOpen>("open");
        QTest::addColumn<int>("page");
        // Four rows open a fresh main window from Data, one per tab; Open later selects the tab by
        // "page", so page 2 shows the third tab.
        for (int page = 0; page < 4; ++page)
            QTest::newRow(qPrintable(QStringLiteral("main window, page %1").arg(page)))
                << TOpen([this]() -> std::unique_ptr<QWidget> { return OpenMenu(Data); }) << page;
        QTest::newRow("game, one column") << TOpen([this]() -> std::unique_ptr<QWidget> {
            // The game window gets no parent, the game folder's path and the program folder from
            // QUINTOR_PROGRAM_DIR.
            return std::make_unique<TFormQuintorGameMain>(nullptr, Game1.Path, QStringLiteral(QUINTOR_PROGRAM_DIR));
        }) << -1;
        QTest::newRow("game, four columns") << TOpen([this]() -> std::unique_ptr<QWidget> {
            return std::make_unique<TFormQuintorGameMain>(nullptr, Game4.Path, QStringLiteral(QUINTOR_PROGRAM_DIR));
        }) << -1;
        QTest::newRow("edit player") << TOpen([this]() -> std::unique_ptr<QWidget> {
            QString tampered;
            // The second argument's result is not looked at; only the player loaded from Profile
            // is used.
            Player.LoadFromFile(Profile, tampered);
            return std::make_unique<TFormQuintorMenu_EditPlayer>(Player, Data.Path, Profile);
        }) << -1;
        QTest::newRow("statistics of a player") << TOpen([this]() -> std::unique_ptr<QWidget> {
            // Profile and name given: the statistics of that one player; the next row passes empty
            // strings for all of them.
            return std::make_unique<TFormQuintorStatistics>(Data.Path, Profile, QStringLiteral("Anna"), QString());
        }) << -1;
        QTest::newRow("statistics of all players") << TOpen([this]() -> std::unique_ptr<QWidget> {
            return std::make_unique<TFormQuintorStatistics>(Data.Path, QString(), QString(), QString());
        }) << -1;
        QTest::newRow("splash") << TOpen([]() -> std::unique_ptr<QWidget> { return std::make_unique<TFormQuintorSplash>(); })
                                << -1;
        QTest::newRow("wait") << TOpen([]() -> std::unique_ptr<QWidget> { return std::make_unique<TFormQuintorWait>(nullptr); })
                              << -1;
        QTest::newRow("question") << TOpen([]() -> std::unique_ptr<QWidget> {
            return std::make_unique<TFormQuintorGameWaitForNextPlayer>(nullptr);
        }) << -1;
        QTest::newRow("value table") << TOpen([]() -> std::unique_ptr<QWidget> {
            return std::make_unique<TFormQuintorTempSettings>(nullptr);
        }) << -1;
        QTest::newRow("help") << TOpen([]() -> std::unique_ptr<QWidget> {
            SetHelpFolder(QStringLiteral(QUINTOR_HELP_DIR));
            ShowHelpTopic(40100);
            // The help viewer's top-level window is wrapped in the unique_ptr, so the test deletes
            // it when it is done, like every other row's window.
            return std::unique_ptr<QWidget>(HelpViewer()->window());
        }) << -1;
    }

    // Opens the row's window, shown, on its page.
    static std::unique_ptr<QWidget> Open(const TOpen &open, int page)
    {
        std::unique_ptr<QWidget> window = open();
        window->show();
        // A window that is never exposed only logs a warning; the test still goes on with it.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        // Pages of 0 and up come only from the main-window rows, whose window must have a
        // QTabWidget named PageControlMainMenu; with -1 the tab lookup is skipped.
        if (page >= 0)
            window->findChild<QTabWidget *>(QStringLiteral("PageControlMainMenu"))->setCurrentIndex(page);
        return window;
    }
};

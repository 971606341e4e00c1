// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uFormQuintorGameMain.h"
#include "mainwindow/uFormQuintorMenu.h"
#include "windowkit/uFontWarmup.h"
#include "windowkit/uFormCaption.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {
int TerminateSockets[2] = {-1, -1};

void OnTerminate(int)
{
    // Only what a signal handler may do: the event loop takes it from here.
    const char byte = 1;
    (void)!::write(TerminateSockets[0], &byte, 1);
}

// SIGTERM (logout, shutdown) ends the program without questions, after a
// game at its ceremony is recorded and one in progress saved.
void HandleTerminate(QApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, TerminateSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(TerminateSockets[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        char byte = 0;
        (void)!::read(TerminateSockets[1], &byte, 1);
        notifier->setEnabled(false);
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *game = qobject_cast<TFormQuintorGameMain *>(widget))
                game->Terminate();
        // Ended by the signal, as without this handler: the session sees why.
        ::signal(SIGTERM, SIG_DFL);
        ::raise(SIGTERM);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}
}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintor"));
    // Wayland desktops match the window to its menu entry and icon by this id.
    QApplication::setDesktopFileName(QStringLiteral("de.quintor.Quintor"));

    // The font list is filled on a thread of its own while the window is built.
    const QString family = QStringLiteral("Comic Sans MS");
    const TFontWarmup fonts(family);

    // The program speaks German, including Qt's own buttons and dialogs.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QFont font(family);
    font.setPixelSize(11);
    QApplication::setFont(font);
    InstallHelpKey(&app);
    HandleTerminate(app);

    TFormQuintorMenu window;
    QObject::connect(&window, &TFormQuintorMenu::QuitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    // Without a window manager (kiosk sessions) nobody activates it.
    window.activateWindow();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/uFormQuintorMenu.h"
#include "windowkit/uFontWarmup.h"
#include "windowkit/uFormCaption.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

    TFormQuintorMenu window;
    QObject::connect(&window, &TFormQuintorMenu::QuitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    // Without a window manager (kiosk sessions) nobody activates it.
    window.activateWindow();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QObject;
class QTextBrowser;
class QWidget;

// Caption "Quintor " + text, and the head as SetHeadCaption sets it.
void SetFormCaption(QWidget *window, const QString &text);
// The head label "LabelHead" only: "Quintor  " when it carries a shadow, text
// + two blanks when it is plain; a head whose text changes is redrawn at once.
void SetHeadCaption(QWidget *window, const QString &text);

// The help topic F1 opens while `window` is active; set on a control, the
// topic of that control.
void SetFormHelpContext(QWidget *window, int context);
[[nodiscard]] int FormHelpContext(const QWidget *window);
// The topic F1 opens when pressed on `focus`: that of the control under the
// pointer, else of `focus`, else of a parent in the same window that has one,
// else the window's.
[[nodiscard]] int HelpContextAt(const QWidget *focus);

// The folder of the help pages "<context>.html"; help exists while it exists.
[[nodiscard]] QString HelpFolder();
void SetHelpFolder(const QString &folder);
[[nodiscard]] bool HelpAvailable();

// Shows the page of `context` (index.html when that page is missing) in the
// one help viewer of the program, usable also when `from` (the window asking)
// is modal or belongs to a modal window. Without help pages a message owned
// by `from` says that the help is not installed.
void ShowHelpTopic(int context, QWidget *from = nullptr);
// The viewer shown last, or null when none was opened yet.
[[nodiscard]] QTextBrowser *HelpViewer();

// Makes F1 open the help topic of HelpContextAt, in every window.
void InstallHelpKey(QObject *application);

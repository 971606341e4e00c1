// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/uMissingFiles.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The text above the list: how many files, what the game does without them,
// how to get them back.
QString MissingProgramFilesText(const QStringList &consequences, qsizetype fileCount)
{
    // A count of exactly 1 takes the singular sentence; any other count, 0 included, takes the
    // plural one with the number filled in, so 3 files read "3 Dateien …".
    QString text = fileCount == 1
                       ? QStringLiteral("Eine Datei von Quintor fehlt oder ist beschädigt (unten genannt).")
                       : QStringLiteral("%1 Dateien von Quintor fehlen oder sind beschädigt (unten aufgelistet).")
                             .arg(fileCount);
    // Each consequence gets a line of its own below the count, in the order given; an empty list
    // adds nothing before the closing advice.
    for (const QString &line : consequences)
        text += QLatin1Char('\n') + line;
    text += QStringLiteral("\n\nBitte installieren Sie Quintor neu, damit die Dateien wiederhergestellt werden.");
    return text;
}

}  // namespace

void ShowMissingProgramFiles(QWidget *parent, const QStringList &consequences, const QStringList &files)
{
    // The dialog lives on the stack and every widget below is created with it as parent, so all of
    // them go when the function returns after exec.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FormQuintorMissingFiles"));
    dialog.setWindowTitle(QStringLiteral("Quintor"));
    dialog.resize(560, 360);
    auto *layout = new QVBoxLayout(&dialog);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(&dialog);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    head->addWidget(icon);
    // Plain text format shows paths and sentences literally, even with angle brackets in them;
    // word wrap keeps long sentences inside the dialog's width.
    auto *text = new QLabel(MissingProgramFilesText(consequences, files.size()), &dialog);
    text->setObjectName(QStringLiteral("LabelMessage"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    head->addWidget(text, 1);
    layout->addLayout(head);
    // One path per line without wrapping, so a long path scrolls sideways instead of breaking;
    // read only, the player can still select and copy it.
    auto *list = new QPlainTextEdit(files.join(QLatin1Char('\n')), &dialog);
    list->setObjectName(QStringLiteral("MemoFiles"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(list, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    // exec blocks until the player closes the dialog with Ok or the window's close.
    dialog.exec();
}

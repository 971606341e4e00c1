// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzGui.h"
#include "FuzzSupport.h"

#include "windowkit/uLazyIcon.h"

#include <QPixmap>

// Any bytes as the picture files of an icon, read as the windows read them:
// by the name's format first, by content after. An icon never draws larger
// than asked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    for (const char *name : {"knopf.png", "knopf.ico", "knopf.jpg"}) {
        const QString path = Fuzz::WriteInput(QString::fromLatin1(name), bytes);
        const QPixmap picture = LazyFileIcon(path).pixmap(QSize(32, 32));
        FUZZ_CHECK(picture.isNull() || (picture.width() <= 32 && picture.height() <= 32));
    }
    Fuzz::WriteInput(QStringLiteral("groesse16.png"), bytes);
    Fuzz::WriteInput(QStringLiteral("groesse32.png"), bytes);
    const QIcon sized = LazyFileIcon({16, 32}, Fuzz::Folder() + QStringLiteral("groesse%1.png"));
    for (const int side : {16, 24, 32, 48}) {
        const QPixmap picture = sized.pixmap(QSize(side, side));
        FUZZ_CHECK(picture.isNull() || (picture.width() <= side && picture.height() <= side));
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzGui.h"
#include "FuzzSupport.h"

#include "media/uDesigns.h"

// Any bytes as every picture of one dice set, loaded as the game window
// loads its dice: with the header check of cut bitmaps before decoding.
// The set is either whole or named in the problems, never half drawn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A folder of its own for each input: the pictures are cached by name,
    // size and time.
    static int run = 0;
    const QString folder = QStringLiteral("dice%1/").arg(++run);
    QDir(Fuzz::Folder()).mkpath(folder);
    const QByteArray bytes = Fuzz::Bytes(data, size);
    for (int slot = 0; slot < 24; ++slot)
        Fuzz::WriteInput(folder + QStringLiteral("w%1%2.bmp").arg(slot / 4 + 1).arg(slot % 4), bytes);
    TDesigns designs;
    designs.LoadDiceImages(Fuzz::Folder() + folder);
    const TPictureList &set = designs.DiceSet(0);
    const bool named = designs.DiceProblems().contains(Fuzz::Folder() + folder + QStringLiteral("w10.bmp"));
    FUZZ_CHECK(designs.DiceSetComplete(0) != named);
    for (int slot = 0; !named && slot < set.Count(); ++slot) {
        const QImage *picture = set.Picture(slot);
        FUZZ_CHECK(picture && picture->width() <= 16384 && picture->height() <= 16384);
    }
    QDir(Fuzz::Folder() + folder).removeRecursively();
    return 0;
}

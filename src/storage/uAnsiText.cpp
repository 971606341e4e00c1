// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uAnsiText.h"

#include <algorithm>
#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
// undefined map to the control characters of the same number, as Windows
// does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a UTF-16 unit, or -1 when Windows-1252 has none.
int AnsiByte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    const auto *found = std::find(HighControlBlock.begin(), HighControlBlock.end(), unit);
    if (found == HighControlBlock.end())
        return -1;
    return 0x80 + static_cast<int>(found - HighControlBlock.begin());
}

}  // namespace

QByteArray ToAnsi(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one "?", not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const int byte = AnsiByte(c.unicode());
        bytes.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

QString FromAnsi(QByteArrayView bytes)
{
    // Outside 0x80..0x9F the code page is Latin-1; large files are mostly that.
    const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char raw) {
        const auto byte = static_cast<unsigned char>(raw);
        return byte >= 0x80 && byte < 0xA0;
    });
    if (latin1)
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    for (const char raw : bytes) {
        const auto byte = static_cast<unsigned char>(raw);
        const bool high = byte >= 0x80 && byte < 0xA0;
        text.append(QChar(high ? HighControlBlock[static_cast<std::size_t>(byte - 0x80)] : char16_t(byte)));
    }
    return text;
}

bool IsAnsiRepresentable(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return AnsiByte(c.unicode()) >= 0; });
}

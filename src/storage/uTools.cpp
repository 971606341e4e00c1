// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uTools.h"

#include "storage/uAnsiText.h"
#include "storage/uIniFile.h"
#include "storage/uWholeFile.h"
#include "storage/uWriteError.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTime>

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0;
}

std::uint16_t NextKey(std::uint16_t key, unsigned char scrambled)
{
    // Unsigned all through: the product exceeds int.
    const std::uint32_t sum = static_cast<std::uint32_t>(key) + scrambled;
    return static_cast<std::uint16_t>(sum * KeyMultiplier + KeyIncrement);
}

// Minutes since midnight of "hh:mm"; 0 for anything else.
int ClockMinutes(const QString &text)
{
    const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

QString ProgramBaseName()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Quintor") : name;
}

}  // namespace

QByteArray XorEncode(const QByteArray &text, std::uint16_t start)
{
    QByteArray result(text.size(), '\0');
    std::uint16_t key = start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ (key >> 8));
        result[i] = static_cast<char>(c);
        key = NextKey(key, c);
    }
    return result;
}

QByteArray XorDecode(const QByteArray &text, std::uint16_t start)
{
    QByteArray result(text.size(), '\0');
    std::uint16_t key = start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        result[i] = static_cast<char>(c ^ (key >> 8));
        key = NextKey(key, c);
    }
    return result;
}

QByteArray SextetEncode(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size() / 3 * 4 + 3);
    for (qsizetype i = 0; i < text.size(); i += 3) {
        const qsizetype groupSize = std::min<qsizetype>(3, text.size() - i);
        std::uint32_t v = 0;
        for (qsizetype j = 0; j < groupSize; ++j)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + j])) << (8 * j);
        for (qsizetype j = 0; j <= groupSize; ++j)
            result.append(Alphabet[(v >> (6 * j)) & 63]);
    }
    return result;
}

QByteArray SextetDecode(const QByteArray &value)
{
    QByteArray result;
    result.reserve(value.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < value.size(); i += 4) {
        const qsizetype groupSize = std::min<qsizetype>(4, value.size() - i);
        std::uint32_t v = 0;
        for (qsizetype j = 0; j < groupSize; ++j)
            v |= static_cast<std::uint32_t>(SextetValue(value[i + j])) << (6 * j);
        for (qsizetype j = 0; j + 1 < groupSize; ++j)
            result.append(static_cast<char>((v >> (8 * j)) & 255));
    }
    return result;
}

QByteArray EncodeKey(const QByteArray &text)
{
    return SextetEncode(XorEncode(text, KeyStartKey));
}

QByteArray DecodeKey(const QByteArray &value)
{
    return XorDecode(SextetDecode(value), KeyStartKey);
}

bool IsValidKeyEncoding(const QByteArray &value)
{
    return value.size() % 4 != 1;
}

namespace {
QByteArray SignatureOf(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines) {
        if (!line.contains("Key"))
            text.append(line);
    }
    return text;
}
}  // namespace

QByteArray SignatureText(const QString &fileName)
{
    QFile file(fileName);
    if (!OpenForReading(file))
        return {};
    return SignatureOf(TIniFile::SplitLines(file.readAll()));
}

QByteArray SignatureText(const TIniFile &ini)
{
    return SignatureOf(ini.RawLines());
}

bool VerifyKey(const TIniFile &ini, const QString &section)
{
    const QByteArray key = ToAnsi(ini.ReadString(section, QStringLiteral("Key"), QString()));
    if (!IsValidKeyEncoding(key))
        return false;
    return DecodeKey(key) == SignatureText(ini);
}

bool VerifyKey(const QString &fileName, const QString &section)
{
    return VerifyKey(TIniFile(fileName), section);
}

void WriteKey(TIniFile &ini, const QString &section)
{
    // The Key line goes in first, in its final spelling: a hand-written "KEy"
    // line would otherwise be signed and then renamed, and a section header
    // the write adds must be there before the signature is taken.
    ini.BeginUpdate();
    ini.WriteString(section, QStringLiteral("Key"), QString());
    ini.WriteString(section, QStringLiteral("Key"), FromAnsi(EncodeKey(SignatureText(ini))));
    ini.EndUpdate();
}

void WriteKey(const QString &fileName, const QString &section)
{
    TIniFile ini(fileName);
    WriteKey(ini, section);
}

QString GetSpecialFolderPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

QString DataFolder()
{
    return GetSpecialFolderPath() + ProgramBaseName() + QLatin1Char('/');
}

QString GetLocalComputerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

bool EnsureDataFolder(const QString &folder, QString &message)
{
    message.clear();
    const QFileInfo info(folder);
    if (!QDir().mkpath(folder) || !info.isDir()) {
        message = QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (!info.isWritable()) {
        message = EWriteError(QDir::toNativeSeparators(folder)).Message();
        return false;
    }
    return true;
}

bool EnsureDataFolder(QString &message)
{
    return EnsureDataFolder(DataFolder(), message);
}

int CompareTextIgnoringCase(const QString &a, const QString &b)
{
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        // Its set-up is done on first use; done here, before threads that
        // list folders share it, so that none of them does it.
        (void)c.compare(QStringLiteral("a"), QStringLiteral("b"));
        return c;
    }();
    return collator.compare(a, b);
}

bool MatchesWildcard(const QString &name, const QString &pattern)
{
    const auto same = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starAt = -1;  // the last '*' seen, and where its match ends
    qsizetype starEnd = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starAt = p++;
            starEnd = n;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // The last '*' takes one character more.
            p = starAt + 1;
            n = ++starEnd;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

namespace {

// What every name matching `wildcard` ends with: its characters after the
// last '*', where they are plain ASCII without '?'; else nothing.
QByteArray LiteralTail(const QString &wildcard)
{
    const QString tail = wildcard.mid(wildcard.lastIndexOf(QLatin1Char('*')) + 1);
    for (const QChar c : tail)
        if (c.unicode() >= 0x80 || c == QLatin1Char('?'))
            return {};
    return tail.toLatin1();
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the bytes of a file name show that it does not end with `tail`,
// letter case ignored: its last bytes are plain ASCII (each one character)
// and differ. A name ending in other characters is left to the matcher.
bool EndsOtherwise(const char *name, const QByteArray &tail)
{
    const std::size_t length = std::strlen(name);
    const auto count = static_cast<std::size_t>(tail.size());
    if (length < count)
        return true;
    const char *end = name + (length - count);
    bool differs = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(end[i]) >= 0x80)
            return false;
        differs = differs || AsciiLower(end[i]) != AsciiLower(tail[static_cast<qsizetype>(i)]);
    }
    return differs;
}

}  // namespace

QStringList ListFolder(const QString &pattern)
{
    const QFileInfo info(pattern);
    const QString wildcard = info.fileName();
    QStringList names;
    // The system's list of names as it comes, one at a time: QDir keeps a
    // description of every entry until the listing ends. The names of the
    // reports are passed over by their last bytes, without being decoded.
    const QByteArray tail = LiteralTail(wildcard);
    DIR *folder = opendir(QFile::encodeName(info.path()).constData());
    if (!folder)
        return names;
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.' || EndsOtherwise(entry->d_name, tail))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (MatchesWildcard(name, wildcard))
            names.append(name);
    }
    closedir(folder);
    // Names equal but for case can coexist here; keep their order stable.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = CompareTextIgnoringCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString DurationText(const QString &start, const QString &end)
{
    const int s = ClockMinutes(start);
    int e = ClockMinutes(end);
    if (s > e)
        e += 1440;
    const int d = e - s;
    const int h = d / 60;
    const int m = d % 60;
    QString text;
    if (h == 0 && m == 0)
        text = QStringLiteral("< 1 Minute");
    else if (h == 0 && m == 1)
        text = QStringLiteral("%1_Minute").arg(m);
    else if (h == 0)
        text = QStringLiteral("%1_Minuten").arg(m);
    else
        text = QStringLiteral("%1_Stunde(n)_%2_Minute(n)").arg(h).arg(m);
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TIniFile;

// Signature codec; texts are the bytes as stored on disk (Windows-1252).
inline constexpr std::uint16_t KeyStartKey = 8349;
inline constexpr std::uint16_t KeyMultiplier = 52845;
inline constexpr std::uint16_t KeyIncrement = 22719;

[[nodiscard]] QByteArray XorEncode(const QByteArray &text, std::uint16_t start);
[[nodiscard]] QByteArray XorDecode(const QByteArray &text, std::uint16_t start);
[[nodiscard]] QByteArray SextetEncode(const QByteArray &text);
[[nodiscard]] QByteArray SextetDecode(const QByteArray &value);
[[nodiscard]] QByteArray EncodeKey(const QByteArray &text);
[[nodiscard]] QByteArray DecodeKey(const QByteArray &value);
// A value whose last group is one character is no encoding.
[[nodiscard]] bool IsValidKeyEncoding(const QByteArray &value);

// Concatenation of the file's lines that do not contain "Key" (case counts).
[[nodiscard]] QByteArray SignatureText(const QString &fileName);
[[nodiscard]] bool VerifyKey(const QString &fileName, const QString &section);
// Throws EWriteError.
void WriteKey(const QString &fileName, const QString &section);
// The same on a file already read, saving a second read or write; WriteKey
// follows the batch state of `ini`.
[[nodiscard]] QByteArray SignatureText(const TIniFile &ini);
[[nodiscard]] bool VerifyKey(const TIniFile &ini, const QString &section);
void WriteKey(TIniFile &ini, const QString &section);

// The user's documents folder (XDG documents, else home), with a trailing "/".
[[nodiscard]] QString GetSpecialFolderPath();
// Documents folder + program base name + "/".
[[nodiscard]] QString DataFolder();
[[nodiscard]] QString GetLocalComputerName();
// Creates `folder` with its missing parents. False when that fails or the
// result is no writable folder; `message` then holds the German text to show.
[[nodiscard]] bool EnsureDataFolder(const QString &folder, QString &message);
[[nodiscard]] bool EnsureDataFolder(QString &message);
// True when `name` matches `pattern` as the shell's wildcards do ('*' any
// run of characters, '?' any one), letter case ignored. A hand-written
// matcher: Qt's wildcards are converted to a regular expression and compiled
// for each listing (QtCore links its engine in any case), and the data
// folder's listing matches the name of every game's report.
[[nodiscard]] bool MatchesWildcard(const QString &name, const QString &pattern);
// Names (without folder) matching a pattern such as "/path/*.qtp", letter case
// ignored, dot names skipped, sorted by locale collation ignoring case. Only
// the names are read, nothing of the files: the data folder holds the reports
// of all games, tens of thousands after years of play, beside a few profiles.
[[nodiscard]] QStringList ListFolder(const QString &pattern);
// Locale collation ignoring case, as ListFolder and the name sort use it.
[[nodiscard]] int CompareTextIgnoringCase(const QString &a, const QString &b);

// German duration between two clock times "hh:mm".
[[nodiscard]] QString DurationText(const QString &start, const QString &end);


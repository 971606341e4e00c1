// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text <-> Windows-1252 bytes; characters Windows-1252 cannot hold become "?".
[[nodiscard]] QByteArray ToAnsi(const QString &text);
[[nodiscard]] QString FromAnsi(QByteArrayView bytes);
[[nodiscard]] bool IsAnsiRepresentable(const QString &text);

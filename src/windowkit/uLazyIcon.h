// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

#include <initializer_list>

// An icon of one picture file, decoded when it is first drawn or asked for a
// size: an icon made from a file decodes the whole picture at once, which
// for the buttons of pages not yet shown was work of the start. Null when
// the file does not exist.
QIcon LazyFileIcon(const QString &fileName);
// The same for one picture file per size, `pattern` with "%1" for the size.
QIcon LazyFileIcon(std::initializer_list<int> sizes, const QString &pattern);

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>

// A bare file name (no folder, no leading dot, no control character) ending
// in ".html", as a report name must be.
[[nodiscard]] bool IsPlainReportName(const QString &reportName);
// True only for a plain file (no link, no folder) named `reportName`
// directly in `dataFolder` and ending in ".html": a report name read from a
// hand-edited file may point anywhere.
[[nodiscard]] bool IsListableReport(const QString &dataFolder, const QString &reportName);
// The names in `dataFolder` for which IsListableReport holds, read with one
// listing of the folder (for lists of many games).
[[nodiscard]] QSet<QString> ListableReports(const QString &dataFolder);

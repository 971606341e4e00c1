// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "storage/uReportNames.h"

#include <QDir>
#include <QFileInfo>

bool IsPlainReportName(const QString &reportName)
{
    const bool plainName = !reportName.isEmpty() && !reportName.contains(QLatin1Char('/'))
                           && !reportName.contains(QLatin1Char('\\')) && !reportName.startsWith(QLatin1Char('.'))
                           && std::none_of(reportName.begin(), reportName.end(), [](QChar c) { return c.unicode() < ' '; });
    return plainName && reportName.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
}

bool IsListableReport(const QString &dataFolder, const QString &reportName)
{
    if (!IsPlainReportName(reportName))
        return false;
    const QFileInfo report(QDir(dataFolder).filePath(reportName));
    if (report.isSymLink() || !report.isFile())
        return false;
    // The folder itself may be reached through a link; compare real places.
    return report.canonicalPath() == QFileInfo(dataFolder).canonicalFilePath();
}

QSet<QString> ListableReports(const QString &dataFolder)
{
    QSet<QString> reports;
    // Listed entries lie directly in the folder; the filter leaves out links
    // and folders, so only the name itself remains to be checked.
    const QStringList names =
        QDir(dataFolder).entryList({QStringLiteral("*.html")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &name : names) {
        if (IsPlainReportName(name))
            reports.insert(name);
    }
    return reports;
}

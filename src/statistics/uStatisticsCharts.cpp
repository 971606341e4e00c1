// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/uStatisticsCharts.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace {

// The outcome of the one attempt to load the module: the interface on success, otherwise null and
// a German sentence for the view to show.
struct RLoadedCharts {
    const IStatisticsCharts *Charts = nullptr;
    QString Problem;
};

// The path from QUINTOR_CHARTS_MODULE wins when it is set; otherwise quintor_charts.so in the
// program's folder is used.
RLoadedCharts Load()
{
    QString path = qEnvironmentVariable("QUINTOR_CHARTS_MODULE");
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/quintor_charts.so");
    // The module stays loaded while the program runs: the views it made live on.
    QPluginLoader module(path);
    // A null cast covers both a module that failed to load and one that lacks this interface.
    if (const auto *charts = qobject_cast<IStatisticsCharts *>(module.instance()))
        return {charts, QString()};
    return {nullptr, QStringLiteral("Die Diagramme können nicht gezeigt werden: \"%1\" ließ sich nicht laden.\n%2")
                         .arg(path, module.errorString())};
}

}  // namespace

const IStatisticsCharts *LoadStatisticsCharts(QString &problem)
{
    // The static is set on the first call only, so a failed load is never retried and every later
    // call returns the same pointer or problem.
    static const RLoadedCharts loaded = Load();
    problem = loaded.Problem;
    return loaded.Charts;
}

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

class QWidget;

// The statistics view's charts, drawn by a module of their own: Qt Charts
// and the OpenGL libraries under it are loaded when the view first shows a
// chart, not at every start of the program. Only Qt's types cross.

struct RChartColours {
    QColor Panel;
    QColor Border;
    QColor Input;
    QColor Text;
};

struct RChartLine {
    QString Name;
    QColor Colour;
    double Width = 1;
    QList<QPointF> Points;
    bool Markers = false;  // each point drawn as a dot: a single point draws no line
};

// An axis over whole numbers: its range and the values it marks, each
// labelled as the whole number it is.
struct RChartAxis {
    QString Title;
    double Low = 0;
    double High = 1;
    QList<qint64> Marks;
};

struct RLineChart {
    QString Title;
    RChartAxis X;
    RChartAxis Y;
    QList<RChartLine> Lines;
};

struct RBarChart {
    QString Title;
    QString SetName;
    QColor Colour;
    QColor BorderColour;
    QString XTitle;
    QStringList Labels;
    QList<int> Counts;
    RChartAxis Y;
};

// What the module offers; the views it makes are Qt Charts' chart views.
class IStatisticsCharts {
public:
    virtual ~IStatisticsCharts() = default;
    [[nodiscard]] virtual QWidget *NewView(const QString &objectName, QWidget *parent) const = 0;
    virtual void DrawLines(QWidget *view, const RLineChart &chart, const RChartColours &colours,
                           const QFont &font) const = 0;
    virtual void DrawBars(QWidget *view, const RBarChart &chart, const RChartColours &colours,
                          const QFont &font) const = 0;
};

#define IStatisticsCharts_iid "de.quintor.Quintor.StatisticsCharts/1"
Q_DECLARE_INTERFACE(IStatisticsCharts, IStatisticsCharts_iid)

// The module beside the program (or the one QUINTOR_CHARTS_MODULE names,
// for tests and benchmarks), loaded at the first call; null with a German
// `problem` when it cannot be loaded.
const IStatisticsCharts *LoadStatisticsCharts(QString &problem);

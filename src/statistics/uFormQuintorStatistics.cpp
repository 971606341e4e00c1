// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/uFormQuintorStatistics.h"

#include "rules/uTTavolex.h"
#include "statistics/uStatisticsCharts.h"
#include "windowkit/uDesign.h"
#include "windowkit/uFormCaption.h"
#include "windowkit/uScreenFit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>

namespace {

// The first entry of the game type box. Its item data is an empty string, so SelectedGameType
// returns empty for it and no game type filter applies.
const QString AllTypes = QStringLiteral("Alle");
// Marks along the axes: enough to read a value, few enough to stay apart.
constexpr int GameMarks = 12;
// PointMarks sets the marks on the value axis of the line charts. CountMarks sets the marks on the
// count axis of the histogram.
constexpr int PointMarks = 8;
constexpr int CountMarks = 6;

// A German locale, so decimals use a comma.
QLocale German()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

QString Decimal(double value)
{
    // Fixed notation with one place, for example 12.34 becomes "12,3".
    return German().toString(value, 'f', 1);
}

QString Percent(double share)
{
    // Takes a share between 0 and 1, for example 0.375 becomes "37,5 %".
    return Decimal(share * 100.0) + QStringLiteral(" %");
}

// Whole points as they are, points per column with a fraction as a decimal.
QString PointsText(double points)
{
    // The cast drops the ".0" of whole values, so 215.0 shows as "215". 71.5 goes through Decimal
    // and shows as "71,5".
    return std::floor(points) == points ? QString::number(static_cast<qint64>(points)) : Decimal(points);
}

QString PointsUnit(bool perColumn)
{
    // The unit word follows the basis chosen in FillFigures: per column when all game types are
    // shown together.
    return perColumn ? QStringLiteral("Punkte je Spalte") : QStringLiteral("Punkte");
}

QString GameMark(const RGameMark &mark, bool perColumn)
{
    // The column count is named only for per-column figures of a game with more than one column.
    // For example, game 7 with 430 points in 2 columns gives "Spiel 7: 430 Punkte in 2 Spalten".
    const QString game = perColumn && mark.Columns > 1
                             ? QStringLiteral("Spiel %1: %2 Punkte in %3 Spalten").arg(mark.GameNumber).arg(mark.Points).arg(mark.Columns)
                             : QStringLiteral("Spiel %1").arg(mark.GameNumber);
    // Compared is the value that was ranked. For the example above it is 215, giving "215 Punkte
    // je Spalte am <date> (Spiel 7: 430 Punkte in 2 Spalten)".
    return QStringLiteral("%1 %2 am %3 (%4)").arg(PointsText(mark.Compared), PointsUnit(perColumn), mark.DateText, game);
}

QString Games(int count)
{
    // Singular only for exactly one game. A count of 0 reads "0 Spiele".
    return count == 1 ? QStringLiteral("1 Spiel") : QStringLiteral("%1 Spiele").arg(count);
}

// A flat, read-only list with no selection. Columns fit their contents and the last one takes the
// remaining width.
QTreeWidget *NewList(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(headers);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);
    return list;
}

// The item is appended to the list through its constructor. Every column after the first is
// right-aligned, so numbers line up.
void AddRow(QTreeWidget *list, const QStringList &texts)
{
    auto *row = new QTreeWidgetItem(list, texts);
    for (int column = 1; column < texts.size(); ++column)
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// The page is made without a parent and is reparented when it is added as a tab. ChartViewOn
// relies on the zero-margin layout made here.
QWidget *NewChartPage(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

// The chart view of a chart page, made on first use; null, and the page
// saying why, when the charts module cannot be loaded.
QWidget *ChartViewOn(QWidget *page, QWidget *&view, const QString &name)
{
    // The view pointer belongs to the caller, so a second call returns the view it made the first
    // time.
    if (view)
        return view;
    QString problem;
    // On failure the loader gives null and fills problem with the text shown to the user.
    if (const IStatisticsCharts *charts = LoadStatisticsCharts(problem)) {
        view = charts->NewView(name, page);
        page->layout()->addWidget(view);
    } else if (!page->findChild<QLabel *>(QStringLiteral("LabelChartsMissing"))) {
        auto *label = new QLabel(problem, page);
        label->setObjectName(QStringLiteral("LabelChartsMissing"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        page->layout()->addWidget(label);
    }
    // Null when the module could not be loaded, so callers skip drawing.
    return view;
}

// Only reached after ChartViewOn has returned a view, which means the loader has already succeeded
// once.
const IStatisticsCharts &Charts()
{
    QString ignored;
    return *LoadStatisticsCharts(ignored);
}

RChartColours ChartColours(const TDesignColors &colors)
{
    // Maps the design colours, in this order, to the colours the charts module draws with.
    return {colors.Panel, colors.Border, colors.Input, colors.Text};
}

// One value per game, in order, with its moving average: game n lies on
// the mark n, with half a game of room so the first and last dot stay whole;
// the value axis includes 0.
RLineChart SeriesChart(const QList<double> &series, const QString &unit, const TDesignColors &colors)
{
    using Form = TFormQuintorStatistics;
    // The last flag of the value line is set only while the series has at most MarkedGames values.
    RChartLine values{unit, colors.Accent, 1.2, {}, series.size() <= Form::MarkedGames};
    RChartLine averages{QStringLiteral("Gleitender Durchschnitt (%1 Spiele)").arg(Form::MovingAverageGames),
                        colors.Text, 2.6, {}};
    // Read by the same index as the series below, one average per game.
    const QList<double> moving = MovingAverage(series, Form::MovingAverageGames);
    for (qsizetype i = 0; i < series.size(); ++i) {
        // Game i+1 goes on mark i+1, so the first game sits at 1, not 0.
        values.Points.append({static_cast<double>(i + 1), series[i]});
        averages.Points.append({static_cast<double>(i + 1), moving[i]});
    }
    RLineChart chart;
    // At least 1, so an empty series still gets an axis from 0.5 to 1.5. With 30 games the axis
    // runs from 0.5 to 30.5.
    const qint64 games = std::max<qint64>(1, series.size());
    chart.X = {QStringLiteral("Spiele"), 0.5, static_cast<double>(games) + 0.5, AxisScale(1, games, GameMarks).Marks(1, games)};
    // Defaults for an empty series: a value axis from 0 to 1.
    qint64 low = 0;
    qint64 high = 1;
    if (!series.isEmpty()) {
        const auto [lowest, highest] = std::minmax_element(series.cbegin(), series.cend());
        // Floors the lowest value but never goes above 0, so the axis always includes 0. For
        // example, values from -3.2 to 48.7 give low -4 and high 49. Values from 12.4 to 48.7 give
        // low 0 and high 49. High is at least 1, so an all-zero series still has room.
        low = std::min<qint64>(0, static_cast<qint64>(std::floor(*lowest)));
        high = std::max<qint64>(1, static_cast<qint64>(std::ceil(*highest)));
    }
    // AxisScale may widen the range to round marks, so the chart uses y.Low and y.High, not low
    // and high.
    const RAxisScale y = AxisScale(low, high, PointMarks);
    chart.Y = {unit, static_cast<double>(y.Low), static_cast<double>(y.High), y.Marks(y.Low, y.High)};
    chart.Lines = {values, averages};
    return chart;
}

}  // namespace

// An empty profile file means the view covers all players. The lists are filled only after the
// records are loaded. FillGameTypeList reads the player box, so the player list must be filled
// first, and FillFigures needs both boxes.
TFormQuintorStatistics::TFormQuintorStatistics(const QString &dataFolder, const QString &profileFile,
                                               const QString &playerName, const QString &gameType, QWidget *parent)
    : QDialog(parent), m_Records(dataFolder), m_AllPlayers(profileFile.isEmpty())
{
    setObjectName(QStringLiteral("FormQuintorStatistics"));
    FitToScreen(this, QSize(760, 560), QSize(600, 420));
    CreateControls();
    SetFormCaption(this, m_AllPlayers ? QStringLiteral("Statistik aller Spieler")
                                      : QStringLiteral("Statistik von %1").arg(playerName));
    SetFormHelpContext(this, m_AllPlayers ? HelpContextAllPlayers : HelpContextPlayer);
    m_Records.Load();
    // m_Names maps each profile file to its recorded name, which NameOf reads.
    m_Profiles = m_Records.Profiles();
    m_Names.reserve(m_Profiles.size());
    for (const RRecordedProfile &profile : m_Profiles)
        m_Names.insert(profile.ProfileFile, profile.Name);
    FillPlayerList(profileFile, playerName);
    FillGameTypeList(gameType);
    FillFigures();
}

TFormQuintorStatistics::~TFormQuintorStatistics() = default;

void TFormQuintorStatistics::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *playerLabel = new QLabel(QStringLiteral("Spie&ler:"), this);
    m_ComboBoxPlayer = new QComboBox(this);
    m_ComboBoxPlayer->setObjectName(QStringLiteral("ComboBoxPlayer"));
    m_ComboBoxPlayer->setMinimumWidth(200);
    playerLabel->setBuddy(m_ComboBoxPlayer);
    auto *typeLabel = new QLabel(QStringLiteral("Spiel&art:"), this);
    m_ComboBoxGameType = new QComboBox(this);
    m_ComboBoxGameType->setObjectName(QStringLiteral("ComboBoxGameType"));
    m_ComboBoxGameType->setMinimumWidth(169);
    typeLabel->setBuddy(m_ComboBoxGameType);
    top->addWidget(playerLabel);
    top->addWidget(m_ComboBoxPlayer);
    // The gap is added only when the player box is visible.
    if (m_AllPlayers)
        top->addSpacing(16);
    // One player's view names the player in its caption; a list of one
    // entry would only be a greyed-out box.
    playerLabel->setVisible(m_AllPlayers);
    m_ComboBoxPlayer->setVisible(m_AllPlayers);
    top->addWidget(typeLabel);
    top->addWidget(m_ComboBoxGameType);
    top->addStretch(1);
    layout->addLayout(top);
    m_LabelPointsBasis = new QLabel(this);
    m_LabelPointsBasis->setObjectName(QStringLiteral("LabelPointsBasis"));
    m_LabelPointsBasis->setWordWrap(true);
    layout->addWidget(m_LabelPointsBasis);

    // The stack shows either the no-games sentence or the tabs. ShowNoGames and FillFigures switch
    // between them.
    m_PanelPages = new QStackedWidget(this);
    m_PanelPages->setObjectName(QStringLiteral("PanelPages"));
    m_LabelNoGames = new QLabel(m_PanelPages);
    m_LabelNoGames->setObjectName(QStringLiteral("LabelNoGames"));
    m_LabelNoGames->setAlignment(Qt::AlignCenter);
    m_LabelNoGames->setWordWrap(true);
    m_PageControlStatistics = new QTabWidget(m_PanelPages);
    m_PageControlStatistics->setObjectName(QStringLiteral("PageControlStatistics"));
    // Each tab widget is stored at the slot of its TPage value, so FillPage can turn a tab index
    // back into a page kind.
    const auto addPage = [this](TPage page, QWidget *widget, const QString &caption) {
        m_Pages[static_cast<std::size_t>(page)] = widget;
        m_PageControlStatistics->addTab(widget, caption);
    };
    // The comparison tab exists only in the all-players view. Its slot is filled nowhere else.
    if (m_AllPlayers)
        addPage(TPage::Comparison, CreateComparisonPage(), QStringLiteral("S&pielervergleich"));
    addPage(TPage::Overview, CreateOverviewPage(), QStringLiteral("Ü&bersicht"));
    // The chart views are made when their page is first shown.
    addPage(TPage::Points, NewChartPage(QStringLiteral("TabSheetPoints")), QStringLiteral("&Verlauf"));
    addPage(TPage::GivenAway, NewChartPage(QStringLiteral("TabSheetGivenAway")), QStringLiteral("V&erschenkt"));
    addPage(TPage::Histogram, NewChartPage(QStringLiteral("TabSheetHistogram")), QStringLiteral("Ver&teilung"));
    addPage(TPage::HeadToHead, CreateHeadToHeadPage(), QStringLiteral("&Direktvergleich"));
    m_PanelPages->addWidget(m_LabelNoGames);
    m_PanelPages->addWidget(m_PageControlStatistics);
    layout->addWidget(m_PanelPages, 1);

    auto *close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("ButtonClose"));
    close->setDefault(true);
    // Close is the default button and accepts the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    // activated fires only on the user's choice. The setCurrentIndex call in FillGameTypeList
    // therefore does not trigger a fill of its own.
    connect(m_ComboBoxPlayer, &QComboBox::activated, this, &TFormQuintorStatistics::ComboBoxPlayerSelect);
    connect(m_ComboBoxGameType, &QComboBox::activated, this, &TFormQuintorStatistics::ComboBoxGameTypeSelect);
    // Connected after all tabs exist, so adding them fires no fill.
    connect(m_PageControlStatistics, &QTabWidget::currentChanged, this,
            &TFormQuintorStatistics::PageControlStatisticsChange);
}

// The figure list gets three parts of the width, the field list two.
QWidget *TFormQuintorStatistics::CreateOverviewPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetOverview"));
    auto *layout = new QHBoxLayout(page);
    m_ListViewFigures = NewList(QStringLiteral("ListViewFigures"), {QStringLiteral("Kennzahl"), QStringLiteral("Wert")}, page);
    m_ListViewFields = NewList(QStringLiteral("ListViewFields"),
                               {QStringLiteral("Feld"), QStringLiteral("Durchschnitt"), QStringLiteral("Gestrichen")}, page);
    layout->addWidget(m_ListViewFigures, 3);
    layout->addWidget(m_ListViewFields, 2);
    return page;
}

// Starts without headers. FillComparison sets them on each fill, because the unit depends on the
// game type.
QWidget *TFormQuintorStatistics::CreateComparisonPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetComparison"));
    auto *layout = new QVBoxLayout(page);
    m_ListViewPlayers = NewList(QStringLiteral("ListViewPlayers"), {}, page);
    m_ListViewPlayers->header()->setStretchLastSection(false);
    layout->addWidget(m_ListViewPlayers, 1);
    return page;
}

// The sentence above the list is shown by FillHeadToHead only when no row was added.
QWidget *TFormQuintorStatistics::CreateHeadToHeadPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetHeadToHead"));
    auto *layout = new QVBoxLayout(page);
    m_LabelHeadToHeadNone = new QLabel(QStringLiteral("Keine gemeinsamen Spiele mit anderen Spielern aufgezeichnet."), page);
    m_LabelHeadToHeadNone->setObjectName(QStringLiteral("LabelHeadToHeadNone"));
    m_ListViewHeadToHead = NewList(QStringLiteral("ListViewHeadToHead"),
                                   {QStringLiteral("Spieler"), QStringLiteral("Gegner"), QStringLiteral("Gemeinsame Spiele"),
                                    QStringLiteral("Siege Spieler"), QStringLiteral("Siege Gegner"),
                                    QStringLiteral("Unentschieden")},
                                   page);
    m_ListViewHeadToHead->header()->setStretchLastSection(false);
    layout->addWidget(m_LabelHeadToHeadNone);
    layout->addWidget(m_ListViewHeadToHead, 1);
    return page;
}

// In the one-player view the box is hidden and holds a single entry. Its data is the profile file,
// which is what SelectedProfile returns.
void TFormQuintorStatistics::FillPlayerList(const QString &profileFile, const QString &playerName)
{
    if (!m_AllPlayers) {
        // The profile's current name, also when its games carry an older one.
        m_ComboBoxPlayer->addItem(playerName, profileFile);
        return;
    }
    // In the all-players view the first profile is selected at the start. The box is disabled when
    // no profile was recorded.
    for (const RRecordedProfile &profile : m_Profiles)
        m_ComboBoxPlayer->addItem(profile.Name, profile.ProfileFile);
    m_ComboBoxPlayer->setEnabled(!m_Profiles.isEmpty());
}

void TFormQuintorStatistics::FillGameTypeList(const QString &gameType)
{
    m_ComboBoxGameType->addItem(AllTypes, QString());
    // In the one-player view only that player's game types are listed. In the all-players view an
    // empty profile is passed.
    for (const QString &type : m_Records.GameTypes(m_AllPlayers ? QString() : SelectedProfile()))
        m_ComboBoxGameType->addItem(type, type);
    // findData returns -1 when the requested type is not listed, for example a type with no
    // recorded game. std::max then falls back to index 0, "Alle".
    m_ComboBoxGameType->setCurrentIndex(std::max(0, m_ComboBoxGameType->findData(gameType)));
}

QString TFormQuintorStatistics::SelectedProfile() const
{
    return m_ComboBoxPlayer->currentData().toString();
}

QString TFormQuintorStatistics::SelectedGameType() const
{
    return m_ComboBoxGameType->currentData().toString();
}

// The chosen player in the one-player view is named with the name passed to the constructor.
// Everyone else gets their recorded name, and an unknown file is shown as the file itself.
QString TFormQuintorStatistics::NameOf(const QString &profileFile) const
{
    if (!m_AllPlayers && profileFile == SelectedProfile())
        return m_ComboBoxPlayer->currentText();
    return m_Names.value(profileFile, profileFile);
}

// The index is unused: FillFigures reads both boxes itself.
void TFormQuintorStatistics::ComboBoxPlayerSelect(int)
{
    FillFigures();
}

// As for the player box, a change refills everything for the new selection.
void TFormQuintorStatistics::ComboBoxGameTypeSelect(int)
{
    FillFigures();
}

// The sentence has no points basis, so that label is hidden until FillFigures shows figures again.
void TFormQuintorStatistics::ShowNoGames(const QString &sentence)
{
    m_LabelPointsBasis->hide();
    m_LabelNoGames->setText(sentence);
    m_PanelPages->setCurrentWidget(m_LabelNoGames);
}

void TFormQuintorStatistics::FillFigures()
{
    // Nothing recorded at all. The sentence depends only on the mode, not on the selection.
    if (m_Records.Games().isEmpty()) {
        ShowNoGames(m_AllPlayers ? QStringLiteral("Es ist noch kein Spiel aufgezeichnet.")
                                 : QStringLiteral("Für diesen Spieler ist noch kein Spiel aufgezeichnet."));
        return;
    }
    const RPlayerFigures figures = PlayerFigures(m_Records.Games(), SelectedProfile(), SelectedGameType());
    // Games exist, but none for this player and game type.
    if (figures.Played == 0) {
        ShowNoGames(SelectedGameType().isEmpty()
                        ? QStringLiteral("Für diesen Spieler ist noch kein Spiel aufgezeichnet.")
                        : QStringLiteral("Für diesen Spieler ist kein Spiel der Spielart %1 aufgezeichnet.")
                              .arg(SelectedGameType()));
        return;
    }
    // Kept so tabs filled later use the same figures. Clearing every flag makes each tab refill
    // when it is next shown, while only the current tab is filled now.
    m_Figures = figures;
    m_PageFilled.fill(false);
    // Per-column points are used when PerColumn is set. Otherwise the text names the selected game
    // type.
    m_LabelPointsBasis->setText(
        figures.PerColumn
            ? QStringLiteral("Alle Spielarten: Punkte werden je Spalte verglichen (die Punkte eines Spiels geteilt durch "
                             "seine Spaltenzahl), damit Spiele mit einer und mit mehreren Spalten vergleichbar sind.")
            : QStringLiteral("Spielart %1: Punkte je Spiel.").arg(SelectedGameType()));
    m_LabelPointsBasis->show();
    m_PanelPages->setCurrentWidget(m_PageControlStatistics);
    // Fills only the visible tab. The others wait for PageControlStatisticsChange.
    FillPage(m_PageControlStatistics->currentIndex());
}

void TFormQuintorStatistics::PageControlStatisticsChange(int index)
{
    // Only pages with figures to show; the sentence page keeps them stale.
    if (m_PanelPages->currentWidget() == m_PageControlStatistics)
        FillPage(index);
}

// The position found in m_Pages is cast to TPage, so the slot order must follow the TPage values.
void TFormQuintorStatistics::FillPage(int index)
{
    const auto found = std::find(m_Pages.cbegin(), m_Pages.cend(), m_PageControlStatistics->widget(index));
    // For an invalid index widget() gives null, which could match an unused slot. The second test
    // rejects that case.
    if (found == m_Pages.cend() || !*found)
        return;
    const auto page = static_cast<std::size_t>(found - m_Pages.cbegin());
    if (m_PageFilled[page])
        return;
    // Set before filling. A chart tab whose module failed to load is therefore tried again only
    // after the next FillFigures.
    m_PageFilled[page] = true;
    switch (static_cast<TPage>(page)) {
    case TPage::Overview:
        FillFigureList(m_Figures);
        FillFieldList(m_Figures);
        break;
    case TPage::Points: FillPointsChart(m_Figures); break;
    case TPage::GivenAway: FillGivenAwayChart(m_Figures); break;
    case TPage::Histogram: FillHistogram(m_Figures); break;
    case TPage::HeadToHead: FillHeadToHead(); break;
    case TPage::Comparison: FillComparison(); break;
    }
}

// Win rate needs contested games, averages and best or worst games need finished ones, and the
// bonus rate needs sheets. Otherwise a dash is shown.
void TFormQuintorStatistics::FillFigureList(const RPlayerFigures &f)
{
    const QString none = QStringLiteral("–");
    const bool finished = f.Finished > 0;
    m_ListViewFigures->clear();
    AddRow(m_ListViewFigures, {QStringLiteral("Spiele"), QString::number(f.Played)});
    AddRow(m_ListViewFigures, {QStringLiteral("davon mit anderen Spielern"), QString::number(f.Contested)});
    AddRow(m_ListViewFigures, {QStringLiteral("Gewonnen"), QString::number(f.Won)});
    AddRow(m_ListViewFigures, {QStringLiteral("Siegquote"), f.Contested > 0 ? Percent(f.WinRate) : none});
    AddRow(m_ListViewFigures, {QStringLiteral("Aufgegeben"), QString::number(f.GaveUp)});
    AddRow(m_ListViewFigures, {QStringLiteral("Durchschnitt"),
                               finished ? Decimal(f.AveragePoints) + QLatin1Char(' ') + PointsUnit(f.PerColumn) : none});
    AddRow(m_ListViewFigures, {QStringLiteral("Bestes Spiel"), finished ? GameMark(f.Best, f.PerColumn) : none});
    AddRow(m_ListViewFigures, {QStringLiteral("Schlechtestes Spiel"), finished ? GameMark(f.Worst, f.PerColumn) : none});
    AddRow(m_ListViewFigures, {QStringLiteral("Bonus oben erreicht"), f.Sheets > 0 ? Percent(f.BonusRate) : none});
    AddRow(m_ListViewFigures, {QStringLiteral("Längste Siegesserie"), Games(f.LongestStreak)});
    // For example, an average of 3.4 over 4 analysed games reads "3,4 (4 Spiele mit
    // Spielanalyse)".
    AddRow(m_ListViewFigures, {QStringLiteral("Verschenkte Punkte im Mittel"),
                               f.GivenAwaySeries.isEmpty() ? none
                                                           : QStringLiteral("%1 (%2 mit Spielanalyse)")
                                                                 .arg(Decimal(f.AverageGivenAway), Games(static_cast<int>(f.GivenAwaySeries.size())))});
}

// The static TTavolex is built once and serves only the row captions. Without any sheet, every
// field shows dashes.
void TFormQuintorStatistics::FillFieldList(const RPlayerFigures &f)
{
    static const TTavolex captions;
    m_ListViewFields->clear();
    for (const RFieldFigure &field : f.Fields) {
        const bool known = f.Sheets > 0;
        AddRow(m_ListViewFields, {captions.Rows(field.Row).Caption, known ? Decimal(field.Average) : QStringLiteral("–"),
                                  known ? Percent(field.StruckRate) : QStringLiteral("–")});
    }
}

// Without a view the page keeps the label saying why, and nothing is drawn.
void TFormQuintorStatistics::FillPointsChart(const RPlayerFigures &f)
{
    QWidget *view = ChartViewOn(m_Pages[static_cast<std::size_t>(TPage::Points)], m_ChartViewPoints,
                                QStringLiteral("ChartViewPoints"));
    if (!view)
        return;
    const TDesignColors colors = CurrentDesignColors();
    RLineChart chart = SeriesChart(f.PointsSeries, PointsUnit(f.PerColumn), colors);
    chart.Title = f.PerColumn ? QStringLiteral("Punkte je Spalte in jedem Spiel") : QStringLiteral("Punkte je Spiel");
    // The date range is named only when a finished game exists.
    if (f.Finished > 0)
        chart.X.Title = QStringLiteral("Spiele vom %1 bis %2").arg(f.FirstDate, f.LastDate);
    Charts().DrawLines(view, chart, ChartColours(colors), font());
}

// The points given away per game with an analysis, against the games'
// order; games without one are left out.
void TFormQuintorStatistics::FillGivenAwayChart(const RPlayerFigures &f)
{
    // Same pattern as the points chart: the view is made on first use, and drawing is skipped
    // without it.
    QWidget *view = ChartViewOn(m_Pages[static_cast<std::size_t>(TPage::GivenAway)], m_ChartViewGivenAway,
                                QStringLiteral("ChartViewGivenAway"));
    if (!view)
        return;
    const TDesignColors colors = CurrentDesignColors();
    // The per-column unit follows the same basis as the points.
    const QString unit = f.PerColumn ? QStringLiteral("Verschenkte Punkte je Spalte") : QStringLiteral("Verschenkte Punkte");
    RLineChart chart = SeriesChart(f.GivenAwaySeries, unit, colors);
    chart.Title = f.GivenAwaySeries.isEmpty()
        ? QStringLiteral("Noch kein Spiel mit Spielanalyse")
        : QStringLiteral("%1 je Spiel, im Mittel %2").arg(unit, Decimal(f.AverageGivenAway));
    // The x axis counts only games with an analysis, so mark n is the n-th analysed game, not game
    // n.
    chart.X.Title = QStringLiteral("Spiele mit Spielanalyse");
    Charts().DrawLines(view, chart, ChartColours(colors), font());
}

// One bar per bin of the points series.
void TFormQuintorStatistics::FillHistogram(const RPlayerFigures &f)
{
    QWidget *view = ChartViewOn(m_Pages[static_cast<std::size_t>(TPage::Histogram)], m_ChartViewHistogram,
                                QStringLiteral("ChartViewHistogram"));
    if (!view)
        return;
    const TDesignColors colors = CurrentDesignColors();
    RBarChart chart;
    chart.Title = QStringLiteral("Verteilung der Punkte");
    chart.SetName = QStringLiteral("Spiele");
    chart.Colour = colors.Accent;
    chart.BorderColour = colors.Text;
    chart.XTitle = PointsUnit(f.PerColumn);
    // Starts at 1, so the count axis spans at least 0 to 1 even when every bin is empty.
    int most = 1;
    for (const RHistogramBin &bin : PointsHistogram(f.PointsSeries, HistogramBins)) {
        chart.Counts << bin.Count;
        // A bin of one value reads "120", a range reads "100–119".
        chart.Labels << (bin.From == bin.To ? QString::number(bin.From)
                                            : QStringLiteral("%1–%2").arg(bin.From).arg(bin.To));
        most = std::max(most, bin.Count);
    }
    // The count axis always starts at 0.
    const RAxisScale counts = AxisScale(0, most, CountMarks);
    chart.Y = {QStringLiteral("Anzahl Spiele"), 0, static_cast<double>(counts.High), counts.Marks(0, counts.High)};
    Charts().DrawBars(view, chart, ChartColours(colors), font());
}

// Each pair comes with sides A and B. The one-player view keeps only pairs with the chosen player.
void TFormQuintorStatistics::FillHeadToHead()
{
    const QString player = SelectedProfile();
    m_ListViewHeadToHead->clear();
    for (const RHeadToHead &h : HeadToHead(m_Records.Games(), m_Profiles, SelectedGameType())) {
        // Seen from the chosen player; the comparison of all shows every pair.
        const bool flipped = !m_AllPlayers && h.ProfileB == player;
        if (!m_AllPlayers && h.ProfileA != player && !flipped)
            continue;
        AddRow(m_ListViewHeadToHead,
               {NameOf(flipped ? h.ProfileB : h.ProfileA), NameOf(flipped ? h.ProfileA : h.ProfileB),
                QString::number(h.Together), QString::number(flipped ? h.WinsB : h.WinsA),
                QString::number(flipped ? h.WinsA : h.WinsB), QString::number(h.Draws)});
    }
    // AddRow right-aligns every column after the first. The opponent's name in column 1 is set
    // back to the left here.
    for (QTreeWidgetItem *row = m_ListViewHeadToHead->topLevelItem(0); row; row = m_ListViewHeadToHead->itemBelow(row))
        row->setTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    m_LabelHeadToHeadNone->setVisible(m_ListViewHeadToHead->topLevelItemCount() == 0);
}

// "Alle" compares points per column, matching the basis in FillFigures.
void TFormQuintorStatistics::FillComparison()
{
    const bool perColumn = SelectedGameType().isEmpty();
    const QString unit = perColumn ? QStringLiteral(" je Spalte") : QString();
    m_ListViewPlayers->clear();
    m_ListViewPlayers->setHeaderLabels({QStringLiteral("Spieler"), QStringLiteral("Spiele"), QStringLiteral("Gewonnen"),
                                        QStringLiteral("Siegquote"), QStringLiteral("Durchschnitt") + unit,
                                        QStringLiteral("Bestes Spiel") + unit});
    const QString none = QStringLiteral("–");
    // Each player is named through NameOf. The best game shows its compared value, per column when
    // all types are shown.
    for (const RPlayerSummary &p : PlayerSummaries(m_Records.Games(), m_Profiles, SelectedGameType())) {
        const bool finished = p.Finished > 0;
        AddRow(m_ListViewPlayers, {NameOf(p.ProfileFile), QString::number(p.Played), QString::number(p.Won),
                                   p.Contested > 0 ? Percent(p.WinRate) : none,
                                   finished ? Decimal(p.AveragePoints) : none,
                                   finished ? PointsText(p.Best.Compared) : none});
    }
}

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamewindow/uGameAssist.h"

#include "gamewindow/uCoachPanel.h"
#include "gamewindow/uGameStatusBar.h"
#include "gamewindow/uScoreBoard.h"
#include "gamewindow/uTurnQuestions.h"
#include "play/uTTurnEngine.h"
#include "records/uGameAnalysisTable.h"
#include "strategy/uChanceWorker.h"
#include "strategy/uComputerPacer.h"
#include "strategy/uStrategyWorker.h"
#include "strategy/uTComputerPlayer.h"
#include "strategy/uTGameAnalysis.h"
#include "strategy/uTStrategy.h"
#include "strategy/uTTrainer.h"
#include "windowkit/uFormCaption.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
// Runs a modal box and blocks until it closes. Only the "show" and "anyway" buttons map to their
// answers; Escape, which is bound to the rethink button, and any other way of closing give
// Rethink.
TTrainerAnswer AskInBox(QWidget *window, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Trainer"), question, QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("TrainerQuestion"));
    QPushButton *show = box.addButton(QStringLiteral("Besseren Zug &zeigen"), QMessageBox::AcceptRole);
    QPushButton *anyway = box.addButton(QStringLiteral("&Trotzdem so"), QMessageBox::DestructiveRole);
    QPushButton *rethink = box.addButton(QStringLiteral("&Nochmal überlegen"), QMessageBox::RejectRole);
    // The default button makes Return pick "Besseren Zug zeigen", the answer that carries nothing
    // out.
    box.setDefaultButton(show);
    box.setEscapeButton(rethink);
    box.exec();
    if (box.clickedButton() == show)
        return TTrainerAnswer::ShowBetter;
    return box.clickedButton() == anyway ? TTrainerAnswer::Anyway : TTrainerAnswer::Rethink;
}
}  // namespace

// The pacer and the analysis are built in the initialiser list because the body already relies on
// them: it consults the pacer and registers the analysis with the engine.
TGameAssist::TGameAssist(TTurnEngine &engine, TScoreBoard &board, TPlayfield &playfield, TGameStatusBar &statusBar,
                         const TMainApplication &settings, QWidget *head, QWidget *window)
    : m_Engine(engine)
    , m_StatusBar(statusBar)
    , m_Board(board)
    , m_Pacer(std::make_unique<TComputerPacer>(engine, settings))
    , m_Analysis(std::make_unique<TGameAnalysis>())
    , m_TrainerAsk([window](const QString &question) { return AskInBox(window, question); })
{
    m_Coach = new TCoachPanel(engine, board, playfield, head, window);
    // Computers are analysed too: the report splits their result into skill and luck.
    for (int p = 0; p < engine.Players().size(); ++p) {
        // Seats whose strength is anything other than Person are flagged as computers in the
        // analysis before any decision reaches it.
        if (StrengthOf(engine.Players()[p].Computer()) != TStrength::Person)
            m_Analysis->SetComputer(p, true);
    }
    // The engine keeps only this raw pointer, so the destructor clears it before m_Analysis is
    // destroyed along with this object.
    engine.SetObserver(m_Analysis.get());
    // People who play against the computer are offered the coach from the start.
    m_Coach->SetOffered(m_Pacer->HasComputers() && m_Pacer->HasPeople());
}

TGameAssist::~TGameAssist()
{
    m_Engine.SetObserver(nullptr);
}

// 0 means "ask nothing". That covers a strategy not yet ready (no trainer), a computer on turn,
// and an out-of-range player. Otherwise the player's own trainer setting is passed on as the
// threshold.
int TGameAssist::TrainerThreshold() const
{
    const int player = m_Engine.CurrentPlayer();
    if (!m_Trainer || m_Pacer->ComputerOnTurn() || player < 0 || player >= m_Engine.Players().size())
        return 0;
    return m_Engine.Players()[player].Trainer();
}

// No cost means the choice is allowed. Only "Trotzdem so" lets it through. "Besseren Zug zeigen"
// offers the coach and shows its hint, then blocks like "Nochmal überlegen".
bool TGameAssist::Trained(const std::optional<TDecisionCost> &cost)
{
    if (!cost)
        return true;
    // The question is worded for several columns whenever each player has more than one.
    switch (m_TrainerAsk(TrainerQuestionText(*cost, m_Engine.ColumnsPerPlayer() > 1))) {
    case TTrainerAnswer::Anyway:
        return true;
    case TTrainerAnswer::ShowBetter:
        m_Coach->SetOffered(true);
        m_Coach->ShowHint();
        return false;
    case TTrainerAnswer::Rethink:
        break;
    }
    return false;
}

bool TGameAssist::MayThrow()
{
    const int tenths = TrainerThreshold();
    // The short-circuit guards the dereference: TrainerThreshold returns more than 0 only when
    // m_Trainer exists.
    return tenths <= 0 || Trained(m_Trainer->ThrowCost(m_Engine, tenths));
}

bool TGameAssist::MayChooseField(int column, int row)
{
    const int tenths = TrainerThreshold();
    return tenths <= 0 || Trained(m_Trainer->FieldCost(m_Engine, column, row, tenths));
}

// The solving urgency depends only on whether computers play: Needed with computers, Ahead
// without. The strategy comes back through Ready into StrategyArrived.
void TGameAssist::Start(const QString &cacheFolder)
{
    m_Worker = std::make_unique<TStrategyWorker>(
        m_Engine.Rules(), cacheFolder, m_Pacer->HasComputers() ? TSolveUrgency::Needed : TSolveUrgency::Ahead);
    connect(m_Worker.get(), &TStrategyWorker::Ready, this, &TGameAssist::StrategyArrived);
    m_Worker->Start();
    // The status is set at once so the panel reflects the pacer's state before the first frame.
    ShowStatus();
}

bool TGameAssist::StrategyReady() const
{
    // False before Start has created the worker, and while the worker is still solving.
    return m_Worker && m_Worker->IsReady();
}

std::shared_ptr<const TStrategy> TGameAssist::Strategy() const
{
    return m_Worker ? m_Worker->Strategy() : nullptr;
}

// The same shared strategy goes to the pacer, the coach and a new trainer. Chances are computed
// only with more than one seat, and recomputed on sum changes and removals, with a first
// computation scheduled at once.
void TGameAssist::StrategyArrived()
{
    m_Pacer->SetStrategy(m_Worker->Strategy());
    m_Coach->SetStrategy(m_Worker->Strategy());
    m_Trainer = std::make_unique<TTrainer>(*m_Worker->Strategy());
    if (m_Engine.Players().size() > 1) {
        m_Chances = std::make_unique<TChanceWorker>(m_Worker->Strategy());
        connect(m_Chances.get(), &TChanceWorker::Computed, this, [this](const QList<double> &chances, bool estimate) {
            // Alone in the game after the others gave up: nothing to compare.
            m_Board.ShowChances(m_Engine.PlayersInGame() > 1 ? chances : QList<double>{}, estimate);
        });
        connect(&m_Engine, &TTurnEngine::SumsChanged, this, &TGameAssist::ScheduleChances);
        connect(&m_Engine, &TTurnEngine::PlayerRemoved, this, &TGameAssist::ScheduleChances);
        ScheduleChances();
    }
    emit StrategyReadied();
}

// Coalesces requests: the flag stays set until the zero-delay timer fires, so ten SumsChanged
// signals in one pass yield one Request. The flag is cleared before the request, so later changes
// schedule again.
void TGameAssist::ScheduleChances()
{
    if (m_ChancesDue)
        return;
    m_ChancesDue = true;
    QTimer::singleShot(0, this, [this] {
        m_ChancesDue = false;
        m_Chances->Request(OutlooksOf(m_Engine));
    });
}

// The coach is told every frame whether a computer is on turn, before its own frame runs.
void TGameAssist::Frame()
{
    m_Coach->SetComputerOnTurn(m_Pacer->ComputerOnTurn());
    m_Coach->Frame();
    // After the action too: the entry that ends the game stops the frames.
    ShowStatus();
    // The pacer's Frame returning true triggers a second status refresh after its action.
    if (m_Pacer->Frame())
        ShowStatus();
}

bool TGameAssist::RestoreAnalysis(const QList<QByteArray> &lines)
{
    return m_Analysis->RestoreDecisions(lines);
}

bool TGameAssist::IgnoresClicks() const
{
    return m_Pacer->ComputerOnTurn();
}

// Waiting takes precedence over "on turn", and with neither the text is empty. An unchanged text
// is not sent again, so in a game of people the panel is never written, since m_Status starts
// empty.
void TGameAssist::ShowStatus()
{
    QString status;
    if (m_Pacer->Waiting())
        status = QStringLiteral("Computer rechnet …");
    else if (m_Pacer->ComputerOnTurn())
        status = QStringLiteral("Computer am Zug");
    if (status == m_Status)
        return;
    m_Status = status;
    m_StatusBar.SetPanelText(StatusPanel, status);
}

// Empty until the strategy is ready. Names are passed in seat order. all_of is also true for an
// empty row list, so no rows and all-computer rows both return empty.
QList<TPlayerAnalysis> TGameAssist::AnalysisRows() const
{
    if (!StrategyReady())
        return {};
    QStringList names;
    for (const TPlayer &player : m_Engine.Players())
        names << player.Name();
    QList<TPlayerAnalysis> rows = m_Analysis->Evaluate(*m_Worker->Strategy(), names);
    // The analysis is for the people at the table: computers are split into
    // skill and luck beside them, a game of computers alone is not analysed.
    if (std::all_of(rows.cbegin(), rows.cend(), [](const TPlayerAnalysis &row) { return row.Computer; }))
        return {};
    // Only a finished game's score splits into skill and luck.
    for (TPlayerAnalysis &row : rows) {
        // row.Player is a seat index into the engine's players; at() checks the bounds.
        const TPlayer &player = m_Engine.Players().at(row.Player);
        if (m_Engine.GameOver() && player.InGame())
            row.Final = player.Points();
    }
    return rows;
}

void TGameAssist::AppendAnalysis(QStringList &lines) const
{
    AppendGameAnalysis(lines, AnalysisRows(), HelpFolder());
}

// Only rows with a final score count: a finished game and a seat still in it. The list grows to
// the highest such seat and leaves the seats between empty, so final rows for seats 0 and 2 give
// three entries with seat 1 empty.
QList<std::optional<double>> TGameAssist::GivenAwayBySeat() const
{
    QList<std::optional<double>> seats;
    for (const TPlayerAnalysis &row : AnalysisRows()) {
        if (!row.Final)
            continue;
        if (seats.size() <= row.Player)
            seats.resize(row.Player + 1);
        seats[row.Player] = row.PointsGivenAway;
    }
    return seats;
}

void TGameAssist::Place(int headWidth, int headHeight)
{
    m_Coach->Place(headWidth, headHeight);
}

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TChanceWorker;
class TCoachPanel;
class TComputerPacer;
class TGameAnalysis;
class TGameStatusBar;
class TMainApplication;
class TPlayfield;
class TScoreBoard;
class TStrategy;
class TStrategyWorker;
class TTrainer;
class TTurnEngine;
struct TDecisionCost;
struct TPlayerAnalysis;

// The answers to the trainer's question.
enum class TTrainerAnswer {
    ShowBetter,  // "Besseren Zug zeigen": the coach marks the better choice; nothing is carried out
    Anyway,      // "Trotzdem so": carried out as chosen
    Rethink,     // "Nochmal überlegen": nothing is carried out
};

// Everything of the game window that draws on the rule set's strategy: the
// strategy solved in the background, the computer players' turns, the coach
// and the analysis of the people's decisions for the report. A game of
// people only looks and plays as without it until someone asks for a hint.
// Owned by the window, destroyed before the engine it observes.
class TGameAssist : public QObject {
    Q_OBJECT
public:
    static constexpr int StatusPanel = 2;  // the status bar panel that tells what the computer does

    TGameAssist(TTurnEngine &engine, TScoreBoard &board, TPlayfield &playfield, TGameStatusBar &statusBar,
                const TMainApplication &settings, QWidget *head, QWidget *window);
    ~TGameAssist() override;

    // Starts solving the strategy (from the cache folder when it holds it).
    void Start(const QString &cacheFolder);
    // Every frame, after the playfield's: the computer's next action when due.
    void Frame();
    // Clicks on the board and the playfield are not for a computer's turn.
    [[nodiscard]] bool IgnoresClicks() const;
    // The "Spielanalyse" table appended to the report's lines when the
    // strategy is ready and a person made a decision.
    void AppendAnalysis(QStringList &lines) const;
    // Per seat the points given away in the finished game (none for a seat
    // that gave up or made no decision); empty without analysis.
    [[nodiscard]] QList<std::optional<double>> GivenAwayBySeat() const;
    void Place(int headWidth, int headHeight);

    // The trainer of the person on turn, before a throw or a field choice of
    // theirs is carried out: true when it may be (no trainer, or not costly
    // enough, or "Trotzdem so").
    [[nodiscard]] bool MayThrow();
    [[nodiscard]] bool MayChooseField(int column, int row);
    // How the trainer's question is put; tests answer it themselves.
    using TTrainerAsk = std::function<TTrainerAnswer(const QString &question)>;
    void SetTrainerAsk(TTrainerAsk ask) { m_TrainerAsk = std::move(ask); }

    [[nodiscard]] bool StrategyReady() const;
    // Null until ready.
    [[nodiscard]] std::shared_ptr<const TStrategy> Strategy() const;
    [[nodiscard]] TCoachPanel *Coach() const noexcept { return m_Coach; }
    [[nodiscard]] TComputerPacer *Pacer() const noexcept { return m_Pacer.get(); }
    [[nodiscard]] const TGameAnalysis &Analysis() const noexcept { return *m_Analysis; }
    // The decisions of a continued game up to its interruption.
    bool RestoreAnalysis(const QList<QByteArray> &lines);

signals:
    void StrategyReadied();

private:
    void StrategyArrived();
    // The chances to win anew once the sums changed (once per turn of the
    // event loop, however many sums changed).
    void ScheduleChances();
    void ShowStatus();
    [[nodiscard]] QList<TPlayerAnalysis> AnalysisRows() const;
    [[nodiscard]] int TrainerThreshold() const;
    [[nodiscard]] bool Trained(const std::optional<TDecisionCost> &cost);

    TTurnEngine &m_Engine;
    TGameStatusBar &m_StatusBar;
    TScoreBoard &m_Board;
    std::unique_ptr<TStrategyWorker> m_Worker;
    std::unique_ptr<TComputerPacer> m_Pacer;
    std::unique_ptr<TGameAnalysis> m_Analysis;
    std::unique_ptr<TTrainer> m_Trainer;  // once the strategy is ready
    std::unique_ptr<TChanceWorker> m_Chances;  // once the strategy is ready, with several players
    bool m_ChancesDue = false;
    TTrainerAsk m_TrainerAsk;
    TCoachPanel *m_Coach = nullptr;
    QString m_Status;  // what panel 2 shows; it stays untouched in a game of people
};

// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "strategy/uTGameAnalysis.h"

#include "strategy/uTStrategy.h"

#include <algorithm>
#include <map>

namespace {
// Below this a decision counts as optimal: the table holds floats.
constexpr double Negligible = 0.0005;

// A decision as whole numbers in a fixed order: the situation, then what was done.
class TNumbers {
public:
    // Writing mode: each visited value is appended to `out` as decimal text, with one space
    // between values.
    explicit TNumbers(QByteArray &out) : m_Out(&out) {}
    // Reading mode: the line is split at spaces once, and each visited value takes the next piece
    // in order.
    explicit TNumbers(const QByteArray &in) : m_In(in.split(' ')) {}

    // Reading and writing share this one entry point, so Visit walks a decision the same way in
    // both directions. A write leaves `v` as it is; a read overwrites it.
    void operator()(int &v)
    {
        if (m_Out) {
            // The first number opens the line without a space, so the values 3, 0 and 12 give "3 0
            // 12".
            if (!m_Out->isEmpty())
                m_Out->append(' ');
            m_Out->append(QByteArray::number(v));
            return;
        }
        bool ok = false;
        // Once the line runs out, the value becomes 0 and `ok` stays false, so a short line fails
        // Complete instead of reading past the end.
        v = m_Next < m_In.size() ? m_In[m_Next++].toInt(&ok) : 0;
        // After one piece fails to parse, the reader stays failed for the rest of the line.
        m_Ok = m_Ok && ok;
    }
    void operator()(bool &v)
    {
        // A bool travels as 0 or 1. On reading, any nonzero number counts as true.
        int i = v ? 1 : 0;
        (*this)(i);
        v = i != 0;
    }
    void operator()(unsigned &v)
    {
        // An unsigned value goes through int. A mask with its top bit set is written as a negative
        // number and comes back as the same bits.
        int i = static_cast<int>(v);
        (*this)(i);
        v = static_cast<unsigned>(i);
    }
    template <class T, std::size_t N>
    void operator()(std::array<T, N> &values)
    {
        // The array's length comes from its type, so it is never written. Its elements are visited
        // in index order.
        for (T &v : values)
            (*this)(v);
    }
    // A line is whole only when every piece parsed and none is left over, so a line with extra
    // numbers is refused too.
    [[nodiscard]] bool Complete() const { return m_Ok && m_Next == m_In.size(); }

private:
    QByteArray *m_Out = nullptr;
    QList<QByteArray> m_In;
    qsizetype m_Next = 0;
    bool m_Ok = true;
};

// The order of these calls is the line format. Reading and writing both run this function, so
// adding, removing or moving a value changes every saved line and makes older lines fail to
// restore.
void Visit(TNumbers &n, TGameAnalysis::TDecision &d)
{
    TTurnSituation &s = d.Situation;
    n(s.Player), n(s.Round), n(s.ThrowsUsed), n(s.ThrowsLeft), n(s.DiceLying), n(s.CanChoose);
    n(s.Faces), n(s.Held);
    // The column count is written before the columns so that a reader can size the vector. On
    // reading, the starting size is zero and the number read replaces it.
    int columns = static_cast<int>(s.Columns.size());
    n(columns);
    // The count read is clamped to 0..MaxColumns before resizing, so a bad line cannot ask for a
    // negative or huge vector.
    s.Columns.resize(static_cast<std::size_t>(std::clamp(columns, 0, TTurnEngine::MaxColumns)));
    for (TTurnSituation::Column &c : s.Columns) {
        n(c.BoardColumn), n(c.Sheet.Filled), n(c.Sheet.Flag), n(c.Sheet.UpperPoints), n(c.Sheet.Points);
        n(c.Offered);
        for (TFieldScore &f : c.Scores)
            n(f.Points), n(f.Extra), n(f.Allowed), n(f.SetsFlag);
    }
    TTurnChoice &done = d.Done;
    // Only the field/throw distinction is stored. Any kind other than Field is written as 0 and is
    // read back as Throw.
    bool field = done.What == TTurnChoice::Kind::Field;
    n(field);
    done.What = field ? TTurnChoice::Kind::Field : TTurnChoice::Kind::Throw;
    n(done.Hold), n(done.Kept), n(done.Column), n(done.Row), n(done.Points), n(done.Strike);
}
}  // namespace

void TGameAnalysis::SetRecorded(int player, bool recorded)
{
    // The player is removed first and then added back if needed, so each player appears at most
    // once however often this is called. Players are recorded unless listed here.
    m_NotRecorded.erase(std::remove(m_NotRecorded.begin(), m_NotRecorded.end(), player), m_NotRecorded.end());
    if (!recorded)
        m_NotRecorded.push_back(player);
}

void TGameAnalysis::SetComputer(int player, bool computer)
{
    // This uses the same remove-then-add pattern, so repeated calls never duplicate a player in
    // the computer list.
    m_Computers.erase(std::remove(m_Computers.begin(), m_Computers.end(), player), m_Computers.end());
    if (computer)
        m_Computers.push_back(player);
}

void TGameAnalysis::Add(const TDecision &decision)
{
    m_Decisions.push_back(decision);
    QByteArray line;
    TNumbers out(line);
    // The line is encoded from the stored copy, so m_Lines[i] stays in step with m_Decisions[i].
    Visit(out, m_Decisions.back());
    m_Lines << line;
}

bool TGameAnalysis::RestoreDecisions(const QList<QByteArray> &lines)
{
    // The decisions are built in a local vector, so a bad line leaves the current decisions and
    // lines untouched.
    std::vector<TDecision> decisions;
    for (const QByteArray &line : lines) {
        TDecision d;
        TNumbers in(line);
        Visit(in, d);
        if (!in.Complete())
            return false;
        decisions.push_back(d);
    }
    m_Decisions = std::move(decisions);
    // The given lines are kept as they came rather than re-encoded, since each one has just parsed
    // completely.
    m_Lines = lines;
    return true;
}

bool TGameAnalysis::Recorded(int player) const
{
    return std::find(m_NotRecorded.begin(), m_NotRecorded.end(), player) == m_NotRecorded.end();
}

void TGameAnalysis::ThrowStarting(const TTurnEngine &engine)
{
    if (!Recorded(engine.CurrentPlayer()))
        return;
    TDecision d{SituationOf(engine), {}};
    // When ThrowDecision yields nothing for this situation, no decision is added.
    if (const std::optional<TTurnChoice> done = ThrowDecision(d.Situation)) {
        d.Done = *done;
        Add(d);
    }
}

void TGameAnalysis::FieldChoosing(const TTurnEngine &engine, int column, int row)
{
    if (!Recorded(engine.CurrentPlayer()))
        return;
    TDecision d{SituationOf(engine), {}};
    if (const std::optional<TTurnChoice> done = FieldDecision(d.Situation, column, row)) {
        d.Done = *done;
        Add(d);
    }
}

void TGameAnalysis::FieldTakenBack(const TTurnEngine &engine, int column, int row)
{
    if (m_Decisions.empty())
        return;
    const TDecision &last = m_Decisions.back();
    // Only the latest decision can be forgotten, and only if it is this player's entry into the
    // same column and row. Anything else is ignored.
    if (last.Situation.Player == engine.CurrentPlayer() && last.Done.What == TTurnChoice::Kind::Field
        && last.Done.Column == column && last.Done.Row == row) {
        m_Decisions.pop_back();
        m_Lines.removeLast();
    }
}

QList<TPlayerAnalysis> TGameAnalysis::Evaluate(const TStrategy &strategy, const QStringList &names) const
{
    std::map<int, TPlayerAnalysis> byPlayer;
    TAdvisor advisor(strategy);
    // This creates the row on first use and refreshes its name and computer mark every time. An
    // index outside `names` gets an empty name.
    const auto rowOf = [this, &byPlayer, &names](int player) -> TPlayerAnalysis & {
        TPlayerAnalysis &r = byPlayer[player];
        r.Player = player;
        r.Name = player >= 0 && player < names.size() ? names[player] : QString();
        r.Computer = std::find(m_Computers.begin(), m_Computers.end(), player) != m_Computers.end();
        return r;
    };
    for (const TDecision &d : m_Decisions) {
        const TAdvice advice = advisor.Advise(d.Situation);
        const std::optional<TDecisionCost> valued = CostOf(advice, d.Done);
        // A decision CostOf cannot value is skipped and does not create a row.
        if (!valued)
            continue;
        TPlayerAnalysis &r = rowOf(d.Situation.Player);
        if (r.Decisions == 0)
            r.Optimum = static_cast<double>(d.Situation.Columns.size()) * strategy.Optimum();
        ++r.Decisions;
        r.Approximate = r.Approximate || advice.Approximate;
        const double cost = valued->Cost;
        // A cost below Negligible still counts as a decision but gives nothing away.
        if (cost < Negligible)
            continue;
        r.PointsGivenAway += cost;
        const TCostlyDecision decision{d.Situation.Round, ChoiceText(valued->Done, advice.Approximate),
                                       ChoiceText(valued->Best, advice.Approximate), cost, d.Situation.ThrowsUsed,
                                       d.Situation.DiceLying ? FacesText(d.Situation.Faces) : QString()};
        // A cost between Negligible and CostlyFrom adds to the sum and can become the costliest,
        // but it is not listed.
        if (cost > CostlyFrom)
            r.Costly.push_back(decision);
        // The comparison is strict, so among equal costs the earliest decision stays the
        // costliest.
        if (!r.Costliest || cost > r.Costliest->Cost)
            r.Costliest = decision;
    }
    QList<TPlayerAnalysis> rows;
    for (const auto &[player, row] : byPlayer)
        rows << row;
    return rows;
}

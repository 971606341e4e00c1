// SPDX-FileCopyrightText: 2026 Quintor-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzSupport.h"

#include "rules/uTTavolex.h"
#include "strategy/uTRulesScoring.h"
#include "strategy/uTStrategy.h"

#include <cmath>
#include <cstring>

// Any bytes as a cached strategy table. An input whose first byte is odd
// becomes the values of a table with this rule set's header and a correct
// checksum, so that the checks behind the checksum are reached as well.
// A table that loads answers every query with finite values.
namespace {

// No upper bonus (threshold 0) keeps the table at 48 KiB, one throw keeps
// the solve of the seed table cheap.
TTavolexSettings Rules()
{
    TTavolexSettings rules;
    rules.SetDiceCount(1);
    rules.SetExtOptions(QStringLiteral("08|0,09|35,14|25,15|30,16|40,17|50,24|100,25|0,"));
    return rules;
}

constexpr std::size_t Values = (8192 + 4096);  // states of a table without upper points

QByteArray WithChecksum(const QByteArray &values)
{
    const QByteArray key = TRulesScoring(Rules()).Key();
    QByteArray header("QTSTRAT1", 8);
    const auto put32 = [&header](std::uint32_t v) { header.append(reinterpret_cast<const char *>(&v), 4); };
    put32(static_cast<std::uint32_t>(key.size()));
    header.append(key);
    put32(0);
    put32(static_cast<std::uint32_t>(Values));
    QByteArray table(static_cast<qsizetype>(Values * sizeof(float)), '\0');
    for (qsizetype i = 0; !values.isEmpty() && i < table.size(); ++i)
        table[i] = values[i % values.size()];
    const std::uint64_t checksum = Strategy::TableChecksum(header, table);
    return header + table + QByteArray(reinterpret_cast<const char *>(&checksum), sizeof checksum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const bool forged = !bytes.isEmpty() && (bytes[0] & 1) != 0;
    const QString path = Fuzz::WriteInput(QStringLiteral("table.bin"), forged ? WithChecksum(bytes.mid(1)) : bytes);
    TStrategy strategy{TRulesScoring(Rules())};
    if (!strategy.LoadFile(path)) {
        FUZZ_CHECK(!strategy.IsSolved());
        return 0;
    }
    FUZZ_CHECK(std::isfinite(strategy.Optimum()));
    // Thirteen fields of at most a five of a kind and a further one each, and the bonus.
    FUZZ_CHECK(std::abs(strategy.Optimum()) <= 13 * (50 + 100) + 35 + 1);
    const TFaces faces{0, 1, 2, 3, 4};
    for (const TFieldChoice &choice : strategy.RankFields(TSheetState{}, faces))
        FUZZ_CHECK(std::isfinite(choice.Expected));
    FUZZ_CHECK(std::isfinite(strategy.ExpectedThrow(strategy.FinalValues(TSheetState{}), 1)));
    return 0;
}

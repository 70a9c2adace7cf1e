// The record of results written short in tests: "2p:won1=1 L3:abandoned=2"
// lists the non-zero counts, kind by kind ("2p" two players, "L1" to "L5" one
// player at that level), in the record's column order.
#pragma once

#include "GameStatistics.h"

#include <QString>
#include <QStringList>

namespace kadrel::test {

inline const QStringList KindNames = {"2p", "L1", "L2", "L3", "L4", "L5"};
inline const QStringList ColumnNames = {"won1", "lost", "drawn", "abandoned"};

inline QString Describe(const StatisticsTable& table) {
    QStringList cells;
    for (GameKind kind = 0; kind < GameKindCount; ++kind)
        for (int column = 0; column < ResultColumnCount; ++column)
            if (const ResultCount count = table.At(kind, ResultColumn(column)))
                cells << QStringLiteral("%1:%2=%3")
                             .arg(KindNames[kind], ColumnNames[column])
                             .arg(count);
    return cells.join(QLatin1Char(' '));
}

} // namespace kadrel::test

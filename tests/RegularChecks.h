// The checks of the forbidden cells in a picture of the board, at any scale:
// regular when every row and column of their pixels alternates black and
// white in runs of one length.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

namespace kadrel::test {

inline bool IsCheck(const QColor& colour) {
    return colour == QColor(Qt::black) || colour == QColor(Qt::white);
}

// Whether the checks along one line of a cell are regular: the longest
// stretch of black and white pixels that holds some black, cut into runs of
// one colour, has runs of one length (the last may be cut short by the
// bevel). A line without checks is regular; `checked` counts those with.
inline bool LineIsRegular(const QImage& screen, QPoint start, QPoint step, int length,
                          int& checked) {
    QList<QList<int>> stretches; // the runs of each stretch of checks
    QList<bool> hasBlack;
    bool inStretch = false;
    QColor previous;
    for (int i = 0; i < length; ++i) {
        const QColor colour = screen.pixelColor(start + i * step);
        if (!IsCheck(colour)) {
            inStretch = false;
            continue;
        }
        if (!inStretch) {
            stretches.append(QList<int>{});
            hasBlack.append(false);
            inStretch = true;
            previous = QColor();
        }
        if (colour != previous)
            stretches.last().append(0);
        ++stretches.last().last();
        hasBlack.last() = hasBlack.last() || colour == QColor(Qt::black);
        previous = colour;
    }
    qsizetype longest = -1;
    for (qsizetype s = 0; s < stretches.size(); ++s)
        if (hasBlack[s] && (longest < 0 || stretches[s].size() > stretches[longest].size()))
            longest = s;
    if (longest < 0)
        return true;
    ++checked;
    const QList<int>& runs = stretches[longest];
    for (qsizetype r = 0; r + 1 < runs.size(); ++r)
        if (runs[r] != runs.front())
            return false;
    return runs.back() <= runs.front();
}

// The cells (x the column, y the row) whose checks show in a picture of the
// board scaled by `scale` whose top-left pixel is `board`, each checked along
// every row and column of its pixels; `regular` tells whether all were.
inline QList<QPoint> CheckedCells(const QImage& screen, QPoint board, qreal scale, bool& regular) {
    QList<QPoint> cells;
    regular = true;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const QRect cell(
                board + QPoint(qRound(30 * x * scale), qRound(30 * y * scale)),
                board + QPoint(qRound(30 * (x + 1) * scale) - 1, qRound(30 * (y + 1) * scale) - 1));
            int checked = 0;
            for (int row = cell.top(); row <= cell.bottom(); ++row)
                regular =
                    LineIsRegular(screen, {cell.left(), row}, {1, 0}, cell.width(), checked) &&
                    regular;
            for (int column = cell.left(); column <= cell.right(); ++column)
                regular =
                    LineIsRegular(screen, {column, cell.top()}, {0, 1}, cell.height(), checked) &&
                    regular;
            if (checked > 0)
                cells << QPoint(x, y);
        }
    }
    return cells;
}

} // namespace kadrel::test

/*
 * Converts a set of puzzles to text and back, one line per puzzle after a header, and loads the
 * set built into the program. Reading is all or nothing: a single malformed line yields no set.
 * ShippedPuzzles passes the embedded text through the same reader and keeps the result.
 */
#include "PuzzleSetFormat.h"

#include "TextFields.h"

#include <QFile>

#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view Header = "KadrelPuzzleSet";
constexpr int FormatVersion = 1;
constexpr std::string_view FieldsComment =
    "# Problèmes\u00a0: camp qui joue, coups pour gagner, cases colonne par colonne "
    "(. vide, # interdite, X croix, O rond)";
// The ":/" prefix makes QFile read from the resources compiled into the program, not from the
// disk.
constexpr char ResourcePath[] = ":/puzzles/KadrelPuzzles.txt";

// The side's letter, as the board's notation writes its mark.
char SideLetter(CellValue side) {
    return side == Circle ? 'O' : 'X';
}

std::optional<CellValue> SideOfLetter(const QByteArray& field) {
    if (field == "X")
        return Cross;
    if (field == "O")
        return Circle;
    return std::nullopt;
}

std::optional<Puzzle> ReadPuzzleLine(const QList<QByteArray>& fields) {
    // Fields after the third are ignored.
    if (fields.size() < 3)
        return std::nullopt;
    const std::optional<CellValue> solver = SideOfLetter(fields[0]);
    const std::optional<std::uint32_t> grade = ReadNumber(fields[1]);
    const std::optional<TBoard> board =
        BoardFromText(std::string_view(fields[2].constData(), fields[2].size()));
    // The range is checked while the grade is still unsigned, before the cast to int: 0 and
    // LongestGrade + 1 are both refused.
    if (!solver || !grade || *grade < 1 || *grade > LongestGrade || !board)
        return std::nullopt;
    return Puzzle{*board, *solver, static_cast<int>(*grade)};
}

} // namespace

QByteArray PuzzleSetText(const std::vector<Puzzle>& puzzles) {
    QByteArray text = HeaderLine(Header, FormatVersion);
    text += Bytes(FieldsComment) + '\n';
    // The parentheses matter: 'X' + ' ' would add two chars as integers, giving 120 instead of
    // text.
    for (const Puzzle& puzzle : puzzles)
        text += SideLetter(puzzle.solver) + (' ' + QByteArray::number(puzzle.grade)) + ' ' +
                Bytes(BoardText(puzzle.board)) + '\n';
    return text;
}

std::optional<std::vector<Puzzle>> ReadPuzzleSetText(const QByteArray& text) {
    const std::optional<FieldLineList> lines = LinesAfterHeader(text, Header);
    if (!lines)
        return std::nullopt;
    std::vector<Puzzle> puzzles;
    for (const QList<QByteArray>& fields : *lines) {
        const std::optional<Puzzle> puzzle = ReadPuzzleLine(fields);
        if (!puzzle)
            return std::nullopt;
        puzzles.push_back(*puzzle);
    }
    return puzzles;
}

QByteArray ShippedPuzzleSetText() {
    QFile file(QString::fromLatin1(ResourcePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const std::vector<Puzzle>& ShippedPuzzles() {
    // Read once, at the first call; the reference stays valid until the program ends, as a
    // TPuzzleSession needs. An unreadable or damaged resource gives an empty set, which a session
    // cannot open.
    static const std::vector<Puzzle> puzzles =
        ReadPuzzleSetText(ShippedPuzzleSetText()).value_or(std::vector<Puzzle>{});
    return puzzles;
}

} // namespace kadrel

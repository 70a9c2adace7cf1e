#include "GameRecordFormat.h"

#include "RecordWording.h"
#include "SgfTree.h"
#include "TextFields.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace kadrel {

namespace {

constexpr std::string_view GameNumber = "416";
constexpr int FormatVersion = 1;
constexpr int BoardSize = BoardSide;

// The marks as the format calls them, in moves and in PL: B the crosses, W
// the circles.
constexpr std::string_view CrossLetter = "B";
constexpr std::string_view CircleLetter = "W";

// The results, as RE writes them, for each Outcome (player 2 and the
// computer alike are W).
constexpr std::array<std::string_view, OutcomeCount> ResultValues = {"B+", "W+", "W+", "Void",
                                                                     "Draw"};

// The lists of the starting position, and what their cells hold.
struct StartList {
    const char* ident;
    CellValue value;
};
constexpr std::array<StartList, 3> StartLists = {
    {{"FORBIDDEN", Forbidden}, {"AB", Cross}, {"AW", Circle}}};
// What sets up the position, which only the first node may hold.
constexpr std::array<const char*, 5> SetupIdents = {"FORBIDDEN", "AB", "AW", "AE", "PL"};

std::string_view LetterOf(CellValue mark) {
    return mark == Cross ? CrossLetter : CircleLetter;
}

// ---- Writing ----

QByteArray PointText(int cell) {
    QByteArray point;
    point += char('a' + CellColumn(cell));
    point += char('a' + CellRow(cell));
    return point;
}

// A value between brackets, with its "]" and "\" escaped.
QByteArray Value(const QByteArray& text) {
    QByteArray value = "[";
    for (const char c : text) {
        if (c == ']' || c == '\\')
            value += '\\';
        value += c;
    }
    return value + ']';
}

QByteArray Value(const QString& text) {
    return Value(text.toUtf8());
}

QByteArray Property(const char* ident, const QByteArray& value) {
    return QByteArray(ident) + Value(value);
}

// The property listing the cells of the start that hold `value`; nothing
// when none does.
QByteArray CellList(const char* ident, const TBoard& board, CellValue value) {
    QByteArray list;
    for (int cell = 0; cell < CellCount; ++cell)
        if (board[cell] == value)
            list += Value(PointText(cell));
    return list.isEmpty() ? list : ident + list;
}

QByteArray PlayersText(const GamePlayers& players) {
    QByteArray text = Property("PLAYERS", QByteArray::number(players.count));
    if (players.count == 1)
        text += Property("LEVEL", QByteArray::number(players.level));
    return text + "PB" + Value(SideName(players, Cross)) + "PW" + Value(SideName(players, Circle));
}

QByteArray StartText(const GameRecord& record) {
    QByteArray text;
    for (const auto& [ident, value] : StartLists)
        text += CellList(ident, record.start, value);
    text += Property("PL", Bytes(LetterOf(record.firstMark)));
    if (record.outcome)
        text += Property("RE", Bytes(ResultValues[*record.outcome]));
    return text;
}

// ---- Reading ----
//
// Each reader of a value gives none for a value that the format does not
// allow: the text is then no game (NotAGame).

RecordReading Refused(RecordProblem problem, int move = 0) {
    return {std::nullopt, RecordError{problem, move}};
}

const SgfProperty* Find(const SgfNode& node, std::string_view ident) {
    for (const SgfProperty& property : node)
        if (property.ident == QByteArrayView(ident))
            return &property;
    return nullptr;
}

bool HasRepeatedProperty(const SgfNode& node) {
    for (qsizetype i = 0; i < node.size(); ++i)
        for (qsizetype j = i + 1; j < node.size(); ++j)
            if (node[i].ident == node[j].ident)
                return true;
    return false;
}

// The value of a property that holds one, spaces trimmed; none when it holds
// several.
std::optional<QByteArray> OneValue(const SgfProperty& property) {
    if (property.values.size() != 1)
        return std::nullopt;
    return property.values.front().trimmed();
}

// The one value of a property that the node must hold.
std::optional<QByteArray> RequiredValue(const SgfNode& node, std::string_view ident) {
    const SgfProperty* property = Find(node, ident);
    return property ? OneValue(*property) : std::nullopt;
}

std::optional<std::uint32_t> NumberOf(const std::optional<QByteArray>& text) {
    return text ? ReadNumber(*text) : std::nullopt;
}

// A whole number from least to most.
std::optional<int> NumberIn(const std::optional<QByteArray>& text, int least, int most) {
    const std::optional<std::uint32_t> value = NumberOf(text);
    if (!value || *value < std::uint32_t(least) || *value > std::uint32_t(most))
        return std::nullopt;
    return static_cast<int>(*value);
}

// The cell of a point: its column's and its row's letters.
std::optional<int> CellOf(const QByteArray& point) {
    const auto isCoordinate = [](char c) { return c >= 'a' && c < 'a' + BoardSize; };
    if (point.size() != 2 || !isCoordinate(point[0]) || !isCoordinate(point[1]))
        return std::nullopt;
    return CellIndex(point[0] - 'a', point[1] - 'a');
}

// The cells of a list: single cells, or rectangles "aa:bb" from one corner
// to the other.
std::optional<std::vector<int>> CellsOfList(const SgfNode& node, std::string_view ident) {
    std::vector<int> cells;
    const SgfProperty* property = Find(node, ident);
    if (!property)
        return cells;
    for (const QByteArray& value : property->values) {
        const QList<QByteArray> corners = value.trimmed().split(':');
        const std::optional<int> first = CellOf(corners.front());
        const std::optional<int> last = CellOf(corners.back());
        if (corners.size() > 2 || !first || !last)
            return std::nullopt;
        const int left = std::min(CellColumn(*first), CellColumn(*last));
        const int right = std::max(CellColumn(*first), CellColumn(*last));
        const int top = std::min(CellRow(*first), CellRow(*last));
        const int bottom = std::max(CellRow(*first), CellRow(*last));
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                cells.push_back(CellIndex(x, y));
    }
    return cells;
}

// Whether the text is a game of Kadrel in a version that this one reads:
// none when it is, else why not.
std::optional<RecordProblem> VersionProblem(const SgfNode& root) {
    if (RequiredValue(root, "GM") != Bytes(GameNumber))
        return RecordProblem::NotAGame;
    const std::optional<std::uint32_t> version = NumberOf(RequiredValue(root, "KADREL"));
    if (!version || *version < 1)
        return RecordProblem::NotAGame;
    if (*version > FormatVersion)
        return RecordProblem::UnknownVersion;
    const SgfProperty* size = Find(root, "SZ");
    if (size && !NumberIn(OneValue(*size), BoardSize, BoardSize))
        return RecordProblem::NotAGame;
    return std::nullopt;
}

std::optional<GamePlayers> ReadPlayers(const SgfNode& root) {
    const std::optional<int> count = NumberIn(RequiredValue(root, "PLAYERS"), 1, 2);
    if (!count)
        return std::nullopt;
    if (*count == 2)
        return GamePlayers::TwoPlayers();
    const std::optional<int> level = NumberIn(RequiredValue(root, "LEVEL"), 1, LevelCount);
    if (!level)
        return std::nullopt;
    return GamePlayers::OnePlayer(*level);
}

// The Forbidden cells and the marks of the start; a cell in two lists is
// refused.
std::optional<TBoard> ReadStart(const SgfNode& root) {
    TBoard start{};
    for (const auto& [ident, value] : StartLists) {
        const std::optional<std::vector<int>> cells = CellsOfList(root, ident);
        if (!cells)
            return std::nullopt;
        for (const int cell : *cells) {
            if (start[cell] != Empty && start[cell] != value)
                return std::nullopt;
            start[cell] = value;
        }
    }
    return start;
}

std::optional<CellValue> MarkOfLetter(const std::optional<QByteArray>& letter) {
    if (letter == Bytes(CrossLetter))
        return Cross;
    if (letter == Bytes(CircleLetter))
        return Circle;
    return std::nullopt;
}

std::optional<Outcome> ResultOf(const std::optional<QByteArray>& value,
                                const GamePlayers& players) {
    if (!value)
        return std::nullopt;
    if (*value == "0" || value->compare("Draw", Qt::CaseInsensitive) == 0)
        return NoWinner;
    if (value->compare("Void", Qt::CaseInsensitive) == 0)
        return Cancelled;
    if (*value == "B+")
        return Player1Won;
    if (*value == "W+")
        return WinOf(players.TurnOf(Circle));
    return std::nullopt;
}

QDate ReadDate(const SgfNode& root) {
    const SgfProperty* property = Find(root, "DT");
    if (!property || property->values.isEmpty())
        return {};
    // The first day of the first value; a date that does not read is unknown.
    const QString day = QString::fromUtf8(property->values.front().trimmed().left(10));
    return QDate::fromString(day, Qt::ISODate);
}

// What the first node says of the game, but for who began: the players, the
// start, the outcome and the date.
std::optional<GameRecord> ReadRoot(const SgfNode& root) {
    const std::optional<GamePlayers> players = ReadPlayers(root);
    const std::optional<TBoard> start = ReadStart(root);
    if (!players || !start)
        return std::nullopt;
    GameRecord record;
    record.players = *players;
    record.start = *start;
    record.date = ReadDate(root);
    if (const SgfProperty* result = Find(root, "RE")) {
        record.outcome = ResultOf(OneValue(*result), *players);
        if (!record.outcome)
            return std::nullopt;
    }
    return record;
}

struct NodeMove {
    CellValue mark;
    int cell;
};

// The moves of the line of play, in order. Setup is refused after the first
// node, and so are two moves in one node.
std::optional<std::vector<NodeMove>> ReadMoves(const std::vector<SgfNode>& line) {
    std::vector<NodeMove> moves;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const SgfNode& node = line[i];
        const auto isSetup = [&node](const char* ident) { return Find(node, ident) != nullptr; };
        if (i > 0 && std::any_of(SetupIdents.begin(), SetupIdents.end(), isSetup))
            return std::nullopt;
        const SgfProperty* cross = Find(node, CrossLetter);
        const SgfProperty* circle = Find(node, CircleLetter);
        if (cross && circle)
            return std::nullopt;
        if (!cross && !circle)
            continue;
        const std::optional<QByteArray> point = OneValue(cross ? *cross : *circle);
        const std::optional<int> cell = point ? CellOf(*point) : std::nullopt;
        if (!cell)
            return std::nullopt;
        moves.push_back({cross ? Cross : Circle, *cell});
    }
    return moves;
}

// Who began: PL says it; without PL, the first move tells, or else the marks.
std::optional<CellValue> ReadFirstMark(const SgfNode& root, const TBoard& start,
                                       const std::vector<NodeMove>& moves) {
    if (const SgfProperty* first = Find(root, "PL"))
        return MarkOfLetter(OneValue(*first));
    return moves.empty() ? LikelyMarkToMove(start) : moves.front().mark;
}

// The game of a line of play, or why the line is none.
RecordReading ReadGame(const std::vector<SgfNode>& line) {
    const SgfNode& root = line.front();
    if (const std::optional<RecordProblem> problem = VersionProblem(root))
        return Refused(*problem);
    if (std::any_of(line.begin(), line.end(), HasRepeatedProperty))
        return Refused(RecordProblem::NotAGame);
    std::optional<GameRecord> record = ReadRoot(root);
    const std::optional<std::vector<NodeMove>> moves = ReadMoves(line);
    const std::optional<CellValue> firstMark =
        record && moves ? ReadFirstMark(root, record->start, *moves) : std::nullopt;
    if (!firstMark)
        return Refused(RecordProblem::NotAGame);
    record->firstMark = *firstMark;
    for (const NodeMove& move : *moves) {
        if (move.mark != record->MarkOfMove(record->moves.size()))
            return Refused(RecordProblem::MoveOutOfTurn, int(record->moves.size()) + 1);
        record->moves.push_back(move.cell);
    }
    if (const std::optional<RecordError> fault = CheckGame(*record))
        return {std::nullopt, fault};
    return {std::move(record), std::nullopt};
}

} // namespace

QByteArray GameRecordText(const GameRecord& record) {
    QByteArray text = "(;GM[" + Bytes(GameNumber) + "]FF[4]CA[UTF-8]SZ[" +
                      QByteArray::number(BoardSize) + "]KADREL[" +
                      QByteArray::number(FormatVersion) + "]\n";
    text += PlayersText(record.players);
    if (record.date.isValid())
        text += Property("DT", record.date.toString(Qt::ISODate).toUtf8());
    text += '\n' + StartText(record) + '\n';
    for (std::size_t move = 0; move < record.moves.size(); ++move) {
        text += ';' + Bytes(LetterOf(record.MarkOfMove(move))) +
                Value(PointText(record.moves[move])) + "C" + Value(MoveComment(record, move)) +
                '\n';
    }
    return text + ")\n";
}

RecordReading ReadGameRecord(const QByteArray& text) {
    if (text.size() > MaxRecordTextSize)
        return Refused(RecordProblem::TooLarge);
    const SgfLine line = ReadFirstLine(text);
    // The first game tree must be text, and the file is read no further;
    // without such a tree, the whole file must be.
    const QByteArrayView read =
        line.problem ? QByteArrayView(text) : QByteArrayView(text).first(line.end);
    if (!read.isValidUtf8())
        return Refused(RecordProblem::NotUtf8);
    if (line.problem)
        return Refused(*line.problem);
    return ReadGame(line.nodes);
}

} // namespace kadrel

#include "GameRecordFormat.h"

#include <QList>

#include <algorithm>
#include <array>
#include <string_view>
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

QByteArray Bytes(std::string_view text) {
    return QByteArrayView(text).toByteArray();
}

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
    const QString circles =
        players.count == 1
            ? PlayerName(ComputerTurn) + QStringLiteral(", niveau %1").arg(players.level)
            : PlayerName(Player2Turn);
    return text + "PB" + Value(PlayerName(Player1Turn)) + "PW" + Value(circles);
}

QByteArray StartText(const GameRecord& record) {
    QByteArray text = CellList("FORBIDDEN", record.start, Forbidden) +
                      CellList("AB", record.start, Cross) + CellList("AW", record.start, Circle);
    text += Property("PL", Bytes(LetterOf(record.firstMark)));
    if (record.outcome)
        text += Property("RE", Bytes(ResultValues[*record.outcome]));
    return text;
}

// ---- Reading: the game tree ----

struct SgfProperty {
    QByteArray ident;
    QList<QByteArray> values; // unescaped
};
using SgfNode = QList<SgfProperty>;

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Reads the nodes of the first line of play of the first game tree.
class TreeReader {
public:
    explicit TreeReader(const QByteArray& text) : text_(text) {}

    // The nodes, or NotAGame or Truncated.
    std::optional<RecordProblem> ReadMainLine(std::vector<SgfNode>& nodes);

private:
    bool AtEnd() const { return position_ >= text_.size(); }
    char Next() const { return text_[position_]; }
    void SkipSpaces();
    // Skips spaces; then Truncated at the end of the text, NotAGame when the
    // next character is not `expected`.
    std::optional<RecordProblem> Expect(char expected);
    std::optional<RecordProblem> ReadNode(SgfNode& node);
    std::optional<RecordProblem> ReadValue(QByteArray& value);

    const QByteArray& text_;
    qsizetype position_ = 0;
};

void TreeReader::SkipSpaces() {
    while (!AtEnd() && static_cast<unsigned char>(Next()) <= ' ')
        ++position_;
}

std::optional<RecordProblem> TreeReader::Expect(char expected) {
    SkipSpaces();
    if (AtEnd())
        return RecordProblem::Truncated;
    if (Next() != expected)
        return RecordProblem::NotAGame;
    return std::nullopt;
}

std::optional<RecordProblem> TreeReader::ReadMainLine(std::vector<SgfNode>& nodes) {
    if (text_.startsWith("\xEF\xBB\xBF"))
        position_ = 3;
    if (const auto problem = Expect('('))
        return problem;
    // Per open tree, whether a variation has begun in it (no node may follow
    // one). The line of play is the first variation of each tree on it, down
    // to mainDepth; once its deepest tree has closed, nothing more is on it.
    std::vector<bool> varied;
    std::size_t mainDepth = 0;
    bool mainClosed = false;
    for (;;) {
        SkipSpaces();
        if (AtEnd())
            return RecordProblem::Truncated;
        const char c = text_[position_++];
        const bool onMainLine = !mainClosed && varied.size() == mainDepth;
        if (c == '(') {
            if (!varied.empty())
                varied.back() = true;
            if (onMainLine)
                ++mainDepth;
            varied.push_back(false);
            if (const auto problem = Expect(';'))
                return problem;
        } else if (c == ';') {
            if (varied.back())
                return RecordProblem::NotAGame;
            SgfNode node;
            if (const auto problem = ReadNode(node))
                return problem;
            if (onMainLine)
                nodes.push_back(std::move(node));
        } else if (c == ')') {
            mainClosed = mainClosed || onMainLine;
            varied.pop_back();
            if (varied.empty())
                return std::nullopt; // the other trees of the file are not read
        } else {
            return RecordProblem::NotAGame;
        }
    }
}

std::optional<RecordProblem> TreeReader::ReadNode(SgfNode& node) {
    for (;;) {
        SkipSpaces();
        if (AtEnd())
            return RecordProblem::Truncated;
        if (!IsUpper(Next()))
            return std::nullopt; // the caller reads what ends the node
        SgfProperty property;
        while (!AtEnd() && IsUpper(Next()))
            property.ident += text_[position_++];
        if (const auto problem = Expect('['))
            return problem;
        do {
            QByteArray value;
            if (const auto problem = ReadValue(value))
                return problem;
            property.values.append(value);
            SkipSpaces();
        } while (!AtEnd() && Next() == '[');
        node.append(property);
    }
}

std::optional<RecordProblem> TreeReader::ReadValue(QByteArray& value) {
    ++position_; // the "["
    for (;;) {
        if (AtEnd())
            return RecordProblem::Truncated;
        char c = text_[position_++];
        if (c == ']')
            return std::nullopt;
        if (c == '\\') {
            if (AtEnd())
                return RecordProblem::Truncated;
            c = text_[position_++];
            if (c == '\n' || c == '\r') {
                // A soft line break: "\" and the break are dropped.
                const char pair = c == '\n' ? '\r' : '\n';
                if (!AtEnd() && Next() == pair)
                    ++position_;
                continue;
            }
        }
        value += c;
    }
}

// ---- Reading: the values ----

// Thrown by the value readers: the text is refused for this reason.
struct Refusal {
    RecordError error;
};

[[noreturn]] void Refuse(RecordProblem problem, int move = 0) {
    throw Refusal{{problem, move}};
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

// The one value of a property, spaces trimmed; none when it is absent.
std::optional<QByteArray> SingleValue(const SgfNode& node, std::string_view ident) {
    const SgfProperty* property = Find(node, ident);
    if (!property)
        return std::nullopt;
    if (property->values.size() != 1)
        Refuse(RecordProblem::NotAGame);
    return property->values.front().trimmed();
}

QByteArray RequiredValue(const SgfNode& node, std::string_view ident) {
    const std::optional<QByteArray> value = SingleValue(node, ident);
    if (!value)
        Refuse(RecordProblem::NotAGame);
    return *value;
}

// A whole number of one to nine digits.
std::optional<int> Number(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int NumberIn(const QByteArray& text, int least, int most) {
    const std::optional<int> value = Number(text);
    if (!value || *value < least || *value > most)
        Refuse(RecordProblem::NotAGame);
    return *value;
}

// A cell's column and row from its two letters.
std::pair<int, int> Point(const QByteArray& text) {
    const auto coordinate = [](char c) {
        if (c < 'a' || c >= 'a' + BoardSize)
            Refuse(RecordProblem::NotAGame);
        return c - 'a';
    };
    if (text.size() != 2)
        Refuse(RecordProblem::NotAGame);
    return {coordinate(text[0]), coordinate(text[1])};
}

int CellOfPoint(const QByteArray& text) {
    const auto [x, y] = Point(text);
    return CellIndex(x, y);
}

// The cells of a list: single cells, or rectangles "aa:bb" from one corner
// to the other.
std::vector<int> CellsOfList(const SgfNode& node, std::string_view ident) {
    std::vector<int> cells;
    const SgfProperty* property = Find(node, ident);
    if (!property)
        return cells;
    for (const QByteArray& value : property->values) {
        const QList<QByteArray> corners = value.trimmed().split(':');
        if (corners.size() > 2)
            Refuse(RecordProblem::NotAGame);
        const auto [x1, y1] = Point(corners.front());
        const auto [x2, y2] = Point(corners.back());
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
                cells.push_back(CellIndex(x, y));
    }
    return cells;
}

void CheckGameAndVersion(const SgfNode& root) {
    if (SingleValue(root, "GM") != Bytes(GameNumber))
        Refuse(RecordProblem::NotAGame);
    const std::optional<int> version = Number(RequiredValue(root, "KADREL"));
    if (!version || *version < 1)
        Refuse(RecordProblem::NotAGame);
    if (*version > FormatVersion)
        Refuse(RecordProblem::UnknownVersion);
    const std::optional<QByteArray> size = SingleValue(root, "SZ");
    if (size && Number(*size) != BoardSize)
        Refuse(RecordProblem::NotAGame);
}

GamePlayers ReadPlayers(const SgfNode& root) {
    if (NumberIn(RequiredValue(root, "PLAYERS"), 1, 2) == 2)
        return GamePlayers::TwoPlayers();
    return GamePlayers::OnePlayer(NumberIn(RequiredValue(root, "LEVEL"), 1, LevelCount));
}

// The Forbidden cells and the marks of the start; a cell in two lists is
// refused.
TBoard ReadStart(const SgfNode& root) {
    TBoard start{};
    for (const auto& [ident, value] :
         {std::pair{"FORBIDDEN", Forbidden}, std::pair{"AB", Cross}, std::pair{"AW", Circle}})
        for (const int cell : CellsOfList(root, ident)) {
            if (start[cell] != Empty && start[cell] != value)
                Refuse(RecordProblem::NotAGame);
            start[cell] = value;
        }
    return start;
}

CellValue MarkOfLetter(const QByteArray& letter) {
    if (letter == Bytes(CrossLetter))
        return Cross;
    if (letter == Bytes(CircleLetter))
        return Circle;
    Refuse(RecordProblem::NotAGame);
}

std::optional<Outcome> ReadResult(const SgfNode& root, const GamePlayers& players) {
    const std::optional<QByteArray> value = SingleValue(root, "RE");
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
    Refuse(RecordProblem::NotAGame);
}

QDate ReadDate(const SgfNode& root) {
    const SgfProperty* property = Find(root, "DT");
    if (!property || property->values.isEmpty())
        return {};
    // The first day of the first value; a date that does not read is unknown.
    const QString day = QString::fromUtf8(property->values.front().trimmed().left(10));
    return QDate::fromString(day, Qt::ISODate);
}

struct MoveOfNode {
    CellValue mark;
    int cell;
};

// The move of a node, if it has one. Setup is refused after the first node.
std::optional<MoveOfNode> ReadMove(const SgfNode& node, bool isRoot) {
    if (!isRoot)
        for (const char* setup : {"FORBIDDEN", "AB", "AW", "AE", "PL"})
            if (Find(node, setup))
                Refuse(RecordProblem::NotAGame);
    const std::optional<QByteArray> cross = SingleValue(node, CrossLetter);
    const std::optional<QByteArray> circle = SingleValue(node, CircleLetter);
    if (cross && circle)
        Refuse(RecordProblem::NotAGame);
    if (!cross && !circle)
        return std::nullopt;
    return MoveOfNode{cross ? Cross : Circle, CellOfPoint(cross ? *cross : *circle)};
}

GameRecord ReadGame(const std::vector<SgfNode>& nodes) {
    const SgfNode& root = nodes.front();
    CheckGameAndVersion(root);
    for (const SgfNode& node : nodes)
        if (HasRepeatedProperty(node))
            Refuse(RecordProblem::NotAGame);

    GameRecord record;
    record.players = ReadPlayers(root);
    record.start = ReadStart(root);
    record.outcome = ReadResult(root, record.players);
    record.date = ReadDate(root);
    std::vector<MoveOfNode> moves;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (const std::optional<MoveOfNode> move = ReadMove(nodes[i], i == 0))
            moves.push_back(*move);
    const std::optional<QByteArray> firstLetter = SingleValue(root, "PL");
    // Without PL, the first move tells who began, or else the marks.
    if (firstLetter)
        record.firstMark = MarkOfLetter(*firstLetter);
    else
        record.firstMark = moves.empty() ? LikelyMarkToMove(record.start) : moves.front().mark;
    for (const MoveOfNode& move : moves) {
        if (move.mark != record.MarkOfMove(record.moves.size()))
            Refuse(RecordProblem::MoveOutOfTurn, static_cast<int>(record.moves.size()) + 1);
        record.moves.push_back(move.cell);
    }
    if (const std::optional<RecordError> fault = CheckGame(record))
        throw Refusal{*fault};
    return record;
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
                Value(PointText(record.moves[move])) + "C" + Value(MoveDescription(record, move)) +
                '\n';
    }
    return text + ")\n";
}

RecordReading ReadGameRecord(const QByteArray& text) {
    const auto refused = [](RecordProblem problem) {
        return RecordReading{std::nullopt, RecordError{problem, 0}};
    };
    if (text.size() > MaxRecordTextSize)
        return refused(RecordProblem::TooLarge);
    if (!text.isValidUtf8())
        return refused(RecordProblem::NotUtf8);
    std::vector<SgfNode> nodes;
    if (const std::optional<RecordProblem> problem = TreeReader(text).ReadMainLine(nodes))
        return refused(*problem);
    try {
        return {ReadGame(nodes), std::nullopt};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.error};
    }
}

} // namespace kadrel

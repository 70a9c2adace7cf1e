/*
 * Holds the rules that make a game record legal, and the conversions between a record and the
 * positions of its game. A record stores only a start, the first mark and the cells played; whose
 * mark and whose turn each move is follow from its index through MarkOfMove and TurnOf. CheckGame
 * replays the moves on a copy of the start and reports the first fault. RecordOfPoints goes the
 * other way, finding each move by comparing successive boards, and ends with CheckGame so that it
 * returns legal games only.
 */
#include "GameRecord.h"

#include "Narration.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kadrel {

namespace {

// The text of each RecordProblem; %1: the number of the move at fault.
constexpr std::array<std::string_view, RecordProblemCount> ErrorTexts = {
    "Le fichier est trop grand pour être une partie de Kadrel.",
    "Le fichier n'est pas un texte en UTF-8.",
    "Le fichier n'est pas une partie de Kadrel.",
    "Le fichier est tronqué\u00a0: la fin de la partie manque.",
    "La partie a été enregistrée par une version plus récente de Kadrel.",
    "Le coup %1 n'est pas joué à son tour.",
    "Le coup %1 est joué sur une case interdite.",
    "Le coup %1 est joué sur une case déjà prise.",
    "Le coup %1 est joué après la fin de la partie.",
    "La position de départ ne peut venir d'aucune partie.",
    "Le résultat enregistré ne correspond pas aux coups.",
};

// Who plays, and whose mark a move puts, by TurnState (the three sides).
constexpr std::array<std::string_view, 3> PlayerNames = {"Joueur 1", "Joueur 2", "Ordinateur"};
constexpr std::array<std::string_view, 3> MarkOwners = {"croix du joueur 1", "rond du joueur 2",
                                                        "rond de l'ordinateur"};

int CountOf(const TBoard& board, CellValue value) {
    return static_cast<int>(std::count(board.begin(), board.end(), value));
}

// Move numbers shown to the player count from 1; 0 means that the fault belongs to no particular
// move.
RecordError Fault(RecordProblem problem, int move = 0) {
    return {problem, move};
}

// Whether play could have reached the start with firstMark to move: no line
// is completed, and the mover has as many marks as the other side (it began)
// or one fewer (the other side began); with two players, player 1 began.
bool IsReachableStart(const GameRecord& record) {
    if (Winner(record.start, record.players.CellOutcomes()) != NoWinner)
        return false;
    // With three crosses, two circles and Circle to move, behind is 3 - 2 = 1, so Cross began.
    // With equal counts the mover itself began, which two players allow only for Cross.
    const int behind = CountOf(record.start, OtherSide(record.firstMark)) -
                       CountOf(record.start, record.firstMark);
    if (behind != 0 && behind != 1)
        return false;
    const CellValue began = behind == 0 ? record.firstMark : OtherSide(record.firstMark);
    return record.players.count == 1 || began == Cross;
}

// The one cell that a move changed between two positions: none when nothing
// changed, -1 when they differ otherwise.
std::optional<int> ChangedCell(const TBoard& before, const TBoard& after) {
    std::optional<int> changed;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (before[cell] == after[cell])
            continue;
        if (changed || before[cell] != Empty)
            return -1;
        changed = cell;
    }
    return changed;
}

} // namespace

bool GamePlayers::IsValid() const {
    return (count == 1 && level >= 1 && level <= LevelCount) || (count == 2 && level == 0);
}

// The level is the depth's place in LevelDepths, counted from 1. A depth that is not in the table
// gives one more than the table's size, since find then returns its end.
GamePlayers GamePlayers::OfGame(int playerCount, int searchDepth) {
    if (playerCount != 1)
        return TwoPlayers();
    const auto depth = std::find(LevelDepths.begin(), LevelDepths.end(), searchDepth);
    return OnePlayer(static_cast<int>(depth - LevelDepths.begin()) + 1);
}

// The validity test keeps level - 1 inside the table; two players, or an invalid level, give 0.
int GamePlayers::SearchDepth() const {
    return count == 1 && IsValid() ? LevelDepths[static_cast<std::size_t>(level - 1)] : 0;
}

const CellOutcomeTable& GamePlayers::CellOutcomes() const {
    // Before any game the table is the two players' own.
    return count == 1 ? OnePlayerCellOutcome : InitialCellOutcome;
}

TurnState GamePlayers::TurnOf(CellValue mark) const {
    if (mark == Cross)
        return Player1Turn;
    return count == 1 ? ComputerTurn : Player2Turn;
}

// Marks alternate from firstMark: moves 0, 2 and 4 carry it, moves 1 and 3 the other side's. An
// index equal to the number of moves gives the mark due next.
CellValue GameRecord::MarkOfMove(std::size_t move) const {
    return move % 2 == 0 ? firstMark : OtherSide(firstMark);
}

TurnState GameRecord::MoverOf(std::size_t move) const {
    return players.TurnOf(MarkOfMove(move));
}

QString RecordErrorText(const RecordError& error) {
    const QString text = QString::fromUtf8(ErrorTexts[static_cast<std::size_t>(error.problem)]);
    // Only some texts hold %1, and QString::arg logs a warning when it finds no placeholder to
    // replace.
    return text.contains(QLatin1String("%1")) ? text.arg(error.move) : text;
}

// Cross is taken to have begun: three crosses against two circles give Circle, equal counts give
// Cross.
CellValue LikelyMarkToMove(const TBoard& board) {
    return CountOf(board, Circle) < CountOf(board, Cross) ? Circle : Cross;
}

// The line is looked for before the full board, so a last move that completes one counts as a win.
// An outcome of NoWinner means a finished draw, while an empty result means that play can go on.
std::optional<Outcome> FinalOutcome(const TBoard& board, const GamePlayers& players) {
    const Outcome winner = Winner(board, players.CellOutcomes());
    if (winner != NoWinner)
        return winner;
    if (EmptyCellCount(board) == 0)
        return NoWinner;
    return std::nullopt;
}

// An empty result means that the record is legal. The players, the first mark and the cell values
// are checked first, because the start test and the replay rely on them.
std::optional<RecordError> CheckGame(const GameRecord& record) {
    const bool knownCells = std::all_of(record.start.begin(), record.start.end(),
                                        [](CellValue value) { return value <= Circle; });
    if (!record.players.IsValid() || !IsMark(record.firstMark) || !knownCells)
        return Fault(RecordProblem::NotAGame);
    if (!IsReachableStart(record))
        return Fault(RecordProblem::UnreachableStart);
    TBoard board = record.start;
    for (std::size_t move = 0; move < record.moves.size(); ++move) {
        const int cell = record.moves[move];
        const int number = static_cast<int>(move) + 1;
        // The range test comes before any use of the cell as a board index.
        if (cell < 0 || cell >= CellCount)
            return Fault(RecordProblem::NotAGame);
        // Tested before the cell itself, so a move on a full board is reported as played after the
        // end, not as played on a taken cell.
        if (FinalOutcome(board, record.players))
            return Fault(RecordProblem::MoveAfterEnd, number);
        if (board[cell] == Forbidden)
            return Fault(RecordProblem::MoveOnForbiddenCell, number);
        if (board[cell] != Empty)
            return Fault(RecordProblem::MoveOnTakenCell, number);
        board[cell] = record.MarkOfMove(move);
    }
    // A line or a full board decides the end; otherwise the game is going on,
    // or was cancelled.
    const std::optional<Outcome> final = FinalOutcome(board, record.players);
    // A finished board needs exactly its own outcome: a missing one, or Cancelled, is refused. An
    // unfinished board accepts no outcome or Cancelled.
    const bool fits =
        final ? record.outcome == final : !record.outcome || *record.outcome == Cancelled;
    if (!fits)
        return Fault(RecordProblem::WrongResult);
    return std::nullopt;
}

// Gives one point more than there are moves, each taken before its move is put on the board. Cells
// are used as indexes unchecked, so the record must already be legal.
std::vector<GamePoint> GamePoints(const GameRecord& record) {
    std::vector<GamePoint> points;
    points.reserve(record.moves.size() + 1);
    TBoard board = record.start;
    for (std::size_t move = 0; move < record.moves.size(); ++move) {
        points.push_back({board, record.MoverOf(move), NoWinner});
        board[record.moves[move]] = record.MarkOfMove(move);
    }
    if (record.outcome)
        points.push_back({board, NoGame, *record.outcome});
    else
        points.push_back({board, record.MoverOf(record.moves.size()), NoWinner});
    return points;
}

// Rebuilds the moves from the differences between successive boards. Leading setup positions are
// skipped, and the first position after them becomes the start.
std::optional<GameRecord> RecordOfPoints(const std::vector<GamePoint>& points,
                                         const GamePlayers& players, const QDate& date) {
    const auto first = std::find_if(points.begin(), points.end(), [](const GamePoint& point) {
        return point.state != ForbidSetup;
    });
    if (first == points.end())
        return std::nullopt;
    GameRecord record;
    record.start = first->board;
    record.firstMark =
        first->state == NoGame ? LikelyMarkToMove(first->board) : StateMarks[first->state];
    record.players = players;
    record.date = date;
    TBoard board = record.start;
    for (auto point = first + 1; point != points.end(); ++point) {
        const std::optional<int> cell = ChangedCell(board, point->board);
        if (!cell)
            continue; // the same position, told again
        // The new mark must be the one due at this move, which refuses a side playing twice
        // running. The test for -1 must stay first, as it guards the index.
        if (*cell < 0 || point->board[*cell] != record.MarkOfMove(record.moves.size()))
            return std::nullopt;
        record.moves.push_back(*cell);
        board = point->board;
    }
    if (points.back().state == NoGame)
        record.outcome = points.back().outcome;
    // Any fault refuses the whole record, including those that comparing boards can't show, such
    // as an unreachable start or an outcome that doesn't fit.
    if (CheckGame(record))
        return std::nullopt;
    return record;
}

// Starts a new game from the position before the given move, with no moves and no outcome. The
// index may equal the number of moves, which takes the last position. The side to move is kept:
// from move 3 it is the side that did not begin.
GameRecord ReplayFrom(const GameRecord& record, std::size_t move, const QDate& date) {
    GameRecord replay;
    replay.start = GamePoints(record)[move].board;
    replay.firstMark = record.MarkOfMove(move);
    replay.players = record.players;
    replay.date = date;
    return replay;
}

// Only the three sides have names; a state beyond them gives an empty string.
QString PlayerName(TurnState player) {
    if (player >= PlayerNames.size())
        return QString();
    return QString::fromUtf8(PlayerNames[player]);
}

// The move must exist in the record. MoverOf yields one of the three sides only, so MarkOwners
// needs no range test here.
QString MoveDescription(const GameRecord& record, std::size_t move) {
    return CellPlaceName(record.moves[move]) + QStringLiteral("\u00a0: ") +
           QString::fromUtf8(MarkOwners[record.MoverOf(move)]);
}

} // namespace kadrel

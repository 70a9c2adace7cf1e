/*
 * Derives what a game record leaves implicit, and rebuilds a record from a series of boards.
 * Everything rests on the parity of the move index: MarkOfMove gives the mark, TurnOf then names
 * the player, and GameBoards replays the marks onto the start. RecordOfBoards works the other way,
 * inferring each move from the one cell that changed.
 */
#include "GameRecord.h"

#include "RecordCheck.h"

#include <algorithm>
#include <utility>

namespace kadrel {

namespace {

int CountOf(const TBoard& board, CellValue value) {
    return static_cast<int>(std::count(board.begin(), board.end(), value));
}

} // namespace

bool GamePlayers::IsValid() const {
    return (count == 1 && level >= 1 && level <= LevelCount) || (count == 2 && level == 0);
}

GamePlayers GamePlayers::OfGame(int playerCount, int searchDepth) {
    if (playerCount != 1)
        return TwoPlayers();
    // A depth that is not in LevelDepths makes find return end(), so the level comes out one above
    // the number of entries.
    const auto depth = std::find(LevelDepths.begin(), LevelDepths.end(), searchDepth);
    return OnePlayer(static_cast<int>(depth - LevelDepths.begin()) + 1);
}

int GamePlayers::SearchDepth() const {
    // The validity test guards the index: level 0 would otherwise read entry -1.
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

FirstMovers GamePlayers::Beginners() const {
    return count == 1 ? FirstMovers::EitherSide : FirstMovers::Crosses;
}

CellValue GameRecord::MarkOfMove(std::size_t move) const {
    return move % 2 == 0 ? firstMark : OtherSide(firstMark);
}

TurnState GameRecord::MoverOf(std::size_t move) const {
    return players.TurnOf(MarkOfMove(move));
}

CellValue LikelyMarkToMove(const TBoard& board) {
    return CountOf(board, Circle) < CountOf(board, Cross) ? Circle : Cross;
}

std::optional<Outcome> FinalOutcome(const TBoard& board, const GamePlayers& players) {
    // The line is looked for before the full board, because the mark that fills the last cell can
    // also complete a line.
    const Outcome winner = Winner(board, players.CellOutcomes());
    if (winner != NoWinner)
        return winner;
    if (EmptyCellCount(board) == 0)
        return NoWinner;
    return std::nullopt;
}

std::vector<TBoard> GameBoards(const GameRecord& record) {
    // boards[i] is the position before move i, and the last entry is the final position;
    // ReplayFrom relies on this indexing.
    std::vector<TBoard> boards = {record.start};
    boards.reserve(record.moves.size() + 1);
    for (std::size_t move = 0; move < record.moves.size(); ++move) {
        TBoard board = boards.back();
        board[record.moves[move]] = record.MarkOfMove(move);
        boards.push_back(board);
    }
    return boards;
}

std::optional<GameRecord> RecordOfBoards(GameRecord begun, const std::vector<TBoard>& boards) {
    GameRecord record = std::move(begun);
    TBoard board = record.start;
    for (const TBoard& next : boards) {
        const std::vector<int> changed = ChangedCells(board, next);
        if (changed.empty())
            continue; // the same board, told again
        const int cell = changed.front();
        // The mark expected is that of the next move to record: with Cross first and two moves
        // stored, 2 % 2 is 0, so a Cross is due.
        const bool isMove = changed.size() == 1 && board[cell] == Empty &&
                            next[cell] == record.MarkOfMove(record.moves.size());
        if (!isMove)
            return std::nullopt;
        record.moves.push_back(cell);
        board = next;
    }
    // The check waits until all the moves are in, so that it judges the whole game.
    if (CheckGame(record))
        return std::nullopt;
    return record;
}

GameRecord ReplayFrom(const GameRecord& record, std::size_t move, const QDate& date) {
    GameRecord replay;
    // With Cross first and move 3, the replay starts from the board after three moves, and Circle
    // begins since 3 is odd. The outcome stays unset.
    replay.start = GameBoards(record)[move];
    replay.firstMark = record.MarkOfMove(move);
    replay.players = record.players;
    replay.date = date;
    return replay;
}

} // namespace kadrel

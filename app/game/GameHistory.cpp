/*
 * Keeps the positions of a game in one list with an index to the current one, so that undo and
 * redo only move the index. Record cuts the list after the index before adding a position, which
 * is what drops the undone moves. UndoIndex and RedoIndex choose the stops, and the target and
 * moving methods both rely on them, so what is offered is what is done. The last two functions
 * convert between a game record and such positions.
 */
#include "GameHistory.h"

#include <algorithm>
#include <utility>

namespace kadrel {

bool IsPlayersPoint(const GamePoint& point) {
    return point.state == Player1Turn || point.state == Player2Turn || point.state == ForbidSetup;
}

namespace {

bool IsEnd(const GamePoint& point) {
    return point.state == NoGame;
}

} // namespace

void GameHistory::Clear() {
    points_.clear();
    current_ = 0;
}

std::vector<GamePoint> GameHistory::Line() const {
    if (points_.empty())
        return {};
    return {points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(current_ + 1)};
}

// An undo or redo hands its position to the game, which reports it back here; the equality test
// stops that report from cutting off the moves that redo still needs.
void GameHistory::Record(const GamePoint& point) {
    if (Current() == point || (IsEnd(point) && points_.empty()))
        return;
    if (!points_.empty())
        points_.resize(current_ + 1);
    points_.push_back(point);
    current_ = points_.size() - 1;
}

// Walks back from the position before the current one, skipping the computer's turns. With setup,
// computer's turn, player 1's turn and the index at 2, the setup at 0 is refused because 0 + 1 <
// 2; with the index still at 1, the computer has not moved yet and 0 is returned.
std::optional<std::size_t> GameHistory::UndoIndex() const {
    for (std::size_t i = current_; !points_.empty() && i-- > 0;) {
        if (!IsPlayersPoint(points_[i]))
            continue;
        // From the setup, play began with the computer's turn: once its
        // opening move is on the board, going back would take it back alone.
        const bool openingPlayed = points_[i].state == ForbidSetup &&
                                   points_[i + 1].state == ComputerTurn && i + 1 < current_;
        if (openingPlayed)
            return std::nullopt;
        return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> GameHistory::RedoIndex() const {
    for (std::size_t i = current_ + 1; i < points_.size(); ++i)
        if (IsPlayersPoint(points_[i]) || IsEnd(points_[i]))
            return i;
    // A move undone while the computer searched its reply: the move comes
    // back, and the computer searches again.
    if (current_ + 1 < points_.size())
        return points_.size() - 1;
    return std::nullopt;
}

std::optional<GamePoint> GameHistory::UndoTarget() const {
    if (const auto index = UndoIndex())
        return points_[*index];
    return std::nullopt;
}

std::optional<GamePoint> GameHistory::RedoTarget() const {
    if (const auto index = RedoIndex())
        return points_[*index];
    return std::nullopt;
}

// Without a target, value() throws before current_ is assigned, so the history keeps its place.
GamePoint GameHistory::Undo() {
    current_ = UndoIndex().value();
    return points_[current_];
}

GamePoint GameHistory::Redo() {
    current_ = RedoIndex().value();
    return points_[current_];
}

std::optional<GamePoint> GameHistory::Current() const {
    if (points_.empty())
        return std::nullopt;
    return points_[current_];
}

std::optional<GamePoint> GameHistory::Previous() const {
    if (points_.empty() || current_ == 0)
        return std::nullopt;
    return points_[current_ - 1];
}

// GameBoards gives one board more than there are moves: boards[move] is the position before that
// move, and the last board is where the game stands.
std::vector<GamePoint> GamePoints(const GameRecord& record) {
    const std::vector<TBoard> boards = GameBoards(record);
    std::vector<GamePoint> points;
    points.reserve(boards.size());
    for (std::size_t move = 0; move < record.moves.size(); ++move)
        points.push_back({boards[move], record.MoverOf(move), NoWinner});
    if (record.outcome)
        points.push_back({boards.back(), NoGame, *record.outcome});
    else
        points.push_back({boards.back(), record.MoverOf(record.moves.size()), NoWinner});
    return points;
}

std::optional<GameRecord> RecordOfPoints(const std::vector<GamePoint>& points,
                                         const GamePlayers& players, const QDate& date) {
    const auto first = std::find_if(points.begin(), points.end(), [](const GamePoint& point) {
        return point.state != ForbidSetup;
    });
    if (first == points.end())
        return std::nullopt;
    GameRecord begun;
    // An end has no side to move, so when the first position is already one, the mark is inferred
    // from the counts on the board.
    begun.start = first->board;
    begun.firstMark =
        first->state == NoGame ? LikelyMarkToMove(first->board) : StateMarks[first->state];
    begun.players = players;
    if (points.back().state == NoGame)
        begun.outcome = points.back().outcome;
    begun.date = date;
    std::vector<TBoard> boards;
    for (auto point = first + 1; point != points.end(); ++point)
        boards.push_back(point->board);
    return RecordOfBoards(std::move(begun), boards);
}

} // namespace kadrel

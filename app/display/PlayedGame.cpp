/*
 * Follows one game at a time and tells its end as a GameOver when a move was played.
 * PositionChanged fills the history from which Record, called by OverWith, builds the game.
 * Reopening sets the same game running again under its old number.
 */
#include "PlayedGame.h"

#include "ReviewSession.h"

#include <utility>

namespace kadrel {

std::optional<GameOver> TPlayedGame::GameBegan(const GameStart& start) {
    // Made before the resets below, because OverWith reads the old game's history, players, number
    // and replay origin.
    const std::optional<GameOver> abandoned =
        running_ ? OverWith(Cancelled) : std::optional<GameOver>();
    history_.Clear();
    players_ = start.players;
    replayedMove_ = start.replayedMove;
    ++number_;
    running_ = true;
    toldOver_ = false;
    return abandoned;
}

void TPlayedGame::PositionChanged(const GamePoint& position) {
    history_.Record(position);
}

std::optional<GameOver> TPlayedGame::GameEnded(Outcome outcome) {
    // "Terminer partie" with no game running ends nothing.
    std::optional<GameOver> over = running_ ? OverWith(outcome) : std::nullopt;
    running_ = false;
    toldOver_ = over.has_value();
    // Comes after OverWith, since Forget empties the history that the record is built from.
    if (outcome == Cancelled)
        Forget();
    return over;
}

std::optional<int> TPlayedGame::GameReopened() {
    running_ = true;
    // If game 3 was told, the first call gives 3 and lowers the flag, so a second call gives none.
    const bool told = std::exchange(toldOver_, false);
    return told ? std::optional<int>(number_) : std::nullopt;
}

std::optional<GameOver> TPlayedGame::OverWith(Outcome outcome) const {
    std::optional<GameRecord> record = Record(QDate::currentDate());
    if (!record || record->moves.empty())
        return std::nullopt;
    record->outcome = outcome;
    return GameOver{std::move(*record), number_, replayedMove_};
}

void TPlayedGame::Forget() {
    history_.Clear();
}

std::optional<GameRecord> TPlayedGame::Record(const QDate& date) const {
    return RecordOfPoints(history_.Line(), players_, date);
}

std::optional<QString> TPlayedGame::ReplayOriginOn(const GameScreen& screen) const {
    if (replayedMove_ && screen.sideToMove && history_.Line().size() == 1)
        return ReplayOriginText(*replayedMove_);
    return std::nullopt;
}

PlayMarks TPlayedGame::MarksOf(const GamePoint& shown) const {
    return PlayMarksOf(history_, shown);
}

} // namespace kadrel

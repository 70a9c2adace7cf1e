#include "PlayedGame.h"

#include "ReviewSession.h"

namespace kadrel {

void TPlayedGame::GameBegan(const GameStart& start) {
    history_.Clear();
    players_ = start.players;
    replayedMove_ = start.replayedMove;
}

void TPlayedGame::PositionChanged(const GamePoint& position) {
    history_.Record(position);
}

void TPlayedGame::GameEnded(Outcome outcome) {
    if (outcome == Cancelled)
        Forget();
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

// What the puzzles' window says, in the coach's words (CoachMarks.h): the
// goal, the grade, the answer to a move and the count of puzzles solved.
// Short enough for the game's narrow windows.
#pragma once

#include "Puzzle.h"
#include "PuzzleAttempt.h"

#include <QString>

namespace kadrel {

// "Les croix jouent et gagnent en 3 coups", "Les ronds jouent et gagnent en 1 coup".
QString GoalText(const Puzzle& puzzle);
// A grade in a list of grades: "En 3 coups".
QString GradeName(int grade);
// "Problème 12, en 3 coups".
QString PuzzleTitle(int number, int grade);
// "Résolu"; for a wrong move what it leads to: "Ce coup ne gagne plus : partie
// nulle", "… : défaite en 2 coups", "Ce coup gagne trop tard : victoire en
// 4 coups"; nothing for a move the defence answered or a refused one.
QString AnswerText(const PuzzleAnswer& answer);
// "37 résolus sur 240".
QString ProgressText(int solved, int total);

} // namespace kadrel

// The time that the review of a whole game takes (GameReview.h): the exact
// verdict of every move, every legal move of each position analysed, with a
// fresh engine per review as the review window makes one.
#pragma once

namespace kadrel::bench {

// The review of the slowest game found, timed once before anything else has
// run in the program: its first run, in milliseconds of real time and of
// processor time (which the other programs of a busy machine do not lengthen).
struct FirstReview {
    double real = 0;
    double processor = 0;
};
FirstReview TimeFirstReview();

// Registers "review/slowest", the same review repeated, with Google Benchmark.
void RegisterReviewBenchmark();

// Prints the median, the 99th percentile and the maximum over the games of
// every opening (up to five Forbidden cells, no mark, either side first)
// played out by two perfect players and by two middling ones, the slowest of
// them as a saved game's text, and `firstReview` (TimeFirstReview).
void PrintReviewTimes(const FirstReview& firstReview);

} // namespace kadrel::bench

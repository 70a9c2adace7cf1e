// The verdicts of a saved game, straight from the exact engine, one line per
// move: what the review's window must show, for the tests that read that
// window from outside the game.
//
//   review-verdicts FILE
#include "GameRecordFile.h"
#include "GameReview.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: review-verdicts FILE\n", stderr);
        return 2;
    }
    const kadrel::OpenedGame opened = kadrel::OpenGameFile(arguments[1]);
    if (!opened.record) {
        std::fprintf(stderr, "%s\n", opened.error.toUtf8().constData());
        return 1;
    }
    for (const kadrel::MoveVerdict& verdict : kadrel::ReviewGame(*opened.record))
        std::printf("%s\n", kadrel::VerdictText(verdict).toUtf8().constData());
    return 0;
}

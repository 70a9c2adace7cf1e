/*
 * Binds the puzzles' progress to the shared kept-file protocol. The constructor opens the file at
 * once, so the loaded progress and the state can be read straight away, and each later save goes
 * through a merge.
 */
#include "PuzzleProgressFile.h"

namespace kadrel {

namespace {

constexpr KeptFileTexts Texts = {"Progression non enregistrée",
                                 "Progression illisible\u00a0: à zéro",
                                 "Progression illisible\u00a0: réécrite"};

} // namespace

QString PuzzleProgressFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.puzzles");
}

TPuzzleProgressFile::TPuzzleProgressFile(QString path, std::chrono::milliseconds lockWait)
    : file_(std::move(path), PuzzleProgressFileFormat, lockWait) {
    file_.Open();
}

PuzzleProgress TPuzzleProgressFile::Keep(const PuzzleProgress& progress) {
    const auto merge = [&progress](const std::optional<PuzzleProgress>& keptNow) {
        // With nothing readable in the file, the sum starts from an empty progress.
        PuzzleProgress sum = keptNow.value_or(PuzzleProgress{});
        sum.Merge(progress);
        return sum;
    };
    return file_.Keep(merge).content;
}

QString ProgressFileNotice(KeptFileState state) {
    return KeptFileNotice(state, Texts);
}

} // namespace kadrel

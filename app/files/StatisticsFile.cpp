#include "StatisticsFile.h"

namespace kadrel {

namespace {

constexpr KeptFileTexts Texts = {"Statistiques non enregistrées",
                                 "Statistiques illisibles\u00a0: à zéro",
                                 "Statistiques illisibles\u00a0: réécrites"};

// Keeps one window's counts in the file: the recorder's update is the merge.
bool Keep(TStatisticsFile& file, const TGameRecorder::Update& update, bool news,
          const NoticeHandler& tell) {
    const SaveOutcome outcome = file.Keep(update).outcome;
    // Told once for each result: a refresh that finds the same changes still
    // waiting has nothing new to say.
    if (tell && outcome == SaveOutcome::Unkept && news)
        tell(UnkeptResultNotice());
    if (tell && outcome == SaveOutcome::Rewritten)
        tell(RewrittenFileNotice());
    return outcome != SaveOutcome::Unkept;
}

} // namespace

QString StatisticsFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.stats");
}

QString StatisticsNotice(KeptFileState state) {
    return KeptFileNotice(state, Texts);
}

QString UnkeptResultNotice() {
    return StatisticsNotice(KeptFileState::Unkept);
}

QString RewrittenFileNotice() {
    return StatisticsNotice(KeptFileState::Rewritten);
}

KeptStatistics KeepStatistics(const QString& path, NoticeHandler tell,
                              std::chrono::milliseconds lockWait) {
    auto file = std::make_shared<TStatisticsFile>(path, StatisticsFileFormat, lockWait);
    file->Open();
    auto keep = [file, tell = std::move(tell)](const TGameRecorder::Update& update, bool news) {
        return Keep(*file, update, news, tell);
    };
    return {std::make_unique<TGameRecorder>(file->Loaded(), std::move(keep)),
            StatisticsNotice(file->State())};
}

} // namespace kadrel

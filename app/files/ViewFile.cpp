#include "ViewFile.h"

namespace kadrel {

namespace {

// The view file's text: its reading is lenient, so that only a file too large
// or unreadable is damaged.
constexpr KeptFileFormat<ViewChoices> ViewFileFormat = {
    MaxViewFileSize,
    [](const QByteArray& text) { return std::optional(ReadViewChoicesText(text)); },
    ViewChoicesText};

} // namespace

QString ViewFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.view");
}

ViewChoices LoadViewChoices(const QString& path) {
    return TKeptFile<ViewChoices>(path, ViewFileFormat).Peek().value_or(ViewChoices{});
}

bool KeepViewChange(const QString& path, const ViewChoices& before, const ViewChoices& after) {
    TKeptFile<ViewChoices> file(path, ViewFileFormat);
    const auto merge = [&](const std::optional<ViewChoices>& keptNow) {
        return WithChange(keptNow.value_or(ViewChoices{}), before, after);
    };
    return file.Keep(merge).outcome != SaveOutcome::Unkept;
}

} // namespace kadrel

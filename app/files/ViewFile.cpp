#include "ViewFile.h"

namespace kadrel {

QString ViewFilePath(const QString& directory) {
    return directory + QStringLiteral("Kadrel.view");
}

ViewChoices LoadViewChoices(const QString& path) {
    return TKeptFile<ViewFileFormat>(path).Peek().value_or(ViewChoices{});
}

bool KeepViewChange(const QString& path, const ViewChoices& before, const ViewChoices& after) {
    TKeptFile<ViewFileFormat> file(path);
    const auto merge = [&](const std::optional<ViewChoices>& keptNow) {
        return WithChange(keptNow.value_or(ViewChoices{}), before, after);
    };
    return file.Keep(merge).outcome != SaveOutcome::Unkept;
}

} // namespace kadrel

#include "KeptFile.h"

#include <array>

namespace kadrel {

namespace {

// Which of a file's texts each KeptFileState says; none for Kept.
constexpr std::array<std::string_view KeptFileTexts::*, 5> StateTexts = {
    nullptr, &KeptFileTexts::unkept, &KeptFileTexts::freshStart, &KeptFileTexts::rewritten,
    &KeptFileTexts::unkept};

} // namespace

QString KeptFileNotice(KeptFileState state, const KeptFileTexts& texts) {
    const auto text = StateTexts[static_cast<std::size_t>(state)];
    return text ? QString::fromUtf8(texts.*text) : QString();
}

} // namespace kadrel

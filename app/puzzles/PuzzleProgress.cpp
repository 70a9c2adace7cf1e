/*
 * Keeps the solved and failed flags of each puzzle under its identity, and turns them into lines
 * of text and back. RecordFailure, RecordSolved and Merge only ever set flags and never clear one,
 * so progress cannot be lost by the order of the calls. The writer and the reader share the
 * RecordKinds table, which ties each pair of flags to its key. One damaged line makes the reader
 * give up the whole text.
 */
#include "PuzzleProgress.h"

#include "TextFields.h"

#include <array>
#include <cctype>
#include <string_view>

namespace kadrel {

namespace {

constexpr std::string_view Header = "KadrelPuzzleProgress";
constexpr int FormatVersion = 1;
constexpr std::string_view KindsComment =
    "# Problème en cours, puis problèmes résolus au premier essai, résolus plus tard, "
    "pas encore résolus";
constexpr std::string_view CurrentKey = "Current";
constexpr int IdDigits = 8;

// The file's name of each record, and what it holds. These names are the
// format's: they never change.
struct RecordKind {
    std::string_view key;
    PuzzleRecord record;
};
// The pair {false, false} has no row, so PuzzleProgressText writes no line for such a record.
constexpr std::array<RecordKind, 3> RecordKinds = {{
    {"FirstTry", {true, false}},
    {"Solved", {true, true}},
    {"Failed", {false, true}},
}};

QByteArray IdText(PuzzleId id) {
    // Padded with zeros because ReadId refuses other lengths: 0x5a16c becomes "0005a16c".
    return QByteArray::number(id, 16).rightJustified(IdDigits, '0');
}

std::optional<PuzzleId> ReadId(const QList<QByteArray>& fields) {
    if (fields.size() < 2 || fields[1].size() != IdDigits)
        return std::nullopt;
    // Each character is checked first because toUInt in base 16 also takes a prefix: "0x00a16c"
    // has eight characters and would pass.
    for (const char c : fields[1])
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    bool ok = false;
    const PuzzleId id = fields[1].toUInt(&ok, 16);
    return ok ? std::optional<PuzzleId>(id) : std::nullopt;
}

const RecordKind* KindNamed(const QByteArray& key) {
    for (const RecordKind& kind : RecordKinds)
        if (key == Bytes(kind.key))
            return &kind;
    return nullptr;
}

// Reads one line into the progress; false when it is damaged.
bool ReadLine(const QList<QByteArray>& fields, PuzzleProgress& progress) {
    const RecordKind* kind = KindNamed(fields.front());
    const bool isCurrent = fields.front() == Bytes(CurrentKey);
    if (!kind && !isCurrent)
        return true; // a line of a later version
    const std::optional<PuzzleId> id = ReadId(fields);
    if (!id)
        return false;
    if (isCurrent) {
        if (progress.current)
            return false;
        progress.current = id;
        return true;
    }
    // emplace keeps the record already there and reports false, so an identity under two keys is
    // refused, not overwritten.
    return progress.records.emplace(*id, kind->record).second;
}

} // namespace

void PuzzleProgress::RecordFailure(PuzzleId id) {
    // An untried puzzle gets an empty record here, which the next step marks as failed.
    PuzzleRecord& record = records[id];
    if (!record.solved)
        record.failed = true;
}

void PuzzleProgress::RecordSolved(PuzzleId id) {
    // The failed flag stays as it is: it alone tells "Solved" from "FirstTry" in the text.
    records[id].solved = true;
}

PuzzleRecord PuzzleProgress::RecordOf(PuzzleId id) const {
    const auto found = records.find(id);
    return found == records.end() ? PuzzleRecord{} : found->second;
}

int PuzzleProgress::SolvedCount(const std::vector<Puzzle>& puzzles) const {
    int solved = 0;
    for (const Puzzle& puzzle : puzzles)
        solved += RecordOf(IdOf(puzzle)).solved ? 1 : 0;
    return solved;
}

void PuzzleProgress::Merge(const PuzzleProgress& newer) {
    for (const auto& [id, record] : newer.records) {
        PuzzleRecord& mine = records[id];
        // Solved at the first try on one side and failed on the other gives {true, true}, which is
        // written as "Solved".
        mine.solved = mine.solved || record.solved;
        mine.failed = mine.failed || record.failed;
    }
    if (newer.current)
        current = newer.current;
}

int ResumeIndex(const PuzzleProgress& progress, const std::vector<Puzzle>& puzzles) {
    const int count = static_cast<int>(puzzles.size());
    for (int i = 0; progress.current && i < count; ++i)
        if (IdOf(puzzles[i]) == *progress.current)
            return i;
    for (int i = 0; i < count; ++i)
        if (!progress.RecordOf(IdOf(puzzles[i])).solved)
            return i;
    // Reached when every puzzle is solved, but also for an empty set, where 0 is not a valid
    // index.
    return 0;
}

QByteArray PuzzleProgressText(const PuzzleProgress& progress) {
    QByteArray text = HeaderLine(Header, FormatVersion);
    text += Bytes(KindsComment) + '\n';
    if (progress.current)
        text += Bytes(CurrentKey) + ' ' + IdText(*progress.current) + '\n';
    // Going through the kinds outside and the map inside groups the lines by kind, each group in
    // ascending order of identity, so equal progress gives equal text.
    for (const RecordKind& kind : RecordKinds)
        for (const auto& [id, record] : progress.records)
            if (record == kind.record)
                text += Bytes(kind.key) + ' ' + IdText(id) + '\n';
    return text;
}

std::optional<PuzzleProgress> ReadPuzzleProgressText(const QByteArray& text) {
    if (text.isEmpty())
        return PuzzleProgress{};
    const std::optional<FieldLineList> lines = LinesAfterHeader(text, Header);
    if (!lines)
        return std::nullopt;
    PuzzleProgress progress;
    for (const QList<QByteArray>& fields : *lines)
        if (!ReadLine(fields, progress))
            return std::nullopt;
    return progress;
}

} // namespace kadrel

// Fuzzes FindLine, AddLines and CopyLines with fuzzed lists, texts, columns,
// starts, ends and counts, against a plain model of their rules: the results
// match and Dest gets exactly the lines the rules name, nothing else.
#include "FuzzModels.h"
#include "TovkLists.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <memory>

using kadrel::fuzz::Lines;
using tovk::StringsOps;
using tovk::TStringList;
using tovk::TStrings;

using kadrel::fuzz::Check;

namespace {

// Mostly small numbers near the lists' sizes, sometimes any 32-bit value.
int Index(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(-3, 12)
                               : input.ConsumeIntegral<int>();
}

Lines FuzzedLines(FuzzedDataProvider& input) {
    Lines lines;
    const int count = input.ConsumeIntegralInRange<int>(0, 10);
    for (int i = 0; i < count; ++i) {
        const std::string line = input.ConsumeRandomLengthString(12);
        lines.append(QByteArray(line.data(), qsizetype(line.size())));
    }
    return lines;
}

// A plain TStrings, or a TStringList with or without CaseSensitive.
struct FuzzedList {
    std::unique_ptr<TStrings> list;
    bool caseSensitive = false;
};

FuzzedList MakeList(FuzzedDataProvider& input, const Lines& lines) {
    FuzzedList made;
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
        made.list = std::make_unique<TStrings>();
        break;
    case 1:
        made.list = std::make_unique<TStringList>();
        break;
    default: {
        auto list = std::make_unique<TStringList>();
        list->CaseSensitive = true;
        made.caseSensitive = true;
        made.list = std::move(list);
    }
    }
    for (const QByteArray& line : lines)
        made.list->Add(line);
    return made;
}

Lines LinesOf(const TStrings& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list.Get(i));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Lines sourceLines = FuzzedLines(input);
    const Lines destLines = FuzzedLines(input);
    FuzzedList source = MakeList(input, sourceLines);
    const std::string textBytes = input.ConsumeRandomLengthString(6);
    const QByteArray text(textBytes.data(), qsizetype(textBytes.size()));
    const int column = Index(input), start = Index(input), end = Index(input), count = Index(input);
    const bool sameList = input.ConsumeBool(); // Dest is Source itself

    const std::int64_t found = StringsOps::FindLine(*source.list, text, column, start, end);
    Check(found ==
          kadrel::fuzz::FindLineModel(sourceLines, source.caseSensitive, text, column, start, end));
    Check(LinesOf(*source.list) == sourceLines); // a search changes nothing

    const Lines range = kadrel::fuzz::RangeModel(sourceLines, start, count);
    if (sameList) {
        StringsOps::AddLines(*source.list, *source.list, start, count);
        Check(LinesOf(*source.list) == sourceLines + range);
        StringsOps::CopyLines(*source.list, *source.list, start, count);
        Check(source.list->Count() == 0); // cleared first, then nothing to copy
        return 0;
    }

    FuzzedList dest = MakeList(input, destLines);
    StringsOps::AddLines(*dest.list, *source.list, start, count);
    Check(LinesOf(*dest.list) == destLines + range);
    Check(LinesOf(*source.list) == sourceLines);

    StringsOps::CopyLines(*dest.list, *source.list, start, count);
    Check(LinesOf(*dest.list) == range);
    Check(LinesOf(*source.list) == sourceLines);
    return 0;
}

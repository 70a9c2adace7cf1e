// Fuzzes the statistics file's reader: any bytes as the file's text. The
// reader never fails otherwise than by refusing the text; a text it reads
// holds counts of at most MaxResultCount, and the writer's text for them (and
// their generation) reads back to the same table and is written again byte
// for byte.
#include "FuzzModels.h"
#include "StatisticsFormat.h"

using kadrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<kadrel::StatisticsTable> table = kadrel::ReadStatisticsText(bytes);
    if (!table)
        return 0;
    for (const auto& kind : table->counts)
        for (const kadrel::ResultCount count : kind)
            Check(count <= kadrel::MaxResultCount);

    const QByteArray written = kadrel::StatisticsText(*table);
    const std::optional<kadrel::StatisticsTable> again = kadrel::ReadStatisticsText(written);
    Check(again == table);
    Check(kadrel::StatisticsText(*again) == written);
    return 0;
}

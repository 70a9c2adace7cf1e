// Fuzzes the saved game's reader: any bytes as the file's text. The reader
// never fails otherwise than by refusing the text with one reason; a game it
// reads is one that Kadrel could have played, its positions follow from it,
// and the writer's text for it reads back to the same game and is written
// again byte for byte.
#include "FuzzModels.h"
#include "GameRecordFormat.h"

using kadrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const kadrel::RecordReading reading = kadrel::ReadGameRecord(bytes);
    Check(reading.record.has_value() != reading.error.has_value());
    if (!reading.record) {
        Check(!kadrel::RecordErrorText(*reading.error).isEmpty());
        return 0;
    }
    const kadrel::GameRecord& record = *reading.record;
    Check(!kadrel::CheckGame(record));
    Check(kadrel::GameBoards(record).size() == record.moves.size() + 1);

    const QByteArray written = kadrel::GameRecordText(record);
    const kadrel::RecordReading again = kadrel::ReadGameRecord(written);
    Check(again.record == record);
    Check(kadrel::GameRecordText(*again.record) == written);
    return 0;
}

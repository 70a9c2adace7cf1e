// Fuzzes the view file's reader: any bytes as the file's text. The reader
// never fails: it gives choices, the defaults where the text says nothing
// usable; the size is always one on offer, and the writer's text for the
// choices reads back to the same choices and is written again byte for byte.
#include "FuzzModels.h"
#include "ViewChoices.h"

#include <algorithm>

using kadrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const kadrel::ViewChoices choices = kadrel::ReadViewChoicesText(bytes);
    Check(std::find(kadrel::BoardZooms.begin(), kadrel::BoardZooms.end(), choices.zoom) !=
          kadrel::BoardZooms.end());

    const QByteArray written = kadrel::ViewChoicesText(choices);
    const kadrel::ViewChoices again = kadrel::ReadViewChoicesText(written);
    Check(again == choices);
    Check(kadrel::ViewChoicesText(again) == written);
    return 0;
}

// Fuzzes the file loader of TTovkStrings: any bytes as the file, read back as
// the lines that the splitting rules give (compared with a plain model).
#include "FuzzModels.h"
#include "TovkLists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using kadrel::fuzz::Check;
using kadrel::fuzz::ScratchFile;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ScratchFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    kadrel::fuzz::WriteScratchFile(bytes);
    const kadrel::fuzz::Lines expected = kadrel::fuzz::SplitModel(bytes);

    const std::unique_ptr<tovk::TTovkStrings> loaded =
        tovk::TTovkStrings::CreateFromFile(ScratchFile());
    Check(loaded->Count() == expected.size());
    for (int i = 0; i < loaded->Count(); ++i) {
        Check(loaded->Get(i) == expected[i]);
        Check(!loaded->Get(i).contains('\r') && !loaded->Get(i).contains('\n'));
        Check(!loaded->Get(i).contains('\0'));
    }
    Check(!loaded->CaseSensitive);

    // The same text from memory splits the same way.
    tovk::TTovkStrings fromMemory;
    fromMemory.Add("left over");
    fromMemory.SetText(bytes);
    Check(fromMemory.Count() == expected.size());
    for (int i = 0; i < fromMemory.Count(); ++i)
        Check(fromMemory.Get(i) == expected[i]);
    return 0;
}

// Fuzzes the file loader of TTovkStrings: any bytes as the file, read back as
// the lines that the splitting rules give (compared with a plain model).
#include "FuzzModels.h"
#include "TovkLists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QString& FilePath() {
    static QString path;
    return path;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir folder;
    Check(folder.isValid());
    FilePath() = folder.filePath(QStringLiteral("Kadrel.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(FilePath());
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(bytes) == bytes.size());
    }
    const kadrel::fuzz::Lines expected = kadrel::fuzz::SplitModel(bytes);

    const std::unique_ptr<tovk::TTovkStrings> loaded =
        tovk::TTovkStrings::CreateFromFile(FilePath());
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

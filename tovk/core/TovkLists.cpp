/*
 * Splits bytes into lines, and stores, searches and copies them. File content goes in pieces from
 * TTextFileReader to TLineSplitter, whose callback adds each finished line to a TTovkStrings;
 * SetText sends memory through the same splitter, so both follow the same rules. Searches go
 * through StringsOps::SameString, which chooses exact or ASCII-folded comparison from the list's
 * own setting. A splitter needs Finish after the last Feed, or a last line without a break is
 * lost.
 */
#include "TovkLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tovk {

TTovkStrings CommandLineParams;

namespace {

bool IsCaseSensitive(const TStrings& strings) {
    // A plain TStrings carries no setting, so the cast fails and the list counts as ignoring case.
    const auto* list = dynamic_cast<const TStringList*>(&strings);
    return list && list->CaseSensitive;
}

struct FileErrorEntry {
    int errnum;
    const char* text; // UTF-8
};

constexpr std::array<FileErrorEntry, 16> FileErrorTexts = {{
    {ENOENT, "Fichier ou dossier introuvable"},
    {EACCES, "Permission refusée"},
    {EPERM, "Opération non permise"},
    {EISDIR, "C'est un dossier"},
    {ENOTDIR, "Un élément du chemin n'est pas un dossier"},
    {ENOSPC, "Plus de place sur le disque"},
    {EDQUOT, "Quota de disque dépassé"},
    {EMFILE, "Trop de fichiers ouverts"},
    {ENFILE, "Trop de fichiers ouverts sur le système"},
    {EROFS, "Système de fichiers en lecture seule"},
    {EIO, "Erreur d'entrée-sortie"},
    {ENAMETOOLONG, "Nom de fichier trop long"},
    {ELOOP, "Trop de niveaux de liens symboliques"},
    {EBUSY, "Fichier occupé"},
    {ETXTBSY, "Fichier occupé"},
    {ENOMEM, "Mémoire insuffisante"},
}};

QString OpenErrorMessage(const QString& fileName, const QString& reason) {
    // A relative name is completed from the current directory, so the message shows where the file
    // was looked for.
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    return QStringLiteral("Impossible d'ouvrir le fichier \"") + fullPath + QStringLiteral("\". ") +
           reason;
}

} // namespace

bool SameIgnoringAsciiCase(const QByteArray& s1, const QByteArray& s2) {
    // Bytes as unsigned values: a byte above 127 is no ASCII letter.
    const auto same = [](char a, char b) {
        return FoldAsciiLetter(static_cast<unsigned char>(a)) ==
               FoldAsciiLetter(static_cast<unsigned char>(b));
    };
    // The sizes must be compared first: std::equal takes its length from s1 alone and would read
    // past a shorter s2.
    return s1.size() == s2.size() && std::equal(s1.begin(), s1.end(), s2.begin(), same);
}

bool SameIgnoringAsciiCase(const QString& s1, const QString& s2) {
    const auto same = [](QChar a, QChar b) {
        return FoldAsciiLetter(a.unicode()) == FoldAsciiLetter(b.unicode());
    };
    return s1.size() == s2.size() && std::equal(s1.begin(), s1.end(), s2.begin(), same);
}

QString FileErrorText(int errnum) {
    for (const FileErrorEntry& entry : FileErrorTexts)
        if (entry.errnum == errnum)
            return QString::fromUtf8(entry.text);
    return QString::fromLocal8Bit(std::strerror(errnum));
}

int TStrings::IndexOf(const QByteArray& line) const {
    for (int i = 0; i < Count(); ++i)
        if (StringsOps::SameString(*this, Get(i), line))
            return i;
    return -1;
}

bool StringsOps::SameString(const TStrings& strings, const QByteArray& s1, const QByteArray& s2) {
    return IsCaseSensitive(strings) ? s1 == s2 : SameIgnoringAsciiCase(s1, s2);
}

int StringsOps::FindLine(const TStrings& strings, const QByteArray& text, int column,
                         int startIndex, int endIndex) {
    const int start = std::max(startIndex, 0);
    const int last = strings.Count() - 1;
    const int end = endIndex < 0 || endIndex > last ? last : endIndex;
    const qsizetype position = std::max(column, 1) - 1;
    // mid() cuts at the end of a line, so a line too short for text simply differs from it. In
    // "abc", column 2 and text "bc" compare mid(1, 2), a match. An empty text matches the first
    // line in range.
    for (int i = start; i <= end; ++i)
        if (SameString(strings, text, strings.Get(i).mid(position, text.size())))
            return i;
    // Callers must check the result against their range to tell a hit from a miss. In a list of 5
    // lines, a vain search from 1 to 3 returns 4, and a start of 7 returns 7.
    return start > end ? start : end + 1;
}

void StringsOps::AddLines(TStrings& dest, const TStrings& source, int startIndex, int count) {
    // A negative start copies nothing, whereas FindLine raises it to 0.
    if (startIndex < 0)
        return;
    // 64-bit sums: a huge count must not wrap around.
    const qint64 sourceLast = source.Count() - 1;
    const qint64 wantedLast = qint64(startIndex) + count - 1;
    // Fixed before the loop, so that adding a list to itself ends after the original lines. Start
    // 2 and count 3 give last = 4; a count of 0 gives 1, below the start, and nothing is added.
    const qint64 last = count < 0 || wantedLast > sourceLast ? sourceLast : wantedLast;
    for (qint64 i = startIndex; i <= last; ++i) {
        // A copy, not a reference: dest may be source, and adding may move its lines.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const QByteArray line = source.Get(int(i));
        dest.Add(line);
    }
}

void StringsOps::CopyLines(TStrings& dest, const TStrings& source, int startIndex, int count) {
    // dest and source must be different lists here, unlike in AddLines: clearing first would leave
    // nothing to copy.
    dest.Clear();
    AddLines(dest, source, startIndex, count);
}

// utf8_ is made from message_, not from the moved parameter, which relies on message_ being
// declared first. Keeping it as a member keeps the pointer from what() valid as long as the
// exception lives.
EFOpenError::EFOpenError(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}

// State carries over between pieces. After "ab\r" the line "ab" is handed over and afterCR_ is
// set; a next piece "\ncd" then skips its LF and keeps "cd" for a later break or Finish.
void TLineSplitter::Feed(QByteArrayView piece, const LineTarget& onLine) {
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < piece.size() && !ended_; ++i) {
        const char c = piece[i];
        const bool secondHalfOfCRLF = afterCR_ && c == '\n';
        afterCR_ = false;
        if (secondHalfOfCRLF) {
            lineStart = i + 1;
        } else if (c == '\0') {
            line_.append(piece.sliced(lineStart, i - lineStart));
            // The text before the zero byte stays in line_, and Finish hands it over as the last
            // line.
            ended_ = true;
        } else if (c == '\r' || c == '\n') {
            line_.append(piece.sliced(lineStart, i - lineStart));
            onLine(line_);
            line_.truncate(0); // keeps its room for the next line
            afterCR_ = c == '\r';
            lineStart = i + 1;
        }
    }
    // The unfinished tail is copied because the caller may reuse the piece's memory, as ReadLines
    // does. After a zero byte there is no tail to keep.
    if (!ended_)
        line_.append(piece.sliced(lineStart));
}

void TLineSplitter::Finish(const LineTarget& onLine) {
    if (!line_.isEmpty())
        onLine(line_);
    // afterCR_ and ended_ keep their values, so a new text needs a new splitter.
    line_.clear();
}

// A piece size of 0 is raised to 1, since a read of 0 bytes returns 0 and would look like the end
// of the file.
TTextFileReader::TTextFileReader(const QString& fileName, std::size_t pieceSize)
    : fileName_(fileName), pieceSize_(std::max<std::size_t>(pieceSize, 1)) {
    // Opened directly, so that the reason of a failure is the system's own.
    descriptor_ = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0)
        Fail(errno);
}

TTextFileReader::~TTextFileReader() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void TTextFileReader::Fail(int errnum) const {
    throw EFOpenError(OpenErrorMessage(fileName_, FileErrorText(errnum)));
}

// The descriptor is not rewound, so a second call on the same reader starts where the first
// stopped.
void TTextFileReader::ReadLines(const TLineSplitter::LineTarget& onLine) {
    TLineSplitter splitter;
    std::vector<char> piece(pieceSize_);
    // The whole file is read, also past a zero byte: a file that cannot be
    // read to its end is a file that cannot be read.
    for (;;) {
        const ssize_t count = ::read(descriptor_, piece.data(), piece.size());
        // A signal interrupted the read before any data came; this is no file error, so the read
        // is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        // A folder can be opened read-only on Linux and fails only here, with EISDIR.
        if (count < 0)
            Fail(errno);
        if (count == 0)
            break;
        splitter.Feed(QByteArrayView(piece.data(), count), onLine);
    }
    splitter.Finish(onLine);
}

std::unique_ptr<TTovkStrings> TTovkStrings::CreateFromFile(const QString& fileName) {
    auto strings = std::make_unique<TTovkStrings>();
    // The temporary reader closes the file at the end of this statement, also when ReadLines
    // throws.
    TTextFileReader(fileName).ReadLines([&strings](const QByteArray& line) { strings->Add(line); });
    return strings;
}

void TTovkStrings::SetText(const QByteArray& text) {
    Clear();
    TLineSplitter splitter;
    const auto add = [this](const QByteArray& line) { Add(line); };
    splitter.Feed(text, add);
    splitter.Finish(add);
}

void InitializeLists(int argc, const char* const* argv) {
    CommandLineParams.Clear();
    for (int i = 1; i < argc; ++i)
        CommandLineParams.Add(QByteArray(argv[i]));
}

void InitializeLists(const QStringList& arguments) {
    CommandLineParams.Clear();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        CommandLineParams.Add(arguments[i].toLocal8Bit());
}

} // namespace tovk

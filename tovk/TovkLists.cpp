/*
 * Searches, copies and loads lists of byte lines. IndexOf and FindLine both compare through
 * StringsOps::SameString, which asks the list itself whether case counts. A file is read whole
 * before SetText cuts it into lines and hands them one by one to Add; a failed open or read throws
 * EFOpenError. The program's arguments land in the shared CommandLineParams, which InitializeLists
 * empties and refills on each call.
 */
#include "TovkLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tovk {

TTovkStrings CommandLineParams;

namespace {

// A list that is not a TStringList has no such setting and is compared without regard to ASCII
// case.
bool IsCaseSensitive(const TStrings& strings) {
    const auto* list = dynamic_cast<const TStringList*>(&strings);
    return list && list->CaseSensitive;
}

QString OpenErrorMessage(const QString& fileName, const QString& reason) {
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
    // The sizes come first because std::equal reads as many bytes of s2 as s1 has.
    return s1.size() == s2.size() && std::equal(s1.begin(), s1.end(), s2.begin(), same);
}

bool SameIgnoringAsciiCase(const QString& s1, const QString& s2) {
    const auto same = [](QChar a, QChar b) {
        return FoldAsciiLetter(a.unicode()) == FoldAsciiLetter(b.unicode());
    };
    return s1.size() == s2.size() && std::equal(s1.begin(), s1.end(), s2.begin(), same);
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

// Compares text with the piece of each line that starts at the 1-based column; a negative or too
// large endIndex means the last line. A miss gives the index after the range, not -1: in five
// lines, a search from 1 to 3 returns 4, so callers must check the result against their range.
int StringsOps::FindLine(const TStrings& strings, const QByteArray& text, int column,
                         int startIndex, int endIndex) {
    const int start = std::max(startIndex, 0);
    const int last = strings.Count() - 1;
    const int end = endIndex < 0 || endIndex > last ? last : endIndex;
    const qsizetype position = std::max(column, 1) - 1;
    for (int i = start; i <= end; ++i)
        if (SameString(strings, text, strings.Get(i).mid(position, text.size())))
            return i;
    return start > end ? start : end + 1;
}

void StringsOps::AddLines(TStrings& dest, const TStrings& source, int startIndex, int count) {
    if (startIndex < 0)
        return;
    // 64-bit sums: a huge count must not wrap around.
    const qint64 sourceLast = source.Count() - 1;
    const qint64 wantedLast = qint64(startIndex) + count - 1;
    const qint64 last = count < 0 || wantedLast > sourceLast ? sourceLast : wantedLast;
    for (qint64 i = startIndex; i <= last; ++i) {
        // A copy, not a reference: dest may be source, and adding may move its lines.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const QByteArray line = source.Get(int(i));
        dest.Add(line);
    }
}

// A negative startIndex leaves dest empty, since the clearing comes before AddLines checks it.
void StringsOps::CopyLines(TStrings& dest, const TStrings& source, int startIndex, int count) {
    dest.Clear();
    AddLines(dest, source, startIndex, count);
}

// The bytes are made from message_, not from the moved-from parameter, so message_ must be
// declared before utf8_.
EFOpenError::EFOpenError(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}

std::unique_ptr<TTovkStrings> TTovkStrings::CreateFromFile(const QString& fileName) {
    auto strings = std::make_unique<TTovkStrings>();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(OpenErrorMessage(fileName, file.errorString()));
    const QByteArray text = file.readAll();
    // readAll returns no error of its own, so a failed read shows only here.
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(OpenErrorMessage(fileName, file.errorString()));
    strings->SetText(text);
    return strings;
}

void TTovkStrings::SetText(const QByteArray& text) {
    Clear();
    // The text ends at its first zero byte; the rest is ignored.
    const qsizetype zero = text.indexOf('\0');
    const qsizetype length = zero < 0 ? text.size() : zero;
    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < length) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        Add(text.mid(lineStart, i - lineStart));
        ++i;
        if (c == '\r' && i < length && text[i] == '\n')
            ++i; // CR LF is one break
        lineStart = i;
    }
    // Only a non-empty rest makes a line: "a\r\nb\n" gives "a" and "b", without an empty third.
    if (lineStart < length)
        Add(text.mid(lineStart, length - lineStart));
}

void InitializeLists(int argc, const char* const* argv) {
    CommandLineParams.Clear();
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
        CommandLineParams.Add(QByteArray(argv[i]));
}

void InitializeLists(const QStringList& arguments) {
    CommandLineParams.Clear();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        CommandLineParams.Add(arguments[i].toLocal8Bit());
}

} // namespace tovk

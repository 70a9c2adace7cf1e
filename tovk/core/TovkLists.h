// String lists of the Tovk library: 8-bit lines (the settings file is read as
// bytes), class-level search and range copy over them, and a list loaded
// straight from a text file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QByteArrayView>

#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace tovk {

// The library's one letter-case rule: only the ASCII letters a to z fold, to
// A to Z; accented letters compare exactly.
constexpr char16_t FoldAsciiLetter(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}
bool SameIgnoringAsciiCase(const QByteArray& s1, const QByteArray& s2);
bool SameIgnoringAsciiCase(const QString& s1, const QString& s2);

// An ordered, zero-based list of 8-bit lines.
class TStrings {
public:
    TStrings() = default;
    TStrings(std::initializer_list<QByteArray> lines) : lines_(lines) {}
    virtual ~TStrings() = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    // Index from 0 to Count() - 1.
    const QByteArray& Get(int index) const { return lines_.at(index); }
    const QByteArray& operator[](int index) const { return Get(index); }
    void Add(const QByteArray& line) { lines_.append(line); }
    void Clear() { lines_.clear(); }
    // The first line equal to line under this list's comparison, or -1.
    int IndexOf(const QByteArray& line) const;

private:
    QList<QByteArray> lines_;
};

// A string list with its own letter-case setting: comparisons fold the ASCII
// letters unless CaseSensitive is set.
class TStringList : public TStrings {
public:
    using TStrings::TStrings;
    bool CaseSensitive = false;
};

// Search and range copy over any TStrings. Out-of-range starts, ends and
// counts are cut back to the list: nothing ever reads outside it.
class StringsOps {
public:
    StringsOps() = delete;

    // Whether s1 and s2 are equal as strings holds its lines: byte for byte
    // in a case-sensitive TStringList, else with only a-z folded to A-Z.
    static bool SameString(const TStrings& strings, const QByteArray& s1, const QByteArray& s2);

    // The first line from startIndex to endIndex (a negative end: the last
    // line) holding text at the 1-based position column; else the index where
    // the search stopped: end + 1, or the start when the range was empty.
    static int FindLine(const TStrings& strings, const QByteArray& text, int column, int startIndex,
                        int endIndex);

    // Appends count lines of source from startIndex on (a negative count: all
    // of them) to dest.
    static void AddLines(TStrings& dest, const TStrings& source, int startIndex, int count);

    // Clears dest, then does what AddLines does.
    static void CopyLines(TStrings& dest, const TStrings& source, int startIndex, int count);
};

// A file that cannot be opened or read.
class EFOpenError : public std::exception {
public:
    explicit EFOpenError(QString message);
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The system's description of a file error (an errno value): in French for
// the usual ones (no such file, permission denied, a folder, no space, too
// many files, ...), the system's own text for the rest.
QString FileErrorText(int errnum);

// Splits a text into lines as the library reads text files: a line ends at a
// CR, a LF, or a CR LF pair (one break, also when the pair is cut between two
// pieces); a zero byte ends the text, and the rest is ignored; a final break
// adds no empty line. The text may come in pieces of any size; only the line
// in progress is kept.
class TLineSplitter {
public:
    using LineTarget = std::function<void(const QByteArray& line)>;

    // Hands every line that this piece completes to onLine.
    void Feed(QByteArrayView piece, const LineTarget& onLine);
    // Hands over the last line, unless the text ended with a break.
    void Finish(const LineTarget& onLine);
    // Whether a zero byte has ended the text: later pieces are ignored.
    bool Ended() const { return ended_; }

private:
    QByteArray line_;
    bool afterCR_ = false;
    bool ended_ = false;
};

// A text file read in pieces and split into lines one at a time, so that the
// memory it takes does not grow with the number of lines. The file is opened
// by the constructor; a file that cannot be opened or read raises EFOpenError.
class TTextFileReader {
public:
    static constexpr std::size_t DefaultPieceSize = std::size_t{64} * 1024;

    explicit TTextFileReader(const QString& fileName, std::size_t pieceSize = DefaultPieceSize);
    ~TTextFileReader();
    TTextFileReader(const TTextFileReader&) = delete;
    TTextFileReader& operator=(const TTextFileReader&) = delete;

    // Hands every line of the whole file to onLine, in order.
    void ReadLines(const TLineSplitter::LineTarget& onLine);

private:
    [[noreturn]] void Fail(int errnum) const;

    QString fileName_;
    std::size_t pieceSize_;
    int descriptor_ = -1;
};

class TTovkStrings : public TStringList {
public:
    using TStringList::TStringList;

    // The lines of a file. Breaks are CR, LF or CR LF; a zero byte ends the
    // text; a final break adds no empty line. Throws EFOpenError.
    static std::unique_ptr<TTovkStrings> CreateFromFile(const QString& fileName);

    // The same splitting, for text already in memory.
    void SetText(const QByteArray& text);
};

// The program's command-line parameters 1 to n (not the executable's path).
extern TTovkStrings CommandLineParams;

// The unit's start step: fills CommandLineParams.
void InitializeLists(int argc, const char* const* argv);
void InitializeLists(const QStringList& arguments);

} // namespace tovk

// Small independent models of the string-list rules and of the settings
// reader, written as plainly as possible, for the fuzz targets to compare the
// real code against.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kadrel::fuzz {

// A property that does not hold ends the run as a finding.
inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The target's one scratch file, "Kadrel.ini" in a temporary folder.
inline const QString& ScratchFile() {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("Kadrel.ini"));
    Check(folder.isValid());
    return path;
}

inline void WriteScratchFile(const QByteArray& bytes) {
    QFile file(ScratchFile());
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes) == bytes.size());
}

using Lines = QList<QByteArray>;

// The lines of a text: CR, LF and CR LF each end a line, a zero byte ends the
// text, a final break adds no empty line.
inline Lines SplitModel(const QByteArray& bytes) {
    Lines lines;
    QByteArray current;
    bool open = false; // a line has begun and not ended
    for (qsizetype i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(current);
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current.append(c);
            open = true;
        }
    }
    if (open)
        lines.append(current);
    return lines;
}

inline char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

inline bool SameModel(bool caseSensitive, const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (caseSensitive ? a[i] != b[i] : Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

// FindLine as the rules state it, in 64-bit arithmetic.
inline std::int64_t FindLineModel(const Lines& lines, bool caseSensitive, const QByteArray& text,
                                  int column, int startIndex, int endIndex) {
    const std::int64_t start = startIndex < 0 ? 0 : startIndex;
    const std::int64_t count = lines.size();
    const std::int64_t end = endIndex < 0 || endIndex >= count ? count - 1 : endIndex;
    const std::int64_t from = column < 1 ? 0 : std::int64_t(column) - 1;
    for (std::int64_t i = start; i <= end; ++i) {
        const QByteArray& line = lines[qsizetype(i)];
        QByteArray piece;
        for (std::int64_t k = from; k < from + text.size() && k < line.size(); ++k)
            piece.append(line[qsizetype(k)]);
        if (SameModel(caseSensitive, text, piece))
            return i;
    }
    return start > end ? start : end + 1;
}

// The lines AddLines appends.
inline Lines RangeModel(const Lines& source, int startIndex, int count) {
    Lines range;
    if (startIndex < 0)
        return range;
    const std::int64_t sourceLast = std::int64_t(source.size()) - 1;
    std::int64_t last = std::int64_t(startIndex) + count - 1;
    if (count < 0 || last > sourceLast)
        last = sourceLast;
    for (std::int64_t i = startIndex; i <= last; ++i)
        range.append(source[qsizetype(i)]);
    return range;
}

} // namespace kadrel::fuzz

// A file's whole content, written and read back, for tests.
#pragma once

#include <QFile>
#include <QTest>

namespace kadrel::test {

// A settings file's whole content, written and read back.
inline void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace kadrel::test

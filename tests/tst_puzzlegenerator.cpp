// The set of puzzles the game ships is what the generator makes from its
// seed: app/puzzles/KadrelPuzzles.txt is kadrel-puzzles's output, nothing
// edited by hand.
#include "PuzzleGenerator.h"
#include "PuzzleSetFormat.h"

#include <QTest>

using namespace kadrel;

// Makes the puzzle set afresh and compares it byte for byte with the shipped text; when they
// differ, both are split at newlines and the failure names the first line that is not the same.
class TestPuzzleGenerator : public QObject {
    Q_OBJECT

private slots:
    void shippedSetIsTheGeneratorsOwn();
};

void TestPuzzleGenerator::shippedSetIsTheGeneratorsOwn() {
    const QByteArray made = PuzzleSetText(GeneratePuzzles());
    const QByteArray shipped = ShippedPuzzleSetText();
    if (made != shipped) {
        const QList<QByteArray> madeLines = made.split('\n'), shippedLines = shipped.split('\n');
        // When one text is the beginning of the other, this ends at the shorter one's line count.
        qsizetype line = 0;
        while (line < madeLines.size() && line < shippedLines.size() &&
               madeLines[line] == shippedLines[line])
            ++line;
        // value() gives an empty array past a list's end, where operator[] must not be used; line
        // counts from 0, hence the + 1.
        QFAIL(qPrintable(QStringLiteral("line %1 differs: made \"%2\", shipped \"%3\"; "
                                        "make it again with build/bin/kadrel-puzzles > "
                                        "app/puzzles/KadrelPuzzles.txt")
                             .arg(line + 1)
                             .arg(QString::fromUtf8(madeLines.value(line)),
                                  QString::fromUtf8(shippedLines.value(line)))));
    }
}

QTEST_APPLESS_MAIN(TestPuzzleGenerator)
#include "tst_puzzlegenerator.moc"

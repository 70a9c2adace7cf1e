// The record of a game and the text of its file: the text written for a
// game, games read back the same over many random games, the boards of a
// game, the record made from its boards, and every reason why a text is
// refused.
#include "GameRecordFormat.h"
#include "RandomGames.h"
#include "ReviewGames.h"
#include "SgfTree.h"

#include <QSet>
#include <QTest>

using namespace kadrel;

// These let a GameRecord and a RecordError travel in a QVariant, which is how QTest stores the
// columns that addColumn declares and QFETCH reads back. The macro has to stand at global scope,
// so the type names are qualified and the lines come before the unnamed namespace.
Q_DECLARE_METATYPE(kadrel::RecordError)
Q_DECLARE_METATYPE(kadrel::GameRecord)

namespace {

// A fixed seed makes the engine give the same numbers on each run, so a failing game can be met
// again. The count also sets the coverage threshold in randomGamesReadBackTheSame, which asks for
// a hundredth of it: 30 games of each kind.
constexpr std::uint64_t RandomGamesSeed = 20240614;
constexpr int RandomGameCount = 3000;

// The text of test::ReplayedGame, as Kadrel has always written it.
GameRecord ExampleGame() {
    return test::ReplayedGame();
}

// A cell is written column first, then row, while the comment names the row first: [ab] is column
// 1, row 2, hence "Ligne 2, colonne 1". The third cross, on ac, joins ab and the starting cross on
// ad in the first column, which is why RE says B+. Tests below find and replace fragments of this
// text, so changing it can touch their rows too.
const QByteArray ExampleText = "(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]\n"
                               "PLAYERS[1]LEVEL[3]PB[Joueur 1]PW[Ordinateur, niveau 3]"
                               "DT[2024-06-14]\n"
                               "FORBIDDEN[bb][cc]AB[ad]AW[da]PL[B]RE[B+]\n"
                               ";B[ab]C[Ligne 2, colonne 1\u00a0: croix du joueur 1]\n"
                               ";W[ca]C[Ligne 1, colonne 3\u00a0: rond de l'ordinateur]\n"
                               ";B[ac]C[Ligne 3, colonne 1\u00a0: croix du joueur 1]\n"
                               ")\n";

// A game of two players without a date, that player 2 wins; and
// test::ComputerBlunders, that the computer began. Their texts, as Kadrel has
// always written them: a file saved by any version reads the same.
GameRecord TwoPlayersGame() {
    // Date and first mover are left at their defaults, and the expected text accordingly has no DT
    // property and says PL[B].
    GameRecord record;
    record.start[CellIndex(0, 0)] = Forbidden;
    record.players = GamePlayers::TwoPlayers();
    // Crosses and circles alternate. The sixth move, a circle on column 4 of row 2, completes bb,
    // cb and db, so the outcome must be Player2Won for CheckGame to accept the record.
    record.moves = {CellIndex(1, 0), CellIndex(1, 1), CellIndex(2, 0),
                    CellIndex(2, 1), CellIndex(3, 3), CellIndex(3, 1)};
    record.outcome = Player2Won;
    return record;
}

const QByteArray TwoPlayersGameText = "(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]\n"
                                      "PLAYERS[2]PB[Joueur 1]PW[Joueur 2]\n"
                                      "FORBIDDEN[aa]PL[B]RE[W+]\n"
                                      ";B[ba]C[Ligne 1, colonne 2\u00a0: croix du joueur 1]\n"
                                      ";W[bb]C[Ligne 2, colonne 2\u00a0: rond du joueur 2]\n"
                                      ";B[ca]C[Ligne 1, colonne 3\u00a0: croix du joueur 1]\n"
                                      ";W[cb]C[Ligne 2, colonne 3\u00a0: rond du joueur 2]\n"
                                      ";B[dd]C[Ligne 4, colonne 4\u00a0: croix du joueur 1]\n"
                                      ";W[db]C[Ligne 2, colonne 4\u00a0: rond du joueur 2]\n"
                                      ")\n";

// The starting position holds one mark of each side, yet PL[W] lets the computer move first. The
// last cross, on dc, completes the diagonal ba, cb, dc with the starting cross on cb.
const QByteArray ComputerBlundersText =
    "(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]\n"
    "PLAYERS[1]LEVEL[1]PB[Joueur 1]PW[Ordinateur, niveau 1]DT[2026-12-17]\n"
    "FORBIDDEN[bb]AB[cb]AW[ca]PL[W]RE[B+]\n"
    ";W[aa]C[Ligne 1, colonne 1\u00a0: rond de l'ordinateur]\n"
    ";B[ba]C[Ligne 1, colonne 2\u00a0: croix du joueur 1]\n"
    ";W[da]C[Ligne 1, colonne 4\u00a0: rond de l'ordinateur]\n"
    ";B[dc]C[Ligne 3, colonne 4\u00a0: croix du joueur 1]\n"
    ")\n";

// The example's game with its moves in a variation nested `depth` deep,
// each tree around it holding a node without a move.
QByteArray NestedExampleText(int depth) {
    // The depth counts the outermost tree, so only depth - 1 more are opened, while all of them
    // are closed at the end. With a depth of 2 the header is followed by one "(;", then the moves,
    // then "))". The depth must be at least 1. The line feed after the last parenthesis is not
    // kept.
    const qsizetype firstMove = ExampleText.indexOf(";B[ab]");
    const qsizetype end = ExampleText.lastIndexOf(')');
    return ExampleText.left(firstMove) + QByteArray("(;").repeated(depth - 1) +
           ExampleText.mid(firstMove, end - firstMove) + QByteArray(depth, ')');
}

// A text of a two-player game: these properties after those that name the
// format, then these nodes.
QByteArray TwoPlayersText(const QByteArray& root, const QByteArray& nodes) {
    // PL and RE are left out on purpose: a row adds them through the root argument when the first
    // mover or the result is what it tests.
    return "(;GM[416]FF[4]SZ[4]KADREL[1]PLAYERS[2]" + root + nodes + ")";
}

// Meant for failure messages, where either half of a reading may be present. Without a record the
// error is dereferenced, so a reading must hold one of the two.
QString Describe(const RecordReading& reading) {
    if (reading.record)
        return QStringLiteral("a game of %1 moves").arg(reading.record->moves.size());
    return RecordErrorText(*reading.error);
}

} // namespace

// QTest runs the private slots in the order declared here. A slot whose name ends in _data runs
// before its namesake and fills a table, and the namesake then runs once for each row. Renaming
// one of such a pair without the other separates the test from its rows.
class TestGameRecord : public QObject {
    Q_OBJECT

private slots:
    void writesTheFixedTexts_data();
    void writesTheFixedTexts();
    void readsTheExampleText();
    void randomGamesReadBackTheSame();
    void gameBoards();
    void recordOfItsBoards();
    void replayFromAMove();
    void lenientReading_data();
    void lenientReading();
    void refusedTexts_data();
    void refusedTexts();
    void sizeLimit();
    void errorTexts();
    void playersOfTheWindowsGame_data();
    void playersOfTheWindowsGame();
};

void TestGameRecord::writesTheFixedTexts_data() {
    QTest::addColumn<GameRecord>("game");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("replayed from a position") << ExampleGame() << ExampleText;
    QTest::newRow("two players") << TwoPlayersGame() << TwoPlayersGameText;
    QTest::newRow("the computer began") << test::ComputerBlunders() << ComputerBlundersText;
}

void TestGameRecord::writesTheFixedTexts() {
    QFETCH(GameRecord, game);
    QFETCH(QByteArray, text);
    // The sample itself is checked first, so that a game breaking the rules is told apart from a
    // fault in writing or reading. CheckGame gives back a problem, hence the negation.
    QVERIFY(!CheckGame(game));
    QCOMPARE(GameRecordText(game), text);
    // The text is read from the expected bytes rather than from what was just written, so writer
    // and reader cannot agree on a shared mistake.
    QCOMPARE(ReadGameRecord(text).record, game);
}

void TestGameRecord::readsTheExampleText() {
    const RecordReading reading = ReadGameRecord(ExampleText);
    QVERIFY2(reading.record, qPrintable(Describe(reading)));
    QVERIFY(!reading.error);
    QCOMPARE(*reading.record, ExampleGame());
}

void TestGameRecord::randomGamesReadBackTheSame() {
    std::mt19937_64 random(RandomGamesSeed);
    // What the games cover, so that a change of the generator that leaves
    // some kind out does not go unseen.
    int replayed = 0, computerFirst = 0, cancelled = 0, unfinished = 0, twoPlayers = 0;
    std::array<int, OutcomeCount> ended{};
    for (int game = 0; game < RandomGameCount; ++game) {
        const GameRecord record = test::RandomGame(random);
        QVERIFY(!CheckGame(record));
        const QByteArray text = GameRecordText(record);
        const RecordReading reading = ReadGameRecord(text);
        // The message carries the whole text of the game, enough to replay the failure without
        // running the generator again.
        QVERIFY2(reading.record, qPrintable(Describe(reading) + '\n' + QString::fromUtf8(text)));
        QVERIFY2(*reading.record == record, text.constData());
        // Writing the game that was read must give the same bytes, which also catches a difference
        // that the comparison of records would not see.
        QCOMPARE(GameRecordText(*reading.record), text);
        // Its boards make the same game.
        GameRecord begun = record;
        // Only the moves are emptied. The start, first mover, players, outcome and date stay,
        // because RecordOfBoards takes them from this record and works out nothing but the moves.
        begun.moves.clear();
        const std::vector<TBoard> boards = GameBoards(record);
        // One board for the start and one after each move: a game of 6 moves has 7 boards, and one
        // without moves still has its start.
        QCOMPARE(boards.size(), record.moves.size() + 1);
        const std::vector<TBoard> afterStart(boards.begin() + 1, boards.end());
        QCOMPARE(RecordOfBoards(begun, afterStart), record);

        // Counts the games whose start already holds a mark. The comparison relies on the order of
        // CellValue, where the marks come from Cross upward and an empty or Forbidden cell lies
        // below. The result of "> 0" adds 1 for a game, however many marks it has.
        replayed += std::count_if(record.start.begin(), record.start.end(),
                                  [](CellValue value) { return value >= Cross; }) > 0;
        computerFirst += record.MoverOf(0) == ComputerTurn;
        twoPlayers += record.players.count == 2;
        // A missing outcome means the game is still going on, which differs from NoWinner, the
        // outcome of a draw. Only a present outcome may index the array.
        unfinished += !record.outcome;
        if (record.outcome)
            ++ended[*record.outcome];
    }
    cancelled = ended[Cancelled];
    // Each kind must make up at least 1% of the games, 30 out of 3000. A kind added to the
    // generator needs its own count here to be covered by this check.
    for (const int count :
         {replayed, computerFirst, cancelled, unfinished, twoPlayers, ended[Player1Won],
          ended[Player2Won], ended[ComputerWon], ended[NoWinner]})
        QVERIFY(count >= RandomGameCount / 100);
}

void TestGameRecord::gameBoards() {
    const GameRecord record = ExampleGame();
    // The expected board is built by hand, one mark at a time, independently of the code under
    // test. CellIndex takes the column before the row, so CellIndex(0, 1) is the cell written ab.
    TBoard board = record.start;
    const std::vector<TBoard> boards = GameBoards(record);
    QCOMPARE(boards.size(), std::size_t{4});
    QCOMPARE(boards[0], board);
    board[CellIndex(0, 1)] = Cross;
    QCOMPARE(boards[1], board);
    board[CellIndex(2, 0)] = Circle;
    QCOMPARE(boards[2], board);
    board[CellIndex(0, 2)] = Cross;
    QCOMPARE(boards[3], board);
}

void TestGameRecord::recordOfItsBoards() {
    // Each board after the start, some told twice: the moves between them.
    const GameRecord game = ExampleGame();
    GameRecord begun = game;
    begun.moves.clear();
    std::vector<TBoard> boards;
    // The start is among these boards, and twice, so a board equal to the one before it must count
    // as no move, even before the first move.
    for (const TBoard& board : GameBoards(game)) {
        boards.push_back(board);
        boards.push_back(board);
    }
    QCOMPARE(RecordOfBoards(begun, boards), game);
    // Two moves at once are none that a game plays.
    boards.erase(boards.begin() + 2, boards.begin() + 4);
    QVERIFY(!RecordOfBoards(begun, boards));
    // What the record tells besides the moves must fit them.
    begun.outcome.reset();
    QVERIFY(!RecordOfBoards(begun, GameBoards(game)));
}

void TestGameRecord::replayFromAMove() {
    const GameRecord game = ExampleGame();
    // Differs from the date of the example, so the check below shows that the replay takes the
    // date given and not that of the game it comes from.
    const QDate today(2025, 1, 2);
    // The number is how many moves are kept in the start: after 1, player 1's cross on ab is part
    // of the position and the computer is to play. The old moves and outcome are dropped, as the
    // game goes on from there.
    const GameRecord replay = ReplayFrom(game, 1, today);
    QCOMPARE(replay.start, GameBoards(game)[1]);
    QCOMPARE(replay.MoverOf(0), ComputerTurn);
    QCOMPARE(replay.players, game.players);
    QVERIFY(replay.moves.empty());
    QVERIFY(!replay.outcome);
    QCOMPARE(replay.date, today);
    // The new start has two crosses against one circle, which is acceptable because the side that
    // is behind moves next.
    QVERIFY(!CheckGame(replay));
}

void TestGameRecord::lenientReading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<GameRecord>("game");
    const GameRecord example = ExampleGame();
    // The text is taken by value, so the shared constant stays intact. Each occurrence of the
    // fragment is replaced, and a fragment that is not found leaves the text unchanged without any
    // warning: such a row would still pass, testing nothing. Check the fragments when the example
    // text changes.
    const auto changed = [](QByteArray text, const char* before, const QByteArray& after) {
        return text.replace(before, after);
    };
    QTest::newRow("carriage returns") << changed(ExampleText, "\n", "\r\n") << example;
    QTest::newRow("spaces and tabs between the parts")
        << changed(changed(changed(ExampleText, "]", "] \t"), ";", "\n ; "), "(", " ( ") << example;
    QTest::newRow("a byte order mark") << "\xEF\xBB\xBF" + ExampleText << example;
    QTest::newRow("values with spaces around")
        << changed(ExampleText, "PLAYERS[1]", "PLAYERS[ 1 ]") << example;
    // Unknown properties, even with several values, neither stop the reading nor leave a trace in
    // the record.
    QTest::newRow("properties of other programs")
        << changed(ExampleText, "KADREL[1]", "KADREL[1]AP[Autre:1.0]GN[Une partie]XY[a][b]")
        << example;
    // The replacement leaves "MN" in front of the bracket that held the comment, so the old
    // comment becomes the value of an unknown property and the move is left without one. The two
    // semicolons in a row make an empty node.
    QTest::newRow("nodes without a move, a move without a comment")
        << changed(ExampleText, ";W[ca]C", ";C[Bien vu];;W[ca]MN") << example;
    // The escaped bracket must not close the value, and a backslash at the end of a line must not
    // disturb what follows. If either did, the rest of the comment would be taken for properties.
    QTest::newRow("escaped characters and soft line breaks")
        << changed(ExampleText, "C[Ligne 2", "C[\\]\\\\ \\\n\\[Ligne 2") << example;
    // Reading follows the first branch at each fork: B[ac], then the node with only a comment.
    // W[bd] would be a move after the win and B[bd] another third move, so taking either branch
    // would change or refuse the game.
    QTest::newRow("variations: the first line of play is read")
        << changed(ExampleText, ";B[ac]C[Ligne 3, colonne 1\u00a0: croix du joueur 1]",
                   "(;B[ac](;C[Gagné])(;W[bd]))(;B[bd];W[ac])")
        << example;
    // The deepest nesting accepted. Its counterpart among the refused texts is one level deeper,
    // and the two together fix the limit.
    QTest::newRow("variations nested as deep as is read")
        << NestedExampleText(MaxTreeDepth) << example;
    QTest::newRow("the file's other games, and what follows")
        << ExampleText + "(;GM[1]FF[4]SZ[19];B[pd])texte" << example;
    // Bytes past the end of the first game are not held to UTF-8, unlike those inside it, which
    // the refused texts cover.
    QTest::newRow("what follows the game, not UTF-8")
        << ExampleText + "(;GM[1]C[Jou\xe9];B[pd])\xff\xfe" << example;
    // The first move is B, so player 1 began. The start has one cross and one circle and so does
    // not settle it.
    QTest::newRow("PL left out: the first move tells")
        << changed(ExampleText, "PL[B]", "") << example;
    // Covers two things: the order of the cells in a list does not matter, and a rectangle whose
    // corners are the same is a single cell.
    QTest::newRow("a list in one value")
        << changed(ExampleText, "[bb][cc]", "[cc][bb:bb]") << example;
    // Cells bc and cb complete the square whose corners are bb and cc. The text gives the lower
    // right corner first, so the corners must be put in order before the cells are filled.
    GameRecord square = example;
    for (const int cell : {CellIndex(1, 2), CellIndex(2, 1)})
        square.start[cell] = Forbidden;
    QTest::newRow("a rectangle of cells from either corner")
        << changed(ExampleText, "[bb][cc]", "[cc:bb]") << square;
    // An unreadable date costs only the date: it comes back as an invalid QDate and the game is
    // still read.
    GameRecord undated = example;
    undated.date = QDate();
    QTest::newRow("a date that does not read")
        << changed(ExampleText, "2024-06-14", "juin 2024") << undated;
    QTest::newRow("the first of several dates")
        << changed(ExampleText, "2024-06-14", "2024-06-14,15") << example;
}

void TestGameRecord::lenientReading() {
    QFETCH(QByteArray, text);
    QFETCH(GameRecord, game);
    const RecordReading reading = ReadGameRecord(text);
    QVERIFY2(reading.record, qPrintable(Describe(reading)));
    QCOMPARE(*reading.record, game);
}

void TestGameRecord::refusedTexts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<RecordError>("error");
    // Moves are counted from 1 in an error. The default of 0 is for problems that concern the file
    // as a whole and no move in particular.
    const auto error = [](RecordProblem problem, int move = 0) {
        return RecordError{problem, move};
    };
    const RecordError notAGame = error(RecordProblem::NotAGame);
    const RecordError truncated = error(RecordProblem::Truncated);

    QTest::newRow("not UTF-8") << QByteArray(ExampleText).replace("Ligne 2", "Ligne \xff")
                               << error(RecordProblem::NotUtf8);
    const RecordError empty = error(RecordProblem::EmptyFile);
    QTest::newRow("an empty file") << QByteArray() << empty;
    QTest::newRow("nothing but white space") << QByteArray(" \r\n\t\n") << empty;
    QTest::newRow("nothing but a byte order mark") << QByteArray("\xEF\xBB\xBF\n") << empty;
    // Two problems at once, a bad byte and a missing end: the encoding is the one reported.
    QTest::newRow("not UTF-8 in a game cut short")
        << ExampleText.left(ExampleText.indexOf("Ligne 3")) + "\xff"
        << error(RecordProblem::NotUtf8);
    // The length is given because the bytes include zeros, at the first of which a QByteArray
    // built from a plain literal would stop.
    QTest::newRow("no game, not UTF-8")
        << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10) << error(RecordProblem::NotUtf8);
    QTest::newRow("plain text") << QByteArray("Une partie de Kadrel") << notAGame;
    QTest::newRow("a Go game") << QByteArray("(;GM[1]FF[4]SZ[19];B[pd];W[dp])") << notAGame;
    QTest::newRow("no game number")
        << QByteArray("(;FF[4]SZ[4]KADREL[1]PLAYERS[2];B[aa])") << notAGame;
    QTest::newRow("no version") << QByteArray("(;GM[416]SZ[4]PLAYERS[2];B[aa])") << notAGame;
    // The version is judged before the rest. The player count and the cell here would be refused
    // in version 1, but a later version may define them otherwise, so the answer is the version
    // and not NotAGame.
    QTest::newRow("a later version") << QByteArray("(;GM[416]KADREL[2]PLAYERS[9]NEW[x][y];B[zz])")
                                     << error(RecordProblem::UnknownVersion);
    QTest::newRow("version 0") << QByteArray("(;GM[416]KADREL[0]PLAYERS[2])") << notAGame;
    QTest::newRow("another board size") << TwoPlayersText("SZ[5]", "") << notAGame;
    QTest::newRow("three players") << QByteArray("(;GM[416]KADREL[1]PLAYERS[3])") << notAGame;
    QTest::newRow("one player, no level")
        << QByteArray("(;GM[416]KADREL[1]PLAYERS[1])") << notAGame;
    QTest::newRow("level 6") << QByteArray("(;GM[416]KADREL[1]PLAYERS[1]LEVEL[6])") << notAGame;
    QTest::newRow("a cell off the board") << TwoPlayersText("", ";B[ae];W[aa]") << notAGame;
    QTest::newRow("a pass") << TwoPlayersText("", ";B[]") << notAGame;
    QTest::newRow("a result of Go") << TwoPlayersText("RE[B+R]", "") << notAGame;
    QTest::newRow("a cell in two lists") << TwoPlayersText("FORBIDDEN[aa]AB[aa]", "") << notAGame;
    QTest::newRow("two moves in a node") << TwoPlayersText("", ";B[aa]W[bb]") << notAGame;
    QTest::newRow("two cells in a move") << TwoPlayersText("", ";B[aa][bb]") << notAGame;
    QTest::newRow("setup after the first node")
        << TwoPlayersText("", ";B[aa];AB[bb];W[cc]") << notAGame;
    QTest::newRow("a property twice") << TwoPlayersText("PL[B]PL[B]", "") << notAGame;
    QTest::newRow("who begins unknown") << TwoPlayersText("PL[X]", "") << notAGame;
    QTest::newRow("a node after a variation")
        << TwoPlayersText("", ";B[aa](;W[bb]);W[cc]") << notAGame;
    QTest::newRow("a tree without a node") << QByteArray("()") << notAGame;
    QTest::newRow("variations nested deeper than is read")
        << NestedExampleText(MaxTreeDepth + 1) << notAGame;
    // Each opening takes two bytes, so these fill the size limit. None is closed, yet the answer
    // is the depth refusal and not Truncated: reading gives up at the depth limit instead of
    // following the nesting down to the end of the text.
    QTest::newRow("the largest text, all of it trees in trees")
        << QByteArray("(;").repeated(MaxRecordTextSize / 2) << notAGame;
    QTest::newRow("an identifier in small letters") << TwoPlayersText("pl[B]", "") << notAGame;

    QTest::newRow("cut in a value")
        << ExampleText.left(ExampleText.indexOf("Joueur 1")) << truncated;
    // The text stops after a complete node, so only the missing parenthesis shows that something
    // was lost.
    QTest::newRow("cut between nodes")
        << ExampleText.left(ExampleText.lastIndexOf(";")) << truncated;
    QTest::newRow("without its last parenthesis") << ExampleText.chopped(2) << truncated;
    QTest::newRow("cut after an escape") << QByteArray("(;GM[416]C[\\") << truncated;
    QTest::newRow("an open tree") << QByteArray("(") << truncated;
    QTest::newRow("white space, then an open tree") << QByteArray("\n (") << truncated;

    QTest::newRow("the same side twice")
        << TwoPlayersText("", ";B[aa];W[bb];W[cc]") << error(RecordProblem::MoveOutOfTurn, 3);
    QTest::newRow("the first move against PL")
        << TwoPlayersText("PL[B]", ";W[aa]") << error(RecordProblem::MoveOutOfTurn, 1);
    QTest::newRow("a move on a Forbidden cell")
        << TwoPlayersText("FORBIDDEN[bb]", ";B[aa];W[cc];B[bb]")
        << error(RecordProblem::MoveOnForbiddenCell, 3);
    QTest::newRow("a move on a taken cell")
        << TwoPlayersText("", ";B[aa];W[aa]") << error(RecordProblem::MoveOnTakenCell, 2);
    QTest::newRow("a move on a starting mark")
        << TwoPlayersText("AB[aa]AW[bb]", ";B[bb]") << error(RecordProblem::MoveOnTakenCell, 1);
    // Crosses on aa, ba and ca complete the first row at move 5, so move 6 is refused, although
    // its circle would complete a line too.
    QTest::newRow("a move after a line")
        << TwoPlayersText("", ";B[aa];W[ad];B[ba];W[bd];B[ca];W[cd]")
        << error(RecordProblem::MoveAfterEnd, 6);
    // With no free cell the game is over before it begins. That takes precedence over the cell
    // being Forbidden, so the problem is MoveAfterEnd at move 1.
    QTest::newRow("a move on a full board")
        << TwoPlayersText("FORBIDDEN[aa:dd]", ";B[aa]") << error(RecordProblem::MoveAfterEnd, 1);
    // Three marks on each side make the counts balance, which leaves the completed lines as the
    // only ground for refusal.
    QTest::newRow("a line at the start") << TwoPlayersText("AB[aa][ba][ca]AW[ab][bb][cb]", "")
                                         << error(RecordProblem::UnreachableStart);
    QTest::newRow("two crosses more than circles")
        << TwoPlayersText("AB[aa][cc]PL[W]", "") << error(RecordProblem::UnreachableStart);
    QTest::newRow("the mover ahead")
        << TwoPlayersText("AB[aa]PL[B]", "") << error(RecordProblem::UnreachableStart);
    // With two players the crosses go first, so circles can never be ahead. Against the computer
    // they can, since it may begin.
    QTest::newRow("two players, the circles began")
        << TwoPlayersText("AW[aa]PL[B]", "") << error(RecordProblem::UnreachableStart);
    QTest::newRow("a win without a line")
        << TwoPlayersText("RE[B+]", ";B[aa]") << error(RecordProblem::WrongResult);
    QTest::newRow("a line without a result") << TwoPlayersText("", ";B[aa];W[ad];B[ba];W[bd];B[ca]")
                                             << error(RecordProblem::WrongResult);
    QTest::newRow("the loser's win") << TwoPlayersText("RE[W+]", ";B[aa];W[ad];B[ba];W[bd];B[ca]")
                                     << error(RecordProblem::WrongResult);
    // The rectangle forbids the first three rows, 12 of the 16 cells, and the four moves fill the
    // last one as cross, circle, circle, cross. No line is made and no cell remains, so the game
    // is a draw and cannot be cancelled.
    QTest::newRow("a full board cancelled")
        << TwoPlayersText("FORBIDDEN[aa:dc]RE[Void]", ";B[ad];W[bd];B[dd];W[cd]")
        << error(RecordProblem::WrongResult);
    QTest::newRow("a draw with cells left")
        << TwoPlayersText("RE[Draw]", ";B[aa]") << error(RecordProblem::WrongResult);
}

void TestGameRecord::refusedTexts() {
    QFETCH(QByteArray, text);
    QFETCH(RecordError, error);
    const RecordReading reading = ReadGameRecord(text);
    QVERIFY2(!reading.record, qPrintable(Describe(reading)));
    // The sentences are compared first because a failure then prints something readable. The
    // errors are compared after, which settles the problem and the move number exactly.
    QCOMPARE(RecordErrorText(*reading.error), RecordErrorText(error));
    QCOMPARE(*reading.error, error);
}

void TestGameRecord::sizeLimit() {
    // A person's long comment: the game reads up to the limit, and no further.
    const QByteArray game = ";B[ab]C[";
    QByteArray text = ExampleText;
    // The filling goes just inside the first move's comment, so the text stays well formed and
    // only its size changes. Sizes are in bytes, and the padding is what the example lacks to
    // reach the limit exactly. One more byte is then refused.
    text.insert(text.indexOf(game) + game.size(),
                QByteArray(MaxRecordTextSize - ExampleText.size(), 'x'));
    QCOMPARE(text.size(), MaxRecordTextSize);
    QVERIFY(ReadGameRecord(text).record);
    text.insert(text.indexOf(game) + game.size(), 'x');
    QCOMPARE(*ReadGameRecord(text).error, (RecordError{RecordProblem::TooLarge, 0}));
}

void TestGameRecord::errorTexts() {
    QCOMPARE(RecordErrorText({RecordProblem::MoveOnForbiddenCell, 5}),
             QStringLiteral("Le coup 5 est joué sur une case interdite."));
    QCOMPARE(RecordErrorText({RecordProblem::NotAGame, 0}),
             QStringLiteral("Le fichier n'est pas une partie de Kadrel."));
    // Every reason has a text of its own.
    QSet<QString> texts;
    // Relies on the problems being numbered from 0 without gaps, with RecordProblemCount as their
    // number. Two problems sharing a sentence collapse into one entry of the set, and an empty
    // sentence is removed after the loop, so either case leaves the set too small.
    for (int problem = 0; problem < RecordProblemCount; ++problem)
        texts << RecordErrorText({static_cast<RecordProblem>(problem), 1});
    texts.remove(QString());
    QCOMPARE(texts.size(), RecordProblemCount);
}

void TestGameRecord::playersOfTheWindowsGame_data() {
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<int>("searchDepth");
    QTest::addColumn<int>("level");
    // The depth of 6 would be level 3 against the computer. With two players it is ignored: both
    // the level and the depth given back are 0.
    QTest::newRow("two players") << 2 << 6 << 0;
    QTest::newRow("level 1") << 1 << 2 << 1;
    QTest::newRow("level 3") << 1 << 6 << 3;
    // The level is not simply half the depth: 2 and 6 give 1 and 3, but 12 gives 5.
    QTest::newRow("level 5") << 1 << 12 << 5;
}

void TestGameRecord::playersOfTheWindowsGame() {
    QFETCH(int, playerCount);
    QFETCH(int, searchDepth);
    QFETCH(int, level);
    const GamePlayers players = GamePlayers::OfGame(playerCount, searchDepth);
    QCOMPARE(players.count, playerCount);
    QCOMPARE(players.level, level);
    QVERIFY(players.IsValid());
    // Goes back from the level to the depth, so the two conversions must stay in step when a level
    // is changed.
    QCOMPARE(players.SearchDepth(), playerCount == 1 ? searchDepth : 0);
}

// Runs the tests without creating an application object, so nothing in this class may depend on
// one, such as an event loop.
QTEST_APPLESS_MAIN(TestGameRecord)
#include "tst_gamerecord.moc"

// The review in its window, offscreen: the Jeu menu's new items enabled from
// the game's state; a game played in the window reviewed with the engine's
// verdicts; the keys that move through the moves, with the board following
// and each row said; the coach on the review's board; a replay from a chosen
// move, played as an ordinary game that is not counted; a bad file refused
// with one box, changing nothing; the file dialogs.
#include "BoardText.h"
#include "BoardView.h"
#include "GameFileCommands.h"
#include "GameRecordFile.h"
#include "GameRecordFormat.h"
#include "GameWindowTest.h"
#include "ReviewGames.h"
#include "ReviewWindow.h"
#include "TestFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

using namespace kadrel;
using kadrel::test::ComputerBlunders;
using kadrel::test::GameWindowTest;

Q_DECLARE_METATYPE(Qt::Key)

class TestReviewWindow : public GameWindowTest {
    Q_OBJECT

public:
    TestReviewWindow() : GameWindowTest(23) {}

private slots:
    void initTestCase();
    void commandsFollowTheGame();
    void aGamePlayedIsReviewed();
    void keysMoveThroughTheMoves_data();
    void keysMoveThroughTheMoves();
    void theCoachOnTheReviewsBoard();
    void replayFromAMove_data();
    void replayFromAMove();
    void aReplayIsNotCounted();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void savedThroughTheDialogAndOpenedAgain();

private:
    // The player's documents folder, as the desktop names it.
    QTemporaryDir documents_;
    TReviewWindow* Review() const { return game->window->GameFiles().ReviewWindow(); }
    TReviewWindow* OpenReview(const GameRecord& record);
    QTableView* MoveList() const { return Review()->findChild<QTableView*>("MoveList"); }
    BoardView* ReviewBoard() const { return Review()->findChild<BoardView*>("ReviewBoard"); }
    // Two players, the middle rows forbidden: player 1 wins on the top row.
    void PlayTwoPlayerGame();
    // Answers the next file dialog with the file at path; folder: where it
    // opened.
    static void AnswerFileDialog(const QString& path, QString* folder = nullptr);
};

TReviewWindow* TestReviewWindow::OpenReview(const GameRecord& record) {
    game->OpenShown();
    game->window->GameFiles().Review(record);
    return Review();
}

void TestReviewWindow::PlayTwoPlayerGame() {
    game->Choose("TwoPlayers");
    game->Choose("HorizontalMode");
    game->window->MenuNewGameClick();
    for (const QPoint cell : {QPoint(0, 0), QPoint(0, 3), QPoint(1, 0), QPoint(1, 3), QPoint(2, 0)})
        game->PressCell(cell.x(), cell.y());
    QCOMPARE(game->window->State(), NoGame);
}

void TestReviewWindow::AnswerFileDialog(const QString& path, QString* folder) {
    QTimer::singleShot(0, [path, folder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (folder)
            *folder = dialog->directory().absolutePath();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
        // A dialog that did not take the file is closed, not left waiting.
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL(qPrintable("the file dialog did not take " + path));
        }
    });
}

// Saving and reviewing need a game with its start told; opening needs none.
void TestReviewWindow::initTestCase() {
    QStandardPaths::setTestModeEnabled(false);
    qputenv("XDG_CONFIG_HOME", documents_.filePath(QStringLiteral("config")).toUtf8());
    QDir().mkpath(documents_.filePath(QStringLiteral("config")));
    test::WriteFile(documents_.filePath(QStringLiteral("config/user-dirs.dirs")),
                    "XDG_DOCUMENTS_DIR=\"" + documents_.path().toUtf8() + "\"\n");
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
             documents_.path());
}

void TestReviewWindow::commandsFollowTheGame() {
    game->Open();
    const auto enabled = [this] {
        return QString("%1%2%3")
            .arg(game->Action("OpenGame")->isEnabled())
            .arg(game->Action("SaveGame")->isEnabled())
            .arg(game->Action("ReviewGame")->isEnabled());
    };
    QCOMPARE(enabled(), QStringLiteral("100"));
    game->Choose("TwoPlayers");
    game->Choose("CustomMode");
    game->window->MenuNewGameClick();
    QCOMPARE(enabled(), QStringLiteral("100")); // the hand-made setup
    game->PressCell(0, 0, Qt::RightButton);
    QCOMPARE(enabled(), QStringLiteral("111"));
    game->PressCell(1, 1);
    QCOMPARE(enabled(), QStringLiteral("111"));
    game->Choose("TerminateGame");
    QCOMPARE(enabled(), QStringLiteral("100")); // abandoned for good
}

void TestReviewWindow::aGamePlayedIsReviewed() {
    game->OpenShown();
    PlayTwoPlayerGame();
    game->Choose("ReviewGame");
    QVERIFY(Review());
    const GameRecord& record = Review()->Session().Record();
    QCOMPARE(record.moves, (std::vector<int>{0, 3, 4, 7, 8}));
    QCOMPARE(record.players, GamePlayers::TwoPlayers());
    QCOMPARE(record.outcome, std::optional<Outcome>(Player1Won));
    QCOMPARE(Review()->Session().Verdicts(), ReviewGame(record));
    QCOMPARE(MoveList()->model()->rowCount(), 5);
    QCOMPARE(MoveList()->model()->index(4, 3).data().toString(),
             VerdictText(ReviewGame(record)[4]));
    // The last move is shown, as the main window last showed it.
    QCOMPARE(MoveList()->currentIndex().row(), 4);
    QCOMPARE(ReviewBoard()->Cells(), game->ImageGame()->Cells());
    QCOMPARE(ReviewBoard()->WinningLine(), std::optional<LineCells>({0, 4, 8}));
    // Reviewed again: one review window at a time.
    QPointer<TReviewWindow> first = Review();
    game->Choose("ReviewGame");
    QTRY_VERIFY(!first);
    QVERIFY(Review());
}

void TestReviewWindow::keysMoveThroughTheMoves_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    QTest::newRow("up") << QList<int>{Qt::Key_Up} << 2;
    QTest::newRow("up twice, down") << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Down} << 2;
    QTest::newRow("Home") << QList<int>{Qt::Key_Home} << 0;
    QTest::newRow("Home, End") << QList<int>{Qt::Key_Home, Qt::Key_End} << 3;
    QTest::newRow("Home, down") << QList<int>{Qt::Key_Home, Qt::Key_Down} << 1;
    QTest::newRow("down at the end") << QList<int>{Qt::Key_Down} << 3;
}

void TestReviewWindow::keysMoveThroughTheMoves() {
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    const GameRecord record = ComputerBlunders();
    OpenReview(record);
    QTableView* list = MoveList();
    QTRY_VERIFY(list->hasFocus());
    for (int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(list->currentIndex().row(), row);
    QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{list->model()->index(row, 0)});
    QCOMPARE(Review()->Session().ChosenMove(), std::optional<int>(row));
    QCOMPARE(ReviewBoard()->Cells(), GamePoints(record)[static_cast<std::size_t>(row) + 1].board);
    QCOMPARE(ReviewBoard()->LastMove(), std::optional<int>(record.moves[row]));
    // A click on a row takes the board there as well.
    const QRect first = list->visualRect(list->model()->index(0, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QCOMPARE(Review()->Session().ChosenMove(), std::optional<int>(0));
    QCOMPARE(ReviewBoard()->Cells(), GamePoints(record)[1].board);
}

void TestReviewWindow::theCoachOnTheReviewsBoard() {
    OpenReview(ComputerBlunders());
    auto* hint = Review()->findChild<QPushButton*>("HintButton");
    auto* analysis = Review()->findChild<QCheckBox*>("AnalysisBox");
    // The end of the game: nothing to advise.
    QVERIFY(!hint->isEnabled());
    QVERIFY(ReviewBoard()->Coach().IsEmpty());
    // After the computer's blunder: player 1's best move.
    QTest::keyClick(MoveList(), Qt::Key_Home);
    QVERIFY(hint->isEnabled());
    QTest::mouseClick(hint, Qt::LeftButton);
    const PositionAnalysis best =
        TCoach().Analyse(Review()->Session().ShownPoint().board, Player1Turn);
    QCOMPARE(ReviewBoard()->Coach().hintCell, std::optional<int>(best.bestCell));
    QCOMPARE(Review()->findChild<QLabel*>("Advice")->text(), HintText(MarkOf(best.Best())));
    QVERIFY(Review()->findChild<QLabel*>("Advice")->text().startsWith(
        QString::fromUtf8("Conseil\u00a0: victoire")));
    // The hint belongs to its position; the analysis shows on every one.
    QTest::keyClick(MoveList(), Qt::Key_Down);
    QVERIFY(!ReviewBoard()->Coach().hintCell);
    analysis->setChecked(true);
    QCOMPARE(ReviewBoard()->Coach().cells,
             MarksOf(TCoach().Analyse(Review()->Session().ShownPoint().board, Player2Turn)));
}

void TestReviewWindow::replayFromAMove_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("state"); // once the game has settled
    QTest::addColumn<QString>("status");
    QTest::newRow("the computer's blunder: it plays again")
        << 0 << int(Player1Turn) << "Tour du joueur 1";
    QTest::newRow("player 1's second move") << 3 << int(Player1Turn) << "Reprise au coup 4";
}

void TestReviewWindow::replayFromAMove() {
    QFETCH(int, row);
    QFETCH(int, state);
    QFETCH(QString, status);
    const GameRecord record = ComputerBlunders();
    OpenReview(record);
    // Options of another kind of game: the replay keeps the record's.
    game->Choose("TwoPlayers");
    game->Choose("Level5");
    QTest::keyClick(MoveList(), Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(MoveList(), Qt::Key_Down);
    Review()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Review()));
    QTest::keyClick(Review()->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(int(game->window->State()), state);
    QCOMPARE(PlayerCount, 1);
    QCOMPARE(SearchDepth, LevelDepths[0]);
    QCOMPARE(CellOutcome[Circle], ComputerWon);
    QCOMPARE(game->window->StatusText(), status);
    const TBoard start = GamePoints(record)[static_cast<std::size_t>(row)].board;
    if (row == 3) {
        QCOMPARE(Board, start);
        // Undo stops at the starting position: one move and its reply go
        // back there, and no further.
        game->PressCell(0, 3);
        QTRY_COMPARE(game->window->State(), Player1Turn);
        game->Choose("UndoMove");
        QCOMPARE(Board, start);
        QCOMPARE(game->window->StatusText(), status);
        QVERIFY(!game->Action("UndoMove")->isEnabled());
    } else {
        // The computer played its move again from the replay's position.
        QCOMPARE(test::Count(Circle), test::Count(Circle, start) + 1);
        QVERIFY(!game->Action("UndoMove")->isEnabled());
    }
    // The options checked stay as the player left them.
    QVERIFY(game->Action("TwoPlayers")->isChecked());
}

void TestReviewWindow::aReplayIsNotCounted() {
    OpenReview(ComputerBlunders());
    const StatisticsTable before = game->window->Statistics().Table();
    QTest::mouseClick(Review()->findChild<QPushButton*>("ReplayButton"), Qt::LeftButton);
    QCOMPARE(game->window->State(), Player1Turn);
    QCOMPARE(game->window->StatusText(), QStringLiteral("Reprise au coup 4"));
    game->PressCell(3, 2); // the winning move
    QCOMPARE(game->window->State(), NoGame);
    QCOMPARE(game->boxes.back().text, QStringLiteral("Le joueur 1 a gagné"));
    QVERIFY(game->window->Statistics().Table() == before);
    // The game that follows counts again.
    game->window->MenuNewGameClick();
    QTRY_COMPARE(game->window->State(), Player1Turn);
    const auto free = std::find(Board.begin(), Board.end(), Empty);
    game->PressCell(CellColumn(int(free - Board.begin())), CellRow(int(free - Board.begin())));
    QTRY_COMPARE(game->window->State(), Player1Turn);
    game->Choose("TerminateGame");
    QVERIFY(game->window->Statistics().Table() != before);
}

void TestReviewWindow::badFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no game") << QByteArray("(;GM[1]SZ[19])")
                             << "Le fichier n'est pas une partie de Kadrel.";
    QTest::newRow("an illegal move")
        << QByteArray("(;GM[416]FF[4]CA[UTF-8]SZ[4]KADREL[1]PLAYERS[2]FORBIDDEN[aa]PL[B];B[aa])")
        << QString::fromUtf8("Le coup 1 est joué sur une case interdite.");
}

void TestReviewWindow::badFileChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    game->OpenShown();
    PlayTwoPlayerGame();
    const TBoard board = Board;
    const QString status = game->window->StatusText();
    const auto boxes = game->boxes.size();
    const QString path = game->folder.filePath(QStringLiteral("mauvaise.kadrel"));
    test::WriteFile(path, content);
    game->window->GameFiles().OpenFile(path);
    QCOMPARE(game->boxes.size(), boxes + 1);
    QCOMPARE(game->boxes.back().title, QStringLiteral("Ouvrir une partie"));
    QCOMPARE(game->boxes.back().text,
             QString::fromUtf8("Impossible d'ouvrir «\u00a0mauvaise.kadrel\u00a0».\n\n") + reason);
    QVERIFY(!Review());
    QCOMPARE(Board, board);
    QCOMPARE(game->window->State(), NoGame);
    QCOMPARE(game->window->StatusText(), status);
    QVERIFY(game->Action("SaveGame")->isEnabled());
}

void TestReviewWindow::savedThroughTheDialogAndOpenedAgain() {
    game->OpenShown();
    PlayTwoPlayerGame();
    const QString path = game->folder.filePath(QStringLiteral("ma partie"));
    QString startFolder;
    AnswerFileDialog(path, &startFolder);
    game->Choose("SaveGame");
    // The first dialog opens in the player's documents folder.
    QCOMPARE(startFolder, QDir(documents_.path()).absolutePath());
    const QString saved = path + QStringLiteral(".kadrel");
    const OpenedGame opened = OpenGameFile(saved);
    QVERIFY2(opened.record, qPrintable(opened.error));
    QCOMPARE(opened.record, game->window->GameOnRecord());
    AnswerFileDialog(saved);
    game->Choose("OpenGame");
    QVERIFY(Review());
    QCOMPARE(Review()->Session().Record(), *opened.record);
    QCOMPARE(Review()->windowTitle(),
             QString::fromUtf8("Revoir la partie\u00a0: ma partie.kadrel"));
    // A save that fails says so, naming the file.
    const QString folder = game->folder.filePath(QStringLiteral("dossier.kadrel"));
    QVERIFY(QDir().mkpath(folder));
    game->window->GameFiles().SaveTo(folder, *opened.record);
    QCOMPARE(game->boxes.back().title, QStringLiteral("Enregistrer la partie"));
    QVERIFY(game->boxes.back().text.startsWith(
        QString::fromUtf8("La partie n'a pas été enregistrée dans «\u00a0dossier.kadrel\u00a0».")));
}

QTEST_MAIN(TestReviewWindow)
#include "tst_reviewwindow.moc"

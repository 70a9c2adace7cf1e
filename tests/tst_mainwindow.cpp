// The main window as it is built: the menu tree with its items, the
// twenty-four actions (the game's nineteen and the five commands added since)
// with their captions, hints, groups, checks, pictures and shortcuts,
// the access letters the menus give their items, the about box's values, and
// the font in which every text of the window shows whole.
#include "Coach.h"
#include "GameWindowFixture.h"
#include "InkColumns.h"
#include "KadrelTypes.h"
#include "TovkNonVisual.h"

#include <QActionGroup>
#include <QFontInfo>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

#include <set>
#include <string>

using namespace kadrel;
using kadrel::test::GameWindowFixture;
using kadrel::test::InkColumns;

namespace {

// Builds the game's real main window and compares what it holds with tables of expected values. Qt
// Test calls init() before each test and each data row, so a fresh window stands in "game" every
// time, and cleanup() destroys it afterwards. The "_data" slots fill the tables, and the slot of
// the same name without the suffix reads one row at a time and looks up the object it describes.
// The small helpers ahead of the class bring captions, icons and radio groups into a form that can
// be compared. The last two tests also show the window, because they measure what is painted or
// laid out.
constexpr int NoPicture = -1;

// The caption without its access letter's marker.
QString Shown(const QString& caption) {
    // The doubled marker stands for a real ampersand, so it is parked as \x01 before the single
    // markers are removed and put back at the end. "&Jeu" becomes "Jeu" and "A && B" becomes "A &
    // B"; removing the markers first would lose the second one's ampersand.
    QString shown = caption;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The access letter of a caption, or none.
QChar AccessLetter(const QString& caption) {
    // The loop stops one short of the end because a marker needs a character after it, so a lone
    // "&" at the end gives no letter and the look-ahead stays in range.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        // Folding to upper case makes "&a" and "&A" the same letter, as they are the same key to
        // the user.
        if (caption[i] == QLatin1Char('&') && caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        // Steps over the second half of "&&". Without it, in "&&B" the second ampersand would be
        // read as a marker and B taken for the access letter.
        if (caption[i] == QLatin1Char('&'))
            ++i;
    }
    // A null QChar means "none"; callers test it with isNull().
    return {};
}

// An action without an icon gives a null image, which equals the null image MenuPictureImage
// returns for NoPicture. Both helpers convert to one pixel format, since images in different
// formats may compare as unequal even when they look the same.
QImage PictureOf(const QIcon& icon) {
    return icon.isNull() ? QImage()
                         : icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The expected side of the picture comparison. Picture numbers start at 0, which is the picture of
// "Nouvelle partie", so the mark for no picture has to be a negative number.
QImage MenuPictureImage(int index) {
    return index == NoPicture ? QImage()
                              : MenuPicture(index).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The radio group of an action by the number the form gives it (0: none).
int GroupNumber(const QAction* action) {
    // An action outside any exclusive group has a null group here, which gives 0. actions_data
    // also uses 0 to decide that a row is not a radio choice.
    const QActionGroup* group = action->actionGroup();
    if (!group)
        return 0;
    const QString name = group->objectName();
    // A group with an unknown name gives -1, a number no row expects, so a renamed or new group
    // fails the comparison in actions() and does not pass for "no group".
    return name == QLatin1String("ModeGroup")      ? 1
           : name == QLatin1String("PlayersGroup") ? 2
           : name == QLatin1String("LevelGroup")   ? 3
           : name == QLatin1String("ZoomGroup")    ? 4
                                                   : -1;
}

} // namespace

// Qt Test finds the tests through the private slots, by name: init and cleanup are called around
// each test, and a slot with the suffix "_data" supplies the rows for its namesake. Renaming one
// of a pair without the other cuts the test off from its rows.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void actions_data();
    void actions();
    void menuTree_data();
    void menuTree();
    void everyItemHasItsOwnAccessLetter();
    void aboutBoxValues();
    void windowFontIsElevenPixelsHigh();
    void statusTextsShowWhole_data();
    void statusTextsShowWhole();
    void menuTitlesFitTheWindow();

private:
    // Holds a window only between init() and cleanup(), so the "_data" slots, which run before
    // init(), must not use it.
    std::unique_ptr<GameWindowFixture> game;
};

void TestMainWindow::init() {
    // A new window for each row keeps a check or a message left by one row from reaching the next,
    // so the expected values are those of a window just opened.
    game = std::make_unique<GameWindowFixture>();
    game->Open();
}

void TestMainWindow::cleanup() {
    // Destroys the window after each row, also when the row failed, so none is left by the time
    // the application object goes away.
    game.reset();
}

void TestMainWindow::actions_data() {
    // The columns are filled by position: the values streamed in the row helper must come in this
    // order and with these types, and actions() must fetch them under the same names and types.
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("checkable");

    // An empty key sequence, equal to the one a QAction reports when it has no shortcut.
    const QKeySequence none;
    // The actions of the radio groups are checkable, and only they but for
    // the ones that say so.
    auto row = [](const char* name, const char* category, const char* caption, const char* hint,
                  int group, bool checked, int picture, const QKeySequence& shortcut,
                  bool visible = true, bool checkable = false) {
        // Belonging to a group makes a row checkable by itself, so the last parameter matters only
        // for group 0. "Level2" has group 3 and is expected checkable; "Hint" has group 0 and is
        // not; "MarkPlay" has group 0 and says so itself.
        QTest::newRow(name) << QString::fromUtf8(category) << QString::fromUtf8(caption)
                            << QString::fromUtf8(hint) << group << checked << picture << shortcut
                            << visible << (checkable || group != 0);
    };
    // The row's name is also the name actions() looks the action up by. Within each radio group
    // exactly one row is checked, the choice in force when the window opens: here the diagonal
    // mode, further down one player, level 1 and 100 %.
    row("DiagonalMode", "Mode", "Diagonal", "Mode diagonal", 1, true, NoPicture, none);
    row("VerticalMode", "Mode", "Vertical", "Mode vertical", 1, false, NoPicture, none);
    row("HorizontalMode", "Mode", "Horizontal", "Mode horizontal", 1, false, NoPicture, none);
    row("CenterAndBorderMode", "Mode", "Centre et bord", "Mode centre et bord", 1, false, NoPicture,
        none);
    row("BorderMode", "Mode", "Bord", "Mode bord", 1, false, NoPicture, none);
    row("CustomMode", "Mode", "Personnalisé", "Mode personnalisé", 1, false, NoPicture, none);
    row("OnePlayer", "Joueurs", "1 joueur", "Jouer seul contre l'ordinateur", 2, true, NoPicture,
        none);
    row("TwoPlayers", "Joueurs", "2 joueurs", "Jouer à deux", 2, false, NoPicture, none);
    row("Level1", "Niveau", "Débutant", "Niveau débutant", 3, true, NoPicture, none);
    row("Level2", "Niveau", "Amateur", "Niveau amateur", 3, false, NoPicture, none);
    row("Level3", "Niveau", "Initié", "Niveau initié", 3, false, NoPicture, none);
    row("Level4", "Niveau", "Pro", "Niveau pro", 3, false, NoPicture, none);
    row("Level5", "Niveau", "Expert", "Niveau expert", 3, false, NoPicture, none);
    // Its menu item adds Ctrl+A; here action and item are one object.
    row("TerminateGame", "Jeu", "Terminer partie", "Terminer la partie", 0, false, 1,
        QKeySequence(QStringLiteral("Ctrl+A")));
    row("QuitKadrel", "Jeu", "Quitter Kadrel", "Quitter Kadrel", 0, false, 2,
        QKeySequence(QStringLiteral("Ctrl+Q")));
    // A new command of the game's own, with its own access letter.
    row("Statistics", "Jeu", "Statistiques…", "", 0, false, NoPicture, none);
    // Saved games and their review.
    row("OpenGame", "Jeu", "Ouvrir une partie…", "Ouvrir une partie enregistrée et la revoir", 0,
        false, NoPicture, QKeySequence(QStringLiteral("Ctrl+O")));
    row("SaveGame", "Jeu", "Enregistrer la partie…", "Enregistrer la partie dans un fichier", 0,
        false, NoPicture, QKeySequence(QStringLiteral("Ctrl+S")));
    row("ReviewGame", "Jeu", "Revoir la partie…", "Revoir la partie coup par coup", 0, false,
        NoPicture, QKeySequence(QStringLiteral("Ctrl+E")));
    row("Puzzles", "Jeu", "Problèmes…", "", 0, false, NoPicture, none);
    // Undo, redo and the coach.
    row("UndoMove", "Jeu", "Annuler le coup", "Annuler le dernier coup", 0, false, NoPicture,
        QKeySequence(QStringLiteral("Ctrl+Z")));
    row("RedoMove", "Jeu", "Rétablir le coup", "Rétablir le coup annulé", 0, false, NoPicture,
        QKeySequence(QStringLiteral("Ctrl+Y")));
    row("Hint", "Jeu", "Conseil", "Montrer le meilleur coup", 0, false, NoPicture,
        QKeySequence(QStringLiteral("Ctrl+H")));
    // The two closing values are visible and checkable: this is an on/off choice of its own, off
    // at the start and outside any radio group. The visible value has to be written out to reach
    // the one after it.
    row("ShowAnalysis", "Jeu", "Afficher l'analyse", "Montrer où mène chaque case", 0, false,
        NoPicture, none, true, true);
    // The view's choices: the marks of play, and the board's sizes.
    row("MarkPlay", "Jeu", "Marquer le dernier coup",
        "Marquer le dernier coup et la ligne gagnante", 0, false, NoPicture, none, true, true);
    // In "Ctrl++" the first plus joins the keys and the second is the key itself.
    row("ZoomIn", "Jeu", "Agrandir", "Agrandir le plateau", 0, false, NoPicture,
        QKeySequence(QStringLiteral("Ctrl++")));
    row("ZoomOut", "Jeu", "Réduire", "Réduire le plateau", 0, false, NoPicture,
        QKeySequence(QStringLiteral("Ctrl+-")));
    // The space before the percent sign is a non-breaking one, both here and in the menu captions,
    // so a plain space typed in either place makes the comparison fail.
    row("Zoom100", "Jeu", "100\u00a0%", "Plateau à 100\u00a0%", 4, true, NoPicture,
        QKeySequence(QStringLiteral("Ctrl+0")));
    row("Zoom150", "Jeu", "150\u00a0%", "Plateau à 150\u00a0%", 4, false, NoPicture, none);
    row("Zoom200", "Jeu", "200\u00a0%", "Plateau à 200\u00a0%", 4, false, NoPicture, none);
    row("Zoom300", "Jeu", "300\u00a0%", "Plateau à 300\u00a0%", 4, false, NoPicture, none);
    row("HelpTopics", "Aide", "Rubriques d'aide", "Afficher l'aide de Kadrel", 0, false, 7,
        QKeySequence(QStringLiteral("F1")));
    row("About", "Aide", "A propos", "Informations sur le programme", 0, false, 8, none);
    // The only action expected to be hidden. It still has an entry in the "Options" menu, but
    // everyItemHasItsOwnAccessLetter passes over it.
    row("CompLibOptions", "Options", "Bibliothèques", "", 0, false, 6, none, false);
    row("NewGame", "Jeu", "Nouvelle partie", "Nouvelle partie", 0, false, 0,
        QKeySequence(QStringLiteral("F2")));
}

void TestMainWindow::actions() {
    QFETCH(QString, category);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(int, group);
    QFETCH(bool, checked);
    QFETCH(int, picture);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, visible);
    QFETCH(bool, checkable);
    // The tag of the current row is the action's name. The check that follows ends the test on a
    // null pointer, before the lines below would use it.
    const QAction* action = game->Action(QTest::currentDataTag());
    QVERIFY(action);
    QCOMPARE(action->property("category").toString(), category);
    // The row gives the caption as the user reads it, so the marker is removed from the action's
    // text only.
    QCOMPARE(Shown(action->text()), caption);
    QCOMPARE(action->statusTip(), hint);
    // A QAction that was given no tooltip makes one from its text, so a filled tooltip is accepted
    // as long as it says the same as the caption.
    QVERIFY(action->toolTip().isEmpty() || Shown(action->toolTip()) == caption);
    QCOMPARE(GroupNumber(action), group);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->isChecked(), checked);
    // Compares the pixels of the two images; for NoPicture both sides are null images and equal.
    QCOMPARE(PictureOf(action->icon()), MenuPictureImage(picture));
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isVisible(), visible);
}

void TestMainWindow::menuTree_data() {
    // One row per entry of each menu, in order: the action or submenu it
    // stands for ("-" for a separator), its caption, shortcut and picture.
    QTest::addColumn<QString>("menu");
    // The four lists run in parallel: index i of each describes the same entry. menuTree() checks
    // only the length of "entries" against the menu and then uses its index for the others, so an
    // entry added to one list must be added to all four.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::addColumn<QList<int>>("pictures");
    QTest::newRow("menu bar") << "MainMenu"
                              << QStringList{"BigMenuGame", "BigMenuOptions", "BigMenuAide"}
                              << QStringList{"&Jeu", "&Options", "&Aide"} << QStringList{"", "", ""}
                              << QList<int>{NoPicture, NoPicture, NoPicture};
    // Separators hold a place in every list, with an empty caption, an empty shortcut and
    // NoPicture, to keep the later entries in step. "Hint" is at index 11, counting three
    // separators before it, and so is its "Ctrl+H". The first entry is the object MenuNewGame, not
    // the NewGame action of actions_data, though caption, shortcut and picture agree.
    QTest::newRow("Jeu") << "BigMenuGame"
                         << QStringList{"MenuNewGame",
                                        "MenuRecommencer",
                                        "TerminateGame",
                                        "-",
                                        "OpenGame",
                                        "SaveGame",
                                        "ReviewGame",
                                        "-",
                                        "UndoMove",
                                        "RedoMove",
                                        "-",
                                        "Hint",
                                        "ShowAnalysis",
                                        "MarkPlay",
                                        "BigMenuZoom",
                                        "-",
                                        "Statistics",
                                        "Puzzles",
                                        "-",
                                        "QuitKadrel"}
                         << QStringList{"Nouvelle partie",
                                        "Recommencer",
                                        "Terminer partie",
                                        "",
                                        QString::fromUtf8("Ouvrir une partie…"),
                                        QString::fromUtf8("Enregistrer la partie…"),
                                        QString::fromUtf8("Revoir la partie…"),
                                        "",
                                        "Annuler le coup",
                                        QString::fromUtf8("Rétablir le coup"),
                                        "",
                                        "Conseil",
                                        "Afficher l'analyse",
                                        "Marquer le dernier coup",
                                        "Taille du plateau",
                                        "",
                                        QString::fromUtf8("Statistiques…"),
                                        QString::fromUtf8("Problèmes…"),
                                        "",
                                        "Quitter Kadrel"}
                         << QStringList{"F2", "Ctrl+R", "Ctrl+A", "", "Ctrl+O", "Ctrl+S", "Ctrl+E",
                                        "",   "Ctrl+Z", "Ctrl+Y", "", "Ctrl+H", "",       "",
                                        "",   "",       "",       "", "",       "Ctrl+Q"}
                         << QList<int>{0,         NoPicture, 1,         NoPicture, NoPicture,
                                       NoPicture, NoPicture, NoPicture, NoPicture, NoPicture,
                                       NoPicture, NoPicture, NoPicture, NoPicture, NoPicture,
                                       NoPicture, NoPicture, NoPicture, NoPicture, 2};
    // Round brackets matter in the last list: QList<int>(7, NoPicture) is seven copies of
    // NoPicture, while braces would make a list of the two numbers.
    QTest::newRow("Taille du plateau")
        << "BigMenuZoom"
        << QStringList{"ZoomIn", "ZoomOut", "-", "Zoom100", "Zoom150", "Zoom200", "Zoom300"}
        << QStringList{"Agrandir",
                       QString::fromUtf8("Réduire"),
                       "",
                       QString::fromUtf8("100\u00a0%"),
                       QString::fromUtf8("150\u00a0%"),
                       QString::fromUtf8("200\u00a0%"),
                       QString::fromUtf8("300\u00a0%")}
        << QStringList{"Ctrl++", "Ctrl+-", "", "Ctrl+0", "", "", ""} << QList<int>(7, NoPicture);
    // The first three entries open submenus, which are named by the submenu and have rows of their
    // own below. The hidden "CompLibOptions" is listed too, since a hidden action still counts
    // among the menu's actions.
    QTest::newRow("Options") << "BigMenuOptions"
                             << QStringList{"BigMenuMode", "BigMenuPlayers", "BigMenuNiveau",
                                            "CompLibOptions"}
                             << QStringList{"Interdit", "Joueurs", "Niveau",
                                            QString::fromUtf8("Bibliothèques")}
                             << QStringList{"", "", "", ""} << QList<int>{3, 4, 5, 6};
    // QStringList(6) is six empty strings, one per entry, meaning that none has a shortcut.
    QTest::newRow("Interdit") << "BigMenuMode"
                              << QStringList{"DiagonalMode",   "VerticalMode",
                                             "HorizontalMode", "CenterAndBorderMode",
                                             "BorderMode",     "CustomMode"}
                              << QStringList{"Diagonal",   "Vertical",
                                             "Horizontal", "Centre et bord",
                                             "Bord",       QString::fromUtf8("Personnalisé")}
                              << QStringList(6) << QList<int>(6, NoPicture);
    QTest::newRow("Joueurs") << "BigMenuPlayers" << QStringList{"OnePlayer", "TwoPlayers"}
                             << QStringList{"1 joueur", "2 joueurs"} << QStringList(2)
                             << QList<int>(2, NoPicture);
    QTest::newRow("Niveau") << "BigMenuNiveau"
                            << QStringList{"Level1", "Level2", "Level3", "Level4", "Level5"}
                            << QStringList{QString::fromUtf8("Débutant"), "Amateur",
                                           QString::fromUtf8("Initié"), "Pro", "Expert"}
                            << QStringList(5) << QList<int>(5, NoPicture);
    QTest::newRow("Aide") << "BigMenuAide" << QStringList{"HelpTopics", "-", "About"}
                          << QStringList{"Rubriques d'aide", "", "A propos"}
                          << QStringList{"F1", "", ""} << QList<int>{7, NoPicture, 8};
}

void TestMainWindow::menuTree() {
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, shortcuts);
    QFETCH(QList<int>, pictures);
    // Looked up as a plain QWidget because "MainMenu" is the menu bar and the others are menus;
    // both keep their entries in QWidget's own list of actions.
    const QWidget* container = game->window->findChild<QWidget*>(menu);
    QVERIFY(container);
    const QList<QAction*> items = container->actions();
    // Must come before the loop: a missing or extra entry fails here, and the index below cannot
    // run past "entries".
    QCOMPARE(items.size(), entries.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QAction* item = items[i];
        if (entries[i] == QLatin1String("-")) {
            QVERIFY(item->isSeparator());
            // Nothing else about a separator is compared, so its values in the other lists are
            // mere placeholders.
            continue;
        }
        // An entry that opens a submenu is known by the submenu's object name, as with
        // "BigMenuZoom"; any other goes by its action's own name.
        const QString name = item->menu() ? item->menu()->objectName() : item->objectName();
        QCOMPARE(name, entries[i]);
        // The expected caption goes through Shown as well, because the menu bar's row is written
        // with markers: "&Jeu" and "Jeu" both come out as "Jeu". The raw texts of that row are
        // compared after the loop.
        QCOMPARE(Shown(item->text()), Shown(captions[i]));
        // An empty string makes an empty key sequence, which matches an entry without a shortcut.
        QCOMPARE(item->shortcut(), QKeySequence(shortcuts[i]));
        QCOMPARE(PictureOf(item->icon()), MenuPictureImage(pictures[i]));
    }
    // The three menu titles carry the form's own letters.
    if (menu == QLatin1String("MainMenu"))
        for (qsizetype i = 0; i < items.size(); ++i)
            QCOMPARE(items[i]->text(), captions[i]);
}

void TestMainWindow::everyItemHasItsOwnAccessLetter() {
    // The search goes through all levels below the window, so submenus are checked as well as the
    // three top menus. The menu bar is no QMenu; its letters are checked in menuTree().
    const QList<QMenu*> menus = game->window->findChildren<QMenu*>();
    // Keeps the test from passing without having looked at anything, should the search find few
    // menus or none.
    QVERIFY(menus.size() >= 6);
    for (const QMenu* menu : menus) {
        // Starts empty for each menu, since a letter has to be unique only within the menu that is
        // open.
        std::set<QChar> letters;
        for (const QAction* item : menu->actions()) {
            // Separators and hidden entries cannot be chosen by letter, so they neither need one
            // nor take one from the others.
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QChar letter = AccessLetter(item->text());
            QVERIFY2(!letter.isNull(), qPrintable(item->text()));
            // insert() reports false in "second" when the letter is already in the set, so the
            // failure names the later of the two entries that share it.
            QVERIFY2(letters.insert(letter).second, qPrintable(item->text()));
        }
    }
    // Alt+O, then J, then 2: "2 joueurs".
    QCOMPARE(AccessLetter(game->window->findChild<QMenu*>(QStringLiteral("BigMenuPlayers"))
                              ->menuAction()
                              ->text()),
             QLatin1Char('J'));
    QCOMPARE(AccessLetter(game->Action("TwoPlayers")->text()), QLatin1Char('2'));
    // The items added to "Jeu" take letters that no older item had, which
    // keep theirs.
    QString gameLetters;
    for (const QAction* item :
         game->window->findChild<QMenu*>(QStringLiteral("BigMenuGame"))->actions())
        if (!item->isSeparator())
            gameLetters += AccessLetter(item->text()).toUpper();
    // One letter for each of the fifteen entries that are not separators, in menu order, so moving
    // an entry changes this string too. The sixth, V, is that of "Revoir la partie…", because
    // "Recommencer" holds R; the twelfth, I, belongs to the submenu "Taille du plateau".
    QCOMPARE(gameLetters, QStringLiteral("NRTOEVABCFMISPQ"));
}

void TestMainWindow::aboutBoxValues() {
    const tovk::TTovkAboutDialog* about = game->window->AboutDialog();
    QVERIFY(about);
    QCOMPARE(about->Title(), QStringLiteral("A propos"));
    QCOMPARE(about->ProgramName(), QStringLiteral("Kadrel"));
    QCOMPARE(about->Version(), QStringLiteral("Version :"));
    QCOMPARE(about->ProgramVersion(), QStringLiteral("2.2"));
    // The line joins the label and the number checked above with one space: "Version :" and "2.2"
    // give "Version : 2.2".
    QCOMPARE(about->VersionLine(), QStringLiteral("Version : 2.2"));
    QCOMPARE(about->Author(), QStringLiteral("Auteurs"));
    QVERIFY(!about->AuthorName().isEmpty());
    QVERIFY(about->AuthorEMail().endsWith(QStringLiteral("?subject=A propos de Kadrel")));
    // Together with the check above, this requires something before the "?": a value made of the
    // subject alone would end as expected but name no recipient.
    QVERIFY(!about->AuthorEMail().startsWith(QLatin1Char('?')));
    QVERIFY(about->WebSite().contains(QStringLiteral("://")));
    // Both icons are drawn at 16 by 16 pixels by the same helper, so the comparison is between
    // like images.
    QCOMPARE(PictureOf(about->ProgramIcon()), PictureOf(MainIcon()));
    QCOMPARE(game->window->windowTitle(), QStringLiteral("Kadrel 2.2"));
}

void TestMainWindow::windowFontIsElevenPixelsHigh() {
    // QFontInfo tells which font the system really chose, while QFont tells only what was asked
    // for. If the family is not available and another is put in its place, this test fails.
    const QFontInfo font(game->window->font());
    QCOMPARE(font.family(), QStringLiteral("Liberation Sans Narrow"));
    QCOMPARE(font.pixelSize(), 11);
    QCOMPARE(QFontInfo(game->window->statusBar()->font()).family(), font.family());
}

void TestMainWindow::statusTextsShowWhole_data() {
    QTest::addColumn<QString>("text");
    // A string_view need not end in a zero byte, so the row's name goes through a std::string and
    // the text is converted with its length given.
    for (std::string_view text : StateStatusTexts)
        QTest::newRow(std::string(text).c_str())
            << QString::fromUtf8(text.data(), qsizetype(text.size()));
    for (std::string_view text : OutcomeTexts)
        QTest::newRow(std::string(text).c_str())
            << QString::fromUtf8(text.data(), qsizetype(text.size()));
    // The coach's advice, at its widest.
    for (const CoachMark& mark : {CoachMark{CoachMark::Win, 8}, CoachMark{CoachMark::Draw, 0},
                                  CoachMark{CoachMark::Loss, 8}})
        QTest::newRow(qPrintable(HintText(mark))) << HintText(mark);
}

void TestMainWindow::statusTextsShowWhole() {
    // The status bar paints its text clipped to its own area: the ink of a
    // text that shows whole is as wide as the text's own ink.
    QFETCH(QString, text);
    TFormMain& window = *game->window;
    window.show();
    // The grab below needs a window that is on screen and laid out; before that the status bar may
    // not have its final width.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStatusBar* status = window.statusBar();
    status->showMessage(text);
    const auto [first, last] = InkColumns(status->grab().toImage(), status->rect());
    // A negative column is taken to mean that no ink was found, and then the width worked out
    // below would have no sense.
    QVERIFY(first >= 0);
    // Both columns belong to the ink, hence the one added: columns 5 to 104 are 100 pixels.
    const int inkWidth = last - first + 1;
    // The tight rectangle measures the drawn glyphs and leaves out the blank space around them, so
    // it can be compared with a width measured from ink.
    const int textWidth = QFontMetrics(status->font()).tightBoundingRect(text).width();
    // Two pixels of difference are allowed between measured and painted ink. A text 100 pixels
    // wide passes with 98 shown and fails with 97.
    QVERIFY2(inkWidth >= textWidth - 2,
             qPrintable(QStringLiteral("%1 of %2 pixels shown").arg(inkWidth).arg(textWidth)));
    QVERIFY(last < status->width());
}

void TestMainWindow::menuTitlesFitTheWindow() {
    TFormMain& window = *game->window;
    window.show();
    // The menu bar places its titles for the width it has, so their positions are read only once
    // the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenuBar* menuBar = window.menuBar();
    for (QAction* title : menuBar->actions())
        QVERIFY2(menuBar->rect().contains(menuBar->actionGeometry(title)),
                 qPrintable(title->text()));
    // Qt gives this name to the button a menu bar shows when its titles do not all fit. Having no
    // such button is as good as having it hidden.
    const auto* more = menuBar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(!more || !more->isVisible());
}

// Makes a main() that creates the application object before the tests run, which the windows built
// in init() need. The include after it brings in the meta-object code for the Q_OBJECT class
// defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

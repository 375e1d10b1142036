/*
 * Runs the program's window against a sample server, cuts the connection and measures the screen
 * that then appears. Each data row starts its own session at one screen size with one or two
 * houses, waits for the disconnected state, and passes over the screen three times: in Polish, in
 * English and in Polish again. The passes compare scene rectangles and row texts and add what they
 * find to one list, which must be empty at the end. The session is a member shared by the helpers,
 * so they work only between its start in the test and its end in cleanup().
 */
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/translation.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view.h"
#include "floorplan/rect-item2.h"
#include "floorplan/simple-button-item.h"
#include "screen-fit-checks.h"

#include <QComboBox>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QSslSocket>
#include <QTest>

namespace {

const int waitMs = 20000;

// Gives position, then size: a rectangle at 0,40 that is 800 wide and 440 high reads "0,40
// 800x440".
QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The disconnected screen of the running window after the link to the sample
// house dropped, on the screens of the panels, in both languages: every row
// of the list shows whole with its whole text, the picture above it and the
// state and error lines below it, nothing over anything else. A language
// chosen while the screen shows writes the rows anew.
class ScreenFitDScreenTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;

    // Asks the main view anew on every call, so no pointer to the screen is kept while the test
    // waits or the language changes.
    DScreen *dScreen() const { return session.window->findChild<MainView *>()->getDScreen(); }

    // The link drops and stays down: the controller is gone.
    void dropTheLink()
    {
        // The server closes first, so that a client trying again at once finds nobody listening;
        // aborting the sockets then ends the connections already made, without waiting for unsent
        // data.
        session.server->close();
        for (QSslSocket *socket : session.server->findChildren<QSslSocket *>())
            socket->abort();
    }

    void chooseLanguage(const QString &language)
    {
        auto *languages = session.window->findChild<QComboBox *>(QStringLiteral("fp_languageCombo"));
        languages->setCurrentIndex(languages->findData(language));
        // Language change events are posted, not sent at once. Delivering them here to all
        // receivers gets the new texts in place before anything is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        ScreenFit::settle();
    }

    // What the view shows of the scene.
    QRectF shownArea() const
    {
        const auto *view = session.window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        // Mapping the viewport gives a polygon in scene coordinates with scrolling and scale
        // already counted in; its bounding rectangle can be compared directly with the items'
        // scene rectangles.
        return view->mapToScene(view->viewport()->rect()).boundingRect();
    }

    void checkScreen(const QStringList &rows, const QString &where, QStringList &problems) const
    {
        const DScreen *ds = dScreen();
        const QRectF shown = shownArea();
        const QRectF list = ds->listArea()->sceneBoundingRect();
        const QRectF picture = ds->homeButton()->sceneBoundingRect();
        if (!shown.contains(list))
            problems << QStringLiteral("%1: the list at %2 leaves the view %3").arg(where, rectText(list), rectText(shown));
        if (!shown.contains(picture) || picture.intersects(list) || picture.height() < ScreenFit::fingerPx)
            problems << QStringLiteral("%1: the picture at %2, the list at %3").arg(where, rectText(picture), rectText(list));

        // Keyed by vertical position, so values() gives the texts from top to bottom whatever
        // order rows() has. The comparison below thus checks the order on screen too. Of two rows
        // at the same height only the later stays in the map.
        QMap<qreal, QString> texts;
        for (const DScreen::DestRow &row : ds->rows()) {
            const QString text = row.text->toPlainText();
            texts.insert(row.item->y(), text);
            const QRectF rowRect = row.item->sceneBoundingRect();
            const QRectF textRect = row.text->sceneBoundingRect();
            // The strings go into one arg() call, which fills all places in a single pass, so a
            // percent sign in a row's text is not taken for another place.
            if (!list.contains(rowRect))
                problems << QStringLiteral("%1: the row \"%2\" at %3 is not whole in the list at %4")
                                .arg(where, text, rectText(rowRect), rectText(list));
            if (!rowRect.contains(textRect))
                problems << QStringLiteral("%1: \"%2\" at %3 is cut by its row at %4")
                                .arg(where, text, rectText(textRect), rectText(rowRect));
        }
        if (texts.values() != rows)
            problems << QStringLiteral("%1: the rows say %2").arg(where, texts.values().join(QStringLiteral(" | ")));

        const QList<QPair<QString, QRectF>> parts = {
            {QStringLiteral("the picture"), picture},
            {QStringLiteral("the list"), list},
            {QStringLiteral("the state line"), ds->stateLine()->sceneBoundingRect()},
            {QStringLiteral("the error line"), ds->errorLine()->sceneBoundingRect()},
        };
        // Starts at 2 because the picture and the list were checked above, against the view and
        // each other. The state line is compared with those two, the error line with all three
        // before it: five pairs. Rectangles that only share an edge do not count as intersecting.
        for (int i = 2; i < parts.size(); ++i) {
            if (!shown.contains(parts.at(i).second))
                problems << QStringLiteral("%1: %2 at %3 leaves the view %4")
                                .arg(where, parts.at(i).first, rectText(parts.at(i).second), rectText(shown));
            for (int j = 0; j < i; ++j) {
                if (parts.at(i).second.intersects(parts.at(j).second))
                    problems << QStringLiteral("%1: %2 at %3 lies over %4 at %5")
                                    .arg(where, parts.at(i).first, rectText(parts.at(i).second), parts.at(j).first,
                                         rectText(parts.at(j).second));
            }
        }
    }

private slots:
    // As the program's start does with the run folder's language.
    void initTestCase() { Singleton::getInstance()->language = QStringLiteral("pl"); }

    void cleanup()
    {
        // Runs after every data row, also when a failed check has left the test early, so the
        // session is ended here and not in the test. The language events still waiting are
        // delivered before the next row opens its window, and the language returns to the value
        // the first row started with.
        E2eRig::endSession(session);
        Translation::remove();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        Singleton::getInstance()->language = QStringLiteral("pl");
    }

    void rowsAndLinesShowWhole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("houses");
        // Three sizes with one and two houses make six rows, named like "800x480, 2 house(s)".
        for (const QSize &screen : {QSize(1280, 800), QSize(1024, 600), QSize(800, 480)}) {
            for (int houses : {1, 2})
                QTest::addRow("%dx%d, %d house(s)", screen.width(), screen.height(), houses) << screen << houses;
        }
    }

    void rowsAndLinesShowWhole()
    {
        QFETCH(QSize, screen);
        QFETCH(int, houses);
        QMap<QString, QVariant> extra{{QStringLiteral("destination1name"), QStringLiteral("Dom pokazowy")}};
        if (houses == 2) {
            extra.insert(QStringLiteral("destinationNum"), 2);
            extra.insert(QStringLiteral("destination2name"), QStringLiteral("Biuro rachunkowe"));
            extra.insert(QStringLiteral("destination2cd_id"), 8);
            extra.insert(QStringLiteral("destination2Int"), QStringLiteral("127.0.0.1"));
            extra.insert(QStringLiteral("destination2Ext"), QStringLiteral("localhost"));
            extra.insert(QStringLiteral("destination2port"), 1);
        }
        QVERIFY(E2eRig::startSession(session, waitMs, screen, extra));
        dropTheLink();
        // Checks the pointer before using it, as the condition is tried repeatedly while events
        // are handled. Waiting for the state text as well keeps the measuring from starting before
        // the drop is reported.
        QTRY_VERIFY_WITH_TIMEOUT(dScreen() && dScreen()->shown && dScreen()->stateText() == QStringLiteral("Rozłączony"),
                                 waitMs);
        ScreenFit::settle();

        // Two rows for each house and one last row for adding a profile: three rows with one
        // house, five with two. The order matters, since the lists are compared entry by entry.
        QStringList polish = {"Dom pokazowy: Sieć domowa", "Dom pokazowy: Internet"};
        QStringList english = {"Dom pokazowy: Home network", "Dom pokazowy: Internet"};
        if (houses == 2) {
            polish << "Biuro rachunkowe: Sieć domowa" << "Biuro rachunkowe: Internet";
            english << "Biuro rachunkowe: Home network" << "Biuro rachunkowe: Internet";
        }
        polish << "Dodaj profil";
        english << "Add profile";
        QStringList problems;
        checkScreen(polish, QStringLiteral("pl"), problems);
        chooseLanguage(QStringLiteral("en"));
        QCOMPARE(dScreen()->stateText(), QStringLiteral("Disconnected"));
        checkScreen(english, QStringLiteral("en"), problems);
        chooseLanguage(QStringLiteral("pl"));
        // Going back to Polish must give the same rows as the first pass, with nothing left over
        // from the English ones.
        checkScreen(polish, QStringLiteral("pl again"), problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included after it, where
// the full definition is known.
TARVO_TEST(ScreenFitDScreenTest)
#include "screen-fit-dscreen-test.moc"

/*
 * Checks the demo manager from the language choice on the first page, through the project list and
 * the start of a project, to the back button and the window mode. Server messages enter as parsed
 * XML through settingsDemoConfig and link states through demoLinkStateChanged; the results are
 * read from widgets, stored settings and spied signals. Language, pairing and restart flags live
 * in the shared Singleton, so init resets them before each test. Tests that switch the texts to
 * English switch them back themselves with setTranslation.
 */
#include "access-fixture.h"
#include "access/demo-mgr.h"
#include "common/test-registry.h"
#include "core/xml-compare.h"

#include <QSignalSpy>
#include <QTest>

// Lets a QDomDocument travel in a QVariant, which is how the spies on sendToServer hand it back
// through value<QDomDocument>().
Q_DECLARE_METATYPE(QDomDocument)

namespace {

// Polish lists project 3 before project 1, so a combo showing 1 first has sorted by id. English
// has only project 5, whose description carries an apostrophe. There is no German, which
// projectLists uses.
const QString config = QStringLiteral(
    "<demo><config>"
    "<lang id=\"1\" code=\"pl\" name=\"Polski\"><projects>"
    "<p id=\"3\" code=\"c3\" db=\"d3\" desc=\"Opis trzy\" name=\"Trzy\"/>"
    "<p id=\"1\" code=\"c1\" db=\"d1\" desc=\"Opis jeden\" name=\"Jeden\"/>"
    "</projects></lang>"
    "<lang id=\"2\" code=\"en\" name=\"English\"><projects><p id=\"5\" name=\"Five\" desc=\"Five's\"/></projects></lang>"
    "</config></demo>");

// Texts in row order, so comparing the result with a list checks the sorting as well as the
// content.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class DemoMgrTest : public QObject
{
    Q_OBJECT

private slots:
    // Registers the type at run time before any spy is made; QSignalSpy can record only arguments
    // whose type is known to the meta-type system.
    void initTestCase() { qRegisterMetaType<QDomDocument>(); }

    // Qt Test calls this before every test function and every data row, so each starts in Polish,
    // not paired and with no restart due, whatever the one before left in Singleton.
    void init()
    {
        AccessFixture::clearFolders();
        Singleton *s = Singleton::getInstance();
        s->language = "pl";
        s->initialized = false;
        s->restartRequired = 0;
    }

    // init sets the flag to false for these tests; setting it to true again leaves the state of a
    // paired client to whatever runs next in the process.
    void cleanup() { Singleton::getInstance()->initialized = true; }

    void languageChoiceAtStart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("pl") << "pl" << "Polski" << "pl";
        // Without a language the choice falls on English, and Singleton takes over "en" although
        // the settings stay untouched.
        QTest::newRow("none") << "" << "English" << "en";
    }

    // The combo lists the languages by code; nothing is written at start.
    void languageChoiceAtStart()
    {
        QFETCH(QString, language);
        QFETCH(QString, current);
        QFETCH(QString, afterwards);
        Singleton::getInstance()->language = language;
        AccessFixture f;
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        mgr.init();
        QCOMPARE(items(f.ui.fp_languageCombo), (QStringList{"English", "Polski"}));
        QCOMPARE(f.ui.fp_languageCombo->currentText(), current);
        QCOMPARE(Singleton::getInstance()->language, afterwards);
        // Filling the combo and selecting its row changes the index too, but must not pass for a
        // user's choice, which choosingEnglish shows being stored.
        QVERIFY(!f.settings->contains("language"));
    }

    void firstPagePictureWhenShown_data()
    {
        QTest::addColumn<bool>("startOnFirstPage");
        QTest::newRow("window opens on the first page") << true;
        QTest::newRow("first page shown later") << false;
    }

    // The first page's large picture is read when the page shows, whichever
    // way it comes up; a window on another page holds none. The label's
    // edge takes the picture's corner colour.
    void firstPagePictureWhenShown()
    {
        QFETCH(bool, startOnFirstPage);
        AccessFixture f;
        // The page is set before the manager exists and before the window shows, so the first row
        // covers a window that opens on this page without any page change to react to.
        f.ui.stackedWidget->setCurrentWidget(startOnFirstPage ? f.ui.firstPage : f.ui.installPage);
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        mgr.init();
        // The style sheet with the corner colour is set along with the picture, so it serves as
        // the sign that the picture was read.
        const auto pictured = [&f] {
            return f.ui.fp_imageLabel->styleSheet().startsWith("QLabel { background-color: #");
        };
        // Being the current page is not enough: nothing is read until the window is visible.
        QVERIFY(!pictured());
        f.host.show();
        QCOMPARE(pictured(), startOnFirstPage);
        // In the second row this page change brings the picture; in the first row the page is
        // already current and the picture simply stays.
        f.ui.stackedWidget->setCurrentWidget(f.ui.firstPage);
        QVERIFY(pictured());
        // A language chosen on the shown page brings its own picture at once.
        f.ui.fp_imageLabel->setStyleSheet(QString());
        // The style sheet was emptied just before, so the check after this can pass only if the
        // picture is read anew.
        f.ui.fp_languageCombo->setCurrentIndex(f.ui.fp_languageCombo->findData("en"));
        QVERIFY(pictured());
        // init resets the language code but not the texts, so they are switched back here for the
        // tests that expect Polish.
        mgr.setTranslation("pl");
    }

    // Choosing English re-texts the three pages in English, stores the
    // language and says that it changed.
    void choosingEnglish()
    {
        AccessFixture f;
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        mgr.init();
        f.ui.fp_languageCombo->setCurrentIndex(f.ui.fp_languageCombo->findData("en"));
        QCOMPARE(f.settings->value("language").toString(), QStringLiteral("en"));
        QCOMPARE(f.ui.fp_exit->text(), QStringLiteral("Close the application"));
        QCOMPARE(f.ui.ip_back->text(), QStringLiteral("Back"));
        QCOMPARE(f.ui.dp1_back->text(), QStringLiteral("Back"));
        QCOMPARE(f.ui.fp_label->text(), QStringLiteral("<font color=\"red\">The language has been changed</font>"));
        // Calling the slot directly stands for the notice's time running out; the label then
        // returns to the project text.
        mgr.langWarningTimeout();
        QCOMPARE(f.ui.fp_label->text(), QStringLiteral("More about the Velmora project: www.velmora.example"));
        QCOMPARE(f.ui.fp_label->text(), DemoMgr::projectText());
        mgr.setTranslation("pl");
    }

    // Projects of the current language by id, the first one selected; a
    // second config rebuilds the list; a language the server lacks leaves it.
    void projectLists()
    {
        AccessFixture f;
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        // No project list has come yet, so there is nothing to connect to.
        QVERIFY(!f.ui.dp1_connect->isEnabled());
        mgr.settingsDemoConfig(parsed(config));
        QCOMPARE(items(f.ui.dp1_projectCombo), (QStringList{"Jeden", "Trzy"}));
        QCOMPARE(mgr.currentProject(), 1);
        QCOMPARE(f.ui.dp1_description->text(), QStringLiteral("Opis jeden"));
        QVERIFY(f.ui.dp1_connect->isEnabled());
        // Row 1 holds project 3: currentProject returns the id, not the row.
        f.ui.dp1_projectCombo->setCurrentIndex(1);
        QCOMPARE(mgr.currentProject(), 3);
        QCOMPARE(f.ui.dp1_description->text(), QStringLiteral("Opis trzy"));
        // Rebuilding the list drops the user's choice, so the selection goes from project 3 back
        // to the first, project 1.
        mgr.settingsDemoConfig(parsed(config));
        QCOMPARE(mgr.currentProject(), 1);

        Singleton::getInstance()->language = "de";
        // Must stand before the call that logs. The test also fails if the message does not come,
        // so this checks the log as well as silencing it.
        QTest::ignoreMessage(QtCriticalMsg, "DemoMgr::loadProjectCombo no langMap for lang code: \"de\"");
        mgr.settingsDemoConfig(parsed(config));
        QCOMPARE(items(f.ui.dp1_projectCombo), (QStringList{"Jeden", "Trzy"}));
        // The old entries stay visible, but no project counts as chosen, and 0 stands for none.
        QCOMPARE(mgr.currentProject(), 0);
        // Nothing to start, nothing dereferenced.
        QSignalSpy sent(&mgr, &DemoMgr::sendToServer);
        // The button can still be clicked in this state; the click logs a warning and sends
        // nothing.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no project"));
        f.ui.dp1_connect->click();
        QCOMPARE(sent.size(), 0);
    }

    void demoLinkIsSaid_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("unreachable");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("lost");
        QTest::newRow("pl") << "pl"
                            << "Aplikacja próbuje połączyć sie z serwerem\naby pobrać listę dostępnych projektów w "
                               "wersji demo..."
                            << "Serwer demo odrzucił połączenie lub jest nieosiągalny.\nPonawiam próbę..."
                            << "Opis jeden"
                            << "Połączenie z serwerem demo zostało przerwane.\nPonawiam próbę...";
        // The English list holds only project 5, hence its description here instead of that of
        // project 1.
        QTest::newRow("en") << "en"
                            << "The application is connecting to the server\nto fetch the list of demo projects..."
                            << "The demo server refused the connection or cannot be reached.\nTrying again..."
                            << "Five's"
                            << "The connection to the demo server was lost.\nTrying again...";
    }

    // The demo page says what became of the demo server's link, in the
    // language chosen on the first page, whenever it was chosen: a failure
    // before the project list, a break after it, and the list once the link
    // is back. A started project's link is no longer the page's.
    void demoLinkIsSaid()
    {
        QFETCH(QString, language);
        QFETCH(QString, waiting);
        QFETCH(QString, unreachable);
        QFETCH(QString, project);
        QFETCH(QString, lost);
        // init does not reset demoMode, so this test sets it before the manager is built and
        // returns it to 0 at the end.
        Singleton::getInstance()->demoMode = 1;
        AccessFixture f;
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        mgr.init();
        // Choosing the language that is already current changes no index, and QComboBox then emits
        // nothing; in the "pl" row the texts must therefore be right without a new choice.
        const auto choose = [&f](const QString &code) {
            f.ui.fp_languageCombo->setCurrentIndex(f.ui.fp_languageCombo->findData(code));
        };
        QLabel *description = f.ui.dp1_description;

        // The link fails before the language is chosen, so the message already on the page has to
        // be translated in place.
        mgr.demoLinkStateChanged(connConnecting);
        mgr.demoLinkStateChanged(connUnconnected);
        choose(language);
        QCOMPARE(description->text(), unreachable);
        QVERIFY(!f.ui.dp1_connect->isEnabled());
        // The link is up but the list has not come, so the page goes back to the waiting text.
        mgr.demoLinkStateChanged(connEncrypted);
        QCOMPARE(description->text(), waiting);

        // The list arrives while Polish is current and the language changes afterwards, so the
        // project's description must follow the choice without a new config.
        choose("pl");
        mgr.settingsDemoConfig(parsed(config));
        choose(language);
        QCOMPARE(description->text(), project);
        QVERIFY(f.ui.dp1_connect->isEnabled());
        // The same state as before the list, but now the page speaks of a lost connection and the
        // connect button is disabled again.
        mgr.demoLinkStateChanged(connUnconnected);
        QCOMPARE(description->text(), lost);
        QVERIFY(!f.ui.dp1_connect->isEnabled());
        mgr.demoLinkStateChanged(connEncrypted);
        mgr.settingsDemoConfig(parsed(config));
        QCOMPARE(description->text(), project);

        // Once a project starts, the page has handed the link over, so a later break must not
        // bring back the "lost" text.
        mgr.settingsDemoConfig(parsed("<demo><starting prj_id=\"5\"/></demo>"));
        mgr.demoLinkStateChanged(connUnconnected);
        QVERIFY(description->text() != lost);
        mgr.setTranslation("pl");
        Singleton::getInstance()->demoMode = 0;
    }

    // The start request, the client id the server gives and the start.
    void startingAProject()
    {
        AccessFixture f;
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        QSignalSpy sent(&mgr, &DemoMgr::sendToServer);
        mgr.settingsDemoConfig(parsed(config));
        f.ui.dp1_connect->click();
        const Singleton *s = Singleton::getInstance();
        const QString request = QStringLiteral(
            "<demo lang_id=\"1\" prj_id=\"1\" cd_id=\"%1\" cd_type=\"1\" res_x=\"%2\" res_y=\"%3\" pixelRatio=\"%4\" "
            "cd_version=\"20\"/>");
        // The request reports the stacked widget's size less 2 in each direction: a stack of 802
        // by 602 gives res_x 800 and res_y 600. The size is read at the call, so it matches the
        // moment of comparison.
        const auto expected = [&](const QString &cdId) {
            return request.arg(cdId)
                .arg(f.ui.stackedWidget->width() - 2)
                .arg(f.ui.stackedWidget->height() - 2)
                .arg(s->pixelRatio);
        };
        // The first request has an empty cd_id, because the server has not yet given this project
        // a client id.
        QCOMPARE(XmlCompare::diff(sent.at(0).at(0).value<QDomDocument>(), expected("")), QString());
        QCOMPARE(f.ui.dp1_description->text(), QStringLiteral("Uruchamiam demo..."));

        mgr.settingsDemoConfig(parsed("<demo><initializing/></demo>"));
        QVERIFY(f.ui.dp1_description->text().startsWith("Inicjalizuje dane"));
        // The server's client id goes into Singleton for now and into the settings under a key
        // with the project id, here project 1, so the next start of that project sends 42 again.
        mgr.settingsDemoConfig(parsed("<demo><module name=\"install\"><client cd_id=\"42\"/></module></demo>"));
        QCOMPARE(s->cdId, 42);
        QCOMPARE(f.settings->value("demoprj1cd_id").toInt(), 42);
        f.ui.dp1_connect->click();
        QCOMPARE(XmlCompare::diff(sent.at(1).at(0).value<QDomDocument>(), expected("42")), QString());

        QSignalSpy files(&mgr, &DemoMgr::settingsDemoFile);
        mgr.settingsDemoConfig(parsed("<demo><module name=\"file\"><demoFiles prj_id=\"1\"/></module></demo>"));
        QCOMPARE(files.size(), 1);
        // An unknown module and an unknown element are passed over: the count of file signals
        // stays at 1.
        mgr.settingsDemoConfig(parsed("<demo><module name=\"other\"/></demo>"));
        mgr.settingsDemoConfig(parsed("<demo><other/></demo>"));
        QCOMPARE(files.size(), 1);

        // The demo page is set first, so the next check can tell a refused start, which stays
        // here, from an accepted one, which moves to the main page.
        f.ui.stackedWidget->setCurrentIndex(s->demoPageIdx);
        QTest::ignoreMessage(QtWarningMsg, "DemoMgr::demoStarting refused project id: \"../5\"");
        mgr.settingsDemoConfig(parsed("<demo><starting prj_id=\"../5\"/></demo>"));
        QCOMPARE(f.ui.stackedWidget->currentIndex(), s->demoPageIdx);
        // The id becomes a folder name under demoPixmapsDir, here /5/. The refused "../5" would
        // have led out of that folder.
        mgr.settingsDemoConfig(parsed("<demo><starting prj_id=\"5\"/></demo>"));
        QCOMPARE(s->destGeneratedDir, s->demoPixmapsDir + "/5/");
        QCOMPARE(f.ui.stackedWidget->currentIndex(), s->mainPageIdx);
    }

    void backButton_data()
    {
        QTest::addColumn<bool>("initialized");
        QTest::addColumn<int>("restartRequired");
        QTest::addColumn<QString>("expected");
        // The same button has three outcomes: not paired leaves the demo, paired returns to the
        // main page, and paired with a restart due closes the application.
        QTest::newRow("not paired") << false << 0 << "disconnectDemo";
        QTest::newRow("paired") << true << 0 << "showMainPage";
        QTest::newRow("just paired") << true << 1 << "closeAppClicked";
    }

    void backButton()
    {
        QFETCH(bool, initialized);
        QFETCH(int, restartRequired);
        QFETCH(QString, expected);
        Singleton *s = Singleton::getInstance();
        s->initialized = initialized;
        s->restartRequired = restartRequired;
        AccessFixture f;
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        // All three signals are watched in every row, so a click that emits the right one and
        // another besides also fails.
        QSignalSpy disconnect(&mgr, &DemoMgr::disconnectDemo);
        QSignalSpy main(&mgr, &DemoMgr::showMainPage);
        QSignalSpy close(&mgr, &DemoMgr::closeAppClicked);
        f.ui.stackedWidget->setCurrentIndex(s->installPageIdx);
        f.ui.ip_back->click();
        QCOMPARE(disconnect.size(), expected == "disconnectDemo" ? 1 : 0);
        QCOMPARE(main.size(), expected == "showMainPage" ? 1 : 0);
        QCOMPARE(close.size(), expected == "closeAppClicked" ? 1 : 0);
        // Only the unpaired case must also return to the first page by itself; the other two are
        // judged by their signal alone.
        if (expected == "disconnectDemo")
            QCOMPARE(f.ui.stackedWidget->currentIndex(), s->firstPageIdx);
        s->restartRequired = 0;
    }

    void windowModeChoice()
    {
        AccessFixture f;
        DemoMgr mgr(nullptr, &f.ui, f.settings.get());
        // The order is part of the contract: the signal carries the row, so moving an entry would
        // change which window mode a choice asks for.
        QCOMPARE(items(f.ui.ip_winModeCombo), (QStringList{"Normalne okno", "Okno bez ramek", "Pełny ekran"}));
        QSignalSpy mode(&mgr, &DemoMgr::mainWinModeSig);
        f.ui.ip_winModeCombo->setCurrentIndex(2);
        // One signal per choice, carrying 2 for the full screen entry.
        QCOMPARE(mode.size(), 1);
        QCOMPARE(mode.at(0).at(0).toInt(), 2);
    }
};

TARVO_TEST(DemoMgrTest)
#include "demo-mgr-test.moc"

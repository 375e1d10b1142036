/*
 * Checks how the settings page reads stored values into its form, writes user changes back, and
 * exchanges XML with the controller. A test builds a Fixture, drives the real widgets, then looks
 * at the settings file, the signals caught by QSignalSpy and the process-wide Singleton, which the
 * page shares with the rest of the program. Order matters: settings, destinations and translator
 * must be in place before the Fixture is built, because the page takes its starting state from
 * them in its constructor. Controller answers are fed in as parsed XML elements, and outgoing
 * requests are compared as XML.
 */
#include "common/test-registry.h"
#include "core/settings-page.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "xml-compare.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

// Lets a QVariant hold a QDomDocument, which the tests need to take the document back out of a
// recorded signal with value<QDomDocument>(). The macro has to stand at global scope, hence its
// place before the unnamed namespace.
Q_DECLARE_METATYPE(QDomDocument)

namespace {

const QString settingsPath = QStringLiteral("settings-page-test.conf");

// The settings tab's form, the settings file and the page, as the main window
// would hand them over.
struct Fixture
{
    // An empty map is allowed and leaves the page to its own defaults. The order of the steps is
    // fixed: stored values first, then the form's widgets, then the page, which uses both.
    explicit Fixture(const QMap<QString, QVariant> &values)
    {
        // QSettings would otherwise load what an earlier test left in the file, and keys missing
        // from values would not really be missing.
        QFile::remove(settingsPath);
        settings = std::make_unique<QSettings>(settingsPath, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings->setValue(it.key(), it.value());
        settings->sync();
        ui.setupUi(&host);
        page = std::make_unique<SettingsPage>(nullptr, &ui, settings.get());
    }

    // Reads the file afresh instead of asking the QSettings object, whose value() also returns
    // changes not yet written. A match here therefore shows that the page's change reached the
    // disk.
    QString fileText() const
    {
        QFile file(settingsPath);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // Members are destroyed in reverse order, so the page goes first, while the settings and the
    // widgets it points to still exist. host comes last because it owns the widgets that ui points
    // to. Keep this order.
    QMainWindow host;
    Ui::MainWindow ui;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<SettingsPage> page;
};

// The returned element keeps its own reference to the parsed node, so it can be used after the
// local document is gone.
QDomElement element(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// Replaces the singleton's destinations with two records for each pair, the local one first. Keys
// run on from 1 across the list: Dom and Biuro give Dom local 1, Dom remote 2, Biuro local 3 and
// Biuro remote 4. An empty list just clears.
void setDestinations(const QList<QPair<QString, int>> &destinations)
{
    Singleton *s = Singleton::getInstance();
    s->clearDestinations();
    int key = 1;
    for (const auto &destination : destinations) {
        for (int local = 1; local >= 0; --local) {
            auto *record = new DestinationDataStruct;
            record->key = key;
            record->number = destination.second;
            record->dest_local = local;
            record->name = destination.first;
            record->address = QStringLiteral("10.0.0.%1").arg(key);
            s->destMap.insert(key, record);
            ++key;
        }
    }
}

// Information popups open as window children of the page stack.
QStringList popupTexts(QWidget *stack)
{
    QStringList texts;
    for (QWidget *child : stack->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The stack's ordinary pages are direct children too. Without this test their labels would
        // be mixed with the popup texts, and the check for no popup would fail.
        if (!child->isWindow())
            continue;
        // This search is recursive, unlike the one above, so labels nested in a popup's inner
        // widgets are found as well.
        for (const QLabel *label : child->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots: initTestCase once at the start, init before each test and each
// data row, and a slot ending in _data to supply the rows of its namesake. The class is defined in
// a .cpp file, so the .moc include at the end is required.
class SettingsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy copies signal arguments by their runtime type. Without the registration it
        // could not record the document carried by sendToServer.
        qRegisterMetaType<QDomDocument>();
    }

    void init()
    {
        // The singleton outlives a test, so destinations and addresses are emptied here. Other
        // fields keep what an earlier test left, and a test that depends on one must set it before
        // building its Fixture.
        setDestinations({});
        Singleton::getInstance()->emailList.clear();
    }

    void pinchValue_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<int>("chosenIndex");
        QTest::addColumn<int>("storedAfter");
        // The stored number counts from 1 and the combo box index from 0: a stored 5 shows index
        // 4, and choosing index 0 stores 1. Both rows pick an index other than the shown one,
        // since setting the same index again emits no change signal.
        QTest::newRow("fifth entry, then the first") << 5 << 4 << 0 << 1;
        QTest::newRow("first entry, then the last") << 1 << 0 << 9 << 10;
    }

    void pinchValue()
    {
        QFETCH(int, stored);
        QFETCH(int, shownIndex);
        QFETCH(int, chosenIndex);
        QFETCH(int, storedAfter);
        Fixture f({{QStringLiteral("pinchValue"), stored}});
        QCOMPARE(f.ui.cp_pinchValue->currentIndex(), shownIndex);
        f.ui.cp_pinchValue->setCurrentIndex(chosenIndex);
        QCOMPARE(f.settings->value(QStringLiteral("pinchValue")).toInt(), storedAfter);
        QCOMPARE(Singleton::getInstance()->pinchValue, storedAfter);
    }

    void screenLockGoesToTheLoginPageAndToDisk()
    {
        // Starts unlocked with a time of 3, which shows that the time is loaded even while its
        // field is disabled.
        Fixture f({{QStringLiteral("lockScreen"), 0}, {QStringLiteral("lockScreenTime"), 3}});
        QSignalSpy lock(f.page.get(), &SettingsPage::startScreenLock);
        QVERIFY(!f.ui.cp_lockScreen->isChecked());
        QVERIFY(!f.ui.cp_lockScreenTime->isEnabled());
        QCOMPARE(f.ui.cp_lockScreenTime->value(), 3);

        f.ui.cp_lockScreen->click();
        QCOMPARE(lock.count(), 1);
        // The signal carries the lock state and the time together, so switching the lock on sends
        // 1 with the stored 3.
        QCOMPARE(lock.at(0), (QVariantList{1, 3}));
        QVERIFY(f.ui.cp_lockScreenTime->isEnabled());
        // lockScreenTime=3 cannot satisfy this by accident, because the equals sign must follow
        // lockScreen directly.
        QVERIFY(f.fileText().contains(QLatin1String("lockScreen=1")));

        f.ui.cp_lockScreenTime->setValue(7);
        QCOMPARE(lock.last(), (QVariantList{1, 7}));
        QCOMPARE(f.settings->value(QStringLiteral("lockScreenTime")).toInt(), 7);

        // Switching off sends 0 but still passes the last time, 7, rather than clearing it.
        f.ui.cp_lockScreen->click();
        QCOMPARE(lock.last(), (QVariantList{0, 7}));
        QVERIFY(!f.ui.cp_lockScreenTime->isEnabled());
        QCOMPARE(Singleton::getInstance()->lockScreen, 0);
    }

    void keyboardAndWindowMode()
    {
        // Set before the Fixture because the settings passed here have no showVKeyboard entry, so
        // the checked box has to come from the singleton.
        Singleton::getInstance()->showVKeyboard = true;
        Fixture f({{QStringLiteral("mainWinMode"), 2}});
        QVERIFY(f.ui.cp_keyboard->isChecked());
        QCOMPARE(f.ui.cp_mainWinMode->currentIndex(), 2);
        QCOMPARE(f.ui.cp_mainWinMode->itemData(1, Qt::SizeHintRole).toSize(), QSize(100, 30));

        f.ui.cp_keyboard->click();
        QCOMPARE(Singleton::getInstance()->showVKeyboard, false);
        QCOMPARE(f.settings->value(QStringLiteral("showVKeyboard")).toBool(), false);

        // Created after the page, so a signal sent during construction would not be counted below.
        QSignalSpy mode(f.page.get(), &SettingsPage::mainWinModeSig);
        f.ui.cp_mainWinMode->setCurrentIndex(1);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.at(0).at(0).toInt(), 1);
        QCOMPARE(f.settings->value(QStringLiteral("mainWinMode")).toInt(), 1);
    }

    void unknownStoredWindowModeIsKept()
    {
        // Filling the combo box and choosing its entry during construction may fire its change
        // signal. That must not overwrite the stored 9.
        Fixture f({{QStringLiteral("mainWinMode"), 9}});
        QCOMPARE(f.settings->value(QStringLiteral("mainWinMode")).toInt(), 9);
    }

    void destinationsForTheConnectionAtStart()
    {
        setDestinations({{QStringLiteral("Dom"), 1}, {QStringLiteral("Biuro"), 2}});
        Fixture f({{QStringLiteral("autoStart"), 0}, {QStringLiteral("destinationIdx"), 4}});
        QComboBox *combo = f.ui.cp_autostartCombo;
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(0), QStringLiteral("Dom: Sieć domowa"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Dom: Internet"));
        QCOMPARE(combo->itemText(2), QStringLiteral("Biuro: Sieć domowa"));
        QCOMPARE(combo->itemText(3), QStringLiteral("Biuro: Internet"));
        // With autoStart at 0 the stored 4 is not selected: the combo box stays on its first entry
        // and is disabled.
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(f.ui.cp_autostartCheckbox->isEnabled());
        QVERIFY(!f.ui.cp_autostartCheckbox->isChecked());
        QVERIFY(!combo->isEnabled());

        f.ui.cp_autostartCheckbox->setChecked(true);
        QVERIFY(combo->isEnabled());
        QCOMPARE(f.settings->value(QStringLiteral("autoStart")).toInt(), 1);
        // Ticking the box stores the entry shown at that moment, counted from 1: index 0 becomes
        // 1, and index 2 further down becomes 3.
        QCOMPARE(f.settings->value(QStringLiteral("destinationIdx")).toInt(), 1);

        combo->setCurrentIndex(2);
        QCOMPARE(f.settings->value(QStringLiteral("destinationIdx")).toInt(), 3);
        // The choice takes effect at the next start.
        QCOMPARE(Singleton::getInstance()->destinationIdx, 0);
    }

    void connectionAtStartWithoutDestinations()
    {
        Fixture f({{QStringLiteral("autoStart"), 1}, {QStringLiteral("destinationIdx"), 2}});
        QVERIFY(f.ui.cp_autostartCheckbox->isChecked());
        // The box is already ticked, and ticking it again would emit nothing. Clearing it first
        // makes the second call a real change that reaches the page.
        f.ui.cp_autostartCheckbox->setChecked(false);
        f.ui.cp_autostartCheckbox->setChecked(true);
        QCOMPARE(f.settings->value(QStringLiteral("autoStart")).toInt(), 1);
        // An empty combo box has index -1, which the count from 1 turns into 0. The stale 2 must
        // not survive, as there is no second destination.
        QCOMPARE(f.settings->value(QStringLiteral("destinationIdx")).toInt(), 0);
    }

    void serviceConnection_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<QString>("labelText");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("buttonSent"); // the button while the request waits
        // The request asks for the opposite of the reported state: an open connection sends 0 and
        // the button then offers to open, a closed one sends 1 and the button then offers to
        // close.
        const QString open = QStringLiteral("Otwórz połączenie serwisowe");
        const QString close = QStringLiteral("Zamknij połączenie serwisowe");
        QTest::newRow("open") << QStringLiteral("1") << close << QStringLiteral("Połączenie serwisowe jest otwarte")
                              << false << QStringLiteral("0") << open;
        QTest::newRow("closed") << QStringLiteral("0") << open << QStringLiteral("Połączenie serwisowe jest zamknięte")
                                << true << QStringLiteral("1") << close;
        // A null state makes the test leave the attribute out altogether. The page must treat that
        // as closed, with the error property set.
        QTest::newRow("state missing") << QString() << open << QStringLiteral("Połączenie serwisowe jest zamknięte")
                                       << true << QStringLiteral("1") << close;
    }

    void serviceConnection()
    {
        QFETCH(QString, state);
        QFETCH(QString, buttonText);
        QFETCH(QString, labelText);
        QFETCH(bool, error);
        QFETCH(QString, request);
        QFETCH(QString, buttonSent);
        Fixture f({});
        QSignalSpy sent(f.page.get(), &SettingsPage::sendToServer);
        const QString config = state.isNull() ? QStringLiteral("<serverConfig/>")
                                              : QStringLiteral("<serverConfig serviceConnOpened=\"%1\"/>").arg(state);
        f.page->settingsServerConfig(element(config));
        QCOMPARE(f.ui.cp_serviceButton->text(), buttonText);
        QCOMPARE(f.ui.cp_serviceLabel->text(), labelText);
        QCOMPARE(f.ui.cp_serviceLabel->property("error").toBool(), error);

        f.ui.cp_serviceButton->click();
        QCOMPARE(sent.count(), 1);
        // diff returns an empty string for matching documents; otherwise its text becomes the
        // failure message.
        const QString d = XmlCompare::diff(
            sent.at(0).at(0).value<QDomDocument>(),
            QStringLiteral("<request><module name=\"server\"><serviceConn serviceConn=\"%1\"/></module></request>")
                .arg(request));
        QVERIFY2(d.isEmpty(), qPrintable(d));
        // The button shows what was sent, the label what the controller reports.
        QCOMPARE(f.ui.cp_serviceButton->text(), buttonSent);
        QCOMPARE(f.ui.cp_serviceLabel->text(), labelText);
    }

    void serviceConnectionUpdate()
    {
        Fixture f({});
        // updateServerInfo takes the enclosing module element and looks at its children, while
        // settingsServerConfig is given the inner element itself.
        f.page->updateServerInfo(
            element(QStringLiteral("<module name=\"server\"><serverConfig serviceConnOpened=\"1\"/></module>")));
        QCOMPARE(f.ui.cp_serviceLabel->text(), QStringLiteral("Połączenie serwisowe jest otwarte"));
        // Must come before the call. It also makes the warning compulsory: the test fails if the
        // message does not appear. The login field then shows that the refused node changed
        // nothing.
        QTest::ignoreMessage(QtWarningMsg, "SettingsPage::updateServerInfo unknown node tag: \"emailConfig\"");
        f.page->updateServerInfo(element(
            QStringLiteral("<module name=\"server\"><emailConfig login=\"x\" set=\"1\"/></module>")));
        QCOMPARE(f.ui.cp_loginEdit->text(), QString());
        QCOMPARE(f.ui.cp_serviceLabel->text(), QStringLiteral("Połączenie serwisowe jest otwarte"));
    }

    void emailList()
    {
        Fixture f({});
        // Incoming addresses are merged into the list, not swapped for it: 7 is absent from the
        // answer and stays, 1 is overwritten and 2 is added. The entry tagged item counts like the
        // others, while the ids 0 and x are skipped.
        Singleton::getInstance()->emailList.insert(7, QStringLiteral("stary@example.com"));
        Singleton::getInstance()->emailList.insert(1, QStringLiteral("zastapiony@example.com"));
        f.page->settingsServerConfig(element(QStringLiteral(
            "<emailList><email email_id=\"1\" email=\"jan@example.com\"/><item email_id=\"2\" email=\"ola@example.com\"/>"
            "<email email_id=\"0\" email=\"zero@example.com\"/><email email_id=\"x\" email=\"zly@example.com\"/>"
            "</emailList>")));
        const QMap<int, QString> expected{{1, QStringLiteral("jan@example.com")},
                                          {2, QStringLiteral("ola@example.com")},
                                          {7, QStringLiteral("stary@example.com")}};
        QCOMPARE(Singleton::getInstance()->emailList, expected);
    }

    void emailAccountFromTheController_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("label");
        // Refers to the test address alone. The password field is emptied in both rows, and login
        // and server stay filled.
        QTest::addColumn<bool>("fieldsCleared");
        QTest::newRow("valid") << QStringLiteral("1") << QStringLiteral("Konfiguracja email (poprawna)") << true;
        QTest::newRow("not valid") << QStringLiteral("0") << QStringLiteral("Konfiguracja email (NIE poprawna)")
                                   << false;
    }

    // The controller's answer to the page's save.
    void emailAccountFromTheController()
    {
        QFETCH(QString, set);
        QFETCH(QString, label);
        QFETCH(bool, fieldsCleared);
        Fixture f({});
        f.ui.cp_loginEdit->setText(QStringLiteral("dom"));
        f.ui.cp_serverEdit->setText(QStringLiteral("smtp.example.com"));
        f.ui.cp_passEdit->setText(QStringLiteral("tajne"));
        f.ui.cp_testEmail->setText(QStringLiteral("test@example.com"));
        // Login, server and password are filled in, so the save goes out and the button shows that
        // it is waiting. The answer below has to put its caption back whether the account is valid
        // or not.
        f.ui.cp_saveEmail->click();
        QCOMPARE(f.ui.cp_saveEmail->text(), QStringLiteral("Sprawdzam..."));
        f.page->settingsServerConfig(element(
            QStringLiteral("<emailConfig login=\"dom\" server=\"smtp.example.com\" set=\"%1\" msg=\"\"/>").arg(set)));
        QCOMPARE(f.ui.cp_loginEdit->text(), QStringLiteral("dom"));
        QCOMPARE(f.ui.cp_serverEdit->text(), QStringLiteral("smtp.example.com"));
        QCOMPARE(f.ui.cp_passEdit->text(), QString());
        QCOMPARE(f.ui.cp_testEmail->text().isEmpty(), fieldsCleared);
        QCOMPARE(f.ui.cp_emailCfgLabel->text(), label);
        QCOMPARE(f.ui.cp_saveEmail->text(), QStringLiteral("Sprawdź i zapisz"));
        QVERIFY(popupTexts(f.ui.stackedWidget).isEmpty());
    }

    // A login closes the account's form: nothing typed stays for the next
    // user, the account shows as the controller holds it.
    void loginClosesTheEmailForm()
    {
        Fixture f({});
        f.page->settingsServerConfig(
            element(QStringLiteral("<emailConfig login=\"dom\" server=\"smtp.example.com\" set=\"1\" msg=\"\"/>")));
        // Only typed over, never saved, so closeForLogin has to bring back dom from the
        // controller's last answer.
        f.ui.cp_loginEdit->setText(QStringLiteral("obcy"));
        f.ui.cp_passEdit->setText(QStringLiteral("tajne"));
        f.ui.cp_testEmail->setText(QStringLiteral("test@example.com"));
        f.page->closeForLogin();
        QCOMPARE(f.ui.cp_loginEdit->text(), QStringLiteral("dom"));
        QCOMPARE(f.ui.cp_serverEdit->text(), QStringLiteral("smtp.example.com"));
        QCOMPARE(f.ui.cp_passEdit->text(), QString());
        QCOMPARE(f.ui.cp_testEmail->text(), QString());
    }

    void controllerMessageIsShownAsText()
    {
        Fixture f({});
        // The parser turns the entities into angle brackets, so the page receives the msg
        // attribute with literal b tags. A message that is not empty opens a popup, unlike the
        // empty msg in the tests above.
        f.page->settingsServerConfig(
            element(QStringLiteral("<emailConfig login=\"dom\" server=\"s\" set=\"0\" msg=\"&lt;b&gt;Błąd&lt;/b&gt;\"/>")));
        const QStringList texts = popupTexts(f.ui.stackedWidget);
        // Shown as it came, not as markup.
        QVERIFY2(texts.contains(QStringLiteral("<b>Błąd</b>")), qPrintable(texts.join(QLatin1Char('|'))));
    }

    void savingTheEmailAccount()
    {
        Fixture f({});
        QSignalSpy sent(f.page.get(), &SettingsPage::sendToServer);
        f.ui.cp_serverEdit->setText(QStringLiteral("smtp.example.com"));
        f.ui.cp_loginEdit->setText(QStringLiteral("dom"));
        // The password is still empty, so nothing may be sent and a popup names the problem
        // instead.
        f.ui.cp_saveEmail->click();
        QCOMPARE(sent.count(), 0);
        QVERIFY(popupTexts(f.ui.stackedWidget).join(QLatin1Char('|')).contains(QStringLiteral("Nie podałeś")));

        f.ui.cp_passEdit->setText(QStringLiteral("s3kret"));
        f.ui.cp_saveEmail->click();
        QCOMPARE(sent.count(), 1);
        // The test address is optional: left empty, it still goes out as an empty attribute.
        const QString d = XmlCompare::diff(
            sent.at(0).at(0).value<QDomDocument>(),
            QStringLiteral("<request><module name=\"server\"><saveEmailCfg login=\"dom\" pass=\"s3kret\" "
                           "server=\"smtp.example.com\" test=\"\"/></module></request>"));
        QVERIFY2(d.isEmpty(), qPrintable(d));
        QCOMPARE(f.ui.cp_saveEmail->text(), QStringLiteral("Sprawdzam..."));

        // Refreshing also ends the waiting state left by the save, so the button gets its normal
        // caption back without an answer to that save.
        f.ui.cp_refreshEmail->click();
        QCOMPARE(sent.count(), 2);
        const QString r = XmlCompare::diff(
            sent.at(1).at(0).value<QDomDocument>(),
            QStringLiteral("<request><module name=\"server\"><refreshEmailCfg/></module></request>"));
        QVERIFY2(r.isEmpty(), qPrintable(r));
        QCOMPARE(f.ui.cp_saveEmail->text(), QStringLiteral("Sprawdź i zapisz"));
    }

    void englishTexts()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral("velmorapanel_en"), QStringLiteral(":/translations/")));
        // Installed before the page exists and removed after the last click, because texts are
        // translated when they are set. The popup is created by the save click, which is refused
        // for the empty form.
        QCoreApplication::installTranslator(&english);
        Fixture f({});
        f.page->settingsServerConfig(element(QStringLiteral("<serverConfig serviceConnOpened=\"1\"/>")));
        f.ui.cp_saveEmail->click();
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(f.ui.cp_serviceButton->text(), QStringLiteral("Close the service connection"));
        const QString popup = popupTexts(f.ui.stackedWidget).join(QLatin1Char('|'));
        QVERIFY2(popup.contains(QStringLiteral("You have not given all required data")), qPrintable(popup));
    }
};

TARVO_TEST(SettingsPageTest)
#include "settings-page-test.moc"

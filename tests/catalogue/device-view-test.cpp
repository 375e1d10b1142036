/*
 * Drives the devices page through its real widgets and compares what it sends with expected
 * request documents. init() builds the chain: XML goes into the DeviceMgr, the DeviceViewModel
 * makes rows from it, and the DeviceView works on them with the widgets of the main window's form.
 * A test picks a row, operates the widgets and reads the requests from the list that a handler on
 * sendToServer fills. Replies travel the other way: feed() hands them to the manager, whose
 * signals update the page. cleanup() takes the chain apart from the view down.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include "catalogue/device-mgr.h"
#include "catalogue/device-view-model.h"
#include "catalogue/device-view.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QDomDocument>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Carries more than configuration: status replies and update confirmations enter through the same
// call. Being in an unnamed namespace, it does not clash with a function of this name in another
// test source.
void feed(DeviceMgr *mgr, const QString &body)
{
    QDomDocument doc;
    if (!doc.setContent(QStringLiteral("<settings><module name=\"device\">%1</module></settings>").arg(body)))
        qFatal("test document does not parse");
    mgr->settingsDeviceConfig(doc.documentElement().firstChildElement(QStringLiteral("module")));
}

// Attribute order is not kept by Qt 5: compare elements with sorted attributes.
QString canonical(const QDomElement &element)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    // Values go in without XML escaping. That is enough for comparing, but a test that parses the
    // result again needs values free of quotes, & and <.
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + QLatin1String("=\"") + map.item(i).nodeValue() + QLatin1Char('"');
    attributes.sort();
    QString text = QLatin1Char('<') + element.tagName();
    for (const QString &attribute : qAsConst(attributes))
        text += QLatin1Char(' ') + attribute;
    text += QLatin1Char('>');
    // Visits child elements in document order and skips text between them. So the order of the er
    // entries counts in a comparison, while line breaks and indents do not. An empty element
    // becomes an opening and a closing tag, however it was written.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += canonical(child);
    return text + QLatin1String("</") + element.tagName() + QLatin1Char('>');
}

// Expected requests pass through the same function as the sent ones, so they can be written with
// their attributes in any order.
QString canonical(const QString &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        qFatal("expected request does not parse");
    return canonical(doc.documentElement());
}

// Made to cover the page's cases: a dimmer with full status on gateway 2, two blinds so that a
// reply can name the wrong one, a remote with a channel, a dusk sensor with a fixed name, and an
// hrv whose display errors are listed as 9, 2, against the order in which the page shows them.
const char *const devices =
    "<datapointConfig>"
    "<dp actor_id=\"5\" actor_type=\"20\" dev_type=\"17\" dp=\"14\" usbno=\"2\" signal=\"Dobry\" battery=\"Sieć\""
    " last_date=\"2026-12-01 10:00\" last_value=\"40\"><dispErr><er disp_err_id=\"1\"/></dispErr></dp>"
    "<dp actor_id=\"3\" actor_type=\"30\" dev_type=\"18\" dp=\"21\" usbno=\"1\"/>"
    "<dp actor_id=\"8\" actor_type=\"30\" dev_type=\"18\" dp=\"22\" usbno=\"1\"/>"
    "<dp actor_id=\"4\" actor_type=\"171\" dev_type=\"49\" dp=\"30\" usbno=\"1\" channelno=\"3\"/>"
    "<dp actor_id=\"6\" actor_type=\"150\" dev_type=\"24\" dp=\"31\" usbno=\"1\"/>"
    "<dp actor_id=\"9\" actor_type=\"158\" dev_type=\"65\" dp=\"40\" usbno=\"1\">"
    "<dispErr><er disp_err_id=\"9\"/><er disp_err_id=\"2\"/></dispErr></dp>"
    "</datapointConfig>";

} // namespace

// The devices page against recorded requests.
class DeviceViewTest : public QObject
{
    Q_OBJECT

private:
    // Declared so that each object needs only those above it; init() fills them in this order.
    std::unique_ptr<ActorMgr> actorMgr;
    std::unique_ptr<DeviceMgr> deviceMgr;
    std::unique_ptr<DeviceViewModel> model;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<DeviceView> view;
    // Canonical text of the requests sent since the last clear, oldest first.
    QList<QString> sent;

    // Calls the page's click handler directly with the row's index, without a mouse event. A
    // missing row fails here, but the QVERIFY leaves only this helper.
    void choose(int actor_type, int actor_id)
    {
        const QModelIndex idx = model->findItem(actorType(actor_type), actor_id);
        QVERIFY(idx.isValid());
        view->devItemClicked(idx);
    }

    // A header is found under its group's type and id 0.
    void chooseHeader(int actor_type)
    {
        const QModelIndex idx = model->findItem(actorType(actor_type), 0);
        QVERIFY(idx.isValid());
        view->devItemClicked(idx);
    }

    // An empty string when nothing was sent lets a comparison fail normally, where last() on an
    // empty list is not allowed.
    QString lastSent() const { return sent.isEmpty() ? QString() : sent.last(); }

    // A property that was never set reads as false, so a button never marked counts as inactive.
    static bool active(QWidget *widget) { return widget->property("active").toBool(); }

private slots:
    void initTestCase()
    {
        // Makes the type known to Qt under this name, as needed to keep such arguments in queued
        // calls and signal spies.
        qRegisterMetaType<PanelActorTypes>("PanelActorTypes");
    }

    void init()
    {
        actorMgr.reset(newActorMgr());
        deviceMgr.reset(new DeviceMgr(nullptr, actorMgr.get()));
        feed(deviceMgr.get(), QString::fromUtf8(devices));
        feed(deviceMgr.get(), QStringLiteral("<usbConfig><usb usbno=\"1\" version=\"12\" master=\"1\"/></usbConfig>"));
        feed(deviceMgr.get(), QStringLiteral("<dovantaGateway><gw port_id=\"3\" port=\"ttyS1\" dev_type=\"1\"/></dovantaGateway>"));
        // Belongs to the gateway above through port_id 3.
        feed(deviceMgr.get(), QStringLiteral("<dovantaDevice><d actor_id=\"7\" actor_type=\"25\" addr=\"0\" dev_type=\"2\""
                                             " port_id=\"3\" slave_id=\"4\"><dispErr><er disp_err_id=\"1\"/></dispErr></d>"
                                             "</dovantaDevice>"));
        feed(deviceMgr.get(), QStringLiteral("<wagoConfig><w actor_id=\"11\" actor_type=\"10\" position=\"MW12\"/></wagoConfig>"));
        model.reset(new DeviceViewModel(nullptr, deviceMgr.get(), actorMgr.get()));
        window.reset(new QMainWindow);
        ui.reset(new Ui::MainWindow);
        ui->setupUi(window.get());
        view.reset(new DeviceView(nullptr, ui.get(), model.get(), nullptr, deviceMgr.get(), actorMgr.get(), nullptr));
        // The document is turned into text at once, because the reference is only good during the
        // call.
        connect(view.get(), &DeviceView::sendToServer, this,
                [this](const QDomDocument &doc) { sent << canonical(doc.documentElement()); });
        // The way a fed status reply takes from the manager to the page.
        connect(deviceMgr.get(), &DeviceMgr::deviceStatusUpdated, view.get(), &DeviceView::deviceStatusUpdated);
        model->settingsDeviceReady();
        view->init();
        // Drops whatever was sent while setting up, so a test counts only its own requests.
        sent.clear();
    }

    // Runs after each test, failed ones included. The view goes first because it was handed
    // pointers to the others. The form merely points to widgets that the window owns, so resetting
    // it deletes none of them.
    void cleanup()
    {
        view.reset();
        ui.reset();
        window.reset();
        model.reset();
        deviceMgr.reset();
        actorMgr.reset();
    }

    void startsWithNoDeviceShown()
    {
        QCOMPARE(ui->dev_list->model(), model.get());
        QVERIFY(!ui->dev_frame2->isEnabled());
        for (QComboBox *combo : {ui->dev_onOffType_xc, ui->dev_onOffType_dv})
            QCOMPARE(combo->view()->sizeHintForRow(0), 50);
        // With QLabel's default format a device text that looks like markup would be drawn as rich
        // text.
        for (QLabel *label : {ui->dev_desc_xc, ui->dev_desc_dv, ui->dev_signalBattery, ui->dev_lastDate_xc, ui->dev_lastDate_dv})
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void headerRowSendsNothing()
    {
        // A real device is chosen first, so the header has something to clear. Without this step
        // the test would only repeat the state at the start.
        choose(20, 5);
        sent.clear();
        chooseHeader(30);
        QVERIFY(!ui->dev_frame2->isEnabled());
        QVERIFY(sent.isEmpty());
        // click() does nothing on a disabled button, so an empty list can come from that as well
        // as from the page holding no device.
        ui->dev_saveButton->click();
        ui->dev_updateButton->click();
        ui->dev_statusButton->click();
        QVERIFY(sent.isEmpty());
    }

    void xcDimmerRequestsItsStatus()
    {
        // Choosing a device is enough to ask for its status; no button is pressed in this test.
        choose(20, 5);
        QVERIFY(ui->dev_frame2->isEnabled());
        // Page 0 serves xComfort and Wago devices, page 1 serves Dovanta.
        QCOMPARE(ui->dev_descStackedWidget->currentIndex(), 0);
        QVERIFY(ui->dev_onOffType_xc->isEnabled());
        QVERIFY(ui->dev_nameEdit_xc->isEnabled());
        QVERIFY(ui->dev_statusButton->isEnabled());
        QCOMPARE(ui->dev_nameEdit_xc->text(), QStringLiteral("Nieznany obwód"));
        QCOMPARE(ui->dev_desc_xc->text(),
                 QStringLiteral("xComfort Dimmer (CDADimmer), bramka:2, datapunkt:14, pomieszczenie:Nieznany obwód"));
        QCOMPARE(ui->dev_signalBattery->text(), QStringLiteral("Dobry / Sieć"));
        // The last value comes first, with its date in parentheses.
        QCOMPARE(ui->dev_lastDate_xc->text(), QStringLiteral("40 (2026-12-01 10:00)"));
        QCOMPARE(ui->dev_errorDisplayWidget->count(), 1);
        // Selected because the device's dispErr holds id 1.
        QVERIFY(ui->dev_errorDisplayWidget->item(0)->isSelected());
        // Filling the fields and selecting the errors must not count as an edit by the user.
        QVERIFY(!active(ui->dev_saveButton));
        // An xComfort status request names the gateway and data point, not the actor type and id.
        QCOMPARE(sent, QList<QString>{canonical(QStringLiteral(
                           "<request><module name=\"device\"><getDeviceStatus usbno=\"2\" dp=\"14\"/></module></request>"))});
        // The button shows that a request is under way until the device's own reply comes.
        QCOMPARE(ui->dev_updateButton->text(), QStringLiteral("Aktualizuję..."));
        QVERIFY(active(ui->dev_updateButton));
    }

    void gatewayIsReadOnly()
    {
        choose(173, 1);
        // Unlike a device, a gateway is not asked for its status when chosen.
        QVERIFY(sent.isEmpty());
        QCOMPARE(ui->dev_nameEdit_xc->text(), QStringLiteral("Bramka nr:1"));
        QCOMPARE(ui->dev_desc_xc->text(), QStringLiteral("xComfort USB Stick wersja 12"));
        QCOMPARE(ui->dev_signalBattery->text(), QStringLiteral("Nie dotyczy / Zasilany z sieci"));
        QCOMPARE(ui->dev_lastDate_xc->text(), QStringLiteral("Nie dotyczy"));
        QVERIFY(!ui->dev_nameEdit_xc->isEnabled());
        QVERIFY(ui->dev_nameEdit_xc->isReadOnly());
        QVERIFY(!ui->dev_errorDisplayWidget->isEnabled());
        QVERIFY(!ui->dev_errorListWidget->isEnabled());
        QVERIFY(!ui->dev_statusButton->isEnabled());
        QVERIFY(!ui->dev_statusLabel->isEnabled());
        ui->dev_saveButton->click();
        ui->dev_updateButton->click();
        QVERIFY(sent.isEmpty());

        // The Dovanta gateway is found by its port_id, 3, and uses the other description page.
        choose(174, 3);
        QCOMPARE(ui->dev_descStackedWidget->currentIndex(), 1);
        QCOMPARE(ui->dev_desc_dv->text(), QStringLiteral("Dovanta (DVQUAD) port:ttyS1 port_id:3"));
        ui->dev_saveButton->click();
        QVERIFY(sent.isEmpty());
    }

    void dovantaRgbSavesModeAndTime()
    {
        choose(25, 7);
        QCOMPARE(ui->dev_descStackedWidget->currentIndex(), 1);
        QCOMPARE(ui->dev_desc_dv->text(), QStringLiteral("Dovanta (DVLINK), slave id: 4, adres: 1-3"));
        QVERIFY(ui->dev_onOffTime->isEnabled());
        QVERIFY(ui->dev_onOffType_dv->isEnabled());
        // Dovanta requests go to their own module and name the device by type and id.
        QCOMPARE(lastSent(), canonical(QStringLiteral("<request><module name=\"dovanta\">"
                                                       "<getDeviceStatus actor_type=\"25\" actor_id=\"7\"/></module></request>")));
        ui->dev_onOffType_dv->setCurrentIndex(1);
        QVERIFY(active(ui->dev_saveButton));
        // The time starts at 1, so two steps give the 3 that is saved as dimmer_time.
        ui->dev_onOffTimeUp->click();
        ui->dev_onOffTimeUp->click();
        QCOMPARE(ui->dev_onOffTime->value(), 3);
        ui->dev_saveButton->click();
        QCOMPARE(lastSent(), canonical(QStringLiteral(
                                 "<request><module name=\"dovanta\"><deviceUpdate actor_type=\"25\" actor_id=\"7\""
                                 " name=\"Nieznany obwód\" onofftype=\"1\" dimmer_time=\"3\">"
                                 "<dispErr><er disp_err_id=\"1\"/></dispErr></deviceUpdate></module></request>")));
        // One status request from choosing the device and one save: changing the mode or the time
        // sends nothing by itself.
        QCOMPARE(sent.size(), 2);
        // Changing the mode keeps the time the user set.
        ui->dev_onOffType_dv->setCurrentIndex(0);
        QCOMPARE(ui->dev_onOffTime->value(), 3);
    }

    void timeDownAtOneStillMarksTheEdit()
    {
        choose(25, 7);
        QCOMPARE(ui->dev_onOffTime->value(), 1);
        QVERIFY(!active(ui->dev_saveButton));
        // The value stays at 1, so the unsaved mark cannot come from a change of value; pressing
        // the button has to set it.
        ui->dev_onOffTimeDown->click();
        QCOMPARE(ui->dev_onOffTime->value(), 1);
        QVERIFY(active(ui->dev_saveButton));
    }

    // Follows a whole status check: the button sends checkStatus and starts a one-shot timer, the
    // timer sends getDeviceStatus, and the reply fills the page and gives both buttons their
    // resting texts back.
    void statusCheckThenRefresh()
    {
        choose(30, 3);
        QCOMPARE(ui->dev_nameEdit_xc->text(), QStringLiteral("Nieznana roleta"));
        QVERIFY(!ui->dev_onOffType_xc->isEnabled());
        QVERIFY(!ui->dev_onOffTime->isEnabled());
        // Choosing the blind has already sent a request; clearing makes checkStatus the first one
        // counted.
        sent.clear();
        ui->dev_statusButton->click();
        QCOMPARE(sent, QList<QString>{canonical(QStringLiteral(
                           "<request><module name=\"device\"><checkStatus usbno=\"1\" dp=\"21\"/></module></request>"))});
        QCOMPARE(ui->dev_statusButton->text(), QStringLiteral("Sprawdzam..."));
        QVERIFY(active(ui->dev_statusButton));
        // Finds a timer by type alone, so a second QTimer under the view would make this lookup
        // uncertain.
        auto *timer = view->findChild<QTimer *>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 2500);
        // Starting again with 0 makes the timer fire as soon as the event loop runs, which saves
        // the 2.5 seconds. QTRY_COMPARE runs that loop while it waits.
        timer->start(0);
        QTRY_COMPARE(sent.size(), 2);
        QCOMPARE(sent.last(), canonical(QStringLiteral(
                                  "<request><module name=\"device\"><getDeviceStatus usbno=\"1\" dp=\"21\"/></module></request>")));
        QCOMPARE(ui->dev_updateButton->text(), QStringLiteral("Aktualizuję..."));

        // The entries arrive as 7, then 2, and must appear in the table the other way round.
        feed(deviceMgr.get(), QStringLiteral("<xcDeviceStatus actor_type=\"30\" actor_id=\"3\" signal=\"Słaby\" battery=\"OK\""
                                             " last_date=\"d9\" last_value=\"100\"><dispErr><er disp_err_id=\"1\"/></dispErr>"
                                             "<devErrorList><la la_id=\"7\" la_date=\"t7\" actor_cmd=\"21\" actor_value=\"0\" la_error=\"0\"/>"
                                             "<la la_id=\"2\" la_date=\"t2\" actor_cmd=\"20\" actor_value=\"100\" la_error=\"4\"/>"
                                             "</devErrorList></xcDeviceStatus>"));
        QCOMPARE(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"));
        QCOMPARE(ui->dev_statusButton->text(), QStringLiteral("Sprawdź"));
        QVERIFY(!active(ui->dev_updateButton));
        QVERIFY(!active(ui->dev_statusButton));
        QCOMPARE(ui->dev_signalBattery->text(), QStringLiteral("Słaby / OK"));
        QCOMPARE(ui->dev_lastDate_xc->text(), QStringLiteral("100 (d9)"));
        QVERIFY(ui->dev_errorDisplayWidget->item(0)->isSelected());
        QTableWidget *table = ui->dev_errorListWidget;
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("t2"));
        QCOMPARE(table->item(0, 0)->data(Qt::UserRole).toInt(), 2);
        // For a blind, command 20 reads "Otwórz" and 21 "Zamknij". Error 4 has no text of its own
        // here, so its code is shown, followed by the value 100. The entry with la_error 0 gets no
        // error part.
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("komenda: \"Otwórz\", Błąd: \"Nieznany błąd, kod:4 100\""));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("t7"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("komenda: \"Zamknij\""));
        QVERIFY(!(table->item(1, 1)->flags() & Qt::ItemIsEditable));
        // Handling the reply must not send another request.
        QCOMPARE(sent.size(), 2);
    }

    void statusOfAnotherDeviceIsIgnored()
    {
        choose(30, 3);
        const QString shown = ui->dev_lastDate_xc->text();
        // Same type, other id: a page that compared the type alone would take this reply as its
        // own.
        feed(deviceMgr.get(), QStringLiteral("<xcDeviceStatus actor_type=\"30\" actor_id=\"8\" last_value=\"7\" last_date=\"x\"/>"));
        QCOMPARE(ui->dev_lastDate_xc->text(), shown);
        // Still waiting, since the reply for blind 3 has not come.
        QCOMPARE(ui->dev_updateButton->text(), QStringLiteral("Aktualizuję..."));
    }

    // A status reply says nothing of what the user chose and did not save
    // yet: the choices stay, marked unsaved, and a save sends them.
    void statusLeavesUnsavedChoices()
    {
        choose(158, 9);
        QListWidget *list = ui->dev_errorDisplayWidget;
        // Adds error 7 to the stored 2 and 9. The reply then names 2 alone, yet the save must send
        // 2, 7 and 9, so the reply may neither drop 9 nor undo the user's choice.
        list->item(4)->setSelected(true);
        feed(deviceMgr.get(), QStringLiteral("<xcDeviceStatus actor_type=\"158\" actor_id=\"9\" last_value=\"3\""
                                             " last_date=\"d2\"><dispErr><er disp_err_id=\"2\"/></dispErr>"
                                             "</xcDeviceStatus>"));
        // The status itself is still updated while the choices stay.
        QCOMPARE(ui->dev_lastDate_xc->text(), QStringLiteral("3 (d2)"));
        QVERIFY(active(ui->dev_saveButton));
        ui->dev_saveButton->click();
        QCOMPARE(lastSent(), canonical(QStringLiteral(
                                 "<request><module name=\"device\"><deviceUpdate actor_type=\"158\" actor_id=\"9\" name=\"Nieznany hrv\""
                                 " usbno=\"1\" dp=\"40\" onofftype=\"0\"><dispErr><er disp_err_id=\"2\"/><er disp_err_id=\"7\"/>"
                                 "<er disp_err_id=\"9\"/></dispErr></deviceUpdate></module></request>")));
    }

    void saveXcWithoutDisplayErrors()
    {
        choose(20, 5);
        ui->dev_errorDisplayWidget->item(0)->setSelected(false);
        QVERIFY(active(ui->dev_saveButton));
        ui->dev_nameEdit_xc->setText(QStringLiteral("Salon"));
        ui->dev_saveButton->click();
        // The dispErr element is sent even when empty, so that having no errors chosen is stated
        // and not left out. Gateway and data point go along with type and id.
        QCOMPARE(lastSent(), canonical(QStringLiteral(
                                 "<request><module name=\"device\"><deviceUpdate actor_type=\"20\" actor_id=\"5\" name=\"Salon\""
                                 " usbno=\"2\" dp=\"14\" onofftype=\"0\"><dispErr/></deviceUpdate></module></request>")));
    }

    void displayErrorChoicesInListOrder()
    {
        choose(158, 9);
        QListWidget *list = ui->dev_errorDisplayWidget;
        QCOMPARE(list->count(), 6);
        QList<int> selected;
        // Reads the selection row by row, because selectedItems() does not promise list order.
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected())
                selected << list->item(row)->data(Qt::UserRole).toInt();
        }
        QCOMPARE(selected, (QList<int>{2, 9}));
        QVERIFY(!active(ui->dev_saveButton));
        list->item(4)->setSelected(true); // "Zakres pracy zaworu zbyt mały"
        QVERIFY(active(ui->dev_saveButton));
        ui->dev_saveButton->click();
        // The ids follow the rows of the list, 2, 7, 9, although the device's document gave 9
        // before 2.
        QCOMPARE(lastSent(), canonical(QStringLiteral(
                                 "<request><module name=\"device\"><deviceUpdate actor_type=\"158\" actor_id=\"9\" name=\"Nieznany hrv\""
                                 " usbno=\"1\" dp=\"40\" onofftype=\"0\"><dispErr><er disp_err_id=\"2\"/><er disp_err_id=\"7\"/>"
                                 "<er disp_err_id=\"9\"/></dispErr></deviceUpdate></module></request>")));
        // The save's own confirmation; then another panel's: each brings
        // back what the controller stored.
        for (const QList<int> &stored : {QList<int>{2, 7, 9}, QList<int>{6}}) {
            QString errors;
            for (int id : stored)
                errors += QStringLiteral("<er disp_err_id=\"%1\"/>").arg(id);
            // A confirmation replaces the selection as a whole: after {6}, the earlier 2, 7 and 9
            // must be gone.
            feed(deviceMgr.get(), QStringLiteral("<deviceUpdated><dev actor_type=\"158\" actor_id=\"9\"><dispErr>%1"
                                                 "</dispErr></dev></deviceUpdated>")
                                      .arg(errors));
            // Selecting the stored errors again must not mark the page as edited.
            QVERIFY(!active(ui->dev_saveButton));
            selected.clear();
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->isSelected())
                    selected << list->item(row)->data(Qt::UserRole).toInt();
            }
            QCOMPARE(selected, stored);
        }
    }

    void generatedNamesAreNotSentAsNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sentName");
        // The list adds the channel to the remote's name, here channelno 3 shown as 4. Sent back
        // as it stands, that text would become part of the name itself.
        QTest::newRow("remote channel") << 171 << 4 << "Nieznany pilot kanał:4" << "Nieznany pilot";
        QTest::newRow("dusk sensor") << 150 << 6 << "Czujnik zmierzchu" << "Czujnik zmierzchu";
    }

    void generatedNamesAreNotSentAsNames()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, shown);
        QFETCH(QString, sentName);
        choose(kind, id);
        QCOMPARE(ui->dev_nameEdit_xc->text(), shown);
        QVERIFY(!ui->dev_nameEdit_xc->isEnabled());
        ui->dev_saveButton->click();
        QDomDocument doc;
        QVERIFY(doc.setContent(lastSent()));
        // If no deviceUpdate was sent, this is a null element whose attribute reads as empty, and
        // the comparison below fails.
        const QDomElement update = doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("deviceUpdate"));
        QCOMPARE(update.attribute(QStringLiteral("name")), sentName);
    }

    void wagoDevice()
    {
        choose(10, 11);
        QCOMPARE(ui->dev_descStackedWidget->currentIndex(), 0);
        QCOMPARE(ui->dev_desc_xc->text(), QStringLiteral("Wago pozycja zmiennej:MW12"));
        QCOMPARE(ui->dev_signalBattery->text(), QStringLiteral("Nie dotyczy / Nie dotyczy"));
        QCOMPARE(lastSent(), canonical(QStringLiteral(
                                 "<request><module name=\"wago\"><getDeviceStatus actor_type=\"10\" actor_id=\"11\"/></module></request>")));
        sent.clear();
        ui->dev_statusButton->click();
        // A Wago device has no status check: nothing is sent and the button keeps its text.
        QVERIFY(sent.isEmpty());
        QCOMPARE(ui->dev_statusButton->text(), QStringLiteral("Sprawdź status"));
        ui->dev_saveButton->click();
        // A Wago save holds type, id and name alone, without on/off type or display errors.
        QCOMPARE(lastSent(), canonical(QStringLiteral(
                                 "<request><module name=\"wago\"><deviceUpdate actor_type=\"10\" actor_id=\"11\""
                                 " name=\"Nieznany obwód\"/></module></request>")));
    }

    // A row whose device the model no longer holds leaves the page on the
    // device shown before: requests keep naming that device.
    void missingDeviceKeepsTheShownOne()
    {
        choose(20, 5);
        // A second manager and list supply a valid row for blind 12, which the page's own manager
        // does not have. The expected warning comes from the page's manager when it looks the
        // device up.
        DeviceMgr other(nullptr, actorMgr.get());
        feed(&other, QStringLiteral("<datapointConfig><dp actor_id=\"12\" actor_type=\"30\" usbno=\"9\" dp=\"9\"/></datapointConfig>"));
        DeviceViewModel otherRows(nullptr, &other, actorMgr.get());
        otherRows.settingsDeviceReady();
        sent.clear();
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::fillInXcData there is no device actor_type:30 actor_id:12");
        view->devItemClicked(otherRows.findItem(ActorJalo, 12));
        QVERIFY(sent.isEmpty());
        // Gateway 2 and data point 14 belong to the dimmer, which shows that the failed choice
        // left no part of blind 12 behind.
        ui->dev_updateButton->click();
        QCOMPARE(lastSent(), canonical(QStringLiteral(
                                 "<request><module name=\"device\"><getDeviceStatus usbno=\"2\" dp=\"14\"/></module></request>")));
        QCOMPARE(ui->dev_nameEdit_xc->text(), QStringLiteral("Nieznany obwód"));
    }

    // A refreshing transfer's devices came without the device shown: its
    // save sends nothing and says the device is gone.
    void saveOfAGoneDeviceSendsNothing()
    {
        choose(30, 3);
        // Announces that the next list is complete, so blind 3, which is not in it, is dropped and
        // not kept.
        deviceMgr->expectWholeSet();
        feed(deviceMgr.get(), QStringLiteral("<datapointConfig><dp actor_id=\"8\" actor_type=\"30\" dp=\"22\" usbno=\"1\"/>"
                                             "</datapointConfig>"));
        sent.clear();
        ui->dev_saveButton->click();
        QVERIFY(sent.isEmpty());
        // The message is a page placed under the stacked widget, and there must be exactly one.
        const QList<InfoPage *> infos = ui->stackedWidget->findChildren<InfoPage *>();
        QCOMPARE(infos.size(), 1);
        QCOMPARE(infos.first()->findChild<QLabel *>(QStringLiteral("ip_text"))->text(),
                 QStringLiteral("Tego urządzenia już nie ma"));
        // Deleting a child widget also takes it off its parent, so the window does not delete it
        // again in cleanup().
        delete infos.first();
    }

    void anotherInstallationStartsWithNoDevice()
    {
        choose(30, 3);
        // Starts the refresh timer. If clearDevice() left it running, it would later fire for a
        // device that is no longer chosen.
        ui->dev_statusButton->click();
        view->clearDevice();
        QVERIFY(!ui->dev_frame2->isEnabled());
        QVERIFY(!view->findChild<QTimer *>()->isActive());
        sent.clear();
        ui->dev_updateButton->click();
        ui->dev_saveButton->click();
        QVERIFY(sent.isEmpty());
    }

    void errorPagesToggle()
    {
        choose(30, 3);
        QCOMPARE(ui->dev_errorStackedWidget->currentIndex(), 0);
        // The button's text names the page that the next press brings, not the one on show.
        ui->dev_errorButton->click();
        QCOMPARE(ui->dev_errorStackedWidget->currentIndex(), 1);
        QCOMPARE(ui->dev_errorButton->text(), QStringLiteral("Pokaż typy błędów"));
        ui->dev_errorButton->click();
        QCOMPARE(ui->dev_errorStackedWidget->currentIndex(), 0);
        QCOMPARE(ui->dev_errorButton->text(), QStringLiteral("Pokaż listę błędów"));
    }
};

TARVO_TEST(DeviceViewTest)
#include "device-view-test.moc"

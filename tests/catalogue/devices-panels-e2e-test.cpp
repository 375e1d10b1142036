#include "app/tarvo-multi.h"
#include "catalogue/device-view.h"
#include "catalogue/device-view-model.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "core/actor-directory.h"
#include "core/net-manager.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "ui_main-window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const int waitMs = 20000;
// Beyond the few seconds an answer was once waited for.
const int lateMs = 3500;

// A device's save as the devices tab sends it for an xComfort data point of
// gateway 1.
QString deviceUpdate(int actor_type, int actor_id, const QString &name, int dp, int onofftype,
                     const QList<int> &errors)
{
    QString xml = QStringLiteral("<deviceUpdate actor_type=\"%1\" actor_id=\"%2\" name=\"%3\" usbno=\"1\" dp=\"%4\" "
                                 "onofftype=\"%5\"><dispErr>")
                      .arg(actor_type)
                      .arg(actor_id)
                      .arg(name)
                      .arg(dp)
                      .arg(onofftype);
    for (int error : errors)
        xml += QStringLiteral("<er disp_err_id=\"%1\"/>").arg(error);
    return xml + QStringLiteral("</dispErr></deviceUpdate>");
}

// A save of the LED gateway's dimmer "Lampa nad stołem" as the devices tab
// sends it: display error 1, by default the mode it holds (smooth).
QString dvDeviceUpdate(const QString &name, int time, int mode = 1)
{
    return QStringLiteral("<deviceUpdate actor_type=\"20\" actor_id=\"7\" name=\"%1\" onofftype=\"%3\" "
                          "dimmer_time=\"%2\"><dispErr><er disp_err_id=\"1\"/></dispErr></deviceUpdate>")
        .arg(name)
        .arg(time)
        .arg(mode);
}

// The real window at the smallest screen, on the devices tab; the simulator
// serves houseDir, else the sample house.
bool openDevicesTab(E2eRig::Session &session, const QString &houseDir = QString())
{
    if (!E2eRig::startSession(session, waitMs, QSize(800, 480), {}, houseDir))
        return false;
    Ui::MainWindow *ui = session.window->parts().ui;
    ui->stackedWidget->setCurrentWidget(ui->configPage);
    ui->c_tabWidget->setCurrentWidget(ui->dev_tab);
    QCoreApplication::processEvents();
    return true;
}

QList<int> chosenErrors(QListWidget *list)
{
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            ids << list->item(row)->data(Qt::UserRole).toInt();
    }
    return ids;
}

// The form's name edit and switching-mode box of the device's family shown.
QLineEdit *nameEdit(Ui::MainWindow *ui)
{
    return ui->dev_descStackedWidget->currentIndex() == 1 ? ui->dev_nameEdit_dv : ui->dev_nameEdit_xc;
}

QComboBox *modeBox(Ui::MainWindow *ui)
{
    return ui->dev_descStackedWidget->currentIndex() == 1 ? ui->dev_onOffType_dv : ui->dev_onOffType_xc;
}

// The user's steps on the devices tab: "device:<type>/<id>" taps a row of the
// device list, "name:<text>" types text at the end of the name,
// "rename:<text>" types text over the whole name, "error:<kind>"
// taps a display-error choice, "mode:<index>" picks a switching mode with the
// arrow keys, "time:up" taps the switching time's up button, "save" the save
// button.
bool userSteps(MainWindow *window, const QStringList &steps)
{
    Ui::MainWindow *ui = window->parts().ui;
    for (const QString &step : steps) {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("device")) {
            auto *rows = window->findChild<DeviceViewModel *>();
            const QModelIndex index = rows->findItem(PanelActorTypes(arg.section(QLatin1Char('/'), 0, 0).toInt()),
                                                     arg.section(QLatin1Char('/'), 1).toInt());
            if (!index.isValid())
                return false;
            PageReveal::showRow(ui->dev_list, index);
            QTest::mouseClick(ui->dev_list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->dev_list->visualRect(index).center());
        } else if (what == QLatin1String("name") || what == QLatin1String("rename")) {
            if (what == QLatin1String("rename"))
                nameEdit(ui)->selectAll();
            else
                nameEdit(ui)->end(false);
            QTest::keyClicks(nameEdit(ui), arg);
        } else if (what == QLatin1String("mode")) {
            QComboBox *box = modeBox(ui);
            box->setFocus();
            for (int tries = box->count(); box->currentIndex() != arg.toInt() && tries > 0; --tries)
                QTest::keyClick(box, box->currentIndex() < arg.toInt() ? Qt::Key_Down : Qt::Key_Up);
            if (box->currentIndex() != arg.toInt())
                return false;
        } else if (what == QLatin1String("time")) {
            E2eRig::tap(ui->dev_onOffTimeUp);
        } else if (what == QLatin1String("error")) {
            QListWidgetItem *item = ListRows::rowOf(ui->dev_errorDisplayWidget, arg.toInt());
            if (!item)
                return false;
            E2eRig::tapRow(ui->dev_errorDisplayWidget, item);
        } else {
            E2eRig::tap(ui->dev_saveButton);
        }
    }
    return true;
}

bool savesDevice(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement().firstChildElement().tagName() == QLatin1String("deviceUpdate");
}

// The controller's house loses a device's data point, as an installer's
// change while the panel is away.
void dropDataPoint(SimServer *server, int actor_type, int actor_id)
{
    for (const QDomDocument &doc : server->rules().house()) {
        const QDomElement list = doc.documentElement()
                                     .firstChildElement(QStringLiteral("module"))
                                     .firstChildElement(QStringLiteral("datapointConfig"));
        for (QDomElement dp = list.firstChildElement(); !dp.isNull(); dp = dp.nextSiblingElement()) {
            if (dp.attribute(QStringLiteral("actor_type")).toInt() == actor_type
                && dp.attribute(QStringLiteral("actor_id")).toInt() == actor_id) {
                QDomElement(list).removeChild(dp);
                return;
            }
        }
    }
}

QString sampleHouse()
{
    return RunFolder::sourceDir() + QStringLiteral("/simulator/house");
}

// The sample house's xComfort data points, as "type/id" in document order.
QStringList houseDataPoints()
{
    QFile file(sampleHouse() + QStringLiteral("/91-device-datapoints.xml"));
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
        return {};
    QStringList keys;
    const QDomElement list = doc.documentElement().firstChildElement().firstChildElement();
    for (QDomElement dp = list.firstChildElement(); !dp.isNull(); dp = dp.nextSiblingElement())
        keys << dp.attribute(QStringLiteral("actor_type")) + QLatin1Char('/') + dp.attribute(QStringLiteral("actor_id"));
    return keys;
}

// The sample house in dir, its data points sent as two configuration
// elements in one transfer: the first half, then the rest.
bool splitDataPointsHouse(const QString &dir)
{
    const QString points = QStringLiteral("91-device-datapoints.xml");
    const QDir house(sampleHouse());
    for (const QString &entry : house.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != points && !QFile::link(house.filePath(entry), dir + QLatin1Char('/') + entry))
            return false;
    }
    QFile file(house.filePath(points));
    QDomDocument first;
    if (!file.open(QIODevice::ReadOnly) || !first.setContent(&file))
        return false;
    QDomDocument second = first.cloneNode(true).toDocument();
    const auto list = [](const QDomDocument &doc) {
        return doc.documentElement().firstChildElement().firstChildElement();
    };
    const QDomNodeList firstPoints = list(first).childNodes();
    const QDomNodeList secondPoints = list(second).childNodes();
    const int half = houseDataPoints().size() / 2;
    int index = 0;
    QList<QDomNode> gone;
    for (int i = 0; i < firstPoints.size(); ++i) {
        if (!firstPoints.at(i).isElement())
            continue;
        gone << (index++ < half ? secondPoints.at(i) : firstPoints.at(i));
    }
    for (QDomNode &node : gone)
        node.parentNode().removeChild(node);
    const auto write = [&dir](const QString &name, const QDomDocument &doc) {
        QFile out(dir + QLatin1Char('/') + name);
        return out.open(QIODevice::WriteOnly) && out.write(doc.toByteArray(1)) >= 0;
    };
    return write(points, first) && write(QStringLiteral("91-device-datapoints2.xml"), second);
}

// The sample house in dir, its circuits' switching modes set as given by
// lc_id.
bool houseWithModes(const QString &dir, const QMap<int, int> &modes)
{
    const QString light = QStringLiteral("30-light.xml");
    const QDir house(sampleHouse());
    for (const QString &entry : house.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != light && !QFile::link(house.filePath(entry), dir + QLatin1Char('/') + entry))
            return false;
    }
    QFile file(house.filePath(light));
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
        return false;
    const QDomNodeList circuits = doc.elementsByTagName(QStringLiteral("circuit"));
    for (int i = 0; i < circuits.size(); ++i) {
        QDomElement circuit = circuits.at(i).toElement();
        const int lc_id = circuit.attribute(QStringLiteral("lc_id")).toInt();
        if (modes.contains(lc_id))
            circuit.setAttribute(QStringLiteral("onofftype"), modes.value(lc_id));
    }
    QFile out(dir + QLatin1Char('/') + light);
    return out.open(QIODevice::WriteOnly) && out.write(doc.toByteArray(1)) >= 0;
}

// What the simulator holds in a module's element tag whose idAttr is id:
// its attribute attr, null when it holds no such element.
QString held(SimServer *server, const QString &module, const QString &tag, const QString &idAttr, int id,
             const QString &attr)
{
    for (const QDomDocument &doc : server->rules().house()) {
        const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (m.attribute(QStringLiteral("name")) != module)
            continue;
        const QDomNodeList found = m.elementsByTagName(tag);
        for (int i = 0; i < found.size(); ++i) {
            const QDomElement e = found.at(i).toElement();
            if (e.attribute(idAttr).toInt() == id)
                return e.attribute(attr);
        }
    }
    return QString();
}

QString heldCircuit(SimServer *server, int lc_id, const QString &attr)
{
    return held(server, QStringLiteral("light"), QStringLiteral("circuit"), QStringLiteral("lc_id"), lc_id, attr);
}

} // namespace

// The devices tab while the controller confirms saves to every panel: the
// tab tells its own save's answer, however late, from another panel's save.
class DevicesPanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void confirmedSaves_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("unanswered"); // the controller leaves the tab's save unanswered
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("listed"); // the motion sensor's row in the device list

        // The motion sensor "Ruch salon" (data point 10) reports kinds 2 and
        // 4; the user renames it and adds kind 3.
        const QStringList edit{QStringLiteral("name: 2"), QStringLiteral("error:3")};
        const QString editSent = deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 3, 4});

        QTest::newRow("another device saved: the edit stays")
            << edit << deviceUpdate(20, 1, QStringLiteral("Żyrandol"), 1, 1, {}) << false << false
            << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4} << true << editSent << QStringLiteral("Ruch salon");
        QTest::newRow("the device being edited saved: the user's name and display error stay, unsaved")
            << edit << deviceUpdate(60, 1, QStringLiteral("Ruch salon"), 10, 0, {5}) << false << false
            << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4} << true << editSent << QStringLiteral("Ruch salon");
        QTest::newRow("the device being edited renamed: the list shows the new name, the form the user's")
            << edit << deviceUpdate(60, 1, QStringLiteral("Ruch w salonie"), 10, 0, {2, 4}) << false << false
            << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4} << true << editSent
            << QStringLiteral("Ruch w salonie");

        const QStringList save = edit + QStringList{QStringLiteral("save")};
        const QStringList back{QStringLiteral("device:20/1"), QStringLiteral("device:60/1")};
        const QString otherSave = deviceUpdate(60, 1, QStringLiteral("Ruch w salonie"), 10, 0, {4, 5});
        for (const bool late : {false, true}) {
            const char *when = late ? ", answered late" : "";
            QTest::addRow("own save%s: saved as the form shows it", when)
                << save << QString() << late << false << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4} << false
                << editSent << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, changed again since: the newer change stays unsaved", when)
                << (save + QStringList{QStringLiteral("error:5")}) << QString() << late << false
                << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4, 5} << true
                << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 3, 4, 5}) << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, the user on another device: its edit stays", when)
                << (save + QStringList{QStringLiteral("device:20/1"), QStringLiteral("name: 3")}) << QString()
                << late << false << QStringLiteral("Żyrandol 3") << QList<int>{1} << true
                << deviceUpdate(20, 1, QStringLiteral("Żyrandol 3"), 1, 1, {1}) << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, another device and back: saved as sent", when)
                << (save + back) << QString() << late << false << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4}
                << false << editSent << QStringLiteral("Ruch salon 2");
            QTest::addRow("own save%s, another device and back, changed again: the newer change stays unsaved", when)
                << (save + back + QStringList{QStringLiteral("error:5")}) << QString() << late << false
                << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4, 5} << true
                << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 3, 4, 5}) << QStringLiteral("Ruch salon 2");
            // The controller refused the tab's save without a word; another
            // panel's save of the device is no answer to it. Coming while the
            // tab's save waits, it counts as made before it: the form keeps
            // what the tab sent, offered, until the save's hold has passed.
            QTest::addRow("own save never answered%s, then another panel's: the form keeps what it sent, offered", when)
                << save << otherSave << late << true << QStringLiteral("Ruch salon 2") << QList<int>{2, 3, 4} << true
                << editSent << QStringLiteral("Ruch w salonie");
            QTest::addRow("own save never answered%s, changed since, then another panel's: the change stays unsaved",
                          when)
                << (save + QStringList{QStringLiteral("name: b")}) << otherSave << late << true
                << QStringLiteral("Ruch salon 2 b") << QList<int>{2, 3, 4} << true
                << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2 b"), 10, 0, {2, 3, 4}) << QStringLiteral("Ruch w salonie");
        }
    }

    // The motion sensor chosen and its status shown; the user's steps, then
    // another panel's save (or, without one, the tab's own) confirmed to the
    // window: the form, and what the user's next save sends.
    void confirmedSaves()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, other);
        QFETCH(bool, late);
        QFETCH(bool, unanswered);
        QFETCH(QString, name);
        QFETCH(QList<int>, errors);
        QFETCH(bool, edited);
        QFETCH(QString, sent);
        QFETCH(QString, listed);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        QVERIFY(userSteps(window.get(), {QStringLiteral("device:60/1")}));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        if (late)
            server->options().replyDelayMs = lateMs;
        const QString saveTag = QStringLiteral("deviceUpdate");
        if (unanswered)
            server->options().leaveUnanswered[saveTag] = 1;

        E2eRig::HeardUpdates updates(window.get(), &NetManager::settingsDeviceConfig);
        QVERIFY(userSteps(window.get(), before));
        // The tab's save reached the controller before the other panel's.
        QTRY_VERIFY_WITH_TIMEOUT(!server->options().leaveUnanswered.contains(saveTag), waitMs);
        if (!other.isEmpty())
            QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("device"), other)));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(QStringLiteral("deviceUpdated")), waitMs);

        QCOMPARE(ui->dev_nameEdit_xc->text(), name);
        QCOMPARE(chosenErrors(ui->dev_errorDisplayWidget), errors);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), edited);
        QCOMPARE(window->findChild<DeviceViewModel *>()->getItemName(ActorMotionSensor, 1), listed);
        requests.clear();
        E2eRig::checkTapSends(session, ui->dev_saveButton, QStringLiteral("device"), sent, waitMs, savesDevice);
    }

    // The user edits the device shown while another panel saves it: its
    // confirmation reaches this panel while the user types (the controller
    // answering 4 s late), or this panel is away and the refreshing transfer
    // holds it. The form keeps exactly the fields the user changed, takes
    // every other from what the controller holds, and is refilled when the
    // user changed nothing; the next save sends nothing the user did not set
    // over it. A switching time that no message to this panel tells stays
    // as this panel knows it; the transfer tells it.
    void changedWhileEdited_data()
    {
        QTest::addColumn<QString>("device"); // "type/id"
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("away");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("other"); // the other panel's save
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<int>("time"); // the switching time shown, -1 for none
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("sent");

        // The LED gateway's dimmer "Lampa nad stołem" (4 s, display error 1).
        const QString lamp = QStringLiteral("Lampa nad stołem");
        const QString lampB2 = QStringLiteral("Lampa B2");
        const QString island = QStringLiteral("Lampa nad wyspą");
        const QString dovanta = QStringLiteral("dovanta");
        const QStringList typed{QStringLiteral("rename:Lampa B2")};
        for (const bool away : {false, true}) {
            const char *how = away ? "while away" : "meanwhile";
            // What this panel shows of the time: the transfer tells it; the
            // confirmation does not.
            const int time = away ? 5 : 4;
            QTest::addRow("LED gateway dimmer, 'Lampa B2' typed, another panel's time saved %s: the name stays", how)
                << QStringLiteral("20/7") << typed << away << dovanta << dvDeviceUpdate(lamp, 5) << lampB2
                << QList<int>{1} << time << true << lamp << dvDeviceUpdate(lampB2, time);
            QTest::addRow("LED gateway dimmer unchanged, another panel's rename and time saved %s: refilled", how)
                << QStringLiteral("20/7") << QStringList() << away << dovanta << dvDeviceUpdate(island, 5) << island
                << QList<int>{1} << time << false << island << dvDeviceUpdate(island, time);
        }

        // The motion sensor "Ruch salon" (data point 10, kinds 2 and 4).
        const QString motion = QStringLiteral("60/1");
        const QString device = QStringLiteral("device");
        const QString salon = QStringLiteral("Ruch salon");
        const QString renamed = QStringLiteral("Ruch w salonie");
        for (const bool away : {false, true}) {
            const char *how = away ? "while away" : "meanwhile";
            QTest::addRow("motion sensor renamed, another panel's display errors saved %s: the errors follow", how)
                << motion << QStringList{QStringLiteral("name: 2")} << away << device
                << deviceUpdate(60, 1, salon, 10, 0, {5}) << QStringLiteral("Ruch salon 2") << QList<int>{5} << -1
                << true << salon << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {5});
            QTest::addRow("motion sensor's display error chosen, another panel's rename saved %s: the name follows",
                          how)
                << motion << QStringList{QStringLiteral("error:3")} << away << device
                << deviceUpdate(60, 1, renamed, 10, 0, {2, 4}) << renamed << QList<int>{2, 3, 4} << -1 << true
                << renamed << deviceUpdate(60, 1, renamed, 10, 0, {2, 3, 4});
        }
    }

    void changedWhileEdited()
    {
        QFETCH(QString, device);
        QFETCH(QStringList, steps);
        QFETCH(bool, away);
        QFETCH(QString, module);
        QFETCH(QString, other);
        QFETCH(QString, name);
        QFETCH(QList<int>, errors);
        QFETCH(int, time);
        QFETCH(bool, edited);
        QFETCH(QString, listed);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        QVERIFY(userSteps(window.get(), {QStringLiteral("device:") + device}));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);

        if (away) {
            QVERIFY(userSteps(window.get(), steps));
            QVERIFY(E2eRig::reconnectAfter(session, {E2eRig::moduleRequest(module, other)}, waitMs));
            ui->stackedWidget->setCurrentWidget(ui->configPage);
            ui->c_tabWidget->setCurrentWidget(ui->dev_tab);
            QCoreApplication::processEvents();
        } else {
            server->options().replyDelayMs = 4000;
            E2eRig::HeardUpdates updates(window.get(), &NetManager::settingsDeviceConfig);
            QVERIFY(panel.send(E2eRig::moduleRequest(module, other)));
            QVERIFY(userSteps(window.get(), steps));
            QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(QStringLiteral("deviceUpdated")), waitMs);
            server->options().replyDelayMs = 0;
        }

        QCOMPARE(nameEdit(ui)->text(), name);
        QCOMPARE(chosenErrors(ui->dev_errorDisplayWidget), errors);
        if (time >= 0)
            QCOMPARE(ui->dev_onOffTime->value(), time);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), edited);
        const auto actor = PanelActorTypes(device.section(QLatin1Char('/'), 0, 0).toInt());
        QCOMPARE(window->findChild<DeviceViewModel *>()->getItemName(actor, device.section(QLatin1Char('/'), 1).toInt()),
                 listed);
        requests.clear();
        E2eRig::checkTapSends(session, ui->dev_saveButton, module, sent, waitMs, savesDevice);
    }

    // A dimmer's switching mode or time saved: the confirmation carries the
    // name and display errors, not the mode or time, whether or not the
    // controller follows with the circuit's update (which carries no time).
    // The form keeps what was saved, also when opened again, and so does what
    // the panel holds for the circuit; the next save (a rename) sends it.
    // A save the controller refused without a word before the confirmed one
    // is over: nothing of it is kept. Another panel's change of the mode that
    // the controller announces is what the form and the next save hold.
    void switchingSaved_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("announce"); // the controller follows with the circuit's update
        QTest::addColumn<bool>("refused");  // the first save goes unanswered
        QTest::addColumn<QString>("other"); // another panel's save after the own one's answer
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("sent");

        // The LED gateway's dimmer of "Lampa nad stołem" (4 s, smooth); the
        // xComfort dimmer "Żyrandol" (smooth). A save of the time alone
        // sends the mode held.
        const QString dimmer = QStringLiteral("device:20/7");
        const QString dvSent = QStringLiteral("<deviceUpdate actor_type=\"20\" actor_id=\"7\" name=\"Lampa nad stołem x\" "
                                              "onofftype=\"1\" dimmer_time=\"%1\"><dispErr><er disp_err_id=\"1\"/>"
                                              "</dispErr></deviceUpdate>");
        const QStringList again{QStringLiteral("device:60/1"), dimmer};
        const QStringList timeSaved{dimmer, QStringLiteral("time:up"), QStringLiteral("save")};
        const QStringList timeSavedTwice = timeSaved + QStringList{QStringLiteral("time:up"), QStringLiteral("save")};
        QTest::newRow("LED gateway dimmer, nothing saved before the rename")
            << QStringList{dimmer} << false << false << QString() << 1 << 4 << QStringLiteral("dovanta") << dvSent.arg(4);
        for (const bool announce : {false, true}) {
            const char *how = announce ? "with the circuit's update" : "without the circuit's update";
            QTest::addRow("LED gateway dimmer, time 4 -> 5 s confirmed %s", how)
                << timeSaved << announce << false << QString() << 1 << 5 << QStringLiteral("dovanta") << dvSent.arg(5);
            QTest::addRow("LED gateway dimmer, time 4 -> 5 s confirmed %s, opened again", how)
                << (timeSaved + again) << announce << false << QString() << 1 << 5 << QStringLiteral("dovanta")
                << dvSent.arg(5);
            QTest::addRow("LED gateway dimmer, 5 s and 6 s confirmed %s", how)
                << timeSavedTwice << announce << false << QString() << 1 << 6 << QStringLiteral("dovanta")
                << dvSent.arg(6);
            QTest::addRow("LED gateway dimmer, 5 s refused, 6 s confirmed %s", how)
                << timeSavedTwice << announce << true << QString() << 1 << 6 << QStringLiteral("dovanta")
                << dvSent.arg(6);
            QTest::addRow("LED gateway dimmer, 5 s refused, 6 s confirmed %s, opened again", how)
                << (timeSavedTwice + again) << announce << true << QString() << 1 << 6 << QStringLiteral("dovanta")
                << dvSent.arg(6);
        }

        const QString xc = QStringLiteral("device:20/1");
        const QStringList modeSaved{xc, QStringLiteral("mode:0"), QStringLiteral("save")};
        const QStringList modeBack = modeSaved + QStringList{QStringLiteral("mode:1"), QStringLiteral("save")};
        const QStringList xcAgain{QStringLiteral("device:60/1"), xc};
        const QString instant = deviceUpdate(20, 1, QStringLiteral("Żyrandol x"), 1, 0, {1});
        const QString smooth = deviceUpdate(20, 1, QStringLiteral("Żyrandol x"), 1, 1, {1});
        const QString otherSmooth = deviceUpdate(20, 1, QStringLiteral("Żyrandol"), 1, 1, {1});
        QTest::newRow("xComfort dimmer, nothing saved before the rename")
            << QStringList{xc} << false << false << QString() << 1 << 2 << QStringLiteral("device") << smooth;
        for (const bool announce : {false, true}) {
            const char *how = announce ? "with the circuit's update" : "without the circuit's update";
            QTest::addRow("xComfort dimmer, smooth -> instant confirmed %s", how)
                << modeSaved << announce << false << QString() << 0 << 2 << QStringLiteral("device") << instant;
            QTest::addRow("xComfort dimmer, smooth -> instant confirmed %s, opened again", how)
                << (modeSaved + xcAgain) << announce << false << QString() << 0 << 2 << QStringLiteral("device")
                << instant;
            QTest::addRow("xComfort dimmer, instant refused, smooth again confirmed %s", how)
                << modeBack << announce << true << QString() << 1 << 2 << QStringLiteral("device") << smooth;
            QTest::addRow("xComfort dimmer, instant refused, smooth again confirmed %s, opened again", how)
                << (modeBack + xcAgain) << announce << true << QString() << 1 << 2 << QStringLiteral("device")
                << smooth;
        }
        QTest::newRow("xComfort dimmer, instant confirmed, another panel's smooth announced")
            << modeSaved << true << false << otherSmooth << 1 << 2 << QStringLiteral("device") << smooth;
        QTest::newRow("xComfort dimmer, instant confirmed, another panel's smooth announced, opened again")
            << (modeSaved + xcAgain) << true << false << otherSmooth << 1 << 2 << QStringLiteral("device") << smooth;
    }

    void switchingSaved()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, announce);
        QFETCH(bool, refused);
        QFETCH(QString, other);
        QFETCH(int, mode);
        QFETCH(int, time);
        QFETCH(QString, module);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        server->options().deviceCircuitUpdate = announce;
        const QString saveTag = QStringLiteral("deviceUpdate");
        if (refused)
            server->options().leaveUnanswered[saveTag] = 1;
        E2eRig::AnotherPanel panel(session);
        if (!other.isEmpty())
            QVERIFY(panel.connect());
        E2eRig::HeardUpdates updates(window.get(), &NetManager::settingsDeviceConfig);
        // The light module's settings reach the window as their command element.
        bool circuitHeard = false;
        QObject context;
        QObject::connect(window->parts().net, &NetManager::settingsLightConfig, &context,
                         [&circuitHeard](const QDomNode &command) {
                             circuitHeard |= command.toElement().tagName() == QLatin1String("circuitsUpdate");
                         });
        const int save = steps.lastIndexOf(QStringLiteral("save"));
        QVERIFY(userSteps(window.get(), steps.mid(0, save < 0 ? steps.size() : save + 1)));
        if (save >= 0) {
            const int answers = steps.count(QStringLiteral("save")) - (refused ? 1 : 0);
            QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("deviceUpdated")), answers, waitMs);
            QVERIFY(!server->options().leaveUnanswered.contains(saveTag));
            QCOMPARE(circuitHeard, announce);
            if (!other.isEmpty()) {
                QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("device"), other)));
                QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("deviceUpdated")), answers + 1, waitMs);
            }
            QVERIFY(userSteps(window.get(), steps.mid(save + 1)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);

        QCOMPARE(modeBox(ui)->currentIndex(), mode);
        QCOMPARE(ui->dev_onOffTime->value(), time);
        QVERIFY(!ui->dev_saveButton->property("active").toBool());
        if (save >= 0) {
            const int lc_id = steps.first().section(QLatin1Char('/'), 1).toInt();
            const std::optional<ActorRecord> circuit = window->parts().actors->record(ActorCircuit, lc_id);
            QVERIFY(circuit);
            QCOMPARE(circuit->on_off_type, mode);
            QCOMPARE(circuit->on_off_time, time);
        }
        QVERIFY(userSteps(window.get(), {QStringLiteral("name: x")}));
        requests.clear();
        E2eRig::checkTapSends(session, ui->dev_saveButton, module, sent, waitMs, savesDevice);
    }

    // The LED gateway's dimmer "Lampa nad stołem" (4 s) saved with the time
    // up, then up again, the controller 2.5 s late; its answers carry the
    // name and display errors, not the time. The answers that the second
    // save still gets after the first answer took both are this tab's own:
    // a time the user set since stays, offered, whichever answer comes; one
    // that renames as well is told apart by its name. The controller left
    // the first save unanswered: the second's time is what it holds.
    void runOfSaves_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("refused"); // the first save goes unanswered
        QTest::addColumn<QStringList>("received"); // each save as "name/time"
        QTest::addColumn<QStringList>("shown"); // after each answer: "name/time", "*" while offered
        QTest::addColumn<QString>("sent"); // by the next tap of "Zapisz"

        const QString dimmer = QStringLiteral("device:20/7");
        const QString up = QStringLiteral("time:up");
        const QString save = QStringLiteral("save");
        const QString lamp = QStringLiteral("Lampa nad stołem");
        const QString renamed = QStringLiteral("Lampa nad stołem x");
        QTest::newRow("5 s and 6 s saved, 7 s set: the 7 s stays offered")
            << QStringList{dimmer, up, save, up, save, up} << false << QStringList{lamp + "/5", lamp + "/6"}
            << QStringList{lamp + "/7*", lamp + "/7*"} << dvDeviceUpdate(lamp, 7);
        QTest::newRow("5 s and 6 s saved, 6 s left: saved")
            << QStringList{dimmer, up, save, up, save} << false << QStringList{lamp + "/5", lamp + "/6"}
            << QStringList{lamp + "/6", lamp + "/6"} << dvDeviceUpdate(lamp, 6);
        QTest::newRow("5 s saved, 6 s saved with a new name, 7 s set: the 7 s stays offered")
            << QStringList{dimmer, up, save, up, QStringLiteral("name: x"), save, up} << false
            << QStringList{lamp + "/5", renamed + "/6"} << QStringList{renamed + "/7*", renamed + "/7*"}
            << dvDeviceUpdate(renamed, 7);
        QTest::newRow("5 s refused without a word, 6 s saved: 6 s held")
            << QStringList{dimmer, up, save, up, save} << true << QStringList{lamp + "/5", lamp + "/6"}
            << QStringList{lamp + "/6"} << dvDeviceUpdate(lamp, 6);
        QTest::newRow("5 s refused without a word, 6 s saved, 7 s set: the 7 s stays offered")
            << QStringList{dimmer, up, save, up, save, up} << true << QStringList{lamp + "/5", lamp + "/6"}
            << QStringList{lamp + "/7*"} << dvDeviceUpdate(lamp, 7);
    }

    void runOfSaves()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, refused);
        QFETCH(QStringList, received);
        QFETCH(QStringList, shown);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(userSteps(window.get(), steps.mid(0, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        server->options().replyDelayMs = 2500;
        if (refused)
            server->options().leaveUnanswered[QStringLiteral("deviceUpdate")] = 1;

        // What the form shows once the window took each answer.
        QStringList seen;
        QObject context;
        QObject::connect(window->parts().net, &NetManager::settingsDeviceConfig, &context,
                         [&seen, ui](const QDomNode &module) {
                             if (module.firstChildElement().tagName() != QLatin1String("deviceUpdated"))
                                 return;
                             seen << nameEdit(ui)->text() + QLatin1Char('/') + QString::number(ui->dev_onOffTime->value())
                                     + (ui->dev_saveButton->property("active").toBool() ? QStringLiteral("*")
                                                                                        : QString());
                         });
        requests.clear();
        QVERIFY(userSteps(window.get(), steps.mid(1)));
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), shown.size(), waitMs);
        QCOMPARE(seen, shown);

        QStringList got;
        for (const QDomDocument &doc : E2eRig::requestsOf(session, savesDevice)) {
            const QDomElement e = doc.documentElement().firstChildElement().firstChildElement();
            got << e.attribute(QStringLiteral("name")) + QLatin1Char('/') + e.attribute(QStringLiteral("dimmer_time"));
        }
        QCOMPARE(got, received);
        server->options().replyDelayMs = 0;
        requests.clear();
        E2eRig::checkTapSends(session, ui->dev_saveButton, QStringLiteral("dovanta"), sent, waitMs, savesDevice);
    }

    // A save the controller leaves unanswered is given up with a word; the
    // form then shows what the controller holds or the user's values,
    // unsaved, and opened again what the controller holds, which the
    // simulator still holds.
    void unansweredSave_data()
    {
        QTest::addColumn<QStringList>("steps"); // up to the save left unanswered
        QTest::addColumn<QStringList>("meanwhile"); // before the give-up
        QTest::addColumn<QStringList>("after"); // once told
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("time"); // the switching time shown, -1 for none
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("sent");

        const QStringList renamed{QStringLiteral("device:60/1"), QStringLiteral("name: 2"), QStringLiteral("save")};
        const QString salon = QStringLiteral("Ruch salon");
        const QString device = QStringLiteral("device");
        QTest::newRow("motion sensor renamed, the form on it: the name kept, unsaved")
            << renamed << QStringList() << QStringList() << QStringLiteral("Ruch salon 2") << -1 << true << device
            << deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 4});
        QTest::newRow("motion sensor renamed, the old name put back meanwhile: what the controller holds")
            << renamed << QStringList{QStringLiteral("rename:Ruch salon")} << QStringList() << salon << -1 << false
            << device << deviceUpdate(60, 1, salon, 10, 0, {2, 4});
        QTest::newRow("motion sensor renamed, opened again once told: what the controller holds")
            << renamed << QStringList() << QStringList{QStringLiteral("device:20/1"), QStringLiteral("device:60/1")}
            << salon << -1 << false << device << deviceUpdate(60, 1, salon, 10, 0, {2, 4});
        QTest::newRow("LED gateway dimmer's time saved, told on another device, opened again: the time held")
            << QStringList{QStringLiteral("device:20/7"), QStringLiteral("time:up"), QStringLiteral("save")}
            << QStringList{QStringLiteral("device:60/1")} << QStringList{QStringLiteral("device:20/7")}
            << QStringLiteral("Lampa nad stołem") << 4 << false << QStringLiteral("dovanta")
            << dvDeviceUpdate(QStringLiteral("Lampa nad stołem"), 4);
    }

    void unansweredSave()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, after);
        QFETCH(QString, name);
        QFETCH(int, time);
        QFETCH(bool, edited);
        QFETCH(QString, module);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        window->findChild<DeviceView *>()->setAnswerWait(1500);
        QVERIFY(userSteps(window.get(), steps.mid(0, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        const QString saveTag = QStringLiteral("deviceUpdate");
        server->options().leaveUnanswered[saveTag] = 1;

        QVERIFY(userSteps(window.get(), steps.mid(1)));
        QTRY_VERIFY_WITH_TIMEOUT(!server->options().leaveUnanswered.contains(saveTag), waitMs);
        QVERIFY(userSteps(window.get(), meanwhile));
        QVERIFY(E2eRig::toldWithin(window.get(), QStringLiteral("Sterownik nie potwierdził zmiany ustawień urządzenia"),
                                   waitMs));
        QVERIFY(userSteps(window.get(), after));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);

        QCOMPARE(nameEdit(ui)->text(), name);
        if (time >= 0)
            QCOMPARE(ui->dev_onOffTime->value(), time);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), edited);
        QCOMPARE(window->findChild<DeviceViewModel *>()->getItemName(ActorMotionSensor, 1), QStringLiteral("Ruch salon"));
        QCOMPARE(held(server.get(), QStringLiteral("motion"), QStringLiteral("sensor"), QStringLiteral("ms_id"), 1,
                      QStringLiteral("name")),
                 QStringLiteral("Ruch salon"));
        QCOMPARE(heldCircuit(server.get(), 7, QStringLiteral("dimmer_time")), QStringLiteral("4"));
        requests.clear();
        E2eRig::checkTapSends(session, ui->dev_saveButton, module, sent, waitMs, savesDevice);
    }

    // A circuit holding a switching mode the box does not offer: the box
    // shows none, and a save that does not touch the mode sends the mode
    // held, which the simulator keeps; a mode the user picks is sent.
    void unofferedModeKept_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("index"); // the box's item once saved, -1 for none
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("lc_id");
        QTest::addColumn<QString>("mode"); // what the simulator holds then

        const QString lamp = QStringLiteral("Lampa nad stołem");
        QTest::newRow("LED gateway dimmer holding mode 2, its time saved: mode 2 sent and held")
            << QStringList{QStringLiteral("device:20/7"), QStringLiteral("time:up"), QStringLiteral("save")} << -1
            << QStringLiteral("dovanta") << dvDeviceUpdate(lamp, 5, 2) << 7 << QStringLiteral("2");
        QTest::newRow("LED gateway dimmer holding mode 2, renamed: mode 2 sent and held")
            << QStringList{QStringLiteral("device:20/7"), QStringLiteral("name: x"), QStringLiteral("save")} << -1
            << QStringLiteral("dovanta") << dvDeviceUpdate(lamp + QStringLiteral(" x"), 4, 2) << 7
            << QStringLiteral("2");
        QTest::newRow("LED gateway dimmer holding mode 2, 'Płynny' picked: mode 1 sent and held")
            << QStringList{QStringLiteral("device:20/7"), QStringLiteral("mode:1"), QStringLiteral("save")} << 1
            << QStringLiteral("dovanta") << dvDeviceUpdate(lamp, 4, 1) << 7 << QStringLiteral("1");
        QTest::newRow("xComfort dimmer holding mode 3, renamed: mode 3 sent and held")
            << QStringList{QStringLiteral("device:20/1"), QStringLiteral("name: x"), QStringLiteral("save")} << -1
            << QStringLiteral("device") << deviceUpdate(20, 1, QStringLiteral("Żyrandol x"), 1, 3, {1}) << 1
            << QStringLiteral("3");
    }

    void unofferedModeKept()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, index);
        QFETCH(QString, module);
        QFETCH(QString, sent);
        QFETCH(int, lc_id);
        QFETCH(QString, mode);

        QTemporaryDir house;
        QVERIFY(house.isValid());
        QVERIFY(houseWithModes(house.path(), {{1, 3}, {7, 2}}));
        E2eRig::Session session;
        QVERIFY(openDevicesTab(session, house.path()));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(userSteps(window.get(), steps.mid(0, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        QCOMPARE(modeBox(ui)->currentIndex(), -1);
        QVERIFY(!ui->dev_saveButton->property("active").toBool());

        E2eRig::HeardUpdates updates(window.get(), &NetManager::settingsDeviceConfig);
        requests.clear();
        QVERIFY(userSteps(window.get(), steps.mid(1)));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(QStringLiteral("deviceUpdated")), waitMs);
        const QList<QDomDocument> saves = E2eRig::requestsOf(session, savesDevice);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(XmlCompare::diff(saves.first(), E2eRig::moduleRequest(module, sent).toString()), QString());
        QCOMPARE(heldCircuit(server.get(), lc_id, QStringLiteral("onofftype")), mode);
        QCOMPARE(modeBox(ui)->currentIndex(), index);
        QVERIFY(!ui->dev_saveButton->property("active").toBool());
    }

    // A value put back: the motion sensor saved as "Ruch salon 2" and
    // answered, another panel renames it "Ruch salon 3" and the form
    // follows; the user types "Ruch salon 2" again; another panel changes
    // its display errors, live or while this panel is away. The name is the
    // user's: it stays, and the save sends it with the new display errors.
    void valuePutBack_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("display errors changed live") << false;
        QTest::newRow("display errors changed while away") << true;
    }

    void valuePutBack()
    {
        QFETCH(bool, away);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        QVERIFY(userSteps(window.get(), {QStringLiteral("device:60/1")}));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        E2eRig::HeardUpdates updates(window.get(), &NetManager::settingsDeviceConfig);
        const QString answered = QStringLiteral("deviceUpdated");

        QVERIFY(userSteps(window.get(), {QStringLiteral("name: 2"), QStringLiteral("save")}));
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(answered), 1, waitMs);
        QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("device"),
                                                 deviceUpdate(60, 1, QStringLiteral("Ruch salon 3"), 10, 0, {2, 4}))));
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(answered), 2, waitMs);
        QCOMPARE(nameEdit(ui)->text(), QStringLiteral("Ruch salon 3"));
        QVERIFY(userSteps(window.get(), {QStringLiteral("rename:Ruch salon 2")}));

        const QDomDocument errors = E2eRig::moduleRequest(
            QStringLiteral("device"), deviceUpdate(60, 1, QStringLiteral("Ruch salon 3"), 10, 0, {5}));
        if (away) {
            QVERIFY(E2eRig::reconnectAfter(session, {errors}, waitMs));
            ui->stackedWidget->setCurrentWidget(ui->configPage);
            ui->c_tabWidget->setCurrentWidget(ui->dev_tab);
            QCoreApplication::processEvents();
        } else {
            QVERIFY(panel.send(errors));
            QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(answered), 3, waitMs);
        }
        QCOMPARE(nameEdit(ui)->text(), QStringLiteral("Ruch salon 2"));
        QCOMPARE(chosenErrors(ui->dev_errorDisplayWidget), QList<int>{5});
        QVERIFY(ui->dev_saveButton->property("active").toBool());
        requests.clear();
        E2eRig::checkTapSends(session, ui->dev_saveButton, QStringLiteral("device"),
                              deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {5}), waitMs, savesDevice);
        QTRY_COMPARE_WITH_TIMEOUT(held(server.get(), QStringLiteral("motion"), QStringLiteral("sensor"),
                                       QStringLiteral("ms_id"), 1, QStringLiteral("name")),
                                  QStringLiteral("Ruch salon 2"), waitMs);
    }

    // The link drops; while the panel is away another panel saves a device,
    // or the device goes. After the refreshing transfer the list and the open
    // form show what the controller holds, a form the user changed keeps the
    // change, unsaved, and a gone device is no longer chosen.
    void reconnection_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("dropped"); // the device's data point leaves the house
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("listed"); // empty: no such row
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("sent");

        const QString motion = QStringLiteral("device:60/1");
        const QString kinkiety = QStringLiteral("device:10/2");
        const QString renamed = deviceUpdate(10, 2, QStringLiteral("Kinkiety NOWE"), 2, 0, {1});
        QTest::newRow("motion sensor, nothing changed while away")
            << QStringList{motion} << QStringList() << false << QStringLiteral("Ruch salon") << QList<int>{2, 4}
            << false << QStringLiteral("Ruch salon") << QStringList()
            << deviceUpdate(60, 1, QStringLiteral("Ruch salon"), 10, 0, {2, 4});
        QTest::newRow("motion sensor, another panel keeps one of its display errors")
            << QStringList{motion} << QStringList{deviceUpdate(60, 1, QStringLiteral("Ruch salon"), 10, 0, {4})}
            << false << QStringLiteral("Ruch salon") << QList<int>{4} << false << QStringLiteral("Ruch salon")
            << QStringList() << deviceUpdate(60, 1, QStringLiteral("Ruch salon"), 10, 0, {4});
        QTest::newRow("circuit, nothing changed while away, a display error untoggled")
            << QStringList{kinkiety} << QStringList() << false << QStringLiteral("Kinkiety") << QList<int>{1} << false
            << QStringLiteral("Kinkiety") << QStringList{QStringLiteral("error:1")}
            << deviceUpdate(10, 2, QStringLiteral("Kinkiety"), 2, 0, {});
        QTest::newRow("circuit renamed while away, a display error untoggled")
            << QStringList{kinkiety} << QStringList{renamed} << false << QStringLiteral("Kinkiety NOWE") << QList<int>{1}
            << false << QStringLiteral("Kinkiety NOWE") << QStringList{QStringLiteral("error:1")}
            << deviceUpdate(10, 2, QStringLiteral("Kinkiety NOWE"), 2, 0, {});
        QTest::newRow("circuit renamed while away, the user's name typed before")
            << QStringList{kinkiety, QStringLiteral("name: 2")} << QStringList{renamed} << false
            << QStringLiteral("Kinkiety 2") << QList<int>{1} << true << QStringLiteral("Kinkiety NOWE") << QStringList()
            << deviceUpdate(10, 2, QStringLiteral("Kinkiety 2"), 2, 0, {1});
        QTest::newRow("circuit's device gone while away")
            << QStringList{kinkiety} << QStringList() << true << QString() << QList<int>() << false << QString()
            << QStringList() << QString();
    }

    void reconnection()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, changes);
        QFETCH(bool, dropped);
        QFETCH(QString, name);
        QFETCH(QList<int>, errors);
        QFETCH(bool, edited);
        QFETCH(QString, listed);
        QFETCH(QStringList, after);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(userSteps(window.get(), before));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        const auto actor = static_cast<PanelActorTypes>(before.first().section(QLatin1Char(':'), 1).section(QLatin1Char('/'), 0, 0).toInt());
        const int id = before.first().section(QLatin1Char('/'), 1).toInt();
        if (dropped)
            dropDataPoint(server.get(), actor, id);
        QList<QDomDocument> requestsAway;
        for (const QString &change : changes)
            requestsAway << E2eRig::moduleRequest(QStringLiteral("device"), change);
        QVERIFY(E2eRig::reconnectAfter(session, requestsAway, waitMs));
        // The user goes back to the devices tab.
        ui->stackedWidget->setCurrentWidget(ui->configPage);
        ui->c_tabWidget->setCurrentWidget(ui->dev_tab);
        QCoreApplication::processEvents();

        auto *rows = window->findChild<DeviceViewModel *>();
        QCOMPARE(rows->findItem(actor, id).isValid(), !listed.isEmpty());
        QCOMPARE(rows->getItemName(actor, id), listed);
        QCOMPARE(ui->dev_frame2->isEnabled(), !dropped);
        QCOMPARE(nameEdit(ui)->text(), name);
        if (!dropped)
            QCOMPARE(chosenErrors(ui->dev_errorDisplayWidget), errors);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), edited);
        QVERIFY(userSteps(window.get(), after));
        requests.clear();
        E2eRig::checkTapSends(session, ui->dev_saveButton, QStringLiteral("device"), sent, waitMs, savesDevice);
    }

    // The controller renames the device shown on its own, in the module of
    // the actor behind it: the list follows, and so does the form unless the
    // user typed a name.
    void renamedOnItsOwn_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("rename");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("edited");

        const QString motion = QStringLiteral("<update><module name=\"motion\"><motionSensorNameUpdate ms_id=\"1\" "
                                              "name=\"Ruch w salonie\"/></module></update>");
        const QString dimmer = QStringLiteral("<update><module name=\"light\"><updateLightStatus><circuit lc_id=\"1\" "
                                              "type=\"6\" name=\"Ruch w salonie\"/></updateLightStatus></module></update>");
        QTest::newRow("motion sensor, form unchanged: it shows the new name")
            << QStringLiteral("60/1") << motion << QStringList() << QStringLiteral("Ruch w salonie") << false;
        QTest::newRow("motion sensor, name typed: the typing stays")
            << QStringLiteral("60/1") << motion << QStringList{QStringLiteral("name: 2")}
            << QStringLiteral("Ruch salon 2") << true;
        QTest::newRow("dimmer, form unchanged: it shows the new name")
            << QStringLiteral("20/1") << dimmer << QStringList() << QStringLiteral("Ruch w salonie") << false;
    }

    void renamedOnItsOwn()
    {
        QFETCH(QString, device);
        QFETCH(QString, rename);
        QFETCH(QStringList, before);
        QFETCH(QString, name);
        QFETCH(bool, edited);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(userSteps(window.get(), QStringList{QStringLiteral("device:") + device} + before));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);

        QDomDocument doc;
        QVERIFY(doc.setContent(rename));
        server->broadcast(doc);
        auto *rows = window->findChild<DeviceViewModel *>();
        const auto actor = static_cast<PanelActorTypes>(device.section(QLatin1Char('/'), 0, 0).toInt());
        const int id = device.section(QLatin1Char('/'), 1).toInt();
        QTRY_COMPARE_WITH_TIMEOUT(rows->getItemName(actor, id), QStringLiteral("Ruch w salonie"), waitMs);
        QCOMPARE(ui->dev_nameEdit_xc->text(), name);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), edited);
    }

    // A login the controller asks for closes the devices tab's form: the
    // name the user typed is not offered to whoever logs in next.
    void loginClosesTheForm_data()
    {
        QTest::addColumn<bool>("login");

        QTest::newRow("a login asked: nothing chosen, the typing gone") << true;
        QTest::newRow("no login: the typing stays") << false;
    }

    void loginClosesTheForm()
    {
        QFETCH(bool, login);

        E2eRig::Session session;
        QVERIFY(openDevicesTab(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(userSteps(window.get(), {QStringLiteral("device:60/1"), QStringLiteral("name: 2")}));
        QTRY_COMPARE_WITH_TIMEOUT(ui->dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        if (login) {
            QDomDocument ask;
            QVERIFY(ask.setContent(QStringLiteral("<settings><module name=\"auth\"><authReq type=\"1\"/></module>"
                                                  "</settings>")));
            server->broadcast(ask);
            QTRY_COMPARE_WITH_TIMEOUT(ui->stackedWidget->currentIndex(), Singleton::getInstance()->authPageIdx, waitMs);
        }

        QCOMPARE(ui->dev_nameEdit_xc->text(), login ? QString() : QStringLiteral("Ruch salon 2"));
        QCOMPARE(ui->dev_frame2->isEnabled(), !login);
        QCOMPARE(ui->dev_list->selectionModel()->hasSelection(), !login);
        QCOMPARE(ui->dev_saveButton->property("active").toBool(), !login);
        if (!login) {
            requests.clear();
            E2eRig::checkTapSends(session, ui->dev_saveButton, QStringLiteral("device"),
                                  deviceUpdate(60, 1, QStringLiteral("Ruch salon 2"), 10, 0, {2, 4}), waitMs,
                                  savesDevice);
        }
    }

    // The controller's data points come in one configuration element or
    // split over two of one transfer: every one is listed, at the start and
    // after the refreshing transfer that follows a dropped link; one gone
    // from the house while the panel was away is listed no more.
    void splitTransfer_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("gone"); // "type/id"

        QTest::newRow("one element") << false << QString();
        QTest::newRow("one element, a data point gone while away") << false << QStringLiteral("156/1");
        QTest::newRow("two elements") << true << QString();
        QTest::newRow("two elements, a data point of the first gone while away") << true << QStringLiteral("20/1");
        QTest::newRow("two elements, a data point of the second gone while away") << true << QStringLiteral("156/1");
    }

    void splitTransfer()
    {
        QFETCH(bool, split);
        QFETCH(QString, gone);

        QTemporaryDir house;
        QVERIFY(house.isValid());
        if (split)
            QVERIFY(splitDataPointsHouse(house.path()));
        E2eRig::Session session;
        QVERIFY(openDevicesTab(session, split ? house.path() : QString()));
        auto *rows = session.window->findChild<DeviceViewModel *>();
        const QStringList points = houseDataPoints();
        QCOMPARE(points.size(), 9);
        const auto typeOf = [](const QString &key) { return PanelActorTypes(key.section(QLatin1Char('/'), 0, 0).toInt()); };
        const auto idOf = [](const QString &key) { return key.section(QLatin1Char('/'), 1).toInt(); };
        const auto listed = [&] {
            QStringList keys;
            for (const QString &key : points) {
                if (rows->findItem(typeOf(key), idOf(key)).isValid())
                    keys << key;
            }
            return keys;
        };
        QCOMPARE(listed(), points);

        if (!gone.isEmpty())
            dropDataPoint(session.server.get(), typeOf(gone), idOf(gone));
        QVERIFY(E2eRig::reconnectAfter(session, {}, waitMs));
        QStringList held = points;
        held.removeOne(gone);
        QCOMPARE(listed(), held);
    }
};

TARVO_TEST(DevicesPanelsE2eTest)
#include "devices-panels-e2e-test.moc"

/*
 * Drives the simulator's access rules directly, with no network or window: each test builds its
 * own controller on the sample house and plays a panel's part in it. A session starts with a
 * handshake naming the client device, which settles whether a login is asked for; requests then go
 * through one helper that returns the replies and tells whether the rules dealt with the request
 * themselves. The login and the device stay tied to the session's address between calls, so the
 * order handshake, login, request matters. Accounts, PINs and device records belong to the
 * controller and outlast a session.
 */
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "simulator/sim-access-rules.h"
#include "simulator/sim-house.h"

#include <QTest>

namespace {

// Builds request > module > command, the three levels the tests also walk in the answers. The
// attributes go on the command and the module carries only its name, so request("light",
// "setCircuit") gives a bare setCircuit element inside a module named light.
QDomDocument request(const QString &module, const QString &command, const QMap<QString, QString> &attributes = {})
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("request"));
    doc.appendChild(root);
    QDomElement m = doc.createElement(QStringLiteral("module"));
    m.setAttribute(QStringLiteral("name"), module);
    root.appendChild(m);
    QDomElement c = doc.createElement(command);
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        c.setAttribute(it.key(), it.value());
    m.appendChild(c);
    return doc;
}

// The element a client opens its connection with; cd_id tells the handshake which device is
// calling. The document is local, but QDom elements are reference-counted handles, so the returned
// one stays usable after the document is gone.
QDomElement getDateTime(int cd_id)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<getDateTime cd_id=\"%1\" dest_local=\"1\"/>").arg(cd_id));
    return doc.documentElement();
}

// Names the command in the first reply, two levels below its root: authOk, authError and the like.
// No reply, or one without those levels, gives an empty string, so a comparison fails with a
// readable difference instead of first() being called on an empty list.
QString firstTag(const QList<SimReply> &replies)
{
    return replies.isEmpty() ? QString()
                             : replies.first().doc.documentElement().firstChildElement().firstChildElement().tagName();
}

// The sample house's controller, in a login mode.
struct Controller
{
    SimHouse house;
    SimAccessRules access;

    // The mode decides what the handshake asks for. Data-driven tests build a controller inside
    // the test function, so an account deleted or a PIN changed in one row is back for the next.
    explicit Controller(SimAccessRules::LoginMode mode)
    {
        QString error;
        const QString dir = RunFolder::sourceDir() + QStringLiteral("/simulator/house");
        // The house is loaded first because the access rules are set up from its settings; if
        // loading fails, the second call is skipped and error keeps the loader's message. A
        // QVERIFY here would only leave the constructor and let the test go on with half a
        // controller, so qFatal ends the run.
        if (!house.load(dir, &error) || !access.setUp(house.settings(), dir, mode, &error))
            qFatal("%s", qPrintable(error));
    }

    // Passes the request to the access rules and collects their replies. handled becomes true when
    // the rules took the request themselves, be it a login, an access change or a refusal, and
    // false when it may go on to the rest of the controller. Callers interested in the replies
    // alone leave it out.
    QList<SimReply> send(const void *session, const QDomDocument &doc, bool *handled = nullptr)
    {
        QList<SimReply> replies;
        const bool done = access.handle(session, doc, &replies);
        if (handled)
            *handled = done;
        return replies;
    }
};

} // namespace

// The simulator's access control: who must log in, and what a login allows.
class SimAccessRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Rights depend on the account, the module and the command together: piotr may set temp's
    // setAskedTemp but not its changeProgram, and motion's delTask is refused to him while anna
    // may send it. The commands carry no attributes, as only the right to send them is tested.
    void rightsAreEnforced_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("passesOn"); // reaches the rules (or the access pages' answers)
        QTest::newRow("anna switches a light") << "anna" << "anna2026" << "light" << "setCircuit" << true;
        QTest::newRow("anna edits a timed rule") << "anna" << "anna2026" << "cron" << "addTask" << true;
        QTest::newRow("anna changes the settings") << "anna" << "anna2026" << "server" << "saveEmailCfg" << false;
        QTest::newRow("piotr edits a program") << "piotr" << "piotr2026" << "temp" << "changeProgram" << false;
        QTest::newRow("piotr asks a temperature") << "piotr" << "piotr2026" << "temp" << "setAskedTemp" << true;
        QTest::newRow("piotr edits a panel") << "piotr" << "piotr2026" << "panel" << "addCommand" << false;
        QTest::newRow("piotr presses a panel") << "piotr" << "piotr2026" << "panel" << "button" << true;
        QTest::newRow("admin changes the settings") << "admin" << "Admin2026!" << "server" << "saveEmailCfg" << true;
        QTest::newRow("piotr deletes a motion binding") << "piotr" << "piotr2026" << "motion" << "delTask" << false;
        QTest::newRow("anna deletes a motion binding") << "anna" << "anna2026" << "motion" << "delTask" << true;
        QTest::newRow("piotr moves a blind") << "piotr" << "piotr2026" << "jalo" << "jaloClicked" << true;
        QTest::newRow("anna edits an LED program") << "anna" << "anna2026" << "dovanta" << "saveLedProgram" << true;
        QTest::newRow("anna asks an LED device") << "anna" << "anna2026" << "dovanta" << "getDeviceStatus" << false;
        QTest::newRow("anna asks a Wago device") << "anna" << "anna2026" << "wago" << "checkStatus" << false;
        QTest::newRow("anna updates the controller") << "anna" << "anna2026" << "updateServer" << "updateServer" << false;
        QTest::newRow("anna edits a remote") << "anna" << "anna2026" << "pilot" << "delCommand" << false;
        // Being administrator is not enough: a module the rules don't know is refused to admin
        // too, so a new module has to be made known to them before its commands pass.
        QTest::newRow("admin, a module nobody knows") << "admin" << "Admin2026!" << "garage" << "open" << false;
        QTest::newRow("admin asks a Wago device") << "admin" << "Admin2026!" << "wago" << "checkStatus" << true;
    }

    // Goes through one session's whole life: asked for a login, refused without it, refused with a
    // wrong password, logged in, then judged by the account's rights. The steps share the session,
    // so they also show that a failed attempt leaves room for a good one.
    void rightsAreEnforced()
    {
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(QString, module);
        QFETCH(QString, command);
        QFETCH(bool, passesOn);
        Controller controller(SimAccessRules::UserLogin);
        // Only the address of this int is used, as the session's identity; its value plays no
        // part. It must stay the same variable through the test, since another address would be
        // another session, not logged in.
        int session = 0;
        const QList<QDomDocument> asked = controller.access.handshake(&session, getDateTime(3));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().documentElement().firstChildElement().firstChildElement().attribute(QStringLiteral("type")),
                 QStringLiteral("2"));
        bool handled = false;
        controller.send(&session, request(QStringLiteral("light"), QStringLiteral("setCircuit")), &handled);
        QVERIFY(handled); // refused before a login
        QCOMPARE(firstTag(controller.send(&session, request(QStringLiteral("auth"), QStringLiteral("data"),
                                                             {{QStringLiteral("user"), user}, {QStringLiteral("pass"), QStringLiteral("x")}}))),
                 QStringLiteral("authError"));
        const QList<SimReply> login = controller.send(
            &session, request(QStringLiteral("auth"), QStringLiteral("data"),
                              {{QStringLiteral("user"), user}, {QStringLiteral("pass"), pass}}));
        QCOMPARE(firstTag(login), QStringLiteral("authOk"));
        controller.send(&session, request(module, command), &handled);
        // handled is overwritten by each send that receives it, so here it speaks of the row's
        // command. For piotr's changeProgram it is true, !handled is false and matches passesOn;
        // for anna's setCircuit it is false and the request passes on.
        QCOMPARE(!handled, passesOn);
    }

    // PINs: a device logs in with its own PIN; a client sets the PIN and
    // the PIN mode of its own device only, after giving the current PIN.
    void pinsAreTheDevicesOwn()
    {
        Controller controller(SimAccessRules::PinLogin);
        int session = 0;
        // The session is now device 3's, and the PINs below are judged against that device: 2580
        // is refused, 1234 accepted.
        controller.access.handshake(&session, getDateTime(3));
        QCOMPARE(firstTag(controller.send(&session, request(QStringLiteral("auth"), QStringLiteral("data"),
                                                             {{QStringLiteral("pin"), QStringLiteral("2580")}}))),
                 QStringLiteral("authError"));
        QCOMPARE(firstTag(controller.send(&session, request(QStringLiteral("auth"), QStringLiteral("data"),
                                                             {{QStringLiteral("pin"), QStringLiteral("1234")}}))),
                 QStringLiteral("authOk"));
        // Asks for the new PIN 9876 on the given device and returns the answer's error attribute:
        // "1" for a refusal, "0" for a change made.
        auto setPin = [&](const QString &cd_id, const QString &oldPin) {
            const QList<SimReply> replies = controller.send(
                &session, request(QStringLiteral("clientDeviceMgr"), QStringLiteral("setPin"),
                                  {{QStringLiteral("cd_id"), cd_id}, {QStringLiteral("oldPin"), oldPin},
                                   {QStringLiteral("pin"), QStringLiteral("9876")}}));
            return replies.first().doc.documentElement().firstChildElement().firstChildElement().attribute(
                QStringLiteral("error"));
        };
        // The order counts. Both refused calls carry the new PIN 9876 as well, one for another
        // device and one with a wrong current PIN. Had either changed device 3's PIN, the last
        // call, which gives 1234 as the current one, would fail. Moved to the front, the
        // successful call would make 1234 outdated for the others.
        QCOMPARE(setPin(QStringLiteral("4"), QStringLiteral("2580")), QStringLiteral("1"));
        QCOMPARE(setPin(QStringLiteral("3"), QStringLiteral("0000")), QStringLiteral("1"));
        QCOMPARE(setPin(QStringLiteral("3"), QStringLiteral("1234")), QStringLiteral("0"));

        // A second session of the same device, while the first still exists, logs in with 9876:
        // the change was stored with the device and not just in the session that made it.
        int other = 0;
        controller.access.handshake(&other, getDateTime(3));
        QCOMPARE(firstTag(controller.send(&other, request(QStringLiteral("auth"), QStringLiteral("data"),
                                                           {{QStringLiteral("pin"), QStringLiteral("9876")}}))),
                 QStringLiteral("authOk"));
    }

    // What the access pages change is confirmed to every panel, without the
    // secrets the request carried; a refusal goes to the asking panel alone
    // and names the record it is about.
    void changesAreConfirmedToEveryPanel_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("attributes"); // name=value;...
        QTest::addColumn<bool>("toAll");
        QTest::addColumn<QString>("names"); // the id attribute the answer carries
        const QString users = QStringLiteral("users");
        const QString devices = QStringLiteral("clientDeviceMgr");
        // A new account is sent with id 0 and the answer carries the id it was given, here 5, the
        // next after the sample house's accounts 1 to 4. The other rows get back the id they sent.
        QTest::newRow("account added") << users << "addUser" << "us_id=0;us_name=ewa;us_pass=Tajne-Haslo-1;us_desc=Nowa"
                                       << true << "us_id=5";
        QTest::newRow("account modified with a password")
            << users << "modUser" << "us_id=2;us_name=anna;us_pass=Tajne-Haslo-1" << true << "us_id=2";
        QTest::newRow("account deleted") << users << "delUser" << "us_id=3" << true << "us_id=3";
        QTest::newRow("name taken") << users << "modUser" << "us_id=2;us_name=piotr;us_pass=Tajne-Haslo-1" << false
                                    << "us_id=2";
        QTest::newRow("administrator's account") << users << "delUser" << "us_id=1" << false << "us_id=1";
        QTest::newRow("device modified with a PIN") << devices << "modDev" << "cd_id=4;cd_name=Telefon;pin=97531" << true
                                                    << "cd_id=4";
        QTest::newRow("device deleted") << devices << "delDev" << "cd_id=4" << true << "cd_id=4";
        // Refused because the session below shakes hands as device 3; the same command for device
        // 4, one row up, is carried out and announced to all.
        QTest::newRow("own device deleted") << devices << "delDev" << "cd_id=3" << false << "cd_id=3";
        // Answers about one's own PIN or password concern the asking panel alone, so toAll is
        // false here without meaning a refusal. With names left empty, only the addressee and the
        // absence of the secret are checked.
        QTest::newRow("own PIN") << devices << "setPin" << "cd_id=3;oldPin=0000;pin=97531" << false << "";
        QTest::newRow("own password") << users << "modUserPass" << "us_name=admin;new_us_pass=Tajne-Haslo-1" << false << "";
    }

    void changesAreConfirmedToEveryPanel()
    {
        QFETCH(QString, module);
        QFETCH(QString, command);
        QFETCH(QString, attributes);
        QFETCH(bool, toAll);
        QFETCH(QString, names);
        Controller controller(SimAccessRules::DeviceLogin);
        int session = 0;
        // No login request follows: in this mode the handshake alone lets device 3 in.
        controller.access.handshake(&session, getDateTime(3));
        QMap<QString, QString> values;
        // Splits "us_id=2;us_name=anna" into us_id → 2 and us_name → anna. The value is everything
        // after the first '=', so it may contain that sign, but a ';' would end it.
        for (const QString &pair : attributes.split(QLatin1Char(';')))
            values.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        const QList<SimReply> replies = controller.send(&session, request(module, command, values));
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().toAll, toAll);
        const QString text = replies.first().doc.toString();
        // Searches the whole answer, not just the attributes a secret is expected in. It knows
        // these two texts only, so a new row has to use one of them as its new password or PIN for
        // the check to mean anything.
        QVERIFY2(!text.contains(QStringLiteral("Tajne-Haslo-1")) && !text.contains(QStringLiteral("97531")), qPrintable(text));
        const QDomElement answer = replies.first().doc.documentElement().firstChildElement().firstChildElement();
        if (!names.isEmpty())
            QCOMPARE(answer.attribute(names.section(QLatin1Char('='), 0, 0)), names.section(QLatin1Char('='), 1));
    }

    // Devices whose PIN mode asks nothing are logged in by the handshake.
    void devicesDecideByDefault()
    {
        // Both devices meet the same controller in the same mode, so the difference comes from
        // their own records: device 3 gets its login data at once, device 4 is asked to log in.
        Controller controller(SimAccessRules::DeviceLogin);
        int panel = 0;
        const QList<QDomDocument> docs = controller.access.handshake(&panel, getDateTime(3));
        QCOMPARE(docs.first().documentElement().firstChildElement().firstChildElement().tagName(), QStringLiteral("authData"));
        int phone = 0;
        const QList<QDomDocument> asked = controller.access.handshake(&phone, getDateTime(4));
        QCOMPARE(asked.first().documentElement().firstChildElement().firstChildElement().tagName(), QStringLiteral("authReq"));
    }

    // A device the pairing port issued a certificate to joins the house's
    // client devices once, named by the description typed on it, and logs in
    // like the house's own panels.
    void pairedDeviceJoinsTheList_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("panel") << QStringLiteral("<client desc=\"Panel w holu\" cd_type=\"1\" cd_version=\"20\"/>")
                               << QStringLiteral("Panel w holu") << 1;
        // A description of blanks counts as none, and the name is then made from the device's id,
        // 11. In the row below, 500 characters are cut to 64 and a missing type becomes 1.
        QTest::newRow("no description") << QStringLiteral("<client desc=\"  \" cd_type=\"3\" cd_version=\"20\"/>")
                                        << QStringLiteral("Urządzenie 11") << 3;
        QTest::newRow("long description, no type")
            << QStringLiteral("<client desc=\"%1\" cd_version=\"20\"/>").arg(QString(500, QLatin1Char('x')))
            << QString(64, QLatin1Char('x')) << 1;
    }

    void pairedDeviceJoinsTheList()
    {
        QFETCH(QString, client);
        QFETCH(QString, name);
        QFETCH(int, type);
        Controller controller(SimAccessRules::DeviceLogin);
        QDomDocument doc;
        QVERIFY(doc.setContent(client));
        // The first call adds the record and its answer is left unused; the second, with the same
        // id, is the one examined.
        controller.access.addPairedDevice(11, doc.documentElement());
        // Paired again under the same id: still one record, announced as it is now.
        const QDomElement announced = controller.access.addPairedDevice(11, doc.documentElement())
                                          .documentElement()
                                          .firstChildElement(QStringLiteral("module"))
                                          .firstChildElement(QStringLiteral("devAdded"));
        QCOMPARE(announced.attribute(QStringLiteral("cd_id")).toInt(), 11);
        QCOMPARE(announced.attribute(QStringLiteral("cd_name")), name);
        // toInt() gives 0 for a missing attribute as well, so both an absent error and error="0"
        // count as success. The id and name compared before it make sure that the announcement
        // exists.
        QCOMPARE(announced.attribute(QStringLiteral("error")).toInt(), 0);
        QList<QDomElement> records;
        // Reads the records back from the house's settings rather than from the access rules,
        // which shows that the two share the device list. The records lie one level below the
        // module, inside its first child element.
        for (const QDomDocument &settings : controller.house.settings()) {
            const QDomElement module = settings.documentElement().firstChildElement(QStringLiteral("module"));
            if (module.attribute(QStringLiteral("name")) != QLatin1String("clientDeviceMgr"))
                continue;
            for (QDomElement e = module.firstChildElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (e.attribute(QStringLiteral("cd_id")) == QLatin1String("11"))
                    records << e;
            }
        }
        // Two would mean that pairing again added a duplicate, none that the device never reached
        // the settings. It also has to come first, as the checks below use records.first().
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().attribute(QStringLiteral("cd_name")), name);
        QCOMPARE(records.first().attribute(QStringLiteral("cd_type")).toInt(), type);
        QCOMPARE(records.first().attribute(QStringLiteral("cd_version")).toInt(), 20);
        QCOMPARE(records.first().attribute(QStringLiteral("cd_active")).toInt(), 1);
        int panel = 0;
        // authData instead of authReq: the freshly paired device is let in by the handshake
        // without being asked for a PIN.
        const QList<QDomDocument> docs = controller.access.handshake(&panel, getDateTime(11));
        QCOMPARE(docs.first().documentElement().firstChildElement().firstChildElement().tagName(), QStringLiteral("authData"));
    }
};

// The moc include has to stay after the class: a Q_OBJECT class defined in a .cpp gets its
// meta-object code, and with it the test slots Qt Test looks up, from that generated file.
TARVO_TEST(SimAccessRulesTest)
#include "sim-access-rules-test.moc"

/*
 * Decides how a panel logs in and what it may then ask of the simulated house. setUp must run
 * first: it takes the account and device lists from the house documents and reads secrets and past
 * activities from access/access.xml. Each session then passes through handshake, which either
 * opens it at once or asks for a login, and handle, which answers the login, checks rights, and
 * serves the user and device requests itself. The logins map ties these calls together by session
 * pointer. Edits go straight into the shared XML nodes, while PINs, passwords and activities
 * change in memory only; no method here writes access.xml back.
 */
#include "simulator/sim-access-rules.h"


#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

// These two values go out as the type of authReq and as the authMode of authData, so they are part
// of the protocol with the page and cannot be renumbered here alone.
const int userMode = 2;
const int pinMode = 1;
// delUser refuses this id, so the account with us_id 1 stays whatever rights the asking user
// holds.
const int adminId = 1;
const int minPassLength = 8;
// history applies a kind filter only to values above this one, so la_activity 1, or a missing one
// read as 0, lists everything. Login attempts are recorded under the next two kinds.
const int allKinds = 1;
const int loginKind = 2;
const int failedLoginKind = 3;
const int maxPairedNameLength = 64;

// The activity kinds and rights the controller names, with their texts.
const QList<QPair<int, const char *>> activityKinds = {
    {allKinds, "Wszystkie zdarzenia"}, {loginKind, "Logowania"}, {failedLoginKind, "Nieudane logowania"},
    {4, "Sterowanie i zmiany"}};
// Besides its texts, this list defines what right 0 expands to in rightsOf. A right number that
// neededRight returns but this list lacks would be refused even to an account holding 0.
const QList<QPair<int, const char *>> rightTexts = {
    {0, "Wszystkie uprawnienia"}, {1, "Widok pięter"}, {2, "Widok ogrzewania"}, {3, "Widok podlewania"},
    {101, "Funkcje okresowe"}, {102, "Funkcje logiczne"}, {103, "Czujniki ruchu"},
    {104, "Wirtualny Room Manager"}, {105, "Piloty xComfort"}, {106, "Urządzenia"},
    {107, "Zarządzanie użytkownikami"}, {108, "Ustawienia"}, {109, "Sterowanie temperaturą"},
    {110, "Funkcje temperatury paneli"}, {111, "Programy ogrzewania"}, {112, "Aplikacje"},
    {113, "LED i RGB"}};
const QList<QPair<int, const char *>> cmdErrors = {{1, "Brak odpowiedzi urządzenia"}, {2, "Błąd wykonania komendy"}};

// A module the table below does not name: its requests are refused, so that
// a module missed there never goes unguarded.
const int unknownModule = -1;

// The right a request needs in user-and-password mode, by module, with the
// commands that need another right than their module listed apart; 0 for
// none (switching lights, moving blinds, reading, the own password).
int neededRight(const QString &module, const QString &command)
{
    static const QHash<QString, int> byModule = {
        {QStringLiteral("light"), 0},        {QStringLiteral("jalo"), 0},
        {QStringLiteral("window"), 0},       {QStringLiteral("watering"), 0},
        {QStringLiteral("counter"), 0},      {QStringLiteral("temp"), 0},
        {QStringLiteral("cron"), 101},       {QStringLiteral("logic"), 102},
        {QStringLiteral("motion"), 103},     {QStringLiteral("panel"), 104},
        {QStringLiteral("pilot"), 105},      {QStringLiteral("device"), 106},
        {QStringLiteral("wago"), 106},       {QStringLiteral("users"), 107},
        {QStringLiteral("server"), 108},     {QStringLiteral("updateServer"), 108},
        {QStringLiteral("clientDeviceMgr"), 112}, {QStringLiteral("install"), 112},
        {QStringLiteral("dovanta"), 113}};
    // Looked up before the module table, so an entry here overrides its module in either
    // direction: users/modUserPass needs nothing although users needs 107, and temp/addProgram
    // needs 111 although temp needs nothing.
    static const QHash<QString, int> byCommand = {
        {QStringLiteral("panel/button"), 0},
        {QStringLiteral("users/modUserPass"), 0},
        // The devices page asks every vendor's devices through its own module.
        {QStringLiteral("dovanta/getDeviceStatus"), 106}, {QStringLiteral("dovanta/checkStatus"), 106},
        {QStringLiteral("dovanta/deviceUpdate"), 106},
        {QStringLiteral("temp/setAskedTemp"), 109}, {QStringLiteral("temp/setTempProg"), 109},
        {QStringLiteral("temp/addProgram"), 111}, {QStringLiteral("temp/changeProgram"), 111},
        {QStringLiteral("temp/deleteProgram"), 111}, {QStringLiteral("temp/addHarmonogramRecord"), 111},
        {QStringLiteral("temp/modifyHarmonogramRecord"), 111}, {QStringLiteral("temp/delHarmonogramRecord"), 111}};
    // The key is module, slash, command. For example users/addUser has no entry of its own and
    // falls back to users, giving 107, while a module in neither table gives -1, which allowed
    // refuses.
    const auto special = byCommand.constFind(module + QLatin1Char('/') + command);
    return special != byCommand.cend() ? special.value() : byModule.value(module, unknownModule);
}

// Builds root, module and command elements, one inside the other, and hands the command back
// through the pointer. QDom elements are handles to shared nodes, so what the caller later sets on
// *command appears in the returned document. The pointer must not be null.
QDomDocument document(const QString &root, const QString &module, QDomElement *command, const QString &tag)
{
    QDomDocument doc;
    QDomElement rootElement = doc.createElement(root);
    doc.appendChild(rootElement);
    QDomElement moduleElement = doc.createElement(QStringLiteral("module"));
    moduleElement.setAttribute(QStringLiteral("name"), module);
    rootElement.appendChild(moduleElement);
    *command = doc.createElement(tag);
    moduleElement.appendChild(*command);
    return doc;
}

// An answer with a text and an error flag, 0 for success and 1 for a refusal. Only the document is
// returned, so callers that add more attributes walk back down to the command element.
QDomDocument reply(const QString &root, const QString &module, const QString &tag, const QString &msg, int error)
{
    QDomElement command;
    QDomDocument doc = document(root, module, &command, tag);
    command.setAttribute(QStringLiteral("msg"), msg);
    command.setAttribute(QStringLiteral("error"), error);
    return doc;
}

// A refusal, for the asking panel alone; it names the record that the
// request named, by which the page finds the record it is about.
SimReply refusal(const QString &module, const QDomElement &command, const QString &msg)
{
    QDomDocument doc = reply(QStringLiteral("update"), module, command.tagName(), msg, 1);
    // The path is root, then module, then command, as document() nests them. The element is a
    // handle, so the ids set below land in doc itself.
    QDomElement answer = doc.documentElement().firstChildElement().firstChildElement();
    for (const QString &id : {QStringLiteral("us_id"), QStringLiteral("cd_id")}) {
        if (command.hasAttribute(id))
            answer.setAttribute(id, command.attribute(id));
    }
    return SimReply(doc, false);
}

// The parent is taken by value, yet the list still ends up in the caller's document because the
// copy refers to the same node. New elements have to come from the parent's own document.
void appendTexts(QDomElement parent, const QString &tag, const QString &idName,
                 const QList<QPair<int, const char *>> &texts)
{
    QDomElement list = parent.ownerDocument().createElement(tag);
    for (const auto &entry : texts) {
        QDomElement e = parent.ownerDocument().createElement(QStringLiteral("i"));
        e.setAttribute(idName, entry.first);
        e.setAttribute(QStringLiteral("text"), QString::fromUtf8(entry.second));
        list.appendChild(e);
    }
    parent.appendChild(list);
}

// Finds the first document whose module has the given name and whose first child has the given
// tag; later matches are ignored. The result is a handle into the house document, not a copy, so
// edits through it change the house itself. Without a match it is a null element.
QDomElement listIn(const QList<QDomDocument> &house, const QString &module, const QString &tag)
{
    for (const QDomDocument &doc : house) {
        const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (m.attribute(QStringLiteral("name")) == module && m.firstChildElement().tagName() == tag)
            return m.firstChildElement();
    }
    return QDomElement();
}

// A missing attribute, a text that is not a number and a null element all read as 0. Many checks
// here lean on that, so 0 has to be a harmless or meaningful value wherever this is used.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toInt();
}

// An attribute missing from the source is written as empty text over the old value, so a request
// that changes a record has to carry all the named fields, not just the changed ones.
void copyAttributes(const QDomElement &from, QDomElement to, const QStringList &names)
{
    for (const QString &name : names)
        to.setAttribute(name, from.attribute(name));
}

// A secret is kept as the hex SHA-256 of its salt, a colon and its value.
QString saltedHash(const QString &salt, const QString &value)
{
    // For salt ab and value 1234 the hashed text is ab:1234 in UTF-8. toHex gives lower-case
    // digits and matches compares exactly, so hashes stored in access.xml must be lower case too.
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QLatin1Char(':') + value).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

// Takes the lists first and the secrets second, so accounts and devices are known even when
// access.xml does not exist. Returns false, with the reason in *error, only when the file exists
// but cannot be opened or parsed.
bool SimAccessRules::setUp(const QList<QDomDocument> &house, const QString &houseDir, LoginMode loginMode,
                           QString *error)
{
    mode = loginMode;
    devices = listIn(house, QStringLiteral("clientDeviceMgr"), QStringLiteral("deviceConfig"));
    accounts = listIn(house, QStringLiteral("users"), QStringLiteral("usersConfig"));
    QFile file(QDir(houseDir).filePath(QStringLiteral("access/access.xml")));
    // Having no file is a valid state: there are then no PINs, passwords or past activities. As
    // login() needs a stored secret to succeed, no account can log in by password until one is
    // set.
    if (!file.exists())
        return true;
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file)) {
        *error = QStringLiteral("%1 cannot be read").arg(file.fileName());
        return false;
    }
    const QDomElement root = doc.documentElement();
    for (QDomElement e = root.firstChildElement(QStringLiteral("pins")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        pins.insert(intAttr(e, "cd_id"), {e.attribute(QStringLiteral("salt")), e.attribute(QStringLiteral("hash"))});
    for (QDomElement e = root.firstChildElement(QStringLiteral("passwords")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        passwords.insert(intAttr(e, "us_id"), {e.attribute(QStringLiteral("salt")), e.attribute(QStringLiteral("hash"))});
    // Activities are stored by age rather than by date, so the sample history stays recent
    // whenever the simulator runs: days_ago 2 with time 08:30 becomes 08:30 of the day before
    // yesterday. Today is read once so that all records count from the same day.
    const QDate today = QDate::currentDate();
    for (QDomElement e = root.firstChildElement(QStringLiteral("activities")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        Activity a;
        a.date = QDateTime(today.addDays(-intAttr(e, "days_ago")),
                           QTime::fromString(e.attribute(QStringLiteral("time")), QStringLiteral("hh:mm")));
        a.us_id = intAttr(e, "us_id");
        a.cd_id = intAttr(e, "cd_id");
        a.usa_id = intAttr(e, "usa_id");
        a.la_error = intAttr(e, "la_error");
        a.actor_type = intAttr(e, "actor_type");
        a.actor_id = intAttr(e, "actor_id");
        a.actor_cmd = intAttr(e, "actor_cmd");
        a.actor_value = e.attribute(QStringLiteral("actor_value"));
        activities.append(a);
    }
    return true;
}

// Starts a session over: any earlier login on it is forgotten before deciding whether one is
// needed. Returns authData when the session is open at once, or an authReq that the page answers
// through handle with a request to the auth module.
QList<QDomDocument> SimAccessRules::handshake(const void *session, const QDomElement &getDateTime)
{
    Login &login = logins[session];
    login.cd_id = intAttr(getDateTime, "cd_id");
    login.dest_local = intAttr(getDateTime, "dest_local");
    login.us_id = 0;
    login.loggedIn = false;
    int asked = 0;
    if (mode == UserLogin) {
        asked = userMode;
    } else {
        // Outside user mode the device's own setting counts too. Mode 2 asks for the PIN on every
        // connection and mode 1 only when dest_local is 0, so a device in mode 1 with dest_local 1
        // gets in without one, unless PinLogin demands it from all.
        const int pinAuthMode = intAttr(device(login.cd_id), "pin_auth_mode");
        if (mode == PinLogin || pinAuthMode == 2 || (pinAuthMode == 1 && login.dest_local == 0))
            asked = pinMode;
    }
    if (asked == 0) {
        // The session opens with us_id still 0, as no account stands behind it.
        login.loggedIn = true;
        return {authData(login)};
    }
    QDomElement command;
    QDomDocument doc = document(QStringLiteral("settings"), QStringLiteral("auth"), &command, QStringLiteral("authReq"));
    command.setAttribute(QStringLiteral("type"), asked);
    return {doc};
}

// Sessions are keyed by their address, which a later session may get again. Without this removal,
// the newcomer would find the login of the one that has gone.
void SimAccessRules::sessionGone(const void *session)
{
    logins.remove(session);
}

// Returns true when the request is dealt with here, including when it is refused without a reply,
// and false when it passed the checks but belongs to another module. The caller must carry out a
// request only on false.
bool SimAccessRules::handle(const void *session, const QDomDocument &request, QList<SimReply> *replies)
{
    const QDomElement module = request.documentElement().firstChildElement(QStringLiteral("module"));
    const QString name = module.attribute(QStringLiteral("name"));
    const QDomElement command = module.firstChildElement();
    Login &login = logins[session];
    // The auth module comes before the login check, since its requests are what opens a session.
    // The this-> is needed because the local variable login hides the method of the same name.
    if (name == QLatin1String("auth")) {
        *replies = this->login(login, command);
        return true;
    }
    if (!login.loggedIn || !allowed(login, name, command.tagName())) {
        qDebug().noquote() << "SimAccessRules: refused" << name << command.tagName()
                           << (login.loggedIn ? "beyond the user's rights" : "before a login");
        // Only these two modules get a refusal sent back, and only after a login. Other refused
        // requests are dropped with a log line, and the true below still marks them as dealt with.
        if (login.loggedIn && (name == QLatin1String("users") || name == QLatin1String("clientDeviceMgr")))
            replies->append(refusal(name, command, QStringLiteral("Brak uprawnień do tej operacji")));
        return true;
    }
    if (name == QLatin1String("users")) {
        *replies = usersRequest(login, command);
        return true;
    }
    if (name == QLatin1String("clientDeviceMgr") || name == QLatin1String("install")) {
        *replies = devicesRequest(login, command);
        return true;
    }
    return false;
}

// Checks the credentials against the mode, records the attempt whether it succeeds or not, and
// changes the session only on success. A good login yields two replies in order: authOk, then
// authData.
QList<SimReply> SimAccessRules::login(Login &login, const QDomElement &data)
{
    const bool byUser = mode == UserLogin;
    bool ok = false;
    int us_id = 0;
    if (byUser) {
        const QDomElement us = accountByName(data.attribute(QStringLiteral("user")));
        us_id = intAttr(us, "us_id");
        const QDomElement assigned = us.firstChildElement(QStringLiteral("devices"));
        bool onDevice = false;
        // An entry with cd_id 0 among the account's devices admits it on any device; otherwise one
        // entry must equal the cd_id given in the handshake. An account with no entries can log in
        // nowhere.
        for (QDomElement d = assigned.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
            onDevice = onDevice || intAttr(d, "cd_id") == 0 || intAttr(d, "cd_id") == login.cd_id;
        // The last day counts in full: an account valid to 2030-05-10 still logs in on that day
        // and not on the next. A missing or malformed date fails unless us_valid_unlimited is set.
        const QDate validTo = QDate::fromString(us.attribute(QStringLiteral("us_valid_to")), QStringLiteral("yyyy-MM-dd"));
        const bool valid = intAttr(us, "us_valid_unlimited") != 0 || (validTo.isValid() && validTo >= QDate::currentDate());
        ok = !us.isNull() && intAttr(us, "us_active") != 0 && valid && onDevice && passwords.contains(us_id)
             && matches(passwords.value(us_id), data.attribute(QStringLiteral("pass")));
    } else {
        ok = pins.contains(login.cd_id) && matches(pins.value(login.cd_id), data.attribute(QStringLiteral("pin")));
    }
    // The activity is written from a separate Login because the session itself is still unchanged.
    // A wrong password is thus recorded under the account it was tried on, while an unknown name
    // gives us_id 0.
    const Login attempt{login.cd_id, login.dest_local, false, ok ? us_id : (byUser ? us_id : 0)};
    record(attempt, ok ? loginKind : failedLoginKind, ok ? 0 : 1,
           ok ? QStringLiteral("Zalogowano") : QStringLiteral("Nieudane logowanie"));
    if (!ok) {
        qDebug() << "SimAccessRules: login refused on cd_id" << login.cd_id;
        QDomElement command;
        QDomDocument doc = document(QStringLiteral("settings"), QStringLiteral("auth"), &command,
                                    QStringLiteral("authError"));
        command.setAttribute(QStringLiteral("msg"), byUser ? QStringLiteral("Błędny użytkownik lub hasło")
                                                           : QStringLiteral("Błędny PIN"));
        return {SimReply(doc, false)};
    }
    // Both fields must be set before authData runs below, because it looks up the rights by
    // login.us_id.
    login.loggedIn = true;
    login.us_id = us_id;
    qDebug() << "SimAccessRules: logged in on cd_id" << login.cd_id << "us_id" << us_id;
    QDomElement command;
    QDomDocument okDoc = document(QStringLiteral("settings"), QStringLiteral("auth"), &command, QStringLiteral("authOk"));
    return {SimReply(okDoc, false), SimReply(authData(login), false)};
}

// The data the page needs after a login: the mode, the texts for errors and activities, and in
// user mode the rights held along with the names of all rights. handshake sends the same document
// when no login is asked.
QDomDocument SimAccessRules::authData(const Login &login) const
{
    QDomElement data;
    QDomDocument doc = document(QStringLiteral("settings"), QStringLiteral("auth"), &data, QStringLiteral("authData"));
    const bool byUser = mode == UserLogin;
    data.setAttribute(QStringLiteral("authMode"), byUser ? userMode : pinMode);
    if (!byUser)
        data.setAttribute(QStringLiteral("pinAuthMode"), intAttr(device(login.cd_id), "pin_auth_mode"));
    appendTexts(data, QStringLiteral("allCmdErrors"), QStringLiteral("er_id"), cmdErrors);
    appendTexts(data, QStringLiteral("allActivities"), QStringLiteral("usa_id"), activityKinds);
    if (byUser) {
        QDomElement rights = doc.createElement(QStringLiteral("rights"));
        // A QSet has no fixed order, so the rights are sorted to give the same document each time.
        QList<int> held = rightsOf(login).values();
        std::sort(held.begin(), held.end());
        for (int ri_id : held) {
            QDomElement r = doc.createElement(QStringLiteral("r"));
            r.setAttribute(QStringLiteral("ri_id"), ri_id);
            rights.appendChild(r);
        }
        data.appendChild(rights);
        appendTexts(data, QStringLiteral("allRights"), QStringLiteral("ri_id"), rightTexts);
    }
    return doc;
}

// The rights of the logged-in user; 0 among an account's rights grants all.
QSet<int> SimAccessRules::rightsOf(const Login &login) const
{
    QSet<int> held;
    const QDomElement rights = account(login.us_id).firstChildElement(QStringLiteral("rights"));
    for (QDomElement r = rights.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        held.insert(intAttr(r, "ri_id"));
    if (held.contains(0)) {
        // The 0 is replaced by the single rights it stands for, so callers can test for one number
        // and need not know about it. The 0 that neededRight returns is a different thing: no
        // right needed.
        held.clear();
        for (const auto &right : rightTexts) {
            if (right.first != 0)
                held.insert(right.first);
        }
    }
    return held;
}

// Rights exist only in user mode; in the other modes an open session may do everything. An account
// holding just 111 may also send temp/setAskedTemp, which needs 109, but 109 does not give 111 in
// return.
bool SimAccessRules::allowed(const Login &login, const QString &module, const QString &command) const
{
    if (mode != UserLogin)
        return true;
    const int right = neededRight(module, command);
    if (right == 0)
        return true;
    if (right == unknownModule)
        return false;
    const QSet<int> held = rightsOf(login);
    // Heating programs stand also for the room temperature.
    return held.contains(right) || (right == 109 && held.contains(111));
}

// Appends to the same list that setUp fills from the file, so new logins show up in history next
// to the stored ones. Only cd_id and us_id are read from the login.
void SimAccessRules::record(const Login &login, int usa_id, int la_error, const QString &text)
{
    Activity a;
    a.date = QDateTime::currentDateTime();
    a.us_id = login.us_id;
    a.cd_id = login.cd_id;
    a.usa_id = usa_id;
    a.la_error = la_error;
    a.actor_type = 160;
    a.actor_value = text;
    activities.append(a);
}

// ---------------------------------------------------------------------------
// Users

QList<SimReply> SimAccessRules::usersRequest(Login &login, const QDomElement &command)
{
    const QString tag = command.tagName();
    const QString module = QStringLiteral("users");
    if (tag == QLatin1String("histUser"))
        return history(module, command, true);
    if (tag == QLatin1String("modUserPass")) {
        // The account comes from the session and not from the request, and the name sent must
        // agree with it. Without a user login us_id is 0, no account is found and the change is
        // refused.
        const QDomElement us = account(login.us_id);
        const QString name = command.attribute(QStringLiteral("us_name"));
        QString msg;
        if (us.isNull() || us.attribute(QStringLiteral("us_name")) != name)
            msg = QStringLiteral("Można zmienić tylko własne hasło");
        else if (!matches(passwords.value(login.us_id), command.attribute(QStringLiteral("old_us_pass"))))
            msg = QStringLiteral("Błędne stare hasło");
        else if (command.attribute(QStringLiteral("new_us_pass")).size() < minPassLength)
            msg = QStringLiteral("Nowe hasło jest za krótkie");
        if (!msg.isEmpty())
            return {SimReply(reply(QStringLiteral("update"), module, tag, msg, 1), false)};
        passwords.insert(login.us_id, makeSecret(command.attribute(QStringLiteral("new_us_pass"))));
        return {SimReply(reply(QStringLiteral("update"), module, tag, QStringLiteral("Hasło zostało zmienione"), 0), false)};
    }
    const int us_id = intAttr(command, "us_id");
    if (tag == QLatin1String("delUser")) {
        QDomElement us = account(us_id);
        // The null check also protects the removal below, which needs a real child of the list.
        if (us_id == adminId || us.isNull())
            return {refusal(module, command, QStringLiteral("Nie można usunąć tego konta"))};
        accounts.removeChild(us);
        // The password goes with the account, because ids can be given out again: with accounts 1,
        // 2 and 5, deleting 5 makes the next new one 3, and deleting 2 after that leaves 3 the
        // highest.
        passwords.remove(us_id);
        QDomDocument doc = reply(QStringLiteral("update"), module, tag, QStringLiteral("Konto zostało usunięte"), 0);
        doc.documentElement().firstChildElement().firstChildElement().setAttribute(QStringLiteral("us_id"), us_id);
        return {SimReply(doc)};
    }
    if (tag != QLatin1String("addUser") && tag != QLatin1String("modUser")) {
        qDebug().noquote() << "SimAccessRules: no rule for users" << tag;
        return {};
    }
    const bool adding = tag == QLatin1String("addUser");
    const QString name = command.attribute(QStringLiteral("us_name"));
    const QDomElement owner = accountByName(name);
    QDomElement us = account(us_id);
    QString fault;
    // A name may belong to one account only, but an account may keep its own: if user 3 is called
    // Jan, modUser for 3 passes and for 4 is refused. When adding, -1 stands in for the id so that
    // any owner counts as another. An empty name gets the same message.
    if (name.isEmpty() || (!owner.isNull() && intAttr(owner, "us_id") != (adding ? -1 : us_id)))
        fault = QStringLiteral("Nazwa użytkownika jest już zajęta");
    else if (!adding && us.isNull())
        fault = QStringLiteral("Nie ma takiego konta");
    else if (adding && command.attribute(QStringLiteral("us_pass")).isEmpty())
        fault = QStringLiteral("Konto musi mieć hasło");
    if (!fault.isEmpty())
        return {refusal(module, command, fault)};
    int id = us_id;
    if (adding) {
        id = 0;
        // A new id is one above the highest in use, so 1, 2 and 5 give 6 and an empty list gives
        // 1. Any us_id sent with addUser is not used.
        for (QDomElement e = accounts.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            id = qMax(id, intAttr(e, "us_id"));
        ++id;
        us = accounts.ownerDocument().createElement(QStringLiteral("user"));
        accounts.appendChild(us);
    }
    us.setAttribute(QStringLiteral("us_id"), id);
    copyAttributes(command, us, {QStringLiteral("us_name"), QStringLiteral("us_desc"), QStringLiteral("us_active"),
                                 QStringLiteral("us_valid_unlimited"), QStringLiteral("us_valid_to")});
    // Both lists are replaced as a whole, not merged, so the request has to name all devices and
    // rights that should remain. They belong to the request's document and must be imported,
    // deeply, before they can join this one.
    for (const QString &list : {QStringLiteral("devices"), QStringLiteral("rights")}) {
        us.removeChild(us.firstChildElement(list));
        us.appendChild(accounts.ownerDocument().importNode(command.firstChildElement(list), true));
    }
    // modUser with an empty us_pass keeps the old password. The password goes only into the
    // secrets and is not among the copied attributes, so the answer built below does not repeat
    // it.
    if (!command.attribute(QStringLiteral("us_pass")).isEmpty())
        passwords.insert(id, makeSecret(command.attribute(QStringLiteral("us_pass"))));
    QDomDocument doc = reply(QStringLiteral("update"), module, tag,
                             adding ? QStringLiteral("Konto zostało dodane") : QStringLiteral("Zmiany zostały zapisane"), 0);
    QDomElement answer = doc.documentElement().firstChildElement().firstChildElement();
    // The answer is built from the stored account rather than the request, so it also carries the
    // id just assigned by addUser.
    const QDomNamedNodeMap attributes = us.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        answer.setAttribute(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    for (QDomElement e = us.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        answer.appendChild(doc.importNode(e, true));
    return {SimReply(doc)};
}

// ---------------------------------------------------------------------------
// Client devices

QDomDocument SimAccessRules::addPairedDevice(int cd_id, const QDomElement &client)
{
    if (devices.isNull() || cd_id <= 0)
        return QDomDocument();
    // The description typed on the new panel names it; the client's text is
    // untrusted, so it is cut to a name's length.
    QString name = client.attribute(QStringLiteral("desc")).simplified().left(maxPairedNameLength);
    if (name.isEmpty())
        name = QStringLiteral("Urządzenie %1").arg(cd_id);
    const int type = intAttr(client, "cd_type");
    QDomElement dev = devices.ownerDocument().createElement(QStringLiteral("device"));
    dev.setAttribute(QStringLiteral("cd_id"), cd_id);
    dev.setAttribute(QStringLiteral("cd_type"), type > 0 ? type : 1);
    dev.setAttribute(QStringLiteral("cd_name"), name);
    dev.setAttribute(QStringLiteral("cd_desc"), QString());
    dev.setAttribute(QStringLiteral("cd_active"), 1);
    dev.setAttribute(QStringLiteral("cd_scale"), 100);
    dev.setAttribute(QStringLiteral("cd_scale_min"), 50);
    dev.setAttribute(QStringLiteral("cd_scale_max"), 150);
    dev.setAttribute(QStringLiteral("cd_valid_to"), QString());
    dev.setAttribute(QStringLiteral("cd_valid_unlimited"), 1);
    dev.setAttribute(QStringLiteral("cd_last_login"), QString());
    dev.setAttribute(QStringLiteral("pin_auth_mode"), 0);
    dev.setAttribute(QStringLiteral("cd_version"), intAttr(client, "cd_version"));
    // Pairing an id that already exists replaces the whole record in its place, which keeps ids
    // unique, as device() returns only the first match.
    const QDomElement old = device(cd_id);
    if (old.isNull())
        devices.appendChild(dev);
    else
        devices.replaceChild(dev, old);
    // A PIN set for an earlier device with this id must not carry over to the new one.
    pins.remove(cd_id);
    qDebug().noquote() << "SimAccessRules: paired client device" << cd_id << "added";
    QDomDocument doc = reply(QStringLiteral("update"), QStringLiteral("clientDeviceMgr"), QStringLiteral("devAdded"),
                             QStringLiteral("Dodano urządzenie"), 0);
    QDomElement answer = doc.documentElement().firstChildElement().firstChildElement();
    const QDomNamedNodeMap attributes = dev.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        answer.setAttribute(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return doc;
}

// Serves both clientDeviceMgr and install requests, and answers both under the clientDeviceMgr
// name. The order matters: the commands that need no existing device, or only the asker's own,
// return before the general device check.
QList<SimReply> SimAccessRules::devicesRequest(Login &login, const QDomElement &command)
{
    const QString tag = command.tagName();
    const QString module = QStringLiteral("clientDeviceMgr");
    if (tag == QLatin1String("beginAddClient"))
        return {SimReply(reply(QStringLiteral("update"), module, QStringLiteral("installMsg"),
                               QStringLiteral("Port instalacyjny jest otwarty przez 5 minut: uruchom instalację na nowym "
                                              "urządzeniu."),
                               0),
                         false)};
    if (tag == QLatin1String("histDev"))
        return history(module, command, false);
    const int cd_id = intAttr(command, "cd_id");
    if (tag == QLatin1String("setPin") || tag == QLatin1String("setAuthMode")) {
        // A client sets the PIN and the PIN mode of its own device only.
        if (cd_id != login.cd_id || device(cd_id).isNull())
            return {SimReply(reply(QStringLiteral("update"), module, QStringLiteral("pinUpdate"),
                                   QStringLiteral("Można zmienić tylko własne urządzenie"), 1), false)};
        if (tag == QLatin1String("setAuthMode")) {
            // The mode is written to the live device node, so it takes effect at that device's
            // next handshake; the current session stays open.
            device(cd_id).setAttribute(QStringLiteral("pin_auth_mode"), intAttr(command, "pinAuthMode"));
            return {SimReply(reply(QStringLiteral("update"), module, QStringLiteral("authModeUpdate"), QString(), 0), false)};
        }
        // The old PIN is asked for only when there is one, so the first PIN can be set without it.
        if (pins.contains(cd_id) && !matches(pins.value(cd_id), command.attribute(QStringLiteral("oldPin"))))
            return {SimReply(reply(QStringLiteral("update"), module, QStringLiteral("pinUpdate"),
                                   QStringLiteral("Błędny aktualny PIN"), 1), false)};
        pins.insert(cd_id, makeSecret(command.attribute(QStringLiteral("pin"))));
        return {SimReply(reply(QStringLiteral("update"), module, QStringLiteral("pinUpdate"),
                               QStringLiteral("PIN został zmieniony"), 0), false)};
    }
    QDomElement dev = device(cd_id);
    // An unknown device and an unknown command end in the same refusal, so past this point the tag
    // is either delDev or modDev and dev is a real node.
    if (dev.isNull() || (tag != QLatin1String("modDev") && tag != QLatin1String("delDev")))
        return {refusal(module, command, QStringLiteral("Nie ma takiego urządzenia"))};
    if (tag == QLatin1String("delDev")) {
        if (cd_id == login.cd_id)
            return {refusal(module, command, QStringLiteral("Nie można usunąć urządzenia, na którym jesteś zalogowany"))};
        devices.removeChild(dev);
        pins.remove(cd_id);
        QDomDocument doc = reply(QStringLiteral("update"), module, tag, QStringLiteral("Urządzenie zostało usunięte"), 0);
        doc.documentElement().firstChildElement().firstChildElement().setAttribute(QStringLiteral("cd_id"), cd_id);
        return {SimReply(doc)};
    }
    // The scale is held within the device's stored limits: with 50 and 150, a request for 200
    // gives 150, and a missing value, read as 0, gives 50. It is therefore set on its own below
    // and left out of the copied attributes.
    const int scale = qBound(intAttr(dev, "cd_scale_min"), intAttr(command, "cd_scale"), intAttr(dev, "cd_scale_max"));
    copyAttributes(command, dev, {QStringLiteral("cd_name"), QStringLiteral("cd_desc"), QStringLiteral("cd_active"),
                                  QStringLiteral("cd_valid_unlimited"), QStringLiteral("cd_valid_to"),
                                  QStringLiteral("pin_auth_mode")});
    dev.setAttribute(QStringLiteral("cd_scale"), scale);
    // An empty pin leaves the stored one as it is.
    if (!command.attribute(QStringLiteral("pin")).isEmpty())
        pins.insert(cd_id, makeSecret(command.attribute(QStringLiteral("pin"))));
    QDomDocument doc = reply(QStringLiteral("update"), module, tag, QStringLiteral("Zmiany zostały zapisane"), 0);
    QDomElement answer = doc.documentElement().firstChildElement().firstChildElement();
    const QDomNamedNodeMap attributes = dev.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        // Every stored attribute goes back except cd_last_login, which this request does not
        // change.
        if (attributes.item(i).nodeName() != QLatin1String("cd_last_login"))
            answer.setAttribute(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    }
    return {SimReply(doc)};
}

// Lists activities for one user or one device, as byUser says, in the order they were recorded.
// The answer reuses the tag of the request and goes to the asking panel alone.
QList<SimReply> SimAccessRules::history(const QString &module, const QDomElement &command, bool byUser) const
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm");
    const QDateTime from = QDateTime::fromString(command.attribute(QStringLiteral("la_from")), format);
    // The page gives whole minutes, so 59 seconds are added to take in the last one: with la_to at
    // 12:30, an activity at 12:30:45 is still listed.
    const QDateTime to = QDateTime::fromString(command.attribute(QStringLiteral("la_to")), format).addSecs(59);
    const int who = intAttr(command, byUser ? "us_id" : "cd_id");
    const int kind = intAttr(command, "la_activity");
    QDomElement list;
    QDomDocument doc = document(QStringLiteral("update"), module, &list, command.tagName());
    for (const Activity &a : activities) {
        // An id of -1 means everyone. A kind of 2 lists successful logins only, and 1 or less does
        // not filter.
        if (a.date < from || a.date > to || (who != -1 && who != (byUser ? a.us_id : a.cd_id))
            || (kind > allKinds && kind != a.usa_id))
            continue;
        QDomElement e = doc.createElement(QStringLiteral("r"));
        if (byUser)
            e.setAttribute(QStringLiteral("us_id"), a.us_id);
        e.setAttribute(QStringLiteral("cd_id"), a.cd_id);
        e.setAttribute(QStringLiteral("la_date"), a.date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        e.setAttribute(QStringLiteral("la_error"), a.la_error);
        e.setAttribute(QStringLiteral("actor_type"), a.actor_type);
        e.setAttribute(QStringLiteral("actor_id"), a.actor_id);
        e.setAttribute(QStringLiteral("actor_cmd"), a.actor_cmd);
        e.setAttribute(QStringLiteral("actor_value"), a.actor_value);
        list.appendChild(e);
    }
    return {SimReply(doc, false)};
}

// ---------------------------------------------------------------------------
// Records and secrets

QDomElement SimAccessRules::device(int cd_id) const
{
    for (QDomElement e = devices.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (intAttr(e, "cd_id") == cd_id)
            return e;
    }
    return QDomElement();
}

QDomElement SimAccessRules::account(int us_id) const
{
    for (QDomElement e = accounts.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (intAttr(e, "us_id") == us_id)
            return e;
    }
    return QDomElement();
}

// The comparison is exact, including upper and lower case, so Jan and jan are two different
// accounts both for logging in and for the check on taken names.
QDomElement SimAccessRules::accountByName(const QString &name) const
{
    for (QDomElement e = accounts.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("us_name")) == name)
            return e;
    }
    return QDomElement();
}

// The test for an empty hash makes a default Secret, as value() returns for an id with none
// stored, match nothing at all.
bool SimAccessRules::matches(const Secret &secret, const QString &value)
{
    return !secret.hash.isEmpty() && saltedHash(secret.salt, value) == secret.hash;
}

SimAccessRules::Secret SimAccessRules::makeSecret(const QString &value)
{
    // Each secret gets a fresh random salt, so the same PIN on two devices is stored as two
    // different hashes. Base 36 keeps the salt to digits and letters, 36 becoming 10, so it never
    // contains the colon that separates it from the value.
    const QString salt = QString::number(QRandomGenerator::global()->generate(), 36);
    return {salt, saltedHash(salt, value)};
}

/*
 * Holds the controller's user accounts in memory, lists them as rows and edits them through one
 * form. Account XML comes in as a full list through settingsUsersConfig or as single answers
 * through updateUsersInfo, is read into the structs of usersMap and drawn from there. Edits go the
 * other way: a row click puts the id into userForm, the form is filled, checkInput tests it and
 * formRequest turns it into XML. Both ways share allCdMap and allRightMap, the offered devices and
 * rights; the device map is rebuilt before accounts are read, while rights may arrive later and
 * are merged in. Own password changes and activity history are handled here too.
 */
#include "access/users-config.h"

#include "access/activity-history.h"
#include "access/client-device-mgr.h"
#include "access/record-list.h"
#include "core/helper.h"
#include "core/record-answer-wait.h"
#include "core/request.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/my-pin-frame.h"
#include "widgets/table-form.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>

#include <functional>

namespace {

const int msgTimeoutMs = 10000;
const int accountPage = 1;
const int historyPage = 2;
// delClicked and okDeleteUser both refuse to delete this account.
const int adminId = 1;
const int manageUsersRight = 107;
// Counts characters and applies to row texts alone; the summaries in the form are shown whole.
const int shortTextLength = 50;
// These kinds name the saves tracked in records. The same words appear as literals in formRequest
// and in the answer table of updateUsersInfo, so a change must be made in all of these places.
const QString editKind = QStringLiteral("modUser");
const QString addKind = QStringLiteral("addUser");

// Every id offered, with those listed (comma-separated) assigned.
QMap<int, int> assignedMap(QMap<int, int> all, const QString &ids)
{
    // Skipping empty parts matters for an empty text: a plain split would give one empty part,
    // toInt would make it 0, and key 0 set to 1 means everything is assigned. With {0:0, 1:0, 2:0}
    // and "2" the result is {0:0, 1:0, 2:1}. The map was passed by value, so the caller's offer
    // stays unassigned.
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        all.insert(id.toInt(), 1);
    return all;
}

// The ids that a map assigns, in ascending order.
QList<int> assigned(const QMap<int, int> &map)
{
    // QMap walks its keys in order, so two maps with the same assignments give equal lists, which
    // fillChoice relies on when it compares them. Key 0 is kept when set, so "all" survives the
    // way through text and back. {0:0, 3:1, 7:0, 9:1} gives 3 and 9.
    QList<int> ids;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() != 0)
            ids.append(it.key());
    }
    return ids;
}

// What a map assigns, by name, or the text for all of it; a row's text is
// cut short. The widget is marked as an error when nothing is assigned.
QString assignedText(const QMap<int, int> &map, const QString &all, const QString &none, int short_desc,
                     QWidget *widget, const std::function<QString(int)> &name)
{
    // Key 0 wins over single ids: {0:1, 3:1} yields just the text for all.
    QStringList names;
    if (map.value(0) != 0) {
        names << all;
    } else {
        for (int id : assigned(map))
            names << name(id);
    }
    QString text = names.join(QStringLiteral(", "));
    // A text of exactly 50 characters stays whole; cutting starts at 51.
    if (short_desc != 0 && text.size() > shortTextLength)
        text = Helper::cutText(text, shortTextLength, QStringLiteral(","));
    // The mark is set from the joined text, before the "none" wording takes its place, because the
    // returned string is no longer empty then.
    Helper::setStyleProperty(widget, QStringLiteral("error"), text.isEmpty());
    return text.isEmpty() ? none : text;
}

} // namespace

// clientDevices may be null, and each use in this class checks for it; the device offer then
// shrinks to key 0 alone.
UsersConfig::UsersConfig(QObject *parent, Ui::MainWindow *form, ClientDeviceMgr *clientDevices, ActorMgr *actorMgr)
    : RecordPage(parent, form), clientDevices(clientDevices), actorMgr(actorMgr)
{
    // No day before today is offered: the form's no date lies before it.
    ui->us_validToEdit->setDate(QDate::currentDate());
    ui->us_validToEdit->setMinimumDate(QDate::currentDate());
    setUpPage({ui->us_tab, ui->us_stackedWidget, ui->us_accountPage, ui->us_list, ui->us_add, ui->us_mod, ui->us_del,
               ui->us_history, {ui->us_list, ui->us_add, ui->us_mod, ui->us_history}, ui->us_saveUser,
               ui->us_cancelUser, ui->us_delUser,
               ui->us_accPageText, ui->us_descEdit, ui->us_validUnlimitedCheckbox, ui->us_validToEdit,
               ui->us_scrollArea, ui->us_histUserCombo, ui->us_histActivityCombo, ui->us_histFromLabel,
               ui->us_histFromEdit, ui->us_histToLabel, ui->us_histToEdit, ui->us_histSearch, ui->us_histClear,
               ui->us_histTable},
              {QStringLiteral("users"), QStringLiteral("histUser"), QStringLiteral("us_id"), historyPage},
              QStringLiteral("us_"), {editKind, addKind}, QStringLiteral("delUser"), listTitles(), {1, 2, 2, 2}, msgTimeoutMs);
    connect(ui->us_devicesModify, &QPushButton::clicked, this, &UsersConfig::showUserDevList);
    connect(ui->us_rightsModify, &QPushButton::clicked, this, &UsersConfig::showUserRightList);
    connect(ui->us_saveUser, &QPushButton::clicked, this, &UsersConfig::saveUserClicked);
    connect(ui->us_showPass, &QCheckBox::clicked, this, &UsersConfig::showPasswordChecked);
    connect(ui->us_savePass, &QPushButton::clicked, this, &UsersConfig::saveUserPassClicked);
    connect(ui->us_cancelPass, &QPushButton::clicked, this, &UsersConfig::clearUserPassForm);
    // Device and right choices live in userForm, not in an input widget, so showChoice calls
    // judgeForm itself after OK.
    connect(ui->us_nameEdit, &QLineEdit::textChanged, this, &UsersConfig::judgeForm);
    connect(ui->us_userActiveCheckbox, &QCheckBox::toggled, this, &UsersConfig::judgeForm);

    setHistTableHeader();
    // The casts give the braced list a single element type, which the range loop needs in order to
    // deduce it.
    for (QLineEdit *edit : {ui->us_passEdit, ui->us_pass2Edit, static_cast<QLineEdit *>(ui->us_oldPass),
                            static_cast<QLineEdit *>(ui->us_newPass), static_cast<QLineEdit *>(ui->us_newPass2)})
        edit->setEchoMode(QLineEdit::Password);
    // The summaries take the dark list look of the page, as its lists do.
    for (QPlainTextEdit *box : {ui->us_devicesText, ui->us_rightsText})
        Helper::setStyleProperty(box, QStringLiteral("listView1Style"), true);
    // The device offer must exist before the first display and before any form is reset, since
    // resetForm copies it.
    createAllCdMap();
    showRecords();
}

UsersConfig::~UsersConfig()
{
    // usersMap owns its structs; the row widgets they point to are left to the list.
    qDeleteAll(usersMap);
}

// ---------------------------------------------------------------------------
// Model

void UsersConfig::settingsUsersConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    // The controller resends the accounts at every connection: each reading
    // replaces the model, so a second one leaves one row per account.
    if (tag == QLatin1String("usersConfig") || tag == QLatin1String("usersUpdate"))
        xmlUsersConfig(node);
    else
        qWarning() << "UsersConfig::settingsUsersConfig unknown tagName:" << tag;
}

// The order counts: old accounts go first, then the device offer is rebuilt because readUserStruct
// copies it into each account, and the list is shown once the model is complete.
void UsersConfig::xmlUsersConfig(const QDomNode &node)
{
    deleteUsers();
    createAllCdMap();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        readRecord(e, "UsersConfig::xmlUsersConfig DISCARDED us_id:");
    showRecords();
    followTransfer();
}

// Overwrites every account field but leaves the widget pointers alone, so rereadRecord can run it
// on a struct whose row is already on screen.
void UsersConfig::readUserStruct(UserDataStruct *us, const QDomElement &e) const
{
    us->us_id = intAttr(e, "us_id");
    us->us_name = e.attribute(QStringLiteral("us_name"));
    us->us_desc = e.attribute(QStringLiteral("us_desc"));
    us->us_active = intAttr(e, "us_active");
    us->us_valid_to = e.attribute(QStringLiteral("us_valid_to"));
    us->us_valid_unlimited = intAttr(e, "us_valid_unlimited");
    // Starting from the offer drops earlier assignments and still lists the unassigned devices.
    // With an offer of {0:0, 4:0, 5:0} and one element for cd_id 5 the account gets {0:0, 4:0,
    // 5:1}. Rights below work the same way.
    us->devices = allCdMap;
    const QDomElement devices = e.firstChildElement(QStringLiteral("devices"));
    for (QDomElement d = devices.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
        us->devices.insert(intAttr(d, "cd_id"), 1);
    us->rights = allRightMap;
    const QDomElement rights = e.firstChildElement(QStringLiteral("rights"));
    for (QDomElement r = rights.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        us->rights.insert(intAttr(r, "ri_id"), 1);
}

// Emptying the map right after the deletes keeps later lookups from reaching freed structs.
void UsersConfig::deleteUsers()
{
    qDeleteAll(usersMap);
    usersMap.clear();
}

// The offers are emptied before listClicked, whose resetForm copies them into userForm; in the
// other order the form would keep the old rights.
void UsersConfig::clear()
{
    deleteUsers();
    allRightMap.clear();
    rightNames.clear();
    createAllCdMap();
    showRecords();
    listClicked();
}

void UsersConfig::updateUsersInfo(QDomNode node)
{
    dispatchReply<UsersConfig>(node,
                               {{"addUser", &UsersConfig::userAdded},
                                {"modUser", &UsersConfig::userModified},
                                {"delUser", &UsersConfig::userDeleted},
                                {"histUser", &UsersConfig::histSearchResult},
                                {"modUserPass", &UsersConfig::modUserPass}},
                               "UsersConfig::updateUsersInfo unknown node tag:");
}

// Returns the id of the account that was kept, or 0 when keepRecord turned it down. The id is
// copied out beforehand because the struct is handed over in that call and is not touched
// afterwards.
int UsersConfig::readRecord(const QDomElement &e, const char *discarded)
{
    auto *us = new UserDataStruct;
    readUserStruct(us, e);
    const int us_id = us->us_id;
    return keepRecord(&usersMap, us, us_id, discarded) ? us_id : 0;
}

// The account must already be in usersMap, as the looked-up pointer is used without a test.
// Filling the same struct keeps its row, which is then only given new texts.
void UsersConfig::rereadRecord(int us_id, const QDomElement &e)
{
    UserDataStruct *us = usersMap.value(us_id);
    readUserStruct(us, e);
    refreshRow(us);
}

// take removes the entry before the delete, so the map holds no freed pointer; an unknown id
// yields null, and deleting null does nothing.
void UsersConfig::deleteRecord(int us_id)
{
    delete usersMap.take(us_id);
}

void UsersConfig::userAdded(const QDomElement &e)
{
    if (addRefused(e, &records, addKind))
        return;
    // The controller keeps one account per name: the name this page's add
    // sent tells its own answer.
    const QVariantList key{e.attribute(QStringLiteral("us_name"))};
    const RecordState::Answer answer = records.confirmed(addKind, key, valuesOf(e));
    const RecordState::FormStep step = records.follow(addKind, key, answer, formValues());
    // A form typed on since the add becomes the new account's edit only
    // while it still names that account: another name stays an add.
    if (recordAdded(e, "us_id", "UsersConfig::userAdded DISCARDED us_id:", answer, step) && answer.own
        && step != RecordState::FormStep::Saved && records.isShowing(addKind, {ui->us_nameEdit->text()}))
        editAdded(intAttr(e, "us_id"));
}

void UsersConfig::editAdded(int us_id)
{
    const UserDataStruct *us = usersMap.value(us_id);
    // Without an entry in the model the form simply stays an add.
    if (!us)
        return;
    // The user typed on after adding, under the same name: the form goes on
    // as the new account's, as typed, so that its next save changes it.
    userForm.us_id = us_id;
    // From here on saveUserClicked and formRequest treat the form as an edit: the next save sends
    // modUser with the new id instead of a second addUser.
    userForm.addMode = 0;
    userForm.us_name = us->us_name;
    ui->us_saveUser->setText(tr("Zapisz zmiany"));
    ui->us_nameEdit->setEnabled(false);
    ui->us_delUser->setEnabled(true);
    markButton(ui->us_mod);
    // Opened on the account as the controller holds it: what was typed
    // since is the user's change.
    closeForm();
    records.showing(editKind, {us_id}, heldValues(us_id));
    judgeForm();
}

void UsersConfig::userModified(const QDomElement &e)
{
    recordModified(e, "us_id", "UsersConfig::userModified there is no us_id:");
}

void UsersConfig::userDeleted(const QDomElement &e)
{
    recordDeleted(e, "us_id", "UsersConfig::userDeleted there is no us_id:");
}

void UsersConfig::xmlUsersAllRights(QDomNode node)
{
    // No key 0 is added here, unlike in createAllCdMap. assignedText reads it with value(), which
    // gives 0 for a missing key, so the absence means "not all".
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int ri_id = intAttr(e, "ri_id");
        rightNames.insert(ri_id, e.attribute(QStringLiteral("text")));
        allRightMap.insert(ri_id, 0);
    }
    // The accounts came with the transfer, the rights' names come with the
    // login: the accounts offer every right now and their rows name them.
    for (UserDataStruct *us : qAsConst(usersMap)) {
        // Only missing rights are added, because inserting an existing key would overwrite its 1.
        // An account with {2:1} and an offer of 2 and 3 ends up with {2:1, 3:0}.
        for (auto it = allRightMap.cbegin(); it != allRightMap.cend(); ++it) {
            if (!us->rights.contains(it.key()))
                us->rights.insert(it.key(), 0);
        }
        // A row drawn before the names arrived had nothing to call its rights by, so its texts are
        // made again.
        refreshRow(us);
    }
}

// Key 0, which stands for all devices, is inserted last and so starts at 0 whatever the device map
// holds. Without clientDevices the offer is just {0:0}.
void UsersConfig::createAllCdMap()
{
    allCdMap = clientDevices ? clientDevices->getDevCdIdMap() : QMap<int, int>();
    allCdMap.insert(0, 0);
}

// The offer, every account and the form being edited are brought in line together, so that the
// popup, the summaries and the next save work on the same set of devices.
void UsersConfig::devicesUpdated()
{
    devicesCheckMap(&allCdMap);
    for (UserDataStruct *us : qAsConst(usersMap))
        devicesCheckMap(&us->devices);
    devicesCheckMap(&userForm.cdMap);
}

// Adds devices that are new as unassigned, keeps the values of those still known and drops the
// rest. With devices 4 and 6 known, {0:0, 4:1, 5:1} becomes {0:0, 4:1, 6:0}. Without clientDevices
// the map is left as it is.
void UsersConfig::devicesCheckMap(QMap<int, int> *dmap) const
{
    if (!clientDevices)
        return;
    const QMap<int, int> known = clientDevices->getDevCdIdMap();
    for (int cd_id : known.keys()) {
        if (!dmap->contains(cd_id))
            dmap->insert(cd_id, 0);
    }
    // erase already returns the next position, so the iterator advances only when nothing was
    // removed. Key 0 is no device and must survive the isCd test.
    for (auto it = dmap->begin(); it != dmap->end();) {
        if (it.key() != 0 && !clientDevices->isCd(it.key()))
            it = dmap->erase(it);
        else
            ++it;
    }
}

bool UsersConfig::hasRecord(int us_id) const
{
    return usersMap.contains(us_id);
}

// Compares names exactly, upper and lower case included. 0 means no account has the name, which
// checkInput takes as free.
int UsersConfig::getUserByName(const QString &us_name) const
{
    for (const UserDataStruct *us : usersMap) {
        if (us->us_name == us_name)
            return us->us_id;
    }
    return 0;
}

QString UsersConfig::getUserById(int us_id) const
{
    // History rows may carry id 0, which belongs to no account in the list. An id that is not in
    // usersMap, such as that of an account deleted since, still gives a readable text with its
    // number.
    if (us_id == 0)
        return tr("System");
    if (const UserDataStruct *us = usersMap.value(us_id))
        return us->us_name;
    return tr("Brak użytkownika o id:%1").arg(us_id);
}

// ---------------------------------------------------------------------------
// Texts of the list and the form

QString UsersConfig::getUserActiveString(const UserDataStruct *us, QWidget *widget) const
{
    return validityText(us->us_active, us->us_valid_unlimited, us->us_valid_to,
                        {tr("Konto oznaczone jako nieaktywne"), tr("Konto po terminie ważności"),
                         tr("Bliski termin ważności konta"), tr("Ważne bezterminowo"), QString(), false},
                        widget);
}

QString UsersConfig::getDevicesStrList(const QMap<int, int> &map, int short_desc, QWidget *widget) const
{
    // short_desc is 1 for a list row and 0 for the form's summary. Without clientDevices a device
    // is named by its number.
    return assignedText(map, tr("Wszystkie urządzenia"), tr("Brak przypisanych urządzeń"), short_desc, widget,
                        [this](int cd_id) {
                            return clientDevices ? clientDevices->getCdName(cd_id) : QString::number(cd_id);
                        });
}

QString UsersConfig::getRightsStrList(const QMap<int, int> &map, int short_desc, QWidget *widget) const
{
    return assignedText(map, tr("Wszystkie uprawnienia"), tr("Brak przypisanych praw"), short_desc, widget,
                        [this](int ri_id) { return rightNames.value(ri_id); });
}

// ---------------------------------------------------------------------------
// The list

QStringList UsersConfig::listTitles()
{
    // The order must match the labels that addUserToLayout picks by position: name, rights,
    // devices, validity.
    return {tr("Użytkownik"), tr("Uprawnienia konta"), tr("Przypisane urządzenia"), tr("Konto aktywne")};
}

void UsersConfig::retranslate()
{
    relist(listTitles());
}

void UsersConfig::createList()
{
    // The row widgets go with the old list, so each account is added again at once and gets fresh
    // widget pointers in its struct.
    list->rebuild();
    for (UserDataStruct *us : qAsConst(usersMap))
        addUserToLayout(us);
}

void UsersConfig::addRow(int us_id)
{
    addUserToLayout(usersMap.value(us_id));
}

void UsersConfig::addUserToLayout(UserDataStruct *us)
{
    QList<QLabel *> labels;
    // The validity wraps too: its column no longer grows with its text.
    us->frame = list->addRow(us->us_id, &labels, 4);
    // Four columns were asked for above, so positions 0 to 3 exist. All labels must be set before
    // refreshRow, which tests only the frame.
    us->nameLabel = labels.at(0);
    us->rightsLabel = labels.at(1);
    us->devicesLabel = labels.at(2);
    us->activeLabel = labels.at(3);
    connect(us->frame, &MyPinFrame::clicked, this, &UsersConfig::userFrameClicked);
    refreshRow(us);
}

void UsersConfig::refreshRow(UserDataStruct *us)
{
    // An account can be read or changed before it has a row. Nothing is lost by returning, as
    // addUserToLayout calls this again once the labels exist.
    if (!us->frame)
        return;
    us->nameLabel->setText(us->us_name);
    us->rightsLabel->setText(getRightsStrList(us->rights, 1, us->rightsLabel));
    us->devicesLabel->setText(getDevicesStrList(us->devices, 1, us->devicesLabel));
    us->activeLabel->setText(getUserActiveString(us, us->activeLabel));
}

// ---------------------------------------------------------------------------
// Navigation and the account form

void UsersConfig::enterPage()
{
    // For a user without this right the page is neither reset nor switched to the list.
    if (Singleton::getInstance()->userRights.contains(manageUsersRight))
        listClicked();
}

void UsersConfig::listClicked()
{
    // This also forgets the chosen account, as userForm.us_id returns to 0; a row has to be
    // clicked again before changing or deleting.
    resetForm();
    showList();
    // A password typed and left stays nowhere.
    clearSecrets();
}

void UsersConfig::addClicked()
{
    // Must come before clearAddForm, which reads the starting devices and rights from userForm.
    resetForm();
    clearAddForm();
    ui->us_mod->setEnabled(false);
    ui->us_del->setEnabled(false);
    ui->us_nameEdit->setEnabled(true);
    ui->us_delUser->setEnabled(false);
    showPage(accountPage, ui->us_add);
}

void UsersConfig::modClicked()
{
    if (recordGone(userForm.us_id))
        return;
    openForm(userForm.us_id);
    ui->us_mod->setEnabled(false);
    ui->us_add->setEnabled(false);
    ui->us_del->setEnabled(false);
    // An existing account keeps its name: the field is locked here and opened again by addClicked.
    ui->us_nameEdit->setEnabled(false);
    ui->us_delUser->setEnabled(true);
    showPage(accountPage, ui->us_mod);
}

void UsersConfig::userFrameClicked(int us_id)
{
    qDebug() << "UsersConfig::userFrameClicked us_id:" << us_id;
    // Only the id is remembered; modClicked and delClicked act on it later.
    userForm.us_id = us_id;
    clearMessage();
    chooseRow(us_id);
}

void UsersConfig::showSaved(int us_id)
{
    // The choices of an open popup were made on the account as it was.
    if (tableForm)
        tableForm->cancelButtonClicked();
    // As when the account is opened for modifying: the passwords typed for
    // the account before are dropped with the rest of the edit.
    if (ui->us_stackedWidget->currentWidget() == ui->us_accountPage)
        openForm(us_id);
}

// Uses the same keys and text forms as the form's fields, with flags as digits and assignments as
// id lists in ascending order, so that held and typed values can be compared. The account must
// exist, because the pointer is not tested.
QVariantMap UsersConfig::heldValues(int us_id) const
{
    const UserDataStruct *us = usersMap.value(us_id);
    return {{QStringLiteral("us_name"), us->us_name}, {QStringLiteral("us_desc"), us->us_desc},
            {QStringLiteral("us_active"), QString::number(us->us_active)},
            {QStringLiteral("us_valid_unlimited"), QString::number(us->us_valid_unlimited)},
            {QStringLiteral("us_valid_to"), us->us_valid_to},
            {QStringLiteral("devices"), idText(assigned(us->devices))},
            {QStringLiteral("rights"), idText(assigned(us->rights))}};
}

// Devices and rights have no widget that holds their value, so each gets a reader and a writer.
// The writer rebuilds the map in userForm from the current offer and the id text, and only then
// redraws the summary, which is made from that map.
void UsersConfig::declareFields()
{
    form.addLine(QStringLiteral("us_name"), ui->us_nameEdit);
    declareFlag(QStringLiteral("us_active"), ui->us_userActiveCheckbox);
    form.add(
        QStringLiteral("devices"), [this] { return QVariant(idText(assigned(userForm.cdMap))); },
        [this](const QVariant &value) {
            fillChoice(&userForm.cdMap, assignedMap(allCdMap, value.toString()), devicesChoice);
            ui->us_devicesText->setPlainText(getDevicesStrList(userForm.cdMap, 0, ui->us_devicesText));
        });
    form.add(
        QStringLiteral("rights"), [this] { return QVariant(idText(assigned(userForm.rightMap))); },
        [this](const QVariant &value) {
            fillChoice(&userForm.rightMap, assignedMap(allRightMap, value.toString()), rightsChoice);
            ui->us_rightsText->setPlainText(getRightsStrList(userForm.rightMap, 0, ui->us_rightsText));
        });
}

// Only assigned ids are compared: going from {4:1} to {4:1, 6:0} leaves the popup open, while
// {4:0, 6:1} closes it. A change of rights does not touch an open device popup. The popup is
// cancelled before the map is replaced.
void UsersConfig::fillChoice(QMap<int, int> *map, const QMap<int, int> &now, int type)
{
    // The choices of an open popup were made on the list as it was: it goes
    // when the list changes under it, and stays otherwise.
    if (tableForm && choiceType == type && assigned(now) != assigned(*map))
        tableForm->cancelButtonClicked();
    *map = now;
}

// The account must be in usersMap. Its stored name is kept in userForm so that checkInput can tell
// a changed name from the account's own.
void UsersConfig::showRecord(int us_id)
{
    userForm.us_id = us_id;
    userForm.addMode = 0;
    userForm.us_name = usersMap.value(us_id)->us_name;
    ui->us_saveUser->setText(tr("Zapisz zmiany"));
}

QString UsersConfig::goneText() const
{
    return tr("Tego konta już nie ma");
}

void UsersConfig::dropTyping()
{
    resetForm();
    clearUserPassForm();
}

void UsersConfig::resetForm()
{
    // The values follow the member order of UserFormDataStruct: no account, add mode, no name, and
    // the current offers as starting choices.
    userForm = {0, 1, QString(), allCdMap, allRightMap};
    ui->us_saveUser->setText(tr("Dodaj konto"));
    ui->us_devicesText->clear();
    ui->us_rightsText->clear();
    clearMessage();
    closeForm();
}

void UsersConfig::clearAddForm()
{
    // Defaults for a new account: active, without time limit, and an end date 90 days ahead, so on
    // 1 March the date field gets 30 May. Devices and rights are filled from what resetForm put
    // into userForm.
    clearSecrets();
    form.fill({{QStringLiteral("us_name"), QString()},
               {QStringLiteral("us_desc"), QString()},
               {QStringLiteral("us_active"), QStringLiteral("1")},
               {QStringLiteral("us_valid_unlimited"), QStringLiteral("1")},
               {QStringLiteral("us_valid_to"), QDate::currentDate().addDays(90).toString(QStringLiteral("yyyy-MM-dd"))},
               {QStringLiteral("devices"), idText(assigned(userForm.cdMap))},
               {QStringLiteral("rights"), idText(assigned(userForm.rightMap))}});
}

// The choice popup writes the edited map only when the user presses OK.
void UsersConfig::showChoice(QMap<int, int> *map, const QMap<int, QString> &names, int type)
{
    tableForm = new TableForm(this, ui->stackedWidget);
    // Tells fillChoice which of the two maps the open popup works on.
    choiceType = type;
    const bool devices = type == devicesChoice;
    // The flag is captured by value because the connection outlives this call.
    connect(tableForm, QOverload<>::of(&TableForm::okClicked), this, [this, devices] {
        if (devices) {
            qDebug() << "UsersConfig::devListModified cdMap:" << userForm.cdMap;
            ui->us_devicesText->setPlainText(getDevicesStrList(userForm.cdMap, 0, ui->us_devicesText));
        } else {
            qDebug() << "UsersConfig::rightListModified rightMap:" << userForm.rightMap;
            ui->us_rightsText->setPlainText(getRightsStrList(userForm.rightMap, 0, ui->us_rightsText));
        }
        judgeForm();
    });
    // The choice table takes the dark table look of the page's tables.
    Helper::setStyleProperty(tableForm->table(), QStringLiteral("tableView1Style"), true);
    tableForm->calcPosition(ui->stackedWidget, ui->menuGraphicsView->viewport()->width());
    tableForm->setContent(map, names, type, 0);
    tableForm->start(true);
}

void UsersConfig::showUserDevList()
{
    showChoice(&userForm.cdMap, clientDevices ? clientDevices->getDevNameMap() : QMap<int, QString>(), devicesChoice);
}

void UsersConfig::showUserRightList()
{
    showChoice(&userForm.rightMap, rightNames, rightsChoice);
}

// Reports the first fault found and returns true only when there is none. Adding needs a free name
// and a password typed twice alike; in an edit both password fields may stay empty, but filling
// just one of them is refused.
bool UsersConfig::checkInput(bool addMode)
{
    const QString name = ui->us_nameEdit->text();
    const QString pass = ui->us_passEdit->text();
    const QString pass2 = ui->us_pass2Edit->text();
    QString fault;
    if (addMode) {
        if (name.isEmpty())
            fault = tr("Podaj nazwę użytkownika");
        else if (getUserByName(name) != 0)
            fault = tr("Podana nazwa użytkownika jest już zajęta");
        else if (pass.isEmpty() || pass != pass2)
            fault = tr("Puste pole hasła, lub hasła do konta są niezgodne");
    } else {
        // The name is taken only if a different account holds it; the account's own unchanged name
        // passes.
        const int owner = getUserByName(name);
        if (name != userForm.us_name && owner != 0 && owner != userForm.us_id)
            fault = tr("Podana nazwa użytkownika jest juz zajęta");
        else if ((!pass.isEmpty() || !pass2.isEmpty()) && pass != pass2)
            fault = tr("Podane hasła różnią się");
    }
    if (fault.isEmpty()) {
        // Rights 1 to 99 count as views. Right 107 alone is refused, while 5 together with 107
        // passes.
        bool viewRight = false;
        for (int ri_id : assigned(userForm.rightMap))
            viewRight = viewRight || (ri_id >= 1 && ri_id <= 99);
        if (!viewRight)
            fault = tr("Użytkownik nie ma prawa do żadnego z widoków. Nadaj użytkownikowi prawo do przynajmniej "
                       "jednego widoku");
    }
    if (fault.isEmpty())
        return true;
    showMessage(fault);
    return false;
}

void UsersConfig::saveUserClicked()
{
    const bool adding = userForm.addMode == 1;
    // recordGone is asked only in an edit, since userForm.us_id is 0 while adding.
    if ((!adding && recordGone(userForm.us_id)) || !checkInput(adding))
        return;
    if (!adding) {
        sendForm(editKind, {userForm.us_id});
        return;
    }
    // A new account has no id yet, so its add is tracked by name, whereas an edit is tracked by
    // us_id.
    const QVariantList key{ui->us_nameEdit->text()};
    // The same account tapped again while its add waits: the controller
    // would only refuse the second one, its name taken by the first.
    if (records.holds(addKind, key)) {
        showMessage(tr("Poczekaj, aż sterownik potwierdzi dodanie konta"));
        return;
    }
    // An earlier add of this name was refused without a word, or left
    // unanswered past the hold: this one takes its place.
    records.ended(addKind, key);
    sendForm(addKind, key);
}

// Only the plain fields come from the values passed in. The password is read from its widget and
// the mode, id and assignments from userForm, so the form must still show the account being saved
// when this runs.
Request UsersConfig::formRequest(const QVariantMap &values) const
{
    auto value = [&values](const char *name) { return values.value(QLatin1String(name)).toString(); };
    const bool adding = userForm.addMode == 1;
    Request request(QStringLiteral("users"), adding ? QStringLiteral("addUser") : QStringLiteral("modUser"));
    request.setAttribute(QStringLiteral("us_id"), adding ? 0 : userForm.us_id)
        .setAttribute(QStringLiteral("us_name"), value("us_name"))
        .setAttribute(QStringLiteral("us_pass"), ui->us_passEdit->text())
        .setAttribute(QStringLiteral("us_desc"), value("us_desc"))
        .setAttribute(QStringLiteral("us_active"), value("us_active"))
        .setAttribute(QStringLiteral("us_valid_unlimited"), value("us_valid_unlimited"))
        .setAttribute(QStringLiteral("us_valid_to"), value("us_valid_to"));
    QDomElement devices = request.appendElement(QStringLiteral("devices"));
    // Just the assigned ids are sent, including 0 when "all" is set; readUserStruct reads the same
    // layout, where a device without an element is unassigned.
    for (int cd_id : assigned(userForm.cdMap))
        request.appendElement(devices, QStringLiteral("d")).setAttribute(QStringLiteral("cd_id"), cd_id);
    QDomElement rights = request.appendElement(QStringLiteral("rights"));
    for (int ri_id : assigned(userForm.rightMap))
        request.appendElement(rights, QStringLiteral("ri")).setAttribute(QStringLiteral("ri_id"), ri_id);
    return request;
}

QList<QStringList> UsersConfig::fieldGroups() const
{
    // An account's rights make sense only with the devices it logs in on.
    return {{QStringLiteral("devices"), QStringLiteral("rights")}};
}

QList<QLineEdit *> UsersConfig::secretEdits() const
{
    return {ui->us_passEdit, ui->us_pass2Edit};
}

void UsersConfig::delClicked()
{
    if (userForm.us_id == adminId) {
        Helper::showInfoPage(tr("Konta administratora nie można usunąć"), ui, 1);
        return;
    }
    if (recordGone(userForm.us_id) || deleteWaits(userForm.us_id))
        return;
    askPage = new AskPage1();
    askPage->setTitle(tr("Kasowanie konta uzytkownika"), tr("Kasowanie konta uzytkownika"));
    askPage->setContent(tr("Czy usunąć konto użytkownika?"), usersMap.value(userForm.us_id)->us_name);
    connect(askPage, QOverload<>::of(&AskPage1::okClicked), this, &UsersConfig::okDeleteUser);
    const QWidget *central = ui->centralWidget;
    // Centres the question: in a 1000 pixel wide area a 400 pixel wide page starts at 500 - 200 =
    // 300.
    askPage->move(central->width() / 2 - askPage->width() / 2, central->height() / 2 - askPage->height() / 2);
    askPage->show();
}

void UsersConfig::okDeleteUser()
{
    // The id is taken from userForm when OK is pressed, so the administrator test of delClicked is
    // repeated for the account chosen by then.
    if (userForm.us_id == adminId)
        return;
    Request request(QStringLiteral("users"), QStringLiteral("delUser"));
    request.setAttribute(QStringLiteral("us_id"), userForm.us_id);
    sendDelete(request, userForm.us_id);
}

// ---------------------------------------------------------------------------
// Own password

void UsersConfig::showPasswordChecked(bool checked)
{
    showPlainly({ui->us_oldPass, ui->us_newPass, ui->us_newPass2}, checked);
}

void UsersConfig::clearUserPassForm()
{
    ui->us_oldPass->clear();
    ui->us_newPass->clear();
    ui->us_newPass2->clear();
}

// Mismatch is tested before length, and both tests end without sending, leaving the typed text in
// place. With a minimum of 8, seven characters are refused and eight pass. The old password is not
// judged here but sent along.
void UsersConfig::saveUserPassClicked()
{
    Singleton *s = Singleton::getInstance();
    const QString pass = ui->us_newPass->text();
    if (pass != ui->us_newPass2->text()) {
        Helper::showInfoPage(tr("Podane nowe hasła różnią się"), ui, 1);
        return;
    }
    if (pass.size() < s->minPassLength) {
        Helper::showInfoPage(tr("Nowe hasło zbyt krótkie, minimalna ilość znaków: %1").arg(s->minPassLength), ui, 1);
        return;
    }
    Request request(QStringLiteral("users"), QStringLiteral("modUserPass"));
    request.setAttribute(QStringLiteral("us_name"), s->userName)
        .setAttribute(QStringLiteral("old_us_pass"), ui->us_oldPass->text())
        .setAttribute(QStringLiteral("new_us_pass"), pass);
    // The request is noted before it is sent, so an answer finds it waiting. Only a digest of the
    // three fields goes with the note, not the typed text.
    answerWait->sent(QStringLiteral("modUserPass"), {}, {}, passDigest());
    emit sendToServer(request.document());
}

// Covers all three fields in a fixed order, so a change in any of them since sending makes the
// comparison in modUserPass fail.
QByteArray UsersConfig::passDigest() const
{
    return RecordState::digest({ui->us_oldPass->text(), ui->us_newPass->text(), ui->us_newPass2->text()});
}

// The empty key is the one saveUserPassClicked notes its request under, since a password change
// names no record id.
void UsersConfig::modUserPass(const QDomElement &e)
{
    // Another user's password change leaves what this user types alone.
    const RecordState::Answer answer = records.confirmed(e.tagName(), {});
    if (!answer.own)
        return;
    // However late, the user learns what became of the password asked for;
    // one typed anew since stays for the next save.
    const int error = intAttr(e, "error");
    Helper::showInfoPage(e.attribute(QStringLiteral("msg")), ui, error);
    // After an error the typed passwords stay, so the user can correct them and save again.
    if (error == 0 && answer.madeFrom.toByteArray() == passDigest())
        clearUserPassForm();
}

// ---------------------------------------------------------------------------
// Activity history

void UsersConfig::setHistTableHeader()
{
    // The order must match the cells that histSearchResult builds for each row.
    setHistoryHeader({tr("Data i godzina"), tr("Użytkownik"), tr("Urządzenie"), tr("Komenda")});
}

void UsersConfig::loadHistoryFilter()
{
    QMap<int, QString> names;
    for (const UserDataStruct *us : qAsConst(usersMap))
        names.insert(us->us_id, us->us_name);
    loadWhoFilter(tr("Wszyscy użytkownicy"), tr("System"), names);
}

void UsersConfig::histSearchResult(const QDomElement &e)
{
    // The two lists run in parallel: each result adds one entry to both, so failed.at(i) belongs
    // to rows.at(i).
    QList<QStringList> rows;
    QList<bool> failed;
    for (QDomElement r = e.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        // User and device are looked up by id among the present records, so an old entry shows an
        // account under its current name. Without clientDevices the device cell stays empty.
        const QString command = ActivityHistory::commandText(actorMgr, r);
        rows.append({r.attribute(QStringLiteral("la_date")), getUserById(intAttr(r, "us_id")),
                     clientDevices ? clientDevices->getDevById(intAttr(r, "cd_id")) : QString(), command});
        failed.append(intAttr(r, "la_error") != 0);
    }
    showHistory(rows, failed);
}

TableForm *UsersConfig::choicePopup() const
{
    // Null until showChoice has made a popup; fillChoice and showSaved test the pointer before
    // using it.
    return tableForm.data();
}

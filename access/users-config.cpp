#include "access/users-config.h"

#include "access/activity-history.h"
#include "access/client-device-mgr.h"
#include "access/record-list.h"
#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/date-edits.h"
#include "widgets/my-pin-frame.h"
#include "widgets/row-height-delegate.h"
#include "widgets/table-form.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimer>

namespace {

const int msgTimeoutMs = 10000;
const int listPage = 0;
const int accountPage = 1;
const int historyPage = 2;
const int passPage = 3;
const int allUsers = -1;
const int adminId = 1;
const int manageUsersRight = 107;
const int shortTextLength = 50;

int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toInt();
}

// The ids that a map assigns, in ascending order.
QList<int> assigned(const QMap<int, int> &map)
{
    QList<int> ids;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() != 0)
            ids.append(it.key());
    }
    return ids;
}

} // namespace

UsersConfig::UsersConfig(QObject *parent, Ui::MainWindow *form, ClientDeviceMgr *clientDevices, ActorMgr *actorMgr)
    : QObject(parent), ui(form), clientDevices(clientDevices), actorMgr(actorMgr), msgTimer(new QTimer(this))
{
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, &UsersConfig::tabIdxChanged);
    connect(ui->us_list, &QPushButton::clicked, this, &UsersConfig::listClicked);
    connect(ui->us_add, &QPushButton::clicked, this, &UsersConfig::addClicked);
    connect(ui->us_mod, &QPushButton::clicked, this, &UsersConfig::modClicked);
    connect(ui->us_del, &QPushButton::clicked, this, &UsersConfig::delClicked);
    connect(ui->us_history, &QPushButton::clicked, this, &UsersConfig::historyClicked);
    connect(ui->us_validUnlimitedCheckbox, &QCheckBox::clicked, this, &UsersConfig::validUnlimitedChecked);
    connect(ui->us_devicesModify, &QPushButton::clicked, this, &UsersConfig::showUserDevList);
    connect(ui->us_rightsModify, &QPushButton::clicked, this, &UsersConfig::showUserRightList);
    connect(ui->us_saveUser, &QPushButton::clicked, this, &UsersConfig::saveUserClicked);
    connect(ui->us_cancelUser, &QPushButton::clicked, this, &UsersConfig::listClicked);
    connect(ui->us_delUser, &QPushButton::clicked, this, &UsersConfig::delClicked);
    connect(ui->us_showPass, &QCheckBox::clicked, this, &UsersConfig::showPasswordChecked);
    connect(ui->us_savePass, &QPushButton::clicked, this, &UsersConfig::saveUserPassClicked);
    connect(ui->us_cancelPass, &QPushButton::clicked, this, &UsersConfig::clearUserPassForm);
    connect(ui->us_histSearch, &QPushButton::clicked, this, &UsersConfig::histSearchClicked);
    connect(ui->us_histClear, &QPushButton::clicked, this, &UsersConfig::histClearClicked);
    connect(msgTimer, &QTimer::timeout, ui->us_accPageText, &QLabel::clear);

    setHistTableHeader();
    setStyles();
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(ui->us_validToEdit), ui->us_histFromEdit, ui->us_histToEdit})
        DateEdits::useConfiguredLocale(edit);
    ui->us_validToEdit->setDate(QDate::currentDate());
    ui->us_validToEdit->setMinimumDate(QDate::currentDate());
    ActivityHistory::setLastMonth(ui->us_histFromEdit, ui->us_histToEdit);
    // The range's captions wrap with their dates on a narrow screen.
    ui->us_histFromLabel->setBuddy(ui->us_histFromEdit);
    ui->us_histToLabel->setBuddy(ui->us_histToEdit);
    msgTimer->setSingleShot(true);
    msgTimer->setInterval(msgTimeoutMs);
    ui->us_histUserCombo->setItemDelegate(new RowHeightDelegate(ui->us_histUserCombo));
    ui->us_histActivityCombo->setItemDelegate(new RowHeightDelegate(ui->us_histActivityCombo));
    for (QLineEdit *edit : {ui->us_passEdit, ui->us_pass2Edit, static_cast<QLineEdit *>(ui->us_oldPass),
                            static_cast<QLineEdit *>(ui->us_newPass), static_cast<QLineEdit *>(ui->us_newPass2)})
        edit->setEchoMode(QLineEdit::Password);
    ui->us_accPageText->setTextFormat(Qt::PlainText);
    // The text boxes take the dark list look of the page, as its lists do.
    for (QWidget *box : {static_cast<QWidget *>(ui->us_devicesText), static_cast<QWidget *>(ui->us_rightsText),
                         static_cast<QWidget *>(ui->us_descEdit)})
        Helper::setStyleProperty(box, QStringLiteral("listView1Style"), true);
    createAllCdMap();
    createUsersList();
    loadHistUserCombo();
}

UsersConfig::~UsersConfig()
{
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

void UsersConfig::xmlUsersConfig(const QDomNode &node)
{
    clearList();
    deleteUsers();
    createAllCdMap();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto *us = new UserDataStruct;
        readUserStruct(us, e);
        if (us->us_id <= 0) {
            qWarning() << "UsersConfig::xmlUsersConfig DISCARDED us_id:" << us->us_id;
            delete us;
            continue;
        }
        delete usersMap.value(us->us_id);
        usersMap.insert(us->us_id, us);
    }
    createUsersList();
    loadHistUserCombo();
}

void UsersConfig::readUserStruct(UserDataStruct *us, const QDomElement &e) const
{
    us->us_id = intAttr(e, "us_id");
    us->us_name = e.attribute(QStringLiteral("us_name"));
    us->us_desc = e.attribute(QStringLiteral("us_desc"));
    us->us_active = intAttr(e, "us_active");
    us->us_valid_to = e.attribute(QStringLiteral("us_valid_to"));
    us->us_valid_unlimited = intAttr(e, "us_valid_unlimited");
    us->devices = allCdMap;
    const QDomElement devices = e.firstChildElement(QStringLiteral("devices"));
    for (QDomElement d = devices.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
        us->devices.insert(intAttr(d, "cd_id"), 1);
    us->rights = allRightMap;
    const QDomElement rights = e.firstChildElement(QStringLiteral("rights"));
    for (QDomElement r = rights.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        us->rights.insert(intAttr(r, "ri_id"), 1);
}

void UsersConfig::deleteUsers()
{
    qDeleteAll(usersMap);
    usersMap.clear();
}

void UsersConfig::clear()
{
    clearList();
    deleteUsers();
    allRightMap.clear();
    rightNames.clear();
    createAllCdMap();
    createUsersList();
    loadHistUserCombo();
    listClicked();
}

void UsersConfig::updateUsersInfo(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("addUser"))
        userAdded(e);
    else if (tag == QLatin1String("modUser"))
        userModified(e);
    else if (tag == QLatin1String("delUser"))
        userDeleted(e);
    else if (tag == QLatin1String("histUser"))
        histSearchResult(e);
    else if (tag == QLatin1String("modUserPass"))
        modUserPass(e);
    else
        qWarning() << "UsersConfig::updateUsersInfo unknown node tag:" << tag;
}

bool UsersConfig::takeReply(const QDomElement &e)
{
    setAccountPageText(e.attribute(QStringLiteral("msg")));
    return intAttr(e, "error") == 0;
}

void UsersConfig::userAdded(const QDomElement &e)
{
    if (!takeReply(e))
        return;
    auto *us = new UserDataStruct;
    readUserStruct(us, e);
    if (us->us_id <= 0) {
        qWarning() << "UsersConfig::userAdded DISCARDED us_id:" << us->us_id;
        delete us;
        return;
    }
    if (usersMap.contains(us->us_id)) {
        // An account announced twice keeps one row.
        clearList();
        delete usersMap.take(us->us_id);
        usersMap.insert(us->us_id, us);
        createUsersList();
    } else {
        addUserToLayout(us);
        usersMap.insert(us->us_id, us);
    }
    loadHistUserCombo();
    listClicked();
}

void UsersConfig::userModified(const QDomElement &e)
{
    const int us_id = intAttr(e, "us_id");
    UserDataStruct *us = usersMap.value(us_id);
    if (!us) {
        qCritical() << "UsersConfig::userModified there is no us_id:" << us_id;
        return;
    }
    if (!takeReply(e))
        return;
    readUserStruct(us, e);
    refreshRow(us);
    loadHistUserCombo();
    listClicked();
}

void UsersConfig::userDeleted(const QDomElement &e)
{
    const int us_id = intAttr(e, "us_id");
    if (!usersMap.contains(us_id)) {
        qCritical() << "UsersConfig::userDeleted there is no us_id:" << us_id;
        return;
    }
    if (!takeReply(e))
        return;
    clearList();
    delete usersMap.take(us_id);
    createUsersList();
    ui->us_stackedWidget->setCurrentIndex(listPage);
    loadHistUserCombo();
    listClicked();
}

void UsersConfig::xmlUsersAllRights(QDomNode node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int ri_id = intAttr(e, "ri_id");
        rightNames.insert(ri_id, e.attribute(QStringLiteral("text")));
        allRightMap.insert(ri_id, 0);
    }
    // The accounts came with the transfer, the rights' names come with the
    // login: the accounts offer every right now and their rows name them.
    for (UserDataStruct *us : qAsConst(usersMap)) {
        for (auto it = allRightMap.cbegin(); it != allRightMap.cend(); ++it) {
            if (!us->rights.contains(it.key()))
                us->rights.insert(it.key(), 0);
        }
        refreshRow(us);
    }
}

void UsersConfig::createAllCdMap()
{
    allCdMap = clientDevices ? clientDevices->getDevCdIdMap() : QMap<int, int>();
    allCdMap.insert(0, 0);
}

void UsersConfig::devicesUpdated()
{
    devicesCheckMap(&allCdMap);
    for (UserDataStruct *us : qAsConst(usersMap))
        devicesCheckMap(&us->devices);
    devicesCheckMap(&userForm.cdMap);
}

void UsersConfig::devicesCheckMap(QMap<int, int> *dmap) const
{
    if (!clientDevices)
        return;
    const QMap<int, int> known = clientDevices->getDevCdIdMap();
    for (int cd_id : known.keys()) {
        if (!dmap->contains(cd_id))
            dmap->insert(cd_id, 0);
    }
    for (auto it = dmap->begin(); it != dmap->end();) {
        if (it.key() != 0 && !clientDevices->isCd(it.key()))
            it = dmap->erase(it);
        else
            ++it;
    }
}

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
    const QDate today = QDate::currentDate();
    const QDate validTo = Helper::dateFromText(us->us_valid_to, QStringLiteral("yyyy-MM-dd"));
    const bool dated = us->us_valid_unlimited == 0 && !us->us_valid_to.isEmpty();
    QString text;
    bool error = true;
    if (us->us_active == 0)
        text = tr("Konto oznaczone jako nieaktywne");
    else if (dated && (!validTo.isValid() || today > validTo))
        text = tr("Konto po terminie ważności");
    else if (dated && validTo < today.addDays(30))
        text = tr("Bliski termin ważności konta");
    else {
        error = false;
        text = us->us_valid_unlimited != 0 ? tr("Ważne bezterminowo") : us->us_valid_to;
    }
    Helper::setStyleProperty(widget, QStringLiteral("error"), error);
    return text;
}

QString UsersConfig::getDevicesStrList(const QMap<int, int> &map, int short_desc, QWidget *widget) const
{
    QStringList names;
    if (map.value(0) != 0)
        names << tr("Wszystkie urządzenia");
    else {
        for (int cd_id : assigned(map))
            names << (clientDevices ? clientDevices->getCdName(cd_id) : QString::number(cd_id));
    }
    QString text = names.join(QStringLiteral(", "));
    if (short_desc != 0 && text.size() > shortTextLength)
        text = Helper::cutText(text, shortTextLength, QStringLiteral(","));
    Helper::setStyleProperty(widget, QStringLiteral("error"), text.isEmpty());
    return text.isEmpty() ? tr("Brak przypisanych urządzeń") : text;
}

QString UsersConfig::getRightsStrList(const QMap<int, int> &map, int short_desc, QWidget *widget) const
{
    QStringList names;
    if (map.value(0) != 0)
        names << tr("Wszystkie uprawnienia");
    else {
        for (int ri_id : assigned(map))
            names << rightNames.value(ri_id);
    }
    QString text = names.join(QStringLiteral(", "));
    if (short_desc != 0 && text.size() > shortTextLength)
        text = Helper::cutText(text, shortTextLength, QStringLiteral(","));
    Helper::setStyleProperty(widget, QStringLiteral("error"), text.isEmpty());
    return text.isEmpty() ? tr("Brak przypisanych praw") : text;
}

// ---------------------------------------------------------------------------
// The list

void UsersConfig::setStyles()
{
    Helper::setStyleProperty(ui->us_histTable, QStringLiteral("tableView1Style"), true);
    list = std::make_unique<RecordList>(ui->us_tab, ui->us_scrollArea, listTitles(), QList<int>{1, 2, 2, 2});
}

QStringList UsersConfig::listTitles()
{
    return {tr("Użytkownik"), tr("Uprawnienia konta"), tr("Przypisane urządzenia"), tr("Konto aktywne")};
}

void UsersConfig::retranslate()
{
    list->setTitles(listTitles());
    clearList();
    createUsersList();
}

void UsersConfig::createUsersList()
{
    list->rebuild();
    for (UserDataStruct *us : qAsConst(usersMap))
        addUserToLayout(us);
}

void UsersConfig::addUserToLayout(UserDataStruct *us)
{
    QList<QLabel *> labels;
    us->frame = list->addRow(us->us_id, &labels, 3);
    us->layout = qobject_cast<QHBoxLayout *>(us->frame->layout());
    us->nameLabel = labels.at(0);
    us->rightsLabel = labels.at(1);
    us->devicesLabel = labels.at(2);
    us->activeLabel = labels.at(3);
    connect(us->frame, &MyPinFrame::clicked, this, &UsersConfig::userFrameClicked);
    refreshRow(us);
}

void UsersConfig::refreshRow(UserDataStruct *us)
{
    if (!us->frame)
        return;
    us->nameLabel->setText(us->us_name);
    us->rightsLabel->setText(getRightsStrList(us->rights, 1, us->rightsLabel));
    us->devicesLabel->setText(getDevicesStrList(us->devices, 1, us->devicesLabel));
    us->activeLabel->setText(getUserActiveString(us, us->activeLabel));
}

void UsersConfig::clearList()
{
    for (UserDataStruct *us : qAsConst(usersMap)) {
        us->frame = nullptr;
        us->layout = nullptr;
        us->nameLabel = us->rightsLabel = us->devicesLabel = us->activeLabel = nullptr;
    }
}

void UsersConfig::highlightSelectedUser(int us_id)
{
    for (UserDataStruct *us : qAsConst(usersMap)) {
        if (us->frame)
            RecordList::setRowSelected(us->frame, us->us_id == us_id && us_id != 0);
    }
}

// ---------------------------------------------------------------------------
// Navigation and the account form

void UsersConfig::tabIdxChanged(int idx)
{
    if (ui->c_tabWidget->widget(idx) == ui->us_tab)
        enterPage();
}

void UsersConfig::enterPage()
{
    if (Singleton::getInstance()->userRights.contains(manageUsersRight))
        listClicked();
}

void UsersConfig::markButton(QPushButton *button)
{
    for (QPushButton *b : {ui->us_list, ui->us_add, ui->us_mod, ui->us_history})
        Helper::setStyleProperty(b, QStringLiteral("selected"), b == button);
}

void UsersConfig::listClicked()
{
    ui->us_stackedWidget->setCurrentIndex(listPage);
    fillInCurrentData(0);
    highlightSelectedUser(0);
    ui->us_mod->setEnabled(false);
    ui->us_add->setEnabled(true);
    ui->us_del->setEnabled(false);
    // A password typed and left stays nowhere.
    ui->us_passEdit->clear();
    ui->us_pass2Edit->clear();
    markButton(ui->us_list);
}

void UsersConfig::addClicked()
{
    ui->us_stackedWidget->setCurrentIndex(accountPage);
    fillInCurrentData(0);
    clearAddForm();
    ui->us_mod->setEnabled(false);
    ui->us_del->setEnabled(false);
    ui->us_nameEdit->setEnabled(true);
    ui->us_delUser->setEnabled(false);
    markButton(ui->us_add);
}

void UsersConfig::modClicked()
{
    fillAddForm();
    ui->us_mod->setEnabled(false);
    ui->us_add->setEnabled(false);
    ui->us_del->setEnabled(false);
    ui->us_nameEdit->setEnabled(false);
    ui->us_delUser->setEnabled(true);
    ui->us_stackedWidget->setCurrentIndex(accountPage);
    markButton(ui->us_mod);
}

void UsersConfig::historyClicked()
{
    ui->us_stackedWidget->setCurrentIndex(historyPage);
    ui->us_mod->setEnabled(false);
    ui->us_add->setEnabled(true);
    ui->us_del->setEnabled(false);
    // An account deleted since it was picked gives no search at all.
    if (userForm.us_id != 0 && usersMap.contains(userForm.us_id)) {
        const QSignalBlocker blocker(ui->us_histUserCombo);
        ui->us_histUserCombo->setCurrentIndex(ui->us_histUserCombo->findData(userForm.us_id));
        ActivityHistory::setLastMonth(ui->us_histFromEdit, ui->us_histToEdit);
        histSearchClicked();
    }
    markButton(ui->us_history);
}

void UsersConfig::userFrameClicked(int us_id)
{
    qDebug() << "UsersConfig::userFrameClicked us_id:" << us_id;
    fillInCurrentData(us_id);
    highlightSelectedUser(us_id);
    ui->us_mod->setEnabled(true);
    ui->us_del->setEnabled(true);
    ui->us_add->setEnabled(false);
}

void UsersConfig::fillInCurrentData(int us_id)
{
    const UserDataStruct *us = usersMap.value(us_id);
    if (us_id != 0 && us) {
        userForm = {us_id, 0, us->us_name, us->devices, us->rights};
        ui->us_saveUser->setText(tr("Zapisz zmiany"));
    } else if (us_id == 0) {
        userForm = {0, 1, QString(), allCdMap, allRightMap};
        ui->us_saveUser->setText(tr("Dodaj konto"));
        ui->us_devicesText->clear();
        ui->us_rightsText->clear();
    }
    msgTimer->stop();
    ui->us_accPageText->clear();
}

void UsersConfig::clearAddForm()
{
    ui->us_nameEdit->clear();
    ui->us_passEdit->clear();
    ui->us_pass2Edit->clear();
    ui->us_descEdit->clear();
    ui->us_userActiveCheckbox->setChecked(true);
    ui->us_validUnlimitedCheckbox->setChecked(true);
    ui->us_validToEdit->setDate(QDate::currentDate().addDays(90));
    ui->us_validToEdit->setEnabled(false);
    ui->us_devicesText->setPlainText(getDevicesStrList(userForm.cdMap, 0, ui->us_devicesText));
    ui->us_rightsText->setPlainText(getRightsStrList(userForm.rightMap, 0, ui->us_rightsText));
}

void UsersConfig::fillAddForm()
{
    const UserDataStruct *us = usersMap.value(userForm.us_id);
    if (!us)
        return;
    ui->us_nameEdit->setText(us->us_name);
    ui->us_descEdit->setPlainText(us->us_desc);
    ui->us_userActiveCheckbox->setChecked(us->us_active != 0);
    ui->us_validUnlimitedCheckbox->setChecked(us->us_valid_unlimited != 0);
    ui->us_validToEdit->setEnabled(us->us_valid_unlimited == 0);
    if (us->us_valid_unlimited == 0)
        ui->us_validToEdit->setDate(Helper::dateFromText(us->us_valid_to, QStringLiteral("yyyy-MM-dd")));
    ui->us_devicesText->setPlainText(getDevicesStrList(userForm.cdMap, 0, ui->us_devicesText));
    ui->us_rightsText->setPlainText(getRightsStrList(userForm.rightMap, 0, ui->us_rightsText));
    ui->us_passEdit->clear();
    ui->us_pass2Edit->clear();
}

void UsersConfig::validUnlimitedChecked(bool checked)
{
    ui->us_validToEdit->setEnabled(!checked);
    if (!checked && ui->us_validToEdit->date() <= QDate::currentDate())
        ui->us_validToEdit->setDate(QDate::currentDate().addDays(90));
}

// The choice popup writes the edited map only when the user presses OK.
void UsersConfig::showChoice(QMap<int, int> *map, const QMap<int, QString> &names, int type)
{
    tableForm = new TableForm(this, ui->stackedWidget);
    const bool devices = type == 1;
    connect(tableForm, QOverload<>::of(&TableForm::okClicked), this, [this, devices] {
        if (devices) {
            qDebug() << "UsersConfig::devListModified cdMap:" << userForm.cdMap;
            ui->us_devicesText->setPlainText(getDevicesStrList(userForm.cdMap, 0, ui->us_devicesText));
        } else {
            qDebug() << "UsersConfig::rightListModified rightMap:" << userForm.rightMap;
            ui->us_rightsText->setPlainText(getRightsStrList(userForm.rightMap, 0, ui->us_rightsText));
        }
    });
    // The choice table takes the dark table look of the page's tables.
    Helper::setStyleProperty(tableForm->table(), QStringLiteral("tableView1Style"), true);
    tableForm->calcPosition(ui->stackedWidget, ui->menuGraphicsView->viewport()->width());
    tableForm->setContent(map, names, type, 0);
    tableForm->start(true);
}

void UsersConfig::showUserDevList()
{
    showChoice(&userForm.cdMap, clientDevices ? clientDevices->getDevNameMap() : QMap<int, QString>(), 1);
}

void UsersConfig::showUserRightList()
{
    showChoice(&userForm.rightMap, rightNames, 2);
}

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
        const int owner = getUserByName(name);
        if (name != userForm.us_name && owner != 0 && owner != userForm.us_id)
            fault = tr("Podana nazwa użytkownika jest juz zajęta");
        else if ((!pass.isEmpty() || !pass2.isEmpty()) && pass != pass2)
            fault = tr("Podane hasła różnią się");
    }
    if (fault.isEmpty()) {
        bool viewRight = false;
        for (int ri_id : assigned(userForm.rightMap))
            viewRight = viewRight || (ri_id >= 1 && ri_id <= 99);
        if (!viewRight)
            fault = tr("Użytkownik nie ma prawa do żadnego z widoków. Nadaj użytkownikowi prawo do przynajmniej "
                       "jednego widoku");
    }
    if (fault.isEmpty())
        return true;
    setAccountPageText(fault);
    return false;
}

void UsersConfig::saveUserClicked()
{
    const bool adding = userForm.addMode == 1;
    if (!checkInput(adding))
        return;
    Request request(QStringLiteral("users"), adding ? QStringLiteral("addUser") : QStringLiteral("modUser"));
    request.setAttribute(QStringLiteral("us_id"), adding ? 0 : userForm.us_id)
        .setAttribute(QStringLiteral("us_name"), ui->us_nameEdit->text())
        .setAttribute(QStringLiteral("us_pass"), ui->us_passEdit->text())
        .setAttribute(QStringLiteral("us_desc"), ui->us_descEdit->toPlainText())
        .setAttribute(QStringLiteral("us_active"), ui->us_userActiveCheckbox->isChecked() ? 1 : 0)
        .setAttribute(QStringLiteral("us_valid_unlimited"), ui->us_validUnlimitedCheckbox->isChecked() ? 1 : 0)
        .setAttribute(QStringLiteral("us_valid_to"), ui->us_validToEdit->date().toString(QStringLiteral("yyyy-MM-dd")));
    QDomElement devices = request.appendElement(QStringLiteral("devices"));
    for (int cd_id : assigned(userForm.cdMap))
        request.appendElement(devices, QStringLiteral("d")).setAttribute(QStringLiteral("cd_id"), cd_id);
    QDomElement rights = request.appendElement(QStringLiteral("rights"));
    for (int ri_id : assigned(userForm.rightMap))
        request.appendElement(rights, QStringLiteral("ri")).setAttribute(QStringLiteral("ri_id"), ri_id);
    emit sendToServer(request.document());
}

void UsersConfig::delClicked()
{
    if (userForm.us_id == adminId) {
        Helper::showInfoPage(tr("Konta administratora nie można usunąć"), ui, 1);
        return;
    }
    if (!usersMap.contains(userForm.us_id))
        return;
    askPage = new AskPage1();
    askPage->setTitle(tr("Kasowanie konta uzytkownika"), tr("Kasowanie konta uzytkownika"));
    askPage->setContent(tr("Czy usunąć konto użytkownika?"), userForm.us_name);
    connect(askPage, QOverload<>::of(&AskPage1::okClicked), this, &UsersConfig::okDeleteUser);
    const QWidget *central = ui->centralWidget;
    askPage->move(central->width() / 2 - askPage->width() / 2, central->height() / 2 - askPage->height() / 2);
    askPage->show();
}

void UsersConfig::okDeleteUser()
{
    if (userForm.us_id == adminId || !usersMap.contains(userForm.us_id))
        return;
    Request request(QStringLiteral("users"), QStringLiteral("delUser"));
    request.setAttribute(QStringLiteral("us_id"), userForm.us_id);
    emit sendToServer(request.document());
}

void UsersConfig::setAccountPageText(const QString &text)
{
    ui->us_accPageText->setText(text);
    msgTimer->start();
}

// ---------------------------------------------------------------------------
// Own password

void UsersConfig::showPasswordChecked(bool checked)
{
    const QLineEdit::EchoMode mode = checked ? QLineEdit::Normal : QLineEdit::Password;
    ui->us_oldPass->setEchoMode(mode);
    ui->us_newPass->setEchoMode(mode);
    ui->us_newPass2->setEchoMode(mode);
}

void UsersConfig::clearUserPassForm()
{
    ui->us_oldPass->clear();
    ui->us_newPass->clear();
    ui->us_newPass2->clear();
}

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
    emit sendToServer(request.document());
}

void UsersConfig::modUserPass(const QDomElement &e)
{
    const int error = intAttr(e, "error");
    Helper::showInfoPage(e.attribute(QStringLiteral("msg")), ui, error);
    if (error == 0)
        clearUserPassForm();
}

// ---------------------------------------------------------------------------
// Activity history

void UsersConfig::setHistTableHeader()
{
    QTableWidget *table = ui->us_histTable;
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({tr("Data i godzina"), tr("Użytkownik"), tr("Urządzenie"), tr("Komenda")});
    table->horizontalHeader()->setStretchLastSection(true);
}

void UsersConfig::loadHistUserCombo()
{
    QComboBox *combo = ui->us_histUserCombo;
    const int remembered = combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(tr("Wszyscy użytkownicy"), allUsers);
    combo->addItem(tr("System"), 0);
    for (const UserDataStruct *us : qAsConst(usersMap))
        combo->addItem(us->us_name, us->us_id);
    combo->setCurrentIndex(combo->findData(remembered));
}

void UsersConfig::xmlAllActivities(QDomNode node)
{
    ActivityHistory::fillActivities(ui->us_histActivityCombo, node);
}

void UsersConfig::histSearchClicked()
{
    // An account deleted since it was chosen leaves no filter to search by.
    if (ui->us_histUserCombo->currentIndex() < 0)
        return;
    emit sendToServer(ActivityHistory::searchRequest(QStringLiteral("users"), QStringLiteral("histUser"),
                                                     QStringLiteral("us_id"), ui->us_histUserCombo, ui->us_histFromEdit,
                                                     ui->us_histToEdit, ui->us_histActivityCombo));
}

void UsersConfig::histClearClicked()
{
    ui->us_histTable->clearContents();
}

void UsersConfig::histSearchResult(const QDomElement &e)
{
    QList<QStringList> rows;
    QList<bool> failed;
    for (QDomElement r = e.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        const QString command = ActivityHistory::commandText(actorMgr, r);
        rows.append({r.attribute(QStringLiteral("la_date")), getUserById(intAttr(r, "us_id")),
                     clientDevices ? clientDevices->getDevById(intAttr(r, "cd_id")) : QString(), command});
        failed.append(intAttr(r, "la_error") != 0);
    }
    const int width = Singleton::getInstance()->viewWidth;
    RecordList::showHistory(ui->us_histTable, rows, failed, {width / 6, width / 6, width / 6, width / 2});
}

TableForm *UsersConfig::choicePopup() const
{
    return tableForm.data();
}

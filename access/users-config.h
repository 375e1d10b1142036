#pragma once

#include "access/user-data.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class ActorMgr;
class AskPage1;
class ClientDeviceMgr;
class QPushButton;
class RecordList;
class QTimer;
class QWidget;
class TableForm;

namespace Ui {
class MainWindow;
}

// The controller's user accounts (module "users") and the "Użytkownicy"
// tab: the account list, adding and modifying accounts with their devices
// and rights, deleting them, the own password and the users' activity
// history. The model changes only with the controller's replies.
class UsersConfig : public QObject
{
    Q_OBJECT

public:
    UsersConfig(QObject *parent, Ui::MainWindow *form, ClientDeviceMgr *clientDevices, ActorMgr *actorMgr);
    ~UsersConfig() override;

    const QMap<int, UserDataStruct *> &users() const { return usersMap; }
    const UserFormDataStruct &editedUser() const { return userForm; }
    const QMap<int, QString> &rightTexts() const { return rightNames; }
    // The device or rights popup open now, null when none is.
    TableForm *choicePopup() const;

    int getUserByName(const QString &us_name) const;
    QString getUserById(int us_id) const;
    QString getUserActiveString(const UserDataStruct *us, QWidget *widget) const;
    QString getDevicesStrList(const QMap<int, int> &map, int short_desc, QWidget *widget) const;
    QString getRightsStrList(const QMap<int, int> &map, int short_desc, QWidget *widget) const;
    // The list's headers and rows in the current language.
    void retranslate();

signals:
    void sendToServer(QDomDocument xml);

public slots:
    void settingsUsersConfig(QDomNode node);
    void updateUsersInfo(QDomNode node);
    void xmlUsersAllRights(QDomNode node);
    // The activity kinds of the login data; replaces the earlier ones.
    void xmlAllActivities(QDomNode node);
    void devicesUpdated();
    void clear();

    void tabIdxChanged(int idx);
    void enterPage();
    void listClicked();
    void addClicked();
    void modClicked();
    void delClicked();
    void historyClicked();
    void userFrameClicked(int us_id);
    void validUnlimitedChecked(bool checked);
    void showUserDevList();
    void showUserRightList();
    void saveUserClicked();
    void okDeleteUser();
    void setAccountPageText(const QString &text);
    void saveUserPassClicked();
    void clearUserPassForm();
    void showPasswordChecked(bool checked);
    void histSearchClicked();
    void histClearClicked();

private:
    void xmlUsersConfig(const QDomNode &node);
    void readUserStruct(UserDataStruct *us, const QDomElement &e) const;
    void userAdded(const QDomElement &e);
    void userModified(const QDomElement &e);
    void userDeleted(const QDomElement &e);
    void modUserPass(const QDomElement &e);
    void histSearchResult(const QDomElement &e);
    void createAllCdMap();
    void devicesCheckMap(QMap<int, int> *dmap) const;

    void setStyles();
    static QStringList listTitles();
    void createUsersList();
    void addUserToLayout(UserDataStruct *us);
    void refreshRow(UserDataStruct *us);
    void clearList();
    void deleteUsers();
    void highlightSelectedUser(int us_id);
    void fillInCurrentData(int us_id);
    void clearAddForm();
    void fillAddForm();
    bool checkInput(bool addMode);
    void markButton(QPushButton *button);
    void showChoice(QMap<int, int> *map, const QMap<int, QString> &names, int type);
    void loadHistUserCombo();
    void setHistTableHeader();
    bool takeReply(const QDomElement &e);

    Ui::MainWindow *ui;
    ClientDeviceMgr *clientDevices;
    ActorMgr *actorMgr;
    QMap<int, UserDataStruct *> usersMap; // owns its records
    UserFormDataStruct userForm;
    QTimer *msgTimer;
    std::unique_ptr<RecordList> list;
    QPointer<AskPage1> askPage;
    QPointer<TableForm> tableForm;
    QMap<int, int> allCdMap;
    QMap<int, int> allRightMap;
    QMap<int, QString> rightNames;
};

#pragma once

#include "access/record-page.h"
#include "access/user-data.h"

#include <QPointer>

class ActorMgr;
class AskPage1;
class ClientDeviceMgr;
class TableForm;

// The controller's user accounts (module "users") and the "Użytkownicy"
// tab: the account list, adding and modifying accounts with their devices
// and rights, deleting them, the own password and the users' activity
// history. The model changes only with the controller's replies.
class UsersConfig : public RecordPage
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

public slots:
    void settingsUsersConfig(QDomNode node);
    void updateUsersInfo(QDomNode node);
    void xmlUsersAllRights(QDomNode node);
    void devicesUpdated();
    void clear();

    void enterPage() override;
    void listClicked() override;
    void addClicked() override;
    void modClicked() override;
    void delClicked() override;
    void userFrameClicked(int us_id);
    void showUserDevList();
    void showUserRightList();
    void saveUserClicked();
    void okDeleteUser();
    void saveUserPassClicked();
    void clearUserPassForm();
    void showPasswordChecked(bool checked);

private:
    void xmlUsersConfig(const QDomNode &node);
    void readUserStruct(UserDataStruct *us, const QDomElement &e) const;
    void userAdded(const QDomElement &e);
    void userModified(const QDomElement &e);
    void userDeleted(const QDomElement &e);
    void editAdded(int us_id);
    void declareFields() override;
    // The account's devices or rights (the popup's choice type) now: a
    // popup open on them closes when they change under it.
    void fillChoice(QMap<int, int> *map, const QMap<int, int> &now, int type);
    // The account form's addUser or modUser as its save sends it.
    Request formRequest(const QVariantMap &values) const override;
    QList<QStringList> fieldGroups() const override;
    QList<QLineEdit *> secretEdits() const override;
    QVariantMap heldValues(int us_id) const override;
    void showRecord(int us_id) override;
    QString goneText() const override;
    void dropTyping() override;
    // The own password page's three edits.
    QByteArray passDigest() const;
    void modUserPass(const QDomElement &e);
    void histSearchResult(const QDomElement &e);
    void createAllCdMap();
    void devicesCheckMap(QMap<int, int> *dmap) const;

    static QStringList listTitles();
    bool hasRecord(int us_id) const override;
    int chosenId() const override { return userForm.us_id; }
    void showSaved(int us_id) override;
    int readRecord(const QDomElement &e, const char *discarded) override;
    void rereadRecord(int us_id, const QDomElement &e) override;
    void deleteRecord(int us_id) override;
    void createList() override;
    void addRow(int us_id) override;
    void loadHistoryFilter() override;
    void addUserToLayout(UserDataStruct *us);
    void refreshRow(UserDataStruct *us);
    void deleteUsers();
    // The form of a new account, no account chosen.
    void resetForm();
    void clearAddForm();
    bool checkInput(bool addMode);
    void showChoice(QMap<int, int> *map, const QMap<int, QString> &names, int type);
    void setHistTableHeader();

    ClientDeviceMgr *clientDevices;
    ActorMgr *actorMgr;
    QMap<int, UserDataStruct *> usersMap; // owns its records
    UserFormDataStruct userForm;
    QPointer<AskPage1> askPage;
    QPointer<TableForm> tableForm;
    // What the choice popup open edits.
    enum ChoiceType { devicesChoice = 1, rightsChoice = 2 };
    int choiceType = 0;
    QMap<int, int> allCdMap;
    QMap<int, int> allRightMap;
    QMap<int, QString> rightNames;
};

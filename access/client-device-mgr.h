#pragma once

#include "access/client-device-data.h"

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
class AskPage;
class QPushButton;
class RecordList;
class QTimer;
class QWidget;

namespace Ui {
class MainWindow;
}

// The client devices registered at the controller (module "clientDeviceMgr")
// and the "Aplikacje" tab that lists, edits and deletes them, opens the
// controller's pairing for a new client, changes this client's PIN and
// searches the devices' activity history. The model changes only with the
// controller's replies.
class ClientDeviceMgr : public QObject
{
    Q_OBJECT

public:
    ClientDeviceMgr(QObject *parent, Ui::MainWindow *form, ActorMgr *actorMgr);
    ~ClientDeviceMgr() override;

    const QMap<int, ClientDeviceDataStruct *> &devices() const { return devMap; }
    const DevFormDataStruct &selectedDevice() const { return devForm; }
    QMap<int, QString> getDevNameMap() const;
    QMap<int, int> getDevCdIdMap() const;
    bool isCd(int cd_id) const;
    QString getCdName(int cd_id) const;
    QString getDevById(int cd_id) const;
    ClientDeviceDataStruct *getDevStruct(int cd_id) const;
    QList<int> hasUnsuportedCdVersions(int new_version) const;
    QString getDevTypeName(int cd_type) const;
    QString getPinAuthModeName(int mode) const;
    QString getDevActiveString(const ClientDeviceDataStruct *dev, QWidget *widget) const;
    // The PIN modes and the history's headers in the current language.
    void retranslate();

signals:
    void sendToServer(QDomDocument xml);
    void devicesUpdated();
    void settingsClientDevicesReady();

public slots:
    void settingsAppConfig(QDomNode node);
    void updateDevInfo(QDomNode node);
    // The activity kinds of the login data; replaces the earlier ones.
    void xmlAllActivities(QDomNode node);
    // The PIN mode of this client that the login data named.
    void showOwnPinAuthMode(int mode);
    // With user names and passwords nobody logs in with a PIN: the PIN rows
    // of the details page go (Singleton::authMode 2).
    void showPinRows();
    void clear();

    void tabIdxChanged(int idx);
    void enterPage();
    void listClicked();
    void addClicked();
    void modClicked();
    void delClicked();
    void historyClicked();
    void pinPageClicked();
    void devFrameClicked(int cd_id);
    void saveDevClicked();
    void okDeleteDev();
    void resUpClicked();
    void resDownClicked();
    void pinAuthModeChanged(int idx);
    void validUnlimitedChecked(bool checked);
    void openPortClicked();
    void savePin();
    void cancelPin();
    void showPinChecked(bool checked);
    void savePinAuthMode(int idx);
    void setDevPageText(const QString &text);
    void histSearchClicked();
    void histClearClicked();

private:
    void nameAuthModes();
    static QStringList listTitles();
    void xmlDevConfig(const QDomNode &node);
    void readDevStruct(ClientDeviceDataStruct *dev, const QDomElement &e);
    void devAdded(const QDomElement &e);
    void devModified(const QDomElement &e);
    void devDeleted(const QDomElement &e);
    void updateLastLogin(const QDomElement &e);
    void installMsg(const QDomElement &e);
    void pinUpdate(const QDomElement &e);
    void authModeUpdate(const QDomElement &e);
    void histSearchResult(const QDomElement &e);

    void setStyles();
    void createDevList();
    void addDevToLayout(ClientDeviceDataStruct *dev);
    void refreshRow(ClientDeviceDataStruct *dev);
    void clearList();
    void highlightSelectedDev(int cd_id);
    void fillInCurrentData(int cd_id);
    void fillAddForm();
    void clearPinEdits();
    void markButton(QPushButton *button);
    void loadHistDevCombo();
    void setHistTableHeader();
    QString typeText(const ClientDeviceDataStruct *dev) const;
    bool takeReply(const QDomElement &e);

    Ui::MainWindow *ui;
    ActorMgr *actorMgr;
    QMap<int, ClientDeviceDataStruct *> devMap; // owns its records
    DevFormDataStruct devForm;
    QMap<int, QString> pinAuthModeNames;
    QTimer *msgTimer;
    std::unique_ptr<RecordList> list;
    QPointer<AskPage> askPage;
};

#pragma once

#include "access/client-device-data.h"
#include "access/record-page.h"

#include <QPointer>

class ActorMgr;
class AskPage;

// The client devices registered at the controller (module "clientDeviceMgr")
// and the "Aplikacje" tab that lists, edits and deletes them, opens the
// controller's pairing for a new client, changes this client's PIN and
// searches the devices' activity history. The model changes only with the
// controller's replies.
class ClientDeviceMgr : public RecordPage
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
    void devicesUpdated();
    void settingsClientDevicesReady();

public slots:
    void settingsAppConfig(QDomNode node);
    void updateDevInfo(QDomNode node);
    // The PIN mode of this client that the login data named.
    void showOwnPinAuthMode(int mode);
    // With user names and passwords nobody logs in with a PIN: the PIN rows
    // of the details page go (Singleton::authMode 2).
    void showPinRows();
    void clear();

    void listClicked() override;
    void addClicked() override;
    void modClicked() override;
    void delClicked() override;
    void pinPageClicked();
    void devFrameClicked(int cd_id);
    void saveDevClicked();
    void okDeleteDev();
    void resUpClicked();
    void resDownClicked();
    void pinAuthModeChanged(int idx);
    void openPortClicked();
    void savePin();
    void cancelPin();
    void showPinChecked(bool checked);
    void savePinAuthMode(int idx);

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
    void declareFields() override;
    // The details page's modDev as its save sends it.
    Request formRequest(const QVariantMap &values) const override;
    QList<QLineEdit *> secretEdits() const override;
    QVariantMap heldValues(int cd_id) const override;
    void showRecord(int cd_id) override;
    void saveGivenUp(const QString &kind, const QVariantList &key, bool told) override;
    QString goneText() const override;
    void dropTyping() override;
    // The own PIN page's three edits.
    QByteArray pinDigest() const;
    QVariantMap onItsWay(int cd_id) const override;
    // The PIN page's mode: the one on its way, else this client's device's
    // as the controller holds it, else the login's.
    void showOwnMode();

    bool hasRecord(int cd_id) const override;
    int chosenId() const override { return devForm.cd_id; }
    void showSaved(int cd_id) override;
    int readRecord(const QDomElement &e, const char *discarded) override;
    void rereadRecord(int cd_id, const QDomElement &e) override;
    void deleteRecord(int cd_id) override;
    void createList() override;
    void addRow(int cd_id) override;
    void loadHistoryFilter() override;
    void addDevToLayout(ClientDeviceDataStruct *dev);
    void refreshRow(ClientDeviceDataStruct *dev);
    void setHistTableHeader();
    QString typeText(const ClientDeviceDataStruct *dev) const;

    ActorMgr *actorMgr;
    QMap<int, ClientDeviceDataStruct *> devMap; // owns its records
    DevFormDataStruct devForm;
    QMap<int, QString> pinAuthModeNames;
    QPointer<AskPage> askPage;
    // The pairing this page opened, waiting for its new client.
    RecordState pairings;
    // The serials of the own mode's latest save and of the latest save of
    // this client's device here: the later one names the mode to send.
    quint64 ownModeSerial = 0;
    quint64 ownFormSerial = 0;
};

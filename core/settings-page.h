#pragma once

#include "core/record-answer-wait.h"
#include "core/record-state.h"

#include <QDomDocument>
#include <QDomElement>
#include <QObject>

class QSettings;

namespace Ui {
class MainWindow;
}

// Left half of the settings tab: the panel's own settings. Right half: the
// controller's e-mail account and its service connection (module "server").
//
// The account and the service link are records of the page's RecordState.
// The account's form is one record: its save's answer (an emailConfig to
// this panel alone) carries the login and server, the password and test
// address count as saved as sent. The page's own answer shows the account
// as saved, or keeps what the user typed since; a refresh shows what the
// controller holds; the account every transfer resends is refilled, or keeps
// the fields the user changed (the password as typed) with every other as
// the controller holds it now. The service button offers the opposite of what was last
// sent while that waits, else of what the controller reports. A save or
// switch that no answer ends within the wait after it went out is given up
// (RecordAnswerWait), with a word unless the controller holds what it sent.
// The password is kept only as a digest.
class SettingsPage : public QObject
{
    Q_OBJECT

public:
    // How long a save of the account or a switch of the service link waits
    // for its answer: as long as every page's save.
    static constexpr int defaultAnswerWaitMs = RecordAnswerWait::defaultWaitMs;

    SettingsPage(QObject *parent, Ui::MainWindow *ui, QSettings *settings);
    void setAnswerWait(int ms);

signals:
    void mainWinModeSig(int winMode);
    void sendToServer(QDomDocument xml);
    void showMainPage();
    // The login page runs the screen lock; the main window wires this to it.
    void startScreenLock(int enable, int time);

public slots:
    void settingsServerConfig(QDomNode node);
    void updateServerInfo(QDomNode node);
    void setServiceConn(QDomElement e);
    void setEmailList(QDomElement e);
    void setEmailConfig(QDomElement e);
    void lockScreenClicked(bool checked);
    void lockScreenTimeChanged(int time);
    void pinchValueChanged(int idx);
    void saveEmailCfg();
    void refreshEmailCfg();
    void setShowVirtualKeyboard(bool show);
    void mainWinModeChanged(int index);
    void serviceButtonClicked();
    void autoConnectToggled(bool checked);
    void autostartIdxChanged(int idx);
    void setAutostartWidgets();
    // Writes the texts that this page sets in the installed language.
    void retranslate();
    // A login took the screen: the account shows what the controller holds,
    // nothing typed stays for the next user.
    void closeForLogin();

private:
    // What the controller last told of its e-mail account.
    enum class EmailConfig { Unknown, Valid, Invalid };

    int autostartKeyAt(int idx) const;
    // Whether the service link shows as open: as last sent while that
    // waits, else as the controller reports it.
    bool serviceShownOpen() const;
    void showServiceTexts();
    void showEmailTexts();
    // What the account's form would send, its password as a digest.
    QVariantMap emailValues() const;
    // The form as a fill from the controller's account shows it.
    QVariantMap heldEmail() const;
    // The form filled from these values (the controller's account, a save
    // on its way, or the user's change kept), the test address only where
    // withTest; a password typed stays only where it is the one of the
    // values.
    void fillEmail(const QVariantMap &values, bool withTest);
    // The account's or the service link's saves were given up: the page
    // shows the controller's word again and, where told, says so.
    void gaveUp(const QString &kind, bool told);

    Ui::MainWindow *ui;
    QSettings *settings;
    int serviceConnOpened = 0;
    bool serviceConnKnown = false;
    EmailConfig emailConfig = EmailConfig::Unknown;
    QString heldLogin;
    QString heldServer;
    RecordState records;
    RecordAnswerWait *answerWait;
};

#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QObject>

class QSettings;

namespace Ui {
class MainWindow;
}

// Left half of the settings tab: the panel's own settings. Right half: the
// controller's e-mail account and its service connection (module "server").
class SettingsPage : public QObject
{
    Q_OBJECT

public:
    SettingsPage(QObject *parent, Ui::MainWindow *ui, QSettings *settings);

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

private:
    // What the controller last told of its e-mail account.
    enum class EmailConfig { Unknown, Valid, Invalid };

    int autostartKeyAt(int idx) const;
    void showServiceTexts();
    void showEmailTexts();

    Ui::MainWindow *ui;
    QSettings *settings;
    int serviceConnOpened = 0;
    bool serviceConnKnown = false;
    EmailConfig emailConfig = EmailConfig::Unknown;
    bool emailChecking = false;
};

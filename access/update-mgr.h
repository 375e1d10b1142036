#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class AskPage1;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace Ui {
class MainWindow;
}

// Versions in both directions: at start, the program's own update manifest
// from the update host (and the maintenance tool when a newer program is
// out); on the settings tab, the controller's version and its update run.
class UpdateMgr : public QObject
{
    Q_OBJECT

public:
    // A client device of this controller that a new controller version
    // would leave behind.
    struct StaleDevice
    {
        QString name;
        QString lastLogin;
        int version = 0;
    };
    // The devices that would not serve the given controller version; false
    // when a device the controller named has no record.
    using StaleDevices = std::function<bool(int newVersion, QList<StaleDevice> *devices)>;

    UpdateMgr(QObject *parent, Ui::MainWindow *form, StaleDevices staleDevices = {});
    void setStaleDevices(StaleDevices check) { staleDevices = std::move(check); }
    // How long the manifest fetch may take in all, 30 s by default; a fetch
    // under way is timed again from now (tests shorten it).
    void setManifestTimeout(int ms);

    // "2.0" for 20.
    static QString versionText(int version);
    // The manifest's program version, 0 when it names none.
    static int manifestVersion(const QDomDocument &manifest);
    // A version number written as one to four plain digits; 0 for any other
    // text (signs, blanks, fractions, overflow).
    static int parseVersion(const QString &text);

public slots:
    void checkForAppUpdate();
    void checkForAppUpdateFinished(QNetworkReply *netReply);
    void askAboutAppUpdate(int new_app_version);
    void continueAppUpdate();

    void serverVersion(int server_version);
    void settingsUpdateReady();
    void settingsUpdateConfig(QDomNode node);
    void updateUpdateServerInfo(QDomNode node);
    void infoButtonClicked();
    void checkButtonClicked();
    void updateButtonClicked();
    void setUpdateInfo(QDomElement e);
    void setServerInfo(QDomElement e);
    void displayNewVersionInfo();
    // The new-version line again in the installed language, once it is shown.
    void retranslate();
    void updateResponse(QDomElement e);
    void updateQuestion(QDomElement e);
    void updateStopped();
    void showQuestion(QString title, QString msg1, QString msg2, int type);
    void continueServerUpdate();
    void confirmServerUpdate();
    void stopUpdate();
    void setUpdateStarted(bool started);
    void closeTimeout();

signals:
    void closeAppClicked();
    void sendToServer(QDomDocument xml);
    // The program's own update was offered (tests follow the question).
    void appUpdateOffered(int version);

private:
    void sendCommand(const QString &command, const QString &attribute = QString(), int value = 0);
    void manifestTimedOut();
    void placeQuestion();
    static QString cdataHtml(const QDomElement &e);

    Ui::MainWindow *form;
    StaleDevices staleDevices;
    QPointer<AskPage1> question;
    QTimer *closeTimer;
    int newVersion = 0;
    int minClient = 0;
    bool versionInfoShown = false;
    bool updateStarted = false;
    QNetworkAccessManager *networkManager;
    QPointer<QNetworkReply> manifestReply;
    QByteArray manifestBody; // what arrived of the manifest so far
    QTimer *manifestTimer;
    QDomDocument manifest;
};

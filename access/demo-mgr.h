#pragma once

#include "access/demo-data.h"
#include "core/net-manager.h"

#include <QDomDocument>
#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QPixmap>

#include <memory>

class QSettings;
class QTimer;

namespace Ui {
class MainWindow;
}

// The first page (picture, language, the way to the home controller, the demo
// server or out), the demo page (the demo server's languages and projects,
// starting one) and the install page's navigation and window mode.
class DemoMgr : public QObject
{
    Q_OBJECT

public:
    DemoMgr(QObject *parent, Ui::MainWindow *form, QSettings *settings);

    int currentProject() const { return currProjectId; }
    const DemoLangDataStruct *language(const QString &code) const { return langMap.value(code).get(); }

    // The project text of the first page, with the project's web address.
    static QString projectText();
    // The window modes offered on the install page, 0 to windowModeCount - 1.
    static constexpr int windowModeCount = 3;
    static QString windowModeName(int mode);

public slots:
    void init();
    void loadLanguages();
    void currLanguageChanged(int idx);
    void setTranslation(QString code);
    // The texts of the first, demo and install pages in the current language.
    void retranslate();
    void langWarningTimeout();
    void settingsDemoConfig(QDomNode node);
    void demoXmlConfig(QDomNode node);
    void demoReady();
    void loadProjectCombo();
    void currProjectChanged(int idx);
    void connectClicked();
    void demoInitializing(QDomNode node);
    void demoInstall(QDomNode node);
    void demoStarting(QDomNode node);
    void showFirstPage();
    void winModeChanged(int idx);
    void setInstallFeedback(QString msg);
    // The demo server's link until a project starts: a refused, failed or
    // lost connection is said on the demo page (the link retries).
    void demoLinkStateChanged(connStates state);

signals:
    void sendToServer(QDomDocument xml);
    void settingsDemoFile(QDomNode node);
    void mainWinModeSig(int mode);
    void closeAppClicked();
    void disconnectDemo();
    void showDemoPage();
    void showInstallPage();
    void showMainPage();
    void beginInstall();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the demo page's description says; written in the installed
    // language, again on a language change.
    enum class Description {
        Waiting,      // for the demo server's project list
        Unreachable,  // the demo server refused or could not be reached
        Lost,         // the link to the demo server broke
        Project,      // the chosen project's description
        Starting,
        Initializing,
    };

    void showDescription(Description shown);
    const DemoProjectDataStruct *project(int prjId) const;
    void showFirstPagePicture();

    QMap<QString, std::shared_ptr<DemoLangDataStruct>> langMap;
    Ui::MainWindow *form;
    QSettings *settings;
    int currProjectId = 0;
    Description description = Description::Waiting;
    bool demoLinked = false; // the demo link carried its handshake since it was last lost
    bool demoStarted = false; // a project runs: the link is the main window's
    QTimer *langWarningTimer;
    QPixmap firstPagePixmap;
};

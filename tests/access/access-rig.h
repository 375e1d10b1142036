#pragma once

#include "access/auth-page.h"
#include "access/client-device-mgr.h"
#include "access/users-config.h"
#include "core/singleton.h"
#include "ui_main-window.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QSignalSpy>
#include <QString>

Q_DECLARE_METATYPE(QDomDocument)

// The main window's form with the access pages on it, fed with documents.
struct AccessRig
{
    QMainWindow window;
    Ui::MainWindow ui;
    ClientDeviceMgr *devices;
    UsersConfig *users;
    AuthPage *auth;
    QSignalSpy devicesSent;
    QSignalSpy usersSent;
    QSignalSpy authSent;

    AccessRig()
        : devices(nullptr), users(nullptr), auth(nullptr), devicesSent(setUp(), SIGNAL(sendToServer(QDomDocument))),
          usersSent(users, SIGNAL(sendToServer(QDomDocument))), authSent(auth, SIGNAL(sendToServer(QDomDocument)))
    {
    }

    ~AccessRig()
    {
        Singleton *s = Singleton::getInstance();
        s->authMode = 0;
        s->pinAuthMode = 0;
        s->userName.clear();
        s->userRights.clear();
        s->lockScreen = 0;
        s->cdId = 0;
    }

    static QDomElement element(const QString &xml)
    {
        QDomDocument doc;
        doc.setContent(xml);
        return doc.documentElement();
    }

    // A document's command element.
    static QDomElement command(const QSignalSpy &spy, int i = -1)
    {
        const QDomDocument doc = spy.at(i < 0 ? spy.size() - 1 : i).at(0).value<QDomDocument>();
        return doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
    }

    static QDomDocument document(const QSignalSpy &spy, int i = -1)
    {
        return spy.at(i < 0 ? spy.size() - 1 : i).at(0).value<QDomDocument>();
    }

    void feedDevices(const QString &rows)
    {
        devices->settingsAppConfig(element(QStringLiteral("<deviceConfig>%1</deviceConfig>").arg(rows)));
    }

    void feedUsers(const QString &rows)
    {
        users->settingsUsersConfig(element(QStringLiteral("<usersConfig>%1</usersConfig>").arg(rows)));
    }

    void updateDevices(const QString &xml)
    {
        devices->updateDevInfo(element(QStringLiteral("<module name=\"clientDeviceMgr\">%1</module>").arg(xml)));
    }

    void updateUsers(const QString &xml)
    {
        users->updateUsersInfo(element(QStringLiteral("<module name=\"users\">%1</module>").arg(xml)));
    }

    void authDoc(const QString &xml) { auth->settingsAuthConfig(element(xml)); }

    static QString device(int cd_id, const QString &name, const QString &extra = QString())
    {
        return QStringLiteral("<d cd_id=\"%1\" cd_type=\"1\" cd_name=\"%2\" cd_active=\"1\" cd_scale=\"100\" "
                              "cd_scale_min=\"50\" cd_scale_max=\"150\" cd_valid_unlimited=\"1\" cd_version=\"20\" "
                              "pin_auth_mode=\"0\" %3/>")
            .arg(cd_id)
            .arg(name, extra);
    }

private:
    QObject *setUp()
    {
        qRegisterMetaType<QDomDocument>();
        ui.setupUi(&window);
        devices = new ClientDeviceMgr(&window, &ui, nullptr);
        users = new UsersConfig(&window, &ui, devices, nullptr);
        auth = new AuthPage(&window, &ui, users, devices, nullptr);
        QObject::connect(devices, &ClientDeviceMgr::devicesUpdated, users, &UsersConfig::devicesUpdated);
        return devices;
    }
};

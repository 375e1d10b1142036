#pragma once

#include "simulator/sim-rule-table.h"

#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// The controller's access control: the login each connection must give
// (none, a client device's PIN, or a user name and password), the rights of
// the logged-in user, which it enforces on every request (a request beyond
// them is refused, whatever the client shows), and the requests of the
// client devices and users pages with the activity record they search.
// Devices and accounts are the house's settings elements, edited in place so
// that later handshakes send them as changed; PINs and passwords are kept
// as salted hashes (the house's access/access.xml) and never sent or logged.
class SimAccessRules
{
public:
    enum LoginMode { DeviceLogin, PinLogin, UserLogin };

    bool setUp(const QList<QDomDocument> &house, const QString &houseDir, LoginMode mode, QString *error);

    // Documents a connection gets at the end of its transfer: the login it
    // must give, or the login data when it needs none.
    QList<QDomDocument> handshake(const void *session, const QDomElement &getDateTime);
    // The access requests are answered here, and a request beyond the
    // connection's login is refused here: true when the request is done with.
    bool handle(const void *session, const QDomDocument &request, QList<SimReply> *replies);
    void sessionGone(const void *session);

    // The client device that the pairing port issued a certificate to,
    // from the client's beginInstall: listed from the next transfer on (a
    // record with the same id is replaced). Answers the announcement of the
    // new device that the connected panels get, or a null document when
    // nothing was added.
    QDomDocument addPairedDevice(int cd_id, const QDomElement &client);

private:
    struct Login
    {
        int cd_id = 0;
        int dest_local = 1;
        bool loggedIn = false;
        int us_id = 0; // 0: a device login, which holds every right
    };
    struct Secret
    {
        QString salt;
        QString hash;
    };
    struct Activity
    {
        QDateTime date;
        int us_id = 0;
        int cd_id = 0;
        int usa_id = 0;
        int la_error = 0;
        int actor_type = 0;
        int actor_id = 0;
        int actor_cmd = 0;
        QString actor_value;
    };

    QList<SimReply> login(Login &login, const QDomElement &data);
    QDomDocument authData(const Login &login) const;
    QSet<int> rightsOf(const Login &login) const;
    bool allowed(const Login &login, const QString &module, const QString &command) const;
    QList<SimReply> usersRequest(Login &login, const QDomElement &command);
    QList<SimReply> devicesRequest(Login &login, const QDomElement &command);
    QList<SimReply> history(const QString &module, const QDomElement &command, bool byUser) const;
    void record(const Login &login, int usa_id, int la_error, const QString &text);

    QDomElement device(int cd_id) const;
    QDomElement account(int us_id) const;
    QDomElement accountByName(const QString &name) const;
    static bool matches(const Secret &secret, const QString &value);
    static Secret makeSecret(const QString &value);

    LoginMode mode = DeviceLogin;
    QDomElement devices;  // deviceConfig of the house
    QDomElement accounts; // usersConfig of the house
    QHash<int, Secret> pins;      // by cd_id
    QHash<int, Secret> passwords; // by us_id
    QList<Activity> activities;
    QHash<const void *, Login> logins;
};

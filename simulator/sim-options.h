#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// How a simulated controller behaves, including the faults tests inject.
struct SimOptions
{
    enum BadFrame { NoBadFrame, OversizeLength, MismatchedLength, OddLength };

    QString houseDir;
    QString certFile;     // the controller's certificate (PEM)
    QString keyFile;      // its private key (PEM, not encrypted)
    QString clientCaFile; // CA certificates that must vouch for the client
    int serverVersion = 20;
    QDateTime clockStart;       // the controller's clock starts here; invalid: the machine's
    int tickIntervalMs = 60000; // periodic update/dateTime; 0 = none
    int liveIntervalMs = 0;     // changes the house makes on its own (lights); 0 = none
    int streamRate = 0;         // those changes sent at this many documents per second; 0 = none
    int growActors = 0;         // grow the house to this many circuits and rooms; 0 = as it is
    int growFloors = 0;         // over this many floors (at least the house's own)
    int growRules = 0;          // grow to this many timed rules, half as many logic rules
                                // and a quarter as many panel functions; 0 = as it is
    // Benchmarks: nothing changes the house, so its settings frames are
    // made once and every handshake sends the same bytes.
    bool frozenHouse = false;
    // The demo server: the demo configuration at connection, projects
    // started by a demo request.
    bool demoServer = false;
    // A demo project's own controller (0: none): the house with the
    // project's names, and what its clients change kept in it.
    int demoProject = 0;
    // Who logs in: the client devices' own PIN modes decide, a PIN on
    // every device, or a user name and password.
    int loginMode = 0; // SimAccessRules::LoginMode

    // Fault injection, per connection.
    int splitBytes = 0;       // write frames in pieces of this many bytes
    bool coalesce = false;    // gather the handshake batch into one write
    BadFrame badFrame = NoBadFrame;
    int badFrameAt = 1;       // 1-based number of the frame sent with the bad length
    int dropAfterFrames = -1; // abort the link after this many frames sent
    bool stallHandshake = false; // accept TCP but never start TLS
    int replyDelayMs = 0;     // answer every request this much later (a slow link or a busy controller)
    // Requests left unanswered, as a controller that refuses a change
    // without a word: the next n requests whose command element has this
    // tag are logged and change nothing.
    QHash<QString, int> leaveUnanswered;
    // A device's save of a dimmer's or RGB circuit's switching mode is
    // followed by that circuit's update (its state and mode, no time), as
    // some controllers do; without it only the rename and the device's
    // confirmation come.
    bool deviceCircuitUpdate = false;
};

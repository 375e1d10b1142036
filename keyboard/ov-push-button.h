#pragma once

#include "keyboard/key-types.h"

#include <QPushButton>

class QTimer;

// One key of the on-screen keyboard: shows the text of the current layer and
// reports presses, repeating while held.
class OvPushButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int repeatDelay = 500;
    static constexpr int repeatInterval = 200;

    OvPushButton(QWidget *parent, KeyTypes key);

    KeyTypes keyType() const { return key; }
    QTimer *repeatTimer() const { return timer; }

    // The width a key asks for, so that a finger hits it; a keyboard with
    // less room squeezes its keys towards their minimum.
    static constexpr int fingerWidth = 48;

    // Room for the widest legend of the four layers, so that a layer
    // switch neither cuts a legend nor moves the keys.
    QSize minimumSizeHint() const override;
    // The minimum, at least a finger wide.
    QSize sizeHint() const override;

signals:
    void clicked(const QString &s, KeyTypes key_type);

public slots:
    void setCapsMode(bool capsMode);
    void setAltMode(bool altMode);
    void setCurrText();
    void timerTimeout();
    // Ends a press without a further key press, even at its release.
    void cancelRepeat();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Press { Idle, Held, Repeating, Cancelled };

    QString typedText() const;
    QString legend(bool capsLayer, bool altLayer) const;

    const KeyTypes key;
    bool caps = false;
    bool alt = false;
    Press press = Press::Idle;
    QTimer *timer;
};

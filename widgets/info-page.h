#pragma once

#include "widgets/fading-popup.h"
#include "widgets/popup-support.h"

#include <QPointer>
#include <QRect>

namespace Ui {
class InfoPage;
}

// Fading message popup with an icon by type (0 success, 1 error, 2 and any
// other information) and a single "OK", which only a tap closes. It takes
// neither the keys nor the taps meant for the window under it: it is
// neither modal nor ever the active window. It belongs to the window the
// user works in: a modal window open over its own (an editor, a question,
// a calendar), which would block it, takes it over while it shows, so that
// one tap on its OK always closes it. It lies where it covers neither the
// on-screen keyboard, nor the field typed into, nor the button just tapped,
// nor, as far as the screen has room, the controls of a modal window it
// belongs to; it finds its place again as these come and go.
class InfoPage : public FadingPopup
{
    Q_OBJECT

public:
    InfoPage(QObject *owner, QWidget *parent);
    ~InfoPage() override;

    static QString iconPath(int type);
    // The popup that says message and waits for its OK, wherever it shows;
    // null when none does.
    static InfoPage *saying(const QString &message);
    // Says message in a popup over parent, about the wanted geometry (on the
    // screen); a word that a popup says already is not said again: that
    // popup is returned.
    static InfoPage *say(const QString &message, int type, QWidget *parent, const QRect &wanted);

signals:
    void okClicked();
    void okClicked(int id);

public slots:
    void setContent(const QString &message, int type);
    void calcPosition(QWidget *stop_item, int x_offset);
    // Lies about the wanted geometry, or where it covers the least of what
    // it keeps clear of.
    void placeAbout(const QRect &wanted);
    void setStyles();
    void okButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window the popup belongs to now: the modal window open, if any,
    // else the one it was shown over.
    QWidget *owningWindow() const;
    // Goes to the window it belongs to, and finds its place again.
    void follow();
    void followLater();
    void placeClear();
    // Where it lies about the wanted geometry covering the least, as its
    // content is laid out now: at the wanted size, else at these widths.
    QRect leastCovering(const QRect &area, const QVector<Popup::KeptClear> &kept, const QVector<int> &widths) const;
    // Its content in one low row, the icon smaller and "OK" beside the text,
    // for a narrow strip of free screen; else the OK below.
    void setLow(bool low);

    Ui::InfoPage *ui;
    QRect wanted;
    QPointer<QWidget> belongsTo;
    bool following = false;
    bool low = false;
    int iconType = 2;
};

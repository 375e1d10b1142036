#pragma once

#include <QMainWindow>

class PopupFader;

// Base of the frameless popups that fade in when shown and close themselves
// once faded out; modal, unless a popup says otherwise (InfoPage). Each
// popup answers once: a second tap during the fade-out is ignored.
class FadingPopup : public QMainWindow
{
    Q_OBJECT

public:
    PopupFader *fader() const { return fading; }
    // Whether it took its answer (or was closed): it is going.
    bool isAnswered() const { return answered; }

public slots:
    void setId(int id);
    void start(bool show);
    void setAnimation();
    void closeFinished();

protected:
    explicit FadingPopup(QWidget *parent);

    int popupId() const { return id; }
    // True the first time only; the caller answers and fades out then.
    bool takeAnswer();
    // Centres the popup on the reference widget shifted by xOffset, as wide
    // as the reference's width divided by widthDivisor and a third as high.
    void placeOn(QWidget *reference, int xOffset, int widthDivisor);
    void styleFrame(QWidget *central, QWidget *frame);
    // Closed without an answer, the popup takes none any more.
    void closeEvent(QCloseEvent *event) override;

private:
    PopupFader *fading;
    int id = 0;
    bool answered = false;
};

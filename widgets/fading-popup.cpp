/*
 * Carries a popup from transparent to deleted: start(true) fades it in, start(false) fades it out,
 * and the fader's fadedOut signal then closes it, which also deletes it.
 */
#include "widgets/fading-popup.h"

#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"

namespace {
const int fadeInDuration = 300;
const int fadeOutDuration = 200;
}

FadingPopup::FadingPopup(QWidget *parent)
    : QMainWindow(parent)
    , fading(new PopupFader(this, this))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(0);
    connect(fading, &PopupFader::fadedOut, this, &FadingPopup::closeFinished);
    setAnimation();
}

void FadingPopup::setId(int newId)
{
    id = newId;
}

void FadingPopup::start(bool show)
{
    if (show)
        fading->showFaded();
    else
        fading->hideFaded();
}

void FadingPopup::setAnimation()
{
    fading->setDurations(fadeInDuration, fadeOutDuration);
}

void FadingPopup::closeFinished()
{
    close();
}

void FadingPopup::closeEvent(QCloseEvent *event)
{
    // Closing by whatever route uses up the answer, so takeAnswer() returns false from here on.
    answered = true;
    QMainWindow::closeEvent(event);
}

bool FadingPopup::takeAnswer()
{
    if (answered)
        return false;
    answered = true;
    return true;
}

void FadingPopup::placeOn(QWidget *reference, int xOffset, int widthDivisor)
{
    // With divisor 2, an 800 by 480 reference gives 400 by 160; no reference gives -1 by -1, which
    // integer division turns into 0 by 0. The divisor must not be 0.
    const QSize size = reference ? reference->size() : QSize();
    Popup::place(this, Popup::centredOn(size, xOffset, size.width() / widthDivisor, size.height() / 3));
}

void FadingPopup::styleFrame(QWidget *central, QWidget *frame)
{
    central->setStyleSheet(QStringLiteral("QWidget {background-color: gray}"));
    frame->setStyleSheet(Popup::styleSheet());
}

#include "core/domain-host.h"

#include "core/record-state.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

DomainHost::DomainHost(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    for (auto forget : {&DomainHost::linkDropped, &DomainHost::installationReset, &DomainHost::settingsLoaded,
                        &DomainHost::settingsUpdated})
        connect(this, forget, this, &RecordState::forgetAll);
}

void DomainHost::holdForLogin()
{
    emit linkLost();
    emit loginHeld();
    // Unlike a dropped link, no popup may stay: the login page covers the
    // plan, but a popup left open would be there again after the login.
    for (const PopupCloser &closer : qAsConst(popupClosers))
        closer();
    // Editors, questions and parameter popups are windows of their own and
    // modal: left open they would take the taps meant for the login page.
    QList<QPointer<QWidget>> open;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != this && window->isVisible())
            open.append(window);
    }
    // Closing one may delete others (a rule editor its parameter popup).
    for (const QPointer<QWidget> &window : qAsConst(open)) {
        if (window)
            window->close();
    }
}

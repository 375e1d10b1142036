#pragma once

#include "widgets/info-page.h"
#include "widgets/page-reveal.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QTest>
#include <QWidget>

namespace E2eRig {

// The window on top at a point of the screen, as a panel's X server stacks
// them: an information popup over every other window, a modal window over
// the windows it blocks. Null where no window lies.
inline QWidget *windowOnTop(const QPoint &global)
{
    QWidget *onTop = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->frameGeometry().contains(global))
            continue;
        if (qobject_cast<InfoPage *>(top))
            return top;
        if (!onTop || top->isModal())
            onTop = top;
    }
    return onTop;
}

// A finger's tap at the middle of the widget, brought into view first, as
// the window system delivers it: to the window on top there, which may be
// an information popup lying over the widget.
inline void tapOnTop(QWidget *w)
{
    PageReveal::showRect(w, w->rect());
    const QPoint global = w->mapToGlobal(w->rect().center());
    QWidget *window = windowOnTop(global);
    if (!window)
        return;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->mapFromGlobal(global));
    QCoreApplication::processEvents();
}

// The information popups shown, wherever they belong.
inline QList<InfoPage *> shownPopups()
{
    QList<InfoPage *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *page = qobject_cast<InfoPage *>(top); page && page->isVisible() && !page->isAnswered())
            shown << page;
    }
    return shown;
}

// The popup's word.
inline QString wordOf(const InfoPage *popup)
{
    return popup->findChild<QLabel *>(QStringLiteral("ip_text"))->text();
}

} // namespace E2eRig

#pragma once

#include "widgets/info-page.h"

#include <QLabel>
#include <QTest>
#include <QString>
#include <QWidget>

namespace E2eRig {

// The texts of the information popups shown over window, closing them.
inline QString takeInfoText(QWidget *window)
{
    QString text;
    for (InfoPage *page : window->findChildren<InfoPage *>()) {
        for (QLabel *label : page->findChildren<QLabel *>())
            text += label->text();
        delete page;
    }
    return text;
}

// Whether an information popup over window says word within waitMs; the
// popups are closed as they come.
inline bool toldWithin(QWidget *window, const QString &word, int waitMs)
{
    QString told;
    return QTest::qWaitFor(
        [&] {
            told += takeInfoText(window);
            return told.contains(word);
        },
        waitMs);
}

// The word a page's message line shows over the bottom of the part of the
// page shown, null when none shows.
inline QLabel *wordOver(const QWidget *page)
{
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisible() && label->property("messageOver").toBool())
            return label;
    }
    return nullptr;
}

} // namespace E2eRig

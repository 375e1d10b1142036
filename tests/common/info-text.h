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

} // namespace E2eRig

#pragma once

#include "widgets/info-page.h"

#include <QLabel>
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

} // namespace E2eRig

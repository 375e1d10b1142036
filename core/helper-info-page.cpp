#include "core/helper.h"

#include "ui_mainwindow.h"
#include "widgets/info-page.h"

// The information popup over the page stack, to the right of the side menu.
void Helper::showInfoPage(const QString &message, Ui::MainWindow *form, int type)
{
    auto *page = new InfoPage(nullptr, form->stackedWidget);
    page->setContent(message, type);
    page->calcPosition(form->stackedWidget, form->menuGraphicsView->viewport()->width());
    page->start(true);
}

void Helper::showInfoPage(const QString &message, QWidget *anchor, int type, int xOffset)
{
    auto *page = new InfoPage(nullptr, anchor);
    page->setContent(message, type);
    page->calcPosition(anchor, xOffset);
    page->start(true);
}

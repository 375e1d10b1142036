#pragma once

#include "widgets/fading-popup.h"

namespace Ui {
class InfoPage;
}

// Fading message popup with an icon by type (0 success, 1 error, 2 and any
// other information) and a single "OK", which only a tap closes. It takes
// neither the keys nor the taps meant for the window under it: it is
// neither modal nor ever the active window.
class InfoPage : public FadingPopup
{
    Q_OBJECT

public:
    InfoPage(QObject *owner, QWidget *parent);
    ~InfoPage() override;

    static QString iconPath(int type);
    // The popup over parent that says message and waits for its OK; null
    // when none does.
    static InfoPage *saying(const QWidget *parent, const QString &message);

signals:
    void okClicked();
    void okClicked(int id);

public slots:
    void setContent(const QString &message, int type);
    void calcPosition(QWidget *stop_item, int x_offset);
    void setStyles();
    void okButtonClicked();

private:
    Ui::InfoPage *ui;
};

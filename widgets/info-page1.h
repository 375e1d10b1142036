#pragma once

#include <QMainWindow>

namespace Ui {
class InfoPage1;
}

// Plain modal message window with a title bar, one text and "OK".
class InfoPage1 : public QMainWindow
{
    Q_OBJECT

public:
    InfoPage1();
    ~InfoPage1() override;

    // Shows a message window with title and content, centred over area.
    static void showOver(const QWidget *area, const QString &title, const QString &content);

public slots:
    void setTitle(const QString &title);
    void setContent(const QString &ctx);
    void setStyles();
    void okButtonClicked();

private:
    Ui::InfoPage1 *ui;
};

#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Applies the configured locale to a widget again whenever another
// translation is installed: a widget's locale does not follow the language by
// itself. Owned by the widget it watches.
class LocaleFollower : public QObject
{
    Q_OBJECT

public:
    // Applies at once and after every language change of target.
    static void follow(QWidget *target, std::function<void()> apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LocaleFollower(QWidget *target, std::function<void()> apply);

    std::function<void()> apply;
};

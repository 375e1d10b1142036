/*
 * Fills a frame with one picture button per id and marks the chosen one. build() removes the old
 * buttons, makes the new ones and ends in select(), which sets the mark. A click is merely passed
 * on as clicked(id); the receiver has to call select() for the mark to move.
 */
#include "commands/cmd-param-button-row.h"

#include "core/helper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

CmdParamButtonRow::CmdParamButtonRow(QFrame *frame, QObject *parent)
    : QObject(parent)
    , frame(frame)
    , layout(new QHBoxLayout(frame))
{
}

void CmdParamButtonRow::useProgramPictures()
{
    // Must run before build(), which takes offPicture as the icon for ids without a picture of
    // their own.
    Helper::dictToPix(QStringLiteral("program_button_on"), &onPicture);
    Helper::dictToPix(QStringLiteral("program_button_off"), &offPicture);
    programPictures = true;
}

int CmdParamButtonRow::build(const QList<int> &ids, int choice, int stored, const QMap<int, QPixmap> &pictures)
{
    qDeleteAll(buttons);
    buttons.clear();
    order.clear();
    for (int id : ids) {
        // A repeated id gets one button: 4, 7, 4 gives the order 4, 7.
        if (buttons.contains(id))
            continue;
        auto *button = new QPushButton(frame);
        button->setIcon(QIcon(pictures.value(id, offPicture)));
        button->setIconSize(QSize(buttonSize, buttonSize));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        connect(button, &QPushButton::clicked, this, [this, id] { emit clicked(id); });
        layout->addWidget(button);
        buttons.insert(id, button);
        order.append(id);
    }
    // With 3 stored and buttons 3 and 5, choice 8 becomes 3; a choice equal to the stored id stays
    // even without a button.
    const int chosen = choice == stored || buttons.contains(choice) ? choice : stored;
    select(chosen);
    return chosen;
}

// An id without a button leaves every button unselected.
void CmdParamButtonRow::select(int id)
{
    current = id;
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        const bool chosen = it.key() == id;
        if (programPictures)
            it.value()->setIcon(QIcon(chosen ? onPicture : offPicture));
        Helper::setStyleProperty(it.value(), QStringLiteral("selected"), chosen);
    }
}

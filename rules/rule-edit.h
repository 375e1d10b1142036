#pragma once

#include "commands/task-cmd-data-struct.h"
#include "core/form-fields.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QMap>
#include <QMargins>
#include <QModelIndex>
#include <QPointer>

class ActorMgr;
class CmdParamPopup;
class ConfigItemModel;
class ConfigItemView;
class DovantaMgr;
class ElidingComboBox;
class MGraphicsView;
class PopupFader;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class Request;

// The editor popup that timed rules, logic rules and motion-light tasks
// share: the active flag, save and cancel; the e-mail notice; the command
// editor (target list, command, parameters, add, modify, delete, cancel); the
// configuration plan with the targets marked beside the rule's ordered
// command list (drag to reorder). It edits a private copy: the save sends the
// whole rule with its commands numbered 1..n in list order, and the rule
// model changes only with the controller's confirming update. It tells every
// change of its copy (edited), a line as it is typed too; whether its save is
// offered is the page's judgement (offerSave), and so is what a change of the
// rule under it does to its copy (the page loads it anew).
//
// The copy is the form: its fields, declared once (formFields) by the names
// of the controller's attributes, each read as its widget shows it (the line
// being typed as it stands) and written into it by a load. The command being
// built (its target, command and parameters, the command row it modifies,
// which of "Dodaj" and "Modyfikuj" is lit) is the user's: a load of the rule
// never takes it, and the row it modifies is found again by what it is.
//
// A rule kind derives from it, adds its trigger widgets to triggerLayout(),
// loads its copy and writes its rule element (writeRule).
class RuleEdit : public QMainWindow
{
    Q_OBJECT

public:
    // The shared components the editor works with; none is owned.
    struct Services
    {
        ConfigItemView *itemView = nullptr;
        ConfigItemModel *itemModel = nullptr;
        ActorMgr *actorMgr = nullptr;
        DovantaMgr *dovantaMgr = nullptr; // the gateway popups' programs and colours
    };

    // What sets one rule kind's editor apart from the others.
    struct Kind
    {
        QString name;           // "Cron": widget names (saveCronButton) and log lines
        QString module;         // the request module, "cron"
        QString container;      // the element holding the cmd elements, "action"
        int planViewId = 11;    // the id of the plan view's size reports
        bool withEmail = true;  // the e-mail notice row
    };

    // The widgets, named as the style sheet and the tests know them.
    struct Form
    {
        QWidget *centralwidget = nullptr;
        QCheckBox *activeBox = nullptr;
        QPushButton *saveButton = nullptr;
        QPushButton *cancelButton = nullptr;
        QCheckBox *sendEmailCheckbox = nullptr;
        ElidingComboBox *emailCombo = nullptr;
        QLineEdit *emailEdit = nullptr;
        QListView *actorList = nullptr;
        QComboBox *cmdTypeCombo = nullptr;
        QPushButton *cmdParamButton = nullptr;
        QLabel *cmdDesc = nullptr;
        QPushButton *cmdAddButton = nullptr;
        QPushButton *cmdModButton = nullptr;
        QPushButton *cmdDelButton = nullptr;
        QPushButton *cmdCancelButton = nullptr;
        MGraphicsView *graphicsView = nullptr;
        QListWidget *cmdListWidget = nullptr;
    };

    // Which parameter popup a target's commands take.
    enum class ParamPopup { None, Xc, DvDimmer, DvRgb, Pause };
    static ParamPopup paramPopupFor(int actor_vendor, int actor_type);

    const Form &form() const { return widgets; }
    // The form's fields, as the save reads them.
    const FormFields &formFields() const { return fields; }
    // The word the user gets when the controller leaves this editor's add
    // of a new rule unconfirmed.
    virtual QString addNotConfirmed() const;
    // The command being put together or modified, and the key it came from
    // (0 for a new one).
    const TaskCmdDataStruct &commandBuffer() const { return buffer; }
    int editKey() const { return editingKey; }
    // The rule's commands in list order, as the save numbers them.
    QList<TaskCmdDataStruct> commandList() const;
    // What the save would send now: addTask or modTask with the whole rule.
    QDomDocument saveRequest();

signals:
    void sendToServer(QDomDocument xml);
    // The working copy changed: what the save would send may differ now.
    void edited();
    // The editor has faded out and goes: the plan it shared is the page's again.
    void closed();

public slots:
    void start(bool show);
    void calcPosition(QWidget *stop_item, int x_offset);
    void graphViewResized(int mg_id, int width, int height);
    void adjustView();
    void setStyles();
    void closeFinished();
    void closeClicked();
    void saveClicked();

    void sendEmailClicked(bool checked);
    void emailSelected(int idx);
    void emailEdited();
    void setEmailControlDisable(int send_email);
    void loadEmailList();

    void actorItemClicked(const QModelIndex &idx);
    void markCmdType();
    void cmdTypeChanged(int idx);
    void cmdParamClicked();
    void cmdParamClosed(bool modified);
    void cmdAddClicked();
    virtual void cmdModClicked();
    void cmdDelClicked();
    void cmdCancelClicked();
    void cmdItemClicked(QListWidgetItem *item);
    void cmdOrderChanged();
    virtual void activeBoxClicked(bool checked);
    void setDisableCmdControl(bool disable);
    virtual void setWidgets();
    void fillInCmdData(int key);
    void markCmdSelected();
    void markOnDevList();
    void markAllActors();
    // The save is offered (lit) or not.
    void offerSave(bool offered);
    bool checkCmdInputValues();
    virtual bool checkInputValues();

protected:
    RuleEdit(QWidget *parent, const Services &services, const Kind &kind);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The rule element, with its attributes and its own children, under the
    // request's command element; the command container is appended to it.
    virtual QDomElement writeRule(Request &request) = 0;
    // Fills the command picker for the buffer's target.
    virtual void fillCmdCombo();

    // The row below the active flag where a rule kind shows its trigger.
    QBoxLayout *triggerLayout() const { return trigger; }
    // The shared part of an empty working copy: active, no e-mail notice, no
    // commands, the command editor reset.
    void resetWorkingCopy();
    // The save and cancel texts of the entry mode (addMode): adding a new rule
    // or changing the stored one.
    void showEntryTexts(const QString &addText, const QString &modifyText);
    // The stored commands of a rule into the working copy, in cmd_id order;
    // the commands the list shows already are left as they are. The command
    // being built stays as it is.
    void loadCommands(const QMap<int, TaskCmdDataStruct> &stored);
    void showError(const QString &message);
    // Ends the modification of a command: no row is edited any more, the
    // buffer keeps its values for a new command.
    void endCommandEdit();

    Services services;
    Kind kind;
    // The rule's fields as the form shows them; a rule kind adds its own.
    FormFields fields;
    int ruleId = 0;
    int active = 1;
    int send_email = 0;
    int addMode = 0;
    // The actors a rule watches (logic rules, motion-light tasks), marked on
    // the plan before its commands' targets; none for a timed rule.
    int watchedType = 0;
    QList<int> watched;

private:
    void declareFields();
    void place();
    void resetBuffer();
    void appendRow(int key);
    QListWidgetItem *rowOf(int key) const;
    // The key of the listed command that is cmd, whatever its number:
    // preferred when it is, else the first; 0 when none is.
    int keyOf(const TaskCmdDataStruct &cmd, int preferred) const;

    Form widgets;
    QBoxLayout *trigger = nullptr;
    QScrollArea *scroll = nullptr;
    QPointer<QWidget> placedOn;
    QMargins placedFrame; // the window manager's frame the editor was placed with
    QPointer<CmdParamPopup> paramPopup; // the parameter popup opened last
    PopupFader *fader = nullptr;
    QMap<int, TaskCmdDataStruct> commands; // by key; keys are never reused
    int nextKey = 1;
    int editingKey = 0;
    TaskCmdDataStruct buffer;
    bool cmdModified = false;
    bool closing = false;
};

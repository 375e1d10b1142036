/*
 * Drives the accounts page, and for PINs the devices page, by playing the controller's part. XML
 * goes in through feedUsers, feedDevices and updateUsers of an AccessRig, and the requests come
 * out in usersSent and devicesSent, where the tests check their number and the latest one. The rig
 * answers nothing by itself, so a save stays pending until the test feeds a reply, and the order
 * of calls in a test is the order of messages the page sees. The logged-in user, the own panel and
 * the locale sit in the shared Singleton and are set by the tests that depend on them.
 */
#include "access-rig.h"
#include "common/test-registry.h"
#include "core/translation.h"
#include "core/xml-compare.h"
#include "widgets/my-calendar.h"
#include "widgets/my-pin-frame.h"
#include "widgets/table-form.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>

namespace {

// The ids decide the rows of the choice popup, in ascending order: row 0 is right 0, row 1 is
// right 1, row 2 is 101 and row 3 is 107. Right 1 is a view and 101 is not, which the account
// checks use.
const QString rightsXml = QStringLiteral(
    "<allRights><r ri_id=\"0\" text=\"Wszystkie\"/><r ri_id=\"1\" text=\"Widok pięter\"/>"
    "<r ri_id=\"101\" text=\"Funkcje okresowe\"/><r ri_id=\"107\" text=\"Użytkownicy\"/></allRights>");

// Builds one active account without an expiry date. Devices fill %3 and rights %4, although the
// parameters come the other way round. Name, devices and rights are put in by one arg call, so a
// percent sign in one of them is not taken for a placeholder.
QString account(int us_id, const QString &name, const QString &rights, const QString &devices = QString())
{
    return QStringLiteral("<u us_id=\"%1\" us_name=\"%2\" us_active=\"1\" us_valid_unlimited=\"1\">"
                          "<devices>%3</devices><rights>%4</rights></u>")
        .arg(us_id)
        .arg(name, devices, rights);
}

} // namespace

// Every test builds its own rig, so accounts, pending saves and recorded requests never pass from
// one test to the next.
class UsersConfigTest : public QObject
{
    Q_OBJECT

private slots:
    // Accounts read twice leave one row each; their maps list every choice.
    void readingAccounts()
    {
        AccessRig rig;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")));
        rig.users->xmlUsersAllRights(AccessRig::element(rightsXml));
        // Three kinds of account: one with right 0, which stands for all rights, one with a single
        // right and device, and one with id 0.
        const QString rows = account(1, QStringLiteral("admin"), QStringLiteral("<r ri_id=\"0\"/>"), QStringLiteral("<d cd_id=\"0\"/>"))
                             + account(2, QStringLiteral("anna"), QStringLiteral("<r ri_id=\"1\"/>"), QStringLiteral("<d cd_id=\"3\"/>"))
                             + account(0, QStringLiteral("zero"), QString());
        rig.feedUsers(rows);
        rig.feedUsers(rows);
        // Id 0 gets no row, although it was in the feed. The second feed must update the two
        // accounts in place, which the count of frames below confirms.
        QCOMPARE(rig.users->users().keys(), (QList<int>{1, 2}));
        QCOMPARE(rig.ui.us_scrollArea->widget()->findChildren<MyPinFrame *>().size(), 2);
        const UserDataStruct *anna = rig.users->users().value(2);
        // The map has an entry for every known right, with 1 for granted ones: anna has only right
        // 1, so 0, 101 and 107 are there with 0. Devices work alike, with an entry 0 besides the
        // fed device 3.
        QCOMPARE(anna->rights, (QMap<int, int>{{0, 0}, {1, 1}, {101, 0}, {107, 0}}));
        QCOMPARE(anna->devices, (QMap<int, int>{{0, 0}, {3, 1}}));
        QCOMPARE(anna->rightsLabel->text(), QStringLiteral("Widok pięter"));
        // Right 0 is shown with a text of its own, not with the name "Wszystkie" from the list.
        QCOMPARE(rig.users->users().value(1)->rightsLabel->text(), QStringLiteral("Wszystkie uprawnienia"));
        // Id 0 has a fixed name even without a row, and an unknown id gives a text that contains
        // it, so a history entry can always show something.
        QCOMPARE(rig.users->getUserById(0), QStringLiteral("System"));
        QCOMPARE(rig.users->getUserById(7), QStringLiteral("Brak użytkownika o id:7"));
        QCOMPARE(rig.ui.us_histUserCombo->currentData().toInt(), 0);

        // Names of rights that come after the accounts (with the login) reach
        // the rows, and the accounts offer them.
        rig.users->xmlUsersAllRights(AccessRig::element(QStringLiteral("<allRights><r ri_id=\"108\" text=\"Ustawienia\"/>"
                                                                          "<r ri_id=\"1\" text=\"Widoki\"/></allRights>")));
        // The pointer taken before the second list is still used here: new names have to reach the
        // existing record and its label.
        QCOMPARE(anna->rightsLabel->text(), QStringLiteral("Widoki"));
        // The default of -1 tells a right that is missing from the map apart from one that is
        // listed but not granted, which is 0.
        QCOMPARE(anna->rights.value(108, -1), 0);
    }

    // Each row breaks one rule and keeps the others, so the message shows which check fired. The
    // right is an id, 1 for a view and 101 for a function that is no view.
    void accountChecks_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("pass2");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << true << QString() << "a" << "a" << 1 << "Podaj nazwę użytkownika";
        QTest::newRow("taken") << true << "anna" << "a" << "a" << 1 << "Podana nazwa użytkownika jest już zajęta";
        QTest::newRow("no pass") << true << "ewa" << "" << "" << 1 << "Puste pole hasła, lub hasła do konta są niezgodne";
        // The only row that edits. It keeps the account's own name, so it also shows that "anna"
        // does not collide with itself.
        QTest::newRow("passes differ") << false << "anna" << "a" << "b" << 1 << "Podane hasła różnią się";
        QTest::newRow("no view") << true << "ewa" << "a" << "a" << 101
                                 << "Użytkownik nie ma prawa do żadnego z widoków. Nadaj użytkownikowi prawo do "
                                    "przynajmniej jednego widoku";
    }

    void accountChecks()
    {
        QFETCH(bool, adding);
        QFETCH(QString, name);
        QFETCH(QString, pass);
        QFETCH(QString, pass2);
        QFETCH(int, right);
        QFETCH(QString, message);
        AccessRig rig;
        rig.users->xmlUsersAllRights(AccessRig::element(rightsXml));
        // The account exists in every row: it is the one that "taken" collides with and the one
        // that the editing row opens.
        rig.feedUsers(account(2, QStringLiteral("anna"), QStringLiteral("<r ri_id=\"%1\"/>").arg(right)));
        if (adding) {
            rig.users->addClicked();
        } else {
            rig.users->userFrameClicked(2);
            rig.users->modClicked();
        }
        rig.ui.us_nameEdit->setText(name);
        rig.ui.us_passEdit->setText(pass);
        rig.ui.us_pass2Edit->setText(pass2);
        if (adding) {
            // The new account's rights are picked in the popup.
            rig.users->showUserRightList();
            TableForm *popup = rig.users->choicePopup();
            // Turns the right's id into its popup row: right 1 is in row 1 and 101 in row 2,
            // because row 0 belongs to right 0.
            const int row = right == 1 ? 1 : 2;
            popup->box(row)->click();
            popup->okButtonClicked();
        }
        rig.users->saveUserClicked();
        QCOMPARE(rig.ui.us_accPageText->text(), message);
        // A refused form must leave no request behind, besides showing its message.
        QCOMPARE(rig.usersSent.size(), 0);
    }

    // An account added with devices and rights from the popups: Cancel in a
    // popup grants nothing, OK does; the request lists exactly the choices.
    void addingAnAccount()
    {
        AccessRig rig;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")) + AccessRig::device(4, QStringLiteral("Telefon")));
        rig.users->xmlUsersAllRights(AccessRig::element(rightsXml));
        // Feeds the list before the form is opened. The only existing name is "admin", so "ewa" is
        // free.
        rig.feedUsers(account(1, QStringLiteral("admin"), QStringLiteral("<r ri_id=\"0\"/>")));
        rig.users->addClicked();
        QCOMPARE(rig.ui.us_passEdit->echoMode(), QLineEdit::Password);
        rig.ui.us_nameEdit->setText(QStringLiteral("ewa"));
        rig.ui.us_passEdit->setText(QStringLiteral("tajne123"));
        rig.ui.us_pass2Edit->setText(QStringLiteral("tajne123"));

        rig.users->showUserRightList();
        TableForm *popup = rig.users->choicePopup();
        popup->box(3)->click(); // 107
        popup->cancelButtonClicked();
        // The click changed only the popup's own state. The edited account takes the choices over
        // on OK, and a cancelled popup is built anew by the next call.
        QCOMPARE(rig.users->editedUser().rightMap.value(107), 0);
        rig.users->showUserRightList();
        popup = rig.users->choicePopup();
        popup->box(1)->click(); // 1
        popup->box(2)->click(); // 101
        popup->okButtonClicked();
        QCOMPARE(rig.ui.us_rightsText->toPlainText(), QStringLiteral("Widok pięter, Funkcje okresowe"));
        rig.users->showUserDevList();
        popup = rig.users->choicePopup();
        // Row 0 is the entry for device 0 and row 1 is device 3, so row 2 is device 4.
        popup->box(2)->click(); // cd 4
        popup->okButtonClicked();
        QCOMPARE(rig.ui.us_devicesText->toPlainText(), QStringLiteral("Telefon"));

        rig.users->saveUserClicked();
        QCOMPARE(rig.usersSent.size(), 1);
        // A new account is sent with us_id 0, since the controller hands out the id. The date is
        // sent even though the account is unlimited, and it is 90 days from today by default.
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.usersSent),
                                  QStringLiteral("<request><module name=\"users\"><addUser us_id=\"0\" us_name=\"ewa\" "
                                                 "us_pass=\"tajne123\" us_desc=\"\" us_active=\"1\" us_valid_unlimited=\"1\" "
                                                 "us_valid_to=\"%1\"><devices><d cd_id=\"4\"/></devices><rights>"
                                                 "<ri ri_id=\"1\"/><ri ri_id=\"101\"/></rights></addUser></module></request>")
                                      .arg(QDate::currentDate().addDays(90).toString(QStringLiteral("yyyy-MM-dd")))),
                 QString());

        // The reply brings the id 5. Only now does the account get its row, the page goes back to
        // the list and the password leaves the form.
        rig.updateUsers(QStringLiteral("<addUser msg=\"Dodano\" error=\"0\" us_id=\"5\" us_name=\"ewa\" us_active=\"1\" "
                                       "us_valid_unlimited=\"1\"><devices><d cd_id=\"4\"/></devices><rights><r ri_id=\"1\"/>"
                                       "<r ri_id=\"101\"/></rights></addUser>"));
        QVERIFY(rig.users->users().contains(5));
        QCOMPARE(rig.ui.us_stackedWidget->currentIndex(), 0);
        QVERIFY(rig.ui.us_passEdit->text().isEmpty());
    }

    // Two adds on their way, of two names: a refusal names neither, and the
    // controller acts in order, so it answers the older one alone. That
    // name's Zapisz sends again at once; the other's still waits for its
    // own answer.
    void aRefusalAnswersTheOldestAdd()
    {
        AccessRig rig;
        rig.users->xmlUsersAllRights(AccessRig::element(rightsXml));
        rig.feedUsers(account(1, QStringLiteral("admin"), QStringLiteral("<r ri_id=\"0\"/>")));
        // The form stays open through the whole test. Password and right are entered once, and
        // each later save changes only the name.
        rig.users->addClicked();
        rig.ui.us_passEdit->setText(QStringLiteral("tajne123"));
        rig.ui.us_pass2Edit->setText(QStringLiteral("tajne123"));
        rig.users->showUserRightList();
        rig.users->choicePopup()->box(1)->click();
        rig.users->choicePopup()->okButtonClicked();
        const QString wait = QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie konta");
        const QString refusal = QStringLiteral("<addUser msg=\"Brak uprawnień do tej operacji\" error=\"1\" us_id=\"0\"/>");
        // Returns the name in the latest request, not a success flag. A save that is held back
        // gives the name of the request before it, so the count of requests has to be checked as
        // well.
        auto save = [&rig](const QString &name) {
            rig.ui.us_nameEdit->setText(name);
            rig.users->saveUserClicked();
            return AccessRig::command(rig.usersSent).attribute(QStringLiteral("us_name"));
        };
        QCOMPARE(save(QStringLiteral("ewa")), QStringLiteral("ewa"));
        QCOMPARE(save(QStringLiteral("ola")), QStringLiteral("ola"));
        QCOMPARE(rig.usersSent.size(), 2);

        // Two adds wait here, "ewa" and then "ola". The refusal has us_id 0 and no name, so it is
        // matched by order and takes "ewa" off the front.
        rig.updateUsers(refusal);
        QCOMPARE(rig.ui.us_accPageText->text(), QStringLiteral("Brak uprawnień do tej operacji"));
        // The result is ignored because nothing is sent: "ola" still waits, the count stays at 2
        // and the page shows the waiting text.
        save(QStringLiteral("ola"));
        QCOMPARE(rig.usersSent.size(), 2);
        QCOMPARE(rig.ui.us_accPageText->text(), wait);
        // "ewa" is free again and goes to the back, so the order is now "ola", "ewa".
        QCOMPARE(save(QStringLiteral("ewa")), QStringLiteral("ewa"));
        QCOMPARE(rig.usersSent.size(), 3);

        // The next refusal answers the add of "ola", the oldest waiting now.
        rig.updateUsers(refusal);
        QCOMPARE(save(QStringLiteral("ola")), QStringLiteral("ola"));
        QCOMPARE(rig.usersSent.size(), 4);
        // Refusals create no rows: after four requests only the account from the feed is there.
        QVERIFY(rig.users->users().keys() == QList<int>{1});
    }

    // An account saved unchanged comes back as the controller confirms it:
    // its row shows the same rights, devices and validity as before.
    void rowAfterSavingShowsTheAccount()
    {
        // The program's look: a chosen row has dark text on a light ground.
        QFile qss(QStringLiteral(":/qss/default.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        // The style sheet applies to the whole application, so it has to be taken off again for
        // the tests that follow.
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        // Takes the style off in its destructor, because a failing QCOMPARE returns from the
        // function at once. It is declared before the rig, so the rig's widgets are destroyed
        // first.
        struct PlainLook
        {
            ~PlainLook() { qApp->setStyleSheet(QString()); }
        } plain;
        AccessRig rig;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")) + AccessRig::device(4, QStringLiteral("Telefon")));
        rig.users->xmlUsersAllRights(AccessRig::element(rightsXml));
        const QString validTo = QDate::currentDate().addYears(1).toString(QStringLiteral("yyyy-MM-dd"));
        // This account has an expiry date, so its third label shows the date and the comparison
        // covers validity too.
        rig.feedUsers(QStringLiteral("<u us_id=\"2\" us_name=\"anna\" us_desc=\"Anna\" us_active=\"1\" "
                                     "us_valid_unlimited=\"0\" us_valid_to=\"%1\"><devices><d cd_id=\"3\"/></devices>"
                                     "<rights><r ri_id=\"1\"/><r ri_id=\"101\"/></rights></u>")
                          .arg(validTo));
        const UserDataStruct *anna = rig.users->users().value(2);
        // Captures the pointer by reference: after the reply anna is looked up again, and the same
        // lambda then reads the labels of the current record.
        auto colours = [&anna] {
            QList<QColor> shown;
            for (const QLabel *label : {anna->nameLabel, anna->rightsLabel, anna->devicesLabel, anna->activeLabel}) {
                // Colours from a style sheet reach the palette when a widget is polished. The
                // rig's window is not shown here, so that has to be asked for.
                label->ensurePolished();
                shown << label->palette().color(label->foregroundRole());
            }
            return shown;
        };
        const QList<QColor> unchosen = colours();
        // Black would mean that the style sheet did not reach the labels, and the comparison at
        // the end would then prove nothing.
        QVERIFY(!unchosen.contains(QColor(Qt::black)));
        const QStringList before{anna->rightsLabel->text(), anna->devicesLabel->text(), anna->activeLabel->text()};
        QCOMPARE(before, (QStringList{QStringLiteral("Widok pięter, Funkcje okresowe"), QStringLiteral("Panel"), validTo}));

        rig.users->userFrameClicked(2);
        rig.users->modClicked();
        rig.users->saveUserClicked();
        QCOMPARE(rig.usersSent.size(), 1);
        // The reply carries the stored account, as the controller keeps it.
        QDomDocument reply = AccessRig::document(rig.usersSent);
        // Steps from the request through the module to the command element, which is then turned
        // into the controller's answer.
        QDomElement mod = reply.documentElement().firstChildElement().firstChildElement();
        // The answer differs from the request only in the missing password and in the added
        // message and error code. Everything else comes back as it was sent.
        mod.removeAttribute(QStringLiteral("us_pass"));
        mod.setAttribute(QStringLiteral("msg"), QStringLiteral("Zmiany zostały zapisane"));
        mod.setAttribute(QStringLiteral("error"), 0);
        QString xml;
        QTextStream stream(&xml);
        // An indent of -1 writes the element without added line breaks. The stream is flushed
        // before the string is used, as it buffers its output.
        mod.save(stream, -1);
        stream.flush();
        rig.updateUsers(xml);

        // Looked up again because the reply may have put a new record in place of the one held so
        // far.
        anna = rig.users->users().value(2);
        QCOMPARE((QStringList{anna->rightsLabel->text(), anna->devicesLabel->text(), anna->activeLabel->text()}), before);
        QCOMPARE(rig.ui.us_stackedWidget->currentIndex(), 0);
        // No longer chosen: no dark text left on the dark list.
        QCOMPARE(colours(), unchosen);
    }

    // Under an English system locale a Polish interface shows its dates, and
    // the calendars' month names, in Polish; once the user picks English
    // they all show English ones.
    void datesFollowTheConfiguredLanguage()
    {
        // Keeps the default locale and the configured one as they are now and restores both, also
        // after a failed check. Being declared first, it is destroyed after the rig and the
        // calendar.
        struct Locales
        {
            QLocale system = QLocale();
            QLocale configured = Singleton::getInstance()->locale;
            ~Locales()
            {
                Translation::remove();
                QLocale::setDefault(system);
                Singleton::getInstance()->locale = configured;
            }
        } restore;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        // Set before the rig and the calendar are built, so they find the configured language at
        // their construction. The English default is there to show up wherever a widget ignores
        // it.
        Singleton::getInstance()->locale = polish;
        AccessRig rig;
        MyCalendar ruleDate(nullptr, nullptr);
        rig.window.show();

        // This calendar exists as soon as its widget does, so it joins the list without a press on
        // an arrow.
        QList<QCalendarWidget *> calendars{ruleDate.findChild<QCalendarWidget *>()};
        // The casts bring the date-only edits to the common base type, as an initializer list
        // needs elements of one type.
        for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(rig.ui.us_validToEdit), rig.ui.us_histFromEdit,
                                    rig.ui.us_histToEdit, static_cast<QDateTimeEdit *>(rig.ui.cd_validToEdit),
                                    rig.ui.cd_histFromEdit, rig.ui.cd_histToEdit}) {
            QCOMPARE(edit->locale(), polish);
            // The calendar is built by the first press on the popup's arrow,
            // which only a shown edit gets: its pages come to the front.
            QVERIFY(!edit->findChild<QCalendarWidget *>());
            // Goes up through the parents and turns every stack on the way to the page that holds
            // the edit, since pages can be nested.
            for (QWidget *page = edit; page->parentWidget(); page = page->parentWidget()) {
                if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
                    stack->setCurrentWidget(page);
            }
            // Four pixels from the right edge at half height is inside the arrow. A press in the
            // middle would only place the cursor.
            QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
            calendars << edit->findChild<QCalendarWidget *>();
            QVERIFY2(calendars.last() && calendars.last()->isVisible(), qPrintable(edit->objectName()));
            // An open popup would take the next mouse press, so it is hidden before the next edit
            // gets its turn.
            calendars.last()->window()->hide();
        }
        for (const QCalendarWidget *calendar : calendars)
            QCOMPARE(calendar->locale().standaloneMonthName(8), QStringLiteral("sierpień"));

        // Day 31 cannot be a month, so the text shows which order the format uses. The 15 below
        // does the same for the edit with a time.
        rig.ui.us_validToEdit->setDate(QDate(2027, 8, 31));
        QCOMPARE(rig.ui.us_validToEdit->text(), QStringLiteral("31.08.2027"));
        rig.ui.cd_histFromEdit->setDateTime(QDateTime(QDate(2026, 11, 15), QTime(0, 0)));
        QCOMPARE(rig.ui.cd_histFromEdit->text(), QStringLiteral("15.11.2026 00:00:00"));

        // The language switch of the first page: the locale, then the
        // translation whose installation tells every widget.
        Singleton::getInstance()->locale = QLocale(QStringLiteral("en"));
        // Installing a translator makes Qt send language change events to the widgets. The next
        // check retries, because the texts follow only when those events have been handled.
        QVERIFY(Translation::install(QStringLiteral("en")));
        QTRY_COMPARE(rig.ui.us_validToEdit->text(), QStringLiteral("8/31/27"));
        // Only the date part changes its form. The time keeps hours, minutes and seconds without
        // AM or PM.
        QCOMPARE(rig.ui.cd_histFromEdit->text(), QStringLiteral("11/15/26 00:00:00"));
        // These are the same calendar objects as before, so the ones already built have to change
        // their language too.
        for (const QCalendarWidget *calendar : calendars)
            QCOMPARE(calendar->locale().standaloneMonthName(8), QStringLiteral("August"));
    }

    // The administrator's account is never deleted; the own password needs
    // matching new passwords of at least eight characters.
    void deletingAndOwnPassword()
    {
        AccessRig rig;
        Singleton::getInstance()->userName = QStringLiteral("anna");
        rig.feedUsers(account(1, QStringLiteral("admin"), QString()) + account(2, QStringLiteral("anna"), QString()));
        rig.users->userFrameClicked(1);
        // okDeleteUser is called directly, as the confirmation would do it. The refusal for
        // account 1 therefore has to hold in that step as well, not only in delClicked.
        rig.users->delClicked();
        rig.users->okDeleteUser();
        QCOMPARE(rig.usersSent.size(), 0);
        rig.users->userFrameClicked(2);
        rig.users->okDeleteUser();
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.usersSent),
                                  QStringLiteral("<request><module name=\"users\"><delUser us_id=\"2\"/></module></request>")),
                 QString());

        rig.ui.us_oldPass->setText(QStringLiteral("stare"));
        // Seven characters that match: nothing is sent and the count stays at 1, the deletion. The
        // same digits with an eighth pass.
        rig.ui.us_newPass->setText(QStringLiteral("1234567"));
        rig.ui.us_newPass2->setText(QStringLiteral("1234567"));
        rig.users->saveUserPassClicked();
        QCOMPARE(rig.usersSent.size(), 1);
        rig.ui.us_newPass->setText(QStringLiteral("12345678"));
        rig.ui.us_newPass2->setText(QStringLiteral("12345678"));
        rig.users->saveUserPassClicked();
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.usersSent),
                                  QStringLiteral("<request><module name=\"users\"><modUserPass us_name=\"anna\" "
                                                 "old_us_pass=\"stare\" new_us_pass=\"12345678\"/></module></request>")),
                 QString());
        // A successful answer to the pending change empties the fields. The answer names no user,
        // so a pending change is all that ties it to this form.
        rig.updateUsers(QStringLiteral("<modUserPass msg=\"Zmieniono\" error=\"0\"/>"));
        QVERIFY(rig.ui.us_newPass->text().isEmpty());

        // Another user's password change leaves what this user types.
        rig.ui.us_newPass->setText(QStringLiteral("87654321"));
        // The same message again, but now no change of this user is pending, so it must not touch
        // the fields.
        rig.updateUsers(QStringLiteral("<modUserPass msg=\"Zmieniono\" error=\"0\"/>"));
        QCOMPARE(rig.ui.us_newPass->text(), QStringLiteral("87654321"));

        // A password typed again before the answer stays for the next save.
        rig.ui.us_newPass2->setText(QStringLiteral("87654321"));
        rig.users->saveUserPassClicked();
        QCOMPARE(rig.usersSent.size(), 3);
        // The new password now differs from the one that was sent. The answer clears the fields
        // only if they still hold the sent password, so both stay.
        rig.ui.us_newPass->setText(QStringLiteral("11223344"));
        rig.updateUsers(QStringLiteral("<modUserPass msg=\"Zmieniono\" error=\"0\"/>"));
        QCOMPARE(rig.ui.us_newPass->text(), QStringLiteral("11223344"));
        QCOMPARE(rig.ui.us_newPass2->text(), QStringLiteral("87654321"));
    }

    // The same scenario runs on two pages. The word column is the message each of them must show
    // after the wait.
    void secretSavesGivenUp_data()
    {
        QTest::addColumn<bool>("pin"); // the own PIN, else the own password
        QTest::addColumn<QString>("word");

        QTest::newRow("own password") << false << "Sterownik nie potwierdził zmiany hasła";
        QTest::newRow("own PIN") << true << "Sterownik nie potwierdził zmiany PINu";
    }

    // The controller leaves the own password's or PIN's change unanswered:
    // after the wait the user is told, and what was typed stays for a
    // retry; a later answer of another panel's change leaves it too.
    void secretSavesGivenUp()
    {
        QFETCH(bool, pin);
        QFETCH(QString, word);
        AccessRig rig;
        Singleton::getInstance()->userName = QStringLiteral("anna");
        // The own panel is device 3, the one fed below. The PIN belongs to it, just as the
        // password belongs to the user anna.
        Singleton::getInstance()->cdId = 3;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")));
        rig.feedUsers(account(2, QStringLiteral("anna"), QString()));
        // Both pages share the base class that handles waiting for an answer. The cast gives the
        // two branches a common type.
        RecordPage *page = pin ? static_cast<RecordPage *>(rig.devices) : rig.users;
        // 50 ms instead of the normal wait. It has to be set before the save, which starts the
        // waiting.
        page->setAnswerWait(50);
        QLineEdit *typed = pin ? rig.ui.cd_newPin : rig.ui.us_newPass;
        QLineEdit *again = pin ? rig.ui.cd_newPin2 : rig.ui.us_newPass2;
        // Eight characters, enough for the length rule, so that the save is really sent and can go
        // unanswered.
        const QString secret = QStringLiteral("24682468");
        (pin ? rig.ui.cd_oldPin : rig.ui.us_oldPass)->setText(QStringLiteral("13571357"));
        typed->setText(secret);
        again->setText(secret);
        if (pin)
            rig.devices->savePin();
        else
            rig.users->saveUserPassClicked();
        QCOMPARE((pin ? rig.devicesSent : rig.usersSent).size(), 1);
        // No reply is fed, so only the expired wait can produce this message.
        QVERIFY(E2eRig::toldWithin(&rig.window, word, 5000));
        QCOMPARE(typed->text(), secret);
        QCOMPARE(again->text(), secret);
    }

    // The history searches the picked account; one deleted since gives no search.
    void history()
    {
        AccessRig rig;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")));
        rig.feedUsers(account(2, QStringLiteral("anna"), QString()));
        rig.users->xmlAllActivities(AccessRig::element(QStringLiteral("<a><i usa_id=\"4\" text=\"Sterowanie\"/></a>")));
        // Fed twice on purpose: the count of 1 below shows that a repeated list does not double
        // the entries.
        rig.users->xmlAllActivities(AccessRig::element(QStringLiteral("<a><i usa_id=\"4\" text=\"Sterowanie\"/></a>")));
        QCOMPARE(rig.ui.us_histActivityCombo->count(), 1);
        rig.users->userFrameClicked(2);
        rig.users->historyClicked();
        // The search takes the account chosen in the list and the activity that the combo shows,
        // here its only entry, 4.
        QCOMPARE(AccessRig::command(rig.usersSent).attribute(QStringLiteral("us_id")), QStringLiteral("2"));
        QCOMPARE(AccessRig::command(rig.usersSent).attribute(QStringLiteral("la_activity")), QStringLiteral("4"));
        rig.updateUsers(QStringLiteral("<histUser><r us_id=\"2\" cd_id=\"3\" la_date=\"d\" la_error=\"5\" actor_type=\"160\" "
                                       "actor_value=\"x\"/></histUser>"));
        QCOMPARE(rig.ui.us_histTable->rowCount(), 1);
        // The answer carries ids only. The table shows the names from the account and device
        // lists, so both have to be fed first.
        QCOMPARE(rig.ui.us_histTable->item(0, 1)->text(), QStringLiteral("anna"));
        QCOMPARE(rig.ui.us_histTable->item(0, 2)->text(), QStringLiteral("Panel"));
        // The row came with la_error 5, and an entry with an error is marked red.
        QCOMPARE(rig.ui.us_histTable->item(0, 3)->background().color(), QColor(Qt::red));

        // The controller reports the deletion of the account that the history page still has
        // picked.
        rig.updateUsers(QStringLiteral("<delUser msg=\"\" error=\"0\" us_id=\"2\"/>"));
        // The number is taken after the deletion, so the check sees only what the search itself
        // would send.
        const int sent = rig.usersSent.size();
        rig.users->histSearchClicked();
        QCOMPARE(rig.usersSent.size(), sent);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output follows it as an
// include.
TARVO_TEST(UsersConfigTest)
#include "users-config-test.moc"

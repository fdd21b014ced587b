// Sites: the register's own and central sites kept, hidden and foreign sites, the
// editor's checks, copy into the invoice address, makes with their dealer codes and
// tax-return contacts written on save, and the interface-specific dealer codes.

#include "registertestsupport.h"

#include "framework/ui/tvxdatamodule.h"

#include "masterdata/sites/brands.h"
#include "masterdata/sites/sitecontacts.h"
#include "masterdata/sites/sitedealercodes.h"
#include "masterdata/sites/siteeditor.h"
#include "masterdata/sites/sites.h"

#include <QSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QRadioButton>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// Adds two sites to the 001 and 002 already in the demo installation. Tests about the filter call
// addSites; the others work on the plain installation or add their own rows.
class SiteTest : public RegisterTest
{
protected:
    // Each added site carries one mark that matters for the list: 003 has hospice_centrum set and
    // 004 has dms_not_exists set. The remaining columns are ordinary data. The rows are written
    // straight to the server, before the login and before any list is loaded.
    void addSites()
    {
        serverSql(QStringLiteral("insert into site (site_id, code, name, site_name, postcode, city, address, "
                                 "tax_number, hospice_centrum) values (3, '003', 'Centrum', 'Centrum', '1000', "
                                 "'Budapest', 'Kór u. 1.', '1', 'y')"));
        serverSql(QStringLiteral("insert into site (site_id, code, name, site_name, postcode, city, address, "
                                 "tax_number, dms_not_exists) values (4, '004', 'Partner Kft.', 'Debrecen', '4000', "
                                 "'Debrecen', 'Piac u. 4.', '2', 'y')"));
    }
};

TEST_F(SiteTest, TheOwnAndCentralSiteStayAndHiddenOrForeignSitesAreLeftOut)
{
    addSites();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList all, systemOnly;
    // Each flag starts with the opposite of the value expected below, so a handler that never ran,
    // or stopped early, cannot pass by accident.
    bool deleteOnOwn = true, deleteOnOther = false, boxShown = false, boxEnabled = true;
    OnModal<Tsite_frm> user([&](Tsite_frm *w) {
        all = columnTexts(w, QStringLiteral("SITE_CODE"));
        boxShown = w->chk_DMS_EXISTS->isVisible();
        boxEnabled = w->chk_DMS_EXISTS->isEnabled();
        systemOnly = all;
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SITE_CODE"), QStringLiteral("001")));
        deleteOnOwn = w->b_del_rec->isEnabled();
        // Pressed on the own site, where the button is disabled. The key must be refused as well,
        // and silently: no answer is queued, and the test ends its first part by checking that no
        // dialog was raised.
        pressKey(w->tv, Qt::Key_Delete);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SITE_CODE"), QStringLiteral("002")));
        deleteOnOther = w->b_del_rec->isEnabled();
        // OK is pressed with 002 current, so the chooser's result, code and name all have to come
        // from that row.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QString code, name;
    // The last two flags are what the two halves of this test switch. With true and false the box
    // is shown but disabled, and 004 is left out.
    EXPECT_EQ(ChooseSite(0, code, name, true, true, true, false), 2);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(all, (QStringList{"001", "002"}));
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(boxEnabled);
    EXPECT_FALSE(deleteOnOwn);
    EXPECT_TRUE(deleteOnOther);
    EXPECT_EQ(code, QStringLiteral("002"));
    EXPECT_EQ(name, QStringLiteral("Győr"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Unticked, the box is not shown and the foreign site is listed.
    OnModal<Tsite_frm> again([&](Tsite_frm *w) {
        boxShown = w->chk_DMS_EXISTS->isVisible();
        all = columnTexts(w, QStringLiteral("SITE_CODE"));
        w->reject();
    });
    // With the two flags swapped the box is gone and 004 is listed, while 003 is in neither list.
    // Rejecting the window gives back 7, the id passed in.
    EXPECT_EQ(ChooseSite(7, code, name, true, true, false, true), 7);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(all, (QStringList{"001", "002", "004"}));
}

TEST_F(SiteTest, ANewSiteNeedsItsCodeAndIsWrittenOnceWithItsContacts)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    OnModal<Tsite_frm> user([&](Tsite_frm *w) {
        OnModal<Tsite_insupd_frm> editor([&](Tsite_insupd_frm *d) {
            // The port is never touched afterwards, so the 25 in the stored row at the end comes
            // from this starting value.
            EXPECT_EQ(d->eSmtpPort->value(), 25);
            EXPECT_FALSE(d->b_brand_ins->isEnabled()); // makes join a saved site
            // The three attempts that follow each remove one obstacle. With no code, the code is
            // asked for; with 005 the name Győr is refused, because site 002 has it; with Szeged
            // the next complaint is the missing postcode.
            typeInto(d, "eDescription", QStringLiteral("Győr"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "eb_site_code", QStringLiteral("005"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "eDescription", QStringLiteral("Szeged"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied before the rest is filled in, so later messages cannot mix with these three.
            refusals = dialogs.messages();
            // Pairs of field name and text. typeInto silently skips a name it cannot find, so a
            // renamed field would show up here as a refused save, not as an error at this point.
            for (const auto &[field, text] : QList<QPair<const char *, QString>>{
                     {"ePostcode", "6720"}, {"eCity", "Szeged"}, {"eAddress", "Kárász u. 5."},
                     {"eInvoiceAddressDescription", "Demo Autóház Kft."}, {"eInvoiceAddressPostcode", "6720"},
                     {"eInvoiceAddressCity", "Szeged"}, {"eInvoiceAddressAddress", "Kárász u. 5."},
                     {"eb_tax_number", "12345678-2-06"}})
                typeInto(d, field, text);
            // The contacts are entered while the site has no row on the server yet. They can be
            // stored only together with it, which the join over site_id at the end confirms.
            OnModal<Tsite_contact_details_insupd_frm> contacts([](Tsite_contact_details_insupd_frm *c) {
                typeInto(c, "eb_cont_surname", QStringLiteral("Fekete"));
                c->eb_use_signatory->click();
                typeInto(c, "eb_signatory_code", QStringLiteral("K01"));
                QTest::mouseClick(c->btn_Ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->btn_contact_details, Qt::LeftButton);
            EXPECT_TRUE(contacts.answered());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(editor.answered());
        // The new site is the current row without being located, and its name is the one from the
        // last attempt, not the refused Győr.
        EXPECT_EQ(current(w, QStringLiteral("SITE_NAME")), QStringLiteral("Szeged"));
        w->reject();
    });
    // Opened directly and not through a helper, so the handler above has to close the register
    // itself; each path through it ends in reject.
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tsite_frm(owner); });
    ASSERT_TRUE(user.answered());
    // Guards the three at() calls below, which must not run past the end of the list.
    ASSERT_GE(refusals.size(), 3);
    EXPECT_EQ(refusals.at(0), QStringLiteral("Site code must be declared, please contact your system administrator!"));
    EXPECT_EQ(refusals.at(1), QStringLiteral("Duplicated description !"));
    EXPECT_EQ(refusals.at(2), QStringLiteral("Irszám kötelező!"));
    // Comparing with a list of one element checks the number of rows too: two refused attempts and
    // one save must not leave two sites called Szeged.
    EXPECT_EQ(serverValues(QStringLiteral("select code || '/' || billing_name || '/' || smtp_port from site where "
                                          "site_name = 'Szeged'")),
              QStringList{"005/Demo Autóház Kft./25"});
    // No birthday was entered, and coalesce makes that visible as '-'. The surname and the
    // signatory code prove that both parts of the contact dialog were stored.
    EXPECT_EQ(serverValues(QStringLiteral("select c.site_contact_surname || '/' || c.site_signatory_code || '/' || "
                                          "coalesce(c.site_signatory_birthday, '-') from site_contact_data c, site s "
                                          "where s.site_id = c.site_id and s.site_name = 'Szeged'")),
              QStringList{"Fekete/K01/-"});
}

TEST_F(SiteTest, AMakeJoinsAtOnceAndItsDealerCodesAreWrittenWithTheSite)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList makes, messages;
    bool fordFields = false;
    OnModal<Tsite_frm> user([&](Tsite_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SITE_CODE"), QStringLiteral("002")));
        OnModal<Tsite_insupd_frm> editor([&](Tsite_insupd_frm *d) {
            // FORD is new to the site and joins without a message. This handler has to be in place
            // before the button is clicked, because the click opens the list of makes modally.
            OnModal<Tncar_brand_frm> pick([](Tncar_brand_frm *b) {
                ASSERT_TRUE(b->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("FORD")));
                QTest::mouseClick(b->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_brand_ins, Qt::LeftButton);
            EXPECT_TRUE(pick.answered());
            // KIA already belongs to the site, so choosing it again must be refused. The list read
            // afterwards still has it once.
            OnModal<Tncar_brand_frm> again([](Tncar_brand_frm *b) {
                ASSERT_TRUE(b->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("KIA")));
                QTest::mouseClick(b->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_brand_ins, Qt::LeftButton);
            // Taken after both picks and before the save. One message for two picks means that the
            // first went through in silence.
            messages = dialogs.messages();
            for (int i = 0; i < d->grid_brand->count(); ++i)
                makes << d->grid_brand->item(i)->text();
            // The dealer code fields belong to the make selected here, so FORD has to be selected
            // before they are filled. Otherwise the codes would go to whichever make was current.
            d->dbc_brand->setCurrentIndex(d->dbc_brand->findText(QStringLiteral("FORD")));
            fordFields = d->eILNNumber->isVisible();
            typeInto(d, "eDealerCode", QStringLiteral("G5500"));
            typeInto(d, "eILNNumber", QStringLiteral("5990009876543"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tsite_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(makes, (QStringList{"FORD", "KIA"}));
    EXPECT_EQ(messages, QStringList{"Ez a hozzárendelés már létezik, nem vihető fel újra!"});
    EXPECT_TRUE(fordFields);
    // FORD is make 1 and the edited site is 2. Both values come from one row, so the codes typed
    // in the editor were written to the link that the pick created.
    EXPECT_EQ(serverValues(QStringLiteral("select dealercode || '/' || ford_iln from site_brand where site_id = 2 and "
                                          "brand_id = 1")),
              QStringList{"G5500/5990009876543"});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

// Once a site is saved, error reports go out through that site's mail server and port.
TEST_F(SiteTest, ASavedSiteGivesTheErrorReportsItsMailServer)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The data module has to exist before Instance is used, since the test writes through the
    // pointer straight away.
    ASSERT_TRUE(EnsureTvxDataModule());
    TTvxDataModule *reports = TTvxDataModule::Instance();
    // Other values are put in first. Without them the final comparison could pass on something
    // left there earlier, and the test would not show that saving the site changed anything.
    reports->Values.SmtpHost = QStringLiteral("regi.example");
    reports->Values.SmtpPort = 2525;
    OnModal<Tsite_frm> user([&](Tsite_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SITE_CODE"), QStringLiteral("002")));
        OnModal<Tsite_insupd_frm> editor([&](Tsite_insupd_frm *d) {
            typeInto(d, "eSmtpServer", QStringLiteral("posta.gyor.example"));
            d->findChild<QSpinBox *>(QStringLiteral("eSmtpPort"))->setValue(587);
            // One press of OK has two effects to check: the site's row on the server and the
            // settings held in the shared data module.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tsite_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(serverValues(QStringLiteral("select smtp_server || '/' || smtp_port from site where site_id = 2")),
              QStringList{QStringLiteral("posta.gyor.example/587")});
    // Read through the pointer taken before the save, so it is the existing object that has to be
    // updated. A new login or a restart is not needed.
    EXPECT_EQ(reports->Values.SmtpHost, QStringLiteral("posta.gyor.example"));
    EXPECT_EQ(reports->Values.SmtpPort, 587);
}

// Removing a make from a site asks whether to remove the link, and the Sprint panel names
// the site's kind in Sprint in a group of its own.
TEST_F(SiteTest, RemovingAMakeAsksAboutTheLinkAndTheSprintKindIsAGroup)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString groupTitle;
    int kinds = 0;
    QStringList asked;
    OnModal<Tsite_frm> user([&](Tsite_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SITE_CODE"), QStringLiteral("002")));
        OnModal<Tsite_insupd_frm> editor([&](Tsite_insupd_frm *d) {
            auto *group = d->findChild<QGroupBox *>(QStringLiteral("rg_sprint_type"));
            ASSERT_TRUE(group);
            groupTitle = group->title();
            kinds = int(group->findChildren<QRadioButton *>().size());
            // Without a linked make there would be nothing to select and no question, so the test
            // stops here with a clear reason.
            ASSERT_GT(d->grid_brand->count(), 0);
            d->grid_brand->setCurrentRow(0);
            // Answering No keeps the link, so the test sees the question without changing the
            // site's makes. The answer has to be queued before the click, which waits for it.
            dialogs.answerNext(mrNo);
            QTest::mouseClick(d->b_brand_del, Qt::LeftButton);
            asked = dialogs.messages();
            // The editor is left without saving, so the only thing under test is what it shows and
            // asks.
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tsite_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(groupTitle, QStringLiteral("Sprint telephely típus"));
    // Counts the radio buttons found inside the group box, which also proves that they are its
    // children and not merely placed near it.
    EXPECT_EQ(kinds, 3);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Biztos, hogy törli a kapcsolatot?")});
}

TEST_F(SiteTest, InterfaceCodesListEveryTypeAndTheAppKeyTypeAsksForItsKey)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList types, ids, refusals;
    bool appKeyShown = false, logOnEmpty = true;
    OnModal<Tsite_interface_dealer_code_frm> user([&](Tsite_interface_dealer_code_frm *w) {
        // Read at once, before any code is entered, so the counts at the end describe the list as
        // it was when the window opened.
        types = columnTexts(w, QStringLiteral("INTERFACE_TYPE_DESC"));
        ids = columnTexts(w, QStringLiteral("DEALER_CODE"));
        // Handled by hand and not with ASSERT_TRUE, because a bare return would leave the modal
        // window open. The types that were listed go into the message to show what was there.
        if (!w->LocateBy(QStringLiteral("INTERFACE_TYPE_ID"), 32)) {
            ADD_FAILURE() << "no row of interface type 32: " << types.join(u'|').toStdString();
            w->reject();
            return;
        }
        // Row 32 has no dealer code yet, so this is the state of the log button on an empty row.
        // After the edit below it could no longer be read.
        logOnEmpty = w->b_log->isEnabled();
        OnModal<Tsite_interface_dealer_code_insupd_frm> modify([&](Tsite_interface_dealer_code_insupd_frm *d) {
            // For this type the key field stands in place of the suffix field: one is visible and
            // the other is not.
            appKeyShown = d->e_appkey->isVisible() && !d->eb_dealer_suffix->isVisible();
            // Ticked and cleared again, so the box ends as it began after having been used. The
            // stored is_default must then be null, read below as '-', and not some value for "no".
            d->cb_is_default_ind->click(); // the site's own codes
            d->cb_is_default_ind->click(); // cleared again
            typeInto(d, "eb_dealer_code", QStringLiteral("H1234"));
            typeInto(d, "e_appkey", QStringLiteral("k3y-0001-abcd"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A dialog that is still visible after OK has refused the save. It is reported with
            // all messages and closed, since an open dialog would block the test for good.
            if (d->isVisible()) {
                ADD_FAILURE() << "not saved: " << (dialogs.messages() + errors).join(u'|').toStdString();
                d->reject();
            }
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        // A second code for a type that has one is refused.
        OnModal<Tsite_interface_dealer_code_insupd_frm> add([&](Tsite_interface_dealer_code_insupd_frm *d) {
            // Selected by the id kept with each entry, not by its position in the list. Type 2
            // already has a code, so "X1" has to be refused as a duplicate.
            d->dblcmb_interface_type->setCurrentIndex(d->dblcmb_interface_type->findData(2));
            typeInto(d, "eb_dealer_code", QStringLiteral("X1"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // All messages so far, and the comparison expects one. So the earlier save for type 32
            // raised none.
            refusals = dialogs.messages();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(add.answered());
        w->reject();
    });
    // Shows the window modally and returns after the handler has rejected it, which is why the
    // handler is created first and the results are checked after.
    ShowSiteInterfaceDealerCodes(QStringLiteral("H1234"), QStringLiteral("A"), QStringLiteral("HU"), 1, 1);
    ASSERT_TRUE(user.answered());
    // Every live interface type is listed; of them only the manufacturer's interface has a code
    // at this site and make.
    const int live = serverValues(QStringLiteral("select count(*) from code_list where list_name = 'interface_type' and "
                                                 "deleted is null"))
                         .value(0)
                         .toInt();
    EXPECT_EQ(types.size(), live);
    // Null and empty strings compare equal in Qt, so this counts every row without a code. With
    // ten live types, for example, it would be nine, as one type has its code.
    EXPECT_EQ(ids.count(QString()), live - 1);
    EXPECT_FALSE(logOnEmpty);
    EXPECT_TRUE(appKeyShown);
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    // The key typed into e_appkey is stored in dealer_suffix, so this type uses the same column as
    // the others use for their suffix.
    EXPECT_EQ(serverValues(QStringLiteral("select dealer_code || '/' || dealer_suffix || '/' || coalesce(is_default, "
                                          "'-') from site_interface_dealer_code where interface_type_id = 32")),
              QStringList{"H1234/k3y-0001-abcd/-"});
}

} // namespace

namespace {

// Where the parts replenishment exchange is installed, the editor of a Ford site shows
// how the site takes part: a sub-site with the main site it orders through.
TEST_F(SiteTest, TheSprintPanelShowsASubSiteWithItsMainSite)
{
    // Four things are prepared: site 2 gets the make FORD, a main site code, the system flag is
    // set and the interface is listed as installed. All are in place before the login, so nothing
    // loaded by the session can miss them.
    serverSql(QStringLiteral("insert into site_brand (site_id, brand_id) values (2, 1)"));
    serverSql(QStringLiteral("update site set sprint_main_site_code = '001' where site_id = 2"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_sprint_order'"));
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('Sprint')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool shown = false, subSite = false;
    QString mainSite;
    OnModal<Tsite_frm> user([&](Tsite_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SITE_CODE"), QStringLiteral("002")));
        OnModal<Tsite_insupd_frm> editor([&](Tsite_insupd_frm *d) {
            // FORD is selected first, because the panel is shown for that make.
            d->dbc_brand->setCurrentIndex(d->dbc_brand->findText(QStringLiteral("FORD")));
            shown = d->p_sprint->isVisible();
            // Option 1 of the group is the sub-site. It has to be ticked because the site names a
            // main site, 001.
            subSite = d->rg_sprint_type[1]->isChecked();
            // Compares the data behind the entry, which is the main site's code, and not the text
            // the user sees.
            mainSite = d->dbc_sprint_site->currentData().toString();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tsite_frm(owner); });
    ASSERT_TRUE(user.answered());
    // The recorded dialogs are added to the failure, since a message raised on the way may tell
    // why the panel stayed hidden.
    EXPECT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(subSite);
    EXPECT_EQ(mainSite, QStringLiteral("001"));
}

} // namespace

namespace {

// The SMTP test connects as the user's mail name to the server and port typed; while it
// connects the edit panel is off and the progress bar shows, and both are back afterwards.
TEST_F(SiteTest, TheSmtpTestShowsItsProgressWhileItConnects)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString email = Tdata_mod::Instance()->LoggedUserData().email;
    // The expected name is the part of the mail address before the "@". Without one, section would
    // return the whole string, so the test stops here.
    ASSERT_TRUE(email.contains(u'@')) << email.toStdString();
    QStringList tried;
    // Every flag starts opposite to what is expected, so if the tester or the handler is never
    // called, all four checks fail.
    bool barDuring = false, panelDuring = true, barAfter = true, panelAfter = false;
    int maximum = 0;
    QString status;
    const auto kept = Tsite_insupd_frm::SmtpTester();
    // SmtpTester gives access to one function shared by all editors. The replacement below refers
    // to local variables, so it must not outlive the test. The guard puts the old function back on
    // every way out, a failed ASSERT included.
    const auto restore = qScopeGuard([kept] { Tsite_insupd_frm::SmtpTester() = kept; });
    OnModal<Tsite_frm> user([&](Tsite_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SITE_CODE"), QStringLiteral("002")));
        OnModal<Tsite_insupd_frm> editor([&](Tsite_insupd_frm *d) {
            auto *bar = d->findChild<QProgressBar *>(QStringLiteral("pb_smtp"));
            ASSERT_NE(bar, nullptr);
            maximum = bar->maximum();
            // Stands in for the real connection, so no mail server is needed. It runs in the
            // middle of the test the button starts, which makes it the one place where the bar and
            // the panel can be seen in their busy state.
            Tsite_insupd_frm::SmtpTester() = [&, bar, d](const QString &name, const QString &host, int port) {
                tried << QStringLiteral("%1@%2:%3").arg(name, host).arg(port);
                barDuring = bar->isVisible();
                panelDuring = d->pnl_edit->isEnabled();
            };
            // The server and port are typed but never saved, so the tester must be given the
            // contents of the fields and not the site's stored values.
            typeInto(d, "eSmtpServer", QStringLiteral("posta.gyor.example"));
            d->findChild<QSpinBox *>(QStringLiteral("eSmtpPort"))->setValue(587);
            QTest::mouseClick(d->bSmtpTest, Qt::LeftButton);
            // Read straight after the click, so the whole connection test has to be finished by
            // the time the button's handler returns.
            status = d->lbl_smtp_status->text();
            barAfter = bar->isVisible();
            panelAfter = d->pnl_edit->isEnabled();
            // Leaves without saving; the typed server and port are dropped.
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tsite_frm(owner); });
    ASSERT_TRUE(user.answered());
    // A list of one entry: a single click makes a single attempt. The name has lost its "@" and
    // domain, and the host and port are the typed ones.
    EXPECT_EQ(tried, QStringList{email.section(u'@', 0, 0) + QStringLiteral("@posta.gyor.example:587")});
    EXPECT_EQ(maximum, 50);
    EXPECT_TRUE(barDuring);
    EXPECT_FALSE(panelDuring);
    EXPECT_FALSE(barAfter);
    EXPECT_TRUE(panelAfter);
    // The expected text is looked up under its number, as a translated label would be, so the
    // check does not depend on the language that is active.
    EXPECT_EQ(status, GetLangText(1011034, QStringLiteral("Connection test ok")));
}

} // namespace

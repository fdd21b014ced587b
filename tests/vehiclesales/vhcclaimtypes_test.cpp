// The claim and cost types: the list from the menu, the system categories kept from
// deletion, a new type below a category taking the category's settings, the checks of
// saving in their order, a name unique whatever the case (deleted types included), the
// chooser's filters, and a booking code held by one type only.

#include "../vehicles/vhcsalesfixture.h"
#include "languagefilescope.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/requiredfield.h"
#include "controls/zgrid.h"
#include "service/choosergrid.h"
#include "service/jogcim.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/claims/vhcclaimtypes.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest/QTest>

namespace {

// Works the claim type list, its edit dialog and the chooser, which share one window class, and
// then checks the recorded calls and the tables. Windows nest as the user would open them: the
// list opens the dialog, and the dialog opens the parent chooser or the list of booking codes,
// each with its OnModal prepared beforehand. Six seeded types, 19501 to 19506, are the common
// ground; their names sit in params_name under the type's id. A type saved by a test needs a name
// beginning with T19, because the clean-up finds it by that name.
class VhcClaimTypes : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Clears what a broken-off run may have left, since the rows below are inserted with fixed
        // ids.
        cleanUp();
        RegisterVhcClaimTypes();
        // A system category (incoming claims of new vehicles), a type below it, a cost
        // type for both modules, a used-vehicle claim, a type without claim/cost, and a
        // deleted one.
        serverSql(QStringLiteral(
            "insert into vhc_claim_type (claim_type_id, claim_type_code, parent_id, claim_type_cat_id, vhc_type, "
            "claim_cost, in_out, currency_id, deleted) values "
            "(19501, 'T19_SYSTEM', null, 1, 1, 1, 1, 1, null), (19502, null, 19501, 1, 1, 1, 1, 1, null), "
            "(19503, null, 19501, 2, null, 2, 2, 1, null), (19504, null, 19501, 1, 2, 1, 1, 1, null), "
            "(19505, null, 19501, 1, 1, null, 1, 1, null), (19506, null, 19501, 1, 1, 1, 1, 1, 'y')"));
        // One name for each seeded type, tied to it by record_id; the list and the check for
        // duplicate names work with these.
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('VHC_CLAIM_TYPE', 1, 19501, 'T19 Rendszer jutalék'), ('VHC_CLAIM_TYPE', 1, 19502, 'T19 Banki jutalék'), "
            "('VHC_CLAIM_TYPE', 1, 19503, 'T19 Szállítás'), ('VHC_CLAIM_TYPE', 1, 19504, 'T19 Használt bónusz'), "
            "('VHC_CLAIM_TYPE', 1, 19505, 'T19 Vegyes'), ('VHC_CLAIM_TYPE', 1, 19506, 'T19 Régi jutalék')"));
        serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, "
                                 "in_out_flag, description) values (19551, 3, 'T19B', 'T19', 1, 'T19 Jutalék bevétel')"));
        // Gives the code to 19503, so that another type can later be refused it.
        serverSql(QStringLiteral("insert into vhc_claim_type_book (claim_type_id, book_id) values (19503, 19551)"));
        // Claims are booked: the types show their booking codes.
        serverSql(QStringLiteral("insert into system_params (ref_id, code, params_type, flag) select 100, "
                                 "'vhc_claim_booking_enabled', 'F', 'y' where not exists (select 1 from system_params "
                                 "where code = 'vhc_claim_booking_enabled')"));
        // The insert above only adds a missing setting; this switches on one that was already
        // there with another flag. Together they end with 'y' in both cases, before login.
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'vhc_claim_booking_enabled'"));
        login();
        SetIsSuperUser(true);
    }
    // Clears the rows and the setting while the base fixture is still up. A null flag means claims
    // are not booked, the state the last test sets up for itself.
    void TearDown() override
    {
        cleanUp();
        serverSql(QStringLiteral("update system_params set flag = null where code = 'vhc_claim_booking_enabled'"));
        VhcSalesSuite::TearDown();
    }
    // The order matters. Links go before the types and codes they point to, and names go after
    // both, because a type created through the dialog has an id chosen by the server and is found
    // by its name only.
    static void cleanUp()
    {
        // Three ways to find a link: by the seeded code, by the seeded id range, or by the name of
        // a type that a test created.
        serverSql(QStringLiteral("delete from vhc_claim_type_book where book_id = 19551 or claim_type_id between 19501 "
                                 "and 19599 or claim_type_id in (select record_id from params_name where table_id = "
                                 "'VHC_CLAIM_TYPE' and description like 'T19%')"));
        serverSql(QStringLiteral("delete from vhc_claim_type where claim_type_id between 19501 and 19599 or "
                                 "claim_type_id in (select record_id from params_name where table_id = "
                                 "'VHC_CLAIM_TYPE' and description like 'T19%')"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'VHC_CLAIM_TYPE' and description like 'T19%'"));
        serverSql(QStringLiteral("delete from inv_booking_codes where book_id = 19551"));
    }
    // The cast gives null if the field is not a line edit; the callers use the result without
    // asking.
    static QLineEdit *description(TMasterEditDialog *d)
    {
        return qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
    }
    // Reports which of the six seeded types the list holds, in the order of their ids whatever the
    // grid's order; other types are ignored. It moves the current row to the last one found, so a
    // test has to locate its row again before acting on it.
    static QStringList listedIds(TMasterRegisterForm *w)
    {
        QStringList ids;
        for (int id = 19501; id <= 19506; ++id)
            if (w->LocateBy(QStringLiteral("ID"), id))
                ids << QString::number(id);
        return ids;
    }
};

TEST_F(VhcClaimTypes, TheMenuListKeepsSystemCategoriesAndMarksOthersDeleted)
{
    // Checked first, so that a missing registration shows as such and not as a window that did not
    // open.
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("Open_vhc_claim_type")));
    choosertest::OnModal<Tvhc_claim_type_frm> window([&](Tvhc_claim_type_frm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Jármű visszaigénylés / költség típusok"));
        // Opened from the menu there is nothing to choose, so the button for choosing is hidden;
        // the chooser tests below click it.
        EXPECT_FALSE(w->b_ok->isVisible());
        // 19506 is missing because it is marked deleted.
        EXPECT_EQ(listedIds(w).join(u','), QStringLiteral("19501,19502,19503,19504,19505"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19503));
        // 19503 has no vehicle type, direction 2 and claim_cost 2, shown as all modules, outgoing
        // and cost.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("VHC_TYPE_IND")).toString(), QStringLiteral("Mind"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("IN_OUT_IND")).toString(), QStringLiteral("Kimenő"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("CLAIM_COST_IND")).toString(), QStringLiteral("Költség"));
        // A system category: refused without a question, nothing sent.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19501));
        // 19501 is the one seeded type with a code of its own and no parent. No answer is queued,
        // as no question is expected.
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!"));
        // Another type is marked deleted after the question.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19505));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The row has left the list by itself, without the list being opened anew.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 19505));
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_claim_type"), {0}, QStringLiteral("vehicles"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    const QList<QJsonObject> deletes = procedureCalls(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_TYPE"));
    // Exactly one call: the attempt on the system category did not reach the server.
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.at(0).value(QStringLiteral("PID")).toVariant().toInt(), 19505);
    // The record stays in the table and only carries the mark.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from vhc_claim_type where claim_type_id = 19505")),
              QStringLiteral("y"));
    // nvl turns the missing mark into '-', so the comparison is with a visible text and not with
    // null.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_claim_type where claim_type_id = 19501")),
              QStringLiteral("-"));
}

// OK is pressed eight times. The first five presses each lack one thing and the next two meet a
// name already in use, so the one recorded insert belongs to the last.
TEST_F(VhcClaimTypes, ANewTypeTakesItsCategorysSettingsAndIsCheckedInOrder)
{
    QStringList refusals;
    choosertest::OnModal<Tvhc_claim_type_frm> window([&](Tvhc_claim_type_frm *w) {
        choosertest::OnModal<Tvhc_claim_type_insupd_frm> dialog([&](Tvhc_claim_type_insupd_frm *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Új igény / költség típus"));
            // Both modules ticked at first; without either the module is asked for first.
            EXPECT_TRUE(d->cbNew->isChecked() && d->cbUsed->isChecked());
            // Takes away both preset modules, to reach a refusal that an untouched dialog would
            // not give.
            d->cbNew->setChecked(false);
            d->cbUsed->setChecked(false);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            d->cbUsed->setChecked(true);
            d->cbNew->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            d->rbClaim->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            d->rbIncoming->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // In another case this is the name of 19502. It is not refused yet: the missing parent
            // is reported first, and the duplicate shows only once a parent is chosen.
            description(d)->setText(QStringLiteral("t19 banki JUTALÉK"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied here because later messages are added to the same list; these five are
            // compared as a whole after the window has closed.
            refusals = dialogs.messages();
            // The parent: a system category, chosen from the list of those only.
            choosertest::OnModal<Tvhc_claim_type_frm> parents([&](Tvhc_claim_type_frm *p) {
                // 19502 to 19505 are live types too, but they are not system categories and so
                // cannot be parents.
                EXPECT_EQ(listedIds(p).join(u','), QStringLiteral("19501"));
                EXPECT_TRUE(p->LocateBy(QStringLiteral("ID"), 19501));
                QTest::mouseClick(p->b_ok, Qt::LeftButton);
            });
            d->cmbeParent->ClickButton();
            ASSERT_TRUE(parents.answered());
            EXPECT_EQ(d->cmbeParent->text(), QStringLiteral("T19 Rendszer jutalék"));
            // Both modules were ticked; the category is for new vehicles (1), so choosing it takes
            // the tick for used ones away.
            EXPECT_TRUE(d->cbNew->isChecked());
            EXPECT_FALSE(d->cbUsed->isChecked());
            EXPECT_EQ(d->Value(QStringLiteral("dblcmbCLAIM_TYPE_CAT")).toInt(), 1);
            // The same name as a live type's, and then as a deleted one's, in another case.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The list still holds the earlier refusals, so only its last entry belongs to this
            // press.
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Duplicated description!"));
            description(d)->clear();
            // 19506 carries this name and is deleted, yet it still blocks it. The accented É must
            // match é as well, not only the plain letters.
            description(d)->setText(QStringLiteral("T19 RÉGI JUTALÉK"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Duplicated description!"));
            EXPECT_TRUE(d->isVisible());
            description(d)->clear();
            description(d)->setText(QStringLiteral("T19 Lízing jutalék"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        // After saving, the list stands on the new type.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T19 Lízing jutalék"));
        w->close();
    });
    ShowVhcClaimTypes();
    ASSERT_TRUE(window.answered());
    // The order of the checks: module, claim or cost, direction, name, parent.
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Jármű modul kötelező!"), QStringLiteral("Igény / Költség kötelező!"),
                                     QStringLiteral("Irány kötelező!"), QStringLiteral("Megnevezés kötelező!"),
                                     QStringLiteral("Szülő kötelező!")}));
    const QList<QJsonObject> inserts = procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TYPE"));
    ASSERT_EQ(inserts.size(), 1);
    const QJsonObject &p = inserts.at(0);
    EXPECT_EQ(p.value(QStringLiteral("PPARENT_ID")).toVariant().toInt(), 19501);
    // 1 is the category's module; the dialog had both ticked before the parent was chosen.
    EXPECT_EQ(p.value(QStringLiteral("PVHC_TYPE")).toVariant().toInt(), 1);
    EXPECT_EQ(p.value(QStringLiteral("PCLAIM_COST")).toVariant().toInt(), 1);
    EXPECT_EQ(p.value(QStringLiteral("PIN_OUT")).toVariant().toInt(), 1);
    EXPECT_EQ(p.value(QStringLiteral("PTYPE_CAT_ID")).toVariant().toInt(), 1);
    // A key that was not sent would be undefined and not null, so this also shows that the empty
    // prefix is passed on.
    EXPECT_TRUE(p.value(QStringLiteral("PPREFIX_ID")).isNull());
    // The '-' stands for a missing code: the new type takes the category's settings but not its
    // code T19_SYSTEM.
    EXPECT_EQ(serverValue(QStringLiteral("select t.parent_id || '|' || t.claim_type_cat_id || '|' || nvl(t.claim_type_code, "
                                         "'-') from vhc_claim_type t join params_name p on p.record_id = "
                                         "t.claim_type_id and p.table_id = 'VHC_CLAIM_TYPE' where p.description = 'T19 "
                                         "Lízing jutalék'")),
              QStringLiteral("19501|1|-"));
}

// Runs the chooser through the service other modules call. Leaving it must return false and keep
// the request as it was; choosing must return true and fill in the id and the name.
TEST_F(VhcClaimTypes, TheChooserFiltersByModuleClaimCostAndDirection)
{
    // 0 leaves a filter out, and a type with no value passes the filters for module and claim or
    // cost. For {1, 1, 1} the module drops 19504, the claim filter drops the cost 19503, and
    // direction 1 keeps the rest: 19501, 19502, 19505.
    const struct
    {
        int vehicleType, claimCost, direction;
        const char *listed;
    } cases[] = {
        {0, 0, 0, "19501,19502,19503,19504,19505"},
        // Types for both modules are listed for either module.
        {2, 0, 0, "19503,19504"},
        // Costs and the types without claim/cost.
        {0, 2, 0, "19503,19505"},
        {1, 1, 1, "19501,19502,19505"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.listed);
        QString listed;
        choosertest::OnModal<Tvhc_claim_type_frm> chooser([&](Tvhc_claim_type_frm *w) {
            listed = listedIds(w).join(u',');
            QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        TVhcClaimTypeChoice request;
        // Recognisable values, so that a chooser left without a choice can be seen not to touch
        // them.
        request.claimTypeId = 19502;
        request.name = QStringLiteral("kept");
        request.vehicleKind = c.vehicleType;
        request.claimCostKind = c.claimCost;
        request.direction = c.direction;
        EXPECT_FALSE(TVehicleSalesServices::ChooseVhcClaimType(request));
        ASSERT_TRUE(chooser.answered());
        EXPECT_EQ(listed, QString::fromLatin1(c.listed));
        EXPECT_EQ(request.claimTypeId, 19502);
        EXPECT_EQ(request.name, QStringLiteral("kept"));
    }
    // Chosen: the id and the name come back.
    choosertest::OnModal<Tvhc_claim_type_frm> chooser([&](Tvhc_claim_type_frm *w) {
        // The name typed so far leads to the row: 't19 haszn' is the beginning of 'T19 Használt
        // bónusz', whatever the case.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ID")).toInt(), 19504);
        // In the chooser Return takes the row; in the list from the menu the same key opens the
        // type's dialog.
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    TVhcClaimTypeChoice request;
    request.name = QStringLiteral("t19 haszn");
    request.vehicleKind = 2;
    EXPECT_TRUE(TVehicleSalesServices::ChooseVhcClaimType(request));
    EXPECT_EQ(request.claimTypeId, 19504);
    EXPECT_EQ(request.name, QStringLiteral("T19 Használt bónusz"));

    // Without any claim right nothing opens; each right is reported.
    SetIsSuperUser(false);
    SetUserRights(QString());
    TVhcClaimTypeChoice none;
    none.claimTypeId = 7;
    EXPECT_FALSE(TVehicleSalesServices::ChooseVhcClaimType(none));
    // The list has not been emptied during the test, so three messages in all also means the
    // earlier choices reported nothing.
    EXPECT_EQ(dialogs.messages().size(), 3);
}

// A booking code given to a new type before its first save: the type is written (with
// its checks) and takes the code; saving then updates it, and no code is left without a type.
TEST_F(VhcClaimTypes, ANewTypeGetsABookingCodeBeforeItsFirstSave)
{
    serverSql(QStringLiteral(
        "insert into inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, "
        "in_out_flag, description) values (19552, 3, 'T19C', 'T1C', 1, 'T19 Lízing bevétel')"));
    // Runs on leaving the test, also after a failed assertion, and before TearDown. The common
    // clean-up does not delete this second code; the link goes before the code it points to.
    const auto dropCode = qScopeGuard([] {
        serverSql(QStringLiteral("delete from vhc_claim_type_book where book_id = 19552"));
        serverSql(QStringLiteral("delete from inv_booking_codes where book_id = 19552"));
    });
    // The booking codes are read once a session.
    login();
    // Set again because the session is a new one.
    SetIsSuperUser(true);
    // A value no grid can report, so a lambda that did not get this far cannot pass for an empty
    // grid.
    int rowsShown = -1;
    QStringList refusals;
    choosertest::OnModal<Tvhc_claim_type_frm> window([&](Tvhc_claim_type_frm *w) {
        choosertest::OnModal<Tvhc_claim_type_insupd_frm> dialog([&](Tvhc_claim_type_insupd_frm *d) {
            // What the save asks for one by one is marked; the prefix once a booking code is given.
            const auto required = [d](const char *name) {
                // A field without a marker gives null and counts as not required.
                const TZCustomRequiredField *marker = GetRequiredField(d->findChild<QWidget *>(QLatin1String(name)));
                return marker && marker->Required();
            };
            for (const char *name : {"e_description", "cmbeParent", "dblcmbCLAIM_TYPE_CAT", "dblcmbCurrency"})
                EXPECT_TRUE(required(name)) << name;
            // With no booking code given yet the prefix may stay empty; the same check is turned
            // round after a code is added.
            EXPECT_FALSE(required("ce_prefix"));
            d->rbClaim->setChecked(true);
            d->rbIncoming->setChecked(true);
            // Without a name the type cannot be written: no code is chosen.
            QTest::mouseClick(d->btnInsert, Qt::LeftButton);
            // Adding a code goes through the checks of saving. Modules are preset, claim and
            // direction were just chosen, so the name is the first thing missing, and no list of
            // codes is prepared because none may open.
            refusals = dialogs.messages();
            description(d)->setText(QStringLiteral("T19 Lízing díj"));
            choosertest::OnModal<Tvhc_claim_type_frm> parents([&](Tvhc_claim_type_frm *p) {
                EXPECT_TRUE(p->LocateBy(QStringLiteral("ID"), 19501));
                QTest::mouseClick(p->b_ok, Qt::LeftButton);
            });
            d->cmbeParent->ClickButton();
            ASSERT_TRUE(parents.answered());
            choosertest::OnModal<TJogcim_frm> titles([&](TJogcim_frm *j) {
                bool found = false;
                // Looks through the cells of all columns for the description, so the test does not
                // depend on where that column stands. Both loops stop at the first match.
                for (int row = 0; row < j->tv->RowCount() && !found; ++row)
                    for (int column = 0; column < j->tv->ColumnCount() && !found; ++column)
                        if (j->tv->CellText(row, column) == QStringLiteral("T19 Lízing bevétel")) {
                            j->tv->SetFocusedRowIndex(row);
                            found = true;
                        }
                ASSERT_TRUE(found);
                QTest::mouseClick(j->b_ok, Qt::LeftButton);
            });
            // The same button again, now with name and parent given: the type passes its checks
            // and the list of codes opens.
            QTest::mouseClick(d->btnInsert, Qt::LeftButton);
            ASSERT_TRUE(titles.answered());
            rowsShown = d->tvBook->RowCount();
            EXPECT_TRUE(required("ce_prefix"));
            // The type already exists at this point, so OK must not create it a second time.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(),
                  QStringLiteral("T19 Lízing díj"));
        w->close();
    });
    ShowVhcClaimTypes();
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Megnevezés kötelező!")});
    EXPECT_EQ(rowsShown, 1);
    // One insert although the type was written once for the code and then saved again.
    EXPECT_EQ(procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TYPE")).size(), 1);
    // Written once: saving updates the type the code was given to.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from params_name where table_id = 'VHC_CLAIM_TYPE' and "
                                   "description = 'T19 Lízing díj'")),
        QStringLiteral("1"));
    // Follows the link back to the name: the code belongs to the type that was created, not merely
    // to some id.
    EXPECT_EQ(
        serverValue(QStringLiteral("select p.description from vhc_claim_type_book b join params_name p on "
                                   "p.record_id = b.claim_type_id and p.table_id = 'VHC_CLAIM_TYPE' where "
                                   "b.book_id = 19552")),
        QStringLiteral("T19 Lízing díj"));
    // A link written before the type had a real id would show here as null, zero or negative.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from vhc_claim_type_book where claim_type_id is null or "
                                   "claim_type_id <= 0")),
        QStringLiteral("0"));
}

// Opens 19502 for modification and tries to give it code 19551, which SetUp gave to 19503. The
// refusal comes after the choice, so the code can be picked in the list but does not arrive in the
// grid.
TEST_F(VhcClaimTypes, ABookingCodeAnotherTypeHoldsIsNotAdded)
{
    choosertest::OnModal<Tvhc_claim_type_frm> window([&](Tvhc_claim_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 19502));
        choosertest::OnModal<Tvhc_claim_type_insupd_frm> dialog([&](Tvhc_claim_type_insupd_frm *d) {
            ASSERT_TRUE(d->pnlGrid->isVisibleTo(d));
            // 19502 starts without codes, so the later count of 0 means that nothing was added.
            EXPECT_EQ(d->tvBook->RowCount(), 0);
            choosertest::OnModal<TJogcim_frm> titles([&](TJogcim_frm *j) {
                bool found = false;
                for (int row = 0; row < j->tv->RowCount() && !found; ++row)
                    for (int column = 0; column < j->tv->ColumnCount() && !found; ++column)
                        if (j->tv->CellText(row, column) == QStringLiteral("T19 Jutalék bevétel")) {
                            j->tv->SetFocusedRowIndex(row);
                            found = true;
                        }
                ASSERT_TRUE(found);
                QTest::mouseClick(j->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->btnInsert, Qt::LeftButton);
            ASSERT_TRUE(titles.answered());
            // value(0) gives an empty text when there is no message, so the comparison fails
            // instead of reading past the end. The last line of the message names the holder,
            // 19503.
            EXPECT_EQ(dialogs.messages().value(0),
                      QStringLiteral("FIGYELEM! \"T19 Jutalék bevétel\" jogcím már hozzá van rendelve az alábbi "
                                     "igény/költség típus(ok)hoz, ezért a művelet nem folytatható!\n\nT19 Szállítás"));
            EXPECT_EQ(d->tvBook->RowCount(), 0);
            QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        w->close();
    });
    ShowVhcClaimTypes();
    ASSERT_TRUE(window.answered());
    // The dialog refuses by itself, without sending the link to the server.
    EXPECT_TRUE(procedureCalls(QStringLiteral("VHC_CLAIM_PCK.WRITE_VHC_CLAIM_TYPE_BOOK")).isEmpty());
    // Still the one link made in SetUp.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_claim_type_book where book_id = 19551")),
              QStringLiteral("1"));
}

// The list offers its listing only with rows and its log ("&Napló") only on a row.
TEST_F(VhcClaimTypes, AnEmptyListOffersNeitherItsListingNorItsLog)
{
    choosertest::LanguageFileScope language(0);
    QStringList seen;
    // Opens the list, notes the state of its row and both buttons as one line of text, and closes
    // it. The window is opened anew each time, so the state comes from loading and not from an
    // earlier selection.
    const auto look = [&](const char *when) {
        choosertest::OnModal<Tvhc_claim_type_frm> window([&](Tvhc_claim_type_frm *w) {
            // The flags come out as 1 or 0, which makes the expected lines below easy to compare.
            seen << QStringLiteral("%1 row %2 list %3 log %4 %5")
                        .arg(QLatin1String(when))
                        .arg(w->HasCurrentRow())
                        .arg(w->b_list->isEnabled())
                        .arg(w->b_log->isEnabled())
                        .arg(w->b_log->text());
            w->close();
        });
        ShowVhcClaimTypes();
        EXPECT_TRUE(window.answered()) << when;
    };
    look("listed");
    {
        // Every type marked deleted: the list is empty.
        qiro::test::KeptRows kept(s_server->port(), QStringLiteral("vhc_claim_type"), QStringLiteral("1 = 1"));
        // The update has no condition and reaches types outside the seeded ones too, which is why
        // the guard above is given '1 = 1' and made first.
        serverSql(QStringLiteral("update vhc_claim_type set deleted = 'y'"));
        look("deleted");
    }
    // Disabled buttons keep their caption: the log's text is the same in both lines.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("listed row 1 list 1 log 1 &Napló"),
                                 QStringLiteral("deleted row 0 list 0 log 0 &Napló")}));
}

// Without booked claims the booking codes' panel goes and the dialog is the shorter for it.
TEST_F(VhcClaimTypes, WithoutBookingTheDialogLeavesOutTheBookingCodesAndShrinks)
{
    // Opens the dialog on 19502, measures it while it is shown and cancels. It is called once with
    // booking and once without, on the same type, so the setting is the only difference.
    const auto shownHeight = [&](const char *when) {
        // Start values for a dialog that did not open: the height is impossible, and the panel
        // counts as shown, which fails the check made without booking.
        int height = -1;
        bool panelShown = true;
        choosertest::OnModal<Tvhc_claim_type_frm> window([&](Tvhc_claim_type_frm *w) {
            choosertest::OnModal<Tvhc_claim_type_insupd_frm> dialog([&](Tvhc_claim_type_insupd_frm *d) {
                height = d->height();
                // Asked while the dialog is open, since nothing in a closed dialog counts as
                // visible.
                panelShown = d->pnlGrid->isVisible();
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
            });
            EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), 19502));
            QTest::keyClick(w->tv, Qt::Key_Return);
            EXPECT_TRUE(dialog.answered()) << when;
            w->close();
        });
        ShowVhcClaimTypes();
        EXPECT_TRUE(window.answered()) << when;
        return std::pair{height, panelShown};
    };
    const auto [withBooking, shownWith] = shownHeight("booked");
    // The session ends before the setting is changed and a new one starts after it, so the second
    // dialog works with the changed value.
    logout();
    serverSql(QStringLiteral("update system_params set flag = null where code = 'vhc_claim_booking_enabled'"));
    login();
    SetIsSuperUser(true);
    const auto [withoutBooking, shownWithout] = shownHeight("not booked");
    EXPECT_TRUE(shownWith);
    EXPECT_FALSE(shownWithout);
    // Hiding the panel alone is not enough; the dialog must give up more than 60 pixels. A dialog
    // 500 high with booking has to be below 440 without it.
    EXPECT_LT(withoutBooking, withBooking - 60) << withBooking << " / " << withoutBooking;
}

} // namespace

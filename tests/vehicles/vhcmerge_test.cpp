// Merging vehicles and basic types offscreen against the reference server: the
// duplicate chosen through the vehicle chooser and merged, every table that referred
// to it checked afterwards; the refusals that write nothing; a design merged from its
// register; a system fuel refused as the record to delete.

#include "../masterdata/registertestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "vehicles/basictypes/basictypemerge.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/register/vhcmerge.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace registertest;
using qiro::test::typeText;
using qiro::vehicles::TBasicType;

namespace {

// Runs in a logged-in session and adds a snapshot of the rows that refer to two vehicles, so that
// a merge and a refusal can be judged by the same list.
class VehicleMergeTest : public RegisterTest
{
protected:
    // The base class prepares the test first; the login relies on that, and every test here opens
    // windows that need a session.
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Where every document of the duplicate (car 26) and of the Kuga (car 22) points.
    QStringList references()
    {
        // Each row becomes one text, sorted by the server, so the whole state compares as a list.
        // The insurance row refers to its car by car_guid and the others by car_id, so a merge has
        // to move both kinds of key. The nvl makes an unset not_visible show as "-".
        return serverValues(QStringLiteral(
            "select 'workform ' || wkf_id || ' ' || car_id from workform where wkf_id in (2, 9026) "
            "union all select 'voucher ' || item_id || ' ' || car_id from internal_voucher_item where item_id = 9026 "
            "union all select 'insurance ' || casco_number || ' ' || car_guid from car_insurance "
            "where casco_number = 'CAS-2023-0418' "
            "union all select 'car ' || car_id || ' ' || nvl(not_visible, '-') from car where car_id in (22, 26) "
            "order by 1"));
    }
};

// Focuses the first row whose displayed text equals the given one. If no row matches, the focus
// stays where it was, and a following click on OK takes that row.
void vhmFocus(TZcxGridDBTableView *view, int column, const QString &text)
{
    for (int row = 0; row < view->RowCount(); ++row)
        if (view->CellText(row, column) == text) {
            view->SetFocusedRowIndex(row);
            return;
        }
}

// Plays the whole path through four windows: register, merge dialog, chooser, and back to the
// dialog. Each handler is created just before the click that opens its window, because that click
// returns only when the window has closed.
TEST_F(VehicleMergeTest, TheDuplicateChosenInTheChooserIsMergedWithEverythingThatReferredToIt)
{
    // The starting values are the opposite of the expected ones, so a handler that did not run
    // can't let the test pass.
    bool okBeforeChoice = true, okAfterChoice = false, merged = false;
    QString sourcePlate;
    OnModal<TfrmVHC> reg([&](TfrmVHC *w) {
        w->eLicensePlateNumber_Search->setFocus();
        typeText(w->eLicensePlateNumber_Search, QStringLiteral("AAKK-4"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        OnModal<Tvhc_abridgement_frm> dialog([&](Tvhc_abridgement_frm *d) {
            okBeforeChoice = d->bOk->isEnabled();
            OnModal<TfrmVHC> chooser([&](TfrmVHC *c) {
                c->eLicensePlateNumber_Search->setFocus();
                typeText(c->eLicensePlateNumber_Search, QStringLiteral("AAKK452"));
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->bOK, Qt::LeftButton);
            });
            QTest::mouseClick(d->btn_search, Qt::LeftButton);
            // The chooser has closed by now, so the dialog already shows the chosen vehicle. OK is
            // read on both sides of this choice: disabled without a vehicle to merge, enabled with
            // one.
            sourcePlate = d->Source.plate->text();
            okAfterChoice = d->bOk->isEnabled();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            merged = d->result() == QDialog::Accepted;
        });
        QTest::mouseClick(w->b_customer_abridgement, Qt::LeftButton);
        // Closes the register; ShowVehicleRegister below returns only after this.
        w->reject();
    });
    ShowVehicleRegister();
    ASSERT_TRUE(reg.answered());
    EXPECT_FALSE(okBeforeChoice);
    EXPECT_EQ(sourcePlate, QStringLiteral("AAKK452"));
    EXPECT_TRUE(okAfterChoice);
    EXPECT_TRUE(merged) << dialogs.messages().join(u'|').toStdString();
    // All documents now point at car 22, the insurance by its guid. Car 26 is still in the table
    // but marked not visible, so a merge hides the duplicate and does not remove its row.
    EXPECT_EQ(references(), (QStringList{"car 22 -", "car 26 Y", "insurance CAS-2023-0418 7E1C0A52-0000-4000-8000-000000000022",
                                         "voucher 9026 22", "workform 2 22", "workform 9026 22"}));
}

// Each pair breaks one rule and must give its own message, leave the dialog open and change none
// of the references.
TEST_F(VehicleMergeTest, RefusedMergesWriteNothing)
{
    struct Case
    {
        const char *name;
        int target, source;
        const char *message;
    };
    // 21 is the current version of the Focus, 20 its old version; 23 belongs to a used
    // vehicle order.
    const Case cases[] = {{"itself", 22, 22, "A két jármű azonos"},
                          {"an old version of itself", 21, 20, "A két jármű azonos"},
                          {"a vehicle with an order number to delete", 22, 23, "rendelésszáma van"},
                          {"an old version to keep", 20, 26, "régi verziójú jármű"}};
    // Taken at the start of this test and not written as fixed text, so it holds whether or not
    // another test has already merged the duplicate.
    const QStringList before = references();
    for (const Case &c : cases) {
        const qsizetype shown = dialogs.messages().size();
        bool stayedOpen = false;
        OnModal<Tvhc_abridgement_frm> dialog([&](Tvhc_abridgement_frm *d) {
            d->LoadMergeVehicle(d->Source, c.source);
            // The vehicle is loaded without the chooser and the button enabled by hand, so the
            // click reaches the check made on OK whatever state the dialog gave the button.
            d->bOk->setEnabled(true);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            stayedOpen = d->isVisible();
            d->reject();
        });
        EXPECT_FALSE(ShowVehicleMerge(c.target)) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        const QStringList messages = dialogs.messages().mid(shown);
        // Only messages added since the start of this case are counted. ASSERT is needed here
        // because the next check takes the first element, which an empty list does not have.
        ASSERT_EQ(messages.size(), 1) << c.name << ": " << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages.first().contains(QString::fromUtf8(c.message))) << c.name << ": "
                                                                             << messages.first().toStdString();
        EXPECT_EQ(references(), before) << c.name;
    }
}

// Follows a design from its register row into the merge and through to the types that used it,
// then tries the same kind of merge with a fuel that may not be removed.
TEST_F(VehicleMergeTest, ADesignIsMergedFromItsRegisterAndASystemFuelIsNotMergedAway)
{
    QString target, detail;
    bool accepted = false;
    OnModal<TMasterRegisterForm> reg([&](TMasterRegisterForm *w) {
        // The column is looked up by its field name, so the test does not depend on the order of
        // the columns.
        vhmFocus(w->tv, w->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index(), QStringLiteral("5 ajtós"));
        OnModal<Tfrm_basic_type> dialog([&](Tfrm_basic_type *d) {
            target = d->ceTarget->text();
            detail = d->mTarget->toPlainText();
            OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *l) {
                vhmFocus(l->tv, l->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index(), QStringLiteral("Kombi"));
                QTest::mouseClick(l->b_ok, Qt::LeftButton);
            });
            d->ceSource->setFocus();
            // Only part of the name is typed and no search button is clicked. The partial text
            // still leads to the list, where the handler takes "Kombi", before the click on OK can
            // complete the merge.
            typeText(d->ceSource, QStringLiteral("Komb"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            accepted = d->result() == QDialog::Accepted;
        });
        QTest::mouseClick(w->findChild<QWidget *>(QStringLiteral("btn_abridgement")), Qt::LeftButton);
        w->reject();
    });
    qiro::masterdata::OpenRegister(
        [](QWidget *owner) { return qiro::vehicles::CreateBasicTypeWindow(TBasicType::Design, owner); });
    ASSERT_TRUE(reg.answered());
    EXPECT_EQ(target, QStringLiteral("5 ajtós"));
    EXPECT_TRUE(detail.contains(QStringLiteral(": 1"))) << detail.toStdString();
    EXPECT_TRUE(accepted) << dialogs.messages().join(u'|').toStdString();
    // The types of the seed this case reads (others may come from other areas' seeds).
    EXPECT_EQ(serverValues(QStringLiteral("select basic_type_id || ':' || design_id from ncar_basic_type where "
                                          "basic_type_id <= 4 order by 1")),
              (QStringList{"1:1", "2:1", "3:1", "4:1"}));
    // No basic type refers to design 2 any more, while the design itself stays in its table with
    // the deleted flag Y.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_basic_type where design_id = 2")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from ncar_design where design_id = 2")), QStringLiteral("Y"));

    // A fuel with a system code is refused as the record to delete; then nothing is chosen.
    const qsizetype shown = dialogs.messages().size();
    bool fuelMerged = true;
    OnModal<Tfuel_abridgement_frm> fuel([&](Tfuel_abridgement_frm *d) {
        OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *l) {
            vhmFocus(l->tv, l->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index(), QStringLiteral("Dízel"));
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        d->ceSource->ClickButton();
        // The refused fuel was not taken over, so OK finds no record to delete and gives the
        // second message. Both messages are checked below, and fuel 2 must keep its deleted flag
        // unset.
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        fuelMerged = d->result() == QDialog::Accepted;
        d->reject();
    });
    EXPECT_FALSE(MergeFuel(1, QStringLiteral("Benzin")));
    EXPECT_FALSE(fuelMerged);
    const QString messages = dialogs.messages().mid(shown).join(u'|');
    EXPECT_TRUE(messages.contains(QStringLiteral("Alapértelmezett rekord nem törölhető!"))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Nincs kiválasztva a \"Törlendő\" rekord!"))) << messages.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from fuel where fuel_id = 2")), QStringLiteral("-"));
}

} // namespace

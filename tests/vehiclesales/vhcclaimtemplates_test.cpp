// The claim and cost templates against the reference server: the new-vehicle list from
// the menu shows its own and the typeless templates (never the used ones, deleted ones
// only when asked); a new template is checked in order, asks when its direction is not
// its type's, keeps one of amount and percentage, is saved and focused, and is marked
// deleted from the keyboard; the used list views and modifies a template without letting
// a user lacking the right touch the manual credit; the server refuses what the dialog
// refuses.

#include "../vehicles/vhcsalesfixture.h"
#include "waitwindowwatch.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/claims/vhcclaimtypes.h"
#include "vehiclesales/parameters/vhcclaimtemplateframe.h"
#include "vehiclesales/parameters/vhcclaimtemplateinsupd.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

#include <algorithm>

namespace {

using choosertest::OnModal;

// Drives the claim template window and its edit dialog with mouse and key events, then compares
// what the lambdas gathered with the recorded procedure calls and the table itself. An OnModal
// object has to exist before the call that opens its window, because that call returns only once
// the window is closed; dialogs nest the same way inside the window's lambda. Results needed later
// leave the lambdas through captured locals. The tests share four seeded rows, 20901 to 20904, and
// give whatever they write a description beginning with T20T, the condition the row guard and the
// search work by.
class VhcClaimTemplates : public vhcsalestest::VhcSalesSuite
{
protected:
    // The guards are made before the rows are inserted, and login follows both, so the session
    // starts with the settings and the rows already in place.
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        m_kept = std::make_unique<qiro::test::KeptRows>(s_server->port(), QStringLiteral("vhc_claim_template"),
                                                        QStringLiteral("description like 'T20T%'"));
        // Three settings are switched on here and a fourth off below; each guard stays alive in
        // the vector until TearDown clears it.
        for (const char *code : {"use_vhc_claim_templates", "vhc_claim_enabled", "vhc_cost_enabled"})
            m_flags.push_back(std::make_unique<qiro::test::FlagSetting>(s_server->port(), QLatin1String(code), true));
        m_flags.push_back(
            std::make_unique<qiro::test::FlagSetting>(s_server->port(), QStringLiteral("use_vhc_discount_items"), false));
        // New vehicles, both modules (a cost), used vehicles, and a deleted new-vehicle one.
        serverSql(QStringLiteral(
            "insert into vhc_claim_template (claim_template_id, claim_template_guid, vhc_type, claim_type_id, "
            "claim_cost, in_out, brand_id, currency_id, netto_price, netto_price_perc, netto_price_fact, deleted, "
            "description, site_id) values "
            "(20901, 'G20901', 1, 19101, 1, 1, 1, 1, 5000, 0, 0, null, 'T20T Új jutalék', 1), "
            "(20902, 'G20902', null, 19102, 2, 2, 1, 1, 0, 10, 0, null, 'T20T Közös költség', 1), "
            "(20903, 'G20903', 2, 19103, 1, 1, 2, 2, 700, 0, 0, null, 'T20T Használt bónusz', 1), "
            "(20904, 'G20904', 1, 19101, 1, 1, 1, 1, 100, 0, 0, 'y', 'T20T Törölt', 1)"));
        // Both modules are needed: the first test opens the template window by its registered name
        // and, from its dialog, the claim type chooser.
        RegisterVhcParameters();
        RegisterVhcClaimTypes();
        login();
        SetIsSuperUser(true);
    }
    // The settings and then the rows are let go in the reverse of the order they were taken in
    // SetUp, after the base has finished.
    void TearDown() override
    {
        VhcSalesSuite::TearDown();
        m_flags.clear();
        m_kept.reset();
    }
    // Reads the text the grid displays, not the dataset, so a test sees what the user would. The
    // column is found by field name and does not depend on its position.
    static QStringList shownDescriptions(TfrmVhcClaimTemplateFrame *f)
    {
        QStringList out;
        const int column = f->tvSearch->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index();
        for (int row = 0; row < f->tvSearch->RowCount(); ++row)
            out << f->tvSearch->CellText(row, column);
        // Sorting frees the expected lists from the grid's own order. The comparison is by
        // character code, so 'T20T Törölt' comes before 'T20T Új sablon': T is 0x54, Ú is 0xDA.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Narrows the list to the rows of this suite. The field is cleared first, so a second call in
    // one test searches for T20T again and not for T20TT20T.
    static void search(TfrmVhcClaimTemplateFrame *f)
    {
        f->eDescription->setFocus();
        f->eDescription->clear();
        QTest::keyClicks(f->eDescription, QStringLiteral("T20T"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
    }
    // Types into an amount and leaves it (a modal dialog of the offscreen platform may keep
    // the focus, so the leaving is told as well; leaving twice changes nothing).
    static void typeAndLeave(TZCurrencyEdit *edit, const QString &text)
    {
        edit->setFocus();
        // An empty text keeps the present value and only leaves the field. That is how a value set
        // from code, such as -1000, is put through the handling of leaving.
        if (!text.isEmpty()) {
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        Q_EMIT edit->editingFinished();
    }
    // Declared apart from the settings so that TearDown can release it last.
    std::unique_ptr<qiro::test::KeptRows> m_kept;
    std::vector<std::unique_ptr<qiro::test::FlagSetting>> m_flags;
};

TEST_F(VhcClaimTemplates, ANewTemplateIsCheckedInOrderAskedForItsDirectionSavedFocusedAndDeleted)
{
    QStringList listed, refusals, expectedRefusals, questions;
    int savedId = 0;
    bool afterDelete = false;
    OnModal<TfrmVhcClaimTemplateFrame> window([&](TfrmVhcClaimTemplateFrame *f) {
        search(f);
        // Taken before anything is added, so it holds seeded rows only: 20901 for new vehicles and
        // 20902 without a type. 20903 is for used vehicles and 20904 is deleted.
        listed = shownDescriptions(f);
        OnModal<TfrmVhcClaimTemplateInsUpd> dialog([&](TfrmVhcClaimTemplateInsUpd *d) {
            // Claims and costs are both offered: nothing chosen, nothing locked.
            EXPECT_FALSE(d->rbClaim->isChecked() || d->rbCost->isChecked());
            EXPECT_TRUE(d->rbClaim->isEnabled());
            // First of four refused presses of OK. Each meets the next missing value (type, make,
            // amount, name), and the messages pile up until they are copied further down.
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            // The type from its chooser brings its claim/cost choice, direction and name.
            OnModal<Tvhc_claim_type_frm> types([](Tvhc_claim_type_frm *p) {
                EXPECT_TRUE(p->LocateBy(QStringLiteral("ID"), 19101));
                QTest::mouseClick(p->b_ok, Qt::LeftButton);
            });
            // Returns when the chooser has closed, so the checks below already see the chosen
            // type.
            d->cmbeClaimType->ClickButton();
            EXPECT_TRUE(types.answered());
            EXPECT_TRUE(d->rbClaim->isChecked());
            EXPECT_TRUE(d->rbIncoming->isChecked());
            // The type settles claim or cost, so that choice is locked. The direction stays open
            // to the user, which the question about a differing direction depends on.
            EXPECT_FALSE(d->gbClaimCost->isEnabled());
            EXPECT_EQ(d->eDescription->text(), d->cmbeClaimType->text());
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            // What the make chooser leaves in its picker.
            d->cmbeBrand->setText(QStringLiteral("FORD"));
            d->cmbeBrand->SetCustomValue(1);
            // A percentage, then an amount: the amount (made positive) clears the percentage.
            typeAndLeave(d->ceNettoPricePerc, QStringLiteral("12"));
            EXPECT_DOUBLE_EQ(d->ceNettoPricePerc->Value(), 12);
            // Set from code and then left with no typing: leaving turns -1000 into 1000, sets the
            // percentage from 12 back to 0 and disables it.
            d->ceNettoPrice->SetValue(-1000);
            typeAndLeave(d->ceNettoPrice, QString());
            EXPECT_DOUBLE_EQ(d->ceNettoPrice->Value(), 1000);
            EXPECT_DOUBLE_EQ(d->ceNettoPricePerc->Value(), 0);
            EXPECT_FALSE(d->ceNettoPricePerc->isEnabled());
            // Back to 0: the percentage is wanted again, and saving names the amount.
            typeAndLeave(d->ceNettoPrice, QStringLiteral("0"));
            EXPECT_TRUE(d->ceNettoPricePerc->isEnabled());
            EXPECT_TRUE(d->ceNettoPricePerc->Required()->Required());
            // The make is filled in by now and both amount and percentage are 0, so this press
            // gives the third refusal.
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            typeAndLeave(d->ceNettoPrice, QStringLiteral("1000"));
            // Removes the name taken over from the type, so that the name is the one thing still
            // missing at the fourth press.
            d->eDescription->clear();
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            refusals = dialogs.messages();
            // The expected messages are built from the dialog's own labels without their shortcut
            // marks, so a changed caption does not break the test. The order of this list is the
            // order of the checks. text() gives a copy, so the labels keep their marks.
            for (QLabel *l : {d->lbClaimType, d->lbBrand, d->lbNettoPrice, d->lbDescription})
                expectedRefusals << l->text().remove(u'&') + QStringLiteral(" kötelező!");
            // Emptied so that the messages copied next hold what is asked from here on and none of
            // the four refusals.
            dialogs.clear();
            QTest::keyClicks(d->eDescription, QStringLiteral("T20T Új sablon"));
            // A direction other than the type's is asked about: No saves nothing.
            QTest::mouseClick(d->rbOutgoing, Qt::LeftButton);
            // The answer has to be queued before the click, because the question opens and closes
            // inside it.
            dialogs.answerNext(mrNo);
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            // Covers the four refused presses as well as the No: none of them has reached the
            // insert procedure.
            EXPECT_TRUE(procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TEMPLATE")).isEmpty());
            dialogs.answerNext(mrYes);
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            questions = dialogs.messages();
            dialogs.clear();
        });
        // The dialog's lambda runs inside this key press; afterwards the template is saved and the
        // list is up to date.
        QTest::keyClick(f->tvSearch, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // The new template is the focused row.
        savedId = f->CurrentId;
        // The dataset's current record and CurrentId must both stand on the new template; the id
        // is carried out for the query at the end of the test.
        EXPECT_EQ(f->mdSearch->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("T20T Új sablon"));
        // Deleting it marks it; the default criteria list live templates only.
        dialogs.answerNext(mrYes);
        QTest::keyClick(f->tvSearch, Qt::Key_Delete);
        // No search is pressed in between, so the row has to leave the list through the deletion
        // itself.
        afterDelete = !shownDescriptions(f).contains(QStringLiteral("T20T Új sablon"));
        f->cbDeleted->setCheckState(Qt::Checked);
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        // With the box checked the deleted templates are listed alone: the live rows 20901 and
        // 20902 are missing, although their descriptions match as well.
        EXPECT_EQ(shownDescriptions(f), (QStringList{QStringLiteral("T20T Törölt"), QStringLiteral("T20T Új sablon")}));
        // On a deleted row the same button offers to restore it, and its caption says so.
        EXPECT_EQ(f->btnDelete->text(), QStringLiteral("Visszaállít"));
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    // An assertion, since without an opened window no lambda has run and the values compared below
    // would be the initial ones.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_claim_template_frame_1"), {},
                                     QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T20T Közös költség"), QStringLiteral("T20T Új jutalék")}));
    EXPECT_EQ(refusals, expectedRefusals);
    // Guards first(), which must not be called on an empty list.
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_TRUE(questions.first().startsWith(QStringLiteral("A típushoz rendelt és a kézzel beállított irány különbözik.")));
    const QList<QJsonObject> inserts = procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TEMPLATE"));
    ASSERT_EQ(inserts.size(), 1);
    const QJsonObject &p = inserts.first();
    // The dialog was never told the vehicle type; the 1 comes from the list opened from the menu.
    EXPECT_EQ(p.value(QStringLiteral("PVHC_TYPE")).toVariant().toInt(), 1);
    EXPECT_EQ(p.value(QStringLiteral("PCLAIM_TYPE_ID")).toVariant().toInt(), 19101);
    EXPECT_EQ(p.value(QStringLiteral("PCLAIM_COST")).toVariant().toInt(), 1);
    // 2 is the outgoing direction picked by hand, sent although type 19101 brought the incoming
    // one (1).
    EXPECT_EQ(p.value(QStringLiteral("PIN_OUT")).toVariant().toInt(), 2);
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PNETTO_PRICE")).toVariant().toDouble(), 1000);
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PNETTO_PRICE_PERC")).toVariant().toDouble(), 0);
    EXPECT_TRUE(p.value(QStringLiteral("PVHC_DISCOUNT_BASE_MOD_ITEM")).toString().isEmpty());
    EXPECT_GT(savedId, 0);
    EXPECT_TRUE(afterDelete);
    // The row is still in the table, only marked: new vehicles (1), outgoing (2), deleted (y),
    // amount 1000.
    EXPECT_EQ(serverValue(QStringLiteral("select vhc_type || '/' || in_out || '/' || deleted || '/' || netto_price from "
                                         "vhc_claim_template where claim_template_id = %1")
                              .arg(savedId)),
              QStringLiteral("1/2/y/1000"));
}

// Opens row 20903 twice from the same list, first to view and then to modify. The single update
// counted at the end also proves that OK in the view sent nothing.
TEST_F(VhcClaimTemplates, TheUsedListViewsAndModifiesButOnlyTheRightHolderTicksTheManualCredit)
{
    SetIsSuperUser(false);
    // The rights to view, update and insert claims; none of the three is enough to tick the manual
    // credit.
    SetUserRights(QStringLiteral("NCAR_FUNC_CLAIM_VIEW,NCAR_FUNC_CLAIM_UPDATE,NCAR_FUNC_CLAIM_INSERT,"));
    QStringList listed;
    bool viewed = false, modified = false;
    OnModal<TfrmVhcClaimTemplateFrame> window([&](TfrmVhcClaimTemplateFrame *f) {
        search(f);
        listed = shownDescriptions(f);
        ASSERT_TRUE(f->mdSearch->Locate(QStringLiteral("CLAIM_TEMPLATE_ID"), 20903, {}));
        // The row was reached through the dataset and not by a click in the grid, so the buttons
        // are brought in line with it before the keys are used.
        f->UpdateButtons();
        // Enter views: read-only, OK saves nothing.
        OnModal<TfrmVhcClaimTemplateInsUpd> view([&](TfrmVhcClaimTemplateInsUpd *d) {
            // Gathered into one flag that is tested after the window has closed. The make's name
            // has to appear although the row stores only brand_id 2.
            viewed = d->eDescription->isReadOnly() && d->ceNettoPrice->ReadOnly() &&
                     d->eDescription->text() == QStringLiteral("T20T Használt bónusz") &&
                     d->cmbeBrand->text() == QStringLiteral("KIA");
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::keyClick(f->tvSearch, Qt::Key_Return);
        EXPECT_TRUE(view.answered());
        // Ctrl+Enter modifies: the claim/cost choice stays, the manual credit refuses the click.
        OnModal<TfrmVhcClaimTemplateInsUpd> modify([&](TfrmVhcClaimTemplateInsUpd *d) {
            EXPECT_TRUE(d->rbClaim->isChecked());
            // The stored template is a claim, and modifying it cannot turn it into a cost.
            EXPECT_FALSE(d->rbCost->isEnabled());
            QTest::mouseClick(d->cbManualCredit, Qt::LeftButton);
            EXPECT_FALSE(d->cbManualCredit->isChecked());
            typeAndLeave(d->ceNettoPrice, QStringLiteral("900"));
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            // A refused save leaves the dialog open, as the first test shows, so its disappearance
            // stands for success.
            modified = !d->isVisible();
        });
        QTest::keyClick(f->tvSearch, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ShowVhcClaimTemplates(2, 0, 0);
    ASSERT_TRUE(window.answered());
    // 20903 is for used vehicles and 20902 has no vehicle type, so it is in this list as in the
    // other; 20901 is for new vehicles and stays out.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T20T Használt bónusz"), QStringLiteral("T20T Közös költség")}));
    EXPECT_TRUE(viewed);
    EXPECT_TRUE(modified);
    const QList<QJsonObject> updates = procedureCalls(QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM_TEMPLATE"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.first().value(QStringLiteral("PGUID")).toString(), QStringLiteral("G20903"));
    EXPECT_DOUBLE_EQ(updates.first().value(QStringLiteral("PNETTO_PRICE_FACT")).toVariant().toDouble(), 0);
    // The amount went from 700 to 900. nvl lets a null factor pass as 0, so the check does not
    // depend on which of the two is stored.
    EXPECT_EQ(serverValue(QStringLiteral("select netto_price || '/' || nvl(netto_price_fact, 0) from vhc_claim_template "
                                         "where claim_template_id = 20903")),
              QStringLiteral("900/0"));
}

TEST_F(VhcClaimTemplates, TheDefaultCriteriaRebuildTheColumnsUnderTheWaitWindowAndItsBar)
{
    QStringList shown;
    int chosen = 0, position = -1;
    bool left = true;
    OnModal<TfrmVhcClaimTemplateFrame> window([&](TfrmVhcClaimTemplateFrame *f) {
        // Emptied first, so the number of fields counted afterwards can only come from the button
        // that restores the default criteria.
        f->lboxFields->clear();
        {
            // The watch has to be there before the click, since the wait window comes and goes
            // within it, and its findings are copied before the block ends.
            vhcsalestest::TWaitWindowWatch watch;
            QTest::mouseClick(f->b_criteria_delete, Qt::LeftButton);
            shown = watch.shown;
            position = watch.position;
            left = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        }
        chosen = f->lboxFields->count();
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ShowVhcClaimTemplates(1, 0, 0);
    ASSERT_TRUE(window.answered());
    // With a single field the expected position would be 0, which says nothing about a moving bar.
    ASSERT_GT(chosen, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // The bar counts from 0, so with 8 fields, for example, it ends at 7.
    EXPECT_EQ(position, chosen - 1);
    EXPECT_FALSE(left);
}

// Calls the procedure directly, past the dialog. Each case takes a complete, valid set of
// parameters and spoils one of them, so a refusal can be put down to that one.
TEST_F(VhcClaimTemplates, TheServerRefusesTemplatesTheDialogWouldRefuse)
{
    struct TCase
    {
        // The parameter's name must be spelt exactly as in the list below; otherwise nothing is
        // replaced and the valid set goes to the server.
        const char *what, *param;
        QVariant value;
    };
    const TCase cases[] = {
        {"no type", "pCLAIM_TYPE_ID", QVariant()},
        {"neither claim nor cost", "pCLAIM_COST", QVariant()},
        {"no make", "pBRAND_ID", QVariant()},
        {"no currency", "pCURRENCY_ID", QVariant()},
        {"neither amount nor percentage", "pNETTO_PRICE", 0},
        {"a percentage above 100", "pNETTO_PRICE_PERC", 150},
        {"a blank name", "pDESCRIPTION", QStringLiteral("  ")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QPair<QString, QVariant>> params = {
            {QStringLiteral("pVHC_TYPE"), 1},          {QStringLiteral("pCLAIM_TYPE_ID"), 19101},
            {QStringLiteral("pCLAIM_COST"), 1},        {QStringLiteral("pIN_OUT"), 1},
            {QStringLiteral("pBRAND_ID"), 1},          {QStringLiteral("pCURRENCY_ID"), 1},
            {QStringLiteral("pNETTO_PRICE"), 500},     {QStringLiteral("pNETTO_PRICE_PERC"), 0},
            {QStringLiteral("pDESCRIPTION"), QStringLiteral("T20T Szerver")}};
        // Bound by reference, so the assignment changes the list that is sent.
        for (auto &[name, value] : params)
            if (name == QLatin1String(c.param))
                value = c.value;
        bool refused = false;
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TEMPLATE"), params);
        } catch (const std::exception &e) {
            // Only an error whose text contains 20900 counts as a refusal. Success or a different
            // error leaves the flag false and fails the case.
            refused = QString::fromUtf8(e.what()).contains(QStringLiteral("20900"));
        }
        EXPECT_TRUE(refused);
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_claim_template where description like 'T20T Szerver%'")),
              QStringLiteral("0"));
}

} // namespace

// With no sorted column the first shown column sorts the result ascending; a column the user
// sorted by clicking its header stays the one the next search sorts by.
TEST_F(VhcClaimTemplates, TheResultSortsByTheFirstColumnUnlessTheUserClickedAnotherHeader)
{
    // Filled in pairs, first column and then description: one pair before the header is clicked
    // and one after.
    QList<int> orders;
    OnModal<TfrmVhcClaimTemplateFrame> window([&](TfrmVhcClaimTemplateFrame *f) {
        TZcxGridDBColumn *first = f->tvSearch->VisibleColumns(0);
        TZcxGridDBColumn *description = f->tvSearch->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
        // Without two different columns there is nothing to compare; the window is closed and the
        // empty list then fails the size check below.
        if (!first || !description || first == description) {
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
            return;
        }
        search(f);
        orders << int(first->SortOrder()) << int(description->SortOrder());
        QHeaderView *header = f->tvSearch->horizontalHeader();
        const int section = description->Index();
        // The click goes to the middle of the section in viewport coordinates: a section starting
        // at 120 and 80 wide is hit at 160.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
        // The second search is the point of the test: the order chosen by the click has to survive
        // it.
        search(f);
        orders << int(first->SortOrder()) << int(description->SortOrder());
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ShowVhcClaimTemplates(1, 0, 0);
    ASSERT_TRUE(window.answered());
    const int none = int(qiro::grid::SortOrder::None), up = int(qiro::grid::SortOrder::Ascending);
    ASSERT_EQ(orders.size(), 4);
    EXPECT_EQ(orders.mid(0, 2), (QList<int>{up, none}));
    EXPECT_EQ(orders.at(2), none);
    // Either direction will do; what matters is that the description is still the sorted column.
    EXPECT_NE(orders.at(3), none);
}

// The VAT list against the reference server as the demo accountant, on lists, VAT types and
// posted items this case seeds in a year of its own: the period proposal, the list mode a
// period and declaration choose from the register, finalizing only for all sites, the
// refusals before listing, and a listing computed by the server and shown in the VAT table
// window with the columns the server returned.

#include "accountingsession.h"
#include "qtwait.h"

#include "accounting/common/accountingservices.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmsavedcriteria.h"
#include "accounting/ledger/kiegyenlitettlen.h"
#include "accounting/ledger/vatlist.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "widgets/onmodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using accountingtest::Sent;

// The four dated cases follow one rule: the proposal starts the day after the last list and ends
// with that month, so a list ending on 15 April gives 16 to 30 April rather than a whole month.
// The null date takes a branch of its own and depends on today alone.
TEST(VatListRules, TheProposalFollowsTheLastListUnlessItIsLongAgo)
{
    // Today is fixed so that the distance to each last list is known. From 2029-12-31 to
    // 2031-05-17 is 365 + 137 = 502 days, just over the limit of 500, while 2030-11-30 is 168 days
    // back and still continues from the last list.
    const QDate today(2031, 5, 17);
    const struct
    {
        QDate last, from, to;
    } cases[] = {
        {QDate(2031, 3, 31), QDate(2031, 4, 1), QDate(2031, 4, 30)},
        {QDate(2030, 11, 30), QDate(2030, 12, 1), QDate(2030, 12, 31)},
        {QDate(2031, 4, 15), QDate(2031, 4, 16), QDate(2031, 4, 30)},
        // More than 500 days back: the previous calendar month.
        {QDate(2029, 12, 31), QDate(2031, 4, 1), QDate(2031, 4, 30)},
        // No list yet: this month.
        {QDate(), QDate(2031, 5, 1), QDate(2031, 5, 31)},
    };
    for (const auto &c : cases) {
        QDate from, to;
        // Both results come back through the reference arguments. They start as null dates in each
        // round, so a branch that left one unset would show up as a mismatch and not as the
        // previous case's value.
        Tfrm_AFA_Lista_Kezd::ProposePeriod(c.last, today, from, to);
        EXPECT_EQ(from, c.from) << c.last.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(to, c.to) << c.last.toString(Qt::ISODate).toStdString();
    }
}

// Seeds, periods and expected dates are built from this one year. The SQL texts put it in through
// %1, and a single arg() call fills every place of that marker, so changing the year here moves
// the seeded rows and the expectations together.
constexpr int kListYear = 2094;

// Logs in through the base session, seeds the register, the VAT types and the June items, and
// leaves an open list window in form, set to the seeded year. The window is not owned by the
// fixture: a case that closes it must store the new one in form, because TearDown works on that
// pointer.
class VatList : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here. Without the check the seeding would run on without a working
        // session.
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // March closed, April reopened, May a declaration's list and the general one.
        serverSql(QStringLiteral(
            "insert into vat_list_rec (list_id, from_date, to_date, status, record_create, revizionalt, reviziokell, "
            "tax_head_id, tax_head_name) values (97301, '%1-03-01 00:00:00', '%1-03-31 00:00:00', 'C', '%1-04-12 "
            "10:00:00', 0, 0, 0, null), (97302, '%1-04-01 00:00:00', '%1-04-30 00:00:00', 'O', '%1-05-12 10:00:00', "
            "0, 1, 0, null), (97303, '%1-05-01 00:00:00', '%1-05-31 00:00:00', 'C', '%1-06-12 10:00:00', 0, 0, 1, "
            "'2565 ÁFA bevallás'), (97304, '%1-05-01 00:00:00', '%1-05-31 00:00:00', 'C', '%1-06-12 11:00:00', 0, "
            "0, 0, null)")
                      .arg(kListYear));
        // One type for each direction: 97311 with code L1 and in_out_flag 1 is payable, 97312 with
        // code L2 and in_out_flag 2 is reclaimable. The codes turn up later in column captions and
        // field names such as NETTOL1.
        serverSql(QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, "
                                 "code, in_out_flag, tipus) values (97311, 'Lista fizetendő', 1, 'HU', %1, 'E', 'L1', "
                                 "1, 'A'), (97312, 'Lista levonható', 0, 'HU', %1, 'E', 'L2', 2, 'A')")
                      .arg(kListYear));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'K_TAX_TYPE', 1, tax_type_id, megnevezes from k_tax_type where tax_type_id in "
                                 "(97311, 97312)"));
        // These rows tie VAT code and invoice type to a VAT type. The posted items below are
        // inserted without a type: LT-1 and LT-2 have code 1 and invoice type 1, so the
        // computation gives them 97311, and LT-3 with invoice type 3 gets 97312.
        serverSql(QStringLiteral("insert into k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, "
                                 "dim33_inv_type_id, vevo_szall) values (97313, 97311, 1, 1, 'V'), (97314, 97312, 1, "
                                 "3, 'S')"));
        // Posted items of June: two sales at two sites, one purchase.
        serverSql(QStringLiteral(
            "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, kont_status, "
            "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim10_k_afakod_id, dim33_inv_type_id) values "
            "(97321, 'K', 'LT-1', 270, 1000, 'K', '467', '%1-06-03 00:00:00', '001', 1, 1), (97322, 'K', 'LT-2', 540, "
            "2000, 'K', '467', '%1-06-09 00:00:00', '002', 1, 1), (97323, 'T', 'LT-3', 135, 500, 'K', '466', "
            "'%1-06-20 00:00:00', '001', 1, 3)")
                      .arg(kListYear));
        // Taking the recorded calls also empties the record, so the login and the seeding do not
        // count in a case. Opening the window below sends calls again, which is why cases that
        // count calls empty the record once more just before the click.
        takeSent();
        // No document of these periods is missing.
        missing = std::make_unique<TSlotOverride<TAccountingServices::CheckMissingDocumentsFn>>(
            TAccountingServices::CheckMissingDocumentsSlot(), [](const QString &, const QDate &, const QDate &) { return 0; });
        // The opener is called by name and its result is not used here, so the window is looked up
        // among the top-level widgets. Asking for a visible one keeps a closed window that still
        // waits for deletion from being taken.
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_AFA_Lista_KezdoForm"), {}, QStringLiteral("accounting"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Tfrm_AFA_Lista_Kezd *>(w); f && f->isVisible())
                form = f;
        // If the window did not open, the reason is most likely in a message box, so the messages
        // gathered so far are printed with the failure.
        ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
        form->edervev->setText(QString::number(kListYear));
        // QLineEdit::setText does not emit editingFinished, which belongs to Return or losing
        // focus. Emitting it by hand lets the window react to the year as it would after typing.
        emit form->edervev->editingFinished();
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped early. The Yes is queued before close() because a
        // window that has made a list asks whether to leave, and an unanswered question would keep
        // it open.
        if (form) {
            dialogs.answerNext(mrYes);
            form->close();
        }
        // Widgets released with deleteLater are destroyed when their event is delivered, and no
        // event loop runs here. Sending the events now destroys the window while the session it
        // may still use is there, before the base TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountingSession::TearDown();
    }
    // The dates are passed on as given, without sorting or correcting them, so a case can also ask
    // for a period that ends before it starts. The year is fixed; another year needs SetPeriod
    // directly.
    void period(int fromMonth, int fromDay, int toMonth, int toDay)
    {
        form->SetPeriod(QDate(kListYear, fromMonth, fromDay), QDate(kListYear, toMonth, toDay));
    }

    Tfrm_AFA_Lista_Kezd *form = nullptr;
    std::unique_ptr<TSlotOverride<TAccountingServices::CheckMissingDocumentsFn>> missing;
};

TEST_F(VatList, TheRegisterDecidesTheListModeOfAPeriodAndDeclaration)
{
    // The seeded register ends with the two May lists, 97303 and 97304, so the last close is 31
    // May. The April list does not matter to this date, since it ends earlier.
    EXPECT_EQ(form->LastCloseDate(), QDate(kListYear, 5, 31));
    const struct
    {
        int from, to, head;
        int list;
        QChar mode;
        bool copy;
    } cases[] = {
        // With the chooser still empty nothing matches the first step; the general list's id is taken.
        {3, 3, -1, 97301, u' ', false},
        // A reopened list: a new list that updates it.
        {4, 4, -1, 97302, u' ', false},
        // No list of the period.
        {6, 6, -1, 0, u' ', false},
    };
    for (const auto &c : cases) {
        // The last day is worked out from the month, so a whole calendar month is asked for: April
        // becomes 2094-04-01 to 2094-04-30, the same bounds as list 97302.
        period(c.from, 1, c.to, QDate(kListYear, c.to, 1).daysInMonth());
        EXPECT_EQ(form->SelectedListId(), c.list) << c.from;
        EXPECT_EQ(form->Mode(), c.mode) << c.from;
        EXPECT_EQ(form->chbmasolat->isChecked(), c.copy) << c.from;
    }
    // Taking the closed list from the register: copy mode, "Új ÁFA lista" disabled.
    form->PageAfa->setCurrentIndex(1);
    // Locate makes the wanted row current, and the following click acts on the current row. It has
    // to succeed, or the click would take over whatever list happened to be current.
    ASSERT_TRUE(form->Register()->Locate(QStringLiteral("LIST_ID"), 97301, {}));
    // On the register page this button takes the current list over: the period becomes that of the
    // list and the first page comes back. On the first page the same button starts a listing, so
    // the page must be chosen before the click.
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    EXPECT_EQ(form->PageAfa->currentIndex(), 0);
    EXPECT_EQ(form->PeriodFrom(), QDate(kListYear, 3, 1));
    EXPECT_EQ(form->PeriodTo(), QDate(kListYear, 3, 31));
    // March and list 97301 gave a blank mode in the table of cases above, where only the period
    // was typed in. Taking the same list from the register changes the mode to R, with the copy
    // box ticked and finalizing disabled.
    EXPECT_EQ(form->Mode(), u'R');
    EXPECT_EQ(form->SelectedListId(), 97301);
    EXPECT_FALSE(form->chbnewlist->isEnabled());
    EXPECT_TRUE(form->chbmasolat->isChecked());
    EXPECT_FALSE(form->chk_vegleges->isEnabled());
    // The declaration's May list and the general one: the general list's id wins.
    form->PageAfa->setCurrentIndex(1);
    ASSERT_TRUE(form->Register()->Locate(QStringLiteral("LIST_ID"), 97303, {}));
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    EXPECT_EQ(form->Declaration(), 1);
    // 97303 and 97304 both cover May, and the row taken is 97303 with tax_head_id 1. The
    // declaration is kept from that row, yet the id comes from 97304, whose tax_head_id is 0.
    EXPECT_EQ(form->SelectedListId(), 97304);
}

TEST_F(VatList, RefusesAWrongPeriodAYearWithoutVatTypesAndARunningComputation)
{
    dialogs.clear();
    // From 30 June to 1 June: the end lies before the start, so the listing has to stop at the
    // period check with one message.
    period(6, 30, 6, 1);
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    // Types are seeded for 2094 alone, so 2097 has a valid period but no VAT types to list by.
    // SetPeriod is called directly because period() keeps to the seeded year.
    form->SetPeriod(QDate(kListYear + 3, 6, 1), QDate(kListYear + 3, 6, 30));
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    // Two refused clicks must give exactly two messages. The size is asserted fatally because
    // at(1) below may not be called on a shorter list.
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().at(1).endsWith(QStringLiteral(": %1").arg(kListYear + 3)));
    // A row in this table marks a VAT computation in progress. It is inserted after the first two
    // refusals, so that those are seen to come from the period and the year and not from the mark.
    serverSql(QStringLiteral("insert into k_afa_szamitas_fut (id, kezdete) values (1, sysdate)"));
    period(6, 1, 6, 30);
    dialogs.clear();
    takeSent();
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az ÁFA számítás már fut!")});
    // The refusal has to come before the server is asked for any VAT. The record was emptied just
    // before the click, so a single get_vat here would belong to this attempt.
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("accounting.get_vat")), 0);
    // After the refusal the button must be usable again, otherwise the user could not repeat the
    // listing once the other computation has ended.
    EXPECT_TRUE(form->btnLista->isEnabled());
}

TEST_F(VatList, FinalizingCoversAllSites)
{
    serverSql(QStringLiteral("insert into zsm_function_functiongroup values ('2b7e1a40-0000-4000-8000-000000000002', "
                             "'konyvfunc_afalista_zarassal')"));
    // The right to finalize is added on the server first, then the accountant logs in again and
    // the window is made anew. The window from SetUp was opened before the right existed, so it is
    // closed and replaced instead of being reused.
    loginAccountant();
    dialogs.answerNext(mrYes);
    form->close();
    // The old window is destroyed before form is pointed at the new one. From here TearDown closes
    // the new window, and nothing may use the old pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = ShowVatListWindow();
    form->edervev->setText(QString::number(kListYear));
    emit form->edervev->editingFinished();
    period(6, 1, 6, 30);
    ASSERT_TRUE(form->chk_vegleges->isEnabled());
    // Index 1 is chosen below, and it stands for a single site only if the list has more than its
    // first entry. The check keeps the case from passing with no site chosen at all.
    ASSERT_GT(form->telep->count(), 1);
    form->telep->setCurrentIndex(1);
    // click() acts like the user, so handlers on clicked run as well as those on toggled, which
    // setChecked alone would not bring about. Ticking the box clears the site chosen a line
    // earlier.
    form->chk_vegleges->click();
    EXPECT_TRUE(form->chk_vegleges->isChecked());
    EXPECT_TRUE(form->Site().isEmpty());
    // Finalizing and a single site exclude each other, and the later choice wins: ticking the box
    // emptied the site, and choosing a site again removes the tick.
    form->telep->setCurrentIndex(1);
    EXPECT_FALSE(form->chk_vegleges->isChecked());
}

TEST_F(VatList, AListIsComputedAndShownWithTheServersColumns)
{
    period(6, 1, 6, 30);
    QStringList columns;
    int rows = 0;
    // The answer is set up before the click, because the click returns only after the modal table
    // has been closed. The callback gathers what it needs and then leaves through btnVissza;
    // without that the click would never come back.
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        rows = t->tv->RowCount();
        for (int i = 0; i < t->tv->ColumnCount(); ++i)
            if (t->tv->GetColumn(i)->Visible())
                columns << t->tv->GetColumn(i)->Caption();
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    // Checked before the gathered values are used. If no table had opened, rows and columns would
    // still hold their initial values and the later failures would mislead.
    ASSERT_TRUE(table.answered());
    const QList<Sent> sent = takeSent();
    const QList<QJsonObject> totals = procedureCalls(sent, QStringLiteral("k_afatip_szamol_ossz"));
    ASSERT_EQ(totals.size(), 1);
    // Null in ptelephely asks for the totals of all sites. The second listing below sends "001" in
    // the same place.
    EXPECT_TRUE(totals.at(0).value(QStringLiteral("ptelephely")).isNull());
    // The computation writes the VAT type back into the posted items. The inner query orders by
    // kont_id, so the joined text lists LT-1, LT-2 and LT-3 in that order.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(dim32_afatip_id, ',') from (select dim32_afatip_id from "
                                         "fkv_forgalom where kont_id between 97321 and 97323 order by kont_id)")),
              QStringLiteral("97311,97311,97312"));
    // The row layout of every item of the period (the case's items among them).
    EXPECT_GE(rows, 1);
    EXPECT_TRUE(columns.contains(QStringLiteral("Bizonylatszám"))) << columns.join(u'|').toStdString();
    EXPECT_FALSE(columns.contains(QStringLiteral("KONT_ID")));
    // At least three, because the reference server may hold other items in the period besides the
    // seeded ones. The result can still be read after the table window has been left.
    EXPECT_EQ(form->Table()->Result()->RecordCount() >= 3, true);

    // One site, column layout, payable only: a net and a VAT column per VAT type.
    form->telep->setCurrentIndex(form->telep->findData(QStringLiteral("001")));
    // With the reclaimable box off, payable VAT remains. The column layout should then bring
    // columns for L1 and none for L2.
    form->chkVissza->setChecked(false);
    form->rbOszlopos->setChecked(true);
    columns.clear();
    QStringList printed;
    qiro::test::OnModal<Tfrm_afatabl> second([&](Tfrm_afatabl *t) {
        for (int i = 0; i < t->tv->ColumnCount(); ++i)
            columns << t->tv->GetColumn(i)->Caption();
        // A summed column put out of sight is named under the printed list.
        const GridExportPrintHandler previous =
            SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { printed << args.reportTitle; });
        // Printed once before and once after hiding NETTOL1, so the two titles differ by the
        // hidden column alone. The replaced handler records the title in place of the real output.
        QTest::mouseClick(t->btnLista, Qt::LeftButton);
        // ColumnByFieldName may find nothing, so the result is tested first. In that case the
        // second title would come out without its note and the comparison further down would fail.
        if (TZcxGridDBColumn *net = t->tv->ColumnByFieldName(QStringLiteral("NETTOL1")))
            net->SetVisible(false);
        QTest::mouseClick(t->btnLista, Qt::LeftButton);
        // The handler is global and holds references to locals of this case. It must be put back
        // before the case ends, or a later print would call into variables that no longer exist.
        SetGridExportPrintHandler(previous);
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(second.answered());
    EXPECT_TRUE(columns.contains(QStringLiteral("L1. ÁFA alapja"))) << columns.join(u'|').toStdString();
    EXPECT_FALSE(columns.contains(QStringLiteral("L2. ÁFA alapja")));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0), form->ListTitle());
    EXPECT_EQ(printed.at(1), form->ListTitle() + QStringLiteral(" (a lista rejtett oszlop összegét is tartalmazza)"));
    TZRpcClientDBDataset *r = form->Table()->Result();
    bool found = false;
    for (r->First(); !r->Eof(); r->Next())
        if (r->FieldByName(QStringLiteral("BIZ_SZAM"))->AsString() == QLatin1String("LT-1")) {
            // The flag proves that LT-1 was really seen. Without it an empty result would pass,
            // since the checks in the loop would not run even once.
            found = true;
            // NETTOL1 joins NETTO with the type code L1, and the value is the net amount of LT-1,
            // its kont_afaalap of 1000.
            EXPECT_EQ(r->FieldByName(QStringLiteral("NETTOL1"))->AsFloat(), 1000.0);
        } else {
            // LT-2 is payable too, but it was posted at site 002. Its absence shows that the site
            // limits the rows and not just the totals.
            EXPECT_NE(r->FieldByName(QStringLiteral("BIZ_SZAM"))->AsString(), QStringLiteral("LT-2"));
        }
    EXPECT_TRUE(found);
    const QList<Sent> again = takeSent();
    const QList<QJsonObject> siteTotals = procedureCalls(again, QStringLiteral("k_afatip_szamol_ossz"));
    ASSERT_EQ(siteTotals.size(), 1);
    EXPECT_EQ(siteTotals.at(0).value(QStringLiteral("ptelephely")).toString(), QStringLiteral("001"));
    // After a list the window asks before it closes; No keeps it.
    dialogs.clear();
    // No has to leave the window open and the form pointer valid. TearDown then queues its own Yes
    // and closes the same window.
    dialogs.answerNext(mrNo);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kilép az ÁFA listából?")});
}

// "Kiegyenlítettlent listáz" shows the period's unsettled incoming invoices first, with the
// period's dates, its settlements counted up to 20 days after its end and the filter
// locked; the list is made when that window is closed.
TEST_F(VatList, TheUnsettledInvoicesOfThePeriodAreShownBeforeTheList)
{
    period(6, 1, 6, 30);
    form->chkKiegy->setChecked(true);
    QDate from, to, settled;
    bool locked = false;
    // Both answers are registered before the one click that brings up the two windows in turn.
    // Each waits for a window of its own type; leaving the unsettled invoices with btnKilepes lets
    // the listing go on to the table.
    qiro::test::OnModal<TkiegyenlitettlenForm> unsettled([&](TkiegyenlitettlenForm *u) {
        from = qiro::ToQDate(u->dattol->Date());
        to = qiro::ToQDate(u->datig->Date());
        settled = qiro::ToQDate(u->vdat->Date());
        locked = !u->pnlFilter->isEnabled();
        QTest::mouseClick(u->btnKilepes, Qt::LeftButton);
    });
    qiro::test::OnModal<Tfrm_afatabl> table([](Tfrm_afatabl *t) { QTest::mouseClick(t->btnVissza, Qt::LeftButton); });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(unsettled.answered());
    EXPECT_TRUE(table.answered());
    EXPECT_EQ(from, form->PeriodFrom());
    EXPECT_EQ(to, form->PeriodTo());
    // For June the settlements are counted up to 2094-07-20, which is 30 June plus 20 days.
    EXPECT_EQ(settled, form->PeriodTo().addDays(20));
    EXPECT_TRUE(locked);
}

TEST_F(VatList, TheTableShowsAnInvoicesItemsAndOpensItsPosting)
{
    // The seeded items carry no document head. This key is what the table has to pass on when the
    // posting of LT-1 is asked for.
    serverSql(QStringLiteral("update fkv_forgalom set t_szlafej_id = '001.S97321' where kont_id = 97321"));
    period(6, 1, 6, 30);
    form->chkVissza->setChecked(false);
    TPostingWindowRequest asked;
    // Takes the place of the posting window for the rest of the case. The request is copied so
    // that it can be checked after the table has closed, and true reports the posting as shown.
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        asked = r;
        return true;
    });
    QStringList items;
    bool itemsShown = false;
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        TZRpcClientDBDataset *r = t->Result();
        ASSERT_TRUE(r->Locate(QStringLiteral("BIZ_SZAM"), QStringLiteral("LT-1"), {}));
        QTest::mouseClick(t->btnKontir, Qt::LeftButton);
        // Ticking this box shows the item grid for the current row, which Locate set to LT-1
        // above. The grid's visibility is read relative to the table window.
        t->chk_tet->click();
        itemsShown = t->gridTet->isVisibleTo(t);
        // Runs from the current record to the end. LT-1 has one posted item with a net of 1000, so
        // a second entry would mean that items of another invoice got in.
        for (TZRpcClientDBDataset *i = t->InvoiceItems(); i->Active() && !i->Eof(); i->Next())
            items << i->FieldByName(QStringLiteral("NETTO"))->AsString();
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(table.answered());
    EXPECT_EQ(asked.kind, QStringLiteral("S"));
    EXPECT_EQ(asked.key, QStringLiteral("001.S97321"));
    EXPECT_TRUE(itemsShown);
    EXPECT_EQ(items, QStringList{QStringLiteral("1000")});
}

// The partial analytics page has its own period button: the chosen period goes to both pages.
TEST_F(VatList, ThePartialAnalyticsPageChoosesItsPeriodToo)
{
    period(6, 1, 6, 30);
    form->PageAfa->setCurrentIndex(2);
    QStringList asked;
    qiro::test::OnModal<TKMDateEditForm> dialog([&](TKMDateEditForm *f) {
        // The bounds are read before they are changed, to show that the dialog opens with the
        // period in force. May is then set, different from June, so that an unchanged page could
        // not pass for an updated one.
        asked << qiro::ToOptionalQDate(f->medFrom->Date()).toString(Qt::ISODate)
              << qiro::ToOptionalQDate(f->medTo->Date()).toString(Qt::ISODate);
        f->medFrom->SetDate(qiro::ToDateTime(QDate(kListYear, 5, 1)));
        f->medTo->SetDate(qiro::ToDateTime(QDate(kListYear, 5, 31)));
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(form->BtnDateChoi_anal, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(asked, (QStringList{QDate(kListYear, 6, 1).toString(Qt::ISODate),
                                  QDate(kListYear, 6, 30).toString(Qt::ISODate)}));
    // The button was pressed on the analytics page, yet the start is read from the common period
    // and the end from the analytics page's own field. Together they show that both pages follow
    // the choice.
    EXPECT_EQ(form->PeriodFrom(), QDate(kListYear, 5, 1));
    EXPECT_EQ(qiro::ToOptionalQDate(form->tmeDatumig_anal->Date()), QDate(kListYear, 5, 31));
    EXPECT_EQ(form->LastCloseDatum_anal->Date(), form->LastCloseDatum->Date());
}

TEST_F(VatList, ThePartialAnalyticsListsTheTickedVatTypesOnly)
{
    period(6, 1, 6, 30);
    // Fills the type lists for the seeded year, which has just the two types of SetUp. The count
    // checked below depends on that.
    form->LoadVatCodes(kListYear);
    form->PageAfa->setCurrentIndex(2);
    ASSERT_EQ(form->dbVatList->count(), 2);
    // The first click ticks every type and CheckedIds joins the ids with a comma and a space. The
    // second click takes the ticks off, so that 97312 can be ticked alone.
    form->chk_all->click();
    EXPECT_EQ(Tfrm_AFA_Lista_Kezd::CheckedIds(form->lb_kiv), QStringLiteral("97311, 97312"));
    form->chk_all->click();
    for (int i = 0; i < form->dbVatList->count(); ++i)
        if (form->dbVatList->item(i)->data(Qt::UserRole).toString() == u"97312")
            form->dbVatList->item(i)->setCheckState(Qt::Checked);
    QStringList types;
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        for (TZRpcClientDBDataset *r = t->Result(); !r->Eof(); r->Next())
            types << r->FieldByName(QStringLiteral("AFA_CODE"))->AsString();
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    // Emptied after the window has done its own loading, so that the get_vat examined below
    // belongs to this listing.
    takeSent();
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(table.answered());
    // Several rows may carry the same type, and the reference server may have more than the seeded
    // purchase. What matters is the set of codes, which must come down to L2.
    types.removeDuplicates();
    EXPECT_EQ(types, QStringList{QStringLiteral("L2")});
    bool sent = false;
    for (const Sent &r : takeSent())
        if (r.method == u"accounting.get_vat") {
            // The checks on the parameters sit inside a condition, so they would be skipped
            // silently if the call were missing. The flag turns that into a failure.
            sent = true;
            const QJsonObject doc = r.params.at(0).toObject();
            EXPECT_EQ(doc.value(QStringLiteral("afacodelist")).toString(), QStringLiteral("97312"));
            EXPECT_EQ(doc.value(QStringLiteral("neg")).toString(), QString());
        }
    EXPECT_TRUE(sent);
}

TEST_F(VatList, SavedCriteriaComeBackIntoTheListAndLayTheTableOut)
{
    period(6, 1, 6, 30);
    form->LoadVatCodes(kListYear);
    form->chkVissza->setChecked(false);
    form->rbIktat->setChecked(true);
    form->chkOnrev->setChecked(true);
    QString hidden;
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        // Hides the first column after index 0 that is visible and may be customized. The loop
        // ends as soon as a name is stored, so exactly one column is changed and its field name is
        // kept for the second listing.
        for (int i = 1; i < t->tv->ColumnCount() && hidden.isEmpty(); ++i)
            if (t->tv->GetColumn(i)->Visible() && t->tv->GetColumn(i)->VisibleForCustomization()) {
                hidden = t->tv->GetColumn(i)->FieldName();
                t->tv->GetColumn(i)->SetVisible(false);
            }
        // The tick is set while the table is already open. It goes into the saved set but had no
        // part in the listing on screen.
        for (int i = 0; i < form->lb_kiv->count(); ++i)
            if (form->lb_kiv->item(i)->data(Qt::UserRole).toString() == u"97312")
                form->lb_kiv->item(i)->setCheckState(Qt::Checked);
        // A modal window opened from within another: the save window comes up during the click on
        // btnFeltMent, so its answer is registered here, inside the outer callback, and checked
        // before that callback ends.
        qiro::test::OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
            s->e_sscname->setText(QStringLiteral("Fizetendő iktatás szerint"));
            s->chk_default_user->setChecked(true);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(t->btnFeltMent, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(table.answered());
    ASSERT_FALSE(hidden.isEmpty());
    // Looks past the window into what was stored: exactly one row of this form must hold the
    // ticked type id 97312.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from saved_search_crit where ssc_form_id = %1 and "
                                         "ssc_field_id = 600 and ssc_field_value = '97312'")
                              .arg(KMSavedCriteriaFormId(100))),
              QStringLiteral("1"));

    // Changed back, then the set loaded.
    form->chkVissza->setChecked(true);
    form->chkOnrev->setChecked(false);
    form->rbDatum->setChecked(true);
    for (int i = 0; i < form->lb_kiv->count(); ++i)
        form->lb_kiv->item(i)->setCheckState(Qt::Unchecked);
    qiro::test::OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
        // The set listed and current before "Ok".
        QIRO_WAIT_TRUE(l->tv->RowCount() > 0, 5000);
        if (l->SelectedSetId().isEmpty())
            l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(form->bt_feltetel, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(form->LoadedCriteria().name, QStringLiteral("Fizetendő iktatás szerint"));
    EXPECT_TRUE(form->chkFizetendo->isChecked());
    EXPECT_FALSE(form->chkVissza->isChecked());
    EXPECT_TRUE(form->chkOnrev->isChecked());
    EXPECT_TRUE(form->rbIktat->isChecked());
    EXPECT_EQ(Tfrm_AFA_Lista_Kezd::CheckedIds(form->lb_kiv), QStringLiteral("97312"));

    // The next listing lays the table out as saved.
    for (int i = 0; i < form->lb_kiv->count(); ++i)
        form->lb_kiv->item(i)->setCheckState(Qt::Unchecked);
    bool hiddenAgain = false;
    qiro::test::OnModal<Tfrm_afatabl> second([&](Tfrm_afatabl *t) {
        // The column is found by field name, not by position. It must exist and be hidden; a
        // column missing altogether leaves the flag false and counts as a failure.
        const TZcxGridDBColumn *c = t->tv->ColumnByFieldName(hidden);
        hiddenAgain = c && !c->Visible();
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(second.answered());
    EXPECT_TRUE(hiddenAgain) << hidden.toStdString();
}

TEST_F(VatList, ChangedFormulasAreRecomputedBeforeANewList)
{
    // The mark y on TAX_TYPE says that formulas have changed since the last computation. The next
    // new listing has to recompute the types first and then clear the mark.
    serverSql(QStringLiteral("update adat_valtozas set nev = 'y' where code = 'TAX_TYPE'"));
    period(6, 1, 6, 30);
    qiro::test::OnModal<Tfrm_afatabl> table([](Tfrm_afatabl *t) { QTest::mouseClick(t->btnVissza, Qt::LeftButton); });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(table.answered());
    const QList<Sent> sent = takeSent();
    // The name has to match as a whole. A listing also calls k_afatip_szamol_ossz, which begins
    // the same way and must not be counted as a recomputation.
    const QList<QJsonObject> recalc = procedureCalls(sent, QStringLiteral("k_afatip_szamol"));
    ASSERT_EQ(recalc.size(), 1);
    EXPECT_TRUE(recalc.at(0).value(QStringLiteral("pDIM2_KONT_DATUM")).toString().startsWith(
        QStringLiteral("%1-06-01").arg(kListYear)));
    // coalesce turns a cleared, null mark into a dash, so that clearing can be compared as text. A
    // remaining y would mean that every later listing recomputes again.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(nev, '-') from adat_valtozas where code = 'TAX_TYPE'")),
              QStringLiteral("-"));
    // Unchanged: no recomputation.
    qiro::test::OnModal<Tfrm_afatabl> again([](Tfrm_afatabl *t) { QTest::mouseClick(t->btnVissza, Qt::LeftButton); });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("k_afatip_szamol")).isEmpty());
}

// A Romanian site opens on the country's set; its column layout lists payable VAT first,
// then reclaimable VAT under the reclaimable set in three passes: the settled documents,
// the unsettled ones, then all with their settlements.
TEST_F(VatList, TheRomanianColumnLayoutRunsPayableThenTheReclaimablePasses)
{
    // The country is changed in the table behind the running program, so the cached parameters are
    // dropped right after. The VAT types must move to RO as well, because SetUp seeded them for
    // HU.
    serverSql(QStringLiteral("update system_params set str_value = 'RO' where code = 'locality_version'"));
    km()->KMResetSysParamCache();
    serverSql(QStringLiteral("update k_tax_type set locality_version = 'RO' where tax_type_id in (97311, 97312)"));
    // A second purchase, settled by a bank item.
    serverSql(QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, kont_status, "
        "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim10_k_afakod_id, dim33_inv_type_id, "
        "bizonylattipus) values (97324, 'T', 'LT-4', 81, 300, 'K', '466', '%1-06-22 00:00:00', '001', 1, 3, 'S'), "
        "(97325, 'K', 'LT-4', 381, null, 'K', '454', '%1-06-22 00:00:00', '001', null, null, 'S'), (97326, 'T', "
        "'BK-1', 381, null, 'K', '454', '%1-06-25 00:00:00', '001', null, null, 'B')")
                  .arg(kListYear));
    // LT-3 gets the same document type as LT-4. It has no settlement row, so the two purchases
    // differ in being settled, which is what the passes sort them by.
    serverSql(QStringLiteral("update fkv_forgalom set bizonylattipus = 'S' where kont_id = 97323"));
    // Links the bank debit 97326 to the supplier credit 97325 for 381, which is the whole of LT-4:
    // 300 net and 81 VAT. LT-4 thereby counts as settled by BK-1.
    serverSql(QStringLiteral("insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
                             "kapcsolo_osszeg, kapcsolo_status) values (97327, 97326, 97325, 381, 'E')"));
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = ShowVatListWindow();
    ASSERT_NE(form, nullptr);
    // The set is in force as soon as the window opens, before anything is loaded by hand. The
    // boxes checked next come from it: both directions, the column layout and fixed headers.
    EXPECT_EQ(form->LoadedCriteria().setId, QStringLiteral("{34B00001-5A1E-4C2D-9E01-000000034001}"));
    EXPECT_TRUE(form->chkFizetendo->isChecked());
    EXPECT_TRUE(form->chkVissza->isChecked());
    EXPECT_TRUE(form->rbOszlopos->isChecked());
    ASSERT_TRUE(form->chkFix->isChecked());
    period(6, 1, 6, 30);
    takeSent();

    struct Shown
    {
        QString label, printTitle, documents, settled;
        bool settlementColumns;
        QStringList captions;
    };
    QList<Shown> shown;
    // The answers are owned here so that they outlive the callback that creates them. Growing the
    // vector moves the pointers and not the objects, so an answer that is running stays where it
    // is.
    std::vector<std::unique_ptr<qiro::test::OnModal<Tfrm_afatabl>>> answers;
    // One answer serves one window, and the next pass opens its table before the outer click
    // returns. The callback therefore registers its successor before leaving. It is a
    // std::function so that it can refer to itself.
    std::function<void(Tfrm_afatabl *)> answer = [&](Tfrm_afatabl *t) {
        Shown one{t->lcim->text().simplified(), t->PrintTitle().simplified(), {}, {}, false};
        QStringList documents;
        TZRpcClientDBDataset *r = t->Result();
        for (r->First(); !r->Eof(); r->Next()) {
            documents << r->FieldByName(QStringLiteral("BIZ_SZAM"))->AsString();
            // KIEGY_BIZ may be missing from a pass, so FindField is used and null is accepted. A
            // settled row is noted as document, arrow, settling document, for example LT-4>BK-1.
            if (const TField *biz = r->FindField(QStringLiteral("KIEGY_BIZ")); biz && !biz->AsString().isEmpty())
                one.settled += documents.last() + u'>' + biz->AsString();
        }
        // Sorted so that the comparison does not depend on the order of rows. Repeated numbers are
        // kept, so a document listed twice would be noticed.
        documents.sort();
        one.documents = documents.join(u',');
        const TZcxGridDBColumn *c = t->tv->ColumnByFieldName(QStringLiteral("KIEGY_BIZ"));
        one.settlementColumns = c && c->Visible();
        for (int i = 0; i < t->tv->ColumnCount(); ++i)
            one.captions << t->tv->GetColumn(i)->Caption();
        shown << one;
        answers.push_back(std::make_unique<qiro::test::OnModal<Tfrm_afatabl>>(answer));
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    };
    answers.push_back(std::make_unique<qiro::test::OnModal<Tfrm_afatabl>>(answer));
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    // Four tables: one payable and three reclaimable. Since each callback leaves another answer
    // waiting, an unexpected fifth pass would be answered too and would show up in this count.
    ASSERT_EQ(shown.size(), 4) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown.at(0).label.startsWith(QStringLiteral("Fizetendő áfa"))) << shown.at(0).label.toStdString();
    EXPECT_EQ(shown.at(0).documents, QStringLiteral("LT-1,LT-2"));
    // Under fixed headers the per-type columns carry the VAT type's name.
    EXPECT_TRUE(shown.at(0).captions.contains(QStringLiteral("Lista fizetendő. ÁFA alapja")))
        << shown.at(0).captions.join(u'|').toStdString();
    EXPECT_TRUE(shown.at(1).captions.contains(QStringLiteral("Lista levonható. ÁFA")))
        << shown.at(1).captions.join(u'|').toStdString();
    EXPECT_EQ(shown.at(1).label, QStringLiteral("Kiegyenlített bizonylatok"));
    EXPECT_EQ(shown.at(1).documents, QStringLiteral("LT-4"));
    EXPECT_EQ(shown.at(2).label, QStringLiteral("Kiegyenlítetlen bizonylatok"));
    EXPECT_EQ(shown.at(2).documents, QStringLiteral("LT-3"));
    EXPECT_EQ(shown.at(3).label, QStringLiteral("Kiegyenlítések szerint"));
    EXPECT_EQ(shown.at(3).documents, QStringLiteral("LT-3,LT-4"));
    EXPECT_EQ(shown.at(3).settled, QStringLiteral("LT-4>BK-1"));
    // The print title gathers the passes of one run; only the last pass shows settlements.
    EXPECT_EQ(shown.at(3).printTitle, QStringLiteral("ÁFA Lista Kiegyenlített bizonylatok Kiegyenlítetlen "
                                                     "bizonylatok Kiegyenlítések szerint"));
    EXPECT_EQ((QList<bool>{shown.at(0).settlementColumns, shown.at(1).settlementColumns,
                           shown.at(2).settlementColumns, shown.at(3).settlementColumns}),
              (QList<bool>{false, false, false, true}));
    QStringList passes;
    // The calls behind the four tables, noted as fizetendo/exp. Payable goes first as 1/0; the
    // reclaimable passes share 2 and count exp from 1 to 3, in the order in which the tables were
    // shown.
    for (const Sent &call : takeSent())
        if (call.method == u"accounting.get_vat") {
            const QJsonObject doc = call.params.at(0).toObject();
            passes << QString::number(doc.value(QStringLiteral("fizetendo")).toInt()) + u'/' +
                          QString::number(doc.value(QStringLiteral("exp")).toInt());
        }
    EXPECT_EQ(passes, (QStringList{QStringLiteral("1/0"), QStringLiteral("2/1"), QStringLiteral("2/2"),
                                   QStringLiteral("2/3")}));
    // The boxes come back as they were before the runs.
    EXPECT_TRUE(form->chkFizetendo->isChecked());
    EXPECT_TRUE(form->chkVissza->isChecked());
}

// Extends the list fixture with the right to finalize. The right is granted on the server, the
// accountant logs in again and the window is opened anew, so that the finalizing box is enabled in
// each case that follows.
class VatListClose : public VatList
{
protected:
    void SetUp() override
    {
        VatList::SetUp();
        if (HasFatalFailure())
            return;
        serverSql(QStringLiteral("insert into zsm_function_functiongroup values ('2b7e1a40-0000-4000-8000-000000000002', "
                                 "'konyvfunc_afalista_zarassal')"));
        loginAccountant();
        dialogs.answerNext(mrYes);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form = ShowVatListWindow();
        form->edervev->setText(QString::number(kListYear));
        emit form->edervev->editingFinished();
        takeSent();
    }
    QString closeDate5()
    {
        // The VAT close date is the row of type 5. Its time part is cut off, so the result
        // compares directly with text such as 2094-06-30.
        return serverValue(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 5"));
    }
    // Lists June and finalizes it with the close types given; the chooser's answer is kept.
    void finalizeJune(bool vat, bool period)
    {
        // The parameter named period hides the fixture's period() inside this function, so the
        // window's own method is called with full dates.
        form->SetPeriod(QDate(kListYear, 6, 1), QDate(kListYear, 6, 30));
        // A failure here leaves this helper only and the calling case goes on. The later checks on
        // the register and the close date then fail as well.
        ASSERT_TRUE(form->chk_vegleges->isEnabled());
        form->chk_vegleges->click();
        qiro::test::OnModal<Tfrm_afatabl> table([](Tfrm_afatabl *t) { QTest::mouseClick(t->btnVissza, Qt::LeftButton); });
        qiro::test::OnModal<TcloseForm> chooser([&](TcloseForm *c) {
            // The VAT close has to be offered as ticked. Both boxes are then set explicitly, so
            // the case decides the close types whatever the chooser had as defaults.
            EXPECT_TRUE(c->chkAfa->isChecked());
            c->chkAfa->setChecked(vat);
            c->chkIdoszak->setChecked(period);
            QTest::mouseClick(c->bbtnOK, Qt::LeftButton);
        });
        // The questions come up while the click below is still running, so their answers must be
        // waiting beforehand.
        dialogs.answerNext(mrYes);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(form->btnLista, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
    }
};

TEST_F(VatListClose, BothCloseTypesCloseTheVatPeriodOnlyAndTheNextPeriodIsProposed)
{
    // Read before finalizing, because the value on the reference server is not set by this case.
    // What counts is that it stays the same although the period box was ticked too.
    const QString period6 = serverValue(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 6"));
    finalizeJune(true, true);
    // Count and status are joined into one text: 1C means one general list starting on 1 June, and
    // closed. The last percent sign is the LIKE wildcard for the time part; arg() replaces just
    // the %1 marker.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || status from vat_list_rec where from_date like '%1-06-01%' "
                                         "and tax_head_id = 0")
                              .arg(kListYear)),
              QStringLiteral("1C"));
    EXPECT_EQ(closeDate5(), QStringLiteral("%1-06-30").arg(kListYear));
    EXPECT_EQ(serverValue(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 6")), period6);
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(countOf(sent, QStringLiteral("acc_document.upd_closedate")), 0);
    // With the last close now on 30 June, the window proposes the following month by itself, as in
    // the rule tried at the top: the day after the last list up to the end of that month.
    EXPECT_EQ(form->PeriodFrom(), QDate(kListYear, 7, 1));
    EXPECT_EQ(form->PeriodTo(), QDate(kListYear, 7, 31));
    EXPECT_EQ(form->LastCloseDate(), QDate(kListYear, 6, 30));
    // The partial analytics page shows the same last close.
    EXPECT_EQ(qiro::ToOptionalQDate(form->LastCloseDatum_anal->Date()), QDate(kListYear, 6, 30));
}

TEST_F(VatListClose, APeriodOverlappingAClosedListIsRefusedUntilItIsReopened)
{
    // A closed general list from 10 to 20 June lies inside the period to be finalized. Its bounds
    // differ from those of June, so an overlap must be enough for the refusal, not just an equal
    // period.
    serverSql(QStringLiteral("insert into vat_list_rec (list_id, from_date, to_date, status, tax_head_id) values "
                             "(97305, '%1-06-10 00:00:00', '%1-06-20 00:00:00', 'C', 0)")
                  .arg(kListYear));
    const QString before = closeDate5();
    dialogs.clear();
    finalizeJune(true, false);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("A művelet nem sikerült!"))) << dialogs.messages().join(u'|').toStdString();
    // A refused close must leave nothing behind: no June list in the register and, as checked
    // next, no moved close date.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vat_list_rec where from_date like '%1-06-01%'").arg(kListYear)),
              QStringLiteral("0"));
    EXPECT_EQ(closeDate5(), before);
}

TEST_F(VatListClose, ReopensOnlyClosedListsAndDeletesWithTheDayBeforeTheStart)
{
    form->PageAfa->setCurrentIndex(1);
    // Reopened, not closed: refused, nothing sent.
    ASSERT_TRUE(form->Register()->Locate(QStringLiteral("LIST_ID"), 97302, {}));
    dialogs.clear();
    QTest::mouseClick(form->b_visszany, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The open list 97302 is turned down in the window itself, with one message and no call to the
    // server.
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("acc_document.set_reopenvat_datas")), 0);
    // A closed one: reopened, the VAT close date back to the day before its start.
    ASSERT_TRUE(form->Register()->Locate(QStringLiteral("LIST_ID"), 97301, {}));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(form->b_visszany, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select status from vat_list_rec where list_id = 97301")), QStringLiteral("O"));
    // The list of March starts on 1 March, and 2094 is not a leap year, so the day before is 28
    // February.
    EXPECT_EQ(closeDate5(), QStringLiteral("%1-02-28").arg(kListYear));
    // Deleting: the day before the start as the new close date.
    ASSERT_TRUE(form->Register()->Locate(QStringLiteral("LIST_ID"), 97304, {}));
    dialogs.answerNext(mrNo);
    QTest::mouseClick(form->b_torol, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vat_list_rec where list_id = 97304")), QStringLiteral("1"));
    // The row is located again after the refused deletion, so that the second click works on 97304
    // whichever row was left current.
    ASSERT_TRUE(form->Register()->Locate(QStringLiteral("LIST_ID"), 97304, {}));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(form->b_torol, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vat_list_rec where list_id = 97304")), QStringLiteral("0"));
    // The date is set and not merely lowered: reopening March had left 2094-02-28, and deleting
    // this May list moves it forward to 30 April.
    EXPECT_EQ(closeDate5(), QStringLiteral("%1-04-30").arg(kListYear));
    EXPECT_FALSE(form->Register()->Locate(QStringLiteral("LIST_ID"), 97304, {}));
}

TEST_F(VatListClose, TheRegisterColoursItsRows)
{
    serverSql(QStringLiteral("update vat_list_rec set revizionalt = 2 where list_id = 97301"));
    serverSql(QStringLiteral("update vat_list_rec set reviziokell = 1, revizionalt = 1 where list_id = 97303"));
    // The rows were changed behind the open window, so its register is brought up to date before
    // the colours are read.
    form->pLastCloseDatum();
    QHash<int, QColor> colours;
    for (int r = 0; r < form->tvZarasok->RowCount(); ++r) {
        // The id comes from the current record, so the row must be focused before it is read; the
        // colour is asked for by row index. Keying by id keeps the check independent of the sort
        // order.
        form->tvZarasok->SetFocusedRowIndex(r);
        colours.insert(form->Register()->FieldByName(QStringLiteral("LIST_ID"))->AsInteger(), form->RegisterColour(r));
    }
    // 97302: a general list due a revision (and reopened): red; 97301 revised: pink; the
    // declaration's list due a revision is not red; a good list has no colour.
    EXPECT_EQ(colours.value(97302), QColor(255, 80, 80));
    EXPECT_EQ(colours.value(97301), QColor(255, 205, 205));
    EXPECT_EQ(colours.value(97303), QColor(255, 205, 205));
    EXPECT_FALSE(colours.value(97304).isValid());
}

} // namespace

namespace {

// VAT booked on the side that lowers what is due (a credit note's, an advance deducted on
// the invoice that completes the supply, a received credit note's) is listed negative, as the
// VAT accounts hold it: the list, its footer and the accounts agree.
TEST_F(VatList, VatBookedOnTheOtherSideLowersTheList)
{
    // Each item on the lowering side has a negative net. LT-4 is a sale booked as debit, LT-5 has
    // a credit of 810 and a debit of 270, and LT-6 is a purchase booked as credit.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, "
                             "kont_afaalap, kont_status, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim10_k_afakod_id, "
                             "dim33_inv_type_id) values "
                             "(97331, 'T', 'LT-4', 270, -1000, 'K', '467', '%1-07-03 00:00:00', '001', 1, "
                             "1), (97332, 'K', 'LT-5', 810, "
                             "3000, 'K', '467', '%1-07-09 00:00:00', '001', 1, 1), (97333, 'T', 'LT-5', 270, "
                             "-1000, 'K', '467', "
                             "'%1-07-09 00:00:00', '001', 1, 1), (97334, 'K', 'LT-6', 135, -500, 'K', '466', "
                             "'%1-07-20 00:00:00', "
                             "'001', 1, 3)")
                  .arg(kListYear));
    period(7, 1, 7, 31);
    QString footer;
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        for (int i = 0; i < t->tv->ColumnCount(); ++i)
            if (t->tv->GetColumn(i)->FieldName().compare(QStringLiteral("AFA_ERT"), Qt::CaseInsensitive) == 0)
                footer = t->tv->FooterText(i);
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(table.answered());
    // Summed by document number, since LT-5 has two rows: 810 - 270 = 540. A new key starts from
    // zero.
    QMap<QString, double> listed;
    TZRpcClientDBDataset *r = form->Table()->Result();
    for (r->First(); !r->Eof(); r->Next())
        listed[r->FieldByName(QStringLiteral("BIZ_SZAM"))->AsString()] +=
            r->FieldByName(QStringLiteral("AFA_ERT"))->AsFloat();
    const struct
    {
        const char *number;
        double vat;
    } documents[] = {{"LT-4", -270}, {"LT-5", 540}, {"LT-6", -135}};
    for (const auto &d : documents) {
        EXPECT_DOUBLE_EQ(listed.value(QLatin1String(d.number)), d.vat) << d.number;
        // The VAT accounts: payable credit less debit, reclaimable debit less credit.
        EXPECT_DOUBLE_EQ(
            serverValue(QStringLiteral("select sum(case when dim1_kont_fkv_szam = '467' and kont_t_k = 'K' "
                                       "or dim1_kont_fkv_szam = '466' and kont_t_k = 'T' then kont_osszeg "
                                       "else -kont_osszeg end) from fkv_forgalom "
                                       "where kont_bizszam = '%1' and kont_id between 97331 and 97334")
                            .arg(QLatin1String(d.number)))
                .toDouble(),
            d.vat)
            << d.number;
    }
    // The payable side adds up to -270 + 540 = 270 and the reclaimable side to -135. A footer that
    // ignored the booking side would show larger sums here.
    EXPECT_TRUE(footer.contains(QStringLiteral("Fizetendő: 270"))) << footer.toStdString();
    EXPECT_TRUE(footer.contains(QStringLiteral("Visszaigényelhető: -135"))) << footer.toStdString();
}

TEST_F(VatList, TheFooterAddsPayableAndReclaimableVatApart)
{
    period(6, 1, 6, 30);
    QString vat, net;
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        for (int i = 0; i < t->tv->ColumnCount(); ++i) {
            if (t->tv->GetColumn(i)->FieldName().compare(QStringLiteral("AFA_ERT"), Qt::CaseInsensitive) == 0)
                vat = t->tv->FooterText(i);
            if (t->tv->GetColumn(i)->FieldName().compare(QStringLiteral("NETTO"), Qt::CaseInsensitive) == 0)
                net = t->tv->FooterText(i);
        }
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnLista, Qt::LeftButton);
    ASSERT_TRUE(table.answered());
    // The case's sales (270 + 540) and purchase (135) among the period's items: each
    // direction with its own sum, never the two added up.
    const auto sum = [&](int direction, const char *column) {
        // Joins through the VAT type of the item, which the computation fills in, so it gives the
        // right sums only after the listing above. All posted items of June are counted, not just
        // the seeded ones.
        return serverValue(QStringLiteral("select sum(f.%1) from fkv_forgalom f join k_tax_type t on t.tax_type_id = "
                                          "f.dim32_afatip_id where f.kont_status = 'K' and substr(f.dim2_kont_datum, 1, "
                                          "10) between '%2-06-01' and '%2-06-30' and t.in_out_flag = %3")
                               .arg(QLatin1String(column))
                               .arg(kListYear)
                               .arg(direction))
            .toDouble();
    };
    const auto shown = [](const QString &footer, const QString &label) {
        // Amounts may have plain or no-break spaces between groups of digits, so these are
        // accepted in the match and removed before conversion: "3 000" becomes 3000. A missing
        // label gives -1, which differs from the sums expected here.
        const QRegularExpressionMatch m =
            QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(": (-?[\\d\\s\\x{00A0}]+)")).match(footer);
        return m.hasMatch() ? m.captured(1).remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]"))).toDouble() : -1.0;
    };
    // The server sum takes kont_osszeg without regard to debit or credit. That fits the June
    // seeds, where sales are credits and the purchase is a debit, each on its usual side.
    EXPECT_EQ(shown(vat, QStringLiteral("Fizetendő")), sum(1, "kont_osszeg")) << vat.toStdString();
    EXPECT_EQ(shown(vat, QStringLiteral("Visszaigényelhető")), sum(2, "kont_osszeg")) << vat.toStdString();
    EXPECT_EQ(shown(net, QStringLiteral("Fizetendő")), sum(1, "kont_afaalap")) << net.toStdString();
    EXPECT_EQ(shown(net, QStringLiteral("Visszaigényelhető")), sum(2, "kont_afaalap")) << net.toStdString();
}

} // namespace

// The settlements of a customer account: the amount checks, the open-amount threshold and
// the sides of a link as tables of cases; and, against the reference server as the demo
// accountant, the settlements window on an account and a customer this case seeds (open
// items, the items settling the focused one, the balances, the settled ones on request),
// the settlement dialog adding a link from the candidate list (preselection, refusals,
// search) and removing one (never one with a VAT date), the settlement procedures'
// own refusals, and the value picker, the text input and the year switch.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/kmsettlementrules.h"
#include "accounting/ledger/kmdimval.h"
#include "accounting/ledger/kmkiegyenlitesedit.h"
#include "accounting/ledger/kmkiegyenlitesek.h"
#include "accounting/masterdata/chartofaccounts.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>

namespace {

using qiro::Decimal;

// Builds the amounts of the cases as exact decimals, so that they can be compared for equality.
// The text is read as Latin-1, so plain digits, sign and point are what belongs here.
Decimal D(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

TEST(SettlementRules, AmountChecksThresholdsAndSides)
{
    // One typed amount against the open amounts of the candidate and of the item being settled,
    // with the message expected, 0 meaning accepted. The order of the checks shows in the rows:
    // 1200 exceeds both 800 and 1000 and gets the candidate's message 9001196, while 900 against
    // 1000 and 800 passes the candidate and fails on the item with 9001197. An amount equal to the
    // smaller side, 800 against 800, is accepted.
    struct Case
    {
        const char *typed, *candidate, *item;
        int message;
    } cases[] = {{"abc", "1000", "1000", 9001194}, {"", "1000", "1000", 9001194},   {"12a", "1000", "1000", 9001194},
                 {"0", "1000", "1000", 9001195},   {"-5", "1000", "1000", 9001195}, {"1200", "800", "1000", 9001196},
                 {"900", "1000", "800", 9001197},  {"800", "1000", "800", 0},       {"799,5", "800", "1000", 0},
                 {"1 000", "1000", "1000", 0}};
    for (const Case &c : cases) {
        Decimal amount;
        EXPECT_EQ(KMCheckSettlementAmount(QString::fromUtf8(c.typed), D(c.candidate), D(c.item), amount), c.message)
            << c.typed;
        // The amount handed back is compared for accepted texts alone; for a refused one the test
        // expects nothing of it.
        if (c.message == 0) {
            EXPECT_EQ(amount, Decimal::FromString(QString::fromUtf8(c.typed))) << c.typed;
        }
    }
    // An item counts as open from just under one unit of the last decimal kept. A remainder of 0.5
    // is therefore open with two decimals, where the limit is 0.009, and settled with none, where
    // it is 0.9.
    EXPECT_EQ(KMOpenAmountThreshold(0), D("0.9"));
    EXPECT_EQ(KMOpenAmountThreshold(2), D("0.009"));
    // The proposal is the smaller of the two open amounts, so it passes the amount checks above
    // whichever side is larger.
    EXPECT_EQ(KMProposedSettlementAmount(D("1500"), D("1000")), D("1000"));
    EXPECT_EQ(KMProposedSettlementAmount(D("1000"), D("1000")), D("1000"));
    EXPECT_EQ(KMProposedSettlementAmount(D("300"), D("1000")), D("300"));
    // The first id is the item being settled and the side is its own. On the debit side "T" it
    // stays the debit item, on "K" the two ids change places.
    const TSettlementPair debit = KMSettlementPair(QStringLiteral("T"), 1, 2);
    const TSettlementPair credit = KMSettlementPair(QStringLiteral("K"), 1, 2);
    EXPECT_EQ(debit.debitItem, 1);
    EXPECT_EQ(debit.creditItem, 2);
    EXPECT_EQ(credit.debitItem, 2);
    EXPECT_EQ(credit.creditItem, 1);
    TDimenzioLeiroRec dim;
    dim.IT = u'N';
    // The column name becomes part of the SQL text, so anything beyond a plain name is refused and
    // the output stays empty.
    dim.WO = QStringLiteral("dim9_knyvcim_id) or (1=1");
    QString sql;
    EXPECT_FALSE(KMSettlementValueCondition(dim, QStringLiteral("f"), sql));
    EXPECT_TRUE(sql.isEmpty());
    dim.WO = QStringLiteral("dim9_knyvcim_id");
    ASSERT_TRUE(KMSettlementValueCondition(dim, QStringLiteral("f"), sql));
    // The value itself is bound as a parameter and does not appear in the text.
    EXPECT_EQ(sql, QStringLiteral(" and f.dim9_knyvcim_id = :pvalue"));
    EXPECT_EQ(KMSettlementValueBind(dim, QStringLiteral(" 42 ")).toLongLong(), 42);
}

// The fixture builds one small customer account whose amounts the tests add up by hand, and drives
// the window through its real pickers. Item ids run from 96721, links from 96731, so an expected
// list can be read against SetUp(). A change to a seeded amount, day or link changes the expected
// balances and orders in several tests.
class Settlements : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A failed base SetUp() returns here as if nothing had happened; the seeding below needs
        // the session it should have made.
        if (HasFatalFailure())
            return;
        year = KMGlobals().workingYear;
        // The globals are shared by the whole process, so the old number of decimals is kept for
        // TearDown().
        decimals = KMGlobals().ledgerDecimals;
        // Two decimals make the 0.5 left on the cash item count as open, on which most expected
        // lists and balances here rest.
        KMGlobals().ledgerDecimals = 2;
        // A customer account on the customer dimension and one without a statement dimension.
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                                 "fkv_folyoszamlas, fkv_folyoszamla_dim_no) values (96701, '8791', 'Teszt vevők "
                                 "kiegyenlítése', %1, 'N', 'N', 'KKKNNNNN', 'V', 3), (96702, '8792', 'Teszt vevők "
                                 "dimenzió nélkül', %1, 'N', 'N', 'KKKNNNNN', 'V', null)")
                      .arg(year));
        // The account names are also written to the table of translated names, under the same ids
        // and language 1.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'FOKONYVI_KARTON', 1, fkv_id, fkv_megnevezes from fokonyvi_karton where fkv_id in "
                                 "(96701, 96702)"));
        serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, "
                                 "country_iso_kod) values (96711, 'Teszt Ügyfél Kft.', 'Pécs', 'HU'), (96712, "
                                 "'Másik Ügyfél Bt.', 'Eger', 'HU')"));
        // An invoice, a bank and an internal voucher of 1000 and 300 open; a cash item of
        // 100 settling two invoices of 60 and 39.5 (0.5 left); another customer's invoice;
        // a corrected invoice.
        item(96721, "T", 1000, "S", "SZLA-0001", 1, 96711, "t_szlafej_id");
        // The day decides the place in the lists: 96721 is dated first, then 96722, 96723 and
        // 96724 follow. The last argument names the header column that gets the document's key,
        // which the tests see again when a document is viewed.
        item(96722, "K", 1000, "B", "BANK-0001", 10, 96711, "t_bankfej_id");
        item(96723, "K", 300, "L", "BB-0007", 12, 96711, "t_befej_id");
        item(96724, "K", 100, "P", "PB-0100", 14, 96711, "t_ptarfej_id");
        item(96725, "T", 60, "S", "SZLA-0002", 3, 96711, "t_szlafej_id");
        item(96726, "T", 39.5, "S", "SZLA-0003", 4, 96711, "t_szlafej_id");
        item(96727, "T", 500, "S", "SZLA-0099", 5, 96712, "t_szlafej_id");
        item(96728, "T", 700, "S", "SZLA-0050", 6, 96711, "t_szlafej_id");
        // An item pointing to itself here counts as corrected. It must appear in no list or
        // balance, and the server must refuse to link it.
        serverSql(QStringLiteral("update fkv_forgalom set ki_javit = 96728 where kont_id = 96728"));
        // The two links take 60 and 39.5 from the cash item's 100, leaving 0.5, and settle both
        // invoices in full. One link has a VAT date and the other has none, which decides later
        // whether it may be removed.
        serverSql(QStringLiteral("insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
                                 "kapcsolo_osszeg, kapcsolo_status, afa_datum) values (96731, 96725, 96724, 60, 'E', "
                                 "'%1'), (96732, 96726, 96724, 39.5, 'E', null)")
                      .arg(accountingtest::SqlDay(QDate(year, 1, 20))));
        takeSent();
    }
    void TearDown() override
    {
        // Put back before the base class takes its session down, so that the next test finds the
        // setting as it was.
        KMGlobals().ledgerDecimals = decimals;
        AccountingSession::TearDown();
    }
    // Writes one booked item on account 96701. `day` is added to 1 February of the working year,
    // so day 1 is 2 February. The document key is "H-" and the item's id, for example H-96722.
    void item(int id, const char *side, double amount, const char *kind, const char *number, int day, int customer,
              const char *headerColumn)
    {
        // Each arg() call fills the lowest numbers still open, so the order of the calls has to
        // follow the numbering: %1 is the column name, %2 the id, which stands in two places, and
        // the call with two texts fills %3 and %4 together.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim9_knyvcim_id, bizonylattipus, %1) "
                                 "values (%2, '%3', '%4', %5, 'K', 96701, '8791', '%6', %7, '%8', 'H-%2')")
                      .arg(QLatin1String(headerColumn))
                      .arg(id)
                      .arg(QLatin1String(side), QLatin1String(number))
                      .arg(amount)
                      .arg(accountingtest::SqlDay(QDate(year, 2, 1).addDays(day)))
                      .arg(customer)
                      .arg(QLatin1String(kind)));
    }
    // The account picker and the customer picker answered: the account by its number,
    // the customer by its id.
    void answerPickers(const QString &number, const QString &customer)
    {
        // The handlers are kept in members because they must still exist when the pickers open,
        // which happens after this method has returned.
        account = std::make_unique<qiro::test::OnModal<Tfokszamfu>>([number](Tfokszamfu *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), number));
            QTest::keyClick(w->tv, Qt::Key_Return);
        });
        value = std::make_unique<qiro::test::OnModal<TKMDimValForm>>([this, customer](TKMDimValForm *w) {
            // The offered customers are noted before one is chosen, so a test can also check what
            // the picker listed.
            listedCustomers.clear();
            for (int row = 0; row < w->tv->RowCount(); ++row)
                listedCustomers << w->tv->CellText(row, 0);
            w->Position(customer);
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
        });
    }
    // Answers the two pickers, opens the window and returns it, or null when no window came up.
    // The opener hands nothing back, so the window is looked for among the visible top-level ones.
    // The fixture closes it later; the caller must not delete it.
    TKMKiegyenlitesekForm *openWindow(const QString &customer = QStringLiteral("96711"))
    {
        answerPickers(QStringLiteral("8791"), customer);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KMKiegyenlitesek"), {}, QStringLiteral("accounting"));
        TKMKiegyenlitesekForm *form = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TKMKiegyenlitesekForm *>(w); f && f->isVisible())
                form = f;
        opened.reset(form);
        return form;
    }
    // The item ids the window lists, in order.
    static QList<qint64> items(TKMKiegyenlitesekForm *form)
    {
        QList<qint64> out;
        TZRpcClientDBQuery *q = form->qryFrg();
        // With the query closed or the field missing, `id` stays null, the loop does not start and
        // the result is empty.
        const TField *id = q->Active() ? q->FindField(QStringLiteral("BIZKONTID")) : nullptr;
        // Rows are read in the grid's order, each translated to its position in the query, so an
        // index in the result is also a grid row. focusItem() depends on that.
        for (int row = 0; id && row < form->tv->RowCount(); ++row)
            out << q->ValueAt(form->tv->RowPosition(row), id).toLongLong();
        return out;
    }
    static void focusItem(TKMKiegyenlitesekForm *form, qint64 id)
    {
        const int row = items(form).indexOf(id);
        // The assertion leaves this helper but not the calling test, which then goes on with the
        // old focus.
        ASSERT_GE(row, 0) << id;
        form->tv->SetFocusedRowIndex(row);
    }
    static QString text(const char *amount)
    {
        // Uses the formatter the program itself has, so the tests compare amounts and do not
        // depend on separators.
        return KMSettlementAmountText(D(amount));
    }
    QString linkCount()
    {
        return serverValue(QStringLiteral("select count(*) from fkv_kiegyenlites where kapcsolo_id >= 100000 or "
                                          "kapcsolo_id between 96731 and 96732"));
    }

    int year = 0, decimals = 2;
    QStringList listedCustomers;
    std::unique_ptr<qiro::test::OnModal<Tfokszamfu>> account;
    std::unique_ptr<qiro::test::OnModal<TKMDimValForm>> value;
    // Declared last and so destroyed first: the window closes while the picker handlers still
    // exist. The deleter closes the window and does not delete the object.
    std::unique_ptr<TKMKiegyenlitesekForm, void (*)(TKMKiegyenlitesekForm *)> opened{nullptr, [](TKMKiegyenlitesekForm *f) {
                                                                                         if (f)
                                                                                             f->close();
                                                                                     }};
};

TEST_F(Settlements, ListsOpenItemsTheirSettlingItemsAndTheBalances)
{
    TKMKiegyenlitesekForm *form = openWindow();
    ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
    // The customers the account's turnover carries, by id and name.
    EXPECT_EQ(listedCustomers, (QStringList{QStringLiteral("96711"), QStringLiteral("96712")}));
    // The picker was answered with the id alone; the name comes from the customer's own record.
    EXPECT_EQ(form->lblUgyfel->text(), QStringLiteral("96711 Teszt Ügyfél Kft."));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kiegyenlítések - 8791 - 96711"));
    // Open items only, in date order; 0.5 is open with two decimals.
    EXPECT_EQ(items(form), (QList<qint64>{96721, 96722, 96723, 96724}));
    // Settled items count in the balances too: 1000 + 60 + 39.5 gives 1099.5 on the debit side.
    // The corrected 700 is left out, and so is the other customer's 500.
    EXPECT_EQ(form->lblTartozik->text(), text("1099.5"));
    EXPECT_EQ(form->lblKovetel->text(), text("1400"));
    // 1400 less 1099.5 is 300.5 on the credit side. The difference stands on the larger side and
    // the other label stays empty.
    EXPECT_EQ(form->lblKDiff->text(), text("300.5"));
    EXPECT_TRUE(form->lblTDiff->text().isEmpty());
    EXPECT_EQ(form->lblKiegyenlitendo->text(), text("300.5"));
    // The cash item's two invoices with the linked amounts on the debit side.
    focusItem(form, 96724);
    // The settling items are not there at once after the focus moves, so the count is waited for
    // before the rows are read.
    QIRO_WAIT_EQ(form->DetailCount(), 2, 5000);
    // The amount columns show whole units.
    QStringList detail;
    // Column 2 is the document number and column 4 the linked amount on the debit side. The link
    // of 39.5 therefore reads as 40, though the balances above keep the half.
    for (int row = 0; row < form->tvDetail->RowCount(); ++row)
        detail << form->tvDetail->CellText(row, 2) + u'=' + form->tvDetail->CellText(row, 4);
    EXPECT_EQ(detail, (QStringList{QStringLiteral("SZLA-0002=60"), QStringLiteral("SZLA-0003=40")}));
    // Settled ones on request; without decimals 0.5 counts as settled.
    form->no_nokiegy->click();
    // The settled invoices 96725 and 96726 fall into their place by date. The corrected 96728,
    // dated between 96726 and 96722, still does not show.
    EXPECT_EQ(items(form), (QList<qint64>{96721, 96725, 96726, 96722, 96723, 96724}));
    // The setting is changed before the click because the click reads the list again. The limit is
    // then 0.9, and the cash item with 0.5 left drops out.
    KMGlobals().ledgerDecimals = 0;
    form->no_nokiegy->click();
    EXPECT_EQ(items(form), (QList<qint64>{96721, 96722, 96723}));
    // Ctrl+B views the focused item's document, read only; Delete deletes nothing.
    TPostingWindowRequest shown;
    // The override keeps the request for the checks below and returns true in place of opening a
    // posting window.
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        shown = r;
        return true;
    });
    focusItem(form, 96722);
    QTest::keyClick(form->tv, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(shown.kind, QStringLiteral("B"));
    // The key comes from the header column that item() filled for this document kind, not from the
    // item's id alone.
    EXPECT_EQ(shown.key, QStringLiteral("H-96722"));
    EXPECT_TRUE(shown.readOnly);
    QTest::keyClick(form->tv, Qt::Key_Delete);
    // The three open items are still listed after the key.
    EXPECT_EQ(items(form).size(), 3);
}

// The settling items' columns follow the item list's: a hidden column hides below too, a
// moved one moves, a widened one widens (the date a little narrower); and Ctrl+B views the
// focused document wherever the focus stands in the window.
TEST_F(Settlements, TheSettlingItemsFollowTheItemColumnsAndCtrlBWorksAnywhere)
{
    TKMKiegyenlitesekForm *form = openWindow();
    ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
    focusItem(form, 96724);
    QIRO_WAIT_EQ(form->DetailCount(), 2, 5000);
    // In this test `items` is the header of the item list and hides the fixture's method of that
    // name. focusItem() still uses the method.
    QHeaderView *items = form->tv->horizontalHeader();
    QHeaderView *detail = form->tvDetail->horizontalHeader();
    // Gives the field names as the user sees them: it goes by visual place, turns it into the
    // logical column and leaves out hidden ones. Comparing two such lists checks order and
    // visibility together.
    auto shown = [](TZcxGridDBTableView *view) {
        QStringList fields;
        for (int visual = 0; visual < view->horizontalHeader()->count(); ++visual) {
            const int logical = view->horizontalHeader()->logicalIndex(visual);
            if (!view->isColumnHidden(logical))
                fields << view->GetColumn(logical)->FieldName();
        }
        return fields;
    };
    form->tv->ColumnByFieldName(QStringLiteral("IKTATO_BIZSZAM"))->SetVisible(false);
    EXPECT_FALSE(shown(form->tvDetail).contains(QStringLiteral("IKTATO_BIZSZAM")));
    form->tv->ColumnByFieldName(QStringLiteral("IKTATO_BIZSZAM"))->SetVisible(true);
    EXPECT_TRUE(shown(form->tvDetail).contains(QStringLiteral("IKTATO_BIZSZAM")));
    // The document number dragged to the front.
    items->moveSection(items->visualIndex(2), 0);
    EXPECT_EQ(shown(form->tv).value(0), QStringLiteral("BIZSZAMA"));
    EXPECT_EQ(shown(form->tvDetail), shown(form->tv));
    // The order stays when the settling items are read again.
    focusItem(form, 96721);
    // Going to another item and back makes the window read the settling items again, which is
    // where the moved order could be lost.
    focusItem(form, 96724);
    QIRO_WAIT_EQ(form->DetailCount(), 2, 5000);
    EXPECT_EQ(shown(form->tvDetail), shown(form->tv));
    // The document number is now read from cell 0, where the first test found it in cell 2.
    EXPECT_EQ(form->tvDetail->CellText(0, 0), QStringLiteral("SZLA-0002"));
    const int amount = form->tv->ColumnByFieldName(QStringLiteral("T_OSSZEG"))->Index();
    const int date = form->tv->ColumnByFieldName(QStringLiteral("DATUM"))->Index();
    items->resizeSection(amount, 160);
    EXPECT_EQ(detail->sectionSize(form->tvDetail->ColumnByFieldName(QStringLiteral("T_OSSZEG"))->Index()), 160);
    items->resizeSection(date, 120);
    // The date column does not take the width over as it is: 120 above becomes 102 below, while
    // the amount column keeps its 160.
    EXPECT_EQ(detail->sectionSize(form->tvDetail->ColumnByFieldName(QStringLiteral("DATUM"))->Index()), 102);
    TPostingWindowRequest viewed;
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        viewed = r;
        return true;
    });
    focusItem(form, 96722);
    // The key goes to the check box and not to the list, yet the focused item's document has to be
    // the one viewed.
    QTest::keyClick(form->no_nokiegy, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(viewed.kind + u':' + viewed.key, QStringLiteral("B:H-96722"));
    // The box must not have changed, since a change would also read the list again.
    EXPECT_FALSE(form->no_nokiegy->isChecked());
}

// A payment of this year settling last year's invoice stands in this year's turnover
// without the invoice: the balances say whose year they are, and the open items' net the
// list sums stands beside them, so the customer does not read as overpaid.
TEST_F(Settlements, TheBalancesNameTheirYearBesideTheOpenItemsNet)
{
    // The same account number for the year before, under an id of its own. Items belong to an
    // account by this id, so what is booked on 96703 stays out of this year's turnover.
    serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                             "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                             "fkv_folyoszamlas, fkv_folyoszamla_dim_no) values (96703, '8791', 'Teszt vevők "
                             "kiegyenlítése', %1, 'N', 'N', 'KKKNNNNN', 'V', 3)")
                  .arg(year - 1));
    // Last year's invoice of 48 260 on last year's account, paid this year by cash.
    serverSql(QStringLiteral(
                  "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                  "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim9_knyvcim_id, bizonylattipus, "
                  "t_szlafej_id) values (96741, 'T', 'SZLA-0701', 48260, 'K', 96703, '8791', '%1', 96712, "
                  "'S', 'H-96741')")
                  .arg(accountingtest::SqlDay(QDate(year - 1, 12, 1))));
    // The payment goes through item() and so lands on this year's account 96701, while the invoice
    // it settles does not.
    item(96742, "K", 48260, "P", "PB1-0003", 2, 96712, "t_ptarfej_id");
    // The link joins items of two years and covers both in full, so neither is open any more.
    serverSql(QStringLiteral(
        "insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, "
        "kapcsolo_osszeg, kapcsolo_status, afa_datum) values (96743, 96741, 96742, 48260, 'E', "
        "null)"));
    TKMKiegyenlitesekForm *form = openWindow(QStringLiteral("96712"));
    ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
    // The year's turnover: 500 invoiced, the 48 260 payment of last year's invoice.
    EXPECT_EQ(form->lblTartozik->text(), text("500"));
    EXPECT_EQ(form->lblKovetel->text(), text("48260"));
    // 48 260 less 500 is 47 760 on the credit side, although the customer still owes the 500. This
    // is the figure that needs the year beside it.
    EXPECT_EQ(form->lblKiegyenlitendo->text(), text("47760"));
    // Only this year's invoice of 500 is open, as the list shows.
    EXPECT_EQ(items(form), (QList<qint64>{96727}));
    auto *open = form->findChild<QLabel *>(QStringLiteral("lblNyitott"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), text("500"));
    // Asked for without a name, so this is the first group box found in the window. Another one
    // put before it would change what is checked.
    auto *panel = form->findChild<QGroupBox *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->title().contains(QString::number(year))) << panel->title().toStdString();
}

TEST_F(Settlements, SettlesAnInvoiceByTheBankItemFromTheCandidates)
{
    TKMKiegyenlitesekForm *form = openWindow();
    ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
    focusItem(form, 96721);
    // Drops the calls made while opening and focusing, so the procedure calls counted at the end
    // belong to the settling.
    takeSent();
    QStringList candidates, refusals;
    QString proposed;
    // Set up before the dialog's handler runs, because the candidate list opens inside the Insert
    // key press sent there.
    qiro::test::OnModal<TKMKiegyenlitesListForm> list([&](TKMKiegyenlitesListForm *l) {
        TZRpcClientDBQuery *q = l->qryBizonylatok();
        for (int row = 0; row < l->tv->RowCount(); ++row)
            candidates << q->ValueAt(l->tv->RowPosition(row), q->FindField(QStringLiteral("KONT_BIZSZAM"))).toString();
        // Read before anything is typed, so it shows the candidate and the amount the list
        // proposes by itself.
        proposed = QString::number(l->FocusedItem()) + u'=' + l->edtOsszeg->text();
        for (const char *typed : {"abc", "0", "1200"}) {
            // Cleared in each round, so that every typed text is matched with its own message.
            dialogs.clear();
            l->edtOsszeg->setText(QString::fromLatin1(typed));
            QTest::keyClick(l->edtOsszeg, Qt::Key_Return);
            refusals << dialogs.messages().join(u'|');
        }
        // Three refusals must leave the list open; the valid amount below is the first one it
        // accepts.
        EXPECT_TRUE(l->isVisible());
        l->edtOsszeg->setText(QStringLiteral("1000"));
        QTest::keyClick(l->edtOsszeg, Qt::Key_Return);
    });
    QString before, after, afterAdd;
    // -1 is no possible count, so a handler that never ran cannot be taken for a dialog without
    // links.
    int links = -1;
    qiro::test::OnModal<TKMKiegyenlitesEditForm> dialog([&](TKMKiegyenlitesEditForm *d) {
        before = d->lblKiegyenlitendo->text() + u'/' + QString::number(d->LinkCount());
        EXPECT_TRUE(d->btnHozzaadas->isEnabled());
        // There is no link yet, so there is nothing to remove.
        EXPECT_FALSE(d->btnElvetel->isEnabled());
        // The key press returns once the candidate list has been answered and closed, so the
        // values read below already include the new link.
        QTest::keyClick(d->tv, Qt::Key_Insert);
        after = d->lblKiegyenlitendo->text();
        links = d->LinkCount();
        afterAdd = d->btnHozzaadas->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        d->reject();
    });
    QTest::keyClick(form->tv, Qt::Key_Return);
    // Both handlers must have run before their results are compared; otherwise empty lists would
    // give misleading differences.
    ASSERT_TRUE(dialog.answered());
    ASSERT_TRUE(list.answered());
    // Only the customer's open credit items, newest first; the bank item covers it exactly.
    EXPECT_EQ(candidates, (QStringList{QStringLiteral("PB-0100"), QStringLiteral("BB-0007"), QStringLiteral("BANK-0001")}));
    EXPECT_EQ(proposed, QStringLiteral("96722=1000,00"));
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Az összeg nem szám!"),
                                     QStringLiteral("Az összegnek nullánál nagyobbnak kell lennie!"),
                                     QStringLiteral("Az összeg nagyobb a kiegyenlítő bizonylat nyitott összegénél!")}));
    EXPECT_EQ(before, text("1000") + QStringLiteral("/0"));
    EXPECT_EQ(after, text("0"));
    EXPECT_EQ(links, 1);
    // The item has nothing left to settle, so no further link can be added.
    EXPECT_EQ(afterAdd, QStringLiteral("disabled"));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("KIEGYEN.FELVESZ"));
    // Return was pressed four times in the list, but the three refused amounts were stopped before
    // a call was made.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PKONTIDTARTOZIK")).toInteger(), 96721);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PKONTIDKOVETEL")).toInteger(), 96722);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PKAPCSOLOOSSZEG")).toDouble(), 1000);
    // Both items are settled now and leave the list.
    EXPECT_EQ(items(form), (QList<qint64>{96723, 96724}));
}

TEST_F(Settlements, RemovesLinksWithoutAVatDateAndSettlesACreditItem)
{
    // The scope and the item are filled by hand, as the dialog is opened directly and not from the
    // window. They have to match the seeded account, customer and cash item.
    TSettlementScope scope;
    scope.account.FKV_ID = 96701;
    scope.account.FKV_SZAMLASZAM = QStringLiteral("8791");
    ASSERT_TRUE(KMLoadDimension(3, scope.dim));
    scope.customer.valueId = QStringLiteral("96711");
    scope.customer.valueName = QStringLiteral("Teszt Ügyfél Kft.");
    TSettlementItem cash;
    cash.id = 96724;
    cash.side = QStringLiteral("K");
    cash.kind = QStringLiteral("P");
    cash.number = QStringLiteral("PB-0100");
    // The item is on the credit side, so its full amount goes into `credit`; the 0.5 still open is
    // worked out from the links.
    cash.credit = D("100");
    TPostingWindowRequest shown;
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        shown = r;
        return true;
    });
    QStringList searches;
    qiro::test::OnModal<TKMKiegyenlitesListForm> list([&](TKMKiegyenlitesListForm *l) {
        // By now the second link has been removed, so the invoice 96726 with its 39.5 is open
        // again and is the one focused.
        searches << QString::number(l->FocusedItem());
        for (const char *typed : {"szla-0001", "nincs"}) {
            dialogs.clear();
            // The text input opens from within the candidate list, so it needs a handler of its
            // own in every round.
            qiro::test::OnModal<TKMTxtInputForm> input([typed](TKMTxtInputForm *t) {
                QTest::keyClicks(t->ebxInput, QString::fromLatin1(typed));
                QTest::mouseClick(t->btnOk, Qt::LeftButton);
            });
            QTest::keyClick(l->tv, Qt::Key_K, Qt::ControlModifier);
            // After a hit there is just the id; after a miss the message follows the id, which
            // shows that the focus stayed on the row found before.
            searches << QString::number(l->FocusedItem()) + dialogs.messages().join(u'|');
        }
        // The focus is on 96721 from the search, so this links 0.5 of that invoice to the cash
        // item and not the invoice proposed first.
        l->edtOsszeg->setText(QStringLiteral("0,5"));
        QTest::mouseClick(l->btnRendben, Qt::LeftButton);
    });
    QStringList steps;
    qiro::test::OnModal<TKMKiegyenlitesEditForm> dialog([&](TKMKiegyenlitesEditForm *d) {
        steps << d->lblKiegyenlitendo->text() + u'/' + QString::number(d->LinkCount());
        // The first link has a VAT date: it stays, without a word.
        d->tv->SetFocusedRowIndex(0);
        steps << (d->btnElvetel->isEnabled() ? QStringLiteral("removable") : QStringLiteral("kept"));
        // The key press is tried as well as the button, since a disabled button alone would not
        // show that the key does nothing.
        QTest::keyClick(d->tv, Qt::Key_Delete);
        steps << QString::number(d->LinkCount());
        // On a link, Return views the document of the settling item, here the invoice 96725.
        QTest::keyClick(d->tv, Qt::Key_Return);
        steps << shown.kind + u':' + shown.key;
        d->tv->SetFocusedRowIndex(1);
        steps << (d->btnElvetel->isEnabled() ? QStringLiteral("removable") : QStringLiteral("kept"));
        QTest::keyClick(d->tv, Qt::Key_Delete);
        // Removing the 39.5 gives it back to the 0.5 already open, which makes 40 with one link
        // left.
        steps << d->lblKiegyenlitendo->text() + u'/' + QString::number(d->LinkCount());
        QTest::mouseClick(d->btnHozzaadas, Qt::LeftButton);
        // The new link takes 0.5 of the 40, so 39.5 stays open with two links.
        steps << d->lblKiegyenlitendo->text() + u'/' + QString::number(d->LinkCount());
        d->reject();
    });
    takeSent();
    // The result is true although the handler leaves the dialog by reject(). In both tests that
    // call this function, a link has been changed by then.
    EXPECT_TRUE(EditItemSettlement(nullptr, scope, cash));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(steps, (QStringList{text("0.5") + QStringLiteral("/2"), QStringLiteral("kept"), QStringLiteral("2"),
                                  QStringLiteral("S:H-96725"), QStringLiteral("removable"),
                                  text("40") + QStringLiteral("/1"), text("39.5") + QStringLiteral("/2")}));
    // The credit item's candidates are debit items; the search takes the typed number in
    // upper case and says when there is none.
    EXPECT_EQ(searches, (QStringList{QStringLiteral("96726"), QStringLiteral("96721"),
                                     QStringLiteral("96721Nincs ilyen bizonylat!")}));
    const QList<accountingtest::Sent> sent = takeSent();
    const QList<QJsonObject> removed = procedureCalls(sent, QStringLiteral("KIEGYEN.TOROL"));
    // One call for two presses of Delete: the one on the dated link did not reach the server.
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).value(QStringLiteral("PKAPCSOLOID")).toInteger(), 96732);
    const QList<QJsonObject> added = procedureCalls(sent, QStringLiteral("KIEGYEN.FELVESZ"));
    ASSERT_EQ(added.size(), 1);
    // The dialog was opened on the credit item, so the chosen invoice becomes the debit side and
    // the cash item the credit side.
    EXPECT_EQ(added.at(0).value(QStringLiteral("PKONTIDTARTOZIK")).toInteger(), 96721);
    EXPECT_EQ(added.at(0).value(QStringLiteral("PKONTIDKOVETEL")).toInteger(), 96724);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_kiegyenlites where kapcsolo_id = 96731")),
              QStringLiteral("1"));
}

// The dialog's keys act wherever the focus stands in it, on a button too.
TEST_F(Settlements, TheSettlementDialogTakesItsKeysOnItsButtonsToo)
{
    TSettlementScope scope;
    scope.account.FKV_ID = 96701;
    scope.account.FKV_SZAMLASZAM = QStringLiteral("8791");
    ASSERT_TRUE(KMLoadDimension(3, scope.dim));
    scope.customer.valueId = QStringLiteral("96711");
    TSettlementItem cash;
    cash.id = 96724;
    cash.side = QStringLiteral("K");
    cash.kind = QStringLiteral("P");
    cash.credit = D("100");
    TPostingWindowRequest shown;
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        shown = r;
        return true;
    });
    // This test needs to know just that the candidate list opened, so the list is left at once
    // without a choice.
    qiro::test::OnModal<TKMKiegyenlitesListForm> list([](TKMKiegyenlitesListForm *l) { l->reject(); });
    QStringList steps;
    qiro::test::OnModal<TKMKiegyenlitesEditForm> dialog([&](TKMKiegyenlitesEditForm *d) {
        // The second link has no VAT date, so the Delete below can remove it.
        d->tv->SetFocusedRowIndex(1);
        // The keys are sent to buttons on purpose, first to one and then to another. A dialog that
        // listened in its grid alone would miss them.
        QTest::keyClick(d->btnKilepes, Qt::Key_B, Qt::ControlModifier);
        steps << shown.kind + u':' + shown.key;
        QTest::keyClick(d->btnBizonylat, Qt::Key_Delete);
        steps << QString::number(d->LinkCount());
        QTest::keyClick(d->btnBizonylat, Qt::Key_Insert);
        // The key press comes back after the list was closed, so its handler has already noted
        // whether it was answered.
        steps << (list.answered() ? QStringLiteral("candidates") : QStringLiteral("none"));
        d->reject();
    });
    takeSent();
    EXPECT_TRUE(EditItemSettlement(nullptr, scope, cash));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("S:H-96726"), QStringLiteral("1"), QStringLiteral("candidates")}));
    EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("KIEGYEN.TOROL")).size(), 1);
}

TEST_F(Settlements, TheProceduresRefuseWhatDoesNotFit)
{
    // The cases run one after the other on the same data. The accepted one stands last, so it
    // cannot change the remainders the refused ones are measured against.
    struct Case
    {
        qint64 debit, credit;
        double amount;
        bool written;
    } cases[] = {{96721, 96722, 1000.01, false}, // above both remainders
                 {96722, 96721, 10, false},      // the sides swapped
                 {96727, 96722, 10, false},      // another customer
                 {96728, 96722, 10, false},      // a corrected item
                 {96721, 96723, 0, false},
                 {96721, 96724, 0.6, false}, // above the cash item's 0.5
                 {96721, 96723, 300, true}};
    for (const Case &c : cases) {
        // Calls the procedure directly, past the window's own checks, so each refusal here is the
        // server's.
        const QVariantMap out = qiro::masterdata::RunRegisterProc(QStringLiteral("KIEGYEN.FELVESZ"),
                                                                  {{QStringLiteral("PKONTIDTARTOZIK"), c.debit},
                                                                   {QStringLiteral("PKONTIDKOVETEL"), c.credit},
                                                                   {QStringLiteral("PKAPCSOLOOSSZEG"), c.amount}},
                                                                  {QStringLiteral("RESULT")});
        // Adding reports success by a value other than 0. Removing, further down, works the other
        // way round, with 0 for success.
        EXPECT_EQ(out.value(QStringLiteral("RESULT")).toLongLong() != 0, c.written) << c.debit << ' ' << c.credit;
    }
    // Counts by the debit item, so the two seeded links on 96725 and 96726 stay out. The one row
    // is the accepted 300 on 96721.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_kiegyenlites where kont_id_tartozik in (96721, "
                                         "96722, 96727, 96728)")),
              QStringLiteral("1"));
    // A link with a VAT date stays; one without goes.
    for (const auto &[link, result] : {std::pair{96731, 1}, std::pair{96732, 0}, std::pair{96732, 1}}) {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("KIEGYEN.TOROL"), {{QStringLiteral("PKAPCSOLOID"), link}}, {QStringLiteral("RESULT")});
        // The same link is tried twice: the first call removes it and gives 0, the second finds it
        // gone and gives 1, like the refusal of the dated link.
        EXPECT_EQ(out.value(QStringLiteral("RESULT")).toInt(), result) << link;
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_kiegyenlites where kapcsolo_id in (96731, 96732)")),
              QStringLiteral("1"));
}

TEST_F(Settlements, PickersTextInputAndTheYearSwitch)
{
    // An account without a statement dimension says so and opens nothing.
    answerPickers(QStringLiteral("8792"), QString());
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KMKiegyenlitesek"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(account->answered());
    EXPECT_FALSE(value->answered());
    // The customer picker did not open, so its handler is still waiting. It has to go before the
    // picker is opened directly below, where it could answer in place of the new handlers.
    value.reset();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A főkönyvi számhoz nincs folyószámla dimenzió rendelve!")});
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TKMKiegyenlitesekForm *>(w) && w->isVisible());

    // The value picker: a preset not listed leaves the first row; cancel clears the value;
    // no value to choose leaves it and says so.
    TDimenzioLeiroRec dim;
    ASSERT_TRUE(KMLoadDimension(3, dim));
    TDimensionValueChoice chosen;
    // An id the account's items do not carry, to see what happens to a preset that cannot be
    // found.
    chosen.valueId = QStringLiteral("99999999");
    QString first;
    {
        // The inner block ends this handler's life before the next one for the same form type is
        // made.
        qiro::test::OnModal<TKMDimValForm> w([&](TKMDimValForm *f) {
            first = f->FocusedField("ID");
            EXPECT_EQ(f->tv->FocusedRowIndex(), 0);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        ASSERT_TRUE(KMSelectDimensionValue(nullptr, dim, chosen, QStringLiteral("96701")));
    }
    // The choice takes the id of the first row, so the preset that was not found does not come
    // back as chosen.
    EXPECT_EQ(chosen.valueId, first);
    EXPECT_EQ(chosen.dimensionId, 3);
    {
        qiro::test::OnModal<TKMDimValForm> w([](TKMDimValForm *f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); });
        EXPECT_FALSE(KMSelectDimensionValue(nullptr, dim, chosen, QStringLiteral("96701")));
    }
    EXPECT_TRUE(chosen.IsEmpty());
    chosen.valueId = QStringLiteral("96711");
    dialogs.clear();
    // Account 96702 has no items and so no values to offer. Unlike a cancel, which empties the
    // choice, this leaves the id set just above.
    EXPECT_FALSE(KMSelectDimensionValue(nullptr, dim, chosen, QStringLiteral("96702")));
    EXPECT_EQ(chosen.valueId, QStringLiteral("96711"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A dimenziónak nincs választható értéke!")});

    // The year switch takes four digits at most and refuses a text that is no year.
    const int working = KMGlobals().workingYear;
    // The working year is shared by the whole process. The guard puts it back on any way out of
    // the test, a failed assertion included.
    auto restore = qScopeGuard([working] { KMGlobals().workingYear = working; });
    // With a working year of 2026 the first text is 20279: the box stops after four digits and the
    // year becomes 2027. The second text is refused, so the year expected is still the one the
    // first round set.
    for (const auto &[typed, expected] :
         {std::pair{QString::number(working + 1) + QStringLiteral("9"), working + 1}, std::pair{QStringLiteral("x1"), working + 1}}) {
        dialogs.clear();
        qiro::test::OnModal<TKMTxtInputForm> input([&](TKMTxtInputForm *t) {
            // Selecting the text first makes the typing replace what the box already holds.
            t->ebxInput->selectAll();
            QTest::keyClicks(t->ebxInput, typed);
            QTest::mouseClick(t->btnOk, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KMTxtInput"), {}, QStringLiteral("accounting"));
        EXPECT_TRUE(input.answered());
        EXPECT_EQ(KMGlobals().workingYear, expected) << typed.toStdString();
    }
    // The messages are cleared at the start of each round, so this is the second round's message
    // and it repeats the refused text.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az évszám nem egész szám: x1")});
}

} // namespace

// The posting window on invoices the cases seed themselves (tray keys "973..."), as the
// demo accountant, over the reference server: the page of the kind, the tray item panels
// and their colours, the posting rows, deleting and reversing rows, the temporary tray.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/traypanelcolour.h"
#include "accounting/dialogs/kmsavedcriteria.h"
#include "accounting/posting/dispszlakont.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/kontirtetel.h"

#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "languagefilescope.h"
#include "qtwait.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

class PostingWindow : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        ForgetPostingWindowSessionState();
        const QString d = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 2));
        for (const char *prefix : {"", "tmp_"}) {
            const QString t = QString::fromLatin1(prefix);
            serverSql(QStringLiteral("insert into %1talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                                     "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, "
                                     "k_ugyi_id) values ('001.S97301', '001', 'K', 'N', 1, '%2', '%3', 1)")
                          .arg(t, d, t.isEmpty() ? QStringLiteral("SZ-T/97301") : QStringLiteral("SZ-TMP/97301")));
            serverSql(QStringLiteral("insert into %1talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, "
                                     "t_sztorzs_megnevezes, k_jogc_id, fkv_osszeg, netto, torzs_elabe, k_afakod_id) "
                                     "values ('001.S97301.1', '001.S97301', 'Munkadíj', '914001', 1000, 800, 0, 1), "
                                     "('001.S97301.2', '001.S97301', 'Alkatrész', '913001', 500, 400, 0, 1), "
                                     "('001.S97301.3', '001.S97301', 'Anyag', '913001', 200, 160, 0, 1)")
                          .arg(t));
        }
        const QString row = QStringLiteral(
            "insert into %1fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
            "kont_megjegyzes, fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_ugyi_id_kontirozo, "
            "t_szlafej_id, t_sztorzs_id) values (%2, '%3', 'SZ-T/97301', %4, '%5', 'Teszt', 3, '311', '%6', 'S', 1, "
            "'001.S97301', '%7')");
        serverSql(row.arg(QString(), QString::number(9730001), QStringLiteral("T"), QStringLiteral("1000"),
                          QStringLiteral("N"), d, QStringLiteral("001.S97301.1")));
        serverSql(row.arg(QString(), QString::number(9730002), QStringLiteral("K"), QStringLiteral("200"),
                          QStringLiteral("K"), d, QStringLiteral("001.S97301.3")));
        serverSql(row.arg(QStringLiteral("tmp_"), QString::number(9730003), QStringLiteral("T"),
                          QStringLiteral("500"), QStringLiteral("N"), d, QStringLiteral("001.S97301.2")));
        dialogs.clear();
    }

    // Opens the invoice, runs the action on the shown window, closes it; the request back.
    TPostingWindowRequest open(bool temporary, const std::function<void(TfrmKontirozas *)> &action)
    {
        TPostingWindowRequest r;
        r.kind = QStringLiteral("S");
        r.key = QStringLiteral("001.S97301");
        r.temp = temporary;
        bool shown = false;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            shown = true;
            action(w);
            w->reject();
            if (w->isVisible()) {
                // A begun booking: withdrawn on closing.
                dialogs.answerNext(mrYes);
                w->reject();
            }
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r));
        EXPECT_TRUE(shown);
        return r;
    }
    static QListWidget *items(TfrmKontirozas *w) { return w->Page(QStringLiteral("S"))->items; }
    // Red, or violet while selected: the item is not fully posted.
    static bool red(TfrmKontirozas *w, int row)
    {
        const TTrayPanelColour c = w->PanelColour(row);
        return c == TTrayPanelColour::Red || c == TTrayPanelColour::Violet;
    }
    // Puts the posting grid's cursor on a row, as a click in the grid does.
    static void choosePosting(TfrmKontirozas *w, int kontId)
    {
        TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
        TZMemTable *kont = TdmKontirozas::Instance()->MemT_kont();
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            grid->setCurrentIndex(grid->model()->index(r, 0));
            if (kont->FieldByName(QStringLiteral("KONT_ID"))->Value().toInt() == kontId)
                return;
        }
        ADD_FAILURE() << "no posting row " << kontId;
    }
    int rows(const QString &where) { return serverValue(QStringLiteral("select count(*) from ") + where).toInt(); }
    // The booked 9730002 (K 200) gets the debit it was booked against, on the second item:
    // the document's booked lines balance, as a booking leaves them.
    void bookTheCounterLine()
    {
        serverSql(
            QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                           "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, t_szlafej_id, t_sztorzs_id) "
                           "select 9730005, 'T', 200, 'K', 3, '311', dim2_kont_datum, 'S', t_szlafej_id, "
                           "'001.S97301.2' from fkv_forgalom where kont_id = 9730002"));
    }
};

TEST_F(PostingWindow, OpensTheInvoicePageWithItsPanelsAndPostingRows)
{
    const TPostingWindowRequest r = open(false, [&](TfrmKontirozas *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Számla kontírozás"));
        int visible = 0;
        for (int i = 0; i < w->Pages()->count(); ++i)
            visible += w->Pages()->isTabVisible(i) ? 1 : 0;
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(w->Pages()->currentWidget(), w->Page(QStringLiteral("S"))->sheet);
        EXPECT_TRUE(w->Page(QStringLiteral("S"))->head->text().contains(QStringLiteral("SZ-T/97301")));
        QListWidget *list = items(w);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->sizeHint().height(), 41);
        EXPECT_FALSE(red(w, 0)); // fully posted
        EXPECT_TRUE(red(w, 1));  // no posting row
        EXPECT_FALSE(red(w, 2)); // posted on the credit side, amounts agree
        EXPECT_EQ(w->Page(QStringLiteral("S"))->postings->model()->rowCount(), 2);
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
    });
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.booked);
}

// The posting grid shows beside the account and amount the row's dimensions by name (cost
// centre, article group, brand, main brand, accounting customer) and its other dimensions,
// each under its caption; the currency and project columns only on the pages of kinds that
// have them.
TEST_F(PostingWindow, ThePostingRowsShowTheirDimensionsByName)
{
    serverSql(QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status) values "
                             "('97301', 'Teszt költséghely', 'TK', 'E')"));
    serverSql(QStringLiteral("insert into k_cikkcsoport (k_cikkcs_id, k_cikkcs_megnev) values (97301, 'Teszt cikkcsoport')"));
    serverSql(QStringLiteral("insert into k_gk_marka (k_gkmarka_id, k_gkmarka_megnev) values (97301, 'Teszt márka')"));
    serverSql(QStringLiteral("insert into k_main_gk_marka (k_main_gkmarka_id, k_main_gk_marka_megnev) values (97301, "
                             "'Teszt fő márka')"));
    serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_status) values (97301, "
                             "'Teszt Könyvelési Partner', 'E')"));
    serverSql(QStringLiteral("update fkv_forgalom set dim3_k_ktg_id = '97301', dim16_k_cikkcs_id = 97301, "
                             "dim14_k_gkmarka_id = 97301, dim30_main_gk_marka = 97301, dim9_knyvcim_id = 97301, "
                             "t_gk_alvazszam = 'TESZTVIN97301', ordernumber = 'REND-97301', variable_symbol = "
                             "'VS-97301', dim6_ugylet = 'PRJ-97301', dim4_kont_telephely = '001', iso_code = 'EUR' "
                             "where kont_id = 9730001"));
    const struct
    {
        const char *field;
        int text;
        const char *caption, *shown;
    } cases[] = {{"ktg_nev", 1000102, "Költséghely", "Teszt költséghely"},
                 {"cikkcs_nev", 1002104, "Cikkcsoport", "Teszt cikkcsoport"},
                 {"gkmarka_nev", 9002256, "Fő márka:", "Teszt márka"},
                 {"gkkiv_nev", 2002933, "Márka", "Teszt fő márka"},
                 {"knyvcim_nev", 1000111, "Partner", "Teszt Könyvelési Partner"},
                 {"t_gk_alvazszam", 1004068, "Alvázszám", "TESZTVIN97301"},
                 {"VARIABLE_SYMBOL", 2002068, "Változó szimbólum", "VS-97301"},
                 {"ordernumber", 1003038, "Rendelésszám", "REND-97301"},
                 {"dim6_ugylet", 1012228, "Projekt", "PRJ-97301"},
                 {"dim4_kont_telephely", 1003842, "Telephely", "001"},
                 {"iso_code", 1000106, "Devizanem", "EUR"},
                 {"KONT_ID", 9001538, "Kontír azonosító", "9730001"}};
    const auto columnOf = [](TZDBGrid *grid, const char *field) {
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    open(false, [&](TfrmKontirozas *w) {
        TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
        const int id = columnOf(grid, "KONT_ID");
        ASSERT_GE(id, 0);
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->CellText(r, id) == QLatin1String("9730001"))
                row = r;
        ASSERT_GE(row, 0);
        for (const auto &c : cases) {
            const int column = columnOf(grid, c.field);
            ASSERT_GE(column, 0) << c.field;
            EXPECT_TRUE(grid->Columns(column)->Visible()) << c.field;
            EXPECT_EQ(grid->Columns(column)->TitleCaption(), GetLangText(c.text, QString::fromUtf8(c.caption))) << c.field;
            EXPECT_EQ(grid->CellText(row, column), QString::fromUtf8(c.shown)) << c.field;
        }
        // The internal vouchers have no currency, the bank statements no project.
        EXPECT_LT(columnOf(w->Page(QStringLiteral("L"))->postings, "iso_code"), 0);
        EXPECT_GE(columnOf(w->Page(QStringLiteral("L"))->postings, "dim6_ugylet"), 0);
        EXPECT_LT(columnOf(w->Page(QStringLiteral("B"))->postings, "dim6_ugylet"), 0);
        EXPECT_GE(columnOf(w->Page(QStringLiteral("B"))->postings, "iso_code"), 0);
    });
}

// "Feltétel mentése" keeps the page's posting grid layout as a set of the page's own form
// id; "Feltétel betöltés" brings it back, and the user's default set lays the grid out when
// the window opens again.
TEST_F(PostingWindow, TheSavedLayoutOfAPagesPostingGridComesBack)
{
    const QString setName = QStringLiteral("Számlák rövid");
    const auto memoColumn = [](TfrmKontirozas *w) {
        TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->FieldName() == QLatin1String("KONT_MEGJEGYZES"))
                return grid->Columns(i);
        return static_cast<TZColumn *>(nullptr);
    };
    bool hiddenAfterLoad = true, shownBeforeLoad = false;
    open(false, [&](TfrmKontirozas *w) {
        TZColumn *memo = memoColumn(w);
        ASSERT_NE(memo, nullptr);
        ASSERT_TRUE(memo->Visible());
        memo->SetVisible(false);
        qiro::test::OnModal<Tssc_saveform> save([&](Tssc_saveform *s) {
            s->e_sscname->setText(setName);
            s->chk_default_user->setChecked(true);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->Page(QStringLiteral("S"))->saveCriteria, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
        memo->SetVisible(true);
        shownBeforeLoad = !w->Page(QStringLiteral("S"))->postings->isColumnHidden(memo->Index());
        qiro::test::OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
            QIRO_WAIT_TRUE(l->tv->RowCount() > 0, 5000);
            if (l->SelectedSetId().isEmpty())
                l->tv->SetFocusedRowIndex(0);
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->Page(QStringLiteral("S"))->loadCriteria, Qt::LeftButton);
        ASSERT_TRUE(load.answered());
        EXPECT_EQ(w->LoadedCriteriaName(QStringLiteral("S")), setName);
        hiddenAfterLoad =
            !memo->Visible() && w->Page(QStringLiteral("S"))->postings->isColumnHidden(memo->Index());
    });
    EXPECT_TRUE(shownBeforeLoad);
    EXPECT_TRUE(hiddenAfterLoad);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from saved_search_crit where ssc_form_id = %1 and "
                                         "ssc_field_id is null and ssc_field_value = '%2'")
                              .arg(KMSavedCriteriaFormId(131))
                              .arg(setName)),
              QStringLiteral("1"));
    // The default set of the invoice page only.
    open(false, [&](TfrmKontirozas *w) {
        EXPECT_FALSE(memoColumn(w)->Visible());
        EXPECT_EQ(w->LoadedCriteriaName(QStringLiteral("S")), setName);
        EXPECT_TRUE(w->LoadedCriteriaName(QStringLiteral("B")).isEmpty());
    });
}

TEST_F(PostingWindow, OpensInTheSizeItWasLeftIn)
{
    open(false, [&](TfrmKontirozas *w) {
        EXPECT_EQ(w->size(), QSize(1200, 700));
        w->resize(1200, 730);
    });
    open(false, [&](TfrmKontirozas *w) { EXPECT_EQ(w->size(), QSize(1200, 730)); });
}

TEST_F(PostingWindow, ThePostingRowsOfTheCurrentTrayItemAreHighlighted)
{
    open(false, [&](TfrmKontirozas *w) {
        TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
        TZMemTable *kont = TdmKontirozas::Instance()->MemT_kont();
        const auto highlighted = [&] {
            QStringList items;
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (grid->model()->index(r, 0).data(Qt::BackgroundRole).value<QBrush>().color() == QColor(179, 179, 255))
                    items << kont->ValueAt(r, kont->FindField(QStringLiteral("T_SZTORZS_ID"))).toString();
            }
            return items;
        };
        items(w)->setCurrentRow(0);
        EXPECT_EQ(highlighted(), QStringList{QStringLiteral("001.S97301.1")});
        items(w)->setCurrentRow(2);
        EXPECT_EQ(highlighted(), QStringList{QStringLiteral("001.S97301.3")});
        items(w)->setCurrentRow(1);
        EXPECT_TRUE(highlighted().isEmpty());
    });
}

TEST_F(PostingWindow, ThePartnerSideOfAnItemComesFromItsOwnStore)
{
    // Item 1 is posted on the customer account's debit side in the books only, item 2 in
    // the temporary tray only.
    TdmKontirozas *m = TdmKontirozas::Ensure();
    ASSERT_NE(m, nullptr);
    const auto side = [m](const char *item) {
        EXPECT_TRUE(m->MemT_items()->Locate(QStringLiteral("T_SZTORZS_ID"), QLatin1String(item), 0)) << item;
        return PostingFieldText(m->MemT_items(), QStringLiteral("fkv_foly_type"));
    };
    m->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97301"), false);
    EXPECT_EQ(side("001.S97301.1"), QStringLiteral("VT"));
    EXPECT_EQ(side("001.S97301.2"), QString());
    m->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97301"), true);
    EXPECT_EQ(side("001.S97301.1"), QString());
    EXPECT_EQ(side("001.S97301.2"), QStringLiteral("VT"));
}

// Item 1 is posted on the customer account's debit side: light red when the invoice's
// module expected another side of it, plain when it expected that side or named none.
TEST_F(PostingWindow, AnItemPostedOnAnotherPartnerSideThanExpectedIsLightRed)
{
    struct Case
    {
        const char *wanted;
        TTrayPanelColour colour;
    };
    for (const Case &c : {Case{"VK", TTrayPanelColour::LightRed}, Case{"SK", TTrayPanelColour::LightRed},
                          Case{"VT", TTrayPanelColour::Face}, Case{"", TTrayPanelColour::Face}}) {
        serverSql(QStringLiteral("update talca_szamla_torzs set foly_type = nullif('%1', '') where t_sztorzs_id = "
                                 "'001.S97301.1'")
                      .arg(QLatin1String(c.wanted)));
        open(false, [&](TfrmKontirozas *w) {
            items(w)->setCurrentRow(1);
            EXPECT_EQ(int(w->PanelColour(0)), int(c.colour)) << c.wanted;
        });
    }
}

TEST_F(PostingWindow, TheTemporaryTrayReadsItsOwnTables)
{
    open(true, [&](TfrmKontirozas *w) {
        EXPECT_TRUE(w->Page(QStringLiteral("S"))->head->text().contains(QStringLiteral("SZ-TMP/97301")));
        // The staged row, and the server's proposal that a received document gets on
        // opening: asked for the current item, it proposes the items without any line too
        // (the customer's gross, the net and the VAT of each), and the staged row stays.
        const QList<QJsonObject> proposals = procedureCalls(takeSent(), QStringLiteral("ELOKONTIROZ_EGYBIZ"));
        ASSERT_EQ(proposals.size(), 1);
        EXPECT_EQ(proposals[0].value(QStringLiteral("pbiz_id")).toString(), QStringLiteral("001.S97301.1"));
        EXPECT_EQ(proposals[0].value(QStringLiteral("ptmp")).toString(), QStringLiteral("Y"));
        EXPECT_EQ(w->Page(QStringLiteral("S"))->postings->model()->rowCount(), 7);
        EXPECT_EQ(rows(QStringLiteral("tmp_fkv_forgalom where t_sztorzs_id = '001.S97301.1'")), 3);
        EXPECT_EQ(rows(QStringLiteral("tmp_fkv_forgalom where t_sztorzs_id = '001.S97301.2' and kont_id = 9730003")), 1);
        EXPECT_EQ(rows(QStringLiteral("tmp_fkv_forgalom where t_sztorzs_id = '001.S97301.3'")), 3);
        // The tray proper's lines are not the staging tray's.
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where t_sztorzs_id = '001.S97301.1'")), 1);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where t_sztorzs_id = '001.S97301.3'")), 1);
        QListWidget *list = items(w);
        ASSERT_EQ(list->count(), 3);
        // The staged row posts item 2 whole, in the staging tray's store.
        EXPECT_FALSE(red(w, 1));
        EXPECT_FALSE(w->label_error->isVisible());
    });
}

TEST_F(PostingWindow, AReceivedDocumentCameInIncompleteWarnsOnOpening)
{
    serverSql(QStringLiteral("update tmp_talca_szamla_fej set t_biz_all_azonosito = 'H' where t_szlafej_id = '001.S97301'"));
    serverSql(QStringLiteral("update talca_szamla_fej set t_biz_all_azonosito = 'H' where t_szlafej_id = '001.S97301'"));
    open(true, [&](TfrmKontirozas *w) {
        EXPECT_TRUE(w->label_error->isVisible());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("SZ-TMP/97301"))) << dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("001.S97301")));
    });
    // The invoice page of the books does not warn.
    dialogs.clear();
    takeSent();
    open(false, [&](TfrmKontirozas *w) { EXPECT_FALSE(w->label_error->isVisible()); });
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("all_bedolg_ellenor")).isEmpty());
}

// A received invoice of the temporary tray says on opening when its fulfilment date differs
// from the one it arrived with, and when its VAT date (else its fulfilment date) falls in
// the closed VAT period; the window opens all the same. The invoice of the books says
// neither.
TEST_F(PostingWindow, AReceivedInvoiceSaysAChangedFulfilmentDateAndAClosedVatPeriodOnOpening)
{
    const int year = KMGlobals().workingYear;
    // The VAT close the accounting module holds: the modules' close of the VAT kind when
    // there is one, else the ledger's.
    QStringList kept;
    for (const char *table : {"acc_close_date", "acc_module_close_date"})
        kept << serverValue(QStringLiteral("select c_date from %1 where type = 5").arg(QLatin1String(table)));
    const auto setClose = [&](const QString &ledger, const QString &modules) {
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 5").arg(ledger));
        serverSql(
            QStringLiteral("update acc_module_close_date set c_date = '%1' where type = 5").arg(modules));
        km()->KMLoadCloseDates();
    };
    const auto restore = qScopeGuard([&] { setClose(kept.at(0), kept.at(1)); });
    const QString closeDay = accountingtest::SqlDay(QDate(year, 4, 30));
    setClose(closeDay, closeDay);
    ASSERT_EQ(km()->CloseDate(5).date(), QDate(year, 4, 30));
    const QString fulfilled = qiro::ShortDateText(QDate(year, 3, 2));
    const QString changed =
        GetLangText(9001991, QStringLiteral("A teljesítés dátuma eltér az érkezett teljesítés dátumától"));
    const QString closed = GetLangText(9001886, QStringLiteral("Az ÁFA dátum lezárt ÁFA időszakba esik!"));
    const struct
    {
        QDate received, vat;
        bool temporary;
        QStringList said;
    } cases[] = {
        // Fulfilled on 2 March, inside the closed VAT period.
        {QDate(year, 3, 1),
         QDate(),
         true,
         {changed + QStringLiteral(" :") + fulfilled + QStringLiteral(" <> ") +
              qiro::ShortDateText(QDate(year, 3, 1)),
          closed}},
        {QDate(year, 3, 2), QDate(year, 5, 2), true, {}},
        {QDate(), QDate(year, 4, 30), true, {closed}},
        {QDate(year, 3, 1), QDate(), false, {}},
    };
    for (const auto &c : cases) {
        for (const char *prefix : {"", "tmp_"})
            serverSql(
                QStringLiteral("update %1talca_szamla_fej set erk_telj_dat = %2, t_szlafej_afadat = %3 where "
                               "t_szlafej_id = '001.S97301'")
                    .arg(QLatin1String(prefix),
                         c.received.isValid() ? u'\'' + accountingtest::SqlDay(c.received) + u'\''
                                              : QStringLiteral("NULL"),
                         c.vat.isValid() ? u'\'' + accountingtest::SqlDay(c.vat) + u'\''
                                         : QStringLiteral("NULL")));
        dialogs.clear();
        QStringList said;
        open(c.temporary, [&](TfrmKontirozas *) { said = dialogs.messages(); });
        const QString told = said.join(u'|');
        ASSERT_EQ(said.size(), c.said.size()) << told.toStdString();
        for (int i = 0; i < said.size(); ++i)
            EXPECT_TRUE(said.at(i).contains(c.said.at(i))) << told.toStdString();
    }
    dialogs.clear();
}

TEST_F(PostingWindow, TheBookFilingNumberIsWrittenOnlyWhenChanged)
{
    open(false, [&](TfrmKontirozas *w) {
        QLineEdit *edit = w->Page(QStringLiteral("S"))->dbekonyvIktatoszam;
        ASSERT_TRUE(edit);
        EXPECT_TRUE(edit->text().isEmpty());
        const auto writes = [&] {
            int n = 0;
            for (const auto &s : takeSent())
                n += QJsonDocument(s.params).toJson().contains("konyv_iktat_no") ? 1 : 0;
            return n;
        };
        takeSent();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(writes(), 0);
        QTest::keyClicks(edit, QStringLiteral("KI-97301"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(writes(), 1);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(writes(), 0);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select konyv_iktat_no from talca_szamla_fej where t_szlafej_id = '001.S97301'")),
              QStringLiteral("KI-97301"));
    EXPECT_EQ(rows(QStringLiteral("tmp_talca_szamla_fej where t_szlafej_id = '001.S97301' and konyv_iktat_no is not null")),
              0);
}

TEST_F(PostingWindow, ABookedRowOpensEditableOnlyInCzechAndSlovakInstallations)
{
    const QString kept = KMGlobals().localityVersion;
    const auto restore = qScopeGuard([kept] { KMGlobals().localityVersion = kept; });
    for (const char *country : {"HU", "CZ", "SK"}) {
        KMGlobals().localityVersion = QLatin1String(country);
        bool editable = false, shown = false;
        open(false, [&](TfrmKontirozas *w) {
            choosePosting(w, 9730002);
            qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
                shown = true;
                editable = e->bbtnMegfelelo->isEnabled();
                e->reject();
            });
            w->bbtnModositClick();
        });
        EXPECT_TRUE(shown) << country;
        EXPECT_EQ(editable, QLatin1String(country) != QLatin1String("HU")) << country;
    }
}

TEST_F(PostingWindow, TheTwoColumnLayoutShowsDebitAndCreditApartWithTheirSums)
{
    const auto visible = [](TZDBGrid *grid) {
        QStringList fields;
        for (int i = 0; i < grid->ColumnCount(); ++i) {
            if (grid->Columns(i)->Visible())
                fields << grid->Columns(i)->FieldName().toLower();
        }
        return fields;
    };
    serverSql(QStringLiteral("update system_params set flag = null where code = 'TK_2_columns'"));
    loginAccountant();
    open(false, [&](TfrmKontirozas *w) {
        const QStringList fields = visible(w->Page(QStringLiteral("S"))->postings);
        EXPECT_TRUE(fields.contains(QStringLiteral("kont_osszeg")));
        EXPECT_FALSE(fields.contains(QStringLiteral("t_osszeg")));
        EXPECT_FALSE(w->Page(QStringLiteral("S"))->footer->isVisible());
    });
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'TK_2_columns'"));
    loginAccountant();
    open(false, [&](TfrmKontirozas *w) {
        const QStringList fields = visible(w->Page(QStringLiteral("S"))->postings);
        EXPECT_EQ(fields.first(), QStringLiteral("dim2_kont_datum"));
        for (const char *f : {"kont_t_k", "dim1_kont_fkv_szam", "kont_osszeg"})
            EXPECT_FALSE(fields.contains(QLatin1String(f))) << f;
        for (const char *f : {"dim1_kont_fkv_szam_t", "dim1_kont_fkv_szam_k", "t_osszeg", "k_osszeg"})
            EXPECT_TRUE(fields.contains(QLatin1String(f))) << f;
        QLabel *footer = w->Page(QStringLiteral("S"))->footer;
        EXPECT_TRUE(footer->isVisible());
        // The live rows: 1000 on the debit side, 200 on the credit side.
        EXPECT_TRUE(footer->text().contains(QLocale(QLocale::Hungarian).toString(1000.0, 'f', 2))) << footer->text().toStdString();
        EXPECT_TRUE(footer->text().contains(QLocale(QLocale::Hungarian).toString(200.0, 'f', 2))) << footer->text().toStdString();
        const QStringList opening = visible(w->OpeningPage().DBGrid_nyit);
        EXPECT_FALSE(opening.contains(QStringLiteral("kont_t_k")));
        EXPECT_TRUE(opening.contains(QStringLiteral("dim1_kont_fkv_szam_k")));
    });
}

// A posting of fifteen digits with its two decimals, and the account and date beside it:
// the posting grid shows each whole, not cut to "1 234 567…", in either layout.
TEST_F(PostingWindow, ThePostingRowsShowTheLargestAmountsWhole)
{
    serverSql(QStringLiteral("update fkv_forgalom set kont_osszeg = 1234567890123.45 where kont_id = 9730001"));
    for (const char *twoColumns : {"null", "'y'"}) {
        SCOPED_TRACE(twoColumns);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'TK_2_columns'")
                      .arg(QLatin1String(twoColumns)));
        loginAccountant();
        QStringList cut, amounts;
        open(false, [&](TfrmKontirozas *w) {
            TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
            QList<int> columns;
            for (int i = 0; i < grid->ColumnCount(); ++i)
                if (grid->Columns(i)->Visible())
                    columns << i;
            for (int c : std::as_const(columns))
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    amounts << grid->CellText(r, c);
            cut = qiro::test::CutCells(grid, columns);
        });
        EXPECT_TRUE(amounts.contains(qiro::AmountText(1234567890123.45, 2))) << amounts.join(u'|').toStdString();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
    }
}

TEST_F(PostingWindow, DeletesAnUnbookedRowAndRefusesABookedOne)
{
    const TPostingWindowRequest r = open(false, [&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
        choosePosting(w, 9730002);
        EXPECT_FALSE(p->remove->isEnabled());
        w->bbtnTorles_Click();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("Könyvelt")));
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730002")), 1);
        dialogs.clear();
        choosePosting(w, 9730001);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(p->remove, Qt::LeftButton);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730001")), 0);
        EXPECT_EQ(p->postings->model()->rowCount(), 1);
        // The item lost its only row and turns red.
        EXPECT_TRUE(red(w, 0));
    });
    EXPECT_TRUE(r.changed);
}

// Deleting a credit row of an invoice item raises what the item counts as posted (its
// debit less its credit): the item whose debit then matches its amount is no longer red.
TEST_F(PostingWindow, DeletingACreditRowRaisesTheItemsPostedSum)
{
    serverSql(QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
        "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, t_szlafej_id, t_sztorzs_id) select "
        "9730006, 'K', 100, 'N', 3, '311', dim2_kont_datum, 'S', t_szlafej_id, t_sztorzs_id "
        "from fkv_forgalom where kont_id = 9730001"));
    open(false, [&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
        items(w)->setCurrentRow(1);
        EXPECT_TRUE(red(w, 0)); // debit 1000 less credit 100 against 1000
        choosePosting(w, 9730006);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(p->remove, Qt::LeftButton);
        ASSERT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730006")), 0);
        items(w)->setCurrentRow(1);
        EXPECT_FALSE(red(w, 0));
    });
}

namespace {

// A copy of the program's language file in which the text `id` reads `text` in Hungarian.
QString languageFileWith(int id, const QString &text)
{
    static QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("wordsr.csv"));
    QFile source(qiro::test::LanguageFile());
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
    const QString key = QString::number(id) + u';';
    for (QString &line : lines)
        if (line.startsWith(key))
            line = key + text + u';' + line.section(u';', 2);
    QFile target(copy);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    target.write(lines.join(u'\n').toUtf8());
    return copy;
}

} // namespace

TEST_F(PostingWindow, ReversesABookedRowOnceAndRefusesAnUnbookedOne)
{
    bookTheCounterLine();
    const TPostingWindowRequest r = open(false, [&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
        choosePosting(w, 9730001);
        EXPECT_FALSE(p->reverse->isEnabled());
        w->bbtnStornoz_Click();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit = 9730001")), 0);
        dialogs.clear();
        choosePosting(w, 9730002);
        dialogs.answerNext(mrYes);
        {
            // The question is the language file's text 9001341, whatever it reads there.
            const QString copy = languageFileWith(9001341, QStringLiteral("Stornó kérdés (9001341)"));
            choosertest::LanguageFileScope language(0, copy);
            QTest::mouseClick(p->reverse, Qt::LeftButton);
        }
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().value(0).endsWith(QStringLiteral("\nStornó kérdés (9001341)")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit = 9730002 and kont_t_k = 'T' and "
                                      "kont_osszeg = 200")),
                  1);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730002 and ki_javit is not null")), 1);
        // The line booked with it is reversed with it; the reversed pairs show with the box
        // ticked, and the item is no longer posted.
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit = 9730005 and kont_t_k = 'K' and "
                                      "kont_osszeg = 200")),
                  1);
        EXPECT_TRUE(p->showReversed->isChecked());
        EXPECT_EQ(p->postings->model()->rowCount(), 5);
        EXPECT_TRUE(red(w, 2));
        // A reversed row is not reversed again.
        dialogs.clear();
        choosePosting(w, 9730002);
        w->bbtnStornoz_Click();
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit = 9730002")), 1);
    });
    EXPECT_TRUE(r.changed);
}

// The reversal mark's column shows on a tray page exactly while "Stornók látszanak" is
// ticked, with the reversed rows it marks.
TEST_F(PostingWindow, TheReversalColumnShowsOnlyWhileReversedRowsAre)
{
    open(false, [&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
        int column = -1;
        for (int i = 0; i < p->postings->ColumnCount(); ++i)
            if (p->postings->Columns(i)->FieldName().compare(QLatin1String("storno"), Qt::CaseInsensitive) ==
                0)
                column = i;
        ASSERT_GE(column, 0);
        EXPECT_FALSE(p->postings->Columns(column)->Visible());
        for (const bool ticked : {true, false}) {
            QTest::mouseClick(p->showReversed, Qt::LeftButton, {}, QPoint(4, p->showReversed->height() / 2));
            ASSERT_EQ(p->showReversed->isChecked(), ticked);
            EXPECT_EQ(p->postings->Columns(column)->Visible(), ticked);
        }
    });
}

TEST_F(PostingWindow, BooksABalancedInvoiceAndRefusesAnUnbalancedOrIncompleteOne)
{
    // Rows without a VAT code outside the direction's fixed title: nothing is sent.
    open(false, [&](TfrmKontirozas *w) {
        takeSent();
        QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("ÁFA")));
        EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("CHK_AND_KONTIR")).isEmpty());
    });
    serverSql(QStringLiteral("update fkv_forgalom set dim10_k_afakod_id = 1 where kont_id in (9730001, 9730002)"));
    // One debit row of 1000 against no credit: the sides differ.
    dialogs.clear();
    TPostingWindowRequest r = open(false, [&](TfrmKontirozas *w) {
        QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).startsWith(PostingCheckText(2)));
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_FALSE(r.booked);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730001 and kont_status = 'N'")), 1);
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, dim10_k_afakod_id, bizonylattipus, t_szlafej_id, "
                             "t_sztorzs_id) select 9730004, 'K', 1000, 'N', 27, '914', dim2_kont_datum, 1, 'S', "
                             "t_szlafej_id, t_sztorzs_id from fkv_forgalom where kont_id = 9730001"));
    dialogs.clear();
    // Booked, the window says so before it closes, in the session's language (English here).
    choosertest::LanguageFileScope english(1);
    r = open(false, [&](TfrmKontirozas *w) {
        QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("The document is booked: ")))
            << dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(dialogs.messages().at(0).endsWith(QStringLiteral(" items)."))) << dialogs.messages().at(0).toStdString();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(r.booked);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id in (9730001, 9730004) and kont_status = 'K'")), 2);
}

TEST_F(PostingWindow, ClosingWithdrawsABegunBookingOnlyWhenTheAccountantAgrees)
{
    serverSql(QStringLiteral("insert into konyv_folyamat (biz_tipus, biz_id) values ('S', '001.S97301')"));
    const QString begun = QStringLiteral("konyv_folyamat where biz_tipus = 'S' and biz_id = '001.S97301'");
    // The temporary tray withdraws nothing and asks nothing.
    open(true, [&](TfrmKontirozas *w) {
        QTest::mouseClick(w->Page(QStringLiteral("S"))->cancel, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(rows(begun), 1);
    open(false, [&](TfrmKontirozas *w) {
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->Page(QStringLiteral("S"))->cancel, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(rows(begun), 1);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->Page(QStringLiteral("S"))->cancel, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(rows(begun), 0);
    // The posting rows stay as they were.
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where t_szlafej_id = '001.S97301'")), 2);
}

TEST_F(PostingWindow, TheDeleteKeyDeletesUnbookedRowsReversesBookedOnesAndRefusesMarkedOnes)
{
    bookTheCounterLine();
    open(false, [&](TfrmKontirozas *w) {
        TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
        grid->setFocus();
        choosePosting(w, 9730002);
        dialogs.answerNext(mrYes);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit = 9730002")), 1);
        dialogs.clear();
        choosePosting(w, 9730002);
        QTest::keyClick(grid, Qt::Key_Delete);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("nem törölhető")));
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit = 9730002")), 1);
        choosePosting(w, 9730001);
        dialogs.answerNext(mrYes);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730001")), 0);
    });
}

TEST_F(PostingWindow, ABankStatementSplitOverHeadsShowsAllOfThemWhicheverIsNamed)
{
    const int year = KMGlobals().workingYear;
    const QString d = accountingtest::SqlDay(QDate(year, 5, 6));
    const QString other = accountingtest::SqlDay(QDate(year - 1, 5, 6));
    serverSql(QStringLiteral("insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_biz_all_azonosito, "
                             "k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum) values "
                             "('001.B97301', '001', 'N', 1, '11700000-97300000', '97', '%1'), "
                             "('001.B97302', '001', 'N', 1, '11700000-97300000', '97', '%1'), "
                             "('001.B97303', '001', 'N', 1, '11700000-97300000', '97', '%1'), "
                             "('001.B97304', '001', 'N', 1, '11700000-97300000', '97', '%2')")
                  .arg(d, other));
    serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, beki_tipus, "
                             "t_btorzs_jogcim_szoveg, fkv_osszeg, foly_type) values "
                             "('001.B97301.1', '001.B97301', 'B', 'Befizetés', 100, 'VK'), "
                             "('001.B97302.1', '001.B97302', 'B', 'Befizetés', 200, null), "
                             "('001.B97303.1', '001.B97303', 'KI', 'Kifizetés', 300, 'ST'), "
                             "('001.B97304.1', '001.B97304', 'B', 'Előző év', 400, 'VK')"));
    for (const char *key : {"001.B97301", "001.B97303"}) {
        TPostingWindowRequest r;
        r.kind = QStringLiteral("B");
        r.key = QString::fromLatin1(key);
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Bank kontírozás"));
            QListWidget *list = w->Page(QStringLiteral("B"))->items;
            ASSERT_EQ(list->count(), 3) << key;
            // Each item names the partner side its statement expects, when it expects one.
            EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("   VK"))) << list->item(0)->text().toStdString();
            EXPECT_TRUE(list->item(1)->text().endsWith(QStringLiteral(",00"))) << list->item(1)->text().toStdString();
            EXPECT_TRUE(list->item(2)->text().endsWith(QStringLiteral("   ST"))) << list->item(2)->text().toStdString();
            // The aggregated items name the statement by its account and number.
            w->cb_ossz->setChecked(true);
            ASSERT_NE(AggregatedPostingItems(), nullptr);
            EXPECT_EQ(AggregatedPostingItems()->eKind->text(), QStringLiteral("Bank"));
            EXPECT_EQ(AggregatedPostingItems()->eNumber->text(), QStringLiteral("11700000-97300000/97"));
            w->cb_ossz->setChecked(false);
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r));
    }
}

// Each kind's tray items show their own field beside the title and amount: an internal
// voucher's item its cost of goods, a bank item its accounting customer, a received
// miscellaneous item the day it is booked on.
TEST_F(PostingWindow, TheTrayItemsShowTheFieldOfTheirKind)
{
    const QDate day(KMGlobals().workingYear, 5, 6);
    const QString d = accountingtest::SqlDay(day);
    serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_status) values (97305, "
                             "'Teszt Banki Partner', 'E')"));
    serverSql(QStringLiteral("insert into talca_belsobiz_fej (t_befej_id, t_befej_telephely, t_biz_all_azonosito, "
                             "t_befej_bizszama, t_befej_teljdat, beki_tipus) values ('001.L97305', '001', 'N', "
                             "'BB-97305', '%1', 'K')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_belsobiz_torzs (t_betorz_id, t_befej_id, t_betorzs_jogcim, fkv_osszeg, "
                             "torzs_elabe) values ('001.L97305.1', '001.L97305', 'Anyagkiadás', 900, 654.5)"));
    serverSql(QStringLiteral("insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_biz_all_azonosito, "
                             "k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum) values "
                             "('001.B97305', '001', 'N', 1, '11700000-97300000', '97305', '%1')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, beki_tipus, "
                             "t_btorzs_jogcim_szoveg, fkv_osszeg, foly_type, knyvcim_id) values ('001.B97305.1', "
                             "'001.B97305', 'B', 'Befizetés', 100, 'VK', 97305)"));
    serverSql(QStringLiteral("insert into talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, t_egyebfej_kulsoid, "
                             "t_egyebfej_bizszama, t_egyebfej_datum, t_biz_all_azonosito, type) values ('001.E97305', "
                             "'001', 'E97305', 'EGY-97305', '%1', 'N', 'V')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, beki_tipus, knyvcim_id, "
                             "t_etorzs_megnevezes, fkv_osszeg, knyv_datum) values ('001.K97305.1', '001.E97305', 'K', 1, "
                             "'Első', 100, '%1')")
                  .arg(accountingtest::SqlDay(day.addDays(3))));
    serverSql(
        QStringLiteral("insert into talca_belsobiz_fej (t_befej_id, t_befej_telephely, t_biz_all_azonosito, "
                       "t_befej_bizszama, t_befej_teljdat, beki_tipus) values ('001.L97306', '001', 'N', "
                       "'BB-97306', '%1', 'B')")
            .arg(d));
    serverSql(QStringLiteral(
        "insert into talca_belsobiz_torzs (t_betorz_id, t_befej_id, t_betorzs_jogcim, fkv_osszeg, "
        "torzs_elabe) values ('001.L97306.1', '001.L97306', 'Visszavét', 900, 654.5)"));
    // The cost of goods shows on an outgoing invoice's or internal voucher's items only while
    // it is posted within the document.
    const QString elabe = QStringLiteral("   ELABE: ");
    const struct
    {
        const char *flag, *kind, *key;
        QString shown;
        bool elabe;
    } cases[] = {
        {"'y'", "L", "001.L97305", elabe + QLocale(QLocale::Hungarian).toString(654.5, 'f', 2), true},
        {"'y'", "S", "001.S97301", elabe + QLocale(QLocale::Hungarian).toString(0.0, 'f', 2), true},
        {"'y'", "L", "001.L97306", QStringLiteral("Visszavét"), false},
        {"null", "L", "001.L97305", QStringLiteral("Anyagkiadás"), false},
        {"null", "S", "001.S97301", QStringLiteral("Munkadíj"), false},
        {"null", "B", "001.B97305", QStringLiteral("   Teszt Banki Partner"), false},
        {"null", "E", "001.E97305", QStringLiteral("   ") + qiro::ShortDateText(day.addDays(3)), false}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'bizben_elabetkont'")
                      .arg(QLatin1String(c.flag)));
        loginAccountant();
        TPostingWindowRequest r;
        r.kind = QString::fromLatin1(c.kind);
        r.key = QString::fromLatin1(c.key);
        QString text;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            QListWidget *list = w->Page(r.kind)->items;
            if (list->count() > 0)
                text = list->item(0)->text();
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r)) << c.kind;
        EXPECT_TRUE(text.contains(c.shown)) << c.key << " " << c.flag << ": " << text.toStdString();
        EXPECT_EQ(text.contains(elabe), c.elabe) << c.key << " " << c.flag << ": " << text.toStdString();
    }
}

// The head panel of a cash, internal, bank or received miscellaneous page shows the tray
// head's own fields: a cash document its direction, desk, payer and amount (and whether it
// was written by hand), an internal voucher its two cost centres by name, a bank statement
// its balances with the closing one worked out.
TEST_F(PostingWindow, TheHeadOfEachTrayPageShowsTheFieldsOfItsKind)
{
    const QDate day(KMGlobals().workingYear, 5, 8);
    const QString d = accountingtest::SqlDay(day);
    const QString received = accountingtest::SqlDay(day.addDays(2));
    serverSql(QStringLiteral(
        "insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_status) values (97309, "
        "'Teszt Befizető', 'E')"));
    serverSql(QStringLiteral(
        "insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes) values ('9731', 'Kiadó ktg 97309'), "
        "('9732', 'Fogadó ktg 97309')"));
    serverSql(
        QStringLiteral(
            "insert into talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, kezi_bizonylat, "
            "t_ptarfej_ptarszam, beki_tipus, t_ptarfej_bizszama, t_ptarfej_datum, t_ptarfej_megjegyzes, "
            "knyvcim_id, t_ptarfej_osszeg, t_ptarfej_beerkdat, t_biz_all_azonosito) values "
            "('001.P97309', '001', 'I', 7, 'B', 'PB-97309', '%1', 'Kézpénzes befizetés', 97309, "
            "12345.5, '%2', 'N'), ('001.P97310', '001', NULL, 7, 'K', 'PK-97310', '%1', NULL, 97309, "
            "300, '%2', 'N')")
            .arg(d, received));
    serverSql(QStringLiteral(
                  "insert into talca_belsobiz_fej (t_befej_id, t_befej_telephely, k_ktg_id_kiado, "
                  "k_ktg_id_fogado, beki_tipus, t_befej_ugylet, ktg_telephely, t_befej_teljdat, "
                  "t_befej_kialldat, t_biz_all_azonosito, t_befej_bizszama, t_befej_megjegyzes1, "
                  "t_befej_megjegyzes2, t_befej_beerkdat) values ('001.L97309', '001', '9731', '9732', 'K', "
                  "'UGY-97309', '002', '%1', '%2', 'N', 'BB-97309', 'Első sor', 'második sor', '%2')")
                  .arg(d, received));
    serverSql(
        QStringLiteral("insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_biz_all_azonosito, "
                       "k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum, "
                       "t_bankfej_nyitoegyenleg, t_bankfej_terheles, t_bankfej_jovairas, t_bankfej_beerkdat) "
                       "values ('001.B97309', '001', 'N', 1, '11700000-97300009', '97309', '%1', 1000, 300, "
                       "450.5, '%2')")
            .arg(d, received));
    serverSql(QStringLiteral(
                  "insert into talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, t_egyebfej_kulsoid, "
                  "t_egyebfej_bizszama, t_egyebfej_datum, t_egyebfej_megjegyzes1, t_egyebfej_beerkdat, "
                  "t_biz_all_azonosito, type) values ('001.E97309', '001', 'E97309', 'EGY-97309', '%1', "
                  "'Vegyes megjegyzés', '%2', 'N', 'V')")
                  .arg(d, received));
    const QString day1 = qiro::ShortDateText(day), day2 = qiro::ShortDateText(day.addDays(2));
    const struct
    {
        const char *kind, *key;
        QStringList shown;
        int manual; // the cash page's "Kézi bizonylat": -1 no such box, else whether ticked
    } cases[] = {
        {"P",
         "001.P97309",
         {QStringLiteral("Bevételi pénztárbizonylat"), QStringLiteral("Bizonylatszám: PB-97309"),
          QStringLiteral("Bizonylat dátum: ") + day1, QStringLiteral("Pénztárszám: 7"),
          QStringLiteral("Telephely: 001"), QStringLiteral("Be/Ki fizető: Teszt Befizető"),
          QStringLiteral("Megjegyzés: Kézpénzes befizetés"),
          QStringLiteral("Összeg: ") + qiro::AmountText(12345.5, 2), QStringLiteral("Beérkezés: ") + day2},
         1},
        {"P",
         "001.P97310",
         {QStringLiteral("Kiadási pénztárbizonylat"), QStringLiteral("Bizonylatszám: PK-97310")},
         0},
        {"L",
         "001.L97309",
         {QStringLiteral("Telephely: 001"), QStringLiteral("Telephely: 002"),
          QStringLiteral("Kiállító költséghely: Kiadó ktg 97309"),
          QStringLiteral("Költség viselő költséghely: Fogadó ktg 97309"), QStringLiteral("Ügylet: UGY-97309"),
          QStringLiteral("Teljesítés: ") + day1, QStringLiteral("Kiállítás: ") + day2,
          QStringLiteral("Bizonylatszám: BB-97309"), QStringLiteral("Megjegyzés: Első sor második sor"),
          QStringLiteral("Beérkezés: ") + day2},
         -1},
        {"B",
         "001.B97309",
         {QStringLiteral("Telephely: 001"), QStringLiteral("Számlaszám: 11700000-97300009"),
          QStringLiteral("Bizonylatszám: 97309"), QStringLiteral("Bizonylat dátum: ") + day1,
          QStringLiteral("Beérkezés: ") + day2,
          QStringLiteral("Nyitó egyenleg: ") + qiro::AmountText(1000, 2),
          QStringLiteral("Összes terhelés: ") + qiro::AmountText(300, 2),
          QStringLiteral("Összes jóváírás: ") + qiro::AmountText(450.5, 2),
          QStringLiteral("Záró egyenleg: ") + qiro::AmountText(1150.5, 2)},
         -1},
        {"E",
         "001.E97309",
         {QStringLiteral("Telephely: 001"), QStringLiteral("Bizonylatszám: EGY-97309"),
          QStringLiteral("Bizonylat dátum: ") + day1, QStringLiteral("Beérkezés: ") + day2,
          QStringLiteral("Megjegyzés: Vegyes megjegyzés")},
         -1}};
    for (const auto &c : cases) {
        TPostingWindowRequest r;
        r.kind = QString::fromLatin1(c.kind);
        r.key = QString::fromLatin1(c.key);
        QString text;
        int manual = -2;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            text = w->Page(r.kind)->head->text();
            const QCheckBox *box = w->Page(r.kind)->manualDocument;
            manual = box ? int(box->isChecked()) : -1;
            if (box) {
                EXPECT_FALSE(box->isEnabled()) << c.key;
            }
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r)) << c.key;
        for (const QString &part : c.shown)
            EXPECT_TRUE(text.contains(part))
                << c.key << ": " << part.toStdString() << " in " << text.toStdString();
        EXPECT_EQ(manual, c.manual) << c.key;
    }
}

// The invoice page names both parties by the invoice's direction: an incoming invoice its
// partner as supplier and the own company of its site as customer, an outgoing one the other
// way round; an unknown direction is said and leaves both groups empty. The VAT date shows
// when the invoice has one.
TEST_F(PostingWindow, TheInvoicePageNamesBothPartiesByTheDirection)
{
    const QDate day(KMGlobals().workingYear, 5, 9);
    serverSql(QStringLiteral(
        "insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, knyvcim_irszam, "
        "knyvcim_utca, knyvcim_adoszam, knyvcim_euadoszam, country_iso_kod, knyvcim_status) values "
        "(97311, 'Grazer Teile GmbH', 'Graz', '8010', 'Hauptplatz 1.', '97311-ADO', 'ATU97311', "
        "'AT', 'E')"));
    const QString head = QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, "
                                        "beki_tipus, t_biz_all_azonosito, knyvcim_id, "
                                        "t_szlafej_teljdat, t_szlafej_afadat, t_szlafej_bizszama) values "
                                        "('%1', '001', '%2', 'N', 97311, '%3', %4, '%1')");
    serverSql(head.arg(QStringLiteral("001.S97311"), QStringLiteral("B"), accountingtest::SqlDay(day),
                       QStringLiteral("'") + accountingtest::SqlDay(day.addDays(4)) + u'\''));
    serverSql(head.arg(QStringLiteral("001.S97312"), QStringLiteral("K"), accountingtest::SqlDay(day),
                       QStringLiteral("NULL")));
    serverSql(head.arg(QStringLiteral("001.S97313"), QStringLiteral("X"), accountingtest::SqlDay(day),
                       QStringLiteral("NULL")));
    QStringList own;
    for (const char *column : {"cegnev", "varos", "cim", "irszam", "adoszam", "euadoszam", "country_iso_kod"})
        own << serverValue(QStringLiteral("select %1 from sajat_cegadatok where telephely = '001'")
                               .arg(QLatin1String(column)));
    ASSERT_FALSE(own.at(0).isEmpty());
    const QStringList partner = {QStringLiteral("Grazer Teile GmbH"),
                                 QStringLiteral("Graz"),
                                 QStringLiteral("Hauptplatz 1."),
                                 QStringLiteral("8010"),
                                 QStringLiteral("97311-ADO"),
                                 QStringLiteral("ATU97311"),
                                 QStringLiteral("AT")};
    const QStringList none(TfrmKontirozas::kPartyFieldCount, QString());
    const struct
    {
        const char *key;
        QStringList supplier, customer;
        QString vatDate;
        bool said;
    } cases[] = {{"001.S97311", partner, own, qiro::ShortDateText(day.addDays(4)), false},
                 {"001.S97312", own, partner, QString(), false},
                 {"001.S97313", none, none, QString(), true}};
    for (const auto &c : cases) {
        dialogs.clear();
        TPostingWindowRequest r;
        r.kind = QStringLiteral("S");
        r.key = QString::fromLatin1(c.key);
        QStringList supplier, customer;
        QString vatDate;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
            for (int i = 0; i < TfrmKontirozas::kPartyFieldCount; ++i) {
                EXPECT_TRUE(p->party[0][i]->isReadOnly());
                supplier << p->party[0][i]->text();
                customer << p->party[1][i]->text();
            }
            vatDate = p->vatDate->text();
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r)) << c.key;
        EXPECT_EQ(supplier, c.supplier) << c.key;
        EXPECT_EQ(customer, c.customer) << c.key;
        EXPECT_EQ(vatDate, c.vatDate) << c.key;
        const bool said = dialogs.messages().size() == 1 &&
                          dialogs.messages().at(0).contains(
                              GetLangText(9002452, QStringLiteral("A számla iránya ismeretlen!")));
        EXPECT_EQ(said, c.said) << c.key << ": " << dialogs.messages().join(u'|').toStdString();
    }
    dialogs.clear();
}

// A bank item names the filing number of the invoice the tray links it to, whichever side
// of the link it stands on, not that of a withdrawn link. Its posting rows show their
// project by name; a received miscellaneous document's rows show their cost site and their
// item's stock and external id.
TEST_F(PostingWindow, TheBankAndReceivedMiscellaneousPagesShowTheirItemsData)
{
    const QString d = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 5, 7));
    serverSql(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, "
                             "beki_tipus, t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, "
                             "t_szlafej_iktatszam) values ('001.S97306', '001', 'S97306', 'K', 'N', 1, '%1', "
                             "'SZ-97306', 'IK-97306'), ('001.S97307', '001', 'S97307', 'K', 'N', 1, '%1', "
                             "'SZ-97307', 'IK-97307'), ('001.S97308', '001', 'S97308', 'K', 'N', 1, '%1', "
                             "'SZ-97308', 'IK-97308')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_biz_all_azonosito, "
                             "k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum) values "
                             "('001.B97306', '001', 'N', 1, '11700000-97300006', '97306', '%1')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, beki_tipus, "
                             "t_btorzs_jogcim_szoveg, fkv_osszeg, foly_type) values ('001.B97306.1', '001.B97306', "
                             "'B', 'Befizetés', 100, 'VK'), ('001.B97306.2', '001.B97306', 'B', 'Befizetés', 200, "
                             "'VK'), ('001.B97306.3', '001.B97306', 'B', 'Befizetés', 300, 'VK')"));
    serverSql(QStringLiteral("insert into talca_kapcsolo (t_kapcs_id, t_kapcs_telephely, t_kapcs_kulsoid, "
                             "t_kapcs_biz1_type, t_kapcs_biz1_kulsoid, t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, "
                             "t_kapcs_osszeg, status) values (97306, '001', 'K97306', 'B', 'B97306.1', 'S', 'S97306', "
                             "100, '0'), (97307, '001', 'K97307', 'S', 'S97307', 'B', 'B97306.2', 200, 'Y'), "
                             "(97308, '001', 'K97308', 'B', 'B97306.3', 'S', 'S97308', 300, 'D')"));
    serverSql(QStringLiteral("insert into stock (stock_id, code, name) values (97306, 'R97306', 'Teszt raktár')"));
    serverSql(QStringLiteral("insert into talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, t_egyebfej_kulsoid, "
                             "t_egyebfej_bizszama, t_egyebfej_datum, t_biz_all_azonosito, type) values ('001.E97306', "
                             "'001', 'E97306', 'EGY-97306', '%1', 'N', 'V')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, t_etorzs_kulsoid, beki_tipus, "
                             "t_etorzs_megnevezes, fkv_osszeg, knyv_datum, site_stock_id) values ('001.E97306.1', "
                             "'001.E97306', 'KULSO-97306', 'K', 'Első', 100, '%1', 97306)")
                  .arg(d));
    const QString row = QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, fkv_id, "
        "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_ugyi_id_kontirozo, %1) values (%2, 'T', 'X', 100, "
        "'N', 3, '311', '%3', '%4', 1, %5)");
    serverSql(row.arg(QStringLiteral("t_bankfej_id, t_btorzs_id, dim6_ugylet"), QStringLiteral("9730601"), d,
                      QStringLiteral("B"), QStringLiteral("'001.B97306', '001.B97306.1', '32001'")));
    serverSql(row.arg(QStringLiteral("t_egyebfej_id, t_etorzs_id, dim31_ktg_telephely"), QStringLiteral("9730602"), d,
                      QStringLiteral("E"), QStringLiteral("'001.E97306', '001.E97306.1', '002'")));
    const QString project = serverValue(QStringLiteral("select nvl(paramsname('K_UGYLET', 1, 32001), megnev) from "
                                                       "k_ugylet where id = 32001"));
    ASSERT_FALSE(project.isEmpty());
    const struct
    {
        const char *kind, *key;
        QStringList trayShows;
        struct Cell
        {
            const char *field;
            int text;
            const char *caption;
            QString shown;
        };
        QList<Cell> cells;
    } cases[] = {{"B",
                  "001.B97306",
                  {QStringLiteral("   IK-97306"), QStringLiteral("   IK-97307"), QString()},
                  {{"projekt", 1012228, "Projekt", project}}},
                 {"E",
                  "001.E97306",
                  {},
                  {{"dim31_ktg_telephely", 9002258, "Ktg. telephely", QStringLiteral("002")},
                   {"stock", 9002691, "Raktár", QStringLiteral("Teszt raktár")},
                   {"t_etorzs_kulsoid", 9000028, "Azonosító", QStringLiteral("KULSO-97306")}}}};
    const auto columnOf = [](TZDBGrid *grid, const char *field) {
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    for (const auto &c : cases) {
        TPostingWindowRequest r;
        r.kind = QString::fromLatin1(c.kind);
        r.key = QString::fromLatin1(c.key);
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            QListWidget *list = w->Page(r.kind)->items;
            if (!c.trayShows.isEmpty()) {
                ASSERT_EQ(list->count(), c.trayShows.size()) << c.kind;
                for (int i = 0; i < list->count(); ++i) {
                    const QString text = list->item(i)->text();
                    if (c.trayShows.at(i).isEmpty())
                        EXPECT_FALSE(text.contains(QStringLiteral("IK-973"))) << text.toStdString();
                    else
                        EXPECT_TRUE(text.contains(c.trayShows.at(i))) << text.toStdString();
                }
            }
            TZDBGrid *grid = w->Page(r.kind)->postings;
            ASSERT_EQ(grid->model()->rowCount(), 1) << c.kind;
            for (const auto &cell : c.cells) {
                const int column = columnOf(grid, cell.field);
                ASSERT_GE(column, 0) << cell.field;
                EXPECT_TRUE(grid->Columns(column)->Visible()) << cell.field;
                EXPECT_EQ(grid->Columns(column)->TitleCaption(), GetLangText(cell.text, QString::fromUtf8(cell.caption)))
                    << cell.field;
                EXPECT_EQ(grid->CellText(0, column), cell.shown) << cell.field;
            }
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r)) << c.kind;
        EXPECT_TRUE(window.answered()) << c.kind;
    }
}

// A received miscellaneous document of type "N" carries opening entries: its page lists,
// counts and sums the rows not yet opened (whatever their kind), where a document of any
// other type lists the rows that are not opening entries.
TEST_F(PostingWindow, AnOpeningReceivedDocumentListsAndCountsTheRowsNotYetOpened)
{
    const QString d = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 1, 2));
    const struct
    {
        const char *key, *type;
        QList<int> listed;
        bool red;
    } cases[] = {{"001.E97311", "N", {9731101, 9731102}, false}, {"001.E97312", "V", {9731204}, true}};
    const QString row = QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, fkv_id, "
        "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, k_ugyi_id_kontirozo, t_egyebfej_id, "
        "t_etorzs_id, "
        "opened_kont_id) values (%1, '%2', 'NY', 100, 'N', 3, '311', '%3', '%4', 1, '%5', '%5.1', %6)");
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const QString id = key.mid(5);
        serverSql(
            QStringLiteral("insert into talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, "
                           "t_egyebfej_kulsoid, t_egyebfej_bizszama, t_egyebfej_datum, t_biz_all_azonosito, "
                           "type) values ('%1', '001', 'E%2', 'NY-%2', '%3', 'N', '%4')")
                .arg(key, id, d, QLatin1String(c.type)));
        serverSql(
            QStringLiteral("insert into talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, t_etorzs_kulsoid, "
                           "beki_tipus, t_etorzs_megnevezes, t_etorzs_osszeg, fkv_osszeg, knyv_datum) values "
                           "('%1.1', '%1', 'K-%2', 'K', 'Nyitó', 100, 100, '%3')")
                .arg(key, id, d));
        // Two opening entries not yet opened, one opened already, one ordinary row opened.
        serverSql(row.arg(id + QStringLiteral("01"), QStringLiteral("T"), d, QStringLiteral("N"), key,
                          QStringLiteral("null")));
        serverSql(row.arg(id + QStringLiteral("02"), QStringLiteral("K"), d, QStringLiteral("N"), key,
                          QStringLiteral("null")));
        serverSql(row.arg(id + QStringLiteral("03"), QStringLiteral("T"), d, QStringLiteral("N"), key,
                          QStringLiteral("5")));
        serverSql(row.arg(id + QStringLiteral("04"), QStringLiteral("T"), d, QStringLiteral("E"), key,
                          QStringLiteral("5")));
    }
    for (const auto &c : cases) {
        TPostingWindowRequest r;
        r.kind = QStringLiteral("E");
        r.key = QString::fromLatin1(c.key);
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            TZDBGrid *grid = w->Page(r.kind)->postings;
            TZMemTable *kont = TdmKontirozas::Instance()->MemT_kont();
            QList<int> shown;
            for (int i = 0; i < grid->model()->rowCount(); ++i) {
                grid->setCurrentIndex(grid->model()->index(i, 0));
                shown << kont->FieldByName(QStringLiteral("KONT_ID"))->Value().toInt();
            }
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, c.listed) << c.key;
            ASSERT_EQ(w->Page(r.kind)->items->count(), 1) << c.key;
            EXPECT_EQ(red(w, 0), c.red) << c.key;
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r)) << c.key;
        EXPECT_TRUE(window.answered()) << c.key;
    }
}

// What each tray page hands the posting item editor of its own: a bank row opens with the
// statement's date and recording clerk, an internal voucher's row without a currency
// amount, every row with its rate; a new row of a received miscellaneous item is dated
// the day the item is booked on.
TEST_F(PostingWindow, EachPageHandsTheEditorItsOwnDateClerkAndCurrency)
{
    const int year = KMGlobals().workingYear;
    const QDate head(year, 5, 6), posted(year, 5, 9), booked(year, 5, 11);
    serverSql(QStringLiteral(
                  "insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_biz_all_azonosito, "
                  "k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum, k_ugyi_id) values "
                  "('001.B97321', '001', 'N', 1, '11700000-97300021', '97321', '%1', 1)")
                  .arg(accountingtest::SqlDay(head)));
    serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, beki_tipus, "
                             "t_btorzs_jogcim_szoveg, fkv_osszeg) values ('001.B97321.1', '001.B97321', 'B', "
                             "'Befizetés', 100)"));
    serverSql(
        QStringLiteral("insert into talca_belsobiz_fej (t_befej_id, t_befej_telephely, t_befej_teljdat, "
                       "t_befej_bizszama, t_biz_all_azonosito, beki_tipus, k_ugyi_id) values ('001.L97321', "
                       "'001', '%1', 'BB-97321', 'N', 'K', 1)")
            .arg(accountingtest::SqlDay(head)));
    serverSql(QStringLiteral("insert into talca_belsobiz_torzs (t_betorz_id, t_befej_id, t_betorzs_jogcim, "
                             "fkv_osszeg) values ('001.L97321.1', '001.L97321', 'Anyag', 100)"));
    serverSql(QStringLiteral(
                  "insert into talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, t_egyebfej_kulsoid, "
                  "t_egyebfej_bizszama, t_egyebfej_datum, t_biz_all_azonosito, type) values ('001.E97321', "
                  "'001', 'E97321', 'EGY-97321', '%1', 'N', 'V')")
                  .arg(accountingtest::SqlDay(head)));
    serverSql(QStringLiteral("insert into talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, t_etorzs_jogcim, "
                             "t_etorzs_osszeg, fkv_osszeg, knyv_datum, iso_code, rate, curr_value) values "
                             "('001.E97321.1', '001.E97321', 'Egyéb', 100, 100, '%1', 'EUR', 350, 7)")
                  .arg(accountingtest::SqlDay(booked)));
    const QString row = QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, dim1_kont_fkv_szam, "
        "dim2_kont_datum, bizonylattipus, k_ugyi_id_kontirozo, iso_code, rate, curr_value, %1) values (%2, "
        "'T', 100, "
        "'N', 3, '311', '%3', '%4', 12, 'EUR', 350, 7, %5)");
    serverSql(row.arg(QStringLiteral("t_bankfej_id, t_btorzs_id"), QStringLiteral("9732101"),
                      accountingtest::SqlDay(posted), QStringLiteral("B"),
                      QStringLiteral("'001.B97321', '001.B97321.1'")));
    serverSql(row.arg(QStringLiteral("t_befej_id, t_betorz_id"), QStringLiteral("9732102"),
                      accountingtest::SqlDay(posted), QStringLiteral("L"),
                      QStringLiteral("'001.L97321', '001.L97321.1'")));
    // The received item is posted on one side only: a new row is still wanted.
    serverSql(row.arg(QStringLiteral("t_egyebfej_id, t_etorzs_id"), QStringLiteral("9732103"),
                      accountingtest::SqlDay(posted), QStringLiteral("E"),
                      QStringLiteral("'001.E97321', '001.E97321.1'")));
    const QString admin =
        serverValue(QStringLiteral("select k_ugyi_nev from k_ugyintezok where k_ugyi_id = 1"));
    const QString accountant =
        serverValue(QStringLiteral("select k_ugyi_nev from k_ugyintezok where k_ugyi_id = 12"));
    const struct
    {
        const char *kind, *key;
        bool newRow;
        QDate date;
        QString poster;
        double currencyAmount;
    } cases[] = {{"B", "001.B97321", false, head, admin, 7},
                 {"L", "001.L97321", false, posted, accountant, 0},
                 {"E", "001.E97321", true, booked, QString(), 0}};
    for (const auto &c : cases) {
        TPostingWindowRequest r;
        r.kind = QString::fromLatin1(c.kind);
        r.key = QString::fromLatin1(c.key);
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            const TfrmKontirozas::TPage *p = w->Page(r.kind);
            bool opened = false;
            qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
                opened = true;
                EXPECT_EQ(e->EBIZONYLAT_DATUM->text(), c.date.toString(QStringLiteral("yyyy.MM.dd.")))
                    << c.kind;
                if (!c.newRow) {
                    EXPECT_EQ(e->eKontirozo->text(), c.poster) << c.kind;
                    EXPECT_DOUBLE_EQ(e->e_rate->Value(), 350) << c.kind;
                }
                EXPECT_DOUBLE_EQ(e->meOsszegCurr->Value(), c.currencyAmount) << c.kind;
                e->reject();
            });
            QTest::mouseClick(c.newRow ? p->newItem : p->modify, Qt::LeftButton);
            EXPECT_TRUE(opened) << c.kind << dialogs.messages().join(u'|').toStdString();
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r)) << c.kind;
        EXPECT_TRUE(window.answered()) << c.kind;
    }
}

TEST_F(PostingWindow, DeleteInTheBankTrayTakesTheItemOffTheTrayAfterAsking)
{
    const QString d = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 5, 6));
    serverSql(QStringLiteral("insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_biz_all_azonosito, "
                             "k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum) values "
                             "('001.B97311', '001', 'N', 1, '11700000-97310000', '98', '%1')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, beki_tipus, "
                             "t_btorzs_jogcim_szoveg, fkv_osszeg) values "
                             "('001.B97311.1', '001.B97311', 'B', 'Befizetés', 100), "
                             "('001.B97311.2', '001.B97311', 'B', 'Befizetés', 200)"));
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
                             "dim2_kont_datum, bizonylattipus, t_bankfej_id, t_btorzs_id) values "
                             "(9731101, 'T', 100, 'N', '384', '%1', 'B', '001.B97311', '001.B97311.1'), "
                             "(9731102, 'T', 200, 'K', '384', '%1', 'B', '001.B97311', '001.B97311.2')")
                  .arg(d));
    TPostingWindowRequest r;
    r.kind = QStringLiteral("B");
    r.key = QStringLiteral("001.B97311");
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        QListWidget *list = w->Page(QStringLiteral("B"))->items;
        ASSERT_EQ(list->count(), 2);
        list->setCurrentRow(0);
        // No keeps the item.
        dialogs.answerNext(mrNo);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->count(), 2);
        dialogs.answerNext(mrYes);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->count(), 1);
        // An item with booked lines stays: the server refuses.
        dialogs.clear();
        list->setCurrentRow(0);
        dialogs.answerNext(mrYes);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(dialogs.messages().size(), 2);
        w->reject();
    });
    EXPECT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(rows(QStringLiteral("talca_bank_torzs where t_btorzs_id = '001.B97311.1'")), 0);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9731101")), 0);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9731102")), 1);
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("DELETE_TALCA_BIZONYLAT"));
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls[0].value(QStringLiteral("pTYPE")).toString(), QStringLiteral("b"));
    EXPECT_EQ(calls[0].value(QStringLiteral("pfej")).toString(), QStringLiteral("F"));
    // The invoice tray deletes nothing.
    open(false, [&](TfrmKontirozas *w) {
        items(w)->setCurrentRow(0);
        dialogs.answerNext(mrYes);
        QTest::keyClick(items(w), Qt::Key_Delete);
        EXPECT_EQ(items(w)->count(), 3);
    });
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("DELETE_TALCA_BIZONYLAT")).isEmpty());
}

namespace {
// The program's warnings while one is alive, such as those of a statement built with more
// values than it has places for.
QStringList *g_warnings = nullptr;
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (g_warnings && type == QtWarningMsg)
        *g_warnings << text;
}
struct WarningsCaught
{
    QStringList texts;
    QtMessageHandler previous = nullptr;
    WarningsCaught()
    {
        g_warnings = &texts;
        previous = qInstallMessageHandler(keepWarning);
    }
    ~WarningsCaught()
    {
        qInstallMessageHandler(previous);
        g_warnings = nullptr;
    }
};
} // namespace

// A tray page reads its items with a statement whose every value has its place: loading it,
// from the tray and from the books, warns of nothing.
TEST_F(PostingWindow, LoadingATrayPageBuildsItsStatementsWhole)
{
    for (const bool temporary : {true, false}) {
        WarningsCaught caught;
        open(temporary, [&](TfrmKontirozas *w) { EXPECT_EQ(items(w)->count(), 3) << temporary; });
        EXPECT_TRUE(caught.texts.filter(QStringLiteral("QString::arg")).isEmpty())
            << caught.texts.join(u'|').toStdString();
    }
}

// Ctrl+J lists the titles of the document's kind and direction (the invoice head's in/out
// type) and writes the chosen one; a second press on the same page reads no list again.
TEST_F(PostingWindow, CtrlJGivesTheTrayItemTheChosenTitle)
{
    serverSql(QStringLiteral(
        "insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, beki_tipus, status) "
        "values ('9662K1', 'Teszt kimenő', 'S', 'K', 'E'), ('9662B1', 'Teszt bejövő', 'S', 'B', "
        "'E')"));
    const auto forget = qScopeGuard(
        [&] { serverSql(QStringLiteral("delete from k_jogcimek where k_jogc_id in ('9662K1', '9662B1')")); });
    QString given, answer = QStringLiteral("9662K1");
    QStringList listed;
    TZRpcClientDBQuery *list = nullptr;
    int asked = 0;
    TSlotOverride chooser(
        TAccountingServices::ChooseListedTitleSlot(),
        [&](QWidget *, QString &id, QString &, TZRpcClientDBQuery *titles, TDataSource *source) {
            ++asked;
            given = id;
            list = titles;
            listed.clear();
            EXPECT_EQ(source->DataSet(), titles);
            for (titles->First(); !titles->Eof(); titles->Next())
                listed << titles->FieldByName(QStringLiteral("K_JOGC_ID"))->AsString();
            if (answer.isEmpty())
                return false;
            id = answer;
            return true;
        });
    open(true, [&](TfrmKontirozas *w) {
        items(w)->setCurrentRow(0);
        takeSent();
        QTest::keyClick(items(w), Qt::Key_J, Qt::ControlModifier);
        ASSERT_EQ(asked, 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(given, QStringLiteral("914001"));
        EXPECT_TRUE(listed.contains(QStringLiteral("9662K1"))) << listed.join(u',').toStdString();
        EXPECT_FALSE(listed.contains(QStringLiteral("9662B1"))) << listed.join(u',').toStdString();
        const QList<Sent> sent = takeSent();
        const QList<QJsonObject> calls = procedureCalls(sent, QStringLiteral("TMP_UPDATE_BIZONYLAT_JOGCIM"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].value(QStringLiteral("pbiz_id")).toString(), QStringLiteral("001.S97301.1"));
        EXPECT_EQ(calls[0].value(QStringLiteral("pk_jogc_id")).toString(), QStringLiteral("9662K1"));
        EXPECT_EQ(items(w)->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("001.S97301.1"));
        // Nothing chosen: nothing written, and the same list, not read again.
        TZRpcClientDBQuery *first = list;
        answer.clear();
        QTest::keyClick(items(w), Qt::Key_J, Qt::ControlModifier);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(list, first);
        const QList<Sent> again = takeSent();
        EXPECT_TRUE(procedureCalls(again, QStringLiteral("TMP_UPDATE_BIZONYLAT_JOGCIM")).isEmpty());
        for (const Sent &s : again)
            EXPECT_FALSE(QJsonDocument(s.params).toJson().contains("k_jogcimek")) << s.method.toStdString();
    });
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select k_jogc_id from tmp_talca_szamla_torzs where t_sztorzs_id = '001.S97301.1'")),
              QStringLiteral("9662K1"));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select k_jogc_id from talca_szamla_torzs where t_sztorzs_id = '001.S97301.1'")),
              QStringLiteral("914001"));
}

// Ctrl+J on a document of a closed period says the period is closed before the title is
// written; the server decides what it takes.
TEST_F(PostingWindow, CtrlJInAClosedPeriodSaysSoBeforeWritingTheTitle)
{
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6")
                  .arg(accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 2))));
    km()->KMLoadCloseDates();
    TSlotOverride chooser(TAccountingServices::ChooseListedTitleSlot(),
                          [&](QWidget *, QString &id, QString &, TZRpcClientDBQuery *, TDataSource *) {
                              id = QStringLiteral("913001");
                              return true;
                          });
    open(false, [&](TfrmKontirozas *w) {
        items(w)->setCurrentRow(0);
        dialogs.clear();
        takeSent();
        QTest::keyClick(items(w), Qt::Key_J, Qt::ControlModifier);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().at(0),
                  QStringLiteral("A dátum a könyvelési év zárása előtti, itt már nem könyvelhet!"));
        EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("UPDATE_BIZONYLAT_JOGCIM")).size(), 1);
    });
}

// A received miscellaneous document's items take titles of their own kind (a "G" item's
// key gives the G titles, a "K" item's the E titles): Ctrl+J on a K item after a G item of
// the same document reads the list again instead of offering the G titles.
TEST_F(PostingWindow, CtrlJOnAMiscellaneousDocumentListsTheTitlesOfEachItemsKind)
{
    const QString d = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 2));
    serverSql(QStringLiteral(
        "insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, beki_tipus, status) "
        "values ('9741G1', 'Teszt G', 'G', 'K', 'E'), ('9741E1', 'Teszt E', 'E', 'K', 'E')"));
    serverSql(
        QStringLiteral("insert into talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, "
                       "t_egyebfej_kulsoid, t_egyebfej_bizszama, t_egyebfej_datum, t_biz_all_azonosito, "
                       "type) values ('001.E97401', '001', 'E97401', 'EGY-97401', '%1', 'N', 'V')")
            .arg(d));
    serverSql(
        QStringLiteral("insert into talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, beki_tipus, knyvcim_id, "
                       "t_etorzs_megnevezes, fkv_osszeg, knyv_datum) values "
                       "('001.G97401.1', '001.E97401', 'K', 1, 'Első', 100, '%1'), "
                       "('001.K97401.2', '001.E97401', 'K', 1, 'Második', 200, '%1')")
            .arg(d));
    const auto forget = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from talca_egyeb_torzs where t_egyebfej_id = '001.E97401'"));
        serverSql(QStringLiteral("delete from talca_egyeb_fej where t_egyebfej_id = '001.E97401'"));
        serverSql(QStringLiteral("delete from k_jogcimek where k_jogc_id in ('9741G1', '9741E1')"));
    });
    QStringList listed;
    TSlotOverride chooser(TAccountingServices::ChooseListedTitleSlot(),
                          [&](QWidget *, QString &, QString &, TZRpcClientDBQuery *titles, TDataSource *) {
                              listed.clear();
                              for (titles->First(); !titles->Eof(); titles->Next())
                                  listed << titles->FieldByName(QStringLiteral("K_JOGC_ID"))->AsString();
                              return false;
                          });
    TPostingWindowRequest r;
    r.kind = QStringLiteral("E");
    r.key = QStringLiteral("001.E97401");
    bool shown = false;
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        shown = true;
        QListWidget *list = w->Page(QStringLiteral("E"))->items;
        ASSERT_EQ(list->count(), 2);
        struct Case
        {
            const char *item, *offered, *other;
        };
        // G, then K, then G again: each press lists its item's kind only.
        for (const Case &c :
             {Case{"001.G97401.1", "9741G1", "9741E1"}, Case{"001.K97401.2", "9741E1", "9741G1"},
              Case{"001.G97401.1", "9741G1", "9741E1"}}) {
            SCOPED_TRACE(c.item);
            int row = -1;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toString() == QLatin1String(c.item))
                    row = i;
            ASSERT_GE(row, 0);
            list->setCurrentRow(row);
            listed.clear();
            QTest::keyClick(list, Qt::Key_J, Qt::ControlModifier);
            EXPECT_TRUE(listed.contains(QLatin1String(c.offered))) << listed.join(u',').toStdString();
            EXPECT_FALSE(listed.contains(QLatin1String(c.other))) << listed.join(u',').toStdString();
        }
        w->reject();
    });
    EXPECT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_TRUE(shown);
}

TEST_F(PostingWindow, APostingDateOnThePeriodCloseDayStopsBookingAndDeletion)
{
    serverSql(QStringLiteral("update fkv_forgalom set dim10_k_afakod_id = 1 where kont_id in (9730001, 9730002)"));
    const QDate day(KMGlobals().workingYear, 3, 2);
    struct Case
    {
        int daysBefore;
        bool sent;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6")
                      .arg(accountingtest::SqlDay(day.addDays(-c.daysBefore))));
        km()->KMLoadCloseDates();
        dialogs.clear();
        open(false, [&](TfrmKontirozas *w) {
            takeSent();
            QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
            EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("CHK_AND_KONTIR")).size(), c.sent ? 1 : 0)
                << c.daysBefore;
            if (!c.sent) {
                EXPECT_FALSE(dialogs.messages().isEmpty());
                choosePosting(w, 9730001);
                dialogs.answerNext(mrYes);
                w->bbtnTorles_Click();
                EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730001")), 1);
            }
        });
    }
}

// A document dated in a closed period says so once, when it is booked or a row deleted:
// opening its rows to look at them asks nothing.
TEST_F(PostingWindow, ARowOfADocumentInAClosedPeriodOpensWithoutTheClosingMessage)
{
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6")
                  .arg(accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 2))));
    km()->KMLoadCloseDates();
    open(false, [&](TfrmKontirozas *w) {
        dialogs.clear();
        choosePosting(w, 9730001);
        bool opened = false;
        qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
            opened = true;
            e->reject();
        });
        QTest::mouseClick(w->Page(QStringLiteral("S"))->modify, Qt::LeftButton);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // Deleting the row still says why it cannot be done.
        dialogs.answerNext(mrYes);
        w->bbtnTorles_Click();
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730001")), 1);
    });
}

TEST_F(PostingWindow, SettlementLinksAreGroupedColouredSummedAndSettled)
{
    serverSql(QStringLiteral(
        "insert into talca_kapcsolo (t_kapcs_id, t_kapcs_telephely, t_kapcs_biz1_type, t_kapcs_biz1_kulsoid, "
        "t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, t_kapcs_osszeg, status) values "
        "(973001, '001', 'B', 'B97301.1', 'S', 'S97301', 100, '4'), "
        "(973002, '001', 'S', 'S97301', 'P', 'P97301.1', 50, 'Y'), "
        "(973003, '001', 'B', 'B97302.1', 'S', 'S97301', 30, 'X'), "
        "(973004, '001', 'B', 'B97303.1', 'S', 'S97301', 20, '0'), "
        "(973005, '001', 'S', 'S97301', 'S', 'S97301', 10, '0'), "
        "(973006, '002', 'B', 'B97301.1', 'S', 'S97301', 5, '0')"));
    open(false, [&](TfrmKontirozas *w) {
        w->cb_kiegy->setChecked(true);
        QTreeWidget *tree = w->DBG_kapcsolok;
        // The box the links stand in.
        EXPECT_EQ(tree->parentWidget()->height(), 127);
        // Three groups and the total; the link of one document with itself and the other
        // site's link never show.
        ASSERT_EQ(tree->topLevelItemCount(), 4);
        QMap<QString, QTreeWidgetItem *> groups;
        for (int i = 0; i < 3; ++i)
            groups.insert(tree->topLevelItem(i)->text(0), tree->topLevelItem(i));
        QTreeWidgetItem *failed = groups.value(QStringLiteral("Hibás kapcsolatok"));
        QTreeWidgetItem *open = groups.value(QStringLiteral("Feldolgozatlan kapcsolatok"));
        QTreeWidgetItem *done = groups.value(QStringLiteral("Kiegyenlített kapcsolatok"));
        ASSERT_TRUE(failed && open && done);
        EXPECT_EQ(failed->childCount(), 1);
        EXPECT_EQ(failed->child(0)->background(0).color(), QColor(255, 80, 80));
        EXPECT_EQ(open->childCount(), 2);
        EXPECT_EQ(open->child(0)->background(0).color(), QColor(255, 225, 225));
        EXPECT_EQ(open->text(5), QStringLiteral("50"));
        EXPECT_EQ(done->child(0)->background(0).style(), Qt::NoBrush);
        EXPECT_EQ(tree->topLevelItem(3)->text(5), QStringLiteral("200"));
        EXPECT_TRUE(failed->child(0)->text(2).contains(QStringLiteral("SZ-T/97301")));
        QTest::mouseClick(w->Page(QStringLiteral("S"))->settle, Qt::LeftButton);
        EXPECT_EQ(rows(QStringLiteral("talca_kapcsolo where t_kapcs_id between 973001 and 973006 and status = 'Y'")),
                  2);
        EXPECT_EQ(tree->topLevelItemCount(), 4);
        w->cb_kiegy->setChecked(false);
        EXPECT_FALSE(tree->isVisible());
    });
}

TEST_F(PostingWindow, TheVatSummarySumsTheRowsOfBothStores)
{
    const QString d = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 2));
    for (const char *prefix : {"", "tmp_"})
        serverSql(QStringLiteral(
                      "insert into %1vat_list_rec_item (id, kont_id, k_afakod_id, afa_tip, afa_irany, "
                      "biz_szam, adoszam, eu_adosz, k_date, netto, vat) values (%2, %3, 1, 'Fizetendő ÁFA', "
                      "2, 'SZ-T/97301', '11111111-2-41', 'HU11111111', '%4', %5, %6)")
                      .arg(QString::fromLatin1(prefix), QString::number(*prefix ? 973102 : 973101),
                           QString::number(*prefix ? 9730003 : 9730001), d,
                           QString::number(*prefix ? 400 : 800), QString::number(*prefix ? 100 : 200)));
    for (const char *prefix : {"", "tmp_"})
        serverSql(
            QStringLiteral("update %1talca_szamla_fej set t_szlafej_iktatdat = '%2' where t_szlafej_id = "
                           "'001.S97301'")
                .arg(QString::fromLatin1(prefix),
                     accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 5))));
    open(false, [&](TfrmKontirozas *w) {
        w->cb_vat->setChecked(true);
        ASSERT_EQ(w->DBG_afa->topLevelItemCount(), 1);
        const QLocale hu(QLocale::Hungarian);
        // Beside the tax number the EU tax number, beside the VAT date the invoice's own date
        // (its filing date on a row of this direction), then the sums.
        const QTreeWidgetItem *row = w->DBG_afa->topLevelItem(0);
        EXPECT_EQ(row->text(6), QStringLiteral("HU11111111"));
        EXPECT_EQ(row->text(8), QDate(KMGlobals().workingYear, 3, 5).toString(QStringLiteral("yyyy.MM.dd.")));
        EXPECT_EQ(row->text(9), hu.toString(1200.0, 'f', 2));
        EXPECT_EQ(row->text(10), hu.toString(300.0, 'f', 2));
        // Each panel stands in a box that names it.
        auto *vatBox = qobject_cast<QGroupBox *>(w->DBG_afa->parentWidget());
        auto *linkBox = qobject_cast<QGroupBox *>(w->DBG_kapcsolok->parentWidget());
        ASSERT_TRUE(vatBox && linkBox);
        EXPECT_EQ(vatBox->title(), QStringLiteral("VAT summary"));
        EXPECT_EQ(linkBox->title(), QStringLiteral("Aktuális bizonylat kiegyenlítési információi"));
        w->cb_kiegy->setChecked(true);
        EXPECT_EQ(vatBox->height() + linkBox->height(), 254);
        w->cb_kiegy->setChecked(false);
        EXPECT_EQ(vatBox->height() + (linkBox->isVisible() ? linkBox->height() : 0), 127);
        w->cb_vat->setChecked(false);
    });
}

// The VAT summary follows the invoice's rows: a deleted row's VAT leaves it at once.
TEST_F(PostingWindow, TheVatSummaryFollowsADeletedRow)
{
    serverSql(QStringLiteral(
                  "insert into vat_list_rec_item (id, kont_id, k_afakod_id, afa_tip, afa_irany, biz_szam, "
                  "k_date, netto, vat) values (973111, 9730001, 1, 'Fizetendő ÁFA', 2, 'SZ-T/97301', '%1', "
                  "800, 200)")
                  .arg(accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 2))));
    open(false, [&](TfrmKontirozas *w) {
        w->cb_vat->setChecked(true);
        ASSERT_EQ(w->DBG_afa->topLevelItemCount(), 1);
        choosePosting(w, 9730001);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->Page(QStringLiteral("S"))->remove, Qt::LeftButton);
        ASSERT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9730001")), 0);
        EXPECT_EQ(w->DBG_afa->topLevelItemCount(), 0);
        w->cb_vat->setChecked(false);
    });
}

TEST_F(PostingWindow, TheAggregatedItemsSumTheRowsBySideAndAccountAndFollowTheDocument)
{
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, t_szlafej_id, t_sztorzs_id) select "
                             "9730005, 'T', 500, 'N', 3, '311', dim2_kont_datum, 'S', t_szlafej_id, '001.S97301.2' "
                             "from fkv_forgalom where kont_id = 9730001"));
    open(false, [&](TfrmKontirozas *w) {
        w->cb_ossz->setChecked(true);
        TfrmDispSzlakont *d = AggregatedPostingItems();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->eNumber->text(), QStringLiteral("SZ-T/97301"));
        EXPECT_EQ(d->eKind->text(), QStringLiteral("Számla"));
        // Debit 311: 1000 + 500; credit 311: 200.
        ASSERT_EQ(d->rdbgridossz->model()->rowCount(), 2);
        EXPECT_EQ(d->rdbgridossz->CellText(0, 0), QStringLiteral("311"));
        EXPECT_EQ(d->CorbaQuery1->FieldByName(QStringLiteral("T_OSSZEG")) ? 1 : 0, 1);
        d->CorbaQuery1->First();
        EXPECT_DOUBLE_EQ(d->CorbaQuery1->FieldByName(QStringLiteral("T_OSSZEG"))->Value().toDouble(), 1500);
        // Under the lines the sums of both sides.
        const QLocale hu(QLocale::Hungarian);
        ASSERT_NE(d->footer, nullptr);
        EXPECT_TRUE(d->footer->text().contains(hu.toString(1500.0, 'f', 2)))
            << d->footer->text().toStdString();
        EXPECT_TRUE(d->footer->text().contains(hu.toString(200.0, 'f', 2)))
            << d->footer->text().toStdString();
        // Enter walks the window's controls, Shift+Enter back.
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->eKind->setFocus();
        QTest::keyClick(d->eKind, Qt::Key_Return);
        EXPECT_TRUE(d->eNumber->hasFocus());
        QTest::keyClick(d->eNumber, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(d->eKind->hasFocus());
        // A deleted row leaves the sums at once.
        choosePosting(w, 9730005);
        dialogs.answerNext(mrYes);
        w->bbtnTorles_Click();
        d->CorbaQuery1->First();
        EXPECT_DOUBLE_EQ(d->CorbaQuery1->FieldByName(QStringLiteral("T_OSSZEG"))->Value().toDouble(), 1000);
        EXPECT_TRUE(d->footer->text().contains(hu.toString(1000.0, 'f', 2)))
            << d->footer->text().toStdString();
        // Its close box clears the posting window's box and the window goes.
        d->close();
        EXPECT_FALSE(w->cb_ossz->isChecked());
        EXPECT_EQ(AggregatedPostingItems(), nullptr);
    });
}

TEST_F(PostingWindow, TheSettlementAndVatBoxesAreKeptInTheProfileAcrossSessions)
{
    open(false, [&](TfrmKontirozas *w) {
        EXPECT_FALSE(w->cb_vat->isChecked());
        w->cb_vat->setChecked(true);
    });
    // A new session reads them from the profile.
    ForgetPostingWindowSessionState();
    open(false, [&](TfrmKontirozas *w) {
        EXPECT_TRUE(w->cb_vat->isChecked());
        EXPECT_FALSE(w->cb_kiegy->isChecked());
        w->cb_vat->setChecked(false);
    });
    ForgetPostingWindowSessionState();
    open(false, [&](TfrmKontirozas *w) { EXPECT_FALSE(w->cb_vat->isChecked()); });
}

TEST_F(PostingWindow, TheLaunchersOpenerShowsTheDocumentOfEitherStore)
{
    for (const char *store : {"", "tmp"}) {
        QString head;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            head = w->Page(QStringLiteral("S"))->head->text();
            w->reject();
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowPosting"),
                                         {QStringLiteral("S"), QStringLiteral("001.S97301"), QString::fromLatin1(store)},
                                         QStringLiteral("accounting")));
        EXPECT_TRUE(head.contains(*store ? QStringLiteral("SZ-TMP/97301") : QStringLiteral("SZ-T/97301"))) << store;
    }
}

TEST_F(PostingWindow, TheDimensionBoxShowsTheDisplayAndItsCloseBoxClearsIt)
{
    open(false, [&](TfrmKontirozas *w) {
        w->cbDimDisp->setChecked(true);
        EXPECT_TRUE(w->ChkSzamlaDimDisp());
        QWidget *display = nullptr;
        QIRO_WAIT_TRUE((display = qApp->findChild<QWidget *>(QStringLiteral("FrmDispBizdat"))) ||
                           [&] {
                               for (QWidget *t : QApplication::topLevelWidgets())
                                   if (t->inherits("TFrmDispBizdat") && t->isVisible())
                                       return (display = t) != nullptr;
                               return false;
                           }(),
                       3000);
        ASSERT_NE(display, nullptr);
        display->close();
        QIRO_WAIT_TRUE(!w->cbDimDisp->isChecked(), 3000);
        EXPECT_FALSE(w->ChkSzamlaDimDisp());
    });
}

TEST(BookingResults, WordTheirCodes)
{
    EXPECT_TRUE(BookingResultText(0, QStringLiteral("311")).isEmpty());
    EXPECT_EQ(BookingResultText(3, QStringLiteral("311")), PostingCheckText(3) + QStringLiteral(" 311"));
    EXPECT_TRUE(BookingResultText(102, QStringLiteral("914")).startsWith(PostingCheckText(102) + QStringLiteral(",  ")));
    EXPECT_TRUE(BookingResultText(102, QStringLiteral("914")).endsWith(QStringLiteral(" 914")));
    EXPECT_TRUE(BookingResultText(1000, QString()).contains(QStringLiteral("nem lett lekönyvelve")));
    EXPECT_EQ(BookingResultText(77, QString()), QStringLiteral("77"));
}

TEST(TrayPanelColours, FollowThePostingState)
{
    struct Case
    {
        char kind;
        int count;
        double amount, posted;
        const char *found, *wanted;
        bool bookable, selected;
        TTrayPanelColour expected;
    };
    const Case cases[] = {
        {'S', 2, 100, 100.99, "VT", "VT", true, false, TTrayPanelColour::Face},
        {'S', 2, 100, 101.01, "VT", "VT", true, false, TTrayPanelColour::Red},
        {'S', 0, 100, 100, "VT", "VT", true, false, TTrayPanelColour::Red},
        {'S', 2, 100, 101.01, "VT", "VT", true, true, TTrayPanelColour::Violet},
        {'S', 1, 100, 100, "NO", "VT", true, false, TTrayPanelColour::LightRed},
        {'P', 1, 100, 100, "NO", "VT", true, false, TTrayPanelColour::Face},
        {'S', 1, 100, 100, "VT", "VT", true, true, TTrayPanelColour::Selected},
        {'L', 0, 100, 0, "N", "N", false, false, TTrayPanelColour::Face},
        {'L', 1, 100, 50, "N", "N", true, false, TTrayPanelColour::Red},
        {'B', 1, 100, 200, "VT", "VT", true, false, TTrayPanelColour::Red},
        {'B', 2, 100, 200, "VT", "VT", true, false, TTrayPanelColour::Face},
        {'B', 2, 100, 100, "VT", "VT", true, false, TTrayPanelColour::Red},
    };
    for (const Case &c : cases) {
        TTrayPanelState s;
        s.kind = QLatin1Char(c.kind);
        s.postingCount = c.count;
        s.itemAmount = c.amount;
        s.postedSum = c.posted;
        s.foundSide = QString::fromLatin1(c.found);
        s.wantedSide = QString::fromLatin1(c.wanted);
        s.bookable = c.bookable;
        s.selected = c.selected;
        EXPECT_EQ(int(TrayPanelColour(s)), int(c.expected)) << c.kind << " " << c.count << " " << c.posted;
    }
}

} // namespace

namespace {

// Ctrl+U on the tray item list, or the page's "&Elő könyv." button: the server proposes the
// current item's lines as the pre-posting batch does (the customer's gross on 311, the net
// on the title's account, the VAT on 467), in the store the window works on, replacing the
// item's unbooked lines.
TEST_F(PostingWindow, PrePostingProposesTheCurrentItemsRowInItsStore)
{
    struct Case
    {
        bool temporary, byButton;
        const char *table;
        // The rows shown before and after: the temporary tray's received document comes
        // proposed already, and the item's proposal replaces its lines.
        int rowsBefore, rowsAfter;
        int row, gross, net;
    };
    for (const Case c : {Case{false, false, "fkv_forgalom", 2, 5, 1, 500, 400},
                         Case{true, true, "tmp_fkv_forgalom", 9, 9, 2, 200, 160}}) {
        const int proposedBefore =
            rows(QStringLiteral("%1 where t_sztorzs_id = '001.S97301.3' and kont_status = 'N'").arg(QLatin1String(c.table)));
        const TPostingWindowRequest r = open(c.temporary, [&](TfrmKontirozas *w) {
            const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
            ASSERT_EQ(p->postings->model()->rowCount(), c.rowsBefore);
            p->items->setCurrentRow(c.row);
            takeSent();
            if (c.byButton) {
                ASSERT_TRUE(p->prePost->isEnabled());
                QTest::mouseClick(p->prePost, Qt::LeftButton);
            } else {
                p->items->setFocus();
                QTest::keyClick(p->items, Qt::Key_U, Qt::ControlModifier);
            }
            const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("ELOKONTIROZ_EGYBIZ"));
            ASSERT_EQ(calls.size(), 1);
            EXPECT_EQ(calls[0].value(QStringLiteral("pfej_ID")).toString(), QStringLiteral("001.S97301"));
            EXPECT_EQ(calls[0].value(QStringLiteral("pbiz_id")).toString(),
                      QStringLiteral("001.S97301.%1").arg(c.row + 1));
            EXPECT_EQ(calls[0].value(QStringLiteral("ptype")).toString(), QStringLiteral("S"));
            EXPECT_EQ(calls[0].value(QStringLiteral("ptmp")).toString(),
                      c.temporary ? QStringLiteral("Y") : QStringLiteral("N"));
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(p->postings->model()->rowCount(), c.rowsAfter);
        });
        EXPECT_TRUE(r.changed);
        const QString item = QStringLiteral("001.S97301.%1").arg(c.row + 1);
        const QString lines = serverValue(
            QStringLiteral("select group_concat(dim1_kont_fkv_szam || kont_t_k || kont_osszeg || case when "
                           "dim1_kont_fkv_szam = '467' then '' else ':' || coalesce(dim12_k_jogc_id, '') end, ' ') from (select * from %1 where t_szlafej_id = "
                           "'001.S97301' and t_sztorzs_id = '%2' and kont_status = 'N' and kont_id >= 100000 order "
                           "by kont_t_k desc, dim1_kont_fkv_szam)")
                .arg(QLatin1String(c.table), item));
        // The customer's line carries the outgoing invoices' fixed title, the revenue the item's.
        EXPECT_EQ(lines, QStringLiteral("311T%1:%2 467K%3 913K%4:913001")
                             .arg(c.gross)
                             .arg(serverValue(QStringLiteral("select k_jogc_id from fix_jogcimek where kod = 'SV'")))
                             .arg(c.gross - c.net)
                             .arg(c.net))
            << c.table;
        // Only the item's unbooked lines are replaced.
        EXPECT_EQ(rows(QStringLiteral("%1 where t_sztorzs_id = '%2' and kont_status = 'N'").arg(QLatin1String(c.table), item)),
                  3);
        EXPECT_EQ(proposedBefore, 0);
    }
}

TEST_F(PostingWindow, PrePostingRefusesAnItemWithABookedRowOnThreeLines)
{
    open(false, [&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
        p->items->setCurrentRow(2); // item 3 holds the booked row 9730002
        takeSent();
        QTest::keyClick(p->items, Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("ELOKONTIROZ_EGYBIZ")).size(), 1);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().at(0).count(u'\n'), 2);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("könyvelt kontírsora")));
        EXPECT_EQ(p->postings->model()->rowCount(), 2);
    });
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where t_sztorzs_id = '001.S97301.3'")), 1);
}

TEST_F(PostingWindow, PrePostingABankStatementAsksForAllItsHeads)
{
    const QString d = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 5, 6));
    serverSql(QStringLiteral("insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_biz_all_azonosito, "
                             "k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum) values "
                             "('001.B97311', '001', 'N', 1, '11700000-97300011', '98', '%1')")
                  .arg(d));
    serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, beki_tipus, "
                             "t_btorzs_jogcim_szoveg, fkv_osszeg, k_jogc_id) values "
                             "('001.B97311.1', '001.B97311', 'KI', 'Szolgáltatás díja', 350, '521001')"));
    TPostingWindowRequest r;
    r.kind = QStringLiteral("B");
    r.key = QStringLiteral("001.B97311");
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        QListWidget *list = w->Page(QStringLiteral("B"))->items;
        list->setCurrentRow(0);
        takeSent();
        QTest::keyClick(list, Qt::Key_U, Qt::ControlModifier);
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("ELOKONTIROZ_EGYBIZ"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].value(QStringLiteral("pfej_ID")).toString(), QStringLiteral("*001.B97311"));
        // The cost against the bank's account, as the batch proposes a paid fee.
        EXPECT_EQ(w->Page(QStringLiteral("B"))->postings->model()->rowCount(), 2);
        w->reject();
        if (w->isVisible()) {
            dialogs.answerNext(mrYes);
            w->reject();
        }
    });
    EXPECT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where t_btorzs_id = '001.B97311.1' and kont_t_k = 'T' and "
                                  "kont_osszeg = 350 and dim1_kont_fkv_szam = '52'")),
              1);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where t_btorzs_id = '001.B97311.1' and kont_t_k = 'K' and "
                                  "kont_osszeg = 350 and dim1_kont_fkv_szam = (select coalesce(max(k_bank_fkvszam), "
                                  "'384') from k_bank where k_bank_id = 1)")),
              1);
}

} // namespace

namespace {

TEST_F(PostingWindow, AnUnfinishedBookingShowsTheDimensionDisplayAgainAndReadsTheVatSummary)
{
    serverSql(QStringLiteral("update fkv_forgalom set dim10_k_afakod_id = 1 where kont_id in (9730001, 9730002)"));
    open(false, [&](TfrmKontirozas *w) {
        w->cb_vat->setChecked(true);
        w->cbDimDisp->setChecked(true);
        takeSent();
        QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).startsWith(PostingCheckText(2)));
        const QList<accountingtest::Sent> sent = takeSent();
        EXPECT_EQ(procedureCalls(sent, QStringLiteral("CHK_AND_KONTIR")).size(), 1);
        bool vatRead = false;
        for (const accountingtest::Sent &s : sent)
            vatRead = vatRead || QJsonDocument(s.params).toJson().contains("vat_list_rec_item");
        EXPECT_TRUE(vatRead);
        EXPECT_TRUE(w->cbDimDisp->isChecked());
        EXPECT_TRUE(w->ChkSzamlaDimDisp());
        w->cbDimDisp->setChecked(false);
    });
}

} // namespace

// A document dated into a closed ledger period can never be booked there: its pre-posting
// in the staging tray is refused with the close's words (on opening, where the received
// document is proposed, and on Ctrl+U), and neither that nor the booking tried after it
// leaves a line behind.
TEST_F(PostingWindow, PrePostingIntoAClosedPeriodStagesNothingAndTheRefusedBookingLeavesTheTrayAsItWas)
{
    const QDate day(KMGlobals().workingYear, 3, 2);
    const QString linesSql = QStringLiteral(
        "select coalesce(group_concat(x, ' '), '') from (select kont_id || kont_t_k || kont_osszeg || kont_status x "
        "from tmp_fkv_forgalom order by kont_id)");
    struct Case
    {
        int closeType;
        const char *told;
    };
    for (const Case c : {Case{6, "időszak zárása előtti"}, Case{7, "év zárása előtti"}}) {
        const int closeType = c.closeType;
        SCOPED_TRACE(closeType);
        const QString before = serverValue(linesSql);
        const QString keptClose =
            serverValue(QStringLiteral("select c_date from acc_close_date where type = %1").arg(closeType));
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = %2")
                      .arg(accountingtest::SqlDay(day))
                      .arg(closeType));
        km()->KMLoadCloseDates();
        dialogs.clear();
        // On opening the received invoice also says that its VAT date lies in the VAT period
        // the seed has closed.
        const auto toldOnce = [&](bool opening = false) {
            QStringList told = dialogs.messages();
            if (opening) {
                EXPECT_TRUE(told.value(0).contains(
                    GetLangText(9001886, QStringLiteral("Az ÁFA dátum lezárt ÁFA időszakba esik!"))))
                    << told.join(u'|').toStdString();
                told = told.mid(1);
            }
            EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
            EXPECT_TRUE(told.value(0).contains(QString::fromUtf8(c.told))) << told.join(u'|').toStdString();
            dialogs.clear();
        };
        open(true, [&](TfrmKontirozas *w) {
            // The received document is proposed as it opens: refused alike.
            toldOnce(true);
            EXPECT_EQ(serverValue(linesSql), before);
            const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
            p->items->setCurrentRow(0);
            p->items->setFocus();
            takeSent();
            QTest::keyClick(p->items, Qt::Key_U, Qt::ControlModifier);
            EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("ELOKONTIROZ_EGYBIZ")).size(), 1);
            toldOnce();
            EXPECT_EQ(serverValue(linesSql), before);
            QTest::mouseClick(p->book, Qt::LeftButton);
            EXPECT_EQ(serverValue(linesSql), before);
        });
        EXPECT_EQ(serverValue(linesSql), before);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '001.S97301' "
                                             "and kont_status = 'K'"))
                      .toInt(),
                  1);
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = %2").arg(keptClose).arg(closeType));
        km()->KMLoadCloseDates();
    }
}

namespace {

// A booking refused because its lines' VAT date lies in a declared VAT month tells the
// accountant the whole refusal — the close's day and the day given, so that he knows what to
// change on the lines — and books nothing; the proposed lines stay to be corrected.
TEST_F(PostingWindow, ABookingIntoAClosedVatMonthIsRefusedWithTheClosesDayAndBooksNothing)
{
    const QDate day(KMGlobals().workingYear, 3, 2);
    serverSql(QStringLiteral("update fkv_forgalom set kont_afadat = '%1', dim10_k_afakod_id = 1 where kont_id in "
                             "(9730001, 9730002)")
                  .arg(accountingtest::SqlDay(day)));
    // The proposed line balances the booked one, so the VAT month is the booking's only fault.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "kont_megjegyzes, fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, kont_afadat, "
                             "dim10_k_afakod_id, bizonylattipus, k_ugyi_id_kontirozo, t_szlafej_id, t_sztorzs_id) "
                             "select 9730004, 'K', kont_bizszam, kont_osszeg, 'N', kont_megjegyzes, fkv_id, '911', "
                             "dim2_kont_datum, kont_afadat, 1, 'S', 1, t_szlafej_id, t_sztorzs_id from fkv_forgalom "
                             "where kont_id = 9730001"));
    const QString keptClose = serverValue(QStringLiteral("select c_date from acc_close_date where type = 5"));
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 5").arg(accountingtest::SqlDay(day)));
    km()->KMLoadCloseDates();
    const QString booked = QStringLiteral("fkv_forgalom where t_szlafej_id = '001.S97301' and kont_status = 'K'");
    const int bookedBefore = rows(booked);
    open(false, [&](TfrmKontirozas *w) {
        dialogs.clear();
        QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
        const QString told = dialogs.messages().join(u'|');
        ASSERT_EQ(dialogs.messages().size(), 1) << told.toStdString();
        for (const QString &part : {QStringLiteral("ÁFA időszak"), QStringLiteral("Zárás dátuma: "),
                                    QStringLiteral("Megadott dátum: %1").arg(day.toString(QStringLiteral("yyyy.MM.dd")))})
            EXPECT_TRUE(told.contains(part)) << told.toStdString() << " lacks " << part.toStdString();
        // The refusal is the server's words, not an error report of the call.
        for (const char *report : {"ORA-", "Parameter Values", "EZClientDBError"})
            EXPECT_FALSE(told.contains(QLatin1String(report))) << told.toStdString();
    });
    EXPECT_EQ(rows(booked), bookedBefore);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id in (9730001, 9730004) and kont_status = 'N'")), 2);
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 5").arg(keptClose));
    km()->KMLoadCloseDates();
}

} // namespace

namespace {

// A line opened to be changed shows its own account, number and name, each time it opens:
// the editor is the session's one, so a line opened after another must not keep the first
// one's account (saving refuses an empty account, and would move the line to a stale one).
TEST_F(PostingWindow, ALineOpenedToBeChangedShowsItsOwnAccountEachTime)
{
    serverSql(QStringLiteral("update fkv_forgalom set fkv_id = 13, dim1_kont_fkv_szam = '467' where kont_id = 9730002"));
    QStringList shown;
    open(false, [&](TfrmKontirozas *w) {
        for (const int line : {9730001, 9730002, 9730001}) {
            choosePosting(w, line);
            qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
                shown << e->meFokonyvi_szam->text().trimmed() + u':' + QString::number(!e->EBXFKVSZAM->text().isEmpty());
                e->reject();
            });
            QTest::mouseClick(w->Page(QStringLiteral("S"))->modify, Qt::LeftButton);
            EXPECT_TRUE(editor.answered()) << line;
        }
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("311:1"), QStringLiteral("467:1"), QStringLiteral("311:1")}));
}

} // namespace

namespace {

// A document opened only to be looked at (from a query's "Lekérdezés") writes nothing: its
// writing buttons are greyed and neither a key nor a click books, settles or deletes.
TEST_F(PostingWindow, AViewOnlyWindowOffersNoWritingButtonAndBooksNothing)
{
    serverSql(QStringLiteral("update fkv_forgalom set kont_osszeg = 200 where kont_id = 9730001"));
    const QString lines = QStringLiteral(
        "select group_concat(kont_id || kont_status, ' ') from (select kont_id, kont_status from fkv_forgalom "
        "where t_szlafej_id = '001.S97301' order by kont_id)");
    const QString before = serverValue(lines);
    TPostingWindowRequest r;
    r.kind = QStringLiteral("S");
    r.key = QStringLiteral("001.S97301");
    r.readOnly = true;
    QStringList enabled;
    int writes = -1;
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
        for (QPushButton *b : {p->newItem, p->prePost, p->remove, p->reverse, p->book, p->settle}) {
            if (b && b->isEnabled())
                enabled << b->text();
        }
        choosePosting(w, 9730001);
        takeSent();
        for (QPushButton *b : {p->book, p->settle, p->remove})
            QMetaObject::invokeMethod(b, "clicked", Qt::DirectConnection, Q_ARG(bool, false));
        QTest::keyClick(p->postings, Qt::Key_K, Qt::ControlModifier);
        writes = 0;
        for (const accountingtest::Sent &s : takeSent()) {
            for (const char *call : {"CHK_AND_KONTIR", "KIEGY_ONE_MAINBIZ_FROM_TKAPCS", "DELETE_FKV"})
                writes += QJsonDocument(s.params).toJson().contains(call) ? 1 : 0;
        }
        w->reject();
    });
    EXPECT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(u'|').toStdString();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(serverValue(lines), before);
}

} // namespace

namespace {

// A window opened only to be looked at takes no writing key: its foot names none, and
// Delete on a booked line reverses nothing and asks nothing.
TEST_F(PostingWindow, AViewOnlyWindowsFootNamesNoWritingKeyAndItsDeleteKeyReversesNothing)
{
    bookTheCounterLine();
    // The texts as the Hungarian language file gives them.
    choosertest::LanguageFileScope hungarian(0);
    const QStringList writingKeys{QStringLiteral("Ins: új"), QStringLiteral("Del: törlés"),
                                  QStringLiteral("Stornózás<DEL>"), QStringLiteral("<CTRL+J>"),
                                  QStringLiteral("<CTRL+K>")};
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        TPostingWindowRequest r;
        r.kind = QStringLiteral("S");
        r.key = QStringLiteral("001.S97301");
        r.readOnly = readOnly;
        QString foot;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            auto *hints = w->findChild<QLabel *>(QStringLiteral("lblHints"));
            ASSERT_NE(hints, nullptr);
            foot = hints->text();
            if (readOnly) {
                TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
                grid->setFocus();
                choosePosting(w, 9730002);
                dialogs.answerNext(mrYes);
                QTest::keyClick(grid, Qt::Key_Delete);
            }
            w->reject();
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r));
        ASSERT_TRUE(window.answered());
        for (const QString &key : writingKeys)
            EXPECT_EQ(foot.contains(key), !readOnly) << key.toStdString() << ' ' << foot.toStdString();
        // Whatever the language file calls them ("Ins: új", "Del: törlés"): a look names none.
        EXPECT_EQ(foot.isEmpty(), readOnly) << foot.toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(hungarian.messages.isEmpty()) << hungarian.messages.join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kit_javit is not null or ki_javit is not null")), 0);
}

// A storno takes back what was booked together, never one line of it: the booked lines of
// the line's tray item where they balance, else every booked line of the document; a line
// whose booked set does not balance is not reversed, and the books stay as they were.
TEST_F(PostingWindow, AStornoReversesTheBalancedSetItsLineWasBookedWithAndNeverOneLine)
{
    // The first item booked on its own (311 T 1016 against 467 K 216 and 914 K 800); the
    // second item's 913 K 500 against a 311 T 500 booked on the third item; 9730002 (K 200,
    // booked alone on the third) is the fixture's own.
    const QString line = QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, dim1_kont_fkv_szam, "
        "dim2_kont_datum, bizonylattipus, t_szlafej_id, t_sztorzs_id) select %1, '%2', %3, 'K', 3, '%4', "
        "dim2_kont_datum, 'S', t_szlafej_id, '001.S97301.%5' from fkv_forgalom where kont_id = 9730002");
    serverSql(line.arg(9730011).arg(QStringLiteral("T")).arg(1016).arg(QStringLiteral("311")).arg(1));
    serverSql(line.arg(9730012).arg(QStringLiteral("K")).arg(216).arg(QStringLiteral("467")).arg(1));
    serverSql(line.arg(9730013).arg(QStringLiteral("K")).arg(800).arg(QStringLiteral("914")).arg(1));
    const QString reversing = QStringLiteral(
        "select coalesce(group_concat(x, ' '), '') from (select kit_javit || kont_t_k || cast(kont_osszeg as "
        "integer) x "
        "from fkv_forgalom where t_szlafej_id = '001.S97301' and kit_javit is not null order by kit_javit)");
    const QString balance = QStringLiteral("select cast(sum(t_osszeg) - sum(k_osszeg) as integer) from "
                                           "fkv_forgalom where t_szlafej_id = '001.S97301' "
                                           "and kont_status = 'K'");
    const int before = serverValue(balance).toInt();
    struct Case
    {
        int line;
        bool refused;
        const char *reversed;
    };
    const Case cases[] = {
        // The item's three lines balance: the three are reversed, the document's other
        // booked line stays.
        {9730012, false, "9730011K1016 9730012T216 9730013T800"},
        // Booked alone and unbalanced, and so is the rest of the document's booked lines.
        {9730002, true, "9730011K1016 9730012T216 9730013T800"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        dialogs.clear();
        open(false, [&](TfrmKontirozas *w) {
            TZDBGrid *grid = w->Page(QStringLiteral("S"))->postings;
            grid->setFocus();
            choosePosting(w, c.line);
            dialogs.answerNext(mrYes);
            QTest::keyClick(grid, Qt::Key_Delete);
            ASSERT_EQ(dialogs.messages().size(), c.refused ? 2 : 1)
                << dialogs.messages().join(u'|').toStdString();
            // The question says that the lines booked with it go with it.
            EXPECT_TRUE(
                dialogs.messages().at(0).contains(QStringLiteral("együtt könyvelt tételek is stornózódnak")))
                << dialogs.messages().at(0).toStdString();
            if (c.refused) {
                EXPECT_TRUE(dialogs.messages().at(1).contains(QStringLiteral("egyenlegtelenül")))
                    << dialogs.messages().join(u'|').toStdString();
            }
        });
        EXPECT_EQ(serverValue(reversing), QString::fromLatin1(c.reversed));
        // What the books hold of the document stays as balanced as it was.
        EXPECT_EQ(serverValue(balance).toInt(), before);
    }
    // A booked 311 of the third item against the second item's 913: no item balances on its
    // own, the document's booked lines do, and all of them are reversed together.
    serverSql(line.arg(9730014).arg(QStringLiteral("T")).arg(700).arg(QStringLiteral("311")).arg(3));
    serverSql(line.arg(9730015).arg(QStringLiteral("K")).arg(500).arg(QStringLiteral("913")).arg(2));
    dialogs.clear();
    open(false, [&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
        choosePosting(w, 9730015);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(p->reverse, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        // Every tray item is back to nothing posted of what was booked.
        EXPECT_TRUE(red(w, 1));
    });
    EXPECT_EQ(serverValue(reversing),
              QStringLiteral("9730002T200 9730011K1016 9730012T216 9730013T800 9730014K700 9730015T500"));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select cast(sum(t_osszeg) - sum(k_osszeg) as integer) from fkv_forgalom where "
                  "t_szlafej_id = '001.S97301' and kont_status = 'K'")),
              QStringLiteral("0"));
}

// A line the pre-posting proposed is changed in its editor and saved under its own id, in
// the temporary tray as in the books.
TEST_F(PostingWindow, AChangedLineIsSavedUnderItsOwnIdInEitherStore)
{
    // An account that asks for no dimension beyond itself.
    serverSql(QStringLiteral(
                  "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                  "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values (97391, "
                  "'97391', 'Teszt egyéb', %1, 'N', 'N', 'KN', 'N')")
                  .arg(KMGlobals().workingYear));
    for (const char *table : {"fkv_forgalom", "tmp_fkv_forgalom"})
        serverSql(
            QStringLiteral("update %1 set fkv_id = 97391, dim1_kont_fkv_szam = '97391' where kont_id in "
                           "(9730001, 9730003)")
                .arg(QLatin1String(table)));
    struct Case
    {
        bool temporary;
        int line;
        const char *table;
    };
    for (const Case &c : {Case{true, 9730003, "tmp_fkv_forgalom"}, Case{false, 9730001, "fkv_forgalom"}}) {
        SCOPED_TRACE(c.table);
        dialogs.clear();
        takeSent();
        QString shownId;
        open(c.temporary, [&](TfrmKontirozas *w) {
            dialogs.clear();
            choosePosting(w, c.line);
            qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
                shownId = e->ETRANZAKCIO_SORSZAM->text();
                e->eMegjegyzes->setText(QStringLiteral("Javított megjegyzés"));
                QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
            });
            QTest::mouseClick(w->Page(QStringLiteral("S"))->modify, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
        });
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shownId, QString::number(c.line));
        const QList<QJsonObject> updates =
            procedureCalls(takeSent(), c.temporary ? QStringLiteral("tmp_fkv_forgalom_upd")
                                                   : QStringLiteral("fkv_forgalom_upd"));
        ASSERT_EQ(updates.size(), 1);
        EXPECT_EQ(updates.at(0).value(QStringLiteral("pKONT_ID")).toInt(), c.line);
        EXPECT_EQ(serverValue(QStringLiteral("select kont_megjegyzes from %1 where kont_id = %2")
                                  .arg(QLatin1String(c.table))
                                  .arg(c.line)),
                  QStringLiteral("Javított megjegyzés"));
    }
}

// A document whose pre-posting the server refuses, with no line of its own, opens no empty
// window to book: the refusal says why, and that is all.
TEST_F(PostingWindow, ARefusedPrePostingOfADocumentWithoutLinesOpensNoWindow)
{
    const QDate day(KMGlobals().workingYear, 3, 2);
    serverSql(
        QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                       "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, k_ugyi_id) "
                       "values ('001.S97302', '001', 'K', 'N', 1, '%1', 'SZ-T/97302', 1)")
            .arg(accountingtest::SqlDay(day)));
    serverSql(
        QStringLiteral("insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_megnevezes, "
                       "k_jogc_id, fkv_osszeg, netto, torzs_elabe, k_afakod_id) values ('001.S97302.1', "
                       "'001.S97302', 'Munkadíj', '914001', 1000, 800, 0, 1)"));
    const QString keptClose = serverValue(QStringLiteral("select c_date from acc_close_date where type = 6"));
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6")
                  .arg(accountingtest::SqlDay(day)));
    km()->KMLoadCloseDates();
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6").arg(keptClose));
        km()->KMLoadCloseDates();
    });
    dialogs.clear();
    TPostingWindowRequest r;
    r.kind = QStringLiteral("S");
    r.key = QStringLiteral("001.S97302");
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) { w->reject(); });
    TAccountingServices::ShowPosting(r);
    EXPECT_FALSE(window.answered());
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("időszak zárása előtti")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.booked);
    EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where t_szlafej_id = '001.S97302'")), 0);
}

} // namespace

// A new line of an invoice is booked on the VAT date the invoice page shows as its "ÁFA
// dátum", not on the fulfilment date; an invoice without a VAT date of its own books its
// fulfilment date, as its VAT date is then.
TEST_F(PostingWindow, ANewLineOfAnInvoiceIsBookedOnTheVatDateThePageShows)
{
    serverSql(QStringLiteral(
                  "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                  "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values (97392, "
                  "'97392', 'Teszt áfa-nap', %1, 'N', 'N', 'KN', 'N')")
                  .arg(KMGlobals().workingYear));
    const int year = KMGlobals().workingYear;
    struct Case
    {
        QDate vatDay, booked;
    };
    for (const Case &c : {Case{QDate(year, 2, 20), QDate(year, 2, 20)}, Case{QDate(), QDate(year, 3, 2)}}) {
        SCOPED_TRACE(c.vatDay.toString(Qt::ISODate).toStdString());
        serverSql(QStringLiteral("update talca_szamla_fej set t_szlafej_afadat = %1 where t_szlafej_id = '001.S97301'")
                      .arg(c.vatDay.isValid() ? QLatin1Char('\'') + accountingtest::SqlDay(c.vatDay) + QLatin1Char('\'')
                                              : QStringLiteral("null")));
        dialogs.clear();
        takeSent();
        QString shown;
        bool edited = false;
        open(false, [&](TfrmKontirozas *w) {
            const TfrmKontirozas::TPage *p = w->Page(QStringLiteral("S"));
            shown = p->vatDate->text();
            // The parts item, with nothing posted of it yet.
            p->items->setCurrentRow(1);
            qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
                edited = true;
                e->meFokonyvi_szam->setFocus();
                e->meFokonyvi_szam->selectAll();
                QTest::keyClicks(e->meFokonyvi_szam, QStringLiteral("97392"));
                e->meFokonyvi_szamExit();
                e->rbTartozik->setChecked(true);
                e->meOsszeg->setFocus();
                e->meOsszeg->selectAll();
                QTest::keyClicks(e->meOsszeg, QStringLiteral("100"));
                e->meOsszegExit();
                QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
                if (e->isVisible())
                    e->reject();
            });
            QTest::mouseClick(p->newItem, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
        });
        EXPECT_TRUE(edited);
        EXPECT_EQ(shown, c.vatDay.isValid() ? qiro::ShortDateText(c.vatDay) : QString());
        // (Closing the window withdraws the begun booking: what was written is read from the call.)
        const QList<QJsonObject> inserts = procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_new_ins"));
        ASSERT_EQ(inserts.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(inserts.at(0).value(QStringLiteral("pkont_afadat")).toString().left(10), c.booked.toString(Qt::ISODate));
    }
}

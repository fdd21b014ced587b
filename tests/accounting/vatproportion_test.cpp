// The VAT proportioning against the reference server as the demo accountant: the formula
// written as one row per ticked code and title (and read back), its refusal without an
// outgoing code; the error list of a period this case seeds (items already in a VAT list
// left out, no window when nothing is missing); and the analysis of a listing.

#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/vatlist.h"
#include "accounting/ledger/vatproportion.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>

#include <memory>

namespace {

// Seeds and queried periods share this year, so the sums are not mixed with other postings. The
// proportioning case depends on it: 1000 of 4000 holds only while its own two sales are the ones
// in May.
constexpr int kPropYear = 2096;

// The fixture keeps hold of the formula window between opening and teardown. Cases press the real
// buttons, then compare what the window shows with what the server table holds.
class VatProportion : public accountingtest::AccountingSession
{
protected:
    // The window has to go before the base class ends the session, so it is closed and its pending
    // deletion carried out first.
    void TearDown() override
    {
        // The pointer is already null when a successful OK has destroyed the window, so there is
        // nothing to close then.
        if (formula)
            formula->close();
        // A deleteLater() request is carried out by the event loop, which does not run between
        // test steps, so the deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountingSession::TearDown();
    }
    // The window is opened through the opener's registered name and then looked up among the
    // top-level widgets, as the call's result is not used. The visibility test skips an instance
    // that was closed but not yet deleted. If no window is found, the pointer keeps its former
    // value, which is null on a first call.
    Tfrm_aranyosit *openFormula()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_aranyosit"), {}, QStringLiteral("accounting"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Tfrm_aranyosit *>(w); f && f->isVisible())
                formula = f;
        return formula;
    }
    // Finds the item by the key stored under Qt::UserRole, not by its caption. An unknown key is
    // reported as a failure naming the key, but the test runs on.
    static void tick(QListWidget *list, const QString &key, bool on = true)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == key) {
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
                return;
            }
        ADD_FAILURE() << key.toStdString();
    }
    // The window opens with the stored formula already ticked, so a case clears a list before
    // building its own selection.
    static void untickAll(QListWidget *list)
    {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    }
    // Flattens the table into one comparable string: outgoing or incoming code, then V or S, then
    // title. Code 1, V and title 34101 give "1V34101"; no code, S and 34103 give "-S34103".
    // Without coalesce a null part would make the whole row null and group_concat would drop it.
    // The inner ordering keeps the result stable.
    QString rows()
    {
        return serverValue(QStringLiteral("select group_concat(r, ';') from (select coalesce(dim10_k_afakod_id, '-') || "
                                          "vevo_szall || coalesce(dim12_k_jogc_id, '-') r from aranyosit order by r)"));
    }

    // A QPointer turns null when the window is destroyed, which lets a case check that OK really
    // got rid of it.
    QPointer<Tfrm_aranyosit> formula;
};

TEST_F(VatProportion, TheFormulaIsWrittenPerCodeAndTitleAndReadBack)
{
    ASSERT_NE(openFormula(), nullptr) << dialogs.messages().join(u'|').toStdString();
    // These ticks mirror the stored rows 1V- and 5V-; the incoming list below mirrors 1S-.
    EXPECT_EQ(Tfrm_aranyosit::Checked(formula->lbKiAfakod), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_EQ(Tfrm_aranyosit::Checked(formula->lbBeAfakod), QStringList{QStringLiteral("1")});
    // No outgoing code: refused, the formula stays.
    untickAll(formula->lbKiAfakod);
    // Earlier messages are dropped so that the comparison sees just the refusal.
    dialogs.clear();
    QTest::mouseClick(formula->btn_OK, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Legalább egy áfakódot ki kell választani!")});
    EXPECT_EQ(rows(), QStringLiteral("1S-;1V-;5V-"));
    // Two outgoing codes and titles: four rows; incoming titles without a code: one row each.
    tick(formula->lbKiAfakod, QStringLiteral("1"));
    tick(formula->lbKiAfakod, QStringLiteral("3"));
    tick(formula->lbKiJogcim, QStringLiteral("34101"));
    tick(formula->lbKiJogcim, QStringLiteral("34102"));
    // With no incoming code left, the ticked title 34103 has to be stored with a null code, shown
    // as "-S34103".
    untickAll(formula->lbBeAfakod);
    tick(formula->lbBeJogcim, QStringLiteral("34103"));
    QTest::mouseClick(formula->btn_OK, Qt::LeftButton);
    // Closing only requests the deletion. Without this delivery the pointer could still be set and
    // the next check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(formula.isNull());
    // Codes 1 and 3 crossed with titles 34101 and 34102 give four V rows, and the incoming title
    // gives the fifth. The former rows 1S-, 1V- and 5V- are gone, so saving replaces the formula
    // and does not add to it.
    EXPECT_EQ(rows(), QStringLiteral("-S34103;1V34101;1V34102;3V34101;3V34102"));
    ASSERT_NE(openFormula(), nullptr);
    // Title 34101 is stored in two rows, once for each code, yet must come back as a single tick.
    EXPECT_EQ(Tfrm_aranyosit::Checked(formula->lbKiJogcim), (QStringList{QStringLiteral("34101"), QStringLiteral("34102")}));
    EXPECT_EQ(Tfrm_aranyosit::Checked(formula->lbBeJogcim), QStringList{QStringLiteral("34103")});
    EXPECT_TRUE(Tfrm_aranyosit::Checked(formula->lbBeAfakod).isEmpty());
}

TEST_F(VatProportion, TheErrorListShowsItemsMissingFromEveryListOfThePeriod)
{
    serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                             "fkv_afa) values (97501, '4669', 'Áfa elszámolás teszt', %1, 'F')")
                  .arg(kPropYear));
    // Both items are on the seeded account in March and differ in receipt number, amount and day,
    // so the receipt number is enough to tell which one was listed.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, k_vegyes_fejid) values (97511, 'T', 'VE-1', "
                             "500, 'K', 97501, '4669', '%1-03-04 00:00:00', 97520), (97512, 'T', 'VE-2', 700, 'K', "
                             "97501, '4669', '%1-03-05 00:00:00', 97521)")
                  .arg(kPropYear));
    // Puts the second item, VE-2, into a VAT list, which leaves VE-1 as the one to be reported.
    serverSql(QStringLiteral("insert into vat_list_rec_item (id, kont_id, k_date) values (97531, 97512, "
                             "'%1-03-05 00:00:00')")
                  .arg(kPropYear));
    QStringList shown;
    bool groupBox = false;
    QList<TGridExportPrintArgs> printed;
    // The replacement handler records the arguments in place of printing. It refers to a local
    // list, so the guard must put the former handler back on any way out, a failed ASSERT
    // included.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { printed << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    // The action is set up before the call that opens the window and runs while that call is still
    // in progress. It copies what it needs into locals, then presses the back button so the call
    // can return.
    qiro::test::OnModal<Tfrm_afanemlista> list([&](Tfrm_afanemlista *l) {
        groupBox = l->tv->GroupByBoxWidget()->isVisibleTo(l);
        QTest::mouseClick(l->btnLista, Qt::LeftButton);
        TZRpcClientDBQuery *q = l->List();
        for (q->First(); !q->Eof(); q->Next())
            shown << q->FieldByName(QStringLiteral("BIZ"))->AsString();
        QTest::mouseClick(l->bbtnVissza, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowVatErrorList(nullptr, QDate(kPropYear, 3, 1), QDate(kPropYear, 3, 31)));
    EXPECT_EQ(shown, QStringList{QStringLiteral("VE-1")});
    EXPECT_TRUE(groupBox);
    // "&Lista készítés": the grid printed or exported upright, without a title.
    ASSERT_EQ(printed.size(), 1);
    // The size check above stops the test on an empty list, since at(0) needs an element.
    EXPECT_TRUE(printed.at(0).printAllowed);
    EXPECT_EQ(printed.at(0).orientation, 1);
    EXPECT_TRUE(printed.at(0).title.isEmpty()) << printed.at(0).title.toStdString();
    // A period where nothing is missing opens nothing.
    EXPECT_FALSE(ShowVatErrorList(nullptr, QDate(kPropYear, 4, 1), QDate(kPropYear, 4, 30)));
}

TEST_F(VatProportion, AListingWithProportioningShowsTheThreeSets)
{
    serverSql(QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, "
                             "code, in_out_flag, tipus) values (97541, 'Arányos', 1, 'HU', %1, 'E', 'P1', 1, 'A')")
                  .arg(kPropYear));
    // Ties the seeded tax type to code 1 on the V side, the code that AR-1 carries.
    serverSql(QStringLiteral("insert into k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, vevo_szall) "
                             "values (97542, 97541, 1, 'V')"));
    // Outgoing at 27% (in the formula) and export (not), one purchase at 27%.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, "
                             "kont_status, dim1_kont_fkv_szam, dim2_kont_datum, dim10_k_afakod_id) values (97551, 'K', "
                             "'AR-1', 270, 1000, 'K', '467', '%1-05-02 00:00:00', 1), (97552, 'K', 'AR-2', 0, 3000, "
                             "'K', '467', '%1-05-03 00:00:00', 4), (97553, 'T', 'AR-3', 540, 2000, 'K', '466', "
                             "'%1-05-04 00:00:00', 1)")
                  .arg(kPropYear));
    // Of the demo rows 1S-, 1V- and 5V- this leaves code 1 alone on both sides, so AR-2 with code
    // 4 counts in the total sales but not in the formula's share.
    serverSql(QStringLiteral("delete from aranyosit where dim10_k_afakod_id = 5"));
    // The check for missing documents is answered with 0, so the listing does not depend on what
    // the session's documents look like.
    TSlotOverride<TAccountingServices::CheckMissingDocumentsFn> missing(
        TAccountingServices::CheckMissingDocumentsSlot(), [](const QString &, const QDate &, const QDate &) { return 0; });
    Tfrm_AFA_Lista_Kezd *w = ShowVatListWindow();
    w->SetPeriod(QDate(kPropYear, 5, 1), QDate(kPropYear, 5, 31));
    w->chkArany->setChecked(true);
    // The table window is of no interest here and is sent back at once. Both window actions must
    // be in place before btnLista is pressed, because the windows come up during that click.
    qiro::test::OnModal<Tfrm_afatabl> table([](Tfrm_afatabl *t) { QTest::mouseClick(t->btnVissza, Qt::LeftButton); });
    QStringList set1;
    QList<double> set3;
    QString label;
    QStringList summed;
    int boxes = 0;
    QList<TGridExportPrintArgs> printed;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { printed << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    qiro::test::OnModal<Tfrm_aranyanal> analysis([&](Tfrm_aranyanal *a) {
        // The print buttons share one object name, so this finds them all; three presses should
        // give the three recorded prints checked below.
        for (TZButton *print : a->findChildren<TZButton *>(QStringLiteral("btnPrintRiport")))
            QTest::mouseClick(print, Qt::LeftButton);
        // A missing set leaves the list empty, which fails the AR-1 check later instead of
        // crashing here.
        for (TZRpcClientDBDataset *s = a->Set(1); s && !s->Eof(); s->Next())
            set1 << s->FieldByName(QStringLiteral("BIZ_SZAM"))->AsString();
        // Other purchases in the set are skipped. AR-3 has 540 of VAT and the ratio is 1000 /
        // (1000 + 3000) = 0.25, so 540 * 0.25 = 135 is expected, and exactly one such row.
        TZRpcClientDBDataset *s3 = a->Set(3);
        for (s3->First(); !s3->Eof(); s3->Next())
            if (s3->FieldByName(QStringLiteral("BIZ_SZAM"))->AsString() == QLatin1String("AR-3"))
                set3 << s3->FieldByName(QStringLiteral("AFA_ERT"))->AsFloat();
        label = a->lblSzall->text();
        // isVisibleTo() asks whether the box would show with its window, so the answer does not
        // depend on the window's own state.
        for (TZcxGridDBTableView *v : {a->tvNev, a->tvSzaml, a->tvSzall})
            boxes += v->GroupByBoxWidget()->isVisibleTo(a) ? 1 : 0;
        for (TZcxGridDBTableView *v : {a->tvNev, a->tvSzall}) {
            QStringList one;
            for (int i = 0; i < v->ColumnCount(); ++i)
                if (v->GetColumn(i)->FooterKind == qiro::grid::skSum)
                    one << v->GetColumn(i)->FieldName().toUpper();
            // Names are put in upper case and sorted, so moving a column does not break the
            // comparison.
            one.sort();
            summed << one.join(u',');
        }
        QTest::mouseClick(a->bbtnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnLista, Qt::LeftButton);
    // Without the analysis window the locals would still be empty and the checks below would say
    // nothing useful, so the test stops here.
    ASSERT_TRUE(analysis.answered());
    EXPECT_TRUE(set1.contains(QStringLiteral("AR-1")));
    EXPECT_FALSE(set1.contains(QStringLiteral("AR-2")));
    // Of the period's sales 1000 of 4000 are in the formula: the purchase's VAT is a quarter.
    EXPECT_EQ(set3, QList<double>{135.0});
    EXPECT_TRUE(label.endsWith(QStringLiteral("0.25"))) << label.toStdString();
    // Only the amounts are summed (the VAT before proportioning too in the purchases).
    EXPECT_EQ(summed, (QStringList{QStringLiteral("AFA_ERT,NETTO"), QStringLiteral("AFA_ERT,EAFA_ERT,NETTO")}));
    EXPECT_EQ(boxes, 3);
    // Each grid prints or exports upright under its own title, the list's title below it.
    ASSERT_EQ(printed.size(), 3);
    QStringList titles;
    for (const TGridExportPrintArgs &p : printed) {
        EXPECT_TRUE(p.printAllowed);
        EXPECT_EQ(p.orientation, 1);
        EXPECT_FALSE(p.reportTitle.trimmed().isEmpty());
        titles << p.title;
    }
    // The label with the ratio must also serve as the title of one printed grid.
    EXPECT_TRUE(titles.contains(label)) << titles.join(u'|').toStdString();
    // TearDown closes just the formula window, so the listing window is closed here.
    w->close();
}

} // namespace

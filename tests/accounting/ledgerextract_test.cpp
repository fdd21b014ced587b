// The general-ledger extract against the reference server as the demo accountant, on a
// collector and three accounts of the working year this case seeds: the accounts list
// with its collector and zero account, openings in their own columns, the monthly list's
// figures before the period, the item list's running balances and its posting, the
// refusals of the criteria, and the window opened from its menu row.

#include "accountingsession.h"
#include "qtwait.h"
#include "xlsxread.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/ledgerextract.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// Figures of one listed account as rowsOf() reads them; a column the listing lacks, or a null,
// stays 0.
struct Row
{
    QString id;
    // Debit and credit turnover, debit and credit openings, the debit before the period, then the
    // balance on the debit or the credit side.
    double t = 0, k = 0, nt = 0, nk = 0, et = 0, te = 0, ke = 0;
};

// Fixture for the extract window. SetUp() seeds a small chart under 962 with known postings, the
// type helpers enter criteria through the keyboard as a user would, list() starts the listing, and
// rowsOf() reduces the result to the seeded accounts so that other data on the server does not
// disturb the figures.
class LedgerExtract : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // Accounts are valid for one year, so the chart, the postings and the periods typed in the
        // cases all have to be built from the same value.
        year = qiro::ClockToday().year();
        // 962 is the collector ('Y') and the accounts beginning with its number belong under it.
        // 9623 receives no posting, which makes it the zero account of the lists.
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam) values (96200, '962', 'Kivonat gyűjtő', %1, 'Y'), "
                                 "(96201, '9621', 'Kivonat vevők', %1, 'N'), (96202, '9622', 'Kivonat szállítók', %1, "
                                 "'N'), (96203, '9623', 'Kivonat üres', %1, 'N')")
                      .arg(year));
        // 9621: an opening of 1000 and, in March, 500 debit and 200 credit; 9622: 300 credit,
        // a reversed item and a closing item.
        post(96211, 96201, "9621", "T", 1000, QDate(year, 1, 1), "NY-1", "N", "null", "null");
        // With the opening, 9621 has 1500 debit and 200 credit over the year, a debit balance of
        // 1300; without it the debit turnover is 500.
        post(96212, 96201, "9621", "T", 500, QDate(year, 3, 10), "EX-1", "E", "null", "null");
        post(96213, 96201, "9621", "K", 200, QDate(year, 3, 20), "EX-2", "E", "null", "null");
        post(96214, 96202, "9622", "K", 300, QDate(year, 3, 10), "EX-1", "E", "null", "null");
        // The filled ki_javit marks this item as reversed. Its 999 is chosen to stand out in a sum
        // that wrongly takes it in.
        post(96215, 96202, "9622", "T", 999, QDate(year, 3, 12), "EX-3", "E", "96299", "null");
        // The closing item on the last day of the year: with it 9622 stands at 50 against 300, a
        // credit balance of 250; without it at 300 credit.
        post(96216, 96202, "9622", "T", 50, QDate(year, 12, 31), "ZR-1", "E", "null", "'C'");
        // Takes away the calls recorded while seeding, so that a case looking at the sent calls
        // starts from an empty record.
        takeSent();
    }
    void post(int id, int account, const char *number, const char *side, int amount, const QDate &day,
              const char *document, const char *kind, const char *reversedBy, const char *type)
    {
        // reversedBy and type are put in without quotes, so callers pass either null or a value
        // ready for SQL, such as 'C' with its quotes. QString::arg reads %10 as marker ten, not as
        // marker one followed by a zero.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim31_ktg_telephely, bizonylattipus, "
                                 "k_vegyes_fejid, ki_javit, kont_tipus) values (%1, '%2', '%3', %4, 'K', %5, '%6', "
                                 "'%7', '001', '%8', 9620, %9, %10)")
                      .arg(id)
                      .arg(QLatin1String(side), QLatin1String(document))
                      .arg(amount)
                      .arg(account)
                      .arg(QLatin1String(number), accountingtest::SqlDay(day), QLatin1String(kind),
                           QLatin1String(reversedBy), QLatin1String(type)));
    }
    // Goes through the keyboard so that the edit's own parsing and the window's reactions to a
    // changed date take place. The value is read back at once, because a date taken wrongly would
    // otherwise surface later as a puzzling sum.
    static void typeDate(TZDateEdit *edit, const QDate &value)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value.toString(QStringLiteral("yyyyMMdd")));
        ASSERT_EQ(qiro::ToOptionalQDate(edit->Date()), value) << edit->text().toStdString();
    }
    static void typeText(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        // Empties the field first, so the new text is typed into an empty edit and not over a
        // selection.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The rows of this case's accounts by number.
    static QMap<QString, Row> rowsOf(TZRpcClientDBQuery *q)
    {
        QMap<QString, Row> rows;
        // The kinds of listing do not all carry the same columns, so a field that is not there
        // counts as 0 just like a null one.
        const auto value = [q](const char *f) {
            const TField *field = q->FindField(QLatin1String(f));
            return field && !field->IsNull() ? field->AsFloat() : 0.0;
        };
        for (q->First(); !q->Eof(); q->Next()) {
            // Trimmed because the account number may come padded, which would spoil both the keys
            // and the comparisons.
            const QString number = q->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))->AsString().trimmed();
            if (!number.startsWith(QLatin1String("962")))
                continue;
            Row r;
            r.id = q->FieldByName(QStringLiteral("FKV_ID"))->AsString();
            r.t = value("TOSSZEG");
            r.k = value("KOSSZEG");
            r.nt = value("NTOSSZEG");
            r.nk = value("NKOSSZEG");
            r.et = value("ETOSSZEG");
            r.te = value("TEGYENLEG");
            r.ke = value("KEGYENLEG");
            // The number alone is not unique: 962 can appear both as an account of its own,
            // 962/-1, and as the computed collector, 962/0. The id in the key keeps one from
            // overwriting the other.
            rows.insert(number + u'/' + r.id, r);
        }
        return rows;
    }
    static void show(Tfokfeladlista &w)
    {
        w.show();
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
    }
    // Presses the window's OK button. Callers that list a second time switch back to the criteria
    // page first, since a listing moves to the result page.
    void list(Tfokfeladlista *w)
    {
        QTest::mouseClick(w->OkBtn1, Qt::LeftButton);
    }

    // The working year, set in SetUp() from the session's clock.
    int year = 0;
};

} // namespace

// The cost centres are offered by their names in the user's language, the live ones only,
// in the order of their codes.
TEST_F(LedgerExtract, TheCostCentresAreOfferedInTheUsersLanguage)
{
    serverSql(QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, status) values ('96K1', "
                             "'Kivonat raktár', 'E'), ('96K0', 'Kivonat törölt', 'N')"));
    // The translated name differs from the one stored with the cost centre, so the text offered
    // shows which of the two was used.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('K_KOLTSEGHELY', 1, '96K1', 'Kivonat alkatrészraktár')"));
    // Built after the inserts, because the boxes are already filled when the constructor returns;
    // the window is never shown here.
    Tfokfeladlista w;
    QStringList offered;
    for (int i = 0; i < w.kts_tol->count(); ++i)
        if (w.kts_tol->itemData(i).toString().startsWith(QLatin1String("96K")))
            offered << w.kts_tol->itemText(i);
    // 96K0 has status 'N' and must be absent, and 96K1 must bear the name from params_name instead
    // of 'Kivonat raktár'.
    EXPECT_EQ(offered, QStringList{QStringLiteral("96K1 - Kivonat alkatrészraktár")});
    EXPECT_GE(w.kts_ig->findText(QStringLiteral("96K1 - Kivonat alkatrészraktár")), 0);
}

TEST_F(LedgerExtract, TheAccountsListCountsOpeningsAsTurnoverWithTheCollectorAndTheZeroAccount)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 1, 1));
    typeDate(w.datig, QDate(year, 12, 31));
    typeText(w.foksztol, QStringLiteral("962"));
    // The upper field followed the lower one.
    EXPECT_EQ(w.fokszig->text(), QStringLiteral("962"));
    EXPECT_TRUE(w.chb_nyito_data->isChecked());
    // Unticked, this box lets accounts without items into the list; ticked, it leaves them out, as
    // the second listing below shows.
    w.chb_nullas->setChecked(false);
    // Unticking the zero accounts unticks the tree's "with items only" too.
    EXPECT_FALSE(w.chb_csakertek->isChecked());
    w.chb_csakertek->setChecked(true);
    list(&w);
    ASSERT_TRUE(w.QryKivonat()->Active());
    EXPECT_EQ(w.pages->currentWidget(), w.TabS_list);
    const QMap<QString, Row> rows = rowsOf(w.QryKivonat());
    // An id of -1 marks a row without items: 9623, and 962 as an account of its own. The id 0
    // belongs to the collector's computed sum.
    EXPECT_EQ(rows.keys(), (QStringList{QStringLiteral("962/-1"), QStringLiteral("962/0"), QStringLiteral("9621/96201"),
                                        QStringLiteral("9622/96202"), QStringLiteral("9623/-1")}));
    // The reversed item never counts; the closing item counts with closing items.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).t, 1500);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).k, 200);
    // 1000 opening plus 500 debit less 200 credit. The opening is part of the turnover here, so t
    // is 1500 and not 500.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).te, 1300);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9622/96202")).t, 50);
    // 50 debit from the closing item less 300 credit leaves 250 on the credit side. The reversed
    // 999 would have turned the balance to debit.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9622/96202")).ke, 250);
    // The collector sums its accounts: 1500 + 50 debit and 200 + 300 credit.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("962/0")).t, 1550);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("962/0")).k, 500);
    EXPECT_TRUE(w.LabelFilter->text().contains(QStringLiteral("Fkv.: 962")));
    EXPECT_TRUE(w.LabelFilter->text().contains(QStringLiteral("Éveleji nyitókkal")));

    // The tree holds the accounts with items under their collector; a node moves the list.
    const auto *tree = static_cast<QStandardItemModel *>(w.fokonyv_dim->model());
    // Searches the whole tree for an account number held in the user role; a limit of -1 returns
    // all hits, so a node entered twice would show in the size.
    const auto nodes = [tree](const char *key) {
        return tree->match(tree->index(0, 0), Qt::UserRole, QString::fromLatin1(key), -1,
                           Qt::MatchExactly | Qt::MatchRecursive);
    };
    ASSERT_EQ(nodes("9622").size(), 1);
    EXPECT_EQ(nodes("9622").first().parent().data(Qt::UserRole).toString(), QStringLiteral("962"));
    EXPECT_TRUE(nodes("9623").isEmpty());
    ASSERT_EQ(nodes("9621").size(), 1);
    // Goes to another node first, so that the step to 9622 is a real change of the current node.
    // Setting the node that is already current would signal nothing and the list would not move.
    w.fokonyv_dim->setCurrentIndex(nodes("9621").first());
    w.fokonyv_dim->setCurrentIndex(nodes("9622").first());
    const int focused = w.tvMaster->FocusedRowIndex();
    ASSERT_GE(focused, 0);
    // The focused index is a row of the view and is translated to a record position before the
    // account number is read.
    EXPECT_EQ(w.QryKivonat()
                  ->ValueAt(w.tvMaster->RowPosition(focused), w.QryKivonat()->FieldByName(QStringLiteral("FKV_SZAMLASZAM")))
                  .toString()
                  .trimmed(),
              QStringLiteral("9622"));

    // Without zero accounts, closing items or collectors.
    w.pages->setCurrentWidget(w.TabS_felt);
    w.chb_nullas->setChecked(true);
    w.CB_zarokkal->setChecked(false);
    w.ChB_calcgyujto->setChecked(false);
    list(&w);
    const QMap<QString, Row> fewer = rowsOf(w.QryKivonat());
    EXPECT_EQ(fewer.keys(), (QStringList{QStringLiteral("9621/96201"), QStringLiteral("9622/96202")}));
    // The 50 debit came from the closing item alone, so without closing items nothing is left on
    // that side.
    EXPECT_DOUBLE_EQ(fewer.value(QStringLiteral("9622/96202")).t, 0);
    EXPECT_TRUE(w.LabelFilter->text().contains(QStringLiteral("záró tételek nélkül")));

    // The whole chart in the tree.
    w.pages->setCurrentWidget(w.TabS_felt);
    w.chb_csakertek->setChecked(false);
    list(&w);
    // 9623 has no items and appears now that the tree is not limited to accounts with items. The
    // lambda still uses the model taken after the first listing, so this also relies on the window
    // refilling that model.
    EXPECT_EQ(nodes("9623").size(), 1);
}

TEST_F(LedgerExtract, OpeningsInTheirColumnsAndTheMonthlyListsFiguresBeforeThePeriod)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 1, 1));
    typeDate(w.datig, QDate(year, 12, 31));
    typeText(w.foksztol, QStringLiteral("9621"));
    // click() behaves like the user's press and emits clicked, which setChecked() does not.
    w.Chb_nyito_oszlop->click();
    w.chb_nullas->setChecked(true);
    list(&w);
    QMap<QString, Row> rows = rowsOf(w.QryKivonat());
    ASSERT_TRUE(rows.contains(QStringLiteral("9621/96201")));
    // The opening of 1000 moves out of the turnover into its own column, leaving 500 there, while
    // the balance still counts it: 1000 + 500 - 200 = 1300.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).nt, 1000);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).t, 500);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).te, 1300);
    EXPECT_TRUE(w.tvMaster->ColumnByFieldName(QStringLiteral("NTOSSZEG"))->Visible());

    // The monthly list from April: the year's items before it in their own columns.
    w.pages->setCurrentWidget(w.TabS_felt);
    w.Chb_nyito_oszlop->setChecked(false);
    w.rgrp_tipus->SetItemIndex(ekMonthly);
    // With the period starting in April, the March debit of 500 belongs to the figures before it
    // and is expected in ETOSSZEG, apart from the opening of 1000. The balance stays at 1300.
    typeDate(w.dattol, QDate(year, 4, 1));
    list(&w);
    rows = rowsOf(w.QryKivonat());
    ASSERT_TRUE(rows.contains(QStringLiteral("9621/96201"))) << rows.keys().join(u',').toStdString();
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).et, 500);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).nt, 1000);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).te, 1300);
    EXPECT_TRUE(w.tvMaster->ColumnByFieldName(QStringLiteral("ETOSSZEG"))->Visible());
    // The monthly list stands grouped by account class, every class open.
    const auto grouping = [&w] {
        QStringList fields;
        for (const TZcxGridDBColumn *c : w.tvMaster->GroupedColumns())
            fields << c->FieldName();
        int groups = 0;
        for (int row = 0; row < w.tvMaster->RowCount(); ++row)
            groups += w.tvMaster->IsGroupRow(row) ? 1 : 0;
        return fields.join(u',') + u'/' + QString::number(groups) + u'/' +
               QString::number(w.tvMaster->RowCount() - groups);
    };
    EXPECT_EQ(grouping().section(u'/', 0, 0), QStringLiteral("SZ_EGY"));
    EXPECT_GT(grouping().section(u'/', 1, 1).toInt(), 0);
    // Rows under a closed group would not be counted by the view, so equality with the record
    // count proves that all groups stand open.
    EXPECT_EQ(grouping().section(u'/', 2, 2).toInt(), w.QryKivonat()->RecordCount());

    // Another kind afterwards gets the template's sums back.
    w.pages->setCurrentWidget(w.TabS_felt);
    // The monthly list changes both the statement and the grouping. Going back to the accounts in
    // the same window shows that neither change is left behind.
    w.rgrp_tipus->SetItemIndex(ekAccounts);
    typeDate(w.dattol, QDate(year, 1, 1));
    list(&w);
    rows = rowsOf(w.QryKivonat());
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).et, 0);
    // The opening counts as turnover again because its separate column was switched off above:
    // 1000 + 500.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9621/96201")).t, 1500);
    EXPECT_FALSE(w.MasterLines().join(u' ').contains(QStringLiteral("phalm_datig")));
    // No grouped field, no group row, and one view row for each record.
    EXPECT_EQ(grouping(), QStringLiteral("/0/") + QString::number(w.QryKivonat()->RecordCount()));
}

TEST_F(LedgerExtract, TheItemListRunsBalancesFromTheYearStartAndOpensAPosting)
{
    QList<TPostingWindowRequest> opened;
    // Held as a copy and not as a reference, since the next statement overwrites the slot itself.
    const auto previousSlot = TAccountingServices::ShowPostingSlot();
    TAccountingServices::ShowPostingSlot() = [&](TPostingWindowRequest &r) {
        opened << r;
        return true;
    };
    // The handler writes to the local list opened, so the former slot has to return on every way
    // out of the case, a failed assertion included.
    const auto restore = qScopeGuard([&] { TAccountingServices::ShowPostingSlot() = previousSlot; });
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 3, 1));
    typeDate(w.datig, QDate(year, 3, 31));
    // A start date other than 1 January takes the openings away.
    EXPECT_FALSE(w.chb_nyito_data->isEnabled());
    EXPECT_FALSE(w.chb_nyito_data->isChecked());
    typeText(w.foksztol, QStringLiteral("9621"));
    typeText(w.fokszig, QStringLiteral("9622"));
    w.rgrp_tipus->SetItemIndex(ekItems);
    // Keeps the items apart instead of summing them by document, so that the running balance can
    // be followed line by line.
    w.chb_bizonylatonkent->setChecked(false);
    list(&w);
    TZRpcClientDBQuery *items = w.teteles();
    ASSERT_TRUE(items->Active());
    // The items are filtered to the focused account. The filter is lifted so that the balances of
    // both accounts can be read in one pass.
    items->SetFiltered(false);
    QStringList balances;
    // The debit of 500 takes the 1000 brought forward to 1500, and the credit of 200 takes it down
    // to 1300. For 9622 the balance begins anew and the 300 credit lands on the credit side;
    // carrying 9621's 1300 over would give 1000 debit.
    for (items->First(); !items->Eof(); items->Next())
        balances << items->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))->AsString().trimmed() + u':' +
                        QString::number(items->FieldByName(QStringLiteral("TEGYENLEG_TET"))->AsFloat()) + u'/' +
                        QString::number(items->FieldByName(QStringLiteral("KEGYENLEG_TET"))->AsFloat());
    // 9621 starts from its balance of the year before the period (the opening of 1000);
    // 9622 from nothing.
    EXPECT_EQ(balances, (QStringList{QStringLiteral("9621:1500/0"), QStringLiteral("9621:1300/0"),
                                     QStringLiteral("9622:0/300")}));

    // The items follow the focused account; "Kontir" opens the item's document.
    w.tvMaster->SetFocusedRowIndex(1);
    // The detail list follows the focus with a delay, hence the wait. Row 1 is focused before row
    // 0, so that both steps are changes and the counts 1 and 2 show which account is in view.
    QIRO_WAIT_EQ(w.teteles()->RecordCount(), 1, 2000);
    w.tvMaster->SetFocusedRowIndex(0);
    QIRO_WAIT_EQ(w.teteles()->RecordCount(), 2, 2000);
    EXPECT_FALSE(w.bt_kont->isEnabled());
    // The posting button depends on an item being in focus; while the account list has the focus
    // it stays disabled.
    w.tvItems->setFocus();
    w.tvItems->SetFocusedRowIndex(0);
    QIRO_WAIT_TRUE(w.bt_kont->isEnabled(), 2000);
    QTest::mouseClick(w.bt_kont, Qt::LeftButton);
    // Fatal because the next line reads the first request, which an empty list does not have.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().kind, QStringLiteral("E"));
}

TEST_F(LedgerExtract, TheItemListOpensAndClosesAllGroupsAndShowsItsColumnsByLocality)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 3, 1));
    typeDate(w.datig, QDate(year, 3, 31));
    typeText(w.foksztol, QStringLiteral("9621"));
    typeText(w.fokszig, QStringLiteral("9622"));
    w.rgrp_tipus->SetItemIndex(ekAccounts);
    list(&w);
    // isVisibleTo() asks about the button within its window, so the answer does not depend on
    // whether the window itself is on the screen.
    EXPECT_FALSE(w.Btn_groupopen->isVisibleTo(&w));
    w.pages->setCurrentWidget(w.TabS_felt);
    w.rgrp_tipus->SetItemIndex(ekItems);
    w.chb_bizonylatonkent->setChecked(false);
    // Groups the items by month, which gives the two buttons something to open and close.
    w.chb_havi->setChecked(true);
    list(&w);
    ASSERT_TRUE(w.Btn_groupopen->isVisibleTo(&w));
    ASSERT_TRUE(w.Btn_groupclose->isVisibleTo(&w));
    w.tvMaster->SetFocusedRowIndex(0);
    QIRO_WAIT_EQ(w.teteles()->RecordCount(), 2, 2000);
    // Gives group rows over all rows. A month contributes two rows that count as group rows, its
    // heading and its footer: open, two items make "2/4"; closed, "2/2" remains.
    const auto groupRows = [&w] {
        int n = 0;
        for (int row = 0; row < w.tvItems->RowCount(); ++row)
            n += w.tvItems->IsGroupRow(row) ? 1 : 0;
        return QString::number(n) + u'/' + QString::number(w.tvItems->RowCount());
    };
    // The two March items under their month's row and footer; closed, only the month's rows.
    EXPECT_EQ(groupRows(), QStringLiteral("2/4"));
    QTest::mouseClick(w.Btn_groupclose, Qt::LeftButton);
    // The window's own state has to follow the buttons as well as the rows on view, because
    // printing decides by it whether a file export is offered.
    EXPECT_FALSE(w.DetailsExpanded());
    EXPECT_EQ(groupRows(), QStringLiteral("2/2"));
    QTest::mouseClick(w.Btn_groupopen, Qt::LeftButton);
    EXPECT_TRUE(w.DetailsExpanded());
    EXPECT_EQ(groupRows(), QStringLiteral("2/4"));
    w.close();

    // The item's balance is hidden in Romania, its variable symbol shown in Czechia and Slovakia.
    const struct
    {
        const char *locality;
        bool balance, symbol;
    } cases[] = {{"HU", true, false}, {"RO", false, false}, {"CZ", true, true}, {"SK", true, true}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(c.locality)));
        // The setting was changed directly in the database. Without dropping the cached parameters
        // the next window would still go by the previous locality.
        km()->KMResetSysParamCache();
        // A new window for each locality, because the visibility of the columns is already settled
        // when construction ends.
        Tfokfeladlista local;
        EXPECT_EQ(local.tvItems->ColumnByFieldName(QStringLiteral("EGYENLEG"))->Visible(), c.balance) << c.locality;
        EXPECT_EQ(local.tvItems->ColumnByFieldName(QStringLiteral("VARIABLE_SYMBOL"))->Visible(), c.symbol)
            << c.locality;
    }
}

TEST_F(LedgerExtract, TheCriteriaRefuseAReversedRangeAndAPeriodAcrossYears)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 12, 1));
    // Ten days into the next year, and below an account range whose lower end, 9622, is above its
    // upper end, 9621: one press of OK has to report both.
    typeDate(w.datig, QDate(year + 1, 1, 10));
    typeText(w.foksztol, QStringLiteral("9622"));
    typeText(w.fokszig, QStringLiteral("9621"));
    dialogs.clear();
    // Empties the record, so that the count of queries below covers the refused listing alone.
    takeSent();
    list(&w);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Csak éven belül lehet lekérdezni!"),
                                               QStringLiteral("A főkönyvtől mező nem lehet nagyobb mint a főkönyvig "
                                                              "mező!")}));
    // After the refusal the upper date is drawn back to the end of the lower date's year, while
    // the account range is left for the user, with the focus placed on its lower field.
    EXPECT_EQ(qiro::ToOptionalQDate(w.datig->Date()), QDate(year, 12, 31));
    EXPECT_EQ(QApplication::focusWidget(), w.foksztol);
    EXPECT_FALSE(w.QryKivonat()->Active());
    // The refusal comes before the server is asked: no query may have been sent.
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_query")), 0);

    // The summary length is kept between 0 and 3 and unticks the collectors.
    typeText(w.osszegzes, QStringLiteral("5"));
    // The limit is applied when the field is left, so the focus has to move away before the text
    // is read; 5 then becomes 3.
    w.foksztol->setFocus();
    EXPECT_EQ(w.osszegzes->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.ChB_calcgyujto->isChecked());
}

// A plain test without a session, since the running balance is pure arithmetic on the arguments
// given.
TEST(LedgerExtractBalance, ANewAccountStartsFromItsBalanceBeforeThePeriodByClass)
{
    // before is the balance ahead of the period, debit and credit are the item's amounts, and the
    // last two are the figures Apply() must hand back.
    struct Case
    {
        bool fromYearStart;
        const char *account;
        double before, debit, credit, wantDebit, wantCredit;
    } cases[] = {{true, "4110", 100, 0, 0, 100, 0},
                 {true, "5110", 100, 0, 0, 0, 100},
                 {false, "5110", 100, 30, 0, 30, 0},
                 {true, "3110", 0, 50, 50, 0.0001, 0.0001}};
    // The same 100 before the period goes to the debit side for 4110 and to the credit side for
    // 5110 when counting from the year's start; otherwise 5110 drops it and just the item's 30
    // remains. An item of 50 against 50 gives 0.0001 on both sides, not a plain zero.
    for (const Case &c : cases) {
        // A new object for every case, so that the account is always a new one to it and the
        // balance before the period comes into play.
        TRunningBalance running;
        running.fromYearStart = c.fromYearStart;
        double t = 0, k = 0;
        running.Apply(QString::fromLatin1(c.account), c.before, c.debit, c.credit, t, k);
        EXPECT_DOUBLE_EQ(t, c.wantDebit) << c.account;
        EXPECT_DOUBLE_EQ(k, c.wantCredit) << c.account;
    }
    // A record already done keeps its figures.
    TRunningBalance running;
    // The debit of 7 is already there on entry, so the item's 10 must not change it.
    double t = 7, k = 0;
    running.Apply(QStringLiteral("3110"), 0, 10, 0, t, k);
    EXPECT_DOUBLE_EQ(t, 7);
}

TEST_F(LedgerExtract, TheMenuRowOpensTheWindowOnTheAccountsKind)
{
    bool seen = false;
    // The opener runs the window modally and does not return until it closes, so the checks have
    // to run from this callback while the window is open.
    qiro::test::OnModal<Tfokfeladlista> window([&](Tfokfeladlista *w) {
        seen = true;
        EXPECT_EQ(w->rgrp_tipus->ItemIndex(), int(ekAccounts));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Főkönyvi kivonat lista"));
        // The criteria page fits the smallest screen the program runs on.
        EXPECT_LE(w->minimumSizeHint().width(), 1366);
        EXPECT_LE(w->minimumSizeHint().height(), 740);
        // Before a listing only the criteria show: the list pages do not lie over them.
        EXPECT_EQ(w->pages->count(), 1);
        EXPECT_FALSE(w->TabS_list->isVisible());
        EXPECT_FALSE(w->TabS_szlao->isVisible());
        // Ends the modal loop; without it the call to Run() below would never come back.
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_ufokfellst"), {}, QString(), QStringLiteral("Open_ufokfellst")});
    TModuleOpeners::Run(nullptr, command);
    // If the window had not appeared, the checks in the callback would have been skipped without a
    // word; the flag turns that into a failure.
    EXPECT_TRUE(seen);
}

TEST_F(LedgerExtract, TheAccountClassesPageTotalsEachClassAndTheClassesUpToFourAndFromFive)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 3, 1));
    typeDate(w.datig, QDate(year, 3, 31));
    w.rgrp_tipus->SetItemIndex(ekClasses);
    // The class totals by the name of their row.
    const auto totals = [&w] {
        QMap<QString, double> out;
        TZRpcClientDBDataset *adat = w.adat();
        for (adat->First(); !adat->Eof(); adat->Next()) {
            QString key = adat->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))->AsString().trimmed() + u'|' +
                          adat->FieldByName(QStringLiteral("FKV_MEGNEVEZES"))->AsString().trimmed();
            // The two "9-ig" rows: the classes from 5, then all classes.
            while (out.contains(key))
                key += u'+';
            out.insert(key, adat->FieldByName(QStringLiteral("TOSSZEG"))->AsFloat());
        }
        return out;
    };
    // Drops what the typing of the criteria sent, leaving the calls of this listing to be
    // examined.
    takeSent();
    list(&w);
    ASSERT_TRUE(w.adat()->Active());
    EXPECT_EQ(w.pages->currentWidget(), w.TabS_szlao);
    EXPECT_TRUE(w.LabelDimenzio_szlao->text().startsWith(
        QStringLiteral("%1.03.01.-%1.03.31. dátumok között").arg(year)));
    const QList<Sent> sent = takeSent();
    bool asked = false;
    for (const Sent &s : sent)
        if (s.method == u"acc_document.get_account_classes") {
            asked = true;
            const QJsonObject doc = s.params.at(0).toObject();
            // In this call pdate_to carries the first day of the period and pdate_from the last
            // one. The two checks hold the window to that assignment.
            EXPECT_EQ(doc.value(QStringLiteral("pdate_to")).toString(), QStringLiteral("%1.03.01").arg(year));
            EXPECT_EQ(doc.value(QStringLiteral("pdate_from")).toString(), QStringLiteral("%1.03.31").arg(year));
            EXPECT_EQ(doc.value(QStringLiteral("pkilencigossz")), doc.value(QStringLiteral("pkilencig")));
        }
    EXPECT_TRUE(asked);
    // The classes also contain the server's own postings, so absolute sums are not known. The case
    // compares the totals before and after one added item.
    const QMap<QString, double> before = totals();
    // One more debit of class 9 in the period moves class 9, the classes from 5 and all.
    post(96217, 96201, "9621", "T", 70, QDate(year, 3, 15), "EX-4", "E", "null", "null");
    w.pages->setCurrentWidget(w.TabS_felt);
    list(&w);
    const QMap<QString, double> after = totals();
    ASSERT_EQ(after.keys(), before.keys());
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // The prefix "|9-ig" matches both summary rows of that name. Those two and class 9 must
        // grow by 70, while "|4-ig" and the other classes must not move.
        const bool moves = it.key().startsWith(QLatin1String("9|")) || it.key().startsWith(QLatin1String("|9-ig"));
        EXPECT_DOUBLE_EQ(it.value() - before.value(it.key()), moves ? 70 : 0) << it.key().toStdString();
    }
    EXPECT_TRUE(after.contains(QStringLiteral("|4-ig")));
    EXPECT_TRUE(after.contains(QStringLiteral("|9-ig+")));
    // The summary rows (no number) stand out bold; a class row of one character does not.
    ASSERT_TRUE(bool(w.tvClasses->OnRowBold));
    int boldSummaries = 0, boldClasses = 0;
    for (int row = 0; row < w.tvClasses->RowCount(); ++row) {
        const QString number = w.tvClasses->CellText(row, 0).trimmed();
        if (w.tvClasses->OnRowBold(row))
            ++(number.size() == 1 ? boldClasses : boldSummaries);
        else
            EXPECT_EQ(number.size(), 1) << number.toStdString();
    }
    // At least the row up to 4 and the two rows up to 9; the lower bound also keeps the loop from
    // passing on an empty list.
    EXPECT_GE(boldSummaries, 3);
    EXPECT_EQ(boldClasses, 0);
}

TEST_F(LedgerExtract, TheItemListSumsADocumentsItemsAndTakesReversedItemsOnlyWhenAsked)
{
    // A second credit on the document and account that already hold 300, so that summing by
    // document gives 325 on one row.
    post(96218, 96202, "9622", "K", 25, QDate(year, 3, 10), "EX-1", "E", "null", "null");
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 3, 1));
    typeDate(w.datig, QDate(year, 3, 31));
    typeText(w.foksztol, QStringLiteral("9622"));
    w.rgrp_tipus->SetItemIndex(ekItems);
    ASSERT_TRUE(w.chb_bizonylatonkent->isChecked());
    w.chb_havi->setChecked(true);
    // One text for each item: document, debit, credit and the reversal mark, as in "EX-3:999/0S".
    // The filter on the focused account is lifted before reading.
    const auto itemRows = [&w] {
        QStringList out;
        TZRpcClientDBQuery *items = w.teteles();
        items->SetFiltered(false);
        for (items->First(); !items->Eof(); items->Next())
            out << items->FieldByName(QStringLiteral("KONT_BIZSZAM"))->AsString().trimmed() + u':' +
                       QString::number(items->FieldByName(QStringLiteral("TOSSZEG"))->AsFloat()) + u'/' +
                       QString::number(items->FieldByName(QStringLiteral("KOSSZEG"))->AsFloat()) +
                       items->FieldByName(QStringLiteral("STORNO"))->AsString().trimmed();
        return out;
    };
    list(&w);
    ASSERT_TRUE(w.teteles()->Active());
    // Two items of one document on 9622 are one row; the reversed item stays out.
    EXPECT_EQ(itemRows(), (QStringList{QStringLiteral("EX-1:0/325")}));
    // Group index 0 is the outermost grouping level, and -1 further down means that the column is
    // not grouped.
    EXPECT_EQ(w.tvItems->ColumnByFieldName(QStringLiteral("EVHO"))->GroupIndex(), 0);

    w.pages->setCurrentWidget(w.TabS_felt);
    w.chb_bizonylatonkent->setChecked(false);
    // Lets reversed items in. With the summing by document also off, the 300 and the 25 separate
    // again and the 999 appears with its mark S.
    w.chb_storno->setChecked(true);
    w.chb_havi->setChecked(false);
    list(&w);
    EXPECT_EQ(itemRows(), (QStringList{QStringLiteral("EX-1:0/300"), QStringLiteral("EX-1:0/25"),
                                       QStringLiteral("EX-3:999/0S")}));
    EXPECT_EQ(w.tvItems->ColumnByFieldName(QStringLiteral("EVHO"))->GroupIndex(), -1);
}

TEST_F(LedgerExtract, PrintingOffersExportExceptOverTheItemListAndTurnsTheMonthlyListLandscape)
{
    QList<TGridExportPrintArgs> asked;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { asked << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 3, 1));
    typeDate(w.datig, QDate(year, 3, 31));
    typeText(w.foksztol, QStringLiteral("962"));
    // The order matters: the captured requests are checked by position, so 0 is the accounts list,
    // 1 the item list and 2 the monthly list.
    const int kinds[] = {ekAccounts, ekItems, ekMonthly};
    for (int kind : kinds) {
        w.pages->setCurrentWidget(w.TabS_felt);
        w.rgrp_tipus->SetItemIndex(kind);
        list(&w);
        ASSERT_TRUE(w.QryKivonat()->Active());
        QTest::mouseClick(w.ZButton5, Qt::LeftButton);
    }
    // Over the item list with its groups closed the file export is offered again.
    w.pages->setCurrentWidget(w.TabS_felt);
    w.rgrp_tipus->SetItemIndex(ekItems);
    list(&w);
    // An item list with open groups can be printed but not exported, as request 1 shows. Closing
    // the groups before printing must make request 3 exportable.
    QTest::mouseClick(w.Btn_groupclose, Qt::LeftButton);
    QTest::mouseClick(w.ZButton5, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 4);
    EXPECT_TRUE(asked.at(3).exportAllowed);
    // Opened again and the criteria reset: the reset closes them in the window's mind too.
    QTest::mouseClick(w.Btn_groupopen, Qt::LeftButton);
    w.pages->setCurrentWidget(w.TabS_felt);
    // The reset asks for confirmation, so the answer has to be lined up before the button is
    // pressed.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // The groups were opened just before the reset, so a false here can come from the reset alone.
    EXPECT_FALSE(w.DetailsExpanded());
    EXPECT_TRUE(asked.at(0).exportAllowed);
    EXPECT_EQ(asked.at(0).orientation, 1);
    EXPECT_FALSE(asked.at(1).exportAllowed);
    EXPECT_TRUE(asked.at(1).printAllowed);
    EXPECT_EQ(asked.at(2).orientation, 0);
    EXPECT_TRUE(asked.at(0).reportTitle.contains(QStringLiteral("Fkv.: 962")));
}

// The footer adds up the accounts once: the collector row repeats what its accounts hold.
// A number the upper bound copied from the lower one is replaced by what the accountant
// types into it after a click into it.
TEST_F(LedgerExtract, TheFooterAddsTheAccountsOnceAndTheCopiedUpperBoundGivesWayToTyping)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 1, 1));
    typeDate(w.datig, QDate(year, 12, 31));
    typeText(w.foksztol, QStringLiteral("9621"));
    ASSERT_EQ(w.fokszig->text(), QStringLiteral("9621"));
    // The click is what readies the copied number for replacement. The keys that follow must give
    // "9623" and not be added to the copied "9621".
    QTest::mouseClick(w.fokszig, Qt::LeftButton);
    QTest::keyClicks(w.fokszig, QStringLiteral("9623"));
    EXPECT_EQ(w.fokszig->text(), QStringLiteral("9623"));
    // Typed into, it is hers: a key more goes after what she typed.
    QTest::keyClick(w.fokszig, Qt::Key_Backspace);
    QTest::keyClicks(w.fokszig, QStringLiteral("2"));
    EXPECT_EQ(w.fokszig->text(), QStringLiteral("9622"));
    // A new lower number is copied up again, even over a number typed by hand, so the upper bound
    // has to be entered after the lower one.
    typeText(w.foksztol, QStringLiteral("962"));
    EXPECT_EQ(w.fokszig->text(), QStringLiteral("962"));
    typeText(w.fokszig, QStringLiteral("9629"));
    ASSERT_EQ(w.fokszig->text(), QStringLiteral("9629"));

    w.chb_nullas->setChecked(false);
    w.ChB_calcgyujto->setChecked(true);
    list(&w);
    ASSERT_TRUE(w.QryKivonat()->Active());
    const QMap<QString, Row> rows = rowsOf(w.QryKivonat());
    ASSERT_TRUE(rows.contains(QStringLiteral("962/0"))) << rows.keys().join(u' ').toStdString();
    // Leaves digits and the minus sign, so that separators do not matter. With two decimals 1550
    // reads as 155000.
    const auto digits = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9-]"))); };
    const auto footer = [&](const char *field) {
        return digits(w.tvMaster->FooterText(w.tvMaster->ColumnByFieldName(QLatin1String(field))->Index()));
    };
    // 9621: 1500 debit, 200 credit; 9622: 50 debit, 300 credit; the collector 962 again.
    EXPECT_EQ(footer("TOSSZEG"), QStringLiteral("155000"));
    EXPECT_EQ(footer("KOSSZEG"), QStringLiteral("50000"));
}

// A list of collectors adds up the outermost ones: the collector 9624 within 962 is held by
// it already. Before, the footer added every row, so 9624's items counted twice.
TEST_F(LedgerExtract, TheCollectorsListsFooterCountsANestedCollectorOnce)
{
    // 9624 is a collector inside the range of 962, and 96241 the account below it, so the item of
    // 70 belongs to both collectors.
    serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                             "fkv_gyujtoszam) values (96204, '9624', 'Kivonat belső gyűjtő', %1, 'Y'), (96205, "
                             "'96241', 'Kivonat belső számla', %1, 'N')")
                  .arg(year));
    post(96217, 96205, "96241", "T", 70, QDate(year, 3, 15), "EX-4", "E", "null", "null");
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 1, 1));
    typeDate(w.datig, QDate(year, 12, 31));
    typeText(w.foksztol, QStringLiteral("962"));
    typeText(w.fokszig, QStringLiteral("9629"));
    // Lists the collectors alone, so there are no account rows from which the footer could take
    // its sum.
    w.rgrp_tipus->SetItemIndex(ekCollectors);
    w.ChB_calcgyujto->setChecked(true);
    list(&w);
    ASSERT_TRUE(w.QryKivonat()->Active());
    const QMap<QString, Row> rows = rowsOf(w.QryKivonat());
    ASSERT_EQ(rows.keys(), (QStringList{QStringLiteral("962/0"), QStringLiteral("9624/0")}));
    // 9621: 1500 debit, 200 credit; 9622: 50 debit, 300 credit; 96241: 70 debit.
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("962/0")).t, 1620);
    EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("9624/0")).t, 70);
    const auto digits = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9-]"))); };
    const auto footer = [&](const char *field) {
        return digits(w.tvMaster->FooterText(w.tvMaster->ColumnByFieldName(QLatin1String(field))->Index()));
    };
    // The footer equals the outer collector, 1620. Adding the row of 9624 too would give 1690,
    // read as 169000.
    EXPECT_EQ(footer("TOSSZEG"), QStringLiteral("162000"));
    EXPECT_EQ(footer("KOSSZEG"), QStringLiteral("50000"));
}

TEST_F(LedgerExtract, TheItemWorkbookHoldsAmountsAsNumbersAndDaysAsDates)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 3, 1));
    typeDate(w.datig, QDate(year, 3, 31));
    typeText(w.foksztol, QStringLiteral("9621"));
    typeText(w.fokszig, QStringLiteral("9622"));
    w.rgrp_tipus->SetItemIndex(ekItems);
    w.chb_bizonylatonkent->setChecked(false);
    list(&w);
    ASSERT_TRUE(w.teteles()->Active());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tetelek.xlsx"));
    // ExportItems() answers with the path it wrote, so equality shows that the file was made under
    // the name asked.
    ASSERT_EQ(w.ExportItems(file), file);
    const QList<QList<qiro::test::XlsxCell>> rows = qiro::test::readXlsxCells(file);
    ASSERT_EQ(rows.size(), 4); // the captions and the three items
    // Each column by the kind of its field: a sum adds up, a day sorts as a day, a code
    // ("9621", "001") stays the text it is.
    QList<const TField *> fields;
    for (int i = 0; i < w.tvItems->ColumnCount(); ++i)
        if (TZcxGridDBColumn *c = w.tvItems->GetColumn(i); c && (c->Visible() || c->FieldName() == u"FKV_SZAMLASZAM"))
            fields << w.teteles()->FindField(c->FieldName());
    ASSERT_EQ(fields.size(), rows.first().size());
    int amounts = 0, days = 0;
    // A workbook keeps a day as a count of days. From this start the count is right for days from
    // 1 March 1900, which has the number 61.
    const QDate excelEpoch(1899, 12, 30);
    for (int c = 0; c < fields.size(); ++c) {
        ASSERT_TRUE(fields.at(c)) << rows.first().at(c).value.toStdString();
        const TFieldType type = fields.at(c)->DataType();
        const bool date = type == ftDate || type == ftDateTime;
        const bool number = type == ftFloat || type == ftInteger || type == ftLargeint || type == ftSmallint ||
                            type == ftCurrency || type == ftBCD;
        for (int r = 1; r < rows.size(); ++r) {
            // value() gives an empty cell where a row is shorter than the captions; at() would
            // fail there.
            const qiro::test::XlsxCell cell = rows.at(r).value(c);
            if (cell.value.isEmpty())
                continue;
            EXPECT_EQ(cell.isNumber(), date || number)
                << rows.first().at(c).value.toStdString() << " row " << r << ": \"" << cell.value.toStdString() << "\"";
            if (date && cell.isNumber()) {
                // The whole part of the number is the day; a time of day would be in the fraction
                // and is cut off.
                const QDate shown = excelEpoch.addDays(qint64(cell.value.toDouble()));
                EXPECT_EQ(shown.year(), year);
                EXPECT_EQ(shown.month(), 3);
                ++days;
            } else if (number && cell.isNumber()) {
                ++amounts;
            }
        }
    }
    // Empty cells are skipped above, so these counts make sure that amounts and days were really
    // compared. Three items with more than one amount apiece come to more than 3.
    EXPECT_GT(amounts, 3);
    EXPECT_GT(days, 0);
}

// Without a condition on what only a line carries, the accounts list sums the ledger's day
// totals, which the server keeps as lines are written, changed and removed: the list reads
// the totals and shows what the lines themselves give (the same list asked by site reads the
// lines), before and after a line's amount, day and side change and a line goes.
TEST_F(LedgerExtract, TheAccountsListSumsTheLedgersDayTotalsWhichKeepToItsLines)
{
    Tfokfeladlista w;
    show(w);
    typeDate(w.dattol, QDate(year, 1, 1));
    typeDate(w.datig, QDate(year, 12, 31));
    typeText(w.foksztol, QStringLiteral("962"));
    // The site that post() writes on its lines. Choosing it changes none of the seeded figures,
    // but it is a condition the day totals cannot answer.
    const int site = w.telep->findData(QStringLiteral("001"));
    ASSERT_GE(site, 0);
    // Collects the text of the queries sent since the last call and empties the record, so the two
    // listings can be told apart.
    const auto statements = [this] {
        QStringList out;
        for (const Sent &s : takeSent())
            if (s.method == u"db.execute_query")
                out << s.params.at(0).toString();
        return out.join(u'\n');
    };
    // Lists the same period twice, first without a site and then with one, checks by the
    // statements which table was read, and compares the figures account by account. Returns the
    // rows read from the totals, for the caller to check against known sums.
    const auto listBoth = [&](const char *when) {
        w.pages->setCurrentWidget(w.TabS_felt);
        w.telep->setCurrentIndex(0);
        takeSent();
        list(&w);
        const QString byTotals = statements();
        // The alias ff is part of the text searched for, since "from fkv_forgalom" alone would
        // also be found in the name of the totals table.
        EXPECT_TRUE(byTotals.contains(QLatin1String("from fkv_forgalom_napi ff"))) << when;
        EXPECT_FALSE(byTotals.contains(QLatin1String("from fkv_forgalom ff"))) << when;
        const QMap<QString, Row> totals = rowsOf(w.QryKivonat());
        w.pages->setCurrentWidget(w.TabS_felt);
        w.telep->setCurrentIndex(site);
        list(&w);
        const QString byLines = statements();
        EXPECT_TRUE(byLines.contains(QLatin1String("from fkv_forgalom ff"))) << when;
        EXPECT_FALSE(byLines.contains(QLatin1String("fkv_forgalom_napi"))) << when;
        const QMap<QString, Row> lines = rowsOf(w.QryKivonat());
        // The loop below walks the accounts found by lines; comparing the keys first also catches
        // an account that just the totals hold.
        EXPECT_EQ(totals.keys(), lines.keys()) << when;
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            const Row a = totals.value(it.key()), b = it.value();
            EXPECT_TRUE(a.t == b.t && a.k == b.k && a.nt == b.nt && a.nk == b.nk && a.te == b.te && a.ke == b.ke)
                << when << " " << it.key().toStdString() << ": " << a.t << "/" << a.k << "/" << a.te << "/" << a.ke
                << " by the totals, " << b.t << "/" << b.k << "/" << b.te << "/" << b.ke << " by the lines";
        }
        return totals;
    };

    const QMap<QString, Row> first = listBoth("as seeded");
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("9621/96201")).t, 1500);
    // The 300 without the reversed 999 on the other side: the totals have to leave reversed items
    // out as the lines do.
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("9622/96202")).k, 300);

    // March's 500 becomes 650, the 200 credit moves to December and to the debit side, and
    // the 300 credit goes.
    serverSql(QStringLiteral("update fkv_forgalom set kont_osszeg = 650 where kont_id = 96212"));
    // Changes day and side in one step, so the amount has to leave March's credit total and enter
    // December's debit total.
    serverSql(QStringLiteral("update fkv_forgalom set dim2_kont_datum = '%1', kont_t_k = 'T' where kont_id = 96213")
                  .arg(accountingtest::SqlDay(QDate(year, 12, 1))));
    // Removes the one credit of 9622, so that its credit must fall to nothing.
    serverSql(QStringLiteral("delete from fkv_forgalom where kont_id = 96214"));
    const QMap<QString, Row> changed = listBoth("after the changes");
    // The opening of 1000, the changed 650, and the 200 that now stands on the debit side, which
    // leaves no credit on 9621.
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("9621/96201")).t, 1000 + 650 + 200);
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("9621/96201")).k, 0);
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("9622/96202")).k, 0);
    // After the removal no day total of 9622 may remain with sorok at zero or below.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_forgalom_napi where dim1_kont_fkv_szam = '9622' "
                                         "and sorok <= 0")),
              QStringLiteral("0"));
}

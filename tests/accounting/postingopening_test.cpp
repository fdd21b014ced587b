// The posting window's opening page on opening postings the cases seed themselves (row
// ids "96331.."), in a year long past the working year so that no other opening postings
// share it, as the demo accountant over the reference server: the rows and totals of the
// year, the reversed rows, deleting, reversing, a new opening posting through the posting
// item editor, booking the year and the closing that withdraws an unfinished booking.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/posting/dispszlakont.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/kontirtetel.h"

#include "base/langtext.h"
#include "controls/zdbgrid.h"
#include "controls/znumedit.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"

#include <QBrush>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

class PostingOpening : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        ForgetPostingWindowSessionState();
        // The totals read with the demo ledger's two decimals, whatever a case before set.
        ledgerDecimals = KMGlobals().ledgerDecimals;
        KMGlobals().ledgerDecimals = 2;
        // A year of its own, past the demo's openings and its closed periods.
        year = KMGlobals().workingYear + 20;
        day = accountingtest::SqlDay(QDate(year, 1, 1));
        // A pair waiting, a booked pair of which the debit row was reversed, a row whose
        // side is not exactly "T", a booked pair not reversed, and rows that do not belong
        // to the page: another kind in the year, an opening row of the next year.
        insert(9633101, "T", 1000, "N", "Nyitó bank", "null", "null", 9633102);
        insert(9633102, "K", 1000, "N", "Nyitó bank", "null", "null", 9633101);
        insert(9633103, "T", 300, "K", "Nyitó vevő", "9633104", "null", 0);
        insert(9633104, "K", 300, "K", "Nyitó vevő storno", "null", "9633103", 0);
        insert(9633105, "t", 50, "N", "Kisbetűs oldal", "null", "null", 0);
        insert(9633106, "T", 70, "K", "Nyitó pénztár", "null", "null", 9633107);
        insert(9633107, "K", 70, "K", "Nyitó pénztár", "null", "null", 9633106);
        serverSql(QStringLiteral("update fkv_forgalom set bizonylattipus = 'S' where kont_id = 9633107"));
        insert(9633108, "T", 999, "N", "Következő év", "null", "null", 0,
               accountingtest::SqlDay(QDate(year + 1, 1, 1)));
        dialogs.clear();
        takeSent();
    }
    void insert(int id, const char *side, double amount, const char *status, const char *remark, const char *kiJavit,
                const char *kitJavit, int counter, const QString &date = QString())
    {
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "kont_megjegyzes, dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, ki_javit, "
                                 "kit_javit, ellen_kont_id, k_ugyi_id_kontirozo) values (%1, '%2', 'NY-T/%1', %3, "
                                 "'%4', '%5', '384', '%6', 'N', %7, %8, %9, 12)")
                      .arg(id)
                      .arg(QLatin1String(side))
                      .arg(amount)
                      .arg(QLatin1String(status), QString::fromUtf8(remark), date.isEmpty() ? day : date,
                           QLatin1String(kiJavit), QLatin1String(kitJavit),
                           counter ? QString::number(counter) : QStringLiteral("null")));
    }

    // Opens the opening page of the year, runs the action, closes the window if it is
    // still open; the request back.
    TPostingWindowRequest open(const std::function<void(TfrmKontirozas *)> &action, const QString &key = QString())
    {
        TPostingWindowRequest r;
        r.kind = QStringLiteral("N");
        r.key = key.isNull() ? QString::number(year) : key;
        bool shown = false;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            shown = true;
            action(w);
            if (w->isVisible())
                w->reject();
            if (w->isVisible()) {
                dialogs.answerNext(mrYes);
                w->reject();
            }
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(TAccountingServices::ShowPosting(r));
        EXPECT_TRUE(shown);
        return r;
    }
    // The row ids the grid shows, in its order.
    static QList<int> shown(TfrmKontirozas *w)
    {
        QList<int> ids;
        TZRpcClientDBQuery *q = w->qFkv_nyito();
        for (int r = 0; r < w->OpeningPage().DBGrid_nyit->model()->rowCount(); ++r) {
            q->GotoBookmark(q->BookmarkAt(r));
            ids << q->FieldByName(QStringLiteral("KONT_ID"))->Value().toInt();
        }
        return ids;
    }
    static void choose(TfrmKontirozas *w, int id)
    {
        TZDBGrid *grid = w->OpeningPage().DBGrid_nyit;
        const QList<int> ids = shown(w);
        const int row = int(ids.indexOf(id));
        ASSERT_GE(row, 0) << id;
        grid->setCurrentIndex(grid->model()->index(row, 0));
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(w->qFkv_nyito()->FieldByName(QStringLiteral("KONT_ID"))->Value().toInt(), id);
    }
    int count(const QString &where)
    {
        return serverValue(QStringLiteral("select count(*) from fkv_forgalom where ") + where).toInt();
    }

    void TearDown() override
    {
        KMGlobals().ledgerDecimals = ledgerDecimals;
        AccountingSession::TearDown();
    }
    int year = 0, ledgerDecimals = 2;
    QString day;
};

TEST_F(PostingOpening, ShowsTheYearsOpeningRowsWithTheirTotalsAndTheReversedOnesOnRequest)
{
    open([&](TfrmKontirozas *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Nyitó feladások kontírozás"));
        int visible = 0;
        for (int i = 0; i < w->Pages()->count(); ++i)
            visible += w->Pages()->isTabVisible(i) ? 1 : 0;
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(w->Pages()->currentWidget(), w->OpeningPage().sheet);
        EXPECT_EQ(w->OpeningPage().ev->text(), QString::number(year));
        // The pair stands together, ordered by the counter posting's account.
        QList<int> ids = shown(w);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (QList<int>{9633101, 9633102, 9633105, 9633106}));
        // Only a side of exactly "T" is debit: the lower-case row counts as credit.
        EXPECT_EQ(w->OpeningPage().tart->text(), QStringLiteral("1\u00A0070,00"));
        EXPECT_EQ(w->OpeningPage().kov->text(), QStringLiteral("1\u00A0050,00"));
        QTest::mouseClick(w->OpeningPage().chknyitostornois, Qt::LeftButton);
        ids = shown(w);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (QList<int>{9633101, 9633102, 9633103, 9633104, 9633105, 9633106}));
        EXPECT_EQ(w->OpeningPage().tart->text(), QStringLiteral("1\u00A0370,00"));
        EXPECT_EQ(w->OpeningPage().kov->text(), QStringLiteral("1\u00A0350,00"));
        // Another year read when the year field is left.
        QLineEdit *ev = w->OpeningPage().ev;
        ev->setFocus();
        ev->selectAll();
        QTest::keyClicks(ev, QString::number(year + 1));
        QTest::keyClick(ev, Qt::Key_Return);
        EXPECT_EQ(shown(w), QList<int>{9633108});
        EXPECT_EQ(w->OpeningPage().tart->text(), QStringLiteral("999,00"));
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
    });
}

// "Kontír összegző" on the opening page sums the opening rows of the year the page shows,
// titled as opening entries and numbered by that year.
TEST_F(PostingOpening, TheAggregatedItemsSumTheOpeningRowsOfTheYearShown)
{
    open([&](TfrmKontirozas *w) {
        w->cb_ossz->setChecked(true);
        TfrmDispSzlakont *d = AggregatedPostingItems();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->eKind->text(), GetLangText(9200157, QStringLiteral("Nyitó")));
        EXPECT_EQ(d->eNumber->text(), QString::number(year));
        // Account 384 by side (the row of side "t" apart); the next year's row and the row
        // of another kind stay out.
        ASSERT_EQ(d->rdbgridossz->model()->rowCount(), 3);
        double debit = 0, credit = 0;
        for (d->CorbaQuery1->First(); !d->CorbaQuery1->Eof(); d->CorbaQuery1->Next()) {
            debit += d->CorbaQuery1->FieldByName(QStringLiteral("T_OSSZEG"))->Value().toDouble();
            credit += d->CorbaQuery1->FieldByName(QStringLiteral("K_OSSZEG"))->Value().toDouble();
        }
        EXPECT_DOUBLE_EQ(debit, 1370);
        EXPECT_DOUBLE_EQ(credit, 1300);
        w->cb_ossz->setChecked(false);
    });
}

TEST_F(PostingOpening, UnbalancedPairsShowRedAndUnbookedRowsPink)
{
    serverSql(QStringLiteral("update fkv_forgalom set kont_osszeg = 900 where kont_id = 9633102"));
    open([&](TfrmKontirozas *w) {
        TZDBGrid *grid = w->OpeningPage().DBGrid_nyit;
        const QList<int> ids = shown(w);
        const auto colour = [&](int id) {
            return grid->model()->index(int(ids.indexOf(id)), 0).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        // Unbalanced and unbooked: red wins.
        EXPECT_EQ(colour(9633101), QColor(255, 80, 80));
        EXPECT_EQ(colour(9633102), QColor(255, 80, 80));
        EXPECT_EQ(colour(9633105), QColor(235, 150, 150));
        EXPECT_FALSE(grid->model()->index(int(ids.indexOf(9633106)), 0).data(Qt::BackgroundRole).isValid());
    });
}

TEST_F(PostingOpening, DeletesTheSelectedRowsInOrderAndStopsWhereTheServerRefuses)
{
    open([&](TfrmKontirozas *w) {
        QTest::mouseClick(w->OpeningPage().chknyitostornois, Qt::LeftButton);
        choose(w, 9633101);
        // No: nothing deleted.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->OpeningPage().bt_del, Qt::LeftButton);
        EXPECT_EQ(count(QStringLiteral("kont_id = 9633101")), 1);
        TZDBGrid *grid = w->OpeningPage().DBGrid_nyit;
        grid->selectionModel()->clearSelection();
        choose(w, 9633101);
        choose(w, 9633103);
        choose(w, 9633105);
        takeSent();
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->OpeningPage().bt_del, Qt::LeftButton);
        // The first deleted, the booked second refused by the server, the third kept.
        QList<int> sent;
        for (const QJsonObject &c : procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_del")))
            sent << c.value(QStringLiteral("pKONT_ID")).toInt();
        EXPECT_EQ(sent, (QList<int>{9633101, 9633103}));
        EXPECT_EQ(count(QStringLiteral("kont_id = 9633101")), 0);
        EXPECT_EQ(count(QStringLiteral("kont_id in (9633103, 9633105)")), 2);
        EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(shown(w).contains(9633101));
    });
}

TEST_F(PostingOpening, ReversesOnlyABookedRowNotYetReversed)
{
    const TPostingWindowRequest r = open([&](TfrmKontirozas *w) {
        choose(w, 9633101);
        QTest::mouseClick(w->OpeningPage().bt_storno, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Csak könyvelt, nem stornózott tétel stornózható!")});
        EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("FKV_FORG_STORNO")).isEmpty());
        choose(w, 9633106);
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->OpeningPage().bt_storno, Qt::LeftButton);
        // The question asks for the reversal under the caption of the item's removal.
        ASSERT_EQ(dialogs.records().size(), 1);
        EXPECT_EQ(dialogs.records().at(0).Message, GetLangText(9001341, QStringLiteral("Biztosan stornózza?")));
        EXPECT_EQ(dialogs.records().at(0).Caption, GetLangText(9001340, QStringLiteral("Biztosan törli a tételt?")));
        EXPECT_EQ(count(QStringLiteral("kit_javit = 9633106 and bizonylattipus = 'N' and kont_t_k = 'K'")), 1);
        // The reversal shows at once, with the box ticked and the totals read again.
        EXPECT_TRUE(w->OpeningPage().chknyitostornois->isChecked());
        EXPECT_EQ(shown(w).size(), 7);
        EXPECT_EQ(w->OpeningPage().kov->text(), QStringLiteral("1\u00A0420,00"));
    });
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.booked);
}

TEST_F(PostingOpening, ANewOpeningPostingIsDatedTheFirstOfJanuaryOfTheYear)
{
    serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                             "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values "
                             "(9633190, '96331', 'Teszt nyitó', %1, 'N', 'N', 'NN', 'N')")
                  .arg(year));
    bool edited = false;
    const TPostingWindowRequest r = open([&](TfrmKontirozas *w) {
        choose(w, 9633105);
        qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
            edited = true;
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Nyitó tétel"));
            EXPECT_EQ(e->EBIZONYLAT_DATUM->text(), QDate(year, 1, 1).toString(QStringLiteral("yyyy.MM.dd.")));
            EXPECT_EQ(e->EBIZONYLATSZAM->text(), QStringLiteral("NY-T/9633105"));
            EXPECT_EQ(e->eMegjegyzes->text(), QStringLiteral("Nyitó tétel"));
            EXPECT_TRUE(e->meFokonyvi_szam->text().trimmed().isEmpty());
            ASSERT_TRUE(qiro::test::showAndActivate(e));
            e->meFokonyvi_szam->setFocus();
            QTest::keyClicks(e->meFokonyvi_szam, QStringLiteral("96331"));
            e->meOsszeg->setFocus();
            e->meOsszeg->SetValue(456);
            e->rbTartozik->setChecked(true);
            QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        });
        w->OpeningPage().DBGrid_nyit->setFocus();
        QTest::keyClick(w->OpeningPage().DBGrid_nyit, Qt::Key_Insert);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(w->OpeningPage().tart->text(), QStringLiteral("1\u00A0526,00"))
            << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(edited);
    EXPECT_EQ(count(QStringLiteral("dim1_kont_fkv_szam = '96331' and bizonylattipus = 'N' and kont_osszeg = 456 and "
                                   "kont_status = 'N' and date(dim2_kont_datum) = '%1-01-01'")
                        .arg(year)),
              1);
    EXPECT_TRUE(r.changed);
}

TEST_F(PostingOpening, BooksTheYearOrKeepsTheWindowOpenAndWithdrawsOnClosing)
{
    // Unbalanced: the lower-case row stands alone.
    TPostingWindowRequest r = open([&](TfrmKontirozas *w) {
        QTest::mouseClick(w->OpeningPage().book, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("CHK_AND_KONTIR"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].value(QStringLiteral("pBizID")).toString(), QString::number(year));
        EXPECT_EQ(calls[0].value(QStringLiteral("pBizTipus")).toString(), QStringLiteral("N"));
        // Closing asks; No keeps the window, Yes withdraws the begun booking.
        dialogs.clear();
        dialogs.answerNext(mrNo);
        w->reject();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages().size(), 1);
        dialogs.answerNext(mrYes);
        w->reject();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("KONYVEL_VISSZAVON")).size(), 1);
    });
    EXPECT_FALSE(r.booked);
    EXPECT_EQ(count(QStringLiteral("kont_id in (9633101, 9633102) and kont_status = 'N'")), 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from konyv_folyamat where biz_tipus = 'N' and biz_id = '%1'")
                              .arg(year))
                  .toInt(),
              0);

    serverSql(QStringLiteral("delete from fkv_forgalom where kont_id = 9633105"));
    r = open([&](TfrmKontirozas *w) {
        QTest::mouseClick(w->OpeningPage().book, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(r.booked);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(count(QStringLiteral("kont_id in (9633101, 9633102) and kont_status = 'K'")), 2);
    EXPECT_EQ(count(QStringLiteral("kont_id = 9633108 and kont_status = 'N'")), 1);
}

TEST_F(PostingOpening, ChangesNothingWithoutThePostingRight)
{
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'konyvfunc_szla_kontirozhat'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = "
                             "'konyvfunc_szla_kontirozhat'"));
    loginAccountant();
    takeSent();
    open([&](TfrmKontirozas *w) {
        choose(w, 9633101);
        dialogs.setDefaultAnswer(mrYes);
        for (QPushButton *b : {w->OpeningPage().bt_del, w->OpeningPage().bt_storno, w->OpeningPage().book})
            QTest::mouseClick(b, Qt::LeftButton);
        dialogs.setDefaultAnswer(mrOk);
        const auto sent = takeSent();
        for (const char *p : {"fkv_forgalom_del", "FKV_FORG_STORNO", "CHK_AND_KONTIR"})
            EXPECT_TRUE(procedureCalls(sent, QLatin1String(p)).isEmpty()) << p;
        EXPECT_EQ(dialogs.messages().size(), 3);
    });
    EXPECT_EQ(count(QStringLiteral("kont_id = 9633101")), 1);
}

} // namespace

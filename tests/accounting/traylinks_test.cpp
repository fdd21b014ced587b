// The settlement links the sites send to the tray, against the reference server as the
// demo accountant, on links and documents this case seeds: which links each view lists,
// carrying one out as a ledger settlement, the refusal the server records for a link
// whose documents are not booked, invalidating and re-activating, the selection by
// status, and the detail dialog with the documents' numbers and customer.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/kmsettlementrules.h"
#include "accounting/ledger/talcakapcsol.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QApplication>
#include <QLabel>

namespace {

// Drives the tray link window against rows it seeds itself: one ledger account, one customer, an
// invoice and a bank document with a booked ledger line each, and six links numbered 96831 to
// 96836. SetUp writes the rows, a test calls open() to get the window into form, and the helpers
// then read the window's query and grid or ask the server for a link's status. The helpers that
// read the window use form without checking it, so open() must have succeeded first.
class TrayLinks : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked for here before any row is sent.
        if (HasFatalFailure())
            return;
        const int year = KMGlobals().workingYear;
        today = accountingtest::SqlDay(qiro::ClockNow().date());
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                                 "fkv_folyoszamlas, fkv_folyoszamla_dim_no) values (96801, '8781', 'Teszt tálca vevők', "
                                 "%1, 'N', 'N', 'KKKNNNNN', 'V', 3)")
                      .arg(year));
        serverSql(QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, knyvcim_utca, "
                                 "country_iso_kod) values (96811, 'Tálca Teszt Kft.', 'Szeged', 'Kossuth u. 1.', 'HU')"));
        // The head's key is the site, a dot and the sender's own id: 001 and S9681 give 001.S9681.
        // The links carry the site and S9681 in separate columns, so all three values must stay in
        // step.
        serverSql(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, "
                                 "t_szlafej_bizszama, t_szlafej_iktatszam, knyvcim_id) values ('001.S9681', '001', "
                                 "'S9681', 'SZ-9681', 'I-9681', 96811)"));
        serverSql(QStringLiteral("insert into talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_bankfej_kulsoid, "
                                 "t_bankfej_bizszama) values ('001.B9681', '001', 'B9681', 'BK-9681')"));
        // A link names a bank line, not the bank head: B9681.1 at site 001 is this row's key
        // 001.B9681.1. The customer is set here because the head row is given none.
        serverSql(QStringLiteral("insert into talca_bank_torzs (t_btorzs_id, t_bankfej_id, knyvcim_id) values "
                                 "('001.B9681.1', '001.B9681', 96811)"));
        // Two booked lines that match each other: same account, same customer, 1000 each, the
        // invoice on the debit side (T) as 96821 and the bank line on the credit side (K) as
        // 96822. Each points at its tray document through t_szlafej_id or t_btorzs_id; the other
        // of the two columns stays null.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim9_knyvcim_id, bizonylattipus, "
                                 "t_szlafej_id, t_btorzs_id) values (96821, 'T', 'SZ-9681', 1000, 'K', 96801, '8781', "
                                 "'%1', 96811, 'S', '001.S9681', null), (96822, 'K', 'BK-9681', 1000, 'K', 96801, "
                                 "'8781', '%1', 96811, 'B', null, '001.B9681.1')")
                      .arg(today));
        // Waiting, both sides one document, half a unit, invalidated, a duplicate, closed.
        serverSql(QStringLiteral("insert into talca_kapcsolo (t_kapcs_id, t_kapcs_telephely, t_kapcs_kulsoid, "
                                 "t_kapcs_biz1_type, t_kapcs_biz1_kulsoid, t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, "
                                 "t_kapcs_osszeg, t_kapcs_kiegydat, status) values "
                                 "(96831, '001', 'K1', 'B', 'B9681.1', 'S', 'S9681', 1000, '%1', 'X'),"
                                 "(96832, '001', 'K2', 'S', 'S9681', 'S', 'S9681', 1000, '%1', 'X'),"
                                 "(96833, '001', 'K3', 'S', 'S0000', 'B', 'B0000.1', 0.5, '%1', 'X'),"
                                 "(96834, '001', 'K4', 'B', 'B9681.1', 'S', 'S9681', 300, '%1', 'D'),"
                                 "(96835, '001', 'K5', 'B', 'B9681.1', 'S', 'S9681', 200, '%1', '6'),"
                                 "(96836, '001', 'K6', 'B', 'B9681.1', 'S', 'S9681', 100, '%1', 'Y')")
                      .arg(today));
        // Taken and dropped, so that what a test takes later holds none of the seeding traffic.
        takeSent();
    }
    // The window from its menu opener, on the case's own links.
    TFrmTalcaKapcsolo *open()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_talcaKapcsol"), {}, QStringLiteral("accounting"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFrmTalcaKapcsolo *>(w); f && f->isVisible())
                form = f;
        // Still null when no visible window of this type was found; both tests assert on that
        // before they go on.
        return form;
    }
    void TearDown() override
    {
        // Null when SetUp or open() gave up early, and TearDown runs in that case too.
        if (form)
            form->close();
        // The closed window goes before the next case opens one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountingSession::TearDown();
    }
    // The case's links the view lists.
    QList<qint64> listed() const
    {
        QList<qint64> out;
        TZRpcClientDBQuery *q = form->qrytalcakapcsolo();
        // With the query closed there is no field, the loop is skipped and the result is the same
        // empty list as for a view without seeded links.
        const TField *id = q->Active() ? q->FindField(QStringLiteral("T_KAPCS_ID")) : nullptr;
        for (int row = 0; id && row < form->tv->RowCount(); ++row) {
            // A grid row is not a dataset position; RowPosition translates it, so the links come
            // out in the order the grid shows them.
            const qint64 link = q->ValueAt(form->tv->RowPosition(row), id).toLongLong();
            if (link >= 96831 && link <= 96836)
                out << link;
        }
        return out;
    }
    int rowOf(qint64 link) const
    {
        TZRpcClientDBQuery *q = form->qrytalcakapcsolo();
        const TField *id = q->FindField(QStringLiteral("T_KAPCS_ID"));
        for (int row = 0; row < form->tv->RowCount(); ++row)
            if (q->ValueAt(form->tv->RowPosition(row), id).toLongLong() == link)
                return row;
        // The link is not in the view as last searched. A change made on the server shows up here
        // only after the window has reloaded its list.
        return -1;
    }
    void select(std::initializer_list<qint64> links)
    {
        // Whatever was selected before must go, since the settlement button works on the whole
        // selection.
        form->tv->ClearSelection();
        for (qint64 link : links) {
            const int row = rowOf(link);
            // The assertion leaves only this helper, not the calling test, which goes on with the
            // links selected so far.
            ASSERT_GE(row, 0) << link;
            form->tv->selectionModel()->select(form->tv->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    QString statusOf(qint64 link)
    {
        // Status and settlement id in one text, with 0 for no settlement: a waiting link reads
        // X/0, a link settled as number 57 would read Y/57.
        return serverValue(QStringLiteral("select status || '/' || nvl(kapcsolo_id, 0) from talca_kapcsolo where "
                                          "t_kapcs_id = %1")
                               .arg(link));
    }

    QString today;
    TFrmTalcaKapcsolo *form = nullptr;
};

TEST_F(TrayLinks, ViewsListTheirLinksAndTheServerCarriesOneOut)
{
    ASSERT_NE(open(), nullptr) << dialogs.messages().join(u'|').toStdString();
    const Tdata_mod *dm = Tdata_mod::Instance();
    // The list leaves out amounts not above the threshold for the currency's decimals, so whether
    // the link of 0.5 (96833) is expected depends on the server's default currency. Link 96835 is
    // pending in either case although its status is 6, while 96832 never is, having S9681 on both
    // sides.
    const bool half = qiro::Decimal::FromString(u"0.5") >
                      KMOpenAmountThreshold(dm ? dm->DefaultCurrencyData().currency_decimal : 0);
    // Pending: never a link with one document on both sides; half a unit only with decimals.
    EXPECT_EQ(listed(), half ? (QList<qint64>{96831, 96833, 96835}) : (QList<qint64>{96831, 96835}));
    form->rbLezart->click();
    // Choosing the closed view disables the settlement button at once, before the search has been
    // run.
    EXPECT_FALSE(form->btnKiegyKijelolt->isEnabled());
    QTest::mouseClick(form->btnKereses, Qt::LeftButton);
    EXPECT_EQ(listed(), QList<qint64>{96836});
    form->rbErvenytelen->click();
    // One button serves both directions. In the invalidated view its caption changes and a click
    // re-activates the selected links.
    EXPECT_EQ(form->btnErvenytelen->text(), QStringLiteral("Újraaktiválás"));
    QTest::mouseClick(form->btnKereses, Qt::LeftButton);
    EXPECT_EQ(listed(), QList<qint64>{96834});

    // Re-activated, the link waits again among the pending ones.
    select({96834});
    QTest::mouseClick(form->btnErvenytelen, Qt::LeftButton);
    // Status D has become X on the server, still without a settlement id.
    EXPECT_EQ(statusOf(96834), QStringLiteral("X/0"));
    // No search was clicked in between, so the window itself has reloaded the invalidated view,
    // where 96834 was the only seeded link.
    EXPECT_TRUE(listed().isEmpty());
    form->rbFuggo->click();
    QTest::mouseClick(form->btnKereses, Qt::LeftButton);
    EXPECT_TRUE(listed().contains(96834));

    // "Duplikált feladás" selects exactly the duplicate.
    form->cbKijeloles->setCurrentIndex(7);
    QTest::mouseClick(form->btnKijelolStart, Qt::LeftButton);
    QList<qint64> selected;
    // The selection covers the whole list, which may hold links from the server's own data, so
    // only the seeded range is compared.
    for (int row : form->tv->SelectedRows()) {
        const qint64 link = form->qrytalcakapcsolo()
                                ->ValueAt(form->tv->RowPosition(row),
                                          form->qrytalcakapcsolo()->FindField(QStringLiteral("T_KAPCS_ID")))
                                .toLongLong();
        if (link >= 96831 && link <= 96836)
            selected << link;
    }
    EXPECT_EQ(selected, QList<qint64>{96835});
    // Running the selection leaves its start button disabled.
    EXPECT_FALSE(form->btnKijelolStart->isEnabled());

    // Carried out: the bank line settles the invoice line; the closed link leaves the list.
    select({96831});
    // Earlier messages are cleared because the whole list is compared with the one closing
    // message.
    dialogs.clear();
    QTest::mouseClick(form->btnKiegyKijelolt, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A kiegyenlítés lefutott.")});
    const QString done = statusOf(96831);
    // Y/0 is ruled out separately: a closed status counts here only together with the id of the
    // settlement that was made.
    EXPECT_TRUE(done.startsWith(QStringLiteral("Y/")) && done != QStringLiteral("Y/0")) << done.toStdString();
    // The first two characters, "Y/", are cut off and the rest is the settlement's key. The row
    // must join debit 96821 to credit 96822 for the full 1000, although the link names the bank
    // line first.
    EXPECT_EQ(serverValue(QStringLiteral("select kont_id_tartozik || '-' || kont_id_kovetel || '=' || kapcsolo_osszeg "
                                         "from fkv_kiegyenlites where kapcsolo_id = %1")
                              .arg(done.mid(2))),
              QStringLiteral("96821-96822=1000"));
    EXPECT_FALSE(listed().contains(96831));
    // Everything sent since the end of SetUp is searched, so this also shows that re-activating
    // 96834 did not call the settlement procedure.
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("KAPCS_KIEGYENLITES"));
    ASSERT_EQ(calls.size(), 1);
    // The procedure gets the link's sides as type and sender's id, with the site passed apart: B
    // for the first side, S9681 for the second, 001 for the site.
    EXPECT_EQ(calls.at(0).value(QStringLiteral("ptype1")).toString(), QStringLiteral("B"));
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pbizid2")).toString(), QStringLiteral("S9681"));
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pkts")).toString(), QStringLiteral("001"));
}

TEST_F(TrayLinks, SettlingAllRecordsWhatStandsInTheWayAndTheDetailShowsTheDocuments)
{
    ASSERT_NE(open(), nullptr) << dialogs.messages().join(u'|').toStdString();
    // The detail of the waiting link: both documents found, the customer from the first.
    QStringList shown;
    {
        // The handler must be in place before the key press, because the modal dialog holds the
        // test inside keyClick until the handler has closed it.
        qiro::test::OnModal<TfrmTkapcsTetel> detail([&](TfrmTkapcsTetel *d) {
            shown << d->lblBizszam1->text() << d->lblBizszam2->text() << d->lblUgyfel->text() << d->lblVaros->text();
            QTest::mouseClick(d->btnRendben, Qt::LeftButton);
        });
        form->tv->SetFocusedRowIndex(rowOf(96831));
        QTest::keyClick(form->tv, Qt::Key_Return);
        // Without this check a dialog that never opened would only show up as an empty list of
        // texts.
        ASSERT_TRUE(detail.answered());
    }
    // A bank document shows its number alone, an invoice its number and registration number joined
    // by a dash. The customer is reached through the bank line's row, that being the link's first
    // side.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("BK-9681"), QStringLiteral("SZ-9681 - I-9681"),
                                  QStringLiteral("Tálca Teszt Kft."), QStringLiteral("Szeged")}));
    // A side whose document is not on the tray.
    serverSql(QStringLiteral("update talca_kapcsolo set t_kapcs_osszeg = 5 where t_kapcs_id = 96833"));
    // The search reloads the changed row. With 5 instead of 0.5 the link no longer depends on the
    // currency's decimals to be listed, and rowOf() below needs it in the list.
    QTest::mouseClick(form->btnKereses, Qt::LeftButton);
    {
        qiro::test::OnModal<TfrmTkapcsTetel> detail([&](TfrmTkapcsTetel *d) {
            shown = {d->lblBizszam1->text(), d->lblBizszam2->text()};
            d->accept();
        });
        form->tv->SetFocusedRowIndex(rowOf(96833));
        // The button opens the same dialog for the focused row as the Return key did above.
        QTest::mouseClick(form->btnMegtekint, Qt::LeftButton);
        ASSERT_TRUE(detail.answered());
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Nem található"), QStringLiteral("Nem található")}));
    // An internal voucher names its customer too.
    serverSql(QStringLiteral("insert into talca_belsobiz_fej (t_befej_id, t_befej_telephely, t_befej_kulsoid, "
                             "t_befej_bizszama, knyvcim_id) values ('001.L9681', '001', 'L9681', 'BB-9681', 96811)"));
    serverSql(QStringLiteral("update talca_kapcsolo set t_kapcs_biz1_type = 'L', t_kapcs_biz1_kulsoid = 'L9681' "
                             "where t_kapcs_id = 96833"));
    QTest::mouseClick(form->btnKereses, Qt::LeftButton);
    {
        qiro::test::OnModal<TfrmTkapcsTetel> detail([&](TfrmTkapcsTetel *d) {
            // The second side still names the missing B0000.1, so these customer texts can come
            // only from the voucher on the first side.
            shown = {d->lblBizszam1->text(), d->lblUgyfel->text(), d->lblVaros->text(), d->lblCim->text()};
            d->accept();
        });
        form->tv->SetFocusedRowIndex(rowOf(96833));
        QTest::mouseClick(form->btnMegtekint, Qt::LeftButton);
        ASSERT_TRUE(detail.answered());
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("BB-9681"), QStringLiteral("Tálca Teszt Kft."),
                                  QStringLiteral("Szeged"), QStringLiteral("Kossuth u. 1.")}));
    // Back to an invoice that does not exist, so the run over all links meets a link with neither
    // document present.
    serverSql(QStringLiteral("update talca_kapcsolo set t_kapcs_biz1_type = 'S', t_kapcs_biz1_kulsoid = 'S0000' "
                             "where t_kapcs_id = 96833"));
    // The window has to show the restored link before the run starts.
    QTest::mouseClick(form->btnKereses, Qt::LeftButton);

    dialogs.clear();
    QTest::mouseClick(form->btnKiegyMind, Qt::LeftButton);
    // The click returns only when the run is over, so the results can be read straight away.
    EXPECT_FALSE(form->Running());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A kiegyenlítés lefutott.")});
    EXPECT_EQ(form->btnKiegyMind->text(), QStringLiteral("Lehetséges kiegyenlítések elvégzése"));
    // The unbooked documents' link waits with its reason; the duplicate of a link made in
    // the same run says so.
    EXPECT_TRUE(statusOf(96831).startsWith(QStringLiteral("Y/")));
    // The run has changed the status from X to 0, and no settlement id was stored.
    EXPECT_EQ(statusOf(96833), QStringLiteral("0/0"));
    EXPECT_EQ(statusOf(96835), QStringLiteral("6/0"));
    // With the same invoice on both sides the link was not in the pending list, and the run leaves
    // it as seeded.
    EXPECT_EQ(statusOf(96832), QStringLiteral("X/0"));
    // It was seeded as closed without a settlement id; the 0 shows that the run did not settle it
    // again.
    EXPECT_EQ(statusOf(96836), QStringLiteral("Y/0"));
}

} // namespace

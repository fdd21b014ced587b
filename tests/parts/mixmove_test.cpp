// The mixed moves voucher against the reference server offscreen: parts used inside the
// house pasted in (a decimal comma, an unknown number), refused without a cost cover and
// with a date after today, posted with their booking code and cost cover; stock rows
// taken over in bulk; an inventory surplus refused as a new voucher but posted when it
// was prepared elsewhere; a voucher kept or dropped on Cancel; a written voucher shown
// read-only, where "Ok" saves the memo alone.

#include "chooserfixture.h"

#include "controls/requiredfield.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/store/vouchers/mixmove.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

using choosertest::OnModal;

namespace {

class MixMoveTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Own prefixes: parts used on a cost cover (7), a counted surplus (21).
        serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                                 "def_store_book_id, description) values (96901, 'TBF', 1, 7, 2, 7, 'Teszt "
                                 "felhasználás'), (96902, 'TLT', 1, 21, 1, 6, 'Teszt leltártöbblet')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, "
                                 "certified_purchprice) values (96901, 'T96-OLAJ', 'Teszt olaj', 1, 400), (96902, "
                                 "'T96-SZURO', 'Teszt szűrő', 1, 1500)"));
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) "
                                 "values (96901, 96901, 1, 3, 10, 1), (96902, 96902, 1, 3, 4, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
        takeSent();
    }

    QStringList serverValues(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        QStringList out;
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
            out << row.toArray().at(0).toVariant().toString();
        return out;
    }
    static void choose(QComboBox *box, int id) { box->setCurrentIndex(box->findData(id)); }
    // "number quantity price book" of the window's item rows.
    static QStringList rows(Tmix_move_frm *w)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_mem();
        const auto v = [q](int r, const char *f) { return q->ValueAt(r, q->FindField(QLatin1String(f))).toString(); };
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << v(r, "ART_NUMBER") + u' ' + v(r, "QUANTITY") + u' ' + v(r, "PRICE") + u' ' + v(r, "BOOKID");
        return out;
    }
};

// Pasted rows reach the server with points for decimal commas and the booking code; the
// number the server does not know is named; "Ok" refuses a missing cost cover and a date
// after today, then posts the items with their booking code and cost cover, out of the
// store, and the temporary voucher is gone.
TEST_F(MixMoveTest, PastedPartsArePostedOnACostCover)
{
    bool pastingWithoutBook = true;
    QStringList shown, refusals, written;
    QString afterRefusals;
    OnModal<Tmix_move_frm> user([&](Tmix_move_frm *w) {
        w->chk_print->setChecked(false);
        choose(w->dbc_stock, 3);
        w->dbc_jogcim->setCurrentIndex(0);
        pastingWithoutBook = w->tv->OptionsData.Pasting;
        choose(w->dbc_jogcim, 7);
        choose(w->dbc_costcover, 2);
        w->tv->PasteText(QStringLiteral("\tT96-OLAJ\t\t2,5\t\t380\n\tNINCS-ILYEN\t\t1\t\t\n\tT96-SZURO\t\t1\t\t\n"));
        shown = rows(w);
        refusals = dialogs.messages();
        // Without a cost cover nothing is written; a date after today neither.
        w->dbc_costcover->setCurrentIndex(0);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        choose(w->dbc_costcover, 2);
        w->DateEdit1->setDate(w->DateEdit1->date().addDays(1));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        afterRefusals = serverValue(QStringLiteral("select count(*) from voucher where voucher_prefix = 'TBF'"));
        w->DateEdit1->setDate(w->DateEdit1->date().addDays(-1));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        written = dialogs.messages();
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveVoucherRequest request;
    request.prefix = QStringLiteral("TBF");
    EXPECT_TRUE(TPartsServices::OpenMixedMoveVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(pastingWithoutBook) << "rows are pasted only with a booking code";
    EXPECT_EQ(shown, (QStringList{QStringLiteral("T96-OLAJ 2.5 380 7"), QStringLiteral("T96-SZURO 1 1500 7")}));
    ASSERT_EQ(refusals.size(), 1) << written.join(u'|').toStdString();
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("NINCS-ILYEN"))) << refusals.first().toStdString();
    const QList<QJsonArray> sent = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.write_article_temp_items"));
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent.first().size(), 23);
    EXPECT_EQ(sent.first().at(3).toArray().at(0).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(sent.first().at(16).toArray().at(1).toString(), QStringLiteral(" ")) << "an empty cell is one blank";
    EXPECT_EQ(sent.first().at(5).toInt(), 3) << "from the chosen store";
    EXPECT_EQ(sent.first().at(14).toString(), QString());
    EXPECT_EQ(sent.first().at(22).toInt(), 7);
    ASSERT_GE(written.size(), 4) << written.join(u'|').toStdString();
    EXPECT_EQ(written.at(1), QStringLiteral("Költséghely kötelező!")) << written.at(1).toStdString();
    EXPECT_EQ(afterRefusals, QStringLiteral("0")) << "a date after today writes nothing";
    EXPECT_TRUE(written.at(3).contains(QStringLiteral("TBF"))) << written.at(3).toStdString();
    ASSERT_GT(request.voucherId, 0);
    EXPECT_EQ(serverValues(QStringLiteral("select art_id || ':' || quantity || ':' || book_id || ':' || costcover_id "
                                          "from storemove where voucher_id = %1 order by art_id")
                               .arg(request.voucherId)),
              (QStringList{QStringLiteral("96901:2.5:7:2"), QStringLiteral("96902:1:7:2")}));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 96901")), QStringLiteral("7.5"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where prefix = 'TBF'")),
              QStringLiteral("0"));
}

// "Print after write" prints the posted issue with the free stock of its parts as the
// write left it (10 on hand, 2 issued: 8 free), not as the voucher's rows held it.
TEST_F(MixMoveTest, ThePrintAfterWriteShowsTheFreeStockTheWriteLeft)
{
    // A layout of its own whose item line shows the free stock.
    serverSql(QStringLiteral("insert into biz_formatum (form_id, bizt_id, form_nev) values (96901, 1, 'Teszt kiadás')"));
    serverSql(QStringLiteral("insert into biz_formatum_lang (id, biz_form_id, lang_id) values (96901, 96901, 1)"));
    serverSql(QStringLiteral("insert into biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) "
                             "values (9690101, 96901, 0, 'voucher_tetel_ki', 20, 0, 16777215)"));
    serverSql(QStringLiteral("insert into biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, "
                             "Height, Width, FontName, Fontsize, Alignment, Vertalign) values (969010101, 9690101, "
                             "'C', 'n', '#CIKKSZAM# szabad: #FREE_STORE#', 1, 2, 18, 600, 'Arial', 8, '0', '1')"));
    serverSql(QStringLiteral("update prefix set prefix_group_id = 3, voucher_format_id = 96901 where prefix_id = 96901"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("issue.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tmix_move_frm> user([&](Tmix_move_frm *w) {
        choose(w->dbc_stock, 3);
        choose(w->dbc_jogcim, 7);
        choose(w->dbc_costcover, 2);
        w->chk_print->setChecked(true);
        w->tv->PasteText(QStringLiteral("\tT96-OLAJ\t\t2\t\t380\n"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveVoucherRequest request;
    request.prefix = QStringLiteral("TBF");
    EXPECT_TRUE(TPartsServices::OpenMixedMoveVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("T96-OLAJ szabad: 8"))) << printers.texts.first().toStdString();
}

// What "Ok" of an issue asks for one by one (the buyer, the cost cover, the worker and the
// booking title, each where the voucher shows it) is marked required from the start, and an
// emptied one shows empty.
TEST_F(MixMoveTest, TheFieldsAnIssuesOkAsksForAreMarkedRequired)
{
    QStringList shown, unmarked;
    bool costCoverEmptied = false;
    OnModal<Tmix_move_frm> user([&](Tmix_move_frm *w) {
        for (QWidget *field : std::initializer_list<QWidget *>{w->e_customer, w->dbc_costcover, w->dbc_worker,
                                                              w->dbc_jogcim}) {
            if (!field->isVisible())
                continue;
            shown << field->objectName();
            const TZCustomRequiredField *marker = GetRequiredField(field);
            if (!marker || !marker->Required())
                unmarked << field->objectName();
        }
        w->dbc_costcover->setCurrentIndex(-1);
        const TZCustomRequiredField *costCover = GetRequiredField(w->dbc_costcover);
        costCoverEmptied = costCover && costCover->Empty();
        w->reject();
    });
    TMixedMoveVoucherRequest request;
    request.prefix = QStringLiteral("TBF");
    TPartsServices::OpenMixedMoveVoucher(request);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("dbc_costcover"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u',').toStdString();
    EXPECT_TRUE(costCoverEmptied);
}

// "Store" takes the chosen stock rows over as items with the booking code; Cancel asks,
// and keeping the voucher leaves it on the server for later.
TEST_F(MixMoveTest, ChosenStockRowsBecomeItemsAndCancelKeepsTheVoucher)
{
    TStoreItemsRequest asked;
    TSlotOverride chooser(TPartsServices::ChooseStoreItemsSlot(), [&asked](TStoreItemsRequest &r) {
        asked = r;
        r.chosen = {96901, 96902};
        return true;
    });
    QStringList shown;
    int head = 0;
    OnModal<Tmix_move_frm> user([&](Tmix_move_frm *w) {
        choose(w->dbc_stock, 3);
        choose(w->dbc_costcover, 1);
        choose(w->dbc_jogcim, 7);
        QTest::mouseClick(w->btn_store, Qt::LeftButton);
        shown = rows(w);
        head = w->TempHeadId();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveVoucherRequest request;
    request.prefix = QStringLiteral("TBF");
    EXPECT_FALSE(TPartsServices::OpenMixedMoveVoucher(request));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(asked.storeId, 3);
    EXPECT_EQ(asked.placeTypes, 1);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("T96-OLAJ 10 400 7"), QStringLiteral("T96-SZURO 4 1500 7")}));
    ASSERT_GT(head, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || ':' || max(h.costcover) from move_temp_item i join "
                                         "move_temp_head h on h.temp_head_id = i.temp_head_id where h.temp_head_id = %1")
                              .arg(head)),
              QStringLiteral("2:1"));
    // Opened again, the kept voucher shows its items; dropping it on Cancel removes it.
    int again = 0;
    OnModal<Tmix_move_frm> reopen([&](Tmix_move_frm *w) {
        again = w->q_mem()->RecordCount();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveVoucherRequest saved;
    saved.tempHeadId = head;
    EXPECT_FALSE(TPartsServices::OpenMixedMoveVoucher(saved));
    ASSERT_TRUE(reopen.answered());
    EXPECT_EQ(again, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(head)),
              QStringLiteral("0"));
}

// The purchase prices are for those with the right to see them: without it the "Net price"
// column is neither shown nor offered in the grid's field chooser.
TEST_F(MixMoveTest, WithoutTheRightToSeePurchasePricesTheNetPriceIsNeitherShownNorOffered)
{
    const struct
    {
        const char *user, *password;
        bool seen;
    } cases[] = {{"admin", "admin", true}, {"nagyb", "secret2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        login(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        bool shown = !c.seen, offered = !c.seen;
        OnModal<Tmix_move_frm> user([&](Tmix_move_frm *w) {
            TZcxGridDBColumn *price = w->tv->ColumnByFieldName(QStringLiteral("PRICE"));
            shown = price && price->Visible();
            offered = price && price->VisibleForCustomization();
            w->reject();
        });
        TMixedMoveVoucherRequest fresh;
        fresh.prefix = QStringLiteral("TBF");
        TPartsServices::OpenMixedMoveVoucher(fresh);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(shown, c.seen);
        EXPECT_EQ(offered, c.seen);
    }
}

// A counted surplus is never started by hand, but the one the stock-taking prepared
// opens and posts into the store.
TEST_F(MixMoveTest, AnInventorySurplusOpensOnlyWhenPreparedElsewhere)
{
    TMixedMoveVoucherRequest fresh;
    fresh.prefix = QStringLiteral("TLT");
    EXPECT_FALSE(TPartsServices::OpenMixedMoveVoucher(fresh));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Leltár többlet bizonylat nem szerkeszthető!")});
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, cre_date, site_id) values "
                             "(96901, 1, 'TLT', datetime('now'), 1)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, q_multiplayer, price, to_type, to_id, unit_id, arv_id) values "
                             "(96901, 96901, 1, 1, 96902, 'Teszt szűrő', 2, 1, 1500, 1, 3, 1, 6)"));
    bool dropOnClose = false;
    OnModal<Tmix_move_frm> user([&](Tmix_move_frm *w) {
        w->chk_print->setChecked(false);
        dropOnClose = w->B_new_rec->isEnabled() && w->b_Ok->isEnabled();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveVoucherRequest prepared;
    prepared.tempHeadId = 96901;
    prepared.dropTempOnClose = true;
    EXPECT_TRUE(TPartsServices::OpenMixedMoveVoucher(prepared)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(dropOnClose);
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 96902")), QStringLiteral("6"));
}

// A written voucher is read-only: no new items, no store rows; "Ok" saves its memo only.
TEST_F(MixMoveTest, AWrittenVoucherSavesItsMemoAlone)
{
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "voucher_date, movetype, in_out_flag, memo) values (96901, 'TBF', 2026, 96901, "
                             "'2026-03-02', 7, 2, 'régi')"));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, "
                             "from_storetype_id, from_stock_id, item_no, certified_purchprice) values (96901, 96901, "
                             "96901, 3, 7, 1, 3, 1, 400)"));
    bool hidden = false, readOnly = false;
    int items = 0, autoChars = -1;
    OnModal<Tmix_move_frm> user([&](Tmix_move_frm *w) {
        autoChars = w->e_customer->AutoClickLength();
        hidden = !w->B_new_rec->isVisible() && !w->btn_store->isVisible() && !w->b_del_rec->isVisible();
        readOnly = !w->e_voucherno->isEnabled() && !w->DateEdit1->isEnabled();
        items = w->q_mem()->RecordCount();
        w->e_memo->setText(QStringLiteral("új megjegyzés"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveVoucherRequest view;
    view.voucherId = 96901;
    EXPECT_TRUE(TPartsServices::OpenMixedMoveVoucher(view)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(items, 1);
    // The customer box searches after the installation's number of characters.
    EXPECT_EQ(QString::number(autoChars),
              serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")));
    EXPECT_EQ(serverValue(QStringLiteral("select memo || '|' || (select count(*) from storemove where voucher_id = "
                                         "96901) from voucher where voucher_id = 96901")),
              QStringLiteral("új megjegyzés|1"));
}

} // namespace

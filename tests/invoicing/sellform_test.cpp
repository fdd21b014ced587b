// The sales invoice against the reference server, driven as a clerk drives it: a new
// invoice of prefix SZ gets a buyer, a non-article line through its editor, a memo line
// and a shipment fee, and is written; a refused write keeps the clerk's lines and never
// charges the computed lines twice; the invoice header search finds the invoice by named
// parameters, views it read-only and refuses to copy a normal invoice; the printed
// invoice carries its number and totals; the e-mail delivery puts the PDF into the file
// store and hands the mail to the document exchange.

#include "base/clock.h"
#include "pdfread.h"
#include "base/datetext.h"
#include "chooserfixture.h"
#include "textprinters.h"
#include "formatscope.h"

#include "admin/mixedlog.h"
#include "base/advutils.h"
#include "base/formatsettings.h"
#include "controls/requiredfield.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"

#include "documents/output/bigquestion.h"
#include "base/jsondoc.h"
#include "documents/output/printerbackend.h"
#include "documents/print/invoicedocument.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "invoicing/cash/invoicehistory.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/savedinvitems.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/items/sellstornoitem.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/search/billheadersearch.h"
#include "invoicing/search/billlist.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/sellstorno.h"
#include "invoicing/storno/stockissueprint.h"
#include "invoicing/storno/stornomemo.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/registers/docketingframe.h"
#include "partners/customeraddress.h"
#include "qtwait.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "service/choosergrid.h"
#include "service/jogcim.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDateEdit>
#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

using namespace choosertest;
namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// The program's private temporary folder (where the catalogue leaves its shopping list)
// inside a folder of this test alone, so that tests running side by side never share it.
class OwnTempFolder
{
public:
    OwnTempFolder() : m_saved(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toUtf8());
    }
    ~OwnTempFolder()
    {
        if (m_had)
            qputenv("TMPDIR", m_saved);
        else
            qunsetenv("TMPDIR");
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_had;
};

class SellFormTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_savedChooser = Tsell_frm::BuyerChooser();
        m_savedPrinter = TInvoicingServices::InvoicePrinterSlot();
        // The buyer chooser answers with Dunakanyar Flotta Kft.; printing is recorded.
        m_fleet = dunakanyarId().toInt();
        Tsell_frm::BuyerChooser() = [this](QWidget *, int, QString &text) {
            text = QStringLiteral("Dunakanyar Flotta Kft.");
            return m_fleet;
        };
        TInvoicingServices::InvoicePrinterSlot() = [this](QWidget *, int id, bool) {
            printed << id;
            return true;
        };
        // Invoices the case writes come after the seeded ones (keys from the invoice sequence).
        m_seededInvoices = rows(QStringLiteral("select coalesce(max(inv_id), 0) from invoice")).value(0);
    }
    // The count of invoices the case wrote that meet the condition.
    QString written(const QString &condition)
    {
        return QStringLiteral("select count(*) from invoice where inv_id > %1 and %2").arg(m_seededInvoices, condition);
    }
    void TearDown() override
    {
        Tsell_frm::BuyerChooser() = m_savedChooser;
        TInvoicingServices::InvoicePrinterSlot() = m_savedPrinter;
        if (m_searchReplaced)
            TNeighbourServices::InvoiceHeaderSearchHook() = m_savedSearch;
        ChooserSessionTest::TearDown();
    }

    QStringList rows(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        QStringList out;
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells.join(u'|');
        }
        return out;
    }

    static void choose(QComboBox *box, const QString &textStart)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(textStart)) {
                box->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no " << textStart.toStdString() << " in " << box->objectName().toStdString();
    }

    // A non-article line through the editor: booking title, quantity, price and VAT code.
    void addServiceLine(Tsell_frm *w, const QString &quantity, const QString &price)
    {
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            choose(d->e_booking_code, QStringLiteral("102 "));
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, quantity);
            d->ne_price->setFocus();
            qiro::test::typeText(d->ne_price, price);
            choose(d->lc_vat_code, QStringLiteral("27"));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            d->e_description->setFocus();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
    }
    static void SelectType(Tsell_frm *w, int type)
    {
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(type));
    }
    void addMemoLine(Tsell_frm *w, const QString &text)
    {
        OnModal<Tsell_memo_frm> editor([&](Tsell_memo_frm *d) {
            d->Edit1->setPlainText(text);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        SelectType(w, 8);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
    }
    // A written invoice of prefix SZ for Dunakanyar Flotta Kft. with one line, written by the
    // administrator from a draft of his own.
    // The invoice search's row of an invoice focused: the buyer's other invoices are listed
    // too.
    static void focusInvoice(Tbill_list_frm *s, int id)
    {
        const TZcxGridDBColumn *invoice = s->dbgrid3->ColumnByFieldName(QStringLiteral("INV_ID"));
        ASSERT_NE(invoice, nullptr);
        for (int r = 0; r < s->dbgrid3->RowCount(); ++r)
            if (s->dbgrid3->CellValue(r, invoice->Index()).toInt() == id) {
                s->dbgrid3->SetFocusedRowIndex(r);
                return;
            }
        ADD_FAILURE() << "invoice " << id << " not listed";
    }
    int writtenInvoice(int tempId, const QString &net)
    {
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                      "values (%1, 1, "
                      "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
                      "trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                      "trunc(sysdate) + 8, 1, 1, 2, 1, '1')")
                      .arg(tempId));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, curr_netto, tax_id) values (%1, %1, 7, 1, "
                                 "'Futómű beállítás', 1, %2, 1)")
                      .arg(tempId)
                      .arg(net));
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        const QJsonObject reply = admin.call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), tempId}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        return int(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toInteger());
    }

    // The invoice search, as a chooser, answers with deposit ESZ-2024/000003 of
    // Dunakanyar Flotta Kft. (127 000 gross, 76 200 of it free).
    void chooseDepositTen()
    {
        if (!m_searchReplaced)
            m_savedSearch = TNeighbourServices::InvoiceHeaderSearchHook();
        m_searchReplaced = true;
        TNeighbourServices::InvoiceHeaderSearchHook() = [](TInvoiceSearchRequest &r) {
            r.chosen = {10};
            return true;
        };
    }
    // A new invoice for Dunakanyar Flotta Kft. with one service line at 27 %, paid to OTP,
    // not printed after writing.
    void startServiceInvoice(Tsell_frm *w, const QString &net)
    {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), net);
        choose(w->dbc_bank, QStringLiteral("OTP"));
        w->chk_print_after_write->setChecked(false);
    }

    // A credit note still open when its step ends failed the test: say why and close it.
    auto closeCreditLeftOpen(Tsell_storno_frm *f)
    {
        return qScopeGuard([this, f] {
            if (!f->isVisible())
                return;
            ADD_FAILURE() << "the credit note stayed open: " << dialogs.messages().join(u'|').toStdString();
            f->close_silently = true;
            f->reject();
        });
    }
    // The credit note takes the lines of the invoice it was opened for, through the
    // invoice list's first result.
    static void takeOldInvoiceItems(Tsell_storno_frm *f)
    {
        OnModal<Tbill_list_frm> search([&](Tbill_list_frm *s) {
            QIRO_WAIT_TRUE(s->PageControl1->currentWidget() == s->ts_result, 5000);
            QTest::mouseClick(s->Okbtn, Qt::LeftButton);
            if (s->isVisible())
                s->reject();
        });
        QTest::mouseClick(f->btn_old_invitems, Qt::LeftButton);
        EXPECT_TRUE(search.answered());
    }

    // Leaves the form dropping its draft: the draft question's left button.
    void leaveDroppingDraft(Tsell_frm *w)
    {
        OnModal<Tbigqfrm> question([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    }

    // A form still open after its last step failed the test: say why and close it.
    void ensureClosed(Tsell_frm *w)
    {
        if (!w->isVisible())
            return;
        ADD_FAILURE() << "the form stayed open: " << dialogs.messages().join(u'|').toStdString();
        w->close_silently = true;
        w->reject();
    }

    QList<int> printed;

    // The demo's fleet partner, the buyer the chooser answers with.
    int m_fleet = 0;

private:
    std::function<int(QWidget *, int, QString &)> m_savedChooser;
    QString m_seededInvoices = QStringLiteral("0");
    TInvoicingServices::InvoicePrinter m_savedPrinter;
    std::function<bool(TInvoiceSearchRequest &)> m_savedSearch;
    bool m_searchReplaced = false;
};

} // namespace

TEST_F(SellFormTest, ANewInvoiceGetsABuyerLinesAShipmentFeeAndIsWritten)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        EXPECT_EQ(w->e_filing_number->currentText(), QStringLiteral("SZ"));
        EXPECT_FALSE(w->b_Ok->isEnabled());
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        EXPECT_EQ(w->cb_customer->text(), QStringLiteral("Dunakanyar Flotta Kft."));
        EXPECT_EQ(w->customer_id, m_fleet);
        addServiceLine(w, QStringLiteral("2"), QStringLiteral("12500"));
        ASSERT_GT(w->temp_head_id, 0);
        addMemoLine(w, QStringLiteral("Garancia 6 hónap"));
        ASSERT_EQ(w->q_mem->RecordCount(), 2);
        EXPECT_EQ(w->totals.net, Decimal(25000));
        EXPECT_EQ(w->totals.vat, Decimal(6750));
        EXPECT_EQ(w->totals.itemCount, 1);
        // Courier: a fixed fee of 2500 with its VAT joins the totals (forints: no decimals).
        choose(w->dbc_shipment_type, QStringLiteral("Futár"));
        EXPECT_EQ(w->totals.shipmentFeeNet, Decimal(2500));
        EXPECT_EQ(w->totals.net, Decimal(27500));
        EXPECT_EQ(w->totals.vat, Decimal(7425));
        EXPECT_EQ(w->totals.gross, Decimal(34925));
        EXPECT_FALSE(w->ne_brutto->text().isEmpty());
        // The temporary voucher on the server holds only the clerk's lines so far.
        EXPECT_EQ(rows(QStringLiteral("select temptype_id, curr_netto, curr_vat from move_temp_item where "
                                      "temp_head_id = %1 order by item_no")
                           .arg(w->temp_head_id)),
                  (QStringList{QStringLiteral("7|25000|6750"), QStringLiteral("8|0|0")}));
        w->chk_print_after_write->setChecked(true);
        checked = true;
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    const bool written = ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true,
                                         false, 0, false, false, QString());
    ASSERT_TRUE(checked);
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(invoiceId, 0);
    // The numbers message, then the print after writing.
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("SZ-"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printed, QList<int>{invoiceId});
    EXPECT_EQ(rows(QStringLiteral(
                       "select cus_id, curr_netto, curr_vat, to_pay, substr(filing_prefix, 1, 3), usr_id "
                       "from invoice where inv_id = %1")
                       .arg(invoiceId)),
              QStringList{QStringLiteral("%1|27500|7425|34925|SZ-|2").arg(m_fleet)});
    EXPECT_EQ(rows(QStringLiteral("select temptype_id, curr_netto, curr_vat, nvl(art_name, memo) from inv_item "
                                  "where inv_id = %1 order by item_no")
                       .arg(invoiceId)),
              (QStringList{QStringLiteral("7|25000|6750|Munkadíj"), QStringLiteral("8|||Garancia 6 hónap"),
                           QStringLiteral("7|2500|675|Szállítási díj")}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where customer = %1 and prefix = 'SZ'")
                       .arg(m_fleet)),
              QStringList{QStringLiteral("0")});
}

// A new part line of a sales invoice may sell a negative quantity only where the
// installation sells negative quantities: the invoice tells the line editor so.
TEST_F(SellFormTest, ThePartLineEditorTakesNegativeQuantitiesWhereNegativeSalesAreOn)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        const qiro::test::FlagSetting flag(server.port(), QStringLiteral("negative_part_sale_enabled"), on);
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        QList<bool> asked;
        TSlotOverride editor(TInvoicingServices::ArticleItemEditorSlot(), [&](TSaleArticleItemRequest &request) {
            asked << request.negativeQuantitiesAllowed;
            return false;
        });
        bool shown = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shown = true;
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            ASSERT_GE(w->cdb_itemtype->findData(1), 0);
            SelectType(w, 1);
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(asked, QList<bool>{on}) << dialogs.messages().join(u'|').toStdString();
    }
}

// A part line starts with the discount given by hand on the last one, or with the head's
// discount on every line; after a line of another discount it starts with none.
TEST_F(SellFormTest, APartLineStartsWithTheDiscountGivenByHand)
{
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'hand_discount_id'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    ASSERT_EQ(dm->HandDiscountId(), 3);
    // What the editor is offered; it answers with the discount of the line written.
    QStringList offered;
    QList<std::pair<int, double>> answers{{3, 7}, {3, 7}, {12, 4}, {0, 0}};
    TSlotOverride editor(TInvoicingServices::ArticleItemEditorSlot(), [&](TSaleArticleItemRequest &request) {
        offered << QStringLiteral("%1:%2").arg(request.discountId).arg(request.discountPercent);
        if (answers.isEmpty())
            return false;
        std::tie(request.discountId, request.discountPercent) = answers.takeFirst();
        return true;
    });
    bool shown = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        shown = true;
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        SelectType(w, 1);
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        // A discount on every line of the head.
        w->rb_discount_items->setChecked(true);
        w->e_discount->setText(QStringLiteral("5"));
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
    // none yet; the last hand discount; again; after a price-list discount none; the head's
    EXPECT_EQ(offered, (QStringList{QStringLiteral("0:0"), QStringLiteral("3:7"), QStringLiteral("3:7"),
                                    QStringLiteral("0:0"), QStringLiteral("3:5")}));
}

// "Számla tétel import" starts at the source the installation names for its invoices
// (none where it names none); a correction of an earlier invoice starts at the earlier
// invoices, whatever the installation names.
TEST_F(SellFormTest, TheItemImportStartsAtTheInstallationsSourceAndACorrectionAtEarlierInvoices)
{
    const int id = writtenInvoice(641, QStringLiteral("6000"));
    ASSERT_GT(id, 0);
    const qiro::test::KeptRows kept(server.port(), QStringLiteral("system_params"),
                                    QStringLiteral("code = 'def_voucher_type'"));
    struct Case
    {
        const char *name;
        int setting; // 0: the installation names no source
        bool correction;
        QVariant expected;
    };
    const Case cases[] = {
        {"no source named", 0, false, QVariant()},
        {"tenders named", 2, false, QVariant(2)},
        {"stock named", 4, false, QVariant(4)},
        {"a correction with tenders named", 2, true, QVariant(3)},
    };
    int draft = 64100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("delete from system_params where code = 'def_voucher_type'"));
        if (c.setting != 0)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value, "
                                     "description) values (99641, 100, 'def_voucher_type', 'N', %1, "
                                     "'def_voucher_type')")
                          .arg(c.setting));
        int tempHead = 0;
        if (c.correction) {
            tempHead = ++draft;
            serverSql(QStringLiteral(
                          "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                          "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                          "original_id) values (%1, 2, (select min(cus_id) from customer where cus_name = "
                          "'Dunakanyar Flotta Kft.'), 'SZ', trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                          "trunc(sysdate) + 8, 1, 1, 2, 1, '1', %2)")
                          .arg(tempHead)
                          .arg(id));
            // A line already taken, so the window opens without asking for the earlier lines.
            serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                     "description, quantity, curr_netto, tax_id) values (%1, %1, 7, 1, "
                                     "'Futómű beállítás', -1, -6000, 1)")
                          .arg(tempHead));
        }
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        QVariant shown;
        bool opened = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            opened = true;
            shown = w->cdb_voucher_type->currentData();
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, tempHead, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                        false, false, QString());
        ASSERT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown.isValid(), c.expected.isValid()) << shown.toString().toStdString();
        EXPECT_EQ(shown.toInt(), c.expected.toInt());
    }
}

TEST_F(SellFormTest, ARefusedWriteKeepsTheLinesAndNeverChargesTheFeeTwice)
{
    // The shipment fee's tax code is unknown to the server: its write is refused.
    serverSql(QStringLiteral("update prefix set tax_id = 99 where prefix_value = 'shipment_rezsi'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    int head = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("40000"));
        head = w->temp_head_id;
        choose(w->dbc_shipment_type, QStringLiteral("Futár"));
        w->chk_print_after_write->setChecked(false);
        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("ORA-20102")))
                << dialogs.messages().join(u'|').toStdString();
            // Only the clerk's line stays on the voucher; the form still shows it.
            EXPECT_EQ(rows(QStringLiteral("select temptype_id, curr_netto from move_temp_item where temp_head_id = %1")
                               .arg(head)),
                      QStringList{QStringLiteral("7|40000")});
            EXPECT_EQ(w->q_mem->RecordCount(), 1);
            EXPECT_EQ(w->cb_customer->text(), QStringLiteral("Dunakanyar Flotta Kft."));
        }
        // Without the shipment the invoice is written with the clerk's line alone.
        w->dbc_shipment_type->setCurrentIndex(0);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*), sum(curr_netto) from inv_item where inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("1|40000")});
    EXPECT_EQ(rows(written(QStringLiteral("filing_prefix like 'SZ-%'"))),
              QStringList{QStringLiteral("1")});
}

// An official (authority) fee is written as a value line (type 8, unit 100): it adds to
// the authority fees, not to the VAT. The amounts of the item grid and the totals read
// in the program's format settings under a process locale with other separators.
TEST_F(SellFormTest, AnOfficialFeeLineCarriesOnlyItsValueAndTheAmountsReadInTheFormatSettings)
{
    serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, "
                             "in_out_flag, description, def_tax_id, costcover_id, hatosagi_dij) values (951, 1, "
                             "'ILLETEK', '951', 2, 'Hatósági díj', 1, 2, 'y')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const qiro::test::HungarianFormatScope formats;
    const QString nbsp(QChar(0x00A0));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("100000"));
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            choose(d->e_booking_code, QStringLiteral("951 "));
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, QStringLiteral("1"));
            d->ne_price->setFocus();
            qiro::test::typeText(d->ne_price, QStringLiteral("5000"));
            choose(d->lc_vat_code, QStringLiteral("27"));
            d->e_description->setFocus();
            d->e_description->setText(QStringLiteral("Regisztrációs adó"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the fee was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(rows(QStringLiteral("select temptype_id, unit_id, curr_netto, memo from move_temp_item where "
                                      "temp_head_id = %1 and arv_id = 951")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("8|100|5000|Regisztrációs adó")});
        // The fee is an authority fee; the VAT is the service line's alone.
        const QString decimals = w->currency_decimals > 0 ? QStringLiteral(",") + QString(w->currency_decimals, u'0')
                                                           : QString();
        EXPECT_EQ(w->ne_hatosagi->text(), QStringLiteral("5") + nbsp + QStringLiteral("000") + decimals);
        EXPECT_EQ(w->ne_tax->text(), QStringLiteral("27") + nbsp + QStringLiteral("000") + decimals);
        // Net and gross of the service line read alike.
        TZcxGridDBTableView *tv = w->tv_items;
        int serviceRow = -1;
        for (int r = 0; r < tv->RowCount(); ++r)
            if (tv->CellText(r, tv->ColumnByFieldName(QStringLiteral("CURR_BRUTTO"))->Index()).startsWith(u'1'))
                serviceRow = r;
        ASSERT_GE(serviceRow, 0);
        EXPECT_EQ(tv->CellText(serviceRow, tv->ColumnByFieldName(QStringLiteral("CURR_NETTO"))->Index()),
                  QStringLiteral("100") + nbsp + QStringLiteral("000") + decimals);
        EXPECT_EQ(tv->CellText(serviceRow, tv->ColumnByFieldName(QStringLiteral("CURR_BRUTTO"))->Index()),
                  QStringLiteral("127") + nbsp + QStringLiteral("000") + decimals);
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    serverSql(QStringLiteral("delete from inv_booking_codes where book_id = 951"));
}

TEST_F(SellFormTest, BadInputIsRefusedWithItsMessageAndNothingIsWritten)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        // No buyer yet: the line editor refuses a zero net, a price with too many decimals and a missing title.
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            const auto ok = [&] { QTest::mouseClick(d->bOk, Qt::LeftButton); };
            ok();
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A nettó érték nem lehet 0!"));
            d->ne_q->setText(QStringLiteral("1"));
            d->ne_price->setText(QStringLiteral("100.125"));
            d->brutto();
            ok();
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A pénznem nem engedi meg a tizedes értéket!"));
            d->ne_price->setText(QStringLiteral("100"));
            d->e_booking_code->setCurrentIndex(0);
            ok();
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Jogcím kötelező!"));
            EXPECT_TRUE(d->isVisible());
            QTest::mouseClick(d->bCancel, Qt::LeftButton);
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        // A negative line without an original invoice on a negative Hungarian invoice.
        addServiceLine(w, QStringLiteral("-1"), QStringLiteral("5000"));
        ASSERT_EQ(w->q_mem->RecordCount(), 1);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nincs vevő kiválasztva!"));
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Negatív tételhez meg kell adni az eredeti számlát!"));
        EXPECT_TRUE(w->isVisible());
        // Leaving drops the voucher after the question (its left button).
        OnModal<Tbigqfrm> question([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        EXPECT_TRUE(question.answered());
        ensureClosed(w);
    });
    EXPECT_FALSE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                 false, false, QString()));
    EXPECT_EQ(rows(written(QStringLiteral("filing_prefix like 'SZ-%'"))),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where prefix = 'SZ'")),
              QStringList{QStringLiteral("0")});
}

TEST_F(SellFormTest, TheSearchFindsViewsPrintsAndMailsTheInvoice)
{
    const int id = writtenInvoice(601, QStringLiteral("18000"));
    ASSERT_GT(id, 0);
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));

    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_number_from, number);
    EXPECT_EQ(w.e_number_to->text(), number);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.rowValue(QStringLiteral("INVOICE_NUMBER")).toString(), number);
    EXPECT_EQ(w.rowValue(QStringLiteral("CUS_NAME")).toString(), QStringLiteral("Dunakanyar Flotta Kft."));
    // The typed number reached the server as a parameter, not inside the text.
    bool sentAsParameter = false;
    for (const Sent &s : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral(":number_from")))
            sentAsParameter = body.contains(QStringLiteral("\"value\":\"%1\"").arg(number)) &&
                              !body.contains(QStringLiteral("= '%1'").arg(number));
    }
    EXPECT_TRUE(sentAsParameter);
    EXPECT_TRUE(w.b_wiew->isEnabled());
    // The installation wants a brand chosen before an invoice is changed.
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("main_brand_required")));
    EXPECT_FALSE(w.b_mod->isEnabled());
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    w.q_invAfterScroll();
    EXPECT_TRUE(w.b_mod->isEnabled());
    EXPECT_TRUE(w.b_send->isEnabled());
    // A normal invoice is not copied.
    EXPECT_FALSE(w.b_copy->isEnabled());

    // View: read-only, its line and totals shown.
    bool viewed = false;
    OnModal<Tsell_frm> view([&](Tsell_frm *f) {
        viewed = true;
        EXPECT_EQ(f->b_mod_rec->text(), QStringLiteral("View"));
        // An issued invoice is listed again, not printed as a new one.
        EXPECT_EQ(f->b_print->text(), QStringLiteral("Listáz"));
        EXPECT_FALSE(f->b_Ok->isEnabled());
        EXPECT_FALSE(f->B_new_rec->isEnabled());
        EXPECT_EQ(f->q_mem->RecordCount(), 1);
        EXPECT_EQ(f->totals.gross, Decimal(22860));
        EXPECT_EQ(f->cb_customer->text(), QStringLiteral("Dunakanyar Flotta Kft."));
        QTest::mouseClick(f->b_close, Qt::LeftButton);
        ensureClosed(f);
    });
    QTest::mouseClick(w.b_wiew, Qt::LeftButton);
    EXPECT_TRUE(viewed);
    QTest::mouseClick(w.b_print, Qt::LeftButton);
    EXPECT_EQ(printed, QList<int>{id});

    // The printed invoice: number, buyer, the VAT summary and the amount to pay.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    QString error;
    ASSERT_TRUE(InvoicePdf(session.get(), id, pdf, &error)) << error.toStdString();
    const QString text = qiro::test::PdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(number)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dunakanyar Flotta Kft."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Futómű beállítás"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fizetendő:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("22 860")) || text.contains(QStringLiteral("22,860")) ||
                text.contains(QStringLiteral("22.860")) || text.contains(QStringLiteral("22\u00a0860")))
        << text.toStdString();

    // E-mail: the PDF goes to the file store, the mail to the document exchange.
    EXPECT_TRUE(ShowInvoiceTransmission(nullptr, id, true)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(server.filesDir() + QStringLiteral("/invoice_pdf/invoice_%1.pdf").arg(id)));
    QIRO_WAIT_EQ(dm->RunningRemoteExecutes(), 0, 10000);
    const QString request = rows(QStringLiteral("select params from exchange_request where method = "
                                                 "'Qexchange.upload_document'"))
                                .value(0);
    EXPECT_TRUE(request.contains(QStringLiteral("\"transmision_type\":\"pdf_in_email\""))) << request.toStdString();
    EXPECT_TRUE(request.contains(QStringLiteral("szamla@dunakanyarflotta.hu"))) << request.toStdString();
    EXPECT_TRUE(request.contains(QStringLiteral("invoice_pdf/invoice_%1.pdf").arg(id))) << request.toStdString();
}

// The importer's limitation ("PDP") is offered on an issued invoice whose voucher prefix
// the importer covers, never on one being written.
TEST_F(SellFormTest, ThePdpButtonShowsOnAnIssuedInvoiceOfACoveredPrefixOnly)
{
    const int id = writtenInvoice(602, QStringLiteral("18000"));
    ASSERT_GT(id, 0);
    const auto restore = qScopeGuard(
        [this] { serverSql(QStringLiteral("delete from importer_pdp_limitation_prefix where prefix = 'SZ'")); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto issuedShows = [&] {
        bool shown = true;
        OnModal<Tsell_frm> view([&](Tsell_frm *f) {
            shown = f->btn_importer_pdp_limitation->isVisibleTo(f);
            QTest::mouseClick(f->b_close, Qt::LeftButton);
            ensureClosed(f);
        });
        int invoiceId = id;
        ShowSellInvoice(nullptr, 0, invoiceId, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
        EXPECT_TRUE(view.answered());
        return shown;
    };
    EXPECT_FALSE(issuedShows());
    serverSql(QStringLiteral("insert into importer_pdp_limitation_prefix (prefix) values ('SZ')"));
    EXPECT_TRUE(issuedShows());
    bool shownOnNew = true;
    OnModal<Tsell_frm> fresh([&](Tsell_frm *f) {
        shownOnNew = f->btn_importer_pdp_limitation->isVisibleTo(f);
        QTest::mouseClick(f->b_close, Qt::LeftButton);
        ensureClosed(f);
    });
    int none = 0;
    ShowSellInvoice(nullptr, 0, none, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    EXPECT_TRUE(fresh.answered());
    EXPECT_FALSE(shownOnNew);
}

TEST_F(SellFormTest, TheChecksBeforeWritingStopATransferUntilItsBankAndCreditAgree)
{
    // Bank 1 keeps euros; the buyer's stock credit is 10 000 forints.
    serverSql(QStringLiteral("update bank set deviza = 2 where bank_id = 1"));
    serverSql(QStringLiteral("update customer set store_credit = 10000 where cus_id = %1").arg(m_fleet));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("40000"));
        w->chk_print_after_write->setChecked(false);
        choose(w->cdb_paytype, QStringLiteral("Átutalás"));
        struct Case
        {
            const char *what;
            std::function<void()> arrange;
            int answer;
            QString message;
        };
        const QList<Case> cases{
            {"no bank", [&] { w->dbc_bank->setCurrentIndex(0); }, mrNone,
             QStringLiteral("Nincs bank megadva!")},
            {"credit", [&] { choose(w->dbc_bank, QStringLiteral("OTP")); }, mrNone,
             QStringLiteral("hitelkeret")},
            {"bank currency",
             [&] {
                 serverSql(QStringLiteral("update customer set store_credit = 5000000 where cus_id = %1")
                               .arg(m_fleet));
             },
             mrYes, QStringLiteral("A bankszámla devizaneme eltér")},
        };
        for (const Case &c : cases) {
            c.arrange();
            if (c.answer != mrNone)
                dialogs.answerNext(c.answer);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible()) << c.what;
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(c.message))
                << c.what << ": " << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(rows(written(QStringLiteral("filing_prefix like 'SZ-%'"))),
                      QStringList{QStringLiteral("0")})
                << c.what;
        }
        // Answered No: the transfer to the euro account is written.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select paytype_id, bank_id, curr_netto from invoice where inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("2|1|40000")});
}

TEST_F(SellFormTest, TheSearchCancelsAnInvoiceOnceThroughTheCancellationMemo)
{
    const int id = writtenInvoice(611, QStringLiteral("5000"));
    ASSERT_GT(id, 0);
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'inv_storno')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_number_from, number);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(w.b_storno->isEnabled());
    // The memo dialog refuses a date before the original and a memo above 60 characters;
    // then the cancellation goes through, dated on the invoice's own performance date.
    bool asked = false;
    OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *d) {
        asked = true;
        const QDate original = d->de_storno_date->date();
        d->de_storno_date->setDate(original.addDays(-1));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("nem lehet korábbi")))
            << dialogs.messages().last().toStdString();
        d->de_storno_date->setDate(original);
        d->Edit1->setFocus();
        qiro::test::typeText(d->Edit1, QString(61, u'x'));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Edit1->text().size(), 60);
        d->Edit1->setText(QStringLiteral("Téves vevő"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            d->reject();
        }
    });
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    ASSERT_TRUE(asked) << dialogs.messages().join(u'|').toStdString();
    const QStringList cancel = rows(QStringLiteral("select inv_id, curr_netto, curr_vat, memo1 from invoice where "
                                                   "inv_std_id = %1")
                                        .arg(id));
    ASSERT_EQ(cancel.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(cancel.first().endsWith(QStringLiteral("|-5000|-1350|Téves vevő"))) << cancel.first().toStdString();
    EXPECT_EQ(rows(QStringLiteral("select inv_st_id from invoice where inv_id = %1").arg(id)),
              QStringList{cancel.first().section(u'|', 0, 0)});
    // The list was read again: the original cannot be cancelled or corrected again.
    ASSERT_EQ(w.q_inv->RecordCount(), 1);
    EXPECT_EQ(w.rowValue(QStringLiteral("INV_ID")).toInt(), id);
    EXPECT_FALSE(w.b_storno->isEnabled());
    EXPECT_FALSE(w.b_jovair->isEnabled());
    // Pressed anyway, the action finds the lines reversed and asks nothing further (the
    // server refuses a second cancellation on its own as well).
    w.b_storno->setEnabled(true);
    bool askedAgain = false;
    OnModal<Tstornol_memo_frm> again([&](Tstornol_memo_frm *d) {
        askedAgain = true;
        d->reject();
    });
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    EXPECT_FALSE(askedAgain);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A számla tételeit már részben jóváírták!"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from invoice where inv_std_id = %1").arg(id)),
              QStringList{QStringLiteral("1")});
}

TEST_F(SellFormTest, AnInvoiceWhosePartsWereCreditedInPartIsNotCancelled)
{
    // Two oil filters sold; a credit note takes one back.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const auto write = [&](int tempId) {
        return int(admin
                       .call(QStringLiteral("invoice_document.write_buyer_invoice"),
                             QJsonArray{QJsonObject{{QStringLiteral("pid"), tempId},
                                                    {QStringLiteral("delete_temp"), QStringLiteral("y")}}})
                       .value(QStringLiteral("result"))
                       .toObject()
                       .value(QStringLiteral("INVID"))
                       .toInteger());
    };
    const auto head = [&](int tempId) {
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                      "values (%1, 1, "
                      "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
                      "trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                      "trunc(sysdate) + 8, 1, 1, 2, 1, '1')")
                      .arg(tempId));
    };
    head(9621);
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, curr_netto, tax_id) values (9621, 9621, 1, 1, "
                             "2, 'Olajszűrő', 2, 3000, 3000, 6000, 1)"));
    const int sold = write(9621);
    ASSERT_GT(sold, 0);
    const QString line = serverValue(QStringLiteral("select invitem_id from inv_item where inv_id = %1").arg(sold));
    const QString move = serverValue(QStringLiteral("select storemove_id from inv_item where inv_id = %1").arg(sold));
    ASSERT_NE(move, QString()) << "the part line left no stock move";
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(storno_quantity, 0) from storemove where storemove_id = %1")
                              .arg(move)),
              QStringLiteral("0"));
    head(9622);
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, curr_netto, tax_id, original_id, "
                             "original_inv_id) values (9622, 9622, 1, 1, 2, 'Olajszűrő', -1, 3000, 3000, -3000, 1, "
                             "%1, %2)")
                  .arg(line)
                  .arg(sold));
    const int credit = write(9622);
    ASSERT_GT(credit, 0);
    // The stock move of the sold line knows what came back.
    EXPECT_EQ(serverValue(QStringLiteral("select storno_quantity from storemove where storemove_id = %1").arg(move)),
              QStringLiteral("1"));

    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'inv_storno')"));
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(sold));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_number_from, number);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
    // Pressed even where the row rules would not offer it: the action itself refuses.
    w.b_storno->setEnabled(true);
    bool asked = false;
    OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *d) {
        asked = true;
        d->reject();
    });
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
              QStringLiteral("A számla tételeit már részben jóváírták!"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_std_id = %1 and inv_id <> %2")
                              .arg(sold)
                              .arg(credit)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(inv_st_id, 0) from invoice where inv_id = %1").arg(sold)),
              QStringLiteral("0"));
}

TEST_F(SellFormTest, ACorrectionCreditsWhatIsLeftAndNeverMore)
{
    const int id = writtenInvoice(621, QStringLiteral("8000"));
    ASSERT_GT(id, 0);
    // Four pieces of labour at 2000, booked as labour, paid by transfer to the OTP account.
    serverSql(QStringLiteral("update inv_item set quantity = 4, price = 2000, curr_price = 2000, book_id = 3, "
                             "costcover_id = 2 where inv_id = %1")
                  .arg(id));
    serverSql(QStringLiteral("update invoice set bank_id = 1 where inv_id = %1").arg(id));
    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'inv_storno')"));
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_number_from, number);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 1);
    // A correction, like a change, needs the brand chosen.
    EXPECT_FALSE(w.b_jovair->isEnabled());
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    w.q_invAfterScroll();
    ASSERT_TRUE(w.b_jovair->isEnabled());
    // The correction offers the whole line back (4 × 2000); the clerk takes back one piece.
    const auto correct = [&](const QString &quantity, Decimal offered, bool refused) {
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            ASSERT_EQ(f->q_mem->RecordCount(), 1);
            EXPECT_EQ(f->totals.net, offered);
            EXPECT_EQ(f->itemValue(QStringLiteral("ORIGINAL_INV_ID")).toInt(), id);
            OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
                d->ne_q->setText(quantity);
                d->brutto();
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            f->tv_items->SetFocusedRowIndex(0);
            QTest::mouseClick(f->b_mod_rec, Qt::LeftButton);
            f->chk_print_after_write->setChecked(false);
            QTest::mouseClick(f->b_Ok, Qt::LeftButton);
            if (refused && f->isVisible()) {
                f->close_silently = true;
                f->reject();
            }
            ensureClosed(f);
        });
        QTest::mouseClick(w.b_jovair, Qt::LeftButton);
    };
    correct(QStringLiteral("-1"), Decimal(-8000), false);
    EXPECT_EQ(rows(QStringLiteral("select i.quantity, i.curr_netto, v.inv_std_id from inv_item i, invoice v where "
                                  "v.inv_id = i.inv_id and v.inv_std_id = %1")
                       .arg(id)),
              QStringList{QStringLiteral("-1|-2000|%1").arg(id)})
        << dialogs.messages().join(u'|').toStdString();
    // A partly credited invoice is not cancelled any more; a second correction offers the
    // three pieces left, and the server refuses four.
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_FALSE(w.b_storno->isEnabled());
    ASSERT_TRUE(w.b_jovair->isEnabled());
    correct(QStringLiteral("-4"), Decimal(-6000), true);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("ORA-20106")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from invoice where inv_std_id = %1").arg(id)),
              QStringList{QStringLiteral("1")});
}

TEST_F(SellFormTest, AReceiptAsksForTheCashDeskAndACancelledChoiceWritesNothing)
{
    // SZ prints receipts here; Főpénztár and Szerviz pénztár keep forints at the own site.
    serverSql(QStringLiteral("update prefix set is_receipt = 'y' where prefix_value = 'SZ'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    int choices = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
        choose(w->cdb_paytype, QStringLiteral("Készpénz"));
        w->chk_print_after_write->setChecked(false);
        const int head = w->temp_head_id;
        const auto desks = [&](bool accept) {
            OnModal<Tchoose_cashier_frm> chooser([&](Tchoose_cashier_frm *d) {
                ++choices;
                QStringList names;
                for (int i = 1; i < d->penztComboBox->count(); ++i)
                    names << d->penztComboBox->itemText(i);
                // The desks' names in the session's language (the main desk has an English name).
                const bool english = dm->GetDefLangIndex() + 1 == 2;
                EXPECT_EQ(names, (QStringList{english ? QStringLiteral("Main cash desk") : QStringLiteral("Főpénztár"),
                                              QStringLiteral("Szerviz pénztár")}));
                EXPECT_TRUE(d->ZLabel2->text().endsWith(QStringLiteral(" HUF"))) << d->ZLabel2->text().toStdString();
                EXPECT_EQ(d->ZLabel1->text(), QStringLiteral("Befizetett összeg"));
                // No desk preselected: OK waits for one.
                EXPECT_FALSE(d->b_ok->isEnabled());
                if (!accept) {
                    QTest::mouseClick(d->b_cancel, Qt::LeftButton);
                    return;
                }
                choose(d->penztComboBox, QStringLiteral("Szerviz"));
                EXPECT_TRUE(d->b_ok->isEnabled());
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        };
        desks(false);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(rows(QStringLiteral("select nvl(cashier_id, 0) from move_temp_head where temp_id = %1").arg(head)),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(rows(written(QStringLiteral("filing_prefix like 'SZ-%'"))),
                  QStringList{QStringLiteral("0")});
        desks(true);
        ensureClosed(w);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(rows(QStringLiteral("select cashier_id, paytype_id, to_pay from invoice where inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("2|1|12700")});
}

// A receipt above its prefix's limit is never written: with an invoice pair it turns into
// an invoice on that prefix, without one the clerk is told and the form waits.
TEST_F(SellFormTest, AReceiptAboveItsLimitIsNotWrittenAndTurnsIntoAnInvoiceWhereThePrefixHasOne)
{
    serverSql(QStringLiteral(
        "update prefix set is_receipt = 'y', receipt_limit = 10000 where prefix_value = 'SZ'"));
    const struct
    {
        bool paired;
        QString message, prefixAfter;
    } cases[] = {
        {false, QStringLiteral("A nyugta összege meghaladja a nyugtalimitet!"), QStringLiteral("SZ")},
        {true, QStringLiteral("A nyugta összege meghaladja a nyugtalimitet, a bizonylat számla lesz!"),
         QStringLiteral("SZV")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paired ? "paired" : "alone");
        if (c.paired)
            serverSql(QStringLiteral("update prefix set receipt_prefix = (select prefix_id from prefix where "
                                     "prefix_value = 'SZ') where prefix_value = 'SZV'"));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        bool checked = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
            choose(w->cdb_paytype, QStringLiteral("Készpénz"));
            w->chk_print_after_write->setChecked(false);
            const qsizetype before = dialogs.messages().size();
            // No cash desk is asked for: the receipt stops before it.
            OnModal<Tchoose_cashier_frm> chooser([&](Tchoose_cashier_frm *d) {
                ADD_FAILURE() << "the cash desk was asked for";
                d->reject();
            });
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            EXPECT_FALSE(chooser.answered());
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(dialogs.messages().mid(before).contains(c.message))
                << dialogs.messages().mid(before).join(u'|').toStdString();
            EXPECT_TRUE(w->e_filing_number->currentText().startsWith(c.prefixAfter))
                << w->e_filing_number->currentText().toStdString();
            EXPECT_EQ(rows(written(QStringLiteral("1 = 1"))), QStringList{QStringLiteral("0")});
            checked = true;
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                        false, false, QString());
        EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(invoiceId, 0);
    }
}

// An invoice the buyer gets by e-mail notification is written only once the clerk agrees
// to the address; a No opens the buyer chooser again and writes nothing.
TEST_F(SellFormTest, AnInvoiceSentByEMailAsksForTheAddressAndANoChoosesTheBuyerAgain)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int chosen = 0;
    Tsell_frm::BuyerChooser() = [&](QWidget *, int, QString &text) {
        ++chosen;
        text = QStringLiteral("Dunakanyar Flotta Kft.");
        return m_fleet;
    };
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        startServiceInvoice(w, QStringLiteral("10000"));
        serverSql(
            QStringLiteral("insert into invoice_notification values (%1, 'szamla@dunakanyarflotta.example')")
                .arg(w->temp_head_id));
        const int before = chosen;
        const qsizetype said = dialogs.messages().size();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        ASSERT_FALSE(dialogs.messages().mid(said).isEmpty());
        EXPECT_TRUE(
            dialogs.messages().value(said).contains(QStringLiteral("szamla@dunakanyarflotta.example")))
            << dialogs.messages().mid(said).join(u'|').toStdString();
        EXPECT_EQ(chosen, before + 1);
        EXPECT_EQ(rows(written(QStringLiteral("1 = 1"))), QStringList{QStringLiteral("0")});
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true,
                                false, 0, false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_GT(invoiceId, 0);
    EXPECT_EQ(rows(written(QStringLiteral("1 = 1"))), QStringList{QStringLiteral("1")});
}

// A receipt is paid in cash on the day it is made: its pay type, dates and sale direction
// are fixed on cash and today; an invoice of a prefix dated by the system keeps only its
// creation date; any other invoice leaves them all to the clerk.
TEST_F(SellFormTest, AReceiptFixesItsCashPayTypeAndDatesAndASystemDatedPrefixItsCreationDate)
{
    const struct
    {
        const char *name, *prefixSet;
        bool payType, perform, vat, deadline, exportType, creation;
    } cases[] = {
        {"invoice", "is_receipt = null, cre_date_sysdate = null", true, true, true, true, true, true},
        {"system dated", "is_receipt = null, cre_date_sysdate = 'y'", true, true, true, true, true, false},
        {"receipt", "is_receipt = 'y', cre_date_sysdate = null", false, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("update prefix set %1 where prefix_value = 'SZ'")
                      .arg(QString::fromLatin1(c.prefixSet)));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        bool checked = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            EXPECT_EQ(w->cdb_paytype->isEnabled(), c.payType);
            EXPECT_EQ(w->de_perform_d->isEnabled(), c.perform);
            EXPECT_EQ(w->de_vat_date->isEnabled(), c.vat);
            EXPECT_EQ(w->de_deadline_d->isEnabled(), c.deadline);
            EXPECT_EQ(w->export_type->isEnabled(), c.exportType);
            EXPECT_EQ(w->de_create_d->isEnabled(), c.creation);
            if (!c.payType) {
                // The installation's default cash pay type, due on the day.
                EXPECT_TRUE(w->cdb_paytype->currentText().startsWith(QStringLiteral("Készpénz")))
                    << w->cdb_paytype->currentText().toStdString();
                EXPECT_EQ(qiro::invoicing::OptionalDate(w->de_deadline_d),
                          qiro::invoicing::OptionalDate(w->de_create_d));
            }
            checked = true;
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                        false, false, QString());
        EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    }
}

// Where the installation records who takes an invoice over for the buyer, the sales
// invoice shows the intermediary's fields and writes them with the invoice; elsewhere they
// are not shown.
TEST_F(SellFormTest, TheIntermediaryIsShownAndWrittenWhereTheInstallationRecordsOne)
{
    for (const bool recorded : {false, true}) {
        SCOPED_TRACE(recorded ? "recorded" : "not recorded");
        const qiro::test::FlagSetting flag(server.port(), QStringLiteral("deleget_visible"), recorded);
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        int invoiceId = 0;
        bool shown = !recorded;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shown = w->grp_delegat->isVisibleTo(w);
            startServiceInvoice(w, QStringLiteral("10000"));
            if (recorded) {
                qiro::test::typeText(w->e_deleg_name, QStringLiteral("Tóth Béla"));
                qiro::test::typeText(w->e_deleg_plate, QStringLiteral("ABC-123"));
            }
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            ensureClosed(w);
        });
        ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false,
                                    true, false, 0, false, false, QString()))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown, recorded);
        ASSERT_GT(invoiceId, 0);
        EXPECT_EQ(
            rows(QStringLiteral("select nvl(delegat, '-') from invoice where inv_id = %1").arg(invoiceId)),
            QStringList{recorded ? QStringLiteral("Tóth Béla\r\nABC-123\r\n\r\n\r\n") : QStringLiteral("-")});
    }
}

// A new external invoice takes the number its issuer gave it in place of the own numbering,
// as long as the installation's length of typed invoice numbers allows.
TEST_F(SellFormTest, ANewExternalInvoiceTakesItsIssuersNumberAsLongAsTheInstallationAllows)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) "
                             "values (99421, 100, 'max_length_invnumber', 'N', 8)"));
    serverSql(QStringLiteral("update prefix set external_invoice = 'y' where prefix_value = 'SZ'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QString typed;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        EXPECT_TRUE(w->e_invnumber->isVisibleTo(w));
        EXPECT_TRUE(w->e_invnumber->isEnabled());
        EXPECT_FALSE(w->e_filing_number->isEnabled());
        EXPECT_FALSE(w->b_print->isEnabled());
        w->e_invnumber->setFocus();
        qiro::test::typeText(w->e_invnumber, QStringLiteral("KSZ-2027/000123"));
        typed = w->e_invnumber->text();
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_EQ(typed, QStringLiteral("KSZ-2027"));
}

// Where the performance date serves as creation and VAT date too, only it is shown, and
// the creation date, the VAT date and the deadline follow it.
TEST_F(SellFormTest, WhereThePerformanceDateServesForAllThreeTheOthersFollowIt)
{
    const qiro::test::FlagSetting flag(server.port(), QStringLiteral("inv_credate_perform_date"), true);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        EXPECT_FALSE(w->de_create_d->isVisibleTo(w));
        EXPECT_FALSE(w->de_vat_date->isVisibleTo(w));
        EXPECT_TRUE(w->de_perform_d->isVisibleTo(w));
        startServiceInvoice(w, QStringLiteral("10000"));
        const QDate created = inv::OptionalDate(w->de_create_d), due = inv::OptionalDate(w->de_deadline_d);
        ASSERT_TRUE(created.isValid() && due.isValid());
        const QDate earlier = created.addDays(-2);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->de_perform_d->setFocus();
        QIRO_WAIT_TRUE(w->de_perform_d->hasFocus(), 5000);
        inv::SetOptionalDate(w->de_perform_d, earlier);
        QTest::mouseClick(w->e_memo, Qt::LeftButton);
        EXPECT_EQ(inv::OptionalDate(w->de_create_d), earlier);
        EXPECT_EQ(inv::OptionalDate(w->de_vat_date), earlier);
        EXPECT_EQ(inv::OptionalDate(w->de_deadline_d), due.addDays(-2));
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// An invoice of a site that accounts VAT on a cash basis is written with the mark of it,
// shown on the form; another site's invoice carries no mark and shows none.
TEST_F(SellFormTest, ACashBasisSitesInvoiceIsWrittenWithItsMark)
{
    for (const bool cashBasis : {false, true}) {
        SCOPED_TRACE(cashBasis ? "cash basis" : "accrual");
        serverSql(QStringLiteral("update site set cash_settlement = %1").arg(cashBasis ? "'y'" : "null"));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        int invoiceId = 0;
        bool shown = !cashBasis, checked = !cashBasis;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shown = w->chk_CASH_SETTLEMENT->isVisibleTo(w);
            checked = w->chk_CASH_SETTLEMENT->isChecked();
            startServiceInvoice(w, QStringLiteral("10000"));
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            ensureClosed(w);
        });
        ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false,
                                    true, false, 0, false, false, QString()))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown, cashBasis);
        EXPECT_EQ(checked, cashBasis);
        ASSERT_GT(invoiceId, 0);
        EXPECT_EQ(rows(QStringLiteral("select nvl(cash_settlement, '-') from invoice where inv_id = %1")
                           .arg(invoiceId)),
                  QStringList{cashBasis ? QStringLiteral("y") : QStringLiteral("-")});
    }
}

TEST_F(SellFormTest, ACardInvoiceWrittenGoesOnToTheAutomaticCashDesksSettlement)
{
    // The automatic cash desk with a card terminal on the workstation's port.
    serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'automatically_cashier'"));
    serverSql(QStringLiteral("update system_params set num_value = 33333 where code = 'payment_card_bplus_port'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QList<TInvoiceCashPayRequest> settled;
    const auto saved = TInvoicingServices::PrintInvoiceAndPayCashSlot();
    const auto restore = qScopeGuard([saved] { TInvoicingServices::PrintInvoiceAndPayCashSlot() = saved; });
    TInvoicingServices::PrintInvoiceAndPayCashSlot() = [&](const TInvoiceCashPayRequest &request) {
        settled << request;
        return true;
    };
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
        choose(w->cdb_paytype, QStringLiteral("Bankkártya"));
        w->chk_print_after_write->setChecked(false);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().cashDeskId, 1);
    EXPECT_GT(settled.first().invoiceId, 0);
    EXPECT_EQ(QString::number(settled.first().invoiceId),
              serverValue(QStringLiteral("select max(inv_id) from invoice where filing_prefix like 'SZ-%'")));
}

TEST_F(SellFormTest, OnlyACzechReceiptHasItsNetCorrectedToItsGrossBeforeItIsWritten)
{
    // SZ prints receipts; a receipt of 10 000 net at 27 % is written in both countries
    // (the crown has today's rate).
    serverSql(QStringLiteral("update prefix set is_receipt = 'y' where prefix_value = 'SZ'"));
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (98701, 4, trunc(sysdate), 15.5)"));
    for (const char *country : {"HU", "CZ"}) {
        SCOPED_TRACE(country);
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(country)));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        ASSERT_EQ(dm->LocalityVersion(), QLatin1String(country));
        int head = 0;
        QStringList calls;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
            choose(w->cdb_paytype, QStringLiteral("Készpénz"));
            w->chk_print_after_write->setChecked(false);
            head = w->temp_head_id;
            OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
                choose(d->penztComboBox, QStringLiteral("Szerviz"));
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
            takeSent();
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            for (const Sent &sent : takeSent()) {
                const QByteArray body = QJsonDocument(sent.params).toJson(QJsonDocument::Compact);
                if (body.contains("UPDATE_PARAGON_NETTO"))
                    calls << QStringLiteral("paragon:") + QString::number(body.contains(QByteArray::number(head)));
                else if (sent.method == QLatin1String("invoice_document.write_buyer_invoice"))
                    calls << QStringLiteral("write");
            }
            ensureClosed(w);
        });
        int invoiceId = 0;
        ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false,
                                    0, false, false, QString()))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(calls, QLatin1String(country) == QLatin1String("CZ")
                             ? (QStringList{QStringLiteral("paragon:1"), QStringLiteral("write")})
                             : QStringList{QStringLiteral("write")});
        EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat from invoice where inv_id = %1").arg(invoiceId)),
                  QStringList{QStringLiteral("10000|2700")});
    }
}

// "Print after write": where the cash desk prints what it takes in (receipts and invoices
// each by their own setting), the invoice is not printed here, unless its buyer takes it by
// e-mail; a receipt's cash document is printed with the sale where the installation says so.
TEST_F(SellFormTest, ThePrintAfterWritingLeavesToTheCashDeskWhatItPrints)
{
    struct Case
    {
        const char *name;
        bool receipt;
        bool invoiceAtDesk, receiptAtDesk, cashDocWithSale;
        bool buyerTakesEmail;
        bool invoicePrinted, cashDocPrinted;
    };
    const Case cases[] = {
        {"invoice, the desk prints receipts only", false, false, true, true, false, true, false},
        {"invoice, the desk prints invoices", false, true, false, false, false, false, false},
        {"receipt, the desk prints invoices only", true, true, false, false, false, true, false},
        {"receipt, the desk prints receipts", true, false, true, false, false, false, false},
        {"receipt by e-mail, the desk prints receipts", true, false, true, false, true, true, false},
        {"receipt with its cash document", true, false, false, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("update prefix set is_receipt = %1 where prefix_value = 'SZ'")
                      .arg(QLatin1String(c.receipt ? "'y'" : "null")));
        serverSql(QStringLiteral("update customer set inv_email = %1 where cus_id = %2")
                      .arg(QLatin1String(c.buyerTakesEmail ? "'szamla@dunakanyar.hu'" : "null"))
                      .arg(m_fleet));
        const qiro::test::FlagSetting invoiceAtDesk(server.port(), QStringLiteral("invoice_print_from_cashier"),
                                                    c.invoiceAtDesk);
        const qiro::test::FlagSetting receiptAtDesk(server.port(), QStringLiteral("receipt_print_from_cashier"),
                                                    c.receiptAtDesk);
        const qiro::test::FlagSetting cashDoc(server.port(), QStringLiteral("sell_cashier_print"), c.cashDocWithSale);
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        printed.clear();
        bool cashDocRead = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
            choose(w->cdb_paytype, c.receipt ? QStringLiteral("Készpénz") : QStringLiteral("Átutalás 8"));
            w->chk_print_after_write->setChecked(true);
            OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
                choose(d->penztComboBox, QStringLiteral("Szerviz"));
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
            takeSent();
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            for (const Sent &sent : takeSent())
                cashDocRead = cashDocRead || sent.method == QLatin1String("cash_document.get_cache_document_datas");
            ensureClosed(w);
        });
        int invoiceId = 0;
        ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false,
                                    0, false, false, QString()))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(printed, c.invoicePrinted ? QList<int>{invoiceId} : QList<int>{});
        EXPECT_EQ(cashDocRead, c.cashDocPrinted) << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(SellFormTest, ADepositIsOffsetChangedWithinItsAmountAndComesOffTheInvoice)
{
    // The invoice search as a chooser answers with deposit ESZ-2024/000003 (127 000 gross,
    // 50 800 of it offset earlier: 76 200 free, of which 16 200 VAT).
    auto saved = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto restore = qScopeGuard([&] { TNeighbourServices::InvoiceHeaderSearchHook() = saved; });
    QList<int> asked;
    TNeighbourServices::InvoiceHeaderSearchHook() = [&](TInvoiceSearchRequest &r) {
        asked << r.partnerId;
        r.chosen = {10};
        return true;
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("100000"));
        w->chk_print_after_write->setChecked(false);
        choose(w->dbc_bank, QStringLiteral("OTP"));
        ASSERT_TRUE(w->b_dep_inv->isEnabled());
        QTest::mouseClick(w->b_dep_inv, Qt::LeftButton);
        EXPECT_EQ(w->pages->currentWidget(), w->TS_deposit);
        ASSERT_EQ(w->q_e_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->depositValue("FILING_PREFIX").toString(), QStringLiteral("ESZ-2024/000003"));
        EXPECT_EQ(w->deposit_sum, Decimal(-76200));
        EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat from move_temp_item where temp_head_id = %1 and "
                                      "temptype_id = 20")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("60000|16200")});
        // More than the deposit holds is refused in the dialog; 12 700 splits at 27 %.
        ASSERT_TRUE(w->b_mod_eloleg->isEnabled());
        OnModal<Tnew_deposit_frm> amount([&](Tnew_deposit_frm *d) {
            // The reset amount reads in the program's format settings, whatever the locale.
            const qiro::test::HungarianFormatScope formats;
            d->ZCurrencyEdit2->clear();
            qiro::test::typeText(d->ZCurrencyEdit2, QStringLiteral("200000"));
            EXPECT_EQ(d->ZCurrencyEdit2->text(), QStringLiteral("76200,00"));
            EXPECT_EQ(Decimal::FromString(d->ZCurrencyEdit2->text()), Decimal(76200));
            d->ZCurrencyEdit2->setText(QStringLiteral("12700"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_eloleg, Qt::LeftButton);
        EXPECT_EQ(w->deposit_sum, Decimal(-12700));
        EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat from move_temp_item where temp_head_id = %1 and "
                                      "temptype_id = 20")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("10000|2700")});
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked, QList<int>{m_fleet});
    EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat, to_pay from invoice where inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("90000|24300|114300")});
    EXPECT_EQ(rows(QStringLiteral("select free_deposit(10) from dual")), QStringList{QStringLiteral("63500")});
}

TEST_F(SellFormTest, TheDepositPageOffersTheBuyersOpenAdvancesInTheInvoicesCurrency)
{
    // The buyer's paid advance of 100 000 (127 000 gross) of the vehicle desk, beside the
    // seeded ones; his ordinary invoice VSZ-2024/000043 and his euro advance are no choice.
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                  "perform_date, currency_id, rate, gross_value, curr_netto, curr_vat, inv_value, "
                  "tax_value, to_pay, site_id) values (9711, 5, 'GKE', %1, 'GKE-2026/009711', "
                  "'2026-12-01 00:00:00', '2026-12-01 00:00:00', 1, 1, 127000, 100000, 27000, 100000, "
                  "27000, 127000, 1)")
                  .arg(m_fleet));
    serverSql(
        QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, quantity, netto, "
                       "tax_value, curr_netto, curr_vat, tax_id, tax_rate) values (971101, 9711, 7, 1, 1, "
                       "100000, 27000, 100000, 27000, 1, 27)"));
    const auto saved = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto restore = qScopeGuard([&] { TNeighbourServices::InvoiceHeaderSearchHook() = saved; });
    RegisterInvoiceHeaderSearch();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList offered;
    bool searched = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] {
            w->close_silently = true;
            w->reject();
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("200000"));
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            searched = true;
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            const TField *number = s->q_inv->FindField(QStringLiteral("INVOICE_NUMBER"));
            ASSERT_NE(number, nullptr) << dialogs.messages().join(u'|').toStdString();
            int chosen = -1;
            for (int row = 0; row < s->tv->RowCount(); ++row) {
                const QString text = s->q_inv->ValueAt(s->tv->RowPosition(row), number).toString();
                offered << text;
                if (text == QLatin1String("GKE-2026/009711"))
                    chosen = row;
            }
            ASSERT_GE(chosen, 0);
            s->tv->SetFocusedRowIndex(chosen);
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        ASSERT_TRUE(w->b_dep_inv->isEnabled());
        QTest::mouseClick(w->b_dep_inv, Qt::LeftButton);
        ASSERT_TRUE(searched);
        ASSERT_EQ(w->q_e_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->depositValue("FILING_PREFIX").toString(), QStringLiteral("GKE-2026/009711"));
        EXPECT_EQ(w->deposit_sum, Decimal(-127000));
        EXPECT_EQ(
            rows(QStringLiteral("select curr_netto, curr_vat from move_temp_item where temp_head_id = %1 and "
                                "temptype_id = 20")
                     .arg(w->temp_head_id)),
            QStringList{QStringLiteral("100000|27000")});
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    // The buyer's forint advances with deposit left, by number: not his ordinary invoice
    // VSZ-2024/000043, his euro advance ESZ-2024/000004, nor VSZ-2024/000044, which the credit
    // note VSZ-2024/000045 gave back in full, nor that credit note.
    EXPECT_EQ(offered.join(u',').toStdString(), "ESZ-2024/000003,GKE-2026/009711,KBE-2026/000031");
}

TEST_F(SellFormTest, TheOfferToDeductNamesWhatEachOfTheBuyersAdvancesStillHolds)
{
    // kissa writes an invoice to the fleet customer without a deduction: before it is written
    // she is asked whether to deduct his advances, each named with what it still holds: not
    // VSZ-2024/000044, which its credit note VSZ-2024/000045 gave back in full.
    const auto saved = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto restore = qScopeGuard([&] { TNeighbourServices::InvoiceHeaderSearchHook() = saved; });
    bool searched = false;
    TNeighbourServices::InvoiceHeaderSearchHook() = [&](TInvoiceSearchRequest &) {
        searched = true;
        return false;
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] {
            w->close_silently = true;
            w->reject();
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("100000"));
        choose(w->dbc_bank, QStringLiteral("OTP"));
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(searched) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("ESZ-2024/000003, beszámítható: ") +
                               qiro::AmountText(76200.0, 0) + QStringLiteral(" HUF")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("KBE-2026/000031, beszámítható: ") +
                               qiro::AmountText(25400.0, 0) + QStringLiteral(" HUF")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("VSZ-2024/000044"))) << shown.toStdString();
    EXPECT_EQ(invoiceId, 0);
}

TEST_F(SellFormTest, ThePayTypeSetsTheDeadlineWithinWhatThePrefixAllows)
{
    serverSql(QStringLiteral("update prefix set default_paytype_id = 2 where prefix_value = 'SZ'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        const QDate created = qiro::invoicing::OptionalDate(w->de_create_d);
        ASSERT_TRUE(created.isValid());
        const struct
        {
            const char *payType;
            int days;
            const char *message;
        } cases[] = {
            {"Átutalás 8", 8, nullptr},
            // The prefix gives 8 days: 30 is refused and set back.
            {"Átutalás 30", 8, "Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!"},
            {"Készpénz", 0, nullptr},
        };
        for (const auto &c : cases) {
            const int before = dialogs.messages().size();
            choose(w->cdb_paytype, QString::fromUtf8(c.payType));
            emit w->cdb_paytype->activated(w->cdb_paytype->currentIndex());
            EXPECT_EQ(qiro::invoicing::OptionalDate(w->de_deadline_d), created.addDays(c.days)) << c.payType;
            if (c.message)
                EXPECT_EQ(dialogs.messages().value(before), QString::fromUtf8(c.message))
                    << c.payType << ": " << dialogs.messages().join(u'|').toStdString();
            else
                EXPECT_EQ(dialogs.messages().size(), before) << c.payType;
        }
        // A deadline before the creation date is refused when the field is left.
        choose(w->cdb_paytype, QStringLiteral("Átutalás 8"));
        emit w->cdb_paytype->activated(w->cdb_paytype->currentIndex());
        qiro::invoicing::SetOptionalDate(w->de_deadline_d, created.addDays(-1));
        w->de_deadline_dExit();
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A fizetési határidő nem lehet kisebb, mint a kiállítás dátuma!"));
        w->close_silently = true;
        w->reject();
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    EXPECT_EQ(invoiceId, 0);
}

TEST_F(SellFormTest, WithoutThePrefixsTermsTheBuyersDaysHoldUnlessTheClerkMayGrantMore)
{
    // The buyer is granted 15 days on his 8-day transfer; the clerk may grant up to 20.
    serverSql(
        QStringLiteral("update customer set def_paytype_id = 2, def_deadline = 15, deadline_default = null "
                       "where cus_id = %1")
            .arg(m_fleet));
    serverSql(QStringLiteral("update usr_data set service_max_payment_deadline = 20 where user_id = 2"));
    // The prefix sets no terms of its own.
    serverSql(QStringLiteral("update prefix set default_paytype_id = null where prefix_value = 'SZ'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        const QDate created = qiro::invoicing::OptionalDate(w->de_create_d);
        ASSERT_TRUE(created.isValid());
        EXPECT_EQ(w->cdb_paytype->currentData().toInt(), 2);
        EXPECT_EQ(qiro::invoicing::OptionalDate(w->de_deadline_d), created.addDays(15));
        const QString tooLong = QStringLiteral("A megadott fizetési határidő több a megengedettnél!");
        // Pay types chosen: 30 days is more than the buyer and the clerk may have.
        const struct
        {
            const char *payType;
            int days;
            int payTypeAfter;
            bool refused;
        } payTypes[] = {
            {"Átutalás 30", 15, 2, true},
            {"Készpénz", 0, 1, false},
            {"Átutalás 8", 15, 2, false},
        };
        for (const auto &c : payTypes) {
            SCOPED_TRACE(c.payType);
            const qsizetype before = dialogs.messages().size();
            choose(w->cdb_paytype, QString::fromUtf8(c.payType));
            emit w->cdb_paytype->activated(w->cdb_paytype->currentIndex());
            EXPECT_EQ(qiro::invoicing::OptionalDate(w->de_deadline_d), created.addDays(c.days));
            EXPECT_EQ(w->cdb_paytype->currentData().toInt(), c.payTypeAfter);
            EXPECT_EQ(dialogs.messages().mid(before).join(u'|').contains(tooLong), c.refused)
                << dialogs.messages().mid(before).join(u'|').toStdString();
            // Only a transfer names the bank it is paid to.
            EXPECT_EQ(w->dbc_bank->isEnabled(), c.payTypeAfter == 2);
        }
        // Deadlines typed: up to 20 days the clerk's own limit allows; beyond, the buyer's 15 return.
        const struct
        {
            int typed;
            int after;
            bool refused;
        } typed[] = {{18, 18, false}, {25, 15, true}, {20, 20, false}};
        for (const auto &c : typed) {
            SCOPED_TRACE(c.typed);
            const qsizetype before = dialogs.messages().size();
            qiro::invoicing::SetOptionalDate(w->de_deadline_d, created.addDays(c.typed));
            w->de_deadline_dExit();
            EXPECT_EQ(qiro::invoicing::OptionalDate(w->de_deadline_d), created.addDays(c.after));
            EXPECT_EQ(w->deadline_days, c.after);
            EXPECT_EQ(dialogs.messages().mid(before).join(u'|').contains(tooLong), c.refused)
                << dialogs.messages().mid(before).join(u'|').toStdString();
        }
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SellFormTest, AClosedPeriodIsRefusedNamingTheDateAndItsClosingDate)
{
    // The books are closed on 31 December 2023: that day is refused in every window that
    // dates an invoice, and the message names the date field and the closing date.
    const int issued = writtenInvoice(967, QStringLiteral("10000"));
    ASSERT_GT(issued, 0);
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(issued));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QDate closing(2023, 12, 31);
    // The closing date in the program's short date format, not the process locale's.
    const qiro::test::HungarianFormatScope formats;
    const QString day = QStringLiteral("2023.12.31");
    const auto expected = [&](const QString &label) {
        return QStringLiteral("A %1 kisebb, mint a legnagyobb zárás dátum! (%2)").arg(label, day);
    };
    const auto saidSince = [&](qsizetype before) { return dialogs.messages().mid(before); };

    // The sales invoice's head.
    {
        bool checked = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            qiro::invoicing::SetOptionalDate(w->de_perform_d, closing);
            // The VAT date after every close, the VAT period's too.
            qiro::invoicing::SetOptionalDate(w->de_vat_date, qiro::ClockNow().date());
            const qsizetype before = dialogs.messages().size();
            int head = 0;
            EXPECT_FALSE(w->write_head(head));
            EXPECT_EQ(head, 0);
            EXPECT_EQ(saidSince(before), QStringList{expected(QStringLiteral("Teljesítés"))});
            checked = true;
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        EXPECT_TRUE(checked);
    }
    // The credit note's head.
    {
        bool checked = false;
        OnModal<Tsell_storno_frm> form([&](Tsell_storno_frm *f) {
            qiro::invoicing::SetOptionalDate(f->de_perform_d, closing);
            const qsizetype before = dialogs.messages().size();
            int head = 0;
            EXPECT_FALSE(f->write_head(head));
            EXPECT_EQ(saidSince(before), QStringList{expected(f->Label10->text())});
            checked = true;
            f->close_silently = true;
            f->reject();
        });
        int credit = 0;
        ShowSellStornoForm(nullptr, 0, m_fleet, credit, number, true, 1);
        EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(credit, 0);
    }
    // The cancellation memo.
    {
        TStornoMemoArgs args;
        args.performDate = QDate(2024, 1, 5);
        args.limitDate = closing;
        Tstornol_memo_frm memo(args);
        ASSERT_TRUE(memo.prepare());
        memo.de_storno_date->setDate(closing);
        const qsizetype before = dialogs.messages().size();
        memo.bOkClick();
        ASSERT_FALSE(saidSince(before).isEmpty());
        EXPECT_TRUE(saidSince(before).first().startsWith(QStringLiteral("A ")) &&
                    saidSince(before).first().endsWith(QStringLiteral("kisebb, mint a legnagyobb zárás dátum! (%1)")
                                                           .arg(day)))
            << saidSince(before).join(u'|').toStdString();
        EXPECT_FALSE(saidSince(before).first().contains(u'%'));
    }
}

// A VAT date apart from the performance date heads the memo as a note, renewed on every
// write and gone when the dates meet again; a memo the note makes too long is cut to what
// the field holds and the head is not written.
TEST_F(SellFormTest, TheVatDateNoteHeadsTheMemoAndAMemoItMakesTooLongIsCutAndRefused)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const qiro::test::HungarianFormatScope formats;
    const QDate perform = qiro::ClockNow().date();
    const QDate vat = perform.addDays(3), vatLater = perform.addDays(5);
    const auto day = [](const QDate &d) { return d.toString(QStringLiteral("yyyy.MM.dd")); };
    const auto storedMemo = [&](int head) {
        return rows(QStringLiteral("select memo from move_temp_head where temp_head_id = %1").arg(head))
            .value(0);
    };
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        qiro::invoicing::SetOptionalDate(w->de_perform_d, perform);
        w->e_memo->setText(QStringLiteral("Garanciális javítás"));
        const struct
        {
            QDate vat;
            QString memo;
        } cases[] = {
            {vat, QStringLiteral("ÁFA dátum: %1 Garanciális javítás").arg(day(vat))},
            {vatLater, QStringLiteral("ÁFA dátum: %1 Garanciális javítás").arg(day(vatLater))},
            {perform, QStringLiteral("Garanciális javítás")},
        };
        int head = 0;
        for (const auto &c : cases) {
            qiro::invoicing::SetOptionalDate(w->de_vat_date, c.vat);
            if (c.vat != perform)
                dialogs.answerNext(mrYes);
            EXPECT_TRUE(w->write_head(head)) << dialogs.messages().join(u'|').toStdString();
            ASSERT_GT(head, 0);
            EXPECT_EQ(w->e_memo->text(), c.memo);
            EXPECT_EQ(storedMemo(head), c.memo);
        }
        // A memo at the field's length: the note would push its end out.
        const QString full(w->e_memo->maxLength(), u'x');
        w->e_memo->setText(full);
        qiro::invoicing::SetOptionalDate(w->de_vat_date, vat);
        dialogs.answerNext(mrYes);
        const qsizetype before = dialogs.messages().size();
        EXPECT_FALSE(w->write_head(head));
        EXPECT_EQ(dialogs.messages().mid(before).value(1), QStringLiteral("Túl hosszú a megjegyzés!"));
        EXPECT_EQ(w->e_memo->text(),
                  (QStringLiteral("ÁFA dátum: %1 ").arg(day(vat)) + full).left(w->e_memo->maxLength()));
        EXPECT_EQ(storedMemo(head), QStringLiteral("Garanciális javítás"));
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SellFormTest, TypingOverTheBuyerForgetsHimAndLeavingTheFieldAsksForAnother)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The chooser finds Dunakanyar Flotta Kft. for an empty text, Beograd Motors for "Beo"
    // and nobody for anything else.
    QStringList asked;
    Tsell_frm::BuyerChooser() = [&](QWidget *, int, QString &text) {
        asked << text;
        if (text.isEmpty()) {
            text = QStringLiteral("Dunakanyar Flotta Kft.");
            return m_fleet;
        }
        if (text.startsWith(QStringLiteral("Beo"))) {
            text = QStringLiteral("Beograd Motors d.o.o.");
            return 4;
        }
        return 0;
    };
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        ASSERT_EQ(w->customer_id, m_fleet);
        EXPECT_FALSE(w->m_cus_address->toPlainText().isEmpty());
        const auto typeOver = [&](const QString &text) {
            w->cb_customer->setFocus();
            QIRO_WAIT_TRUE(w->cb_customer->hasFocus(), 5000);
            w->cb_customer->selectAll();
            qiro::test::typeText(w->cb_customer, text);
        };
        // Another name typed: the buyer chosen is gone with his address.
        typeOver(QStringLiteral("Beo"));
        EXPECT_EQ(w->customer_id, 0);
        EXPECT_TRUE(w->m_cus_address->toPlainText().isEmpty());
        EXPECT_EQ(asked, QStringList{QString()});
        // Leaving the field asks the chooser for the typed text.
        QTest::mouseClick(w->e_memo, Qt::LeftButton);
        EXPECT_EQ(asked, (QStringList{QString(), QStringLiteral("Beo")}));
        EXPECT_EQ(w->customer_id, 4);
        EXPECT_EQ(w->cb_customer->text(), QStringLiteral("Beograd Motors d.o.o."));
        // Towards Close nothing is asked; a chooser that finds nobody leaves no buyer.
        typeOver(QStringLiteral("Xyz"));
        EXPECT_EQ(w->customer_id, 0);
        w->b_close->setFocus();
        QIRO_WAIT_TRUE(w->b_close->hasFocus(), 5000);
        EXPECT_EQ(asked.size(), 2);
        w->cb_customer->setFocus();
        QIRO_WAIT_TRUE(w->cb_customer->hasFocus(), 5000);
        QTest::mouseClick(w->e_memo, Qt::LeftButton);
        EXPECT_EQ(asked, (QStringList{QString(), QStringLiteral("Beo"), QStringLiteral("Xyz")}));
        EXPECT_EQ(w->customer_id, 0);
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SellFormTest, AnIssuedInvoiceViewedShowsTheDepositInvoicesItSettled)
{
    // VSZ-2024/000043 settled 50 800 of the deposit invoice ESZ-2024/000003; VSZ-2024/000044
    // settled none.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        int invoiceId;
        const char *deposits;
        int sum;
    } cases[] = {{12, "ESZ-2024/000003|50800", 50800}, {13, "", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invoiceId);
        bool checked = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            QStringList shown;
            const TField *number = w->q_e_item->FindField(QStringLiteral("FILING_PREFIX"));
            const TField *gross = w->q_e_item->FindField(QStringLiteral("BRUTTO"));
            for (int p = 0; number && gross && p < w->q_e_item->RecordCount(); ++p)
                shown << w->q_e_item->ValueAt(p, number).toString() + u'|' +
                             Decimal::FromVariant(w->q_e_item->ValueAt(p, gross)).ToString();
            EXPECT_EQ(shown.join(u','), QString::fromUtf8(c.deposits));
            EXPECT_EQ(w->deposit_sum, Decimal(c.sum));
            EXPECT_EQ(Decimal::FromString(QString(w->ne_deposit->text()).remove(QRegularExpression(QStringLiteral("[^0-9.-]")))), Decimal(c.sum))
                << w->ne_deposit->text().toStdString();
            EXPECT_TRUE(w->ne_deposit->isVisible());
            // Nothing can be added to or taken from an issued invoice's deposits.
            EXPECT_FALSE(w->b_new_eloleg->isEnabled());
            EXPECT_FALSE(w->b_del_eloleg->isEnabled());
            checked = true;
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = c.invoiceId;
        ShowSellInvoice(nullptr, 0, invoiceId, QString(), false, true, false, false, true, false, 0, false, false,
                        QString());
        EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    }
}

// An issued invoice opened to be written again keeps what was issued: its lines unless
// issued invoices are rewritten, its prefix allows changes after printing or out-edit is
// on for a user who may do it; its payment terms, order number and agent by right; its
// dates only where issued invoices are rewritten; its memo where the installation allows
// it to a user with the head right.
TEST_F(SellFormTest, AnIssuedInvoiceOpenedAgainKeepsWhatWasIssuedButForWhatItsModesAllow)
{
    const struct
    {
        const char *name;
        bool outEdit, outInv, memoModify, modifyAfterPrint;
        const char *rights; // of the head, besides editing invoices
        // lines, pay type, order number, agent, deadline, performance date, memo; then
        // discount, currency, export type, buyer, registration number
        const char *expected;
    } cases[] = {
        {"locked, no head right", false, false, false, false, "", "0000000 00000"},
        {"locked, head right", false, false, false, false, "inv_header_mod", "0111100 00000"},
        {"locked, out-edit right without out-edit", false, false, false, false, "inv_out_edit", "0111100 00000"},
        {"locked, head right, memo allowed", false, false, true, false, "inv_header_mod", "0111101 00000"},
        {"out-edit", true, false, false, false, "inv_out_edit", "1111111 11110"},
        {"out-edit on, no right", true, false, false, false, "", "0000000 00000"},
        {"issued invoices rewritten", false, true, false, false, "", "1001000 11110"},
        {"issued invoices rewritten, head right", false, true, false, false, "inv_header_mod", "1111001 11110"},
        {"prefix allows changes after printing", false, false, false, true, "", "1001000 00010"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code in "
                                 "('inv_out_edit', 'inv_header_mod')"));
        for (const QString &right : QString::fromLatin1(c.rights).split(u' ', Qt::SkipEmptyParts))
            serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, '%1')").arg(right));
        serverSql(QStringLiteral("update prefix set invoice_modify_after_print = %1 where prefix_value = 'KSZ'")
                      .arg(c.modifyAfterPrint ? QStringLiteral("'y'") : QStringLiteral("null")));
        qiro::test::FlagSetting outEdit(server.port(), QStringLiteral("invoice_out_edit"), c.outEdit);
        qiro::test::FlagSetting outInv(server.port(), QStringLiteral("OUT_INV"), c.outInv);
        qiro::test::FlagSetting memo(server.port(), QStringLiteral("inv_memo_modify"), c.memoModify);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        QString seen;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            for (QWidget *e : std::initializer_list<QWidget *>{w->B_new_rec, w->cdb_paytype, w->e_order_number,
                                                               w->ce_agent, w->de_deadline_d, w->de_perform_d,
                                                               w->e_memo})
                seen += e->isEnabled() ? u'1' : u'0';
            seen += u' ';
            for (QWidget *e : std::initializer_list<QWidget *>{w->e_discount, w->cdb_currency, w->export_type,
                                                               w->cb_customer, w->eb_lic_plate_num})
                seen += e->isEnabled() ? u'1' : u'0';
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 1;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("KSZ"), true, true, false, false, false, false, 0, false,
                        false, QString());
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(seen, QString::fromLatin1(c.expected));
        logout();
    }
}

// Of an issued invoice written again, a line is deleted only where issued invoices are
// rewritten, and then not a part line; with out-edit every line may go.
TEST_F(SellFormTest, AnIssuedInvoiceWrittenAgainKeepsItsPartLines)
{
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_name, "
                             "quantity, curr_price, curr_netto, curr_vat, price, netto, tax_value, tax_id, tax_rate) "
                             "values (9900101, 1, 1, 91, 101, 'Fékbetét első', 1, 100, 100, 27, 100, 100, 27, 1, 27), "
                             "(9900102, 1, 7, 92, null, 'Szerelési díj', 1, 200, 200, 54, 200, 200, 54, 1, 27)"));
    const struct
    {
        const char *name;
        bool outEdit, outInv, modifyAfterPrint;
        const char *expected; // deletable: the part line, the other line
    } cases[] = {{"issued invoices rewritten", false, true, false, "01"},
                 {"out-edit", true, false, false, "11"},
                 {"prefix allows changes after printing", false, false, true, "00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("update prefix set invoice_modify_after_print = %1 where prefix_value = 'KSZ'")
                      .arg(c.modifyAfterPrint ? QStringLiteral("'y'") : QStringLiteral("null")));
        qiro::test::FlagSetting outEdit(server.port(), QStringLiteral("invoice_out_edit"), c.outEdit);
        qiro::test::FlagSetting outInv(server.port(), QStringLiteral("OUT_INV"), c.outInv);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        QString seen;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            for (const char *line : {"Fékbetét első", "Szerelési díj"})
                for (int r = 0; r < w->tv_items->RowCount(); ++r) {
                    w->tv_items->SetFocusedRowIndex(r);
                    if (w->itemValue(QStringLiteral("DESCRIPTION")).toString() == QString::fromUtf8(line)) {
                        seen += w->b_del_rec->isEnabled() ? u'1' : u'0';
                        break;
                    }
                }
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 1;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("KSZ"), true, true, false, false, false, false, 0, false,
                        false, QString());
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(seen, QString::fromLatin1(c.expected));
        logout();
    }
}

// A caller that lists the lines by a field of its own (the correction of an invoice: by
// item number) has them shown sorted by that field alone.
TEST_F(SellFormTest, ACallersSortFieldOrdersTheLines)
{
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                             "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                             "values (64201, 2, (select min(cus_id) from customer where cus_name = 'Dunakanyar "
                             "Flotta Kft.'), 'SZ', trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate) + "
                             "8, 1, 1, 2, 1, '1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, curr_netto, tax_id) values (642011, 64201, 7, 1, 'Zárszerkezet javítás', 1, "
                             "6000, 1), (642012, 64201, 7, 2, 'Ablaktörlő csere', 1, 4000, 1)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        const char *sortField;
        const char *shown; // the descriptions top to bottom
    } cases[] = {{"", "Zárszerkezet javítás|Ablaktörlő csere"},
                 {"DESCRIPTION", "Ablaktörlő csere|Zárszerkezet javítás"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sortField);
        QStringList shown;
        QString sorted;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            for (int col = 0; col < w->tv_items->ColumnCount(); ++col) {
                TZcxGridDBColumn *column = w->tv_items->GetColumn(col);
                if (column->SortOrder() != qiro::grid::SortOrder::None)
                    sorted += column->FieldName();
                if (column->FieldName() == QLatin1String("DESCRIPTION"))
                    for (int r = 0; r < w->tv_items->RowCount(); ++r)
                        shown << w->tv_items->CellText(r, col);
            }
            w->close_silently = true;
            w->reject();
        });
        TSellFormArgs args;
        args.tempHeadId = 64201;
        args.prefix = QStringLiteral("SZ");
        args.edit = true;
        args.modal = true;
        args.readPostalAddress = true;
        args.sortField = QString::fromLatin1(c.sortField);
        ShowSellForm(args);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown.join(u'|'), QString::fromUtf8(c.shown));
        EXPECT_EQ(sorted, QString::fromLatin1(c.sortField));
    }
}

TEST(SellStornoItem, LineValuesAreNegativeAndRoundedPerCurrency)
{
    const struct
    {
        const char *quantity, *price, *currPrice, *discount, *taxRate;
        bool discountToPrice;
        int currencyDecimals;
        const char *value, *taxValue, *currNetto, *currVat;
    } cases[] = {
        // Typed as 5 or -5: the credit is always negative.
        {"5", "1000", "1000", "0", "27", false, 0, "-5000", "-1350", "-5000", "-1350"},
        {"-5", "1000", "1000", "10", "27", false, 0, "-4500", "-1215", "-4500", "-1215"},
        // The discount already in the price: not taken off again.
        {"2", "900", "900", "10", "27", true, 0, "-1800", "-486", "-1800", "-486"},
        // A euro line: home amounts in forints, euro amounts in cents.
        {"3", "1234.56", "3.1", "0", "27", false, 2, "-3704", "-1000", "-9.3", "-2.51"},
        {"1.5", "333.33", "333.33", "0", "5", false, 2, "-500", "-25", "-500", "-25"},
    };
    for (const auto &c : cases) {
        const auto v = Tsell_storno_item_frm::LineValues(
            Decimal::FromString(QString::fromLatin1(c.quantity)), Decimal::FromString(QString::fromLatin1(c.price)),
            Decimal::FromString(QString::fromLatin1(c.currPrice)), Decimal::FromString(QString::fromLatin1(c.discount)),
            Decimal::FromString(QString::fromLatin1(c.taxRate)), c.discountToPrice, 0, c.currencyDecimals);
        EXPECT_EQ(v.value, Decimal::FromString(QString::fromLatin1(c.value))) << c.quantity << " " << c.price;
        EXPECT_EQ(v.taxValue, Decimal::FromString(QString::fromLatin1(c.taxValue))) << c.quantity << " " << c.price;
        EXPECT_EQ(v.currNetto, Decimal::FromString(QString::fromLatin1(c.currNetto))) << c.quantity;
        EXPECT_EQ(v.currVat, Decimal::FromString(QString::fromLatin1(c.currVat))) << c.quantity;
    }
}

TEST(SellStornoItem, TheConfirmationLetterFillsDateAndAmountInTheirOrder)
{
    const QDate day(2026, 3, 9);
    const QString date = CreditConfirmationText(QStringLiteral("%s"), day, QString());
    ASSERT_FALSE(date.isEmpty());
    ASSERT_NE(date, QStringLiteral("%s"));
    const struct
    {
        const char *letter, *expected;
    } cases[] = {
        {"Átvettem %s napon a %n összegű jóváírást.", "Átvettem D napon a 12 700 összegű jóváírást."},
        {"A %n összegű jóváírást %s napon átvettem.", "A 12 700 összegű jóváírást D napon átvettem."},
        {"Csak összeg: %n", "Csak összeg: 12 700"},
        {"Csak dátum: %s", "Csak dátum: D"},
        {"Nincs helye", "Nincs helye"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CreditConfirmationText(QString::fromUtf8(c.letter), day, QStringLiteral("12 700")),
                  QString::fromUtf8(c.expected).replace(QStringLiteral("D"), date))
            << c.letter;
    // An amount that itself reads like a placeholder is not filled again.
    EXPECT_EQ(CreditConfirmationText(QStringLiteral("%n / %s"), day, QStringLiteral("%s")),
              QStringLiteral("%s / ") + date);
}

TEST_F(SellFormTest, ACreditLineTakesBackAtMostWhatTheInvoiceLineHolds)
{
    // An issued invoice of two brake discs, then a new voucher crediting one of them.
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (900, 1, "
        "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', trunc(sysdate), "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, "
        "'1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, curr_price, curr_netto, tax_id, tax_rate) values "
                             "(900, 900, 1, 1, 1, 'Féktárcsa első', 2, 12500, 25000, 12500, 25000, 1, 27)"));
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        admin.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                   QJsonArray{QJsonObject{{QStringLiteral("pid"), 900}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    }
    const QString line = serverValue(QStringLiteral("select max(invitem_id) from inv_item where art_id = 1"));
    const QString invoice = serverValue(QStringLiteral("select inv_id from inv_item where invitem_id = %1").arg(line));
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice));
    ASSERT_TRUE(number.startsWith(QStringLiteral("SZ-"))) << number.toStdString();
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (901, 2, "
        "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', trunc(sysdate), "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, "
        "'1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, curr_price, curr_netto, tax_id, tax_rate, "
                             "original_id, original_inv_id, from_type, from_id) values (901, 901, 1, 1, 1, "
                             "'Féktárcsa első', -1, 12500, -12500, 12500, -12500, 1, 27, %1, %2, 1, 1)")
                  .arg(line, invoice));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool opened = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        ASSERT_EQ(w->q_mem->RecordCount(), 1);
        OnModal<Tsell_storno_item_frm> editor([&](Tsell_storno_item_frm *d) {
            opened = true;
            // The credited line fixes part and price; what it still holds is shown.
            EXPECT_FALSE(d->ce_part->isEnabled());
            EXPECT_FALSE(d->ne_price->isEnabled());
            EXPECT_TRUE(d->ce_part->text().startsWith(QStringLiteral("1K0615301AA"))) << d->ce_part->text().toStdString();
            EXPECT_EQ(d->Edit3->text(), number);
            EXPECT_EQ(d->CurrencyEdit7->Value(), 2.0);
            EXPECT_FALSE(d->ne_curr_price->isVisible()); // forints: no second price
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("3"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            EXPECT_EQ(d->ne_q->Value(), -3.0); // the quantity turned negative on leaving
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("Mennyiség kötelező!"));
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("2"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        w->tv_items->setFocus();
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(w->totals.net, Decimal(-25000));
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 901, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    ASSERT_TRUE(opened);
    EXPECT_EQ(rows(QStringLiteral("select quantity, value, curr_netto, curr_vat, tax_value, original_id, from_type, "
                                  "from_id, may_return_vat from move_temp_item where temp_id = 901")),
              QStringList{QStringLiteral("-2|-25000|-25000|-6750|-6750|%1|1|1|y").arg(line)});
}

TEST_F(SellFormTest, TheConfirmationLetterOfACreditNoteNamesBuyerAndAmount)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TCreditConfirmation d;
    d.letter = QStringLiteral("A %n Ft összegű jóváírást %s napon átvettem.");
    d.invoiceNumber = QStringLiteral("SZ-2026/000012");
    d.buyerName = QStringLiteral("Dunakanyar Flotta Kft.");
    d.buyerCity = QStringLiteral("Szentendre");
    d.amount = Decimal(12700);
    d.date = QDate(2026, 3, 9);
    const auto report = BuildCreditConfirmation(d);
    report->Prepare();
    ASSERT_EQ(report->PageCount(), 1);
    QStringList texts;
    for (const auto &item : report->Items())
        texts << item.text;
    const QString all = texts.join(u'\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("Jóváírás megérkezésének megerősítése SZ-2026/000012"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Dunakanyar Flotta Kft.\nSzentendre"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("A ") + PrintMoney(12700, 2, TFormatSettings::Current()) +
                             QStringLiteral(" Ft összegű jóváírást")))
        << all.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Aláírás")));
    // Without a letter text nothing is asked or printed.
    const int before = dialogs.records().size();
    PrintCreditNoteConfirmation(QString(), d.invoiceNumber, d.buyerName, false, d.amount, d.date, QString(),
                                QString(), QString());
    EXPECT_EQ(dialogs.records().size(), before);
    // Not printed at once: the question first; No prints nothing.
    dialogs.answerNext(mrNo);
    PrintCreditNoteConfirmation(d.letter, d.invoiceNumber, d.buyerName, false, d.amount, d.date, QString(),
                                QString(), QString());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Do you print creditnote confirmation ?"));
}

TEST_F(SellFormTest, TheSearchSavesItsCriteriaAndLoadsThemBack)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TBillheader_search_frm w;
    w.show();
    ASSERT_TRUE(w.dbc_inv_types->ListLinkActive());
    CheckComboSelectKeys(w.dbc_inv_types, QStringLiteral("1"), QStringLiteral(","), true);
    qiro::test::typeText(w.e_memo2, QStringLiteral("belső"));
    QTest::mouseClick(w.chk_only_cancels, Qt::LeftButton, {}, QPoint(5, w.chk_only_cancels->height() / 2));
    choose(w.cdb_currency, QStringLiteral("EUR"));
    EXPECT_FALSE(w.b_sscsave->isEnabled()); // saved only after a search
    takeSent();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
    bool memoAsParameter = false;
    for (const Sent &s : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral(":memo2")))
            memoAsParameter = body.contains(QStringLiteral("%BELSŐ%")) && body.contains(QStringLiteral(":inv_type0")) &&
                              body.contains(QStringLiteral(":currency_id")) && body.contains(QStringLiteral("i.inv_value < 0"));
    }
    EXPECT_TRUE(memoAsParameter);
    ASSERT_TRUE(w.b_sscsave->isEnabled());
    OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("Devizás stornók"));
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from saved_search_crit where ssc_form_id = 100 and "
                                         "ssc_field_id = 131 and ssc_field_value = 'belső'")),
              QStringLiteral("1"));

    // Back to the defaults: the performance dates are the period dialog's "previous 30 days", the rest is empty.
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w.e_memo2->text().isEmpty());
    EXPECT_FALSE(w.chk_only_cancels->isChecked());
    EXPECT_EQ(w.cdb_currency->currentIndex(), 0);
    EXPECT_TRUE(TBillheader_search_frm::CheckedKeys(w.dbc_inv_types).isEmpty());
    const QDate performFrom = inv::OptionalDate(w.de_perform_from);
    EXPECT_EQ(performFrom.daysTo(inv::OptionalDate(w.de_perform_to)), 30);

    // The set comes back; typed dates are not part of it.
    OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
        ASSERT_EQ(d->tv->RowCount(), 1);
        const QRect cell = d->tv->visualRect(d->tv->GridModel()->index(0, 0));
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.ZButton1, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w.e_memo2->text(), QStringLiteral("belső"));
    EXPECT_TRUE(w.chk_only_cancels->isChecked());
    EXPECT_EQ(w.cdb_currency->currentText(), QStringLiteral("EUR"));
    EXPECT_EQ(TBillheader_search_frm::CheckedKeys(w.dbc_inv_types), QList<int>{1});
    EXPECT_EQ(inv::OptionalDate(w.de_perform_from), performFrom);
}

TEST_F(SellFormTest, ANewCreditLineFindsThePartAndTheLocatorOfItsStock)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool added = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        OnModal<Tsell_storno_item_frm> editor([&](Tsell_storno_item_frm *d) {
            EXPECT_TRUE(d->ce_part->isEnabled());
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("1K0615301AA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton); // the part number is looked up
            EXPECT_TRUE(d->ce_part->text().startsWith(QStringLiteral("1K0615301AA"))) << d->ce_part->text().toStdString();
            EXPECT_GT(d->ne_price->Value(), 0.0);
            EXPECT_EQ(d->ne_listprice->Value(), d->ne_price->Value());
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("1"));
            d->dbc_stock->setCurrentIndex(inv::IndexOfKey(d->dbc_stock, 1));
            emit d->dbc_stock->activated(d->dbc_stock->currentIndex());
            // The part lies on a locator of that stock with stock on it: the locator is fixed.
            EXPECT_EQ(d->e_loc->text(), QStringLiteral("A-01-01"));
            EXPECT_FALSE(d->e_loc->isEnabled());
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            added = !d->isVisible();
            if (d->isVisible()) {
                ADD_FAILURE() << "refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, inv::kItemCredit);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(w->q_mem->RecordCount(), 1);
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    ASSERT_TRUE(added);
    EXPECT_EQ(rows(QStringLiteral(
                       "select temptype_id, art_id, quantity, from_type, from_id, locator, "
                       "case when value < 0 then 'negative' end from move_temp_item m join move_temp_head h "
                       "on h.temp_id = m.temp_head_id where h.customer = %1 and m.art_id = 1")
                       .arg(m_fleet)),
              QStringList{QStringLiteral("1|1|-1|1|1|A-01-01|negative")});
}

TEST_F(SellFormTest, TheHeadDiscountOnEveryItemPricesTheLinesOnTheServer)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible()) {
                w->close_silently = true;
                w->reject();
            }
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
        addServiceLine(w, QStringLiteral("3"), QStringLiteral("3333"));
        ASSERT_EQ(w->q_mem->RecordCount(), 2);
        EXPECT_EQ(w->totals.net, Decimal(19999));
        w->e_discount->setFocus();
        qiro::test::typeText(w->e_discount, QStringLiteral("10"));
        QTest::mouseClick(w->rb_discount_items, Qt::LeftButton, {}, QPoint(5, w->rb_discount_items->height() / 2));
        // 10 000 less 10 % and 3 × 3 333 = 9 999 less 10 % (8 999,1: forints have no decimals).
        EXPECT_EQ(rows(QStringLiteral("select discount, curr_netto from move_temp_item where temp_head_id = %1 "
                                      "order by item_no")
                           .arg(w->temp_head_id)),
                  (QStringList{QStringLiteral("10|9000"), QStringLiteral("10|8999")}));
        EXPECT_EQ(w->totals.net, Decimal(17999));
        // One sum instead: the lines go back to their prices, the totals take the discount.
        QTest::mouseClick(w->rb_discount_onesum, Qt::LeftButton, {}, QPoint(5, w->rb_discount_onesum->height() / 2));
        EXPECT_EQ(rows(QStringLiteral("select discount, curr_netto from move_temp_item where temp_head_id = %1 "
                                      "order by item_no")
                           .arg(w->temp_head_id)),
                  (QStringList{QStringLiteral("0|10000"), QStringLiteral("0|9999")}));
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    EXPECT_TRUE(checked);
}

TEST_F(SellFormTest, ItemsOfAnEarlierInvoiceAreTakenThroughTheItemSearch)
{
    const int id = writtenInvoice(611, QStringLiteral("18000"));
    ASSERT_GT(id, 0);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool taken = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible()) {
                w->close_silently = true;
                w->reject();
            }
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        ASSERT_TRUE(w->b_old_invoice->isEnabled());
        OnModal<Tbill_list_frm> search([&](Tbill_list_frm *s) {
            const auto closeSearch = qScopeGuard([s] { if (s->isVisible()) s->reject(); });
            // The invoice's own prefix; the buyer fixed.
            EXPECT_EQ(s->e_invnumber_from->text(), QStringLiteral("SZ"));
            EXPECT_FALSE(s->e_customer->isEnabled());
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            ASSERT_EQ(s->PageControl1->currentWidget(), s->ts_result) << dialogs.messages().join(u'|').toStdString();
            ASSERT_GE(s->dbgrid3->RowCount(), 1);
            focusInvoice(s, id);
            EXPECT_TRUE(s->Okbtn->isEnabled());
            QTest::mouseClick(s->Okbtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_old_invoice, Qt::LeftButton);
        EXPECT_TRUE(search.answered());
        ASSERT_EQ(w->q_mem->RecordCount(), 1);
        taken = true;
        EXPECT_EQ(rows(QStringLiteral("select temptype_id, quantity, curr_netto, description from move_temp_item "
                                      "where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("7|1|18000|Futómű beállítás")});
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    EXPECT_TRUE(taken);
}

// Shown, an invoice of type 15 (issued to the dealership) names the parties the other way
// round; with "print_merge_dupl_part" a sales invoice shows the lines of one part at one
// price as one line.
TEST_F(SellFormTest, AnIssuedInvoiceSwapsThePartiesForType15AndMergesOnePartsLines)
{
    const int id = writtenInvoice(623, QStringLiteral("5000"));
    ASSERT_GT(id, 0);
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, "
                             "quantity, curr_price, curr_netto, curr_vat, netto, tax_value, tax_id) values "
                             "(962301, %1, 1, 2, 5, 'ALK-1', 1, 1000, 1000, 270, 1000, 270, 1), "
                             "(962302, %1, 1, 3, 5, 'ALK-1', 2, 1000, 2000, 540, 2000, 540, 1)")
                  .arg(id));
    serverSql(QStringLiteral("delete from system_params where code = 'print_merge_dupl_part'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(99073, 100, 'print_merge_dupl_part', 'F', 'y')"));
    const auto flagOff = qScopeGuard(
        [this] { serverSql(QStringLiteral("delete from system_params where code = 'print_merge_dupl_part'")); });
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const auto view = [&](const std::function<void(Tsell_frm *)> &check) {
        bool seen = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            seen = true;
            check(w);
            w->close_silently = true;
            w->reject();
        });
        int shown = id;
        ShowSellInvoice(nullptr, 0, shown, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
        EXPECT_TRUE(seen);
    };
    view([&](Tsell_frm *w) {
        ASSERT_EQ(w->q_mem->RecordCount(), 2);
        ASSERT_TRUE(w->q_mem->Locate(QStringLiteral("art_number"), QStringLiteral("ALK-1"), 0));
        EXPECT_EQ(w->q_mem->FieldByName(QStringLiteral("quantity"))->AsFloat(), 3);
        EXPECT_EQ(w->q_mem->FieldByName(QStringLiteral("curr_netto"))->AsFloat(), 3000);
        EXPECT_EQ(w->GroupBox1->title(), GetLangText(1003064, QStringLiteral("Seller")));
        EXPECT_EQ(w->grp_buyer->title(), GetLangText(1003065, QStringLiteral("Buyer")));
    });
    serverSql(QStringLiteral("update invoice set inv_type_id = 15 where inv_id = %1").arg(id));
    view([&](Tsell_frm *w) {
        // Not a sales invoice of type 1: every line as written.
        EXPECT_EQ(w->q_mem->RecordCount(), 3);
        EXPECT_EQ(w->GroupBox1->title(), GetLangText(1003065, QStringLiteral("Buyer")));
        EXPECT_EQ(w->grp_buyer->title(), GetLangText(1003064, QStringLiteral("Seller")));
    });
}

// A caller presets the header search's performance dates by a day count (-1 empties
// them) and its subcontractor boxes by bits.
TEST_F(SellFormTest, TheHeaderSearchTakesTheCallersPerformanceDayAndSubcontractorBoxes)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget caller;
    caller.show();
    const QDate day(2024, 3, 5);
    const struct
    {
        double performDate;
        int flags;
        QDate shown;
        bool certified, partly, notCertified;
    } cases[] = {{double(qiro::ZeroDay().daysTo(day)), 4, day, false, true, false},
                 {-1, 3, QDate(), true, false, true}};
    for (const auto &c : cases) {
        TInvoiceHeaderSearchArgs args;
        args.owner = &caller;
        args.choose = true;
        args.performDate = c.performDate;
        args.subcontractorFlags = c.flags;
        bool seen = false;
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            seen = true;
            EXPECT_EQ(qiro::invoicing::OptionalDate(s->de_perform_from), c.shown);
            EXPECT_EQ(qiro::invoicing::OptionalDate(s->de_perform_to), c.shown);
            EXPECT_EQ(s->chk_alv_certified->isChecked(), c.certified);
            EXPECT_EQ(s->chk_alv_partly->isChecked(), c.partly);
            EXPECT_EQ(s->chk_alv_not->isChecked(), c.notCertified);
            s->reject();
        });
        ShowInvoiceHeaderSearch(args);
        EXPECT_TRUE(seen) << c.performDate;
    }
}

TEST_F(SellFormTest, AnIssuedInvoiceShowsItsAttachmentsPage)
{
    // Switched on whether or not the seed data hold the flag already.
    serverSql(QStringLiteral("delete from system_params where code = 'attachment_enabled'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(99072, 100, 'attachment_enabled', 'F', 'y')"));
    const int id = writtenInvoice(621, QStringLiteral("5000"));
    ASSERT_GT(id, 0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool seen = false;
    // A new invoice has no attachments page; the issued one lists the invoice's.
    OnModal<Tsell_frm> fresh([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible()) {
                w->close_silently = true;
                w->reject();
            }
        });
        ASSERT_NE(w->ts_attachment, nullptr);
        EXPECT_FALSE(w->pages->isTabVisible(w->pages->indexOf(w->ts_attachment)));
        w->close_silently = true;
        w->reject();
    });
    int none = 0;
    ShowSellInvoice(nullptr, 0, none, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false, false,
                    QString());
    OnModal<Tsell_frm> issued([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible()) {
                w->close_silently = true;
                w->reject();
            }
        });
        seen = true;
        EXPECT_TRUE(w->pages->isTabVisible(w->pages->indexOf(w->ts_attachment)));
        ASSERT_NE(w->attachment_frame, nullptr);
        EXPECT_EQ(w->attachment_invoice_id, id);
        EXPECT_TRUE(w->attachment_frame->List()->Active());
        w->close_silently = true;
        w->reject();
    });
    int shown = id;
    ShowSellInvoice(nullptr, 0, shown, QString(), false, true, false, false, false, false, 0, false, false, QString());
    EXPECT_TRUE(seen);
}

TEST_F(SellFormTest, TheDocketingPageListsTheIssuedInvoicesFilingEntries)
{
    serverSql(QStringLiteral("delete from system_params where code = 'use_docketing_accepting'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(99085, 100, 'use_docketing_accepting', 'F', 'y')"));
    const int id = writtenInvoice(621, QStringLiteral("5000"));
    ASSERT_GT(id, 0);
    serverSql(QStringLiteral("insert into docketing (docketing_id, docketing_type_id, subject, inv_id, docketing_date) "
                             "values (40, 2, 'Számla postázva', %1, '2026-05-02 09:00:00')")
                  .arg(id));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool seen = false;
    OnModal<Tsell_frm> issued([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible()) {
                w->close_silently = true;
                w->reject();
            }
        });
        seen = true;
        ASSERT_NE(w->ts_docketing, nullptr);
        ASSERT_NE(w->docketing_frame, nullptr);
        EXPECT_FALSE(w->docketing_frame->Grid()->Active()) << "loaded when its page is opened";
        w->pages->setCurrentWidget(w->ts_docketing);
        EXPECT_EQ(w->docketing_frame->gridDBTView->RowCount(), 1);
        EXPECT_TRUE(w->docketing_frame->btnNew->isEnabled());
        EXPECT_TRUE(w->docketing_frame->btnModify->isEnabled());
        w->close_silently = true;
        w->reject();
    });
    int shown = id;
    ShowSellInvoice(nullptr, 0, shown, QString(), false, true, false, false, false, false, 0, false, false, QString());
    EXPECT_TRUE(seen);
}

TEST_F(SellFormTest, AnExportSaleTakesTheExemptionCodeAndADomesticOneItsOwnAgain)
{
    // A buyer outside the EU with his tax number.
    Tsell_frm::BuyerChooser() = [](QWidget *, int, QString &text) {
        text = QStringLiteral("Beograd Motors d.o.o.");
        return 4;
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible()) {
                w->close_silently = true;
                w->reject();
            }
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        // He is invoiced outside the EU by default.
        EXPECT_EQ(w->export_type->currentData().toInt(), 3);
        w->export_type->setCurrentIndex(inv::IndexOfKey(w->export_type, 1));
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
        ASSERT_EQ(w->totals.vat, Decimal(2700));
        // Outside the EU: the export exemption code (5), no VAT.
        w->export_type->setCurrentIndex(inv::IndexOfKey(w->export_type, 3));
        EXPECT_EQ(rows(QStringLiteral("select tax_id, curr_vat from move_temp_item where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("5|0")});
        EXPECT_EQ(w->totals.vat, Decimal());
        // Back home: the booking title's VAT code again.
        w->export_type->setCurrentIndex(inv::IndexOfKey(w->export_type, 1));
        EXPECT_EQ(rows(QStringLiteral("select tax_id, curr_vat from move_temp_item where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("1|2700")});
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    EXPECT_TRUE(checked);
}

TEST(SellStornoChunks, ChosenItemIdsGoInListsBelowTwoThousandCharacters)
{
    const struct
    {
        int count;
        int firstId;
        int lists;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {2000, 100000, 8}, {333, 10000, 1}, {334, 10000, 2}};
    for (const auto &c : cases) {
        QStringList ids;
        for (int i = 0; i < c.count; ++i)
            ids << QString::number(c.firstId + i);
        const QStringList chunks = InvoiceIdChunks(ids);
        EXPECT_EQ(chunks.size(), c.lists) << c.count;
        for (const QString &chunk : chunks)
            EXPECT_LT(chunk.size(), 2000) << c.count;
        EXPECT_EQ(chunks.join(u',').split(u',', Qt::SkipEmptyParts), ids) << c.count;
    }
}

TEST_F(SellFormTest, ACreditNoteOfItsOwnWindowTakesBackWhatIsLeftAndNeverMore)
{
    const int id = writtenInvoice(641, QStringLiteral("8000"));
    ASSERT_GT(id, 0);
    serverSql(QStringLiteral("update inv_item set quantity = 4, price = 2000, curr_price = 2000, book_id = 3, "
                             "costcover_id = 2 where inv_id = %1")
                  .arg(id));
    const int line = rows(QStringLiteral("select invitem_id from inv_item where inv_id = %1").arg(id)).value(0).toInt();
    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'inv_storno')"));
    serverSql(QStringLiteral("insert into zsm_user_right values (2, 'inv_info')"));
    // Parts invoices are credited in their own window here.
    serverSql(QStringLiteral("delete from system_params where code = 'direct_stock_invoice_adjustment'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(99082, 100, 'direct_stock_invoice_adjustment', 'F', 'y')"));
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_number_from, number);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 1);
    ASSERT_TRUE(w.b_jovair->isEnabled());

    // The clerk takes the invoice's lines in, keeps one piece of the four and writes it.
    int draft = 0;
    const auto credit = [&](const QString &quantity, Decimal offered, const std::function<void()> &beforeOk,
                            bool refused) {
        bool shown = false;
        draft = 0;
        OnModal<Tsell_storno_frm> form([&](Tsell_storno_frm *f) {
            const auto closeLeftOpen = qScopeGuard([&] {
                if (!f->isVisible())
                    return;
                if (!refused)
                    ADD_FAILURE() << "the credit note stayed open: " << dialogs.messages().join(u'|').toStdString();
                // Closing deletes the draft on the first answer.
                OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
                QTest::mouseClick(f->b_close, Qt::LeftButton);
            });
            shown = true;
            EXPECT_EQ(f->e_invnumber->text(), QStringLiteral("SZ"));
            EXPECT_EQ(f->e_original_invoice->text(), number);
            EXPECT_EQ(f->ce_customer->text(), QStringLiteral("Dunakanyar Flotta Kft."));
            EXPECT_FALSE(f->b_Ok->isEnabled());
            ASSERT_TRUE(f->btn_old_invitems->isEnabled());
            OnModal<Tbill_list_frm> search([&](Tbill_list_frm *s) {
                QIRO_WAIT_TRUE(s->PageControl1->currentWidget() == s->ts_result, 5000);
                ASSERT_EQ(s->dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
                QTest::mouseClick(s->Okbtn, Qt::LeftButton);
                if (s->isVisible())
                    s->reject();
            });
            QTest::mouseClick(f->btn_old_invitems, Qt::LeftButton);
            ASSERT_TRUE(search.answered());
            ASSERT_EQ(f->Q_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(f->net_total, offered);
            EXPECT_EQ(f->original_id, id);
            EXPECT_EQ(f->itemValue(QStringLiteral("ORIGINAL_ID")).toInt(), line);
            if (!quantity.isEmpty()) {
                OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
                    d->ne_q->setText(quantity);
                    d->brutto();
                    QTest::mouseClick(d->bOk, Qt::LeftButton);
                    if (d->isVisible())
                        d->reject();
                });
                f->tv_items->setFocus();
                QTest::keyClick(f->tv_items, Qt::Key_Return, Qt::ControlModifier);
                ASSERT_TRUE(editor.answered());
            }
            ASSERT_TRUE(f->b_Ok->isEnabled());
            draft = f->temp_head_id;
            if (beforeOk)
                beforeOk();
            QTest::mouseClick(f->b_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_jovair, Qt::LeftButton);
        EXPECT_TRUE(shown);
    };
    // Taking the invoice's lines in stands under the wait window, which shows no progress.
    struct TWaitWatch : QObject
    {
        QStringList shown;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (auto *w = qobject_cast<Tfrm_Connecting *>(o); w && e->type() == QEvent::Show)
                shown << w->Label2->text() + (w->ZProgressBar1->isVisibleTo(w) ? QStringLiteral("+progress") : QString());
            return false;
        }
    } waits;
    qApp->installEventFilter(&waits);
    credit(QStringLiteral("-1"), Decimal(-8000), {}, false);
    qApp->removeEventFilter(&waits);
    EXPECT_TRUE(waits.shown.contains(GetLangText(1003564, QStringLiteral("Tételek betöltése..."))))
        << waits.shown.join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select i.quantity, i.curr_netto, i.original_id, v.prefix from inv_item i, invoice v "
                                  "where v.inv_id = i.inv_id and v.inv_std_id = %1")
                       .arg(id)),
              QStringList{QStringLiteral("-1|-2000|%1|SZ").arg(line)})
        << dialogs.messages().join(u'|').toStdString();
    const QString creditNumber =
        rows(QStringLiteral("select filing_prefix from invoice where inv_std_id = %1").arg(id)).value(0);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(creditNumber)) << dialogs.messages().join(u'|').toStdString();
    // The prefix prints what it writes.
    EXPECT_EQ(printed.size(), 1);
    ASSERT_GT(draft, 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(draft)), QStringList{"0"});

    // The three pieces left are taken in; meanwhile another credit note takes one of them,
    // so the server refuses this one and nothing is written.
    credit(
        QString(), Decimal(-6000),
        [&] {
            serverSql(QStringLiteral(
                "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, "
                "pexport) values (642, 1, "
                "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
                "trunc(sysdate), trunc(sysdate), "
                "trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, '1')"));
            serverSql(
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                               "description, quantity, curr_netto, tax_id, original_id, original_inv_id) "
                               "values (642, 642, 7, 1, 'Futómű beállítás', -1, -2000, 1, %1, %2)")
                    .arg(line)
                    .arg(id));
            qiro::test::RpcTestClient admin(server.port());
            ASSERT_TRUE(admin.login());
            admin.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                       QJsonArray{QJsonObject{{QStringLiteral("pid"), 642},
                                              {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        },
        true);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("ORA-20106")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select sum(i.quantity) from inv_item i where i.original_id = %1").arg(line)),
              QStringList{"-2"});
    // The refused draft was deleted on closing.
    ASSERT_GT(draft, 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(draft)), QStringList{"0"});
}

TEST_F(SellFormTest, ACreditNoteWithoutAPrefixIsNotOpened)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int written = 0;
    EXPECT_FALSE(ShowSellStornoForm(nullptr, 0, m_fleet, written, QString(), true, 0));
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("prefixhez nincs tételtípus")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SellFormTest, ACreditNoteTakesTheBuyersAgentAndRefusesADateOrCurrencyWithoutARate)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(89001, 100, 'use_agent', 'F', 'y')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    // A date typed over and left by a click into the memo (the window active, so that
    // the focus moves).
    const auto setDate = [](QDateEdit *edit, const QDate &date) {
        auto *memo = edit->window()->findChild<QLineEdit *>(QStringLiteral("e_memo"));
        ASSERT_TRUE(memo);
        ASSERT_TRUE(qiro::test::showAndActivate(edit->window()));
        edit->setFocus();
        QIRO_WAIT_TRUE(edit->hasFocus(), 5000);
        inv::SetOptionalDate(edit, date);
        QTest::mouseClick(memo, Qt::LeftButton);
    };
    int draft = 0;
    bool shown = false;
    OnModal<Tsell_storno_frm> form([&](Tsell_storno_frm *f) {
        const auto closeLeftOpen = qScopeGuard([&] {
            if (!f->isVisible())
                return;
            ADD_FAILURE() << "the credit note stayed open: " << dialogs.messages().join(u'|').toStdString();
            f->close_silently = true;
            f->reject();
        });
        shown = true;
        // The buyer's agent comes with the buyer.
        EXPECT_TRUE(f->ce_agent->isVisible());
        EXPECT_EQ(f->ce_agent->text(), QStringLiteral("Tóth és Társa Értékesítési Ügynökség Bt."));
        EXPECT_EQ(f->agent_id, 8901);

        // A date before the first euro rate: the euro is refused and the forint stays.
        const QDate early(2024, 2, 20), today = inv::OptionalDate(f->de_perform_d);
        setDate(f->de_perform_d, early);
        EXPECT_EQ(f->ne_rate->text(), QStringLiteral("1"));
        choose(f->cdb_currency, QStringLiteral("EUR"));
        EXPECT_EQ(f->cdb_currency->currentText(), QStringLiteral("HUF"));
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("EUR"))) << dialogs.messages().join(u'|').toStdString();
        // The koruna has a rate then; a still earlier date has none, so the date goes back.
        choose(f->cdb_currency, QStringLiteral("CZK"));
        EXPECT_EQ(Decimal::FromString(f->ne_rate->text()), Decimal::FromString(QStringLiteral("15.62")));
        setDate(f->de_perform_d, QDate(2024, 2, 10));
        EXPECT_EQ(inv::OptionalDate(f->de_perform_d), early);
        EXPECT_EQ(f->cdb_currency->currentText(), QStringLiteral("CZK"));
        setDate(f->de_perform_d, today);
        choose(f->cdb_currency, QStringLiteral("HUF"));

        // A payment deadline longer than the buyer and the user may have is put back.
        const QDate created = inv::OptionalDate(f->de_create_d);
        setDate(f->de_deadline_d, created.addDays(45));
        EXPECT_EQ(inv::OptionalDate(f->de_deadline_d), created.addDays(f->cus_deadline_days));
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("fizetési határidő")))
            << dialogs.messages().join(u'|').toStdString();
        setDate(f->de_deadline_d, created.addDays(3));
        EXPECT_EQ(f->deadline_days, 3);

        // A memo line makes the draft, which names the agent.
        OnModal<Tsell_memo_frm> editor([&](Tsell_memo_frm *d) {
            d->Edit1->setPlainText(QStringLiteral("Visszavét a vevő kérésére"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        f->dbc_itemtype->setCurrentIndex(f->dbc_itemtype->findData(8));
        QTest::mouseClick(f->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        draft = f->temp_head_id;
        ASSERT_GT(draft, 0);
        EXPECT_EQ(rows(QStringLiteral("select agent_id, deadline - cre_date from move_temp_head where temp_id = %1")
                           .arg(draft)),
                  QStringList{QStringLiteral("8901|3")});

        // Closing asks whether to drop the draft: staying keeps the window, dropping deletes it.
        OnModal<Tbigqfrm> stay([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton3, Qt::LeftButton); });
        QTest::mouseClick(f->b_close, Qt::LeftButton);
        ASSERT_TRUE(stay.answered());
        EXPECT_TRUE(f->isVisible());
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(f->b_close, Qt::LeftButton);
        ASSERT_TRUE(drop.answered());
    });
    int written = 0;
    EXPECT_FALSE(ShowSellStornoForm(nullptr, 0, m_fleet, written, QStringLiteral("SZ"), true, 0));
    EXPECT_TRUE(shown);
    ASSERT_GT(draft, 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(draft)), QStringList{"0"});
}

TEST_F(SellFormTest, TheItemImportAsksForABuyerTakesEarlierInvoicesAndSaysWhichSourcesAreNotAvailable)
{
    const int id = writtenInvoice(631, QStringLiteral("7000"));
    ASSERT_GT(id, 0);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool done = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible()) {
                w->close_silently = true;
                w->reject();
            }
        });
        // Without a buyer a buyer order cannot be chosen.
        w->cdb_voucher_type->setCurrentIndex(w->cdb_voucher_type->findData(1));
        QTest::mouseClick(w->b_itemimport, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("vevőt"))) << dialogs.messages().last().toStdString();
        EXPECT_EQ(w->temp_head_id, 0);
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        // Buyer orders, tenders, stock and delivery notes are not in this version: said
        // so, nothing written.
        for (int source : {1, 2, 4, 5}) {
            w->cdb_voucher_type->setCurrentIndex(w->cdb_voucher_type->findData(source));
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->b_itemimport, Qt::LeftButton);
            ASSERT_EQ(dialogs.messages().size(), before + 1) << source;
            EXPECT_EQ(dialogs.messages().last(), TModuleOpeners::NotAvailableText({QStringLiteral("parts")})) << source;
            EXPECT_EQ(w->temp_head_id, 0) << source;
        }
        // With the tenders' chooser in place, its items go to the server's loader as one
        // id list with the tender's own parameters.
        const auto savedTenders = TSellItemSources::TenderItems();
        const auto restoreTenders = qScopeGuard([savedTenders] { TSellItemSources::TenderItems() = savedTenders; });
        TSellItemSources::TenderItems() = [this](QWidget *, int, int customer, const QString &) {
            EXPECT_EQ(customer, m_fleet);
            return QStringList{QStringLiteral("41"), QStringLiteral("42")};
        };
        takeSent();
        w->cdb_voucher_type->setCurrentIndex(w->cdb_voucher_type->findData(2));
        QTest::mouseClick(w->b_itemimport, Qt::LeftButton);
        bool loaderCalled = false;
        for (const Sent &sent : takeSent()) {
            const QByteArray body = QJsonDocument(sent.params).toJson(QJsonDocument::Compact);
            if (body.contains("READ_TENDER_ITEMS")) {
                loaderCalled = true;
                EXPECT_TRUE(body.contains("41,42")) << body.toStdString();
                EXPECT_TRUE(body.contains("prendelhet")) << body.toStdString();
            }
        }
        EXPECT_TRUE(loaderCalled);
        // Earlier invoices come through the item search.
        OnModal<Tbill_list_frm> search([&](Tbill_list_frm *s) {
            const auto closeSearch = qScopeGuard([s] { if (s->isVisible()) s->reject(); });
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            ASSERT_GE(s->dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
            focusInvoice(s, id);
            QTest::mouseClick(s->Okbtn, Qt::LeftButton);
        });
        w->cdb_voucher_type->setCurrentIndex(w->cdb_voucher_type->findData(3));
        QTest::mouseClick(w->b_itemimport, Qt::LeftButton);
        ASSERT_TRUE(search.answered());
        ASSERT_EQ(w->q_mem->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(rows(QStringLiteral("select quantity, curr_netto from move_temp_item where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("1|7000")});
        done = true;
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    EXPECT_TRUE(done);
}

TEST_F(SellFormTest, TheVehicleBringsItsPayerWithAgentAndShipmentAddressAndTheInvoiceKeepsThem)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(97001, 100, 'use_agent', 'F', 'y')"));
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'car_info')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] { ensureClosed(w); });
        EXPECT_TRUE(w->ce_agent->isVisible());
        EXPECT_FALSE(w->b_log->isEnabled());
        // Dunakanyar first; then the van of the Őrség carrier: its payer becomes the buyer,
        // with his agent, and he is one of the exceptional customers.
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        EXPECT_EQ(w->customer_id, m_fleet);
        EXPECT_FALSE(w->exceptional_customer);
        w->eb_lic_plate_num->setFocus();
        qiro::test::typeText(w->eb_lic_plate_num, QStringLiteral("ORS-971"));
        QTest::mouseClick(w->eb_lic_plate_numButton, Qt::LeftButton);
        EXPECT_EQ(w->car_id, 9701) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->eb_vin->text(), QStringLiteral("WF0EXXTTGEKR97101"));
        EXPECT_EQ(w->customer_id, 9701);
        EXPECT_EQ(w->cb_customer->text(), QStringLiteral("Őrségi Fuvarozó Kft."));
        EXPECT_EQ(w->ce_agent->text(), QStringLiteral("Tóth és Társa Értékesítési Ügynökség Bt."));
        EXPECT_EQ(w->agent_id, 8901);
        EXPECT_TRUE(w->exceptional_customer);
        // Another text in the plate forgets the vehicle; the search finds it again.
        w->eb_lic_plate_num->setFocus();
        QTest::keyClick(w->eb_lic_plate_num, Qt::Key_Backspace);
        EXPECT_EQ(w->car_id, 0);
        QTest::mouseClick(w->eb_lic_plate_numButton, Qt::LeftButton);
        EXPECT_EQ(w->car_id, 9701);
        EXPECT_EQ(w->eb_lic_plate_num->text(), QStringLiteral("ORS-971"));

        // His warehouse, one of his two shipment addresses, listed by name.
        OnModal<Tchse_cus_address_frm> chooser([&](Tchse_cus_address_frm *d) {
            ASSERT_EQ(d->tv->RowCount(), 2);
            EXPECT_EQ(d->e_cus_name->text(), QStringLiteral("Őrségi Fuvarozó Kft."));
            EXPECT_EQ(d->tv->CellText(0, 2), QStringLiteral("Szentgotthárd"));
            EXPECT_EQ(d->tv->CellText(1, 2), QStringLiteral("Körmend"));
            QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                              d->tv->visualRect(d->tv->model()->index(0, 1)).center());
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_sh_addr, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(w->shipment_address_id, 9702);
        EXPECT_EQ(w->m_sh_address->toPlainText(), QStringLiteral("9970 Szentgotthárd\nFüzesi út 3."));
        // Cancel takes the shipment address away; chosen again, the chooser stands on it.
        OnModal<Tchse_cus_address_frm> cancel([](Tchse_cus_address_frm *d) {
            QTest::mouseClick(d->bCancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_sh_addr, Qt::LeftButton);
        EXPECT_TRUE(cancel.answered());
        EXPECT_EQ(w->shipment_address_id, 0);
        EXPECT_TRUE(w->m_sh_address->toPlainText().isEmpty());
        OnModal<Tchse_cus_address_frm> again([](Tchse_cus_address_frm *d) {
            EXPECT_EQ(d->tv->FocusedRowIndex(), 0);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_sh_addr, Qt::LeftButton);
        EXPECT_TRUE(again.answered());
        EXPECT_EQ(w->shipment_address_id, 9702);

        // The envelope print belongs to the bank statements, not in this version.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_boritek, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.messages().last(), TModuleOpeners::NotAvailableText({QStringLiteral("finance")}));

        addServiceLine(w, QStringLiteral("1"), QStringLiteral("18000"));
        ASSERT_GT(w->temp_head_id, 0);
        EXPECT_EQ(rows(QStringLiteral("select customer, car_id, agent_id, shipment_address_id from move_temp_head "
                                      "where temp_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("9701|9701|8901|9702")});
        w->chk_print_after_write->setChecked(false);
        checked = true;
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(checked);
    EXPECT_EQ(rows(QStringLiteral("select cus_id, car_id, agent_id, shipment_address_id from invoice where inv_id = %1")
                       .arg(invoiceId)),
              QStringList{QStringLiteral("9701|9701|8901|9702")});

    // Viewed: the buyer's address shows, the button switches to the shipment address.
    bool viewed = false;
    OnModal<Tsell_frm> view([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            w->close_silently = true;
            w->reject();
        });
        EXPECT_EQ(w->ce_agent->text(), QStringLiteral("Tóth és Társa Értékesítési Ügynökség Bt."));
        EXPECT_FALSE(w->ce_agent->isEnabled());
        EXPECT_EQ(w->eb_lic_plate_num->text(), QStringLiteral("ORS-971"));
        EXPECT_FALSE(w->m_sh_address->isVisible());
        QTest::mouseClick(w->btn_sh_addr, Qt::LeftButton);
        EXPECT_TRUE(w->m_sh_address->isVisible());
        EXPECT_TRUE(w->m_sh_address->toPlainText().contains(QStringLiteral("Szentgotthárd")));
        EXPECT_TRUE(w->btn_sh_addr->styleSheet().contains(QStringLiteral("red")));
        QTest::mouseClick(w->btn_sh_addr, Qt::LeftButton);
        EXPECT_FALSE(w->m_sh_address->isVisible());
        viewed = true;
    });
    int shown = invoiceId;
    ShowSellInvoice(nullptr, 0, shown, QString(), false, true, false, false, false, false, 0, false, false, QString());
    EXPECT_TRUE(viewed);
}

TEST_F(SellFormTest, TheInvoiceLogShowsTheInvoicesChangesAndTheAgentIsChosenWhenTyped)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(97001, 100, 'use_agent', 'F', 'y')"));
    // The invoice's change log: one change event of its memo, by kissa.
    serverSql(QStringLiteral("insert into invoice_modify_head values (97101, 2, 2, null, '2024-02-29 09:12:00')"));
    serverSql(QStringLiteral("insert into invoice_modify_item values (97101, 97101, 'M', null, 'MEMO1', null, "
                             "'Átvétel a telephelyen')"));
    const auto savedAgent = Tsell_frm::AgentChooser();
    const auto restoreAgent = qScopeGuard([savedAgent] { Tsell_frm::AgentChooser() = savedAgent; });
    QStringList agentTexts;
    Tsell_frm::AgentChooser() = [&](QWidget *, int, QString &text) {
        agentTexts << text;
        text = QStringLiteral("Nagy Bt.");
        return 6;
    };
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool logged = false;
    OnModal<Tsell_frm> view([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            w->close_silently = true;
            w->reject();
        });
        EXPECT_EQ(w->e_filing_number->currentText(), QStringLiteral("KSZ-2024/000042"));
        ASSERT_TRUE(w->b_log->isEnabled());
        OnModal<Tinvoice_history_frm> log([&](Tinvoice_history_frm *l) {
            const auto closeLog = qScopeGuard([l] { l->reject(); });
            EXPECT_EQ(l->e_invoice_number->text(), QStringLiteral("KSZ-2024/000042"));
            ASSERT_EQ(l->tv_head->rowCount(), 1);
            EXPECT_TRUE(l->tv_head->item(0, 2)->text().contains(QStringLiteral("kissa")));
            ASSERT_EQ(l->tv_items->rowCount(), 1);
            EXPECT_EQ(l->tv_items->item(0, 4)->text(), QStringLiteral("Átvétel a telephelyen"));
            logged = true;
        });
        QTest::mouseClick(w->b_log, Qt::LeftButton);
        EXPECT_TRUE(log.answered());
    });
    int invoiceId = 2;
    ShowSellInvoice(nullptr, 0, invoiceId, QString(), false, true, false, false, false, false, 0, false, false,
                    QString());
    EXPECT_TRUE(logged);

    // A typed agent name opens the agent chooser on leaving the field.
    int head = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] {
            w->close_silently = true;
            w->reject();
        });
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        w->ce_agent->setFocus();
        QIRO_WAIT_TRUE(w->ce_agent->hasFocus(), 5000);
        w->ce_agent->selectAll();
        qiro::test::typeText(w->ce_agent, QStringLiteral("Nagy"));
        EXPECT_EQ(w->agent_id, 0);
        QTest::mouseClick(w->e_memo, Qt::LeftButton);
        EXPECT_EQ(agentTexts, QStringList{QStringLiteral("Nagy")});
        EXPECT_EQ(w->agent_id, 6);
        EXPECT_EQ(w->ce_agent->text(), QStringLiteral("Nagy Bt."));
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("1000"));
        head = w->temp_head_id;
        EXPECT_EQ(rows(QStringLiteral("select agent_id from move_temp_head where temp_id = %1").arg(head)),
                  QStringList{QStringLiteral("6")});
        w->close_silently = true;
    });
    invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    EXPECT_GT(head, 0);
}

TEST_F(SellFormTest, TheFeeSwitchesAreCheckedByTheServerAndReachTheWrittenInvoice)
{
    // Without the rights the marketing discount is hidden and the surcharge locked.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool plain = false;
    OnModal<Tsell_frm> clerk([&](Tsell_frm *w) {
        EXPECT_FALSE(w->chk_marketing_discount->isVisible());
        EXPECT_FALSE(w->chk_rust_fee->isEnabled());
        plain = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    EXPECT_TRUE(plain);

    // The head discount's VAT code is missing at this site.
    serverSql(QStringLiteral("update prefix set tax_id = null where prefix_value = 'head_discount'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] { ensureClosed(w); });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("20000"));
        ASSERT_TRUE(w->chk_marketing_discount->isVisible());
        // The marketing discount needs its booking title: refused without it, the box unticked.
        serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'marketing_discount_reason'"));
        QTest::mouseClick(w->chk_marketing_discount, Qt::LeftButton);
        EXPECT_FALSE(w->chk_marketing_discount->isChecked());
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("marketing kedvezmény jogcíme")))
            << dialogs.messages().join(u'|').toStdString();
        serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'marketing_discount_reason'"));
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->chk_marketing_discount, Qt::LeftButton);
        EXPECT_TRUE(w->chk_marketing_discount->isChecked());
        EXPECT_EQ(dialogs.messages().size(), before);
        // The urgency surcharge without its booking title: its message, unticked.
        ASSERT_TRUE(w->chk_rust_fee->isEnabled());
        QTest::mouseClick(w->chk_rust_fee, Qt::LeftButton);
        EXPECT_FALSE(w->chk_rust_fee->isChecked());
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Sürgősségi felár jogcím")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(w->e_rust_fee->text().isEmpty());
        serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'rust_fee_reason'"));
        QTest::mouseClick(w->chk_rust_fee, Qt::LeftButton);
        EXPECT_TRUE(w->chk_rust_fee->isChecked());
        EXPECT_TRUE(w->e_rust_fee->text().startsWith(QStringLiteral("10"))) << w->e_rust_fee->text().toStdString();

        // A one-sum head discount without its VAT code: reported, back to 0, the lines untouched.
        w->e_discount->setFocus();
        qiro::test::typeText(w->e_discount, QStringLiteral("5"));
        takeSent();
        emit w->e_discount->editingFinished();
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("fej engedmény beállítása hiányos")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincs ÁFA kód")));
        EXPECT_EQ(Decimal::FromString(w->e_discount->text()), Decimal());
        for (const Sent &sent : takeSent())
            EXPECT_FALSE(QJsonDocument(sent.params).toJson().contains("UPDATE_INSPAY_TEMP"));
        EXPECT_EQ(w->totals.net, Decimal(20000));

        w->chk_print_after_write->setChecked(false);
        checked = true;
        takeSent();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        bool sent = false;
        for (const Sent &s : takeSent()) {
            const QByteArray body = QJsonDocument(s.params).toJson(QJsonDocument::Compact);
            if (body.contains("pproforma")) {
                sent = true;
                EXPECT_TRUE(body.contains("\"pmarketing_discount\":\"y\"")) << body.toStdString();
                EXPECT_TRUE(body.contains("\"prust_fee\":\"y\"")) << body.toStdString();
            }
        }
        EXPECT_TRUE(sent);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(checked);
    EXPECT_EQ(rows(QStringLiteral("select marketing_discount, rust_fee, curr_netto from invoice where inv_id = %1")
                       .arg(invoiceId)),
              QStringList{QStringLiteral("y|y|20000")});
}

TEST_F(SellFormTest, TheCurrencyTakesTheRateOfItsDateRepricesTheLinesAndWhatHasNoRateGoesBack)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // A date typed over and left by a click into the memo (the window active, so that the
    // focus moves).
    const auto setDate = [](QDateEdit *edit, const QDate &date) {
        auto *memo = edit->window()->findChild<QLineEdit *>(QStringLiteral("e_memo"));
        ASSERT_TRUE(memo);
        ASSERT_TRUE(qiro::test::showAndActivate(edit->window()));
        edit->setFocus();
        QIRO_WAIT_TRUE(edit->hasFocus(), 5000);
        inv::SetOptionalDate(edit, date);
        QTest::mouseClick(memo, Qt::LeftButton);
    };
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] {
            w->close_silently = true;
            w->reject();
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("40000"));
        const int head = w->temp_head_id;
        ASSERT_GT(head, 0);
        const auto onServer = [&] {
            return rows(QStringLiteral("select h.currency_id, h.rate, i.curr_netto, i.curr_vat from move_temp_head h, "
                                       "move_temp_item i where h.temp_id = %1 and i.temp_head_id = h.temp_id")
                            .arg(head));
        };
        const QStringList forints = onServer();
        ASSERT_EQ(forints, QStringList{QStringLiteral("1|1|40000|10800")});

        // A performance date of February 2024: the VAT date follows it.
        const QDate february(2024, 2, 20);
        setDate(w->de_perform_d, february);
        EXPECT_EQ(inv::OptionalDate(w->de_vat_date), february);

        // The euro has no rate before 29 February: refused with the rate message, the
        // forint stays and nothing is re-priced on the server.
        qsizetype before = dialogs.messages().size();
        choose(w->cdb_currency, QStringLiteral("EUR"));
        EXPECT_EQ(w->cdb_currency->currentText(), QStringLiteral("HUF"));
        ASSERT_GT(dialogs.messages().size(), before);
        EXPECT_TRUE(dialogs.messages().value(before).contains(QStringLiteral("EUR devizának nincs")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(onServer(), forints);
        EXPECT_EQ(w->totals.net, Decimal(40000));

        // The koruna has the rate of 15 February: the line is priced again by the server.
        choose(w->cdb_currency, QStringLiteral("CZK"));
        EXPECT_EQ(Decimal::FromString(w->ne_rate->text()), Decimal::FromString(QStringLiteral("15.62")));
        EXPECT_EQ(onServer(), QStringList{QStringLiteral("4|15.62|2560.82|691.42")});
        EXPECT_EQ(w->totals.net, Decimal::FromString(QStringLiteral("2560.82")));

        // A performance date before any koruna rate: the date goes back, nothing re-priced.
        before = dialogs.messages().size();
        setDate(w->de_perform_d, QDate(2024, 2, 10));
        EXPECT_EQ(inv::OptionalDate(w->de_perform_d), february);
        EXPECT_EQ(inv::OptionalDate(w->de_vat_date), february);
        EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("CZK devizának nincs")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(onServer(), QStringList{QStringLiteral("4|15.62|2560.82|691.42")});

        // The rate takes no letters: "abc" typed over it is refused where it is typed and
        // the rate stays the koruna's.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->ne_rate->setFocus();
        QIRO_WAIT_TRUE(w->ne_rate->hasFocus(), 5000);
        w->ne_rate->selectAll();
        QTest::keyClicks(w->ne_rate, QStringLiteral("abc"));
        bool rateIsANumber = false;
        EXPECT_EQ(Decimal::FromString(w->ne_rate->text(), &rateIsANumber), Decimal::FromString(QStringLiteral("15.62")))
            << w->ne_rate->text().toStdString();
        EXPECT_TRUE(rateIsANumber) << w->ne_rate->text().toStdString();

        // Cash through a bank machine goes with forints only.
        before = dialogs.messages().size();
        choose(w->cdb_paytype, QStringLiteral("Készpénz bankautomatán"));
        emit w->cdb_paytype->activated(w->cdb_paytype->currentIndex());
        EXPECT_EQ(dialogs.messages().value(before),
                  QStringLiteral("Készpénz/Bank automata fizetési mód csak HUF devizanem esetén választható!"));
        EXPECT_EQ(w->cdb_paytype->currentData().toInt(), 0);

        // Back to forints at today's date: the line is the forint line again.
        setDate(w->de_perform_d, qiro::ClockToday());
        choose(w->cdb_currency, QStringLiteral("HUF"));
        EXPECT_EQ(onServer(), forints);
        choose(w->cdb_paytype, QStringLiteral("Készpénz bankautomatán"));
        before = dialogs.messages().size();
        emit w->cdb_paytype->activated(w->cdb_paytype->currentIndex());
        EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->cdb_paytype->currentText(), QStringLiteral("Készpénz bankautomatán"));
        // With the bank-machine cash chosen, a foreign currency is refused and cleared.
        choose(w->cdb_currency, QStringLiteral("EUR"));
        EXPECT_EQ(dialogs.messages().value(before),
                  QStringLiteral("Készpénz/Bank automata fizetési mód csak HUF devizanem esetén választható!"));
        EXPECT_EQ(w->cdb_currency->currentIndex(), -1);
        EXPECT_EQ(onServer(), forints);

        // A VAT date apart from the performance date needs its right, which the clerk lacks.
        const QDate vat = inv::OptionalDate(w->de_vat_date);
        before = dialogs.messages().size();
        setDate(w->de_vat_date, vat.addDays(-3));
        EXPECT_EQ(inv::OptionalDate(w->de_vat_date), vat);
        EXPECT_TRUE(dialogs.messages().value(before).contains(QStringLiteral("eltérő ÁFA dátumot")))
            << dialogs.messages().join(u'|').toStdString();
        reached = true;
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    EXPECT_TRUE(reached);
    EXPECT_EQ(invoiceId, 0);
}

// A print of an invoice not written yet records a pro-forma (an unnumbered invoice row):
// the user is told that it is kept and where it is found, whether or not the print came
// about; the voucher stays open to be written.
TEST_F(SellFormTest, APrintedProformaIsToldAsKeptAmongTheInvoices)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    for (const bool reached : {true, false}) {
        SCOPED_TRACE(reached);
        TInvoicingServices::InvoicePrinterSlot() = [this, reached](QWidget *, int id, bool) {
            printed << id;
            return reached;
        };
        printed.clear();
        dialogs.clear();
        const QString before = rows(written(QStringLiteral("proforma is not null"))).value(0);
        QString told;
        int head = 0;
        int invoiceId = 0;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            const auto closeLeftOpen = qScopeGuard([&] {
                w->close_silently = true;
                w->reject();
            });
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            addServiceLine(w, QStringLiteral("1"), QStringLiteral("14800"));
            head = w->temp_head_id;
            const qsizetype seen = dialogs.messages().size();
            QTest::mouseClick(w->b_print, Qt::LeftButton);
            told = dialogs.messages().mid(seen).join(u'|');
        });
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        ASSERT_TRUE(form.answered());
        ASSERT_EQ(printed.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(rows(written(QStringLiteral("proforma is not null"))).value(0).toInt(), before.toInt() + 1);
        EXPECT_TRUE(told.contains(QStringLiteral("díjbekérő"), Qt::CaseInsensitive)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Számlák"))) << told.toStdString();
        EXPECT_GT(head, 0);
    }
}

// Further invoices a write makes beside its own (a server that makes them names them in its
// reply) are printed one by one, also where the invoice itself is not printed.
TEST_F(SellFormTest, TheFurtherInvoicesAWriteNamesArePrinted)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QStringList others = rows(QStringLiteral("select inv_id from invoice where proforma is null and "
                                                   "filing_prefix is not null order by inv_id limit 2"));
    ASSERT_EQ(others.size(), 2);
    QList<QPair<int, bool>> prints;
    TInvoicingServices::InvoicePrinterSlot() = [&](QWidget *, int id, bool printParam) {
        prints << qMakePair(id, printParam);
        return true;
    };
    server.injectFault(QStringLiteral("merge_reply"), 1, 0,
                       QStringLiteral(R"({"E_INVOICES": ",%1,,%2"})").arg(others.at(0), others.at(1)), 0,
                       QStringLiteral("write_buyer_invoice"));
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("12000"));
        w->chk_print_after_write->setChecked(false);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(rows(written(QStringLiteral("filing_prefix like 'SZ-%'"))), QStringList{QStringLiteral("1")});
    EXPECT_EQ(prints, (QList<QPair<int, bool>>{{others.at(0).toInt(), true}, {others.at(1).toInt(), true}}));
}

// After the write the parts the invoice took from stock print their package list: after the
// issue ticket where the installation prints one, by itself where it does not, and not at
// all when the invoice is not printed after writing.
TEST_F(SellFormTest, ThePartsTakenFromStockPrintTheirPackageListAfterTheInvoice)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QList<int> packageLists;
    TSlotOverride packages(TNeighbourServices::PackageListPrintHook(), [&packageLists](QWidget *, int voucher) {
        packageLists << voucher;
        return true;
    });
    for (const bool printAfterWrite : {true, false}) {
        SCOPED_TRACE(printAfterWrite);
        packageLists.clear();
        // The write reports the stock voucher its part lines were taken out on.
        server.injectFault(QStringLiteral("merge_reply"), 1, 0, QStringLiteral(R"({"VOUID": 39781})"), 0,
                           QStringLiteral("write_buyer_invoice"));
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            addServiceLine(w, QStringLiteral("1"), QStringLiteral("12000"));
            w->chk_print_after_write->setChecked(printAfterWrite);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            ensureClosed(w);
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(packageLists, printAfterWrite ? QList<int>{39781} : QList<int>{})
            << dialogs.messages().join(u'|').toStdString();
    }
}

// A pro-forma the server prints as an internal voucher: the voucher is printed and then
// deleted on the server; a voucher that is no pro-forma print of the caller's is not.
TEST_F(SellFormTest, AProformaPrintedAsAnInternalVoucherLeavesNoVoucher)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    serverSql(QStringLiteral(
        "insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
        "voucher_serial, voucher_date, internal_voucher_type_id, in_out_flag, site_id, user_id, "
        "proforma_usr_id) values (39771, 'BB', 2026, 39771, '2026-12-01 00:00:00', 2, 2, 1, 2, "
        "2), (39772, 'BB', 2026, 39772, '2026-12-01 00:00:00', 2, 2, 1, 1, 1)"));
    const auto cleanUp = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from internal_voucher_head where voucher_id in (39771, 39772)"));
    });
    printed.clear();
    server.injectFault(QStringLiteral("merge_reply"), 1, 0,
                       QStringLiteral(R"({"INVID": 0, "INTVOUID": 39771})"), 0,
                       QStringLiteral(R"("pproforma":"P")"));
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] {
            w->close_silently = true;
            w->reject();
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("14800"));
        QTest::mouseClick(w->b_print, Qt::LeftButton);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    ASSERT_TRUE(form.answered());
    // No invoice print: the voucher was the pro-forma's print.
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(rows(QStringLiteral(
                  "select voucher_id from internal_voucher_head where voucher_id in (39771, 39772)")),
              QStringList{QStringLiteral("39772")});
    EXPECT_ANY_THROW(session->Call(QStringLiteral("invoice_document.delete_proforma_intvoucher"), {39772}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from internal_voucher_head where voucher_id = 39772")),
              QStringList{QStringLiteral("1")});
}

TEST_F(SellFormTest, AnExportSaleGoesOnTheExportPrefixAReceiptOnTheReceiptPrefixAndBack)
{
    // SZ has its export pair EX and its receipt pair BL.
    serverSql(QStringLiteral("update prefix set export_prefix = 4, receipt_prefix = 13 where prefix_value = 'SZ'"));
    serverSql(QStringLiteral("update prefix set is_export = 'y', prefix_group_id = 3 where prefix_value = 'EX'"));
    serverSql(QStringLiteral("update prefix set prefix_group_id = 3 where prefix_value = 'BL'"));
    // A buyer outside the EU with his tax number.
    Tsell_frm::BuyerChooser() = [](QWidget *, int, QString &text) {
        text = QStringLiteral("Beograd Motors d.o.o.");
        return 4;
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] { ensureClosed(w); });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
        const auto lines = [&] {
            return rows(QStringLiteral("select tax_id, curr_vat from move_temp_item where temp_head_id = %1")
                            .arg(w->temp_head_id));
        };
        // He is invoiced outside the EU by default: on the export prefix; home sales on SZ.
        EXPECT_EQ(w->export_type->currentData().toInt(), 3);
        EXPECT_EQ(w->e_filing_number->currentText(), QStringLiteral("EX"));
        w->export_type->setCurrentIndex(inv::IndexOfKey(w->export_type, 1));
        EXPECT_EQ(w->e_filing_number->currentText(), QStringLiteral("SZ"));
        EXPECT_EQ(lines(), QStringList{QStringLiteral("1|2700")});
        // A receipt instead of the invoice, and back.
        ASSERT_TRUE(w->btn_receipt_invoice->isVisible());
        QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
        EXPECT_EQ(w->e_filing_number->currentText(), QStringLiteral("BL"));
        EXPECT_TRUE(w->is_receipt);
        QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
        EXPECT_EQ(w->e_filing_number->currentText(), QStringLiteral("SZ"));
        EXPECT_FALSE(w->is_receipt);

        // Outside the EU: the export prefix and the exemption code; home again: SZ and 27 %.
        // A tax warehouse sale is refused (he is none) and an EU sale becomes one outside.
        const struct
        {
            int exportType, becomes;
            const char *prefix;
            bool exportFlag;
            const char *line;
        } cases[] = {{3, 3, "EX", true, "5|0"},
                     {1, 1, "SZ", false, "1|2700"},
                     {6, 1, "SZ", false, "1|2700"},
                     {2, 3, "EX", true, "5|0"}};
        for (const auto &c : cases) {
            w->export_type->setCurrentIndex(inv::IndexOfKey(w->export_type, c.exportType));
            EXPECT_EQ(w->export_type->currentData().toInt(), c.becomes) << c.exportType;
            EXPECT_EQ(w->e_filing_number->currentText(), QString::fromLatin1(c.prefix)) << c.exportType;
            EXPECT_EQ(w->export_flag, c.exportFlag) << c.exportType;
            EXPECT_EQ(w->is_export, c.exportFlag) << c.exportType;
            EXPECT_EQ(lines(), QStringList{QString::fromLatin1(c.line)}) << c.exportType;
        }
        // The export sale is written on its export prefix (paid in cash).
        choose(w->cdb_paytype, QStringLiteral("Készpénz"));
        w->chk_print_after_write->setChecked(false);
        reached = true;
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(reached);
    EXPECT_EQ(rows(QStringLiteral("select substr(filing_prefix, 1, 3), curr_netto, curr_vat from invoice where "
                                  "inv_id = %1")
                       .arg(invoiceId)),
              QStringList{QStringLiteral("EX-|10000|0")});
}

TEST_F(SellFormTest, AnotherBuyerTakesTheOrderItemsOfThePreviousBuyerAwayAndKeepsTheLinesTypedIn)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] {
            w->close_silently = true;
            w->reject();
        });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("15000"));
        const int head = w->temp_head_id;
        ASSERT_GT(head, 0);
        // Two part lines taken over from the buyer's order and tender.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, curr_netto, tax_id, buyer_order) values (%1, %2, 1, 2, 'Olajszűrő', 1, "
                                 "3200, 1, 77)")
                      .arg(head * 10 + 1)
                      .arg(head));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, curr_netto, tax_id, tender) values (%1, %2, 1, 3, 'Levegőszűrő', 1, "
                                 "4100, 1, 78)")
                      .arg(head * 10 + 2)
                      .arg(head));
        w->qmem_reread(head);
        ASSERT_EQ(w->q_mem->RecordCount(), 3);
        // The same buyer again keeps them.
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(head)),
                  QStringList{QStringLiteral("3")});
        // Another buyer: the order and tender lines go, the line typed in stays.
        Tsell_frm::BuyerChooser() = [](QWidget *, int, QString &text) {
            text = QStringLiteral("Őrségi Fuvarozó Kft.");
            return 9701;
        };
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        EXPECT_EQ(w->customer_id, 9701);
        EXPECT_EQ(rows(QStringLiteral("select temptype_id, curr_netto from move_temp_item where temp_head_id = %1 and "
                                      "deleted is null")
                           .arg(head)),
                  QStringList{QStringLiteral("7|15000")});
        EXPECT_EQ(w->q_mem->RecordCount(), 1);
        EXPECT_EQ(w->totals.net, Decimal(15000));
        reached = true;
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    EXPECT_TRUE(reached);
}

TEST_F(SellFormTest, ADepositAboveTheInvoiceAndAShipmentWithoutItsBookingAreRefusedAndNothingIsWritten)
{
    // Invoices are reported online: a deposit offset may not exceed the invoice.
    auto savedNav = TNeighbourServices::NavOnlineInvoiceActiveHook();
    const auto restoreNav = qScopeGuard([&] { TNeighbourServices::NavOnlineInvoiceActiveHook() = savedNav; });
    RegisterNavOnlineInvoice();
    serverSql(QStringLiteral("insert into installed_interface (name) values ('nav_online_invoice_interface')"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'nav_online_invoice_active'"));
    // The shipment overhead has no VAT code at this site.
    serverSql(QStringLiteral("update prefix set tax_id = null where prefix_value = 'shipment_rezsi'"));
    chooseDepositTen();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString navLimit = QStringLiteral("A NAV Online rendszer korlátozása miatt a beszámítás értéke nagyobb, mint "
                                            "a számlaérték.\nCsökkentse a beszámított előleg értékét!");
    int invoiceId = 0;
    int head = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        // 50 000 + 27 %: 63 500 gross against the deposit's 76 200 free.
        startServiceInvoice(w, QStringLiteral("50000"));
        head = w->temp_head_id;

        // The courier's fee cannot be booked: reported, switched off, not in the totals.
        qsizetype before = dialogs.messages().size();
        choose(w->dbc_shipment_type, QStringLiteral("Futár"));
        EXPECT_EQ(w->dbc_shipment_type->currentIndex(), 0);
        EXPECT_TRUE(dialogs.messages().value(before).contains(QStringLiteral("Nincs ÁFA kód")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->totals.gross, Decimal(63500));

        // The deposit is taken with a warning; the work goes on.
        before = dialogs.messages().size();
        QTest::mouseClick(w->b_dep_inv, Qt::LeftButton);
        ASSERT_EQ(w->q_e_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->deposit_sum, Decimal(-76200));
        EXPECT_TRUE(dialogs.messages().mid(before).contains(navLimit)) << dialogs.messages().join(u'|').toStdString();

        // Writing is refused with the same message; the voucher stays, no invoice.
        before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages().value(before), navLimit) << dialogs.messages().join(u'|').toStdString();
        reached = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    EXPECT_FALSE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                 false, false, QString()));
    ASSERT_TRUE(reached);
    EXPECT_EQ(rows(written(QStringLiteral("filing_prefix like 'SZ-%'"))),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(QStringLiteral("select free_deposit(10) from dual")), QStringList{QStringLiteral("76200")});
}

TEST(SellItemGrid, PartRowsTakeTheStyleOfAZeroPriceOrOfTheirCheck)
{
    const struct
    {
        int type, verify;
        bool zeroPrice, warned;
        int style;
    } cases[] = {
        {1, 0, false, false, 0},  {1, -1, false, false, 43}, {1, 1, false, false, 70}, {1, 2, false, false, 67},
        {1, 3, false, false, 73}, {1, 3, true, true, 148},   {1, 3, true, false, 73},  {1, 0, false, true, 0},
        // Other lines keep the grid's colours.
        {7, -1, true, true, 0},   {8, 1, false, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SellItemRowStyle(c.type, c.verify, c.zeroPrice, c.warned), c.style)
            << c.type << " " << c.verify << " " << c.zeroPrice << " " << c.warned;
}

TEST_F(SellFormTest, LinesAreReorderedByDraggingABarcodeOpensItsPartsLineAndThePdpNamesTheInvoice)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    auto savedEditor = TInvoicingServices::ArticleItemEditorSlot();
    QList<QPair<int, int>> edited;
    TInvoicingServices::ArticleItemEditorSlot() = [&](TSaleArticleItemRequest &request) {
        edited << qMakePair(request.itemType, request.itemId);
        return false;
    };
    QVariantList pdpArgs;
    TModuleOpeners::Register(QStringLiteral("ShowImporterPdpLimitation"), [&](QWidget *, const QVariantList &a) {
        pdpArgs = a;
        return true;
    });
    const auto restore = qScopeGuard([&] {
        TInvoicingServices::ArticleItemEditorSlot() = savedEditor;
        TModuleOpeners::Unregister(QStringLiteral("ShowImporterPdpLimitation"));
    });
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = qScopeGuard([&] { ensureClosed(w); });
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        for (const char *price : {"1000", "2000", "3000"})
            addServiceLine(w, QStringLiteral("1"), QString::fromLatin1(price));
        const int head = w->temp_head_id;
        const auto order = [&] {
            return rows(QStringLiteral("select curr_netto from move_temp_item where temp_head_id = %1 order by item_no")
                            .arg(head));
        };
        ASSERT_EQ(order(), (QStringList{"1000", "2000", "3000"}));
        const auto rowPoint = [&](int row) {
            return QPoint(20, w->tv_items->rowViewportPosition(row) + w->tv_items->rowHeight(row) / 2);
        };
        const auto drag = [&](int from, QPoint to) {
            QWidget *vp = w->tv_items->viewport();
            QTest::mousePress(vp, Qt::LeftButton, {}, rowPoint(from));
            QMouseEvent move(QEvent::MouseMove, QPointF(to), vp->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
            QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        };
        w->tv_items->SetFocusedRowIndex(0);
        w->updateButtons();
        ASSERT_TRUE(w->itemDragAllowed());
        // The third line dropped onto the first: it becomes the first.
        drag(2, rowPoint(0));
        EXPECT_EQ(order(), (QStringList{"3000", "1000", "2000"}));
        // The first dropped onto the last.
        drag(0, rowPoint(2));
        EXPECT_EQ(order(), (QStringList{"1000", "2000", "3000"}));
        // Dropped above the rows (onto the header): nothing moves.
        drag(1, QPoint(20, -5));
        EXPECT_EQ(order(), (QStringList{"1000", "2000", "3000"}));
        EXPECT_EQ(w->q_mem->RecordCount(), 3);

        // A part line of article 1 (barcode 5901234123457) taken over earlier.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, curr_netto, tax_id) values (%1, %2, 1, 4, 1, 'Olajszűrő', 1, "
                                 "2800, 1)")
                      .arg(head * 10 + 7)
                      .arg(head));
        w->qmem_reread(head);
        ASSERT_EQ(w->q_mem->RecordCount(), 4);
        // Its barcode opens that line; an unknown one starts a new part line.
        w->ZFormScan(QStringLiteral("5901234123457"));
        w->ZFormScan(QStringLiteral("0000000000000"));
        EXPECT_EQ(edited, (QList<QPair<int, int>>{{1, head * 10 + 7}, {1, 0}}));
        EXPECT_EQ(w->cdb_itemtype->currentData().toInt(), 1);
        EXPECT_EQ(w->scan_text, QStringLiteral("0000000000000"));
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    ASSERT_TRUE(reached);

    // An issued invoice's "PDP" names the invoice by its number and guid (the importer
    // takes data of SZ invoices, and the clerk may look at its limitation).
    serverSql(QStringLiteral("insert into importer_pdp_limitation_prefix (prefix) values ('SZ')"));
    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'importer_pdp_limitation_view')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const int issued = writtenInvoice(9601, QStringLiteral("10000"));
    ASSERT_GT(issued, 0);
    OnModal<Tsell_frm> view([&](Tsell_frm *w) {
        ASSERT_TRUE(w->btn_importer_pdp_limitation->isVisibleTo(w));
        ASSERT_TRUE(w->btn_importer_pdp_limitation->isEnabled());
        QTest::mouseClick(w->btn_importer_pdp_limitation, Qt::LeftButton);
        w->close_silently = true;
        w->reject();
    });
    int shown = issued;
    ShowSellInvoice(nullptr, 0, shown, QString(), false, true, false, false, false, false, 0, false, false, QString());
    ASSERT_EQ(pdpArgs.size(), 12);
    EXPECT_EQ(pdpArgs.value(0).toString(),
              rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(issued)).value(0));
    EXPECT_EQ(pdpArgs.value(1).toString(),
              rows(QStringLiteral("select inv_guid from invoice where inv_id = %1").arg(issued)).value(0));
    EXPECT_FALSE(pdpArgs.value(1).toString().isEmpty());
}

TEST_F(SellFormTest, AnExportPrefixRefusesADomesticBuyerAndCtrlPReprintsWhereReprintsAreAllowed)
{
    // EX is an export prefix without a normal pair.
    serverSql(QStringLiteral("update prefix set is_export = 'y', prefix_group_id = 3 where prefix_value = 'EX'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(before), QStringLiteral("Belföldi vevő nem választható export prefixen!"))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->customer_id, 0);
        EXPECT_TRUE(w->cb_customer->text().isEmpty());
        Tsell_frm::BuyerChooser() = [](QWidget *, int, QString &text) {
            text = QStringLiteral("Beograd Motors d.o.o.");
            return 4;
        };
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        EXPECT_EQ(w->customer_id, 4);
        EXPECT_EQ(w->cb_customer->text(), QStringLiteral("Beograd Motors d.o.o."));
        EXPECT_EQ(w->e_filing_number->currentText(), QStringLiteral("EX"));
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("EX"), true, true, false, false, true, false, 0, false,
                    false, QString());
    ASSERT_TRUE(reached);

    // An issued invoice: Ctrl+P prints it again only where reprints are allowed.
    const int issued = writtenInvoice(9602, QStringLiteral("8000"));
    ASSERT_GT(issued, 0);
    for (const bool allowed : {false, true}) {
        if (allowed)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                     "(9980191, 100, 'inv_print_again', 'F', 'y')"));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        printed.clear();
        OnModal<Tsell_frm> view([&](Tsell_frm *w) {
            QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
            w->close_silently = true;
            w->reject();
        });
        int shown = issued;
        ShowSellInvoice(nullptr, 0, shown, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
        EXPECT_EQ(printed, allowed ? QList<int>{issued} : QList<int>{}) << allowed;
    }
}

TEST_F(SellFormTest, TheShoppingListStartsThePartsCatalogueForTheVinAndAnEmptyImportIsSaid)
{
    const OwnTempFolder temp;
    QVariantList started;
    TModuleOpeners::Register(QStringLiteral("StartEwanApi"), [&](QWidget *, const QVariantList &a) {
        started = a;
        return true;
    });
    const auto restore = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("StartEwanApi")); });
    // The demo installs the diagnostic system's interface: the case is of one without it.
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesXentryDmsInterface'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The catalogue is the make's: offered while the session works for it.
    dm->SetCurrentBrand(42701, QStringLiteral("MERCEDES-BENZ"));
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        // Without the diagnostic system's interface only the parts catalogue is offered.
        EXPECT_FALSE(w->chk_uses_xentry->isVisible());
        EXPECT_EQ(w->b_start_EPC->text(), QStringLiteral("EPC hívás"));
        w->eb_vin->setText(QStringLiteral("WF0EXXTTGEKR97101"));
        QTest::mouseClick(w->b_start_EPC, Qt::LeftButton);
        EXPECT_EQ(started, (QVariantList{QStringLiteral("WF0EXXTTGEKR97101"), QStringLiteral(" -S "),
                                         QStringLiteral("shoppinglist.xfr -c "), QString(), QStringLiteral("EPC-Net"),
                                         QString()}));
        // The catalogue has written no list yet: nothing to import, said so.
        ASSERT_TRUE(w->btnECAT->isEnabled());
        QFile::remove(qiro::PrivateTempFolder() + QStringLiteral("shoppinglist.xfr"));
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A bevásárló listán nincs importálható tétel!"));
        EXPECT_FALSE(w->q_mem->Active() && w->q_mem->RecordCount() > 0);
        // With the diagnostic system ticked its list must exist before the import.
        w->chk_uses_xentry->setChecked(true);
        EXPECT_EQ(w->b_start_EPC->text(), QStringLiteral("XENTRY hívás"));
        EXPECT_FALSE(w->btnECAT->isEnabled());
        w->chk_uses_xentry->setChecked(false);
        EXPECT_TRUE(w->btnECAT->isEnabled());
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    EXPECT_TRUE(reached);
}

namespace {

// Printers that list what they were given.
class IssuePrinters : public TPrinterBackend
{
public:
    QStringList printed;
    QStringList Printers() override { return {QStringLiteral("Raktar")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override
    {
        TPrinterDetails d;
        d.name = printer;
        return d;
    }
    void Print(qiro::report::TZBandReport &report, const QString &printer) override
    {
        report.Prepare();
        printed << printer;
    }
};

} // namespace

TEST_F(SellFormTest, ACreditNoteOfPartsPrintsItsStockIssueVoucherAtTheCertifiedPurchasePrices)
{
    IssuePrinters printers;
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([&] { TPrinterBackend::Set(previous); });
    // Two oil filters sold: the invoice's stock voucher issues them at 1 450 each.
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (9611, 1, "
        "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', trunc(sysdate), "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, "
        "'1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, curr_netto, tax_id) values (9611, 9611, 1, 1, "
                             "2, 'Olajszűrő', 2, 3000, 3000, 6000, 1)"));
    int sold = 0, soldVoucher = 0;
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply =
            admin.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                       QJsonArray{QJsonObject{{QStringLiteral("pid"), 9611}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}})
                .value(QStringLiteral("result"))
                .toObject();
        sold = int(reply.value(QStringLiteral("INVID")).toInteger());
        soldVoucher = int(reply.value(QStringLiteral("VOUID")).toInteger());
    }
    ASSERT_GT(sold, 0);
    ASSERT_GT(soldVoucher, 0);
    EXPECT_EQ(rows(QStringLiteral("select v.voucher_prefix, v.inv_id, s.art_id, s.quantity, s.certified_purchprice from "
                                  "voucher v, storemove s where v.voucher_id = %1 and s.voucher_id = v.voucher_id")
                       .arg(soldVoucher)),
              QStringList{QStringLiteral("SZ|%1|2|2|1450").arg(sold)});

    // The issue voucher is printed after the invoice, with the copy texts of RJ, on the
    // stock voucher layout of SZ.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(99611, 100, 'kivet_after_szla', 'F', 'y')"));
    serverSql(QStringLiteral("update prefix set voucher_format_id = 6302 where prefix_value = 'SZ'"));
    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'inv_storno')"));
    serverSql(QStringLiteral("insert into zsm_user_right values (2, 'inv_info')"));
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(sold)).value(0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    int credit = 0;
    bool shown = false;
    OnModal<Tsell_storno_frm> form([&](Tsell_storno_frm *f) {
        const auto closeLeftOpen = closeCreditLeftOpen(f);
        shown = true;
        takeOldInvoiceItems(f);
        ASSERT_EQ(f->Q_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        f->chk_print_after_write->setChecked(true);
        QTest::mouseClick(f->b_Ok, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowSellStornoForm(nullptr, 0, m_fleet, credit, number, true, 1)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(shown);
    ASSERT_GT(credit, 0);
    const int creditVoucher =
        rows(QStringLiteral("select voucher_id from voucher where inv_id = %1").arg(credit)).value(0).toInt();
    ASSERT_GT(creditVoucher, 0);
    EXPECT_EQ(rows(QStringLiteral("select quantity, certified_purchprice from storemove where voucher_id = %1")
                       .arg(creditVoucher)),
              QStringList{QStringLiteral("-2|1450")});
    // No copy-text prefix is named yet: the message, nothing printed or counted.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Kivétjegy nyomtatás nem lehetséges")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printers.printed.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from voucher_print_count")), QStringList{QStringLiteral("0")});

    // RJ named, but its group has no copy texts: named in the message, nothing printed.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                             "(99612, 100, 'copytext_ident_prefix', 'S', 'RJ')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TStockIssuePrint p;
    p.invoiceId = credit;
    p.stockVoucherId = creditVoucher;
    EXPECT_FALSE(PrintStockIssueVoucher(nullptr, p));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("\"RJ\""))) << dialogs.messages().last().toStdString();
    EXPECT_TRUE(printers.printed.isEmpty());

    // With its copy text the voucher prints once and is counted on the stock voucher with
    // its layout (the draft it was written from is gone).
    serverSql(QStringLiteral("insert into copy_text values (9611, 'KIADAS', NULL, 5, NULL)"));
    serverSql(QStringLiteral("insert into params_name values ('COPY_TEXT', 1, 9611, NULL, 'Raktári kiadás', NULL)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    EXPECT_TRUE(PrintStockIssueVoucher(nullptr, p)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printers.printed.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("select proc_name, record_id, form_id from voucher_print_count")),
              QStringList{QStringLiteral("STEP_VOUCHER_PRINT_COUNT|%1|6302").arg(creditVoucher)});
    EXPECT_EQ(rows(QStringLiteral("select nvl(print_count, 0) from voucher where voucher_id = %1")
                       .arg(creditVoucher)),
              QStringList{QStringLiteral("1")});
    // Without the installation's flag nothing is printed.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'kivet_after_szla'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    EXPECT_FALSE(PrintStockIssueVoucher(nullptr, p));
    EXPECT_EQ(printers.printed.size(), 1);
}

// The issue ticket of a sale: the buyer's statistical number in its head, each part with
// its free stock, the headings in the buyer's language of vouchers.
TEST_F(SellFormTest, ASalesIssueTicketShowsTheBuyersNumberAndEachPartsFreeStockInHisLanguage)
{
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (9621, 1, "
        "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', trunc(sysdate), "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, '1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, curr_netto, tax_id) values (9621, 9621, 1, 1, "
                             "2, 'Olajszűrő', 2, 3000, 3000, 6000, 1)"));
    int sold = 0, voucher = 0;
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply =
            admin.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                       QJsonArray{QJsonObject{{QStringLiteral("pid"), 9621}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}})
                .value(QStringLiteral("result"))
                .toObject();
        sold = int(reply.value(QStringLiteral("INVID")).toInteger());
        voucher = int(reply.value(QStringLiteral("VOUID")).toInteger());
    }
    ASSERT_GT(sold, 0);
    ASSERT_GT(voucher, 0);
    const QString freeStock = rows(QStringLiteral("select freestore(2) from dual")).value(0);
    ASSERT_FALSE(freeStock.isEmpty());
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(99621, 100, 'kivet_after_szla', 'F', 'y')"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                             "(99622, 100, 'copytext_ident_prefix', 'S', 'RJ')"));
    serverSql(QStringLiteral("insert into copy_text values (9621, 'KIADAS', NULL, 5, NULL)"));
    serverSql(QStringLiteral("insert into params_name values ('COPY_TEXT', 1, 9621, NULL, 'Raktári kiadás', NULL)"));
    serverSql(QStringLiteral("update prefix set voucher_format_id = 6302 where prefix_value = 'SZ'"));
    serverSql(QStringLiteral("insert into biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, "
                             "Height, Width, FontName, Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) values "
                             "(6302901, 630201, 'C', 'n', 'KSH #VEVO_KSH_ICO#', 88, 400, 18, 336, 'Arial', 9, NULL, "
                             "'0', '1', NULL), (6302902, 630203, 'C', 'n', '#SZABAD_SZOVEG# #FREE_STORE#', 1, 300, 18, "
                             "130, 'Arial', 8, NULL, '0', '1', NULL)"));
    serverSql(QStringLiteral("update customer set ksh_ico = '24681357-4520-113-13', inv_lang_id = 2 where cus_id = %1")
                  .arg(m_fleet));
    serverSql(QStringLiteral("insert into params_name values ('INVOICE_HEADERS', 2, 1002246, NULL, 'Free stock', NULL)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));

    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("ticket.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([&] { TPrinterBackend::Set(previous); });
    EXPECT_TRUE(PrintSaleIssueVoucher(nullptr, sold, voucher, QString())) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(printers.texts.size(), 1);
    const QString text = printers.texts.first().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("KSH 24681357-4520-113-13"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Free stock %1").arg(QLocale().toString(freeStock.toDouble(), 'f', 2))) ||
                text.contains(QStringLiteral("Free stock %1").arg(freeStock)))
        << freeStock.toStdString() << ": " << text.toStdString();
}

TEST_F(SellFormTest, ACallerFinishingTheInvoiceGetsItWrittenOrANewLineOfItsType)
{
    // A repair order left two temporary invoices: one with a line, one empty.
    for (int id : {960, 961})
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, "
                      "pexport) values (%1, 2, "
                      "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
                      "trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                      "trunc(sysdate) + 8, 1, 1, 2, 1, 1, '1')")
                      .arg(id));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, curr_price, curr_netto, tax_id, tax_rate) values (960, 960, 7, 1, "
                             "'Futómű beállítás', 1, 18000, 18000, 1, 27)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Whatever stays open after 20 seconds is closed, so that a fault never hangs the run.
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        if (auto *w = qobject_cast<Tsell_frm *>(QApplication::activeModalWidget()))
            w->close_silently = true;
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });

    // With a line: OK is pressed once the window shows; the invoice is written and it closes.
    watchdog.start(20000);
    int invoiceId = 0;
    EXPECT_TRUE(ShowSellInvoice(nullptr, 960, invoiceId, QString(), true, true, false, false, false, true, 8, false,
                                false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(timedOut);
    ASSERT_GT(invoiceId, 0);
    EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat, to_pay from invoice where inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("18000|4860|22860")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where temp_id = 960")),
              QStringList{QStringLiteral("0")});

    // Empty: a new line of the caller's type (a memo line) is started; then the clerk goes on.
    bool editorShown = false;
    bool checked = false;
    OnModal<Tsell_memo_frm> memo([&](Tsell_memo_frm *d) {
        editorShown = true;
        d->Edit1->setPlainText(QStringLiteral("A javítás a 4711-es munkalapon"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
    }, 15000);
    // The line editor runs inside the step: the form is looked at once its line is read.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *w = qobject_cast<Tsell_frm *>(QApplication::activeModalWidget());
        if (!w || !w->q_mem->Active() || w->q_mem->RecordCount() == 0)
            return;
        poll.stop();
        checked = true;
        EXPECT_TRUE(editorShown);
        EXPECT_FALSE(w->auto_action);
        EXPECT_EQ(w->cdb_itemtype->currentData().toInt(), 8);
        EXPECT_EQ(w->q_mem->RecordCount(), 1);
        w->close_silently = true;
        w->reject();
    });
    poll.start(10);
    invoiceId = 0;
    watchdog.start(20000);
    EXPECT_FALSE(ShowSellInvoice(nullptr, 961, invoiceId, QString(), true, true, false, false, false, true, 8, false,
                                 false, QString()));
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(checked);
    EXPECT_EQ(rows(QStringLiteral("select temptype_id, memo from move_temp_item where temp_head_id = 961")),
              QStringList{QStringLiteral("8|A javítás a 4711-es munkalapon")});

    // Through the opener a re-login uses (head and item type): the line is written too.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, curr_price, curr_netto, tax_id, tax_rate) values (962, 961, 7, 2, "
                             "'Olajcsere', 1, 10000, 10000, 1, 27)"));
    RegisterInvoicingModule();
    watchdog.start(20000);
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowSellInvoice"), {961, 7, QString()},
                                     QStringLiteral("invoicing")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where temp_id = 961")),
              QStringList{QStringLiteral("0")});
}

TEST_F(SellFormTest, AnInvoiceThatDoesNotExistIsSaidNotFoundAndNoWindowOpens)
{
    const int issued = writtenInvoice(965, QStringLiteral("10000"));
    ASSERT_GT(issued, 0);
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(issued));
    const QStringList tempHeads = rows(QStringLiteral("select count(*) from move_temp_head"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    RegisterInvoicingModule();
    const struct
    {
        const char *opener;
        QVariantList args;
        bool exists;
    } cases[] = {
        {"ShowSellInvoice", {999999}, false},
        {"ShowSellForm", {999999, false}, false},
        // A temporary invoice a re-login would finish, gone meanwhile.
        {"ShowSellInvoice", {999999, 7, QString()}, false},
        // A credit note's draft gone meanwhile.
        {"ShowSellStorno", {999999}, false},
        {"ShowSellInvoice", {issued}, true},
        {"ShowSellForm", {issued, false}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + QString::number(c.args.front().toInt()).toStdString());
        const qsizetype before = dialogs.messages().size();
        QString shownNumber;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shownNumber = w->e_filing_number->currentText();
            w->close_silently = true;
            w->reject();
        }, c.exists ? 5000 : 300);
        const bool done = TModuleOpeners::Call(nullptr, QString::fromLatin1(c.opener), c.args,
                                               QStringLiteral("invoicing"));
        const QStringList said = dialogs.messages().mid(before);
        EXPECT_EQ(done, c.exists) << said.join(u'|').toStdString();
        EXPECT_EQ(form.answered(), c.exists);
        if (c.exists) {
            EXPECT_EQ(shownNumber, number);
            EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        } else {
            EXPECT_EQ(said, QStringList{QStringLiteral("A számla nem található.")});
        }
    }
    // Nothing was made for the invoice that is not there.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head")), tempHeads);
}

TEST_F(SellFormTest, TheBuyersInvoicingDataComeFromTheServersBuyerInterface)
{
    serverSql(
        QStringLiteral("update customer set county_id = 3, bank_accountno = '11600006-00000000-12345678', "
                       "memo = 'Flottaszerződés 2024' where cus_id = %1")
            .arg(m_fleet));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        int id;
        const char *name;
        const char *taxNumber;
        const char *county;
        const char *bankAccount;
        bool foreign;
        bool eu;
    } cases[] = {
        {m_fleet, "Dunakanyar Flotta Kft.", "23456789-2-13", "Pest", "11600006-00000000-12345678", false,
         true},
        {3, "Alpen Autohandel GmbH", "", "", "10400000-50505050-00000000", true, true},
        {4, "Beograd Motors d.o.o.", "", "", "", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Tsell_frm::BuyerChooser() = [&c](QWidget *, int, QString &text) {
            text = QString::fromUtf8(c.name);
            return c.id;
        };
        bool checked = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            takeSent();
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            ASSERT_EQ(w->customer_id, c.id) << dialogs.messages().join(u'|').toStdString();
            QList<QJsonArray> asked;
            for (const Sent &sent : takeSent())
                if (sent.method == QLatin1String("PartyInterface.get_cus_datas_for_buyer_invoice"))
                    asked << sent.params;
            EXPECT_EQ(asked, QList<QJsonArray>{QJsonArray{c.id}});
            EXPECT_EQ(w->cus_data.value(QStringLiteral("CUS_NAME")).toString(), QString::fromUtf8(c.name));
            EXPECT_EQ(w->cus_data.value(QStringLiteral("CUS_CESSNUM")).toString(), QString::fromUtf8(c.taxNumber));
            EXPECT_EQ(w->cus_data.value(QStringLiteral("COUNTY")).toString(), QString::fromUtf8(c.county));
            EXPECT_EQ(w->cus_data.value(QStringLiteral("BANK_ACCOUNTNO")).toString(),
                      QString::fromUtf8(c.bankAccount));
            EXPECT_EQ(w->cus_foreign, c.foreign);
            EXPECT_EQ(w->cus_eu, c.eu);
            checked = true;
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(SellFormTest, ADepositAboveTheInvoiceIsRefusedWithoutOnlineReportingAsWell)
{
    // No online reporting: the offset still may not exceed the invoice (the payable
    // would turn negative and deposit would be used up that the invoice does not settle).
    chooseDepositTen();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString limit =
        QStringLiteral("A beszámítás értéke nagyobb, mint a számlaérték.\nCsökkentse a beszámított előleg értékét!");
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        // 63 500 gross against the deposit's 76 200 free.
        startServiceInvoice(w, QStringLiteral("50000"));
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_dep_inv, Qt::LeftButton);
        ASSERT_EQ(w->q_e_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->deposit_sum, Decimal(-76200));
        EXPECT_TRUE(dialogs.messages().mid(before).contains(limit)) << dialogs.messages().join(u'|').toStdString();

        // OK is refused with the same message; the focus goes to the deposits.
        before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages().value(before), limit) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->focusWidget(), w->b_dep_inv);

        // Lowered to 63 500 the offset fits: written with nothing to pay.
        OnModal<Tnew_deposit_frm> amount([&](Tnew_deposit_frm *d) {
            d->ZCurrencyEdit2->setText(QStringLiteral("63500"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        before = dialogs.messages().size();
        QTest::mouseClick(w->b_mod_eloleg, Qt::LeftButton);
        EXPECT_EQ(w->deposit_sum, Decimal(-63500));
        EXPECT_FALSE(dialogs.messages().mid(before).contains(limit));
        reached = true;
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    EXPECT_TRUE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                                false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(reached);
    EXPECT_EQ(rows(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(QStringLiteral("select free_deposit(10) from dual")), QStringList{QStringLiteral("12700")});

    // The server refuses such a voucher by itself: nothing is written, the voucher stays.
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, pexport) values "
        "(970, 1, (select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, "
        "1, 1, 2, 1, 1, '1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, curr_netto, tax_id, tax_rate) values (970, 970, 7, 1, 'Olajcsere', 1, 1000, 1, "
                             "27)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, curr_netto, curr_vat, tax_id, tax_rate, deposit_id) values (971, 970, 20, 2, "
                             "'Előleg', 1, 10000, 2700, 1, 27, 10)"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QJsonObject reply = admin.call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), 970}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("20107")))
        << qiro::test::errorMessage(reply).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 970")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(rows(QStringLiteral("select free_deposit(10) from dual")), QStringList{QStringLiteral("12700")});
}

TEST_F(SellFormTest, ATransferChosenByTheClerkMeetsTheCreditLimitAtOnce)
{
    // The buyer's stock credit is 10 000 forints; the invoice is 40 000 + VAT.
    serverSql(QStringLiteral("update customer set store_credit = 10000 where cus_id = %1").arg(m_fleet));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("40000"));
        choose(w->cdb_paytype, QStringLiteral("Készpénz"));
        // The clerk steps to the transfer with the keys.
        const qsizetype before = dialogs.messages().size();
        w->cdb_paytype->setFocus();
        for (int i = 0; i < w->cdb_paytype->count() && !w->cdb_paytype->currentText().startsWith(QStringLiteral("Átutalás")); ++i)
            QTest::keyClick(w->cdb_paytype, Qt::Key_Down);
        ASSERT_TRUE(w->cdb_paytype->currentText().startsWith(QStringLiteral("Átutalás")));
        EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("hitelkeret")))
            << dialogs.messages().join(u'|').toStdString();
        // Cash asks nothing of the credit.
        const qsizetype cash = dialogs.messages().size();
        QTest::keyClick(w->cdb_paytype, Qt::Key_Up);
        EXPECT_FALSE(dialogs.messages().mid(cash).join(u'|').contains(QStringLiteral("hitelkeret")))
            << dialogs.messages().join(u'|').toStdString();
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    EXPECT_TRUE(reached);
}

TEST_F(SellFormTest, LinesThatStandForAnIssuedInvoiceStayAndThePurchaseValueShowsWithItsRight)
{
    // A voucher of a modified invoice: a new service line, two brake discs, a line with its
    // old net and a line the modification added.
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, pexport) values "
        "(980, 2, (select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, "
        "1, 1, 2, 1, 1, '1')"));
    serverSql(
        QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                       "description, quantity, "
                       "curr_price, curr_netto, tax_id, tax_rate, old_netto, new_item) values "
                       "(980, 980, 7, 1, NULL, 'Futómű beállítás', 1, 18000, 18000, 1, 27, NULL, NULL), "
                       "(981, 980, 1, 2, 1, 'Féktárcsa első', 2, 12500, 25000, 1, 27, NULL, NULL), "
                       "(982, 980, 7, 3, NULL, 'Olajcsere', 1, 10000, 10000, 1, 27, 12000, NULL), "
                       "(983, 980, 7, 4, NULL, 'Ablaktörlő', 1, 3000, 3000, 1, 27, NULL, 'y')"));
    serverSql(QStringLiteral("insert into zsm_user_right values (2, 'can_view_beszerzar')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        ASSERT_EQ(w->q_mem->RecordCount(), 4);
        const auto column = [&](const char *field) {
            TZcxGridDBColumn *c = w->tv_items->ColumnByFieldName(QString::fromLatin1(field));
            return c ? c->Index() : -1;
        };
        const auto rowOf = [&](const QString &description) {
            for (int r = 0; r < w->tv_items->model()->rowCount(); ++r)
                if (w->tv_items->model()->index(r, column("DESCRIPTION")).data().toString() == description)
                    return r;
            return -1;
        };
        const struct
        {
            const char *line;
            bool modify, remove;
        } cases[] = {
            {"Futómű beállítás", true, true},
            {"Féktárcsa első", true, true},
            {"Olajcsere", false, false}, // its old net is kept
            {"Ablaktörlő", false, false}, // added by the modification
        };
        for (const auto &c : cases) {
            const int r = rowOf(QString::fromUtf8(c.line));
            ASSERT_GE(r, 0) << c.line;
            const QRect cell = w->tv_items->visualRect(w->tv_items->model()->index(r, column("DESCRIPTION")));
            QTest::mouseClick(w->tv_items->viewport(), Qt::LeftButton, {}, cell.center());
            EXPECT_EQ(w->itemValue(QStringLiteral("DESCRIPTION")).toString(), QString::fromUtf8(c.line));
            EXPECT_EQ(w->b_mod_rec->isEnabled(), c.modify) << c.line;
            EXPECT_EQ(w->b_del_rec->isEnabled(), c.remove) << c.line;
        }
        // The part numbers are drawn bold, the other columns are not.
        const int discs = rowOf(QStringLiteral("Féktárcsa első"));
        const QAbstractItemModel *model = w->tv_items->model();
        EXPECT_EQ(model->index(discs, column("ART_NUMBER")).data().toString(), QStringLiteral("1K0615301AA"));
        EXPECT_TRUE(model->index(discs, column("ART_NUMBER")).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(model->index(discs, column("DESCRIPTION")).data(Qt::FontRole).value<QFont>().bold());

        // "ELÁBÉ" shows the purchase value: two discs at the certified 9 800.
        ASSERT_TRUE(w->chk_elabe->isVisible());
        TZcxGridDBColumn *purchase = w->tv_items->ColumnByFieldName(QStringLiteral("SUPPL_VALUE"));
        ASSERT_NE(purchase, nullptr);
        EXPECT_FALSE(purchase->Visible());
        QTest::mouseClick(w->chk_elabe, Qt::LeftButton, {}, QPoint(8, w->chk_elabe->height() / 2));
        EXPECT_TRUE(w->chk_elabe->isChecked());
        EXPECT_TRUE(purchase->Visible());
        EXPECT_FALSE(w->tv_items->isColumnHidden(column("SUPPL_VALUE")));
        EXPECT_EQ(Decimal::FromVariant(w->q_mem->ValueAt(w->tv_items->RowPosition(discs),
                                                         w->q_mem->FindField(QStringLiteral("SUPPL_VALUE")))),
                  Decimal(19600));
        QTest::mouseClick(w->chk_elabe, Qt::LeftButton, {}, QPoint(8, w->chk_elabe->height() / 2));
        EXPECT_FALSE(purchase->Visible());
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 980, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    ASSERT_TRUE(reached);

    // Without the right the box and the column stay away.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'can_view_beszerzar'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    reached = false;
    OnModal<Tsell_frm> again([&](Tsell_frm *w) {
        EXPECT_FALSE(w->chk_elabe->isVisible());
        EXPECT_FALSE(w->tv_items->ColumnByFieldName(QStringLiteral("SUPPL_VALUE"))->Visible());
        EXPECT_FALSE(w->tv_items->ColumnByFieldName(QStringLiteral("SUPPL_VALUE"))->VisibleForCustomization());
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    ShowSellInvoice(nullptr, 980, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0, false,
                    false, QString());
    EXPECT_TRUE(reached);
}

TEST(SellOrderPrices, OnlyLinesWhosePriceOrDiscountChangedSinceTheOrderAreListed)
{
    const QString text = QStringLiteral("%s: %s/%s -> %s/%s");
    const QList<TSellOrderPriceLine> lines{
        {QStringLiteral("1K0615301AA"), Decimal(12500), Decimal(5), Decimal(12500), Decimal(5)},
        // The same price once rounded to forints.
        {QStringLiteral("03L115562"), Decimal::FromString(QStringLiteral("2999.6")), Decimal(0), Decimal(3000),
         Decimal(0)},
        {QStringLiteral("G052195M2"), Decimal(4200), Decimal(0), Decimal(4500), Decimal(0)},
        {QStringLiteral("5Q0698151"), Decimal(15990), Decimal(5), Decimal(15990), Decimal(10)},
    };
    const QStringList out = SellOrderPriceDifferences(lines, 0, text);
    ASSERT_EQ(out.size(), 2) << out.join(u'|').toStdString();
    EXPECT_TRUE(out.at(0).startsWith(QStringLiteral("G052195M2: "))) << out.at(0).toStdString();
    EXPECT_TRUE(out.at(1).startsWith(QStringLiteral("5Q0698151: "))) << out.at(1).toStdString();
    EXPECT_TRUE(out.at(1).endsWith(QStringLiteral("/10"))) << out.at(1).toStdString();
    // With two decimals the rounded prices differ too.
    EXPECT_EQ(SellOrderPriceDifferences(lines, 2, text).size(), 3);
}

TEST_F(SellFormTest, OrderLinesWhosePriceChangedAskWhichPriceTheInvoiceTakes)
{
    // Kovács's order 9601: two rear pads at 15 990 less 5 %; the invoice prices them at
    // 17 000 without a discount. The installation asks when it opens such an invoice.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) values "
                             "(9980192, 100, 'order_inv_act_price', 'N', 3)"));
    const auto prepare = [&](int head) {
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, "
                      "pexport) values (%1, 2, (select min(cus_id) from customer where cus_name = 'Kovács "
                      "János'), 'SZ', trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                      "trunc(sysdate) + 8, 1, 1, 2, 1, 1, '1')")
                      .arg(head));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, curr_price, discount, curr_netto, curr_vat, value, "
                                 "tax_id, tax_rate, buyer_order) values (%1, %1, 1, 1, 4, 'Fékbetét hátsó', 2, 17000, "
                                 "17000, 0, 34000, 9180, 34000, 1, 27, 9601), (%1 + 1, %1, 7, 2, NULL, "
                                 "'Fékbetét csere', 1, 8000, 8000, 0, 8000, 2160, 8000, 1, 27, NULL)")
                      .arg(head));
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        int head, answer;
        QStringList lines;
    } cases[] = {
        // The order's price: 2 x 15 990 less 5 % = 30 381.
        {9801, 6, {QStringLiteral("1|2|15990|5|30381|8203"), QStringLiteral("7|1|8000|0|8000|2160")}},
        // The current price stays.
        {9803, 7, {QStringLiteral("1|2|17000|0|34000|9180"), QStringLiteral("7|1|8000|0|8000|2160")}},
        // Cancel: the order line comes off the invoice; the hand-made line stays.
        {9805, 2, {QStringLiteral("7|1|8000|0|8000|2160")}},
    };
    for (const auto &c : cases) {
        prepare(c.head);
        QString asked;
        OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
            asked = q->ZLabel2->text();
            EXPECT_TRUE(q->ZLabel1->font().bold());
            q->done(c.answer);
            q->chosen = c.answer;
            for (int i = 0; i < 3; ++i)
                if (q->results[i] == c.answer)
                    QTest::mouseClick(i == 0 ? q->ZButton1 : i == 1 ? q->ZButton2 : q->ZButton3, Qt::LeftButton);
        });
        int rowsShown = -1;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            rowsShown = w->q_mem->RecordCount();
            w->close_silently = true;
            w->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, c.head, invoiceId, QString(), true, true, false, false, false, false, 0, true, false,
                        QString());
        EXPECT_TRUE(question.answered()) << c.head;
        EXPECT_TRUE(asked.contains(QStringLiteral("1K0615301AA")) || asked.contains(QStringLiteral("15")))
            << asked.toStdString();
        EXPECT_EQ(rowsShown, c.lines.size()) << c.head;
        EXPECT_EQ(rows(QStringLiteral("select temptype_id, quantity, curr_price, discount, curr_netto, curr_vat from "
                                      "move_temp_item where temp_head_id = %1 order by item_no")
                           .arg(c.head)),
                  c.lines)
            << c.head;
    }
}

TEST_F(SellFormTest, ACreditedReceiptInTheCzechInstallationGoesToTheSalesRecords)
{
    // A receipt of SZ paid at the service desk, credited in the Czech installation with
    // the sales-record interface.
    serverSql(QStringLiteral("update prefix set is_receipt = 'y' where prefix_value = 'SZ'"));
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, cashier_id) values "
        "(9820, 1, (select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate), 1, 1, "
        "1, 1, '1', 2)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, curr_price, curr_netto, tax_id, tax_rate) values (9820, 9820, 7, 1, "
                             "'Futómű beállítás', 1, 10000, 10000, 10000, 1, 27)"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const int sold = int(admin.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                                    QJsonArray{QJsonObject{{QStringLiteral("pid"), 9820},
                                                           {QStringLiteral("delete_temp"), QStringLiteral("y")}}})
                             .value(QStringLiteral("result"))
                             .toObject()
                             .value(QStringLiteral("INVID"))
                             .toInteger());
    ASSERT_GT(sold, 0);
    // The receipt took its 12 700 in at the desk: a receipt document of desk 2, and the
    // partner's cash turnover.
    EXPECT_EQ(
        rows(QStringLiteral(
                 "select c.ptar_id, c.in_out, c.document_amount, c.cus_id from cash_doc_cache c, invoice "
                 "i where i.inv_id = %1 and c.document_guid = i.cash_doc_guid")
                 .arg(sold)),
        QStringList{QStringLiteral("2|1|12700|%1").arg(m_fleet)});
    EXPECT_EQ(rows(QStringLiteral(
                       "select count(*) from cash_document where cus_id = %1 and doc_type = 'J' and amount = "
                       "12700")
                       .arg(m_fleet)),
              QStringList{QStringLiteral("1")});
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    serverSql(QStringLiteral("insert into installed_interface (name) values ('cz_eet_interface')"));
    serverSql(QStringLiteral("insert or ignore into zsm_user_right values (2, 'inv_storno')"));
    serverSql(QStringLiteral("insert into zsm_user_right values (2, 'inv_info')"));
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(sold)).value(0);
    QVariantList sent;
    TModuleOpeners::Register(QStringLiteral("RunCzEetCommunication"), [&](QWidget *, const QVariantList &a) {
        sent << a;
        return true;
    });
    const auto unregister = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("RunCzEetCommunication")); });
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int credit = 0;
    bool shown = false;
    OnModal<Tsell_storno_frm> form([&](Tsell_storno_frm *f) {
        const auto closeLeftOpen = closeCreditLeftOpen(f);
        shown = true;
        takeOldInvoiceItems(f);
        ASSERT_EQ(f->Q_item->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        f->chk_print_after_write->setChecked(false);
        OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
            choose(d->penztComboBox, QStringLiteral("Szerviz"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(f->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(desk.answered());
    });
    ASSERT_TRUE(ShowSellStornoForm(nullptr, 0, m_fleet, credit, number, true, 1)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(shown);
    ASSERT_GT(credit, 0);
    // The credit pays the receipt's 12 700 out at the desk; that cash document is sent.
    const QString cashDoc = rows(QStringLiteral("select cash_doc_guid from invoice where inv_id = %1").arg(credit)).value(0);
    ASSERT_FALSE(cashDoc.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select ptar_id, in_out, document_amount, cus_id from cash_doc_cache where "
                                  "document_guid = '%1'")
                       .arg(cashDoc)),
              QStringList{QStringLiteral("2|2|12700|%1").arg(m_fleet)});
    EXPECT_EQ(sent, QVariantList{cashDoc});
}

TEST_F(SellFormTest, ACataloguesShoppingListBecomesPartLinesAndUnknownNumbersAreNamed)
{
    // The parts catalogue left its shopping list: two known parts (one written with
    // spaces) and a number no article carries.
    const OwnTempFolder temp;
    {
        QFile list(qiro::PrivateTempFolder() + QStringLiteral("shoppinglist.xfr"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("HEADER|x\r\n1K0615301AA|Féktárcsa első|2\r\nXX-999|Ismeretlen|1\r\n03L 115 "
                   "562|Olajszűrő|1,5\r\n");
    }
    const auto removeList = qScopeGuard([] { QFile::remove(qiro::PrivateTempFolder() + QStringLiteral("shoppinglist.xfr")); });
    // The diagnostic system's catalogue is installed and configured.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesXentryDmsInterface')"));
    for (const char *part : {"user_name", "user_pass", "service_endpoint_url"})
        serverSql(QStringLiteral("update system_params set str_value = 'x' where code = 'mercedes_xentry_srsds_%1_prod'")
                      .arg(QLatin1String(part)));
    QList<QUrl> opened;
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const auto restoreOpener = qScopeGuard([&] { qiro::SetUrlOpener(previous); });
    // The clerk is known to the diagnostic system and works for its make.
    serverSql(QStringLiteral("update usr_data set daimleruserid = 'KISSA01' where user_id = 2"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(42701, QStringLiteral("MERCEDES-BENZ"));
    int head = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("8000"));
        head = w->temp_head_id;
        ASSERT_GT(head, 0);

        // The diagnostic system is the default; the clerk takes the catalogue's file first.
        ASSERT_TRUE(w->chk_uses_xentry->isChecked());
        QTest::mouseClick(w->chk_uses_xentry, Qt::LeftButton, {}, QPoint(8, w->chk_uses_xentry->height() / 2));
        ASSERT_FALSE(w->chk_uses_xentry->isChecked());
        // The file's parts come in; the unknown number is named.
        ASSERT_TRUE(w->btnECAT->isEnabled());
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("XX-999")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->q_mem->RecordCount(), 3);

        // The diagnostic system: a parts list of this voucher opens in the catalogue.
        ASSERT_TRUE(w->chk_uses_xentry->isVisible());
        EXPECT_FALSE(w->e_xentry_id->isVisible());
        QTest::mouseClick(w->chk_uses_xentry, Qt::LeftButton, {}, QPoint(8, w->chk_uses_xentry->height() / 2));
        ASSERT_TRUE(w->chk_uses_xentry->isChecked());
        EXPECT_EQ(w->b_start_EPC->text(), QStringLiteral("XENTRY hívás"));
        EXPECT_FALSE(w->btnECAT->isEnabled());
        QTest::mouseClick(w->b_start_EPC, Qt::LeftButton);
        const QString list = QStringLiteral("PL-1-%1").arg(head);
        EXPECT_EQ(w->partslistid, list) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(w->e_xentry_id->isVisible());
        EXPECT_EQ(w->e_xentry_id->text(), QString::number(head));
        EXPECT_FALSE(w->b_start_EPC->isEnabled());
        EXPECT_TRUE(w->btnECAT->isEnabled());
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.first().toString().endsWith(list)) << opened.first().toString().toStdString();
        QTest::mouseClick(w->btn_xentry_edit, Qt::LeftButton);
        EXPECT_EQ(opened.size(), 2);

        // The clerk put two oil filters on it in the catalogue; they come in too.
        serverSql(QStringLiteral("insert into xentry_parts_list_item values ('%1', 1, '03L115562', 2)").arg(list));
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
        EXPECT_EQ(w->q_mem->RecordCount(), 4);

        // The list is removed on the manufacturer's side.
        QTest::mouseClick(w->b_del_xentry_list, Qt::LeftButton);
        EXPECT_TRUE(w->partslistid.isEmpty());
        EXPECT_FALSE(w->e_xentry_id->isVisible());
        EXPECT_TRUE(w->b_start_EPC->isEnabled());
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    ASSERT_TRUE(reached);
    EXPECT_EQ(rows(QStringLiteral("select art_id, quantity, price, curr_netto, curr_vat from move_temp_item where "
                                  "temp_head_id = %1 and temptype_id = 1 order by item_no")
                       .arg(head)),
              (QStringList{QStringLiteral("1|2|24990|49980|13495"), QStringLiteral("2|1.5|3900|5850|1580"),
                           QStringLiteral("2|2|3900|7800|2106")}));
    EXPECT_EQ(rows(QStringLiteral("select deleted from xentry_parts_list where partslistid = 'PL-1-%1'").arg(head)),
              QStringList{QStringLiteral("y")});
}

TEST_F(SellFormTest, AnotherUsersQuickLoginLeavesTheInvoiceForThatUserAndLogsTheClerkOut)
{
    // This terminal asks for a quick login on vouchers; "KS2468" is kissa's quick code.
    const auto quickLoginOnVouchers = [this] {
        dm->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("quick_login_on_transactions"), 0,
                                  dm->TerminalId(), 0, QStringLiteral("y"), QVariant(), QVariant(), QStringLiteral("F"));
        ASSERT_TRUE(dm->getIniFileData());
        ASSERT_TRUE(dm->IniFileValues().quick_login_on_transactions);
    };
    const auto loginName = [](const QString &name) {
        qiro::LoginRecord record = qiro::CurrentLoginData();
        record.UserName = name;
        qiro::SetLoginData(record);
    };
    const auto typeQuickCode = [](TfrmSecurityLogin *d) {
        d->ebPassword->setFocus();
        QTest::keyClicks(d->ebPassword, QStringLiteral("KS2468"));
    };
    const auto sentDrop = [this] {
        for (const Sent &sent : takeSent())
            if (sent.method == QLatin1String("ClientSupportInterface.drop_session_user"))
                return true;
        return false;
    };
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    quickLoginOnVouchers();
    int head = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        reached = true;
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        // The same user confirms himself: the line is added to a voucher of his own.
        loginName(QStringLiteral("KS"));
        {
            OnModal<TfrmSecurityLogin> quick(typeQuickCode);
            addServiceLine(w, QStringLiteral("1"), QStringLiteral("10000"));
            EXPECT_TRUE(quick.answered());
        }
        head = w->temp_head_id;
        ASSERT_GT(head, 0);
        EXPECT_EQ(dm->PendingDocument().kind, int(Tdata_mod::pdNone));
        // At OK another user logs in: the invoice is left as it stands for later, and
        // the clerk is logged out; nothing is written.
        loginName(QStringLiteral("admin"));
        takeSent();
        {
            OnModal<TfrmSecurityLogin> quick(typeQuickCode);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            EXPECT_TRUE(quick.answered());
        }
        const Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
        EXPECT_EQ(pending.kind, int(Tdata_mod::pdSellInvoice));
        EXPECT_EQ(pending.documentId, head);
        EXPECT_EQ(pending.type, 7);
        EXPECT_TRUE(w->close_silently);
        EXPECT_TRUE(sentDrop());
        w->reject();
    });
    int invoiceId = 0;
    EXPECT_FALSE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false,
                                 0, false, false, QString()));
    ASSERT_TRUE(reached);
    EXPECT_EQ(rows(written(QStringLiteral("cus_id = %1 and filing_prefix like 'SZ-%'").arg(m_fleet))),
              QStringList{"0"});
    EXPECT_EQ(
        rows(QStringLiteral("select h.customer, i.curr_netto from move_temp_head h join move_temp_item i on "
                            "i.temp_head_id = h.temp_id where h.temp_id = %1")
                 .arg(head)),
        QStringList{QStringLiteral("%1|10000").arg(m_fleet)});

    // Another user before the first line: the voucher begun is left, no line editor opens.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    quickLoginOnVouchers();
    reached = false;
    OnModal<Tsell_frm> second([&](Tsell_frm *w) {
        reached = true;
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        takeSent();
        OnModal<TfrmSecurityLogin> quick(typeQuickCode);
        OnModal<Tsell_item_1_frm> editor([](Tsell_item_1_frm *d) { d->reject(); });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(quick.answered());
        QTest::qWait(0);
        EXPECT_FALSE(editor.answered());
        EXPECT_EQ(w->temp_head_id, 0);
        const Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
        EXPECT_EQ(pending.kind, int(Tdata_mod::pdSellInvoice));
        EXPECT_GT(pending.documentId, head);
        EXPECT_EQ(pending.type, 7);
        EXPECT_TRUE(sentDrop());
        EXPECT_EQ(rows(QStringLiteral("select customer from move_temp_head where temp_id = %1")
                           .arg(pending.documentId)),
                  QStringList{QString::number(m_fleet)});
        w->reject();
    });
    EXPECT_FALSE(ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false,
                                 0, false, false, QString()));
    EXPECT_TRUE(reached);
}

TEST_F(SellFormTest, ADeliveryNoteHandedOverIsInvoicedOnceAsDeliveredAndAnotherBuyersIsRefused)
{
    // Delivery note SZL-2026/000031 took two oil filters and a part no article carries to
    // Dunakanyar Flotta Kft.; SZL-2026/000032 went to Kovács Péter. Dunakanyar also has
    // an open order, which a delivery-note invoice does not offer.
    serverSql(
        QStringLiteral(
            "insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
            "shipment_serial, cus_id, shipment_date) values (9861, 'SZL', 2026, 31, %1, trunc(sysdate))")
            .arg(m_fleet));
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity) "
                             "values (9861, 9861, '03L115562', 2)"));
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity) "
                             "values (9862, 9861, 'XX-NINCS-1', 1)"));
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date) values (9862, 'SZL', 2026, 32, 1, trunc(sysdate))"));
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity) "
                             "values (9863, 9862, '03L115562', 1)"));
    serverSql(
        QStringLiteral(
            "insert into buyer_order_head (buyer_order_head_id, cus_id, prefix_id) values (9861, %1, 7)")
            .arg(m_fleet));
    serverSql(
        QStringLiteral(
            "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, cus_id, "
            "site_id, "
            "order_state_id, order_type, buyer_order_head_id) values (9861, 2, 1, 1, %1, 1, 20, 1, 9861)")
            .arg(m_fleet));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const auto waitForLines = [](Tsell_frm *w) {
        QIRO_WAIT_TRUE(w->q_mem->Active() && w->q_mem->RecordCount() > 0, 15000);
    };
    const auto open = [&](int note, int customer, const std::function<void(Tsell_frm *)> &check) {
        bool reached = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            const auto closeLeftOpen = qScopeGuard([&] {
                if (w->isVisible()) {
                    w->close_silently = true;
                    w->reject();
                }
            });
            reached = true;
            check(w);
        });
        TSellFormArgs args;
        args.prefix = QStringLiteral("SZ");
        args.edit = true;
        args.presetShipmentId = note;
        args.presetCustomerId = customer;
        ShowSellForm(args);
        EXPECT_TRUE(reached);
        return args.invoiceId;
    };

    // Another buyer's note: refused, no line taken.
    qsizetype before = dialogs.messages().size();
    open(9862, m_fleet, [&](Tsell_frm *w) {
        QTest::qWait(0); // the delivery note is taken once the window shows
        EXPECT_EQ(w->q_mem->Active() ? w->q_mem->RecordCount() : 0, 0);
        EXPECT_FALSE(w->shipment_invoice);
    });
    EXPECT_TRUE(dialogs.messages().mid(before).contains(QStringLiteral("A szállítólevél másik vevőé!")))
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_item where sh_item_id = 9863")), QStringList{"0"});

    // Dunakanyar's own note: its lines as delivered, the unknown part named, the buyer and
    // the lines locked; written, the invoice lines name the note's lines.
    before = dialogs.messages().size();
    const int invoiceId = open(9861, m_fleet, [&](Tsell_frm *w) {
        waitForLines(w);
        ASSERT_EQ(w->q_mem->RecordCount(), 2) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(rows(QStringLiteral("select temptype_id, nvl(description, ''), quantity, nvl(sh_item_id, 0) from "
                                      "move_temp_item where temp_head_id = %1 order by item_no")
                           .arg(w->temp_head_id)),
                  (QStringList{QStringLiteral("8|Szállítólevél szám: SZL-2026/000031|0|0"),
                               QStringLiteral("1|Olajszűrő|2|9861")}));
        EXPECT_TRUE(w->shipment_invoice);
        EXPECT_FALSE(w->B_new_rec->isEnabled());
        EXPECT_FALSE(w->cb_customer->isEnabled());
        EXPECT_FALSE(w->cdb_currency->isEnabled());
        w->tv_items->SetFocusedRowIndex(1);
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        w->chk_print_after_write->setChecked(false);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    const QStringList said = dialogs.messages().mid(before);
    EXPECT_TRUE(said.contains(QStringLiteral("Hibás sorok: XX-NINCS-1"))) << said.join(u'|').toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("A vevőnek számlázatlan nyitott rendelése van!")));
    ASSERT_GT(invoiceId, 0) << said.join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select quantity, nvl(sh_item_id, 0) from inv_item where inv_id = %1 and "
                                  "temptype_id = 1")
                       .arg(invoiceId)),
              QStringList{QStringLiteral("2|9861")});

    // Handed over again: invoiced already, nothing taken.
    before = dialogs.messages().size();
    open(9861, m_fleet, [&](Tsell_frm *w) {
        QTest::qWait(0); // the delivery note is taken once the window shows
        EXPECT_EQ(w->q_mem->Active() ? w->q_mem->RecordCount() : 0, 0);
    });
    EXPECT_TRUE(dialogs.messages().mid(before).contains(QStringLiteral("A szállítólevél már számlázva van!")))
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_item where sh_item_id is not null")),
              QStringList{"0"});
}

TEST_F(SellFormTest, ABuyerWithOpenOrdersIsToldAndTheOrderImportIsOffered)
{
    // Dunakanyar Flotta Kft. ordered an oil filter at the own site in the parts-order
    // series RE; it is reserved for him.
    serverSql(
        QStringLiteral(
            "insert into buyer_order_head (buyer_order_head_id, cus_id, prefix_id) values (9851, %1, 7)")
            .arg(m_fleet));
    serverSql(
        QStringLiteral(
            "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, cus_id, "
            "site_id, "
            "order_state_id, order_type, buyer_order_head_id) values (9851, 2, 1, 1, %1, 1, 20, 1, 9851)")
            .arg(m_fleet));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const int brand = Tdata_mod::Instance()->CurrentBrandId();
    const QString told = QStringLiteral("A vevőnek számlázatlan nyitott rendelése van!");
    const QString notAvailable = TModuleOpeners::NotAvailableText({QStringLiteral("parts")});
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        ASSERT_TRUE(w->allow_article_items);
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        // Told, a voucher begun, and the buyer orders asked for (their window is the parts area's).
        EXPECT_EQ(dialogs.messages().mid(before), (QStringList{told, notAvailable}))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_GT(w->temp_head_id, 0);

        // Once a voucher holds the order, or it is not reserved, or its series is not the
        // clerk's brand's (or it has none), nothing is said.
        const QList<QStringList> changes{
            {QStringLiteral("update buyer_order_head set prefix_id = 9701 where bhead_id = 9851"),
             QStringLiteral("delete from prefix_brand where prefix_id = 9701"),
             QStringLiteral("insert into prefix_brand values (9701, %1)").arg(brand + 1)},
            {QStringLiteral("update buyer_order_head set prefix_id = null where bhead_id = 9851")},
            {QStringLiteral("update buyer_order_head set prefix_id = 7 where bhead_id = 9851"),
             QStringLiteral("update buyer_order set reserved_quantity = 0 where bord_id = 9851")},
            {QStringLiteral("update buyer_order set reserved_quantity = 1 where bord_id = 9851"),
             QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                            "quantity, buyer_order) values (9852, %1, 1, 5, 2, 1, 9851)")
                 .arg(w->temp_head_id)}};
        for (const QStringList &change : changes) {
            for (const QString &sql : change)
                serverSql(sql);
            const QString sql = change.join(u';');
            before = dialogs.messages().size();
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            EXPECT_FALSE(dialogs.messages().mid(before).contains(told)) << sql.toStdString();
        }
        // Free again, and in the series limited to the clerk's brand: said again on the
        // same buyer.
        serverSql(QStringLiteral("delete from move_temp_item where temp_id = 9852"));
        serverSql(QStringLiteral("update buyer_order_head set prefix_id = 9701 where bhead_id = 9851"));
        serverSql(QStringLiteral("insert into prefix_brand values (9701, %1)").arg(brand));
        before = dialogs.messages().size();
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().mid(before).contains(told)) << dialogs.messages().join(u'|').toStdString();
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false, false,
                    QString());
    EXPECT_TRUE(reached);
}

// "Print Only Value" ticks itself while a line has no quantity or price, and goes again
// once both are typed; a tick the clerk sets stays. What reaches the voucher's lines is
// what the box shows.
TEST_F(SellFormTest, PrintOnlyValueFollowsTheAmountsUntilTheClerkSetsIt)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    const auto line = [&](Tsell_frm *w, bool clerkTicks) {
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            // The line is typed in the editor as its active window. (The window-level wait
            // would take the editor for active while the invoice under it still is: a
            // dialog counts as active with its parent.)
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            choose(d->e_booking_code, QStringLiteral("102 "));
            QTest::mouseClick(d->ne_q, Qt::LeftButton);
            d->ne_q->setFocus();
            qiro::test::pressKey(d->ne_q, Qt::Key_Tab);
            EXPECT_FALSE(d->ne_q->hasFocus());
            // Nothing to print per unit yet.
            EXPECT_TRUE(d->cb_printonlyvalue->isChecked());
            if (clerkTicks) {
                const QPoint box(6, d->cb_printonlyvalue->height() / 2);
                QTest::mouseClick(d->cb_printonlyvalue, Qt::LeftButton, {}, box);
                EXPECT_FALSE(d->cb_printonlyvalue->isChecked());
                QTest::mouseClick(d->cb_printonlyvalue, Qt::LeftButton, {}, box);
                EXPECT_TRUE(d->cb_printonlyvalue->isChecked());
            }
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, QStringLiteral("2"));
            qiro::test::pressKey(d->ne_q, Qt::Key_Tab);
            d->ne_price->setFocus();
            qiro::test::typeText(d->ne_price, QStringLiteral("12500"));
            qiro::test::pressKey(d->ne_price, Qt::Key_Tab);
            EXPECT_EQ(d->cb_printonlyvalue->isChecked(), clerkTicks);
            choose(d->lc_vat_code, QStringLiteral("27"));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
    };
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        line(w, false);
        line(w, true);
        ASSERT_GT(w->temp_head_id, 0);
        EXPECT_EQ(rows(QStringLiteral("select quantity, nvl(lst_hide, '-') from move_temp_item where temp_head_id = "
                                      "%1 order by item_no")
                           .arg(w->temp_head_id)),
                  (QStringList{QStringLiteral("2|-"), QStringLiteral("2|y")}));
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    EXPECT_TRUE(checked);
}

// The saved lines of the line editor: a line confirmed with "save" is stored for every
// clerk; another line picks it from the list and takes its booking title, amounts, VAT
// code and cost cover; the list hides a saved line whose cost cover was deleted, and
// deletes a line at once.
TEST_F(SellFormTest, ASavedLineIsStoredPickedIntoAnotherLineAndDeleted)
{
    // A line saved earlier on a cost cover deleted since.
    serverSql(
        QStringLiteral("insert into costcover (costcover_id, costcover_code, name, deleted) values (16601, "
                       "'MEGSZ', 'Megszűnt', 'y')"));
    serverSql(QStringLiteral(
        "insert into saved_invitems (ownid, book_id, costcover_id, description, quantity, "
        "netto_price, netto_value, tax_id) values (16601, 3, 16601, 'Régi tétel', 1, 10, 10, 1)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    const QString saved = QStringLiteral("select b.booking_code, s.description, s.quantity, s.netto_price, "
                                         "s.netto_value, s.tax_id, s.costcover_id, "
                                         "nvl(s.value_only, '-'), s.memo from saved_invitems s join "
                                         "inv_booking_codes b on b.book_id = s.book_id "
                                         "where s.ownid <> 16601");
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        // The first line is typed and saved.
        OnModal<Tsell_item_1_frm> first([&](Tsell_item_1_frm *d) {
            choose(d->e_booking_code, QStringLiteral("102 "));
            d->e_description->setText(QStringLiteral("Kerékcsere"));
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, QStringLiteral("2"));
            d->ne_price->setFocus();
            qiro::test::typeText(d->ne_price, QStringLiteral("7500"));
            choose(d->lc_vat_code, QStringLiteral("27"));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            d->e_memo->setPlainText(QStringLiteral("Téli gumi"));
            d->chk_save->setChecked(true);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(first.answered());
        EXPECT_EQ(rows(saved), QStringList{QStringLiteral("MUNKA|Kerékcsere|2|7500|15000|1|2|-|Téli gumi")});
        // The second line is the saved one, picked from the list.
        int listed = -1;
        OnModal<Tsell_item_1_frm> second([&](Tsell_item_1_frm *d) {
            OnModal<Tfrm_saved_invitems> list([&](Tfrm_saved_invitems *l) {
                listed = l->RowCount();
                EXPECT_TRUE(l->b_ok->isEnabled());
                QTest::mouseClick(l->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_ldsaved, Qt::LeftButton);
            EXPECT_TRUE(list.answered());
            EXPECT_EQ(d->e_booking_code->currentData().toInt(), 3);
            EXPECT_EQ(d->e_description->text(), QStringLiteral("Kerékcsere"));
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_q), Decimal(2));
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_price), Decimal(7500));
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_netto), Decimal(15000));
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_brutto), Decimal(19050));
            EXPECT_EQ(d->lc_vat_code->currentText(), QStringLiteral("27"));
            EXPECT_EQ(d->dbc_costcover->currentText(), QStringLiteral("Szerviz"));
            EXPECT_EQ(d->e_memo->toPlainText(), QStringLiteral("Téli gumi"));
            EXPECT_FALSE(d->cb_printonlyvalue->isChecked());
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the picked line was refused: "
                              << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(second.answered());
        // Only the live saved line was offered.
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(rows(QStringLiteral(
                           "select arv_id, description, quantity, curr_price, curr_netto, tax_id, "
                           "costcoverid, memo from move_temp_item where temp_head_id = %1 order by item_no")
                           .arg(w->temp_head_id)),
                  QStringList(2, QStringLiteral("3|Kerékcsere|2|7500|15000|1|2|Téli gumi")));
        // A third line deletes the saved one from the list and leaves with nothing chosen.
        bool emptied = false;
        OnModal<Tsell_item_1_frm> third([&](Tsell_item_1_frm *d) {
            OnModal<Tfrm_saved_invitems> list([&](Tfrm_saved_invitems *l) {
                QTest::mouseClick(l->b_del, Qt::LeftButton);
                emptied = l->RowCount() == 0 && !l->b_ok->isEnabled() && !l->b_del->isEnabled();
                QTest::mouseClick(l->b_cancel, Qt::LeftButton);
            });
            const QString before = d->e_description->text();
            QTest::mouseClick(d->b_ldsaved, Qt::LeftButton);
            EXPECT_TRUE(list.answered());
            // Nothing was chosen, so nothing was taken.
            EXPECT_EQ(d->e_description->text(), before);
            d->reject();
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(third.answered());
        EXPECT_TRUE(emptied);
        EXPECT_TRUE(rows(saved).isEmpty());
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A negative line asks for the invoice it refers to ("Eredeti számla") in the Hungarian
// installation; the invoice chosen in the search goes with the line to the voucher. A
// positive line asks for none.
TEST_F(SellFormTest, ANegativeLineGoesToTheVoucherWithTheInvoiceItRefersTo)
{
    const int earlier = writtenInvoice(16602, QStringLiteral("20000"));
    ASSERT_GT(earlier, 0);
    const QString number =
        serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(earlier));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const auto savedSearch = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto restore = qScopeGuard([&] { TNeighbourServices::InvoiceHeaderSearchHook() = savedSearch; });
    int searchedFor = 0;
    TNeighbourServices::InvoiceHeaderSearchHook() = [&](TInvoiceSearchRequest &r) {
        searchedFor = r.partnerId;
        r.chosen = {earlier};
        return true;
    };
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        bool positiveAsked = true, negativeAsked = false, negativeQuantityAsked = false;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            choose(d->e_booking_code, QStringLiteral("102 "));
            // A negative quantity makes the net negative as well as a negative net typed.
            d->ne_q->setFocus();
            d->ne_q->clear();
            qiro::test::typeText(d->ne_q, QStringLiteral("-1"));
            d->ne_qExit();
            d->ne_price->setFocus();
            d->ne_price->clear();
            qiro::test::typeText(d->ne_price, QStringLiteral("5000"));
            d->ne_qExit();
            negativeQuantityAsked =
                Tsell_item_1_frm::EditValue(d->ne_netto) < Decimal() && d->e_ref_inv->Required()->Required();
            // Back to a line of a value alone, typed as its net.
            d->ne_price->clear();
            d->ne_q->setFocus();
            d->ne_q->clear();
            d->ne_qExit();
            d->ne_netto->setFocus();
            d->ne_netto->clear();
            qiro::test::typeText(d->ne_netto, QStringLiteral("5000"));
            positiveAsked = d->e_ref_inv->Required()->Required();
            d->ne_netto->clear();
            qiro::test::typeText(d->ne_netto, QStringLiteral("-5000"));
            negativeAsked = d->e_ref_inv->Required()->Required();
            choose(d->lc_vat_code, QStringLiteral("27"));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            emit d->e_ref_inv->OnButtonClick();
            EXPECT_EQ(d->e_ref_inv->text(), number);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_FALSE(positiveAsked);
        EXPECT_TRUE(negativeAsked);
        EXPECT_TRUE(negativeQuantityAsked);
        EXPECT_EQ(searchedFor, m_fleet);
        EXPECT_EQ(rows(QStringLiteral("select curr_netto, original_inv_id, nvl(not_prev_invoice, '-') from "
                                      "move_temp_item where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("-5000|%1|-").arg(earlier)});
        // Opened again, the line shows the invoice it refers to.
        QString shown;
        OnModal<Tsell_item_1_frm> again([&](Tsell_item_1_frm *d) {
            shown = d->e_ref_inv->text();
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(again.answered());
        EXPECT_EQ(shown, number);
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// The VAT code of a line is checked when it is confirmed: with online invoice reporting on,
// a code without VAT and without a qualification the authority accepts is refused with the
// reporting's reason; a code no longer valid on the invoice's VAT date is refused naming
// the day; a valid code with VAT is written.
TEST_F(SellFormTest, ALineIsRefusedAZeroVatCodeWithoutQualificationAndACodeInvalidOnTheVatDate)
{
    serverSql(
        QStringLiteral("insert into installed_interface (name) values ('nav_online_invoice_interface')"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'nav_online_invoice_active'"));
    serverSql(
        QStringLiteral("insert into taxcode (tax_id, code, tax_value, valid_from) values (16603, 'NULLA', 0, "
                       "'2004-05-01 00:00:00')"));
    serverSql(
        QStringLiteral("insert into taxcode (tax_id, code, tax_value, valid_from, valid_to) values (16604, "
                       "'LEJART', 20, '2004-05-01 00:00:00', '2010-12-31 00:00:00')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        const char *name, *code;
        bool written, reportingRefuses;
        const char *message;
    } cases[] = {
        {"a zero rate without a qualification", "NULLA", false, true, ""},
        {"a code expired before the VAT date", "LEJART", false, false, "nem érvényes"},
        {"a valid code with VAT", "27", true, false, ""},
    };
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            dialogs.clear();
            bool stayed = false;
            int refusedOnline = 0;
            // The reporting's refusal comes in its message window, when the code is chosen
            // and again when the line is confirmed.
            const auto refusal = [&] {
                return std::make_unique<OnModal<Tnav_online_invoice_message_frm>>(
                    [&](Tnav_online_invoice_message_frm *m) {
                        if (m->m_text->toPlainText().contains(QStringLiteral("NULLA")))
                            ++refusedOnline;
                        QTest::mouseClick(m->b_ok, Qt::LeftButton);
                    });
            };
            OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
                choose(d->e_booking_code, QStringLiteral("102 "));
                d->ne_netto->setFocus();
                qiro::test::typeText(d->ne_netto, QStringLiteral("1000"));
                choose(d->dbc_costcover, QStringLiteral("Szerviz"));
                {
                    auto answer = c.reportingRefuses ? refusal() : nullptr;
                    choose(d->lc_vat_code, QString::fromLatin1(c.code));
                }
                {
                    auto answer = c.reportingRefuses ? refusal() : nullptr;
                    QTest::mouseClick(d->bOk, Qt::LeftButton);
                }
                stayed = d->isVisible();
                if (stayed)
                    d->reject();
            });
            SelectType(w, 7);
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            ASSERT_TRUE(editor.answered());
            EXPECT_EQ(stayed, !c.written);
            EXPECT_EQ(refusedOnline, c.reportingRefuses ? 2 : 0);
            if (*c.message) {
                EXPECT_TRUE(dialogs.messages().join(u'|').contains(QString::fromUtf8(c.message)))
                    << dialogs.messages().join(u'|').toStdString();
            }
            EXPECT_EQ(rows(QStringLiteral(
                               "select count(*) from move_temp_item where temp_head_id = %1 and tax_id = "
                               "(select tax_id from taxcode where code = '%2')")
                               .arg(w->temp_head_id)
                               .arg(QString::fromLatin1(c.code)))
                          .value(0)
                          .toInt(),
                      c.written ? 1 : 0);
        }
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A line of an export sale starts on the exemption code of its export type; the booking
// title brings its statistical number, which the line carries to the voucher; the variable
// symbol stands only in the Czech and Slovak installations.
TEST_F(SellFormTest, AnExportSalesLineStartsOnTheExemptionCodeAndTheTitleBringsItsStatisticalNumber)
{
    serverSql(QStringLiteral("update inv_booking_codes set def_ksh = 13 where book_id = 3"));
    // A buyer outside the EU, invoiced outside the EU by default.
    Tsell_frm::BuyerChooser() = [](QWidget *, int, QString &text) {
        text = QStringLiteral("Beograd Motors d.o.o.");
        return 4;
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        ASSERT_EQ(w->export_type->currentData().toInt(), 3);
        int startCode = -1;
        QString ksh;
        bool symbolShown = true;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            startCode = d->lc_vat_code->currentData().toInt();
            symbolShown = !d->e_variable_symbol->isHidden();
            // The title the invoice gives (its prefix's) brings its defaults when the clerk
            // leaves it.
            EXPECT_EQ(d->e_booking_code->currentData().toInt(), 3);
            d->e_booking_code->setFocus();
            qiro::test::pressKey(d->e_booking_code, Qt::Key_Tab);
            ksh = d->ce_ksh->text();
            d->ne_netto->setFocus();
            qiro::test::typeText(d->ne_netto, QStringLiteral("10000"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        // Outside the EU: the export exemption code (5).
        EXPECT_EQ(startCode, 5);
        EXPECT_TRUE(ksh.contains(QStringLiteral("50.20")) && ksh.contains(QStringLiteral("Gépjárműjavítás")))
            << ksh.toStdString();
        EXPECT_FALSE(symbolShown);
        EXPECT_EQ(
            rows(QStringLiteral("select tax_id, curr_vat, ksh_id, costcoverid from move_temp_item where "
                                "temp_head_id = %1")
                     .arg(w->temp_head_id)),
            QStringList{QStringLiteral("5|0|13|2")});
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A discount above the clerk's maximum (10 % for the invoicing clerk of the demo) is
// refused and the line stays open; one within it prices the line.
TEST_F(SellFormTest, ADiscountAboveTheClerksMaximumIsRefusedAndOneWithinItPricesTheLine)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        QStringList refusals;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            choose(d->e_booking_code, QStringLiteral("102 "));
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, QStringLiteral("2"));
            d->ne_price->setFocus();
            qiro::test::typeText(d->ne_price, QStringLiteral("10000"));
            choose(d->lc_vat_code, QStringLiteral("27"));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            EXPECT_TRUE(d->ne_disc->isEnabled());
            d->ne_disc->setFocus();
            qiro::test::typeText(d->ne_disc, QStringLiteral("15"));
            dialogs.clear();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            refusals = dialogs.messages();
            EXPECT_TRUE(d->isVisible());
            d->ne_disc->clear();
            qiro::test::typeText(d->ne_disc, QStringLiteral("5"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(refusals,
                  QStringList{QStringLiteral("A kedvezmény nagyobb, mint a maximális kedvezmény!")});
        EXPECT_EQ(
            rows(QStringLiteral("select discount, curr_netto from move_temp_item where temp_head_id = %1")
                     .arg(w->temp_head_id)),
            QStringList{QStringLiteral("5|19000")});
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A statistical number the clerk typed himself stands against another title's: the
// question decides. Declined, the line keeps his number and its cost cover; taken, the
// title's number and cost cover come, and the line carries them.
TEST_F(SellFormTest, TheClerksOwnStatisticalNumberGivesWayToTheTitlesOnlyWhenHeSaysSo)
{
    serverSql(QStringLiteral("update inv_booking_codes set def_ksh = 12 where book_id = 2"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const struct
    {
        const char *name;
        bool take;
        const char *ksh;
        const char *costCover;
    } cases[] = {{"declined", false, "saját szám", "Szerviz"}, {"taken", true, "4011", "Alkatrész"}};
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            bool asked = false;
            QString ksh, costCover;
            OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
                choose(d->e_booking_code, QStringLiteral("102 "));
                choose(d->dbc_costcover, QStringLiteral("Szerviz"));
                d->ce_ksh->setFocus();
                qiro::test::typeText(d->ce_ksh, QStringLiteral("saját szám"));
                OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
                    asked = true;
                    (c.take ? q->ZButton1 : q->ZButton3)->click();
                });
                choose(d->e_booking_code, QStringLiteral("101001 "));
                ksh = d->ce_ksh->text();
                costCover = d->dbc_costcover->currentText();
                d->ne_netto->setFocus();
                qiro::test::typeText(d->ne_netto, QStringLiteral("1000"));
                choose(d->lc_vat_code, QStringLiteral("27"));
                if (!c.take) {
                    d->reject();
                    return;
                }
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible()) {
                    ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                    d->reject();
                }
            });
            SelectType(w, 7);
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            ASSERT_TRUE(editor.answered());
            EXPECT_TRUE(asked);
            EXPECT_TRUE(ksh.contains(QString::fromUtf8(c.ksh))) << ksh.toStdString();
            EXPECT_EQ(costCover, QString::fromUtf8(c.costCover));
        }
        EXPECT_EQ(rows(QStringLiteral(
                           "select arv_id, ksh_id, costcoverid from move_temp_item where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("2|12|3")});
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// In the Czech installation a line carries its variable symbol to the voucher, and a
// negative line is not asked for the invoice it refers to.
TEST_F(SellFormTest, ACzechLineCarriesItsVariableSymbolAndANegativeOneAsksForNoInvoice)
{
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        bool shown = false, asked = true;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            shown = !d->e_variable_symbol->isHidden();
            choose(d->e_booking_code, QStringLiteral("102 "));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            d->ne_netto->setFocus();
            qiro::test::typeText(d->ne_netto, QStringLiteral("-2000"));
            asked = d->e_ref_inv->Required()->Required();
            choose(d->lc_vat_code, QStringLiteral("27"));
            d->e_variable_symbol->setFocus();
            qiro::test::typeText(d->e_variable_symbol, QStringLiteral("2026001"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(shown);
        EXPECT_FALSE(asked);
        EXPECT_EQ(rows(QStringLiteral(
                           "select curr_netto, variable_symbol from move_temp_item where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("-2000|2026001")});
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A line that lives only in its caller's memory is written nowhere: the caller's item table
// takes it, its row showing the amounts, the VAT code and the cost cover.
TEST_F(SellFormTest, ALineOnlyInTheCallersMemoryGoesToItsItemTableAndNotToTheServer)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZMemTable items;
    items.FieldDefs().Add("TAX_ID", ftInteger);
    items.FieldDefs().Add("DESCRIPTION", ftString, 200);
    items.FieldDefs().Add("curr_netto", ftFloat);
    items.FieldDefs().Add("VALUE", ftFloat);
    items.FieldDefs().Add("CURR_BRUTTO", ftFloat);
    items.FieldDefs().Add("COSTCOVERID", ftInteger);
    items.FieldDefs().Add("COSTCOVER", ftString, 60);
    items.Open();
    items.AppendRecord({0, QString(), 0.0, 0.0, 0.0, 0, QString()});
    const QString before = serverValue(QStringLiteral("select count(*) from move_temp_item"));
    TSellNonArticleItemArgs a;
    a.itemNo = 1;
    a.customerId = m_fleet;
    a.memoryOnly = true;
    a.itemTable = &items;
    OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
        choose(d->e_booking_code, QStringLiteral("102 "));
        choose(d->dbc_costcover, QStringLiteral("Szerviz"));
        d->ne_netto->setFocus();
        qiro::test::typeText(d->ne_netto, QStringLiteral("1000"));
        choose(d->lc_vat_code, QStringLiteral("27"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible()) {
            ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
            d->reject();
        }
    });
    EXPECT_TRUE(EditSellNonArticleItem(nullptr, a));
    ASSERT_TRUE(editor.answered());
    const auto cell = [&items](const char *field) {
        return items.FieldByName(QLatin1String(field))->AsString();
    };
    EXPECT_EQ(QStringList({cell("TAX_ID"), cell("DESCRIPTION"), cell("curr_netto"), cell("VALUE"),
                           cell("CURR_BRUTTO"), cell("COSTCOVERID"), cell("COSTCOVER")}),
              (QStringList{QStringLiteral("1"), QStringLiteral("Munkadíj"), QStringLiteral("1000"),
                           QStringLiteral("1000"), QStringLiteral("1270"), QStringLiteral("2"),
                           QStringLiteral("Szerviz")}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item")), before);
}

// The own order number is chosen in the vehicle search: the line takes the vehicle's order
// number, and the invoice chosen for the former number is no longer referred to.
TEST_F(SellFormTest, TheOwnOrderNumberIsChosenInTheVehicleSearchAndDropsTheReferenceInvoice)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        int found = -1;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            choose(d->e_booking_code, QStringLiteral("102 "));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            choose(d->lc_vat_code, QStringLiteral("27"));
            d->ne_netto->setFocus();
            qiro::test::typeText(d->ne_netto, QStringLiteral("3000"));
            // An invoice the line referred to for the number typed before.
            d->e_ref_inv->setText(QStringLiteral("SZ-2024/000001"));
            d->e_ref_inv->SetCustomValue(1);
            OnModal<TfrmCarSearch> search([&found](TfrmCarSearch *s) {
                s->eOwnOrderNo->setText(QStringLiteral("UJ-2024-0117"));
                s->b_searchClick(true);
                found = s->RowCount();
                if (found != 1) {
                    s->reject();
                    return;
                }
                s->tvSearch->SetFocusedRowIndex(0);
                QTest::mouseClick(s->b_ok, Qt::LeftButton);
                if (s->isVisible())
                    s->reject();
            });
            emit d->e_orderno->OnButtonClick();
            EXPECT_TRUE(search.answered());
            EXPECT_EQ(d->e_orderno->text(), QStringLiteral("UJ-2024-0117"));
            EXPECT_TRUE(d->e_ref_inv->text().isEmpty());
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(found, 1);
        EXPECT_EQ(
            rows(QStringLiteral("select serial_number, nvl(original_inv_id, 0) from move_temp_item where "
                                "temp_head_id = %1")
                     .arg(w->temp_head_id)),
            QStringList{QStringLiteral("UJ-2024-0117|0")});
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A title whose VAT code is not valid yet on the invoice's VAT date gives the line the code
// it replaces.
TEST_F(SellFormTest, ATitlesVatCodeNotValidYetOnTheVatDateGivesTheLineTheCodeItReplaces)
{
    serverSql(
        QStringLiteral("insert into taxcode (tax_id, code, tax_value, valid_from, old_tax_id) values (16605, "
                       "'JOVO', 22, '2099-01-01 00:00:00', 2)"));
    serverSql(QStringLiteral("update inv_booking_codes set def_tax_id = 16605 where book_id = 2"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        QString code;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            EXPECT_EQ(d->lc_vat_code->currentIndex(), 0);
            choose(d->e_booking_code, QStringLiteral("101001 "));
            code = d->lc_vat_code->currentText();
            d->reject();
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(code, QStringLiteral("18"));
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// An invoice number typed for the reference invoice without a choice is looked up in the
// invoice search when the field is left.
TEST_F(SellFormTest, AReferenceInvoiceTypedWithoutAChoiceIsLookedUpWhenTheFieldIsLeft)
{
    const int earlier = writtenInvoice(16606, QStringLiteral("20000"));
    ASSERT_GT(earlier, 0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const auto savedSearch = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto restore = qScopeGuard([&] { TNeighbourServices::InvoiceHeaderSearchHook() = savedSearch; });
    QStringList searched;
    TNeighbourServices::InvoiceHeaderSearchHook() = [&](TInvoiceSearchRequest &r) {
        searched << r.searchText;
        r.chosen = {earlier};
        return true;
    };
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        QVariant chosen;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->e_ref_inv->setFocus();
            qiro::test::typeText(d->e_ref_inv, QStringLiteral("SZ-2026"));
            qiro::test::pressKey(d->e_ref_inv, Qt::Key_Tab);
            chosen = d->e_ref_inv->CustomValue();
            d->reject();
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(searched, QStringList{QStringLiteral("SZ-2026")});
        EXPECT_EQ(chosen.toInt(), earlier);
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// The saved lines' "Listáz" hands its grid to the print and export of lists under the
// window's title.
TEST_F(SellFormTest, TheSavedLinesListHandsItsGridToThePrintAndExport)
{
    serverSql(QStringLiteral(
        "insert into saved_invitems (ownid, book_id, costcover_id, description, quantity, "
        "netto_price, netto_value, tax_id) values (16607, 3, 2, 'Kerékcsere', 2, 7500, 15000, 1)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QList<TGridExportPrintArgs> calls;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&calls](const TGridExportPrintArgs &args) { calls << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    Tfrm_saved_invitems list;
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.FocusedId(), 16607);
    QTest::mouseClick(list.b_list, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().control, list.tv_saveditems);
    EXPECT_EQ(calls.first().title, QStringLiteral("Mentett tételek"));
}

// A line without a quantity is a value: unit and unit price stand closed and its gross may
// be typed, the net following from it; a quantity typed opens unit and price (with the
// price's label) and closes the gross, which then follows from quantity and price. A line
// opened with its quantity keeps its gross open: typed, it gives the net and the unit price.
TEST_F(SellFormTest, TheQuantityOpensUnitAndPriceAndClosesTheGross)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    const auto confirm = [&](Tsell_item_1_frm *d) {
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible()) {
            ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
            d->reject();
        }
    };
    const auto open = [](Tsell_item_1_frm *d) {
        return QList<bool>{d->dbc_unit->isEnabled(), d->ne_price->isEnabled(), d->l_price->isEnabled(),
                           d->ne_brutto->isEnabled()};
    };
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        OnModal<Tsell_item_1_frm> value([&](Tsell_item_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            EXPECT_EQ(open(d), (QList<bool>{false, false, false, true}));
            choose(d->e_booking_code, QStringLiteral("102 "));
            choose(d->lc_vat_code, QStringLiteral("27"));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            // Leaving the empty quantity makes the line print its value only.
            d->ne_q->setFocus();
            qiro::test::pressKey(d->ne_q, Qt::Key_Tab);
            d->ne_brutto->setFocus();
            qiro::test::typeText(d->ne_brutto, QStringLiteral("1270"));
            qiro::test::pressKey(d->ne_brutto, Qt::Key_Tab);
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_netto), Decimal(1000));
            confirm(d);
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(value.answered());
        OnModal<Tsell_item_1_frm> counted([&](Tsell_item_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            choose(d->e_booking_code, QStringLiteral("102 "));
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, QStringLiteral("2"));
            EXPECT_EQ(open(d), (QList<bool>{true, true, true, false}));
            qiro::test::pressKey(d->ne_q, Qt::Key_Tab);
            d->ne_price->setFocus();
            qiro::test::typeText(d->ne_price, QStringLiteral("500"));
            choose(d->lc_vat_code, QStringLiteral("27"));
            choose(d->dbc_costcover, QStringLiteral("Szerviz"));
            qiro::test::pressKey(d->ne_price, Qt::Key_Tab);
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_brutto), Decimal(1270));
            confirm(d);
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(counted.answered());
        // Opened again, the counted line's gross may be typed: the net follows from it and
        // the unit price from the quantity.
        w->tv_items->SetFocusedRowIndex(1);
        OnModal<Tsell_item_1_frm> regrossed([&](Tsell_item_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_q), Decimal(2));
            EXPECT_EQ(open(d), (QList<bool>{true, true, true, true}));
            d->ne_brutto->setFocus();
            d->ne_brutto->selectAll();
            qiro::test::typeText(d->ne_brutto, QStringLiteral("2540"));
            qiro::test::pressKey(d->ne_brutto, Qt::Key_Tab);
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_netto), Decimal(2000));
            EXPECT_EQ(Tsell_item_1_frm::EditValue(d->ne_price), Decimal(1000));
            confirm(d);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(regrossed.answered());
        EXPECT_EQ(
            rows(QStringLiteral("select nvl(quantity, 0), nvl(curr_price, 0), curr_netto, curr_vat, "
                                "nvl(lst_hide, '-') from move_temp_item where temp_head_id = %1 order by "
                                "item_no")
                     .arg(w->temp_head_id)),
            (QStringList{QStringLiteral("0|0|1000|270|y"), QStringLiteral("2|1000|2000|540|-")}));
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// The saved lines offered are those whose booking title and cost cover both live: a line
// without a cost cover, one on a deleted cost cover and one on a deleted title are not.
TEST_F(SellFormTest, OnlySavedLinesOfALiveTitleAndALiveCostCoverAreOffered)
{
    serverSql(QStringLiteral(
        "insert into inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, "
        "in_out_flag, description, deleted) values (16611, 1, 'REGI', '16611', 2, "
        "'Régi jogcím', 'y')"));
    serverSql(
        QStringLiteral("insert into costcover (costcover_id, costcover_code, name, deleted) values (16611, "
                       "'MEGSZ', 'Megszűnt', 'y')"));
    struct Saved
    {
        int id, book;
        const char *costCover, *description;
    };
    for (const Saved &s :
         {Saved{16611, 3, "2", "Kerékcsere"}, Saved{16612, 3, "null", "Költséghely nélkül"},
          Saved{16613, 3, "16611", "Megszűnt költséghelyen"}, Saved{16614, 16611, "2", "Megszűnt jogcímen"}})
        serverSql(
            QStringLiteral("insert into saved_invitems (ownid, book_id, costcover_id, description, quantity, "
                           "netto_price, netto_value, tax_id) values (%1, %2, %3, '%4', 1, 10, 10, 1)")
                .arg(s.id)
                .arg(s.book)
                .arg(QLatin1String(s.costCover), QString::fromUtf8(s.description)));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tfrm_saved_invitems list;
    QStringList shown;
    for (int r = 0; r < list.RowCount(); ++r)
        shown << list.tv_saveditems->CellText(
            r, list.tv_saveditems->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Kerékcsere")});
    EXPECT_EQ(list.FocusedId(), 16611);
}

// The booking titles offered are the outgoing invoice lines' titles of the line's item type
// (item type 2 lists them all, as 0 does), each known by its split code where titles are
// split into main and sub-titles and by its plain code where they are not.
TEST_F(SellFormTest, TheBookingTitlesFollowTheItemTypeAndShowTheCodeTheInstallationKeys)
{
    struct Case
    {
        bool split;
        int itemType;
        QStringList offered, notOffered;
    };
    const QList<Case> cases{
        {true,
         1,
         {QStringLiteral("101 - Alkatrész értékesítés"), QStringLiteral("101001 - Olaj értékesítés")},
         {QStringLiteral("102 - Munkadíj")}},
        {true, 2, {QStringLiteral("101 - Alkatrész értékesítés"), QStringLiteral("102 - Munkadíj")}, {}},
        {false,
         0,
         {QStringLiteral("ALKERT - Alkatrész értékesítés"), QStringLiteral("MUNKA - Munkadíj")},
         {QStringLiteral("102 - Munkadíj")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("split %1, item type %2").arg(c.split).arg(c.itemType).toStdString());
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'jogcim_bontas'")
                      .arg(c.split ? QStringLiteral("'y'") : QStringLiteral("null")));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        TSellNonArticleItemArgs a;
        a.itemNo = 1;
        a.customerId = m_fleet;
        a.memoryOnly = true;
        a.itemType = c.itemType;
        QStringList shown;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            for (int i = 0; i < d->e_booking_code->count(); ++i)
                shown << d->e_booking_code->itemText(i);
            d->reject();
        });
        EXPECT_FALSE(EditSellNonArticleItem(nullptr, a));
        ASSERT_TRUE(editor.answered());
        for (const QString &title : c.offered)
            EXPECT_TRUE(shown.contains(title))
                << title.toStdString() << " in " << shown.join(u'|').toStdString();
        for (const QString &title : c.notOffered)
            EXPECT_FALSE(shown.contains(title)) << title.toStdString();
    }
}

// The title's button, and leaving the title empty, open the booking-title chooser; the title
// chosen there stands on the line with its description, cost cover and VAT code, and goes
// with it to the voucher.
TEST_F(SellFormTest, TheBookingTitleIsChosenInTheChooserAndBringsItsDefaults)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // Leaving the title empty asks for one; leaving it towards Cancel does not.
            d->e_booking_code->setCurrentIndex(0);
            int asked = 0;
            {
                OnModal<TJogcim_frm> cancelled([&](TJogcim_frm *j) {
                    ++asked;
                    j->reject();
                });
                d->e_booking_code->setFocus();
                qiro::test::pressKey(d->e_booking_code, Qt::Key_Tab);
                QIRO_WAIT_TRUE(cancelled.answered(), 5000);
            }
            {
                OnModal<TJogcim_frm> unasked([&](TJogcim_frm *j) {
                    ++asked;
                    j->reject();
                });
                d->e_booking_code->setFocus();
                d->bCancel->setFocus();
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(asked, 1);
            bool found = false;
            OnModal<TJogcim_frm> titles([&](TJogcim_frm *j) {
                for (int row = 0; row < j->tv->RowCount() && !found; ++row)
                    for (int column = 0; column < j->tv->ColumnCount() && !found; ++column)
                        if (j->tv->CellText(row, column) == QStringLiteral("Munkadíj")) {
                            j->tv->SetFocusedRowIndex(row);
                            found = true;
                        }
                QTest::mouseClick(j->b_ok, Qt::LeftButton);
                if (j->isVisible())
                    j->reject();
            });
            d->e_booking_code->setFocus();
            QTest::mouseClick(d->e_booking_codeButton, Qt::LeftButton);
            ASSERT_TRUE(titles.answered());
            EXPECT_TRUE(found);
            EXPECT_EQ(d->e_booking_code->currentText(), QStringLiteral("102 - Munkadíj"));
            EXPECT_EQ(d->e_description->text(), QStringLiteral("Munkadíj"));
            EXPECT_EQ(d->dbc_costcover->currentText(), QStringLiteral("Szerviz"));
            EXPECT_EQ(d->lc_vat_code->currentText(), QStringLiteral("27"));
            // The window's own focus: the cost cover follows the title.
            EXPECT_EQ(d->focusWidget(), d->dbc_costcover);
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->ne_netto->setFocus();
            qiro::test::typeText(d->ne_netto, QStringLiteral("1000"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(rows(QStringLiteral("select arv_id, description, costcoverid, tax_id, curr_netto from "
                                      "move_temp_item where temp_head_id = %1")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("3|Munkadíj|2|1|1000")});
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A line brings its discount's name along; a discount typed on the line is the clerk's
// own, the installation's hand discount, and goes to the voucher under that discount.
TEST_F(SellFormTest, ALinesDiscountIsNamedAndOneTypedIsTheHandDiscount)
{
    serverSql(QStringLiteral("update system_params set num_value = 2 where code = 'hand_discount_id'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("1000"));
        ASSERT_GT(w->temp_head_id, 0);
        TSellNonArticleItemArgs a;
        a.tempHeadId = w->temp_head_id;
        a.itemNo = 2;
        a.customerId = m_fleet;
        a.currencyDecimals = w->currency_decimals;
        a.discountId = 1;
        a.discountPercent = Decimal(5);
        a.bookId = 3;
        a.costCoverId = 2;
        a.taxId = 1;
        a.taxRate = Decimal(27);
        a.quantity = Decimal(2);
        a.price = Decimal(1000);
        a.net = Decimal(1900);
        a.vat = Decimal(513);
        a.description = QStringLiteral("Kerékcsere");
        QString given, typed;
        bool hidden = false;
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            given = d->ce_disc->text();
            hidden = d->ce_disc->isHidden();
            d->ne_disc->setFocus();
            d->ne_disc->selectAll();
            qiro::test::typeText(d->ne_disc, QStringLiteral("8"));
            typed = d->ce_disc->text();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        EXPECT_TRUE(EditSellNonArticleItem(w, a));
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(hidden);
        // Discount 1 is one of the spring sale's.
        EXPECT_EQ(given, QStringLiteral("Tavaszi akció"));
        EXPECT_EQ(typed, QStringLiteral("Kézi engedmény"));
        EXPECT_EQ(rows(QStringLiteral("select discount_id, discount, curr_netto from move_temp_item where "
                                      "temp_head_id = %1 and item_no = 2")
                           .arg(w->temp_head_id)),
                  QStringList{QStringLiteral("2|8|1840")});
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// Where projects are kept, a line takes the project picked for it, and Delete in the field
// takes it off again.
TEST_F(SellFormTest, WhereProjectsAreKeptALineTakesItsProjectAndDeleteTakesItOff)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const TSlotOverride<TNeighbourServices::SelectProjectFn> picker(
        TNeighbourServices::SelectProjectSlot(), [](QWidget *, int, QString &guid, QString &name) {
            guid = QStringLiteral("PRJ-16608");
            name = QStringLiteral("Flotta 2026");
            return true;
        });
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        const struct
        {
            const char *name;
            bool deleted;
            const char *stored;
        } cases[] = {{"taken off", true, "-"}, {"kept", false, "PRJ-16608"}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            QString shown;
            bool offered = false;
            OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
                ASSERT_TRUE(qiro::test::showAndActivate(d));
                offered = !d->b_prjsel->isHidden();
                choose(d->e_booking_code, QStringLiteral("102 "));
                choose(d->dbc_costcover, QStringLiteral("Szerviz"));
                choose(d->lc_vat_code, QStringLiteral("27"));
                d->ne_netto->setFocus();
                qiro::test::typeText(d->ne_netto, QStringLiteral("1000"));
                QTest::mouseClick(d->b_prjsel, Qt::LeftButton);
                shown = d->e_project->text();
                if (c.deleted) {
                    d->e_project->setFocus();
                    qiro::test::pressKey(d->e_project, Qt::Key_Delete);
                }
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible()) {
                    ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                    d->reject();
                }
            });
            SelectType(w, 7);
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            ASSERT_TRUE(editor.answered());
            EXPECT_TRUE(offered);
            EXPECT_EQ(shown, QStringLiteral("Flotta 2026"));
            EXPECT_EQ(rows(QStringLiteral(
                               "select nvl(projectguid, '-') from move_temp_item where temp_head_id = %1 "
                               "and temp_id = (select max(temp_id) from move_temp_item where "
                               "temp_head_id = %1)")
                               .arg(w->temp_head_id)),
                      QStringList{QString::fromLatin1(c.stored)});
        }
        checked = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

// A new service line starts on the project of the line the clerk moved onto last that
// named one; a line without a project leaves it as it was, and the line written keeps it.
// The draft opens on its last line.
TEST_F(SellFormTest, ANewServiceLineStartsOnTheProjectOfTheLineMovedOnto)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, pexport) values "
        "(985, 2, (select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, 1, '1')"));
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
        "quantity, curr_price, curr_netto, tax_id, tax_rate, projectguid) values "
        "(985, 985, 7, 1, 'Flotta átvizsgálás', 1, 9000, 9000, 1, 27, 'PRJ-FLOTTA-2024'), "
        "(986, 985, 7, 2, 'Futómű beállítás', 1, 18000, 18000, 1, 27, NULL)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString fleet = QStringLiteral("Flotta karbantartás 2024");
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        ASSERT_EQ(w->q_mem->RecordCount(), 2);
        const int description = w->tv_items->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index();
        const auto moveOnto = [&](const QString &line) {
            for (int r = 0; r < w->tv_items->model()->rowCount(); ++r) {
                const QModelIndex cell = w->tv_items->model()->index(r, description);
                if (cell.data().toString() == line)
                    QTest::mouseClick(w->tv_items->viewport(), Qt::LeftButton, {},
                                      w->tv_items->visualRect(cell).center());
            }
            EXPECT_EQ(w->itemValue(QStringLiteral("DESCRIPTION")).toString(), line);
        };
        const struct
        {
            const char *step;
            const char *line;
            QString shown;
        } cases[] = {
            {"on the line without a project, where the draft opens", "Futómű beállítás", QString()},
            {"onto the project's line", "Flotta átvizsgálás", fleet},
            {"back onto the line without one", "Futómű beállítás", fleet},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.step);
            moveOnto(QString::fromUtf8(c.line));
            QString shown;
            bool offered = false;
            OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
                offered = d->e_project->isVisibleTo(d);
                shown = d->e_project->text();
                d->reject();
            });
            SelectType(w, 7);
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            ASSERT_TRUE(editor.answered());
            EXPECT_TRUE(offered);
            EXPECT_EQ(shown, c.shown);
        }
        addServiceLine(w, QStringLiteral("1"), QStringLiteral("1000"));
        reached = true;
        w->close_silently = true;
        w->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 985, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    ASSERT_TRUE(reached) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select nvl(projectguid, '-') from move_temp_item where temp_head_id = 985 "
                                  "and temp_id not in (985, 986) and deleted is null")),
              QStringList{QStringLiteral("PRJ-FLOTTA-2024")});
}

// The project of each line goes with it onto the invoice written, shows on the issued
// invoice's lines and comes back on the copy a modification of the invoice works on.
TEST_F(SellFormTest, ALinesProjectReachesTheWrittenInvoiceAndItsModificationCopy)
{
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, pexport) values "
        "(987, 2, (select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, 1, '1')"));
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
        "quantity, curr_price, curr_netto, tax_id, tax_rate, projectguid) values "
        "(987, 987, 7, 1, 'Flotta átvizsgálás', 1, 9000, 9000, 1, 27, 'PRJ-FLOTTA-2024'), "
        "(988, 987, 7, 2, 'Futómű beállítás', 1, 18000, 18000, 1, 27, NULL)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        ASSERT_EQ(w->q_mem->RecordCount(), 2);
        w->chk_print_after_write->setChecked(false);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    int invoiceId = 0;
    ASSERT_TRUE(ShowSellInvoice(nullptr, 987, invoiceId, QStringLiteral("SZ"), true, true, false, false, false,
                                false, 0, false, false, QString()))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(invoiceId, 0);
    const QStringList expected{QStringLiteral("Flotta átvizsgálás|PRJ-FLOTTA-2024"),
                               QStringLiteral("Futómű beállítás|-")};
    EXPECT_EQ(rows(QStringLiteral("select art_name, nvl(projectguid, '-') from inv_item where inv_id = %1 "
                                  "order by item_no")
                       .arg(invoiceId)),
              expected);

    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QJsonObject issued = admin.call(QStringLiteral("invoice_document.sell_read_q_inv_item"),
                                          QJsonArray{QJsonObject{{QStringLiteral("headid"), invoiceId}}});
    // The rows as the window's item grid reads them: columns by name.
    const QJsonObject table = issued.value(QStringLiteral("result")).toObject();
    int description = -1, project = -1;
    const QJsonArray cols = table.value(QStringLiteral("cols")).toArray();
    for (int c = 0; c < cols.size(); ++c) {
        const QString name = cols.at(c).toObject().value(QStringLiteral("name")).toString().toLower();
        if (name == QLatin1String("description"))
            description = c;
        else if (name == QLatin1String("projectguid"))
            project = c;
    }
    ASSERT_GE(description, 0) << QJsonDocument(issued).toJson().toStdString();
    ASSERT_GE(project, 0);
    QStringList shown;
    for (const QJsonValue &row : table.value(QStringLiteral("rows")).toArray()) {
        const QString guid = row.toArray().at(project).toString();
        shown << row.toArray().at(description).toString() + u'|' + (guid.isEmpty() ? QStringLiteral("-") : guid);
    }
    EXPECT_EQ(shown, expected);

    const QJsonObject copy = admin.procedure(
        QStringLiteral("READ_INVOICE_TO_TMP"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), invoiceId)});
    const QString temp = QString::number(copy.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInteger());
    ASSERT_NE(temp, QStringLiteral("0")) << QJsonDocument(copy).toJson().toStdString();
    EXPECT_EQ(rows(QStringLiteral("select description, nvl(projectguid, '-') from move_temp_item where "
                                  "temp_head_id = %1 order by item_no")
                       .arg(temp)),
              expected);
}

// Modify on an invoice that was cancelled: the button stays off, and pressed anyway the
// server gives no copy to change; a rewrite of it sent straight is refused. The buyer is
// never billed a second time.
TEST_F(SellFormTest, ACancelledInvoiceIsNeverWrittenAgainByModify)
{
    const int id = writtenInvoice(621, QStringLiteral("7000"));
    ASSERT_GT(id, 0);
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply = admin.call(
            QStringLiteral("invoice_document.storno_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pinv"), id},
                                   {QStringLiteral("pmemo"), QStringLiteral("Téves vevő")}}});
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    }
    ASSERT_EQ(rows(QStringLiteral("select count(*) from invoice where inv_std_id = %1").arg(id)),
              QStringList{QStringLiteral("1")});
    const QStringList before = rows(QStringLiteral("select count(*) from invoice where proforma is null"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_number_from, number);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.b_wiew->isEnabled());
    EXPECT_FALSE(w.b_mod->isEnabled());
    // Pressed anyway: the server refuses the copy and the form says the invoice cannot be changed.
    w.b_mod->setEnabled(true);
    bool opened = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *f) {
        opened = true;
        f->close_silently = true;
        f->reject();
    });
    QTest::mouseClick(w.b_mod, Qt::LeftButton);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("A számla nem módosítható")))
        << dialogs.messages().join(u'|').toStdString();
    // A rewrite sent to the server directly is refused as well.
    serverSql(
        QStringLiteral(
            "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
            "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, invoice_id) values "
            "(622, 1, (select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', "
            "trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, "
            "1, 2, 1, '1', %1)")
            .arg(id));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, curr_netto, tax_id) values (622, 622, 7, 1, 'Futómű beállítás', 1, 7000, 1)"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QJsonObject reply = admin.call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), 622}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("sztornózott")))
        << qiro::test::errorMessage(reply).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from invoice where proforma is null")), before);
}

// An installation that wants a brand chosen: New in the invoice list, whose window
// covers the main window's brand box, offers the brand chooser where the message
// appears; the chosen brand becomes the session's and the new invoice goes on.
TEST_F(SellFormTest, NewWithoutABrandOffersTheBrandChooserWhereTheMessageAppears)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("main_brand_required")));
    dm->SetCurrentBrand(0, QString());
    QWidget *chooserOwner = nullptr;
    TMainForm::BrandChooser() = [&](QWidget *owner, int) {
        chooserOwner = owner;
        return 1;
    };
    TBillheader_search_frm w;
    w.show();
    // No: nothing opens and the session keeps no brand.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    ASSERT_FALSE(dialogs.records().isEmpty());
    EXPECT_EQ(dialogs.records().last().DlgType, mtConfirmation);
    EXPECT_TRUE(dialogs.records().last().Message.startsWith(QStringLiteral("A főmenüben válasszon márkát!")));
    EXPECT_EQ(chooserOwner, nullptr);
    EXPECT_EQ(dm->CurrentBrandId(), 0);
    // Yes: the chooser opens over the list, and the invoice's prefix is asked next.
    bool prefixAsked = false;
    OnModal<QDialog> prefix([&](QDialog *d) {
        prefixAsked = true;
        d->reject();
    });
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    EXPECT_EQ(chooserOwner, &w);
    EXPECT_EQ(dm->CurrentBrandId(), 1);
    EXPECT_TRUE(prefixAsked);
    TMainForm::BrandChooser() = nullptr;
}

// The line editor's amounts take no letters: typed ones are refused where they are typed
// and said so; a value that still cannot be read is refused naming its field.
TEST_F(SellFormTest, AnAmountOfTheLineTakesNoLettersAndARefusalNamesTheField)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            // The line is typed in the editor as its active window. (The window-level wait
            // would take the editor for active while the invoice under it still is: a
            // dialog counts as active with its parent.)
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->ne_q->setFocus();
            const qsizetype before = dialogs.messages().size();
            qiro::test::typeText(d->ne_q, QStringLiteral("abc12x"));
            EXPECT_EQ(d->ne_q->text(), QStringLiteral("12"));
            // Each refused letter is told, not only hinted at.
            EXPECT_EQ(dialogs.messages().mid(before), QStringList(4, QStringLiteral("Ide csak szám írható.")));
            // A text put there otherwise (pasted before the check, read from a line) is
            // refused on OK with the field's name, and the field gets the focus.
            d->ne_q->setText(QStringLiteral("1x"));
            d->ne_price->setFocus();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Mennyiség: érvénytelen szám!"));
            EXPECT_TRUE(d->ne_q->hasFocus());
            checked = true;
            QTest::mouseClick(d->bCancel, Qt::LeftButton);
        });
        SelectType(w, 7);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    EXPECT_TRUE(checked);
}

// On a 1366×768 screen the invoice window fits with every button in reach, before and
// after a line is added.
TEST_F(SellFormTest, TheInvoiceWindowFitsASmallScreenWithItsButtonsInReach)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    bool checked = false;
    // Room on such a screen once a title bar, borders and a panel are taken.
    const QSize room(1366 - 16, 768 - 80);
    const auto fits = [&](Tsell_frm *w, const char *when) {
        SCOPED_TRACE(when);
        const QSize least = w->layout()->minimumSize();
        EXPECT_LE(least.width(), room.width());
        EXPECT_LE(least.height(), room.height());
        w->resize(room);
        QApplication::processEvents();
        for (QPushButton *b : {w->b_Ok, w->b_close, w->B_new_rec, w->b_print}) {
            const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(at)) << b->objectName().toStdString();
        }
    };
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        fits(w, "new invoice");
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        addServiceLine(w, QStringLiteral("2"), QStringLiteral("12500"));
        fits(w, "with a line");
        checked = true;
        leaveDroppingDraft(w);
        ensureClosed(w);
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    EXPECT_TRUE(checked);
}

namespace {

// The sales invoice on the demo as scripts/run makes it.
class SellFormDemoTest : public SellFormTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override { return qiro::test::DemoAsRunMakesIt(); }
    void SetUp() override
    {
        SellFormTest::SetUp();
        // The buyer the chooser answers with, read as the demo's administrator.
        m_fleet = serverValue(QStringLiteral("select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta "
                                             "Kft.'"))
                      .toInt();
    }
};

} // namespace

// Kiss Anna, the demo's sales clerk, writes an invoice of the sales window's first prefix at
// her site: the server takes her lines as the window computed them.
TEST_F(SellFormDemoTest, TheSalesClerkWritesHerInvoiceAtHerSite)
{
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    int invoiceId = 0;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        startServiceInvoice(w, QStringLiteral("12500"));
        addServiceLine(w, QStringLiteral("3"), QStringLiteral("4990"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    const bool written = ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true,
                                         false, 0, false, false, QString());
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(invoiceId, 0);
    EXPECT_EQ(rows(QStringLiteral("select usr_id, site_id, curr_netto, substr(filing_prefix, 1, 3) from invoice where "
                                  "inv_id = %1")
                       .arg(invoiceId)),
              QStringList{QStringLiteral("2|1|27470|SZ-")});
    EXPECT_EQ(rows(QStringLiteral("select quantity, curr_price, curr_netto from inv_item where inv_id = %1 order by "
                                  "item_no")
                       .arg(invoiceId)),
              (QStringList{QStringLiteral("1|12500|12500"), QStringLiteral("3|4990|14970")}));
}

// An authority correction of an issued invoice: its pay type and three dates may be changed
// for the printout alone, the rest stays as issued; the printout gets what the form shows.
// A plain view changes nothing and prints the stored invoice.
TEST_F(SellFormTest, AnAuthorityCorrectionPrintsThePayTypeAndDatesTheFormShows)
{
    const int invoiceId = rows(QStringLiteral("select min(i.inv_id) from invoice i join paytype p on p.paytype_id = "
                                              "i.paytype_id where p.ptype_type = 2 and i.create_date is not null and "
                                              "i.deadline_date is not null and i.proforma is null"))
                              .value(0)
                              .toInt();
    ASSERT_GT(invoiceId, 0);
    login(QStringLiteral("admin"), server.adminPassword());
    const auto savedCorrected = TInvoicingServices::CorrectedInvoicePrinterSlot();
    QList<QVariant> corrections;
    TInvoicingServices::CorrectedInvoicePrinterSlot() = [&](QWidget *, int id, bool, const QVariant &doc) {
        printed << id;
        corrections << doc;
        return true;
    };
    for (const bool correction : {false, true}) {
        printed.clear();
        corrections.clear();
        bool shown = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shown = true;
            EXPECT_EQ(w->cdb_paytype->isEnabled(), correction);
            EXPECT_EQ(w->de_create_d->isEnabled(), correction);
            EXPECT_EQ(w->de_perform_d->isEnabled(), correction);
            EXPECT_EQ(w->de_deadline_d->isEnabled(), correction);
            EXPECT_FALSE(w->cdb_currency->isEnabled());
            EXPECT_FALSE(w->e_memo2->isEnabled());
            EXPECT_FALSE(w->b_Ok->isEnabled());
            const QDate created = qiro::invoicing::OptionalDate(w->de_create_d);
            if (correction) {
                // A later deadline for the printout.
                qiro::invoicing::SetOptionalDate(w->de_deadline_d, created.addDays(20));
                w->de_deadline_dExit();
                const QVariant transfer = w->cdb_paytype->currentData();
                QTest::mouseClick(w->b_print, Qt::LeftButton);
                // Cash is due on the creation date and its deadline is locked.
                choose(w->cdb_paytype, QStringLiteral("Készpénz"));
                emit w->cdb_paytype->activated(w->cdb_paytype->currentIndex());
                EXPECT_EQ(qiro::invoicing::OptionalDate(w->de_deadline_d), created);
                EXPECT_FALSE(w->de_deadline_d->isEnabled());
                const QVariant cash = w->cdb_paytype->currentData();
                QTest::mouseClick(w->b_print, Qt::LeftButton);
                ASSERT_EQ(corrections.size(), 2);
                EXPECT_EQ(JsonReadVar(corrections[0], QStringLiteral("deadline_d")).toDate(), created.addDays(20));
                EXPECT_EQ(JsonReadVar(corrections[0], QStringLiteral("paytypeid")).toInt(), transfer.toInt());
                EXPECT_EQ(JsonReadVar(corrections[0], QStringLiteral("cre_date_d")).toDate(), created);
                EXPECT_FALSE(JsonReadVar(corrections[0], QStringLiteral("deadline")).toString().isEmpty());
                EXPECT_EQ(JsonReadVar(corrections[1], QStringLiteral("deadline_d")).toDate(), created);
                EXPECT_EQ(JsonReadVar(corrections[1], QStringLiteral("paytypeid")).toInt(), cash.toInt());
            } else {
                QTest::mouseClick(w->b_print, Qt::LeftButton);
            }
            QTest::mouseClick(w->b_close, Qt::LeftButton);
            ensureClosed(w);
        });
        TSellFormArgs args;
        args.invoiceId = invoiceId;
        args.modal = true;
        args.printParam = true;
        args.ownInstance = true;
        args.printCorrection = correction;
        ShowSellForm(args);
        ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
        const QList<int> expected = correction ? QList<int>{invoiceId, invoiceId} : QList<int>{invoiceId};
        EXPECT_EQ(printed, expected);
        EXPECT_EQ(corrections.isEmpty(), !correction);
    }
    // Nothing of the correction reached the stored invoice.
    EXPECT_EQ(rows(QStringLiteral("select p.ptype_type from invoice i join paytype p on p.paytype_id = i.paytype_id "
                                  "where i.inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("2")});
    TInvoicingServices::CorrectedInvoicePrinterSlot() = savedCorrected;
}

// Modify's right-click offers the authority correction where the installation corrects
// printouts; it opens the invoice for the printout only for a user who holds the right.
TEST_F(SellFormTest, ModifysRightClickOpensTheAuthorityCorrectionForAUserWithItsRight)
{
    const int id = writtenInvoice(602, QStringLiteral("12000"));
    ASSERT_GT(id, 0);
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    const struct
    {
        const char *user;
        bool flag, menuShown, opened;
    } cases[] = {
        {"admin", false, false, false},
        {"admin", true, true, true},
        // kissa edits invoices but does not correct their printouts.
        {"kissa", true, true, false},
    };
    for (const auto &c : cases) {
        const qiro::test::FlagSetting flag(server.port(), QStringLiteral("invoice_correction_for_print"), c.flag);
        if (QLatin1String(c.user) == QLatin1String("admin"))
            login(QStringLiteral("admin"), server.adminPassword());
        else
            login(QString::fromLatin1(c.user), QStringLiteral("secret"));
        Tdata_mod *dm = Tdata_mod::Instance();
        dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
        TBillheader_search_frm w;
        w.show();
        qiro::test::typeText(w.e_number_from, number);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_EQ(w.q_inv->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        w.q_invAfterScroll();
        ASSERT_TRUE(w.b_mod->isEnabled()) << c.user;
        bool opened = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            opened = true;
            EXPECT_EQ(f->invoice_id, id);
            EXPECT_TRUE(f->cdb_paytype->isEnabled());
            EXPECT_TRUE(f->de_deadline_d->isEnabled());
            EXPECT_FALSE(f->b_Ok->isEnabled());
            QTest::mouseClick(f->b_close, Qt::LeftButton);
            ensureClosed(f);
        });
        const QPoint at = w.b_mod->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, w.b_mod->mapToGlobal(at));
        QApplication::sendEvent(w.b_mod, &click);
        QMenu *menu = w.findChild<QMenu *>(QStringLiteral("modmenu"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->isVisible(), c.menuShown) << c.user << " " << c.flag;
        const int before = dialogs.messages().size();
        if (menu->isVisible())
            qiro::test::clickMenuItem(menu, w.findChild<QAction *>(QStringLiteral("mi_print_correction")));
        EXPECT_EQ(opened, c.opened) << c.user << " " << c.flag;
        // Without the right the user is told so.
        EXPECT_EQ(dialogs.messages().size() > before, c.menuShown && !c.opened)
            << c.user << ": " << dialogs.messages().join(u'|').toStdString();
        menu->hide();
    }
}

// Copy takes every chosen row in turn: a kind that is never copied is named, a kind the
// user may not write is refused with the no-right message, the rest open on their copy;
// Modify too asks the right of the row's kind.
TEST_F(SellFormTest, CopyTakesEveryChosenRowItsKindAndTheUsersRightsAllow)
{
    const int normal = writtenInvoice(6901, QStringLiteral("1000"));
    const int seven = writtenInvoice(6902, QStringLiteral("2000"));
    const int eleven = writtenInvoice(6903, QStringLiteral("3000"));
    ASSERT_GT(normal, 0);
    ASSERT_GT(seven, 0);
    ASSERT_GT(eleven, 0);
    serverSql(QStringLiteral("update invoice set inv_type_id = 7 where inv_id = %1").arg(seven));
    serverSql(QStringLiteral("update invoice set inv_type_id = 11 where inv_id = %1").arg(eleven));
    // kissa writes invoices of the kinds 1 and 7 only.
    serverSql(QStringLiteral("delete from zsm_record_right where user_id = 2 and table_id = 'INV_TYPE'"));
    serverSql(QStringLiteral("insert into zsm_record_right values (2, 'INV_TYPE', 1, 'y'), (2, 'INV_TYPE', 7, 'y')"));
    const QString normalName = rows(QStringLiteral("select description from inv_type where inv_type_id = 1")).value(0);
    ASSERT_FALSE(normalName.isEmpty());
    const auto number = [this](int id) {
        return rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_number_from, number(normal));
    w.e_number_to->setText(number(eleven));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 3) << dialogs.messages().join(u'|').toStdString();
    const auto rowOf = [&w](int id) {
        for (int r = 0; r < w.tv->RowCount(); ++r)
            if (w.q_inv->ValueAt(w.tv->RowPosition(r), w.q_inv->FindField(QStringLiteral("INV_ID"))).toInt() == id)
                return r;
        return -1;
    };

    // Modify of the kind kissa may not write opens nothing and says why.
    w.tv->SetFocusedRowIndex(rowOf(eleven));
    w.q_invAfterScroll();
    ASSERT_TRUE(w.b_mod->isEnabled());
    bool modified = false;
    {
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            modified = true;
            f->close_silently = true;
            f->reject();
        }, 2000);
        int before = dialogs.messages().size();
        QTest::mouseClick(w.b_mod, Qt::LeftButton);
        EXPECT_FALSE(modified);
        EXPECT_EQ(dialogs.messages().size(), before + 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().value(before).contains(QStringLiteral("jogosults")))
            << dialogs.messages().join(u'|').toStdString();
    }

    // Copy with all three chosen, the kind 7 row current.
    w.tv->SetFocusedRowIndex(rowOf(seven));
    w.q_invAfterScroll();
    ASSERT_TRUE(w.b_copy->isEnabled());
    w.tv->SelectAll();
    ASSERT_EQ(w.tv->SelectedRows().size(), 3);
    int opened = 0;
    Decimal copiedGross;
    OnModal<Tsell_frm> form([&](Tsell_frm *f) {
        ++opened;
        copiedGross = f->totals.gross;
        leaveDroppingDraft(f);
        ensureClosed(f);
    });
    const int before = dialogs.messages().size();
    QTest::mouseClick(w.b_copy, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(copiedGross, Decimal(2540));
    const QStringList told = dialogs.messages().mid(before);
    EXPECT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_TRUE(told.join(u'|').contains(QStringLiteral("\"%1\"").arg(normalName))) << told.join(u'|').toStdString();
    EXPECT_TRUE(told.join(u'|').contains(QStringLiteral("jogosults"))) << told.join(u'|').toStdString();

    // A received invoice whose stock moves are booked by their movement type is not
    // changed here: the message, and no window.
    serverSql(QStringLiteral("insert into zsm_record_right values (2, 'INV_TYPE', 3, 'y')"));
    serverSql(QStringLiteral("update invoice set inv_type_id = 3 where inv_id = %1").arg(eleven));
    serverSql(QStringLiteral("update inv_item set storemove_id = (select min(storemove_id) from storemove) where "
                             "inv_id = %1").arg(eleven));
    serverSql(QStringLiteral("update movetype set inv_1_booking_code = 9 where movetype_id = (select movetype_id from "
                             "storemove where storemove_id = (select min(storemove_id) from storemove))"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_GE(rowOf(eleven), 0) << dialogs.messages().join(u'|').toStdString();
    w.tv->SetFocusedRowIndex(rowOf(eleven));
    w.q_invAfterScroll();
    ASSERT_TRUE(w.b_mod->isEnabled());
    const int beforeBooked = dialogs.messages().size();
    QTest::mouseClick(w.b_mod, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().mid(beforeBooked),
              QStringList{QStringLiteral("A számla tételeinek mozgásnemeihez könyvelési kód tartozik, a számla nem "
                                         "módosítható!")});
}

// An invoice written from a repair order names the order; any other shows no such line.
TEST_F(SellFormTest, AnIssuedInvoiceNamesTheRepairOrderItWasWrittenFrom)
{
    const QStringList order = rows(QStringLiteral("select wkf_id, prefix_str(wkf_prefix, wkf_year, wkf_serial) from "
                                                  "workform where wkf_id = (select min(wkf_id) from workform where "
                                                  "wkf_serial is not null)"))
                                  .value(0)
                                  .split(u'|');
    ASSERT_EQ(order.size(), 2);
    ASSERT_FALSE(order[1].isEmpty());
    const struct
    {
        int tempId;
        bool fromRepairOrder;
    } cases[] = {{603, true}, {604, false}};
    login(QStringLiteral("admin"), server.adminPassword());
    for (const auto &c : cases) {
        const int id = writtenInvoice(c.tempId, QStringLiteral("15000"));
        ASSERT_GT(id, 0);
        if (c.fromRepairOrder)
            serverSql(QStringLiteral("update invoice set wkf_id = %1 where inv_id = %2").arg(order[0]).arg(id));
        bool shown = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            shown = true;
            EXPECT_EQ(f->l_wkf_serial->isVisible(), c.fromRepairOrder);
            EXPECT_EQ(f->ZLabel14->isVisible(), c.fromRepairOrder);
            EXPECT_EQ(f->l_wkf_serial->text(), c.fromRepairOrder ? order[1] : QString());
            QTest::mouseClick(f->b_close, Qt::LeftButton);
            ensureClosed(f);
        });
        TSellFormArgs args;
        args.invoiceId = id;
        args.modal = true;
        args.ownInstance = true;
        ShowSellForm(args);
        EXPECT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
    }
}

// Leaving an invoice not yet written asks the draft question of every voucher window:
// the centre button keeps the temporary voucher for later.
TEST_F(SellFormTest, LeavingAnUnwrittenInvoiceKeepsItsDraftOnTheCentreButton)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int invoiceId = 0;
    int draft = 0;
    bool asked = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        startServiceInvoice(w, QStringLiteral("1000"));
        ASSERT_GT(w->temp_head_id, 0);
        draft = w->temp_head_id;
        OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
            asked = true;
            QTest::mouseClick(q->ZButton2, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible()) {
            w->close_silently = true;
            w->reject();
        }
    });
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    EXPECT_TRUE(asked) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(draft, 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(draft)),
              QStringList{QStringLiteral("1")});
}

// A write refused with four arguments in braces shows them in the refusal's own text,
// then the server's words.
TEST_F(SellFormTest, AWriteRefusalWithFourArgumentsShowsThemInItsText)
{
    const int before = dialogs.messages().size();
    ShowSellWriteError(QStringLiteral("ORA-20999: {Olajszűrő}{2}{db}{Raktár 1}\nORA-06512: at line 1"));
    const QStringList told = dialogs.messages().mid(before);
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_EQ(told.first(), QStringLiteral("Olajszűrő 2 db Raktár 1"));
    EXPECT_TRUE(told.last().contains(QStringLiteral("ORA-20999"))) << told.last().toStdString();
}

// The credit note's head fields the write needs are marked required; OK with one of them
// empty names it and takes the user there, and writes nothing.
TEST_F(SellFormTest, ACreditNotesEmptyRequiredHeadFieldIsNamedAndNothingIsWritten)
{
    const int id = writtenInvoice(6911, QStringLiteral("5000"));
    ASSERT_GT(id, 0);
    const QString number = rows(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)).value(0);
    login(QStringLiteral("admin"), server.adminPassword());
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    bool checked = false;
    OnModal<Tsell_storno_frm> form([&](Tsell_storno_frm *f) {
        checked = true;
        for (QWidget *w : std::initializer_list<QWidget *>{f->de_create_d, f->de_perform_d, f->de_deadline_d,
                                                           f->cdb_paytype, f->cdb_currency, f->export_type}) {
            const TZCustomRequiredField *mark = GetRequiredField(w);
            EXPECT_TRUE(mark && mark->Required()) << w->objectName().toStdString();
        }
        takeOldInvoiceItems(f);
        ASSERT_TRUE(f->b_Ok->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        qiro::invoicing::SetOptionalDate(f->de_deadline_d, QDate());
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(f->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(dialogs.messages().mid(before),
                  QStringList{QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nFizetési határidő")});
        EXPECT_EQ(f->focusWidget(), f->de_deadline_d);
        f->close_silently = true;
        f->reject();
    });
    int credit = 0;
    ShowSellStornoForm(nullptr, 0, m_fleet, credit, number, true, 1);
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(credit, 0);
    EXPECT_EQ(rows(written(QStringLiteral("inv_std_id = %1").arg(id))), QStringList{QStringLiteral("0")});
}

// On a site that uses cash-basis VAT the invoice's cash-basis box shows, ticked; only a
// user with the right to it may change it.
TEST_F(SellFormTest, TheCashBasisBoxIsChangedOnlyByAUserWithItsRight)
{
    serverSql(QStringLiteral("update site set cash_settlement = 'y' where site_id = 1"));
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'cash_basis'"));
    for (const bool right : {false, true}) {
        if (right)
            serverSql(QStringLiteral("insert into zsm_user_right values (2, 'cash_basis')"));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
        bool shown = false, visible = false, ticked = false, enabled = !right;
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            shown = true;
            visible = f->chk_CASH_SETTLEMENT->isVisibleTo(f);
            ticked = f->chk_CASH_SETTLEMENT->isChecked();
            enabled = f->chk_CASH_SETTLEMENT->isEnabled();
            f->close_silently = true;
            f->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(visible);
        EXPECT_TRUE(ticked);
        EXPECT_EQ(enabled, right);
    }
    // An issued invoice whose lines stay as printed keeps its cash-basis setting unless
    // issued invoices are written again, whatever the user's right.
    const int id = writtenInvoice(6921, QStringLiteral("4000"));
    ASSERT_GT(id, 0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    ASSERT_FALSE(dm->GetSysParamFlag(QStringLiteral("OUT_INV")));
    bool shown = false, locked = false, enabled = true;
    OnModal<Tsell_frm> form([&](Tsell_frm *f) {
        shown = true;
        locked = f->final_invoice && !f->items_editable;
        enabled = f->chk_CASH_SETTLEMENT->isEnabled();
        leaveDroppingDraft(f);
        ensureClosed(f);
    });
    int invoiceId = id;
    ShowSellInvoice(nullptr, 0, invoiceId, QString(), true, true, false, false, false, false, 0, false, false,
                    QString());
    ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(locked);
    EXPECT_FALSE(enabled);
}

// The parts catalogue and its shopping-list import are the Mercedes make's: the invoice
// offers them while the session works for that make, not for another.
TEST_F(SellFormTest, ThePartsCatalogueIsOfferedForTheMercedesMakeOnly)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("main_brand_required")));
    const struct
    {
        int brand;
        const char *name;
        bool offered;
    } cases[] = {{1, "OPEL", false}, {42701, "MERCEDES-BENZ", true}};
    for (const auto &c : cases) {
        dm->SetCurrentBrand(c.brand, QString::fromLatin1(c.name));
        bool shown = false, epc = !c.offered, ecat = !c.offered;
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            shown = true;
            epc = f->b_start_EPC->isVisibleTo(f);
            ecat = f->btnECAT->isVisibleTo(f);
            f->close_silently = true;
            f->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        ASSERT_TRUE(shown) << c.name << ": " << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(epc, c.offered) << c.name;
        EXPECT_EQ(ecat, c.offered) << c.name;
    }
}

// In the list-price voucher mode a new invoice also offers the prefix the installation
// names for that mode, after its own; outside the mode only its own.
TEST_F(SellFormTest, TheListPriceModeOffersItsPrefixBesideTheInvoicesOwn)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                             "(99631, 100, 'vtype_2_part', 'S', 'SZL')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    const bool before = ListPriceVoucherMode();
    const auto restore = qScopeGuard([before] { SetListPriceVoucherMode(before); });
    for (const bool mode : {false, true}) {
        SetListPriceVoucherMode(mode);
        QStringList entries;
        QString chosen;
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            for (int i = 0; i < f->e_filing_number->count(); ++i)
                entries << f->e_filing_number->itemText(i);
            chosen = f->e_filing_number->currentText();
            f->close_silently = true;
            f->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        EXPECT_EQ(entries, mode ? QStringList({QStringLiteral("SZ"), QStringLiteral("SZL")})
                                : QStringList{QStringLiteral("SZ")})
            << mode << ": " << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(chosen, QStringLiteral("SZ"));
    }
}

// The scanner's framing characters come from the installation: a code typed between them
// is read as a barcode and starts a part line; typed without them it is no scan.
TEST_F(SellFormTest, ABarcodeFramedAsTheInstallationSaysStartsAPartLine)
{
    serverSql(QStringLiteral("update system_params set num_value = 35 where code = 'barcode_prefix'"));
    serverSql(QStringLiteral("update system_params set num_value = 36 where code = 'barcode_suffix'"));
    const auto savedEditor = TInvoicingServices::ArticleItemEditorSlot();
    const auto restore = qScopeGuard([&] { TInvoicingServices::ArticleItemEditorSlot() = savedEditor; });
    QList<QPair<int, int>> edited;
    TInvoicingServices::ArticleItemEditorSlot() = [&](TSaleArticleItemRequest &request) {
        edited << qMakePair(request.itemType, request.itemId);
        return false;
    };
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    bool reached = false;
    QString scanned;
    OnModal<Tsell_frm> form([&](Tsell_frm *f) {
        ASSERT_TRUE(qiro::test::showAndActivate(f));
        f->tv_items->setFocus();
        QTest::keyClicks(f->tv_items, QStringLiteral("#0000000000000$"));
        scanned = f->scan_text;
        reached = true;
        f->close_silently = true;
        f->reject();
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                    false, QString());
    ASSERT_TRUE(reached) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(scanned, QStringLiteral("0000000000000"));
    // An unknown code starts a new part line.
    EXPECT_EQ(edited, (QList<QPair<int, int>>{{1, 0}})) << dialogs.messages().join(u'|').toStdString();
}

// An invoice another system issued is neither printed here nor followed by an issue
// ticket for its parts, even where the installation prints one after every invoice.
TEST_F(SellFormTest, AnExternalInvoiceOfPartsPrintsNoIssueTicket)
{
    serverSql(QStringLiteral("update prefix set external_invoice = 'y', voucher_format_id = 6302 where prefix_value = "
                             "'SZ'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(99651, 100, 'kivet_after_szla', 'F', 'y')"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                             "(99652, 100, 'copytext_ident_prefix', 'S', 'RJ')"));
    serverSql(QStringLiteral("insert into copy_text values (9651, 'KIADAS', NULL, 5, NULL)"));
    serverSql(QStringLiteral("insert into params_name values ('COPY_TEXT', 1, 9651, NULL, 'Raktári kiadás', NULL)"));
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
        "vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, pexport) values (9651, 2, "
        "(select min(cus_id) from customer where cus_name = 'Dunakanyar Flotta Kft.'), 'SZ', trunc(sysdate), "
        "trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, 1, '1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, curr_netto, tax_id) values (9651, 9651, 1, 1, "
                             "2, 'Olajszűrő', 1, 4000, 4000, 4000, 1)"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("print.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([&] { TPrinterBackend::Set(previous); });
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        ASSERT_TRUE(w->external_invoice);
        w->e_invnumber->setText(QStringLiteral("KSZ-2027/000777"));
        w->chk_print_after_write->setChecked(true);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        ensureClosed(w);
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 9651, invoiceId, QString(), true, true, false, false, true, false, 0, false, false,
                    QString());
    ASSERT_GT(invoiceId, 0) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(rows(QStringLiteral("select count(*) from voucher where inv_id = %1").arg(invoiceId)),
              QStringList{QStringLiteral("1")});
    EXPECT_TRUE(printers.texts.isEmpty()) << printers.texts.join(u'|').toStdString();
    EXPECT_TRUE(printed.isEmpty());
}

// A user known to the diagnostic system sends the invoice's parts list there by default;
// for any other user the box is not offered and the parts catalogue is called.
TEST_F(SellFormTest, TheDiagnosticSystemIsTheDefaultOnlyForAUserItKnows)
{
    for (const bool known : {false, true}) {
        serverSql(QStringLiteral("update usr_data set daimleruserid = %1 where user_id = 2")
                      .arg(known ? QStringLiteral("'KISSA01'") : QStringLiteral("null")));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        ASSERT_TRUE(dm->CheckInterface(QStringLiteral("MercedesXentryDmsInterface")));
        dm->SetCurrentBrand(42701, QStringLiteral("MERCEDES-BENZ"));
        bool shown = false, offered = !known, ticked = !known, epcEnabled = false, ecatEnabled = known;
        QString caption;
        OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            shown = true;
            offered = f->chk_uses_xentry->isVisibleTo(f);
            ticked = f->chk_uses_xentry->isChecked();
            caption = f->b_start_EPC->text();
            epcEnabled = f->b_start_EPC->isEnabled();
            ecatEnabled = f->btnECAT->isEnabled();
            f->close_silently = true;
            f->reject();
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(offered, known) << known;
        EXPECT_EQ(ticked, known) << known;
        EXPECT_EQ(caption, known ? QStringLiteral("XENTRY hívás") : QStringLiteral("EPC hívás")) << known;
        EXPECT_TRUE(epcEnabled) << known;
        if (known) {
            EXPECT_FALSE(ecatEnabled) << "the diagnostic system's list does not exist yet";
        }
    }
}

// An issued invoice looked at takes no lines from the parts catalogue: its catalogue
// buttons are there for the make but cannot be pressed.
TEST_F(SellFormTest, AViewedInvoiceTakesNothingFromThePartsCatalogue)
{
    const int id = writtenInvoice(6931, QStringLiteral("6000"));
    ASSERT_GT(id, 0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(42701, QStringLiteral("MERCEDES-BENZ"));
    bool shown = false, epcShown = false, epc = true, ecat = true;
    OnModal<Tsell_frm> view([&](Tsell_frm *f) {
        shown = true;
        epcShown = f->b_start_EPC->isVisibleTo(f);
        epc = f->b_start_EPC->isEnabled();
        ecat = f->btnECAT->isEnabled();
        f->close_silently = true;
        f->reject();
    });
    int shownId = id;
    ShowSellInvoice(nullptr, 0, shownId, QString(), false, true, false, false, false, false, 0, false, false,
                    QString());
    ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(epcShown);
    EXPECT_FALSE(epc);
    EXPECT_FALSE(ecat);
}

// Where the installation is of the importer's system type, an invoice can be marked to be
// sent on to the dealer system; the mark is written with the head. Elsewhere it is not
// offered.
TEST_F(SellFormTest, TheSendOnToTheDealerSystemMarkIsOfferedOnlyOnTheImportersSystem)
{
    for (const int systemType : {1, 4}) {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(systemType));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
        bool shown = false, offered = systemType != 4;
        int head = 0;
        QString mark;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shown = true;
            offered = w->chk_send_to_qdl->isVisibleTo(w);
            if (offered)
                w->chk_send_to_qdl->setChecked(true);
            startServiceInvoice(w, QStringLiteral("10000"));
            head = w->temp_head_id;
            mark = rows(QStringLiteral("select nvl(trim(casco), '-') from move_temp_head where temp_head_id = %1")
                            .arg(head))
                       .value(0);
            leaveDroppingDraft(w);
            ensureClosed(w);
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0, false,
                        false, QString());
        ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(offered, systemType == 4) << systemType;
        ASSERT_GT(head, 0) << systemType;
        EXPECT_EQ(mark, systemType == 4 ? QStringLiteral("y") : QStringLiteral("-")) << systemType;
    }
}

// The importer's personal-data limitation is offered on an issued invoice only, to a user
// who may see it, where the importer takes data of the invoice's prefix.
TEST_F(SellFormTest, TheImportersDataLimitationIsOfferedOnlyWhereItApplies)
{
    const int issued = writtenInvoice(6941, QStringLiteral("10000"));
    ASSERT_GT(issued, 0);
    const auto offered = [this](int invoiceId) {
        bool shown = false, visible = true;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shown = true;
            visible = w->btn_importer_pdp_limitation->isVisibleTo(w);
            w->close_silently = true;
            w->reject();
        });
        int id = invoiceId;
        ShowSellInvoice(nullptr, 0, id, invoiceId > 0 ? QString() : QStringLiteral("SZ"), invoiceId == 0, true, false,
                        false, false, false, 0, false, false, QString());
        EXPECT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
        return visible;
    };
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code like 'importer_pdp%'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    EXPECT_FALSE(offered(issued)) << "without the right";
    serverSql(QStringLiteral("insert into zsm_user_right values (2, 'importer_pdp_limitation_view')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    EXPECT_FALSE(offered(issued)) << "the importer takes no data of SZ";
    serverSql(QStringLiteral("insert into importer_pdp_limitation_prefix (prefix) values ('SZ')"));
    EXPECT_TRUE(offered(issued));
    EXPECT_FALSE(offered(0)) << "a new invoice";
}

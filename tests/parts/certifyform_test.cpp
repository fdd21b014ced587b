// The supplier invoice window against the reference server: a new incoming invoice gets
// an article line through the receipt item dialog, shows its sums, and OK writes the
// invoice with the supplier's number, its line and the stock receipt into the store,
// drops the temporary voucher and clears the window for the next one (a second OK
// writes nothing); the checks of OK refuse a missing or already used supplier number,
// a stated gross that differs from the lines and a zero-priced line, each without
// writing; an excise refusal is named, also by a code the window does not know; a
// memo line is written only with a text; a deleted line takes its change-part line
// along; a stored invoice opens through the invoice lists' opener as a copy to look at,
// and the copy goes when the window closes; a web address of another scheme is refused.

#include "base/numbertext.h"
#include "chooserfixture.h"
#include "qtwait.h"
#include "textprinters.h"

#include "base/clock.h"

#include "controls/variantinput.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billheadersearch.h"
#include "invoicing/search/billlist.h"
#include "parts/certify/certifyform.h"
#include "parts/certify/copydata.h"
#include "parts/certify/navonlineacc.h"
#include "parts/billing/billingdata.h"
#include "parts/certify/publishedaccounts.h"
#include "parts/certify/recememo.h"
#include "parts/costs/nonarticleitem.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/certifyamounts.h"
#include "parts/receipt/receitem.h"
#include "parts/receipt/supordsearch.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/qirosession.h"
#include "shell/runslot.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>

using choosertest::OnModal;

namespace {

// The supplier and the part share one number without clashing, since they go into different
// tables, customer and article. kStock is the store that addLine books its lines into and that the
// stock checks read. The SQL of some cases repeats 12601 as a literal for groups, margins and
// letters, so a change here has to be checked against those literals too.
constexpr int kSupplier = 12601, kPart = 12601, kStock = 1;

// The fixture seeds rows straight into the server, opens the window through TPartsServices or
// TModuleOpeners, and reads the outcome back with SQL. An invoice window opened modally returns
// control after it has closed, so the clicks and readings sit in an OnModal handler that is set up
// before the opening call. The handler copies what it sees into locals of the test, and the
// expectations follow once the call has returned and answered() confirms that the handler ran.
class CertifyFormTest : public choosertest::ChooserSessionTest
{
protected:
    // Order matters here: the base sets up the session, the partner and the part are stored next,
    // and the login comes before SetUserRights because the rights text is read from the data
    // module's logged-in user. The parts module is registered last, before any case opens a window
    // through it.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Later cases lean on these values. The 30 in def_deadline is the due date a new voucher
        // proposes, the bank account is the one the Czech case finds in the list of accounts, and
        // the name is what the partner field must still show after a refused change of supplier.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                                 "cus_cessnum, cus_firm_flg, def_paytype_id, def_deadline, bank_accountno) values "
                                 "(%1, 'T69 Alkatrész Beszállító Kft.', '6000', 'Kecskemét', 'Ipar u. 4.', "
                                 "'12345676-2-03', 'Y', 4, 30, '10400000-12345678-00000000')")
                      .arg(kSupplier));
        // The part starts in group 1 with VAT code 1, and several cases move it to a group of
        // their own by updating this row. Its number is what the cases type into the part field,
        // so the text and the constant kPart have to stay in step with the SQL.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id, "
                                 "list_price) values (%1, 'T69-FEKTARCSA', 'Féktárcsa T69', 1, 1, 1, 2500)")
                      .arg(kPart));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // Takes what follows "from", so a caller can pass a bare table, a table with a where clause or
    // a whole join. The count comes back as text, which is why the expectations compare it with
    // "0" or "1" as strings.
    QString count(const QString &sql) { return serverValue(QStringLiteral("select count(*) from ") + sql); }

    // A new invoice of the supplier on the incoming prefix, with one line written.
    void seedVoucher(int head, const QString &supplierNumber, double price, int changePartOf = 0,
                     const QString &prefix = QStringLiteral("BSZ"))
    {
        // Performed today, due in thirty days: a voucher of another year is questioned.
        const QDate today = qiro::ClockToday();
        // The placeholders are filled from the lowest number up, so the order of the arg calls
        // decides what lands where: head, supplier, supplier's number, prefix. The last call
        // passes both dates at once, as %5 and %6. The head is in currency 1 at rate 1, so amounts
        // in the invoice's currency and in the home currency are equal unless a case changes the
        // rate.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "cre_date, perform_date, vat_date, deadline, currency_id, rate, pexport, "
                                 "supply_voucher, paytype_id) values (%1, 1, '%4', %2, 1, '%5', '%5', '%5', '%6', 1, "
                                 "1, '1', '%3', 4)")
                      .arg(head)
                      .arg(kSupplier)
                      .arg(supplierNumber)
                      .arg(prefix)
                      .arg(today.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                           today.addDays(30).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
        addLine(head * 10 + 1, head, 1, price, 0);
        // A non-zero argument asks for a second line that is the change part of the first. It gets
        // head * 10 + 2 and item number 2, and it is written after the first line because addLine
        // marks the link on the line that already exists.
        if (changePartOf)
            addLine(head * 10 + 2, head, 2, price, 0, head * 10 + 1);
    }

    // Writes an article line of two pieces, so the price given is that of one. For 1000 the net is
    // 2000, the VAT 27 % of it is 540 and the gross 2540, the figure most cases state as the
    // invoice's gross.
    void addLine(int id, int head, int itemNo, double price, int changePart, int changePartOf = 0)
    {
        Q_UNUSED(changePart);
        // %5 to %7 are used twice each, once for the home amounts and once for the currency
        // amounts, which agrees with the head's rate of 1. The line goes to the fixture's store at
        // locator T69-P1; the case about one part a place relies on that locator being the same
        // for each voucher.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                                 "tax_rate, tax_value, to_type, to_id, locator1, unit_id) values (%1, %2, 1, %3, %4, "
                                 "'Féktárcsa T69', 2, %5, %6, %5, %6, %7, 1, 27, %7, 1, %8, 'T69-P1', 1)")
                      .arg(id)
                      .arg(head)
                      .arg(itemNo)
                      .arg(kPart)
                      .arg(price)
                      .arg(price * 2)
                      .arg(price * 2 * 0.27)
                      .arg(kStock));
        // The link is kept on the parent, whose change_part_item receives the id of the line just
        // inserted. The parent therefore has to be in the table already; an update that matches no
        // row would leave the two lines unconnected without any error.
        if (changePartOf)
            serverSql(QStringLiteral("update move_temp_item set change_part_item = %1 where temp_id = %2")
                          .arg(id)
                          .arg(changePartOf));
    }

    // A non-article line of the voucher under the booking title, on the cost cover (none
    // when 0), with its net and 27 % VAT.
    void addCostLine(int id, int head, int itemNo, int book, int costCover, double net)
    {
        // The quantity is 1, so price, value and net are the same figure. A cost cover of 0 or
        // less puts the bare word null into the statement, unquoted, which stores a real SQL null
        // instead of a number; the case about a missing cost cover depends on that.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                                 "tax_rate, tax_value, arv_id, costcoverid) values (%1, %2, 7, %3, 'T69 költség', 1, "
                                 "%4, %4, %4, %4, %5, 1, 27, %5, %6, %7)")
                      .arg(id)
                      .arg(head)
                      .arg(itemNo)
                      .arg(net)
                      .arg(net * 0.27)
                      .arg(book)
                      .arg(costCover > 0 ? QString::number(costCover) : QStringLiteral("null")));
    }

    // A system parameter's flag ("flag") or number ("num_value") set for the case; the
    // guard puts back what it was (a parameter the database lacked is left unset).
    auto withParam(const QString &code, const char *column, const QString &value)
    {
        // The update further down can only reach a row that exists, so a parameter the database
        // lacks is inserted first under the next free id. With the row present the "not exists"
        // makes this statement insert nothing, and repeated use stays harmless.
        serverSql(QStringLiteral("insert into system_params (param_id, code, params_type) select (select max(param_id) "
                                 "from system_params) + 1, '%1', 'F' where not exists (select 1 from system_params "
                                 "where code = '%1')")
                      .arg(code));
        const QString field = QString::fromLatin1(column);
        // A null is read as "-" so that it can be told from an empty text, and the setter turns
        // "-" back into null. The same marker is what withFlag passes to switch a flag off.
        const QString before =
            serverValue(QStringLiteral("select nvl(%2, '-') from system_params where code = '%1'").arg(code, field));
        // The setter is shared by the first write and by the guard, so both go through the same
        // conversion: "-" is written as null and other values are put in quotes. It captures the
        // code and the column by value, because the guard runs it after withParam has returned.
        const auto set = [this, code, field](const QString &v) {
            serverSql(QStringLiteral("update system_params set %1 = %2 where code = '%3'")
                          .arg(field, v == QLatin1String("-") ? QStringLiteral("null") : u'\'' + v + u'\'', code));
            // The results are dropped; the calls are made for the session's sake, after the row
            // has changed, so that the data module asks for the parameter again. Both the flag and
            // the number are read, since the column is chosen by the caller.
            dm->GetSysParamFlag(code, 0, 0, true);
            dm->GetSysParamInt(code, 0, 0, true);
        };
        set(value);
        // The caller has to keep the returned guard in a named variable. As an unnamed temporary
        // it would be destroyed at the end of that statement, and the parameter would be back at
        // its old value before the window opened.
        return qScopeGuard([set, before] { set(before); });
    }
    auto withFlag(const QString &code, bool on)
    {
        // Switching off writes null, not a "no" letter, so a false flag looks the same as one that
        // was never set.
        return withParam(code, "flag", on ? QStringLiteral("y") : QStringLiteral("-"));
    }

    // A window still open after the case is closed, its voucher dropped.
    static void dropIfOpen(TCertify_frm *w)
    {
        // After a successful OK on a stored invoice the window is already gone, and there is
        // nothing left to press. Without this return the click would go to a closed window.
        if (!w->isVisible())
            return;
        // The handler has to exist before the click, because closing a window with an unfinished
        // voucher opens the question inside that click. ZButton1 drops the voucher; the cases that
        // want it kept press ZButton2 and then find it still in move_temp_head. If no question
        // comes, the handler is simply never used.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    }

    // The stated gross typed as the lines' sum, then OK pressed.
    static void confirmAtTheLinesGross(TCertify_frm *w)
    {
        // Copying the window's own sum keeps the check of the stated gross out of the way, so a
        // refusal that follows has another reason. It also works on the screen text, and so needs
        // no knowledge of the session's grouping or decimal sign.
        w->ne_inv_brutto->setText(w->ne_brutto->text());
        // QLineEdit does not emit editingFinished for a text set by code, so the signal is raised
        // by name to let the window react as if the user had left the field.
        QMetaObject::invokeMethod(w->ne_inv_brutto, "editingFinished");
        w->DBGrid1->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    }

    // A new voucher of the incoming prefix for the supplier.
    TSupplierInvoiceRequest newVoucher()
    {
        // No temporary head is named, so the window starts without a stored voucher and proposes
        // its values from the supplier. The prefix is the one whose invoices the first case finds
        // written as incoming supplier invoices.
        TSupplierInvoiceRequest request;
        request.prefix = QStringLiteral("BSZ");
        request.partnerId = kSupplier;
        return request;
    }

    TSupplierInvoiceRequest prepared(int head)
    {
        // The head id alone identifies a voucher that seedVoucher or a case's own SQL has already
        // stored; the partner, prefix and dates are then those of the row.
        TSupplierInvoiceRequest request;
        request.tempHeadId = head;
        return request;
    }
};

// Whatever a case leaves open is closed, so that the next case starts clean.
auto closeLeftOpen(QDialog *w)
{
    // A failed ASSERT inside a handler leaves just the lambda and not the test, so the modal
    // dialog would stay open and the opening call would never return. The guard ends the dialog on
    // every way out of the lambda, and does nothing if the case has already closed it. It goes
    // through done() and so skips the close button's handler.
    return qScopeGuard([w] {
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
}

// The case runs the whole receipt: part search, line, sums, OK. Two pieces at 1000 give a net of
// 2000, VAT of 540 and a gross of 2540, and the same numbers are then looked for in the invoice,
// its line, the movement and the stock.
TEST_F(CertifyFormTest, ANewInvoiceReceivesAPartAndIsWrittenOnce)
{
    // The part's stock is measured before the receipt and subtracted in the later query, so the
    // check is on the increase of 2 and does not assume that the store was empty.
    const QString storedBefore =
        serverValue(QStringLiteral("select nvl(sum(quantyty), 0) from store where art_id = %1").arg(kPart));
    QString netShown, vatShown, grossShown, roundShown, numberShown, deadline;
    int rowsAfterWrite = -1;
    bool secondOkEnabled = true, lineWritten = false;
    // The handler runs inside OpenSupplierInvoice further down. It mostly gathers values; the
    // comparisons are made outside, after the window has closed, where a failed ASSERT ends the
    // test itself.
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        numberShown = w->e_filing_number->text();
        deadline = w->de_deadline->date().toString(Qt::ISODate);
        // Set up before the New button is pressed, since that click opens the line dialog and
        // comes back only when it has closed. The outer handler is still running meanwhile, so two
        // modal dialogs are nested here.
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T69-FEKTARCSA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            // The quantity and the price typed over what the part search proposed, each left.
            for (const auto &[edit, text] : {std::pair{d->ne_q, "2"}, std::pair{d->ne_price, "1000"}}) {
                // The part search has already put proposals into these fields. Selecting the whole
                // text first makes the typing replace the proposal; otherwise the digits would be
                // added to it.
                edit->selectAll();
                qiro::test::typeText(edit, QString::fromLatin1(text));
                QMetaObject::invokeMethod(edit, "editingFinished");
            }
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // The dialog closes itself only when the line is accepted, so its visibility tells
            // whether OK succeeded. A dialog still open is rejected, because the click on New
            // could not return otherwise.
            lineWritten = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(item.answered());
        // The sums have to be read before OK, since a successful write empties the window for the
        // next voucher.
        netShown = w->ne_netto->text();
        vatShown = w->ne_vat->text();
        grossShown = w->ne_brutto->text();
        w->e_invnumber->setText(QStringLiteral("T69-SZ-0001"));
        w->ne_inv_brutto->setText(QStringLiteral("2540"));
        // The text was set by code, so the signal is raised by hand; the rounding read just after
        // is the stated gross less the lines' gross, 2540 less 2540.
        QMetaObject::invokeMethod(w->ne_inv_brutto, "editingFinished");
        roundShown = w->ne_round->text();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // An empty grid and a disabled OK are the signs that the invoice has been written and the
        // window cleared. The disabled button is what keeps a second press from writing the same
        // invoice again.
        rowsAfterWrite = w->DBGrid1->RowCount();
        secondOkEnabled = w->b_Ok->isEnabled();
        // Nothing is left to ask about; should the write have failed, the voucher is dropped.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        // With the voucher written there is nothing unfinished, so Close must not ask. An answered
        // question here would mean that the write had failed.
        EXPECT_FALSE(drop.answered());
    });
    TSupplierInvoiceRequest request = newVoucher();
    // The result is false even though the invoice was written, because the new voucher's window
    // was then left by Close.
    EXPECT_FALSE(TPartsServices::OpenSupplierInvoice(request)) << "a new voucher's window is left, not finalised";
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(numberShown, QStringLiteral("BSZ"));
    EXPECT_EQ(deadline, dm->GetServerDateTime().date().addDays(30).toString(Qt::ISODate)) << "the supplier's 30 days";
    EXPECT_EQ(netShown, QStringLiteral("2\u00a0000")) << "grouped as every amount of the session";
    EXPECT_EQ(vatShown, QStringLiteral("540"));
    EXPECT_EQ(grossShown, QStringLiteral("2\u00a0540"));
    EXPECT_EQ(roundShown, QStringLiteral("0"));
    EXPECT_EQ(rowsAfterWrite, 0);
    EXPECT_FALSE(secondOkEnabled);
    // One query ties several columns into a single text, so a failure shows the whole row at once.
    // The supplier's number ends up in filing_prefix, the invoice is of type 3 with direction 1,
    // and the gross is the stated 2540.
    EXPECT_EQ(serverValue(QStringLiteral("select in_out || '|' || inv_type_id || '|' || filing_prefix || '|' || "
                                         "gross_value || '|' || prefix from invoice where cus_id = %1")
                              .arg(kSupplier)),
              QStringLiteral("1|3|T69-SZ-0001|2540|BSZ"));
    EXPECT_EQ(count(QStringLiteral("invoice where cus_id = %1").arg(kSupplier)), QStringLiteral("1"));
    // The joins go from the invoice line to its stock movement, so a line without a movement would
    // yield nothing. The expected text reads as two pieces at 1000 into store 1.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(i.quantity || '@' || i.price || '>' || s.to_stock_id, "
                                         "',') from inv_item i join invoice v on v.inv_id = i.inv_id join storemove s "
                                         "on s.storemove_id = i.storemove_id where v.cus_id = %1")
                              .arg(kSupplier)),
              QStringLiteral("2@1000>1"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(sum(quantyty), 0) - %2 from store where art_id = %1")
                              .arg(kPart)
                              .arg(storedBefore)),
              QStringLiteral("2"));
    // The temporary head and its lock belong to the unfinished voucher; both must be gone after
    // the write, or the voucher could be taken up a second time.
    EXPECT_EQ(count(QStringLiteral("move_temp_head where customer = %1").arg(kSupplier)), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("lock_table where table_name = 'MOVE_TEMP_HEAD'")), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("BSZ"))) << "the written number is shown";
}

// Each refusal of OK leaves the invoice unwritten with its voucher in place.
// Every drop-down of a new invoice's head stands beside its caption, whether or not the
// installation asks for a variable symbol: the supplier's bank account under "Megjegyzés"
// too.
TEST_F(CertifyFormTest, EveryDropDownOfTheInvoiceIsLabelledWithOrWithoutTheVariableSymbol)
{
    // The parameter's guard lives inside the loop body, so the old value is back before the second
    // round reads it as its own "before". Both settings are tried because the symbol's field
    // shares the head of the form with the bank account.
    for (const bool variableSymbol : {false, true}) {
        const auto setting = withFlag(QStringLiteral("need_variable_symbol"), variableSymbol);
        QStringList unlabelled;
        bool accountShown = false;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            // isVisibleTo(w) tells whether the control would be shown with its window, so it does
            // not depend on whether the window itself is on screen at that moment.
            accountShown = w->cb_bank_account->isVisibleTo(w);
            unlabelled = qiro::test::UnlabelledLists(w);
            dropIfOpen(w);
        });
        TSupplierInvoiceRequest request = newVoucher();
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(accountShown) << variableSymbol;
        EXPECT_TRUE(unlabelled.isEmpty()) << variableSymbol << ": " << unlabelled.join(u'|').toStdString();
    }
}

TEST_F(CertifyFormTest, OkRefusesWhatCannotBeAnInvoice)
{
    // A stored invoice of the supplier already carries this number, which the third case uses
    // again. It is also the reason why the later count expects 1 invoice and not 0.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix) values "
                             "(12690, 3, '1', 'BSZ', %1, 'T69-MAR-VOLT')")
                  .arg(kSupplier));
    // Each case has one reason to be refused. The lines of 1000 add up to 2540, so 2541 differs by
    // one, while in the zero price case a stated gross of 0 agrees with the lines and leaves only
    // the price to object to.
    struct Case
    {
        const char *name;
        const char *supplierNumber;
        const char *statedGross;
        double price;
        const char *message;
    } cases[] = {
        {"no supplier number", "", "2540", 1000, "szállítói számlaszám"},
        {"gross differs", "T69-UJ-1", "2541", 1000, "eltér"},
        {"number already used", "T69-MAR-VOLT", "2540", 1000, "már létezik"},
        {"zero price", "T69-UJ-2", "0", 0, "Nulla ár"},
    };
    // Each case uses a head of its own, 12611 onwards, because the refused voucher is kept and
    // checked afterwards.
    int head = 12610;
    for (const Case &c : cases) {
        ++head;
        seedVoucher(head, QString::fromLatin1(c.supplierNumber), c.price);
        // Messages pile up over the whole test, so the case remembers how many there were and
        // looks only at the later ones. Without that, a text from an earlier case could satisfy
        // the check.
        const int shownBefore = dialogs.messages().size();
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            w->ne_inv_brutto->setText(QString::fromLatin1(c.statedGross));
            w->DBGrid1->SetFocusedRowIndex(0);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            // ZButton2 keeps the unfinished voucher on the server, which the final count of the
            // head then confirms. The handler is created after OK has been refused and before the
            // close button is pressed.
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(head);
        EXPECT_FALSE(TPartsServices::OpenSupplierInvoice(request)) << c.name;
        ASSERT_TRUE(form.answered()) << c.name;
        const QString shown = dialogs.messages().mid(shownBefore).join(u'|');
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << c.name << ": " << shown.toStdString();
        EXPECT_EQ(count(QStringLiteral("invoice where cus_id = %1").arg(kSupplier)), QStringLiteral("1")) << c.name;
        EXPECT_EQ(count(QStringLiteral("move_temp_head where temp_head_id = %1").arg(head)), QStringLiteral("1"))
            << c.name;
    }
}

// The invoice's stated gross keeps what an amount keeps: a sixteenth digit is refused with
// the bounds a field takes, the text stays at fifteen digits, and the rounding follows it.
TEST_F(CertifyFormTest, TheStatedGrossTakesNoMoreDigitsThanAnAmountKeeps)
{
    seedVoucher(12690, QStringLiteral("T69-UJ-25"), 1000);
    QString stated, rounding, shown;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The field is emptied and focused first, so the typed digits are the only content and the
        // limit is counted from the first key.
        w->ne_inv_brutto->clear();
        w->ne_inv_brutto->setFocus();
        const qsizetype before = dialogs.messages().size();
        // Twenty-five digits are typed one after another. The first fifteen are accepted, and the
        // following ones are refused, leaving 123456789012345.
        qiro::test::typeText(w->ne_inv_brutto, QStringLiteral("1234567890123456789012345"));
        shown = dialogs.messages().mid(before).join(u'|');
        stated = w->ne_inv_brutto->text();
        QMetaObject::invokeMethod(w->ne_inv_brutto, "editingFinished");
        rounding = w->ne_round->text();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12690);
    EXPECT_FALSE(TPartsServices::OpenSupplierInvoice(request));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(stated, QStringLiteral("123456789012345"));
    EXPECT_TRUE(shown.contains(QStringLiteral("közötti szám írható"))) << shown.toStdString();
    // Its bounds grouped in thousands, as the session reads a figure.
    const QString bound = qiro::GroupedNumberText(999999999999999.0);
    // The bound is fifteen nines in groups of three: five groups with four separators make 19
    // characters. The check guards the expected message below against a bound that was not
    // grouped.
    EXPECT_EQ(bound.size(), 19) << bound.toStdString();
    // The pattern holds %1 twice and arg() replaces every occurrence, so one value fills the lower
    // and the upper bound.
    EXPECT_TRUE(shown.contains(QStringLiteral("Ide csak -%1 és %1 közötti szám írható.").arg(bound)))
        << shown.toStdString();
    // Sign and separators are stripped before the digits are counted. The difference between the
    // stated gross and the lines' 2540 is 123456789009805, again fifteen digits, so the rounding
    // must not grow beyond what an amount holds.
    QString digits = rounding;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    EXPECT_LE(digits.size(), 15) << rounding.toStdString();
    EXPECT_EQ(count(QStringLiteral("invoice where cus_id = %1").arg(kSupplier)), QStringLiteral("0"));
}

TEST_F(CertifyFormTest, AnExciseRefusalIsNamedAndNothingIsWritten)
{
    // The two codes stand for the two ways a refusal is reported: -7 has a text of its own, while
    // -5 has none and is expected as the bare code in brackets.
    for (const auto &[code, expected] : {std::pair{-7, "Jövedéki terméket"}, std::pair{-5, "(-5)"}}) {
        // The previous round's answer is removed first, so the supplier has exactly one row when
        // OK asks.
        serverSql(QStringLiteral("delete from supplier_excise_answer"));
        serverSql(QStringLiteral("insert into supplier_excise_answer values (%1, %2)").arg(kSupplier).arg(code));
        // Subtracting the negative code gives 12627 and 12625, so the two rounds work on different
        // vouchers, and the supplier's numbers made from -code differ as well.
        const int head = 12620 - code;
        seedVoucher(head, QStringLiteral("T69-JOV-%1").arg(-code), 1000);
        const int shownBefore = dialogs.messages().size();
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            w->ne_inv_brutto->setText(QStringLiteral("2540"));
            w->DBGrid1->SetFocusedRowIndex(0);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered());
        const QString shown = dialogs.messages().mid(shownBefore).join(u'|');
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << code << ": " << shown.toStdString();
        EXPECT_EQ(count(QStringLiteral("invoice where cus_id = %1").arg(kSupplier)), QStringLiteral("0")) << code;
    }
    // The last answer is taken out again, because it would otherwise refuse the supplier's later
    // invoices on this server.
    serverSql(QStringLiteral("delete from supplier_excise_answer"));
}

TEST_F(CertifyFormTest, MemoLinesNeedATextAndDeletionTakesTheChangePart)
{
    // The last argument asks for the change part, so the voucher starts with two lines that belong
    // together.
    seedVoucher(12640, QStringLiteral("T69-MEMO"), 1000, 1);
    int rowsAfterMemo = -1, rowsAfterDelete = -1;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The entry is looked up by the type number kept as its data, 8 for a memo line, so
        // neither the order nor the wording of the list matters.
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(8));
        OnModal<Trece_memo_frm> memo([&](Trece_memo_frm *d) {
            // OK is pressed twice in the same dialog: once with an empty text, which must leave it
            // open, and once with a text, which closes it. The one handler therefore covers both
            // the refusal and the write.
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible()) << "an empty memo is not written";
            d->Edit1->setText(QStringLiteral("Szállítás a hét végén"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(memo.answered());
        // Two seeded lines and the memo make three rows. Deleting the first then removes two of
        // them, the part and its change part, and leaves one.
        rowsAfterMemo = w->DBGrid1->RowCount();
        w->DBGrid1->SetFocusedRowIndex(0);
        // The answer is queued before the click, because the question is asked and answered within
        // it.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        rowsAfterDelete = w->DBGrid1->RowCount();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12640);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("üres")));
    EXPECT_EQ(rowsAfterMemo, 3);
    EXPECT_EQ(rowsAfterDelete, 1);
    // The surviving row is identified by its type and text, which shows that the right lines were
    // deleted and not merely the right number of them.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(temptype_id || ':' || description, ',') from "
                                         "move_temp_item where temp_head_id = 12640")),
              QStringLiteral("8:Szállítás a hét végén"));
}

TEST_F(CertifyFormTest, AStoredInvoiceOpensAsACopyToLookAt)
{
    // The stored web address is deliberately not an http one. Pressing the link button must end in
    // a message that speaks of http, which is checked among the messages below.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, "
                             "sup_inv_number, perform_date, currency_id, rate, gross_value, inv_url) values (12650, 3, "
                             "'1', 'BSZ', %1, 'T69-TAROLT', 'T69-TAROLT', '2026-12-10 00:00:00', 1, 1, 2540, "
                             "'file:///etc/passwd')")
                  .arg(kSupplier));
    // The line's net of 2000 and VAT of 540 add up to the invoice's stored gross, so the gross
    // shown can be compared with 2540 whether it is taken from the head or from the lines.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_name, "
                             "quantity, price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) "
                             "values (12650, 12650, 1, 1, %1, 'Féktárcsa T69', 2, 1000, 1000, 2000, 540, 2000, 540, 1, "
                             "27)")
                  .arg(kPart));
    QString supplierNumber, modCaption, gross;
    bool newEnabled = true, deleteEnabled = true;
    int rows = -1;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        supplierNumber = w->e_invnumber->text();
        rows = w->DBGrid1->RowCount();
        // The line is focused before the button's caption is read. In a copy that is only looked
        // at, the button for changing a line is called View, while New and Delete are disabled.
        w->DBGrid1->SetFocusedRowIndex(0);
        modCaption = w->b_mod_rec->text();
        newEnabled = w->B_new_rec->isEnabled();
        deleteEnabled = w->b_del_rec->isEnabled();
        gross = w->ne_brutto->text();
        QTest::mouseClick(w->btn_show_inv_url, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // The opener gets the invoice id alone, which opens it for viewing. Cases that want to change
    // a stored invoice pass true as a second argument.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {12650}, QStringLiteral("finance")));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(supplierNumber, QStringLiteral("T69-TAROLT"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(gross, QStringLiteral("2\u00a0540"));
    EXPECT_EQ(modCaption, GetLangText(1003057, QStringLiteral("View")));
    EXPECT_FALSE(newEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("http")))
        << dialogs.messages().join(u'|').toStdString();
    // The window works on a temporary copy of the invoice; after closing, neither that copy nor
    // any lock may remain, or the invoice would look as if it were still being edited.
    EXPECT_EQ(count(QStringLiteral("move_temp_head where invoice_id = 12650")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("lock_table")), QStringLiteral("0"));
}

// An invoice another site keeps is not opened for a change; the message names the site.
TEST_F(CertifyFormTest, AnotherSitesInvoiceIsRefusedWithItsName)
{
    // The site is 2 while the session works at another one; that column is the whole reason for
    // the refusal.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, "
                             "site_id) values (12660, 3, '1', 'BSZ', %1, 'T69-GYOR', 2)")
                  .arg(kSupplier));
    TSupplierInvoiceRequest request;
    request.invoiceId = 12660;
    // No handler is set because no window is expected. The request is answered with false and a
    // message, and the later count shows that no temporary copy was made before the refusal.
    EXPECT_FALSE(TPartsServices::OpenSupplierInvoice(request));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Győr")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("move_temp_head where invoice_id = 12660")), QStringLiteral("0"));
}

// With VAT rounded over the invoice, the VAT of a summary row is corrected in place and
// the sums follow the server's amounts.
TEST_F(CertifyFormTest, TheVatSummaryIsCorrectedInPlace)
{
    const QString flag = QStringLiteral("invoice_tax_round_in_endofinvoice");
    // The flag is an update without an insert, so the parameter has to exist in the database. The
    // session is asked for it again straight away, since the window decides by it whether the
    // summary can be edited.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = '%1'").arg(flag));
    dm->GetSysParamFlag(flag, 0, 0, true);
    // The guard is created before the voucher is opened, so the flag is cleared and read again
    // even when an ASSERT ends the test early.
    const auto restore = qScopeGuard([this, flag] {
        serverSql(QStringLiteral("update system_params set flag = null where code = '%1'").arg(flag));
        dm->GetSysParamFlag(flag, 0, 0, true);
    });
    seedVoucher(12670, QStringLiteral("T69-AFA"), 1000);
    QString vatBefore, vatAfter;
    bool edited = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        vatBefore = w->ne_vat->text();
        w->pg_1->setCurrentIndex(1);
        // Processing the waiting events once lets the newly shown page lay out its grid. The
        // rectangle of a cell taken before that could be empty and the double click would miss it.
        QTest::qWait(0);
        TZcxGridDBTableView *summary = w->cxGrid5DBTableView1;
        // Column 3 of the first summary row is the VAT cell. visualRect gives viewport
        // coordinates, which is why the double click below is sent to the viewport and not to the
        // grid.
        const QRect cell = summary->visualRect(summary->model()->index(0, 3));
        OnModal<Tfrm_get_variant> value([&](Tfrm_get_variant *d) {
            d->eNumber->selectAll();
            qiro::test::typeText(d->eNumber, QStringLiteral("541"));
            QTest::keyClick(d->eNumber, Qt::Key_Return);
            // The editor closes on Return when it has taken the value, so its visibility tells
            // whether 541 was accepted.
            edited = !d->isVisible();
        });
        QTest::mouseDClick(summary->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        EXPECT_TRUE(value.answered());
        vatAfter = w->ne_vat->text();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12670);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(edited);
    EXPECT_EQ(vatBefore, QStringLiteral("540"));
    EXPECT_EQ(vatAfter, QStringLiteral("541"));
    // The correction has to reach the voucher's line on the server, not only the screen. At rate 1
    // the VAT in the invoice's currency and in the home currency are both 541.
    EXPECT_EQ(serverValue(QStringLiteral("select sum(curr_vat) || '|' || sum(tax_value) from move_temp_item where "
                                         "temp_head_id = 12670")),
              QStringLiteral("541|541"));
}

// The direction of the purchase re-taxes the lines by the direction list's own mark: a
// purchase from a tax warehouse is no import and keeps its domestic VAT.
TEST_F(CertifyFormTest, TheDirectionRetaxesTheLinesByTheListsImportMark)
{
    seedVoucher(12680, QStringLiteral("T69-IRANY"), 1000);
    // The supplier is given a tax warehouse before the window opens, as the direction chosen in
    // this case is a purchase from one.
    serverSql(QStringLiteral("update customer set tax_stock_place = 'T69-ADORAKTAR' where cus_id = %1").arg(kSupplier));
    QString tax;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        w->export_type->setCurrentIndex(w->export_type->findData(6));
        // The line is read from the server as soon as the direction is set, while the window is
        // still open, so it shows what the change of direction alone did. 126801 is the first line
        // of voucher 12680.
        tax = serverValue(QStringLiteral("select tax_id || '|' || curr_vat from move_temp_item where temp_id = 126801"));
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12680);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    // The VAT code stays 1 and the VAT 540. Had the line been taxed as an import, the code or the
    // amount would have moved.
    EXPECT_EQ(tax, QStringLiteral("1|540")) << dialogs.messages().join(u'|').toStdString();
}

// The invoice list's New with an incoming prefix opens a new voucher of that prefix.
TEST_F(CertifyFormTest, TheInvoiceListsNewOpensAVoucherOfThePrefix)
{
    QString number, itemTypes;
    bool okEnabled = true;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        number = w->e_filing_number->text();
        // The type numbers of the list are joined in their order, so 178 stands for the three
        // types 1, 7 and 8 and would change if one were added, missing or moved.
        for (int i = 0; i < w->cdb_itemtype->count(); ++i)
            itemTypes += QString::number(w->cdb_itemtype->itemData(i).toInt());
        // A voucher that has no lines yet must not be written, so OK is expected to be disabled
        // from the start.
        okEnabled = w->b_Ok->isEnabled();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowSupplierInvoice"), {QStringLiteral("BSZ")},
                                     QStringLiteral("finance")));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, QStringLiteral("BSZ"));
    EXPECT_EQ(itemTypes, QStringLiteral("178"));
    EXPECT_FALSE(okEnabled);
    // The prefix alone was given and no partner, so a stored head would show up here with an empty
    // customer. The window must leave none behind when it is closed unused.
    EXPECT_EQ(count(QStringLiteral("move_temp_head where prefix = 'BSZ' and customer is null")), QStringLiteral("0"));
}

// Choosing another supplier takes away the lines of the first one's orders and receipts;
// a stored invoice with payments keeps its supplier.
TEST_F(CertifyFormTest, AnotherSupplierTakesAwayItsOrderLinesUnlessPaid)
{
    constexpr int kOther = 12602;
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_cessnum, cus_firm_flg) values (%1, "
                             "'T69 Másik Beszállító Kft.', '12345683-2-03', 'Y')")
                  .arg(kOther));
    // The chooser is a global function object. Its value is copied, and the guard puts the copy
    // back, so the replacement below does not reach other tests.
    auto saved = qiro::invoicing::VoucherPartnerChooser();
    const auto restore = qScopeGuard([&saved] { qiro::invoicing::VoucherPartnerChooser() = saved; });
    // The replacement answers as a user who picks the second supplier: it returns the id and the
    // name and reports a choice. The same function stays in place for the paid invoice below,
    // where the window is expected not to take the new partner.
    qiro::invoicing::VoucherPartnerChooser() = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *) {
        id = kOther;
        edit->setText(QStringLiteral("T69 Másik Beszállító Kft."));
        return true;
    };
    // The voucher has two lines: 126801, typed freely, and 12682, tied to a supplier order by
    // sup_order. Only the second belongs to the first supplier's orders, so only it may disappear
    // with the change.
    seedVoucher(12680, QStringLiteral("T69-CSERE"), 1000);
    addLine(12682, 12680, 2, 500, 0);
    serverSql(QStringLiteral("update move_temp_item set sup_order = 77 where temp_id = 12682"));
    int rowsAfter = -1;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        QTest::mouseClick(w->ce_customer->Button(), Qt::LeftButton);
        rowsAfter = w->DBGrid1->RowCount();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12680);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(rowsAfter, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(temp_id) from move_temp_item where temp_head_id = 12680")),
              QStringLiteral("126801"));
    // The new supplier is expected on the stored head as well, which shows that the change was
    // written and did not only alter the field.
    EXPECT_EQ(serverValue(QStringLiteral("select customer from move_temp_head where temp_head_id = 12680")),
              QString::number(kOther));

    // A paid value of 1000 is what makes this invoice keep its supplier.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, "
                             "sup_inv_number, site_id, paid_value) values (12681, 3, '1', 'BSZ', %1, 'T69-FIZETETT', "
                             "'T69-FIZETETT', 1, 1000)")
                  .arg(kSupplier));
    QString partnerAfter;
    OnModal<TCertify_frm> paid([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        QTest::mouseClick(w->ce_customer->Button(), Qt::LeftButton);
        // The text is read after the refused choice; it must still be the first supplier's name,
        // so the chooser's result may not have reached the field.
        partnerAfter = w->ce_customer->text();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {12681, true},
                                     QStringLiteral("finance")));
    ASSERT_TRUE(paid.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("kifizetéseket")));
    EXPECT_EQ(partnerAfter, QStringLiteral("T69 Alkatrész Beszállító Kft."));
    // The invoice was opened for a change and therefore locked; dropping the voucher must release
    // that lock too.
    EXPECT_EQ(count(QStringLiteral("lock_table where table_name = 'INVOICE'")), QStringLiteral("0"));
}

// A receipt line of a part the supplier has open orders for is linked to the chosen order
// line and takes its open quantity; the written invoice completes that much of the order.
TEST_F(CertifyFormTest, AReceiptLineServesTheChosenSupplierOrder)
{
    // The two orders differ in what is still open: 5 ordered and 0 received leaves 5, 3 ordered
    // and 1 received leaves 2. The quantity taken over therefore tells which order was linked.
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, order_type_id, cus_id, site_id, rapid_ord_num) values "
                             "(12691, 'SZR', 2026, 12691, 40, 1, %1, 1, 'T69-R1'), (12692, 'SZR', 2026, 12692, 40, 1, "
                             "%1, 1, 'T69-R2')")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_state_id, order_date) values (12691, 12691, 1, "
                             "%1, 5, 0, 40, '2026-12-10 00:00:00'), (12692, 12692, 1, %1, 3, 1, 40, '2026-12-11 "
                             "00:00:00')")
                  .arg(kPart));
    int offered = -1;
    bool lineWritten = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            // The list of orders opens from the part search inside the line dialog, so its handler
            // is nested in that dialog's handler and is set before the search button is pressed.
            OnModal<TSupordserach_frm> orders([&](TSupordserach_frm *o) {
                offered = o->tv->RowCount();
                // The second row is chosen on purpose, so that a line linked to the first order by
                // default would be noticed.
                o->tv->SetFocusedRowIndex(1);
                QTest::mouseClick(o->bOk, Qt::LeftButton);
            });
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T69-FEKTARCSA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            EXPECT_TRUE(orders.answered());
            // Only the price is typed. The quantity is left as the chosen order proposed it, and
            // the 2 pieces at 1000 give the gross of 2540 stated below.
            d->ne_price->selectAll();
            qiro::test::typeText(d->ne_price, QStringLiteral("1000"));
            QMetaObject::invokeMethod(d->ne_price, "editingFinished");
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            lineWritten = !d->isVisible();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        w->e_invnumber->setText(QStringLiteral("T69-RENDELT"));
        w->ne_inv_brutto->setText(QStringLiteral("2540"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(supplier_order_id || ':' || complete_quantity, ',') from "
                                         "(select * from supplier_order where supplier_order_id in (12691, 12692) "
                                         "order by supplier_order_id)")),
              QStringLiteral("12691:0,12692:3"));
    EXPECT_EQ(serverValue(QStringLiteral("select i.quantity from inv_item i join invoice v on v.inv_id = i.inv_id "
                                         "where v.filing_prefix = 'T69-RENDELT'")),
              QStringLiteral("2"));
}

// A part whose group lets the sell price change at receipt proposes the price its margin
// gives; OK stores the new sell price with the part's margin.
TEST_F(CertifyFormTest, TheReceiptProposesAndStoresANewSellPrice)
{
    // Three settings have to agree before a sell price is proposed here: this parameter, the same
    // mark on the part's group, and the group's entry for the store.
    const auto proposing = withFlag(QStringLiteral("sellpricemod_at_receive"), true);
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, sellpricemod_at_receive) values "
                             "(12601, 'T69', 'T69 csoport', 'y')"));
    // The margin of 25 is reckoned on the sell price: 1000 / (1 - 0.25) is 1333.33, rounded to
    // 1333. A surcharge on the purchase price would give 1250 instead.
    serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value) values (12601, 'T69M', "
                             "'T69 árrés', 25)"));
    serverSql(QStringLiteral("insert into artgroup_stock (artgroup_id, stock_id) values (12601, 1)"));
    serverSql(QStringLiteral("update article set artgroup_id = 12601, margin_id = 12601 where art_id = %1").arg(kPart));
    seedVoucher(12695, QStringLiteral("T69-ELADASI"), 1000);
    QString proposed, proposedGross;
    bool written = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            EXPECT_TRUE(d->chk_sellprice->isChecked());
            // The price is not changed, but leaving the field is what makes the dialog reckon the
            // proposal, so the signal is raised by hand before the proposal is read.
            QMetaObject::invokeMethod(d->ne_price, "editingFinished");
            proposed = d->ce_sellprice->text();
            proposedGross = d->ce_sellprice_br->text();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            written = !d->isVisible();
        });
        w->DBGrid1->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12695);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(proposed, QStringLiteral("1333")) << "rounded to the home currency";
    // The gross follows from the rounded net: 1333 with 27 % VAT is 1692.91. Reckoned from the
    // unrounded 1333.33 it would be 1693.33.
    EXPECT_EQ(proposedGross, QStringLiteral("1692.91"));
    // The rows are sorted with the newest first, so the price stored by this OK is read even if
    // the part had earlier ones.
    EXPECT_EQ(serverValue(QStringLiteral("select price || '|' || margin_id from sell_price where art_id = %1 order by "
                                         "sell_price_id desc")
                              .arg(kPart)),
              QStringLiteral("1333|12601"));
}

// A supplier with open orders is offered them before the first line; the chosen order
// lines come over as receipt lines of what they still wait for, into the default store.
TEST_F(CertifyFormTest, OpenOrdersOfTheSupplierComeOverAsLines)
{
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, order_type_id, cus_id, site_id) values (12696, 'SZR', 2026, "
                             "12696, 40, 1, %1, 1)")
                  .arg(kSupplier));
    // Of the 4 ordered pieces 1 has already arrived, so the line taken over must hold 3. At the
    // order's price of 900 that makes the net of 2700 expected below.
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_price, order_state_id) values (12696, 12696, 1, "
                             "%1, 4, 1, 900, 40)")
                  .arg(kPart));
    QList<int> offeredFor;
    // The replaced chooser notes which supplier it was asked for and returns one chosen id. The
    // override is a local object, so it lasts to the end of the case.
    TSlotOverride choose(TPartsServices::ChooseSupplierOrdersSlot(), [&](TSupplierOrdersChoice &c) {
        offeredFor << c.supplierId;
        c.chosen = {12696};
        return true;
    });
    QString net;
    int rows = -1;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The window first asks whether to take over open orders. Yes leads to the chooser, and
        // the lines arrive without the line dialog ever opening.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        rows = w->DBGrid1->RowCount();
        net = w->ne_netto->text();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(offeredFor, QList<int>{kSupplier});
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(net, QStringLiteral("2\u00a0700"));
    // The text checks the remaining quantity, the order's price, the store and the link to the
    // order together. Dropping out of the join would also show here, since the lines are found
    // through the supplier's head.
    EXPECT_EQ(serverValue(QStringLiteral("select quantity || '@' || curr_price || '>' || to_id || '#' || sup_order from "
                                         "move_temp_item i join move_temp_head h on h.temp_head_id = i.temp_head_id "
                                         "where h.customer = %1")
                              .arg(kSupplier)),
              QStringLiteral("3@900>1#12696"));
}

// A receipt paid in cash asks for the cash desk; the written receipt has its cash document
// paying the supplier, and the summary names it.
TEST_F(CertifyFormTest, APaidReceiptWritesItsCashDocument)
{
    // The prefix BNY makes the voucher a receipt paid in cash; with the usual prefix of this
    // fixture OK does not ask for a desk.
    seedVoucher(12697, QStringLiteral("T69-NYUGTA"), 1000, 0, QStringLiteral("BNY"));
    bool deskAsked = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        w->ne_inv_brutto->setText(QStringLiteral("2540"));
        w->DBGrid1->SetFocusedRowIndex(0);
        // The handler is set before OK is pressed, as the desk is asked for in the middle of
        // writing.
        OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
            deskAsked = true;
            // The first entry with a positive id is taken, which passes over entries that stand
            // for no desk and spares the case from knowing the desks of the database.
            for (int i = 0; i < d->penztComboBox->count(); ++i)
                if (d->penztComboBox->itemData(i).toInt() > 0) {
                    d->penztComboBox->setCurrentIndex(i);
                    break;
                }
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(desk.answered());
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12697);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(deskAsked);
    // A payment document of the chosen desk, which the desk's balance counts.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select c.in_out || '|' || c.document_amount || '|' || (c.ptar_id = v.cashier_id) "
                  "from invoice v join cash_doc_cache c on c.document_guid = v.cash_doc_guid "
                  "where v.filing_prefix = 'T69-NYUGTA'")),
              QStringLiteral("2|2540|1"));
    // The cash document has to be named to the user as well as written, so its caption is looked
    // for among the messages.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Pénztár bizonylat")))
        << dialogs.messages().join(u'|').toStdString();
}

// A voucher performed in the closed period keeps its partner, dates and lines; an article
// line may not be received with a perform date after today.
TEST_F(CertifyFormTest, ClosedPeriodsLockAndFutureDatesAreRefused)
{
    seedVoucher(12698, QStringLiteral("T69-ZART"), 1000);
    // Both the perform date and the VAT date are moved back, so the voucher lies in the closed
    // period whichever of the two is looked at.
    serverSql(QStringLiteral("update move_temp_head set perform_date = '2023-06-01 00:00:00', vat_date = "
                             "'2023-06-01 00:00:00' where temp_head_id = 12698"));
    bool partnerLocked = false, performEnabled = true, newShown = true, deleteShown = true, takeoverShown = true;
    OnModal<TCertify_frm> closed([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        partnerLocked = w->ce_customer->isReadOnly();
        performEnabled = w->de_perform_d->isEnabled();
        newShown = w->B_new_rec->isVisibleTo(w);
        deleteShown = w->b_del_rec->isVisibleTo(w);
        // The three buttons that bring lines over are joined with "or", so a single one left
        // visible is enough to fail the expectation.
        takeoverShown = w->b_dep_inv->isVisibleTo(w) || w->btn_open_orders->isVisibleTo(w) ||
                        w->b_old_invoice->isVisibleTo(w);
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(12698);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(closed.answered());
    EXPECT_TRUE(partnerLocked);
    EXPECT_FALSE(performEnabled);
    EXPECT_FALSE(newShown);
    EXPECT_FALSE(deleteShown);
    EXPECT_FALSE(takeoverShown) << "no deposits or open orders brought onto a closed voucher";

    // The future date is counted from the server's clock, the one a receipt is measured against,
    // and not from a fixed day.
    const QDate future = dm->GetServerDateTime().date().addDays(10);
    seedVoucher(12699, QStringLiteral("T69-JOVO"), 1000);
    serverSql(QStringLiteral("update move_temp_head set perform_date = '%1 00:00:00' where temp_head_id = 12699")
                  .arg(future.toString(Qt::ISODate)));
    const int shownBefore = dialogs.messages().size();
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The stated gross agrees with the lines, so the date is the only thing left to object to.
        w->ne_inv_brutto->setText(QStringLiteral("2540"));
        w->DBGrid1->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    request = prepared(12699);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(dialogs.messages().mid(shownBefore).join(u'|').contains(QStringLiteral("jövőbeli")))
        << dialogs.messages().mid(shownBefore).join(u'|').toStdString();
    // Neither half of the case may leave an invoice: the closed voucher was never confirmed and
    // the future one was refused.
    EXPECT_EQ(count(QStringLiteral("invoice where cus_id = %1").arg(kSupplier)), QStringLiteral("0"));
}

// The variable symbol keeps its digits as it is typed; a Hungarian credit line needs its
// reference invoice before it is written.
TEST_F(CertifyFormTest, VariableSymbolDigitsAndCreditLinesNeedTheirInvoice)
{
    // The symbol's field is needed for the first half of the case, so its flag is set before the
    // window opens and cleared by the guard afterwards.
    const QString flag = QStringLiteral("need_variable_symbol");
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = '%1'").arg(flag));
    dm->GetSysParamFlag(flag, 0, 0, true);
    const auto restore = qScopeGuard([this, flag] {
        serverSql(QStringLiteral("update system_params set flag = null where code = '%1'").arg(flag));
        dm->GetSysParamFlag(flag, 0, 0, true);
    });
    QString symbol;
    bool creditRefused = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        w->e_variable_symbol->setFocus();
        // The letters, the hyphen and the slash are dropped while typing, which leaves 1234.
        qiro::test::typeText(w->e_variable_symbol, QStringLiteral("VS-12/34"));
        symbol = w->e_variable_symbol->text();
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T69-FEKTARCSA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            // The negative quantity is what makes the line a credit. No reference invoice is
            // given, and that is the ground for the refusal.
            for (const auto &[edit, text] : {std::pair{d->ne_q, "-1"}, std::pair{d->ne_price, "1000"}}) {
                edit->selectAll();
                qiro::test::typeText(edit, QString::fromLatin1(text));
                QMetaObject::invokeMethod(edit, "editingFinished");
            }
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // A dialog still open after OK means the line was not accepted. It is then rejected so
            // that the click on New can return.
            creditRefused = d->isVisible();
            d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(symbol, QStringLiteral("1234"));
    EXPECT_TRUE(creditRefused);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("előzmény számlát")))
        << dialogs.messages().join(u'|').toStdString();
    // The items are found through their head, so the count is 0 both when the head has no lines
    // and when no head is left at all.
    EXPECT_EQ(count(QStringLiteral("move_temp_item i join move_temp_head h on h.temp_head_id = i.temp_head_id where "
                                   "h.customer = %1")
                        .arg(kSupplier)),
              QStringLiteral("0"));
}

// A stored invoice already paid in part asks before its payable changes; No writes nothing.
TEST_F(CertifyFormTest, AChangedPayableOfAPaidInvoiceIsAskedFirst)
{
    // The stored gross is 3000 while the line below adds up to 2540. Writing the invoice again
    // would therefore lower the payable of an invoice on which 1000 has been paid.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, "
                             "sup_inv_number, site_id, paid_value, gross_value, perform_date, vat_date, create_date, "
                             "deadline_date, currency_id, rate) values (12685, 3, '1', 'BSZ', %1, 'T69-RESZBEN', "
                             "'T69-RESZBEN', 1, 1000, 3000, '2026-12-10 00:00:00', '2026-12-10 00:00:00', "
                             "'2026-12-10 00:00:00', '2026-12-20 00:00:00', 1, 1)")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_name, "
                             "quantity, price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) "
                             "values (12685, 12685, 1, 1, %1, 'Féktárcsa T69', 2, 1000, 1000, 2000, 540, 2000, 540, 1, "
                             "27)")
                  .arg(kPart));
    const int shownBefore = dialogs.messages().size();
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        w->ne_inv_brutto->setText(QStringLiteral("2540"));
        w->DBGrid1->SetFocusedRowIndex(0);
        // No is queued for the question about the changed payable, so this OK must end without
        // touching the stored invoice.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {12685, true},
                                     QStringLiteral("finance")));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(dialogs.messages().mid(shownBefore).join(u'|').contains(QStringLiteral("kifizetett")))
        << dialogs.messages().mid(shownBefore).join(u'|').toStdString();
    // Both the gross and the number of lines are read back, since a write that was broken off
    // halfway could have replaced the lines and kept the head.
    EXPECT_EQ(serverValue(QStringLiteral("select gross_value || '|' || (select count(*) from inv_item where inv_id = "
                                         "12685) from invoice where inv_id = 12685")),
              QStringLiteral("3000|1"));
}

// A line that is not complete stops OK with its message and the invoice unwritten; once
// it is completed, the next OK writes the invoice and clears the window.
TEST_F(CertifyFormTest, OkRefusesLinesUntilTheyAreComplete)
{
    // The check of invoicing part numbers is bound to this parameter, so it is on for the whole
    // case and put back at the end.
    const auto partNumbers = withFlag(QStringLiteral("partnumber_unique_site_supplier"), true);
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, need_inv_partnumber) values "
                             "(12601, 'T69N', 'T69 számlázási cikkszámos', 'Y')"));
    // Each case carries two actions on the server: seed makes the voucher incomplete before it is
    // opened, complete supplies what was missing while the window is still open. The cases run in
    // order on one database: the part stays in its new group, and the number the first case gives
    // it is what lets the second one pass that check.
    struct Case
    {
        const char *name;
        std::function<void(int)> seed;
        const char *message;
        std::function<void(int)> complete;
    } cases[] = {
        {"a part of a group that is invoiced under its own part number",
         [this](int) { serverSql(QStringLiteral("update article set artgroup_id = 12601 where art_id = %1").arg(kPart)); },
         "A T69-FEKTARCSA cikkszámhoz nincs számlázási cikkszám rendelve!",
         [this](int) {
             serverSql(QStringLiteral("insert into invoice_partnumbers (part_number, description) values "
                                      "('T69-SZLA-FT', 'Féktárcsa számlán')"));
             serverSql(QStringLiteral("insert into art_inv_partnumbers (art_id, part_number) values (%1, "
                                      "'T69-SZLA-FT')")
                           .arg(kPart));
         }},
        {"freight not spread in full over the parts it brought",
         [this](int head) { addCostLine(head * 10 + 5, head, 2, 12861, 3, 500); },
         "A felosztott érték nem egyezik a felosztandó értékkel!",
         [this](int head) {
             // The freight line of 500, id head * 10 + 5, is spread in full over the part line, id
             // head * 10 + 1. The spread value has to equal the freight's net, or the next OK
             // would be refused again.
             serverSql(QStringLiteral("insert into terms_temp (terms_temp_id, storemove_id, temp_id, tmp_id, value) "
                                      "values (%1, 0, %1, %2, 500)")
                           .arg(head * 10 + 5)
                           .arg(head * 10 + 1));
         }},
    };
    int head = 12650;
    for (const Case &c : cases) {
        ++head;
        const QString number = QStringLiteral("T69-TELJES-%1").arg(head);
        seedVoucher(head, number, 1000);
        c.seed(head);
        QString refused;
        bool openAfterRefusal = false;
        int rowsAfterWrite = -1;
        // The count is a lambda because it is asked twice, once between the two OKs and once at
        // the end, and has to go to the server each time.
        const auto written = [&] { return count(QStringLiteral("invoice where filing_prefix = '%1'").arg(number)); };
        QString writtenAfterRefusal;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            const qsizetype before = dialogs.messages().size();
            confirmAtTheLinesGross(w);
            refused = dialogs.messages().mid(before).join(u'|');
            // After a refusal the window has to stay usable, which means visible and with OK
            // enabled, because the same window is used for the second attempt.
            openAfterRefusal = w->isVisible() && w->b_Ok->isEnabled();
            writtenAfterRefusal = written();
            // The missing piece is written straight to the server, behind the window's back. The
            // voucher is therefore read again before the second OK, so that the grid shows the
            // lines as stored.
            c.complete(head);
            w->qmem_reread(w->temp_head_id);
            confirmAtTheLinesGross(w);
            rowsAfterWrite = w->DBGrid1->RowCount();
            dropIfOpen(w);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << c.name;
        EXPECT_TRUE(refused.contains(QString::fromUtf8(c.message))) << c.name << ": " << refused.toStdString();
        EXPECT_TRUE(openAfterRefusal) << c.name;
        EXPECT_EQ(writtenAfterRefusal, QStringLiteral("0")) << c.name;
        EXPECT_EQ(written(), QStringLiteral("1")) << c.name << ": " << dialogs.messages().join(u'|').toStdString();
        // An empty grid shows that the second OK went through to the end and cleared the window.
        EXPECT_EQ(rowsAfterWrite, 0) << c.name;
    }
}

// A cost line of which a part is divided over nothing needs a cost cover: OK names the
// line and opens it; the cover given there, the next OK writes the invoice.
TEST_F(CertifyFormTest, ACostLineWithoutCostCoverOpensForIt)
{
    const int head = 12660;
    seedVoucher(head, QStringLiteral("T69-KTGHELY"), 1000);
    // The cost cover of 0 is stored as null. The line's net of 800 only has to be different from
    // the part line, so that the two are not mixed up.
    addCostLine(head * 10 + 5, head, 2, 12863, 0, 800);
    QString lineOpened, refused;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // OK opens the faulty line by itself, so the handler has to be in place before the first
        // confirmation and no button for changing a line is pressed.
        OnModal<Treceitem_1_frm> line([&](Treceitem_1_frm *d) {
            lineOpened = QString::number(d->ce_itemno->value()) + u'|' + d->e_description->text();
            d->dbc_costcover->setCurrentIndex(d->dbc_costcover->findData(2));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        const qsizetype before = dialogs.messages().size();
        // The first confirmation runs into the refusal, and the line dialog opened by it supplies
        // the cover. The second one then writes the invoice.
        confirmAtTheLinesGross(w);
        refused = dialogs.messages().mid(before).join(u'|');
        EXPECT_TRUE(line.answered());
        confirmAtTheLinesGross(w);
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = prepared(head);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(refused.contains(QStringLiteral("Hibás tétel!"))) << refused.toStdString();
    // Item number and text show that the window opened the faulty cost line, the second one, and
    // not the line that was focused, which is the first.
    EXPECT_EQ(lineOpened, QStringLiteral("2|T69 költség"));
    // In the written invoice the part line has no cover, shown as 0, and the cost line has cover
    // 2, the one chosen in the dialog.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(i.temptype_id || ':' || nvl(i.costcover_id, 0), ',') from "
                                         "inv_item i join invoice v on v.inv_id = i.inv_id where v.filing_prefix = "
                                         "'T69-KTGHELY'")),
              QStringLiteral("1:0,7:2"))
        << dialogs.messages().join(u'|').toStdString();
}

// A stored invoice settled by a compensation letter keeps its payable: a change is refused
// with the letter's number, an unchanged payable is written.
TEST_F(CertifyFormTest, ACompensationLetterKeepsThePayable)
{
    serverSql(QStringLiteral("insert into comp_letter (comp_letter_id, docnum, cus_id) values (12601, 'KOMP-2026/12', "
                             "%1)")
                  .arg(kSupplier));
    int id = 12670;
    // Both invoices have a line worth 2540. With 3000 stored the payable would change and is
    // refused; with 2540 stored it stays the same and the invoice may be written.
    for (const auto &[storedGross, refusedExpected] : {std::pair{3000, true}, std::pair{2540, false}}) {
        ++id;
        const QString guid = QStringLiteral("t69-komp-%1").arg(id);
        // The placeholders are not numbered in the order they appear: %3 is the invoice's guid and
        // %1 is used three times. The arg calls follow the numbers, so a new value has to be added
        // at the end.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_guid, inv_type_id, in_out, prefix, cus_id, "
                                 "filing_prefix, sup_inv_number, site_id, gross_value, perform_date, vat_date, "
                                 "create_date, deadline_date, currency_id, rate) values (%1, '%3', 3, '1', 'BSZ', %2, "
                                 "'T69-KOMP-%1', 'T69-KOMP-%1', 1, %4, '2026-12-10 00:00:00', '2026-12-10 00:00:00', "
                                 "'2026-12-10 00:00:00', '2026-12-20 00:00:00', 1, 1)")
                      .arg(id)
                      .arg(kSupplier)
                      .arg(guid)
                      .arg(storedGross));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_name, "
                                 "quantity, price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, "
                                 "tax_rate) values (%1, %1, 1, 1, %2, 'Féktárcsa T69', 2, 1000, 1000, 2000, 540, 2000, "
                                 "540, 1, 27)")
                      .arg(id)
                      .arg(kPart));
        // The letter refers to the invoice by its guid and not by its id, so the guid must be the
        // same text as in the invoice above.
        serverSql(QStringLiteral("insert into comp_letter_item (comp_letter_item_id, comp_letter_id, inv_guid) values "
                                 "(%1, 12601, '%2')")
                      .arg(id)
                      .arg(guid));
        const qsizetype before = dialogs.messages().size();
        bool closedByOk = false;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            confirmAtTheLinesGross(w);
            // For a stored invoice a successful OK closes the window, unlike a new voucher, whose
            // window is cleared for the next one. That is why visibility tells the outcome here.
            closedByOk = !w->isVisible();
            if (closedByOk)
                return;
            dropIfOpen(w);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {id, true}, QStringLiteral("finance"));
        ASSERT_TRUE(form.answered()) << storedGross;
        const QString shown = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(shown.contains(QStringLiteral("kompenzációs levél tartozik (KOMP-2026/12)")), refusedExpected)
            << storedGross << ": " << shown.toStdString();
        // In the refused round the stored 3000 must survive; in the other the stored and the
        // written gross are both 2540.
        EXPECT_EQ(serverValue(QStringLiteral("select gross_value from invoice where inv_id = %1").arg(id)),
                  refusedExpected ? QStringLiteral("3000") : QStringLiteral("2540"))
            << storedGross << ": " << shown.toStdString();
        EXPECT_EQ(closedByOk, !refusedExpected) << storedGross;
    }
}

// A voucher whose lines were priced at another rate than the head's is priced again at
// the head's before its sums are checked: the gross stated at that rate is accepted and the
// lines are written at it.
TEST_F(CertifyFormTest, LinesAtAnotherRateArePricedAgainOnOk)
{
    const auto typedRate = withFlag(QStringLiteral("vendor_invoice_rate"), true);
    const int head = 12665;
    seedVoucher(head, QStringLiteral("T69-EUR"), 1000);
    // Only the head is moved to the other currency and to a rate of 400. The line below is priced
    // at 390, which creates the disagreement the case is about.
    serverSql(QStringLiteral("update move_temp_head set currency_id = 2, rate = 400 where temp_head_id = %1").arg(head));
    // At 390 the home price of 100000 is 256.41, two pieces are 512.82 and the VAT 138.46,
    // together 651.28. At the head's 400 the price is 250, the net 500 and the VAT 135, together
    // 635.
    serverSql(QStringLiteral("update move_temp_item set value = 200000, tax_value = 54000, price = 100000, rate = 390, "
                             "curr_price = 256.41, curr_netto = 512.82, curr_vat = 138.46 where temp_head_id = %1")
                  .arg(head));
    QString grossBefore, rateShown;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        grossBefore = w->ne_brutto->text();
        rateShown = w->ne_rate->text();
        // The gross stated is the one at the head's rate, although the window still shows 651,28.
        // It can agree with the lines only if they are priced again before the sums are compared.
        w->ne_inv_brutto->setText(QStringLiteral("635"));
        QMetaObject::invokeMethod(w->ne_inv_brutto, "editingFinished");
        w->DBGrid1->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = prepared(head);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(grossBefore, QStringLiteral("651,28"));
    EXPECT_EQ(rateShown, QStringLiteral("400,000000")) << "the session's decimal comma, the rate's six decimals";
    // The line's net and VAT are read together with the head's gross, so a write that took over
    // the stated 635 but left the line at the old rate would fail.
    EXPECT_EQ(serverValue(QStringLiteral("select v.gross_value || '|' || i.curr_netto || '|' || i.curr_vat from invoice "
                                         "v join inv_item i on i.inv_id = v.inv_id where v.filing_prefix = 'T69-EUR'")),
              QStringLiteral("635|500|135"))
        << dialogs.messages().join(u'|').toStdString();
}

// After a receipt the prefix's labels of the received parts are printed, and the list of
// what the receipt reserved for waiting buyer orders follows where that is asked for.
TEST_F(CertifyFormTest, AReceiptPrintsItsLabelsAndTheReserveList)
{
    const auto reserveList = withFlag(QStringLiteral("reservlist_after_supply"), true);
    // A null is read as -1 so that the guard can tell it from a real value and write null back.
    const QString labelsBefore =
        serverValue(QStringLiteral("select nvl(print_barcode_list, -1) from prefix where prefix_value = 'BSZ'"));
    serverSql(QStringLiteral("update prefix set print_barcode_list = 2 where prefix_value = 'BSZ'"));
    const auto restoreLabels = qScopeGuard([&] {
        serverSql(QStringLiteral("update prefix set print_barcode_list = %1 where prefix_value = 'BSZ'")
                      .arg(labelsBefore == QLatin1String("-1") ? QStringLiteral("null") : labelsBefore));
    });
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("print.pdf"));
    // Set returns the backend it replaces, and the guard gives that one back. The guard is
    // declared after the printers object and is therefore destroyed before it, so the program is
    // not left with a pointer to a dead local.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    const int head = 12667;
    seedVoucher(head, QStringLiteral("T69-CIMKE"), 1000);
    bool labelsOffered = false;
    const qsizetype before = dialogs.messages().size();
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        w->ZCheckBox1->setChecked(false);
        // The printer dialog for the labels appears as part of OK, after the write, so its handler
        // is prepared before the confirmation.
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
            labelsOffered = true;
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
        });
        confirmAtTheLinesGross(w);
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = prepared(head);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    const QString shown = dialogs.messages().mid(before).join(u'|');
    EXPECT_EQ(count(QStringLiteral("invoice where filing_prefix = 'T69-CIMKE'")), QStringLiteral("1")) << shown.toStdString();
    EXPECT_TRUE(labelsOffered) << shown.toStdString();
    // An ASSERT is used because the next expectation reads the first element, which would not
    // exist if nothing had been printed.
    ASSERT_EQ(printers.texts.size(), 1) << shown.toStdString();
    EXPECT_EQ(printers.texts.at(0).count(QStringLiteral("T69-FEKTARCSA")), 2) << "a label for each piece received";
    // The seeded receipt serves no waiting buyer order, so the reserve list has nothing to print
    // and says so; the message proves that the step was reached.
    EXPECT_TRUE(shown.contains(QStringLiteral("A bevételezés nem foglalt készletet."))) << shown.toStdString();
}

// The receipt line's notices and its locator: a part without a sell price and a sell
// price short of the expected margin are named and the line still written; where each
// place holds one part, another part stocked at the line's place or on its way there on
// another voucher refuses the line, one a voucher names for it without a quantity asks.
TEST_F(CertifyFormTest, TheReceiptLineNamesSellPriceAlarmsAndGuardsOnePartAPlace)
{
    // A second part is needed to occupy the place the first one is meant for.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id) "
                             "values (12602, 'T69-MASIK', 'Másik cikk T69', 1, 1, 1)"));
    // The cases run in order on one database and build on each other, so they cannot be reordered
    // or run singly. An answer of 0 means that no question is expected; otherwise it is the answer
    // queued before OK.
    struct Case
    {
        const char *name;
        std::function<void()> seed;
        int answer;
        const char *message;
        bool written;
    } cases[] = {
        {"no sell price", [&] {}, 0, "A cikknek nincs eladási ára!", true},
        {"margin below the alarm",
         [&] {
             // A sell price of 1800 against a purchase price of 1000 is 80 % above it, which falls
             // short of the 90 % set for the alarm. The line is still written, because the alarm
             // only informs.
             serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, "
                                      "'T69-FEKTARCSA', 1, 1800)"));
         },
         0, "A várható nyereség kisebb, mint 90 százalék!", true},
        {"another part stocked at the place",
         [&] {
             // The other part is put at T69-P1, the locator that addLine gives to each line, so
             // the place of the line under test is already taken.
             serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, "
                                      "location) values (12602, 12602, 1, %1, 3, 'T69-P1')")
                           .arg(kStock));
         },
         0, "A lokátoron másik cikk van készleten: T69-MASIK", false},
        {"another part on its way to the place",
         [&] {
             // Not stocked there any more, only on its way on another voucher, which fills the
             // place as stock does; a sell price well above the price, so that no notice
             // comes before the refusal.
             serverSql(QStringLiteral("delete from store where store_id = 12602"));
             // At 2500 the gain is 150 % of the purchase price, well over the 90 % limit, so the
             // notice of the second case does not come up again in the cases after it.
             serverSql(QStringLiteral("update sup_price set price = 2500 where art_number = 'T69-FEKTARCSA'"));
             seedVoucher(12699, QStringLiteral("T69-UTON"), 500);
             // The helper writes its line for the usual part, so the line of voucher 12699 is
             // turned over to the second one. Its locator stays T69-P1, and its two pieces count
             // as goods on their way there.
             serverSql(QStringLiteral("update move_temp_item set art_id = 12602 where temp_head_id = 12699"));
         },
         0, "A lokátoron másik cikk van készleten: T69-MASIK (rögzítés alatt álló bizonylaton)", false},
        {"another part named for the place without a quantity, refused",
         [&] {
             // With the quantity at 0 the other voucher only names the place for its part and
             // brings nothing to it. That is why the refusal turns into a question. The last case
             // seeds nothing and relies on this state.
             serverSql(QStringLiteral("update move_temp_item set quantity = 0 where temp_head_id = 12699"));
         },
         mrNo,
         "A lokátor a(z) T69-MASIK (rögzítés alatt álló bizonylaton) cikkhez tartozik. Folytatja?", false},
        {"another part named for the place without a quantity, accepted", [&] {}, mrYes,
         "T69-MASIK (rögzítés alatt álló", true},
    };
    const auto alarm = withFlag(QStringLiteral("sell_price_alarm"), true);
    const auto percent = withParam(QStringLiteral("sell_price_alarm_percent"), "num_value", QStringLiteral("90"));
    int head = 12680;
    for (const Case &c : cases) {
        ++head;
        seedVoucher(head, QStringLiteral("T69-HELY-%1").arg(head), 1000);
        c.seed();
        // The check of one part a place is switched on after the seeding and off again at the end
        // of each round.
        const auto unique = withFlag(QStringLiteral("unique_locator"), true);
        const qsizetype before = dialogs.messages().size();
        bool written = false;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
                // An answer is queued only where a question is expected; a leftover answer could
                // be taken by a question of a later case.
                if (c.answer != 0)
                    dialogs.answerNext(c.answer);
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                // The dialog closes if the line was taken, so this is the result compared with the
                // case's last column. A dialog that stayed open is rejected to let the window go
                // on.
                written = !d->isVisible();
                if (d->isVisible())
                    d->reject();
            });
            w->DBGrid1->SetFocusedRowIndex(0);
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(item.answered()) << c.name;
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << c.name;
        const QString shown = dialogs.messages().mid(before).join(u'|');
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << c.name << ": " << shown.toStdString();
        EXPECT_EQ(written, c.written) << c.name << ": " << shown.toStdString();
    }
}

// Leaving the supplier's number checks it is new for the supplier (a used one keeps the
// focus) and gives an empty variable symbol its digits; letters typed into the variable
// symbol go, the caret staying among the digits where they were typed.
TEST_F(CertifyFormTest, TheSuppliersNumberAndTheVariableSymbolAsTheyAreLeft)
{
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix) values "
                             "(12691, 3, '1', 'BSZ', %1, 'T69-MAR-2')")
                  .arg(kSupplier));
    const auto symbolShown = withFlag(QStringLiteral("need_variable_symbol"), true);
    // Tab is what makes the user leave a field, and it needs a field that has the focus. Setting
    // the focus first makes the lambda independent of where it was before.
    const auto leave = [](QLineEdit *edit) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    QString usedRefused, symbolAfterNew, typedSymbol;
    bool usedKeepsFocus = false;
    int caret = -1;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // Focus exists only in an active window, so the window is shown and activated before
        // anything is typed. If that fails, the readings below would mean nothing, hence the
        // ASSERT.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->e_invnumber->setFocus();
        const qsizetype before = dialogs.messages().size();
        qiro::test::typeText(w->e_invnumber, QStringLiteral("T69-MAR-2"));
        leave(w->e_invnumber);
        usedRefused = dialogs.messages().mid(before).join(u'|');
        // After the refused number the focus must be back in the same field in spite of the Tab,
        // so that the user can correct it at once.
        usedKeepsFocus = w->e_invnumber->hasFocus();
        w->e_invnumber->selectAll();
        // The new number holds the digits 69, 2026 and 47. On leaving the field they become the
        // empty variable symbol, 69202647, with letters and signs left out.
        qiro::test::typeText(w->e_invnumber, QStringLiteral("T69/2026-47"));
        leave(w->e_invnumber);
        symbolAfterNew = w->e_variable_symbol->text();
        w->e_variable_symbol->setFocus();
        w->e_variable_symbol->selectAll();
        // The typed text is first reduced to 123. Home and one step right put the caret behind the
        // 1; the x is dropped, the 9 goes in there, and the result is 1923 with the caret at 2,
        // behind the 9.
        qiro::test::typeText(w->e_variable_symbol, QStringLiteral("12a3"));
        QTest::keyClick(w->e_variable_symbol, Qt::Key_Home);
        QTest::keyClick(w->e_variable_symbol, Qt::Key_Right);
        qiro::test::typeText(w->e_variable_symbol, QStringLiteral("x9"));
        typedSymbol = w->e_variable_symbol->text();
        caret = w->e_variable_symbol->cursorPosition();
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(usedRefused.contains(QStringLiteral("létezik"))) << usedRefused.toStdString();
    EXPECT_TRUE(usedKeepsFocus);
    EXPECT_EQ(symbolAfterNew, QStringLiteral("69202647"));
    EXPECT_EQ(typedSymbol, QStringLiteral("1923"));
    EXPECT_EQ(caret, 2);
}

// A changed cash settlement is asked before the head is written: No puts the box back and
// the invoice is written without it, Yes writes it.
TEST_F(CertifyFormTest, AChangedCashSettlementIsAskedBeforeItIsWritten)
{
    int head = 12674;
    // Each answer is paired with the mark expected on the invoice. No leaves the column empty,
    // read as "-", and Yes stores "y".
    for (const auto &[answer, stored] : {std::pair{int(mrNo), "-"}, std::pair{int(mrYes), "y"}}) {
        ++head;
        const QString number = QStringLiteral("T69-PENZF-%1").arg(head);
        seedVoucher(head, number, 1000);
        QString asked;
        bool boxAfter = false;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            ASSERT_TRUE(w->chk_CASH_SETTLEMENT->isVisible());
            // A real click is used, so the box changes the way a user changes it. The message
            // count is taken only afterwards, so the first message counted is the one OK brings.
            QTest::mouseClick(w->chk_CASH_SETTLEMENT, Qt::LeftButton);
            const qsizetype before = dialogs.messages().size();
            dialogs.answerNext(answer);
            confirmAtTheLinesGross(w);
            // value() returns an empty text when no message has come, so a missing question fails
            // the comparison instead of reading past the end of the list.
            asked = dialogs.messages().value(before);
            boxAfter = w->chk_CASH_SETTLEMENT->isChecked();
            dropIfOpen(w);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered());
        // The text is compared whole and as the first message after OK, which shows that the
        // question comes before any report of a written invoice.
        EXPECT_EQ(asked, QStringLiteral("Megváltoztatja a(z) Pénzforgalmi elszámolás jelölését?")) << answer;
        EXPECT_EQ(boxAfter, answer == mrYes) << "the box stays for the next voucher as it was written";
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(cash_settlement, '-') from invoice where filing_prefix = '%1'")
                                  .arg(number)),
                  QString::fromLatin1(stored))
            << answer << ": " << dialogs.messages().join(u'|').toStdString();
    }
}

// With a label layout the chosen lines' parts get their labels, one a piece received; a
// voucher without parts offers none.
TEST_F(CertifyFormTest, TheChosenLinesGetTheirLabels)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("labels.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // The guard gives the earlier printers back before the local printers object is destroyed,
    // since it was declared later.
    const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // The button is offered only with a label layout of at least one column, so the case states
    // that need before it starts and does not fail later in an obscure way.
    ASSERT_GE(dm->GetSysParamInt(QStringLiteral("barcodelist_colno")), 1);
    seedVoucher(12677, QStringLiteral("T69-VONALKOD"), 1000);
    // The second voucher gets a head only, followed by a single cost line, because seedVoucher
    // would give it a part.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, currency_id, "
                             "rate) values (12678, 1, 'BSZ', %1, 1, 1, 1)")
                  .arg(kSupplier));
    addCostLine(126785, 12678, 1, 12863, 2, 800);
    QList<bool> offered;
    bool printerAsked = false;
    for (const int head : {12677, 12678}) {
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            offered << w->b_print_barcode->isVisible();
            // The button is pressed only where it is shown. On the voucher without parts no
            // printer dialog may be waited for.
            if (w->b_print_barcode->isVisible()) {
                w->DBGrid1->SetFocusedRowIndex(0);
                // The labels are made for the chosen lines, so the row is selected as well as
                // focused.
                w->DBGrid1->selectRow(0);
                OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
                    printerAsked = true;
                    QTest::mouseClick(d->b_printer, Qt::LeftButton);
                });
                QTest::mouseClick(w->b_print_barcode, Qt::LeftButton);
            }
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << head;
    }
    EXPECT_EQ(offered, (QList<bool>{true, false}));
    EXPECT_TRUE(printerAsked) << dialogs.messages().join(u'|').toStdString();
    // Of the two vouchers just one may have printed, with one label for each of the two pieces of
    // its line.
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printers.texts.at(0).count(QStringLiteral("T69-FEKTARCSA")), 2) << printers.texts.at(0).toStdString();
}

// A cost line changed offers its VAT code and booking title for the lines after it: the
// range proposed runs from the line to the last, the lines in it take the VAT code with its
// VAT, the line before it keeps its own; "Egyiket se" changes nothing.
TEST_F(CertifyFormTest, AChangedCostLineOffersItsVatCodeForTheLinesAfterIt)
{
    // The inner select sorts by item number before the rows are joined, so the text always lists
    // the lines from first to last, each with its VAT code, VAT and title.
    const auto taxes = [this](int head) {
        return serverValue(QStringLiteral("select group_concat(item_no || ':' || tax_id || ':' || curr_vat || ':' || "
                                          "arv_id, ',') from (select * from move_temp_item where temp_head_id = %1 "
                                          "order by item_no)")
                               .arg(head));
    };
    QStringList ranges, after;
    int head = 12686;
    // The buttons of the offer are found by their object names, so one loop covers both answers on
    // two separate vouchers.
    for (const char *button : {"b_vat", "b_neither"}) {
        ++head;
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "currency_id, rate) values (%1, 1, 'BSZ', %2, 1, 1, 1)")
                      .arg(head)
                      .arg(kSupplier));
        // Four lines of 1000 with 270 VAT each; the second is changed, which leaves one line
        // before it and two after it.
        for (int item = 1; item <= 4; ++item)
            addCostLine(head * 10 + item, head, item, 12863, 2, 1000);
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            // Both handlers are set before the button is pressed: the line dialog opens first, and
            // the offer comes after its OK, still within the same click.
            OnModal<Treceitem_1_frm> line([&](Treceitem_1_frm *d) {
                d->lc_vat_code->setCurrentIndex(d->lc_vat_code->findData(2));
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            OnModal<Tfrm_copy_data> offer([&](Tfrm_copy_data *c) {
                ranges << QStringLiteral("%1-%2").arg(c->from_item_number->value()).arg(c->toitem_number->value());
                // The button is looked up by name among the dialog's children, because the loop
                // holds only the name and not a member to refer to.
                QTest::mouseClick(c->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
            });
            // Rows count from 0, so row 1 is item number 2, the first number of the range expected
            // in the offer.
            w->DBGrid1->SetFocusedRowIndex(1);
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(line.answered()) << button;
            EXPECT_TRUE(offer.answered()) << button;
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << button;
        after << taxes(head);
    }
    EXPECT_EQ(ranges, (QStringList{QStringLiteral("2-4"), QStringLiteral("2-4")}));
    // VAT code 2 takes 18 %, so the lines in the range go from 270 to 180. The first line lies
    // before the range and stays at code 1.
    EXPECT_EQ(after.value(0), QStringLiteral("1:1:270:12863,2:2:180:12863,3:2:180:12863,4:2:180:12863"))
        << dialogs.messages().join(u'|').toStdString();
    // With neither button's data copied, only the second line, changed in the dialog itself, has
    // the new code.
    EXPECT_EQ(after.value(1), QStringLiteral("1:1:270:12863,2:2:180:12863,3:1:270:12863,4:1:270:12863"))
        << dialogs.messages().join(u'|').toStdString();
}

// A prefix whose invoices carry an outside filing number: the voucher shows its prefix and
// serial apart, the invoice is written under that number without a year, and a number
// another invoice already carries is refused until another serial is typed.
TEST_F(CertifyFormTest, AnOutsideFilingNumberIsTheInvoicesOwn)
{
    serverSql(QStringLiteral("update prefix set external_invoice = 'y' where prefix_value = 'BSZ'"));
    // The prefix belongs to the database's own data and is used throughout these cases, so its
    // mark is removed again by a guard.
    const auto restore = qScopeGuard(
        [this] { serverSql(QStringLiteral("update prefix set external_invoice = null where prefix_value = 'BSZ'")); });
    QStringList shown;
    int head = 12692;
    for (const char *number : {"T69-KULSO-1", "T69-KULSO-2"}) {
        ++head;
        seedVoucher(head, QString::fromLatin1(number), 1000);
        // Both vouchers are given the serial 4711. The first one uses it up, and so the second
        // meets a number that already exists.
        serverSql(QStringLiteral("update move_temp_head set prefix_serial = 4711 where temp_head_id = %1").arg(head));
        QString refused;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            // The word "hidden" is added when the serial's field is not shown, so one comparison
            // checks both the text and the visibility.
            shown << w->e_filing_number->text() + u'/' + w->e_filingnum->text() +
                         (w->e_filingnum->isVisible() ? QString() : QStringLiteral(" hidden"));
            const qsizetype before = dialogs.messages().size();
            confirmAtTheLinesGross(w);
            refused = dialogs.messages().mid(before).join(u'|');
            // After a successful write OK is disabled, so this branch runs only when the number
            // was refused. Another serial is typed and the same voucher is confirmed again.
            if (w->isVisible() && w->b_Ok->isEnabled()) {
                w->e_filingnum->selectAll();
                qiro::test::typeText(w->e_filingnum, QStringLiteral("4712"));
                confirmAtTheLinesGross(w);
            }
            dropIfOpen(w);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << number;
        // The second voucher's number ends in 2, and it is the only one that may be refused; the
        // first must go through at once.
        EXPECT_EQ(refused.contains(QStringLiteral("Ez az iktatási szám már létezik!")),
                  QString::fromLatin1(number).endsWith(u'2'))
            << number << ": " << refused.toStdString();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("BSZ/4711"), QStringLiteral("BSZ/4711")}));
    // A missing year is read as 0, and 0 is expected for both: these invoices are known by prefix
    // and serial alone.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(filing_prefix || ':' || prefix || '/' || inv_serial || "
                                         "'/' || nvl(inv_year, 0), ',') from (select * from invoice where "
                                         "filing_prefix like 'T69-KULSO-%' order by inv_serial)")),
              QStringLiteral("T69-KULSO-1:BSZ/4711/0,T69-KULSO-2:BSZ/4712/0"))
        << dialogs.messages().join(u'|').toStdString();
}

// The reference invoice is chosen among the supplier's invoices and handed to the next
// line; typing over it lets the number go.
TEST_F(CertifyFormTest, TheReferenceInvoiceIsChosenAndGoesToTheNextLine)
{
    // The earlier invoice belongs to the same supplier and is the row the search is expected to
    // offer.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, inv_year, inv_serial, cus_id, "
                             "filing_prefix, sup_inv_number, create_date, perform_date, vat_date, currency_id, rate, "
                             "gross_value, inv_value, tax_value, curr_netto, curr_vat, to_pay, site_id) values "
                             "(12696, 8, 2, 'BSZ', 2026, 12696, %1, 'T69-ELOZMENY', 'T69-ELOZMENY', '2026-11-10 "
                             "00:00:00', '2026-11-10 00:00:00', '2026-11-10 00:00:00', 1, 1, 1270, 1000, 270, 1000, "
                             "270, 1270, 1)")
                  .arg(kSupplier));
    // The invoice choosers of other areas open the invoice header search, as at start-up.
    auto &hook = TNeighbourServices::InvoiceHeaderSearchHook();
    // The hook is held by reference and its present value copied, so the guard can write the copy
    // back into the very same hook.
    const auto previous = hook;
    const auto restoreHook = qScopeGuard([&] { hook = previous; });
    RegisterInvoiceHeaderSearch();
    QString chosen, lineGot, afterTyping;
    int chosenId = -1, idAfterTyping = -1;
    bool searched = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            searched = true;
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            // The result is waited for until the query is open and has rows, for at most 10000 ms.
            // Focusing a row before that would select nothing.
            QIRO_WAIT_TRUE(s->q_inv->Active() && s->q_inv->RecordCount() > 0, 10000);
            s->tv->SetFocusedRowIndex(0);
            s->tv->SelectAll();
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->e_ref_invoice->Button(), Qt::LeftButton);
        chosen = w->e_ref_invoice->text();
        // The id is read besides the text, because the text can be altered by typing while the id
        // is what ties the voucher to the invoice.
        chosenId = w->refInvoiceId();
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            lineGot = d->e_ref_invoice->text();
            d->reject();
        });
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        // The new character is added at the end of the chosen number, so the field no longer names
        // the chosen invoice. The text keeps what was typed, and the id must fall back to 0.
        w->e_ref_invoice->setFocus();
        QTest::keyClick(w->e_ref_invoice, Qt::Key_End);
        QTest::keyClick(w->e_ref_invoice, Qt::Key_X);
        afterTyping = w->e_ref_invoice->text();
        idAfterTyping = w->refInvoiceId();
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(searched);
    EXPECT_EQ(chosen, QStringLiteral("T69-ELOZMENY")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(chosenId, 12696);
    EXPECT_EQ(lineGot, QStringLiteral("T69-ELOZMENY"));
    EXPECT_EQ(afterTyping, QStringLiteral("T69-ELOZMENYx"));
    EXPECT_EQ(idAfterTyping, 0);
}

// The line's own reference invoice: the search of the supplier's invoices fills it and
// unticks "no previous invoice"; ticking that again lets the invoice go.
TEST_F(CertifyFormTest, TheLineChoosesItsReferenceInvoiceAndTheNoPreviousBoxDropsIt)
{
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, inv_year, inv_serial, cus_id, "
                             "filing_prefix, sup_inv_number, create_date, perform_date, vat_date, currency_id, rate, "
                             "gross_value, inv_value, tax_value, curr_netto, curr_vat, to_pay, site_id) values "
                             "(12698, 8, 2, 'BSZ', 2026, 12698, %1, 'T69-SORELOZ', 'T69-SORELOZ', '2026-11-12 "
                             "00:00:00', '2026-11-12 00:00:00', '2026-11-12 00:00:00', 1, 1, 1270, 1000, 270, 1000, "
                             "270, 1270, 1)")
                  .arg(kSupplier));
    auto &hook = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto previous = hook;
    // The guard captures the reference and the copy, and it outlives the windows opened below, so
    // the hook is valid for as long as they may use it.
    const auto restoreHook = qScopeGuard([&] { hook = previous; });
    RegisterInvoiceHeaderSearch();
    QString chosen, expected, afterTick;
    bool searched = false, visible = false, tickedAfterChoice = true;
    int chosenId = 0;
    QVariant idAfterTick;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            visible = d->e_ref_invoice->isVisible();
            // The box is ticked before the search, so that the choice has something to untick;
            // with the box left empty the later expectation would prove nothing.
            d->chk_not_prev_invoice->setChecked(true);
            OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
                searched = true;
                QTest::mouseClick(s->b_search, Qt::LeftButton);
                QIRO_WAIT_TRUE(s->q_inv->Active() && s->q_inv->RecordCount() > 0, 10000);
                s->tv->SetFocusedRowIndex(0);
                s->tv->SelectAll();
                QTest::mouseClick(s->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->e_ref_invoice->Button(), Qt::LeftButton);
            chosen = d->e_ref_invoice->text();
            chosenId = d->e_ref_invoice->CustomValue().toInt();
            tickedAfterChoice = d->chk_not_prev_invoice->isChecked();
            // The box was cleared by the choice, so this click ticks it again, and that is what
            // must empty both the text and the id.
            QTest::mouseClick(d->chk_not_prev_invoice, Qt::LeftButton);
            afterTick = d->e_ref_invoice->text();
            idAfterTick = d->e_ref_invoice->CustomValue();
            d->reject();
        });
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(visible);
    EXPECT_TRUE(searched);
    ASSERT_GT(chosenId, 0) << dialogs.messages().join(u'|').toStdString();
    // The expected number is looked up by the id that was chosen, so the check holds whichever of
    // the supplier's invoices the search lists first.
    expected = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(chosenId));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id from invoice where inv_id = %1").arg(chosenId)),
              QString::number(kSupplier));
    EXPECT_EQ(chosen, expected);
    EXPECT_FALSE(tickedAfterChoice);
    EXPECT_TRUE(afterTick.isEmpty());
    // An invalid value and a 0 both mean that no invoice is linked, so either is accepted.
    EXPECT_FALSE(idAfterTick.isValid() && idAfterTick.toInt() != 0);
}

// The line's project is chosen by its button and written with the line; Delete lets it go.
TEST_F(CertifyFormTest, TheLineCarriesTheChosenProjectAndDeleteDropsIt)
{
    auto &slot = TNeighbourServices::SelectProjectSlot();
    const auto previous = slot;
    const auto restoreSlot = qScopeGuard([&] { slot = previous; });
    int asked = 0, modeAsked = -1;
    // The replacement counts its calls and notes the mode it was asked with, then answers with a
    // fixed project. It captures locals by reference, and the guard puts the old slot back before
    // those go out of scope.
    slot = [&](QWidget *, int mode, QString &guid, QString &name) {
        ++asked;
        modeAsked = mode;
        guid = QStringLiteral("T69-PROJ-SOR");
        name = QStringLiteral("Szervizbővítés");
        return true;
    };
    QString nameShown, afterDelete, written;
    bool lineWritten = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The first dialog only chooses a project and deletes it again. Text and name are joined,
        // so the expectation of an empty result covers both fields.
        OnModal<Trece_item_frm> first([&](Trece_item_frm *d) {
            QTest::mouseClick(d->e_project->Button(), Qt::LeftButton);
            d->e_project->setFocus();
            QTest::keyClick(d->e_project, Qt::Key_Delete);
            afterDelete = d->e_project->text() + d->e_project_name->text();
            d->reject();
        });
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(first.answered());
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T69-FEKTARCSA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            for (const auto &[edit, text] : {std::pair{d->ne_q, "1"}, std::pair{d->ne_price, "1000"}}) {
                edit->selectAll();
                qiro::test::typeText(edit, QString::fromLatin1(text));
                QMetaObject::invokeMethod(edit, "editingFinished");
            }
            QTest::mouseClick(d->e_project->Button(), Qt::LeftButton);
            nameShown = d->e_project_name->text();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            lineWritten = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        // The line is read while the window is still open, because dropIfOpen afterwards throws
        // away the voucher and the line with it.
        written = serverValue(QStringLiteral("select group_concat(projectguid, ',') from move_temp_item where art_id = "
                                             "%1 and projectguid = 'T69-PROJ-SOR'")
                                  .arg(kPart));
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    // One call for each press of the button, one in either dialog; Delete must not ask for a
    // project again.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(modeAsked, 1);
    EXPECT_TRUE(afterDelete.isEmpty());
    EXPECT_EQ(nameShown, QStringLiteral("Szervizbővítés"));
    EXPECT_EQ(written, QStringLiteral("T69-PROJ-SOR"));
}

// A receipt line dated into the closed store period opens with its quantity, unit and
// prices locked; a line of an open day does not.
TEST_F(CertifyFormTest, ALineOfAClosedStorePeriodKeepsItsQuantityAndPrices)
{
    ASSERT_TRUE(dm->CloseDateStore().isValid());
    // The closing day itself still counts as closed and the day after it is open, so the two dates
    // test the boundary from both sides.
    const QDate closed = dm->CloseDateStore().date();
    QStringList locks;
    int head = 12700;
    for (const QDate &day : {closed, closed.addDays(1)}) {
        ++head;
        seedVoucher(head, QStringLiteral("T69-ZARAS-%1").arg(head), 1000);
        // The line's own date is moved and not the head's, since the lock on quantity and prices
        // follows the date of the line.
        serverSql(QStringLiteral("update move_temp_item set item_date = '%1 00:00:00' where temp_head_id = %2")
                      .arg(day.toString(Qt::ISODate))
                      .arg(head));
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
                // The four digits stand for quantity, price, unit and sell price, with 1 for
                // locked. Thus "1111" is a line that is wholly locked and "0000" one that is free.
                locks << QStringLiteral("%1%2%3%4")
                             .arg(d->ne_q->isReadOnly())
                             .arg(d->ne_price->isReadOnly())
                             .arg(!d->dbc_unit->isEnabled())
                             .arg(!d->gb_sellprice->isEnabled());
                d->reject();
            });
            w->DBGrid1->SetFocusedRowIndex(0);
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered());
    }
    EXPECT_EQ(locks, (QStringList{QStringLiteral("1111"), QStringLiteral("0000")}));
}

// The line a receipt dialog opens for: an existing line of the voucher (tempId) or a new
// one, into the main store, in invoice mode as the supplier invoice asks for it.
TReceiptItemEdit receiptLine(int head, int tempId, const QString &invoiceNumber)
{
    // A tempId of 0 means a new line, which gets item number 2 as the seeded voucher already has
    // its first line. The invoice number goes into both number fields, and an empty one describes
    // a line without an invoice.
    TReceiptItemEdit r;
    r.headId = head;
    r.tempId = tempId;
    r.itemNo = tempId > 0 ? 1 : 2;
    r.destinationKind = 1;
    r.supplierId = kSupplier;
    r.storeId = kStock;
    r.currencyDecimals = 0;
    r.rate = 1;
    r.invoiceNumber = invoiceNumber;
    r.supplierInvoiceNumber = invoiceNumber;
    // For an existing line the request repeats what addLine stored at a price of 1000: two pieces,
    // net 2000, VAT 540, at T69-P1. The two have to be kept alike, because the dialog is opened
    // with these values.
    if (tempId > 0) {
        r.partId = kPart;
        r.partText = QStringLiteral("T69-FEKTARCSA Féktárcsa T69");
        r.unitId = 1;
        r.taxId = 1;
        r.taxRate = 27;
        r.quantity = 2;
        r.price = 1000;
        r.net = 2000;
        r.vatValue = 540;
        r.locator = QStringLiteral("T69-P1");
    }
    return r;
}

// The importer's billing line of the supplier's invoice for the part gives a new receipt
// line its quantity and price, locks the amounts and links the order line its reference
// names; the written invoice counts the billing line as received. A line already taken
// by another voucher, or of another invoice, is not found and leaves the amounts free.
TEST_F(CertifyFormTest, TheImportersBillingLineGivesTheReceiptLineItsQuantityAndPrice)
{
    // The importer's billing lines apply to its own supplier, so the test supplier is made the
    // default one for this case.
    const auto defaultSupplier = withParam(QStringLiteral("def_sup"), "num_value", QString::number(kSupplier));
    // Each billing line is for three pieces at 1500 of the session's brand and site and was
    // imported yesterday. They differ in id and invoice number, and the shipment note is made from
    // the id.
    const auto billing = [this](int id, const char *invoice) {
        serverSql(QStringLiteral("insert into billing_data (billing_data_id, brand_id, site_id, invoice_number, "
                                 "art_number, quantity, price, shipment_code, shipment_note_num, order_reference, "
                                 "import_date) values (%1, %2, %3, '%4', 'T69-FEKTARCSA', 3, 1500, 3, 'SZL-%1', "
                                 "'RND-T126', datetime('now', '-1 days'))")
                      .arg(id)
                      .arg(dm->CurrentBrandId())
                      .arg(dm->CurrentSiteId())
                      .arg(QLatin1String(invoice)));
    };
    billing(12751, "T126-MAS");
    billing(12752, "T126-FOGLALT");
    seedVoucher(12750, QStringLiteral("T126-ELLENORZO"), 1000);
    // The second billing line is taken by the line of voucher 12750 through wkfitem, so it exists
    // for the right invoice number and must still not be offered to another voucher.
    serverSql(QStringLiteral("update move_temp_item set wkfitem = 12752 where temp_head_id = 12750"));
    // Neither an invoice the importer did not bill nor a billing line another voucher
    // holds is linked.
    struct Case
    {
        const char *invoice;
    } const unlinked[] = {{"T126-NINCS"}, {"T126-FOGLALT"}};
    int head = 12753;
    for (const Case &c : unlinked) {
        seedVoucher(++head, QString::fromLatin1(c.invoice), 1000);
        // The dialog is opened directly through EditReceiptItem, without the invoice window around
        // it, and the request object afterwards tells whether a billing line was linked.
        TReceiptItemEdit r = receiptLine(head, 0, QString::fromLatin1(c.invoice));
        QString quantity;
        bool priceLocked = true;
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            // Active, so that the quantity proposed is shown in the field that takes the focus.
            QApplication::setActiveWindow(d);
            qiro::test::typeText(d->ce_part, QStringLiteral("T69-FEKTARCSA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            EXPECT_TRUE(d->ne_q->hasFocus()) << c.invoice;
            quantity = d->ne_q->text();
            priceLocked = d->ne_price->isReadOnly();
            d->reject();
        });
        EXPECT_FALSE(EditReceiptItem(r));
        ASSERT_TRUE(item.answered()) << c.invoice;
        EXPECT_EQ(r.billingDataId, 0) << c.invoice;
        // Without a billing line the quantity is the plain proposal of 1 and not the 3 of the
        // billing line, and the price stays open for typing.
        EXPECT_EQ(quantity, QStringLiteral("1")) << c.invoice;
        EXPECT_FALSE(priceLocked) << c.invoice;
    }

    billing(12753, "T126-SZ");
    // The order head carries the same reference as the billing line, which is how the receipt line
    // finds its order without the user choosing one.
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, order_type_id, cus_id, site_id, rapid_ord_num) values "
                             "(12753, 'SZR', 2026, 12753, 40, 1, %1, 1, 'RND-T126')")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_state_id) values (12753, 12753, 1, %1, 5, 0, "
                             "40)")
                  .arg(kPart));
    // The voucher carries the billed invoice number. The seeded line stays beside the new one, so
    // the invoice ends up with two lines.
    seedVoucher(12760, QStringLiteral("T126-SZ"), 1000);
    QString quantity, price, order, shipment;
    QList<bool> locks;
    bool lineWritten = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T69-FEKTARCSA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            quantity = d->ne_q->text();
            price = d->ne_price->text();
            order = d->Edit3->isVisible() ? d->Edit3->text() : QString();
            shipment = d->e_bdata_szallev->text();
            // The price, the net, the VAT, the gross and the shipment note are all read, because
            // one field left open would let the line differ from what the importer billed.
            locks = {d->ne_price->isReadOnly(), d->ne_value->isReadOnly(), d->ne_taxvalue->isReadOnly(),
                     d->ne_brutto->isReadOnly(), d->e_bdata_szallev->isReadOnly()};
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            lineWritten = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(item.answered());
        confirmAtTheLinesGross(w);
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = prepared(12760);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(quantity, QStringLiteral("3"));
    EXPECT_EQ(price, QStringLiteral("1500"));
    EXPECT_TRUE(order.endsWith(QStringLiteral("RND-T126"))) << order.toStdString();
    EXPECT_EQ(shipment, QStringLiteral("SZL-12753"));
    EXPECT_EQ(locks, (QList<bool>{true, true, true, true, true}));
    EXPECT_EQ(serverValue(QStringLiteral("select s.quantity || '@' || s.billing_data_id from storemove s join inv_item i "
                                         "on i.storemove_id = s.storemove_id join invoice v on v.inv_id = i.inv_id "
                                         "where v.filing_prefix = 'T126-SZ' and s.billing_data_id is not null")),
              QStringLiteral("3@12753"))
        << dialogs.messages().join(u'|').toStdString();
    // The order had 5 open pieces, and the 3 billed ones are now counted as received.
    EXPECT_EQ(serverValue(QStringLiteral("select complete_quantity from supplier_order where supplier_order_id = "
                                         "12753")),
              QStringLiteral("3"));
}

// "Billing data" of an existing line outside invoice mode links the one billing line
// chosen: its price and shipment note come over and lock; a received movement carries the
// link at once, and a billing line received elsewhere is refused.
TEST_F(CertifyFormTest, TheBillingDataButtonLinksTheChosenBillingLine)
{
    RegisterBillingDataWindow();
    serverSql(QStringLiteral("insert into billing_data (billing_data_id, brand_id, site_id, invoice_number, art_number, "
                             "quantity, price, shipment_code, shipment_note_num, import_date) values (12771, %1, %2, "
                             "'T126-GOMB', 'T69-FEKTARCSA', 2, 1250, 3, 'SZL-GOMB', datetime('now', '-1 days'))")
                  .arg(dm->CurrentBrandId())
                  .arg(dm->CurrentSiteId()));
    // The movement exists already, with 2 pieces received and none invoiced; it is the row that
    // has to carry the link to the billing line.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, "
                             "movetype_id, to_storetype_id, to_stock_id) values (12771, 12771, %1, 2, 0, 2, 1, 1)")
                  .arg(kPart));
    seedVoucher(12770, QStringLiteral("T126-GOMB"), 1000);
    // The id 127701 is the seeded line of voucher 12770. The request is then taken out of invoice
    // mode and allowed to use billing data, which brings up the button.
    TReceiptItemEdit r = receiptLine(12770, 127701, QString());
    r.invoiceMode = false;
    r.billingDataAllowed = true;
    r.storeMoveId = 12771;
    bool offered = false, hiddenAfter = false, priceLocked = false;
    QString price, shipment;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        offered = d->btn_billing_data->isVisible();
        OnModal<Tbilling_data_frm> choose([&](Tbilling_data_frm *b) {
            // The part number alone does not start the search.
            QTest::mouseClick(b->b_search, Qt::LeftButton);
            // The window's rows are waited for, at most 10000 ms, so that a row exists to be
            // focused.
            QIRO_WAIT_TRUE(b->rows()->Active() && b->tv->RowCount() > 0, 10000);
            b->tv->SetFocusedRowIndex(0);
            QTest::mouseClick(b->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(d->btn_billing_data, Qt::LeftButton);
        EXPECT_TRUE(choose.answered());
        price = d->ne_price->text();
        shipment = d->e_bdata_szallev->text();
        hiddenAfter = d->btn_billing_data->isHidden();
        priceLocked = d->ne_price->isReadOnly() && d->ne_brutto->isReadOnly();
        // The dialog is left with Cancel on purpose: the link has to be stored on the movement at
        // the moment of choosing and not by the dialog's OK.
        d->reject();
    });
    EXPECT_FALSE(EditReceiptItem(r));
    ASSERT_TRUE(item.answered());
    EXPECT_TRUE(offered);
    // The request has the billing line although EditReceiptItem returned false, so a caller cannot
    // take false to mean that nothing was linked.
    EXPECT_EQ(r.billingDataId, 12771);
    EXPECT_EQ(price, QStringLiteral("1250"));
    EXPECT_EQ(shipment, QStringLiteral("SZL-GOMB"));
    EXPECT_TRUE(hiddenAfter);
    EXPECT_TRUE(priceLocked);
    EXPECT_EQ(serverValue(QStringLiteral("select billing_data_id || '|' || shipment_note_num from storemove where "
                                         "storemove_id = 12771")),
              QStringLiteral("12771|SZL-GOMB"));

    // The same billing line for another movement: refused, nothing linked.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, "
                             "movetype_id, to_storetype_id, to_stock_id) values (12772, 12771, %1, 2, 0, 2, 1, 1)")
                  .arg(kPart));
    // The request is the same apart from the movement, so the refusal can only come from the
    // billing line having been received by the first one.
    TReceiptItemEdit again = receiptLine(12770, 127701, QString());
    again.invoiceMode = false;
    again.billingDataAllowed = true;
    again.storeMoveId = 12772;
    OnModal<Trece_item_frm> second([&](Trece_item_frm *d) {
        OnModal<Tbilling_data_frm> choose([&](Tbilling_data_frm *b) {
            // Received lines are not listed: the filter is cleared to reach it anyway.
            b->cb_not_received->setChecked(false);
            QTest::mouseClick(b->b_search, Qt::LeftButton);
            QIRO_WAIT_TRUE(b->rows()->Active() && b->tv->RowCount() > 0, 10000);
            b->tv->SetFocusedRowIndex(0);
            QTest::mouseClick(b->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(d->btn_billing_data, Qt::LeftButton);
        EXPECT_TRUE(choose.answered());
        d->reject();
    });
    EXPECT_FALSE(EditReceiptItem(again));
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(again.billingDataId, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(billing_data_id, 0) from storemove where storemove_id = 12772")),
              QStringLiteral("0"));

    // A line linked to billing data does not open to change its price.
    TReceiptItemEdit linked = receiptLine(12770, 127701, QString());
    // With a billing line linked and a change of price asked for, the dialog must not open at all.
    // The handler is there to close it if it does, so that the test would fail and not hang.
    linked.billingDataId = 12771;
    linked.priceChangeMode = true;
    OnModal<Trece_item_frm> none([](Trece_item_frm *d) { d->reject(); });
    EXPECT_FALSE(EditReceiptItem(linked));
    EXPECT_FALSE(none.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(1003999, QString())));
}

// Part of a line's quantity sent to a reclamation store becomes a line of its own there
// with its share of the amounts; more than the line holds is refused and nothing splits.
TEST_F(CertifyFormTest, APartOfTheQuantityGoesToTheReclamationStore)
{
    serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id) values (12781, 'T126R', "
                             "'T126 Reklamáció', 1, 4)"));
    struct Case
    {
        // The line holds 2 pieces. Sending 3 is refused and leaves the line as it was; sending 0.5
        // leaves 1.5 pieces worth 1500 and makes a new line of 0.5 worth 500 in store 12781.
        const char *quantity;
        const char *lines; // quantity@store:net of the voucher's lines after OK
        bool written;
    } const cases[] = {{"3", "2@1:2000", false}, {"0.5", "1.5@1:1500,0.5@12781:500", true}};
    int head = 12780;
    for (const Case &c : cases) {
        ++head;
        seedVoucher(head, QStringLiteral("T126-REKL-%1").arg(head), 1000);
        TReceiptItemEdit r = receiptLine(head, head * 10 + 1, QString());
        bool shown = false;
        OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
            shown = d->grp_alt_stock->isVisible();
            d->dbc_stock_x->setCurrentIndex(d->dbc_stock_x->findData(12781));
            // The field is focused before typing, as a user would do, and the share is entered
            // together with its store; both are needed for a split.
            d->ne_q_x->setFocus();
            qiro::test::typeText(d->ne_q_x, QString::fromLatin1(c.quantity));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        EXPECT_EQ(EditReceiptItem(r), c.written) << c.quantity;
        ASSERT_TRUE(item.answered());
        EXPECT_TRUE(shown);
        EXPECT_EQ(r.toReclamation, c.written) << c.quantity;
        // The lines are sorted by item number before they are joined, so the remainder comes first
        // and the share split off after it.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(quantity || '@' || to_id || ':' || value, ',') from "
                                             "(select * from move_temp_item where temp_head_id = %1 order by item_no)")
                                  .arg(head)),
                  QString::fromLatin1(c.lines))
            << c.quantity;
    }
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(1004387, QStringLiteral("Hibás mennyiség!"))));
    // A new line has no reclamation share.
    TReceiptItemEdit fresh = receiptLine(head, 0, QString());
    bool shownOnNew = true;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        shownOnNew = d->grp_alt_stock->isVisible();
        d->reject();
    });
    EditReceiptItem(fresh);
    EXPECT_FALSE(shownOnNew);
}

// With invoicing part numbers in use, the part's number is shown and stored with the
// line; a part whose group needs one refuses a line without it.
TEST_F(CertifyFormTest, TheReceiptLineCarriesThePartsInvoicingNumber)
{
    const auto used = withFlag(QStringLiteral("uses_service_invoice_partnumbers"), true);
    serverSql(QStringLiteral("insert into invoice_partnumbers (part_number, description) values ('T126-SZCS', 'T126 "
                             "számlázási')"));
    serverSql(QStringLiteral("insert into art_inv_partnumbers (art_inv_partnumber_id, art_id, part_number) values "
                             "(12791, %1, 'T126-SZCS')")
                  .arg(kPart));
    seedVoucher(12790, QStringLiteral("T126-SZCS"), 1000);
    // This is the seeded line of voucher 12790, opened directly in the line dialog without the
    // invoice window.
    TReceiptItemEdit r = receiptLine(12790, 127901, QString());
    QString number, name;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        number = d->ce_inv_partnumber->text();
        name = d->e_inv_partname->text();
        // The link the dialog read is gone on the server: OK must store it again.
        serverSql(QStringLiteral("delete from art_inv_partnumbers where art_inv_partnumber_id = 12791"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    EXPECT_TRUE(EditReceiptItem(r)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, QStringLiteral("T126-SZCS"));
    EXPECT_EQ(name, QStringLiteral("T126 számlázási"));
    // The link was deleted while the dialog stood open, so a row found here can only have been
    // written by OK.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(part_number, ',') from art_inv_partnumbers where art_id "
                                         "= %1")
                              .arg(kPart)),
              QStringLiteral("T126-SZCS"));

    // Without a number of its own, a part of a group that needs one is refused.
    serverSql(QStringLiteral("delete from art_inv_partnumbers where art_id = %1").arg(kPart));
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, need_inv_partnumber) values (12791, "
                             "'T126', 'T126 csoport', 'y')"));
    // The part is moved into a group that needs an invoicing number after its own number has been
    // removed, which makes the following OK fail.
    serverSql(QStringLiteral("update article set artgroup_id = 12791 where art_id = %1").arg(kPart));
    TReceiptItemEdit needed = receiptLine(12790, 127901, QString());
    bool refusedOpen = false;
    OnModal<Trece_item_frm> second([&](Trece_item_frm *d) {
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        refusedOpen = d->isVisible();
        d->reject();
    });
    EXPECT_FALSE(EditReceiptItem(needed));
    EXPECT_TRUE(refusedOpen);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(1004548, QString())));
}

// The rush and stock replenishment variants of the system's supplier price kind.
TEST(ReceiptSupplierPriceType, FollowsTheChosenOrderKind)
{
    // A rush order turns kind 2 into 5 and 3 into 4, and stock replenishment turns them back, 5
    // into 2 and 4 into 3. A kind that already fits stays, and kind 1 has no counterpart and never
    // changes.
    struct Case
    {
        int system;
        bool rush;
        int sent;
    } const cases[] = {{2, true, 5}, {3, true, 4}, {1, true, 1}, {5, true, 5},
                       {5, false, 2}, {4, false, 3}, {2, false, 2}, {1, false, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(qiro::parts::ReceiptSupplierPriceType(c.system, c.rush), c.sent) << c.system << c.rush;
}

// Clicking the other kind fetches the supplier's price of that kind for the line.
TEST_F(CertifyFormTest, TheChosenPriceKindFetchesItsPrice)
{
    // Kind 2 is the replenishment price, so the dialog has to start with that button chosen; its
    // rush counterpart is kind 5.
    const auto kind = withParam(QStringLiteral("supplier_price"), "num_value", QStringLiteral("2"));
    const auto supplier = withParam(QStringLiteral("def_sup"), "num_value", QString::number(kSupplier));
    // The two prices differ, 900 for kind 2 and 1300 for kind 5, so the price shown tells which
    // kind was fetched.
    serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (%1, "
                             "'T69-FEKTARCSA', 2, 900), (%1, 'T69-FEKTARCSA', 5, 1300)")
                  .arg(kSupplier));
    seedVoucher(12795, QStringLiteral("T126-AR"), 1000);
    TReceiptItemEdit r = receiptLine(12795, 127951, QString());
    QStringList prices;
    bool stockFillFirst = false, visible = false;
    OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
        visible = d->rgrp_suplpricetype->isVisible();
        stockFillFirst = d->rb_stockfill->isChecked();
        // A radio button takes a click on its mark, at its left.
        QTest::mouseClick(d->rb_rush, Qt::LeftButton, {}, QPoint(6, d->rb_rush->height() / 2));
        // The value is read along with the price to see that the line is reckoned anew: two pieces
        // at 1300 are 2600.
        prices << d->ne_price->text() << d->ne_value->text();
        QTest::mouseClick(d->rb_stockfill, Qt::LeftButton, {}, QPoint(6, d->rb_stockfill->height() / 2));
        prices << d->ne_price->text();
        d->reject();
    });
    EditReceiptItem(r);
    ASSERT_TRUE(item.answered());
    ASSERT_TRUE(visible) << "the demo installation has system brands";
    EXPECT_TRUE(stockFillFirst) << "supplier price kind 2 proposes stock replenishment";
    EXPECT_EQ(prices, (QStringList{"1300", "2600", "900"}));
}

// The order number counts once the vehicle search confirmed it: a stored head's number no
// vehicle order carries is unconfirmed, a typed one is confirmed by a search that finds
// its order, and a number the search does not find is named as no real one.
TEST_F(CertifyFormTest, TheOrderNumberIsAVehicleOrdersOwn)
{
    // The car and the order are joined by the guid, so both rows carry the same one. The order's
    // own number is the text the search has to find.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num) values (12897, 't126-car', "
                             "'T126-001')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                             "new_used_flag, site_id) values (12897, 't126-car', 12897, 'T126-RSZ-01', 'new', 1)"));
    seedVoucher(12801, QStringLiteral("T126-RSZ"), 1000);
    // The stored head gets a number that belongs to no vehicle order, which is why the field opens
    // without a confirmed value.
    serverSql(QStringLiteral("update move_temp_head set order_no = 'T126-NINCS' where temp_head_id = 12801"));
    QVariant keptAtOpening, keptAfterSearch, keptAfterTyping, keptAfterUnknown;
    QString textAfterSearch;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        keptAtOpening = w->e_order_no->CustomValue();
        w->e_order_no->setFocus();
        w->e_order_no->selectAll();
        // The number is typed in lower case; the search must find the order all the same and put
        // its own spelling into the field.
        qiro::test::typeText(w->e_order_no, QStringLiteral("t126-rsz-01"));
        // Typing alone does not confirm a number. The confirmed value must be empty here and is
        // filled only by the search that follows.
        keptAfterTyping = w->e_order_no->CustomValue();
        // A number that only one order carries is taken without a list.
        OnModal<TfrmCarSearch> list([](TfrmCarSearch *c) { c->reject(); });
        QTest::mouseClick(w->e_order_no->Button(), Qt::LeftButton);
        // With one match there is nothing to choose from, so the list must not have appeared.
        EXPECT_FALSE(list.answered());
        keptAfterSearch = w->e_order_no->CustomValue();
        textAfterSearch = w->e_order_no->text();
        w->e_order_no->selectAll();
        qiro::test::typeText(w->e_order_no, QStringLiteral("T126-XYZ"));
        // Whatever list the search shows for a number it does not know is left unchosen.
        OnModal<TfrmCarSearch> none([](TfrmCarSearch *c) { c->reject(); });
        QTest::mouseClick(w->e_order_no->Button(), Qt::LeftButton);
        // The unknown number has to leave the value empty, so that the number confirmed before it
        // is not kept under a text that no longer matches.
        keptAfterUnknown = w->e_order_no->CustomValue();
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = prepared(12801);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_FALSE(keptAtOpening.isValid() && !keptAtOpening.toString().isEmpty()) << "no vehicle order carries it";
    EXPECT_FALSE(keptAfterTyping.isValid() && !keptAfterTyping.toString().isEmpty());
    EXPECT_EQ(keptAfterSearch.toString(), QStringLiteral("T126-RSZ-01"));
    EXPECT_EQ(textAfterSearch, QStringLiteral("T126-RSZ-01"));
    EXPECT_TRUE(keptAfterUnknown.toString().isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(1013074, QStringLiteral("Válasszon valós rendelés "
                                                                                          "számot!"))))
        << dialogs.messages().join(u'|').toStdString();
}

// A Czech partner's standing in the register of VAT payers shows on its button; a
// published account chosen for the invoice is added to the partner's accounts when the
// user agrees, to the accounts the partner has by then, and not when the user declines.
TEST_F(CertifyFormTest, ACzechPartnersReliabilityAndPublishedAccounts)
{
    // The locality decides which of the partner's checks the window offers. The user logs in again
    // right after it is set, and the rights are read again after that login.
    const auto czech = withParam(QStringLiteral("locality_version"), "str_value", QStringLiteral("CZ"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    // The register's ANO marks an unreliable payer and NE a reliable one. The first partner is
    // thus the unreliable one, and the day given for it is expected in the button's hint.
    serverSql(QStringLiteral("insert into cz_vat_payer (dic, status, office, published) values ('CZ12612601', 'ANO', "
                             "'13', '2026-05-04'), ('CZ12612602', 'NE', '451', null)"));
    // Two accounts are published for the first payer, which makes the two rows of the list. The
    // first of them is the one added to the partner later.
    serverSql(QStringLiteral("insert into cz_vat_payer_account (dic, account_no, standard, published) values "
                             "('CZ12612601', '2700126126/2010', 'True', '2026-01-05'), ('CZ12612601', "
                             "'19-126126/0100', 'False', '2026-02-06')"));
    serverSql(QStringLiteral("update customer set cus_cessnum = 'CZ12612601' where cus_id = %1").arg(kSupplier));
    seedVoucher(12802, QStringLiteral("T126-CZ"), 1000);
    struct Shown
    {
        int image = -1;
        QString hint;
    };
    QList<Shown> reliability;
    int bankImageBefore = -1, bankImageAfter = -1, rows = 0;
    QString chosenShown, accountsAfterNo;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The first reading is taken without pressing the button, so the partner's standing must
        // have been fetched when the voucher was opened.
        reliability.append({w->bt_vat_reliability->property("imageIndex").toInt(), w->bt_vat_reliability->toolTip()});
        // The partner's own account chosen: the register has not published it.
        w->cb_bank_account->setCurrentIndex(w->cb_bank_account->findText(QStringLiteral("10400000-12345678-00000000")));
        bankImageBefore = w->bt_bank_account->property("imageIndex").toInt();
        // Declined: the partner keeps its accounts.
        {
            // The handler lives in a block of its own, so it is gone before the next one for the
            // same dialog is set up.
            OnModal<Tfrm_published_accounts> list([&](Tfrm_published_accounts *l) {
                rows = l->tv->rowCount();
                l->tv->selectRow(1);
                QTest::mouseClick(l->b_ok, Qt::LeftButton);
            });
            dialogs.answerNext(mrNo);
            QTest::mouseClick(w->bt_bank_account, Qt::LeftButton);
            EXPECT_TRUE(list.answered());
            // The accounts are read while the window is still open, right after No, and must be
            // the single one the supplier was stored with.
            accountsAfterNo = serverValue(
                QStringLiteral("select bank_accountno from customer where cus_id = %1").arg(kSupplier));
        }
        // Meanwhile another user adds an account of the partner.
        serverSql(QStringLiteral("update customer set bank_accountno = bank_accountno || char(10) || 'T126-MASIK' "
                                 "where cus_id = %1")
                      .arg(kSupplier));
        // This time the first row is chosen and the question is answered with Yes. The customer
        // row has been changed on the server since the voucher was opened, so an older copy of the
        // accounts would lose the other user's entry.
        OnModal<Tfrm_published_accounts> list([&](Tfrm_published_accounts *l) {
            l->tv->selectRow(0);
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->bt_bank_account, Qt::LeftButton);
        EXPECT_TRUE(list.answered());
        chosenShown = w->cb_bank_account->currentText();
        bankImageAfter = w->bt_bank_account->property("imageIndex").toInt();
        // Another partner's standing, and one the register does not know.
        for (const char *dic : {"CZ12612602", "CZ12699999"}) {
            // The tax number is changed on the server, and pressing the button makes the window
            // look up the partner's standing again. The second number is not in the register at
            // all.
            serverSql(QStringLiteral("update customer set cus_cessnum = '%1' where cus_id = %2")
                          .arg(QLatin1String(dic))
                          .arg(kSupplier));
            QTest::mouseClick(w->bt_vat_reliability, Qt::LeftButton);
            reliability.append(
                {w->bt_vat_reliability->property("imageIndex").toInt(), w->bt_vat_reliability->toolTip()});
        }
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = prepared(12802);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_EQ(reliability.size(), 3);
    EXPECT_EQ(reliability.at(0).image, 2) << "unreliable";
    EXPECT_TRUE(reliability.at(0).hint.contains(QStringLiteral("2026-05-04"))) << reliability.at(0).hint.toStdString();
    EXPECT_EQ(reliability.at(1).image, 4) << "reliable";
    EXPECT_EQ(reliability.at(2).image, 0) << "not found";
    EXPECT_EQ(bankImageBefore, 6) << "the partner's account is not published";
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(accountsAfterNo, QStringLiteral("10400000-12345678-00000000"));
    EXPECT_EQ(chosenShown, QStringLiteral("2700126126/2010"));
    EXPECT_EQ(bankImageAfter, 5);
    // The accounts are separated by line breaks, replaced here for comparison. All three must be
    // there in order: the original one, the other user's and the published one at the end.
    EXPECT_EQ(serverValue(QStringLiteral("select replace(bank_accountno, char(10), '|') from customer where cus_id = %1")
                              .arg(kSupplier)),
              QStringLiteral("10400000-12345678-00000000|T126-MASIK|2700126126/2010"));
}

// Lines of an earlier invoice chosen in the invoice item search come over onto the
// voucher beside its own.
TEST_F(CertifyFormTest, LinesOfAnEarlierInvoiceComeOver)
{
    // Performed within the search's default range, the last 30 days.
    const QDate earlier = qiro::ClockToday().addDays(-20);
    // The date is counted back from the test clock, so the invoice stays inside the search's range
    // whatever day the tests run.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, "
                             "create_date, perform_date, vat_date, site_id, currency_id, rate, inv_value, tax_value, "
                             "gross_value, inv_year, inv_serial) values (12830, 3, '1', 'BSZ', %1, 'T126-REGI', "
                             "'%2', '%2', '%2', 1, 1, 1, 3600, 972, 4572, %3, 12830)")
                  .arg(kSupplier)
                  .arg(earlier.toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
                  .arg(earlier.year()));
    // Four pieces at 900 differ from the voucher's own two at 1000 in both figures, so the line
    // taken over can be told apart.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, "
                             "art_name, quantity, unit_id, price, curr_price, netto, curr_netto, tax_value, curr_vat, "
                             "tax_id, tax_rate) values (12830, 12830, 1, 1, %1, 'T69-FEKTARCSA', 'Féktárcsa T69', 4, 1, "
                             "900, 900, 3600, 3600, 972, 972, 1, 27)")
                  .arg(kPart));
    seedVoucher(12831, QStringLiteral("T126-UJ"), 1000);
    bool searched = false;
    QString taken;
    int rows = 0;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        OnModal<Tbill_list_frm> search([&](Tbill_list_frm *s) {
            // The search window has its own guard, because the ASSERTs in this handler may leave
            // it early and the window would otherwise hold up the button click that opened it.
            const auto closeSearch = qScopeGuard([s] {
                if (s->isVisible())
                    s->reject();
            });
            qiro::test::typeText(s->e_artnumber, QStringLiteral("T69-FEKTARCSA"));
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            ASSERT_EQ(s->PageControl1->currentWidget(), s->ts_result) << dialogs.messages().join(u'|').toStdString();
            // The invoice's line among the rows shown (group rows aside).
            int line = -1;
            // The grid is searched row by row for the invoice's number in any column. Group rows
            // are passed over, since they show text but are no invoice lines that could be taken.
            for (int row = 0; row < s->dbgrid3->RowCount(); ++row)
                for (int column = 0; !s->dbgrid3->IsGroupRow(row) && column < s->dbgrid3->ColumnCount(); ++column)
                    if (s->dbgrid3->CellText(row, column).contains(QStringLiteral("T126-REGI")))
                        line = row;
            ASSERT_GE(line, 0);
            s->dbgrid3->SetFocusedRowIndex(line);
            QTest::mouseClick(s->Okbtn, Qt::LeftButton);
            searched = true;
        });
        QTest::mouseClick(w->b_old_invoice, Qt::LeftButton);
        EXPECT_TRUE(search.answered());
        // The lines are read before the window is left, and in the order of their item numbers, so
        // the voucher's own line comes first.
        taken = serverValue(QStringLiteral("select group_concat(art_id || ':' || quantity || '@' || curr_price, ',') "
                                           "from (select * from move_temp_item where temp_head_id = 12831 order by "
                                           "item_no)"));
        rows = w->DBGrid1->RowCount();
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = prepared(12831);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(searched);
    // arg() fills both occurrences of %1, because the two lines are of the same part.
    EXPECT_EQ(taken, QStringLiteral("%1:2@1000,%1:4@900").arg(kPart)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 2) << "the list shows the line taken over";
}

// The credit-note import is offered under a Ford brand once the partner, the supplier's
// invoice number and a stated gross are given, re-evaluated as each is left; it reads the
// file for that number into the voucher.
TEST_F(CertifyFormTest, TheCreditNoteImportNeedsAFordBrandAndTheInvoicesNumbers)
{
    // The session's brand is remembered as id and name, since the case replaces the name under the
    // same id.
    const std::pair<int, QString> brand{dm->CurrentBrandId(), dm->CurrentBrandName()};
    const auto restoreBrand = qScopeGuard([this, brand] { dm->SetCurrentBrand(brand.first, brand.second); });
    const auto previous = TPartsServices::RunInvoiceReadImportSlot();
    const auto restoreSlot = qScopeGuard([previous] { TPartsServices::RunInvoiceReadImportSlot() = previous; });
    QStringList imports;
    // The replaced import notes what it was asked for in place of reading a file: the format, the
    // invoice number to read and the report's line number, joined into one text.
    TPartsServices::RunInvoiceReadImportSlot() = [&imports](QWidget *, const QString &format, const QVariant &doc) {
        imports << format + u'|' + JsonReadStr(doc, QStringLiteral("invoice_number_to_read")) + u'|' +
                       QString::number(JsonReadInt(doc, QStringLiteral("report_line_no")));
        return true;
    };
    QList<bool> offered;
    int head = 12840;
    for (const char *brandName : {"KIA", "FORD"}) {
        // The voucher is stored without a supplier's number, so the import is still missing
        // something when the window opens.
        seedVoucher(++head, QString(), 1000);
        dm->SetCurrentBrand(brand.first > 0 ? brand.first : 1, QString::fromLatin1(brandName));
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            // The button's state is read three times, on opening, after the number and after the
            // gross, because each field left has to make the window decide again.
            offered << w->b_credit_note_import->isEnabled();
            w->e_invnumber->setFocus();
            qiro::test::typeText(w->e_invnumber, QStringLiteral("T126-JOV-01"));
            QMetaObject::invokeMethod(w->e_invnumber, "editingFinished");
            offered << w->b_credit_note_import->isEnabled();
            w->ne_inv_brutto->setText(QStringLiteral("-2540"));
            QMetaObject::invokeMethod(w->ne_inv_brutto, "editingFinished");
            offered << w->b_credit_note_import->isEnabled();
            // The button is pressed in both rounds. A disabled button takes no click, so the first
            // brand must not lead to an import.
            QTest::mouseClick(w->b_credit_note_import, Qt::LeftButton);
            dropIfOpen(w);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << brandName;
    }
    // The first three readings belong to the first brand and are all false. Under the second the
    // button comes on only with the last of the fields filled.
    EXPECT_EQ(offered, (QList<bool>{false, false, false, false, false, true}));
    // A single entry shows that the import ran once, with the number typed in the window and not
    // one from the stored head.
    EXPECT_EQ(imports, QStringList{QStringLiteral("ford_credit_note_import|T126-JOV-01|1")});
}

} // namespace

// A delivery note typed in lower case brings its received goods over once, as lines of
// that movement; the supplier's number comes with it; a note in a closed period or with
// nothing left is named; the written invoice counts the goods as invoiced and receives
// nothing into the store again.
TEST_F(CertifyFormTest, ADeliveryNoteBringsItsReceivedGoodsOverOnce)
{
    // A receipt of the supplier not yet invoiced: its voucher under the delivery note's
    // number, one movement of the part into the store, dated that day.
    const auto seedReceipt = [this](int voucher, const QString &note, const QString &day, double quantity) {
        // The movement gets the voucher's id plus one, so voucher 44800 has movement 44801, the
        // number looked for in the written line. Nothing of it is invoiced yet, and its price is
        // 1200.
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, cus_id, site_id, "
                                 "supply_voucher_number, voucher_date) values (%1, 'BEV', %2, 1, '%3', '%4 "
                                 "00:00:00')")
                      .arg(voucher)
                      .arg(kSupplier)
                      .arg(note, day));
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                                 "certified_quantity, certified_purchprice, to_storetype_id, to_id, to_stock_id, "
                                 "move_date) values (%1, %2, 1, %3, %4, 0, 1200, 1, %5, %5, '%6 00:00:00')")
                      .arg(voucher + 1)
                      .arg(voucher)
                      .arg(kPart)
                      .arg(quantity)
                      .arg(kStock)
                      .arg(day));
    };
    // The first receipt can be taken over; the second is dated in a closed period and serves the
    // refusal.
    seedReceipt(44800, QStringLiteral("SZL-44800"), QStringLiteral("2026-12-10"), 3);
    seedReceipt(44810, QStringLiteral("SZL-44810"), QStringLiteral("2023-06-01"), 1);
    // The number of movements is taken after the receipts are seeded, so any further one would
    // have been made by the invoice.
    const QString movesBefore = count(QStringLiteral("storemove where art_id = %1").arg(kPart));
    QStringList lines, messages;
    QString supplierNumber;
    bool enabled = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        enabled = w->btn_shipmentno->isEnabled();
        // The first entry takes the goods over in spite of its lower case, the second finds
        // nothing left of the same note, and the third names the note of the closed period. The
        // grid must stay at one row throughout.
        for (const char *typed : {"szl-44800", "szl-44800", "SZL-44810"}) {
            const int before = dialogs.messages().size();
            OnModal<Tfrm_get_variant> ask([&](Tfrm_get_variant *d) {
                qiro::test::typeText(d->eText, QString::fromLatin1(typed));
                QTest::mouseClick(d->btn_OK, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_shipmentno, Qt::LeftButton);
            EXPECT_TRUE(ask.answered()) << typed;
            // The messages are kept apart for each entry, since the first must bring none and the
            // other two must each bring their own.
            messages << dialogs.messages().mid(before).join(u'/');
            lines << QString::number(w->DBGrid1->RowCount());
        }
        supplierNumber = w->e_invnumber->text();
        confirmAtTheLinesGross(w);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_TRUE(messages.value(0).isEmpty()) << messages.value(0).toStdString();
    EXPECT_FALSE(messages.value(1).isEmpty()) << "nothing of the note is left to take";
    EXPECT_TRUE(messages.value(2).contains(QStringLiteral("lezárt"))) << messages.value(2).toStdString();
    EXPECT_EQ(supplierNumber, QStringLiteral("SZL-44800"));
    // The written line points to movement 44801, the one that existed before, with its three
    // pieces at 1200.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(i.quantity || '@' || i.price || '#' || i.storemove_id, "
                                         "',') from inv_item i join invoice v on v.inv_id = i.inv_id where v.cus_id = "
                                         "%1")
                              .arg(kSupplier)),
              QStringLiteral("3@1200#44801"))
        << dialogs.messages().join(u'|').toStdString();
    // The movement's invoiced quantity rises to the full 3, and this is what keeps the note from
    // being taken over again.
    EXPECT_EQ(serverValue(QStringLiteral("select certified_quantity from storemove where storemove_id = 44801")),
              QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("storemove where art_id = %1").arg(kPart)), movesBefore)
        << "goods received earlier are not received again";
}

// In the booking copy the chosen lines take the title and cost cover chosen for them; OK
// without a cost cover is refused and the dialog stays.
TEST_F(CertifyFormTest, TheBookingCopyGivesTheChosenLinesTheirCostCover)
{
    constexpr int head = 44820;
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                             "currency_id, rate) values (%1, 1, 'BSZ', %2, 1, 1, 1)")
                  .arg(head)
                  .arg(kSupplier));
    // Three lines alike, all with cost cover 2, so that a changed cover shows which of them were
    // reached.
    for (int item = 1; item <= 3; ++item)
        addCostLine(head + item, head, item, 12863, 2, 1000);
    bool shown = false, stayedWithoutCover = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        shown = w->bt_booking->isVisible();
        // The selection is cleared first, because a row already selected on opening would be
        // copied to as well.
        w->DBGrid1->selectionModel()->clearSelection();
        // The first and the third row are added to the selection one after the other, leaving out
        // the middle one, whose values must stay.
        for (const int row : {0, 2})
            w->DBGrid1->selectionModel()->select(w->DBGrid1->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        OnModal<Tfrm_nav_online_acc> copy([&](Tfrm_nav_online_acc *d) {
            // The list is set to no entry, and OK must then refuse and leave the dialog open. The
            // second OK, with cover 3 chosen, goes on in the same dialog.
            d->dbc_costcover->setCurrentIndex(-1);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            stayedWithoutCover = d->isVisible();
            d->dbc_costcover->setCurrentIndex(d->dbc_costcover->findData(3));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->bt_booking, Qt::LeftButton);
        EXPECT_TRUE(copy.answered());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(head);
    // The button for the copy is there only when the voucher is opened for this purpose, so the
    // request asks for it on top of the prepared head.
    request.bookingCopy = true;
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stayedWithoutCover);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("öltséghely"))) << "the missing cover is named";
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(item_no || ':' || arv_id || ':' || costcoverid, ',') "
                                         "from (select * from move_temp_item where temp_head_id = %1 order by "
                                         "item_no)")
                              .arg(head)),
              QStringLiteral("1:12863:3,2:12863:2,3:12863:3"));
}

// Deletion takes every chosen line with its change part; a line of a voucher tied to an
// earlier invoice whose total is not negative is written only when the user says so.
TEST_F(CertifyFormTest, ChosenLinesGoTogetherAndAReferenceInvoiceIsConfirmed)
{
    const auto labels = withParam(QStringLiteral("barcodelist_colno"), "num_value", QStringLiteral("1"));
    constexpr int head = 44860;
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, cre_date, "
                             "perform_date, vat_date, deadline, currency_id, rate, pexport, supply_voucher, "
                             "paytype_id) values (%1, 1, 'BSZ', %2, 1, '2026-12-18 00:00:00', '2026-12-18 00:00:00', "
                             "'2026-12-18 00:00:00', '2027-01-17 00:00:00', 1, 1, '1', 'T69-44860', 4)")
                  .arg(head)
                  .arg(kSupplier));
    // The first two lines belong together as part and change part; the third and the fourth stand
    // alone. Choosing rows 0 and 3 must therefore remove three lines and leave the third.
    addLine(head + 1, head, 1, 1000, 0);
    addLine(head + 2, head, 2, 1000, 0, head + 1);
    addLine(head + 3, head, 3, 500, 0);
    addLine(head + 4, head, 4, 700, 0);
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix) values "
                             "(44850, 3, '1', 'BSZ', %1, 'T69-ELOZO')")
                  .arg(kSupplier));
    // The voucher and its lines name the earlier invoice.
    serverSql(QStringLiteral("update move_temp_head set original_id = -44850 where temp_head_id = %1").arg(head));
    // The lines name the earlier invoice by its plain id, while the head carries the same id with
    // a minus sign.
    serverSql(QStringLiteral("update move_temp_item set original_inv_id = 44850 where temp_head_id = %1").arg(head));
    int rowsLeft = -1;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The row is focused first and the selection is added afterwards, so that moving the focus
        // cannot undo it.
        w->DBGrid1->SetFocusedRowIndex(0);
        // The first line (with its change part, the second) and the fourth.
        for (const int row : {0, 3})
            w->DBGrid1->selectionModel()->select(w->DBGrid1->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // One row is left though only two were chosen, because the change part goes with its part
        // without having been selected.
        rowsLeft = w->DBGrid1->RowCount();
        // No to the reference question writes nothing.
        dialogs.answerNext(mrNo);
        // The remaining line's total is positive although the voucher refers to an earlier
        // invoice, which brings up the question; the No queued before it must stop the write.
        confirmAtTheLinesGross(w);
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(head);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(rowsLeft, 1);
    // Rows marked as deleted are left out, so the check holds whether deletion removes a line or
    // only marks it.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(temp_id, ',') from move_temp_item where temp_head_id = "
                                         "%1 and deleted is null")
                              .arg(head)),
              QString::number(head + 3));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("T69-ELOZO")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("invoice where cus_id = %1 and inv_id <> 44850").arg(kSupplier)),
              QStringLiteral("0"));
}

// A scanner's "NUM" code gives the focused article line its quantity; a bad number is
// named; Insert starts a new line from any control of the item page.
TEST_F(CertifyFormTest, AScannedQuantityReachesTheLineAndInsertStartsOne)
{
    // The two parameters name the characters that open and close a scan, 2 and 3; the scan lambda
    // below sends the same two around the code.
    const auto prefix = withParam(QStringLiteral("barcode_prefix"), "num_value", QStringLiteral("2"));
    const auto suffix = withParam(QStringLiteral("barcode_suffix"), "num_value", QStringLiteral("3"));
    constexpr int head = 44870;
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                             "currency_id, rate) values (%1, 1, 'BSZ', %2, 1, 1, 1)")
                  .arg(head)
                  .arg(kSupplier));
    addLine(head + 1, head, 1, 1000, 0);
    QString scannedQuantity;
    bool badNumberNamed = false, insertOpened = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // A scanner acts as a keyboard, so the code is sent to the grid as single key presses and
        // releases. Each carries its character as text with key code 0, enclosed by the opening
        // and closing characters.
        const auto scan = [w](const QString &code) {
            for (const QChar c : QString(QChar(2)) + code + QChar(3)) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w->DBGrid1, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w->DBGrid1, &release);
            }
        };
        w->DBGrid1->setFocus();
        w->DBGrid1->SetFocusedRowIndex(0);
        {
            // The block ends the handler's life before the next scan, which must open no line
            // dialog.
            OnModal<Trece_item_frm> item([&](Trece_item_frm *d) {
                scannedQuantity = d->ne_q->text();
                d->reject();
            });
            scan(QStringLiteral("NUM12END"));
            EXPECT_TRUE(item.answered());
        }
        const qsizetype before = dialogs.messages().size();
        // The x makes the quantity unreadable. The scan has to be answered with a message, and
        // only those that came after the count was taken are looked at.
        scan(QStringLiteral("NUMx1END"));
        badNumberNamed = dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("Hibás szám"));
        {
            OnModal<Trece_item_frm> item([&](Trece_item_frm *d) { d->reject(); });
            // The focus is in the memo field and not in the grid, which shows that Insert works
            // for the page as a whole.
            w->e_memo->setFocus();
            QTest::keyClick(w->e_memo, Qt::Key_Insert);
            insertOpened = item.answered();
        }
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(head);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    // The line was stored with two pieces, so a 12 in the field can only have come from the scan.
    EXPECT_EQ(scannedQuantity, QStringLiteral("12"));
    EXPECT_TRUE(badNumberNamed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(insertOpened);
}

// "Bev.jegy keres" asks the store moves list for the partner's receipts of the site and
// takes the chosen movements over, each into the store chosen beside it; a movement of
// another partner is refused and brings nothing.
TEST_F(CertifyFormTest, ChosenReceiptsComeOverIntoTheirStores)
{
    constexpr int kOtherPartner = 44890;
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'T69 Másik Szállító Bt.')")
                  .arg(kOtherPartner));
    // The two vouchers differ in their partner only; the second belongs to somebody else and
    // serves the refusal.
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, cus_id, site_id, voucher_date) values "
                             "(44880, 'BEV', %1, 1, '2026-12-12 00:00:00'), (44885, 'BEV', %2, 1, '2026-12-12 "
                             "00:00:00')")
                  .arg(kSupplier)
                  .arg(kOtherPartner));
    // Movement 44882 has 5 pieces of which 1 is already invoiced, so 4 may come over. All three
    // went into store 1, which differs from the store chosen below.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                             "certified_quantity, certified_purchprice, to_storetype_id, to_id, to_stock_id, move_date) "
                             "values (44881, 44880, 1, %1, 2, 0, 1500, 1, 1, 1, '2026-12-12 00:00:00'), (44882, 44880, "
                             "2, %1, 5, 1, 1500, 1, 1, 1, '2026-12-12 00:00:00'), (44886, 44885, 1, %1, 1, 0, 1500, 1, "
                             "1, 1, '2026-12-12 00:00:00')")
                  .arg(kPart));
    // The two answers are used up in order: the first press gets the supplier's two movements, the
    // second gets the other partner's.
    QList<QList<int>> chosen{{44881, 44882}, {44886}};
    QList<int> askedFor, askedTypes;
    // The replacement notes the partner and the kinds of movement it was asked for. It returns the
    // chosen ids together with one store for each, and the two lists have to be equally long.
    TSlotOverride choose(TPartsServices::ChooseStoreMovesSlot(), [&](TStoreMovesChoice &c) {
        askedFor << c.customerId;
        askedTypes = c.moveTypes;
        c.chosen = chosen.takeFirst();
        // The movements' stores as the list shows them.
        c.chosenStocks = QList<int>(c.chosen.size(), 2);
        return true;
    });
    QString lines, afterRefusal;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        QTest::mouseClick(w->btn_movelist, Qt::LeftButton);
        lines = QString::number(w->DBGrid1->RowCount());
        QTest::mouseClick(w->btn_movelist, Qt::LeftButton);
        afterRefusal = QString::number(w->DBGrid1->RowCount());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(askedFor, (QList<int>{kSupplier, kSupplier}));
    EXPECT_EQ(askedTypes, (QList<int>{19, 16, 11, 17, 4}));
    EXPECT_EQ(lines, QStringLiteral("2"));
    EXPECT_EQ(afterRefusal, QStringLiteral("2"));
    // Both lines go into store 2, the one chosen in the list, and not into store 1, where the
    // movements had been received.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(store_move || ':' || quantity || '>' || to_id, ',') from "
                                         "(select i.* from move_temp_item i join move_temp_head h on h.temp_head_id = "
                                         "i.temp_head_id where h.customer = %1 order by i.item_no)")
                              .arg(kSupplier)),
              QStringLiteral("44881:2>2,44882:4>2"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("partner"), Qt::CaseInsensitive))
        << dialogs.messages().join(u'|').toStdString();
}

// The window opens at the size and place the user left it at, and keeps the ones it is
// closed at; the variable symbol shows only where the site uses the symbol, the bank
// account's label wherever its list does.
TEST_F(CertifyFormTest, TheWindowKeepsItsSizeAndTheVariableSymbolShowsWhereTheSiteUsesIt)
{
    const int user = dm->LoggedUserData().id;
    // The saved size is kept for the logged-in user, so it is deleted at the end and does not
    // change how the window opens in other tests.
    const auto forget = qScopeGuard([this, user] {
        serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'Certify_frm' and usr_id = %1")
                      .arg(user));
    });
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The offscreen screen is barely wider than the window's least width: the height and
    // the top carry the check.
    const QSize saved(area.width() - 2, area.height() - 37);
    for (const bool symbol : {false, true}) {
        SCOPED_TRACE(symbol ? "with the variable symbol" : "without the variable symbol");
        serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'Certify_frm' and usr_id = %1")
                      .arg(user));
        // Each of the four values is a row of its own under the form's name, the user and a key,
        // the way the last expectations read them back.
        serverSql(QStringLiteral("insert into saved_form_datas (form_name, usr_id, key_value, data_value) values "
                                 "('Certify_frm', %1, 'width', '%2'), ('Certify_frm', %1, 'height', '%3'), "
                                 "('Certify_frm', %1, 'left', '1'), ('Certify_frm', %1, 'top', '14')")
                      .arg(user)
                      .arg(saved.width())
                      .arg(saved.height()));
        const auto shown = withFlag(QStringLiteral("need_variable_symbol"), symbol);
        QSize opened, left;
        QPoint place;
        // The variables start with values that would fail, so a handler that never ran cannot pass
        // for a window that showed the right controls.
        bool bankLabel = false, bankList = true, symbolEdit = !symbol;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            opened = w->size();
            place = w->pos();
            bankLabel = w->ZLabel14->isVisible();
            bankList = w->cb_bank_account->isVisible();
            symbolEdit = w->e_variable_symbol->isVisible();
            // The window is made smaller than it opened, so the sizes stored on closing must be
            // new ones and not those seeded above.
            w->resize(w->width() - 7, w->height() - 5);
            // The size is read back after resizing, because the window's least width may keep it
            // from shrinking as far as asked.
            left = w->size();
            dropIfOpen(w);
        });
        TSupplierInvoiceRequest request = newVoucher();
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(opened.height(), saved.height());
        EXPECT_EQ(place.y(), 14);
        EXPECT_EQ(bankLabel, bankList);
        EXPECT_EQ(symbolEdit, symbol);
        const auto stored = [&](const char *key) {
            return serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = 'Certify_frm' "
                                              "and usr_id = %1 and key_value = '%2'")
                                   .arg(user)
                                   .arg(QLatin1String(key)));
        };
        EXPECT_EQ(stored("width"), QString::number(left.width()));
        EXPECT_EQ(stored("height"), QString::number(left.height()));
    }
}

// The child window's Cancel brings back the window it was opened from and leaves itself
// open as it is, to be reused by the next opening.
TEST_F(CertifyFormTest, TheChildWindowsCancelBringsBackItsOpenerAndStays)
{
    QWidget opener;
    opener.setObjectName(QStringLiteral("t69_opener"));
    opener.resize(300, 200);
    TSupplierInvoiceRequest request = newVoucher();
    // Without modal the opening call returns at once with the window left open, so no handler is
    // used and the case works on the window directly.
    request.modal = false;
    request.owner = &opener;
    ASSERT_TRUE(TPartsServices::OpenSupplierInvoice(request));
    TCertify_frm *child = nullptr;
    // The window is not handed back by the opening call, so it is looked for among the visible
    // top-level windows that are not modal.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TCertify_frm *>(w); form && form->isVisible() && !form->isModal())
            child = form;
    ASSERT_NE(child, nullptr);
    // Nothing closes or frees this window during the case, as staying open is what is being
    // tested. The guard deletes it even when an expectation fails.
    const auto free = qScopeGuard([child] { delete child; });
    EXPECT_FALSE(opener.isVisible());
    child->e_memo->setText(QStringLiteral("T69 félbehagyott"));
    QTest::mouseClick(child->b_close, Qt::LeftButton);
    EXPECT_TRUE(opener.isVisible());
    EXPECT_TRUE(child->isVisible());
    // The unfinished memo must still be there, which shows that the window was left as it is and
    // not emptied or built anew.
    EXPECT_EQ(child->e_memo->text(), QStringLiteral("T69 félbehagyott"));
    EXPECT_EQ(count(QStringLiteral("move_temp_head where customer = %1").arg(kSupplier)), QStringLiteral("0"));
}

// A commission invoice issued to the own site comes over as the new voucher's lines with
// its number as the supplier's; once the voucher has a head the button takes nothing more.
TEST_F(CertifyFormTest, ACommissionInvoiceToTheOwnSiteComesOverOnlyIntoANewVoucher)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                             "cus_firm_flg) values (44801, 'T69 Saját Telephely Kft.', '6000', 'Kecskemét', "
                             "'Ipar u. 6.', 'Y')"));
    // The parameter makes customer 44801 the own site, so an outgoing invoice to that customer can
    // come in as a purchase here.
    const auto ownSite = withParam(QStringLiteral("own_site_as_customer"), "num_value", QStringLiteral("44801"));
    // The day is taken from the database's clock, so the invoice is as fresh as possible for the
    // search's range of dates.
    const QString today = serverValue(QStringLiteral("select substr(datetime('now'), 1, 10)"));
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, create_date, "
                             "perform_date, vat_date, site_id, currency_id, rate, inv_value, tax_value, gross_value, "
                             "inv_year, inv_serial) values (44810, 8, '2', 'BIZ', 44801, '%1 00:00:00', "
                             "'%1 00:00:00', '%1 00:00:00', 1, 1, 1, 1800, 486, 2286, 2026, 44810)")
                  .arg(today));
    // Three pieces at 600 are 1800, with 486 VAT, which agrees with the totals of the head above.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, "
                             "art_name, quantity, unit_id, price, curr_price, netto, curr_netto, tax_value, curr_vat, "
                             "tax_id, tax_rate) values (44811, 44810, 1, 1, %1, 'T69-FEKTARCSA', 'Féktárcsa T69', 3, "
                             "1, 600, 600, 1800, 1800, 486, 486, 1, 27)")
                  .arg(kPart));
    bool chosen = false, secondOpened = true;
    QString lines, supplierNumber;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        ASSERT_TRUE(w->btn_bizo_szamla->isEnabled()) << "a new partner voucher of the incoming type";
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            const auto closeSearch = qScopeGuard([s] {
                if (s->isVisible())
                    s->reject();
            });
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            // The field is asked for only when the query is open; a null therefore stands for a
            // search that did not run as well as for a missing column, and the ASSERT ends the
            // handler in both cases.
            const TField *id = s->q_inv->Active() ? s->q_inv->FindField(QStringLiteral("INV_ID")) : nullptr;
            ASSERT_NE(id, nullptr) << dialogs.messages().join(u'|').toStdString();
            int row = -1;
            // The grid's rows may be ordered differently from the data, so each row is first
            // turned into its position in the query and the id is read there.
            for (int r = 0; r < s->tv->RowCount(); ++r)
                if (s->q_inv->ValueAt(s->tv->RowPosition(r), id).toInt() == 44810)
                    row = r;
            ASSERT_GE(row, 0) << "the commission invoice is listed";
            s->tv->SetFocusedRowIndex(row);
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
            chosen = true;
        });
        QTest::mouseClick(w->btn_bizo_szamla, Qt::LeftButton);
        ASSERT_TRUE(search.answered());
        // Taking the lines over has to store the voucher, since the queries below look for its
        // head. The id above 0 is also what blocks the second press.
        ASSERT_GT(w->temp_head_id, 0);
        lines = serverValue(QStringLiteral("select group_concat(art_id || ':' || quantity || '@' || curr_price || '/' "
                                           "|| original_inv_id, ',') from move_temp_item where temp_head_id = %1")
                                .arg(w->temp_head_id));
        supplierNumber = serverValue(
            QStringLiteral("select supply_voucher from move_temp_head where temp_head_id = %1").arg(w->temp_head_id));
        // This handler should never run: with a head in place the button must not open the search
        // again. It rejects the search if it does appear, and the case then fails instead of
        // waiting.
        OnModal<TBillheader_search_frm> again([](TBillheader_search_frm *s) { s->reject(); });
        QTest::mouseClick(w->btn_bizo_szamla, Qt::LeftButton);
        secondOpened = again.answered();
        dropIfOpen(w);
    });
    TSupplierInvoiceRequest request = newVoucher();
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(chosen);
    // The line keeps the id of the commission invoice it came from, besides its three pieces at
    // 600.
    EXPECT_EQ(lines, QStringLiteral("%1:3@600/44810").arg(kPart)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(supplierNumber.isEmpty());
    EXPECT_FALSE(secondOpened);
}

// The VAT summary's editor takes the VAT decimals of the invoice's currency, not the
// decimals of its other amounts.
TEST_F(CertifyFormTest, TheVatSummaryEditorKeepsTheCurrencysVatDecimals)
{
    const auto summary = withFlag(QStringLiteral("invoice_tax_round_in_endofinvoice"), true);
    // The two currencies have their decimals the other way round, 2 for amounts and 0 for VAT
    // against 0 and 2. An editor that took the wrong one of the two would fail in both rounds.
    serverSql(QStringLiteral("insert into currency (currency_id, iso_code, name, dec, tax_dec) values "
                             "(44820, 'TVA', 'T69 pénz A', 2, 0), (44821, 'TVB', 'T69 pénz B', 0, 2)"));
    const struct
    {
        int head, currency, vatDecimals;
    } cases[] = {{44830, 44820, 0}, {44840, 44821, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency);
        seedVoucher(c.head, QStringLiteral("T69-TIZ"), 1000);
        serverSql(QStringLiteral("update move_temp_head set currency_id = %1, rate = 1 where temp_head_id = %2")
                      .arg(c.currency)
                      .arg(c.head));
        int places = -1, shownCurrency = 0;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            // The currency is read as the list's data, to be sure that the window really works in
            // the one under test before its decimals are judged.
            shownCurrency = w->cdb_currency->currentData().toInt();
            w->pg_1->setCurrentIndex(1);
            QTest::qWait(0);
            TZcxGridDBTableView *grid = w->cxGrid5DBTableView1;
            const QRect cell = grid->visualRect(grid->model()->index(0, 3));
            OnModal<Tfrm_get_variant> value([&](Tfrm_get_variant *d) {
                // Only the number of places is of interest, so the editor is rejected and the VAT
                // stays as it was.
                places = d->eNumber->DecimalPlaces();
                d->reject();
            });
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            EXPECT_TRUE(value.answered());
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(c.head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(shownCurrency, c.currency);
        EXPECT_EQ(places, c.vatDecimals);
    }
}

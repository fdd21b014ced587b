// The subcontractor page of the supplier invoice window: the subcontractor records of
// repair orders that the invoice settles, with their certified total against the
// invoice's lines booked under the subcontractor booking title. Additions and removals
// stay in the window until the invoice is finalised.

#include "parts/certify/certifyform.h"
#include "parts/certify/certifyalvitem.h"
#include "parts/certify/wkfalvsearch.h"

#include "base/decimal.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherhead.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shareddatamod.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

// The captions in this file contain accented Hungarian letters, so the literal is decoded as
// UTF-8; a Latin-1 conversion would garble them.
QString csText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Gives an empty QVariant for a null or closed dataset, an unknown field or a position outside the
// rows, -1 included. Callers can therefore convert the result without checks: toInt() turns it
// into 0, which alvRowChanged treats as no record.
QVariant csValue(const TDataSet *rows, int position, const char *field)
{
    const TField *f = rows && rows->Active() ? rows->FindField(QString::fromLatin1(field)) : nullptr;
    return f && position >= 0 && position < rows->RecordCount() ? rows->ValueAt(position, f) : QVariant();
}

// Returns the zero-based position of the first row with this EXT_DIV_ID, or -1 when the set is
// closed or has no such row. Unlike csValue it dereferences rows at once, so the pointer must not
// be null.
int csPositionOf(const TDataSet *rows, int recordId)
{
    for (int r = 0; rows->Active() && r < rows->RecordCount(); ++r)
        if (csValue(rows, r, "EXT_DIV_ID").toInt() == recordId)
            return r;
    return -1;
}

// The key chooses the selection: "invid" asks for the records of an invoice, "extdivid" for a
// single record. Both go through the same call, which lets insert_wfitem copy a single record into
// the list by matching field names.
QVariant csRecords(const QString &key, int value)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, key, value);
    return RegisterSession()->Call(QStringLiteral("invoice_document.certify_read_alv_items"), {doc});
}

} // namespace

// Creates the dataset, its source and the grid in that order, since each needs the one before.
// pg_1 and DBGrid1 must exist by then, as the handlers connected here use them. The page is not
// added to pg_1 here.
void TCertify_frm::createSubcontractorPage()
{
    m_alv = std::make_unique<TZRpcClientDBDataset>();
    m_alvSource = std::make_unique<TDataSource>();
    m_alvSource->SetDataSet(m_alv.get());
    ts_alv = new QWidget(this);
    ts_alv->setObjectName(QStringLiteral("ts_alv"));
    tv_alv = PartsListGrid(ts_alv, "tv_alv", m_alvSource.get(),
                           {{"INVOICED_VALUE", 0, "Számlázott ért."},
                            {"CERTIFIED_VALUE", 0, "Igazolt érték "},
                            {"JOBNAME", 0, "Munka neve"},
                            {"LIC_PLATE_NUM", 0, "Rendszám"},
                            {"WKFNUMBER", 0, "Munkalap"},
                            {"PAYER", 0, "Költségviselő"}});
    const auto amount = [this](const char *name, bool readOnly) {
        auto *edit = new QLineEdit(ts_alv);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    };
    ne_alv_netto = amount("ne_alv_netto", true);
    ne_alv_brutto = amount("ne_alv_brutto", false);
    ne_alv_diff = amount("ne_alv_diff", true);
    b_new_alv = inv::NewButton(ts_alv, "b_new_alv", 1000032, "New");
    b_mod_alv = inv::NewButton(ts_alv, "b_mod_alv", 1000033, "Modify");
    b_del_alv = inv::NewButton(ts_alv, "b_del_alv", 1000141, "Delete");
    ZBitBtn2 = inv::NewButton(ts_alv, "ZBitBtn2", 0, "Igazoló tétel");
    QPushButton *back = inv::NewButton(ts_alv, "ZBitBtn9", 1000036, "Cancel");
    auto *totals = new QHBoxLayout;
    for (const auto &[caption, edit] : {std::pair{"Összes igazolt érték", ne_alv_netto},
                                        std::pair{"Bill brutto", ne_alv_brutto}, std::pair{"Különbség", ne_alv_diff}}) {
        totals->addWidget(new QLabel(csText(0, caption), ts_alv));
        totals->addWidget(edit);
    }
    totals->addStretch(1);
    for (QPushButton *b : {b_new_alv, b_mod_alv, b_del_alv, ZBitBtn2, back})
        totals->addWidget(b);
    auto *page = new QVBoxLayout(ts_alv);
    page->addWidget(tv_alv, 1);
    page->addLayout(totals);
    btn_alvallalkozo = inv::NewButton(this, "btn_alvallalkozo", 0, "Alvállakozói munkatételek");
    // Stays disabled until alv_refresh finds an amount or a record to show; the tab guard below
    // reads this same state.
    btn_alvallalkozo->setEnabled(false);

    connect(tv_alv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { alvRowChanged(); });
    // The amount follows the lines: leaving the field sums them again.
    connect(ne_alv_brutto, &QLineEdit::editingFinished, this, [this] {
        // v_sum has to come first, because alv_refresh writes sums.subcontractor back into the
        // field. Whatever was typed there is replaced by that sum.
        v_sum();
        alv_refresh();
    });
    connect(btn_alvallalkozo, &QPushButton::clicked, this, [this] { run([this] { btn_alvallalkozoClick(); }); });
    connect(b_new_alv, &QPushButton::clicked, this, [this] { run([this] { b_new_alvClick(); }); });
    connect(b_mod_alv, &QPushButton::clicked, this, [this] { run([this] { b_mod_alvClick(); }); });
    connect(b_del_alv, &QPushButton::clicked, this, [this] { run([this] { b_del_alvClick(); }); });
    connect(ZBitBtn2, &QPushButton::clicked, this, [this] { run([this] { ZBitBtn2Click(); }); });
    // Only changes the page. Records added to the list and ids waiting in alv_release or
    // alv_delete stay as they are, in spite of the button's caption.
    connect(back, &QPushButton::clicked, this, [this] { pg_1->setCurrentWidget(DBGrid1); });
    // The page opens only while its head button is enabled, and only for a user with the
    // subcontractor right, as through the button.
    connect(pg_1, &QTabWidget::currentChanged, this, [this](int index) {
        // A refused switch is reversed by setCurrentWidget, which emits currentChanged again for
        // the earlier page. That inner call stores the page, and the return here keeps the refused
        // page from being stored over it. DBGrid1 serves as the target when no page has been
        // recorded yet.
        QWidget *page = pg_1->widget(index);
        if (page == ts_alv &&
            (!btn_alvallalkozo->isEnabled() || !HasRight(QStringLiteral("workform_alvallalkozok"), false))) {
            pg_1->setCurrentWidget(m_pageBeforeSubcontractors ? m_pageBeforeSubcontractors : DBGrid1);
            return;
        }
        m_pageBeforeSubcontractors = page;
    });
    // Sets the button states for the still empty list: no row gives id 0, so modify and delete
    // start disabled.
    alvRowChanged();
}

// Replaces the whole list with the server's records, so rows added in the window and not yet
// applied are dropped from it. The lists of pending removals are not touched. insert_wfitem calls
// this with 0 to get an open dataset with its columns before the first record is added.
void TCertify_frm::qalv_reread(int invoiceId)
{
    m_alv->Close();
    m_alv->LoadJsonResult(csRecords(QStringLiteral("invid"), invoiceId));
    if (m_alv->RecordCount() > 0)
        tv_alv->SetFocusedRowIndex(0);
    alv_refresh();
}

// Recomputes the three amounts and the head button from the rows and from sums.subcontractor, so
// it must follow each change to either. With rows certified at 70000 and 30000 and a booked amount
// of 120000, it shows 100000, 120000 and a difference of 20000. A negative difference means more
// is certified than booked, which checkSubcontractorsAndDeposits refuses.
void TCertify_frm::alv_refresh()
{
    Decimal certified;
    for (int r = 0; m_alv->Active() && r < m_alv->RecordCount(); ++r)
        certified += Decimal::FromVariant(csValue(m_alv.get(), r, "CERTIFIED_VALUE"));
    ne_alv_netto->setText(certified.ToString(m_homeDecimals));
    ne_alv_brutto->setText(sums.subcontractor.ToString(m_homeDecimals));
    ne_alv_diff->setText((sums.subcontractor - certified).ToString(m_homeDecimals));
    // The page needs a zero rounding sum and something to settle. Existing rows are enough even
    // when the booked amount is zero, so that records left on the list can still be reached and
    // removed.
    btn_alvallalkozo->setEnabled(sums.round.IsZero() &&
                                 (!sums.subcontractor.IsZero() || (m_alv->Active() && m_alv->RecordCount() > 0)));
    alvRowChanged();
}

// Keeps akt_ext_div_id equal to the focused row's record, which the modify and delete handlers act
// on. Without a valid row the id becomes 0 and both buttons go grey; adding needs only an editable
// voucher.
void TCertify_frm::alvRowChanged()
{
    // A grid row number is not a dataset position, so it is translated before the dataset is read.
    const int position = tv_alv->RowPosition(tv_alv->FocusedRowIndex());
    akt_ext_div_id = csValue(m_alv.get(), position, "EXT_DIV_ID").toInt();
    b_mod_alv->setEnabled(editable && akt_ext_div_id > 0);
    b_del_alv->setEnabled(editable && akt_ext_div_id > 0);
    b_new_alv->setEnabled(editable);
    ZBitBtn2->setEnabled(editable);
}

// Adds a record or refreshes it in place, always from a fresh server copy, so a record is never
// listed twice. Returns false and leaves the list alone when the server has no such record. The
// totals are not recalculated here; callers run alv_refresh afterwards, which lets a bulk insert
// do it once.
bool TCertify_frm::insert_wfitem(int extDivId)
{
    TZRpcClientDBDataset one;
    one.LoadJsonResult(csRecords(QStringLiteral("extdivid"), extDivId));
    if (one.RecordCount() == 0)
        return false;
    // Append and FindField need the columns of an open dataset, and a window without a loaded
    // invoice may not have one yet.
    if (!m_alv->Active())
        qalv_reread(0);
    const int position = csPositionOf(m_alv.get(), extDivId);
    if (position >= 0) {
        // SetRecNo counts from 1 while csPositionOf counts from 0, so position 2 is record 3.
        m_alv->SetRecNo(position + 1);
        m_alv->Edit();
    } else {
        m_alv->Append();
    }
    // Copies by field name, so the column order of the two sets may differ and a column that the
    // list lacks is skipped.
    for (int f = 0; f < one.FieldCount(); ++f)
        if (TField *target = m_alv->FindField(one.Fields(f)->FieldName()))
            target->SetValue(one.ValueAt(0, one.Fields(f)));
    m_alv->Post();
    // The position is looked up again after Post, because an appended row had none before. The
    // grid is then searched for the row that shows this position, and the focus goes there.
    const int shown = csPositionOf(m_alv.get(), extDivId);
    for (int r = 0; r < tv_alv->RowCount(); ++r)
        if (tv_alv->RowPosition(r) == shown)
            tv_alv->SetFocusedRowIndex(r);
    // Set directly as well, so that the id is right even when no focus change was signalled, for
    // example when the row already had the focus.
    akt_ext_div_id = extDivId;
    return true;
}

void TCertify_frm::btn_alvallalkozoClick()
{
    if (!HasRight(QStringLiteral("workform_alvallalkozok"), true))
        return;
    pg_1->setCurrentWidget(ts_alv);
    alv_refresh();
    tv_alv->setFocus();
}

void TCertify_frm::b_new_alvClick()
{
    if (!editable)
        return;
    QList<int> chosen;
    if (!ChooseSubcontractorItems(customer_id, invoice_id, e_invnumber->text().trimmed(), true, chosen))
        return;
    // Records already on the list are left out, so choosing one again neither fetches it nor
    // overwrites its row.
    QList<int> fresh;
    for (const int id : std::as_const(chosen))
        if (!m_alv->Active() || csPositionOf(m_alv.get(), id) < 0)
            fresh << id;
    {
        // The progress window lives only in this block and is gone before the totals are refreshed
        // and the grid takes the focus.
        Tfrm_Connecting wait(this);
        wait.setWindowTitle(csText(1003564, "Adatok feldolgozása..."));
        wait.Label2->setText(wait.windowTitle());
        wait.ZProgressBar1->setValue(0);
        wait.show();
        // Stops at the first record the server does not return; those inserted before it stay
        // listed and are counted by the refresh below.
        for (int i = 0; i < fresh.size(); ++i) {
            if (!insert_wfitem(fresh.at(i)))
                break;
            // Three records move the bar to 33, 66 and 100. An empty selection never enters the
            // loop, so there is no division by zero. The repaint is explicit because the loop does
            // not return to the event loop.
            wait.ZProgressBar1->setValue((i + 1) * 100 / int(fresh.size()));
            wait.repaint();
        }
    }
    alv_refresh();
    tv_alv->setFocus();
}

// The row decides the editor: one tied to a work item (WITEM_ID above 0) opens the work item, the
// others only their certified value. After a successful edit the record is read back through
// insert_wfitem, so the list shows what the server holds.
void TCertify_frm::b_mod_alvClick()
{
    if (!editable || akt_ext_div_id <= 0)
        return;
    const int position = tv_alv->RowPosition(tv_alv->FocusedRowIndex());
    const auto v = [&](const char *field) { return csValue(m_alv.get(), position, field); };
    bool written = false;
    if (v("WITEM_ID").toInt() > 0) {
        written = EditSubcontractedWorkItem(this, m_alv.get(), position);
    } else {
        // The editor takes the id by reference, as ZBitBtn2Click relies on, so a local copy is
        // passed to keep akt_ext_div_id unchanged.
        int record = akt_ext_div_id;
        written = EditSubcontractorItemValue(record, invoice_id, customer_id, e_filing_number->text().trimmed(),
                                             v("CERTIFIED_VALUE").toDouble());
    }
    if (written && insert_wfitem(akt_ext_div_id))
        alv_refresh();
}

void TCertify_frm::ZBitBtn2Click()
{
    if (!editable)
        return;
    // Starts at 0 because no record exists yet; the editor hands the new record's id back through
    // this variable, and insert_wfitem then fetches it.
    int record = 0;
    if (!EditSubcontractorItemValue(record, invoice_id, customer_id, e_filing_number->text().trimmed(), 0))
        return;
    if (insert_wfitem(record))
        alv_refresh();
}

// Only marks the record and takes its row off the list; the server is told in
// applySubcontractorChanges. Answer 1 detaches the record from the invoice, 2 deletes it, and any
// other answer changes nothing.
void TCertify_frm::b_del_alvClick()
{
    if (!editable || akt_ext_div_id <= 0)
        return;
    const int answer =
        BigQuestionText(this, csText(1003921, "Mi történjen az alvállalkozói tétellel?"), QString(), QString(), true,
                        false, false, csText(1003922, "Leválasztás a számláról"), csText(1003923, "Törlés"),
                        csText(1000036, "Mégsem"), 1, 2, 0, 3);
    if (answer != 1 && answer != 2)
        return;
    (answer == 1 ? alv_release : alv_delete) << akt_ext_div_id;
    // The id is queued before the row goes, since removing the row and the following alv_refresh
    // move akt_ext_div_id to another record.
    const int position = csPositionOf(m_alv.get(), akt_ext_div_id);
    if (position >= 0) {
        m_alv->SetRecNo(position + 1);
        m_alv->Delete();
    }
    alv_refresh();
    tv_alv->setFocus();
}

// The first test is a hard stop, the second a question the user may override. The certified total
// is read from the text that alv_refresh wrote, so it is only as current as the last refresh. A
// booked amount of 80 against 100 certified is refused, equal amounts pass, and a certified total
// of zero skips the test.
bool TCertify_frm::checkSubcontractorsAndDeposits()
{
    const Decimal certified = qiro::parts::EditDecimal(ne_alv_netto);
    if (!certified.IsZero() && sums.subcontractor < certified) {
        AppMessageDlg(csText(1003924, "Az igazolt alvállalkozói érték több, mint a számla alvállalkozói összege!"),
                      mtWarning, mbOK);
        pg_1->setCurrentWidget(ts_alv);
        return false;
    }
    // Absolute values make the comparison work for negative invoices too: a deposit of -150
    // against a gross of -100 compares 150 with 100 and asks. No is the default answer.
    if (b_dep_inv->isEnabled() &&
        qiro::parts::EditDecimal(ne_deposit_1).Abs() > qiro::parts::EditDecimal(ne_brutto_1).Abs() &&
        AppMessageDlg(csText(1003697, "Az előlegek összege több, mint a számla bruttó összege. Folytatja?"),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    return true;
}

// Sends the removals first and the links last. A record detached and then added again is thus sent
// with link 0 and afterwards with the invoice id, and ends up linked; the reverse order would
// detach it. With invoiceId 0 or below only the removals are sent.
void TCertify_frm::applySubcontractorChanges(int invoiceId)
{
    // Each change goes on its own, so that one refused record leaves the others done.
    const auto each = [this](const std::function<void()> &call) {
        try {
            call();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    };
    for (const int id : std::as_const(alv_release))
        each([id] {
            RunRegisterProc(QStringLiteral("UPDATE_EXETERNAL_DIVIDE"),
                            {{QStringLiteral("pid"), id}, {QStringLiteral("pplink"), 0}});
        });
    for (const int id : std::as_const(alv_delete))
        each([id] { RunRegisterProc(QStringLiteral("DELETE_EXTERNAL_WORK"), {{QStringLiteral("pid"), id}}); });
    // Every listed row is sent, including those that were already linked, because the list does
    // not record which ones are new.
    for (int r = 0; invoiceId > 0 && m_alv->Active() && r < m_alv->RecordCount(); ++r) {
        const int id = csValue(m_alv.get(), r, "EXT_DIV_ID").toInt();
        each([id, invoiceId] {
            RunRegisterProc(QStringLiteral("UPDATE_EXETERNAL_DIVIDE"),
                            {{QStringLiteral("pid"), id}, {QStringLiteral("pplink"), invoiceId}});
        });
    }
    // Cleared even if a call was refused: the error has been shown by then, and a later call will
    // not send that removal again.
    alv_release.clear();
    alv_delete.clear();
}

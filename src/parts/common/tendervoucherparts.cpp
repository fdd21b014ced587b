/*
 * Carries the shared life of a tender voucher window, which works on a temporary copy of the
 * tender kept by the server. ReadTenderTemp yields the id of that copy, DropTenderTemp deletes it,
 * and ReleaseTenderLocks sets the id back to 0 while giving up both record locks. The form class
 * sums the item rows and sends buttons, double clicks and keys to handlers its subclasses supply.
 * reject() and closeEvent() both ask closeproc() and share m_closing as the mark that the question
 * is settled.
 */
#include "parts/common/tendervoucherparts.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/itemgridkeys.h"
#include "parts/common/partstext.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/recordlock.h"
#include "workshop/wsdata.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace qiro::parts {

using qiro::workshop::WsMessage;
using qiro::workshop::WsNumEdit;
using qiro::workshop::WsProc;
using qiro::workshop::WsRow;

void MakeTenderTotals(QWidget *parent, TZCustomNumEdit *&net, TZCustomNumEdit *&vat, TZCustomNumEdit *&gross)
{
    net = WsNumEdit(parent, "ne_netto", 2);
    vat = WsNumEdit(parent, "ne_afa", 2);
    gross = WsNumEdit(parent, "ne_brutto", 2);
    for (TZCustomNumEdit *e : {net, vat, gross})
        e->SetReadOnly(true);
}

// The server answers with one number in tempid: above 0 it is the temporary voucher, 0 means no
// such tender, below 0 means someone else is editing it. A reply without tempid reads as 0 and so
// counts as not found. tempHeadId is written only on success, so the caller's old value survives a
// failure.
bool ReadTenderTemp(const QString &procedure, const QList<QPair<QString, QVariant>> &inputs, int &tempHeadId)
{
    QVariantMap reply;
    try {
        reply = WsProc(procedure, inputs, {QStringLiteral("tempid")});
    } catch (const std::exception &e) {
        WsMessage(0, PartsText(1001098, "Az árajánlat betöltése nem sikerült!") + QLatin1Char('\n') +
                         QString::fromUtf8(e.what()));
        return false;
    }
    const int temp = reply.value(QStringLiteral("tempid")).toInt();
    if (temp == 0) {
        WsMessage(1003454, QStringLiteral("Az árajánlat nem található!"));
        return false;
    }
    if (temp < 0) {
        WsMessage(0, QStringLiteral("A bizonylatot más szerkeszti!"));
        return false;
    }
    tempHeadId = temp;
    return true;
}

void TellTenderWritten(int tenderId, bool supplierTender)
{
    const QString number =
        WsRow(supplierTender
                  ? QStringLiteral("select prefix_str(ten_prefix, ten_year, ten_serial) filing_prefix "
                                   "from sup_tender_head where ten_id = :t")
                  : QStringLiteral("select prefix_str(ten_prefix, ten_year, ten_serial) filing_prefix "
                                   "from tender_head where ten_id = :t"),
              {{QStringLiteral("t"), tenderId}})
            .value(QStringLiteral("FILING_PREFIX"))
            .toString()
            .trimmed();
    WsMessage(0, PartsText(1003510, "Following voucher has been created: ") + QLatin1Char('\r') + number +
                     QLatin1Char('\r'));
}

void ReleaseTenderLocks(std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                        int &tempHeadId)
{
    if (temp)
        temp->Release();
    if (tender)
        tender->Release();
    tempHeadId = 0;
}

bool DropTenderTemp(QObject *sender, std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                    int &tempHeadId, int tenderId)
{
    // The locks go only after the server has deleted the temporary voucher. On an error the
    // function leaves with the locks and tempHeadId unchanged, so the window still holds its
    // voucher and the call can be repeated.
    try {
        WsProc(QStringLiteral("DELETEMOVETEMP"),
               {{QStringLiteral("tempid"), tempHeadId},
                {QStringLiteral("ptender"), tenderId > 0 ? QVariant(tenderId) : QVariant()},
                {QStringLiteral("sorder"), QVariant()},
                {QStringLiteral("border"), QVariant()},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(sender, e);
        return false;
    }
    ReleaseTenderLocks(temp, tender, tempHeadId);
    return true;
}

bool HandleTenderItemKey(QKeyEvent *event, const QPushButton *add, QPushButton *modify, QPushButton *remove,
                         const std::function<void()> &onAdd, const std::function<void()> &onModify,
                         const std::function<void()> &onDelete)
{
    if (event->key() == Qt::Key_Insert && add->isEnabled()) {
        onAdd();
        return true;
    }
    return HandleItemGridKeys(event, modify, remove, onModify, onDelete);
}

} // namespace qiro::parts

TTenderVoucherForm::TTenderVoucherForm(QWidget *owner) : TZForm(owner)
{
    Q_item = std::make_unique<TZRpcClientDBQuery>();
    Q_item->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(Q_item.get());
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
TTenderVoucherForm::~TTenderVoucherForm() = default;

// Call it once, after the grid and the buttons have been created: the pointers are used at once,
// and a second call would connect every handler twice.
void TTenderVoucherForm::connectItemGrid(TZcxGridDBTableView *grid)
{
    m_grid = grid;
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_modify->isEnabled())
            b_modifyClick();
    });
    qiro::parts::ConnectItemButtons(this, b_new, b_modify, b_delete, b_delete_all, b_print);
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Also empty before a grid is connected and while the query is not open, so callers can convert
// without checks: numbers then read as 0 and text as empty.
QVariant TTenderVoucherForm::RowValue(int row, const char *field) const
{
    if (!m_grid || !Q_item->Active() || row < 0 || row >= m_grid->RowCount())
        return {};
    const TField *f = Q_item->FindField(QString::fromLatin1(field));
    return f ? Q_item->ValueAt(m_grid->RowPosition(row), f) : QVariant();
}

// Gross is the sum of the two totals and is not read from the rows: with lines of 100 + 27 and 50
// + 13.5, where the second has an STRNO, the fields show 100, 27 and 127.
void TTenderVoucherForm::refresh()
{
    double net = 0, tax = 0;
    const int rows = m_grid ? m_grid->RowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        // A cancelled line stays listed and counts for nothing.
        if (!RowValue(row, "STRNO").toString().isEmpty())
            continue;
        net += RowValue(row, "VALUE").toDouble();
        tax += RowValue(row, "TAX_VALUE").toDouble();
    }
    // The remembered item is looked up by TEMP_ID, since its row number may have changed; if it is
    // gone, this step leaves the focus alone.
    if (m_currentItem > 0)
        for (int row = 0; row < rows; ++row)
            if (RowValue(row, "TEMP_ID").toInt() == m_currentItem)
                m_grid->SetFocusedRowIndex(row);
    ne_netto->SetValue(net);
    ne_afa->SetValue(tax);
    ne_brutto->SetValue(net + tax);
    ItemScrolled();
}

void TTenderVoucherForm::reject()
{
    if (!m_closing && !closeproc())
        return;
    m_closing = true;
    TZForm::reject();
}

void TTenderVoucherForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open when closeproc() says no. Otherwise, or when
    // reject() has already settled the question, closing() runs before the base class handles the
    // event.
    if (!m_closing && !closeproc()) {
        event->ignore();
        return;
    }
    m_closing = true;
    closing();
    TZForm::closeEvent(event);
}

void TTenderVoucherForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const TOwnSiteData &own = dm->OwnSiteData();
        l_own->setText(own.name + QLatin1Char('\n') + own.postcode + QLatin1Char(' ') + own.city +
                       QLatin1Char('\n') + own.address);
    }
}

void TTenderVoucherForm::keyPressEvent(QKeyEvent *event)
{
    // The main window's part-information key asks about the focused line's part.
    if (m_grid && ShowPartInfoOnShortcut(event, [this] {
            return RowValue(m_grid->FocusedRowIndex(), "ART_NUMBER").toString();
        }))
        return;
    // The item keys count only while the grid itself has the focus, so Insert or Delete pressed in
    // a text field keeps its normal meaning.
    if (m_grid && focusWidget() == m_grid &&
        qiro::parts::HandleTenderItemKey(
            event, b_new, b_modify, b_delete, [this] { b_newClick(); }, [this] { b_modifyClick(); },
            [this] { b_deleteClick(); }))
        return;
    TZForm::keyPressEvent(event);
}

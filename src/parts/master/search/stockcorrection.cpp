/*
 * Lets the user correct the counted quantity and the locator of a part in one store. The form
 * keeps the values it started from in m_oldQuantity and m_oldLocation and judges by them what was
 * changed. b_okClick() sends old and new values to the server, which answers with the id of a
 * temporary voucher, and then opens that voucher: a site move when only the locator differs, a
 * mixed move when the quantity does. The form closes with the result of the voucher window.
 */
#include "parts/master/search/stockcorrection.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/prefixes/prefixchooser.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;

namespace {

QString scText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QLineEdit *scEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

// The limits allow negative numbers, since an old quantity may be shown as it is; the new quantity
// loses its sign later, on leaving the field and again in b_okClick().
TZCustomNumEdit *scNumber(QWidget *parent, const char *name)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDisplayFormat(QStringLiteral(",##0.000;-,##0.000"));
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    return e;
}

} // namespace

Tstock_correction_frm::Tstock_correction_frm(const TStockCorrectionRequest &request, QWidget *owner)
    : TZForm(owner), m_request(request), m_openedStockId(request.stockId)
{
    SetName(QStringLiteral("stock_correction_frm"));
    setWindowTitle(scText(1012638, "Készlet és lokátor korrekció"));
    Ecode = scEdit(this, "Ecode", true);
    Ename = scEdit(this, "Ename", true);
    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    ce_old_store = scNumber(this, "ce_old_store");
    ce_old_store->SetReadOnly(true);
    e_old_location = scEdit(this, "e_old_location", true);
    ce_new_store = scNumber(this, "ce_new_store");
    e_new_location = scEdit(this, "e_new_location", false);
    e_new_location->setMaxLength(30);
    l_unit_old = new QLabel(request.unitName, this);
    l_unit_new = new QLabel(request.unitName, this);
    b_ok = new QPushButton(scText(1000035, "Ok"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(scText(1000036, "Cancel"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    auto *grid = new QGridLayout;
    int r = 0;
    // Each call fills the next grid row, so the order of the calls below is the order on screen.
    // The buddy lets the label's shortcut move the focus to its field.
    const auto row = [&](int id, const char *caption, QWidget *field, QWidget *extra = nullptr) {
        auto *label = new TZLabel(scText(id, caption), this);
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        if (extra)
            grid->addWidget(extra, r, 2);
        ++r;
    };
    row(1002005, "Art number", Ecode);
    row(1002007, "Description", Ename);
    row(1003133, "Raktár", dbc_stock);
    row(1012639, "Eredeti készlet", ce_old_store, l_unit_old);
    row(1012640, "Eredeti lokátor", e_old_location);
    row(1012641, "Aktuális készlet", ce_new_store, l_unit_new);
    row(1012642, "Aktuális lokátor", e_new_location);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    Ecode->setText(request.partNumber);
    Ename->setText(request.partName);
    // Without the module, or when the list cannot be read, the combo stays empty here and the next
    // step adds the requested store.
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        Tdata_mod *dm = Tdata_mod::Instance();
        try {
            FillPartsCombo(dbc_stock,
                           bd->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("14"), dm ? dm->CurrentBrandId() : 0,
                                              QStringLiteral("y")),
                           "STOCK_ID", "DESCRIPTION");
        } catch (const Exception &) {
            // Without the list only the given store can be corrected.
        }
    }
    // A store that the list lacks is added with its id as the caption, so store 7 appears as "7".
    // This keeps the store of the request selectable in every case where its id is positive.
    if (dbc_stock->findData(request.stockId) < 0 && request.stockId > 0)
        dbc_stock->addItem(QString::number(request.stockId), request.stockId);
    // findData() gives -1 when nothing matches, and qMax() turns that into the first entry. In an
    // empty combo there is still no selection, and its data then reads as 0, which the form treats
    // as no store.
    dbc_stock->setCurrentIndex(qMax(0, dbc_stock->findData(request.stockId)));
    setOld(request.quantity, request.location);
    // Locators are kept in upper case.
    connect(e_new_location, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text == text.toUpper())
            return;
        // setText() moves the cursor to the end, so its position is saved and restored; otherwise
        // a letter typed in the middle would throw the user out of place. textEdited is not sent
        // for setText(), so the handler does not call itself.
        const int pos = e_new_location->cursorPosition();
        e_new_location->setText(text.toUpper());
        e_new_location->setCursorPosition(pos);
    });
    // A counted quantity is never below zero.
    connect(ce_new_store, &TZCustomNumEdit::OnExit, this, [this] { ce_new_store->SetValue(std::fabs(ce_new_store->Value())); });
    // m_loading silences this handler while the code itself moves the selection.
    connect(dbc_stock, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            stockChanged();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        try {
            b_okClick();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setSoftStates();
    m_loading = false;
}

Tstock_correction_frm::~Tstock_correction_frm() = default;

// The stored pair is the baseline for later comparisons, so it has to change together with the
// fields. Right after this call nothing counts as typed or modified.
void Tstock_correction_frm::setOld(double quantity, const QString &location)
{
    // A previous value is always copied into the current one.
    m_oldQuantity = quantity;
    m_oldLocation = location;
    ce_old_store->SetValue(quantity);
    e_old_location->setText(location);
    ce_new_store->SetValue(quantity);
    e_new_location->setText(location);
}

// The focus goes to the first thing the user can act on: the store when none is chosen, else the
// quantity, or the locator when the quantity is locked.
void Tstock_correction_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (dbc_stock->currentData().toInt() <= 0)
        dbc_stock->setFocus();
    else if (!ce_new_store->ReadOnly())
        ce_new_store->setFocus();
    else
        e_new_location->setFocus();
}

// Both inputs need a chosen store, and the quantity also needs quantityAllowed from the request.
// It has to run after each change of store, as the constructor and stockChanged() do.
void Tstock_correction_frm::setSoftStates()
{
    const bool store = dbc_stock->currentData().toInt() > 0;
    ce_new_store->SetReadOnly(!(m_request.quantityAllowed && store));
    e_new_location->setReadOnly(!store);
}

// A store without a row in the request counts as holding nothing. With rows for store 3 (12 pieces
// at A1) and store 5 (4 at B2), choosing 5 loads 4 and B2, while choosing 9 loads 0 and an empty
// locator.
void Tstock_correction_frm::takeRow(int stockId)
{
    for (const TStockCorrectionRow &row : m_request.rows)
        if (row.stockId == stockId) {
            setOld(row.quantity, row.location);
            return;
        }
    setOld(0, QString());
}

void Tstock_correction_frm::stockChanged()
{
    const int stock = dbc_stock->currentData().toInt();
    if (stock > 0) {
        // Typed means different from the baseline, so after 12 was loaded, entering 12 again does
        // not count. Without typed values the new store's row is loaded at once; otherwise the
        // user must first agree to lose them.
        const bool typed = ce_new_store->Value() != m_oldQuantity || e_new_location->text() != m_oldLocation;
        if (!typed) {
            takeRow(stock);
        } else if (AppMessageDlg(scText(1012646, "A raktárhely módosításakor a beírt tényleges értékek nem kerülnek "
                                                 "tárolásra"),
                                 mtConfirmation, mbOK | mbCancel, mbOK) == mrOk) {
            takeRow(stock);
        } else {
            // Back to the store the window was opened with, not to the previous choice.
            m_loading = true;
            dbc_stock->setCurrentIndex(qMax(0, dbc_stock->findData(m_openedStockId)));
            m_loading = false;
        }
    }
    setSoftStates();
}

// The checks run from the store to the values and then the brand, and each one that fails returns
// with the form still open. Nothing is sent to the server before all of them pass.
void Tstock_correction_frm::b_okClick()
{
    const int stock = dbc_stock->currentData().toInt();
    if (stock <= 0) {
        AppMessageDlg(scText(1004423, "Raktár megadása kötelező!"), mtWarning, mbOK);
        dbc_stock->setFocus();
        return;
    }
    // Enter on the quantity goes here without leaving it: its size is taken all the same.
    ce_new_store->SetValue(std::fabs(ce_new_store->Value()));
    const double quantity = ce_new_store->Value();
    // Only zero against zero is refused here, even when the locator was changed. Going from 5 to 0
    // passes, as a count may find the shelf empty.
    if (quantity == m_oldQuantity && quantity == 0) {
        AppMessageDlg(scText(1003457, "Mennyiség kötelező!"), mtWarning, mbOK);
        return;
    }
    const QString location = e_new_location->text();
    // This flag picks the path for the rest of the method: whether a prefix is asked for and which
    // voucher window opens. When both quantity and locator differ, the quantity decides.
    const bool quantityChanged = quantity != m_oldQuantity;
    if (!quantityChanged && location == m_oldLocation) {
        AppMessageDlg(scText(1012643, "Nem módosított semmit."), mtWarning, mbOK);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && dm->CurrentBrandId() <= 0) {
        AppMessageDlg(scText(1012012, "A főmenüben válasszon márkát!"), mtWarning, mbOK);
        return;
    }
    // A locator-only change goes on a site move voucher of a prefix the user chooses.
    QString prefix;
    if (!quantityChanged) {
        // The chooser fills these ids, but only the returned prefix is used. For a changed
        // quantity the prefix stays empty and is sent that way.
        int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
        prefix = ChoosePrefixSimple(0, 0, 0, QString(), QStringLiteral("(9)"), QString(), QString(), prefixId,
                                    moveType, payType, invoiceType, orderType);
        if (prefix.isEmpty()) {
            AppMessageDlg(QStringLiteral("Prefix kötelező!"), mtWarning, mbOK);
            return;
        }
    }
    // The arguments go by position, so their order is part of the contract with the server method:
    // old quantity and locator first, then the new ones.
    const QVariant reply = RegisterSession()->Call(QStringLiteral("stock.create_stock_correction_temp"),
                                                   {prefix, m_request.partId, stock, m_oldQuantity, m_oldLocation,
                                                    quantity, location});
    // An empty error field means success. Otherwise the code selects a text and message fills its
    // %s.
    const QString error = JsonReadVar(reply, QStringLiteral("error")).toString();
    if (!error.isEmpty()) {
        const QString message = JsonReadVar(reply, QStringLiteral("message")).toString();
        QString text;
        // The same code has two meanings: with an empty prefix the message names a system
        // parameter to set, with a chosen one it names the prefix that was not found.
        if (error.compare(QLatin1String("prefix_not_found"), Qt::CaseInsensitive) == 0)
            text = prefix.isEmpty() ? scText(1005564, "Kérem állítsa be a(z) \"%s\" rendszer paramétert!")
                                    : scText(1012645, "A \"%s\" prefix nem található");
        else if (error.compare(QLatin1String("art_id_not_found"), Qt::CaseInsensitive) == 0)
            text = scText(1012644, "A \"%s\" cikk id nem található ");
        else if (error.compare(QLatin1String("inv_minus_booking_code_not_found"), Qt::CaseInsensitive) == 0)
            text = scText(1005564, "Kérem állítsa be a(z) \"%s\" rendszer paramétert!");
        else
            text = error + QStringLiteral(": %s");
        AppMessageDlg(text.replace(QStringLiteral("%s"), message), mtWarning, mbOK);
        return;
    }
    const int tempId = JsonReadVar(reply, QStringLiteral("tempid")).toInt();
    // From here the temporary voucher is handed over by its id, and done() closes this form with
    // what the voucher window returned.
    if (!quantityChanged) {
        TSiteMoveVoucherRequest move;
        move.owner = this;
        move.tempHeadId = tempId;
        move.dropOnCancel = true;
        done(TPartsServices::OpenSiteMoveVoucher(move) ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    TMixedMoveVoucherRequest mixed;
    mixed.owner = this;
    mixed.tempHeadId = tempId;
    mixed.freeOnRefusal = true;
    mixed.dropTempOnClose = true;
    done(TPartsServices::OpenMixedMoveVoucher(mixed) ? QDialog::Accepted : QDialog::Rejected);
}

// The form runs modally, and true means that the voucher opened from it returned true, not merely
// that Ok was pressed.
bool OpenStockCorrection(const TStockCorrectionRequest &request)
{
    Tstock_correction_frm w(request, request.owner ? request.owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}

// The counter voucher's further head fields: the intermediary who collects the goods, the
// deposit asked on the buyer order, the tender's validity and free-stock print, the urgency
// surcharge, the margin-code print and the type-2 (list-price) voucher. Each is written
// with the head and read back with it; the order and tender fields are open only while
// the voucher holds lines of their kind.

#include "parts/common/partstext.h"
#include "parts/counter/counter.h"

#include "base/conversions.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/rpcdataset.h"
#include "parts/common/partsquery.h"
#include "parts/common/tempvoucherhead.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>
#include <utility>

using qiro::Decimal;
using qiro::parts::PartsText;
namespace inv = qiro::invoicing;

namespace {

// The name goes through QLatin1String, so pass plain ASCII here. The parent owns the edit and
// deletes it.
QLineEdit *hfEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QCheckBox *hfBox(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *box = new QCheckBox(PartsText(textId, caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// Takes two rows of the head grid, row for the order and tender fields and row + 1 for the
// intermediary, each six columns wide, so the caller must leave both free. e_inv_number has to
// exist before the call, because its index signal is connected at the end.
void Tcounter_frm::createHeadFieldControls(QGridLayout *head, int row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    chk_vt_2 = hfBox(this, "chk_vt_2", 0, "2-es típusú bizonylat");
    // Hidden at creation: the user picks the type in e_inv_number, and this box holds the result
    // for the other methods.
    chk_vt_2->hide();
    chk_rust_fee = hfBox(this, "chk_rust_fee", 0, "Sürgősségi felár");
    e_rust_fee = hfEdit(this, "e_rust_fee");
    e_rust_fee->setReadOnly(true);
    e_rust_fee->setMaximumWidth(80);
    chk_print_margin_code = hfBox(this, "chk_print_margin_code", 0, "Árréscsoportkódot is nyomtat");
    ce_deposit = hfEdit(this, "ce_deposit");
    ce_deposit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited fires for the user's typing only, so a deposit set by readHeadFields or
    // clearHeadFields is not marked as typed.
    connect(ce_deposit, &QLineEdit::textEdited, this, [this] { showDepositTyped(true); });
    connect(ce_deposit, &QLineEdit::editingFinished, this, [this] { ce_depositExit(); });
    d_ten_valid_to = inv::NewOptionalDateEdit(this, "d_ten_valid_to");
    tender_chk_print_freestore = hfBox(this, "tender_chk_print_freestore", 0, "Szabad készlet nyomtatása");
    grp_delegat = new QGroupBox(PartsText(0, "Kiközvetítő"), this);
    grp_delegat->setObjectName(QStringLiteral("grp_delegat"));
    e_deleget_name = hfEdit(grp_delegat, "e_deleget_name");
    e_derlegat_licplate = hfEdit(grp_delegat, "e_derlegat_licplate");
    e_delegat_personnumber = hfEdit(grp_delegat, "e_delegat_personnumber");
    e_delegat_time = hfEdit(grp_delegat, "e_delegat_time");
    auto *delegat = new QHBoxLayout(grp_delegat);
    // Each std::pair deduces to the same const char * and QLineEdit * type, which lets the braces
    // form one list.
    for (const auto &[caption, edit] : {std::pair{"Név", e_deleget_name}, std::pair{"Rendszám", e_derlegat_licplate},
                                        std::pair{"Személyi szám", e_delegat_personnumber},
                                        std::pair{"Data/ora", e_delegat_time}}) {
        delegat->addWidget(new QLabel(PartsText(0, caption), grp_delegat));
        delegat->addWidget(edit, 1);
    }

    auto *fields = new QHBoxLayout;
    fields->addWidget(new QLabel(PartsText(0, "Előleg"), this));
    fields->addWidget(ce_deposit);
    fields->addWidget(new QLabel(PartsText(2221910, "Valid to"), this));
    fields->addWidget(d_ten_valid_to);
    // The element type is spelled out because check boxes and a line edit are mixed; plain braces
    // would find no common type.
    for (QWidget *w : std::initializer_list<QWidget *>{tender_chk_print_freestore, chk_rust_fee, e_rust_fee,
                                                       chk_print_margin_code, chk_vt_2})
        fields->addWidget(w);
    fields->addStretch(1);
    head->addLayout(fields, row, 0, 1, 6);
    head->addWidget(grp_delegat, row + 1, 0, 1, 6);

    // The intermediary is recorded only where the installation asks for him.
    grp_delegat->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("deleget_visible")));
    chk_rust_fee->setEnabled(dm && HasRight(QStringLiteral("rust_fee"), false));
    enableLinkedHeadFields(false, false);

    // Unlike toggled, clicked is not emitted by setChecked, so ticking or clearing the box from
    // code does not start the handler.
    connect(chk_rust_fee, &QCheckBox::clicked, this, [this] { run([this] { chk_rust_feeClick(); }); });
    // The type-2 box mirrors the second entry of the voucher number list.
    connect(e_inv_number, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The box follows the list even while loading, since writeHeadFields takes the type from
        // it; only the repricing is held back by loading.
        chk_vt_2->setChecked(index == 1);
        if (!loading)
            run([this] { e_inv_numberChange(); });
    });
}

// Runs after the box was set from the list index, so secondType already holds the newly chosen
// type.
void Tcounter_frm::e_inv_numberChange()
{
    const bool secondType = chk_vt_2->isChecked();
    cdb_currency->setEnabled(!secondType);
    if (temp_head_id > 0 && m_items->Active() && m_items->RecordCount() > 0) {
        // The head is written before the lines are priced. If write_head fails, the method ends
        // with the discounts untouched and no reread.
        int id = temp_head_id;
        if (!write_head(id))
            return;
        // The lines are priced again for the voucher type.
        qiro::parts::UpdateTempVoucherDiscounts(temp_head_id, customer_id, decimals(), secondType);
        modified = true;
        // The repricing works on the stored lines by head id, so the rows in the grid are stale
        // until they are read again.
        qmem_reread();
    }
    rowChanged();
}

// Disabling a field does not clear it: writeHeadFields still takes the value of a closed deposit
// or tender field.
void Tcounter_frm::enableLinkedHeadFields(bool orderLines, bool tenderLines)
{
    ce_deposit->setEnabled(orderLines);
    d_ten_valid_to->setEnabled(tenderLines);
    tender_chk_print_freestore->setEnabled(tenderLines);
}

// The entry must land at index 1, which the index handler and readHeadFields take as type 2, so
// the list has to hold exactly one entry when this is called. With the mode off or a blank
// parameter the list is left as it is.
void Tcounter_frm::addListPriceEntry()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ListPriceVoucherMode())
        return;
    if (const QString second = dm->GetSysParamStr(QStringLiteral("vtype_2_part")).trimmed(); !second.isEmpty())
        e_inv_number->addItem(second);
}

void Tcounter_frm::clearHeadFields()
{
    for (QLineEdit *edit : {e_deleget_name, e_derlegat_licplate, e_delegat_personnumber, e_delegat_time, e_rust_fee})
        edit->clear();
    ce_deposit->setText(QStringLiteral("0"));
    // setText emits no textEdited, so the typed mark has to be taken off by hand.
    showDepositTyped(false);
    inv::SetOptionalDate(d_ten_valid_to, QDate());
    for (QCheckBox *box : {chk_rust_fee, chk_vt_2, tender_chk_print_freestore, chk_print_margin_code})
        box->setChecked(false);
    cdb_currency->setEnabled(true);
    enableLinkedHeadFields(false, false);
}

// The values come through a lookup by column name, so this method does not depend on the kind of
// row behind it.
void Tcounter_frm::readHeadFields(const std::function<QVariant(const char *)> &value)
{
    // The four parts share one column and are told apart by position. The order here must match
    // JoinFourLines in writeHeadFields, or a plate would come back as a name.
    SplitFourLines(value("DELEGAT").toString(), e_deleget_name, e_derlegat_licplate, e_delegat_personnumber,
                   e_delegat_time);
    ce_deposit->setText(Decimal::FromVariant(value("DEPOSIT")).ToString(decimals()));
    inv::SetOptionalDate(d_ten_valid_to, inv::ReplyDate(value("TEN_TIME")));
    tender_chk_print_freestore->setChecked(PartsFlagSet(value("PRINT_FREESTORE")));
    chk_print_margin_code->setChecked(PartsFlagSet(value("PRINT_MARGIN_CODE")));
    // A type-2 voucher is shown as one only while the session works with them.
    if (e_inv_number->count() > 1)
        e_inv_number->setCurrentIndex(PartsFlagSet(value("VOUCHER_LISTPRICE")) ? 1 : 0);
    // Set by hand because setCurrentIndex emits nothing when the index stays the same. With a
    // one-entry list the index is 0, so the box is cleared even if the flag is set.
    chk_vt_2->setChecked(e_inv_number->currentIndex() == 1);
    // While loading, the index handler skips e_inv_numberChange, so the currency lock has to be
    // set here as well.
    cdb_currency->setEnabled(!chk_vt_2->isChecked());
}

// Only fills the structure and sends nothing. A field added here needs its counterpart in
// readHeadFields and a reset in clearHeadFields, or a value from the previous voucher could stay
// on the form.
void Tcounter_frm::writeHeadFields(TMoveTempHead &head) const
{
    head.delegat = JoinFourLines(e_deleget_name->text(), e_derlegat_licplate->text(), e_delegat_personnumber->text(),
                                 e_delegat_time->text());
    head.deposit = qiro::parts::EditDecimal(ce_deposit).ToDouble();
    head.tenTime = inv::VoucherDay(inv::OptionalDate(d_ten_valid_to));
    head.printFreestore = tender_chk_print_freestore->isChecked();
    head.printMarginCode = chk_print_margin_code->isChecked();
    head.voucherListPrice = chk_vt_2->isChecked();
}

bool Tcounter_frm::rustFeeAsked() const
{
    // A tick counts only while the box is on screen. Qt's isVisible is also false while a parent
    // is hidden, so the answer is false before the form is shown.
    return chk_rust_fee->isVisible() && chk_rust_fee->isChecked();
}

void Tcounter_frm::chk_rust_feeClick()
{
    if (!loading)
        inv::ShowRustFee(chk_rust_fee, e_rust_fee);
}

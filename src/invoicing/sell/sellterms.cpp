// The sales invoice's payment terms, currency and dates: a pay type settled through a
// bank machine only in forints, the rate of the earlier of the performance and creation
// dates (a currency or date without a rate is put back where it was, nothing re-priced),
// the lines re-priced on the server in the new currency, the VAT date following the
// performance date and changed apart from it only with its right.

#include "invoicing/sell/sellform.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

using qiro::Decimal;
namespace inv = qiro::invoicing;

namespace {

// The currency a bank-machine pay type is settled in.
const QString kBanktechCurrency = QStringLiteral("HUF");

QString BanktechCurrencyMessage()
{
    return QStringLiteral("Készpénz/Bank automata fizetési mód csak HUF devizanem esetén választható!");
}

} // namespace

bool Tsell_frm::paytypeBanktechRefused() const
{
    const QVariantMap paytype = cdb_paytype->currentData(Qt::UserRole + 1).toMap();
    const QString currency = cdb_currency->currentIndex() >= 0 ? cdb_currency->currentText() : QString();
    return !paytype.value(QStringLiteral("BANKTECH")).toString().isEmpty() && !currency.isEmpty() &&
           currency != kBanktechCurrency;
}

void Tsell_frm::cdb_currencyKeyValueChanged()
{
    if (!loading)
        head_touched = true;
    currencyKeyValueChanged(cdb_currency);
}

bool Tsell_frm::currencyKeyValueChanged(QWidget *cause)
{
    const auto remember = qScopeGuard([this] { previous_currency_id = cdb_currency->currentData().toInt(); });
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    if (loading || !dm || currency <= 0)
        return true;
    if (paytypeBanktechRefused()) {
        AppMessageDlg(BanktechCurrencyMessage(), mtWarning, mbOK);
        const QScopedValueRollback guard(loading, true);
        cdb_currency->setCurrentIndex(-1);
        return false;
    }
    const auto decimalsOf = [this](int index) {
        return cdb_currency->itemData(index, Qt::UserRole + 1).toMap().value(QStringLiteral("DEC")).toInt();
    };
    Decimal rate(1);
    if (currency != dm->DefaultCurrencyData().currency_id) {
        // The rate of the earlier of the performance and the creation date.
        QDate date = inv::OptionalDate(de_perform_d);
        const QDate created = inv::OptionalDate(de_create_d);
        if (created.isValid() && (!date.isValid() || created < date))
            date = created;
        const double found = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, date, cdb_currency->currentText());
        if (found == 0) {
            // No rate that day: whatever asked for it goes back; nothing is re-priced.
            {
                const QScopedValueRollback guard(loading, true);
                if (cause == de_perform_d) {
                    inv::SetOptionalDate(de_perform_d, saved_perform_date);
                } else if (cause == de_create_d) {
                    inv::SetOptionalDate(de_create_d, saved_create_date);
                } else {
                    const int back = cdb_currency->findData(previous_currency_id);
                    cdb_currency->setCurrentIndex(back);
                    currency_decimals = back >= 0 ? decimalsOf(back) : dm->DefaultCurrencyData().currency_decimal;
                }
            }
            if (isVisible() && cause && cause->isEnabled())
                cause->setFocus();
            return false;
        }
        rate = Decimal::FromDouble(found);
        currency_decimals = decimalsOf(cdb_currency->currentIndex());
        ne_rate->setText(rate.ToString());
        if (dm->GetCountryCurrencyRate(date) == 0)
            return false;
    } else {
        currency_decimals = decimalsOf(cdb_currency->currentIndex());
        ne_rate->setText(QStringLiteral("1"));
    }
    // The lines already on the voucher are priced again in the new currency by the server.
    if (temp_head_id > 0 && q_mem->Active() && q_mem->RecordCount() > 0) {
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_TMP_CURRENCY"),
                                              {{QStringLiteral("pid"), temp_head_id},
                                               {QStringLiteral("pcurrency_id"), currency},
                                               {QStringLiteral("prate"), rate.ToDouble()},
                                               {QStringLiteral("pcdec"), currency_decimals},
                                               {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return false;
        }
        items_changed = true;
        rereadAfterRepricing();
        return true;
    }
    v_sum();
    return true;
}

void Tsell_frm::rereadAfterRepricing()
{
    // With deposits the server may split the lines again, and then reads them itself.
    const bool deposits = q_e_item && q_e_item->Active() && q_e_item->RecordCount() > 0;
    if (deposits)
        deposit_split = split_deposit_temp();
    if (!deposits || !deposit_split)
        qmem_reread(temp_head_id);
}

void Tsell_frm::cdb_paytypeCloseUp()
{
    if (loading)
        return;
    if (paytypeBanktechRefused()) {
        AppMessageDlg(BanktechCurrencyMessage(), mtWarning, mbOK);
        const QScopedValueRollback guard(loading, true);
        cdb_paytype->setCurrentIndex(0);
        return;
    }
    if (print_correction) {
        // Cash is due on the day the invoice is dated; any other pay type leaves the
        // deadline to the user.
        const bool cash = cdb_paytype->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("PTYPE_TYPE")).toInt() == 1;
        if (cash) {
            const QScopedValueRollback guard(loading, true);
            inv::SetOptionalDate(de_deadline_d, inv::OptionalDate(de_create_d));
            deadline_days = 0;
        }
        de_deadline_d->setEnabled(!cash);
        return;
    }
    head_touched = true;
    const QVariantMap row = cdb_paytype->currentData(Qt::UserRole + 1).toMap();
    const int paytype = cdb_paytype->currentData().toInt();
    if (paytype <= 0 || (prefixDeadlineDays() < 0 && customer_id <= 0))
        return;
    const QDate created = inv::OptionalDate(de_create_d);
    if (row.value(QStringLiteral("PTYPE_TYPE")).toInt() == 1 && !final_invoice) {
        // Cash is due at once: created and due today.
        Tdata_mod *dm = Tdata_mod::Instance();
        const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
        const QScopedValueRollback guard(loading, true);
        inv::SetOptionalDate(de_create_d, today);
        inv::SetOptionalDate(de_deadline_d, today);
        deadline_days = 0;
        saved_create_date = today;
        dbc_bank->setEnabled(false);
        return;
    }
    // The buyer's own pay type keeps his days unless his days are only the pay type's default.
    deadline_days = paytype == cus_paytype_id && customer_id > 0 && prefixDeadlineDays() < 0 && !cus_deadline_default
                        ? cus_deadline_days
                        : row.value(QStringLiteral("DEF_DEADLINE")).toInt();
    if (!external_invoice && !verify_deadline()) {
        // Refused days take the pay type back to the prefix's, else the buyer's.
        const QScopedValueRollback guard(loading, true);
        const TField *prefixPaytype =
            q_prefix_data->Active() ? q_prefix_data->FindField(QStringLiteral("default_paytype_id")) : nullptr;
        inv::SelectByKey(cdb_paytype, prefixPaytype && q_prefix_data->RecordCount() > 0 &&
                                              !q_prefix_data->ValueAt(0, prefixPaytype).isNull()
                                          ? q_prefix_data->ValueAt(0, prefixPaytype)
                                          : QVariant(cus_paytype_id));
        dbc_bank->setEnabled(
            cdb_paytype->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("PTYPE_TYPE")).toInt() == 2 &&
            head_editable);
        return;
    }
    if (created.isValid())
        inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
    // Only a transfer names the bank it is paid to.
    dbc_bank->setEnabled(row.value(QStringLiteral("PTYPE_TYPE")).toInt() == 2 && head_editable);
    // A transfer on a new invoice meets the buyer's credit limit at once, not only at OK.
    if (row.value(QStringLiteral("PTYPE_TYPE")).toInt() == 2 && !head_final && !final_invoice &&
        cdb_paytype->isEnabled())
        creditLimitAgrees();
}

void Tsell_frm::de_create_dExit()
{
    if (loading)
        return;
    const QDate created = inv::OptionalDate(de_create_d);
    if (!created.isValid()) {
        // A date that cannot be read gives way to the one the field was entered with.
        const QScopedValueRollback guard(loading, true);
        inv::SetOptionalDate(de_create_d, saved_create_date);
        return;
    }
    if (created != saved_create_date && !currencyKeyValueChanged(de_create_d) &&
        inv::OptionalDate(de_create_d) != created)
        return;
    saved_create_date = inv::OptionalDate(de_create_d);
    // In a correction for the printout only cash follows the new date (its deadline is locked).
    if (print_correction) {
        if (!de_deadline_d->isEnabled()) {
            const QScopedValueRollback guard(loading, true);
            inv::SetOptionalDate(de_deadline_d, saved_create_date);
        }
    } else if (de_deadline_d->isEnabled()) {
        const QScopedValueRollback guard(loading, true);
        inv::SetOptionalDate(de_deadline_d, saved_create_date.addDays(deadline_days));
    }
}

void Tsell_frm::de_perform_dExit()
{
    if (loading)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate perform = inv::OptionalDate(de_perform_d);
    if (!perform.isValid()) {
        const QScopedValueRollback guard(loading, true);
        inv::SetOptionalDate(de_perform_d, saved_perform_date);
        return;
    }
    if (perform != saved_perform_date) {
        head_touched = true;
        // A performance date without a rate of the invoice's currency is put back.
        if (!currencyKeyValueChanged(de_perform_d) && inv::OptionalDate(de_perform_d) != perform)
            return;
    }
    saved_perform_date = inv::OptionalDate(de_perform_d);
    // A hidden creation date is the performance date, with the deadline that follows it.
    if (!print_correction && de_create_d->isHidden()) {
        {
            const QScopedValueRollback guard(loading, true);
            inv::SetOptionalDate(de_create_d, saved_perform_date);
        }
        de_create_dExit();
    }
    const QScopedValueRollback guard(loading, true);
    // The VAT date follows the performance date (a credit keeps its own).
    if (original_id >= 0 && de_perform_d->isEnabled() && dm &&
        !dm->GetSysParamFlag(QStringLiteral("not_write_vat_date_at_insert"))) {
        inv::SetOptionalDate(de_vat_date, saved_perform_date);
    } else if (dm && (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK")) &&
               totals.net >= Decimal()) {
        inv::SetOptionalDate(de_vat_date, saved_perform_date);
    }
    saved_vat_date = inv::OptionalDate(de_vat_date);
}

void Tsell_frm::de_vat_dateExit()
{
    if (loading)
        return;
    const QDate vat = inv::OptionalDate(de_vat_date);
    if (vat == saved_vat_date)
        return;
    if (!HasRight(QStringLiteral("invoice_different_vat_date"), false)) {
        AppMessageDlg(GetLangText(1013257, QStringLiteral("Önnek nincs meg a \"A teljesítési dátumtól eltérő ÁFA "
                                                          "dátumot állíthat be kimenő számlán\" jogosultsága")) +
                          QLatin1Char('\n') +
                          GetLangText(1013258, QStringLiteral("Kérjük egyeztessen a főkönyvelővel, vagy a pénzügyi "
                                                              "kulcsfelhasználóval!")),
                      mtWarning, mbOK);
        const QScopedValueRollback guard(loading, true);
        inv::SetOptionalDate(de_vat_date, saved_vat_date);
        return;
    }
    saved_vat_date = vat;
    head_touched = true;
}

void Tsell_frm::rememberDates()
{
    saved_perform_date = inv::OptionalDate(de_perform_d);
    saved_create_date = inv::OptionalDate(de_create_d);
    saved_vat_date = inv::OptionalDate(de_vat_date);
    previous_currency_id = cdb_currency->currentData().toInt();
}

// ---------------------------------------------------------------------------------------
// Export sales, receipts and the external invoice's number

bool IsExportSaleType(int type)
{
    return type >= 2 && type <= 5;
}

QString Tsell_frm::pairedPrefix(const char *column) const
{
    const TField *f = q_prefix_data->Active() ? q_prefix_data->FindField(QString::fromLatin1(column)) : nullptr;
    return f && q_prefix_data->RecordCount() > 0 ? q_prefix_data->ValueAt(0, f).toString().trimmed() : QString();
}

bool Tsell_frm::switchPrefix(const QString &prefix)
{
    if (prefix.isEmpty() || prefix == prefix_id)
        return false;
    const QString before = prefix_id;
    if (!prefix_datas(prefix)) {
        // The pair cannot take the invoice's lines: the invoice stays on its prefix.
        prefix_datas(before);
        return false;
    }
    prefix_id = prefix;
    const QScopedValueRollback guard(loading, true);
    e_filing_number->clear();
    e_filing_number->addItem(prefix);
    e_filing_number->setCurrentIndex(0);
    head_touched = true;
    updateButtons();
    return true;
}

void Tsell_frm::export_typeKeyValueChanged()
{
    const int type = export_type->currentData().toInt();
    export_flag = IsExportSaleType(type);
    if (loading || type <= 0 || head_final)
        return;
    head_touched = true;
    if (!final_invoice)
        set_to_export();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (customer_id > 0 && dm) {
        int checked = type;
        dm->CheckExportTypeForPartner(customer_id, checked, export_type->currentText(), is_export, false);
        // A type the buyer cannot have is replaced, and the replacement applied in turn.
        if (checked != type)
            inv::SelectByKey(export_type, checked);
    }
}

void Tsell_frm::set_to_export()
{
    const int type = export_type->currentData().toInt();
    export_flag = IsExportSaleType(type);
    // An export sale is invoiced on the export pair of the prefix, a domestic one on its
    // normal pair (the tax warehouse and the group keep their prefix).
    if (type != 6 && type != 7 && export_flag != is_export)
        switchPrefix(is_export ? pairedPrefix("invoice_prefix_e") : pairedPrefix("export_prefix"));
    if (temp_head_id <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("SET_TMP_EXPORT_TAX"),
            {{QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 2},
             {QStringLiteral("ptmp"), temp_head_id},
             {QStringLiteral("export"), export_flag ? QStringLiteral("1") : QString()},
             {QStringLiteral("pexport_type"), type},
             {QStringLiteral("pinvoice_type"), inv_type_id}});
    } catch (const std::exception &e) {
        if (Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what())) == -20001) {
            AppMessageDlg(GetLangText(1011486, QStringLiteral("Az export ÁFA kód nincs beállítva!")), mtWarning, mbOK);
            return;
        }
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    items_changed = true;
    qmem_reread(temp_head_id);
}

void Tsell_frm::btn_receipt_invoiceClick()
{
    if (!head_editable || final_invoice)
        return;
    if (is_receipt) {
        switchPrefix(pairedPrefix("invoice_prefix"));
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // A receipt takes no deposits where the installation forbids it: they go, after a question.
    if (dm && dm->GetSysParamFlag(QStringLiteral("paragon_deposit_disabled")) && q_e_item->Active() &&
        q_e_item->RecordCount() > 0) {
        if (AppMessageDlg(GetLangText(1012659, QStringLiteral("Blokkba előleget nem számíthat be!")) +
                              QLatin1Char('\n') +
                              GetLangText(1012660, QStringLiteral("A kiválasztott előlegek törlódnek, Folytatja a "
                                                                  "blokk készítést? ")),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return;
        const TField *id = q_e_item->FindField(QStringLiteral("TEMP_ID"));
        const TField *original = q_e_item->FindField(QStringLiteral("ORIGINAL_ID"));
        QList<QPair<int, bool>> deposits;
        for (int row = 0; id && row < q_e_item->RecordCount(); ++row)
            deposits << qMakePair(q_e_item->ValueAt(row, id).toInt(),
                                  original && q_e_item->ValueAt(row, original).toInt() != 0);
        try {
            for (const auto &[tempId, markOnly] : deposits)
                if (!dm->DeleteMoveTempItem(tempId, markOnly))
                    return;
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
        qelo_refresh(temp_head_id, true);
    }
    switchPrefix(pairedPrefix("receipt_prefix"));
}

void Tsell_frm::e_invnumberChange()
{
    if (loading)
        return;
    head_touched = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int maxLength = dm ? dm->GetSysParamInt(QStringLiteral("max_length_invnumber")) : 0;
    if (maxLength > 0 && e_invnumber->text().size() > maxLength) {
        AppMessageDlg(FormatB(GetLangText(1003783, QStringLiteral("A(z) %s mező túl hosszú!")),
                              {GetLangText(1003381, QStringLiteral("Számlaszám"))}),
                      mtWarning, mbOK);
        e_invnumber->setFocus();
    }
}

bool Tsell_frm::e_invnumberExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (loading || !external_invoice || e_invnumber->isReadOnly() || !dm || b_close->hasFocus())
        return true;
    // The buyer's external invoice numbers are unique.
    return dm->CheckInvoiceNumberUnique(e_invnumber, customer_id, invoice_id != 0 ? invoice_id : head_inv_id,
                                        QStringLiteral("filing_prefix"), 1003381);
}

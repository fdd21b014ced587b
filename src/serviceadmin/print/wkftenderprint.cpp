/*
 * Prints a repair-order tender by naming bands to a server-defined form and answering the form's
 * requests for field texts. do_print_wkf_tender settles layout and language on its own copy of the
 * header, then walks the item rows from first to last and picks a band for each row by its type.
 * The form asks back through get_field_value, which passes the key to TenderFieldText. Both sides
 * share the item dataset, so an item key is answered from the row that is current when the form
 * asks. The totals band waits in a group, which is set on the form for the last row and flushed
 * after the loop.
 */
#include "serviceadmin/print/wkftenderprint.h"

#include "base/conversions.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/odometertext.h"
#include "base/programerror.h"
#include "documents/print/bizform.h"
#include "documents/print/printvalues.h"
#include "repairorder/printservices.h"
#include "rpc/dataset.h"
#include "serviceadmin/print/wkfprint.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QWidget>
#include <QHash>

namespace {

// Empty text stands alike for a null, closed or empty dataset, a missing column and an empty
// value, so a caller cannot tell these cases apart.
QString wtCol(TDataSet *set, const char *column)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QString::fromLatin1(column)) : nullptr;
    return f ? f->AsString() : QString();
}

// Asks only whether the column exists; an empty value or an empty dataset does not matter here.
bool wtHas(TDataSet *set, const char *column)
{
    return set && set->FindField(QString::fromLatin1(column)) != nullptr;
}

// A negative number of decimals counts as 0, so -1 prints a whole number.
QString wtNumber(double value, int decimals)
{
    return PrintMoney(value, qMax(0, decimals), TFormatSettings::Current());
}

// Both pointers are borrowed. The header must be set before the form asks for its first field,
// because get_field_value dereferences it unchecked; the dataset may be null, which gives empty
// texts and zero amounts.
class TTenderBizForm : public Tbiz_form
{
public:
    const THeadRec_workform_tender *header = nullptr;
    TDataSet *items = nullptr;
    QString get_field_value(const QString &field, const QString &, const QString &, int, int decimals) override
    {
        return TenderFieldText(*header, items, field, decimals, pageNumber);
    }
};

} // namespace

// Tries the three header maps first, then the single keys one by one; the first match returns.
// Keys are compared exactly, upper case included. Nothing is cached, so the same key can give
// another text once the dataset has moved to another row.
QString TenderFieldText(const THeadRec_workform_tender &h, TDataSet *item, const QString &key, int decimals,
                        int pageNumber)
{
    using H = THeadRec_workform_tender;
    // The maps hold pointers to members, not values, so one static copy serves whichever header is
    // passed in. A further header text needs just a line here or in the trimmed map.
    static const QHash<QString, QString H::*> plain{
        {QStringLiteral("EGYEB_ADATOK1"), &H::otherData},
        {QStringLiteral("KIALLITOTTA"), &H::issuedBy},
        {QStringLiteral("CUS_LINK_PERSON_NUMBER"), &H::issuerPersonNumber},
        {QStringLiteral("AJANLAT_SZAMA"), &H::tenderNumber},
        {QStringLiteral("KSH_ICO"), &H::ownRegistrationNumber},
        {QStringLiteral("VEVO_KSH_ICO"), &H::buyerRegistrationNumber},
        {QStringLiteral("MUNKALAPSZAM"), &H::repairOrderNumber},
        {QStringLiteral("MLAJ_FOOTER"), &H::footerText},
        {QStringLiteral("SZALLITO_KSH_ICO"), &H::ownRegistrationNumber}};
    static const QHash<QString, QString H::*> trimmed{
        {QStringLiteral("VEVO_ADOSZAM"), &H::buyerTaxNumber},
        {QStringLiteral("VEVO_IRSZ"), &H::buyerPostcode},
        {QStringLiteral("VEVO_UTCA"), &H::buyerStreetAddress},
        {QStringLiteral("VEVO_NEVE"), &H::buyerName},
        {QStringLiteral("VEVO_VAROS"), &H::buyerCity},
        {QStringLiteral("SZALLITO_ADOSZAM"), &H::ownTaxNumber},
        {QStringLiteral("BANKNEV"), &H::ownBankName},
        {QStringLiteral("SZALLITO_BANKSZAM"), &H::ownBankAccountNumber},
        {QStringLiteral("SZALLITO_IBAN_NUMBER"), &H::ownIBAN},
        {QStringLiteral("SZALLITO_SWIFT_CODE"), &H::ownSWIFTCode},
        {QStringLiteral("SZALLITO_IRSZ"), &H::ownPostcode},
        {QStringLiteral("SZALLITO_NEVE"), &H::ownName},
        {QStringLiteral("SZALLITO_VAROS"), &H::ownCity},
        {QStringLiteral("SZALLITO_UTCA"), &H::ownStreetAddress},
        {QStringLiteral("GK_ALVAZSZAM"), &H::vin},
        {QStringLiteral("GK_MOTORSZAM"), &H::engineNumber},
        {QStringLiteral("GK_RENDSZAM"), &H::licencePlate},
        {QStringLiteral("GK_TIPUS"), &H::vehicleType},
        {QStringLiteral("BIZT_NEVE"), &H::insurer}};
    // An amount of 0 is printed as a formatted zero here, unlike the discount and the job sums
    // further down.
    static const QHash<QString, double H::*> amounts{
        {QStringLiteral("NETTO_OSSZESEN"), &H::netTotal},
        {QStringLiteral("AFA_OSSZESEN"), &H::vatTotal},
        {QStringLiteral("BRUTTO_OSSZESEN"), &H::grossTotal},
        {QStringLiteral("BIZT_UGYF_FIZET"), &H::amountTheCustomerPays},
        {QStringLiteral("BIZT_UGYF_AVULAS"), &H::depreciationChargedToTheCustomer},
        {QStringLiteral("BIZT_UGYF_ONRESZ"), &H::excessChargedToTheCustomer},
        {QStringLiteral("BIZT_UGYF_ONRESZ_ENG"), &H::excessDiscount},
        {QStringLiteral("BIZT_UGYF_AFA"), &H::vatChargedToTheCustomer},
        {QStringLiteral("BIZT_BIZT_FIZET"), &H::amountTheInsurerPays}};
    if (const auto it = plain.constFind(key); it != plain.constEnd())
        return h.*(*it);
    if (const auto it = trimmed.constFind(key); it != trimmed.constEnd())
        return (h.*(*it)).trimmed();
    if (const auto it = amounts.constFind(key); it != amounts.constEnd())
        return wtNumber(h.*(*it), decimals);
    // The key is known but has no value to give: a single space goes out, which keeps it apart
    // from the error mark for unknown keys.
    if (key == QLatin1String("FIZHDAT"))
        return QStringLiteral(" ");
    if (key == QLatin1String("KELTDAT"))
        return h.issueDate.isValid() ? qiro::ShortDateText(h.issueDate.date()) : QString();
    if (key == QLatin1String("GK_ELSOUZEMBEHELY"))
        return h.firstRegistration.isValid() ? qiro::ShortDateText(h.firstRegistration.date()) : QString();
    if (key == QLatin1String("GK_FUTOTTKM"))
        return qiro::OdometerText(h.mileage);
    Tdata_mod *dm = PrintDataModule();
    // The currency's name wins; its ISO code steps in when the name is empty. Without a data
    // module the text is empty.
    if (key == QLatin1String("TETEL_DEVNEM") || key == QLatin1String("DEVNEM"))
        return dm ? (dm->DefaultCurrencyData().currency_name.isEmpty() ? dm->DefaultCurrencyData().currency_iso_code
                                                                        : dm->DefaultCurrencyData().currency_name)
                  : QString();
    // A missing column, like a missing row, counts as 0.0. A caller that must tell "nothing" from
    // zero has to look at the text as well.
    const auto itemNumber = [&](const char *column) {
        const TField *f = item && item->Active() && !item->IsEmpty() ? item->FindField(QLatin1String(column)) : nullptr;
        return f ? f->AsFloat() : 0.0;
    };
    if (key == QLatin1String("TETEL_BRUTTO"))
        return wtNumber(itemNumber("tet_brutto"), decimals);
    if (key == QLatin1String("TETEL_NETTO"))
        return wtNumber(itemNumber("tet_netto"), decimals);
    if (key == QLatin1String("TETEL_AFA"))
        return wtNumber(itemNumber("tet_afa"), decimals);
    if (key == QLatin1String("NE_EGYSEGAR"))
        return wtNumber(itemNumber("price"), decimals);
    // A quantity in the shortest form of the session's numbers (1,2), as the invoice prints it.
    if (key == QLatin1String("MENNYISEG"))
        return wtCol(item, "quantity").isEmpty() ? QString() : FormatNumberText(QString(), itemNumber("quantity"));
    if (key == QLatin1String("MENNYISEGI_EGYSEG"))
        return wtCol(item, "unitname").trimmed();
    if (key == QLatin1String("AFA%"))
        return wtCol(item, "tax_rate").trimmed();
    if (key == QLatin1String("CIKKSZAM"))
        return MaskAlternateChars(wtCol(item, "ART_NUMBER").trimmed(), h.maskArticleNumbers);
    // The outer trim removes the joining space when one part is empty: no menu code and "Oil"
    // gives "Oil", not " Oil".
    if (key == QLatin1String("MEGNEVEZES") || key == QLatin1String("CIKKNEV") ||
        key == QLatin1String("MEGJEGYZES_TETEL"))
        return (wtCol(item, "menucode").trimmed() + u' ' + wtCol(item, "description").trimmed()).trimmed();
    if (key == QLatin1String("MENUSZAM") || key == QLatin1String("BIZONYLAT_KOD"))
        return QString();
    // A sum of 0 and a query without the job column both leave the place empty, so rows that carry
    // no job sum show no zero.
    if (key == QLatin1String("JOB_NETTO") || key == QLatin1String("JOB_BRUTTO")) {
        const char *column = key == QLatin1String("JOB_NETTO") ? "job_netto" : "job_brutto";
        const double v = wtHas(item, column) ? itemNumber(column) : 0;
        return v != 0 ? wtNumber(v, decimals) : QString();
    }
    if (key == QLatin1String("ENGEDMENY")) {
        const double v = itemNumber("discount");
        return v != 0 ? wtNumber(v, decimals) : QString();
    }
    // With the use_KSH flag off, five spaces are returned whatever the row holds.
    if (key == QLatin1String("KSHTIPUS") || key == QLatin1String("KSHSZAM")) {
        if (!PrintSysFlag("use_KSH"))
            return QStringLiteral("     ");
        return wtCol(item, key == QLatin1String("KSHTIPUS") ? "ksh_type" : "ksh_number").trimmed();
    }
    // The first page gets no number under this key: page 1 gives an empty text, page 2 gives
    // "#lap#2". LAPSZAM1 below numbers the first page too, as "#lap#1".
    if (key == QLatin1String("LAPSZAM"))
        return pageNumber <= 1 ? QString() : QStringLiteral("#lap#") + QString::number(pageNumber);
    if (key == QLatin1String("LAPSZAM1"))
        return QStringLiteral("#lap#") + QString::number(pageNumber);
    if (dm && key == QLatin1String("SZALLITO_EUSZAM"))
        return dm->OwnSiteData().eu_tax_number;
    if (dm && key == QLatin1String("SZALLITO_TEL"))
        return dm->OwnSiteData().billing_phone;
    if (dm && key == QLatin1String("SZALLITO_E_MAIL"))
        return dm->OwnSiteData().email;
    // An unknown key becomes visible on the paper instead of vanishing. The three own-site keys
    // above end here as well when there is no data module.
    return QStringLiteral("*ERR*");
}

// Returns false when nothing was printed because of missing rows, no data module, no layout, a
// refused start or an exception; otherwise the result is that of do_print. The dataset must be
// open with at least one row, and its cursor is left at the end.
bool do_print_wkf_tender(const THeadRec_workform_tender &header, TDataSet *items, int)
{
    if (!items || !items->Active() || items->IsEmpty()) {
        ShowProgramError(QStringLiteral("Print_wkf_tender programmer error: item query is empty!"));
        return false;
    }
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return false;
    // The language may be filled in below, so the caller's header stays untouched. The form keeps
    // a pointer to this copy, which is why it is declared outside the try block and outlives the
    // form.
    THeadRec_workform_tender h = header;
    int layout = h.formatId;
    // A format given by the caller is used as it is, and its language is looked up only when none
    // is set. Otherwise the default format is resolved for the print language, and printing goes
    // on only if layout is positive afterwards.
    if (layout > 0) {
        if (h.documentLanguageId == 0)
            h.documentLanguageId = dm->GetBizFormLangId(layout);
    } else if (h.defaultFormatId > 0) {
        h.documentLanguageId = WorkformPrintLanguage(h.documentLanguageId);
        dm->ResolveBizFormLanguage(h.defaultFormatId, h.documentLanguageId, layout);
    }
    // Reached both when the header names no format at all and when the default could not be
    // resolved.
    if (layout <= 0) {
        qiro::workshop::WsMessage(0, GetLangText(1000874, QStringLiteral("Please set the default format for the "
                                                                         "prefix \"%s\" in Prefix Editor !"))
                                         .replace(QStringLiteral("%s"), h.voucherPrefix));
        return false;
    }
    try {
        TTenderBizForm doc;
        doc.header = &h;
        doc.items = items;
        doc.setParent(QApplication::activeWindow());
        if (!doc.begin_print(QString::number(layout), false, false, true, true, QStringLiteral("mlaj_fej"),
                             QStringLiteral("mlaj_fej"), QStringLiteral("mlaj_item_header"), QString(),
                             QStringLiteral("mlaj_lapalja"), QStringLiteral("mlaj_lapalja"),
                             dm->GetAssignedPrinterIndex(9, QString()), 0, 0))
            return false;
        TWorkformPrintStatus status;
        const QString preparing = GetLangText(1000902, QStringLiteral("Nyomtatás előkészítése"));
        // h.formatId still holds the caller's value, not the resolved layout: 0 announces the
        // first copy ("1. példány"), a chosen format announces a "Másolat".
        status.show(h.formatId <= 0 ? preparing + QStringLiteral("  1") + GetLangText(1000905, QStringLiteral(". példány"))
                                    : preparing + u' ' + GetLangText(1000913, QStringLiteral("Másolat")));
        // Must be set before the first band goes in, since the page number fields read it.
        doc.pageNumber = 1;
        TBiz_group group(&doc);
        doc.add_row(QStringLiteral("mlaj_fej"));
        if (PrintSysFlag("istestsys"))
            doc.add_row(QStringLiteral("mlaj_teszt"));
        if (h.repairOrderId != 0)
            doc.add_row(QStringLiteral("mlaj_szerviz_gk"));
        group.add(QStringLiteral("mlaj_lab_ossz"));
        // State carried from one row to the next: a menu row of type 8 sets both, and the type 1
        // rows after it are printed accordingly. The order of the dataset therefore decides which
        // items belong to a menu.
        bool inMenu = false, hideItems = false;
        // A missing column or a text that is no whole number gives 0, which as a type ends in the
        // unknown-type message below.
        const auto number = [items](const char *c) {
            const TField *f = items->FindField(QLatin1String(c));
            return f ? f->AsString().toInt() : 0;
        };
        const auto text = [items](const char *c) {
            const TField *f = items->FindField(QLatin1String(c));
            return f ? f->AsString() : QString();
        };
        for (items->First(); !items->Eof(); items->Next()) {
            // The last line goes only where the totals still fit after it.
            if (items->RecNo() >= items->RecordCount())
                doc.group = &group;
            const int type = number("itemtype");
            const int kind = number("witype_id");
            if (type == 1) {
                const QString memo = text("memo");
                // Inside a menu an item shrinks to the mlaj_fcj_anyag band, or drops out when the
                // menu hides its items. Rows of kind 0 and the two named memos are exempt and go
                // on to the normal choice below.
                if (inMenu && kind != 0 && memo != QLatin1String("OVERHEAD_ITEM") &&
                    memo != QLatin1String("VTYPE_2_EXTA_DISCOUNT")) {
                    if (!hideItems)
                        doc.add_row(QStringLiteral("mlaj_fcj_anyag"), 0, true);
                    continue;
                }
                // The band of priced items is used for kind 2 only if the print_labour_price flag
                // is on and the row's hide_price is empty; one of them failing is enough for
                // mlaj_labour.
                if (kind == 2)
                    doc.add_row(PrintSysFlag("print_labour_price") && text("hide_price").isEmpty()
                                    ? QStringLiteral("mlaj_tet_cikk")
                                    : QStringLiteral("mlaj_labour"),
                                0, true);
                else
                    doc.add_row(QStringLiteral("mlaj_tet_cikk"), 0, true);
            } else if (type == 8) {
                // Types 1, 2 and 4 open a menu and type 3 ends it. Other values print a remark
                // band and leave inMenu alone, so a remark between two menu items does not break
                // the menu.
                const int menu = number("menutype");
                if (menu == 1 || menu == 2 || menu == 4) {
                    hideItems = wtHas(items, "hide_print_items") && !text("hide_print_items").isEmpty();
                    doc.add_row(hideItems ? QStringLiteral("mlaj_labour") : QStringLiteral("mlaj_fcj"), 0, true);
                    inMenu = true;
                } else if (menu == 3) {
                    doc.add_row(PrintSysFlag("print_jobsum") ? QStringLiteral("mlaj_megr_munka_sum")
                                                             : QStringLiteral("mlaj_megr_munka"),
                                0, true);
                    inMenu = false;
                } else {
                    doc.add_row(QStringLiteral("mlaj_megj_tet"), 0, true);
                }
            } else {
                // The row is reported and left out, but the print goes on with the next one.
                qiro::workshop::WsMessage(0, GetLangText(1000899, QStringLiteral("Ismeretlen tétel típus: ")) +
                                                 QString::number(type));
            }
        }
        // The group is meant for the last row alone, so it is taken off the form before more bands
        // join it.
        doc.group = nullptr;
        // The insurer's and the customer's shares are added whenever an insurer is named, the
        // parts between them only when not 0. With a depreciation of 5000 and the rest 0, the
        // bands are bizt_fizet, ugyf_av and ugyf_fizet.
        if (!h.insurer.isEmpty()) {
            group.add(QStringLiteral("mlaj_bizt_bizt_fizet"));
            if (h.excessDiscount != 0)
                group.add(QStringLiteral("mlaj_bizt_ugyf_onr_eng"));
            if (h.excessChargedToTheCustomer != 0)
                group.add(QStringLiteral("mlaj_bizt_ugyf_onr"));
            if (h.depreciationChargedToTheCustomer != 0)
                group.add(QStringLiteral("mlaj_bizt_ugyf_av"));
            if (h.vatChargedToTheCustomer != 0)
                group.add(QStringLiteral("mlaj_bizt_ugyf_AFA"));
            group.add(QStringLiteral("mlaj_bizt_ugyf_fizet"));
        }
        // Switched on before the flush, so that the form is already in this mode when the
        // collected bands go out.
        doc.lastPageMode = true;
        group.flush();
        if (doc.lastFootHeight != 0)
            doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
        // The status window goes away before do_print takes over. After an exception it is
        // destroyed when the try block is left.
        status.hide();
        return doc.do_print(0, QString(), QString());
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(nullptr, e);
        return false;
    }
}

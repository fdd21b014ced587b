/*
 * Prints one repair order as a service copy, a reprint or a first set of customer copies, or saves
 * a customer copy as PDF. do_print_workform settles the header copy, the layout and the print
 * state, opens the layout, composes the copies through wpBuildDocument, and then outputs them and
 * steps the print count. While sections are added, the document answers field requests from the
 * shared state, so flags and titles in it must be set before the row that uses them. A false
 * result at a step ends the print there.
 */
#include "serviceadmin/print/wkfprint.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "documents/output/printdialog.h"
#include "documents/print/bizform.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/printvalues.h"
#include "documents/print/voucherprint.h"
#include "framework/filehelpers.h"
#include "repairorder/neighbours.h"
#include "repairorder/printservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/print/wkfprintfields.h"
#include "base/languagesource.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "vehicles/intake/ncarcolor.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QImage>
#include <QScopeGuard>
#include <QWidget>

#include <cmath>
#include <memory>

using namespace qiro::workshop;

namespace {

// The document of one print: the row engine asking the repair order's field keys.
class TWorkformBizForm : public Tbiz_form
{
public:
    // Filled by do_print_workform before the first row is added. It holds pointers to the header
    // copy and the request's data sets, so these must outlive the document.
    TWorkformPrintState state;
    QString get_field_value(const QString &field, const QString &, const QString &, int length, int decimals) override
    {
        // Taken over at every request, because the engine's page number moves on while the state
        // would keep the old one.
        state.pageNumber = pageNumber;
        return WorkformFieldText(state, field, length, decimals);
    }
    // The customer's signature is the one picture of the repair-order formats.
    QImage get_picture(const QString &name) override
    {
        // The name is compared without regard to case. Another name, or a state without a header,
        // gives a null image, as do empty or unreadable picture bytes.
        if (name.compare(QLatin1String("SIGNATURE"), Qt::CaseInsensitive) != 0 || !state.header)
            return QImage();
        return QImage::fromData(state.header->signaturePicture);
    }
    // These formats supply no rich text, whatever field is asked for.
    std::shared_ptr<const QByteArray> get_rich_text(const QString &) override { return nullptr; }
};

// Looks the text up in the document's language first. When the data module is absent or has no
// text, it falls back to GetLangText, which is not given that language, so a title can then appear
// in another language than the document's.
QString wpLingual(int id, int language, const QString &fallback)
{
    QString text;
    if (Tdata_mod *dm = PrintDataModule())
        dm->GetLingualText(QStringLiteral("INVOICE_HEADERS"), id, language, QString(), false, text);
    return text.isEmpty() ? GetLangText(id, fallback) : text;
}

// Gives an empty text for a null, closed or empty row set and for an unknown column, so callers
// can treat a missing copy text like a blank one.
QString wpPrefixText(TDataSet *prefixRow, const QString &column)
{
    const TField *f = prefixRow && prefixRow->Active() && !prefixRow->IsEmpty() ? prefixRow->FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}

void wpMessage(const QString &text)
{
    WsMessage(0, text);
}


// The gross labour price of the repair order's own hourly price; -1 on failure.
double wpHourPriceGross(const THeadRec_Workform &h, int decimals)
{
    try {
        return WsProc(QStringLiteral("GET_BRUTTO_PRICE"),
                      {{QStringLiteral("pnetprice"), h.labourHourPrice},
                       {QStringLiteral("ptax_id"), h.labourTaxId},
                       {QStringLiteral("pdec"), decimals}},
                      {QStringLiteral("result")})
            .value(QStringLiteral("result"))
            .toDouble();
    } catch (const std::exception &e) {
        // The error is shown here, so a caller that receives -1 only has to stop. wpLabourPrices
        // compares with exactly this value.
        WsShowError(nullptr, e);
        return -1;
    }
}

// The names and gross prices of the labour categories on the order's items (the first
// three), else the order's own labour price.
bool wpLabourPrices(TWorkformPrintState &s, int workOrderId)
{
    // Cleared first, so that an order with fewer than three categories leaves the remaining slots
    // blank and at 0.
    for (int i = 0; i < 3; ++i) {
        s.labourNames[i].clear();
        s.labourGross[i] = 0;
    }
    try {
        // Ordered by cat_id, so "the first three" are the lowest ids: items of categories 9, 2, 7
        // and 5 fill the slots with 2, 5 and 7. Items without a category are left out, and several
        // items of one category give one row.
        const QList<QVariantMap> rows = WsRows(
            QStringLiteral("select distinct cat.cat_id, paramsname('LABOUR_CATEGORY', :plang, cat.cat_id) "
                           "description, cat.hourprice netto_pr, get_brutto_price(cat.hourprice, cat.tax_id, :pdec) "
                           "brutto_pr from work_item w, labour_category cat where cat.cat_id = w.cat_id and w.cat_id "
                           "is not null and w.job_id in (select job_id from job where wkf_id = :pwkf) order by "
                           "cat.cat_id"),
            {{QStringLiteral("plang"), WsLangId()},
             {QStringLiteral("pdec"), s.currencyDecimals},
             {QStringLiteral("pwkf"), workOrderId}});
        if (!rows.isEmpty()) {
            // Both limits are needed: the state has three slots, and the result may hold fewer
            // rows than that.
            for (int i = 0; i < 3 && i < rows.size(); ++i) {
                s.labourNames[i] = rows.at(i).value(QStringLiteral("DESCRIPTION")).toString().trimmed();
                s.labourGross[i] = rows.at(i).value(QStringLiteral("BRUTTO_PR")).toDouble();
            }
            return true;
        }
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        // A failed query ends the print; it must not look like an order without categories, which
        // would put the order's own price on paper.
        return false;
    }
    // Reached when no item has a category. Just the first slot is used, and s.header must already
    // be set because it is read without a check.
    s.labourNames[0] = s.header->labourPriceName;
    s.labourGross[0] = wpHourPriceGross(*s.header, s.currencyDecimals);
    return s.labourGross[0] != -1;
}

// Catches the exception so that do_print_workform can return this result directly as its own. It
// is called after the PDF was saved or do_print succeeded, which keeps failed prints out of the
// count.
bool wpStepPrintCount(int workOrderId, int formatId)
{
    try {
        return StepPrintCount(workOrderId, formatId, QStringLiteral("STEP_WORKFORM_PRINT_COUNT"));
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return false;
    }
}

// The sections of one copy, in order; false for an unknown print item type.
bool wpBuildDocument(TWorkformBizForm &doc, const TWorkformPrintRequest &r, THeadRec_Workform &h, bool banner1)
{
    TWorkformPrintState &s = doc.state;
    const bool service = r.serviceCopy;
    // The same document object composes the copies one after another, so both values are reset;
    // otherwise the second copy would start in the last-page mode the first one ended in.
    doc.pageNumber = 1;
    doc.lastPageMode = false;
    // Set anew for each copy, because the end of this function may replace the title in the same
    // header record with that of the check sheet or the customer information.
    h.headerName = wpLingual(2001095, h.documentLanguageId, QStringLiteral("Munkalap"));
    doc.add_row(QStringLiteral("mlap_header"));
    if (PrintSysFlag("istestsys"))
        doc.add_row(QStringLiteral("mlap_teszt"));
    // A layout may lack a header of its own for the service copy; the customer header then stands
    // in for it.
    if (service && doc.has_row(QStringLiteral("mlap_header_ser")))
        doc.add_row(QStringLiteral("mlap_header_ser"));
    else
        doc.add_row(QStringLiteral("mlap_header_cus"));
    if (service && h.highVoltageVehicle)
        doc.add_row(QStringLiteral("high_voltage"));
    doc.add_row(QStringLiteral("mlap_car_memo"));
    doc.add_row(QStringLiteral("mlap_cus_memo"));
    if (service)
        doc.add_row(QStringLiteral("mlap_service_memo"));

    TDataSet *jobs = r.jobs;
    // A null, closed or empty job set skips the whole middle part. The footer below still tells
    // these apart, as it looks for null alone.
    if (jobs && jobs->Active() && !jobs->IsEmpty()) {
        doc.add_row(service && banner1 ? QStringLiteral("mlap_megr_munka_banner_1")
                                       : QStringLiteral("mlap_megr_munka_banner"));
        if (!service && h.lastFieldServiceActionCheck.isValid())
            doc.add_row(QStringLiteral("mlap_fsa"));
        TDataSet *lines = r.printItems;
        // A customer copy with an open print list is laid out from that list, line by line. A
        // service copy, or a customer copy without the list, goes through the jobs instead.
        if (!service && lines && lines->Active()) {
            doc.add_row(QStringLiteral("mlap_header_items"));
            // Remembers whether the lines being read belong to a package. The line sequence type 8
            // with menu 1, type 1, type 8 with menu 3 gives mlap_fcj, mlap_fcj_anyag,
            // mlap_megr_munka; a type 1 line after that is printed as an ordinary item again.
            bool inMenu = false;
            for (lines->First(); !lines->Eof(); lines->Next()) {
                // A missing column and a text that is no number both read as 0. For itemtype that
                // means the unknown-type branch below.
                const auto value = [lines](const char *c) {
                    const TField *f = lines->FindField(QLatin1String(c));
                    return f ? f->AsString().toInt() : 0;
                };
                const int type = value("itemtype");
                if (type == 1) {
                    // The package is asked about first, so a labour line inside one also takes the
                    // package's row. Outside it, a line with witype_id 2 takes mlap_labour while
                    // the labour price flag is off.
                    if (inMenu)
                        doc.add_row(QStringLiteral("mlap_fcj_anyag"));
                    else if (value("witype_id") == 2 && !PrintSysFlag("print_labour_price"))
                        doc.add_row(QStringLiteral("mlap_labour"));
                    else
                        doc.add_row(QStringLiteral("mlap_tet_cikk"));
                } else if (type == 8) {
                    const int menu = value("menutype");
                    if (menu == 1 || menu == 2 || menu == 4) {
                        doc.add_row(QStringLiteral("mlap_fcj"));
                        inMenu = true;
                    } else if (menu == 3) {
                        doc.add_row(QStringLiteral("mlap_megr_munka"));
                        inMenu = false;
                    } else {
                        // Other menu types print a remark row and leave inMenu as it was, so a
                        // remark in the middle of a package does not end it.
                        doc.add_row(QStringLiteral("mlap_megj_tet"));
                    }
                } else {
                    wpMessage(GetLangText(1000899, QStringLiteral("Ismeretlen tétel típus: ")) + QString::number(type));
                    // Ends the composing with the sections added so far; the caller then returns
                    // before it prints or counts.
                    return false;
                }
            }
            doc.add_row(QStringLiteral("mlap_lab_ossz"));
        } else {
            for (jobs->First(); !jobs->Eof(); jobs->Next()) {
                // Set again for every job, since the item part of the job before may have left it
                // false.
                s.jobRowMode = true;
                if (!service)
                    doc.add_row(QStringLiteral("mlap_item_cus"));
                else if (s.barcodes)
                    doc.add_row(QStringLiteral("mlap_item_service"));
                else if (banner1)
                    doc.add_row(QStringLiteral("mlap_item_service_1"));
                else
                    doc.add_row(QStringLiteral("mlap_item_cus"));
                TDataSet *items = r.workItems;
                // Without an open item set the job's own row is all that is printed for it, and
                // the loop goes on with the next job.
                if (!items || !items->Active())
                    continue;
                const TField *jobId = jobs->FindField(QStringLiteral("job_id"));
                const TField *itemJob = items->FindField(QStringLiteral("job_id"));
                // The job ids are compared as text, and a missing column on the job side gives an
                // empty text.
                const QString job = jobId ? jobId->AsString() : QString();
                // A set holding another job's lines, or none (a job without lines before this
                // one), is read again for this job as the repair-order window reads it.
                if (items->IsEmpty() || !itemJob || itemJob->AsString() != job) {
                    // The result is loaded into the set that the request handed over, not into a
                    // copy. A missing or unreadable pay type is sent as 0.
                    const TField *pay = jobs->FindField(QStringLiteral("WPTYPE_ID"));
                    if (auto *rpc = dynamic_cast<TZRpcClientDBDataset *>(items))
                        rpc->LoadJsonResult(WsCall(QStringLiteral("service.get_wkf_item_list"),
                                                   {job.toInt(), pay ? pay->AsString().toInt() : 0}));
                }
                if (items->IsEmpty())
                    continue;
                // From here to the next job the fields are asked for an item; the switch has to
                // come before the item header row.
                s.jobRowMode = false;
                // The two kinds of copy have separate flags for this header: print_wkf_items for
                // the service copy, print_wkf_items_1 for the customer's.
                if ((service && PrintSysFlag("print_wkf_items")) || (!service && PrintSysFlag("print_wkf_items_1")))
                    doc.add_row(QStringLiteral("mlap_jobitem_header"));
                // The item set belongs to the caller, so the loop's movement is undone afterwards.
                // A record number of 0 or less is no position to return to.
                const int remembered = items->RecNo();
                for (items->First(); !items->Eof(); items->Next()) {
                    const TField *type = items->FindField(QStringLiteral("WITYPE_ID"));
                    // Lines of type 8 are printed on both kinds of copy with the job's own row,
                    // whatever the flags say. Other lines appear on the service copy alone, and
                    // there only with print_wkf_items on.
                    if (type && type->AsString().toInt() == 8)
                        doc.add_row(QStringLiteral("mlap_item_cus"));
                    else if (service && PrintSysFlag("print_wkf_items"))
                        doc.add_row(QStringLiteral("mlap_jobitem"));
                }
                if (remembered > 0)
                    items->SetRecNo(remembered);
            }
        }
    }

    // Set before the closing sections, and reset at the start of the next copy.
    doc.lastPageMode = true;
    if (service) {
        doc.add_row(doc.has_row(QStringLiteral("mlap_footer_service")) ? QStringLiteral("mlap_footer_service")
                                                                       : QStringLiteral("mlap_footer_cus"));
        doc.add_row(QStringLiteral("mlap_footer_service_3"));
        // The title changes between two rows on purpose of order: the sections from here on belong
        // to the check sheet, while those above carry the repair-order title.
        h.headerName = wpLingual(1012300, h.documentLanguageId, QStringLiteral("Ellenőrző lap"));
        // Builds the numbered section names with two digits: the stem mlap_ford_szerelo with a
        // count of 10 gives mlap_ford_szerelo_01 to mlap_ford_szerelo_10. The layout's section
        // names must follow the same pattern.
        const auto series = [&doc](const char *stem, int count) {
            for (int i = 1; i <= count; ++i)
                doc.add_row(QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(i, 2, 10, QLatin1Char('0')));
        };
        // The pay type is tested before the work type, so an order with pay type class 3 and work
        // type 2 gets the 14 sections of the first series and none of the second.
        if (h.payTypeClass == 3)
            series("mlap_ford_garancia", 14);
        else if (h.workTypeId == 2)
            series("mlap_ford_karosszeria", 6);
        else
            series("mlap_ford_szerelo", 10);
        doc.add_row(QStringLiteral("ellenorzo_lap"));
    } else if (!jobs) {
        // Null jobs mean that the request brought no job set at all; a set that is merely empty
        // goes on to the branches below.
        doc.add_row(QStringLiteral("mlap_footer_reclamation"));
    } else if (h.repairOrderStatus == 14) {
        // An order in status 14 ends with this footer and gets no customer information page.
        doc.add_row(QStringLiteral("mlap_footer_1"));
    } else {
        doc.add_row(QStringLiteral("mlap_footer_cus"));
        // The footer row above still carries the repair-order title; the information section that
        // follows needs the new one.
        h.headerName = wpLingual(1012301, h.documentLanguageId, QStringLiteral("Ügyfél tájékoztató"));
        doc.add_row(QStringLiteral("mlap_footer_cus_1"));
        doc.add_row(QStringLiteral("mlap_cus_page_footer"));
    }
    if (h.brandLogoFlag)
        doc.add_row(QStringLiteral("suzuki_pro_logo"));
    // Both closing parts depend on what the engine holds for this layout: a foot height of 0 or an
    // empty back-side name adds nothing.
    if (doc.lastFootHeight != 0)
        doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
    if (!doc.backSide.isEmpty())
        doc.add_row(doc.backSide);
    return true;
}

} // namespace

// Returns true once the output exists and, for a customer copy, its count was stepped. Some
// refusals are silent, such as a call during a running print or a missing header; others show a
// message first.
bool do_print_workform(const TWorkformPrintRequest &r)
{
    // The print state belongs to one print at a time.
    static bool printing = false;
    // Tested before the guard below is created, so a refused call cannot clear the flag of the
    // print that is still running.
    if (printing)
        return false;
    printing = true;
    // Clears the flag on every way out, including an exception; a flag left set would block
    // printing until the program restarts.
    const auto done = qScopeGuard([] { printing = false; });
    Tdata_mod *dm = PrintDataModule();
    if (!r.header || !dm || !EnsureBizFormModul())
        return false;
    const bool barcodes = PrintSysFlag("workform_print_barcode");
    // Checked before the version number is taken, so a workstation without the font uses none up.
    if (barcodes && !Tdata_mod::FontExists(QStringLiteral("Free 3 of 9 Regular"))) {
        wpMessage(FormatB(GetLangText(1010983, QStringLiteral("A vonalkód nyomtatáshoz szükséges \"%s\" betűtípus nincs "
                                                              "telepítve!")),
                          {QStringLiteral("Free 3 of 9 Regular")}));
        return false;
    }
    // A working copy: the format, the language, the title and the blanked personal data below
    // change this record and leave the request's header as it was.
    THeadRec_Workform h = *r.header;
    const bool service = r.serviceCopy;
    h.serviceCopyVersion = 0;
    if (service) {
        try {
            h.serviceCopyVersion = WsProc(QStringLiteral("get_wkf_serv_copy_version"),
                                          {{QStringLiteral("pwkf_id"), h.repairOrderIdAsText.toInt()}},
                                          {QStringLiteral("result")})
                                       .value(QStringLiteral("result"))
                                       .toInt();
        } catch (const std::exception &e) {
            WsShowError(nullptr, e);
            return false;
        }
        // Blanks the fields in the working copy before any section asks for them. A new personal
        // field in the header record has to be added to this list, or it will still appear on the
        // service copy.
        if (PrintSysFlag("wkf_service_copy_no_print_personal_datas")) {
            for (QString *f : {&h.unsubscribeEMailAddress, &h.ownerName, &h.ownerPostcode, &h.ownerCity,
                               &h.ownerStreetAddress, &h.ownerPhone, &h.ordererName, &h.ordererPostcode,
                               &h.ordererCity, &h.ordererStreetAddress, &h.ordererPhone, &h.ordererEMail, &h.payerName,
                               &h.payerPostcode, &h.payerCity, &h.payerStreetAddress, &h.payerPhone, &h.payerEMail,
                               &h.customerTaxNumber, &h.customerRegistrationNumber})
                f->clear();
        }
    }

    // The format: the one chosen, else the prefix's default in the document's language.
    if (r.formatId > 0) {
        // The chosen format also becomes the default. If it resolves to no layout here, formatId
        // is 0 and the last branch tries the same format again with the language that
        // WorkformPrintLanguage gives.
        h.defaultFormatId = r.formatId;
        int layout = 0;
        dm->ResolveBizFormLanguage(r.formatId, h.documentLanguageId, layout);
        h.formatId = layout;
    }
    // A header that already names a layout but no language takes the language from that layout, as
    // the titles are looked up by it.
    if (h.formatId >= 1 && h.documentLanguageId == 0)
        h.documentLanguageId = dm->GetBizFormLangId(h.formatId);
    if (h.formatId < 1 && h.defaultFormatId >= 1) {
        h.documentLanguageId = WorkformPrintLanguage(h.documentLanguageId);
        int layout = 0;
        dm->ResolveBizFormLanguage(h.defaultFormatId, h.documentLanguageId, layout);
        h.formatId = layout;
    }
    // A layout with none of the repair order's sections (an invoice layout set on the
    // prefix) would print an empty page and count it: it is refused as a missing one is.
    bool laysOut = false;
    if (h.formatId >= 1) {
        try {
            const Tbizform &layout = Tbiz_form_modul::Instance()->GetBizLayout(h.formatId, r.brandId, r.siteId);
            // One row whose name starts with "mlap_" is enough. A format id below 1 never gets
            // here, leaves laysOut false and ends in the same message.
            for (const TSorProperty &row : layout.rows)
                laysOut = laysOut || row.name.startsWith(QLatin1String("mlap_"), Qt::CaseInsensitive);
        } catch (const std::exception &e) {
            WsShowError(nullptr, e);
            return false;
        }
    }
    if (!laysOut) {
        wpMessage(GetLangText(1000874, QStringLiteral("Please set the default format for the prefix \"%s\" in Prefix "
                                                      "Editor !"))
                      .replace(QStringLiteral("%s"), h.voucherPrefix));
        return false;
    }

    TWorkformBizForm doc;
    TWorkformPrintState &s = doc.state;
    // The state points to the working copy, so later changes to it, such as the title, are seen by
    // the fields. The copy is declared before the document and therefore outlives it.
    s.header = &h;
    s.jobs = r.jobs;
    s.workItems = r.workItems;
    s.printItems = r.printItems;
    s.prefixRow = r.prefixRow;
    s.orderAccessories = r.orderAccessories;
    s.accessoryCatalogue = r.accessoryCatalogue;
    s.serviceCopy = service;
    s.barcodes = barcodes;
    s.useKsh = PrintSysFlag("use_KSH");
    s.currencyDecimals = dm->DefaultCurrencyData().currency_decimal;
    // The ISO code stands in when the currency has no name.
    s.homeCurrencyName = dm->DefaultCurrencyData().currency_name.isEmpty() ? dm->DefaultCurrencyData().currency_iso_code
                                                                           : dm->DefaultCurrencyData().currency_name;
    s.eurRate = dm->GetSysParamFloat(QStringLiteral("EUR_rate"));
    s.orderText = dm->GetSysParamStr(QStringLiteral("workform_order_str"));
    s.capitalSocial = dm->GetSysParamStr(QStringLiteral("site_capital_social_value"));
    s.versionText = GetVersionString(QString());
    // The date comes from the server, so a wrong clock on the workstation does not reach the
    // paper.
    s.serverDate = qiro::ShortDateText(dm->GetServerDateTime().date());
    dm->GetPrefixStr(h.voucherPrefix, h.voucherYear, h.voucherSerial, s.voucherNumber);
    // Must follow the lines above: it reads the currency decimals and the header from the state.
    if (!wpLabourPrices(s, r.workOrderId))
        return false;
    bool banner1 = false;
    try {
        // Counts this section in the final layout, so the query has to wait until formatId is
        // settled. A service copy then uses the alternative banner and, without barcodes, the
        // alternative job row.
        banner1 = WsRow(QStringLiteral("select count(*) db from biz_szekcio t where spr_nev = "
                                       "'mlap_megr_munka_banner_1' and form_id = :pform"),
                        {{QStringLiteral("pform"), h.formatId}})
                      .value(QStringLiteral("DB"))
                      .toInt() > 0;
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return false;
    }
    const int printer = dm->GetAssignedPrinterIndex(6, QString());
    QString back;
    // The back side differs by kind of copy; with the duplex flag off the name stays empty.
    if (PrintSysFlag("print_douplex_workform"))
        back = service ? QStringLiteral("mlap_hatoldal") : QStringLiteral("mlap_hatoldal_cus");
    doc.setParent(QApplication::activeWindow());
    // Opens the resolved layout, by brand and site, and must succeed before wpBuildDocument adds a
    // row.
    if (!doc.begin_print(QString::number(h.formatId), false, false, true, true, QStringLiteral("mlap_header"),
                         QStringLiteral("mlap_header"), QString(), back, QStringLiteral("ml_lapalja"),
                         QStringLiteral("ml_lapalja"), printer, r.brandId, r.siteId))
        return false;

    // Stays 0 for a service copy and for a reprint, which are composed once; a first print
    // replaces it with its number of copies.
    int copies = 0;
    bool composed = true;
    TWorkformPrintStatus status;
    const QString preparing = GetLangText(1000902, QStringLiteral("Nyomtatás előkészítése"));
    if (service) {
        status.show(preparing + u' ' + GetLangText(1000917, QStringLiteral("Szervíz példány")));
        s.copyCaption = wpLingual(1000917, h.documentLanguageId, QStringLiteral("Szervíz példány"));
        s.copyCounterText.clear();
        composed = wpBuildDocument(doc, r, h, banner1);
    } else if (h.printCount != 0) {
        status.show(preparing + u' ' + GetLangText(1000913, QStringLiteral("Másolat")));
        // A reprint is the copy of what was given out: the layout's copy field names it so.
        s.copyCaption = wpLingual(1000913, h.documentLanguageId, QStringLiteral("Másolat"));
        s.copyCounterText.clear();
        composed = wpBuildDocument(doc, r, h, banner1);
    } else {
        // Holds the numbers of the filled copy-text columns, not the texts. With COPYTEXT1 and
        // COPYTEXT3 filled the list is 1, 3 and n is 2.
        QList<int> texts;
        for (int i = 1; i <= 10; ++i)
            if (!wpPrefixText(r.prefixRow, QStringLiteral("COPYTEXT%1").arg(i)).trimmed().isEmpty())
                texts << i;
        int n = int(texts.size());
        // Composes one copy. The number picks the copy-text column, so in the example above the
        // second copy is announced as 3.
        const auto copy = [&](int i, bool caption) {
            status.show(preparing + QStringLiteral("  ") + QString::number(i) +
                        GetLangText(1000905, QStringLiteral(". példány")));
            if (caption) {
                s.copyCaption = wpPrefixText(r.prefixRow, QStringLiteral("COPYTEXT%1").arg(i)).trimmed();
                // With SUM_COPYTEXT "2" and copy 1 this reads "(2/1. példány) " when the Hungarian
                // word is used.
                s.copyCounterText = QStringLiteral("(") + wpPrefixText(r.prefixRow, QStringLiteral("SUM_COPYTEXT")) +
                                    u'/' + QString::number(i) + QStringLiteral(". ") +
                                    wpLingual(1002371, h.documentLanguageId, QStringLiteral("példány")) +
                                    QStringLiteral(") ");
            } else {
                // Cleared because the state is shared; without copy texts the caption fields must
                // stay blank.
                s.copyCaption.clear();
                s.copyCounterText.clear();
            }
            return wpBuildDocument(doc, r, h, banner1);
        };
        if (PrintSysFlag("copytext_not_used")) {
            // The entered number is rounded to a whole one and replaces the number of filled copy
            // texts.
            n = int(std::lround(AskRegistrationTax(GetLangText(1011898, QStringLiteral("Set the copy count")), 0, n)));
            // In a batch the document is composed a single time and n is passed on to do_print;
            // otherwise n copies are composed in turn, up to the first failure.
            if (n > 0 && PrintSysFlag("print_one_copy_in_batch")) {
                composed = copy(0, false);
            } else {
                for (int i = 1; composed && i <= n; ++i)
                    composed = copy(i, false);
            }
        } else if (n == 0) {
            // With copy texts in use, a first print needs at least one of them; the message names
            // the prefix where it has to be set.
            wpMessage(GetLangText(1000650, QStringLiteral("Please set copy texts for the prefix \"%s\" in Prefix Editor "
                                                          "!"))
                          .replace(QStringLiteral("%s"), h.voucherPrefix));
            return false;
        } else {
            for (int i : texts)
                if (composed)
                    composed = copy(i, true);
        }
        copies = n;
    }
    // Hidden before the result is looked at, so the status window is gone after a failed composing
    // too.
    status.hide();
    if (!composed)
        return false;

    // A customer copy with a file path is saved as PDF instead of printed; either way the
    // print counts only once it exists.
    if (!service && !h.pdfFilePath.isEmpty()) {
        Tbiz_form_modul *modul = Tbiz_form_modul::Instance();
        modul->NoPageBreaks = false;
        // Discards what the shared report object holds prepared, so that the PDF is made from the
        // sections just composed.
        modul->QuickRep1().Invalidate();
        // A failed save returns before the count is stepped, so the next attempt is still treated
        // as a first print.
        if (!SaveReportAsPdf(modul->QuickRep1(), h.pdfFilePath))
            return false;
        return wpStepPrintCount(r.workOrderId, h.formatId);
    }
    // A back page goes on the back of the sheet (the row engine's print sees to it).
    if (!doc.do_print(copies, s.voucherNumber, QString()))
        return false;
    // The workshop's copy is counted by its own version (taken above); the order's print
    // count is the customer's, so a service copy at reception leaves the customer's first
    // print its original with the prefix's copy texts, not a "Másolat".
    if (service)
        return true;
    return wpStepPrintCount(r.workOrderId, h.formatId);
}

/*
 * Prints one invoice, or only produces its PDF, from the request to the server up to the questions
 * after the paper copy. do_print_invoice takes hold of the work folder, loads the reply into the
 * shared print data, and then either fetches a PDF the server already has or lays the invoice out,
 * saves it and stores it. The finished file goes to the electronic delivery, into a mail or to the
 * viewer. The helpers choose the layout and the header rows, two hooks let other code supply the
 * viewer and the delivery, and a guard empties the folder at the end.
 */
#include "documents/print/invoiceprint.h"
#include "base/advutils.h"
#include "base/conversions.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/numbertext.h"
#include "base/odometertext.h"
#include "base/programerror.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/warrantyprint.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/invoiceprintsupport.h"
#include "documents/print/invoicevehicles.h"
#include "documents/print/printvalues.h"
#include "framework/mailmessage.h"
#include "framework/ui/globaldata.h"
#include "framework/zizengine.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "shell/zizdm.h"
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <cmath>

namespace {
using namespace qiro::invoiceprint;
} // namespace

// Returns a reference to the one static slot, so assigning to the result installs the viewer for
// the whole program. While the slot is empty, ipShowPdf falls back to ShowBrowser.
TInvoiceShowPdf &InvoiceShowPdfHook()
{
    static TInvoiceShowPdf hook;
    QIRO_NOTE_SLOT_OR(hook, "the invoice's PDF is shown in the program's own viewer");
    return hook;
}

// The installed function answers whether it took the invoice over. On true the run ends without
// paper; on false, or with an empty slot, the invoice goes on to the mail question and the print
// window.
std::function<bool(QWidget *owner, int invoiceId, bool automatic)> &InvoiceTransmissionHook()
{
    static std::function<bool(QWidget *, int, bool)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

namespace {

// Whether a copy reached the printer; a hook in place stands for the printer.
bool ipShowPdf(const QString &file, bool printMode, int copies, const QString &printer)
{
    // The viewer in the hook gives no answer, so the copy counts as printed as soon as it returns.
    // The work folder is emptied when do_print_invoice ends, so a viewer must be finished with the
    // file by the time it returns.
    if (InvoiceShowPdfHook()) {
        InvoiceShowPdfHook()(file, printMode, copies, printer);
        return true;
    }
    return ShowBrowser(file, true, printMode, copies, printer, false);
}

// Whether the invoice is handed to the electronic delivery: a delivery kind is chosen
// (an invoice without one is printed), it is not a paper kind, and the invoice has not
// been sent yet, so that a reprint does not send it again.
bool ipSendsElectronically(const QString &transmission, const QString &state)
{
    // An empty state counts the same as "not_sent"; with another state a chosen delivery kind
    // answers false and the run turns to paper.
    return !transmission.isEmpty() && transmission != QLatin1String("print") &&
           transmission != QLatin1String("invoice_in_email") &&
           (state.isEmpty() || state == QLatin1String("not_sent"));
}

int ipAskCopies(int copies)
{
    return AskCopyCount(copies);
}

// The layout of the head row's choice; 0 after the message of the case.
int ipChooseLayout(TInvoicePrintData &d)
{
    // The choice goes from the most specific value to the most general: an explicit biz_formatum
    // of 1 or more, then the format of the invoice's language, then that of the default language.
    // With 0, 0 and 12 in these three fields the layout is 12.
    int layout = int(d.HeadNumber(QStringLiteral("biz_formatum")));
    if (layout >= 1)
        return layout;
    layout = int(d.HeadNumber(QStringLiteral("inv_lang_format_id")));
    if (layout == 0)
        layout = int(d.HeadNumber(QStringLiteral("def_lang_format_id")));
    if (layout != 0)
        return layout;
    // No layout was found at all. A prefix without a default format is told first, since that is
    // set in the prefix editor; otherwise the message points to the partner's document language.
    // The caller stops on 0 without a message of its own, so the explanation has to come from
    // here.
    if (d.HeadNumber(QStringLiteral("pref_default_format_id")) == 0) {
        ipMessage(GetLangText(1000874,
                              QStringLiteral(
                                  "Please set the default format for the prefix \"%s\" in Prefix Editor !"))
                      .replace(QStringLiteral("%s"), d.HeadText(QStringLiteral("prefix_id"))));
    } else if (d.HeadNumber(QStringLiteral("inv_lang_format_id")) == 0 && TZGlobalData::Instance()) {
        const QString text = FormatB(
            GetLangText(1100604, QStringLiteral("A(z) \"%s\" bizonylathoz nem található \"%s\" nyelvű "
                                                "formátum,%b ezért az alapértelmezett \"%s\" nyelvhez "
                                                "tartozó formátumot fogom használni a nyomtatáshoz.")),
            {d.HeadText(QStringLiteral("form_name")), d.HeadText(QStringLiteral("inv_lang_name")),
             d.HeadText(QStringLiteral("def_lang_name"))});
        TZGlobalData::Instance()->MessageDlg(
            text + QStringLiteral("\n\n") +
                GetLangText(
                    1100605,
                    QStringLiteral("Kérem ellenőrizze a \"Törzsadatok - Partner - Partnerek\" menüpont "
                                   "alatt a partnerhez rendelt \"Bizonylat nyelv\" paraméter értékét !")),
            mtError, mbOK);
    }
    return 0;
}

// Picks the header, follow-up header and item header rows and begins the document with them. The
// first matching case wins, so the order is part of the rule: a work order copy of type 15 still
// gets the purchase voucher. It reads invoiceType, receiptVoucher and directPrint, which
// do_print_invoice must have set before.
bool ipStartDocument(Tinvoice_biz_form &doc, TInvoicePrintData &d, int layout)
{
    const QString format = QString::number(layout);
    const int brand = int(d.HeadNumber(QStringLiteral("pbrand_id"))),
              site = int(d.HeadNumber(QStringLiteral("site_id")));
    // The forms take -1 where the head row has 0, that is, where no brand or site is given.
    const int b = brand == 0 ? -1 : brand, s = site == 0 ? -1 : site;
    const bool czsk = d.locality == QLatin1String("CZ") || d.locality == QLatin1String("SK");
    // Full invoices get the back page and both foot rows.
    const auto full = [&](const char *first, const char *next, const char *header) {
        return doc.begin_print(format, d.directPrint, true, true, true, QString::fromLatin1(first),
                               QString::fromLatin1(next), QString::fromLatin1(header),
                               QStringLiteral("szla_hatoldal"), QStringLiteral("szla_lapalja"),
                               QStringLiteral("szla_utolso_lapalja"), 0, b, s);
    };
    // Vouchers have no back page, and with feet false the foot rows are passed as empty names too,
    // as for the work order copy.
    const auto voucher = [&](const char *first, const char *next, const char *header, bool feet) {
        return doc.begin_voucher(format, d.directPrint, true, true, true, QString::fromLatin1(first),
                                 QString::fromLatin1(next), QString::fromLatin1(header),
                                 feet ? QStringLiteral("szla_lapalja") : QString(),
                                 feet ? QStringLiteral("szla_utolso_lapalja") : QString(), 0, b, s);
    };
    if (czsk && d.invoiceType == 9 && d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1)
        return full("szla_fej_kul", "szla_fej_kul", "szla_item_header_kul");
    if (d.invoiceType == 15)
        return voucher("purchase_voucher", "purchase_voucher", "purchase_voucher_item_header", true);
    if (d.workOrderCopy)
        return voucher("szla_fej_workform", "szla_fej2_workform", "szla_item_header_workform", false);
    if (d.receiptVoucher)
        return voucher("receipt_header", "receipt_header", "receipt_item_header", true);
    // This header needs all three: the layout counts at least one such row, and both price flags
    // are set. If one fails, the cases below decide.
    if (d.HeadNumber(QStringLiteral("count_szla_fej_eng")) > 0 && PrintSysFlag("print_list_price") &&
        PrintSysFlag("discount_to_price"))
        return full("szla_fej_eng", "szla_fej_eng2", "szla_item_header_eng");
    // Only the days are compared, so midnight and 14:30 of one day are equal. The test for null is
    // needed because a missing VAT date turns into an invalid date, which differs from a real
    // perform date and would choose this header without a date to show.
    if (d.Value(QStringLiteral("q_head"), QStringLiteral("vat_date")).toDateTime().date() !=
            d.Value(QStringLiteral("q_head"), QStringLiteral("perform_date")).toDateTime().date() &&
        !d.Value(QStringLiteral("q_head"), QStringLiteral("vat_date")).isNull()) {
        if (!full("szla_fej_vat_dat", "szla_fej_vat_dat", "szla_item_header"))
            return false;
        // Whether the layout has this special header is known only after the document has begun.
        // If the row is missing, the document is begun a second time below with the ordinary
        // header.
        if (doc.has_row(QStringLiteral("szla_fej_vat_dat")))
            return true;
    }
    return full("szla_fej", "szla_fej2", "szla_item_header");
}

// Empties the work folder however the run ends.
struct InvoiceFolderGuard
{
    // An unarmed guard does nothing; do_print_invoice creates it armed.
    bool armed = false;
    ~InvoiceFolderGuard()
    {
        if (armed)
            ClearInvoiceTempFolder();
    }
};

} // namespace

// True means that the purpose of the run was reached: the PDF is stored or already on the server
// for generateOnly, the delivery took the invoice, or a copy was printed or mailed. Refusals,
// declined questions and failed steps answer false. headOut may be null; correction goes into the
// server request and into the print count.
bool do_print_invoice(int invoiceId, bool directPrint, bool workOrderCopy, bool generateOnly,
                      QVariant *headOut, const QVariant &correction)
{
    TInvoicePrintData &d = TInvoicePrintData::Instance();
    const QString folder = InvoiceWorkFolder();
    if (folder.isEmpty()) {
        ipMessage(GetLangText(1013329, QStringLiteral("A %s file írása nem sikerült!"))
                      .replace(QStringLiteral("%s"), QDir::tempPath()));
        return false;
    }
    // The run holds the folder while it works in it. Files left by a program that ended
    // without emptying it (killed, crashed) belong to no living run: they are cleared
    // without a question. Only files of a run that still holds the folder, in this or
    // another copy of the program of this user, are a print in progress. The hold never
    // grows stale by age: a preview may stay open for long.
    QLockFile hold(InvoiceWorkFolderLock());
    // With a stale time of 0 the age of the lock does not matter. tryLock(0) does not wait, so a
    // second run learns at once that the folder is in use.
    hold.setStaleLockTime(0);
    const bool held = hold.tryLock(0);
    // The question comes only when files are there and the lock is not ours. With an empty folder
    // the run goes on without asking, even without the lock.
    if (!QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) {
        // A declined question is no success: nothing was made.
        if (!held &&
            !ipAsk(GetLangText(1011912, QStringLiteral("Ezen a munkaállomáson folyamatban van egy számla "
                                                       "nyomtatás! Folytatja a műveletet?"))))
            return false;
        ClearInvoiceTempFolder();
    }
    if (!EnsureBizFormModul())
        return false;
    Tdata_mod *dm = PrintDataModule();
    TZRpcClientDBSession *session = dm->GetAppSession();
    // The print data are one shared instance, so what the last invoice left must go before this
    // run sets its own fields and loads the reply.
    d.Reset();
    d.directPrint = directPrint;
    d.workOrderCopy = workOrderCopy;
    d.generateOnly = generateOnly;
    d.locality = dm->GetSysParamStr(QStringLiteral("locality_version"));
    const QVariant reply = session->Call(QStringLiteral("CustomDataInterface.get_inv_datas_for_print"),
                                         {BuildInvoicePrintRequest(invoiceId, workOrderCopy, correction)});
    const int error = JsonReadInt(reply, QStringLiteral("error_lang_code"), 0, true);
    // A reply is used only when its code is negative. Zero and above is taken as the id of a
    // language text, which is shown before the run ends.
    if (error >= 0) {
        ipMessage(GetLangText(error, QStringLiteral("Imeretlen hiba")));
        return false;
    }
    // Declared after the lock and so destroyed before it: the folder is emptied while this run
    // still holds it. From here on each return and each exception cleans up.
    InvoiceFolderGuard guard{true};
    const bool printMode = !generateOnly;
    const QString serverPdf = ipPlainName(JsonReadStr(reply, QStringLiteral("pdf_file_name")));
    const QString warrantyName = ipPlainName(JsonReadStr(reply, QStringLiteral("warranty_file_name")));
    // Yes and no come as texts here, and any text that is not empty means yes, "0" included. The
    // same holds for proforma and is_receipt_voucher below.
    const bool printWarranty = !JsonReadStr(reply, QStringLiteral("print_warranty")).isEmpty();
    const QString printer = JsonReadStr(reply, QStringLiteral("akt_printer"));
    int copies = 1;
    QStringList missing;
    d.LoadReply(reply, &missing);
    // Only the head and the items are indispensable. Other missing result sets do not stop the
    // run, but they are listed in the message when one of these two is absent.
    if (missing.contains(QStringLiteral("q_head")) || missing.contains(QStringLiteral("q_item"))) {
        ShowProgramError(
            QStringLiteral("Print_invoice programmer error: the print data lack the result sets %1!")
                .arg(missing.join(QStringLiteral(", "))));
        return false;
    }
    // Filled before anything is laid out or printed, so the caller has the head values even if a
    // later step answers false. Without a head dataset it gets an empty object.
    if (headOut) {
        QVariant head;
        JsonNewObject(head);
        if (TZRpcClientDBDataset *h = d.head())
            for (int i = 0; i < h->FieldCount(); ++i)
                JsonPut(head, h->Fields(i)->FieldName(), h->Fields(i)->Value());
        *headOut = head;
    }
    d.proforma = !d.HeadText(QStringLiteral("proforma")).isEmpty();
    d.receiptVoucher = !d.HeadText(QStringLiteral("is_receipt_voucher")).isEmpty();
    d.invoiceType = int(d.HeadNumber(QStringLiteral("inv_type_id")));
    const QString transmission = d.HeadText(QStringLiteral("transmission_type"));
    const QString transmissionState = d.HeadText(QStringLiteral("transmission_state"));
    // Gates all that concerns delivery: the warranty PDF for the store, the handover to the hook,
    // and the question at the end whether the customer took the invoice.
    const bool qexchange = dm->CheckInterface(QStringLiteral("Qexchange"), QString(), QStringLiteral("rpc"));
    // A direct print that goes to the printer by itself, to a printer that is missing or
    // takes no jobs, is told before the print is counted or the invoice sent: nothing
    // would reach the paper. A print window that is shown lets the user choose instead.
    if (printMode && directPrint && !d.proforma && PrintSysFlag("webview_autoprint")) {
        QString reason;
        if (!PrinterTakesPrint(printer, &reason)) {
            ipMessage(reason);
            return false;
        }
    }
    // The print is counted (with an authority correction, its pay type and dates) once the
    // invoice exists for its reader: stored for a delivery, sent, or a copy on paper. A
    // print window closed without printing counts nothing.
    const auto countPrint = [&](int layout) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(session);
        sp.SetStoredProcName(QStringLiteral("STEP_INVOICE_PRINT_COUNT"));
        sp.ParamByName(QStringLiteral("pid")).value = invoiceId;
        sp.ParamByName(QStringLiteral("pform_id")).value = layout;
        // The correction counts only for a real invoice and only when it names a perform date.
        // Otherwise the pay type and all three dates go to the procedure as null, whatever else
        // the correction holds.
        const bool corrected =
            !d.proforma && !JsonReadStr(correction, QStringLiteral("perform_date")).isEmpty();
        const int payType = corrected ? JsonReadInt(correction, QStringLiteral("paytypeid")) : 0;
        // A pay type of 0 stands for none and is sent as null, not as the number 0.
        sp.ParamByName(QStringLiteral("pPAYTYPE_ID")).value = payType != 0 ? QVariant(payType) : QVariant();
        const struct
        {
            const char *param, *member;
        } dates[] = {{"pPERFORM_DATE", "perform_date_d"},
                     {"pCREATE_DATE", "cre_date_d"},
                     {"pDEADLINE_DATE", "deadline_d"}};
        for (const auto &dt : dates) {
            const QVariant v =
                corrected ? JsonReadVar(correction, QString::fromLatin1(dt.member)) : QVariant();
            // A blank member becomes null here, so the procedure does not receive an empty text in
            // place of a date.
            sp.ParamByName(QString::fromLatin1(dt.param)).value = JsonIsBlank(v) ? QVariant() : v;
        }
        sp.ExecProc();
    };
    bool sent = false;
    int layout = 0; // of the layout made here; a PDF the server made is not counted
    QString pdfName;
    if (!serverPdf.isEmpty()) {
        // The server has the PDF already, so a run that should only produce it has nothing left to
        // do and counts nothing.
        if (generateOnly)
            return true;
        pdfName = serverPdf;
        try {
            session->GetCopy()->ReadFromServer(QStringLiteral("invoice/") + pdfName, folder + pdfName);
        } catch (const std::exception &) {
            // Removing the unreadable file is an attempt only. Its own failure is swallowed so
            // that the user still gets the message asking to repeat the print.
            try {
                session->GetCopy()->RemoveFromServer(QStringLiteral("invoice/") + pdfName);
            } catch (const std::exception &) {
            }
            ipMessage(
                GetLangText(1013328,
                            QStringLiteral("A %s file generálása hibás volt. Ismételje meg a nyomtatást."))
                    .replace(QStringLiteral("%s"), pdfName));
            return false;
        }
        d.directPrint = directPrint;
    } else {
        // The wait window stands while the invoice is laid out and stored here.
        TPrintWaitWindow wait;
        wait.show(GetLangText(1000902, QStringLiteral("Nyomtatás előkészítése")));
        TZRpcClientDBDataset *items = d.items();
        // A result set that came but has no rows is caught here; the earlier test finds only sets
        // that are absent from the reply.
        if (!items || items->IsEmpty()) {
            ShowProgramError(QStringLiteral("Print_invoice programmer error: item query is empty!"));
            return false;
        }
        pdfName = ipPlainName(d.HeadText(QStringLiteral("pdf_file_name")));
        // Without a name in the head row the file is named after the invoice number.
        if (pdfName.isEmpty())
            pdfName = ipLocalName(d.HeadText(QStringLiteral("invoice_number"))) + QStringLiteral(".pdf");
        // A proforma made here opens in the print window even if a direct print was asked for.
        d.directPrint = !d.proforma && directPrint;
        copies = int(d.HeadNumber(QStringLiteral("copy_count")));
        layout = ipChooseLayout(d);
        if (layout == 0)
            return false;
        // A thousand separator other than blank, comma or point prints as a blank; the
        // run keeps its own copy of the number format, nothing else sees the change.
        const QChar sep = d.formats.ThousandSeparator;
        if (sep != QLatin1Char(' ') && sep != QLatin1Char(',') && sep != QLatin1Char('.'))
            d.formats.ThousandSeparator = QLatin1Char(' ');
        bool saved = false, warrantySaved = false;
        try {
            // The form lives inside the try block, and the order is fixed: begin the document, add
            // the lines, then save. A step that answers false leaves at once, with nothing stored
            // or counted.
            Tinvoice_biz_form doc(d);
            if (!ipStartDocument(doc, d, layout))
                return false;
            if (!PrintInvoiceLines(doc, d))
                return false;
            Tbiz_form_modul *modul = Tbiz_form_modul::Instance();
            modul->NoPageBreaks = false;
            // The same report object serves the invoice and the warranty, so it is invalidated
            // before each of the two saves.
            modul->QuickRep1().Invalidate();
            saved = SaveReportAsPdf(modul->QuickRep1(), folder + pdfName);
            // The warranty is stored as a PDF only beside a saved invoice of type 2. An empty
            // transmission passes here, unlike in ipSendsElectronically.
            if (saved && !d.proforma && qexchange && transmission != QLatin1String("print") &&
                transmission != QLatin1String("invoice_in_email") && printWarranty && d.invoiceType == 2 &&
                !warrantyName.isEmpty()) {
                // The form is used again for a second document. Page count, used height, headers,
                // feet and rows all start afresh, or the warranty would carry the invoice's rows
                // and page numbers. The invoice itself is already saved, so clearing does not
                // touch it.
                doc.pageNumber = 1;
                doc.pageUsed = 0;
                doc.firstHead.clear();
                doc.nextHead.clear();
                doc.pageFoot.clear();
                doc.Rows().clear();
                const bool rtf = PrintSysFlag("jotallas_rtf");
                doc.add_row(rtf ? QStringLiteral("jotallas_rtf_head") : QStringLiteral("jotallas_header"));
                doc.add_row(QStringLiteral("jotallas_data"));
                if (PrintSysFlag("warranty_detail")) {
                    doc.add_row(QStringLiteral("jotallas_item_head"));
                    // One row per invoice item, between the head and foot rows of the list; an
                    // item of type 8 gets the memo row instead of the normal one. First starts the
                    // walk at the top wherever the cursor was left.
                    for (d.items()->First(); !d.items()->Eof(); d.items()->Next())
                        doc.add_row(d.Number(QStringLiteral("q_item"), QStringLiteral("itemtype")) == 8
                                        ? QStringLiteral("jotallas_item_memo")
                                        : QStringLiteral("jotallas_item"));
                    doc.add_row(QStringLiteral("jotallas_item_footer"));
                }
                doc.add_row(rtf ? QStringLiteral("jotallas_rtf_body") : QStringLiteral("jotallas_body"));
                modul->QuickRep1().Invalidate();
                warrantySaved = SaveReportAsPdf(modul->QuickRep1(), folder + warrantyName);
            }
            // The module is a shared instance that outlives this form, so its rows are emptied
            // once the PDFs are written.
            modul->RowsToPrint().clear();
            if (saved) {
                // The store keeps the print another user stored (the reminders attach it):
                // this run's reprint is then printed from its own file.
                bool stored = true;
                try {
                    session->GetCopy()->WriteToServer(folder + pdfName, QStringLiteral("invoice/"), pdfName);
                } catch (const std::exception &) {
                    // A failed write is accepted only if the server holds a file of this name.
                    // Otherwise the first error goes on to the outer handler and the run answers
                    // false.
                    if (!session->GetCopy()->ExistsOnServer(QStringLiteral("invoice/") + pdfName))
                        throw;
                    stored = false;
                }
                // The copy to be printed is read back from the store, so paper and store come from
                // the same file. A run that only generates leaves no local copy behind.
                if (stored) {
                    QFile::remove(folder + pdfName);
                    if (printMode)
                        session->GetCopy()->ReadFromServer(QStringLiteral("invoice/") + pdfName,
                                                           folder + pdfName);
                }
                // Stored before the handover below, so the delivery can find both files on the
                // server.
                if (warrantySaved) {
                    session->GetCopy()->WriteToServer(folder + warrantyName, QStringLiteral("invoice/"),
                                                      warrantyName);
                    QFile::remove(folder + warrantyName);
                }
                // Stored for a delivery, or handed to one, the invoice counts as printed now.
                if (!printMode)
                    countPrint(layout);
                // Delivered electronically, the invoice is not printed by this run as well.
                if (printMode && !d.proforma && qexchange &&
                    ipSendsElectronically(transmission, transmissionState) && InvoiceTransmissionHook() &&
                    InvoiceTransmissionHook()(nullptr, invoiceId, true)) {
                    --copies;
                    sent = true;
                    countPrint(layout);
                }
            }
        } catch (const std::exception &e) {
            TZGlobalData *g = TZGlobalData::Instance();
            if (g)
                g->ShowMessage(QStringLiteral("Sender: print_invoice.do_print_invoice\n") +
                               QString::fromUtf8(e.what()));
            return false;
        }
        // Saving can fail without an exception; then nothing was stored and there is no file to
        // show.
        if (!saved)
            return false;
    }
    if (!printMode || sent)
        return true;
    const QString pdf = folder + pdfName;
    // A direct print answers whether the invoice reached the printer.
    bool printed = false;
    bool mailed = false;
    // The question stands last, so it is asked only when the flags and the customer's data allow a
    // mail. The address is compared, ignoring case, with the text used for data not provided,
    // since that text is no address. A declined question leaves mailed false, and the normal print
    // below takes over.
    if (!d.proforma &&
        (!d.HeadText(QStringLiteral("invoice_file_format_id")).isEmpty() ||
         PrintSysFlag("cus_partner_invoice_mail_default")) &&
        PrintSysFlag("legacy_send_invoice_by_email") && !d.receiptVoucher &&
        d.HeadText(QStringLiteral("cus_email")).toUpper() !=
            dm->GetSysParamStr(QStringLiteral("cus_default_text_if_data_not_provided")).toUpper() &&
        ipAsk(GetLangText(
            1104694, QStringLiteral("The customer has the format for electronic sending of invoices set on "
                                    "the card, do you want to send the invoice by email now? ")))) {
        mailed = true;
        const bool sentByMail = SendInvoiceByEmail(d);
        // After a mail the paper copy is optional in a direct print. Declining takes one copy off:
        // 2 become 1, and 1 becomes 0, which prints nothing. After a failed mail the question is
        // skipped and the copies stay.
        if (sentByMail && d.directPrint &&
            !ipAsk(GetLangText(
                1104695, QStringLiteral("Do you want to print a copy for the customer at the same time?"))))
            --copies;
        if (PrintSysFlag("copytext_not_used"))
            copies = ipAskCopies(copies);
        // Sent by e-mail, the paper copy is the customer's choice.
        printed = sentByMail;
        if (copies > 0)
            printed = ipShowPdf(pdf, d.directPrint, copies, printer) || sentByMail;
    }
    // Whether a copy reached the printer is what the print window answers, whether it
    // printed by itself or the user printed from it; no copy asked is no copy printed.
    if (!mailed) {
        if (d.directPrint && PrintSysFlag("copytext_not_used"))
            copies = ipAskCopies(copies);
        // A print window opens even with 0 copies, which qMax raises to 1. A direct print with 0
        // copies is skipped, so printed stays false and the run ends below without a count.
        if (!d.directPrint || copies > 0)
            printed =
                ipShowPdf(pdf, PrintSysFlag("webview_autoprint") && d.directPrint, qMax(copies, 1), printer);
    }
    // From here on a copy has been printed or mailed; the count, the warranty certificate and the
    // handover question depend on that.
    if (!printed)
        return false;
    if (layout != 0) {
        try {
            countPrint(layout);
        } catch (const std::exception &e) {
            if (TZGlobalData *g = TZGlobalData::Instance())
                g->ShowMessage(QStringLiteral("Sender: print_invoice.do_print_invoice\n") +
                               QString::fromUtf8(e.what()));
            return false;
        }
    }
    // The paper warranty certificate of a workshop invoice.
    if (copies > 0 && d.invoiceType == 2 && d.HeadText(QStringLiteral("shipment_invoice")).isEmpty() &&
        !d.proforma && printWarranty) {
        const QString number = d.HeadText(QStringLiteral("invoice_number"));
        const QString customer = d.HeadText(QStringLiteral("cus_name"));
        const QString plate = d.HeadText(QStringLiteral("lic_plate_num"));
        const QString carType = d.HeadText(QStringLiteral("cartype_desc"));
        const QDateTime perform =
            d.Value(QStringLiteral("q_head"), QStringLiteral("perform_date")).toDateTime();
        const QDateTime arrived =
            d.Value(QStringLiteral("q_head"), QStringLiteral("car_arrived")).toDateTime();
        const double km = d.HeadNumber(QStringLiteral("car_km")),
                     gross = d.HeadNumber(QStringLiteral("brutto"));
        // Two flags give four certificates. The two detailed ones also take the invoice id; the
        // plain one gets neither the car type nor the arrival and later date. That date is six
        // months after the perform date, and addMonths keeps to the month's end: 31 August leads
        // to the last day of February.
        const bool rtf = PrintSysFlag("jotallas_rtf"), detail = PrintSysFlag("warranty_detail");
        if (rtf && detail)
            PrintWarrantyCertificateRtfDetail(invoiceId, number, customer, plate, carType, gross, km, arrived,
                                              perform, perform.addMonths(6), d.directPrint);
        else if (rtf)
            PrintWarrantyCertificateRtf(number, customer, plate, carType, gross, km, arrived, perform,
                                        perform.addMonths(6), d.directPrint);
        else if (detail)
            PrintWarrantyCertificateDetail(invoiceId, number, customer, plate, carType, gross, km, arrived,
                                           perform, perform.addMonths(6), d.directPrint);
        else
            PrintWarrantyCertificate(number, customer, plate, gross, km, perform, d.directPrint);
    }
    if (!d.proforma && qexchange && transmission == QLatin1String("print")) {
        const QString state = d.HeadText(QStringLiteral("transmission_state"));
        // The customer is asked only while the invoice is not marked as sent. A yes sets the state
        // on the server; a no changes nothing, and the run still answers true because the copy is
        // out.
        if ((state.isEmpty() || state == QLatin1String("not_sent")) &&
            // Named, for a settled advance prints as its end invoice: the question is about
            // the invoice printed.
            ipAsk(GetLangText(1104698, QStringLiteral("A számlát az ügyfél átvette?")) + QLatin1Char('\n') +
                  d.HeadText(QStringLiteral("invoice_number")))) {
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("inv_id"), invoiceId);
            session->Call(QStringLiteral("invoice_document.set_transmission_state"), {doc});
        }
    }
    return true;
}

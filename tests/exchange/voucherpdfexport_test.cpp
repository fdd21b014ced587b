// The invoice PDF export over the reference server: the files an ordinary company gets
// (invoice and numbered attachments), the stamp that keeps a second run from exporting
// again, the merge of the attachments for the two merging companies, the refused
// folders, and the unattended run that ends with the countdown.

#include "chooserfixture.h"
#include "pdfread.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/voucherpdfexport.h"
#include "invoicing/cashdesk/countdown.h"
#include "masterdata/attachments/attachmentstore.h"
#include "shell/moduleopeners.h"
#include "shell/runmodes.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

QString pdfText(const QString &path)
{
    return qiro::test::PdfReadingText(path);
}

// Each case starts with the same four invoices on one day and two attachments of the first
// invoice. The source PDFs are made in one temporary folder and exported to another, so a listing
// of the export folder shows only what the export wrote.
class VoucherPdfExportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(out.isValid());
        // Invoices of a day five years back, where no invoice of the start-up data lies:
        // two to export, a proforma and an invoice of another system that are not.
        day = qiro::ClockToday().addYears(-5);
        year = QString::number(day.year());
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        // The proforma and the external invoice share the day, type and site of the ones to
        // export, so it is their "Y" flags that must keep them out. Invoice 937101 also carries
        // the repair order 937150, through which its second attachment is found. Both values go
        // into one arg call, which fills each %1 and %2 in a single pass.
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                      "perform_date, inv_year, site_id, paytype_id, proforma, external_invoice_indicator, wkf_id) values "
                      "(937101, 1, 'SZ', 1, 'SZ-%2/937101', '%1 09:00:00', '%1 00:00:00', %2, 1, 1, null, null, 937150), "
                      "(937102, 1, 'SZ', 2, 'SZ-%2/937102', '%1 10:00:00', '%1 00:00:00', %2, 1, 1, null, null, null), "
                      "(937103, 1, 'SZ', 2, 'SZ-%2/937103', '%1 11:00:00', '%1 00:00:00', %2, 1, 1, 'Y', null, null), "
                      "(937104, 1, 'SZ', 2, 'SZ-%2/937104', '%1 12:00:00', '%1 00:00:00', %2, 1, 1, null, 'Y', null)")
                      .arg(d, year));
        // Only the two invoices that are to be exported get an item, each with 27 % tax: 270 on
        // 1000 and 135 on 500.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_number, art_name, "
                                 "quantity, price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) "
                                 "values (937101, 937101, 1, 1, 'A-1', 'Fékbetét', 1, 1000, 1000, 1000, 270, 1000, 270, 1, 27), "
                                 "(937102, 937102, 1, 1, 'A-2', 'Ablaktörlő', 1, 500, 500, 500, 135, 500, 135, 1, 27)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        // The first attachment belongs to the invoice, the second to its repair order.
        attach(QStringLiteral("MELLEKLET-EGY"), QStringLiteral("egy.pdf"), 937101, 0);
        attach(QStringLiteral("MELLEKLET-KETTO"), QStringLiteral("ketto.pdf"), 0, 937150);
    }

    void attach(const QString &text, const QString &name, int invoiceId, int repairOrderId)
    {
        const QString path = work.filePath(name);
        {
            // The inner block ends the painter first and then the writer, which completes the PDF.
            // Packing it while they were still alive would read an unfinished file.
            QPdfWriter writer(path);
            QPainter painter(&writer);
            painter.drawText(200, 400, text);
        }
        TAttachmentCard card;
        card.typeId = 2;
        card.dir = AttachmentServerDir();
        card.invId = invoiceId;
        card.wkfId = repairOrderId;
        ASSERT_TRUE(PackAttachmentFile(nullptr, card, path));
        // The row repeats the guid and folder of the card that was packed, so that the export can
        // find the file. One of the two ids passed in is 0, so their sum is a distinct key, 937101
        // or 937150, and the 0 itself is stored as null.
        serverSql(QStringLiteral("insert into attachment (attachment_id, attachment_guid, attachment_type_id, "
                                 "attachment_dir, attachment_ext, attachment_name, inv_id, wkf_id) values "
                                 "(%1, '%2', 2, '%3', 'zip', '%4', %5, %6)")
                      .arg(QString::number(invoiceId + repairOrderId), card.guid, card.dir, name,
                           invoiceId ? QString::number(invoiceId) : QStringLiteral("null"),
                           repairOrderId ? QString::number(repairOrderId) : QStringLiteral("null")));
    }

    // Runs the window from its menu row over the seeded day into the folder.
    void runExport(const QString &folder, bool reexport = false)
    {
        // The handler is set up before the opener is called, because the call returns only after
        // the modal window has closed. What the cases need from the window is copied into the
        // fixture's members.
        OnModal<Tvoucher_pdf_export_frm> shown([&](Tvoucher_pdf_export_frm *w) {
            w->deExportFileDir->setText(folder);
            w->de_from_date->SetDate(qiro::ToDateTime(day));
            w->de_to_date->SetDate(qiro::ToDateTime(day));
            // The space key toggles the box the way a user would. Its state is recorded
            // afterwards, so a case can tell that the key press took effect.
            if (reexport)
                QTest::keyClick(w->chk_reexport, Qt::Key_Space);
            reexportShown = w->chk_reexport->isChecked();
            // The export runs within this click and leaves the window open, which stillOpen
            // records. Only the reject that follows closes it and lets the opener return.
            QTest::mouseClick(w->okbtn, Qt::LeftButton);
            stillOpen = w->isVisible();
            w->reject();
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_voucher_pdf_export"), {0},
                                         QStringLiteral("exchange")));
        ASSERT_TRUE(shown.answered());
    }

    QString stamped()
    {
        // The stamp is not a column of the invoice but a value stored per record under the field
        // PDF_EXPORT_DATE. The range takes in all four seeded invoices, so a stamp on the proforma
        // or the external one would show up in the list. With no stamp at all the result is empty.
        return serverValue(QStringLiteral(
            "select group_concat(record_id) from (select v.record_id from table_value v join table_value_field f "
            "on f.table_field_id = v.table_field_id where f.table_name = 'INVOICE' and f.data_name = "
            "'PDF_EXPORT_DATE' and v.record_id between 937101 and 937104 and v.data_dat is not null "
            "order by v.record_id)"));
    }

    QStringList files(const QString &folder) const
    {
        // Subfolders are left out and the names are sorted, so the result can be compared with a
        // fixed list. A folder that does not exist gives an empty list too.
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir work, out;
    QDate day;
    QString year;
    bool stillOpen = false, reexportShown = false;
};

} // namespace

TEST_F(VoucherPdfExportTest, AnOrdinaryCompanyGetsTheInvoiceAndNumberedAttachmentsOnce)
{
    runExport(out.path());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Feldolgozás befejeződött!")))
        << dialogs.messages().join(u'|').toStdString();
    // The "/" of the stored number becomes "_" in the file name, while the text inside the PDF
    // keeps it. The invoice's own attachment gets _1 and that of its repair order _2; the second
    // invoice has none and yields a single file.
    const QString a = QStringLiteral("SZ-%1_937101").arg(year), b = QStringLiteral("SZ-%1_937102").arg(year);
    EXPECT_EQ(files(out.path()), (QStringList{a + QStringLiteral(".pdf"), a + QStringLiteral("_1.pdf"),
                                              a + QStringLiteral("_2.pdf"), b + QStringLiteral(".pdf")}));
    EXPECT_TRUE(pdfText(out.filePath(a + QStringLiteral(".pdf"))).contains(QStringLiteral("SZ-%1/937101").arg(year)));
    EXPECT_TRUE(pdfText(out.filePath(a + QStringLiteral("_1.pdf"))).contains(QStringLiteral("MELLEKLET-EGY")));
    EXPECT_TRUE(pdfText(out.filePath(a + QStringLiteral("_2.pdf"))).contains(QStringLiteral("MELLEKLET-KETTO")));
    EXPECT_EQ(stamped(), QStringLiteral("937101,937102"));
    // The folder typed into the window is kept in the user's profile, under the same key from
    // which the unattended run takes it.
    EXPECT_EQ(serverValue(QStringLiteral("select str_value from user_profile where section = 'VNKINI_STORE' and profile_key = 'voucher_pdf_export_dir'")),
              out.path());

    // A second run over the same days finds nothing new; "ReExport" takes them again.
    for (const QString &f : files(out.path()))
        QFile::remove(out.filePath(f));
    // The files of the first run were removed beforehand, so an empty folder now proves that
    // nothing was written again, and the four files after the re-export are all new.
    runExport(out.path());
    EXPECT_TRUE(files(out.path()).isEmpty());
    runExport(out.path(), true);
    EXPECT_TRUE(reexportShown);
    EXPECT_EQ(files(out.path()).size(), 4);
}

TEST_F(VoucherPdfExportTest, TheMergingCompaniesGetOnePdfWithTheAttachmentsAppended)
{
    serverSql(QStringLiteral("update site set code = 'p70' where site_id = %1")
                  .arg(Tdata_mod::Instance()->OwnSiteData().id));
    // The own site's data is held in memory, so the changed code counts only after the held copy
    // is dropped. The ASSERT below confirms that the new code is in effect before anything is
    // exported.
    Tdata_mod::Instance()->SetOwnSiteData(QVariant());
    ASSERT_TRUE(VoucherPdfMergesAttachments(Tdata_mod::Instance()->OwnSiteData().code));
    runExport(out.path());
    // The year, the first two characters of the number and the rest as stored; the
    // stored "/" would leave the folder, so such a number stops the run unexported.
    EXPECT_TRUE(files(out.path()).isEmpty()) << files(out.path()).join(u',').toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("%1_SZ_-%1/937101").arg(year)))
        << dialogs.messages().join(u'|').toStdString();
    // The run stops at the first number it cannot turn into a file name, so 937102 is neither
    // written nor stamped, although it comes later.
    EXPECT_EQ(stamped(), QString());

    // With "-" in place of "/" the same invoices can be exported: the number SZ-, year, -937101
    // becomes year, _SZ_-, year, -937101.pdf.
    serverSql(QStringLiteral("update invoice set filing_prefix = replace(filing_prefix, '/', '-') "
                             "where inv_id between 937101 and 937104"));
    dialogs.clear();
    runExport(out.path());
    const QString a = QStringLiteral("%1_SZ_-%1-937101.pdf").arg(year), b = QStringLiteral("%1_SZ_-%1-937102.pdf").arg(year);
    EXPECT_EQ(files(out.path()), (QStringList{a, b})) << dialogs.messages().join(u'|').toStdString();
    // The attachments are searched for in the invoice's own PDF, as no numbered files are made
    // here. The check of "tmp" shows that no working files of the merge stay behind.
    const QString merged = pdfText(out.filePath(a));
    EXPECT_TRUE(merged.contains(QStringLiteral("SZ-%1-937101").arg(year))) << merged.toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("MELLEKLET-EGY")));
    EXPECT_TRUE(merged.contains(QStringLiteral("MELLEKLET-KETTO")));
    EXPECT_TRUE(files(out.filePath(QStringLiteral("tmp"))).isEmpty());
    EXPECT_EQ(stamped(), QStringLiteral("937101,937102"));
}

TEST_F(VoucherPdfExportTest, AnEmptyOrMissingFolderIsRefusedAndNothingIsStamped)
{
    // A folder of blanks counts as empty and gets the message for a required field; a path that
    // does not exist is named in its own message.
    struct Case
    {
        QString folder, message;
    } cases[] = {{QStringLiteral("  "), QStringLiteral("Export könyvtár required!")},
                 {out.filePath(QStringLiteral("nincs")), QStringLiteral("\"%1\" könyvtár nem található!")
                                                             .arg(out.filePath(QStringLiteral("nincs")))}};
    for (const Case &c : cases) {
        dialogs.clear();
        runExport(c.folder);
        // The whole list is compared, so a closing message about a finished run would fail the
        // case as well.
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_TRUE(stillOpen);
    }
    EXPECT_EQ(stamped(), QString());
    EXPECT_TRUE(files(out.path()).isEmpty());
}

TEST_F(VoucherPdfExportTest, TheUnattendedRunStartsByItselfAndEndsWithTheCountdown)
{
    // Nobody fills in the window in this mode, so the folder has to be in the profile before the
    // run starts.
    Tdata_mod::Instance()->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("voucher_pdf_export_dir"),
                                              out.path());
    // The window proposes the last thirty days; the seeded day lies before them.
    QString countdownText;
    // The text is copied before accept closes the countdown, and accepting it spares the test the
    // wait until it runs out.
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        countdownText = w->mMemo->toPlainText();
        w->accept();
    });
    // The start-up mode ends the program once the countdown ran out.
    EXPECT_EQ(qiro::DispatchRunMode(QStringLiteral("voucher_pdf_export"), nullptr, {}), qiro::RunModeSucceeded);
    ASSERT_TRUE(countdown.answered());
    EXPECT_TRUE(countdownText.startsWith(QStringLiteral("Feldolgozás befejeződött!\n\n\n\n\n")));
    // The run covered only recent days, so the invoices from five years back stay without a stamp.
    EXPECT_EQ(stamped(), QString());
    // The end of the run is told in the countdown and not in a message box, which would wait for
    // an answer nobody is there to give.
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Feldolgozás befejeződött!")));
}

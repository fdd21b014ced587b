// The stock voucher, order and tender print units against the reference server: the
// layout of the format, one rendering per copy text, the rows the unit chooses, the
// print through the print dialog and the print counted on the server only when printed.

#include "chooserfixture.h"
#include "documentstestsupport.h"

#include "documents/output/printerbackend.h"
#include "documents/print/printvalues.h"
#include "documents/print/voucherprint.h"
#include "documents/report/bandreport.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// A data set of text columns from rows of cells.
std::unique_ptr<TZRpcClientDBDataset> vpSet(const QStringList &columns, const QList<QStringList> &rows)
{
    QVariant doc;
    JsonParseVar(QString::fromUtf8(QJsonDocument(doctest::TextResultSet(columns, rows)).toJson(QJsonDocument::Compact)),
                 doc);
    auto set = std::make_unique<TZRpcClientDBDataset>();
    set->LoadJsonResult(doc);
    return set;
}

class VoucherPrintTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("printed.pdf"));
        previous = TPrinterBackend::Set(&printers);
        // The documents the cases print: a print is counted for a document that exists.
        serverSql(
            QStringLiteral("insert into voucher (voucher_id, site_id) values (77, 1), (78, 1), (80, 1)"));
        serverSql(
            QStringLiteral("insert into buyer_order_head (buyer_order_head_id, site_id) values (501, 1)"));
        serverSql(QStringLiteral(
            "insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, site_id) values "
            "(601, 'AJ', 2024, 3, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        TPrinterBackend::Set(previous);
        ChooserSessionTest::TearDown();
    }
    QStringList printedWords()
    {
        QStringList out;
        for (const doctest::PdfWord &w : doctest::PdfWords(printers.file))
            out << w.text;
        return out;
    }
    QString counts()
    {
        return serverValue(QStringLiteral("select group_concat(proc_name || ':' || record_id || ':' || form_id, ' ') "
                                          "from voucher_print_count"));
    }

    QTemporaryDir dir;
    doctest::PdfPrinters printers;
    TPrinterBackend *previous = nullptr;
};

} // namespace

TEST_F(VoucherPrintTest, AnIssueVoucherPrintsOneRenderingPerCopyTextAndIsCounted)
{
    const auto items = vpSet({QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
                              QStringLiteral("unitname"), QStringLiteral("PRICE"), QStringLiteral("art_id")},
                             {{QStringLiteral("OLAJSZ-0451"), QStringLiteral("Olajszűrő"), QStringLiteral("4"),
                               QStringLiteral("db"), QStringLiteral("3500"), QStringLiteral("11")},
                              {QString(), QStringLiteral("Szervizkocsiba"), QString(), QString(), QString(),
                               QStringLiteral("0")}});
    const auto prefix = vpSet({QStringLiteral("COPYTEXT1"), QStringLiteral("COPYTEXT2"), QStringLiteral("COPYTEXT3"),
                               QStringLiteral("SUM_COPYTEXT")},
                              {{QStringLiteral("Eredeti"), QString(), QStringLiteral("Raktári"), QStringLiteral("3")}});
    tvheadrec head;
    head.voucherFormatId = 6302;
    head.prefixGroup = 5;
    head.prefix = QStringLiteral("KI");
    head.voucherNumber = QStringLiteral("KI-2024/000017");
    head.direction = 2;
    head.voucherDate = QDateTime(QDate(2024, 3, 4), QTime());
    head.customerName = QStringLiteral("Dunakanyar Flotta Kft.");
    head.issuedBy = QStringLiteral("Kiss Anna");
    ASSERT_TRUE(PrintVoucher(head, items.get(), prefix.get(), 77, 6, 14000, 0, false, true, true, QString(), 1, 0, false));
    EXPECT_EQ(printers.printed.size(), 1);
    const QStringList words = printedWords();
    for (const char *w : {"RAKTÁRI", "KI-2024/000017", "Eredeti", "Raktári", "(3/1.", "(3/3.", "Olajszűrő", "Szervizkocsiba",
                          "14", "000,00", "Dunakanyar", "2024.03.04."})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("(3/2."))); // the empty second copy text makes no rendering
    EXPECT_EQ(words.count(QStringLiteral("Olajszűrő")), 2);
    EXPECT_EQ(counts(), QStringLiteral("STEP_VOUCHER_PRINT_COUNT:77:6302"));

    // Without a printer the voucher goes to the PDF file the user names, and is counted.
    printers.names.clear();
    PdfFilePrinterOffered() = true; // the fixture puts it back
    const QString file = dir.filePath(QStringLiteral("voucher78.pdf"));
    const auto previousName = PdfFileNameHook();
    PdfFileNameHook() = [&](const QString &) { return file; };
    const auto restoreName = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    EXPECT_TRUE(PrintVoucher(head, items.get(), prefix.get(), 78, 6, 14000, 0, false, true, true, QString(), 1, 0, false));
    EXPECT_EQ(printers.printed.size(), 1); // not on the backend's printers
    QStringList fileWords;
    for (const doctest::PdfWord &w : doctest::PdfWords(file))
        fileWords << w.text;
    EXPECT_TRUE(fileWords.contains(QStringLiteral("KI-2024/000017"))) << fileWords.join(u' ').toStdString();
    EXPECT_EQ(counts(), QStringLiteral("STEP_VOUCHER_PRINT_COUNT:77:6302 STEP_VOUCHER_PRINT_COUNT:78:6302"));

    // No format for the prefix: the prefix is named and nothing is printed.
    head.voucherFormatId = 0;
    EXPECT_FALSE(PrintVoucher(head, items.get(), prefix.get(), 79, 6, 14000, 0, false, true, true, QString(), 1, 0, false));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("\"KI\"")));
}

// A part that replaced others is issued under its new number; a store that asks for it
// names the former ones before the part's name, so a picker finds a box still labelled so.
TEST_F(VoucherPrintTest, AnIssueVoucherNamesAPartsFormerNumbersWhenTheStoreAsks)
{
    const auto items = vpSet(
        {QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
         QStringLiteral("unitname"), QStringLiteral("PRICE"), QStringLiteral("art_id"),
         QStringLiteral("old_artnumbers")},
        {{QStringLiteral("OLAJSZ-0451"), QStringLiteral("Olajszűrő"), QStringLiteral("4"),
          QStringLiteral("db"), QStringLiteral("3500"), QStringLiteral("11"), QStringLiteral("OLAJSZ-0450")},
         {QStringLiteral("FEKB-E-2231"), QStringLiteral("Fékbetét"), QStringLiteral("1"),
          QStringLiteral("db"), QStringLiteral("27500"), QStringLiteral("12"), QString()}});
    const auto prefix = vpSet({QStringLiteral("COPYTEXT1"), QStringLiteral("SUM_COPYTEXT")},
                              {{QStringLiteral("Eredeti"), QStringLiteral("1")}});
    tvheadrec head;
    head.voucherFormatId = 6302;
    head.prefixGroup = 5;
    head.prefix = QStringLiteral("KI");
    head.voucherNumber = QStringLiteral("KI-2024/000018");
    head.direction = 2;
    head.singleCopy = 1;
    head.voucherDate = QDateTime(QDate(2024, 3, 4), QTime());
    const auto reload = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from system_params where code = 'old_parts_in_voucher'"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    for (const bool asked : {false, true}) {
        serverSql(QStringLiteral("delete from system_params where code = 'old_parts_in_voucher'"));
        if (asked)
            serverSql(QStringLiteral(
                "insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                "select max(param_id) + 1, 100, 'old_parts_in_voucher', 'F', 'y', "
                "'old_parts_in_voucher' from system_params"));
        Tdata_mod::Instance()->ReloadSysParamCache();
        ASSERT_TRUE(PrintVoucher(head, items.get(), prefix.get(), 80, 6, 41500, 0, false, true, true,
                                 QString(), 1, 0, false));
        const QString text = printedWords().join(u' ');
        EXPECT_TRUE(text.contains(QStringLiteral("Olajszűrő"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("(OLAJSZ-0450) Olajszűrő")), asked)
            << asked << ": " << text.toStdString();
        // A part without former numbers keeps its name alone.
        EXPECT_TRUE(text.contains(QStringLiteral("FEKB-E-2231 Fékbetét"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral(") Fékbetét"))) << text.toStdString();
    }
}

TEST_F(VoucherPrintTest, OrdersSkipClosedLinesAndTendersCountTheirOwnStep)
{
    const auto items = vpSet({QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"), QStringLiteral("QUANTITY"),
                              QStringLiteral("UNITNAME"), QStringLiteral("VALUE"), QStringLiteral("order_state_id"),
                              QStringLiteral("PRICE"), QStringLiteral("temptype_id"), QStringLiteral("MEMO")},
                             {{QStringLiteral("FEKB-E-2231"), QStringLiteral("Fékbetét"), QStringLiteral("2"),
                               QStringLiteral("db"), QStringLiteral("55000"), QStringLiteral("10"),
                               QStringLiteral("27500"), QStringLiteral("1"), QString()},
                              {QStringLiteral("ABLAKT-1"), QStringLiteral("Ablaktörlő"), QStringLiteral("1"),
                               QStringLiteral("db"), QStringLiteral("6900"), QStringLiteral("90"),
                               QStringLiteral("6900"), QStringLiteral("8"), QStringLiteral("Szállítás héten")},
                              {QStringLiteral("OLAJ-5W30"), QStringLiteral("Motorolaj"), QStringLiteral("4.5"),
                               QStringLiteral("liter"), QStringLiteral("13500"), QStringLiteral("10"),
                               QStringLiteral("3000"), QStringLiteral("1"), QString()}});
    TOrderHeadRec order;
    order.prefixFormatId = 6303;
    order.prefix = QStringLiteral("RE");
    order.year = 2024;
    order.serial = 12;
    order.orderType = 1;
    order.singleCopy = 1;
    order.customerName = QStringLiteral("Kovács János");
    order.orderDate = QDateTime(QDate(2024, 3, 5), QTime());
    ASSERT_TRUE(PrintOrder(order, items.get(), nullptr, 501, 55000, 69850, 14850, true, true));
    QStringList words = printedWords();
    for (const char *w : {"VEVŐI", "Fékbetét", "Kovács", "69", "850"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Ablaktörlő"))); // state 90: not printed
    // A part quantity prints with the run's decimal comma.
    EXPECT_TRUE(words.contains(QStringLiteral("4,5"))) << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("4.5"))) << words.join(u' ').toStdString();

    TTenderHeadRec tender;
    tender.prefixFormatId = 6304;
    tender.prefix = QStringLiteral("AJ");
    tender.year = 2024;
    tender.serial = 3;
    tender.customerName = QStringLiteral("Kovács János");
    tender.validTo = QDateTime(QDate(2024, 3, 31), QTime());
    ASSERT_TRUE(PrintTender(tender, items.get(), 601, 61900, 78613, 16713, true, true));
    words = printedWords();
    for (const char *w : {"ÁRAJÁNLAT", "Fékbetét", "Szállítás", "2024.03.31.", "78", "613", "1/1"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Ablaktörlő"))); // a memo line prints its memo only
    EXPECT_EQ(counts(), QStringLiteral("STEP_BUYER_ORDER_PRINT_COUNT:501:6303 STEP_TENDER_PRINT_COUNT:601:6304"));
}

// A delivery note with VAT prints a fixed-price menu as its head, parts and labour (a
// hidden menu not at all), the authority fees in a block of their own with the amount
// payable, a workshop note's parts, labour and others sums, and the mark of a line priced
// with an add-on charge.
TEST_F(VoucherPrintTest, ADeliveryNotePrintsItsMenusFeesAndWorkshopSums)
{
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, site_id) values (81, 'SZL', 2024, 31, 1)"));
    const QStringList columns{QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
                              QStringLiteral("unitname"),   QStringLiteral("PRICE"),       QStringLiteral("value"),
                              QStringLiteral("art_id"),     QStringLiteral("itemtype"),    QStringLiteral("menutype"),
                              QStringLiteral("lst_hide"),   QStringLiteral("memo"),        QStringLiteral("witype_id"),
                              QStringLiteral("add_charge")};
    const auto row = [](const char *number, const char *name, const char *quantity, const char *price,
                        const char *type, const char *menuType = "", const char *hide = "", const char *charge = "") {
        return QStringList{QString::fromUtf8(number), QString::fromUtf8(name),  QString::fromUtf8(quantity),
                           QStringLiteral("db"),      QString::fromUtf8(price), QString::fromUtf8(price),
                           QStringLiteral("11"),      QString::fromUtf8(type),  QString::fromUtf8(menuType),
                           QString::fromUtf8(hide),   QString(),                QStringLiteral("1"),
                           QString::fromUtf8(charge)};
    };
    const auto items = vpSet(columns, {row("FEKB-E-2231", "Fékbetét", "1", "27500", "1", "", "", "1"),
                                       row("", "Kisszerviz-csomag", "1", "19900", "8", "1"),
                                       row("OLAJSZ-0451", "Menüszűrő", "1", "1234", "1"),
                                       row("", "Szerelési-díj", "1", "4321", "7"),
                                       row("", "Elvégzett-munka", "", "", "8", "3"),
                                       row("", "Rejtett-csomag", "1", "9900", "8", "2", "y"),
                                       row("GYERTYA-1", "Rejtett-gyertya", "1", "5555", "1"),
                                       row("", "Zárás", "", "", "8", "4"),
                                       row("", "Környezetvédelmi-díj", "1", "500", "8", "100")});
    const auto vat = vpSet({QStringLiteral("tinv_value"), QStringLiteral("afanev"), QStringLiteral("ttax_value"),
                            QStringLiteral("tbrutto")},
                           {{QStringLiteral("47400"), QStringLiteral("27%"), QStringLiteral("12798"),
                             QStringLiteral("60198")}});
    tvheadrec head;
    head.defaultFormatId = 3901;
    head.prefixGroup = 4;
    head.prefix = QStringLiteral("SZL");
    head.voucherNumber = QStringLiteral("SZL-2024/000031");
    head.singleCopy = 1;
    head.workshop = 1;
    head.noVehicleData = true;
    head.voucherDate = QDateTime(QDate(2024, 3, 6), QTime());
    head.extraFields.insert(QStringLiteral("PARTS_NETTO"), QStringLiteral("28734"));
    ASSERT_TRUE(PrintVoucherFull(head, items.get(), nullptr, vat.get(), 81, 5, 47400, 12798, 60198, 0, false, true,
                                 true, QString(), 1, 0, false));
    const QStringList words = printedWords();
    const QString text = words.join(u' ');
    for (const char *w : {"Fékbetét", "Kisszerviz-csomag", "Menüszűrő", "Szerelési-díj", "Elvégzett-munka", "Hatósági",
                          "Fizetendő:", "Alkatrészek:", "28734", "(R):"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << text.toStdString();
    // The menu's own lines go without their prices; a hidden menu shows only its head.
    EXPECT_FALSE(text.contains(QStringLiteral("1 234,00"))) << text.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Rejtett-gyertya"))) << text.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("Rejtett-csomag"))) << text.toStdString();
    // The authority fee prints once, in its block after the lines.
    EXPECT_EQ(words.count(QString::fromUtf8("Környezetvédelmi-díj")), 1) << text.toStdString();
    EXPECT_GT(words.indexOf(QString::fromUtf8("Környezetvédelmi-díj")), words.indexOf(QStringLiteral("Hatósági")));
}

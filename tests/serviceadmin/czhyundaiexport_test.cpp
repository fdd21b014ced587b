// The Czech Hyundai claim window against the reference server offscreen: filled from
// the repair order's warranty job (the items sorted into the four tables, a labour
// position taken from its description), saved under the proposed name with the
// identification number obtained once, sent through the server's file store to the
// importer's stand-in with the order marked, loaded back from the file (a broken file
// leaves the form as it was), and a value that does not fit leaving no file and no mark.
// Counts only the rows it seeds (ids 148xx).

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zstdctrls.h"
#include "rpc/memtable.h"
#include "serviceadmin/warranty/czhyundaiexport.h"
#include "shell/datamod.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;

namespace {

// Drives the claim window through filling, saving, loading, clearing and sending, and compares its
// fields, tables, written files and the server's rows after the steps. SetUp seeds one order with
// warranty data and one without, and the tests read the results through small helpers for a
// field's text, a table cell and a file's records. A file dialog is modal, so its answer has to be
// prepared before the click that opens it and kept alive until the click returns. The messages the
// window shows collect in the fixture's shared list, so a test notes the list's size first and
// looks for one more.
class CzHyundaiExport : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // These five digits come back in the dealer field, in the proposed name 54321HGO.00001 and
        // at the start of the file's records, so the expectations below change with them.
        serverSql(QStringLiteral("update site set self_dealer_code = '54321' where site_id = 1"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        serverSql(QStringLiteral("insert into zsm_user_right values (1, 'workform_edit')"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(14801, 'Novák Jan', '11000', 'Praha', 'Vinohradská 12')"));
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, motor_serial, payer, brand_id) "
                                 "values (14801, '1AB2345', 'TMAD381UAEJ123456', 'G4FG1234', 14801, 1)"));
        // Both orders belong to the same car, but only 14811 gets a warranty row below. 14812 has
        // a job and nothing else, which makes it the case of an order without claim data. The
        // mileage 45678 is the text that the broken file later damages.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                                 "wkstat_id, km_no, site_id, brand_id) values (14811, 14801, 'MUN', 2026, 14811, "
                                 "'2026-05-12 08:00:00', 2, 45678, 1, 1), (14812, 14801, 'MUN', 2026, 14812, "
                                 "'2026-05-12 08:00:00', 2, 100, 1, 1)"));
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, cre_date) values (14821, 14811, '2026-05-12 08:00:00'), "
                                 "(14822, 14812, '2026-05-12 08:00:00')"));
        // The causal article number equals that of the seeded part, and the approval codes hold
        // two values in one column, which the window shows in two fields.
        serverSql(QStringLiteral("insert into job_guar_datas (job_id, claim_type_code, naturecode, causecode, "
                                 "approval_codes, sparepartdate, sparepartkm, causal_art_number, originalrepairorderno, "
                                 "sale_date) values (14821, 'W', 'D1', 'C22', 'P1,AUTH9', '2025-01-10 00:00:00', 30000, "
                                 "'51720-2H000', 'A12', '2024-03-01 00:00:00')"));
        // Two starts on different days, both later than the order's own date of 12 May, so the
        // expected repair date can be told apart from the first start and from the order date.
        serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start) values (14801, 11, "
                                 "14821, '2026-05-14 09:00:00'), (14802, 11, 14821, '2026-05-15 10:00:00')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (14801, '51720-2H000', 'Ložisko')"));
        // One item for each table: type 1 goes to the parts, 2 to the labour, 3 to the costs and 8
        // to the memos. The labour code is left null on purpose, because the position then has to
        // come from the description.
        serverSql(QStringLiteral(
            "insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, price, labour_code, "
            "memo, gar_item_category_code, item_no) values "
            "(14831, 14821, 1, 14801, 'Ložisko', 2, 125.25, NULL, NULL, NULL, 1), "
            "(14832, 14821, 2, NULL, '1107A - Výměna ložiska', 1.5, 200, NULL, NULL, NULL, 2), "
            "(14833, 14821, 3, NULL, 'Odtah', 1, 1500, NULL, NULL, 'T1', 3), "
            "(14834, 14821, 8, NULL, 'Poznámka', 0, 0, NULL, 'Zákazník slyší hluk', NULL, 4)"));
    }

    static QString text(Tcz_hyundai_gar_send_temp_frm &w, const char *name)
    {
        auto *edit = qobject_cast<QLineEdit *>(w.Control(QLatin1String(name)));
        return edit ? edit->text() : QStringLiteral("<none>");
    }

    // Rows count from 0 in record order. The value is compared as its variant text, so an amount
    // reads 250.5 without padding zeros.
    static QString cell(TZMemTable *table, int row, const char *field)
    {
        return table->ValueAt(row, table->FindField(QLatin1String(field))).toString();
    }

    // Answers the next file dialog with the name typed into it.
    static std::unique_ptr<OnModal<QFileDialog>> answerFile(const QString &path, QString *proposed = nullptr)
    {
        // The path is copied into the callback but the proposed name is written through a pointer,
        // so the caller's string must outlive the dialog.
        return std::make_unique<OnModal<QFileDialog>>([path, proposed](QFileDialog *d) {
            // This is the name edit of Qt's own file dialog; a native dialog has no such child.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Read before the next step overwrites the window's proposal with the test's path.
            if (proposed)
                *proposed = name->text();
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }

    static QStringList lines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // A record ends with CR LF, so the split leaves an empty piece after the last one, which
        // is dropped: "a\r\nb\r\n" gives a, b and an empty text. Latin-1 keeps one character for
        // one byte, so column positions stay true. A file that cannot be opened gives no records.
        QStringList out = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    }
};

TEST_F(CzHyundaiExport, TheClaimIsFilledSavedWithOneNumberAndSent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tcz_hyundai_gar_send_temp_frm w;
    w.FillFromWorkOrder(14811);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(text(w, "e_cislo_dealera"), QStringLiteral("54321"));
    // The order's number in the field's ten characters.
    EXPECT_EQ(text(w, "e_dealerovo_cislo_rh"),
              serverValue(QStringLiteral("select trim(prefix_str('MUN', 2026, 14811)) from dual")).left(10));
    EXPECT_EQ(text(w, "e_vin"), QStringLiteral("TMAD381UAEJ123456"));
    EXPECT_EQ(text(w, "e_majitel_vozu"), QStringLiteral("Novák Jan"));
    // The seeded 'P1,AUTH9' is split at the comma: the first part lands here, the second in the
    // next field.
    EXPECT_EQ(text(w, "e_pwa"), QStringLiteral("P1"));
    EXPECT_EQ(text(w, "e_autorizacni_cislo_u_importera"), QStringLiteral("AUTH9"));
    EXPECT_EQ(text(w, "e_kod_poskozeni"), QStringLiteral("D1"));
    EXPECT_EQ(text(w, "e_cislo_dilu"), QStringLiteral("51720-2H000"));
    EXPECT_EQ(text(w, "e_cislo_zavady"), QStringLiteral("1"));
    EXPECT_EQ(w.Claim().repairDate, QDate(2026, 5, 15)); // the latest work start
    EXPECT_EQ(w.Claim().installDate, QDate(2025, 1, 10));
    ASSERT_EQ(w.mem_parts()->RecordCount(), 1);
    // Quantity times price: 2 x 125.25 = 250.5.
    EXPECT_EQ(cell(w.mem_parts(), 0, "castka_radku"), QStringLiteral("250.5"));
    ASSERT_EQ(w.mem_labs()->RecordCount(), 1);
    // Taken from '1107A - Výměna ložiska', the text before the dash.
    EXPECT_EQ(cell(w.mem_labs(), 0, "cislo_pozice"), QStringLiteral("1107A"));
    EXPECT_EQ(cell(w.mem_naklady(), 0, "kod_nakladu"), QStringLiteral("T1"));
    EXPECT_EQ(cell(w.mem_memos(), 0, "text_poznamky"), QStringLiteral("Zákazník slyší hluk"));

    // Save: a number is obtained, the proposed name carries it, the order keeps it.
    const QString file = dir.filePath(QStringLiteral("claim.txt"));
    QString proposed;
    {
        auto dialog = answerFile(file, &proposed);
        QTest::mouseClick(w.b_save, Qt::LeftButton);
        // Without the dialog there would be neither a proposed name nor a file, and the checks
        // below would fail for a misleading reason.
        ASSERT_TRUE(dialog->answered());
    }
    EXPECT_EQ(w.e_file_extension->text(), QStringLiteral("00001"));
    // Dealer code, fixed letters, then the number as extension. The number must therefore be
    // obtained before the dialog opens.
    EXPECT_EQ(proposed, QStringLiteral("54321HGO.00001"));
    const QStringList records = lines(file);
    ASSERT_EQ(records.size(), 6) << dialogs.messages().join(u'|').toStdString();
    // The order number is padded to ten characters, and the plate 1AB2345 is followed by two
    // blanks before the X, which loading later shows as the owner's name.
    EXPECT_TRUE(records.at(0).startsWith(QStringLiteral("54321") + text(w, "e_dealerovo_cislo_rh").leftJustified(10) +
                                         "011AB2345  X"));
    // The labour record: 1.5 hours are written as 15 in tenths, and 1.5 x 200 = 300.00 as 30000 in
    // hundredths.
    EXPECT_TRUE(records.at(3).startsWith(QStringLiteral("54321") + text(w, "e_dealerovo_cislo_rh").leftJustified(10) +
                                         "311107A   " + "  15" + " 1" + " 10" + "30000"));
    // Saving stores the number with the order but leaves the export flag null, shown here as a
    // dash; sending is what sets it.
    EXPECT_EQ(serverValue(QStringLiteral("select guar_request || '|' || nvl(gwe_export_flag, '-') from workform where "
                                         "wkf_id = 14811")),
              QStringLiteral("00001|-"));
    // Saving again keeps the number.
    {
        auto dialog = answerFile(dir.filePath(QStringLiteral("claim2.txt")));
        QTest::mouseClick(w.b_save, Qt::LeftButton);
    }
    EXPECT_EQ(w.e_file_extension->text(), QStringLiteral("00001"));
    // The server's counter still stands at 1, so the second save drew no new number.
    EXPECT_EQ(serverValue(QStringLiteral("select max(last_number) from qwe_ident_number")), QStringLiteral("1"));

    // Send: uploaded, handed to the importer by its plain name, the order marked.
    const QString sent = dir.filePath(QStringLiteral("54321HGO.00001"));
    {
        auto dialog = answerFile(sent);
        QTest::mouseClick(w.b_send, Qt::LeftButton);
        ASSERT_TRUE(dialog->answered());
    }
    // The server keeps the bare file name, while the window remembers the full path, as checked
    // below.
    EXPECT_EQ(serverValue(QStringLiteral("select file_name from cz_hyundai_guarantee_sent")), QStringLiteral("54321HGO.00001"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select gwe_export_flag from workform where wkf_id = 14811")), QStringLiteral("y"));
    EXPECT_EQ(w.LastFile(), sent);
}

TEST_F(CzHyundaiExport, AFileIsLoadedBackAndABrokenOneLeavesTheForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tcz_hyundai_gar_send_temp_frm w;
    w.FillFromWorkOrder(14811);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString file = dir.filePath(QStringLiteral("54321HGO.00007"));
    // The same 00007 is in the field and in the file's name, and loading has to bring it back
    // after the form was cleared.
    w.e_file_extension->setText(QStringLiteral("00007"));
    {
        auto dialog = answerFile(file);
        QTest::mouseClick(w.b_save, Qt::LeftButton);
    }
    ASSERT_TRUE(QFile::exists(file));
    const QStringList written = lines(file);

    QTest::mouseClick(w.b_clear, Qt::LeftButton);
    // Clearing also unties the form from its repair order.
    EXPECT_EQ(w.WorkOrderId(), 0);
    EXPECT_TRUE(text(w, "e_vin").isEmpty());
    EXPECT_EQ(w.mem_labs()->RecordCount(), 0);
    {
        auto dialog = answerFile(file);
        QTest::mouseClick(w.b_load, Qt::LeftButton);
    }
    EXPECT_EQ(text(w, "e_vin"), QStringLiteral("TMAD381UAEJ123456"));
    EXPECT_EQ(text(w, "e_majitel_vozu"), QStringLiteral("X")); // the file's placeholder
    EXPECT_EQ(w.e_file_extension->text(), QStringLiteral("00007"));
    EXPECT_EQ(w.mem_labs()->RecordCount(), 1);
    // The file does not lead back to a repair order, so a loaded claim has none to number or mark.
    EXPECT_EQ(w.WorkOrderId(), 0);
    // Saved again, the loaded claim gives the same records (a loaded form takes no number).
    const QString again = dir.filePath(QStringLiteral("again.txt"));
    {
        auto dialog = answerFile(again);
        QTest::mouseClick(w.b_save, Qt::LeftButton);
    }
    // The first record is left out of the comparison on both sides.
    EXPECT_EQ(lines(again).mid(1), written.mid(1));

    QFile broken(dir.filePath(QStringLiteral("broken.txt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Six characters replace six, so the columns after the mileage keep their places and the
    // letter inside the number is the one thing wrong.
    broken.write(QString(written.at(0)).replace(QStringLiteral(" 45678"), QStringLiteral("45x678")).toLatin1() + "\r\n" +
                 written.at(1).toLatin1() + "\r\n");
    broken.close();
    const qsizetype shown = dialogs.messages().size();
    {
        auto dialog = answerFile(broken.fileName());
        QTest::mouseClick(w.b_load, Qt::LeftButton);
    }
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    // Records are counted from 1 in the message, and the damaged one is the first.
    EXPECT_TRUE(dialogs.messages().constLast().contains(QLatin1String("Line 1"))) << dialogs.messages().constLast().toStdString();
    EXPECT_EQ(text(w, "e_vin"), QStringLiteral("TMAD381UAEJ123456"));
    // The broken file holds two records and no labour, so a form that had been emptied or partly
    // filled would show 0 here.
    EXPECT_EQ(w.mem_labs()->RecordCount(), 1);
}

TEST_F(CzHyundaiExport, AnOrderWithoutClaimDataOrAValueThatDoesNotFitWritesNothing)
{
    Tcz_hyundai_gar_send_temp_frm empty;
    empty.FillFromWorkOrder(14812);
    EXPECT_TRUE(text(empty, "e_vin").isEmpty());
    // The dealer code belongs to the site and not to the claim, so it is filled even when the
    // order has no warranty data.
    EXPECT_EQ(text(empty, "e_cislo_dealera"), QStringLiteral("54321"));
    EXPECT_EQ(empty.mem_parts()->RecordCount(), 0);

    // 1234.56 in hundredths has six digits for a field of five.
    serverSql(QStringLiteral("update work_item set price = 1234.56, quantity = 1 where witem_id = 14832"));
    Tcz_hyundai_gar_send_temp_frm w;
    w.FillFromWorkOrder(14811);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const qsizetype shown = dialogs.messages().size();
    // No answer is prepared for a file dialog: the amount is refused before one opens.
    QTest::mouseClick(w.b_send, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_TRUE(dialogs.messages().constLast().contains(QLatin1String("123456")));
    // The refusal also comes before a number is obtained, so nothing is used up on the server.
    EXPECT_TRUE(w.e_file_extension->text().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cz_hyundai_guarantee_sent")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(gwe_export_flag, '-') || nvl(guar_request, '-') from workform "
                                         "where wkf_id = 14811")),
              QStringLiteral("--"));
}

} // namespace

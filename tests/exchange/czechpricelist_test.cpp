// The Czech price-list import over the reference server: a small workbook (a merged cover
// cell, a colour header with the colour-code label twice, an unknown header label, a row
// ending the data, an over-long cell) transferred into the staging tables and finalised;
// missing sheet definitions and a column name that is not the staging table's refused.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zdbctrls.h"
#include "controls/zdialogs.h"
#include "controls/znumedit.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/sync/czechpricelist.h"
#include "office/workbookfile.h"
#include "shell/moduleopeners.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace choosertest;
using qiro::office::WorkbookData;
using qiro::office::WorkbookSheet;

namespace {

// Takes row and column counted from 1, as in a spreadsheet, and converts them to the sheet's count
// from 0. Row 2, column 1 is thus the cell at 1, 0.
void put(WorkbookSheet *sheet, int row, int column, const QVariant &value)
{
    sheet->CellRef(row - 1, column - 1).value = value;
}

// Builds the workbook afresh for each test in a temporary folder. Each odd cell in it has a
// matching expectation further down, so a change here has to be followed in the checks on the
// staging tables.
class CzechPriceListTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        workbook = dir.filePath(QStringLiteral("arlista.xlsx"));
        WorkbookData book;
        WorkbookSheet *cover = book.AddSheet(QStringLiteral("Titul"));
        put(cover, 2, 1, QStringLiteral("Model"));
        // The model's value cell lies inside a merged area: its top-left cell holds the text.
        put(cover, 2, 2, QStringLiteral("  Octavia Combi  "));
        // The rectangle counts from 0 as column, row, width, height: it covers row 2 from column 2
        // to column 4.
        cover->merges << QRect(1, 1, 3, 1);
        put(cover, 3, 1, QStringLiteral("Modelový rok"));
        put(cover, 3, 2, QStringLiteral("2025"));
        put(cover, 4, 1, QStringLiteral("Základní marže"));
        // One margin is a number and the other a text with a decimal comma; the window must read
        // 12.5 and 3.25.
        put(cover, 4, 2, 12.5);
        put(cover, 5, 1, QStringLiteral("Variabilní marže"));
        put(cover, 5, 2, QStringLiteral("3,25"));
        put(cover, 6, 1, QStringLiteral("Ceny s DPH"));
        // The answer NE must switch off the price-with-VAT choice and be stored as n.
        put(cover, 6, 2, QStringLiteral("NE"));
        put(cover, 7, 1, QStringLiteral("Katalog WERS"));
        put(cover, 7, 2, QStringLiteral(" W-77 "));
        WorkbookSheet *models = book.AddSheet(QStringLiteral("Modely"));
        // The fifth label is unknown to the definitions, so the known label Pohon to its right
        // must not be taken either.
        const QStringList modelHeader{"Kód", "Název", "Cena", "Objem", "Neznámý", "Pohon"};
        for (int c = 0; c < modelHeader.size(); ++c)
            put(models, 1, c + 1, modelHeader.at(c));
        put(models, 2, 1, QStringLiteral("NX3-1"));
        put(models, 2, 2, QStringLiteral("Octavia Combi 1.5 TSI"));
        put(models, 2, 3, 629900.0);
        put(models, 2, 4, QStringLiteral("1498"));
        put(models, 2, 6, QStringLiteral("4x2"));
        put(models, 3, 1, QStringLiteral("NX3-2"));
        // One character more than the longest text accepted, which is 4068, so the name must
        // arrive as NULL while code and price of the row are kept.
        put(models, 3, 2, QString(4069, u'x'));
        put(models, 3, 3, 719900.0);
        // The empty code ends the data: the row after it is not taken.
        put(models, 5, 1, QStringLiteral("NX3-9"));
        WorkbookSheet *features = book.AddSheet(QStringLiteral("Vybava"));
        const QStringList featureHeader{"Kód výbavy", "Popis", "Cena výbavy", "NX3-1", "NX3-2"};
        // The labels are in row 2 here, and from column 4 on they are vehicle codes; the cells
        // below these form the matrix of the feature.
        for (int c = 0; c < featureHeader.size(); ++c)
            put(features, 2, c + 1, featureHeader.at(c));
        put(features, 3, 1, QStringLiteral("PJ1"));
        put(features, 3, 2, QStringLiteral("Tempomat"));
        put(features, 3, 3, QStringLiteral("S"));
        put(features, 3, 4, QStringLiteral("S"));
        put(features, 3, 5, QStringLiteral("O"));
        put(features, 4, 1, QStringLiteral("PJ2"));
        put(features, 4, 2, QStringLiteral("Tetőablak"));
        // Column 4 is left empty for this feature. Its matrix must then be @O, with the separator
        // keeping the place of the first vehicle.
        put(features, 4, 3, QStringLiteral("24900"));
        put(features, 4, 5, QStringLiteral("O"));
        WorkbookSheet *colours = book.AddSheet(QStringLiteral("Barvy"));
        // On the colour sheet the vehicle codes are one row above the labels, so headings and
        // matrix codes come from different rows.
        put(colours, 1, 5, QStringLiteral("NX3-1"));
        put(colours, 1, 6, QStringLiteral("NX3-2"));
        // The upholstery code label occurs twice. The first column goes to karpit_code and the
        // second to karpit_code1, here IA and IB.
        const QStringList colourHeader{"Kód barvy", "Kód čalounění", "Barva čalounění", "Kód čalounění"};
        for (int c = 0; c < colourHeader.size(); ++c)
            put(colours, 2, c + 1, colourHeader.at(c));
        put(colours, 3, 1, QStringLiteral("F9R"));
        put(colours, 3, 2, QStringLiteral("IA"));
        put(colours, 3, 3, QStringLiteral("Fekete"));
        put(colours, 3, 4, QStringLiteral("IB"));
        put(colours, 3, 5, QStringLiteral("x"));
        qiro::office::WriteWorkbookFile(book, workbook);
        RegisterExchangeModule();
    }

    // The window opened with the workbook chosen in the file dialog.
    void openWorkbook(TCZE_ncar_pl_frm *w)
    {
        QStringList chosen;
        // Has to be ready before the click on the open button, which runs the file dialog.
        OnModal<TZOpenDialog> choose([&](TZOpenDialog *d) {
            // The name typed into the dialog's file name field, as a user would.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(workbook);
            // Read while the dialog is still open, to prove that the typed name is what it would
            // return.
            chosen = d->selectedFiles();
            // Closed as the Open button does, without waiting for the folder's listing.
            static_cast<QDialog *>(d)->done(QDialog::Accepted);
        });
        QTest::mouseClick(w->btn_open_file, Qt::LeftButton);
        EXPECT_TRUE(choose.answered());
        EXPECT_EQ(chosen, QStringList{workbook});
    }

    // Gives 0 for an empty table, so a test can compare the values before and after a transfer as
    // numbers in either case.
    QString maxCover() { return serverValue(QStringLiteral("select nvl(max(cover_id), 0) from czepl_cover")); }

    // Owns the folder of the workbook and removes it when the fixture goes, so the path is usable
    // only during the test.
    QTemporaryDir dir;
    QString workbook;
};

} // namespace

// Checks the cell reader on a sheet held in memory, with rows and columns counted from 1, and the
// test for acceptable column names.
TEST(CzeplCells, MergedLongAndForeignTexts)
{
    WorkbookSheet sheet;
    put(&sheet, 1, 1, QStringLiteral("bal felső"));
    // Covers rows 1 and 2 of columns 1 and 2. Cell 2, 2 is empty itself and must give the text of
    // the top-left cell.
    sheet.merges << QRect(0, 0, 2, 2);
    put(&sheet, 3, 1, QString(4068, u'a'));
    put(&sheet, 3, 2, QString(4069, u'a'));
    put(&sheet, 4, 1, QStringLiteral("Škoda ŵ"));
    EXPECT_EQ(qiro::exchange::CzeplCellText(sheet, 2, 2), QStringLiteral("bal felső"));
    // The limit from both sides: 4068 characters pass whole, 4069 give an empty text and not a
    // shortened one.
    EXPECT_EQ(qiro::exchange::CzeplCellText(sheet, 3, 1).size(), 4068);
    EXPECT_EQ(qiro::exchange::CzeplCellText(sheet, 3, 2), QString());
    // Š is kept, while ŵ cannot be represented and turns into a question mark.
    EXPECT_EQ(qiro::exchange::CzeplCellText(sheet, 4, 1), QStringLiteral("Škoda ?"));
    // A cell far outside the filled area reads as empty.
    EXPECT_EQ(qiro::exchange::CzeplCellText(sheet, 9, 9), QString());
    // A name may start with a letter or an underscore and may contain digits later on.
    for (const char *name : {"price", "karpit_code1", "_x"})
        EXPECT_TRUE(qiro::exchange::CzeplIsColumnName(QLatin1String(name))) << name;
    // Blanks, punctuation, a leading digit and an empty name are refused.
    for (const char *name : {"price; drop table czepl_cover", "1price", "", "name--"})
        EXPECT_FALSE(qiro::exchange::CzeplIsColumnName(QLatin1String(name))) << name;
}

// The known codes place the given text into their message, leaving no placeholder behind. An
// unknown code such as 77 falls back to the general failure text with the code and the text
// appended.
TEST(CzeplCells, FinalisationMessagesByCode)
{
    EXPECT_EQ(CzeplFinaliseMessage(-100, QStringLiteral("PJ2")).contains(QStringLiteral("PJ2")), true);
    EXPECT_FALSE(CzeplFinaliseMessage(-100, QStringLiteral("PJ2")).contains(QStringLiteral("%s")));
    EXPECT_EQ(CzeplFinaliseMessage(-401, QStringLiteral("Octavia")).contains(QStringLiteral("Octavia")), true);
    EXPECT_EQ(CzeplFinaliseMessage(77, QStringLiteral("x")),
              GetLangText(2001924, QStringLiteral("A véglegesítés sikeretlen!")) + QStringLiteral(" ErrorCode:77 (x)"));
}

// Runs the whole way in one window: open the workbook, read the cover into the fields, transfer,
// finalise. The values of the window are collected inside the handler and checked after it has
// closed, followed by the staging tables.
TEST_F(CzechPriceListTest, TheVehicleEntryOpensItAndATransferFillsTheStagingTablesThenFinalises)
{
    // With this flag set, the vehicle price-list entry leads to this import window.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ncar_use_simplier_pricelist_import'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The entry works on the brand chosen in the main window.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    // Taken before the transfer, so the new cover can be recognised by its higher id.
    const QString before = maxCover();
    QString model, year, motor, messages;
    double base = -1, var = -1;
    bool withVat = true, transferOn = false, finaliseOn = true, finaliseAfter = true;
    OnModal<TCZE_ncar_pl_frm> shown([&](TCZE_ncar_pl_frm *w) {
        // There is nothing to transfer until a workbook has been opened.
        EXPECT_FALSE(w->btn_import_to_temp->isEnabled());
        openWorkbook(w);
        model = w->e_model->text();
        year = w->e_model_year->text();
        base = w->ce_margin_base->Value();
        var = w->ce_margin_var->Value();
        withVat = w->rb_with_vat->isChecked();
        transferOn = w->btn_import_to_temp->isEnabled();
        // Fills the fifth text of the motor template; the other texts stay as they are, and the
        // result is compared with the stored template later.
        QTest::keyClicks(w->e_texts[4], QStringLiteral("kW"));
        motor = w->MotorTemplate();
        dialogs.clear();
        // The unknown header label "Neznámý": go on with the columns left of it.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_import_to_temp, Qt::LeftButton);
        // A transfer must open the finalisation, and a successful finalisation must close it
        // again.
        finaliseOn = w->btm_import->isEnabled();
        // The finalisation asks a question of its own, so it needs a second yes.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btm_import, Qt::LeftButton);
        finaliseAfter = w->btm_import->isEnabled();
        messages = dialogs.messages().join(u'|');
        w->reject();
    });
    // Opened through the data module's entry, not through the opener by name as in the refusal
    // test.
    dm->OpenVehiclePriceListMaintenance();
    ASSERT_TRUE(shown.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(model, QStringLiteral("Octavia Combi"));
    EXPECT_EQ(year, QStringLiteral("2025"));
    EXPECT_DOUBLE_EQ(base, 12.5);
    EXPECT_DOUBLE_EQ(var, 3.25);
    EXPECT_FALSE(withVat);
    EXPECT_TRUE(transferOn);
    // The template alternates texts and entity names around @ signs. Names are at 1 and 3, an
    // untouched text at 2 is a single blank, and the text typed into field 4 is found at 8.
    const QStringList parts = motor.split(u'@');
    ASSERT_EQ(parts.size(), 15) << motor.toStdString();
    EXPECT_EQ(parts.at(1), QStringLiteral("EntityMotorCCM"));
    EXPECT_EQ(parts.at(2), QStringLiteral(" "));
    EXPECT_EQ(parts.at(3), QStringLiteral("EntityMotorType"));
    EXPECT_EQ(parts.at(8), QStringLiteral("kW"));
    EXPECT_TRUE(finaliseOn);
    EXPECT_FALSE(finaliseAfter);
    EXPECT_TRUE(messages.contains(QStringLiteral("Neznámý"))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(GetLangText(2001923, QStringLiteral("A véglegesítés sikeressen végetért."))))
        << messages.toStdString();

    const QString cover = maxCover();
    ASSERT_GT(cover.toInt(), before.toInt());
    // The two columns ending in sab hold the vehicle codes read from the sheet headings, joined
    // with @ in column order. The matrix texts of features and colours follow the same order.
    EXPECT_EQ(serverValue(QStringLiteral("select model || '|' || model_year || '|' || margin_base || '|' || margin_var "
                                         "|| '|' || with_vat || '|' || wers_catalog || '|' || feature_sab || '|' || "
                                         "color_sab || '|' || nvl(col_sablon_wers, '-') from czepl_cover where cover_id = ")
                          + cover),
              QStringLiteral("Octavia Combi|2025|12.5|3.25|n|W-77|NX3-1@NX3-2|NX3-1@NX3-2|-"));
    // The template is stored exactly as the window built it, separators and blanks included.
    EXPECT_EQ(serverValue(QStringLiteral("select motor_sab from czepl_cover where cover_id = ") + cover), motor);
    EXPECT_NE(serverValue(QStringLiteral("select nvl(finalised, '-') from czepl_cover where cover_id = ") + cover),
              QStringLiteral("-"));
    // Left of the unknown label only; the over-long name is NULL; the row after the gap is not taken.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(code || ':' || nvl(name, 'NULL') || ':' || nvl(motor_ccm, "
                                         "'NULL') || ':' || nvl(drive, '-'), ',') from (select * from czepl_entity "
                                         "where cover_id = ") + cover + QStringLiteral(" order by rowid)")),
              QStringLiteral("NX3-1:Octavia Combi 1.5 TSI:1498:-,NX3-2:NULL:NULL:-"));
    // Ordered by rowid to compare in the order of writing. The price S of the first feature is a
    // text and must be stored as it stands.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(code || ':' || price || ':' || matrix, ',') from (select * "
                                         "from czepl_feature where cover_id = ") + cover + QStringLiteral(" order by rowid)")),
              QStringLiteral("PJ1:S:S@O,PJ2:24900:@O"));
    // The only mark is under the first vehicle, so the matrix is x followed by the separator and
    // an empty place.
    EXPECT_EQ(serverValue(QStringLiteral("select code || ':' || karpit_code || ':' || karpit_color || ':' || karpit_code1 "
                                         "|| ':' || matrix from czepl_color where cover_id = ") + cover),
              QStringLiteral("F9R:IA:Fekete:IB:x@"));
}

// Each case spoils one thing and expects one message. The common outcome is a cover row without
// feature headings, no success message, and a transfer button that can be pressed again.
TEST_F(CzechPriceListTest, RefusalsStopTheTransferAfterTheCover)
{
    // In the first case the definitions stay as they are; there the transfer stops because the
    // unknown-label question is answered with no.
    struct Case
    {
        const char *change;  // made to the definitions before opening
        int answer;          // to the unknown-label question
        int textId;          // of the message expected
        const char *text;
    } cases[] = {
        {"select 1", mrNo, 2001915, "Hiba a definició beolvasasnál!"},
        {"delete from czepl_define where code = 'EntitySheet'", mrYes, 2001914,
         "Hiba a extra/széria lap bealítások beolvasásnál!"},
        {"delete from czepl_define where code = 'ColorSheet'", mrYes, 2001913, "Hiba a szín lap bealítások beolvasásnál!"},
        {"update czepl_define set sql_field = 'price, cover_id) values (1, 1); --' where code = 'EntityPrice'", mrYes,
         2001922, "Hiba a fejléc mezo beálításnál!"},
        {"update czepl_define set sql_field = 'no_such_column' where code = 'EntityPrice'", mrYes, 2001922,
         "Hiba a fejléc mezo beálításnál!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        // Rebuilt for each case, so the change made by the previous case has no effect on the
        // next.
        serverSql(QStringLiteral("delete from czepl_define"));
        serverSql(QStringLiteral(
            "insert into czepl_define (code, value, pos_x, pos_y, sql_field) values "
            "('CoverSheet', 'Titul', 1, 1, NULL), ('CoverModel', 'Model', 1, 2, NULL), "
            "('CoverModel_Year', 'Modelový rok', 1, 3, NULL), ('EntitySheet', 'Modely', 1, 1, NULL), "
            "('EntityCode', 'Kód', NULL, NULL, 'code'), ('EntityName', 'Název', NULL, NULL, 'name'), "
            "('EntityPrice', 'Cena', NULL, NULL, 'price'), ('EntityMotorCCM', 'Objem', NULL, NULL, 'motor_ccm'), "
            "('FeatureSheet', 'Vybava', 1, 2, NULL), ('FeatureMatrix', NULL, 4, 2, NULL), "
            "('FeatureCode', 'Kód výbavy', NULL, NULL, 'code'), ('ColorSheet', 'Barvy', 1, 2, NULL), "
            "('ColorCode', 'Kód barvy', NULL, NULL, 'code')"));
        // The statement select 1 stands for no change and is not sent.
        if (QLatin1String(c.change) != QLatin1String("select 1"))
            serverSql(QString::fromUtf8(c.change));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        const QString before = maxCover();
        QString messages;
        bool transferStillOn = false;
        OnModal<TCZE_ncar_pl_frm> shown([&](TCZE_ncar_pl_frm *w) {
            // Opens the file directly, as the file dialog is already covered by the transfer test.
            w->OpenWorkbook(workbook);
            dialogs.clear();
            // Set as the default and not just for the next question, so it holds however many
            // questions the transfer asks. It is set back to OK straight after the click.
            dialogs.setDefaultAnswer(c.answer);
            QTest::mouseClick(w->btn_import_to_temp, Qt::LeftButton);
            dialogs.setDefaultAnswer(mrOk);
            transferStillOn = w->btn_import_to_temp->isEnabled();
            messages = dialogs.messages().join(u'|');
            w->reject();
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowCzechPriceListImport"), {}, QStringLiteral("exchange")));
        ASSERT_TRUE(shown.answered());
        EXPECT_TRUE(messages.contains(GetLangText(c.textId, QString::fromUtf8(c.text)))) << messages.toStdString();
        EXPECT_FALSE(messages.contains(GetLangText(2001910, QStringLiteral("Az árlista az adatbázisba került."))));
        EXPECT_TRUE(transferStillOn);
        const QString cover = maxCover();
        // The cover stays, as the rows written before the refusal would.
        EXPECT_GT(cover.toInt(), before.toInt());
        // An empty feature_sab shows that the transfer ended before the feature headings were
        // stored.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(feature_sab, '-') from czepl_cover where cover_id = ") + cover),
                  QStringLiteral("-"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from czepl_cover where cover_id = 1")), QStringLiteral("0"));
    }
}

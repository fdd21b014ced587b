// Warranty package sending against the reference server offscreen: in a Mercedes-Benz
// installation the selected vouchers become a package on the server and its claim file
// (records of both repair orders, their jobs and items) in the export folder, which is
// remembered; a sent package's file is written again; nothing happens without a
// selection, with a missing folder or an unsplittable repair-order number; another make
// builds the package and writes no file, and earlier marks never ride along. Counts
// only the vouchers it seeds (ids 148xx). The voucher key stays out of the field chooser.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/warranty/guarsend.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "serviceadmin/common/serviceadminmodule.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using choosertest::OnModal;

namespace {

// Brand id that SetUp inserts as MERCEDES-BENZ. The tests hand it to seedVouchers and useMake; the
// Ford test hands over 1 instead, and brand 2 marks the foreign order in either case.
constexpr int kMercedes = 14801;

// Shared seed for the tests of the sending window. A test that needs vouchers calls seedVouchers
// and then useMake with the same brand before it constructs the window, since the first checks
// after showing it already depend on the current make. The expected file contents are computed
// from the seeded numbers, so changing an amount here means recalculating the header totals as
// well.
class GuarSend : public choosertest::ChooserSessionTest
{
protected:
    // The base SetUp and the login come first, because the site id and the saved profile value are
    // read through dm afterwards.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"), true);
        // Every seeded row that carries a site uses this id; the vouchers must belong to the site
        // the session works in.
        m_site = dm->CurrentSiteId();
        // The dealer code D1234 on the site's brand row is what every claim record starts with,
        // padded to ten characters.
        serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (%1, 'MERCEDES-BENZ')").arg(kMercedes));
        serverSql(QStringLiteral("insert into site_brand (site_id, brand_id, dealercode) values (%1, %2, 'D1234')")
                      .arg(m_site)
                      .arg(kMercedes));
        // The default article group may be seeded already (the price-list imports keep one).
        serverSql(QStringLiteral("insert or ignore into system_params (param_id, ref_id, code, params_type, num_value) "
                                 "values (14801, 100, 'def_artgroup', 'N', 7), (14802, 100, 'def_currency', 'N', 1)"));
        // The insert above skips a def_artgroup row that exists already and leaves its old value,
        // so the update sets 7 in either case. Without it the two articles below could both fall
        // outside the default group.
        serverSql(QStringLiteral("update system_params set num_value = 7 where code = 'def_artgroup'"));
        // One article in the default group 7 and one in group 8, to reach both ways of writing a
        // part. Their list prices, 4000 and 900, differ from the item prices, 3000 and 1000, so
        // the file shows which price was taken.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, list_price) values "
                                 "(14851, 'T14A-7', 'Kerékcsapágy', 7, 4000), (14852, 'T14B-8', 'Féltengely', 8, 900)"));
        // The export stores its folder in this profile entry. An entry that was not set reads as
        // an empty string, and that is what TearDown writes back.
        m_previousProfile = dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("gwe_exp_dir"), QString());
    }
    void TearDown() override
    {
        // The restore goes through dm, so it runs before the base class takes its turn, and it is
        // skipped when there is no dm.
        if (dm)
            dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("gwe_exp_dir"), m_previousProfile);
        ChooserSessionTest::TearDown();
    }

    // Two closed repair orders of the make with a warranty voucher each (and a third one
    // of another make), their jobs and items.
    void seedVouchers(int brand)
    {
        // Both cars get the seeded brand, also the one that the foreign order 14813 uses. That
        // order can therefore only drop out of the list by its own brand_id, not by its car's.
        serverSql(QStringLiteral("insert into car (car_id, vin_number, cartype_desc, brand_id) values (14861, "
                                 "'WDD2050041F000001', 'C 220 d', %1), (14862, 'WDD2050041F000002', 'E 300', %1)")
                      .arg(brand));
        // Orders 14811 and 14812 are the ones to be listed; 14813 has another brand and 14814 has
        // status 10 instead of 12. The arguments fill the placeholders by number and not by
        // position, and %1 recurs, so order 14811 also gets serial 14811 and request MB14811.
        for (const auto &[wkf, car, orderBrand, status] :
             {std::tuple{14811, 14861, brand, 12}, std::tuple{14812, 14862, brand, 12}, std::tuple{14813, 14861, 2, 12},
              std::tuple{14814, 14862, brand, 10}})
            serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                                     "wkstat_id, km_no, site_id, brand_id, guar_request) values (%1, %2, 'MUN', 2026, "
                                     "%1, '2026-05-02 08:00:00', %5, 45678, %3, %4, 'MB%1')")
                          .arg(wkf)
                          .arg(car)
                          .arg(m_site)
                          .arg(orderBrand)
                          .arg(status));
        // One voucher for each order, the two unwanted ones included, with send_guar and status
        // left null. The claim number differs from the order's own guar_request (MB0000001 against
        // MB14811), which lets the file check prove that the voucher's number is written.
        for (const auto &[voucher, wkf, claim, vin] :
             {std::tuple{14821, 14811, "MB0000001", "WDD2050041F000001"},
              std::tuple{14822, 14812, "MB0000002", "WDD2050041F000002"},
              std::tuple{14823, 14813, "MB0000003", "WDD2050041F000001"},
              std::tuple{14824, 14814, "MB0000004", "WDD2050041F000002"}})
            serverSql(QStringLiteral("insert into guar_temp (voucher_id, site_id, guar_request, vin_number, wkf_number, "
                                     "wkf_id, voucher_date, servicebook, first_install_date, car_arrived, cus_name, "
                                     "car_km) values (%1, %2, '%3', '%4', 'MUN/2026/%5', %5, '2026-05-20 00:00:00', "
                                     "'y', '2024-03-01 00:00:00', '2026-05-15 00:00:00', 'Kovács Péter', 45678)")
                          .arg(voucher)
                          .arg(m_site)
                          .arg(QLatin1String(claim), QLatin1String(vin))
                          .arg(wkf));
        // The two jobs cover the two claim-type forms: nine characters with a leading "*", and
        // eight starting with "1". Only the second has tyre codes, a part date and a mileage, so
        // the tyre record 22 is expected for the second voucher alone.
        serverSql(QStringLiteral(
            "insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, claim_type_code, complaintcode, "
            "replacedtiredotcode, replacementtiredotcode, sparepartdate, sparepartkm) values (14831, 14821, 1, "
            "'*5412A01X', 'B', NULL, NULL, NULL, NULL), (14832, 14822, 1, '15412B02', NULL, 'DOT1', 'DOT2', "
            "'2026-05-01 00:00:00', 40000)"));
        // Item type 2 is labour, 1 a part and 3 another cost. The netto values add up to 22500,
        // 9000 and 5000. Price times quantity would give other sums (13333 * 1.5 is 19999.5, and
        // 3000 * 2 is 6000), so the header totals show that netto is summed.
        serverSql(QStringLiteral(
            "insert into guar_temp_item (item_id, voucher_id, guar_temp_job_id, item_no, witemtype, item_code, "
            "description, quantyty, art_id, price, netto, main_item, order_type, external_invumber, "
            "customer_multiplayer) values "
            "(14841, 14821, 14831, 1, 2, '01-0101', 'Csapágy csere', 1.5, NULL, 13333, 20000, 'y', NULL, NULL, NULL), "
            "(14842, 14821, 14831, 2, 1, 'T14A-7', 'Kerékcsapágy', 2, 14851, 3000, 8000, NULL, '1', NULL, NULL), "
            "(14843, 14821, 14831, 3, 1, 'T14B-8', 'Féltengely', 1, 14852, 1000, 1000, NULL, NULL, NULL, NULL), "
            "(14844, 14821, 14831, 4, 3, NULL, 'Vontatás', 1, NULL, 5000, 5000, NULL, NULL, 'SZ-77', NULL), "
            "(14845, 14822, 14832, 1, 2, '02-02', 'Gumi csere', 0.5, NULL, 5000, 2500, NULL, NULL, NULL, 0.2)"));
    }

    // The make is held by the data module and displayed by the main form; both are set so that
    // they agree.
    void useMake(int brand, const QString &name)
    {
        dm->SetCurrentBrand(brand, name);
        form->ShowBrandName(name);
    }

    // Reads the ids from the dataset, because the grid hides that column. A set makes the
    // comparison independent of the list's order. A closed query gives an empty set too, so a test
    // that must tell closed from empty asks Active itself.
    static QSet<int> listedVouchers(Tguar_send_frm &w)
    {
        QSet<int> ids;
        TZRpcClientDBQuery *q = w.q_grid();
        // Active is tested before RecordCount, so a closed query is not counted. The integer
        // division keeps ids 14800 to 14899, which leaves out vouchers the server's base data may
        // hold.
        for (int i = 0; q->Active() && i < q->RecordCount(); ++i)
            if (const int id = q->ValueAt(i, q->FindField(QStringLiteral("VOUCHER_ID"))).toInt(); id / 100 == 148)
                ids << id;
        return ids;
    }

    // A click on the row (selecting only it); with Ctrl it toggles the row's selection.
    static void selectRowOf(Tguar_send_frm &w, int voucher, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        TZRpcClientDBQuery *q = w.q_grid();
        // The grid's row number need not be the dataset's record number, so RowPosition translates
        // it before the value is read.
        for (int i = 0; i < w.tv->RowCount(); ++i)
            if (q->ValueAt(w.tv->RowPosition(i), q->FindField(QStringLiteral("VOUCHER_ID"))).toInt() == voucher) {
                // visualRect gives viewport coordinates, which is why the click goes to the
                // viewport and not to the grid itself.
                const QPoint at = w.tv->visualRect(w.tv->model()->index(i, 0)).center();
                QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, modifiers, at);
                return;
            }
        // Records a failure without stopping the test; the selection simply stays as it was.
        ADD_FAILURE() << "not listed: " << voucher;
    }

    // Splits a claim file into its records. Latin-1 maps each byte to one character, so the
    // offsets in the tests are byte positions in the file. A file that cannot be opened gives an
    // empty list, which the size check in the caller turns into a failure.
    static QStringList records(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // The last record ends with a line break too, so the split leaves one empty string behind
        // it.
        out.removeLast();
        return out;
    }

    int m_site = 0;
    QString m_previousProfile;
};

TEST_F(GuarSend, AMercedesExportBuildsThePackageAndWritesItsClaimFile)
{
    seedVouchers(kMercedes);
    useMake(kMercedes, QStringLiteral("MERCEDES-BENZ"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tguar_send_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.MercedesMode());
    EXPECT_TRUE(w.deExportFileDir->isVisible());
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // Not sent yet ("Nem"), of this make, not of a cancelled order.
    EXPECT_EQ(listedVouchers(w), (QSet<int>{14821, 14822}));
    w.deExportFileDir->setText(dir.path());
    // Selects by the check box instead of by row clicks; both listed vouchers have to end up in
    // the package.
    QTest::mouseClick(w.chk_allitem, Qt::LeftButton);
    QTest::mouseClick(w.btn_export_to_gwe, Qt::LeftButton);
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from send_guar_head")), QStringLiteral("1"))
        << dialogs.messages().join(u'|').toStdString();
    // The inner select orders the ids, so the joined text does not depend on the order in which
    // the items were stored.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(internal_voucher_head_id) from (select "
                                         "internal_voucher_head_id from send_guar_items order by 1)")),
              QStringLiteral("14821,14822"));
    // A null send_guar would make the whole concatenation null and group_concat would skip the
    // row, hence the nvl. "f-" means the status is set and the temporary mark is gone again.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(status || nvl(send_guar, '-')) from guar_temp where "
                                         "voucher_id in (14821, 14822)")),
              QStringLiteral("f-,f-"));
    // A null QString compares equal to an empty one, so this demands a date that is not empty.
    EXPECT_NE(serverValue(QStringLiteral("select send_date from send_guar_head")), QString());
    // The serial names the file and also stands in its header record, so the path can only be
    // built after the package exists.
    const QString serial = serverValue(QStringLiteral("select mercedes_serial from send_guar_head"));
    const QString file = QDir(dir.path()).filePath(serial + QStringLiteral(".i01"));
    const QStringList r = records(file);
    QStringList types;
    // Each record starts with ten characters of dealer code, nine of claim number and three
    // digits, so its type is at offset 22. Three more digits and two blanks follow, and the type's
    // own fields begin at 29, the base of the offsets below.
    for (const QString &line : r)
        types << line.mid(22, 2);
    // One header 01, then the records voucher by voucher. The first voucher has a labour record
    // 50, two part records 60 and a 70 for the towing; the second has the tyre record 22 and one
    // labour record.
    EXPECT_EQ(types, (QStringList{"01", "10", "15", "20", "28", "50", "60", "60", "70", "10", "15", "20", "22", "28",
                                  "50"}));
    // Stops here on a wrong count, because the checks below index into the list.
    ASSERT_EQ(r.size(), 15);
    const QString blanks40(40, u' ');
    // The amounts are in hundredths, twelve digits each: total 36500, labour 20000 + 2500 = 22500,
    // parts 8000 + 1000 = 9000, other 5000. The total is the sum of the three that follow it.
    EXPECT_EQ(r.at(0), QStringLiteral("D1234     ") + QString(9, u' ') + "00001000  " + blanks40 + "HUF" + serial +
                           "00002" + "00002" + "000003650000" + "000002250000" + "000000900000" + "000000500000" +
                           "000000000000" + QString(10, u' '));
    // Dates are written day, month, year: the first installation 2024-03-01 becomes 01032024 and
    // the arrival 2026-05-15 becomes 15052026. The mileage between them is filled to nine digits.
    EXPECT_TRUE(r.at(1).startsWith(QStringLiteral("D1234     MB0000001000" "10" "000  WDD2050041F000001 01032024000045678 "
                                                  "15052026WDD2050041F00000111")));
    EXPECT_EQ(r.at(2).mid(29).trimmed(), QStringLiteral("MUN/2026/14811"));
    // Damage code after a leading "*", no manual review: the part flag "0".
    EXPECT_EQ(r.at(3).mid(29, 20), QStringLiteral("00105412A01000000000"));
    // The B is the complaint code of the seeded job.
    EXPECT_EQ(r.at(3).mid(49, 2), QStringLiteral("0B"));
    // The labour code 01-0101 loses its hyphen and is padded to twelve characters; the quantity
    // 1.5 is written in tenths, as 15.
    EXPECT_EQ(r.at(5).mid(29, 19), QStringLiteral("010101      00151" "01"));
    // A part of the default group: its number and list price; another: "ZZ", its name and 1.5 times the price.
    EXPECT_EQ(r.at(6).mid(29, 4 + 24 + 1 + 12), QStringLiteral("0020T14A-7                  0000000400000"));
    // The order type '1' of this item, 24 characters behind the price.
    EXPECT_EQ(r.at(6).mid(29 + 41 + 24, 1), QStringLiteral("1"));
    // Quantity 1 is "0010" in tenths. The price is 1000 * 1.5 = 1500, in hundredths 000000150000;
    // the article's list price of 900 plays no part.
    EXPECT_EQ(r.at(7).mid(29, 4 + 24 + 1 + 12), QStringLiteral("0010ZZT14B-8                0000000150000"));
    // The name in the default language, as the server names the article.
    EXPECT_EQ(QString::fromLatin1(r.at(7).mid(29 + 41 + 24 + 1 + 11, 40).trimmed().toLatin1()),
              QString::fromLatin1(serverValue(QStringLiteral("select artname(def_language(), 14852) from dual")).toLatin1()));
    // The escape is the single character U+00E9, which Latin-1 stores as one byte, so accented
    // names do not shift the fields after them.
    EXPECT_TRUE(r.at(7).contains(QStringLiteral("F\xe9ltengely")));
    EXPECT_EQ(r.at(8).mid(29, 15), QStringLiteral("001000000500000"));
    // The description and the external invoice number lie in this range with padding between them;
    // simplified() reduces the padding to one blank.
    EXPECT_EQ(r.at(8).mid(29 + 35, 80).simplified(), QStringLiteral("Vontat\xe1s SZ-77"));
    // A claim type of eight characters starting with "1": the flag and the damage code from it.
    EXPECT_EQ(r.at(11).mid(29, 11), QStringLiteral("00115412B02"));
    EXPECT_EQ(r.at(11).mid(29 + 42, 12), QStringLiteral("002000000000"));
    // Compares the rest of the record in full, so nothing may follow the mileage. The first tyre
    // code fills fifteen characters and the second twenty-four.
    EXPECT_EQ(r.at(12).mid(29), QStringLiteral("DOT1") + QString(11, u' ') + "DOT2" + QString(20, u' ') + "01052026" +
                                    "000040000");
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("gwe_exp_dir"), QString()), dir.path());
    // The list was searched again: nothing is left unsent.
    EXPECT_TRUE(listedVouchers(w).isEmpty());

    // Sent packages: the package number shows and the file is written again.
    w.grgp_exported->SetItemIndex(0);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(listedVouchers(w), (QSet<int>{14821, 14822}));
    EXPECT_FALSE(w.q_grid()->FieldByName(QStringLiteral("SEND_SER"))->AsString().isEmpty());
    // A click on a disabled button does nothing, so the test stops here and not at a missing file
    // later.
    ASSERT_TRUE(w.b_resend->isEnabled());
    // The lambda closes the file before it is removed, since an open file cannot be deleted on
    // every platform.
    const QByteArray first = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::remove(file));
    // With the file removed, only the resend can bring it back. It must match byte for byte, and
    // the package count below must stay at one.
    QTest::mouseClick(w.b_resend, Qt::LeftButton);
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from send_guar_head")), QStringLiteral("1"));
}

TEST_F(GuarSend, NothingIsBuiltWithoutSelectionOrFolderOrWithABadNumber)
{
    seedVouchers(kMercedes);
    useMake(kMercedes, QStringLiteral("MERCEDES-BENZ"));
    Tguar_send_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(listedVouchers(w).size(), 2);
    // The focused row is selected; a Ctrl click takes it out of the selection.
    selectRowOf(w, 14821);
    selectRowOf(w, 14821, Qt::ControlModifier);
    ASSERT_TRUE(w.tv->SelectedRows().isEmpty());
    // The message list keeps growing through the test, so each step is checked against this count.
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(w.btn_export_to_gwe, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), before + 1);
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Nincs kiválasztva tétel!"));

    const QString missing = QDir::temp().filePath(QStringLiteral("nincs-ilyen-14801"));
    w.deExportFileDir->setText(missing);
    // A selection is needed again, or the export would stop at the previous message and never
    // reach the folder check.
    selectRowOf(w, 14821);
    QTest::mouseClick(w.btn_export_to_gwe, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), before + 2);
    EXPECT_TRUE(dialogs.messages().constLast().contains(missing));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from send_guar_head")), QStringLiteral("0"));
    // Counts the whole table and not just the seeded ids: a refused export may leave no mark on
    // any voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp where send_guar is not null")),
              QStringLiteral("0"));

    // A repair-order number that cannot be split: no search, the list stays closed.
    w.eRoNumber->setText(QStringLiteral("???"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // The earlier search left the query open with two rows, so this shows that the refused search
    // closed it.
    EXPECT_FALSE(w.q_grid()->Active());
    // A number that splits narrows to its order.
    w.eRoNumber->setText(QStringLiteral("MUN/2026/14812"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(listedVouchers(w), (QSet<int>{14822})) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(GuarSend, TheVoucherKeyStaysHiddenAndOutOfTheFieldChooser)
{
    seedVouchers(kMercedes);
    useMake(kMercedes, QStringLiteral("MERCEDES-BENZ"));
    Tguar_send_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(listedVouchers(w).size(), 2);
    // The voucher id is the key Export reads: never shown and never offered for showing.
    EXPECT_FALSE(w.tv->ColumnByFieldName(QStringLiteral("VOUCHER_ID"))->Visible());
    // The menu is declared after the window and so is destroyed first, which keeps the two from
    // both deleting it.
    std::unique_ptr<QMenu> menu(w.tv->CreateHeaderMenu(0, &w));
    QStringList offered;
    // Collects the entries of the field chooser submenu only. If that submenu were missing, the
    // list would stay empty and the count below would fail.
    for (const QAction *a : menu->actions())
        if (a->menu() && a->text() == QStringLiteral("Mezőválasztó"))
            for (const QAction *field : a->menu()->actions())
                offered << field->text();
    // The nine other columns, the two sent-state columns among them.
    EXPECT_EQ(offered.size(), 9) << offered.join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Biz.szám"))) << offered.join(u'|').toStdString();
    EXPECT_FALSE(w.tv->ColumnByFieldName(QStringLiteral("VOUCHER_ID"))->VisibleForCustomization());
}

TEST_F(GuarSend, AnotherMakeBuildsThePackageWithoutAFileAndWithoutEarlierMarks)
{
    // Brand 1 takes the place of the Mercedes brand in the same seed, so the same two vouchers
    // qualify.
    seedVouchers(1);
    useMake(1, QStringLiteral("FORD"));
    // A mark left over from an earlier attempt.
    serverSql(QStringLiteral("update guar_temp set send_guar = 'y' where voucher_id = 14822"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tguar_send_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.MercedesMode());
    EXPECT_FALSE(w.deExportFileDir->isVisible());
    EXPECT_FALSE(w.b_resend->isVisible());
    // A valid folder is set although its field is hidden, so the missing file at the end is due to
    // the make and not to an empty path.
    w.deExportFileDir->setText(dir.path());
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // The leftover mark does not count as sent: 14822 is still listed.
    ASSERT_EQ(listedVouchers(w), (QSet<int>{14821, 14822}));
    selectRowOf(w, 14821);
    QTest::mouseClick(w.btn_export_to_gwe, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(internal_voucher_head_id) from send_guar_items")),
              QStringLiteral("14821"))
        << dialogs.messages().join(u'|').toStdString();
    // The marked but unselected voucher keeps a null status, which nvl turns into a visible "-".
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(status, '-') from guar_temp where voucher_id = 14822")),
              QStringLiteral("-"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(listedVouchers(w), (QSet<int>{14822}));
}

TEST_F(GuarSend, TheMenuRowsOpenTheWindowUnderTheLockWithTheirCaption)
{
    // The opener has to be registered before Run can find the Open_guar_send command.
    RegisterServiceAdminModule();
    for (const auto &[textId, expected] :
         {std::pair{1013052, "Mercedes garancia feladás"}, std::pair{1013053, "Smart garancia feladás"}}) {
        QString caption, lockedBy;
        // Run does not return while the modal window is open, so the handler is set up beforehand.
        // It reads the lock while the window still holds it, and rejects the window so that Run
        // can come back.
        OnModal<Tguar_send_frm> window([&](Tguar_send_frm *w) {
            caption = w->windowTitle();
            lockedBy = serverValue(QStringLiteral("select info from lock_table where table_name = 'GWE' and record_id = '1'"));
            w->reject();
        });
        // The menu rows' command as the menu data writes it.
        TModuleOpeners::Run(form.get(), TMenuCommand::Parse(QStringLiteral("Open_guar_send(%1)").arg(textId),
                                                            QStringLiteral("service")));
        // If the handler never ran, caption and lock owner would be empty and the checks after
        // this would say nothing useful.
        ASSERT_TRUE(window.answered()) << textId;
        EXPECT_TRUE(caption.startsWith(QString::fromUtf8(expected))) << caption.toStdString();
        EXPECT_EQ(lockedBy, QStringLiteral("Garancia feladás"));
        // Unlocked when the window is gone.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'GWE'")),
                  QStringLiteral("0"));
    }
}

} // namespace

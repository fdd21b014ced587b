// The movement voucher viewer against the reference server: a posted voucher and a
// temporary voucher head that carry the same id are each shown with their own head,
// partner and items only, whichever the viewer is told it shows; a printed voucher counts
// its print, and its next print is one rendering without the copy texts.

#include "chooserfixture.h"
#include "programprints.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using choosertest::OnModal;

namespace {

class ViewMoveVoucherTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, art_unit_id, artgroup_id, "
            "certified_purchprice) values (97951, 'V951-KULD', 'Elküldött tárcsa', 1, 2, 1200), "
            "(97952, 'V952-FELK', 'Félkész szűrő', 1, 2, 800)"));
        // Sent to the second site: posted, with one move and one text line.
        serverSql(QStringLiteral(
                      "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                      "prefix_id, movetype, voucher_date, site_id, other_site_id, memo) values (%1, 'TKB', "
                      "2026, 951, 90901, 26, '2026-12-18 00:00:00', 1, 2, 'Elküldve kedden')")
                      .arg(kId));
        serverSql(QStringLiteral(
                      "insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                      "certified_quantity, certified_purchprice, movetype_id, move_date, from_site, "
                      "to_site, from_storetype_id, from_id, to_storetype_id, to_id) values (97951, %1, 1, "
                      "97951, 2, 0, 1200, 26, '2026-12-18 00:00:00', 1, 2, 1, 1, 2, 5)")
                      .arg(kId));
        serverSql(QStringLiteral("insert into storemove_memo (voucher_id, item_no, memo) values (%1, 2, "
                                 "'Csomagolva')")
                      .arg(kId));
        // Still being put together, under the same number space's same id.
        serverSql(
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, site_id, "
                           "other_site, perform_date, memo) values (%1, 1, 'TKB', 2026, 1, 2, "
                           "'2026-12-21 00:00:00', 'Még csomagoljuk')")
                .arg(kId));
        serverSql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "quantity, price, from_type, from_id, to_type, to_id) values (979521, %1, 1, 1, "
                           "97952, 3, 800, 1, 1, 2, 5)")
                .arg(kId));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    struct Shown
    {
        QString memo, number;
        QStringList rows; // the part number, or a text line's text, per grid row
    };
    static Shown shown(TMoveVoucherKind kind)
    {
        Shown s;
        OnModal<Tview_voucher_frm> viewer([&](Tview_voucher_frm *w) {
            s.memo = w->m_memo->toPlainText();
            s.number = w->e_number->text();
            const int part = w->tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Index();
            const int text = w->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index();
            for (int row = 0; row < w->tv->RowCount(); ++row) {
                const QString number = w->tv->CellText(row, part).trimmed();
                s.rows << (number.isEmpty() ? w->tv->CellText(row, text).trimmed() : number);
            }
            w->reject();
        });
        ViewMoveVoucher(kId, nullptr, kind);
        EXPECT_TRUE(viewer.answered());
        return s;
    }

    static constexpr int kId = 97950;
};

} // namespace

TEST_F(ViewMoveVoucherTest, APostedAndATemporaryVoucherOfOneIdShowOnlyTheirOwn)
{
    const struct
    {
        TMoveVoucherKind kind;
        const char *memo, *number;
        QStringList rows;
    } cases[] = {
        {TMoveVoucherKind::Posted,
         "Elküldve kedden",
         "TKB-2026/000951",
         {QStringLiteral("V951-KULD"), QStringLiteral("Csomagolva")}},
        {TMoveVoucherKind::Temporary, "Még csomagoljuk", "TKB", {QStringLiteral("V952-FELK")}},
    };
    for (const auto &c : cases) {
        const Shown s = shown(c.kind);
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(s.memo, QString::fromUtf8(c.memo)) << kind;
        EXPECT_EQ(s.number, QString::fromUtf8(c.number)) << kind;
        EXPECT_EQ(s.rows, c.rows) << kind << ": " << s.rows.join(u'|').toStdString();
    }
}

// The main window's part-information key asks about the current row's part.
TEST_F(ViewMoveVoucherTest, PartInformationKeyAsksAboutTheCurrentRowsPart)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    RegisterPartsModule();
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    main->EnsureMenu();
    QAction *partInfo = main->MenuItem(QStringLiteral("mi_partsearch"));
    ASSERT_TRUE(partInfo);
    partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList asked;
    TSlotOverride infoSlot(TNeighbourServices::PartInfoSearchHook(), [&asked](const TPartInfoSearchRequest &r) {
        asked << r.partNumber;
        return true;
    });
    OnModal<Tview_voucher_frm> viewer([&](Tview_voucher_frm *w) {
        w->tv->SetFocusedRowIndex(0);
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_F9, Qt::ControlModifier);
        w->reject();
    });
    ViewMoveVoucher(kId, nullptr, TMoveVoucherKind::Posted);
    ASSERT_TRUE(viewer.answered());
    EXPECT_EQ(asked, QStringList{QStringLiteral("V951-KULD")});
}

namespace {

// The viewer printing as the program prints.
class ViewMoveVoucherPrintTest : public partstest::ProgramPrintsTest<ViewMoveVoucherTest>
{
protected:
    void loggedIn() override
    {
        // The inter-site issue prints on the stock issue layout, with the copy texts of its
        // group ("Eredeti példány", "Másolat").
        serverSql(QStringLiteral("update prefix set voucher_format_id = 6302 where prefix_value = 'TKB'"));
    }
};

} // namespace

// "Bizonylat nyomtatása" with the print dialog cancelled counts nothing; each print raises the
// voucher's count by one, and the print after the first is one rendering without copy texts.
TEST_F(ViewMoveVoucherPrintTest, EachPrintCountsOnTheVoucherAndAReprintHasNoCopyTexts)
{
    const auto count = [this] {
        return serverValue(
            QStringLiteral("select nvl(print_count, 0) from voucher where voucher_id = %1").arg(kId));
    };
    QStringList seen;
    OnModal<Tview_voucher_frm> viewer([&](Tview_voucher_frm *w) {
        EXPECT_TRUE(w->b_print_voucher->isEnabled());
        seen = pressPrint(w->b_print_voucher, {false, true, true, false}, count);
        w->reject();
    });
    ViewMoveVoucher(kId, nullptr, TMoveVoucherKind::Posted);
    ASSERT_TRUE(viewer.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("2")}));
    const QStringList jobs = printedTexts(2);
    ASSERT_EQ(jobs.size(), 2);
    // The first print renders the voucher once per copy text, the reprint once, without them.
    const bool copyTexts[] = {true, false};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(jobs.at(i).contains(QStringLiteral("TKB-2026/000951"))) << jobs.at(i).toStdString();
        EXPECT_EQ(jobs.at(i).contains(QStringLiteral("Eredeti példány")), copyTexts[i])
            << i << "\n"
            << jobs.at(i).toStdString();
        EXPECT_EQ(jobs.at(i).contains(QStringLiteral("Másolat")), copyTexts[i]) << i;
    }
    const qsizetype once = jobs.at(1).count(QStringLiteral("V951-KULD"));
    EXPECT_GT(once, 0);
    EXPECT_EQ(jobs.at(0).count(QStringLiteral("V951-KULD")), 2 * once);
}

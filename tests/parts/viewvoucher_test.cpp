// The movement voucher viewer against the reference server: a posted voucher and a
// temporary voucher head that carry the same id are each shown with their own head,
// partner and items only, whichever the viewer is told it shows.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "rpc/rpcdataset.h"

#include <QLineEdit>
#include <QPlainTextEdit>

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

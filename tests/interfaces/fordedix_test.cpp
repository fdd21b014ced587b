// The eDIX export over the reference server: the three stock types over the parts the
// test seeded (free stock, last supply, the HOSPICE code), the refusals before a search,
// and the comma-separated file written and opened through the desktop.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdialogs.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/edix/fordedix.h"
#include "shell/moduleopeners.h"

#include <QLineEdit>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// The result has seven places in the order given, and a shorter list is filled up with zeros: {1,
// 2} becomes 1, 2, 0, 0, 0, 0, 0.
TEST(EdixRules, SevenMoveTypeIds)
{
    EXPECT_EQ(qiro::ford::EdixMoveTypeIds({}), (QList<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(qiro::ford::EdixMoveTypeIds({4, 5, 7, 11, 16, 26, 19}), (QList<int>{4, 5, 7, 11, 16, 26, 19}));
    EXPECT_EQ(qiro::ford::EdixMoveTypeIds({1, 2}), (QList<int>{1, 2, 0, 0, 0, 0, 0}));
}

// The five seeded parts differ in stock, age of the last supply and status code, so that each
// stock type picks a different pair of them.
class EdixTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // All dates are counted from the program's clock, so the parts keep their age whenever the
        // test runs.
        const QDate today = qiro::ClockToday();
        // The time in the format is plain text, so every offset gives eight o'clock on that day.
        const auto day = [today](int offset) {
            return today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd 08:00:00"));
        };
        serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, artgroup_type_code) values "
                                 "(40650, 'EDX', 'Ford eDIX teszt', 1)"));
        // EDX-A is stored with a trailing space, while the grid and the file are expected to give
        // it without one.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id) values "
                                 "(40651, 'EDX-A ', 'Régi szűrő', 40650), (40652, 'EDX-B', 'Friss izzó', 40650), "
                                 "(40653, 'EDX-C', 'Jelölt tömítés', 40650), (40654, 'EDX-D', 'Elfogyott kábel', 40650), "
                                 "(40655, 'EDX-E', 'Selejt lámpa', 40650)"));
        // EDX-D has zero stock and appears in none of the expected lists.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, quantyty) values "
                                 "(40651, 40651, 1, 5), (40652, 40652, 1, 3), (40653, 40653, 1, 2), (40654, 40654, 1, 0), "
                                 "(40655, 40655, 1, 4)"));
        // EDX-A and EDX-D were supplied 400 days ago, the other three 10 days ago. The slow-moving
        // search later puts its limit at 100 days, between the two groups.
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, move_date, "
                                 "to_site) values (40651, 1, 40651, 5, 2, '%1', 1), (40652, 1, 40652, 3, 2, '%2', 1), "
                                 "(40653, 1, 40653, 2, 2, '%2', 1), (40654, 1, 40654, 1, 2, '%1', 1), "
                                 "(40655, 1, 40655, 4, 2, '%2', 1)")
                      .arg(day(-400), day(-10)));
        // The codes set EDX-C and EDX-E apart: neither shows up as current stock, and each turns
        // up under just one of the other two types.
        serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (40653, 40641), (40655, 40642)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // The grid may hold other stock of the server too, so only the EDX- rows are kept. They are
    // sorted, which makes the comparison independent of the grid's order.
    QStringList shown(Tford_edix_frm *w)
    {
        QStringList rows;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            if (w->tv->CellText(r, 0).startsWith(QStringLiteral("EDX-")))
                rows << w->tv->CellText(r, 0) + u'|' + w->tv->CellValue(r, 1).toString();
        rows.sort();
        return rows;
    }
};

TEST_F(EdixTest, StockTypesRefusalsAndTheFile)
{
    QTemporaryDir dir;
    QList<QUrl> opened;
    // Opening the finished file is caught here, so no desktop program starts. The lambda writes to
    // a local list, which is why the previous opener must be put back before the test ends.
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    bool shown = false;
    OnModal<Tford_edix_frm> user([&](Tford_edix_frm *w) {
        shown = true;
        EXPECT_TRUE(w->rbCurrent->isChecked());
        EXPECT_EQ(w->lbSupplyTypes->count() + w->lbSaleTypes->count(), 13);
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        // The method needs "this->" because the local flag of the same name hides it.
        EXPECT_EQ(this->shown(w), (QStringList{QStringLiteral("EDX-A|5"), QStringLiteral("EDX-B|3")}));

        // Slow-moving needs a box, and a checked box its date.
        QTest::keyClick(w->rbSlow, Qt::Key_Space);
        // Changing the stock type closes the result, so rows of the previous type cannot be
        // exported under the new one.
        EXPECT_FALSE(w->mdParts->Active());
        // The messages are cleared before each refused search, so that value(0) is the refusal of
        // that search.
        dialogs.clear();
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("legalább az egyiket")));
        QTest::keyClick(w->cbSupply, Qt::Key_Space);
        EXPECT_TRUE(w->gbSupply->isEnabled());
        dialogs.clear();
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("dátumot is")));
        w->deLastSupplyDate->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(-100)));
        // Checking the sale box takes the supply date.
        QTest::keyClick(w->cbSale, Qt::Key_Space);
        // The sale date was never typed; it is filled from the supply date when the box is
        // checked.
        EXPECT_EQ(w->deLastSaleDate->Date(), w->deLastSupplyDate->Date());
        QTest::keyClick(w->cbSale, Qt::Key_Space);
        // Unchecking the box empties its date again, and a value below 1.0 is how an empty date
        // field reads.
        EXPECT_LT(w->deLastSaleDate->Date(), 1.0);
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        // EDX-A qualifies by its supply 400 days ago, and EDX-C by its code although it came in 10
        // days ago. EDX-B has neither, so it drops out.
        EXPECT_EQ(this->shown(w), (QStringList{QStringLiteral("EDX-A|5"), QStringLiteral("EDX-C|2")}));
        QTest::keyClick(w->rbScrap, Qt::Key_Space);
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        // The supply box and its date are still set, so EDX-A stays; the other code now brings in
        // EDX-E in place of EDX-C.
        EXPECT_EQ(this->shown(w), (QStringList{QStringLiteral("EDX-A|5"), QStringLiteral("EDX-E|4")}));

        // The file of the stock type: part number and free stock, comma-separated.
        EXPECT_EQ(w->DefaultFileName(), QStringLiteral("scrap.txt"));
        const QString path = dir.filePath(QStringLiteral("scrap.txt"));
        // The handler is ready before the export click, since the dialog opens and is answered
        // within that click.
        OnModal<TZSaveDialog> save([&path](TZSaveDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(w->bExport, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece that a line break at the end would leave.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(lines.contains(QStringLiteral("EDX-A,5")));
        EXPECT_TRUE(lines.contains(QStringLiteral("EDX-E,4")));
        // Exactly one opening is expected, and the ASSERT also guards the at(0) that follows.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.at(0).toLocalFile(), path);

        // Clearing: current stock, no boxes, no dates.
        QTest::mouseClick(w->bClear, Qt::LeftButton);
        EXPECT_TRUE(w->rbCurrent->isChecked());
        EXPECT_FALSE(w->cbSupply->isChecked());
        // Unchecking the box is not enough: the group with its date must be disabled again as
        // well.
        EXPECT_FALSE(w->gbSupply->isEnabled());
        EXPECT_LT(w->deLastSupplyDate->Date(), 1.0);
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    // The call returns once the handler has closed the window, so all the checks above have run by
    // the time the flag is read.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_edix"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(shown);
    qiro::SetUrlOpener(previous);
}

} // namespace

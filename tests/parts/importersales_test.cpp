// The importer's sales report against the reference server, from the menu's opener: OK
// waits for both dates; the rows sum a repair order's parts and labour per day, vehicle
// and adviser and add the counter sales by their user; a make narrows the items; the
// text export writes the grid into the file typed and opens it.

#include "chooserfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "parts/registers/registeropeners.h"
#include "parts/reports/importersales.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;

namespace {

class ImporterSalesTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into workform (wkf_id, visit_date, advisor) values (69601, '2018-05-03 "
                                 "00:00:00', 1)"));
        serverSql(QStringLiteral(
            "insert into invoice (inv_id, inv_type_id, prefix, cus_id, create_date, perform_date, wkf_id, usr_id, "
            "proforma) values (69601, 2, 'SZ', 1, '2018-05-04 09:10:00', '2018-05-04 00:00:00', 69601, 1, null), "
            "(69602, 1, 'KSZ', 1, '2018-05-04 15:00:00', '2018-05-04 00:00:00', null, 1, null), (69603, 2, 'SZ', "
            "1, '2018-05-04 11:00:00', '2018-05-04 00:00:00', 69601, 1, 'y'), (69604, 1, 'KSZ', 1, '2018-05-06 "
            "08:00:00', '2018-05-06 00:00:00', null, 1, null)"));
        // The repair order: two parts (one of make 2), labour, and a line that is neither;
        // a pro-forma invoice; counter sales on the 4th and, after the period, the 6th.
        serverSql(QStringLiteral(
            "insert into inv_item (invitem_id, inv_id, temptype_id, art_id, quantity, netto, vin_number, brand_id, "
            "labour_category_id) values (69601, 69601, 1, 1, 1, 1000, 'VIN69601', 1, null), (69602, 69601, 1, 2, "
            "1, 500, 'VIN69601', 2, null), (69603, 69601, 2, null, 1.5, 3000, 'VIN69601', 1, 1), (69604, 69601, 3, "
            "null, 1, 99, 'VIN69601', 1, null), (69605, 69603, 1, 1, 1, 7777, 'VIN69601', 1, null), (69606, 69602, "
            "1, 1, 2, 400, null, 1, null), (69607, 69604, 1, 1, 1, 888, null, 1, null)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsRegisterOpeners();
    }

    static QStringList rows(TZcxGridDBTableView *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList cells;
            for (const char *f : {"VIN", "ARTICLE_SUM", "WORK_SUM", "HOURS_SUM"})
                cells << QString::number(
                    grid->CellValue(r, grid->ColumnByFieldName(QString::fromLatin1(f))->Index()).toDouble());
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(ImporterSalesTest, SumsTheDayPerVehicleAndCounterAndExportsText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("importer"));
    QStringList opened;
    auto &hook = GridOpenFileHook();
    const auto previous = hook;
    const auto restore = qScopeGuard([&] { hook = previous; });
    hook = [&](const QString &name) { opened << name; };
    bool okWithoutTo = true, okWithDates = false, exportBeforeRun = true;
    QStringList allMakes, makeTwo;
    OnModal<Tlist_sell_pellora_frm> user([&](Tlist_sell_pellora_frm *w) {
        w->de_to->setText(QString());
        okWithoutTo = w->b_ok->isEnabled();
        w->de_from->SetDate(qiro::ToDateTime(QDate(2018, 5, 1).startOfDay()));
        w->de_to->SetDate(qiro::ToDateTime(QDate(2018, 5, 4).startOfDay()));
        okWithDates = w->b_ok->isEnabled();
        exportBeforeRun = w->b_txt->isEnabled();
        w->dbc_brand->setCurrentIndex(0);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        allMakes = rows(w->tv);
        {
            OnModal<QFileDialog> picker([&](QFileDialog *f) {
                if (auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file);
                static_cast<QDialog *>(f)->accept();
            });
            QTest::mouseClick(w->b_txt, Qt::LeftButton);
            EXPECT_TRUE(picker.answered());
        }
        w->dbc_brand->setCurrentIndex(w->dbc_brand->findData(2));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        makeTwo = rows(w->tv);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_list_sell_pellora"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(okWithoutTo);
    EXPECT_TRUE(okWithDates);
    EXPECT_FALSE(exportBeforeRun);
    // The repair order's parts and labour in one row; the counter sale in its own.
    EXPECT_EQ(allMakes, (QStringList{QStringLiteral("0|400|0|0"), QStringLiteral("0|1500|3000|1.5")}))
        << allMakes.join(u',').toStdString();
    EXPECT_EQ(makeTwo, QStringList{QStringLiteral("0|500|0|0")}) << makeTwo.join(u',').toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0), file + QStringLiteral(".txt"));
    QFile out(opened.at(0));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    // The two rows of the grid as it shows them.
    EXPECT_EQ(text.count(QStringLiteral("2018.05.04")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("VIN69601")), 1) << text.toStdString();
}

} // namespace

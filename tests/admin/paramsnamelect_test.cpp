// The master-data name translator over the reference server: the translatable tables,
// a table's records with their names side by side, one record's names typed and saved
// (an empty one left as it is, the next record opened at once), and the tables left
// by "Not translated only".

#include "chooserfixture.h"
#include "../vehiclesales/waitwindowwatch.h"

#include "admin/paramsnamelect.h"
#include "shell/crmdatamod.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "base/languagesource.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QStackedWidget>

using namespace choosertest;

namespace {

class ParamsNameLectTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_language = std::make_unique<LanguageFileScope>(1);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        logout();
        m_language.reset();
        ChooserSessionTest::TearDown();
    }

    static QStringList tables(Tparamsname_lect_frm *w)
    {
        QStringList out;
        for (int r = 0; r < w->tv_tables->RowCount(); ++r)
            out << w->tv_tables->CellText(r, 0);
        return out;
    }

    static void goToTable(Tparamsname_lect_frm *w, const QString &name)
    {
        w->tv_tables->setFocus();
        QTest::keyClick(w->tv_tables, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < w->tv_tables->RowCount() && w->CurrentTable() != name; ++i)
            QTest::keyClick(w->tv_tables, Qt::Key_Down);
    }

    std::unique_ptr<LanguageFileScope> m_language;
};

TEST_F(ParamsNameLectTest, TypesTheNamesOfARecordAndMovesToTheNext)
{
    QStringList listed, firstRecord;
    QString lockId, nextLockId, referenceEnabled;
    bool onEditPage = false;
    OnModal<Tparamsname_lect_frm> user([&](Tparamsname_lect_frm *w) {
        listed = tables(w);
        goToTable(w, QStringLiteral("TAXCODE"));
        for (int c = 0; c < 3; ++c)
            firstRecord << w->tv_records->CellText(0, c);
        w->tv_records->setFocus();
        QTest::keyClick(w->tv_records, Qt::Key_Down); // the second VAT code, 18% ÁFA
        qiro::test::click(w->e_edit);
        lockId = w->e_lock_id->text();
        referenceEnabled = w->edits.at(0)->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        w->edits.at(1)->setFocus();
        QTest::keyClicks(w->edits.at(1), QStringLiteral("18% VAT"));
        qiro::test::click(w->b_ok);
        onEditPage = w->pages->currentIndex() == 1;
        nextLockId = w->e_lock_id->text();
        w->edits.at(1)->clear(); // an empty name keeps the stored one
        qiro::test::click(w->b_ok);
        qiro::test::click(w->b_cancel);
        w->reject();
    });
    ShowParamsNameTranslator(QStringLiteral("default"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(listed.contains(QStringLiteral("TAXCODE")));
    EXPECT_FALSE(listed.contains(QStringLiteral("TERMINAL"))) << "only translatable tables";
    EXPECT_EQ(firstRecord, (QStringList{"1", "27% ÁFA", "27% VAT"}));
    EXPECT_EQ(lockId, QStringLiteral("2"));
    EXPECT_EQ(referenceEnabled, QStringLiteral("disabled"));
    EXPECT_TRUE(onEditPage) << "saving opens the next record";
    EXPECT_EQ(nextLockId, QStringLiteral("3"));
    EXPECT_EQ(serverValue(QStringLiteral("select description from params_name where table_id = 'TAXCODE' and "
                                         "lang_id = 2 and record_id = 2")),
              QStringLiteral("18% VAT"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from params_name where table_id = 'TAXCODE' and "
                                         "lang_id = 2 and record_id = 3")),
              QStringLiteral("0"));
}

TEST_F(ParamsNameLectTest, NotTranslatedOnlyKeepsTheTablesWithWorkLeft)
{
    // Every system parameter gets an English name: nothing is left to translate there.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                             "'SYSTEM_PARAMS', 2, param_id, 'EN ' || param_id from system_params where not exists "
                             "(select 1 from params_name p where p.table_id = 'SYSTEM_PARAMS' and p.lang_id = 2 and "
                             "p.record_id = param_id)"));
    QStringList all, left, again, waitTexts;
    OnModal<Tparamsname_lect_frm> user([&](Tparamsname_lect_frm *w) {
        all = tables(w);
        {
            vhcsalestest::TWaitWindowWatch watch;
            qiro::test::click(w->chk_translated);
            waitTexts = watch.texts;
        }
        left = tables(w);
        qiro::test::click(w->chk_translated);
        again = tables(w);
        w->reject();
    });
    ShowParamsNameTranslator(QStringLiteral("default"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(all.contains(QStringLiteral("SYSTEM_PARAMS")));
    EXPECT_FALSE(left.contains(QStringLiteral("SYSTEM_PARAMS")));
    EXPECT_TRUE(left.contains(QStringLiteral("TAXCODE")));
    EXPECT_EQ(again, all);
    // The walk names each table it counts in the wait window.
    EXPECT_TRUE(waitTexts.contains(QStringLiteral("SYSTEM_PARAMS"))) << waitTexts.join(u'|').toStdString();
    EXPECT_TRUE(waitTexts.contains(QStringLiteral("TAXCODE"))) << waitTexts.join(u'|').toStdString();
}

// Editing shows the names the server holds when the edit starts, not the list's copy
// of them; the session's language stands out in red in the list, and the language
// columns share the grid's width beside the record id; counting the translation rate
// names each table in the wait window.
TEST_F(ParamsNameLectTest, EditReadsTheStoredNamesAndTheSessionsLanguageStandsOut)
{
    const QString stored = serverValue(QStringLiteral(
        "select description from params_name where table_id = 'TAXCODE' and lang_id = 2 and record_id = 1"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update params_name set description = '%1' where table_id = 'TAXCODE' and "
                                 "lang_id = 2 and record_id = 1")
                      .arg(stored));
    });
    QString listed, edited;
    QStringList redColumns, languageColumns;
    int languageWidths = 0, gridWidth = 0;
    QStringList waitTexts;
    OnModal<Tparamsname_lect_frm> user([&](Tparamsname_lect_frm *w) {
        goToTable(w, QStringLiteral("TAXCODE"));
        listed = w->tv_records->CellText(0, 2);
        serverSql(QStringLiteral("update params_name set description = 'changed meanwhile' where table_id = "
                                 "'TAXCODE' and lang_id = 2 and record_id = 1"));
        w->tv_records->setFocus();
        QTest::keyClick(w->tv_records, Qt::Key_Home, Qt::ControlModifier);
        qiro::test::click(w->e_edit);
        edited = w->edits.at(1)->text();
        qiro::test::click(w->b_cancel);
        const QString active = GetLanguageSource()->Languages().value(GetLanguageSource()->ActiveLanguage());
        gridWidth = w->grid_records->width();
        languageWidths = 70;
        for (int c = 1; c < w->tv_records->ColumnCount(); ++c) {
            languageColumns << w->tv_records->GetColumn(c)->Caption();
            languageWidths += w->tv_records->GetColumn(c)->Width();
            QColor text = Qt::black, brush = Qt::white;
            if (w->tv_records->OnCustomDrawCell)
                w->tv_records->OnCustomDrawCell(0, c, false, text, brush);
            if (text == QColor(Qt::red))
                redColumns << w->tv_records->GetColumn(c)->Caption();
        }
        redColumns << QStringLiteral("active: ") + active;
        {
            vhcsalestest::TWaitWindowWatch watch;
            // On the box itself: the check box's row is wider than its text.
            qiro::test::click(w->chk_total, Qt::NoModifier, QPoint(8, w->chk_total->height() / 2));
            waitTexts = watch.texts;
        }
        w->reject();
    });
    ShowParamsNameTranslator(QStringLiteral("default"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(listed, stored);
    EXPECT_EQ(edited, QStringLiteral("changed meanwhile"));
    ASSERT_EQ(redColumns.size(), 2) << redColumns.join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral("active: ") + redColumns.first(), redColumns.last());
    EXPECT_LE(std::abs(languageWidths - gridWidth), int(languageColumns.size())) << gridWidth;
    EXPECT_TRUE(waitTexts.contains(QStringLiteral("TAXCODE"))) << waitTexts.join(u'|').toStdString();
    EXPECT_TRUE(waitTexts.contains(QStringLiteral("SYSTEM_PARAMS"))) << waitTexts.join(u'|').toStdString();
}

} // namespace

// The window opens in the size the translator left it in; the size is kept with the
// dealer database's user settings, not with the accounting back end's.
TEST_F(ParamsNameLectTest, TheWindowKeepsItsSizeForTheDealerDatabase)
{
    Tcrm_Data_Mod crm;
    const auto forget = qScopeGuard(
        [this] { serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'paramsname_lect_frm'")); });
    const auto open = [](const QString &backend, const QSize &resizeTo) {
        QSize opened;
        OnModal<Tparamsname_lect_frm> answer([&](Tparamsname_lect_frm *w) {
            opened = w->size();
            if (resizeTo.isValid())
                w->resize(resizeTo);
            w->reject();
        });
        ShowParamsNameTranslator(backend);
        EXPECT_TRUE(answer.answered());
        return opened;
    };
    const QSize designed = open(QStringLiteral("accounting"), QSize(1500, 900));
    EXPECT_EQ(open(QStringLiteral("accounting"), QSize()), designed) << "the accounting back end keeps no size";
    // Taller only: the designed width already fills the test screen's width.
    const QSize left(designed.width(), designed.height() + 80);
    open(QStringLiteral("default"), left);
    EXPECT_EQ(open(QStringLiteral("default"), QSize()), left);
}

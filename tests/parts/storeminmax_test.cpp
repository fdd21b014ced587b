// The minimum and maximum stock dialog against the reference server offscreen: the
// site's row shown and saved through the server (a maximum below either minimum
// refused, one equal to the minimum taken), the values following a changed limit at
// the store price and left alone otherwise, the change shown readable on the history
// page; read-only callers, parts without a row at the site and users without the
// right cannot save.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/exception.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "parts/common/partsmodule.h"
#include "parts/master/article/articleform.h"
#include "masterdata/register/masterregister.h"
#include "parts/master/article/storeminmax.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QTest>

using choosertest::OnModal;

namespace {

constexpr int kPart = 10951;      // with a row at the own site
constexpr int kPartNoRow = 10952; // kept at no store of the site

class StoreMinMaxTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) "
                                 "values (%1, 'T109-MM', 'Teszt olajszűrő', 2, 'Y', 1), "
                                 "(%2, 'T109-NO', 'Teszt légszűrő', 2, 'Y', 1)")
                      .arg(kPart)
                      .arg(kPartNoRow));
        serverSql(QStringLiteral("insert into store_min_max (store_min_max_id, art_id, stock_id, min_quantity, "
                                 "max_quantity, min_service_quantity) values (%1, %1, 1, 2, 10, 1)")
                      .arg(kPart));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    static void typeInto(TZCurrencyEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        qiro::test::typeText(edit, text);
        emit edit->editingFinished();
    }

    QString row()
    {
        return serverValue(QStringLiteral("select min_quantity || '|' || min_service_quantity || '|' || max_quantity "
                                          "|| '|' || coalesce(min_store_value, 0) || '|' || coalesce(max_store_value, 0) "
                                          "from store_min_max where art_id = %1")
                               .arg(kPart));
    }
};

TEST_F(StoreMinMaxTest, TheSitesRowIsShownCheckedAndSaved)
{
    QString shown, partText, afterRefusal, valueAfterUnchangedMin;
    bool partEditEnabled = true, okEnabled = false;
    double valueAfterMin = -1, maxValueUntouched = -1;
    OnModal<Tstore_minmax_frm> user([&](Tstore_minmax_frm *w) {
        shown = QStringLiteral("%1|%2|%3").arg(w->ce_min->Value()).arg(w->ce_servicemin->Value()).arg(w->ce_max->Value());
        partText = w->ComboEdit1->text();
        partEditEnabled = w->ComboEdit1->isEnabled();
        okEnabled = w->b_save->isEnabled();
        typeInto(w->ce_min, QStringLiteral("4"));
        valueAfterMin = w->ce_nin_store_value->Value();
        maxValueUntouched = w->ce_maxstore_value->Value();
        // A value typed by hand stays when the minimum is left unchanged.
        typeInto(w->ce_nin_store_value, QStringLiteral("5555"));
        typeInto(w->ce_min, QStringLiteral("4"));
        valueAfterUnchangedMin = QString::number(w->ce_nin_store_value->Value());
        typeInto(w->ce_max, QStringLiteral("3"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        afterRefusal = row();
        EXPECT_TRUE(w->isVisible());
        typeInto(w->ce_max, QStringLiteral("4"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    double maximum = 0;
    EXPECT_TRUE(EditStoreMinMax(nullptr, kPart, true, 1500, maximum));
    EXPECT_EQ(shown, QStringLiteral("2|1|10"));
    EXPECT_EQ(partText, QStringLiteral("T109-MM Teszt olajszűrő"));
    EXPECT_FALSE(partEditEnabled);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(valueAfterMin, 6000);
    EXPECT_EQ(maxValueUntouched, 0);
    EXPECT_EQ(valueAfterUnchangedMin, QStringLiteral("5555"));
    EXPECT_EQ(afterRefusal, QStringLiteral("2|1|10|0|0"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("maximum")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(row(), QStringLiteral("4|1|4|5555|6000"));
    EXPECT_EQ(maximum, 4);

    // The change is on the history page, readable.
    QString history;
    OnModal<Tstore_minmax_frm> again([&](Tstore_minmax_frm *w) {
        w->PageControl1->setCurrentWidget(w->ts_history);
        TZcxGridDBColumn *change = w->dbg_history->ColumnByFieldName(QStringLiteral("CHANGE_SHOWN"));
        for (int r = 0; r < w->dbg_history->RowCount(); ++r)
            history += w->dbg_history->CellValue(r, change->Index()).toString() + u'\n';
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    double untouched = -1;
    EXPECT_FALSE(EditStoreMinMax(nullptr, kPart, true, 1500, untouched));
    EXPECT_EQ(untouched, -1);
    EXPECT_TRUE(history.contains(QStringLiteral("MIN_STORE, Régi érték: 2, Új érték: 4"))) << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("MAX_STORE, Régi érték: 10, Új érték: 4"))) << history.toStdString();
}

TEST_F(StoreMinMaxTest, WithoutTheRightARowOrEditingNothingCanBeSaved)
{
    struct Case
    {
        const char *name;
        int part;
        bool editable;
    };
    for (const Case &c : {Case{"read-only caller", kPart, false}, Case{"no row at the site", kPartNoRow, true}}) {
        SCOPED_TRACE(c.name);
        bool okEnabled = true, minEnabled = true;
        double shownMax = -1;
        OnModal<Tstore_minmax_frm> user([&](Tstore_minmax_frm *w) {
            okEnabled = w->b_save->isEnabled();
            minEnabled = w->ce_min->isEnabled();
            shownMax = w->ce_max->Value();
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        double maximum = 0;
        EXPECT_FALSE(EditStoreMinMax(nullptr, c.part, c.editable, 1500, maximum));
        EXPECT_FALSE(okEnabled);
        EXPECT_FALSE(minEnabled);
        EXPECT_EQ(shownMax, c.part == kPart ? 10 : 0);
    }

    // Without the right the dialog does not open, and the user is told so.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("part_inf"));
    const qsizetype before = dialogs.messages().size();
    bool opened = false;
    OnModal<Tstore_minmax_frm> never([&](Tstore_minmax_frm *w) {
        opened = true;
        w->reject();
    });
    double maximum = 0;
    EXPECT_FALSE(EditStoreMinMax(nullptr, kPart, true, 1500, maximum));
    EXPECT_FALSE(opened);
    EXPECT_GT(dialogs.messages().size(), before);
}

// The server keeps the same rules for any caller: a maximum below either minimum is
// refused, and so is a user without the right; nothing is written either way.
TEST_F(StoreMinMaxTest, TheServerRefusesLimitsOutOfOrderAndUsersWithoutTheRight)
{
    const auto write = [](double minimum, double serviceMinimum, double maximum) {
        qiro::masterdata::RunRegisterProc(QStringLiteral("update_store_min_max_numbeer"),
                                          {{QStringLiteral("part_id"), kPart},
                                           {QStringLiteral("pmin_store"), minimum},
                                           {QStringLiteral("pservice_min_store"), serviceMinimum},
                                           {QStringLiteral("pmax_store"), maximum},
                                           {QStringLiteral("pMIN_STORE_VALUE"), 0},
                                           {QStringLiteral("pMAX_STORE_VALUE"), 0},
                                           {QStringLiteral("pgroup_null"), QStringLiteral("y")}});
    };
    EXPECT_THROW(write(5, 1, 4), Exception);
    EXPECT_THROW(write(1, 5, 4), Exception);
    EXPECT_EQ(row(), QStringLiteral("2|1|10|0|0"));
    write(3, 3, 3);
    EXPECT_EQ(row(), QStringLiteral("3|3|3|0|0"));
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'store_min_max'"));
    EXPECT_THROW(write(1, 1, 9), Exception);
    EXPECT_EQ(row(), QStringLiteral("3|3|3|0|0"));
}

// From the part window's editor: the limits of the part being edited, and a part kept at
// a maximum becomes a permanent one.
TEST_F(StoreMinMaxTest, ThePartWindowsEditorOpensTheLimitsAndMarksThePartPermanent)
{
    bool permanentBefore = true, permanentAfter = false;
    QString dialogPart;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        w->Esearchcode->setFocus();
        qiro::test::typeText(w->Esearchcode, QStringLiteral("T109-MM"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(w->dbgrid->RowCount(), 1);
        w->dbgrid->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        permanentBefore = w->chk_permanent->isChecked();
        OnModal<Tstore_minmax_frm> limits([&](Tstore_minmax_frm *d) {
            dialogPart = d->ComboEdit1->text();
            typeInto(d->ce_max, QStringLiteral("12"));
            QTest::mouseClick(d->b_save, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_minmax, Qt::LeftButton);
        permanentAfter = w->chk_permanent->isChecked();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(permanentBefore);
    EXPECT_EQ(dialogPart, QStringLiteral("T109-MM Teszt olajszűrő"));
    EXPECT_TRUE(permanentAfter);
    EXPECT_EQ(row(), QStringLiteral("2|1|12|0|0"));
}

} // namespace

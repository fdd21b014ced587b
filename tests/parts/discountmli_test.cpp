// Margins by MLI code against the reference server: rows pasted into the list are saved
// together, a row the server refuses (a margin code it does not know, a margin value that
// is no number) is told and the others are kept; rows read from the server are not
// written again; the columns follow the brand.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/registers/discountmli.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;

namespace {

class DiscountMliTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, code) values (89620, 'Teszt MLI', "
                                 "'QMLI')"));
        serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                                 "(89620, 89620, 'Q-A', 'Teszt A')"));
        serverSql(QStringLiteral("insert into statcode_margin (statcode_margin_id, statcode_id, margin_value, "
                                 "margin_id) values (89620, 89620, '10', 1)"));
        serverSql(QStringLiteral("insert or replace into system_params (param_id, ref_id, code, params_type, "
                                 "num_value) values (10810, 100, 'factory_statcode', 'N', 89620)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("factory_statcode"), 0, 0, true);
        RegisterPartsModule();
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("update system_params set num_value = 9002 where code = 'factory_statcode'"));
        ChooserSessionTest::TearDown();
    }

    // The grid's own Paste command with the clipboard's text.
    static void paste(TZcxGridDBTableView *view, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(view->CreateHeaderMenu(0, nullptr));
        for (QAction *a : menu->findChildren<QAction *>())
            if (a->text() == QStringLiteral("Paste") && a->isEnabled()) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no Paste in the grid's menu";
    }
};

TEST_F(DiscountMliTest, SavesOnlyPastedRowsAndGoesOnPastARefusedOne)
{
    QStringList seen;
    OnModal<Tdiscount_MLI_frm> user([&](Tdiscount_MLI_frm *w) {
        seen << QString::number(w->dbc_statcode_type->currentData().toInt()) + u'|' +
                    QString::number(w->tv->RowCount()) + QString::number(w->b_save->isEnabled());
        // A row read from the server changed here is not written; the pasted ones are.
        w->q_item()->First();
        w->q_item()->Edit();
        w->q_item()->FieldByName(QStringLiteral("MARGIN_VALUE"))->SetAsString(QStringLiteral("99"));
        w->q_item()->Post();
        // Margin code is hidden for this brand: statcode, name, value as the visible columns.
        paste(w->tv, QStringLiteral("Q-B\tTeszt B\t12,5\nQ-C\tTeszt C\tsok\nQ-D\tTeszt D\t20\n"));
        seen << QString::number(w->tv->RowCount()) + QString::number(w->b_save->isEnabled());
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        seen << QString::number(w->tv->RowCount()) + QString::number(w->b_save->isEnabled());
        w->reject();
    });
    Tdiscount_MLI_frm window;
    window.loadList();
    window.exec();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("89620|10"), QStringLiteral("41"), QStringLiteral("30")}));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral(": sok")).size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(u.statcode || '=' || t.margin_value, ',') from (select * "
                                         "from user_statcode where statcodetype_id = 89620 order by statcode) u join "
                                         "statcode_margin t on t.statcode_id = u.statcode_id")),
              QStringLiteral("Q-A=10,Q-B=12,5,Q-D=20"));
}

} // namespace

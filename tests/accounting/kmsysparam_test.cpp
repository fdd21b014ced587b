// The accounting switches window against the reference server as the demo chief
// accountant (edit right, no support role), on parameters this case seeds under the
// accounting group: what the tree lists, the editor each type shows, what a save sends
// and stores, the refusals, and the parameter cache emptied on closing.

#include "accountingsession.h"

#include "accounting/ledger/kmsysparam.h"

#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

class AccountingSysParams : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        serverSql(QStringLiteral(
            "insert into system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description, "
            "sql_str, listfield, keyfield, readonly, invisible) values "
            "(97050, null, 'zz_teszt_rejtett', null, null, null, null, 'ZZ rejtett csoport', null, null, null, null, 'y'), "
            "(97051, 900, 'zz_teszt_flag', 'F', null, null, null, 'ZZ teszt kapcsoló', null, null, null, null, 'y'), "
            "(97052, 900, 'zz_teszt_belso', 'I', null, null, null, 'ZZ teszt belső', null, null, null, null, null), "
            "(97053, 900, 'zz_teszt_csak', 'R', null, null, 'x', 'ZZ teszt kijelzés', null, null, null, null, null), "
            "(97054, 900, 'zz_teszt_lista', 'N', null, 5, null, 'ZZ teszt lista', 'select 0 id, ''Nincs'' nev from "
            "dual union all select 5, ''Öt'' from dual', 'nev', 'id', null, null), "
            "(97055, 900, 'zz_teszt_szoveg', 'S', null, null, 'régi', 'ZZ teszt szöveg', null, null, null, null, null), "
            "(97056, 900, 'zz_teszt_vedett', 'F', null, null, null, 'ZZ teszt védett', null, null, null, 'y', null), "
            "(97057, 900, 'zz_teszt_szam', 'N', null, 12.5, null, 'ZZ teszt szám', null, null, null, null, null), "
            "(97058, 900, 'zz_teszt_nyelv', 'S', null, null, '002', 'ZZ teszt telep', 'select telephely, nev from "
            "k_telephely where :nyelv > 0 order by telephely', 'nev', 'telephely', null, null), "
            "(97060, null, 'zz_teszt_kulso', null, null, null, null, 'ZZ nem könyvelési csoport', null, null, null, null, "
            "null), "
            "(97061, 97060, 'zz_teszt_kulso_flag', 'F', null, null, null, 'ZZ nem könyvelési kapcsoló', null, null, null, "
            "null, null)"));
        takeSent();
    }
    static QTreeWidgetItem *find(QTreeWidget *tree, const QString &code, Tkmsysparam_frm *w)
    {
        QList<QTreeWidgetItem *> open;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            open << tree->topLevelItem(i);
        while (!open.isEmpty()) {
            QTreeWidgetItem *item = open.takeFirst();
            if (w->Node(item) && w->Node(item)->code == code)
                return item;
            for (int i = 0; i < item->childCount(); ++i)
                open << item->child(i);
        }
        return nullptr;
    }
    QString row(int id)
    {
        return serverValue(QStringLiteral("select nvl(flag, '-') || '|' || nvl(to_char(num_value), '-') || '|' || "
                                          "nvl(str_value, '-') || '|' || paramsname('SYSTEM_PARAMS', 1, param_id) "
                                          "from system_params where param_id = %1")
                               .arg(id));
    }
};

TEST_F(AccountingSysParams, TreeEditorsSavesAndRefusals)
{
    ASSERT_FALSE(KMGetSysParamFlag(QStringLiteral("zz_teszt_flag")));
    bool ran = false;
    qiro::test::OnModal<Tkmsysparam_frm> window([&](Tkmsysparam_frm *w) {
        ran = true;
        QTreeWidget *tree = w->tv;
        // No support role: the invisible top group is not listed, an invisible child is.
        EXPECT_EQ(find(tree, QStringLiteral("zz_teszt_rejtett"), w), nullptr);
        QTreeWidgetItem *group = find(tree, QStringLiteral("konyveles"), w);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
        group->setExpanded(true);
        ASSERT_NE(find(tree, QStringLiteral("zz_teszt_flag"), w), nullptr);
        EXPECT_EQ(find(tree, QStringLiteral("zz_teszt_belso"), w), nullptr);

        // A group shows its name and code only; "R" cannot be modified.
        tree->setCurrentItem(group);
        EXPECT_EQ(w->eb_code->text(), QStringLiteral("konyveles"));
        EXPECT_FALSE(w->btnMod->isEnabled());
        tree->setCurrentItem(find(tree, QStringLiteral("zz_teszt_csak"), w));
        EXPECT_FALSE(w->btnMod->isEnabled());
        QTest::keyClick(tree, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(w->Editing());

        // A flag through Ctrl+Enter and "Ok": sent with its type, stored as "y".
        tree->setCurrentItem(find(tree, QStringLiteral("zz_teszt_flag"), w));
        EXPECT_TRUE(w->cb_flag->isVisibleTo(w));
        EXPECT_FALSE(w->ce_num->isVisibleTo(w));
        QTest::keyClick(tree, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(w->Editing());
        EXPECT_FALSE(tree->isEnabled());
        w->cb_flag->setChecked(true);
        takeSent();
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        EXPECT_FALSE(w->Editing());
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("UPDATE_SYSTEM_PARAMS"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.at(0).value(QStringLiteral("ptype")).toString(), QStringLiteral("F"));
        EXPECT_EQ(calls.at(0).value(QStringLiteral("pflag")).toString(), QStringLiteral("y"));
        EXPECT_EQ(row(97051), QStringLiteral("y|-|-|ZZ teszt kapcsoló"));

        // A pick list whose key is 0 saves an empty number; the node holds 0.
        tree->setCurrentItem(find(tree, QStringLiteral("zz_teszt_lista"), w));
        ASSERT_TRUE(w->cb_list->isVisibleTo(w));
        EXPECT_EQ(w->cb_list->currentText(), QStringLiteral("Öt"));
        w->btnMod->click();
        w->cb_list->setCurrentIndex(w->cb_list->findText(QStringLiteral("Nincs")));
        w->btnOk->click();
        EXPECT_EQ(row(97054), QStringLiteral("-|-|-|ZZ teszt lista"));
        EXPECT_EQ(w->CurrentNode()->numValue, 0);

        // Only the name changed: the name is stored, the value stays.
        tree->setCurrentItem(find(tree, QStringLiteral("zz_teszt_szoveg"), w));
        EXPECT_EQ(w->eb_str->text(), QStringLiteral("régi"));
        w->btnMod->click();
        w->eb_desc->setText(QStringLiteral("ZZ átnevezett szöveg"));
        w->btnOk->click();
        EXPECT_EQ(row(97055), QStringLiteral("-|-|régi|ZZ átnevezett szöveg"));
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("ZZ átnevezett szöveg"));

        // A number in the number box; "Mégsem" saves nothing.
        tree->setCurrentItem(find(tree, QStringLiteral("zz_teszt_szam"), w));
        EXPECT_DOUBLE_EQ(w->ce_num->Value(), 12.5);
        w->btnMod->click();
        w->ce_num->SetValue(7.25);
        w->btnCancel->click();
        EXPECT_EQ(row(97057), QStringLiteral("-|12.5|-|ZZ teszt szám"));
        w->btnMod->click();
        w->ce_num->SetValue(7.25);
        w->btnOk->click();
        EXPECT_EQ(row(97057), QStringLiteral("-|7.25|-|ZZ teszt szám"));

        // The pick statement's language parameter is bound.
        tree->setCurrentItem(find(tree, QStringLiteral("zz_teszt_nyelv"), w));
        EXPECT_EQ(w->cb_list->currentText(), QStringLiteral("Győr"));

        // A read-only parameter needs the support role: its message, still browsing.
        tree->setCurrentItem(find(tree, QStringLiteral("zz_teszt_vedett"), w));
        QStringList errors;
        const qiro::ProgramErrorHandler previous =
            qiro::setProgramErrorHandler([&errors](const QString &m) { errors << m; });
        w->btnMod->click();
        qiro::setProgramErrorHandler(previous);
        EXPECT_FALSE(w->Editing());
        EXPECT_EQ(errors.size(), 1);

        // A parameter outside the accounting group: the server refuses, the window stays
        // in edit mode with the node unchanged.
        find(tree, QStringLiteral("zz_teszt_kulso"), w)->setExpanded(true);
        QTreeWidgetItem *other = find(tree, QStringLiteral("zz_teszt_kulso_flag"), w);
        ASSERT_NE(other, nullptr);
        tree->setCurrentItem(other);
        const bool before = w->Node(other)->flag;
        w->btnMod->click();
        ASSERT_TRUE(w->Editing());
        w->cb_flag->setChecked(!before);
        EXPECT_FALSE(w->Save());
        EXPECT_TRUE(w->Editing());
        EXPECT_EQ(w->Node(other)->flag, before);
        EXPECT_EQ(row(97061), QStringLiteral("-|-|-|ZZ nem könyvelési kapcsoló"));
        w->btnCancel->click();

        EXPECT_TRUE(w->Changed());
        w->btnClose->click();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tkmsysparam_frm"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
    // The cache was emptied on closing: the changed flag is read anew.
    EXPECT_TRUE(KMGetSysParamFlag(QStringLiteral("zz_teszt_flag")));
}

} // namespace

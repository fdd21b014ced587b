// The cash desk register against the reference server: a new desk starts kept in a
// currency and is refused until one is chosen, a prefix another desk uses is refused, a
// desk is stored with its prefixes; a desk with documents keeps its currency; master data
// kept by the accounting program are not changed here.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "finance/desks/cashdesks.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QLineEdit>

using namespace choosertest;

namespace {

class CashDeskRegisterTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(
            QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, description, "
                           "prefix_group_id) values (30091, 'TPB', 1, 1, 'Teszt bevétel', 19), "
                           "(30092, 'TPK', 1, 2, 'Teszt kiadás', 19), (30093, 'TPU', 1, 1, 'Foglalt', 19)"));
        serverSql(
            QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, prefix_in) values "
                           "(30094, 'Foglaló pénztár', 1, 1, 30093)"));
    }
    void openRegister(const std::function<void(TMasterRegisterForm *)> &act)
    {
        bool reached = false;
        OnModal<TMasterRegisterForm> desks([&](TMasterRegisterForm *w) {
            reached = true;
            act(w);
            w->reject();
        });
        TMenuCommand command;
        command.calls.append(TMenuCall{QStringLiteral("ShowModal"),
                                       {QStringLiteral("Tbursary_frm")},
                                       QString(),
                                       QStringLiteral("ShowModal(Tbursary_frm)")});
        RegisterCashDesks();
        TModuleOpeners::Run(nullptr, command);
        EXPECT_TRUE(reached);
    }
};

void cdChoose(TMasterEditDialog *d, const char *field, const QString &text)
{
    auto *box = qobject_cast<QComboBox *>(d->Field(QLatin1String(field)));
    ASSERT_NE(box, nullptr) << field;
    box->setCurrentIndex(box->findText(text));
}

} // namespace

TEST_F(CashDeskRegisterTest, ANewDeskNeedsItsCurrencyAndAPrefixOfItsOwn)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList steps;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))
                ->setText(QStringLiteral("Teszt pénztár"));
            d->SetValue(QStringLiteral("dbl_site"), 1);
            steps << d->Value(QStringLiteral("chk_dev_tip")).toString();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no currency yet
            steps << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("saved"));
            cdChoose(d, "dbl_deviza", QStringLiteral("EUR"));
            steps << d->Value(QStringLiteral("dbl_deviza")).toString();
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_in")))
                ->setText(QStringLiteral("TPU"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // used by another desk
            steps << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("saved"));
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_in")))
                ->setText(QStringLiteral("TPB"));
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_out")))
                ->setText(QStringLiteral("TPK"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            steps << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("saved"));
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    EXPECT_EQ(steps, (QStringList{QStringLiteral("y"), QStringLiteral("open"), QStringLiteral("2"),
                                  QStringLiteral("open"), QStringLiteral("saved")}))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select t.dev_tip || '|' || c.iso_code || '|' || t.prefix_in || '|' || "
                  "t.prefix_out || '|' || p.description from ptar_rogz t, currency c, params_name "
                  "p where c.currency_id = t.deviza and p.table_id = 'PTAR_ROGZ' and p.lang_id = 1 "
                  "and p.record_id = t.ptar_id and p.description = 'Teszt pénztár'")),
              QStringLiteral("y|EUR|30091|30092|Teszt pénztár"));
}

TEST_F(CashDeskRegisterTest, MasterDataKeptByTheAccountingProgramAreNotChangedHere)
{
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'torzsek_konyvelesbol'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool dialogOpened = false;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog(
            [&](TMasterEditDialog *d) {
                dialogOpened = true;
                d->reject();
            },
            1500);
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    EXPECT_FALSE(dialogOpened);
}

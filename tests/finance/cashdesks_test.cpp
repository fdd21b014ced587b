// The cash desk register against the reference server: a new desk starts kept in a
// currency and is refused until one is chosen, a prefix another desk uses is refused, a
// desk is stored with its prefixes; a prefix field is checked when it is left and a chosen
// prefix fixes the desk's site; a desk with documents keeps its currency; master data
// kept by the accounting program are not changed here.

#include "chooserfixture.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zdbchecklist.h"
#include "controls/zbuttons.h"
#include "documents/prefixes/prefixchooser.h"
#include "finance/desks/cashdesks.h"
#include "shell/lookupadapters.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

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
            // A prefix not made yet and declined: the field is emptied and the prefix
            // chooser opens (here left without a choice).
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_in")))
                ->setText(QStringLiteral("TPX"));
            dialogs.answerNext(mrNo);
            bool chooserShown = false;
            {
                OnModal<TPrefix_chose_frm> chooser([&](TPrefix_chose_frm *c) {
                    chooserShown = true;
                    c->reject();
                });
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            }
            EXPECT_TRUE(chooserShown);
            steps << d->Value(QStringLiteral("e_prefix_in")).toString() + u'|' +
                         (d->isVisible() ? QStringLiteral("open") : QStringLiteral("saved"));
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_in")))
                ->setText(QStringLiteral("TPB"));
            // One made now for the payments.
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_out")))
                ->setText(QStringLiteral("TPN"));
            dialogs.answerNext(mrYes);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            steps << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("saved"));
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    EXPECT_EQ(steps, (QStringList{QStringLiteral("y"), QStringLiteral("open"), QStringLiteral("2"),
                                  QStringLiteral("open"), QStringLiteral("|open"), QStringLiteral("saved")}))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().size(), 4);
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select t.dev_tip || '|' || c.iso_code || '|' || t.prefix_in || '|' || "
                  "t.prefix_out || '|' || p.description from ptar_rogz t, currency c, params_name "
                  "p where c.currency_id = t.deviza and p.table_id = 'PTAR_ROGZ' and p.lang_id = 1 "
                  "and p.record_id = t.ptar_id and p.description = 'Teszt pénztár'")),
              QStringLiteral("y|EUR|30091|") +
                  serverValue(QStringLiteral("select prefix_id from prefix where prefix_value = 'TPN' and "
                                             "prefix_group_id = 19 and in_out = 2")) +
                  QStringLiteral("|Teszt pénztár"));
}

TEST_F(CashDeskRegisterTest, TheCurrencyFollowsItsTickAndThePrefixesAreCapitalsMarkedRequiredUnlessAnAutomat)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            QWidget *currency = d->Field(QStringLiteral("dbl_deviza"));
            auto *tick = qobject_cast<QCheckBox *>(d->Field(QStringLiteral("chk_dev_tip")));
            ASSERT_NE(tick, nullptr);
            ASSERT_TRUE(tick->isChecked());
            seen << QString::number(currency->isEnabled());
            cdChoose(d, "dbl_deviza", QStringLiteral("EUR"));
            tick->click();
            seen << QString::number(currency->isEnabled())
                 << QString::number(d->Value(QStringLiteral("dbl_deviza")).toInt() > 0);
            tick->click();
            seen << QString::number(currency->isEnabled());
            auto *in = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_in")));
            in->setFocus();
            QTest::keyClicks(in, QStringLiteral("tpb"));
            seen << in->text();
            const auto marked = [d] {
                QString out;
                for (const char *f : {"e_prefix_in", "e_prefix_out"}) {
                    const TZCustomRequiredField *mark = GetRequiredField(d->Field(QLatin1String(f)));
                    out += mark && mark->Required() ? u'R' : u'-';
                }
                return out;
            };
            seen << marked();
            d->SetValue(QStringLiteral("chk_automata"), QStringLiteral("y"));
            seen << marked();
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    // Unticked, the currency is closed and emptied; the prefixes are typed in capitals and
    // marked required, an automat needs none.
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                           QStringLiteral("TPB"), QStringLiteral("RR"), QStringLiteral("--")}));
}

TEST_F(CashDeskRegisterTest, TheListShowsTheDesksOfTheTickedSitesStartingWithTheCurrentOne)
{
    serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values "
                             "(30095, 'Másik telephely', 1, 2)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    openRegister([&](TMasterRegisterForm *w) {
        auto *sites = w->findChild<TZDBCheckComboBox *>(QStringLiteral("dbc_site"));
        auto *all = w->findChild<QCheckBox *>(QStringLiteral("cb_all_sites"));
        ASSERT_NE(sites, nullptr);
        ASSERT_NE(all, nullptr);
        const auto listed = [w] {
            return QString::number(w->LocateBy(QStringLiteral("PTAR_ID"), 30094)) +
                   QString::number(w->LocateBy(QStringLiteral("PTAR_ID"), 30095));
        };
        seen << QString::number(sites->isVisible()) << CheckComboSelectedKeys(sites).join(u',') << listed();
        all->click();
        seen << CheckComboSelectedKeys(sites).join(u',') << listed();
        // Unticking "Mind" changes nothing; a site unticked counts once the list is closed.
        all->click();
        seen << listed();
        qiro::CheckComboOf(sites).ClearChecked();
        CheckComboSelectKeys(sites, QStringLiteral("2"), QStringLiteral(","), true);
        seen << listed();
        emit sites->OnCloseUp(sites);
        seen << listed();
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10"),
                                 QStringLiteral("1,2"), QStringLiteral("11"), QStringLiteral("11"),
                                 QStringLiteral("11"), QStringLiteral("01")}));
}

TEST_F(CashDeskRegisterTest, TheListNamesEachDesksCurrencyInTheProgramsLanguage)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString shown;
    openRegister([&](TMasterRegisterForm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PTAR_ID"), 30094));
        shown = w->CurrentValue(QStringLiteral("DEVIZANEM")).toString();
    });
    const QString name = serverValue(
        QStringLiteral(
            "select description from params_name where table_id = 'CURRENCY' and record_id = 1 and "
            "lang_id = %1")
            .arg(qiro::masterdata::RegisterLanguageId()));
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(shown, name);
}

TEST_F(CashDeskRegisterTest, TheDialogOffersOnlyTheUsersOwnSites)
{
    serverSql(
        QStringLiteral("insert into site (site_id, code, name, site_name) values (30096, 'T96', 'Idegen', "
                       "'Idegen telephely')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList offered;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *sites = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dbl_site")));
            ASSERT_NE(sites, nullptr);
            for (int i = 0; i < sites->count(); ++i)
                if (sites->itemData(i).toInt() > 0)
                    offered << sites->itemData(i).toString();
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(CashDeskRegisterTest, TheDialogOffersTheMakesOfTheSystem)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList offered;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *makes = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dbl_brand")));
            ASSERT_NE(makes, nullptr);
            EXPECT_FALSE(makes->isHidden());
            for (int i = 0; i < makes->count(); ++i)
                if (makes->itemData(i).toInt() > 0)
                    offered << makes->itemData(i).toString();
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    offered.sort();
    const QStringList system =
        serverValue(
            QStringLiteral("select group_concat(brand_id) from (select brand_id from site_brand where "
                           "site_id = 1 order by brand_id)"))
            .split(u',');
    ASSERT_GT(system.size(), 1);
    EXPECT_EQ(offered, system);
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

TEST_F(CashDeskRegisterTest, ADeskWithDocumentsKeepsItsCurrency)
{
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('PTAR_ROGZ', 1, 30094, 'Foglaló pénztár')"));
    serverSql(QStringLiteral(
        "insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, "
        "document_amount_curr, document_number, document_date) values ('{CD-1}', 30094, 1, 1, 10, "
        "10, 'CD-1', '2020-01-01 00:00:00')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool currencyFixed = false, nameFree = false;
    openRegister([&](TMasterRegisterForm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PTAR_ID"), 30094));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            currencyFixed = !d->Field(QStringLiteral("dbl_deviza"))->isEnabled() &&
                            !d->Field(QStringLiteral("chk_dev_tip"))->isEnabled() &&
                            !d->Field(QStringLiteral("dbl_site"))->isEnabled();
            nameFree = d->Field(QStringLiteral("e_description"))->isEnabled();
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
    });
    EXPECT_TRUE(currencyFixed);
    EXPECT_TRUE(nameFree);
    // The server keeps it too, whatever a client sends.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using qiro::test::RpcTestClient;
    const QJsonObject reply = admin.procedure(
        QStringLiteral("UPDATE_PTAR_ROGZ"),
        QJsonArray{RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), 30094),
                   RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"),
                                        QStringLiteral("Foglaló pénztár")),
                   RpcTestClient::param(QStringLiteral("pdeviza"), QStringLiteral("NUMBER"), 2),
                   RpcTestClient::param(QStringLiteral("psite_id"), QStringLiteral("NUMBER"), 1)});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("devizaneme")))
        << qiro::test::errorMessage(reply).toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select deviza from ptar_rogz where ptar_id = 30094")),
              QStringLiteral("1"));
    const QJsonObject moved = admin.procedure(
        QStringLiteral("UPDATE_PTAR_ROGZ"),
        QJsonArray{RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), 30094),
                   RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"),
                                        QStringLiteral("Foglaló pénztár")),
                   RpcTestClient::param(QStringLiteral("pdeviza"), QStringLiteral("NUMBER"), 1),
                   RpcTestClient::param(QStringLiteral("psite_id"), QStringLiteral("NUMBER"), 2)});
    EXPECT_TRUE(qiro::test::errorMessage(moved).contains(QStringLiteral("telephelye")))
        << qiro::test::errorMessage(moved).toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select site_id from ptar_rogz where ptar_id = 30094")), QStringLiteral("1"));
}

TEST_F(CashDeskRegisterTest, ADeskIsDeletedAndRestoredThroughTheCashInterface)
{
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('PTAR_ROGZ', 1, 30094, 'Foglaló pénztár')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<QJsonArray> calls;
    openRegister([&](TMasterRegisterForm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PTAR_ID"), 30094));
        // A desk kept in forints has no opening currency stock.
        auto *opening = w->findChild<TZButton *>(QStringLiteral("b_opening"));
        ASSERT_NE(opening, nullptr);
        EXPECT_FALSE(opening->isEnabled());
        takeSent();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        calls << paramsOf(takeSent(), QStringLiteral("cash_document.upd_cash"));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("PTAR_ID"), 30094));
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PTAR_ID"), 30094));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        calls << paramsOf(takeSent(), QStringLiteral("cash_document.upd_cash"));
    });
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0).at(0).toObject().value(QStringLiteral("pdel")).toString(), QStringLiteral("y"));
    EXPECT_EQ(calls.at(0).at(0).toObject().value(QStringLiteral("pid")).toString(), QStringLiteral("30094"));
    EXPECT_TRUE(calls.at(1).at(0).toObject().value(QStringLiteral("pdel")).toString().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from ptar_rogz where ptar_id = 30094")),
              QStringLiteral("-"));
}

TEST_F(CashDeskRegisterTest, ACashAutomatNeedsNoPrefixesAndTheLocalisationsShowTheirFields)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refused;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_TRUE(d->Field(QStringLiteral("e_eet_id"))->isHidden());
            EXPECT_TRUE(d->Field(QStringLiteral("e_cassa_dir"))->isHidden());
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->setText(QStringLiteral("Automata"));
            d->SetValue(QStringLiteral("dbl_site"), 1);
            cdChoose(d, "dbl_deviza", QStringLiteral("HUF"));
            dialogs.clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refused = dialogs.messages();
            d->SetValue(QStringLiteral("chk_automata"), QStringLiteral("y"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    EXPECT_EQ(refused, QStringList{QStringLiteral("A prefix megadása kötelező!")});
    EXPECT_EQ(serverValue(QStringLiteral("select automata || coalesce(prefix_in, '-') from ptar_rogz where "
                                         "ptar_nev = 'Automata'")),
              QStringLiteral("y-"));
    for (const char *code : {"CZ", "RO"}) {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(code)));
        serverSql(QStringLiteral("update ptar_rogz set cashmachine = 'y' where ptar_id = 30094"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        openRegister([&](TMasterRegisterForm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("PTAR_ID"), 30094));
            OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                const bool czech = QByteArray(code) == "CZ";
                EXPECT_EQ(d->Field(QStringLiteral("e_eet_id"))->isHidden(), !czech) << code;
                // The three electronic sales record fields stand in their own group.
                auto *eet = d->findChild<QGroupBox *>(QStringLiteral("gb_eet"));
                ASSERT_NE(eet, nullptr);
                EXPECT_EQ(eet->title(), GetLangText(2060343, QStringLiteral("EET paraméterek")));
                EXPECT_EQ(eet->isHidden(), !czech) << code;
                for (const char *f : {"e_eet_name", "e_eet_site", "e_eet_id"})
                    EXPECT_TRUE(eet->isAncestorOf(d->Field(QLatin1String(f)))) << f;
                EXPECT_EQ(d->Field(QStringLiteral("e_cassa_dir"))->isHidden(), czech) << code;
                // The machine's folder is chosen from the folder it names.
                auto *folder = d->findChild<QToolButton *>(QStringLiteral("e_cassa_dir_choose"));
                ASSERT_NE(folder, nullptr);
                EXPECT_EQ(folder->isHidden(), czech) << code;
                if (!czech) {
                    QTemporaryDir dir;
                    ASSERT_TRUE(dir.isValid());
                    d->SetValue(QStringLiteral("e_cassa_dir"), dir.path());
                    QString started;
                    {
                        OnModal<QFileDialog> chooser([&](QFileDialog *f) {
                            started = f->directory().absolutePath();
                            f->reject();
                        });
                        QTest::mouseClick(folder, Qt::LeftButton);
                    }
                    EXPECT_EQ(started, QDir(dir.path()).absolutePath());
                    EXPECT_EQ(d->Text(QStringLiteral("e_cassa_dir")), dir.path());
                }
                d->reject();
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        });
    }
}

TEST_F(CashDeskRegisterTest, TheCopiesAreReorderedAndWrittenInTheListsOrder)
{
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('PTAR_ROGZ', 1, 30094, 'Foglaló pénztár')"));
    serverSql(QStringLiteral("insert into cashier_print_s (cash_id, type_id, sequence) values (30094, 1, 1), "
                             "(30094, 2, 2), (30094, 3, 3)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList shown;
    openRegister([&](TMasterRegisterForm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PTAR_ID"), 30094));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lb_print_order"));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 3);
            auto *up = d->findChild<QPushButton *>(QStringLiteral("b_up"));
            auto *down = d->findChild<QPushButton *>(QStringLiteral("b_down"));
            list->setCurrentRow(0);
            EXPECT_FALSE(up->isEnabled());
            EXPECT_TRUE(down->isEnabled());
            // The customer's copy first, the cashier's last.
            list->setCurrentRow(1);
            QTest::mouseClick(up, Qt::LeftButton);
            list->setCurrentRow(2);
            EXPECT_FALSE(down->isEnabled());
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            // Another print type has no order of its own; a desk stored without one starts
            // on the first.
            auto *type = d->findChild<QComboBox *>(QStringLiteral("cb_print_typ"));
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->count(), 4);
            EXPECT_EQ(type->currentIndex(), 0);
            type->setCurrentIndex(2);
            EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("gb_print_order"))->isVisibleTo(d));
            type->setCurrentIndex(0);
            EXPECT_TRUE(d->findChild<QWidget *>(QStringLiteral("gb_print_order"))->isVisibleTo(d));
            // Delete leaves none chosen: stored as none.
            type->setCurrentIndex(3);
            QTest::keyClick(type, Qt::Key_Delete);
            EXPECT_EQ(type->currentIndex(), -1);
            d->SetValue(QStringLiteral("e_prefix_in"), QStringLiteral("TPB"));
            d->SetValue(QStringLiteral("e_prefix_out"), QStringLiteral("TPK"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << dialogs.messages().join(u'|').toStdString();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ügyfél példánya"), QStringLiteral("Tőpéldány"),
                                  QStringLiteral("Pénztáros példánya")}));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(type_id, ',') from (select type_id from "
                                         "cashier_print_s where cash_id = 30094 order by sequence)")),
              QStringLiteral("2,1,3"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(print_typ, 'none') from ptar_rogz where ptar_id = 30094")),
              QStringLiteral("none"));
}

TEST_F(CashDeskRegisterTest, APrefixOfAnotherGroupDirectionOrSiteIsEmptiedWithItsReason)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, description, "
                             "prefix_group_id) values (30095, 'TBQ', 1, 1, 'Bank', 18), "
                             "(30096, 'TPG', 2, 1, 'Győri bevétel', 19)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList shown, left;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->setText(QStringLiteral("Rossz prefix"));
            d->SetValue(QStringLiteral("dbl_site"), 1);
            cdChoose(d, "dbl_deviza", QStringLiteral("HUF"));
            for (const char *value : {"TBQ", "TPK", "TPG"}) {
                d->SetValue(QStringLiteral("e_prefix_in"), QString::fromLatin1(value));
                d->SetValue(QStringLiteral("e_prefix_out"), QStringLiteral("TPK"));
                dialogs.clear();
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                shown << dialogs.messages().join(u'|');
                left << d->Text(QStringLiteral("e_prefix_in"));
            }
            EXPECT_TRUE(d->isVisible());
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("A prefix nem pénztár prefix!"),
                                  QStringLiteral("A prefix iránya nem megfelelő!"),
                                  QStringLiteral("A prefix másik telephelyhez tartozik!")}));
    EXPECT_EQ(left, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ptar_rogz where ptar_nev = 'Rossz prefix'")),
              QStringLiteral("0"));
}

// Leaving a prefix field checks what was typed (not when leaving for "Mégsem"); each
// refusal empties the field with its reason; an accepted prefix gives an empty site its
// own and fixes it, a changed text frees it; "..." on an empty field opens the chooser.
TEST_F(CashDeskRegisterTest, ALeftPrefixFieldIsCheckedAndAChosenPrefixFixesTheSite)
{
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('PTAR_ROGZ', 1, 30094, 'Foglaló pénztár')"));
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, description, "
                             "prefix_group_id) values (30097, 'TBX', 1, 2, 'Bank', 18)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList steps;
    openRegister([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            auto *name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            auto *in = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_in")));
            auto *out = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix_out")));
            QWidget *site = d->Field(QStringLiteral("dbl_site"));
            ASSERT_TRUE(name && in && out && site);
            name->setText(QStringLiteral("Helyes pénztár"));
            cdChoose(d, "dbl_deviza", QStringLiteral("HUF"));
            const auto state = [&] {
                return in->text() + u'|' + out->text() + u'|' +
                       d->Value(QStringLiteral("dbl_site")).toString() + u'|' +
                       (site->isEnabled() ? QStringLiteral("free") : QStringLiteral("fixed")) + u'|' +
                       dialogs.messages().join(u';');
            };
            const auto typeAndLeave = [&](QLineEdit *edit, const QString &text, QWidget *to) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
                to->setFocus();
            };
            steps << state();
            // Another desk's prefix: refused by that desk's name when the field is left.
            dialogs.clear();
            typeAndLeave(in, QStringLiteral("TPU"), name);
            QIRO_WAIT_TRUE(!dialogs.messages().isEmpty(), 5000);
            steps << state();
            // A free one of the site: taken, with its site, which it fixes.
            dialogs.clear();
            typeAndLeave(in, QStringLiteral("TPB"), name);
            QIRO_WAIT_EQ(d->Value(QStringLiteral("dbl_site")).toInt(), 1, 5000);
            steps << state();
            // Changing the text frees the site until the field is checked again.
            in->setFocus();
            QTest::keyClick(in, Qt::Key_Backspace);
            steps << state();
            QTest::keyClicks(in, QStringLiteral("B"));
            name->setFocus();
            QIRO_WAIT_TRUE(!site->isEnabled(), 5000);
            // Leaving for "Mégsem" checks nothing: a bank prefix stays in the field.
            typeAndLeave(out, QStringLiteral("TBX"), d->btn_Cancel);
            QCoreApplication::processEvents();
            steps << state();
            // "..." checks it (refused), and on the emptied field opens the chooser.
            auto *choose = d->findChild<QToolButton *>(QStringLiteral("e_prefix_out_choose"));
            ASSERT_NE(choose, nullptr);
            name->setFocus();
            QTest::mouseClick(choose, Qt::LeftButton);
            steps << state();
            dialogs.clear();
            QStringList offered;
            {
                OnModal<TPrefix_chose_frm> chooser([&](TPrefix_chose_frm *c) {
                    for (int row = 0; row < c->tv->RowCount(); ++row) {
                        c->tv->SetFocusedRowIndex(row);
                        TPrefixChoice choice;
                        offered << c->CurrentChoice(choice);
                    }
                    for (int row = 0; row < c->tv->RowCount(); ++row) {
                        c->tv->SetFocusedRowIndex(row);
                        TPrefixChoice choice;
                        if (c->CurrentChoice(choice) == QStringLiteral("TPK"))
                            break;
                    }
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                    if (c->isVisible())
                        c->reject();
                });
                QTest::mouseClick(choose, Qt::LeftButton);
            }
            // Payment prefixes only: no receipt prefix, no bank prefix.
            EXPECT_TRUE(offered.contains(QStringLiteral("TPK"))) << offered.join(u',').toStdString();
            EXPECT_FALSE(offered.contains(QStringLiteral("TPB")));
            EXPECT_FALSE(offered.contains(QStringLiteral("TBX")));
            steps << state();
            // Another desk's name, in other letters, is refused after the prefixes.
            name->setText(QStringLiteral("foglaló pénztár"));
            dialogs.clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            steps << (d->isVisible() ? QStringLiteral("open|") : QStringLiteral("saved|")) +
                         dialogs.messages().join(u';');
            name->setText(QStringLiteral("Helyes pénztár"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            steps << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("saved"));
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
    });
    EXPECT_EQ(steps, (QStringList{QStringLiteral("|||free|"),
                                  QStringLiteral("|||free|A prefixet már a(z) Foglaló pénztár használja!"),
                                  QStringLiteral("TPB||1|fixed|"), QStringLiteral("TP||1|free|"),
                                  QStringLiteral("TPB|TBX|1|fixed|"),
                                  QStringLiteral("TPB||1|fixed|A prefix nem pénztár prefix!"),
                                  QStringLiteral("TPB|TPK|1|fixed|"),
                                  QStringLiteral("open|") +
                                      GetLangText(1000335, QStringLiteral("Duplicated description!")),
                                  QStringLiteral("saved")}));
    EXPECT_EQ(serverValue(QStringLiteral("select t.site_id || '|' || t.prefix_in || '|' || t.prefix_out from "
                                         "ptar_rogz t where t.ptar_nev = 'Helyes pénztár'")),
              QStringLiteral("1|30091|30092"));
}

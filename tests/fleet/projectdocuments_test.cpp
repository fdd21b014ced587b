// The documents of a project against the reference server: the project's and its
// sub-projects' documents of every type are listed (its parent's are not), a stock
// voucher with moves in and out stands twice, and the type list narrows the search.

#include "chooserfixture.h"

#include "fleet/common/fleetmodule.h"
#include "fleet/projects/projectdocuments.h"
#include "fleet/projects/projects.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUuid>

namespace {

using namespace qiro::fleet;

class ProjectDocumentsTest : public choosertest::ChooserSessionTest
{
protected:
    QString newProject(const QString &name, const QString &parent)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        serverSql(
            QStringLiteral("insert into projects (proj_id, proj_name, parent_proj_id, proj_status) values "
                           "('%1', '%2', '%3', 2)")
                .arg(id, name, parent));
        return id;
    }
    static QStringList rows(Tproject_details_frm &w)
    {
        QStringList out;
        TZRpcClientDBQuery &q = *w.q_item;
        for (q.First(); !q.Eof(); q.Next())
            out.append(q.FieldByName(QStringLiteral("ITEMTYPE"))->AsString() + u' ' +
                       q.FieldByName(QStringLiteral("ITEMNAME"))->AsString() + u' ' +
                       QString::number(q.FieldByName(QStringLiteral("NETTO"))->AsFloat()) + u' ' +
                       q.FieldByName(QStringLiteral("TYPENAME"))->AsString());
        return out;
    }
    choosertest::LanguageFileScope language{0};
};

TEST_F(ProjectDocumentsTest, TheProjectAndItsSubProjectsDocuments)
{
    const QString parent = newProject(QStringLiteral("Teszt felső"), NullProjectId());
    const QString project = newProject(QStringLiteral("Teszt projekt"), parent);
    const QString sub = newProject(QStringLiteral("Teszt alprojekt"), project);
    const struct
    {
        int id;
        QString project;
    } orders[] = {{35981, project}, {35982, sub}, {35983, parent}};
    for (const auto &o : orders)
        serverSql(
            QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, cre_date, payer, "
                           "projectguid) values (%1, 'TMP', 2026, %1, '2026-05-04 10:00:00', 101, '%2')")
                .arg(o.id)
                .arg(o.project));
    serverSql(QStringLiteral(
        "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, "
        "voucher_date) values (35984, 'TRM', 2026, 35984, 104, '2026-05-04 00:00:00')"));
    serverSql(QStringLiteral(
                  "insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, "
                  "move_date, to_storetype_id, projectguid) values (35985, 35984, 1, 2, 1500, "
                  "'2026-05-04 00:00:00', 1, '%1'), (35986, 35984, 1, 1, 800, '2026-05-04 00:00:00', NULL, "
                  "'%1')")
                  .arg(sub));
    serverSql(QStringLiteral("update storemove set from_storetype_id = 1 where storemove_id = 35986"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterFleetModule();

    Tproject_details_frm w;
    EXPECT_FALSE(w.b_search->isEnabled());
    w.SetProject(project);
    EXPECT_EQ(w.e_project->text(), QStringLiteral("Teszt projekt"));
    ASSERT_TRUE(w.b_search->isEnabled());
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_item->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(w), QStringList({QStringLiteral("8 TRM/2026/35984 3000 Készletmozgások"),
                                    QStringLiteral("9 TRM/2026/35984 -800 Készletmozgások"),
                                    QStringLiteral("10 TMP/2026/35981 0 Munkalapok"),
                                    QStringLiteral("10 TMP/2026/35982 0 Munkalapok")}));
    EXPECT_FALSE(w.b_search->isEnabled());
    EXPECT_TRUE(w.b_view->isEnabled());

    // Only the repair orders.
    for (int i = 0; i < w.chkbox_itemtype->count(); ++i)
        w.chkbox_itemtype->item(i)->setCheckState(i == 8 ? Qt::Checked : Qt::Unchecked);
    EXPECT_TRUE(w.b_search->isEnabled());
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(rows(w), QStringList({QStringLiteral("10 TMP/2026/35981 0 Munkalapok"),
                                    QStringLiteral("10 TMP/2026/35982 0 Munkalapok")}));
}

} // namespace

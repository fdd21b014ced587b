// The project of a sales invoice's lines, through the sales invoice window and the parts
// line editor against the reference server, where the installation keeps projects: a new
// part line starts on the project of the line the clerk stood on last or wrote last that
// named one, a line without a project leaves it as it was, and a draft without project
// lines starts a part line without one.
#include "qtwait.h"
#include "sellinvoicewindow.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "parts/documents/saleline/sellitem.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using choosertest::OnModal;

namespace {

constexpr int kPrjBuyer = 49101, kPrjPart = 49101, kPrjDraft = 49101;
const QString kFleetProject = QStringLiteral("PRJ-FLOTTA-2024");
const QString kFleetProjectName = QStringLiteral("Flotta karbantartás 2024");

class SellInvoiceProjectTest : public partstest::SellInvoiceWindowTest
{
protected:
    void SetUp() override
    {
        SellInvoiceWindowTest::SetUp();
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
        seedBuyerAndPart({kPrjBuyer, "T49 Projekt Számla Kft.", "T49-PROJEKT", "Projekt cikk", nullptr});
    }

    // The administrator's draft for the buyer: a service line of the fleet project, then a
    // service line without a project, the last line, where the window opens.
    void seedDraftWithProjectLine()
    {
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, bank_id, site_id, "
                      "pexport) values (%1, 1, %2, 'SZ', trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                      "trunc(sysdate) + 8, 1, 1, 2, 1, 1, '1')")
                      .arg(kPrjDraft)
                      .arg(kPrjBuyer));
        serverSql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                           "description, quantity, curr_price, curr_netto, tax_id, tax_rate, projectguid) "
                           "values (%1, %1, 7, 1, 'Flotta átvizsgálás', 1, 9000, 9000, 1, 27, '%3'), "
                           "(%2, %1, 7, 2, 'Futómű beállítás', 1, 18000, 18000, 1, 27, NULL)")
                .arg(kPrjDraft)
                .arg(kPrjDraft + 1)
                .arg(kFleetProject));
    }

    // A click on the line of that description, as the clerk moves onto it.
    static void clickLine(Tsell_frm *w, const QString &description)
    {
        TZcxGridDBColumn *column = w->tv_items->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
        ASSERT_NE(column, nullptr);
        QAbstractItemModel *model = w->tv_items->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex cell = model->index(r, column->Index());
            if (cell.data().toString() != description)
                continue;
            QTest::mouseClick(w->tv_items->viewport(), Qt::LeftButton, {},
                              w->tv_items->visualRect(cell).center());
            EXPECT_EQ(w->itemValue(QStringLiteral("DESCRIPTION")).toString(), description);
            return;
        }
        ADD_FAILURE() << "no line " << description.toStdString();
    }

    // "New itm" for a part line: what the editor's project field shows and whether it is
    // offered. With `write` a line of the part is written, on the project `choose` names
    // where it names one (through the project picker), else as the editor starts it;
    // without, the editor is cancelled.
    struct Opened
    {
        bool answered = false, offered = false, written = false;
        QString shown;
    };
    Opened newPartLine(Tsell_frm *w, bool write, const QString &choose = QString())
    {
        Opened o;
        const TSlotOverride<TNeighbourServices::SelectProjectFn> picker(
            TNeighbourServices::SelectProjectSlot(), [&choose](QWidget *, int, QString &guid, QString &name) {
                guid = choose;
                name = kFleetProjectName;
                return !choose.isEmpty();
            });
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            o.offered = d->e_project->isVisibleTo(d);
            o.shown = d->e_project->text();
            if (!write) {
                d->reject();
                return;
            }
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T49-PROJEKT"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            d->ne_q->SetValue(1);
            if (!choose.isEmpty())
                QTest::mouseClick(d->b_prjsel, Qt::LeftButton);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            o.written = !d->isVisible();
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        o.answered = editor.answered();
        return o;
    }

    // The part lines written on the draft and how many of them are on the fleet project.
    QString partLinesOnProject(int headId)
    {
        return serverValue(
            QStringLiteral("select count(*) || '/' || sum(case when projectguid = '%3' then 1 else 0 "
                           "end) from move_temp_item where temp_head_id = %1 and art_id = %2 and "
                           "deleted is null")
                .arg(headId)
                .arg(kPrjPart)
                .arg(kFleetProject));
    }
};

// On a draft with a line of the fleet project: standing on the line without a project,
// where the window opens, a part line starts without one; moving onto the project's line it starts on the
// project, and so it does after moving back onto the line without one; the line written keeps it.
TEST_F(SellInvoiceProjectTest, APartLineStartsOnTheProjectOfTheLineStoodOnAndALineWithoutOneKeepsIt)
{
    seedDraftWithProjectLine();
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = closeWhenDone(w);
        ASSERT_EQ(w->q_mem->RecordCount(), 2);
        const struct
        {
            const char *step;
            QString line;
            QString shown;
        } cases[] = {
            {"on the line without a project, where the draft opens", QStringLiteral("Futómű beállítás"),
             QString()},
            {"onto the project's line", QStringLiteral("Flotta átvizsgálás"), kFleetProjectName},
            {"back onto the line without one", QStringLiteral("Futómű beállítás"), kFleetProjectName},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.step);
            clickLine(w, c.line);
            const Opened o = newPartLine(w, false);
            ASSERT_TRUE(o.answered);
            EXPECT_TRUE(o.offered);
            EXPECT_EQ(o.shown, c.shown);
        }
        const Opened o = newPartLine(w, true);
        ASSERT_TRUE(o.answered);
        EXPECT_TRUE(o.written);
        EXPECT_EQ(o.shown, kFleetProjectName);
        reached = true;
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, kPrjDraft, invoiceId, QStringLiteral("SZ"), true, true, false, false, false,
                    false, 0, false, false, QString());
    ASSERT_TRUE(reached) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(partLinesOnProject(kPrjDraft), QStringLiteral("1/1"));
}

// A new draft has no project lines: its first part line starts without a project. The
// line written on the fleet project is read back and hands the project to the next one.
TEST_F(SellInvoiceProjectTest, ANewDraftStartsWithoutAProjectAndALineWrittenOnOneHandsItOn)
{
    int headId = 0;
    bool reached = false;
    OnModal<Tsell_frm> form([&](Tsell_frm *w) {
        const auto closeLeftOpen = closeWhenDone(w);
        QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
        const struct
        {
            const char *step;
            QString choose;
            QString shown;
        } cases[] = {
            {"the first line, put on the fleet project", kFleetProject, QString()},
            {"the next line", QString(), kFleetProjectName},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.step);
            const Opened o = newPartLine(w, !c.choose.isEmpty(), c.choose);
            ASSERT_TRUE(o.answered);
            EXPECT_TRUE(o.offered);
            EXPECT_EQ(o.shown, c.shown);
        }
        headId = w->temp_head_id;
        reached = true;
    });
    int invoiceId = 0;
    ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, false, false, 0,
                    false, false, QString());
    ASSERT_TRUE(reached) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(headId, 0);
    EXPECT_EQ(partLinesOnProject(headId), QStringLiteral("1/1"));
}

} // namespace

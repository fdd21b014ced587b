// The analytics window: what a run writes (a head naming its vehicle only when alone, a
// vehicles row each, the generation with the window's options), the tree of plan, fact
// and difference with the item grids, and the refusals without schema or vehicles.

#include "ncardealsuite.h"
#include "gridprintanswers.h"
#include "base/numbertext.h"
#include "widgets/onmodal.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgridtree.h"
#include "vehiclesales/analytics/vhcanalytics.h"
#include "vehiclesales/claims/vhcclaimframe.h"
#include "controls/zgrid.h"
#include "documents/documentsmodule.h"
#include "documents/output/gridexportprint.h"
#include "documents/output/printdialog.h"
#include "office/ovapi.h"
#include "office/officemodule.h"
#include "office/ovproviders.h"
#include "shell/gridexportprint.h"
#include "pdfread.h"
#include "textprinters.h"
#include "workbookreadback.h"
#include "xlsxread.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace {

// Fixture that seeds one small schema and three deals under ids from 35501 to 35599, a band
// cleanUp can empty without touching other rows. A test adds its own rows inside the same band and
// removes those cleanUp does not cover through a scope guard.
class VhcAnalytics : public ncartest::NcarDealSuite
{
protected:
    // The base class comes first because the inserts need what it sets up. cleanUp then runs
    // before seeding as well as after the test, since a run broken off before TearDown leaves rows
    // with these fixed ids.
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        serverSql(QStringLiteral("insert into vhc_analytics_schemas (id, guid, vhc_type, standard) values "
                                 "(35501, 'G35A35501', 1, 'y')"));
        // Record 35501 is named twice, told apart by table_id: as the schema in the window's
        // schema field ('T35 analitika') and as the top element of the tree ('T35 fedezet').
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('VHC_ANALYTICS_SCHEMAS', 1, 35501, 'T35 analitika'), ('VHC_ANALYTICS_SCHEMA', 1, "
                                 "35501, 'T35 fedezet'), ('VHC_ANALYTICS_SCHEMA', 1, 35502, 'T35 eladas'), "
                                 "('VHC_ANALYTICS_SCHEMA', 1, 35503, 'T35 regado')"));
        // The elements form a two-level tree: 35501 has no parent, 35502 and 35503 hang under it,
        // and sequence 2 and 3 fixes the order in which the tests read them.
        serverSql(QStringLiteral("insert into vhc_analytics_schema (id, code, parent_id, schemas_id, sequence, vhc_type) "
                                 "values (35501, 'F', null, 35501, 1, 1), (35502, 'E', 35501, 35501, 2, 1), "
                                 "(35503, 'R', 35501, 35501, 3, 1)"));
        // An item ties an element to a value type and, by plan_fact, to a side: 1 for plan, 2 for
        // fact. Types 11 and 12 feed the sales element, 31 and 32 the registration tax. The
        // heading has no items of its own, so its amounts can come only from its children.
        serverSql(QStringLiteral("insert into vhc_analytics_schema_item (schema_item_id, schema_id, schemas_id, "
                                 "plan_fact, vhc_type, schema_item_cat_id, schema_item_type_id) values "
                                 "(35501, 35502, 35501, 1, 1, 1, 11), (35502, 35502, 35501, 2, 1, 1, 12), "
                                 "(35503, 35503, 35501, 1, 1, 3, 31), (35504, 35503, 35501, 2, 1, 3, 32)"));
        // Three deals; registration tax and a service invoice count only when asked for.
        serverSql(QStringLiteral("insert into vhc_analytics_value (basic_data_id, vhc_type, schema_item_type_id, "
                                 "value_ne, value_br, is_reg_tax, is_service) values "
                                 "(35501, 1, 11, 1000, 1270, null, null), (35501, 1, 12, 1100, 1397, null, null), "
                                 "(35501, 1, 31, 200, 200, 'y', null), (35501, 1, 32, 210, 210, 'y', null), "
                                 "(35502, 1, 11, 500, 635, null, null), (35502, 1, 12, 450, 571.5, null, null), "
                                 "(35503, 1, 11, 300, 381, null, null), (35503, 1, 12, 50, 63.5, null, 'y')"));
    }
    // The rows are deleted while the base fixture is still up, so its TearDown has to come last.
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    static void cleanUp()
    {
        // The sums carry no vehicle or schema in this condition and are found through their heads,
        // so they must be deleted before the heads are.
        serverSql(QStringLiteral("delete from vhc_analytics_sum where head_id in (select head_id from "
                                 "vhc_analytics_head where schemas_id = 35501)"));
        serverSql(QStringLiteral("delete from vhc_analytics_vehicles where ncar_basic_data_id between 35501 and 35599"));
        // A head written for several vehicles has no vehicle id, so the schema finds it; the id
        // range also catches a head written under another schema.
        serverSql(QStringLiteral("delete from vhc_analytics_head where schemas_id = 35501 or ncar_basic_data_id between "
                                 "35501 and 35599"));
        serverSql(QStringLiteral("delete from vhc_analytics_value where basic_data_id between 35501 and 35599"));
        serverSql(QStringLiteral("delete from vhc_analytics_schema_item where schemas_id = 35501"));
        serverSql(QStringLiteral("delete from vhc_analytics_schema where schemas_id = 35501"));
        serverSql(QStringLiteral("delete from vhc_analytics_schemas where id = 35501"));
        serverSql(QStringLiteral("delete from params_name where table_id in ('VHC_ANALYTICS_SCHEMAS', "
                                 "'VHC_ANALYTICS_SCHEMA') and record_id between 35501 and 35599"));
    }
    // The new vehicles' schema setting for the case (null: none), the former one restored.
    auto schemaSettingOf(const QString &value)
    {
        // The former value is read as text with SQL null turned into the word null, so it can be
        // put back unquoted into the update: a former null is restored by "num_value = null", a
        // former 7 by "num_value = 7".
        const QString former = serverValue(
            QStringLiteral("select nvl(to_char(num_value), 'null') from system_params where code = 'ncar_analytics_schema_id'"));
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'ncar_analytics_schema_id'")
                      .arg(value));
        // The login follows the update, so the session under test starts with the new value
        // already stored.
        loginDealUser();
        // The caller must keep the returned guard in a named variable, because a discarded one
        // would restore the setting at once. The former value is captured by copy, as the guard
        // outlives this function.
        return qScopeGuard([former] {
            serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'ncar_analytics_schema_id'")
                          .arg(former));
        });
    }
    auto schemaSetting()
    {
        return schemaSettingOf(QStringLiteral("35501"));
    }
    // Expected amounts go through AmountText with two decimals, so the comparisons follow its
    // separators instead of spelling them out.
    static QString amount(double v)
    {
        return qiro::AmountText(v, 2);
    }
    // Flattens the tree into one line per node, parent before children, as
    // name|plan|fact|difference from columns 0, 1, 3 and 5. The level is not recorded; only the
    // order shows the structure.
    static QStringList tree(TfrmVhcAnalytics *w)
    {
        QStringList rows;
        // The walk is held in a std::function captured by reference because the lambda has to call
        // itself for the children.
        std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *n) {
            rows << n->text(0) + u'|' + n->text(1) + u'|' + n->text(3) + u'|' + n->text(5);
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i));
        };
        for (int i = 0; i < w->tl->topLevelItemCount(); ++i)
            walk(w->tl->topLevelItem(i));
        return rows;
    }
};

TEST_F(VhcAnalytics, ARunWritesItsHeadVehiclesAndOptionsAndShowsTheSums)
{
    const auto setting = schemaSetting();
    // Expected net sums. Three vehicles plan 1000 + 500 + 300 = 1800. Their fact is 1100 + 450 =
    // 1550, and 1600 once service documents count, because the 50 of deal 35503 is flagged as
    // service while its plan is not. The tax pair 200 and 210 appears only with the registration
    // tax included.
    struct Case
    {
        QStringList vehicles;
        bool regTax;
        bool service;
        double sellPlan, sellFact, taxPlan, taxFact;
    } const cases[] = {
        {{QStringLiteral("35501")}, false, false, 1000, 1100, 0, 0},
        {{QStringLiteral("35501")}, true, false, 1000, 1100, 200, 210},
        {{QStringLiteral("35501"), QStringLiteral("35502"), QStringLiteral("35503")}, false, false, 1800, 1550, 0, 0},
        {{QStringLiteral("35501"), QStringLiteral("35502"), QStringLiteral("35503")}, false, true, 1800, 1600, 0, 0},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh window, so neither the options nor the head of the case before
        // can show through.
        TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
        // The options are set before the run, as the head it writes is checked for them below.
        w.cbIncludeRegTax->setChecked(c.regTax);
        w.cbIncludeServiceDocuments->setChecked(c.service);
        procedureCalls(QStringLiteral("none"));
        w.RunAnalytics(c.vehicles, QStringLiteral("Rendelési szám = T35"));
        // Fatal, since the queries below look up rows by this head id; the dialog texts tell why a
        // run was refused.
        ASSERT_GT(w.HeadId(), 0) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w.cmbeSchema->text(), QStringLiteral("T35 analitika"));
        EXPECT_TRUE(w.cbSTANDARD->isChecked());
        const QString head = QString::number(w.HeadId());
        // The tax flag is stored the other way round from its check box: exclude_reg_tax is 'y'
        // when the box is not ticked, while include_service is 'y' when its box is. The first case
        // reads "35501/35501/y/-", the third "-/35501/y/-" because several vehicles leave the head
        // without one.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(to_char(ncar_basic_data_id), '-') || '/' || schemas_id || '/' "
                                             "|| nvl(exclude_reg_tax, '-') || '/' || nvl(include_service, '-') from "
                                             "vhc_analytics_head where head_id = %1")
                                  .arg(head)),
                  (c.vehicles.size() == 1 ? c.vehicles.first() : QStringLiteral("-")) + QStringLiteral("/35501/") +
                      (c.regTax ? u'-' : u'y') + u'/' + (c.service ? u'y' : u'-'));
        // Ordering by rowid gives the rows in the order they were inserted, so the check also
        // holds the run to the order of the list it was handed.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ncar_basic_data_id, ',') from (select "
                                             "ncar_basic_data_id from vhc_analytics_vehicles where head_id = %1 order "
                                             "by rowid)")
                                  .arg(head)),
                  c.vehicles.join(u','));
        // The heading is the sum of its two children. In the second case that is 1000 + 200 = 1200
        // planned against 1100 + 210 = 1310 in fact.
        const double plan = c.sellPlan + c.taxPlan, fact = c.sellFact + c.taxFact;
        // The difference is fact minus plan, so the third case shows 1550 - 1800 = -250 for sales.
        // The list must match as a whole: the tax element keeps its row with zeros when the tax is
        // left out.
        EXPECT_EQ(tree(&w), QStringList({QStringLiteral("T35 fedezet|%1|%2|%3").arg(amount(plan), amount(fact),
                                                                                    amount(fact - plan)),
                                         QStringLiteral("T35 eladas|%1|%2|%3")
                                             .arg(amount(c.sellPlan), amount(c.sellFact), amount(c.sellFact - c.sellPlan)),
                                         QStringLiteral("T35 regado|%1|%2|%3")
                                             .arg(amount(c.taxPlan), amount(c.taxFact), amount(c.taxFact - c.taxPlan))}))
            << c.vehicles.join(u',').toStdString() << c.regTax << c.service;
        // The heading's items are its children with their amounts.
        ASSERT_EQ(w.tvPlan->topLevelItemCount(), 2);
        // Row 0 is the sales element and row 1 the tax, in the sequence order of the schema.
        EXPECT_EQ(w.tvPlan->topLevelItem(0)->text(1), amount(c.sellPlan));
        EXPECT_EQ(w.tvFact->topLevelItem(1)->text(1), amount(c.taxFact));
        // The test selects no node, so the run itself has to leave the item grids on the heading.
        EXPECT_EQ(w.gbFact->title(), QStringLiteral("Tételek (tény) - T35 fedezet"));
        EXPECT_TRUE(w.lbTotals->text().contains(amount(fact)));
    }
}

// The second run is started by the click alone: the window has to remember the vehicles of the
// first one.
TEST_F(VhcAnalytics, TickingAnOptionRunsAgainWithANewHead)
{
    const auto setting = schemaSetting();
    TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
    w.RunAnalytics({QStringLiteral("35501")}, QStringLiteral("T35"));
    const int first = w.HeadId();
    ASSERT_GT(first, 0);
    EXPECT_EQ(w.tl->topLevelItem(0)->text(3), amount(1100));
    // A real click, not setChecked, so the box behaves as it does under the user's hand.
    QTest::mouseClick(w.cbIncludeRegTax, Qt::LeftButton);
    EXPECT_GT(w.HeadId(), first);
    // The heading's fact grows by the tax, 1100 + 210 = 1310.
    EXPECT_EQ(w.tl->topLevelItem(0)->text(3), amount(1310));
    // The first head stays beside the new one. Exactly two also shows that one click starts one
    // run; a second start would leave three.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_head where schemas_id = 35501")),
              QStringLiteral("2"));
}

// Two refusals that reach the user differently: a missing setting shows a dialog, an empty vehicle
// list is reported as a program error.
TEST_F(VhcAnalytics, WithoutSettingOrVehiclesNothingRuns)
{
    {
        // No schema setting: its request, no head.
        const auto none = schemaSettingOf(QStringLiteral("null"));
        TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
        w.RunAnalytics({QStringLiteral("35501")}, QStringLiteral("T35"));
        EXPECT_EQ(w.HeadId(), 0);
        EXPECT_EQ(dialogs.records().size(), 1);
    }
    const auto setting = schemaSetting();
    TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
    // The schema is set here, so the empty list is the one reason left for the refusal.
    w.RunAnalytics({}, QStringLiteral("T35"));
    EXPECT_EQ(w.HeadId(), 0);
    EXPECT_EQ(programErrors, QStringList{QStringLiteral("ERROR! pBASIC_DATA_IDs is empty!")});
    // Counted at the end, so it covers both refused runs.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_head where schemas_id = 35501")),
              QStringLiteral("0"));
}

TEST_F(VhcAnalytics, TheModalWindowOpensOnTheListWithTheSettingsSchema)
{
    // The flag is switched off before schemaSetting logs in, and both values are held to the end
    // of the test.
    const auto notDemo = flagSetting(0, "demo_mode_enabled", false);
    const auto setting = schemaSetting();
    bool checked = false;
    // The answerer has to exist before ShowVhcAnalytics is called, because the modal window holds
    // up the test until the callback closes it.
    choosertest::OnModal<TfrmVhcAnalytics> window([&](TfrmVhcAnalytics *w) {
        EXPECT_TRUE(w->btnClose->isVisible());
        EXPECT_FALSE(w->BtnClaim->isVisible());
        // Without demo_mode_enabled the schema is not changed here.
        EXPECT_FALSE(w->pnlHeader->isVisible());
        // The plan of both vehicles together, 1000 + 500 = 1500, shows that the window had already
        // run for the whole list when it appeared.
        EXPECT_EQ(w->tl->topLevelItem(0)->text(1), amount(1500));
        checked = true;
        // The closing click comes last, after everything that reads the window.
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ShowVhcAnalytics(nullptr, 1, {QStringLiteral("35501"), QStringLiteral("35502")}, QStringLiteral("T35"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(checked);
}

TEST_F(VhcAnalytics, ADockedWindowFillsItsPanelAndRunsForTheDeal)
{
    const auto setting = schemaSetting();
    QWidget panel;
    // Created with new and given the panel as parent, so the panel owns the window and deletes it
    // when the test ends.
    auto *w = new TfrmVhcAnalytics(&panel, &panel, 1, false);
    // The panel is shown before the visibility checks, as a Qt child of a hidden parent reports
    // itself as not visible.
    panel.show();
    EXPECT_EQ(w->parentWidget(), &panel);
    EXPECT_TRUE(w->isVisible());
    // The buttons are the reverse of the modal window's: no closing, but a way to the claims.
    EXPECT_FALSE(w->btnClose->isVisible());
    EXPECT_TRUE(w->BtnClaim->isVisible());
    w->RunAnalytics({QStringLiteral("35502")}, QStringLiteral("Rendelési szám = T35"));
    EXPECT_EQ(w->tl->topLevelItem(0)->text(3), amount(450));
    EXPECT_EQ(serverValue(QStringLiteral("select ncar_basic_data_id from vhc_analytics_head where head_id = %1")
                              .arg(w->HeadId())),
              QStringLiteral("35502"));
}

TEST_F(VhcAnalytics, PrintAndExportHandTheTreeWithTheRunInTheSubtitle)
{
    const auto setting = schemaSetting();
    QList<TGridExportPrintArgs> handed;
    // The setter returns the handler it replaces. The guard puts that one back before the list
    // captured by reference goes out of scope.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
    const auto restore = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
    TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
    w.RunAnalytics({QStringLiteral("35501")}, QStringLiteral("Rendelési szám = T35"));
    // Print first, then export: the checks below rely on index 0 being the print and index 1 the
    // export.
    QTest::mouseClick(w.btnPrint, Qt::LeftButton);
    QTest::mouseClick(w.btnExport, Qt::LeftButton);
    ASSERT_EQ(handed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(handed[i].control, w.tl);
        EXPECT_EQ(handed[i].title, QStringLiteral("Jármű analitika"));
        // The subtitle joins the schema's name with the text handed to RunAnalytics.
        EXPECT_EQ(handed[i].reportTitle, QStringLiteral("Analitika séma: T35 analitika; Rendelési szám = T35"));
    }
    // Both buttons hand over the same tree and titles; the two flags alone tell the receiving
    // window which action was asked for.
    EXPECT_TRUE(handed[0].printAllowed && !handed[0].exportAllowed);
    EXPECT_TRUE(!handed[1].printAllowed && handed[1].exportAllowed);
}

// The tree goes to paper and to files whole, through the print and export window the
// program's start installs: the heading collapsed (Left on it) still prints and exports
// its items, each indented under it; the print is landscape, the text file has a tab
// between the fields, the workbook the names as texts and the amounts as numbers; the
// heading stays collapsed.
TEST_F(VhcAnalytics, TheTreePrintsAndExportsEveryNodeEvenWhenCollapsed)
{
    const auto setting = schemaSetting();
    // The modules are registered because this test goes through the real print and export window
    // instead of a handler of its own.
    RegisterOfficeModule();
    RegisterDocumentsModule();
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("analitika.pdf"));
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    QStringList opened;
    const auto previousOpen =
        std::exchange(Tfrm_choose_printer::OpenFileHook(), [&opened](const QString &f) { opened << f; });
    // Declared after the printers and the list, so it is destroyed first and the global hooks
    // never point at objects already gone.
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previousPrinters);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    });
    TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
    w.RunAnalytics({QStringLiteral("35501")}, QStringLiteral("Rendelési szám = T35"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.tl->topLevelItemCount(), 1);
    QTreeWidgetItem *heading = w.tl->topLevelItem(0);
    ASSERT_EQ(heading->childCount(), 2);
    // In a Qt tree Left collapses an expanded item but moves to the parent from a collapsed one,
    // so the key press below needs the heading open.
    ASSERT_TRUE(heading->isExpanded());
    w.tl->setFocus();
    w.tl->setCurrentItem(heading);
    QTest::keyClick(w.tl, Qt::Key_Left);
    ASSERT_FALSE(heading->isExpanded());
    // The lines as the tree holds them: the name (indented by its level), plan, fact and
    // difference; the help columns are hidden.
    QStringList lines{QStringLiteral("Megnevezés\tTerv\tTény\tDifferencia")};
    QList<QTreeWidgetItem *> nodes{heading, heading->child(0), heading->child(1)};
    // The expected lines are built from the tree's own texts: the heading without indent, its
    // children with four spaces, then columns 1, 3 and 5. The sales line is its indented name
    // followed by the texts for 1000, 1100 and 100.
    for (QTreeWidgetItem *n : nodes)
        lines << (n == heading ? QString() : QStringLiteral("    ")) + n->text(0) + u'\t' + n->text(1) + u'\t' +
                     n->text(3) + u'\t' + n->text(5);

    qiro::test::OnModal<Tfrm_cxGridExportPrint> print(
        [](Tfrm_cxGridExportPrint *d) { EXPECT_TRUE(qiro::test::PrintFromGridWindow(d)); });
    QTest::mouseClick(w.btnPrint, Qt::LeftButton);
    ASSERT_TRUE(print.answered());
    // One entry in the list means one print job, and true means it was landscape.
    ASSERT_EQ(printers.landscape, QList<bool>{true});
    // value(0) yields an empty text when nothing was printed, so the checks below fail instead of
    // reading past the end.
    const QString printed = printers.texts.value(0);
    // The tree's amounts may hold no-break spaces where the printed text has plain ones, so they
    // are replaced before the search for name and plan side by side.
    for (QTreeWidgetItem *n : nodes)
        EXPECT_TRUE(printed.contains(n->text(0) + u' ' + QString(n->text(1)).replace(QChar(0xA0), u' ')))
            << n->text(0).toStdString() << "\n" << printed.toStdString();

    // The format is passed as a pointer to the radio button member, so one helper serves both
    // exports, each in a newly opened window.
    const auto exportAs = [&](QRadioButton *Tfrm_cxGridExportPrint::*format) {
        qiro::test::OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
            // A radio button takes clicks on its mark and label, not over its full width; a point
            // near the left edge hits it however wide it is laid out.
            QTest::mouseClick(d->*format, Qt::LeftButton, {}, QPoint(4, 4));
            // The name is given without an extension; the window has to add the one that fits the
            // format.
            d->e_fname->setText(dir.filePath(QStringLiteral("analitika")));
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
        });
        QTest::mouseClick(w.btnExport, Qt::LeftButton);
        EXPECT_TRUE(answer.answered());
        // With nothing opened at all this is an empty string. If only the second export failed, it
        // would be the text file's path again, which the .xls check rejects.
        return opened.value(opened.size() - 1);
    };
    const QString text = exportAs(&Tfrm_cxGridExportPrint::rb_text);
    ASSERT_EQ(text, dir.filePath(QStringLiteral("analitika.txt"))) << dialogs.messages().join(u'|').toStdString();
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    // The whole file is compared, so it holds the caption line and the three nodes and nothing
    // else, with a line end after the last one too.
    EXPECT_EQ(QString::fromUtf8(textFile.readAll()), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    const QString workbook = exportAs(&Tfrm_cxGridExportPrint::rb_xls);
    // Checks only the beginning of the name, so an .xlsx ending passes as well.
    ASSERT_TRUE(workbook.startsWith(dir.filePath(QStringLiteral("analitika.xls"))))
        << workbook.toStdString() << dialogs.messages().join(u'|').toStdString();
    // The names as texts, the amounts as the numbers the tree shows, to be summed.
    const QList<QList<qiro::test::XlsxCell>> cells = qiro::test::readWorkbookCells(workbook);
    ASSERT_EQ(cells.size(), lines.size());
    QStringList captions;
    for (const qiro::test::XlsxCell &c : cells.at(0))
        captions << c.value;
    EXPECT_EQ(captions.join(u'\t'), lines.at(0));
    // Starts at 1 because row 0 holds the captions.
    for (int r = 1; r < lines.size(); ++r) {
        const QStringList shown = lines.at(r).split(u'\t');
        ASSERT_EQ(cells.at(r).size(), 4) << r;
        // The name is compared with its four leading spaces, so the indent has to survive in the
        // workbook too.
        EXPECT_EQ(cells.at(r).at(0).value, shown.at(0));
        EXPECT_FALSE(cells.at(r).at(0).isNumber()) << r;
        for (int c = 1; c < 4; ++c) {
            const qiro::test::XlsxCell &cell = cells.at(r).at(c);
            EXPECT_TRUE(cell.isNumber()) << r << "," << c << " " << cell.value.toStdString();
            // The stored number is formatted again before comparing, since the cell holds a bare
            // 1000 while the tree shows formatted text. The zeros of the tax row must be numbers
            // as well.
            EXPECT_EQ(qiro::AmountText(cell.value.toDouble(), 2), shown.at(c)) << r << "," << c;
        }
    }
    // Writing the hidden children must not have opened the heading on screen.
    EXPECT_FALSE(heading->isExpanded());
}

// The printed tree sets each amount column's caption over its amounts: "Terv", "Tény" and
// "Differencia" end where the amounts under them end, as the tree shows them right-aligned.
TEST_F(VhcAnalytics, ThePrintedTreeSetsEachAmountCaptionOverItsAmounts)
{
    const auto setting = schemaSetting();
    RegisterOfficeModule();
    RegisterDocumentsModule();
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("analitika.pdf"));
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([&] { TPrinterBackend::Set(previousPrinters); });
    TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
    w.RunAnalytics({QStringLiteral("35501")}, QStringLiteral("Rendelési szám = T35"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.tl->topLevelItemCount(), 1);
    QTreeWidgetItem *heading = w.tl->topLevelItem(0);
    QList<QTreeWidgetItem *> nodes{heading};
    for (int i = 0; i < heading->childCount(); ++i)
        nodes << heading->child(i);
    qiro::test::OnModal<Tfrm_cxGridExportPrint> print(
        [](Tfrm_cxGridExportPrint *d) { EXPECT_TRUE(qiro::test::PrintFromGridWindow(d)); });
    QTest::mouseClick(w.btnPrint, Qt::LeftButton);
    ASSERT_TRUE(print.answered());
    // This test needs positions, so it reads the words and their boxes back from the printed PDF
    // instead of the recorded text.
    const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(printers.file));
    // Returns a pointer into cells, which stays valid as the list is constant for the rest of the
    // test, or null when the text was not printed.
    const auto cellOf = [&](const QString &text) -> const qiro::test::PdfCell * {
        for (const qiro::test::PdfCell &c : cells)
            if (c.text == QString(text).replace(QChar(0xA0), u' '))
                return &c;
        return nullptr;
    };
    QList<const qiro::test::PdfCell *> captions;
    for (const char *caption : {"Terv", "Tény", "Differencia"}) {
        captions << cellOf(QString::fromUtf8(caption));
        ASSERT_NE(captions.last(), nullptr) << caption;
    }
    for (QTreeWidgetItem *n : nodes) {
        SCOPED_TRACE(n->text(0).toStdString());
        const qiro::test::PdfCell *name = cellOf(n->text(0));
        ASSERT_NE(name, nullptr);
        // The node's amounts: the fields on its line after its name, left to right.
        QList<const qiro::test::PdfCell *> amounts;
        for (const qiro::test::PdfCell &c : cells)
            if (SameLine(c, *name) && c.box.left() > name->box.right())
                amounts << &c;
        // The order of fields in the PDF is not relied on; sorting by the left edge makes the
        // amounts line up with the captions by index.
        std::sort(amounts.begin(), amounts.end(),
                  [](const auto *x, const auto *y) { return x->box.left() < y->box.left(); });
        // Exactly three amounts per line also shows that the hidden help columns were not printed.
        ASSERT_EQ(amounts.size(), captions.size());
        // Right edges are compared because the amounts are right-aligned and differ in width; a
        // deviation of up to 3 units is accepted.
        for (qsizetype i = 0; i < captions.size(); ++i)
            EXPECT_NEAR(amounts.at(i)->box.right(), captions.at(i)->box.right(), 3)
                << captions.at(i)->text.toStdString() << " " << amounts.at(i)->text.toStdString();
    }
}

// The data export: one row per vehicle of the run, the fourteen deal columns and then the
// plan of every element and the fact of every element; a vehicle of a used-car run has
// no new-vehicle row and leaves only the heading.
TEST_F(VhcAnalytics, DataExportWritesEachVehiclesDealAndThePlanAndFactOfEveryElement)
{
    const auto setting = schemaSetting();
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number) values (35501, 'G35-CAR-35501', "
                             "'WF0AXXGCDA3550100')"));
    // The second order has no car, factory number, brand or types, so the export must still write
    // a row for a deal with those gaps.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                             "factory_order_number, brand_id, order_type, sales_type) values (35501, "
                             "'G35-CAR-35501', 35501, 'T35-0001', 'GY-35501', 1, 'K', 2), (35502, null, 35502, "
                             "'T35-0002', null, null, null, null)"));
    // The latest live final invoice gives the sale date; a cancelled later one does not, nor one
    // cancelled as a cancellation leaves it (35504 names its storno 35505, flagged and naming it).
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, order_no, perform_date, stornoflag, inv_st_id, "
        "inv_std_id) values (35501, 8, 'T35-0001', '2026-03-02 00:00:00', null, null, null), "
        "(35502, 8, 'T35-0001', '2026-04-09 00:00:00', 'y', null, null), (35503, 8, 'T35-0001', "
        "'2026-02-01 00:00:00', null, null, null), (35504, 8, 'T35-0001', '2026-04-20 00:00:00', "
        "null, 35505, null), (35505, 8, 'T35-0001', '2026-04-21 00:00:00', 's', null, 35504)"));
    // cleanUp does not touch these three tables. The guard also runs when a failed ASSERT leaves
    // the test early.
    const auto seeded = qScopeGuard([] {
        serverSql(QStringLiteral("delete from invoice where inv_id between 35501 and 35505"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 35501 and 35502"));
        serverSql(QStringLiteral("delete from car where car_id = 35501"));
    });
    // The application's office set-up, with the workbook file that needs no office suite;
    // the cases after this one find the kind they had.
    // The kind is read after the module is registered: a first registration puts the
    // program's provider in place, whose kind is the one the later cases must find.
    RegisterOfficeModule();
    const TOVOfficeKind previousKind = GlobalProvider()->GetOfficeKind();
    GlobalProvider()->SetOfficeKind(ovWorkbookFile);
    QStringList opened;
    const auto previousOpen = GridOpenFileHook();
    // The grid export has an opening hook of its own; here it records the workbook's path instead
    // of launching it.
    GridOpenFileHook() = [&opened](const QString &file) { opened << file; };
    const auto restore = qScopeGuard([&] {
        GridOpenFileHook() = previousOpen;
        GlobalProvider()->SetOfficeKind(previousKind);
    });

    TfrmVhcAnalytics w(nullptr, nullptr, 1, true);
    w.RunAnalytics({QStringLiteral("35501"), QStringLiteral("35502")}, QStringLiteral("T35"));
    ASSERT_GT(w.HeadId(), 0);
    QTest::mouseClick(w.btnExportItems, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QList<QStringList> rows = qiro::test::readXlsx(opened.first());
    // The heading and one row for each of the two vehicles.
    ASSERT_EQ(rows.size(), 3);
    // Fourteen deal columns plus three elements twice, once for plan and once for fact: 14 + 3 + 3
    // = 20.
    ASSERT_EQ(rows[0].size(), 20);
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{"Rendelési szám", "Gyári rendelésszám", "Alvázszám"}));
    EXPECT_EQ(rows[0].mid(14), (QStringList{"T35 fedezet (Terv)", "T35 eladas (Terv)", "T35 regado (Terv)",
                                            "T35 fedezet (Tény)", "T35 eladas (Tény)", "T35 regado (Tény)"}));
    const QStringList first = rows[1];
    EXPECT_EQ(first.mid(0, 3), (QStringList{"T35-0001", "GY-35501", "WF0AXXGCDA3550100"}));
    // Of the five invoices two are live, 1 February and 2 March, and the later one wins. The three
    // dated in April drop out through the 'y' flag, the named storno and the 's' flag.
    EXPECT_TRUE(first.value(10).startsWith(QStringLiteral("2026-03-02"))) << first.value(10).toStdString();
    EXPECT_EQ(first.value(12), QStringLiteral("K"));
    // Financed by credit: stored 2, as the deal search codes it.
    EXPECT_EQ(first.value(13), QStringLiteral("Hitel"));
    // Each vehicle alone: without the registration tax, as the run was.
    EXPECT_EQ(first.mid(14), (QStringList{"1000", "1000", "0", "1100", "1100", "0"}));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("T35-0002"));
    EXPECT_EQ(rows[2].mid(14), (QStringList{"500", "500", "0", "450", "450", "0"}));
    // The export's heads are the server's own, one per vehicle.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_head where schemas_id = 35501")),
              QStringLiteral("3"));

    // A used-vehicle run finds no new-vehicle row: only the heading is written.
    opened.clear();
    TfrmVhcAnalytics used(nullptr, nullptr, 2, true);
    // The setting names the schema for new vehicles, so for vehicle type 2 the schema is given by
    // hand before the run.
    used.SetSchema(35501, QStringLiteral("T35 analitika"));
    used.RunAnalytics({QStringLiteral("35501")}, QStringLiteral("T35"));
    // The run itself succeeds and gets a head; what comes out empty is the export that looks for
    // the deal's row.
    ASSERT_GT(used.HeadId(), 0);
    QTest::mouseClick(used.btnExportItems, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(qiro::test::readXlsx(opened.first()).size(), 1);
}

// "VHC claims" opens the claims of the first vehicle's deal, its order number fixed, and
// runs again afterwards.
TEST_F(VhcAnalytics, TheClaimsButtonOpensTheDealsClaimsAndRunsAgain)
{
    const auto setting = schemaSetting();
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number) values "
                             "(35503, 35503, 'T35-0003')"));
    const auto seeded = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 35503")); });
    QWidget panel;
    // Built docked, the form in which the claims button is shown.
    auto *w = new TfrmVhcAnalytics(&panel, &panel, 1, false);
    w->RunAnalytics({QStringLiteral("35503")}, QStringLiteral("T35"));
    const int first = w->HeadId();
    ASSERT_GT(first, 0);
    QString order;
    bool closedLocked = false;
    // The callback copies what it needs into locals, because the claims window is read and
    // dismissed inside the click below.
    choosertest::OnModal<TfrmVhcClaimFrame> chooser([&](TfrmVhcClaimFrame *f) {
        order = f->cmbeOwnOrderNo->text();
        closedLocked = !f->cbClosedToo->isEnabled();
        // Leaves without choosing a claim, so the new run checked below does not depend on
        // anything being accepted.
        f->reject();
    });
    QTest::mouseClick(w->BtnClaim, Qt::LeftButton);
    ASSERT_TRUE(chooser.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(order, QStringLiteral("T35-0003"));
    EXPECT_TRUE(closedLocked);
    // A higher head id proves the second run, as each run writes a new head.
    EXPECT_GT(w->HeadId(), first);
}

} // namespace

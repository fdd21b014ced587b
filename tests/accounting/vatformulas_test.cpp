// The VAT type formulas: the expansion of the chosen conditions into formula rows, and the
// formula window against the reference server as the demo accountant on VAT types this
// case seeds in a year of its own: light green rows without formulas, the editor's choices
// written as one row per combination and read back, the refusals, the account-type and
// direction rules, a total row, view without OK, and deleting a type's formulas.

#include "accountingsession.h"

#include "accounting/core/vatformulas.h"
#include "accounting/ledger/vatformulawindow.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The lists are crossed with the VAT code outermost and the direction innermost, and the rows are
// compared in that order. An empty list counts as one blank value, not as zero values, so it never
// wipes out the product: two codes, no title, three types and no direction give 2 x 1 x 3 x 1 = 6
// rows, and four empty lists still give one blank row.
TEST(VatFormulaRules, EveryCombinationOfTheChosenValuesAndOneRowForNothingChosen)
{
    using C = TVatFormulaCombination;
    const QString e;
    const struct
    {
        // Same order as the arguments of ExpandVatFormula and the members of each expected
        // combination.
        QStringList codes, titles, types, directions;
        QList<C> rows;
    } cases[] = {
        {{}, {}, {}, {}, {C{e, e, e, e}}},
        {{"1", "3"}, {}, {"1", "2", "5"}, {}, {C{"1", e, "1", e}, C{"1", e, "2", e}, C{"1", e, "5", e},
                                              C{"3", e, "1", e}, C{"3", e, "2", e}, C{"3", e, "5", e}}},
        {{"1"}, {"34101", "34102"}, {}, {"0"}, {C{"1", "34101", e, "0"}, C{"1", "34102", e, "0"}}},
        {{"4"}, {}, {}, {"1", "2"}, {C{"4", e, e, "1"}, C{"4", e, e, "2"}}},
    };
    // The joined codes label a failure; the case with nothing chosen prints an empty label.
    for (const auto &c : cases)
        EXPECT_EQ(ExpandVatFormula(c.codes, c.titles, c.types, c.directions), c.rows) << c.codes.join(u',').toStdString();
    // Entry to sign and back must be lossless for the three choices, because the sign is what gets
    // stored and the entry is what the editor ticks.
    for (int entry : {0, 1, 2})
        EXPECT_EQ(VatFormulaSignEntry(VatFormulaSign(entry)), entry);
    // A text that is no known sign falls back to entry 0.
    EXPECT_EQ(VatFormulaSignEntry(QStringLiteral("x")), 0);
}

// The window lists one year at a time, so a year of its own keeps the grid down to the three
// seeded types; the row count in the first test relies on that.
constexpr int kFormulaYear = 2093;

// Each test starts with the window open on the seeded year. Tests pick a type with rowOf, which
// also focuses it, then drive the grid or buttons and read the result back from the server.
class VatFormulas : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the seeding would go on without a working session.
        if (HasFatalFailure())
            return;
        // 97201 stays without formulas, 97202 gets one below, and 97203 has tipus 'O', which the
        // editor treats as a total row. The codes K01 and K02 are later picked as the ends of that
        // total's range. The single arg call fills every %1.
        serverSql(QStringLiteral(
            "insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, code, in_out_flag, "
            "tipus) values (97201, 'Képlet nélküli', 1, 'HU', %1, 'E', 'K01', 1, 'A'), (97202, 'Képletes', 1, 'HU', "
            "%1, 'E', 'K02', 1, 'A'), (97203, 'Képlet összesen', 1, 'HU', %1, 'E', 'K09', 1, 'O')")
                      .arg(kFormulaYear));
        // The names are copied from the rows just inserted, so this has to run after them.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'K_TAX_TYPE', 1, tax_type_id, megnevezes from k_tax_type where tax_type_id between "
                                 "97201 and 97203"));
        // The only formula at the start, which formulaRows shows as "3//2/1/V": code 3, no title,
        // invoice type 2, direction 1, side V. The targyi and biz_tip values are checked through
        // the editor's tick box and radio group instead.
        serverSql(QStringLiteral("insert into k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, "
                                 "dim33_inv_type_id, dim34_export_type_id, vevo_szall, targyi, biz_tip) values "
                                 "(97211, 97202, 3, 2, 1, 'V', 'y', 2)"));
        // Empties the record of sent calls, so later counts start with the opening of the window.
        takeSent();
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_u_afa_tipkeplet_karb"), {}, QStringLiteral("accounting"));
        // The opener's result is not used; the window is found among the visible top-level
        // widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Tufrm_vat_type_main *>(w); f && f->isVisible())
                form = f;
        ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
        form->EditAktev->setText(QString::number(kFormulaYear));
        // setText does not emit editingFinished, so the signal is raised by hand to make the
        // window take the new year.
        emit form->EditAktev->editingFinished();
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp stopped before the window was found.
        if (form)
            form->close();
        // Carries out pending deferred deletions now, while the session still exists, instead of
        // leaving them to a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountingSession::TearDown();
    }
    // Has a side effect the tests depend on: the grid stays focused on the row found, and the next
    // key press or button click acts on it. On a miss it returns -1 with the last row focused.
    int rowOf(int id) const
    {
        for (int r = 0; r < form->tv->RowCount(); ++r) {
            form->tv->SetFocusedRowIndex(r);
            if (form->List()->FieldByName(QStringLiteral("TAX_TYPE_ID"))->AsInteger() == id)
                return r;
        }
        return -1;
    }
    // Finds the item by the key in its user data, not by the visible text. A missing key is
    // recorded as a failure, but the test carries on.
    static void check(QListWidget *list, const QString &key)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == key) {
                list->item(i)->setCheckState(Qt::Checked);
                return;
            }
        ADD_FAILURE() << "no item " << key.toStdString() << " in " << list->objectName().toStdString();
    }
    static QString itemKey(QListWidget *list, int row) { return list->item(row)->data(Qt::UserRole).toString(); }
    // One text per type: rows joined by ';', fields by '/', in the order code, title, invoice
    // type, direction, side. Nulls become blanks, because a null would otherwise blank the whole
    // concatenated row. Rows are sorted as text, so the order of insertion does not matter.
    QString formulaRows(int id)
    {
        return serverValue(QStringLiteral("select group_concat(r, ';') from (select coalesce(dim10_k_afakod_id, '') "
                                          "|| '/' || coalesce(dim12_k_jogc_id, '') || '/' || "
                                          "coalesce(dim33_inv_type_id, '') || '/' || coalesce(dim34_export_type_id, "
                                          "'') || '/' || coalesce(vevo_szall, '') r from k_tax_type_dimension where "
                                          "dim32_afatip_id = %1 order by r)")
                               .arg(id));
    }

    Tufrm_vat_type_main *form = nullptr;
};

TEST_F(VatFormulas, TypesWithoutFormulasShowLightGreenAndABadYearIsRefused)
{
    const int bare = rowOf(97201), with = rowOf(97202), total = rowOf(97203);
    ASSERT_GE(bare, 0);
    ASSERT_GE(with, 0);
    EXPECT_EQ(form->RowColour(bare), QColor(0xB3, 0xFF, 0xB3));
    // An invalid colour means the row has no colour of its own.
    EXPECT_FALSE(form->RowColour(with).isValid());
    EXPECT_EQ(form->RowColour(total), QColor(0xB3, 0xFF, 0xB3));
    dialogs.clear();
    form->EditAktev->setText(QStringLiteral("209"));
    emit form->EditAktev->editingFinished();
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The refused year leaves the earlier list in place.
    EXPECT_EQ(form->RowCount(), 3);
}

TEST_F(VatFormulas, TheEditorWritesOneRowPerCombinationAndReadsThemBack)
{
    ASSERT_GE(rowOf(97202), 0);
    QStringList refused;
    // The handler is set up before the key press further down, since a modal editor holds up that
    // call until it closes. Results needed afterwards go out through captured variables.
    qiro::test::OnModal<Tufrm_vat_type_insupd> editor([&](Tufrm_vat_type_insupd *d) {
        EXPECT_TRUE(d->gbFeltetel->isVisibleTo(d));
        EXPECT_FALSE(d->pnlOsszesen->isVisibleTo(d));
        // What was saved is ticked.
        EXPECT_EQ(Tufrm_vat_type_insupd::Checked(d->lbAfakod), QStringList{QStringLiteral("3")});
        EXPECT_EQ(Tufrm_vat_type_insupd::Checked(d->lbSzlatipus), QStringList{QStringLiteral("2")});
        EXPECT_EQ(Tufrm_vat_type_insupd::Checked(d->lbIrany), QStringList{QStringLiteral("1")});
        EXPECT_TRUE(d->chkTargyi->isChecked());
        EXPECT_EQ(d->rgBlokk->checkedId(), 2);
        // No VAT code: refused, nothing deleted.
        d->lbAfakod->item(1)->setCheckState(Qt::Unchecked);
        for (int i = 0; i < d->lbAfakod->count(); ++i)
            d->lbAfakod->item(i)->setCheckState(Qt::Unchecked);
        dialogs.clear();
        QTest::mouseClick(d->btnRendben, Qt::LeftButton);
        refused = dialogs.messages();
        // The refusal keeps the editor open, so the following steps work on the same dialog.
        EXPECT_TRUE(d->isVisible());
        // Read from the server while the editor is still open, so a save that deleted the old rows
        // before checking the input would show here.
        EXPECT_EQ(formulaRows(97202), QStringLiteral("3//2/1/V"));
        // A title chosen and then the account type changed: the titles are the supplier's, none chosen.
        check(d->lbJogcim, QStringLiteral("34101"));
        // Switching the account type also sets the side stored with the rows: the saved formulas
        // end in S where the seeded one had V.
        d->rbSzallito->click();
        EXPECT_TRUE(Tufrm_vat_type_insupd::Checked(d->lbJogcim).isEmpty());
        QStringList titles;
        for (int i = 0; i < d->lbJogcim->count(); ++i)
            titles << itemKey(d->lbJogcim, i);
        EXPECT_TRUE(titles.contains(QStringLiteral("34103")));
        EXPECT_FALSE(titles.contains(QStringLiteral("34101")));
        // "Minden termék beszerzést kiválaszt" takes the product purchases.
        d->cbTermekBesz->click();
        const QStringList products = Tufrm_vat_type_insupd::Checked(d->lbJogcim);
        EXPECT_TRUE(products.contains(QStringLiteral("34103")));
        EXPECT_FALSE(products.contains(QStringLiteral("34104")));
        d->cbTermekBesz->click();
        EXPECT_TRUE(Tufrm_vat_type_insupd::Checked(d->lbJogcim).isEmpty());
        // "Minden" leads the directions, the export types follow in their order; it stands alone.
        ASSERT_EQ(d->lbIrany->count(),
                  serverValue(QStringLiteral("select count(*) + 1 from export_type")).toInt());
        EXPECT_EQ(d->lbIrany->item(0)->text(), QStringLiteral("Minden"));
        EXPECT_EQ(d->lbIrany->item(1)->text(),
                  serverValue(QStringLiteral("select description from params_name where upper(table_id) = "
                                             "'EXPORT_TYPE' and lang_id = 1 and record_id = (select min(type) from "
                                             "export_type)")));
        // With "Minden" ticked, neither the seeded direction 1 nor the item ticked next shows up
        // in the result, only "0". Once it is unticked no direction is left, which is why the
        // saved rows have a blank there.
        d->lbIrany->item(0)->setCheckState(Qt::Checked);
        d->lbIrany->item(2)->setCheckState(Qt::Checked);
        EXPECT_EQ(Tufrm_vat_type_insupd::Checked(d->lbIrany), QStringList{QStringLiteral("0")});
        d->lbIrany->item(0)->setCheckState(Qt::Unchecked);
        // Two VAT codes, one title, two invoice types, no direction: four rows.
        check(d->lbAfakod, QStringLiteral("1"));
        check(d->lbAfakod, QStringLiteral("3"));
        check(d->lbJogcim, QStringLiteral("34104"));
        // The seeded invoice type 2 has to go first; left ticked, it would make 2 x 1 x 3 = 6 rows
        // instead of four.
        for (int i = 0; i < d->lbSzlatipus->count(); ++i)
            d->lbSzlatipus->item(i)->setCheckState(Qt::Unchecked);
        check(d->lbSzlatipus, QStringLiteral("3"));
        check(d->lbSzlatipus, QStringLiteral("4"));
        QTest::mouseClick(d->btnRendben, Qt::LeftButton);
    });
    QTest::keyClick(form->tv, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(refused, QStringList{QStringLiteral("Legalább egy áfakódot ki kell választani!")});
    EXPECT_EQ(formulaRows(97202),
              QStringLiteral("1/34104/3//S;1/34104/4//S;3/34104/3//S;3/34104/4//S"));
    // The record has not been emptied since SetUp, so four calls also show that the refused
    // attempt wrote nothing.
    EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("k_afatip_dim_ins")).size(), 4);
    // After the save the list is still positioned on the edited type.
    EXPECT_EQ(form->List()->FieldByName(QStringLiteral("TAX_TYPE_ID"))->AsInteger(), 97202);
}

TEST_F(VatFormulas, AProportionedRowHasNoTitleAndATotalRowWritesOneRow)
{
    ASSERT_GE(rowOf(97201), 0);
    qiro::test::OnModal<Tufrm_vat_type_insupd> basic([&](Tufrm_vat_type_insupd *d) {
        EXPECT_TRUE(Tufrm_vat_type_insupd::Checked(d->lbAfakod).isEmpty());
        // Ticked before the proportioned box on purpose: the saved rows must come out without a
        // title even though one had been chosen.
        check(d->lbJogcim, QStringLiteral("34101"));
        d->chkAranyositott->setChecked(true);
        EXPECT_FALSE(d->lbJogcim->isEnabled());
        check(d->lbAfakod, QStringLiteral("1"));
        check(d->lbIrany, QStringLiteral("1"));
        // One code and two directions give two rows, "1///1/V" and "1///2/V".
        check(d->lbIrany, QStringLiteral("2"));
        QTest::mouseClick(d->btnRendben, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnModosit, Qt::LeftButton);
    ASSERT_TRUE(basic.answered());
    EXPECT_EQ(formulaRows(97201), QStringLiteral("1///1/V;1///2/V"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(distinct aranyositott) from k_tax_type_dimension where "
                                         "dim32_afatip_id = 97201")),
              QStringLiteral("y"));
    EXPECT_FALSE(form->RowColour(rowOf(97201)).isValid());

    ASSERT_GE(rowOf(97203), 0);
    qiro::test::OnModal<Tufrm_vat_type_insupd> total([&](Tufrm_vat_type_insupd *d) {
        EXPECT_FALSE(d->gbFeltetel->isVisibleTo(d));
        EXPECT_TRUE(d->pnlOsszesen->isVisibleTo(d));
        QTest::mouseClick(d->btnRendben, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnModosit, Qt::LeftButton);
    ASSERT_TRUE(total.answered());
    // Packs three checks into one text: one row, no lower range end (shown as '-'), and tipus 'O'.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || coalesce(min(min_sor), '-') || tipus from "
                                         "k_tax_type_dimension where dim32_afatip_id = 97203")),
              QStringLiteral("1-O"));
    // The ranges of a total row are kept and shown again.
    qiro::test::OnModal<Tufrm_vat_type_insupd> ranges([&](Tufrm_vat_type_insupd *d) {
        d->cbMinSor->setCurrentIndex(d->cbMinSor->findData(QStringLiteral("K01")));
        d->cbMaxSor->setCurrentIndex(d->cbMaxSor->findData(QStringLiteral("K02")));
        d->cbNegativ->setCurrentIndex(d->cbNegativ->findData(QStringLiteral("K01")));
        // Button 2 is the choice stored as '-', the last character of the text expected below.
        d->rgSignTotals->button(2)->click();
        QTest::mouseClick(d->btnRendben, Qt::LeftButton);
    });
    // No rowOf call comes before this, so it relies on the focus staying on the total row after
    // the previous save.
    QTest::mouseClick(form->btnModosit, Qt::LeftButton);
    ASSERT_TRUE(ranges.answered());
    // Joining with a null gives null, so a single unsaved field would spoil the whole text.
    EXPECT_EQ(serverValue(QStringLiteral("select min_sor || max_sor || negativ || sign from k_tax_type_dimension "
                                         "where dim32_afatip_id = 97203")),
              QStringLiteral("K01K02K01-"));
    ASSERT_GE(rowOf(97203), 0);
    qiro::test::OnModal<Tufrm_vat_type_insupd> shown([&](Tufrm_vat_type_insupd *d) {
        EXPECT_EQ(d->cbMaxSor->currentData().toString(), QStringLiteral("K02"));
        EXPECT_EQ(d->rgSignTotals->checkedId(), 2);
        // Viewing offers no OK.
        EXPECT_FALSE(d->btnRendben->isVisibleTo(d));
        QTest::mouseClick(d->btnMegsem, Qt::LeftButton);
    });
    // Drops the calls made by the saves above, so the count below covers viewing alone.
    takeSent();
    // Plain Return opens the editor for viewing; with Ctrl it opens for changes.
    QTest::keyClick(form->tv, Qt::Key_Return);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_procedure")), 0);
}

TEST_F(VatFormulas, DeleteRemovesTheTypesFormulasAfterTheQuestion)
{
    ASSERT_GE(rowOf(97202), 0);
    // The answer is queued first because the key press itself raises the question.
    dialogs.answerNext(mrCancel);
    QTest::keyClick(form->tv, Qt::Key_Delete);
    EXPECT_EQ(formulaRows(97202), QStringLiteral("3//2/1/V"));
    ASSERT_GE(rowOf(97202), 0);
    dialogs.answerNext(mrOk);
    QTest::mouseClick(form->btnTorles, Qt::LeftButton);
    EXPECT_EQ(formulaRows(97202), QString());
    // Only the formulas are gone: the type is still listed and turns light green again.
    EXPECT_EQ(form->RowColour(rowOf(97202)), QColor(0xB3, 0xFF, 0xB3));
}

} // namespace

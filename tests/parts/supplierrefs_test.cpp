// The supplier price list against the reference server offscreen: the supplier's net
// price from the stored price, the margin or the status code's margin; a reference
// renamed to a number the supplier has is refused, to a free one written in place; a
// brand default supplier's reference is kept (no delete, only its unit changes).

#include "chooserfixture.h"
#include "shell/runslot.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/articleprices.h"
#include "parts/masterdata/statcodes.h"
#include "parts/masterdata/supplierrefs.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using choosertest::OnModal;

namespace {

TEST(SupplierPrices, NetAndRushPriceRules)
{
    const struct
    {
        double stored, margin, statusMargin, recommended, net;
    } net[] = {
        {0, 10, 0, 200, 180}, {0, 0, 5, 200, 190}, {150, 10, 5, 200, 150}, {0, 0, 0, 200, 0}, {0, 10, 5, 200, 180}};
    for (const auto &c : net)
        EXPECT_DOUBLE_EQ(SupplierNetPrice(c.stored, c.margin, c.statusMargin, c.recommended), c.net)
            << c.stored << " " << c.margin << " " << c.statusMargin;
    EXPECT_DOUBLE_EQ(SupplierRushPrice(0, 10, 200), 180);
    EXPECT_DOUBLE_EQ(SupplierRushPrice(50, 10, 200), 50);
    EXPECT_DOUBLE_EQ(SupplierRushPrice(0, 0, 200), 0);
}

class SupplierRefsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (9991, 'Teszt Gyári Szállító'), "
                                 "(9992, 'Teszt Utángyártó')"));
        serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value) values "
                                 "(9993, 'T99', 'Teszt tíz', 10)"));
        serverSql(QStringLiteral(
            "insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, recomended_price, "
            "margin_id, tax_id, art_unit) values (9991, 9992, 'T99-A', 'Teszt A', 0, 200, 9993, 1, 1), (9992, 9992, "
            "'T99-B', 'Teszt B', 150, 200, 9993, 1, 1), (9993, 9991, 'T99-G', 'Teszt gyári', 120, 0, null, 1, 1)"));
        serverSql(QStringLiteral("update system_params set num_value = 9991, str_value = '9991' where code = 'def_sup'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Typed as a user types: the changed text enables the search.
    static void search(Tcusart_frm *w, const QString &article)
    {
        w->e_article->clear();
        QTest::keyClicks(w->e_article, article);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
    }
    static bool locate(Tcusart_frm *w, const QString &number)
    {
        for (int r = 0; r < w->tv->RowCount(); ++r) {
            w->tv->SetFocusedRowIndex(r);
            if (w->CurrentRow().value(QStringLiteral("ARTNUMBER")).toString() == number)
                return true;
        }
        return false;
    }
};

TEST_F(SupplierRefsTest, ARenamedReferenceIsCheckedAndWrittenInPlace)
{
    QString listedPrice, refusal;
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        search(w, QStringLiteral("T99"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-A")));
        listedPrice = w->CurrentRow().value(QStringLiteral("SUP_PRICE")).toString();
        OnModal<Tcusart_insupd_frm> dialog([&](Tcusart_insupd_frm *d) {
            d->e_artnumber->setText(QStringLiteral("T99-B")); // the supplier's other number
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusal = dialogs.messages().value(0);
            d->e_artnumber->setText(QStringLiteral("T99-C"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    TSupplierPartDataRequest request;
    request.supplierId = 9992;
    request.modify = true;
    EXPECT_FALSE(TPartsServices::ShowSupplierPartData(request));
    ASSERT_TRUE(user.answered());
    EXPECT_DOUBLE_EQ(listedPrice.toDouble(), 180);
    EXPECT_EQ(refusal, QStringLiteral("Ez a cikkszám már használatban van!"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(artnumber, ',') from (select artnumber from "
                                         "supplier_ref where cus_id = 9992 order by artnumber)")),
              QStringLiteral("T99-B,T99-C"));
}

// Enter on a row views it; where the window chooses, Enter takes the row.
TEST_F(SupplierRefsTest, EnterViewsARowOrChoosesItWhereTheWindowChooses)
{
    bool viewed = false, viewSaves = true;
    OnModal<Tcusart_frm> browse([&](Tcusart_frm *w) {
        search(w, QStringLiteral("T99"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-A")));
        OnModal<Tcusart_insupd_frm> view([&](Tcusart_insupd_frm *d) {
            viewed = true;
            viewSaves = d->btn_Ok->isVisibleTo(d);
            d->reject();
        });
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_Return);
        EXPECT_TRUE(view.answered());
        w->reject();
    });
    TSupplierPartDataRequest browsing;
    browsing.supplierId = 9992;
    browsing.modify = true;
    TPartsServices::ShowSupplierPartData(browsing);
    ASSERT_TRUE(browse.answered());
    EXPECT_TRUE(viewed);
    EXPECT_FALSE(viewSaves);

    OnModal<Tcusart_frm> choose([&](Tcusart_frm *w) {
        search(w, QStringLiteral("T99"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-B")));
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_Return);
        if (w->isVisible())
            w->reject();
    });
    TSupplierPartDataRequest choosing;
    choosing.supplierId = 9992;
    choosing.select = true;
    EXPECT_TRUE(TPartsServices::ShowSupplierPartData(choosing));
    ASSERT_TRUE(choose.answered());
    EXPECT_EQ(choosing.partNumber, QStringLiteral("T99-B"));
    EXPECT_EQ(choosing.supplierId, 9992);
}

// Opened on a supplier, the list waits for a part number: "&Search" is enabled by typing
// one, so the whole of a supplier's price list is not read by a press of Enter.
TEST_F(SupplierRefsTest, OnASupplierTheSearchWaitsForAPartNumber)
{
    bool enabledAtFirst = true, enabledWhenTyped = false;
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        enabledAtFirst = w->b_search->isEnabled();
        w->e_article->setFocus();
        QTest::keyClicks(w->e_article, QStringLiteral("T99"));
        enabledWhenTyped = w->b_search->isEnabled();
        w->reject();
    });
    TSupplierRefArgs args;
    args.supplierId = 9992;
    OpenSupplierPartData(args, nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(enabledAtFirst);
    EXPECT_TRUE(enabledWhenTyped);
}

TEST_F(SupplierRefsTest, ABrandDefaultSuppliersReferenceIsKept)
{
    bool deletable = true, newEnabled = true, numberEditable = true, unitEditable = false;
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        newEnabled = w->b_new->isEnabled();
        search(w, QStringLiteral("T99-G"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-G")));
        deletable = w->b_del->isEnabled();
        OnModal<Tcusart_insupd_frm> dialog([&](Tcusart_insupd_frm *d) {
            numberEditable = d->e_artnumber->isEnabled();
            unitEditable = d->dbc_unit->isEnabled();
            d->reject();
        });
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    TSupplierPartDataRequest request;
    request.supplierId = 9991;
    request.modify = true;
    TPartsServices::ShowSupplierPartData(request);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(newEnabled);
    EXPECT_FALSE(deletable);
    EXPECT_FALSE(numberEditable);
    EXPECT_TRUE(unitEditable);
}

// The factory status code: its margin lowers the recommended price when nothing else
// does, its column takes the status code type's name and shows only when a row has a
// code; the row the user was on comes back after the next search.
TEST_F(SupplierRefsTest, TheFactoryStatusCodeAndTheRowComeBack)
{
    serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, code) values (9994, 'Teszt gyári "
                             "státusz', null)"));
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name, mli_margin) "
                             "values (9994, 9994, 'T9KIF', 'Kifutó', 20)"));
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, "
                             "recomended_price, tax_id, art_unit, ford_mli) values (9994, 9992, 'T99-S', 'Teszt "
                             "státuszos', 0, 300, 1, 1, 9994)"));
    double statusPrice = 0;
    QString title;
    bool shownWithCode = false, shownWithout = true;
    QString cameBack;
    int rowsAfter = 0;
    // Typed as a user types: the changed text enables the search again.
    const auto typeAndSearch = [](Tcusart_frm *w, const QString &article) {
        w->e_article->clear();
        QTest::keyClicks(w->e_article, article);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
    };
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        typeAndSearch(w, QStringLiteral("T99-S"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-S")));
        statusPrice = w->CurrentRow().value(QStringLiteral("SUP_PRICE")).toDouble();
        TZcxGridDBColumn *column = w->tv->ColumnByFieldName(QStringLiteral("MLICODE"));
        title = column->Caption();
        shownWithCode = column->Visible();
        typeAndSearch(w, QStringLiteral("T99-A"));
        shownWithout = column->Visible();
        // All of the supplier's references, no part number typed: back on the one seen last.
        typeAndSearch(w, QStringLiteral("T99"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-B")));
        w->e_article->clear();
        QTest::keyClick(w->e_article, Qt::Key_X);
        QTest::keyClick(w->e_article, Qt::Key_Backspace); // typed away: no part number
        dialogs.answerNext(mrNo); // no further filter
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        cameBack = w->CurrentRow().value(QStringLiteral("ARTNUMBER")).toString();
        rowsAfter = w->tv->RowCount();
        w->reject();
    });
    TSupplierRefArgs args;
    args.supplierId = 9992;
    OpenSupplierPartData(args, nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_DOUBLE_EQ(statusPrice, 240);
    EXPECT_EQ(title, QStringLiteral("Teszt gyári státusz"));
    EXPECT_TRUE(shownWithCode);
    EXPECT_FALSE(shownWithout);
    EXPECT_EQ(cameBack, QStringLiteral("T99-B"));
    EXPECT_EQ(rowsAfter, 3); // searched again: the supplier's three references
}

// The edit dialog shows the row's factory status code among its type's codes (labelled
// by the type) and writes the status code, the index code and the country chosen.
TEST_F(SupplierRefsTest, TheStatusIndexAndCountryAreWritten)
{
    serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, code) values (9995, 'Teszt státusz', "
                             "null)"));
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name, mli_margin) "
                             "values (9995, 9995, 'T9AKT', 'Aktív', 0), (9996, 9995, 'T9KIF', 'Kifutó', 20)"));
    serverSql(QStringLiteral("insert into params_name values ('STATCODE_TYPE', 1, 9995, NULL, 'Teszt státusz', NULL), "
                             "('USER_STATCODE', 1, 9995, NULL, 'Aktív', NULL), ('USER_STATCODE', 1, 9996, NULL, "
                             "'Kifutó', NULL)"));
    serverSql(QStringLiteral("update supplier_ref set ford_mli = 9995, ford_eurocode = 'T9EC', division_code = 'T9D' "
                             "where supplier_ref_id = 9991"));
    QString label, shownCode;
    bool chooserUsed = false;
    int chosenByInsert = 0;
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        search(w, QStringLiteral("T99-A"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-A")));
        OnModal<Tcusart_insupd_frm> dialog([&](Tcusart_insupd_frm *d) {
            label = d->l_mli->text();
            shownCode = d->dbc_mli->currentText();
            // Insert opens the codes of the status code's type; the chosen one is set.
            OnModal<Tstatcode_frm> codes([&](Tstatcode_frm *c) {
                ASSERT_TRUE(c->LocateBy(QStringLiteral("STATCODE_ID"), 9996));
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            d->dbc_mli->setFocus();
            QTest::keyClick(d->dbc_mli, Qt::Key_Insert);
            chooserUsed = codes.answered();
            chosenByInsert = d->dbc_mli->currentData().toInt();
            for (int i = 0; i < d->dbc_country->count(); ++i)
                if (d->dbc_country->itemText(i).startsWith(QStringLiteral("DE ")))
                    d->dbc_country->setCurrentIndex(i);
            d->dbc_index->setCurrentIndex(d->dbc_index->findData(QStringLiteral("IX-FEK")));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    TSupplierRefArgs args;
    args.supplierId = 9992;
    OpenSupplierPartData(args, nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(label, QStringLiteral("Teszt státusz"));
    EXPECT_TRUE(shownCode.startsWith(QStringLiteral("T9AKT"))) << shownCode.toStdString();
    EXPECT_TRUE(chooserUsed);
    EXPECT_EQ(chosenByInsert, 9996);
    // The read-only exchange-part and discount data go back as they were.
    EXPECT_EQ(serverValue(QStringLiteral("select ford_mli || ' ' || nvl(index_code, '-') || ' ' || "
                                         "country_of_production || ' ' || ford_eurocode || ' ' || division_code from "
                                         "supplier_ref where supplier_ref_id = 9991")),
              QStringLiteral("9996 IX-FEK DE T9EC T9D"));
}

// The dialog takes the statistical number and the VAT code of the reference's group as it
// opens, and shows the currency of the supplier's price beside it: the stored reference's
// own, a new reference's the home currency (as the list names it).
TEST_F(SupplierRefsTest, TheGroupsDefaultsAndThePriceCurrencyShowInTheDialog)
{
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, def_ksh_id, def_tax_id) values "
                             "(9992, 'T99K', 'Teszt KSH csoport', 11, 1)"));
    serverSql(QStringLiteral("update supplier_ref set artgroup_id = 9992, kshnumber = null, tax_id = null "
                             "where supplier_ref_id = 9991"));
    // References without a currency of their own are in the installation's currency.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (999101, 100, 'def_currency', 'N', null, 1, '1', "
                             "'Alapértelmezett pénznem')"));
    login(QStringLiteral("admin"), QStringLiteral("admin")); // the parameters as a session reads them
    int ksh = 0, tax = 0;
    QString kshText, storedCurrency, newCurrency, listedCurrency;
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        search(w, QStringLiteral("T99-A"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-A")));
        listedCurrency = w->CurrentRow().value(QStringLiteral("DEV")).toString();
        OnModal<Tcusart_insupd_frm> dialog([&](Tcusart_insupd_frm *d) {
            ksh = d->kshId;
            kshText = d->ce_ksh->text();
            tax = d->dbc_tax->currentData().toInt();
            storedCurrency = d->l_currency->text();
            d->reject();
        });
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        OnModal<Tcusart_insupd_frm> fresh([&](Tcusart_insupd_frm *d) {
            newCurrency = d->l_currency->text();
            d->reject();
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_TRUE(fresh.answered());
        w->reject();
    });
    TSupplierRefArgs args;
    args.supplierId = 9992;
    args.editable = true;
    OpenSupplierPartData(args, nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(ksh, 11);
    EXPECT_TRUE(kshText.contains(QStringLiteral("8708"))) << kshText.toStdString();
    EXPECT_EQ(tax, 1);
    EXPECT_FALSE(listedCurrency.isEmpty());
    EXPECT_EQ(storedCurrency, listedCurrency);
    // The listed reference stores no currency of its own: the list names the home one.
    EXPECT_EQ(newCurrency, listedCurrency);
}

// The dialog shows the replacement chain and the recommended price in its currency; the
// Ford data only for a group of type 1, the Daimler data only for those brands.
TEST_F(SupplierRefsTest, TheReplacementChainAndTheMakersData)
{
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, artgroup_type_code) values "
                             "(9991, 'T99F', 'Teszt Ford csoport', 1)"));
    serverSql(QStringLiteral("update supplier_ref set artgroup_id = 9991, prev_part_number = 'T99-A0', "
                             "fo_cikkszam = 'T99-FO', repltypecode = '1B', ford_eurocode = 'T9EC', "
                             "recommended_curr_price = 12.5, recommended_currency_id = 2 where supplier_ref_id = 9991"));
    QString previous, main, kind, eurocode, inCurrency;
    bool fordShown = false, daimlerShown = true;
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        search(w, QStringLiteral("T99-A"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-A")));
        OnModal<Tcusart_insupd_frm> dialog([&](Tcusart_insupd_frm *d) {
            const auto text = [d](const char *name) { return d->findChild<QLineEdit *>(QLatin1String(name))->text(); };
            previous = text("e_prev_number");
            main = text("e_main_number");
            kind = text("e_repl_type");
            eurocode = text("e_eurocode");
            inCurrency = d->e_rec_curr->text();
            fordShown = d->gb_ford->isVisibleTo(d);
            daimlerShown = d->gb_daimler->isVisibleTo(d);
            d->reject();
        });
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    TSupplierRefArgs args;
    args.supplierId = 9992;
    OpenSupplierPartData(args, nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(previous, QStringLiteral("T99-A0"));
    EXPECT_EQ(main, QStringLiteral("T99-FO"));
    EXPECT_FALSE(kind.isEmpty()); // the replacement type of the code's first character
    EXPECT_EQ(eurocode, QStringLiteral("T9EC"));
    EXPECT_TRUE(inCurrency.endsWith(QStringLiteral("EUR"))) << inCurrency.toStdString();
    EXPECT_TRUE(fordShown);
    EXPECT_FALSE(daimlerShown);
}

// Viewed, a reference without a rush margin shows its normal margin in the rush-margin field
// by the margin's rush description; a modify shows the field as stored (empty).
TEST_F(SupplierRefsTest, AViewedReferenceWithoutARushMarginShowsTheMarginsRushDescription)
{
    serverSql(QStringLiteral("update margin set rush_description = 'T99 gyors tíz' where margin_id = 9993"));
    QString viewed, modified = QStringLiteral("?");
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        search(w, QStringLiteral("T99-A"));
        ASSERT_TRUE(locate(w, QStringLiteral("T99-A")));
        {
            OnModal<Tcusart_insupd_frm> dialog([&](Tcusart_insupd_frm *d) {
                viewed = d->dbc_rabat->currentText();
                d->reject();
            });
            QTest::mouseClick(w->b_view, Qt::LeftButton);
            EXPECT_TRUE(dialog.answered());
        }
        OnModal<Tcusart_insupd_frm> dialog([&](Tcusart_insupd_frm *d) {
            modified = d->dbc_rabat->currentText();
            d->reject();
        });
        QTest::mouseClick(w->b_mod, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    TSupplierRefArgs args;
    args.supplierId = 9992;
    OpenSupplierPartData(args, nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(viewed, QStringLiteral("T99 gyors tíz"));
    EXPECT_TRUE(modified.isEmpty()) << modified.toStdString();
}

} // namespace

// Typing the set number of characters of a supplier's name opens the supplier chooser with them.
TEST_F(SupplierRefsTest, TheSupplierFieldSearchesAsItIsTyped)
{
    const int setting =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    ASSERT_GT(setting, 0);
    QStringList asked;
    TSlotOverride supplier(TPartsServices::ChoosePartSupplierSlot(), [&asked](TPartSupplierChoice &c) {
        asked << c.searchText;
        return c.currentSupplierId;
    });
    OnModal<Tcusart_frm> user([&](Tcusart_frm *w) {
        w->ce_supplier->clear();
        w->ce_supplier->setFocus();
        QTest::keyClicks(w->ce_supplier, QString(setting, u'T'));
        w->reject();
    });
    TSupplierPartDataRequest request;
    request.modify = true;
    TPartsServices::ShowSupplierPartData(request);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(asked, QStringList{QString(setting, u'T')});
}

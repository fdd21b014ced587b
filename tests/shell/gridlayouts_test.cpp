// Grid layouts stored per user on the reference server, and the style sheets loaded
// from its style sets.

#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/gridlayouts.h"
#include "shellfixture.h"

#include <QHeaderView>

using shelltest::ShellServerTest;
using qiro::grid::SortOrder;

namespace {

// Each call builds a fresh view with the same four fields in the same order and no widths, so a
// later difference between two views comes from what the test set or a layout brought in. The
// caller owns the view; its columns are reached through it, by position or by field name.
std::unique_ptr<TZcxGridDBTableView> partnerView()
{
    auto view = std::make_unique<TZcxGridDBTableView>();
    for (const char *name : {"PARTNER_ID", "NAME", "CITY", "BALANCE"}) {
        TZcxGridDBColumn *c = view->CreateColumn();
        c->SetFieldName(QString::fromLatin1(name));
        c->Language()->SetDefCaption(QString::fromLatin1(name));
    }
    return view;
}

// GetColumn(i) counts by current position, not by order of creation, so the list shows moves made
// by SetIndex or by a loaded layout.
QStringList fieldOrder(TZcxGridDBTableView *view)
{
    QStringList names;
    for (int i = 0; i < view->ColumnCount(); ++i)
        names << view->GetColumn(i)->FieldName();
    return names;
}

TEST_F(ShellServerTest, GridLayoutsAreStoredPerUserAndRestored)
{
    Tdata_mod &kiss = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    auto saved = partnerView();
    saved->GetColumn(0)->SetVisibleForCustomization(false); // never stored
    // Position 2 is still CITY here. Widths set by position have to come before the move on the
    // next line, which shifts the columns behind it.
    saved->GetColumn(2)->SetWidth(140);
    // BALANCE moves from position 3 to 1, giving PARTNER_ID, BALANCE, NAME, CITY. From here on the
    // columns are addressed by field name.
    saved->GetColumn(3)->SetIndex(1);
    saved->ColumnByFieldName("NAME")->SetSortOrder(SortOrder::Descending);
    saved->ColumnByFieldName("CITY")->SetVisible(false);
    SaveGridLayout(QStringLiteral("PARTNER_GRID"), saved.get());

    auto restored = partnerView();
    // A width that no stored row contains: it must survive the load, because PARTNER_ID was left
    // out when the layout was saved.
    restored->GetColumn(0)->SetWidth(33);
    LoadGridLayout(QStringLiteral("PARTNER_GRID"), restored.get());
    EXPECT_EQ(fieldOrder(restored.get()), fieldOrder(saved.get()));
    EXPECT_EQ(restored->ColumnByFieldName("CITY")->Width(), 140);
    EXPECT_FALSE(restored->ColumnByFieldName("CITY")->Visible());
    EXPECT_EQ(restored->ColumnByFieldName("NAME")->SortOrder(), SortOrder::Descending);
    EXPECT_EQ(restored->ColumnByFieldName("PARTNER_ID")->Width(), 33);

    // Without a view: the rows in the layout shape of saved search criteria.
    TZMemTable target;
    for (const char *name : {"ssc_field_value", "col_not_visible"})
        target.FieldDefs().Add(QString::fromLatin1(name), ftString, 100);
    for (const char *name : {"grid_widht", "column_index", "sort_index", "group_index", "SortOrder"})
        target.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    target.Open();
    LoadGridLayout(QStringLiteral("PARTNER_GRID"), nullptr, &target);
    // Locate makes the CITY row the current one and the reads below take their values from it, so
    // a miss has to end the test here.
    ASSERT_TRUE(target.Locate(QStringLiteral("ssc_field_value"), QStringLiteral("CITY"), 0));
    // CITY was hidden before saving and reads "n", so the value tells whether the column is
    // visible, the reverse of what the field's name suggests.
    EXPECT_EQ(target.FieldByName(QStringLiteral("col_not_visible"))->AsString(), QStringLiteral("n"));
    EXPECT_EQ(target.FieldByName(QStringLiteral("grid_widht"))->AsInteger(), 140);
    // Four columns give three rows, as PARTNER_ID has none.
    EXPECT_EQ(target.RecordCount(), 3);
    Q_UNUSED(kiss);

    // Another user has a layout of their own under the same name.
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    auto other = partnerView();
    LoadGridLayout(QStringLiteral("PARTNER_GRID"), other.get());
    // LoadGridLayout takes no user, so the latest login decides whose layout is read. Nothing was
    // stored for this user and the view keeps its creation order; the first user's layout would
    // have put BALANCE second.
    EXPECT_EQ(fieldOrder(other.get()), (QStringList{"PARTNER_ID", "NAME", "CITY", "BALANCE"}));
}

// The rows are written through the stored procedure itself, because SaveGridLayout would not
// produce such values from a view. Keys and values are two parallel lists, one line per column,
// paired by position: GONE gets "80|0", NAME "wide|x", CITY "9999999|0" and BALANCE the one
// complete row.
TEST_F(ShellServerTest, DamagedStoredLayoutsAreIgnored)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    sp->SetStoredProcName(QStringLiteral("write_saved_form_datas"));
    // Clearing first leaves just the three parameters set below, whatever the procedure object
    // held before.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pform_name")) = {QStringLiteral("pform_name"), ftString, qiro::ParamType::Input,
                                                     QStringLiteral("BROKEN_GRID")};
    sp->ParamByName(QStringLiteral("pkey_values")) = {QStringLiteral("pkey_values"), ftString, qiro::ParamType::Input,
                                                      QStringLiteral("GONE\r\nNAME\r\nCITY\r\nBALANCE\r\n")};
    sp->ParamByName(QStringLiteral("pdata_values")) = {QStringLiteral("pdata_values"), ftString,
                                                       qiro::ParamType::Input,
                                                       QStringLiteral("80|0\r\nwide|x\r\n9999999|0\r\n90|0|-1|y|0\r\n")};
    sp->ExecProc();
    auto view = partnerView();
    LoadGridLayout(QStringLiteral("BROKEN_GRID"), view.get());
    // GONE matches no column and is passed over. BALANCE moves to its stored position 0 and the
    // others keep their order behind it; CITY's row also says 0, but stays without effect.
    EXPECT_EQ(fieldOrder(view.get()), (QStringList{"BALANCE", "PARTNER_ID", "NAME", "CITY"}));
    // Neither "wide" nor 9999999 reaches a column: both read 65, although partnerView sets no
    // width.
    EXPECT_EQ(view->ColumnByFieldName("NAME")->Width(), 65);
    EXPECT_EQ(view->ColumnByFieldName("CITY")->Width(), 65);
    EXPECT_EQ(view->ColumnByFieldName("BALANCE")->Width(), 90);
}

TEST_F(ShellServerTest, StyleSheetsComeFromTheStyleSetOfTheSystemParameter)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tbase_datas_modul lookups(clients.back().session.get(), &dm);
    // The view is never passed to LoadStyleSheets; it gets its styles through the sheet it shares
    // with the form.
    TZcxGridDBTableView view;
    LoadStyleSheets(QVariant(), 2);
    Tstyle_sheets_frm *form = ExistingStyleSheetsForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->StyleSetId(), 2);
    EXPECT_EQ(view.Styles()->StyleSheet(), form->TableViewStyleSheet);
    EXPECT_EQ(GridRowHeight(), 21); // content font size 10
    LoadStyleSheets(QVariant(), 0); // "def_style" of the demo data: set 1
    // The form pointer from the first load is used again, so a second load has to refill the
    // existing form and not replace it.
    EXPECT_EQ(form->StyleSetId(), 1);
    const TcxStyle *content = view.Styles()->Effective(ssContent);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Color, QColor(255, 255, 255));
    EXPECT_EQ(GridRowHeight(), 18); // size 8 still gives 18
}

} // namespace

// A view whose columns share its width (as the registers' lists do) still takes the stored
// widths, matched to its fields whatever their case, and stores them back unchanged.
TEST_F(ShellServerTest, AViewThatFitsItsWidthTakesTheStoredWidthsOfAnyCase)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    sp->SetStoredProcName(QStringLiteral("write_saved_form_datas"));
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pform_name")) = {QStringLiteral("pform_name"), ftString, qiro::ParamType::Input,
                                                     QStringLiteral("FITTED_GRID")};
    // The keys are in lower case while the view's field names are in upper case, and PARTNER_ID
    // and BALANCE have no row at all.
    sp->ParamByName(QStringLiteral("pkey_values")) = {QStringLiteral("pkey_values"), ftString, qiro::ParamType::Input,
                                                      QStringLiteral("city\r\nname\r\n")};
    // The first number is the width and the second the position. CITY at 2 and NAME at 1 are where
    // partnerView already has them, so the load changes widths alone.
    sp->ParamByName(QStringLiteral("pdata_values")) = {QStringLiteral("pdata_values"), ftString,
                                                       qiro::ParamType::Input,
                                                       QStringLiteral("300|2|-1|y|0\r\n100|1|-1|y|0\r\n")};
    sp->ExecProc();
    auto view = partnerView();
    view->OptionsView.ColumnAutoWidth = true;
    // With equal starting widths the stored 300 for CITY is the one difference, and the widths add
    // up to 600.
    for (int i = 0; i < view->ColumnCount(); ++i)
        view->GetColumn(i)->SetWidth(100);
    // The view needs a real size on the screen before the header's sections can be measured below.
    view->resize(640, 200);
    view->show();
    LoadGridLayout(QStringLiteral("FITTED_GRID"), view.get());
    EXPECT_EQ(view->ColumnByFieldName("CITY")->Width(), 300);
    EXPECT_EQ(view->ColumnByFieldName("NAME")->Width(), 100);
    // On the screen the city takes three times the name's share of the width.
    QHeaderView *header = view->horizontalHeader();
    const int city = header->sectionSize(view->ColumnByFieldName("CITY")->Index());
    const int name = header->sectionSize(view->ColumnByFieldName("NAME")->Index());
    // The cast keeps the division from dropping the fraction; the margin of 0.1 leaves room for
    // sections of whole pixels.
    EXPECT_NEAR(double(city) / name, 3.0, 0.1) << city << " / " << name;
    EXPECT_NEAR(header->length(), view->viewport()->width(), 1);
    // Saving stores the stored width again, not the share the screen gave it.
    SaveGridLayout(QStringLiteral("FITTED_GRID"), view.get());
    // A view without the automatic width shows the stored number as it is. CITY's share on the
    // screen is 300 of 600, half the viewport, and must not turn up here in place of 300.
    auto again = partnerView();
    LoadGridLayout(QStringLiteral("FITTED_GRID"), again.get());
    EXPECT_EQ(again->ColumnByFieldName("CITY")->Width(), 300);
}

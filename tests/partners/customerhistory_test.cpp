// The partner histories: the statements built from the chosen fields and the criteria,
// the fields the data-protection rights offer, and both windows against the reference
// server (versions written by the server at each change, versions a merge brought in,
// merges followed back through the chain).

#include "partnerregisterfixture.h"
#include "languagefilescope.h"

#include "base/programerror.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zgridhelpers.h"
#include "controls/zstdctrls.h"
#include "framework/sqlbuilders.h"
#include "partners/customerhistory.h"
#include "rpc/rpcdataset.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QScopeGuard>
#include <QListWidget>
#include <QMenu>

using namespace qiro::partners;

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// Checks the partner histories on two levels: the SQL text that plain functions build from chosen
// fields and criteria, and the windows that run it on the reference server. Fields are chosen by
// their translated caption, not their database name, so chtCaption looks a field up in the
// catalogue and gives the caption the builders match on, or an empty string for an unknown field.
// Window tests mostly go through openFromRegister, which runs the checks while the history is open
// as a modal window and then closes it. Others construct the window directly.
QString chtCaption(const char *field)
{
    for (const TZColumnDef &d : CustomerHistoryColumnDefs())
        if (d.FieldName == QLatin1String(field))
            return BuildColumnDefCaption(d);
    return {};
}

// Stands in for the translation lookup: it drops the number and returns the default text, so the
// SQL expected below holds 'Férfi' and 'Nő' whatever language file is loaded.
QString chtText(int, const QString &d)
{
    return d;
}

} // namespace

TEST(CustomerHistorySql, ChosenFieldsSelectTheirExpressionsAndCriteriaFilter)
{
    // The tests below address catalogue entries by position, so the sizes are pinned first; an
    // entry added or removed shows up here.
    ASSERT_EQ(CustomerHistoryColumnDefs().size(), size_t(CustomerHistoryColumnCount));
    ASSERT_EQ(MergeHistoryColumnDefs().size(), 6u);
    const QStringList chosen{chtCaption("CHRONOLOGICAL_ORDER"), chtCaption("NAME"), chtCaption("TAX_NUMBER"),
                             chtCaption("GENDER"), chtCaption("MERGED"), chtCaption("TITLE"),
                             chtCaption("PDP_MARKETING_EMAIL")};
    TCustomerHistoryCriteria c;
    c.cusId = 101;
    // The apostrophe tests the quoting: inside the SQL literal it must be doubled, giving
    // 'O''Brien'.
    c.user = QStringLiteral("O'Brien");
    // The upper date alone is set. A start date left null must add no condition, which is why the
    // table below expects the <= comparison and rules out the >= one.
    c.to = QDate(2024, 5, 31);
    // The 1 passed here comes back as the second argument of paramsname in the title's expression.
    // The lines are joined so that one search covers the whole statement.
    const QString sql = CustomerHistorySql(chosen, c, 1, chtText).join(u'\n');
    // The search is case-sensitive, and the upper-case CHRONOLOGICAL_ORDER entry relies on it: the
    // statement opens with that column under a lower-case alias, so choosing the field as well
    // must not select it a second time.
    const struct
    {
        const char *part;
        bool present;
    } cases[] = {
        {"SELECT    tbl.ID AS chronological_order, tbl.ID", true},
        {"tbl.NAME AS NAME", true},
        {"tbl.VAT_NUMBER AS TAX_NUMBER", true},
        {"DECODE(tbl.GENDER, 'M', 'Férfi', 'F', 'Nő', 'Férfi' ) AS GENDER", true},
        {"DECODE(tbl.MERGED, NULL, 'N', 'Y' ) AS MERGED", true},
        {"DECODE(tbl.PDP_MARKETING_EMAIL, NULL, 'N', 'Y' ) AS PDP_MARKETING_EMAIL", true},
        {"paramsname('CUS_TITLE', 1, tbl.TITLE_ID) as TITLE", true},
        {"AS CHRONOLOGICAL_ORDER", false},
        {"FROM      CUSTOMER_HISTORY tbl", true},
        {"tbl.CUS_ID = 101", true},
        {"NLS_UPPER(tbl.RECORD_MODIFY_USER_NAME) LIKE '%'||NLS_UPPER('O''Brien') || '%'", true},
        {"tbl.MERGED IS NULL", true},
        {"tbl.RECORD_MODIFY_DATE <=", true},
        {"tbl.RECORD_MODIFY_DATE >=", false},
    };
    for (const auto &t : cases)
        EXPECT_EQ(sql.contains(QString::fromUtf8(t.part)), t.present) << t.part << "\n" << sql.toStdString();
    // With merged versions visible, the condition that kept them out has to disappear from the
    // statement.
    c.mergedVisible = true;
    c.user.clear();
    EXPECT_FALSE(CustomerHistorySql(chosen, c, 1, chtText).join(u'\n').contains(QLatin1String("MERGED IS NULL")));

    // The merge history walks the chain from the partner.
    const QString merges = MergeHistorySql({BuildColumnDefCaption(MergeHistoryColumnDefs()[4])}, c).join(u'\n');
    // The chain starts from the partner itself, here 101, and a merge qualifies when its target is
    // in the chain. That also brings in merges into partners that were later merged into 101.
    EXPECT_TRUE(merges.contains(QLatin1String("WITH chain (cus_id) AS (SELECT 101 FROM dual"))) << merges.toStdString();
    EXPECT_TRUE(merges.contains(QLatin1String("tbl.REGI_CUS_NAME AS SOURCE_NAME")));
    EXPECT_TRUE(merges.contains(QLatin1String("tbl.UJ_CUS_ID IN (SELECT cus_id FROM chain)")));
}

TEST(CustomerHistorySql, TheReadRightsDecideWhichFieldsAreOffered)
{
    // A position is an index into the history catalogue. Several rows hold a right that belongs to
    // another field, to show that holding some right is not enough: mother's name at 31 opens with
    // the property sale right but not with the contract right. The last valid position is 110, so
    // 111 is refused whatever rights are held.
    const struct
    {
        QStringList rights;
        int position;
        bool offered;
    } cases[] = {
        {{}, 0, true},                                            // chronological order: always
        {{}, 13, false},                                          // name
        {{"cus_gdpr_basic_doc_data_read"}, 13, true},
        {{"cus_gdpr_sales_contact_read"}, 46, false},             // driving licence
        {{"cus_gdpr_drv_lic_data_read"}, 46, true},
        {{"cus_gdpr_contract_data_read"}, 30, true},              // birth name
        {{"cus_gdpr_prop_sale_data_read"}, 31, true},             // mother's name
        {{"cus_gdpr_contract_data_read"}, 31, false},
        {{"cus_gdpr_sales_contact_read"}, 25, true},              // gender
        {{}, 110, true},                                          // transmission type
        {{"cus_gdpr_basic_doc_data_read"}, 111, false},           // past the catalogue
    };
    for (const auto &t : cases) {
        const QStringList rights = t.rights;
        EXPECT_EQ(IsHistoryFieldAllowed(t.position, [&](const QString &r) { return rights.contains(r); }), t.offered)
            << t.position << " " << rights.join(u',').toStdString();
    }
}

// Adds to the register fixture a way to open either history from the register's menu and to read a
// result column as text.
class CustomerHistoryTest : public PartnerRegisterTest
{
protected:
    // Collects the displayed texts of a column from the top row down, matching the field name
    // without regard to case. A field that has no column gives an empty list, so comparisons with
    // expected values fail visibly.
    QStringList column(TfrmCustomerHistory *w, const QString &field)
    {
        QStringList out;
        TZcxGridDBTableView *tv = w->tvSearch;
        for (int c = 0; c < tv->ColumnCount(); ++c)
            if (tv->GetColumn(c)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
                for (int r = 0; r < tv->RowCount(); ++r)
                    out << tv->CellText(r, c);
        return out;
    }

    // Opens a history from the register's menu for the partner found by the name.
    void openFromRegister(const QString &name, bool merges, const std::function<void(TfrmCustomerHistory *)> &action)
    {
        TfrmCustomer *w = open();
        w->e_search_full_name->setFocus();
        typeText(w->e_search_full_name, name);
        pressKey(w->e_search_full_name, Qt::Key_Return);
        ASSERT_TRUE(w->b_customer_history->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // The handler has to be in place before the menu item is triggered, because trigger does
        // not return until the modal window closes. Rejecting the window after the action is what
        // lets it return.
        choosertest::OnModal<TfrmCustomerHistory> history([&](TfrmCustomerHistory *h) {
            action(h);
            h->reject();
        });
        (merges ? w->mi_customer_concatenation_history : w->mi_customer_history)->trigger();
        // Without this check, a window that never opened would leave the expectations inside the
        // action unrun and the test would pass.
        ASSERT_TRUE(history.answered());
        window.reset();
    }
};

TEST_F(CustomerHistoryTest, EachChangeIsAVersionAndMergedVersionsShowWhenAsked)
{
    serverSql(QStringLiteral("update customer set cus_tel = '+36 1 999 0000', record_modify_user_name = 'Teszt Elek', "
                             "record_modify_date = '2024-06-03 10:00:00' where cus_id = 101"));
    // Kiss Márta (112) merged into Kovács Péter (101) on the server.
    TZRpcClientDBStoredProc sp;
    sp.SetSession(session.get());
    sp.SetStoredProcName(QStringLiteral("CUS_OSSZEVEZETES"));
    // The whole parameter is assigned at once: name, type, direction and value. 112 is the source
    // that is merged away and 101 the target that stays.
    sp.ParamByName(QStringLiteral("pTARGET_CUS_ID")) = {QStringLiteral("pTARGET_CUS_ID"), ftInteger,
                                                        qiro::ParamType::Input, 101};
    sp.ParamByName(QStringLiteral("pSOURCE_CUS_ID")) = {QStringLiteral("pSOURCE_CUS_ID"), ftInteger,
                                                        qiro::ParamType::Input, 112};
    ASSERT_NO_THROW(sp.ExecProc());

    openFromRegister(QStringLiteral("kovacs p"), false, [&](TfrmCustomerHistory *h) {
        EXPECT_TRUE(h->cmbeCustomer->isReadOnly());
        EXPECT_EQ(h->CusId, 101);
        click(h->btnSearch);
        // The rows run from the oldest version to the newest: the number before the update, then
        // the one it wrote. The merge adds no row to this default view.
        EXPECT_EQ(column(h, QStringLiteral("PHONE")),
                  (QStringList{QStringLiteral("+36 1 555 1101"), QStringLiteral("+36 1 999 0000")}));
        EXPECT_EQ(column(h, QStringLiteral("RECORD_MODIFY_USER_NAME")).last(), QStringLiteral("Teszt Elek"));
        // The versions the merge brought in, only when asked.
        click(h->chkMergedRecordsVisible);
        // Rows found under the old criteria must not stand beside the new ones, so the search has
        // to be pressed again.
        EXPECT_FALSE(h->tvSearch->RowCount() > 0); // a changed criterion empties the grid
        click(h->btnSearch);
        EXPECT_TRUE(column(h, QStringLiteral("NAME")).contains(QStringLiteral("Kiss Márta")));
        EXPECT_TRUE(h->FilterDescription.contains(h->chkMergedRecordsVisible->text()));
        // Only the user's versions: an apostrophe is quoted, nothing matches.
        h->cmbeUser->setFocus();
        typeText(h->cmbeUser, QStringLiteral("O'Brien"));
        // The answer is queued before the click, because an empty result brings up a message
        // during the search itself.
        dialogs.answerNext(mrOk);
        click(h->btnSearch);
        EXPECT_EQ(h->tvSearch->RowCount(), 0);
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nem talált adatot")));
    });
}

// A version of a contact reads as a contact's, not a company's, and a shipment-note
// format by the format's name.
TEST_F(CustomerHistoryTest, AContactsVersionAndItsShipmentFormatReadByTheirNames)
{
    serverSql(QStringLiteral("update customer set cus_firm_flg = 'K', shipment_file_format_id = 'SZL_XML', "
                             "record_modify_date = '2024-06-03 10:00:00' where cus_id = 101"));
    openFromRegister(QStringLiteral("kovacs p"), false, [&](TfrmCustomerHistory *h) {
        // The grid gets its columns from the chosen fields when they are rebuilt, so the choice
        // comes first, then the rebuild, then the search.
        h->SetChosenFields({chtCaption("CHRONOLOGICAL_ORDER"), chtCaption("TYPE"), chtCaption("SHIPMENT_FILE_FORMAT")});
        h->BuildHistoryColumns();
        click(h->btnSearch);
        const QStringList types = column(h, QStringLiteral("TYPE"));
        ASSERT_EQ(types.size(), 2) << dialogs.messages().join(u'|').toStdString();
        // The first version was there before the update and still reads as a private person; the
        // last one carries the 'K' flag and reads as a contact.
        EXPECT_EQ(types.first(), QStringLiteral("Magánszemély"));
        EXPECT_EQ(types.last(), QStringLiteral("Kapcsolattartó"));
        const QStringList formats = column(h, QStringLiteral("SHIPMENT_FILE_FORMAT"));
        ASSERT_EQ(formats.size(), 2);
        // The stored value is the key SZL_XML; the grid must show the name that belongs to it.
        EXPECT_EQ(formats.last(), QStringLiteral("Szállítólevél XML"));
    });
}

TEST_F(CustomerHistoryTest, TheMergeHistoryFollowsTheChainBack)
{
    // Two linked merges and one stranger: 113 went into 112, and 112 later into 101, so both
    // belong to the history of 101. The merge of 114 into 102 never touches that chain and must
    // stay out.
    serverSql(QStringLiteral(
        "insert into cus_osszevez (regi_cus_id, regi_cus_name, uj_cus_id, uj_cus_name, record_create_date, "
        "record_create_user_name) values (112, 'Kiss Márta', 101, 'Kovács Péter', '2024-03-01 10:00:00', 'Admin'), "
        "(113, 'Régi Kft.', 112, 'Kiss Márta', '2024-02-01 10:00:00', 'Admin'), "
        "(114, 'Más Bt.', 102, 'Kovácsné Szabó Éva', '2024-02-15 10:00:00', 'Admin')"));
    openFromRegister(QStringLiteral("kovacs p"), true, [&](TfrmCustomerHistory *h) {
        EXPECT_FALSE(h->chkMergedRecordsVisible->isVisible());
        click(h->btnSearch);
        // The February merge comes before the March one, although they were inserted the other way
        // round.
        EXPECT_EQ(column(h, QStringLiteral("SOURCE_NAME")),
                  (QStringList{QStringLiteral("Régi Kft."), QStringLiteral("Kiss Márta")}));
        EXPECT_EQ(column(h, QStringLiteral("TARGET_NAME")),
                  (QStringList{QStringLiteral("Kiss Márta"), QStringLiteral("Kovács Péter")}));
        // The print title names the user filter first and the partner after it.
        h->cmbeUser->setFocus();
        typeText(h->cmbeUser, QStringLiteral("Admin"));
        click(h->btnSearch);
        EXPECT_EQ(h->FilterDescription, QStringLiteral("%1 = Admin, %2 = %3")
                                            .arg(h->lbUser->text(), h->lbCustomer->text(), h->cmbeCustomer->text()));
    });
    // Without a partner nothing is searched.
    TfrmCustomerHistory h(nullptr, 0, QString(), true);
    // Id 0 means that no partner is given. The search then returns false and tells the user that
    // the partner is required.
    EXPECT_FALSE(h.SearchHistory());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Partner kötelező!"));
}

// A history search stands under the wait window and comes sorted by its first column.
TEST_F(CustomerHistoryTest, TheSearchShowsTheWaitWindowAndSortsByTheFirstColumn)
{
    // Installed on the application, the filter sees the events of all widgets in this thread, so
    // it can catch a wait window the test has no pointer to. It returns false so that the events
    // still reach their widgets.
    struct Watch : QObject
    {
        QStringList shown;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            // The label is read at the moment of showing, so its text must be set before the
            // window appears.
            if (auto *w = qobject_cast<Tfrm_Connecting *>(o); w && e->type() == QEvent::Show)
                shown << w->Label2->text();
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    // Removes the filter on every way out of the test, including the early return of a failed
    // ASSERT.
    const auto remove = qScopeGuard([&watch] { qApp->removeEventFilter(&watch); });
    // The two indexes start with different values, so if the action never runs, the comparison at
    // the end fails and does not pass by accident.
    int sorted = -2, first = -1, rows = 0;
    openFromRegister(QStringLiteral("kovacs p"), false, [&](TfrmCustomerHistory *h) {
        // The filter has been active since before the register was opened; clearing the list
        // leaves just what the search shows.
        watch.shown.clear();
        click(h->btnSearch);
        rows = h->tvSearch->RowCount();
        sorted = FirstSortedVisibleColumnIndex(h->tvSearch);
        first = FirstVisibleColumnIndex(h->tvSearch);
    });
    EXPECT_TRUE(watch.shown.contains(QStringLiteral("Adatok betöltése..."))) << watch.shown.join(u'|').toStdString();
    // The wait window must be gone once the search is done; one still visible would be found among
    // the top-level windows.
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(top) && top->isVisible());
    // An empty grid could not show that sorting took place, so rows are required first.
    ASSERT_GT(rows, 0);
    EXPECT_EQ(sorted, first);
}

// Rebuilding the history's columns stands under the wait window, its bar over the fields.
TEST_F(CustomerHistoryTest, RebuildingTheColumnsShowsTheWaitWindow)
{
    struct Watch : QObject
    {
        QStringList shown;
        int maximum = -1, position = -1;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (auto *w = qobject_cast<Tfrm_Connecting *>(o)) {
                if (e->type() == QEvent::Show)
                    shown << w->Label2->text();
                // The bar is read when the window hides, which is when it holds its final state.
                if (e->type() == QEvent::Hide) {
                    maximum = w->ZProgressBar1->maximum();
                    position = w->ZProgressBar1->value();
                }
            }
            return false;
        }
    } watch;
    int fields = 0;
    openFromRegister(QStringLiteral("kovacs p"), false, [&](TfrmCustomerHistory *h) {
        fields = h->lboxFields->count();
        // The filter is active around the rebuild alone, so the list can be compared exactly: one
        // wait window with one text.
        qApp->installEventFilter(&watch);
        h->BuildHistoryColumns();
        qApp->removeEventFilter(&watch);
    });
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("Adatok betöltése...")});
    EXPECT_GT(fields, 0);
    // The bar's range is the number of entries in the field list, and its value must have reached
    // that number by the end.
    EXPECT_EQ(watch.maximum, fields);
    EXPECT_EQ(watch.position, fields);
}

// A saved set keeps the chosen fields as their places in the list the user is offered, in
// the order shown, and brings them back in that order; leaving the user field with a name
// typed but none chosen opens the worker chooser on that name.
TEST_F(CustomerHistoryTest, ASavedSetKeepsTheFieldPlacesAndLeavingTheUserChoosesAWorker)
{
    // The hook is a reference to state shared by all windows, so a copy of the old value is kept
    // and put back when the test leaves.
    auto &hook = TNeighbourServices::WorkerChooserHook();
    const auto previous = hook;
    const auto restore = qScopeGuard([&hook, previous] { hook = previous; });
    QStringList asked;
    // The chooser answers in two ways: the id is the return value and the full name goes into the
    // reference parameter. The window must take over both, as UserId 11 and as the text of the
    // user field.
    hook = [&asked](QWidget *, const QString &text, QString &name) {
        asked << text;
        name = QStringLiteral("Fekete Gábor");
        return 11;
    };
    TfrmCustomerHistory w(nullptr, 101, QStringLiteral("Kovács Péter"), false);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.cmbeUser->setFocus();
    typeText(w.cmbeUser, QStringLiteral("Fek"));
    // Moving the focus to another field is what triggers the chooser; typing alone does not
    // complete the choice.
    w.deDateFrom->setFocus();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Fek")});
    EXPECT_EQ(w.UserId, 11);
    EXPECT_EQ(w.cmbeUser->text(), QStringLiteral("Fekete Gábor"));

    const std::vector<TZColumnDef> &defs = CustomerHistoryColumnDefs();
    // The phone at 19 is put before the name at 13, against the catalogue's order, so a set that
    // came back in catalogue order would be noticed.
    const QString phone = BuildColumnDefCaption(defs[19]), name = BuildColumnDefCaption(defs[13]);
    QStringList offered;
    // Rebuilds the list the user is offered: the catalogue without the fields the rights withhold.
    // Places are counted in this shorter list, so they can be lower than the catalogue positions.
    for (size_t i = 0; i < defs.size(); ++i)
        if (IsHistoryFieldAllowed(int(i), [](const QString &r) { return HasRight(r, false); }))
            offered << BuildColumnDefCaption(defs[i]);
    // A caption missing from the list would give the place -1 below and make the expected value
    // meaningless.
    ASSERT_TRUE(offered.contains(phone) && offered.contains(name));
    w.SetChosenFields({phone, name});
    choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *form) {
        form->e_sscname->setFocus();
        typeText(form->e_sscname, QStringLiteral("Telefon és név"));
        click(form->ZButton1);
        // If the save did not close the form, it is rejected here, so that the modal loop ends and
        // the test can fail instead of hanging.
        if (form->isVisible())
            form->reject();
    });
    click(w.b_sscsave);
    ASSERT_TRUE(save.answered());
    // The inner select puts the values in their saved order before they are joined. With all
    // fields offered, phone and name would give "19,13".
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ssc_field_value, ',') from (select ssc_field_value "
                                         "from saved_search_crit where ssc_form_id = 137 and ssc_field_id = 1100 "
                                         "order by ssc_sorszam)")),
              QStringLiteral("%1,%2").arg(offered.indexOf(phone)).arg(offered.indexOf(name)));

    click(w.b_criteria_delete);
    // Clearing the criteria must really change the chosen fields; otherwise the final comparison
    // would hold even if loading did nothing.
    ASSERT_NE(w.ChosenFields(), (QStringList{phone, name}));
    choosertest::OnModal<Tsscload_frm> load([](Tsscload_frm *form) {
        form->tv->setFocus();
        form->tv->SetFocusedRowIndex(0);
        click(form->b_ok);
    });
    click(w.btn_feltetelek);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w.ChosenFields(), (QStringList{phone, name}));
}

// Two entries whose captions a translation makes equal are both offered: the second one
// marked, and the clash reported as a program error.
TEST_F(CustomerHistoryTest, EntriesATranslationNamesAlikeAreBothOfferedAndTheClashReported)
{
    // The program's language file with the mobile's caption reading as the phone's.
    QTemporaryDir folder;
    // The original is just read; the changed copy goes into a temporary folder that is deleted
    // with its contents at the end of the test.
    QFile original(qiro::test::LanguageFile());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(original.readAll());
    // Replacing a text that is not there changes nothing and reports nothing, so the entry's
    // presence is checked first.
    ASSERT_TRUE(text.contains(QStringLiteral("\n4000206;Mobil;")));
    text.replace(QStringLiteral("\n4000206;Mobil;"), QStringLiteral("\n4000206;Telefon;"));
    QFile copy(folder.filePath(QStringLiteral("wordsr.csv")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(text.toUtf8());
    copy.close();
    QStringList errors;
    // Setting a handler returns the one before it, which the guard puts back, since the handler is
    // shared by the whole program.
    const auto previous = qiro::setProgramErrorHandler([&errors](const QString &m) { errors << m; });
    const auto restore = qScopeGuard([previous] { qiro::setProgramErrorHandler(previous); });
    // The changed language has to be in force before the window is constructed, because the window
    // builds its field captions then.
    choosertest::LanguageFileScope language(0, copy.fileName());
    TfrmCustomerHistory w(nullptr, 101, QStringLiteral("Kovács Péter"), false);
    const QStringList chosen = w.ChosenFields();
    EXPECT_TRUE(chosen.contains(QStringLiteral("Telefon")));
    // The first entry keeps the plain caption and the second gets the mark, so that a choice by
    // caption still points to one field.
    EXPECT_TRUE(chosen.contains(QStringLiteral("Telefon- ### DUPLICATED TEXT ###"))) << chosen.join(u'|').toStdString();
    // One clash gives exactly one report, however often the captions are used while the window is
    // built.
    ASSERT_EQ(errors.size(), 1) << errors.join(u'|').toStdString();
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Duplicated label found"))) << errors.first().toStdString();
    // Each keeps its own column: the marked one is the mobile's.
    QStringList fields;
    // The field names do not depend on the translation, so they show whether both columns were
    // really created.
    for (int c = 0; c < w.tvSearch->ColumnCount(); ++c)
        fields << w.tvSearch->GetColumn(c)->FieldName().toUpper();
    EXPECT_TRUE(fields.contains(QStringLiteral("PHONE")) && fields.contains(QStringLiteral("MOBILE")))
        << fields.join(u'|').toStdString();
}

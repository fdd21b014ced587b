// The menu data compiled into the program: every file loads and passes the checks,
// every text id is in the language file, and the File, Help, Partner, Vouchers,
// Cashier, Bank and Customer Account rules give what a session should see.
#include "menufakes.h"
#include "controls/zmenus.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"
#include "shell/menubuilder.h"
#include "shell/menudefinition.h"
#include "shell/menustate.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using menutest::FakeRuleContext;

namespace {

QString languageFile()
{
    return qiro::test::LanguageFile();
}

// Asks the resource directory instead of holding a list, so a menu file added to the resources is
// covered by the id check without a change here. The names come back sorted, 10_ before 20_; a
// directory that does not exist gives an empty list.
QStringList menuResources()
{
    const QDir dir(QStringLiteral(":/menu"));
    QStringList paths;
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// The text is decoded as UTF-8, which the accented captions need. A path that cannot be opened
// gives an empty string and no error, so a caller sees a file without rows; the test below asks by
// name for the two files that dailyMenus() reads through this function.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

TEST(MenuData, AllFilesLoadAndPassTheChecks)
{
    const QStringList files = menuResources();
    EXPECT_TRUE(files.contains(QStringLiteral(":/menu/10_file_help.tsv")));
    EXPECT_TRUE(files.contains(QStringLiteral(":/menu/20_partner_cash.tsv")));
    try {
        // Loading throws when a file has faults, with all of them collected in the exception, and
        // Lint() needs a definition that did load. So a run reports either the faults of the load
        // or the findings of Lint(), not both.
        const TMenuDefinition def = TMenuDefinition::FromResources();
        const QStringList lint = def.Lint();
        // The names of the menu bar are checked apart from Lint() because an entry outside
        // TopLevelOrder still loads, placed after the listed ones, and Lint() does not mention it.
        EXPECT_TRUE(lint.isEmpty()) << lint.size() << " findings:\n"
                                    << lint.join(QLatin1Char('\n')).toStdString();
        // Every menu of the menu bar is one of the known ones.
        for (int i : def.TopLevel())
            EXPECT_TRUE(TMenuDefinition::TopLevelOrder.contains(def.Item(i).name))
                << def.Item(i).name.toStdString();
    } catch (const EMenuDefinitionError &e) {
        ADD_FAILURE() << e.Errors().size() << " faults in " << files.join(QStringLiteral(", ")).toStdString()
                      << ":\n"
                      << e.Message().toStdString();
    }
}

// Works on the raw rows and the raw language file, not on a loaded TMenuDefinition: the ids of the
// language file go into a set, then the fourth column of each row is looked up in it. Thus it
// still gives a result while a menu file has faults that stop the load.
TEST(MenuData, EveryTextIdIsInTheLanguageFile)
{
    QFile file(languageFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << languageFile().toStdString();
    QSet<int> known;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        bool ok = false;
        // The id is the text before the first semicolon: "5;alma" gives 5. A line whose first
        // field is not a number, such as a header or the empty piece after the last newline,
        // leaves ok false and is passed over.
        const int id = line.section(QLatin1Char(';'), 0, 0).trimmed().toInt(&ok);
        if (ok)
            known.insert(id);
    }
    // With no ids at all, each text id of the menu would be listed as missing, which would hide
    // the real cause, so the test stops here.
    ASSERT_FALSE(known.isEmpty());

    // Read row by row, so that one faulty file does not hide the ids of the others.
    QMap<int, QString> missing; // id -> "id;caption (file)"
    for (const QString &path : menuResources()) {
        for (QString line : readResource(path).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const QStringList cols = line.split(QLatin1Char('\t'));
            // The eight columns are parent, name, caption, text id, command, area, shown rule and
            // enabled rule, so index 3 is the text id. Rows with another number of columns are
            // left to the load test, which reports them; an empty text id is allowed and leaves
            // nothing to look up.
            if (line.startsWith(QLatin1Char('#')) || cols.size() != 8 || cols.at(3).trimmed().isEmpty())
                continue;
            bool ok = false;
            const int id = cols.at(3).trimmed().toInt(&ok);
            // The first row that uses an id is kept, so an id shared by several items is listed
            // once, and the map sorts the report by id. The last three values go in through one
            // arg() call because that replaces them in a single pass: a caption that itself
            // contains %3 stays as it is.
            if (ok && !known.contains(id) && !missing.contains(id))
                missing.insert(id, QStringLiteral("%1;%2    (%3 %4)")
                                       .arg(id)
                                       .arg(cols.at(2), QFileInfo(path).fileName(), cols.at(1)));
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " text ids are not in "
                                   << languageFile().toStdString() << ":\n"
                                   << QStringList(missing.values()).join(QLatin1Char('\n')).toStdString();
}

// The program's language file, where the program looks for it.
class SourceTreeLanguageFile : public TZBasicLocationProvider
{
public:
    QString GetRepositoryPath() const override { return QString(); }
    QString GetGlobalIni() const override { return QString(); }
    QString GetAppPath() const override { return QString(); }
    QString GetLangPath() const override { return languageFile(); }
    QString GetDataPath() const override { return QString(); }
    QString GetUserIni() const override { return QString(); }
    QString GetServersIni() const override { return QString(); }
    QString GetLogsPath() const override { return QString(); }
    QString GetDownloadsPath() const override { return QString(); }
};

// Builds the real menu bar once, then switches the language and reads the texts off the same
// action objects. This way the test covers the path from text id through language file to caption,
// including a change of language on a bar that already exists.
TEST(MenuData, EveryLanguageShowsACaptionOnEveryItem)
{
    SourceTreeLanguageFile locations;
    // Must come before LoadLanguageData(), so that the path found is the one GetLangPath() gives
    // above. The call takes a plain pointer to a local object, hence the reset to nullptr at the
    // end of the test.
    qiro::SetCurrentLocationProvider(&locations);
    TZLangData source;
    source.SetIdFieldName(QStringLiteral("ID"));
    source.TakeDataSource(std::make_unique<TZDataSource>());
    TZMainMenu bar;
    TMainMenuBuilder builder(std::make_shared<const TMenuDefinition>(TMenuDefinition::FromResources()));
    builder.Build(&bar, {});

    // Captions the documents give in English, and texts that have no English and show
    // the program's own text.
    const struct
    {
        const char *item;
        const char *magyar;
        const char *english;
    } known[] = {
        {"FileMenu", "&Fájl", "&File"},
        {"mi_systeminfo", "Rendszerinformáció", "System information"},
        {"mi_site_select", "Telephely váltás", "Telephely váltás"},
        {"partner1", "Partner", "Partners"},
    };
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        LoadLanguageData(language, &source);
        // The loop value is an index into this list and also picks the magyar or english column of
        // the table above, so the order of the languages is checked before any caption is
        // compared.
        ASSERT_EQ(source.Languages(), (QStringList{"Magyar", "English"}));
        ASSERT_EQ(source.ActiveLanguage(), language);
        QStringList blank;
        for (const QAction *action : bar.findChildren<QAction *>()) {
            const auto *item = qobject_cast<const TZMenuItem *>(action);
            if (item && item->text().isEmpty())
                blank.append(item->objectName());
        }
        EXPECT_TRUE(blank.isEmpty()) << blank.size() << " items without a caption: "
                                     << blank.join(u' ').toStdString();
        for (const auto &k : known) {
            const QAction *action = builder.Action(QString::fromLatin1(k.item));
            ASSERT_NE(action, nullptr) << k.item;
            EXPECT_EQ(action->text(), QString::fromUtf8(language == 0 ? k.magyar : k.english)) << k.item;
        }
    }
    qiro::SetCurrentLocationProvider(nullptr);
}

// ---------------------------------------------------------------------------------
// The rules of the File, Help and daily-work menus, on these two files alone (the
// accounting menu they name stands in hidden).

const TMenuDefinition &dailyMenus()
{
    // Loaded on the first call and shared from then on; it is const, and the evaluation puts its
    // results in a separate TMenuState. The third source must define konyveles, because a rule
    // that names an unknown item is a load fault. Its shown rule is hidden, so rules that ask for
    // it get false.
    static const TMenuDefinition def = TMenuDefinition::FromSources({
        {QStringLiteral("10_file_help.tsv"), readResource(QStringLiteral(":/menu/10_file_help.tsv"))},
        {QStringLiteral("20_partner_cash.tsv"), readResource(QStringLiteral(":/menu/20_partner_cash.tsv"))},
        {QStringLiteral("stand-in.tsv"),
         QStringLiteral("menuQiro\tkonyveles\tKönyvelés\t\tsubmenu\t\thidden\t\n")},
    });
    return def;
}

// Gives the visible names of one level, not of the levels below it, in the order of the definition
// and separated by blanks, so that one string comparison catches a missing, an extra and a
// misplaced item. An empty parent means the menu bar; any other name must exist, since the result
// of Find() is dereferenced directly.
QString visibleBelow(const TMenuDefinition &def, const TMenuState &state, const QString &parent)
{
    QStringList out;
    const QList<int> level = parent.isEmpty() ? def.TopLevel() : def.Find(parent)->children;
    for (int c : level) {
        if (state.Visible(c))
            out.append(def.Item(c).name);
    }
    return out.join(QLatin1Char(' '));
}

// Visible and enabled are separate because an item can be shown but greyed: Orderproposal1 is
// expected as true, false while no brand is chosen.
struct ItemExpect
{
    const char *item;
    bool visible;
    bool enabled;
};

struct LevelExpect
{
    const char *menu; // "" for the menu bar
    const char *visible;
};

struct SessionCase
{
    const char *title;
    std::function<void(FakeRuleContext &)> setup;
    std::vector<LevelExpect> levels;
    std::vector<ItemExpect> items;
};

// Evaluates the two real files for a table of sessions. Neighbouring cases often differ in one
// right, flag or value, so a failure in one of a pair points at the rule term that the pair tells
// apart.
TEST(MenuData, DailyMenusForSessions)
{
    const SessionCase cases[] = {
        {"no rights, outside translation mode",
         [](FakeRuleContext &) {},
         {{"", "FileMenu Help"},
          {"FileMenu", "mi_connect mi_disconnect relogin mi_site_select mi_brand_select mi_refresh N52 "
                       "mi_language_change smi_language_activate_inactivate N78 mi_change_password N7 "
                       "mi_lock_window N5 Exit1"},
          {"Help", "mi_help mi_systeminfo N8 miTREVIX sm_tttp_test"},
          {"mi_language_translation", ""}},
         {{"mi_language_translation", false, false},
          {"smi_language_gui_translation", false, false},
          {"smi_language_data_translation", false, false},
          {"smi_language_save_as", false, false},
          {"torzsnevekmasolasa1", false, false},
          {"partner1", false, false},
          {"Vouchers1", false, false},
          {"Pnztr1", false, false},
          {"Bank1", false, false},
          {"Folyszmla1", false, false},
          {"mi_export", false, false},
          {"Szinkron1", false, false}}},
        {"translation mode",
         [](FakeRuleContext &c) { c.translationMode = true; },
         {{"mi_language_translation",
           "smi_language_gui_translation smi_language_data_translation N76 smi_language_reload "
           "smi_language_save "
           "smi_language_save_as Jelszvltoztats1 N79 Szmoknyelvestseteszt1 torzsnevekmasolasa1"}},
         {{"mi_language_translation", true, true}, {"smi_language_data_translation", true, true}}},
        {"right exporting only",
         [](FakeRuleContext &c) {
             c.rights = {"exporting"};
             c.strs["locality_version"] = "HU";
         },
         {{"mi_export", "miVoucherPDFExport"}},
         {{"mi_export", true, true}, {"Export1", false, false}, {"Exportdelete1", false, false}}},
        {"exporting in the Czech Republic",
         [](FakeRuleContext &c) {
             c.rights = {"exporting"};
             c.strs["locality_version"] = "CZ";
         },
         {{"mi_export", "Export1 Exportdelete1 miVoucherPDFExport"}},
         {}},
        {"exporting an importer's Dongfeng vehicles in Hungary",
         [](FakeRuleContext &c) {
             c.rights = {"exporting"};
             c.strs["locality_version"] = "HU";
             c.brand = "Dongfeng Motor";
             c.flags = {"vhc_importer_functions_enabled"};
         },
         {{"mi_export", "Export1 Exportdelete1 miVoucherPDFExport"}},
         {}},
        {"Dongfeng without the importer functions",
         [](FakeRuleContext &c) {
             c.rights = {"exporting"};
             c.strs["locality_version"] = "HU";
             c.brand = "Dongfeng Motor";
         },
         {{"mi_export", "miVoucherPDFExport"}},
         {}},
        {"the export menu does not look at the scanned invoices",
         [](FakeRuleContext &c) { c.ints["SYSTEM_TYPE"] = 5; },
         {},
         {{"mi_export", false, false}, {"miExternalScannedInvoice", false, false}}},
        {"synchronisation for first-level support",
         [](FakeRuleContext &c) {
             c.interfaces = {"ZSyncInterface"};
             c.supportLevel1 = true;
         },
         {{"Szinkron1", "Belltsok1 Kldendadatok1"}},
         {}},
        {"synchronisation queue by right",
         [](FakeRuleContext &c) { c.rights = {"sync_select"}; },
         {{"Szinkron1", "Kldendadatok1"}},
         {}},
        {"support numbers and error reporting",
         [](FakeRuleContext &c) {
             c.strs["support"] = "+36 1 234 5678";
             c.errorReporting = true;
         },
         {{"Help", "mi_help mi_systeminfo QIROTmogatsgyeletitelefonszmai1 N8 miRiportError N13 miTREVIX "
                   "sm_tttp_test"}},
         {{"miRiportError", true, true}}},
        {"partners only",
         [](FakeRuleContext &c) { c.rights = {"customer_view"}; },
         {{"", "FileMenu partner1 Help"}, {"partner1", "mi_customer_main"}},
         {{"N58", false, false}, {"mi_line_task", false, false}, {"N12", false, false}}},
        {"partner groups and the calendar",
         [](FakeRuleContext &c) {
             c.rights = {"cus_params_view", "tasks"};
         },
         {{"partner1", "mi_custype_main mi_line_task mi_calendar"}},
         {}},
        {"e-mail templates with the exchange service",
         [](FakeRuleContext &c) { c.interfaces = {"Qexchange"}; },
         {{"partner1", "m_templates"}},
         {{"mi_email_notification_firm_template", true, true},
          {"mi_invoice_pdf_in_email_firm_subject", true, true}}},
        {"the queue menu needs one of its three named items",
         [](FakeRuleContext &c) {
             c.flags = {"ZCFM_enabled"};
             // This right alone leaves the menu closed. With zcfm_func_kiosk added in the next
             // case both items appear, so mi_ZCFM_Next can be shown but does not open the menu by
             // itself.
             c.rights = {"zcfm_func_next_cus"};
         },
         {},
         {{"mi_ZCFM", false, false}, {"partner1", false, false}}},
        {"queue kiosk",
         [](FakeRuleContext &c) {
             c.flags = {"ZCFM_enabled"};
             c.rights = {"zcfm_func_kiosk", "zcfm_func_next_cus"};
         },
         {{"mi_ZCFM", "mi_ZCFM_Kiosk mi_ZCFM_Next"}},
         {}},
        {"queue rights without the queue system",
         [](FakeRuleContext &c) {
             c.rights = {"zcfm_func_kiosk", "zcfm_func_scheduler_read"};
         },
         {},
         {{"mi_ZCFM", false, false}}},
        {"order proposal without a required brand",
         [](FakeRuleContext &c) {
             c.rights = {"supplier_order_edit"};
             // With this flag set and no session brand chosen, Orderproposal1 stays visible but
             // disabled. Supplierorder1 beside it is enabled, so the brand condition belongs to
             // the one item and not to the menu.
             c.flags = {"main_brand_required"};
         },
         {{"", "FileMenu Vouchers1 Help"},
          {"Vouchers1", "Orders1 N3 Uncompletedvouchers1"},
          {"Orders1", "Orderproposal1 Supplierorder1"}},
         {{"Orderproposal1", true, false}, {"Supplierorder1", true, true}}},
        {"order proposal with the brand chosen",
         [](FakeRuleContext &c) {
             c.rights = {"supplier_order_edit"};
             c.flags = {"main_brand_required"};
             c.sessionBrand = true;
         },
         {},
         {{"Orderproposal1", true, true}}},
        {"Iris for a KIA brand",
         [](FakeRuleContext &c) {
             c.interfaces = {"Iris"};
             // The short name passes and "KIA MOTORS" in the next case does not, so a longer name
             // that starts with the brand is not enough.
             c.brand = "kia";
             c.rights = {"iris_user", "customer_order_view"};
         },
         {{"Orders1", "Supplierorder1 mi_iris_inventory mi_iris_order"}},
         {}},
        {"Iris needs the exact brand name",
         [](FakeRuleContext &c) {
             c.interfaces = {"Iris"};
             c.brand = "KIA MOTORS";
             c.rights = {"iris_user", "customer_order_view"};
         },
         {{"Orders1", "Supplierorder1"}},
         {}},
        {"Iris alone does not open the supplier order menu",
         [](FakeRuleContext &c) {
             c.interfaces = {"Iris"};
             c.brand = "HYUNDAI";
             c.rights = {"iris_user"};
         },
         {},
         {{"Orders1", false, false}}},
        {"Sprint with the site status refused",
         [](FakeRuleContext &c) {
             c.systemBrands = "FORD,MAZDA";
             c.flags = {"use_sprint_order"};
             c.rights = {"sprint_user"};
             // All but the check sprint_site_status_ok is given. The next case adds that one
             // check, and both Sprint items appear together with the Orders1 menu around them.
             c.interfaces = {"Sprint"};
         },
         {},
         {{"sprintkeszlet1", false, false}, {"sprintforgalom1", false, false}, {"Orders1", false, false}}},
        {"Sprint with the site status accepted",
         [](FakeRuleContext &c) {
             c.systemBrands = "FORD,MAZDA";
             c.flags = {"use_sprint_order"};
             c.rights = {"sprint_user"};
             c.interfaces = {"Sprint"};
             c.checks = {"sprint_site_status_ok"};
         },
         {{"Orders1", "Supplierorder1 sprintkeszlet1 sprintforgalom1"}},
         {}},
        {"Intrastat waits for the accounting menu",
         [](FakeRuleContext &c) {
             c.strs["locality_version"] = "CZ";
             c.rights = {"inv_info"};
         },
         {{"Vouchers1", "Invoiceheadersearch1 Invoiceitemsearch1 Szmlariport1"}},
         {{"mi_intrastat_cz", false, false}}},
        {"cash queries",
         [](FakeRuleContext &c) { c.rights = {"penzt_lekerd"}; },
         {{"Pnztr1", "Pnztrnzegets1 Kintlvellegeklistja1 Pnztrstandardriport1"}},
         {}},
        {"cash entry needs the cash document interface",
         [](FakeRuleContext &c) { c.rights = {"penzt_felvitel"}; },
         {},
         {{"Pnztr1", false, false}}},
        {"cash entry",
         [](FakeRuleContext &c) {
             c.rights = {"penzt_felvitel"};
             c.interfaces = {"cash_document"};
             c.strs["locality_version"] = "SK";
         },
         {{"Pnztr1",
           "Pnztrbevtelrgztse1 Pnztrrgzts1 Szmlakinyomtatsspnztrikiegyenlts1 N55 Pnztrzrsok1 Pnztrgpzrs1"}},
         {}},
        {"card terminal by its port",
         [](FakeRuleContext &c) {
             c.rights = {"penzt_lekerd"};
             c.ints["payment_card_bplus_port"] = 3;
         },
         {{"Pnztr1", "Pnztrnzegets1 Kintlvellegeklistja1 Pnztrstandardriport1 N56 miCZ_card_terminal"}},
         {}},
        {"bank queries in Hungary",
         [](FakeRuleContext &c) {
             c.rights = {"bank_lekerd"};
             c.strs["locality_version"] = "HU";
         },
         {{"Bank1", "Banknzegets1 N57 Bankstandardriport1 Hinyzbankoklistja1"}},
         {}},
        {"bank queries in Slovakia",
         [](FakeRuleContext &c) {
             c.rights = {"bank_lekerd"};
             c.strs["locality_version"] = "SK";
             c.flags = {"fifo_rate"};
         },
         {{"Bank1", "Banknzegets1 Devizsbankadatoklekrdezse1 Bankdevizakszlet1 N57 Bankstandardriport1"}},
         {}},
        {"electronic banking",
         [](FakeRuleContext &c) {
             c.rights = {"bank_karbant"};
             c.interfaces = {"bank_document_Interface"};
             c.ebanking = true;
             c.flags = {"bank_enabled"};
         },
         {{"Bank1", "Bankrgzts1 ebank"}},
         {}},
        {"customer accounts without the interface",
         [](FakeRuleContext &c) { c.rights = {"account_mod_customer"}; },
         {},
         {{"Folyszmla1", false, false}, {"Project3", true, true}}},
        {"customer accounts",
         [](FakeRuleContext &c) {
             c.interfaces = {"current_accounting"};
             c.rights = {"account_mod_customer", "comp_letter_view"};
             c.centralSite = true;
             c.ownSiteCode = "q39";
         },
         {{"Folyszmla1",
           "Folyszmla2 m_compensation Vegyesfolyszmlattelekrgztse1 Project2 miBrovan_comp_import "
           "mi_abev_ptgszla"},
          {"m_compensation", "m_comp_search"}},
         {{"mi_abev_ptgszla", true, false}}},
        {"the cash register report by right",
         [](FakeRuleContext &c) {
             c.interfaces = {"current_accounting"};
             // This case has abev_ptgszla_view but no central site, and the report is enabled; in
             // the case above, with the central site and without that right, it is shown disabled.
             // comp_letter_edit does not bring up m_compensation here.
             c.rights = {"comp_letter_edit", "abev_ptgszla_view"};
         },
         {{"Folyszmla1", "mi_abev_ptgszla"}},
         {{"mi_abev_ptgszla", true, true}, {"m_compensation", false, false}}},
    };
    const TMenuDefinition &def = dailyMenus();
    for (const SessionCase &c : cases) {
        SCOPED_TRACE(c.title);
        FakeRuleContext context;
        c.setup(context);
        // An empty previous state and false as the last argument make this the first refresh of a
        // session: the accounting menu is not decided, and nothing is carried over from the case
        // before.
        const TMenuState state = EvaluateMenu(def, context, TMenuState(), false);
        for (const LevelExpect &l : c.levels)
            EXPECT_EQ(visibleBelow(def, state, QString::fromUtf8(l.menu)).toStdString(), l.visible)
                << "in " << l.menu;
        for (const ItemExpect &e : c.items) {
            // Many of the expectations are false, so the name is looked up first: a misspelled
            // item must not pass as a hidden one.
            ASSERT_NE(def.Find(QString::fromUtf8(e.item)), nullptr) << e.item;
            EXPECT_EQ(state.Visible(QString::fromUtf8(e.item)), e.visible) << e.item << " visible";
            EXPECT_EQ(state.Enabled(QString::fromUtf8(e.item)), e.enabled) << e.item << " enabled";
        }
    }
}

} // namespace

namespace {

// A session that holds every right, flag and interface.
class EverythingContext : public FakeRuleContext
{
public:
    // The three overrides ignore the name they are given. What the rules ask for besides rights,
    // flags and interfaces, such as the country or the accounting login, still comes from the
    // fields of the base class, and the test below sets these two.
    bool HasRight(const QString &) override { return true; }
    bool SysParamFlag(const QString &) override { return true; }
    bool HasInterface(const QString &) override { return true; }
};

// No visible separator at the start or end of a level or next to another one, and
// no visible submenu without a visible item.
QStringList tidyFaults(const TMenuDefinition &def, const TMenuState &state, const QList<int> &level)
{
    // First reduces the level to the visible items and then looks at neighbours in that list,
    // because separators that are apart in the file can meet once the items between them are
    // hidden. For a, s1, s2, b it returns s2, since s1 stands before it.
    QStringList faults;
    QList<int> shown;
    for (int i : level) {
        if (state.Visible(i))
            shown.append(i);
    }
    for (qsizetype k = 0; k < shown.size(); ++k) {
        const TMenuItemDef &item = def.Item(shown.at(k));
        if (item.IsSeparator()) {
            const bool edge = k == 0 || k == shown.size() - 1;
            const bool doubled = k > 0 && def.Item(shown.at(k - 1)).IsSeparator();
            if (edge || doubled)
                faults.append(item.name);
        } else if (item.HasSubItems()) {
            bool any = false;
            for (int c : item.children)
                any = any || state.Visible(c);
            // Only a visible submenu gets here, so its own fault is that nothing directly below it
            // is shown. The recursion then checks that level; hidden submenus are not entered.
            if (!any)
                faults.append(item.name);
            faults += tidyFaults(def, state, item.children);
        }
    }
    return faults;
}

// Runs the complete menu data for the two extremes, nothing granted and nearly everything granted.
// The table above pins exact items for two files; here the tidy is checked at all visible levels,
// whatever the rules decide.
TEST(MenuData, WholeMenuEvaluatesTidilyForAnySession)
{
    TMenuDefinition def;
    try {
        def = TMenuDefinition::FromResources();
    } catch (const EMenuDefinitionError &) {
        GTEST_SKIP() << "the menu data does not load (see AllFilesLoadAndPassTheChecks)";
    }
    struct Session
    {
        const char *title;
        TMenuRuleContext *context;
        const char *menuBar; // after the accounting step
    };
    FakeRuleContext nobody;
    nobody.strs["locality_version"] = "HU";
    EverythingContext everything;
    everything.strs["locality_version"] = "HU";
    // Set by hand because it is a field of the context, not a right, flag or interface that the
    // overrides answer. The expected menu bar for this session holds each menu of TopLevelOrder.
    everything.accountingLogin = true;
    const QString all = TMenuDefinition::TopLevelOrder.join(QLatin1Char(' '));
    // Kept in a named string because Session stores a bare pointer from c_str(), which has to stay
    // valid until the loop is done.
    const std::string allMenus = all.toStdString();
    const Session sessions[] = {
        {"a user without rights, interfaces or module flags", &nobody, "FileMenu ParamsMenu Help"},
        {"a user with every right, flag and interface", &everything, allMenus.c_str()},
    };
    for (const Session &s : sessions) {
        SCOPED_TRACE(s.title);
        TMenuState state = EvaluateMenu(def, *s.context, TMenuState(), false);
        EXPECT_EQ(tidyFaults(def, state, def.TopLevel()).join(QLatin1Char(' ')).toStdString(), "");
        // The state of the first step goes in as the previous one, and true asks for the
        // accounting menu to be decided. The tidy is checked after each step because items added
        // by the second can bring back a separator or a menu.
        state = EvaluateMenu(def, *s.context, state, true);
        EXPECT_EQ(tidyFaults(def, state, def.TopLevel()).join(QLatin1Char(' ')).toStdString(), "");
        EXPECT_EQ(visibleBelow(def, state, QString()).toStdString(), s.menuBar);
    }
}

} // namespace

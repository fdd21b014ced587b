/*
 * Searches VISTA order records over the RPC session and shows one of them in detail, adding live
 * interface answers where the server offers them. One form class serves as a modal dialog or,
 * given a host widget, as a details panel inside a deal card. The current record of qrySearch is
 * the shared state: a search opens it, ShowDetails copies it into read-only fields, and the live
 * calls then take their keys from those fields. CardValues reads the same fields back, so the
 * details must be filled before anything is sent to the card. Section tables drive both the
 * building of the tabs and their filling from JSON.
 */
#include "interfaces/ford/vista/vistaotd.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/ford/core/vistarules.h"
#include "vehicles/register/vhcwltp.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vistafields.h"
#include "vehiclesales/dealcard/ncarform.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Describes one table of the details page. The constructor builds the widget from it and
// vqFillSection later fills that widget, so both must be given the same entry: the cells are
// addressed by position in columns.
struct TVistaSection
{
    // The name does three jobs: member of the JSON answer, key in the form's map of tables and,
    // after "tv_", the widget's object name. Renaming one therefore also changes which part of the
    // answer is read. The tab text is UTF-8 and goes through GetLangText as a caption.
    const char *name, *tab;
    QStringList columns;
    // Compared as text after the groupBy columns, so "10" comes before "9".
    const char *sortColumn;
    // Rows under a heading row per value of these columns, outermost first; the columns
    // themselves hide, as do the hidden ones.
    QStringList groupBy = {};
    // These columns are still created and filled, which keeps the column indexes stable and lets
    // code read a value the user doesn't see.
    QStringList hidden = {};
};

// The order of the list is the order of the tabs. An entry without the last two members gets empty
// lists, meaning no headings and no hidden columns. The constructor looks up "wers" by name to
// select the opening tab, so that entry has to stay.
const QList<TVistaSection> &vistaSections()
{
    static const QStringList keyValue{QStringLiteral("description"), QStringLiteral("value")};
    static const QStringList options{QStringLiteral("code"),      QStringLiteral("engineeringDescription"),
                                     QStringLiteral("marketDescription"), QStringLiteral("wersState"),
                                     QStringLiteral("wersType"),  QStringLiteral("wersPackCode"),
                                     QStringLiteral("isPackage")};
    // Both option tables carry the package flag as a filled but hidden column.
    static const QStringList package{QStringLiteral("isPackage")};
    static const QList<TVistaSection> sections{
        {"order", "Rendelés", keyValue, "description"},
        {"contract", "Szerződés", keyValue, "description"},
        {"vehicle", "Jármű", keyValue, "description"},
        {"vehicle_status", "Jármű státusz", keyValue, "description"},
        {"wvta", "WVTA", keyValue, "description"},
        {"wers", "Wers", keyValue, "description"},
        {"transactions", "Tranzakciók", {QStringLiteral("eventTimestamp"), QStringLiteral("event")}, "eventTimestamp"},
        {"cdc", "Kereskedelmi adatkódok",
         {QStringLiteral("cdcCode"), QStringLiteral("description"), QStringLiteral("value")}, "cdcCode"},
        {"options_selected", "Választott opciók", options, "code", {}, package},
        {"options_remaining", "Többi kód", options, "code", {}, package},
        {"usc", "Usc",
         {QStringLiteral("modeltype"), QStringLiteral("uscinformation"), QStringLiteral("code"),
          QStringLiteral("tabletype"), QStringLiteral("description"), QStringLiteral("shortdescription")},
         "code", {QStringLiteral("modeltype")}},
    };
    return sections;
}

// Column positions matter here beyond display: the form reads column 7 of "entries" (ID) and
// column 0 of "features" (entries_id) by number to link the two tables. Inserting or moving a
// column there means changing those indexes as well. The two share a caption because they sit on
// one tab.
const QList<TVistaSection> &ecommerceSections()
{
    static const QList<TVistaSection> sections{
        {"properties", "Vevő jellemzői",
         {QStringLiteral("PROPERTY_TYPE"), QStringLiteral("STATUS"), QStringLiteral("LINE1"), QStringLiteral("LINE2"),
          QStringLiteral("CITY"), QStringLiteral("POSTALCODE"), QStringLiteral("COUNTRYCODE"), QStringLiteral("DELINFO"),
          QStringLiteral("USAGE"), QStringLiteral("VALUE"), QStringLiteral("TYPE"), QStringLiteral("STARTDATE"),
          QStringLiteral("ENDDATE"), QStringLiteral("PRIVPREFACTOPTVALUE")},
         "PROPERTY_TYPE", {QStringLiteral("PROPERTY_TYPE")}},
        {"emp", "eCommerce", {QStringLiteral("description"), QStringLiteral("value")}, "description"},
        {"entries", "Tételek",
         {QStringLiteral("catalogid"), QStringLiteral("imageurl"), QStringLiteral("brand"), QStringLiteral("modelyear"),
          QStringLiteral("nameplate"), QStringLiteral("salesmarket"), QStringLiteral("segment"), QStringLiteral("ID")},
         "catalogid", {}, {QStringLiteral("segment"), QStringLiteral("ID")}},
        {"features", "Tételek",
         {QStringLiteral("entries_id"), QStringLiteral("family_code"), QStringLiteral("code"),
          QStringLiteral("description"), QStringLiteral("guxcategories")},
         "code", {}, {QStringLiteral("entries_id")}},
        {"options", "Opciók",
         {QStringLiteral("price_category"), QStringLiteral("field_name"), QStringLiteral("option_type"),
          QStringLiteral("option_value"), QStringLiteral("option_key"), QStringLiteral("option_desc"),
          QStringLiteral("option_str")},
         "price_category", {QStringLiteral("price_category"), QStringLiteral("field_name")}},
    };
    return sections;
}

// Each name is at once the JSON member, the key in ecommerceFields and the untranslated label.
// loadEcommerceData repeats the names in its own loops, so a name added here gets an edit box but
// stays blank until it is added there too.
const char *const kCustomerFields[] = {"status", "name_first", "name_middle", "name_last", "name_tittle",
                                       "name_usage", "gender", "marital_status", "bigbuyer", "birthdate",
                                       "sincedate"};
// The last one, "payment", is not read directly from the answer: its text is composed from the
// members of payment_info.
const char *const kOrderFields[] = {"changetype", "eventtype", "ordertype", "channel", "deliverymode",
                                    "processeddate", "payment"};

// The header shows the raw column names from the answer. Rows come later from vqFillSection; until
// then the table has columns and no rows.
QTableWidget *vqTable(const TVistaSection &s)
{
    auto *table = new QTableWidget(0, int(s.columns.size()));
    table->setObjectName(QStringLiteral("tv_") + QLatin1String(s.name));
    table->setHorizontalHeaderLabels(s.columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Gives the display text of a database value. A time of exactly midnight is taken as "no time": 5
// March 00:00 shows as a date alone, 5 March 14:30 with its time. Other types use QVariant's own
// text, and null becomes an empty string.
QString vqText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime t = value.toDateTime();
        return t.time() == QTime(0, 0) ? qiro::ShortDateText(t.date()) : qiro::ShortDateTimeText(t);
    }
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// Builds one text filter. The object name is the caller's, and the length is capped at 60
// characters for typed input.
QLineEdit *vqEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(60);
    // The typed filters are upper case, as the records are.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
        // setText moves the cursor to the end, so without restoring it, typing in the middle of
        // the text would jump after each letter. textEdited fires for the user's typing and not
        // for setText, so this handler doesn't call itself; for the same reason Preset has to
        // convert to upper case on its own.
        const int at = e->cursorPosition();
        e->setText(text.toUpper());
        e->setCursorPosition(at);
    });
    return e;
}

// Rebuilds a table from a JSON list: copy the items, sort them, then write them with a heading
// wherever a group changes. With one group column and items A, A, B the table gets five rows:
// heading A (2), two rows, heading B (1), one row. A list with a count of zero or less leaves the
// table empty.
void vqFillSection(QTableWidget *table, const TVistaSection &section, const QVariant &rows)
{
    table->clearContents();
    table->setRowCount(0);
    QList<QVariant> items;
    for (int i = 0; i < JsonCount(rows); ++i) {
        QVariant item;
        JsonGetItem(rows, i, item);
        items << item;
    }
    // The groups' columns order the rows first, then the section's sort column.
    QStringList order = section.groupBy;
    order << QLatin1String(section.sortColumn);
    // Sorting by the group columns first puts equal groups next to each other, which the headings
    // and their counts below rely on. The sort is stable, so items equal in all these columns keep
    // the order of the answer.
    std::stable_sort(items.begin(), items.end(), [&order](const QVariant &a, const QVariant &b) {
        for (const QString &column : order) {
            const QString x = JsonReadStr(a, column), y = JsonReadStr(b, column);
            if (x != y)
                return x < y;
        }
        return false;
    });
    // Spans belong to the view and not to the cells, so headings of an earlier fill must not
    // stretch over the data rows of this one.
    table->clearSpans();
    // A group is identified by its whole path from the outermost level, not by its own value
    // alone. With price_category A and then B, both holding field_name X, the keys are {A, X} and
    // {B, X}, so the second X gets its own heading.
    const auto key = [&section](const QVariant &item, int level) {
        QStringList parts;
        for (int l = 0; l <= level; ++l)
            parts << JsonReadStr(item, section.groupBy.at(l));
        return parts;
    };
    // Counts table rows, headings included, and so runs ahead of i, which counts items.
    int row = 0;
    for (int i = 0; i < items.size(); ++i) {
        for (int level = 0; level < section.groupBy.size(); ++level) {
            const QStringList group = key(items.at(i), level);
            // The first item opens a heading at every level; later ones open a heading just where
            // their path differs from the item before. When an outer value changes, the inner
            // paths change with it, so the inner headings are repeated under the new outer one.
            if (i > 0 && key(items.at(i - 1), level) == group)
                continue;
            int count = 0;
            // Counts forward to the end of the run, which is the size of the whole group because
            // the items are sorted by it.
            for (int j = i; j < items.size() && key(items.at(j), level) == group; ++j)
                ++count;
            table->insertRow(row);
            // Deeper levels are indented by four spaces each, so a second-level heading starts
            // with four. The text names the column too, since the group columns themselves are
            // hidden.
            auto *heading = new QTableWidgetItem(QStringLiteral("%1%2 : %3 (%4)")
                                                     .arg(QString(level * 4, QLatin1Char(' ')),
                                                          section.groupBy.at(level), group.last())
                                                     .arg(count));
            QFont font = heading->font();
            font.setBold(true);
            heading->setFont(font);
            heading->setData(Qt::UserRole, true);
            table->setItem(row, 0, heading);
            // One cell covers the full width; otherwise the heading would be cut to the first
            // column, which may itself be hidden.
            table->setSpan(row, 0, 1, int(section.columns.size()));
            ++row;
        }
        table->insertRow(row);
        for (int c = 0; c < section.columns.size(); ++c)
            table->setItem(row, c, new QTableWidgetItem(JsonReadStr(items.at(i), section.columns.at(c))));
        ++row;
    }
    // Hidden columns were filled above like the others, so item(row, column) still finds their
    // text.
    for (int c = 0; c < section.columns.size(); ++c)
        table->setColumnHidden(c, section.groupBy.contains(section.columns.at(c)) ||
                                      section.hidden.contains(section.columns.at(c)));
}

} // namespace

// Writes VISTA values into the widgets of a deal card, found by object name. A value is passed
// over if it is blank, its widget is missing or of another kind, the field is locked, the two
// values already agree, or the user declines to overwrite.
void CopyVistaValuesToCard(QWidget *card, int customerStatus, const QList<TVistaCardValue> &values)
{
    for (const TVistaCardValue &v : values) {
        // A blank in VISTA means nothing to offer; it doesn't erase what the card holds.
        if (v.text.trimmed().isEmpty())
            continue;
        QWidget *target = card->findChild<QWidget *>(QLatin1String(v.cardField));
        if (!target)
            continue;
        auto *edit = qobject_cast<QLineEdit *>(target);
        auto *date = qobject_cast<TZDateEdit *>(target);
        // Read-only is a property of the edit classes and separate from being enabled, so both are
        // tested.
        const bool editable = target->isEnabled() && !(edit && edit->isReadOnly()) && !(date && date->ReadOnly());
        // Date values need an editable field whatever the status. Other values are held back when
        // three things meet: the value is marked lockedByStatus, the field is not editable and the
        // status is 6 or more. A read-only order number is thus still written at status 5 but
        // skipped at 6, while an unmarked value is written at either.
        if (v.isDate ? !editable : (v.lockedByStatus && !editable && customerStatus >= 6))
            continue;
        // Both sides are brought to the same text form before comparing. For a date widget that is
        // the short date, so a time of day in the VISTA text doesn't count as a difference.
        QString current;
        if (date)
            current = date->Date() == NoDate ? QString() : qiro::ShortDateText(qiro::ToOptionalQDate(date->Date()));
        else if (edit)
            current = edit->text();
        else
            continue;
        const QString shown = date && v.day.isValid() ? qiro::ShortDateText(v.day) : v.text;
        if (current == shown)
            continue;
        // An empty card field is filled without asking. Otherwise the question names the card's
        // value first and the VISTA value second, in the order of its two %s marks, and No is the
        // default button, so a hasty Enter keeps the card as it is.
        if (!current.isEmpty() &&
            AppMessageDlg(FormatB(GetLangText(v.questionId, QString::fromUtf8(v.question)), {current, shown}),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            continue;
        if (date)
            date->SetDate(v.day.isValid() ? qiro::ToDateTime(v.day) : NoDate);
        else
            edit->setText(v.text);
    }
}

// Builds both pages in either mode; the host decides at the end which parts stay visible. The
// interface flags have to be known before the tabs are built, and the signals are connected before
// the embedded mode changes the page.
TfrmNcarVistaOTD::TfrmNcarVistaOTD(QWidget *owner, QWidget *host)
    : TZForm(host ? host : owner), qrySearch(std::make_unique<TZRpcClientDBQuery>()),
      dsSearch(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("frmNcarVistaOTD"));
    setWindowTitle(GetLangText(1010754, QStringLiteral("VISTA lekérdezés")));
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        qrySearch->SetSession(dm->GetAppSession());
    dsSearch->SetDataSet(qrySearch.get());
    // Decides two things later: whether the live tabs are added and whether ShowDetails calls the
    // server. Without a data module it is false, and the form shows database fields only.
    m_interface = dm && dm->CheckInterface(QStringLiteral("vista"), QStringLiteral("get_vistaotd"), QStringLiteral("rpc"));

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcPages"));
    searchPage = new QWidget;
    detailsPage = new QWidget;
    pages->addTab(searchPage, GetLangText(0, QStringLiteral("Keresés")));
    pages->addTab(detailsPage, GetLangText(0, QStringLiteral("Részletek")));

    // The search page: filters, result, the focused row's build details.
    auto *filters = new QGridLayout;
    deDateFrom = new TZDateEdit(searchPage);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(searchPage);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    btnDates = new TZButton(QStringLiteral("---"), searchPage);
    btnDates->setObjectName(QStringLiteral("btn_document_date"));
    eb_dlrorderno_search = vqEdit(searchPage, QStringLiteral("eb_dlrorderno_search"));
    eb_vin_search = vqEdit(searchPage, QStringLiteral("eb_vin_search"));
    eb_orbit_search = vqEdit(searchPage, QStringLiteral("eb_orbit_search"));
    eb_version_search = vqEdit(searchPage, QStringLiteral("eb_version_search"));
    cbDeleted = new QCheckBox(GetLangText(0, QStringLiteral("Törölt")), searchPage);
    cbDeleted->setObjectName(QStringLiteral("cbDeleted"));
    cbUnpaired = new QCheckBox(GetLangText(0, QStringLiteral("Csak a NEM összerendeltek")), searchPage);
    cbUnpaired->setObjectName(QStringLiteral("cbUnpaired"));
    auto *dates = new QHBoxLayout;
    dates->addWidget(deDateFrom);
    dates->addWidget(deDateTo);
    dates->addWidget(btnDates);
    filters->addWidget(new QLabel(GetLangText(0, QStringLiteral("Adatok dátuma")), searchPage), 0, 0);
    filters->addLayout(dates, 0, 1);
    filters->addWidget(new QLabel(GetLangText(0, QStringLiteral("Gyári rendelési szám")), searchPage), 0, 2);
    filters->addWidget(eb_dlrorderno_search, 0, 3);
    filters->addWidget(new QLabel(GetLangText(0, QStringLiteral("Alvázszám")), searchPage), 1, 0);
    filters->addWidget(eb_vin_search, 1, 1);
    filters->addWidget(new QLabel(GetLangText(0, QStringLiteral("ORBIT szám")), searchPage), 1, 2);
    filters->addWidget(eb_orbit_search, 1, 3);
    filters->addWidget(new QLabel(GetLangText(0, QStringLiteral("ORBIT verzió")), searchPage), 2, 0);
    filters->addWidget(eb_version_search, 2, 1);
    filters->addWidget(cbDeleted, 2, 2);
    filters->addWidget(cbUnpaired, 2, 3);
    gridSearch = new TZcxGrid(searchPage);
    tvSearch = qiro::masterdata::CreateRegisterView(
        gridSearch,
        {{QStringLiteral("DOCUMENTDATE"), 0, QStringLiteral("Adatok dátuma"), true},
         {QStringLiteral("ORBITNUMBER"), 0, QStringLiteral("ORBIT szám")},
         {QStringLiteral("ORDERVERSION"), 0, QStringLiteral("ORBIT verzió")},
         {QStringLiteral("OWN_ORDER_NUMBER"), 0, QStringLiteral("Saját rendelészám")},
         {QStringLiteral("DEALERORDERNUMBER"), 0, QStringLiteral("Gyári rend.sz.")},
         {QStringLiteral("BUILD_TEXT"), 0, QStringLiteral("Autó specifikáció")}},
        dsSearch.get());
    mBuildDetails = new QPlainTextEdit(searchPage);
    mBuildDetails->setObjectName(QStringLiteral("mBuildDetails"));
    mBuildDetails->setReadOnly(true);
    mBuildDetails->setMaximumHeight(60);
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addLayout(filters);
    searchLayout->addWidget(gridSearch, 1);
    searchLayout->addWidget(mBuildDetails);

    // The details page: the record's fields, then its build details and the live data.
    auto *fieldsBox = new QWidget;
    auto *fieldGrid = new QGridLayout(fieldsBox);
    int i = 0;
    // The live data's order and WERS objects: the dealer's name and the order status beside
    // the code they name, the version and the market after the record's fields.
    const auto interfaceField = [this, fieldsBox](const char *member) {
        auto *e = new QLineEdit(fieldsBox);
        e->setObjectName(QStringLiteral("e_") + QString::fromLatin1(member).toLower());
        e->setReadOnly(true);
        interfaceFields.insert(QLatin1String(member), e);
        return e;
    };
    // Lays out three caption and field pairs per row. Cell i = 4, for example, goes to row 1, with
    // its caption in column 2 and its field in column 3.
    const auto addCell = [&](const QString &caption, QWidget *shown) {
        fieldGrid->addWidget(new QLabel(caption, fieldsBox), i / 3, (i % 3) * 2);
        fieldGrid->addWidget(shown, i / 3, (i % 3) * 2 + 1);
        ++i;
    };
    for (const qiro::vhc::TVistaField &f : qiro::vhc::VistaRecordFields()) {
        auto *e = new QLineEdit(fieldsBox);
        e->setObjectName(QStringLiteral("e_") + QString::fromLatin1(f.column).toLower());
        e->setReadOnly(true);
        // Keyed by database column name, which rowText later uses to fill the field. Other methods
        // look up ORBITNUMBER, ORDERVERSION, VIN and others here and use the result at once, so
        // these columns must remain in VistaRecordFields: value() gives a null pointer for a
        // missing key.
        fields.insert(QLatin1String(f.column), e);
        const QLatin1String column(f.column);
        const char *beside = column == QLatin1String("ALLOCATEDDEALERCODE") ? "dealerName"
                             : column == QLatin1String("STATUSCODE")        ? "orderStatusDescription"
                                                                            : nullptr;
        QWidget *shown = e;
        // The code and its description share one cell, the description with twice the stretch, so
        // the pair doesn't disturb the grid of three per row.
        if (beside) {
            shown = new QWidget(fieldsBox);
            auto *pair = new QHBoxLayout(shown);
            pair->setContentsMargins(0, 0, 0, 0);
            pair->addWidget(e, 1);
            pair->addWidget(interfaceField(beside), 2);
        }
        addCell(qiro::vhc::VistaFieldCaption(f.column), shown);
    }
    addCell(GetLangText(0, QStringLiteral("Verzió dátuma")), interfaceField("versionCreatedTimestamp"));
    addCell(GetLangText(0, QStringLiteral("Verzió oka")), interfaceField("versionReason"));
    addCell(GetLangText(0, QStringLiteral("Verzió al-oka")), interfaceField("versionSubReason"));
    addCell(GetLangText(0, QStringLiteral("Piac kód")), interfaceField("marketCode"));
    addCell(GetLangText(0, QStringLiteral("Katalógus kód")), interfaceField("catalogueId"));
    interfaceFields.value(QStringLiteral("versionReason"))
        ->setToolTip(QStringLiteral("A: Módosítás (a rendelt kivitel változott); N: Új rendelés"));
    interfaceFields.value(QStringLiteral("versionSubReason"))
        ->setToolTip(QStringLiteral("X: Retai;  L: VHC autoship; C: Commercial data"));
    fields.value(QStringLiteral("DEALERORDERTYPE"))->setToolTip(QStringLiteral("A: Sold; S: Stock"));
    auto *scroll = new QScrollArea;
    scroll->setWidget(fieldsBox);
    scroll->setWidgetResizable(true);
    detailTabs = new QTabWidget(detailsPage);
    detailTabs->setObjectName(QStringLiteral("pcDetails"));
    mDetailBuildDetails = new QPlainTextEdit;
    mDetailBuildDetails->setObjectName(QStringLiteral("mDetailBuildDetails"));
    mDetailBuildDetails->setReadOnly(true);
    // Not added as a tab yet. ShowDetails inserts it for a record that has a specification text
    // and clearDetails takes it out again; removeTab doesn't delete the page, so the same widget
    // is reused.
    m_buildDetailsTab = mDetailBuildDetails;
    for (const TVistaSection &s : vistaSections()) {
        QTableWidget *table = vqTable(s);
        // Kept in the map even when it gets no tab, so clearDetails can treat the tables alike
        // with or without the interface.
        sections.insert(QLatin1String(s.name), table);
        // The live tabs only where the server offers the interface.
        if (m_interface)
            detailTabs->addTab(table, GetLangText(0, QString::fromUtf8(s.tab)));
    }
    // Opens on the WERS data instead of the first tab. A specification tab inserted in front later
    // shifts the indexes but doesn't change the selected page.
    if (m_interface)
        detailTabs->setCurrentWidget(sections.value(QStringLiteral("wers")));
    // The eCommerce data, where the Ford eCommerce system is on.
    m_ecommerce = dm && dm->GetSysParamFlag(QStringLiteral("ford_emp_active"));
    for (const TVistaSection &s : ecommerceSections())
        ecommerce.insert(QLatin1String(s.name), vqTable(s));
    // Filling applies the same hiding, but the tables exist before the first answer arrives, so it
    // is also set here.
    ecommerce.value(QStringLiteral("entries"))->setColumnHidden(6, true);
    ecommerce.value(QStringLiteral("entries"))->setColumnHidden(7, true);
    ecommerce.value(QStringLiteral("features"))->setColumnHidden(0, true);
    ecommercePanel = new QWidget;
    ecommercePanel->setObjectName(QStringLiteral("pnlEcommerce"));
    auto *panelGrid = new QGridLayout(ecommercePanel);
    int at = 0;
    // Four caption and field pairs per row: at = 5 goes to row 1, columns 2 and 3. The JSON name
    // serves as the label.
    const auto panelField = [&](const char *name) {
        auto *e = new QLineEdit(ecommercePanel);
        e->setObjectName(QStringLiteral("e_emp_") + QLatin1String(name));
        e->setReadOnly(true);
        ecommerceFields.insert(QLatin1String(name), e);
        panelGrid->addWidget(new QLabel(QLatin1String(name), ecommercePanel), at / 4, (at % 4) * 2);
        panelGrid->addWidget(e, at / 4, (at % 4) * 2 + 1);
        ++at;
    };
    for (const char *name : kCustomerFields)
        panelField(name);
    for (const char *name : kOrderFields)
        panelField(name);
    mMemberIds = new QPlainTextEdit(ecommercePanel);
    mMemberIds->setObjectName(QStringLiteral("mMemberIds"));
    mMemberIds->setReadOnly(true);
    mMemberIds->setMaximumHeight(48);
    // Placed below the last field across all eight columns. The 18 fields end in row 4, and 18 / 4
    // + 1 gives row 5.
    panelGrid->addWidget(mMemberIds, at / 4 + 1, 0, 1, 8);
    // Both flags are needed because the eCommerce data are loaded from within loadInterfaceData,
    // which runs only when the VISTA interface is offered.
    if (m_ecommerce && m_interface) {
        // Captioned in the desk's language, as the VISTA tabs are.
        const auto tabOf = [](const char *section) {
            for (const TVistaSection &s : ecommerceSections())
                if (qstrcmp(s.name, section) == 0)
                    return GetLangText(0, QString::fromUtf8(s.tab));
            return QString();
        };
        detailTabs->addTab(ecommerce.value(QStringLiteral("properties")), tabOf("properties"));
        detailTabs->addTab(ecommerce.value(QStringLiteral("emp")), tabOf("emp"));
        // Entries and features share one page since the features list follows the entry selected
        // above it.
        auto *entries = new QWidget;
        auto *entriesLayout = new QVBoxLayout(entries);
        entriesLayout->addWidget(ecommerce.value(QStringLiteral("entries")));
        entriesLayout->addWidget(ecommerce.value(QStringLiteral("features")));
        detailTabs->addTab(entries, tabOf("entries"));
        detailTabs->addTab(ecommerce.value(QStringLiteral("options")), tabOf("options"));
        detailTabs->addTab(ecommercePanel, GetLangText(0, QStringLiteral("eCommerce adatok")));
    }
    // Remembers the ID of the current entry from hidden column 7 and filters the features by it.
    // Row -1, meaning no current cell, empties the ID and so shows all features.
    connect(ecommerce.value(QStringLiteral("entries")), &QTableWidget::currentCellChanged, this,
            [this](int row) {
                QTableWidgetItem *id = row >= 0 ? ecommerce.value(QStringLiteral("entries"))->item(row, 7) : nullptr;
                m_entryId = id ? id->text() : QString();
                filterFeatures();
            });
    auto *detailsLayout = new QVBoxLayout(detailsPage);
    detailsLayout->addWidget(scroll, 3);
    detailsLayout->addWidget(detailTabs, 2);

    btnSearch = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    btnSearch->setObjectName(QStringLiteral("searchbtn"));
    btnSearch->setDefault(true);
    btnDetails = new TZButton(GetLangText(0, QStringLiteral("Részletek")), this);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    btnVISTAComp = new TZButton(GetLangText(0, QStringLiteral("VISTA összehasonlítás")), this);
    btnVISTAComp->setObjectName(QStringLiteral("btnVISTAComp"));
    b_import = new TZButton(GetLangText(4300750, QStringLiteral("VISTA importálás")), this);
    b_import->setObjectName(QStringLiteral("b_import"));
    btn_wltp = new TZButton(GetLangText(4300639, QStringLiteral("WLTP adatok")), this);
    btn_wltp->setObjectName(QStringLiteral("btn_wltp"));
    btnSendToActiveNcarRecord = new TZButton(GetLangText(0, QStringLiteral("Adatok hozzárendelése a kartonhoz")), this);
    btnSendToActiveNcarRecord->setObjectName(QStringLiteral("btnSendToActiveNcarRecord"));
    btnSendToActiveNcarRecord->setVisible(false);
    btn_back = new TZButton(GetLangText(1000007, QStringLiteral("&Kilép")), this);
    btn_back->setObjectName(QStringLiteral("btn_back"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSearch);
    buttons->addWidget(btnDetails);
    buttons->addWidget(b_import);
    buttons->addWidget(btnVISTAComp);
    buttons->addWidget(btn_wltp);
    buttons->addWidget(btnSendToActiveNcarRecord);
    buttons->addStretch(1);
    buttons->addWidget(btn_back);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pages, 1);
    main->addLayout(buttons);
    resize(1100, 680);

    connect(btnSearch, &QPushButton::clicked, this, [this] { searchbtnClick(); });
    // The page of origin is stored before switching, because the switch itself runs ShowDetails,
    // which returns there if there is no record.
    connect(btnDetails, &QPushButton::clicked, this, [this] {
        m_previousPage = pages->currentIndex();
        pages->setCurrentWidget(detailsPage);
    });
    // In the dialog, opening the details page is what loads the details, whichever way it is
    // opened. The embedded form is excluded: it switches to this page while still being built,
    // when there is no result, and searchbtnClick calls ShowDetails for it directly.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == pages->indexOf(detailsPage) && !m_embedded)
            ShowDetails();
        else if (index == pages->indexOf(searchPage))
            m_previousPage = index;
    });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        m_previousPage = pages->currentIndex();
        pages->setCurrentWidget(detailsPage);
    });
    // The memo under the grid follows the focused row; searchbtnClick sets it as well after
    // opening a result.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this,
            [this] { mBuildDetails->setPlainText(rowText(QStringLiteral("BUILD_TEXT"))); });
    connect(btnDates, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(0, QStringLiteral("Adatok dátuma")), deDateFrom, deDateTo, m_datePreset);
    });
    connect(btn_wltp, &QPushButton::clicked, this, [this] { btn_wltpClick(); });
    // The server's import jobs of the VISTA kind (the jobs window checks VISTA_importing);
    // the records are searched again when it closes.
    connect(b_import, &QPushButton::clicked, this, [this] {
        if (TModuleOpeners::Call(this, QStringLiteral("Open_ford_edifact_server_jobs_log_2"), {},
                                 QStringLiteral("exchange")))
            searchbtnClick();
    });
    connect(btnSendToActiveNcarRecord, &QPushButton::clicked, this, [this] { btnSendToActiveNcarRecordClick(); });
    connect(btnVISTAComp, &QPushButton::clicked, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("Open_ncar_vistaotd_compare"), {}, QStringLiteral("interfaces"));
    });
    // From the details the button first leads back to the search page; pressed there, it closes
    // the dialog.
    connect(btn_back, &QPushButton::clicked, this, [this] {
        if (pages->currentWidget() == detailsPage)
            pages->setCurrentWidget(searchPage);
        else
            reject();
    });
    // A changed filter closes the result until the next search.
    for (QLineEdit *e : {eb_dlrorderno_search, eb_vin_search, eb_orbit_search, eb_version_search})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Once closed, rowText returns empty strings and ShowDetails reports that nothing was
            // found, so an old record can't be shown against new filter text. Text set by Preset
            // arrives here too, which is why Preset has to come before the search and not after
            // it.
            qrySearch->Close();
            btnSearch->setEnabled(true);
        });

    // The embedded flag must be set before the page is switched below, or the page handler would
    // call ShowDetails without a result and show a message. The search controls still exist but
    // are out of sight; the card drives them through Preset and searchbtnClick.
    if (host) {
        // Embedded in the card's tab: only the details, driven by the card.
        m_embedded = true;
        setWindowFlags(Qt::Widget);
        pages->tabBar()->hide();
        pages->setCurrentWidget(detailsPage);
        btnSearch->setEnabled(false);
        btn_back->hide();
        btnDetails->hide();
        b_import->hide();
        // Joins the host's layout if there is one; a widget can have just one layout, so a new one
        // is created only for a host without it.
        if (auto *hostLayout = host->layout())
            hostLayout->addWidget(this);
        else
            (new QVBoxLayout(host))->addWidget(this);
        // A dialog class stays hidden until it is shown, even as a child of a visible host.
        show();
    }
}

TfrmNcarVistaOTD::~TfrmNcarVistaOTD()
{
    // Closes the result while the data source and the query object are still alive.
    qrySearch->Close();
}

// Replaces all three key filters, so an empty argument clears its filter and no key of an earlier
// request remains. Dates, version and check boxes are left alone. It doesn't search; the caller
// does that next.
void TfrmNcarVistaOTD::Preset(const QString &vin, const QString &orbitNumber, const QString &factoryOrderNumber)
{
    eb_vin_search->setText(vin.trimmed().toUpper());
    eb_orbit_search->setText(orbitNumber.trimmed().toUpper());
    eb_dlrorderno_search->setText(factoryOrderNumber.trimmed().toUpper());
}

// Reads the current record of the result. A closed query, an empty result and a column the query
// doesn't have all give an empty string, so callers can't tell these cases apart.
QString TfrmNcarVistaOTD::rowText(const QString &column) const
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return {};
    TField *f = qrySearch->FindField(column);
    return f ? vqText(f->Value()) : QString();
}

// Runs the search from the present state of the filters. In the dialog it fills the grid and the
// memo, and the details wait until their page is opened; the embedded form goes on to the details
// at once.
void TfrmNcarVistaOTD::searchbtnClick()
{
    qiro::ford::TVistaSearchFilter filter;
    filter.dateFrom = qiro::ToOptionalQDate(deDateFrom->Date());
    filter.dateTo = qiro::ToOptionalQDate(deDateTo->Date());
    filter.factoryOrderNumber = eb_dlrorderno_search->text();
    filter.vin = eb_vin_search->text();
    filter.orbitNumber = eb_orbit_search->text();
    filter.orbitVersion = eb_version_search->text();
    filter.deletedToo = cbDeleted->isChecked();
    filter.unpairedOnly = cbUnpaired->isChecked();
    // The SQL and its parameters come as a pair from one filter, so the parameters bound below are
    // those this statement was built with.
    const qiro::ford::TVistaSearchSql search = qiro::ford::VistaSearchSql(filter);
    // The previous result is closed before its SQL is replaced; parameters are bound after the new
    // SQL is set and before opening.
    qrySearch->Close();
    qrySearch->SetSql({search.sql});
    for (const auto &[name, value] : search.params)
        qiro::masterdata::SetRegisterParam(*qrySearch, name, value);
    qrySearch->Open();
    mBuildDetails->setPlainText(rowText(QStringLiteral("BUILD_TEXT")));
    if (m_embedded) {
        // The embedded form has no visible grid to choose from, so exactly one match is shown.
        // With none or several, the details are emptied instead of showing whichever record comes
        // first.
        if (qrySearch->RecordCount() == 1) {
            pages->setCurrentWidget(detailsPage);
            ShowDetails();
        } else {
            clearDetails();
        }
    }
}

// Empties everything a record or a live answer may have filled, so a failed call or a missing
// member leaves blanks and not the data of the previous record.
void TfrmNcarVistaOTD::clearDetails()
{
    for (QLineEdit *e : std::as_const(fields))
        e->clear();
    for (QLineEdit *e : std::as_const(interfaceFields))
        e->clear();
    mDetailBuildDetails->clear();
    // The index is looked up each time because the tab is present only for records with a
    // specification text; -1 means it isn't there.
    const int at = detailTabs->indexOf(m_buildDetailsTab);
    if (at >= 0)
        detailTabs->removeTab(at);
    for (QTableWidget *t : std::as_const(sections)) {
        t->clearContents();
        t->setRowCount(0);
    }
    for (QTableWidget *t : std::as_const(ecommerce)) {
        t->clearContents();
        t->setRowCount(0);
    }
    for (QLineEdit *e : std::as_const(ecommerceFields))
        e->clear();
    mMemberIds->clear();
    // Otherwise the features of the next record would be filtered by an entry of this one.
    m_entryId.clear();
}

// Fills the details from the current record, in order: clear, database fields, specification, live
// data. The live calls read their keys from the fields, so those must be filled first.
void TfrmNcarVistaOTD::ShowDetails()
{
    if (!qrySearch->Active() || qrySearch->IsEmpty()) {
        // Goes back to where the user came from. If the stored page is the details page itself,
        // page 0, the search page, is used, as staying would leave an empty details page open.
        pages->setCurrentIndex(m_previousPage == pages->indexOf(detailsPage) ? 0 : m_previousPage);
        AppMessageDlg(GetLangText(1008416, QStringLiteral("Nem talált adatot")), mtInformation, mbOK);
        return;
    }
    clearDetails();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        it.value()->setText(rowText(it.key()));
    const QString buildText = rowText(QStringLiteral("BUILD_TEXT"));
    mDetailBuildDetails->setPlainText(buildText);
    // The tab goes to the front, and only for a text that isn't blank; clearDetails has just
    // removed it, so it isn't inserted twice.
    if (!buildText.trimmed().isEmpty())
        detailTabs->insertTab(0, m_buildDetailsTab, GetLangText(0, QStringLiteral("Autó specifikáció")));
    if (m_interface)
        loadInterfaceData();
}

// Asks the live interface for the displayed order and fills the section tables and the extra
// fields. Errors end in a message here, so the database fields already on screen remain usable.
void TfrmNcarVistaOTD::loadInterfaceData()
{
    // Taken before the call because the field may be overwritten after it. A blank or "0" asks for
    // the latest version, and the field then shows the orbitVersion answered; a version such as
    // "3" stays as it is.
    const QString version = fields.value(QStringLiteral("ORDERVERSION"))->text();
    try {
        const QVariant answer = Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("vista.get_vistaotd"),
            {qiro::ford::VistaInterfaceRequest(fields.value(QStringLiteral("ORBITNUMBER"))->text(), version), QString()});
        for (const TVistaSection &s : vistaSections())
            vqFillSection(sections.value(QLatin1String(s.name)), s, JsonReadVar(answer, QLatin1String(s.name)));
        const QVariant order = JsonReadVar(answer, QStringLiteral("order_obj"));
        const QVariant wers = JsonReadVar(answer, QStringLiteral("wers_obj"));
        // The names are JSON members and also keys of interfaceFields. A name added to these loops
        // needs its field in the constructor, since value() would otherwise return a null pointer.
        for (const char *member :
             {"dealerName", "versionCreatedTimestamp", "versionReason", "versionSubReason", "orderStatusDescription"})
            interfaceFields.value(QLatin1String(member))->setText(JsonReadStr(order, QLatin1String(member)));
        for (const char *member : {"marketCode", "catalogueId"})
            interfaceFields.value(QLatin1String(member))->setText(JsonReadStr(wers, QLatin1String(member)));
        // Asked for the latest version: the version the interface answered.
        if (version.trimmed().isEmpty() || version.trimmed() == u"0")
            fields.value(QStringLiteral("ORDERVERSION"))
                ->setText(JsonReadStr(JsonReadVar(answer, QStringLiteral("order_obj")), QStringLiteral("orbitVersion")));
    } catch (const Exception &e) {
        // An error part way through leaves the sections filled so far in place, and the rest blank
        // from clearDetails.
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"vista.get_vistaotd\", interface "
                                             "unsuccessful!%b%b!Error %s with message %s."),
                              {QString::fromLatin1(e.ClassName()), e.Message()}),
                      mtError, mbOK);
    }
    // The eCommerce data follow even when the VISTA call failed.
    if (m_ecommerce)
        loadEcommerceData();
}

// Second live call, by ORBIT number alone: the version part of the request is left empty. It has
// its own error handling, so a failure here doesn't touch the VISTA data loaded before.
void TfrmNcarVistaOTD::loadEcommerceData()
{
    try {
        const QVariant answer = Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("ford_emp_Interface.get_ecommerce_data"),
            {qiro::ford::VistaInterfaceRequest(fields.value(QStringLiteral("ORBITNUMBER"))->text(), QString()), QString()});
        for (const TVistaSection &s : ecommerceSections())
            vqFillSection(ecommerce.value(QLatin1String(s.name)), s, JsonReadVar(answer, QLatin1String(s.name)));
        // The features were just rebuilt with all rows visible, so the filter for the current
        // entry has to be applied again.
        filterFeatures();
        const QVariant order = JsonReadVar(answer, QStringLiteral("emp_obj"));
        for (const char *name : {"changetype", "eventtype", "ordertype", "channel", "deliverymode"})
            ecommerceFields.value(QLatin1String(name))->setText(JsonReadStr(order, QLatin1String(name)));
        // With a negative count there is no order to read, and these two fields stay blank as
        // clearDetails left them.
        if (JsonCount(order) >= 0) {
            ecommerceFields.value(QStringLiteral("processeddate"))->setText(JsonReadStr(order, QStringLiteral("processeddate")));
            QVariant payment;
            // payment_info is JSON held as text inside the JSON answer, so it needs a second parse
            // before its members can be read.
            JsonParseVar(JsonReadStr(order, QStringLiteral("payment_info")), payment);
            ecommerceFields.value(QStringLiteral("payment"))
                ->setText(qiro::ford::VistaPaymentText(JsonReadStr(payment, QStringLiteral("type")),
                                                      JsonReadStr(payment, QStringLiteral("cardType")),
                                                      JsonReadStr(payment, QStringLiteral("lastFourDigit"))));
        }
        const QVariant customer = JsonReadVar(answer, QStringLiteral("customer"));
        for (const char *name : {"status", "name_first", "name_middle", "name_last", "name_tittle", "name_usage",
                                 "gender", "marital_status"})
            ecommerceFields.value(QLatin1String(name))->setText(JsonReadStr(customer, QLatin1String(name)));
        // Follows the same rule as the order above: without a customer, these fields and the
        // member IDs stay blank.
        if (JsonCount(customer) >= 0) {
            for (const char *name : {"bigbuyer", "birthdate", "sincedate"})
                ecommerceFields.value(QLatin1String(name))->setText(JsonReadStr(customer, QLatin1String(name)));
            // The member IDs arrive as one text, which VistaMemberIds splits; the memo shows one
            // ID per line.
            mMemberIds->setPlainText(
                qiro::ford::VistaMemberIds(JsonReadStr(customer, QStringLiteral("cusmemberiddetails"))).join(u'\n'));
        }
    } catch (const Exception &e) {
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"get_ecommerce_data\", interface "
                                             "unsuccessful!%b%b!Error %s with message %s."),
                              {QString::fromLatin1(e.ClassName()), e.Message()}),
                      mtError, mbOK);
    }
}

// Shows the features of the entry in m_entryId and hides the others, ignoring case, so "a1"
// matches "A1". With no entry selected all rows are visible. It can test each row because this
// section has no group columns and so no heading rows.
void TfrmNcarVistaOTD::filterFeatures()
{
    QTableWidget *features = ecommerce.value(QStringLiteral("features"));
    for (int r = 0; r < features->rowCount(); ++r) {
        const QTableWidgetItem *id = features->item(r, 0);
        features->setRowHidden(r, !m_entryId.isEmpty() &&
                                      (!id || id->text().compare(m_entryId, Qt::CaseInsensitive) != 0));
    }
}

// Pairs each VISTA value with the object name of its card widget and the question to ask on a
// conflict. Texts come from the detail fields and days from the query's current record, so it is
// meant to be called with the details of that same record on screen.
QList<TVistaCardValue> TfrmNcarVistaOTD::CardValues() const
{
    const auto text = [this](const char *column) { return fields.value(QLatin1String(column))->text(); };
    // The day is read from the database value and not parsed back from the displayed text. With a
    // closed query or a missing column it is an invalid date.
    const auto day = [this](const char *column) {
        TField *f = qrySearch->Active() ? qrySearch->FindField(QLatin1String(column)) : nullptr;
        return f ? f->Value().toDateTime().date() : QDate();
    };
    const QString vin = text("VIN");
    // The two flags are isDate and then lockedByStatus. Order numbers, VIN and engine number are
    // status-locked texts; the dates from arrival to reporting are real dates that need an
    // editable field. The data date, e_lastvistadate, has neither flag, so it is written even to a
    // read-only field. The engine number is derived from the VIN.
    return {
        {"e_orbitno", text("ORBITNUMBER"), {}, false, true, 2204790,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő ORBIT szám nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"ebFactoryOrderNumber", text("DEALERORDERNUMBER"), {}, false, true, 2204791,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Gyári rendelésszám nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"e_lastvistadate", text("DOCUMENTDATE"), {}, false, false, 2204792,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Adatok dátuma nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"ebVIN", vin, {}, false, true, 2204793,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Alvázszám nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"ebMotorSerialNumber", qiro::ford::VistaEngineNumber(vin), {}, false, true, 2204794,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Motorszám nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"deEXPECTED_ARRIVAL_DATE", text("ETADATE"), day("ETADATE"), true, false, 2204795,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Várható beérk. dátum nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"deGATE_RELEASE_DATE", text("GATERELEASEDATE"), day("GATERELEASEDATE"), true, false, 2204796,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Gyárelhagyás dátum nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"deCOMPOUND_IN_DATE", text("COMPOUNDENTRYDATE"), day("COMPOUNDENTRYDATE"), true, false, 2204797,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Vámraktárba beérkezés dátum nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"deCOMPOUND_OUT_DATE", text("COMPOUNDEXITDATE"), day("COMPOUNDEXITDATE"), true, false, 2205524,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő \"Vám raktárból kiszállítva\" dátum nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"deDEALER_DELIVERY_DATE", text("DEALERDELIVERYDATE"), day("DEALERDELIVERYDATE"), true, false, 2204798,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Beérkezés dátum nem egyezik meg. Felülírjuk az autó karton adatát?"},
        {"deREPORTING_DATE", text("RETAILDEALERDATE"), day("RETAILDEALERDATE"), true, false, 2204799,
         "Az autó kartonon (%s) és a VISTA kartonon (%s) szereplő Lejelentés dátum nem egyezik meg. Felülírjuk az autó karton adatát?"},
    };
}

void TfrmNcarVistaOTD::btnSendToActiveNcarRecordClick()
{
    TfrmNcar *card = TfrmNcar::Current();
    // The values go to the card this query was opened from, and only while that is still the
    // current card; if another card has become current, nothing is copied.
    if (!card || card != m_hostCard)
        return;
    // Stays 0 if the card's query is closed or has no such field, which is below the 6 at which
    // CopyVistaValuesToCard starts to respect the locks.
    int status = 0;
    if (card->qryData && card->qryData->Active())
        if (TField *f = card->qryData->FindField(QStringLiteral("CUSTOMER_STATUS")))
            status = f->AsInteger();
    CopyVistaValuesToCard(card, status, CardValues());
}

// Passes the WLTP values of the current record to the shared editor. Without a record the button
// does nothing.
void TfrmNcarVistaOTD::btn_wltpClick()
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return;
    TVhcWltpData data;
    // A column missing from the result counts as 0, the same as a null value.
    const auto number = [this](const QString &column) {
        TField *f = qrySearch->FindField(column);
        return f ? f->Value().toDouble() : 0.0;
    };
    // The values are stored under the names VhcWltpColumns gives, while the record is read by
    // their upper-case form.
    for (const QString &column : VhcWltpColumns())
        data.values.insert(column, number(column.toUpper()));
    data.co2Source = rowText(QStringLiteral("CO2_SOURCE"));
    data.vin = rowText(QStringLiteral("VIN"));
    data.ownOrderNumber = rowText(QStringLiteral("DEALERORDERNUMBER"));
    TVhcWltpEdit how;
    how.mode = 2;
    how.showSource = true;
    // Both keys are the record's BASIC_DATA_ID, so the VIN and the order number lead to the same
    // basic data.
    how.vinKey = how.orderKey = rowText(QStringLiteral("BASIC_DATA_ID"));
    EditVehicleWltpData(how, data);
}

// Runs the query as a modal dialog on the stack: it returns after the window is closed, and the
// query goes with it.
void ShowVistaOtdQuery(const TVistaQuery &request)
{
    TfrmNcarVistaOTD w(QApplication::activeWindow());
    auto *card = qobject_cast<TfrmNcar *>(request.owner);
    // The copy button appears only if the request came from the card that is current now. An owner
    // that is missing or no deal card leaves it hidden, and the window is then for viewing.
    if (card && TfrmNcar::Current() == card) {
        w.SetHostCard(card);
        w.btnSendToActiveNcarRecord->setVisible(true);
    }
    // The factory order number has priority and the dealer's is the fallback; both are searched in
    // the same filter.
    const QString factory = !request.factoryOrderNumber.isEmpty() ? request.factoryOrderNumber : request.dealerOrderNumber;
    w.Preset(request.vin, request.orbitNumber, factory);
    if (!request.vin.trimmed().isEmpty() || !request.orbitNumber.trimmed().isEmpty() || !factory.trimmed().isEmpty()) {
        // A preset search that finds one record opens its details.
        if (w.qrySearch) {
            w.searchbtnClick();
            if (w.qrySearch->RecordCount() == 1) {
                // Changing the page triggers ShowDetails through the page handler, so it isn't
                // called here. With no match or several, the window opens on the search page with
                // the result.
                w.pages->setCurrentWidget(w.detailsPage);
            }
        }
    }
    w.exec();
}

// Connects this form to the slots and the opener name through which other modules reach it without
// knowing the class. A call made through a slot before this has run doesn't get here.
void RegisterVistaOtdQuery()
{
    TVehicleSalesServices::ShowVistaQuerySlot() = [](const TVistaQuery &request) { ShowVistaOtdQuery(request); };
    // The second widget becomes the host, which makes the form embedded and a child that Qt
    // deletes with its parent.
    TVehicleSalesServices::CreateNcarVistaQuerySlot() = [](QWidget *owner, QWidget *parent) -> QWidget * {
        return new TfrmNcarVistaOTD(owner, parent);
    };
    // Takes a plain QWidget because the caller doesn't know the form's class; a null pointer or
    // another widget is ignored. Preset has to precede the search, since changing the filter texts
    // closes the result.
    TVehicleSalesServices::SearchNcarVistaQuerySlot() = [](QWidget *query, const TNcarVistaSearch &search) {
        auto *w = qobject_cast<TfrmNcarVistaOTD *>(query);
        if (!w)
            return;
        w->Preset(search.vin, search.orbitNumber, search.factoryOrderNumber);
        w->searchbtnClick();
    };
    // Opened by name, the form starts with empty filters and no search. The arguments are ignored,
    // and true is returned once the dialog has been closed.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_vistaotd"), [](QWidget *owner, const QVariantList &) {
        TVistaQuery request;
        request.owner = owner;
        ShowVistaOtdQuery(request);
        return true;
    });
}

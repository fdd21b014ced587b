// The repair-order search window: its filters, the search document, the columns and
// the row state. The saved filter sets are in wkfsearchsets.cpp, the openers and the
// row actions in wkfsearchactions.cpp.

#include "serviceadmin/search/wkfsearch.h"

#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "framework/columndefs.h"
#include "framework/filehelpers.h"
#include "rpc/clientidentity.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/safieldlist.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/core/wkfsearchcore.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/register/vhcform.h"
#include "workshop/wsdata.h"
#include "shell/xentrycalls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;

namespace {

// The criteria take the height they need where the screen has room for it; on a small
// screen they scroll instead, so the list of repair orders below keeps rows to show.
// Their width stays what they need, as before.
class TWkfCriteriaScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // The preferred size is the full content plus room for the vertical bar: content of 900 by 420
    // with a bar 16 wide asks for 916 by 420. The content's minimum size counts too, which is how
    // the height set by AdjustPanelHeight reaches the window's layout.
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSize());
        return {content.width() + verticalScrollBar()->sizeHint().width(), content.height()};
    }
    // The small height, about four text lines, is what lets the layout shrink the criteria and
    // leave rows for the grid. Without a widget the width is 0.
    QSize minimumSizeHint() const override
    {
        // The window keeps the width the criteria always asked; their scroll bar takes its
        // room from them.
        const int width = widget() ? widget()->minimumSizeHint().width() : 0;
        return {width, fontMetrics().height() * 4};
    }
};

QLabel *wsLabel(QWidget *parent, int id, const char *text)
{
    // Captions hold accented letters and are read as UTF-8, unlike the object names in the helpers
    // below, which are plain Latin-1.
    return new QLabel(GetLangText(id, QString::fromUtf8(text)), parent);
}

QLineEdit *wsEdit(QWidget *parent, const char *name, bool upper)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // textEdited fires for the user's typing and not for setText, so the rewrite below does not
    // call this handler again. Text set by the program is not raised to upper case here.
    if (upper)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
            if (text != text.toUpper()) {
                // setText moves the cursor to the end, so its position is saved and put back.
                // Otherwise a letter typed in the middle of a number would throw the user to the
                // end of it.
                const int pos = e->cursorPosition();
                e->setText(text.toUpper());
                e->setCursorPosition(pos);
            }
        });
    return e;
}

TZComboEdit *wsComboEdit(QWidget *parent, const char *name, bool upper)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (upper)
        e->SetCharCase2(TZEdit::ecUpperCase);
    return e;
}

TZDateEdit *wsDate(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Builds a three-way filter: index 0 is yes, 1 is no and 2 is all. It starts at 2, the same index
// clearFilters puts back, and buildDocument sends the index itself, so the order of the items is
// part of what the server receives.
TZRadioGroup *wsYesNo(QWidget *parent, const char *name, int id, const char *caption)
{
    auto *g = new TZRadioGroup(parent);
    g->setObjectName(QLatin1String(name));
    g->setTitle(GetLangText(id, QString::fromUtf8(caption)));
    g->SetItems({GetLangText(1003718, QStringLiteral("Igen")), QStringLiteral("Nem"), QStringLiteral("Mind")});
    g->SetColumns(3);
    g->SetItemIndex(2);
    return g;
}

// Serves both the single lookup and the check list, as T only needs the common setters. The list
// source is not set here: bindLookups does that, and showEvent does it for the OWS statuses, so
// until then the control has no rows.
template <typename T> T *wsLookup(QWidget *parent, const char *name, const QString &key, const QString &list)
{
    auto *l = new T(parent);
    l->setObjectName(QLatin1String(name));
    l->SetName(QLatin1String(name));
    l->SetKeyField(key);
    l->SetListField(list);
    return l;
}

// NoDate marks an empty box. buildDocument asks this for each bound, so a range with one date
// filled sends just that bound.
bool dateSet(TZDateEdit *edit)
{
    return edit->Date() != NoDate;
}

// The checked keys of a list that is open; none for a list the server did not answer.
QStringList CheckComboSelectedKeysOrEmpty(TZDBCheckComboBox *list)
{
    if (!list->ListSource() || !list->ListSource()->DataSet() || !list->ListSource()->DataSet()->Active())
        return {};
    return CheckComboSelectedKeys(list);
}

} // namespace

Tworkform_search_frm::Tworkform_search_frm(QWidget *owner, bool modal) : TZForm(owner), m_modal(modal)
{
    setObjectName(QStringLiteral("workform_search_frm"));
    setWindowTitle(GetLangText(1004162, QStringLiteral("Repair order search")));
    // The dataset and its source exist before any control is built: createResult hands the source
    // to the grid, and a change in a filter ends in ResultInvalidated, which closes the dataset.
    m_result = std::make_unique<TZRpcClientDBDataset>();
    m_result->Name = QStringLiteral("q_wkf");
    m_resultSource = std::make_unique<TDataSource>();
    m_resultSource->SetDataSet(m_result.get());
    m_layout = std::make_unique<TZMemTable>();
    dld_fields = new TZDualListDialog(this);
    dld_fields->SetName(QStringLiteral("dld_fields"));

    auto *page = new QVBoxLayout(this);
    // createFilters must come before the lines below, because it creates p_serach_crit and the
    // button row that are placed here.
    createFilters();
    auto *criteria = new TWkfCriteriaScroll(this);
    criteria->setObjectName(QStringLiteral("sb_serach_crit"));
    criteria->setFrameShape(QFrame::NoFrame);
    criteria->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    criteria->setWidgetResizable(true);
    // As wide as the window, as the criteria always were: on a narrow screen their
    // fields give way rather than run out of sight.
    p_serach_crit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The scroll area becomes the owner of the criteria panel from here on.
    criteria->setWidget(p_serach_crit);
    page->addWidget(criteria);
    // The button row is kept in no member, so it is found by its object name. The direct-children
    // search works because createFilters gives it the window itself as parent.
    page->addWidget(findChild<QWidget *>(QStringLiteral("p_crit_buttons"), Qt::FindDirectChildrenOnly));
    createResult();
    // Room for a few orders whatever the screen: the criteria give way first.
    grid->setMinimumHeight(fontMetrics().height() * 10);
    page->addWidget(grid, 1);
    page->addWidget(p_functions);

    // Scanner framing from the system parameters.
    if (WsInt(QStringLiteral("barcode_prefix")) != 0 && WsFlag(QStringLiteral("use_barcode"))) {
        SetScanPrefix(QString(QChar(WsInt(QStringLiteral("barcode_prefix")))));
        SetScanPostfix(QString(QChar(WsInt(QStringLiteral("barcode_suffix")))));
        OnScan = [this](QObject *, const QString &code) { ScanCode(code); };
    }
    p_project->setVisible(WsFlag(QStringLiteral("project_exists")));
    m_owsEnabled = WsFlag(QStringLiteral("ows_enabled"));
    b_zcfm_call->setVisible(WsFlag(QStringLiteral("ZCFM_enabled")));
    const QString mainBrand = WsBrandName().toUpper();
    b_cz_hyundai_gar_export->setVisible(
        (mainBrand.contains(QLatin1String("HYUNDAI")) || mainBrand.contains(QLatin1String("FORD"))) &&
        WsFlag(QStringLiteral("enable_cz_hyundai_guarantee_export")));

    // The field list: the default positions chosen, the rest offered.
    QStringList captions;
    // The captions double as keys: the field list stores them and FindColumnDefByCaption turns
    // them back into a column definition. The mnemonic sign is removed from them here.
    for (const TZColumnDef &def : WkfSearchColumns())
        captions << BuildColumnDefCaption(def).remove(u'&');
    // The caption is emptied rather than removed, so the later captions keep the same position as
    // their column definitions.
    if (!HasXentryInterface())
        captions[WkfSearchXentryField].clear();
    dld_fields->Language()->SetDefaultItems(captions);
    dld_fields->Language()->SetLangItems(captions);
    // The default choice is the first WkfSearchDefaultFieldCount captions, so the order of
    // WkfSearchColumns decides what a new window shows.
    SetChosenFields(captions.mid(0, WkfSearchDefaultFieldCount));
    bindLookups();
    m_designSize = QSize(1100, 700);
    // The designed size goes first and LoadFormDimensions after it, so stored dimensions can
    // replace it. showEvent later enlarges a window that is smaller than this size.
    resize(m_designSize);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // Puts the buttons and the default button into the state of a window without a result. It
    // touches buttons from both createFilters and createResult, so it has to follow them.
    ResultInvalidated();
}

Tworkform_search_frm::~Tworkform_search_frm() = default;

void Tworkform_search_frm::createFilters()
{
    p_serach_crit = new QWidget(this);
    p_serach_crit->setObjectName(QStringLiteral("p_serach_crit"));
    auto *g = new QGridLayout(p_serach_crit);
    for (int column : {1, 3, 5})
        g->setColumnStretch(column, 1);
    int row = 0, col = 0;
    QLabel *lastLabel = nullptr;
    // Fills three label and field pairs per row. The label goes to column col * 2 and the field
    // beside it: the second pair, col 1, takes columns 2 and 3. After the third pair col returns
    // to 0 and the row advances, so the order of the add calls is the order on the screen and also
    // the tab order's natural reading.
    const auto add = [&](int id, const char *caption, QWidget *w) {
        lastLabel = wsLabel(p_serach_crit, id, caption);
        // A caption's "&" is the mnemonic of the field beside it.
        lastLabel->setBuddy(w);
        g->addWidget(lastLabel, row, col * 2);
        g->addWidget(w, row, col * 2 + 1);
        if (++col == 3) {
            col = 0;
            ++row;
        }
    };
    // Puts two controls into one cell of the grid. The box passes its focus to the first control,
    // because the label's buddy is the box and its mnemonic would otherwise lead to a widget that
    // takes no input.
    const auto pair = [&](QWidget *a, QWidget *b) {
        auto *box = new QWidget(p_serach_crit);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a, 1);
        box->setFocusProxy(a);
        // Two edits share the row; an edit and its check box leave the room to the edit.
        if (b)
            h->addWidget(b, qobject_cast<QLineEdit *>(b) ? 1 : 0);
        return box;
    };

    e_wkf_no_from = wsEdit(p_serach_crit, "e_wkf_no_from", true);
    e_wkf_no_to = wsEdit(p_serach_crit, "e_wkf_no_to", true);
    add(1004187, "Wkf number", pair(e_wkf_no_from, e_wkf_no_to));
    ce_lic_plate_num = wsComboEdit(p_serach_crit, "ce_lic_plate_num", true);
    add(1004064, "Regist.num", ce_lic_plate_num);
    ce_own_order_no = wsComboEdit(p_serach_crit, "ce_own_order_no", true);
    add(1011334, "Saját rend. szám", ce_own_order_no);
    eb_vin = wsComboEdit(p_serach_crit, "eb_vin", true);
    cbSubstrVinNum = new QCheckBox(GetLangText(2000002, QStringLiteral("Résznév szerint")), p_serach_crit);
    cbSubstrVinNum->setObjectName(QStringLiteral("cbSubstrVinNum"));
    add(1004068, "Vin number", pair(eb_vin, cbSubstrVinNum));
    eb_fin = wsComboEdit(p_serach_crit, "eb_fin", true);
    cbSubstrFIN = new QCheckBox(GetLangText(2000002, QStringLiteral("Résznév szerint")), p_serach_crit);
    cbSubstrFIN->setObjectName(QStringLiteral("cbSubstrFIN"));
    {
        QWidget *fin = pair(eb_fin, cbSubstrFIN);
        add(1000207, "FIN azonosító", fin);
        // The field keeps its cell even when hidden, so the pairs after it do not move. The label
        // has to be hidden separately, and lastLabel still points to it because add was called
        // just before.
        fin->setVisible(BrandUsesFinance());
        lastLabel->setVisible(BrandUsesFinance());
    }
    ce_payer = wsComboEdit(p_serach_crit, "ce_payer", false);
    add(1004189, "Payer", ce_payer);
    ce_owner = wsComboEdit(p_serach_crit, "ce_owner", false);
    add(1004191, "Tulajdonos", ce_owner);
    ce_contact = wsComboEdit(p_serach_crit, "ce_contact", false);
    add(1011688, "Order", ce_contact);
    dbc_wkf_status = wsLookup<TZDBCheckComboBox>(p_serach_crit, "dbc_wkf_status", QStringLiteral("ID"),
                                                 QStringLiteral("DESCRIPTION"));
    add(1004186, "Status", dbc_wkf_status);
    dbc_item_status = wsLookup<TZDBCheckComboBox>(p_serach_crit, "dbc_item_status", QStringLiteral("ID"),
                                                  QStringLiteral("DESCRIPTION"));
    add(1004304, "Tétel állapot", dbc_item_status);
    dbc_repair_type = wsLookup<TZDBLookupComboBox>(p_serach_crit, "dbc_repair_type", QStringLiteral("ID"),
                                                   QStringLiteral("DESCRIPTION"));
    add(1011478, "Szerviz kategória", dbc_repair_type);
    dbc_job_pay_type = wsLookup<TZDBLookupComboBox>(p_serach_crit, "dbc_job_pay_type", QStringLiteral("ID"),
                                                    QStringLiteral("DESCRIPTION"));
    add(1004242, "Job pay type", dbc_job_pay_type);
    dbc_foreman = wsLookup<TZDBLookupComboBox>(p_serach_crit, "dbc_foreman", QStringLiteral("ID"),
                                               QStringLiteral("DESCRIPTION"));
    add(1004188, "Foreman", dbc_foreman);
    dbc_brands = wsLookup<TZDBCheckComboBox>(p_serach_crit, "dbc_brands", QStringLiteral("BRAND_ID"),
                                             QStringLiteral("BRAND"));
    dbc_brands->SetExclusiveSelect(false);
    add(2102554, "Márka", dbc_brands);
    dbccbox_srv_marketing_campaign = wsLookup<TZDBCheckComboBox>(
        p_serach_crit, "dbccbox_srv_marketing_campaign", QStringLiteral("ID"), QStringLiteral("DESCRIPTION"));
    add(4300108, "Szerviz marketing kampányok", dbccbox_srv_marketing_campaign);
    for (TZDBCheckComboBox *list : {dbc_wkf_status, dbc_item_status, dbccbox_srv_marketing_campaign})
        list->SetExclusiveSelect(false);

    rg_ows = new QWidget(p_serach_crit);
    rg_ows->setObjectName(QStringLiteral("rg_ows"));
    {
        auto *h = new QHBoxLayout(rg_ows);
        h->setContentsMargins(0, 0, 0, 0);
        dbc_ows_status = wsLookup<TZDBCheckComboBox>(rg_ows, "dbc_ows_status", QStringLiteral("ID"),
                                                     QStringLiteral("DESCRIPTION"));
        dbc_ows_status->SetExclusiveSelect(false);
        rg_stattype = new TZRadioGroup(rg_ows);
        rg_stattype->setObjectName(QStringLiteral("rg_stattype"));
        rg_stattype->SetItems({QStringLiteral("Minden job"), QStringLiteral("Van ilyen job")});
        rg_stattype->SetColumns(2);
        rg_stattype->SetItemIndex(0);
        h->addWidget(wsLabel(rg_ows, 1005960, "OWS állapot"));
        h->addWidget(dbc_ows_status, 1);
        h->addWidget(rg_stattype);
        // Hidden until showEvent has looked at the brand. buildDocument tests the same flag, so
        // statuses of a hidden group are not sent.
        rg_ows->setVisible(false);
    }
    e_damage_no = wsEdit(p_serach_crit, "e_damage_no", false);
    add(1004566, "Damage_no", e_damage_no);
    e_guarconfirm = wsEdit(p_serach_crit, "e_guarconfirm", false);
    add(1004577, "Gar. eng.szám", e_guarconfirm);
    e_guarrequest = wsEdit(p_serach_crit, "e_guarrequest", false);
    add(1004576, "Gar. igényszám", e_guarrequest);
    e_project = wsEdit(p_serach_crit, "e_project", false);
    // The project can be set through the picker alone, because the search sends m_projectGuid and
    // not this text.
    e_project->setReadOnly(true);
    b_prjsel = WsButton(p_serach_crit, "b_prjsel", 0, QStringLiteral("..."));
    p_project = pair(e_project, b_prjsel);
    add(1000104, "Project", p_project);

    // Holds the addresses of the members, since the edits and buttons are created in the loop
    // below and must be written back into the window's fields.
    struct Range
    {
        TZDateEdit **from, **to;
        TZButton **button;
        const char *fromName, *toName, *buttonName;
        int id;
        const char *caption;
    };
    const Range ranges[] = {
        {&de_from_note, &de_to_note, &rb_cre_date, "de_from_note", "de_to_note", "rb_cre_date", 1004774,
         "Nyitás dátum"},
        {&de_from_arrived, &de_to_arrived, &rb_arrived_date, "de_from_arrived", "de_to_arrived", "rb_arrived_date",
         1004193, "Car arrived"},
        {&de_from_close, &de_to_close, &rb_close_date, "de_from_close", "de_to_close", "rb_close_date", 1004194,
         "Close date"},
        {&de_from_limit, &de_to_limit, &rb_est_date, "de_from_limit", "de_to_limit", "rb_est_date", 1004855,
         "Határidő"},
        {&de_from_invoice, &de_to_invoice, &rb_inv_date, "de_from_invoice", "de_to_invoice", "rb_inv_date", 1004195,
         "Számlázás dátuma"},
    };
    // The position in this table is the range number used by m_presets and by the arrays in
    // dateButton: 0 is opening, 1 arrival, 2 close, 3 deadline and 4 invoicing. A new range has to
    // be added at the same place in both methods.
    int index = 0;
    for (const Range &r : ranges) {
        *r.from = wsDate(p_serach_crit, r.fromName);
        *r.to = wsDate(p_serach_crit, r.toName);
        *r.button = WsButton(p_serach_crit, r.buttonName, 0, QStringLiteral("&---"));
        (*r.button)->setToolTip(GetLangText(r.id, QString::fromUtf8(r.caption)));
        auto *box = new QWidget(p_serach_crit);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(*r.from);
        h->addWidget(*r.to);
        h->addWidget(*r.button);
        add(r.id, r.caption, box);
        // A copy for the lambdas: capturing index by reference would leave them with a counter
        // that no longer exists when the button is clicked.
        const int range = index++;
        connect(*r.button, &QPushButton::clicked, this, [this, range] { dateButton(range); });
        // A date typed by hand cuts the tie to the named interval, so the preset falls back to -1.
        // While m_loading is raised the text comes from the interval dialog or from clearing, and
        // the preset is left alone.
        for (TZDateEdit *d : {*r.from, *r.to})
            connect(d, &QLineEdit::textChanged, this, [this, range] {
                if (!m_loading)
                    m_presets[range] = -1;
                filterChanged();
            });
    }
    e_invnumber = wsEdit(p_serach_crit, "e_invnumber", true);
    add(1004914, "Végbizonylat száma", e_invnumber);
    ce_inv_usr = wsComboEdit(p_serach_crit, "ce_inv_usr", false);
    add(1013030, "Rögzítette", ce_inv_usr);
    ZCheckBox1 = new QCheckBox(
        GetLangText(1004748, QStringLiteral("Igazolatlan alvállkozói tételeket tartalmazó munkalapok")), p_serach_crit);
    ZCheckBox1->setObjectName(QStringLiteral("ZCheckBox1"));
    // The pre-increment starts a new row, since the pairs above end in the middle of one: 26 pairs
    // fill rows 0 to 7 and two places of row 8, so the check boxes land in row 9.
    g->addWidget(ZCheckBox1, ++row, 0, 1, 3);
    chk_job_paytype = new QCheckBox(GetLangText(1012569, QStringLiteral("Munkatétel fizetési módja")), p_serach_crit);
    chk_job_paytype->setObjectName(QStringLiteral("chk_job_paytype"));
    g->addWidget(chk_job_paytype, row, 3, 1, 3);
    g->addWidget(rg_ows, ++row, 0, 1, 6);
    col = 0;
    ++row;

    // The yes/no groups, four to a row.
    auto *radios = new QWidget(p_serach_crit);
    auto *rg = new QGridLayout(radios);
    rg->setContentsMargins(0, 0, 0, 0);
    rgp_gatherer_invoice = wsYesNo(radios, "rgp_gatherer_invoice", 1011843, "Gyűjtőszámla elkészült");
    grgp_pref_valtott = wsYesNo(radios, "grgp_pref_valtott", 1011720, "Pref.váltott ml.");
    grgp_uj_prefixu = wsYesNo(radios, "grgp_uj_prefixu", 1011721, "Új prefixű ml.");
    grgp_reklamalt = wsYesNo(radios, "grgp_reklamalt", 1011718, "Reklamált ml.");
    grgp_reklamacios = wsYesNo(radios, "grgp_reklamacios", 1011719, "Reklamációs ml.");
    grgp_calbacked = wsYesNo(radios, "grgp_calbacked", 1000970, "Ügyfél visszahívva");
    grgp_satisfied = wsYesNo(radios, "grgp_satisfied", 1000969, "Ügyfél elégdett");
    rgrp_gwe_finalized = wsYesNo(radios, "rgrp_gwe_finalized", 1011710, "Garancia lezárva");
    rgrp_gwe_exported = wsYesNo(radios, "rgrp_gwe_exported", 1011711, "Garancia feladva");
    rgrp_address = new TZRadioGroup(radios);
    rgrp_address->setObjectName(QStringLiteral("rgrp_address"));
    rgrp_address->setTitle(GetLangText(1011624, QStringLiteral("Cím részletek")));
    rgrp_address->SetItems({QStringLiteral("Költségviselő"), QStringLiteral("Tulajdonos"), QStringLiteral("Megrendelő")});
    rgrp_address->SetColumns(3);
    rgrp_address->SetItemIndex(0);
    int r = 0;
    for (TZRadioGroup *group : {rgp_gatherer_invoice, grgp_pref_valtott, grgp_uj_prefixu, grgp_reklamalt,
                                grgp_reklamacios, grgp_calbacked, grgp_satisfied, rgrp_gwe_finalized,
                                rgrp_gwe_exported, rgrp_address}) {
        // Division and remainder by 5 place the ten groups in two rows of five: rgrp_address comes
        // last with r = 9 and gets row 1, column 4.
        rg->addWidget(group, r / 5, r % 5);
        ++r;
        connect(group, &TZRadioGroup::OnChange, this, [this, group] {
            if (m_loading)
                return;
            // The partner's index is changed below, which may raise its own OnChange. With the
            // flag up that call returns at once, so the pair cannot answer each other in turn and
            // the result is dropped one time, at the end.
            const bool wasLoading = std::exchange(m_loading, true);
            const int index = group->ItemIndex();
            // The linked pairs: a choice in one leaves the other open.
            if (group == grgp_calbacked && index == 1)
                grgp_satisfied->SetItemIndex(2);
            else if (group == grgp_satisfied && (index == 0 || index == 1))
                grgp_calbacked->SetItemIndex(0);
            else if (group == grgp_reklamalt && index == 0)
                grgp_reklamacios->SetItemIndex(2);
            else if (group == grgp_reklamacios && index == 0)
                grgp_reklamalt->SetItemIndex(2);
            else if (group == grgp_pref_valtott && index == 0)
                grgp_uj_prefixu->SetItemIndex(2);
            else if (group == grgp_uj_prefixu && index == 0)
                grgp_pref_valtott->SetItemIndex(2);
            // Restored before filterChanged, which does nothing while the flag is raised.
            m_loading = wasLoading;
            filterChanged();
        });
    }
    g->addWidget(radios, row++, 0, 1, 6);

    deExportFileDir = wsEdit(p_serach_crit, "deExportFileDir", false);
    e_export_filename = wsEdit(p_serach_crit, "e_export_filename", false);
    l_export_dir = wsLabel(p_serach_crit, 4000858, "Export könyvtár");
    g->addWidget(l_export_dir, row, 0);
    g->addWidget(deExportFileDir, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Export fájlnév"), p_serach_crit), row, 2);
    g->addWidget(e_export_filename, row, 3);

    lb_fields = new QListWidget(p_serach_crit);
    lb_fields->setObjectName(QStringLiteral("lb_fields"));
    lb_fields->setMaximumHeight(60);
    // The field list shares the row with the two export boxes: they take columns 0 to 3 and the
    // list the last two.
    g->addWidget(lb_fields, row++, 4, 1, 2);

    // The search's buttons stand under the criteria, outside their scrolling, so they
    // are at hand however far the criteria are scrolled.
    auto *buttonRow = new QWidget(this);
    buttonRow->setObjectName(QStringLiteral("p_crit_buttons"));
    auto *buttons = new QHBoxLayout(buttonRow);
    // The side margins are copied from the criteria grid, so the buttons line up with the fields
    // although they are in another widget.
    buttons->setContentsMargins(g->contentsMargins().left(), 0, g->contentsMargins().right(), 0);
    btn_search = WsButton(buttonRow, "btn_search", 1000038, QStringLiteral("Search"));
    btn_define_fields = WsButton(buttonRow, "btn_define_fields", 1003197, QStringLiteral("Define"));
    b_sscsave = WsButton(buttonRow, "b_sscsave", 1002285, QStringLiteral("Feltetel mentese"));
    b_sscload = WsButton(buttonRow, "b_sscload", 1002286, QStringLiteral("Feltétel betöltése"));
    b_delete_crit = WsButton(buttonRow, "b_delete_crit", 1008404, QStringLiteral("Feltétel &törlés"));
    b_zcfm_call = WsButton(buttonRow, "b_zcfm_call", 2002549, QStringLiteral("Űgyfél kihívís"));
    b_cz_hyundai_gar_export =
        WsButton(buttonRow, "b_cz_hyundai_gar_export", 4200269, QStringLiteral("Hyundai Garancia Export"));
    for (TZButton *b : {btn_search, btn_define_fields, b_sscsave, b_sscload, b_delete_crit, b_zcfm_call,
                        b_cz_hyundai_gar_export})
        buttons->addWidget(b);
    buttons->addStretch();

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btn_define_fields, &QPushButton::clicked, this, [this] { btn_define_fieldsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(b_sscload, &QPushButton::clicked, this, [this] { b_sscloadClick(); });
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    connect(b_zcfm_call, &QPushButton::clicked, this, [this] { b_zcfm_callClick(); });
    // Works on the focused row of an open result. For status 12 or 13 it takes the same path as
    // the b_shipmet_invoice button, for other statuses it opens the export with the selected
    // order's id.
    connect(b_cz_hyundai_gar_export, &QPushButton::clicked, this, [this] {
        if (!b_cz_hyundai_gar_export->isVisible() || !m_result->Active() || m_result->IsEmpty())
            return;
        const int status = rowValue(QStringLiteral("wkstat_id")).toInt();
        if (status == 12 || status == 13)
            b_shipmet_invoiceClick();
        else
            TModuleOpeners::Call(this, QStringLiteral("Open_cz_hyundai_guarantee_export"), {m_selectedId},
                                 QStringLiteral("service"));
    });

    // Filter changes.
    connect(e_wkf_no_from, &QLineEdit::textChanged, this, [this] { wkfNumberEdited(); });
    // The rewrite passes through textChanged, so wkfNumberEdited copies the normal form into the
    // upper bound as well. An already normal number is left alone and the result on the screen
    // stays.
    connect(e_wkf_no_from, &QLineEdit::editingFinished, this, [this] {
        const QString normal = NormaliseWkfNumber(e_wkf_no_from->text());
        if (normal != e_wkf_no_from->text())
            e_wkf_no_from->setText(normal);
    });
    // An invoice number is specific enough to stand alone, so typing one empties the status
    // filter, unless the window was opened with locked statuses. Emptying the box does not bring
    // the statuses back.
    connect(e_invnumber, &QLineEdit::textChanged, this, [this] {
        if (!m_loading && !e_invnumber->text().isEmpty() && !m_statusLocked)
            dbc_wkf_status->GetCheckedList()->Clear();
        filterChanged();
    });
    for (QLineEdit *e : {static_cast<QLineEdit *>(e_wkf_no_to), static_cast<QLineEdit *>(ce_lic_plate_num),
                         static_cast<QLineEdit *>(ce_own_order_no), static_cast<QLineEdit *>(eb_vin),
                         static_cast<QLineEdit *>(eb_fin), e_damage_no, e_guarconfirm, e_guarrequest, e_project,
                         deExportFileDir, e_export_filename})
        connect(e, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    for (QCheckBox *c : {cbSubstrVinNum, cbSubstrFIN, ZCheckBox1})
        connect(c, &QCheckBox::toggled, this, [this] { filterChanged(); });
    for (TZDBLookupControl *l : std::initializer_list<TZDBLookupControl *>{
             dbc_repair_type, dbc_job_pay_type, dbc_foreman, dbc_brands, dbccbox_srv_marketing_campaign,
             dbc_item_status, dbc_ows_status})
        connect(l, &TZDBLookupControl::OnKeyValueChanged, this, [this] { filterChanged(); });
    // The order statuses have their own handler because some of them bring a second status along.
    // The other lookups just drop the result.
    connect(dbc_wkf_status, &TZDBLookupControl::OnKeyValueChanged, this, [this] { statusChecked(); });
    connect(rg_stattype, &TZRadioGroup::OnChange, this, [this] { filterChanged(); });

    // Customers, invoicing worker, vehicle pickers and the project.
    struct Customer
    {
        TZComboEdit *edit;
        int *id;
    };
    // Each box is tied to the address of its id, a member of the window, so the picker and the
    // typing write to the same place that buildDocument reads. The lambdas capture c by value,
    // because the list it comes from ends with the loop.
    for (const Customer &c : {Customer{ce_payer, &m_payerId}, Customer{ce_owner, &m_ownerId},
                              Customer{ce_contact, &m_contactId}}) {
        SaWireCustomerBox(
            c.edit, this, c.id, [this, c] { chooseCustomer(c.edit, *c.id); }, [this] { filterChanged(); });
        c.edit->installEventFilter(this);
    }
    connect(ce_inv_usr, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString name;
        // An id of 0 or less means that no worker was chosen, and the typed text and the former id
        // stay.
        const int id = TNeighbourServices::ChooseWorker(this, ce_inv_usr->text(), name);
        if (id > 0) {
            m_invUserId = id;
            ce_inv_usr->setText(name);
        }
        filterChanged();
    });
    // Typed text no longer stands for the picked worker, so the id is dropped. The picker's own
    // setText does not raise textEdited, which is why the id it has just stored survives.
    connect(ce_inv_usr, &QLineEdit::textEdited, this, [this] {
        m_invUserId = 0;
        filterChanged();
    });
    // The filter opens the worker picker when the box is left with text but without an id. The
    // three customer boxes are watched in the same way.
    ce_inv_usr->installEventFilter(this);
    connect(ce_own_order_no, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // Only the chosen vehicle's own order number is taken back.
        QString number = ce_own_order_no->text(), vin, plate, motor, carId, factoryOrderNo;
        QChar kind;
        if (VhcOrderNoSearchShort(number, vin, plate, motor, carId, kind, factoryOrderNo, false, false, false,
                                  false, 0, 0, 0, false))
            ce_own_order_no->setText(number);
    });
    connect(eb_vin, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseVehicle(eb_vin, true); });
    connect(ce_lic_plate_num, &TZCustomComboEdit::OnButtonClick, this,
            [this] { chooseVehicle(ce_lic_plate_num, false); });
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        QString code, name;
        if (TNeighbourServices::SelectProjectForSearch(this, code, name)) {
            // The guid is stored before the text is set, since the text change already reports a
            // changed filter.
            m_projectGuid = code;
            e_project->setText(name);
        }
    });
}

void Tworkform_search_frm::createResult()
{
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv_wkf = grid->CreateView();
    tv_wkf->setObjectName(QStringLiteral("tv_wkf"));
    tv_wkf->SetDataSource(m_resultSource.get());
    // Focus moves while a result is being loaded are ignored. btn_searchClick calls UpdateRowState
    // itself once the rows and the focused row are final.
    connect(tv_wkf, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading)
            UpdateRowState();
    });
    connect(tv_wkf, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
    // Keeps the text of the cell under the mouse for the Copy action. The press comes before the
    // context menu, so a right click copies the cell it was made on.
    connect(tv_wkf, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_lastCell = index.data().toString(); });
    tv_wkf->installEventFilter(this);
    pm_grid = new QMenu(this);
    m_mod_project = pm_grid->addAction(GetLangText(1011436, QStringLiteral("Project módosítás")));
    m_copy_cell = pm_grid->addAction(GetLangText(-10342, QStringLiteral("Copy")));
    connect(m_mod_project, &QAction::triggered, this, [this] { m_mod_projectClick(); });
    connect(m_copy_cell, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(m_lastCell); });
    tv_wkf->setContextMenuPolicy(Qt::CustomContextMenu);
    // The project action is decided anew each time the menu opens, as it depends on the selected
    // order. The position arrives in coordinates of the viewport, so the viewport translates it
    // and not the view, whose header would shift the menu.
    connect(tv_wkf, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_mod_project->setVisible(WsFlag(QStringLiteral("project_exists")) && m_result->Active() &&
                                  !m_result->IsEmpty() && m_selectedId > 0);
        pm_grid->popup(tv_wkf->viewport()->mapToGlobal(at));
    });

    p_functions = new QWidget(this);
    p_functions->setObjectName(QStringLiteral("p_functions"));
    auto *h = new QHBoxLayout(p_functions);
    B_new_rec = WsButton(p_functions, "B_new_rec", 1000032, QStringLiteral("New"));
    b_modify = WsButton(p_functions, "b_modify", 1000033, QStringLiteral("Modify"));
    b_view = WsButton(p_functions, "b_view", 1003057, QStringLiteral("View"));
    RB_new_rec = WsButton(p_functions, "RB_new_rec", 1004892, QStringLiteral("Munkalap másolás (hívó alapján)"));
    b_reklam = WsButton(p_functions, "b_reklam", 1011719, QStringLiteral("Reklamációs ml."));
    b_shipmet_invoice = WsButton(p_functions, "b_shipmet_invoice", 1003823, QStringLiteral("Gyűjtő számlát készít"));
    b_barcode = WsButton(p_functions, "b_barcode", 0, QStringLiteral("Vonalkód ny."));
    btn_car_history = WsButton(p_functions, "btn_car_history", 1004561, QStringLiteral("Car history"));
    b_xls = WsButton(p_functions, "b_xls", 1001140, QStringLiteral("&XLS file"));
    b_ok = WsButton(p_functions, "b_ok", 1000035, QStringLiteral("Ok"));
    b_close = WsButton(p_functions, "b_close", 1000037, QStringLiteral("Close"));
    for (TZButton *b : {B_new_rec, b_modify, b_view, RB_new_rec, b_reklam, b_shipmet_invoice, b_barcode,
                        btn_car_history, b_xls})
        h->addWidget(b);
    h->addStretch();
    h->addWidget(b_ok);
    h->addWidget(b_close);
    RB_new_rec->setVisible(false);
    // The Ok button belongs to the modal use of the window as a picker. It stays disabled until a
    // search has found something.
    b_ok->setVisible(m_modal);
    b_ok->setEnabled(false);
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(RB_new_rec, &QPushButton::clicked, this, [this] { RB_new_recClick(); });
    connect(b_reklam, &QPushButton::clicked, this, [this] { b_reklamClick(); });
    connect(b_shipmet_invoice, &QPushButton::clicked, this, [this] { b_shipmet_invoiceClick(); });
    connect(b_barcode, &QPushButton::clicked, this, [this] { b_barcodeClick(); });
    connect(btn_car_history, &QPushButton::clicked, this, [this] { btn_car_historyClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_close, &QPushButton::clicked, this, [this] {
        // The brand may have been changed while the window was open. Closing with this button
        // returns the program to the brand that showEvent recorded.
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && m_brandAtShow != dm->CurrentBrandId())
            dm->SetCurrentBrand(m_brandAtShow, QString());
        reject();
        close();
    });
}

void Tworkform_search_frm::bindLookups()
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    // Without the data module the lookups stay without a list. CheckIds and
    // CheckComboSelectedKeysOrEmpty allow for that and treat such a list as having nothing
    // checked.
    if (!base)
        return;
    const auto bind = &SaBindLookup;
    // Order and item statuses come from the same call, told apart by the position of the y
    // argument.
    bind(dbc_wkf_status, [base] { return base->GetWorkStatusDS(QStringLiteral("y"), {}, {}, {}); });
    bind(dbc_item_status, [base] { return base->GetWorkStatusDS({}, {}, QStringLiteral("y"), {}); });
    bind(dbc_repair_type, [base] { return base->GetWorkTypeDS(); });
    bind(dbc_job_pay_type, [base] { return base->GetWorkformPaytypeDS(); });
    bind(dbccbox_srv_marketing_campaign, [base] { return base->GetSrvMarketingCampaignDS(); });
    bind(dbc_foreman, [base] { return base->GetForemenDS(QString(), WsSiteId()); });
    bind(dbc_brands, [base] { return base->GetSystemBrandsDS(WsSiteId()); });
    // The single lookups start without a choice, which buildDocument sends as an empty value.
    for (TZDBLookupControl *l : {static_cast<TZDBLookupControl *>(dbc_repair_type),
                                 static_cast<TZDBLookupControl *>(dbc_job_pay_type),
                                 static_cast<TZDBLookupControl *>(dbc_foreman)})
        l->SetKeyValue(QVariant());
}

QStringList Tworkform_search_frm::ChosenFields() const
{
    return SaChosenFields(lb_fields);
}

void Tworkform_search_frm::SetChosenFields(const QStringList &captions)
{
    SaSetChosenFields(lb_fields, dld_fields, captions);
}

QList<int> Tworkform_search_frm::CheckedIds(TZDBCheckComboBox *list) const
{
    return SaCheckedIds(list);
}

void Tworkform_search_frm::CheckIds(TZDBCheckComboBox *list, const QList<int> &ids)
{
    // Ids cannot be checked in a list that is not open, so the call then changes nothing. For an
    // open list the ids are handed over as joined text, for example 3 and 8 as "3,8".
    if (!list->ListSource() || !list->ListSource()->DataSet() || !list->ListSource()->DataSet()->Active())
        return;
    QStringList keys;
    for (int id : ids)
        keys << QString::number(id);
    CheckComboSelectKeys(list, keys.join(u','), QStringLiteral(","), true);
}

void Tworkform_search_frm::statusChecked()
{
    if (!m_loading) {
        // 9 and 12 bring their second states along.
        const bool wasLoading = std::exchange(m_loading, true);
        SaCheckLinkedStatuses(dbc_wkf_status);
        m_loading = wasLoading;
    }
    filterChanged();
}

void Tworkform_search_frm::wkfNumberEdited()
{
    if (!m_loading) {
        // The upper bound follows the lower one, so typing 4711 searches for that single order. A
        // real range needs the upper box filled afterwards, since each later change of the lower
        // box overwrites it.
        e_wkf_no_to->setText(e_wkf_no_from->text());
        // A number identifies the order, so the filters that could hide it are opened: status,
        // repair type and pay type. Locked statuses stay. The flag keeps these changes from being
        // handled one by one.
        if (!e_wkf_no_from->text().isEmpty()) {
            const bool wasLoading = std::exchange(m_loading, true);
            if (!m_statusLocked)
                dbc_wkf_status->GetCheckedList()->Clear();
            dbc_repair_type->SetKeyValue(QVariant());
            dbc_job_pay_type->SetKeyValue(QVariant());
            m_loading = wasLoading;
        }
    }
    filterChanged();
}

void Tworkform_search_frm::filterChanged()
{
    // The single gate for filter events: code that sets several controls raises m_loading and then
    // calls this, or ResultInvalidated directly, one time at the end.
    if (!m_loading)
        ResultInvalidated();
}

void Tworkform_search_frm::ResultInvalidated()
{
    // A result that no longer matches the filters is closed instead of staying on the screen, so
    // the row actions cannot work on rows of an earlier question.
    m_result->Close();
    m_searched = false;
    btn_search->setText(GetLangText(1000038, QStringLiteral("Search")));
    btn_search->setDefault(true);
    for (TZButton *b : {b_modify, b_view, b_reklam, b_barcode, b_xls, btn_car_history, b_ok})
        b->setEnabled(false);
    b_modify->setDefault(false);
    b_view->setDefault(false);
    // The remembered row is forgotten too, so a search with changed filters starts on the first
    // row. Repeating a search with unchanged filters does not pass through here, which is how it
    // finds its row again.
    m_rowToSelect = 0;
    m_selectedId = 0;
    m_selectedNumber.clear();
}

QVariant Tworkform_search_frm::rowValue(const QString &field) const
{
    if (!m_result->Active() || m_result->IsEmpty())
        return QVariant();
    // The dataset has only the columns of the last reply, so a field may be absent. The caller
    // then gets an empty value, which reads as 0 or an empty text.
    const TField *f = m_result->FindField(field);
    if (!f)
        return QVariant();
    const int row = tv_wkf->FocusedRowIndex();
    // The grid's row order can differ from the dataset's, so the focused row is translated to a
    // dataset position. Without a focused row the current record is used: RecNo counts from 1 and
    // positions from 0, so record 1 is position 0, and a RecNo of 0 gives -1 and an empty value.
    const int position = row >= 0 ? tv_wkf->RowPosition(row) : m_result->RecNo() - 1;
    return position >= 0 ? m_result->ValueAt(position, f) : QVariant();
}

void Tworkform_search_frm::UpdateRowState()
{
    m_selectedNumber.clear();
    // Everything that depends on the row is switched off first, so the early return for an empty
    // result leaves these buttons disabled.
    for (TZButton *b : {b_xls, b_modify, b_reklam, btn_car_history})
        b->setEnabled(false);
    const bool any = m_result->Active() && !m_result->IsEmpty();
    m_selectedId = any ? rowValue(QStringLiteral("WKF_ID")).toInt() : 0;
    if (!any)
        return;
    // Remembered for the next search, which looks for this id among the new rows.
    m_rowToSelect = m_selectedId;
    m_selectedNumber = rowValue(QStringLiteral("repair_order_number")).toString();
    b_xls->setEnabled(m_selectedId > 0);
    btn_car_history->setEnabled(m_selectedId > 0);
    const int advisor = rowValue(QStringLiteral("advisor")).toInt();
    const int user = Tdata_mod::Instance() ? int(Tdata_mod::Instance()->LoggedUserData().id) : 0;
    // With advisor_workform on, an order that has an advisor can be modified by that advisor
    // alone: advisor 14 and user 9 leave the button disabled. An order without an advisor, id 0,
    // is open to others too.
    b_modify->setEnabled(!WsFlag(QStringLiteral("advisor_workform")) || advisor == 0 || advisor == user);
    const int status = rowValue(QStringLiteral("wkstat_id")).toInt();
    // A complaint order needs the right to modify the row and one of the three statuses, so this
    // line must follow the one that sets b_modify.
    b_reklam->setEnabled(b_modify->isEnabled() && (status == 12 || status == 13 || status == 19));
}

void Tworkform_search_frm::buildColumns()
{
    // Deleting shifts the remaining columns, so the first one is taken each time until none is
    // left.
    while (tv_wkf->ColumnCount() > 0)
        tv_wkf->DeleteColumn(tv_wkf->GetColumn(0));
    const std::vector<TZColumnDef> &defs = WkfSearchColumns();
    // The two lists run in parallel: the index found in the definitions is also the index of the
    // field's extra data. An entry added to one needs its partner at the same place in the other.
    const std::vector<TWkfSearchField> &fields = WkfSearchFields();
    for (const QString &caption : ChosenFields()) {
        const int index = FindColumnDefByCaption(defs, caption);
        // A caption without a definition is skipped, so an outdated field choice costs a column
        // and not the search.
        if (index < 0)
            continue;
        AddColumnFromDef(tv_wkf, defs[size_t(index)], true, false,
                         fields[size_t(index)].amount ? QStringLiteral(",##0.00;-,##0.00") : QString(), -1);
    }
}

// Turns the window into the search document and the list of extra fields. It also rebuilds the
// grid's columns on the way, because the customer caption and the export fields depend on them. A
// false return means that the search must not be sent: an invoice number that cannot be split, no
// chosen field, or an export name with a folder.
bool Tworkform_search_frm::buildDocument(QVariant &doc, QVariantList &extra)
{
    JsonNewObject(doc);
    extra.clear();
    const auto put = [&doc](const char *key, const QVariant &value) { JsonPut(doc, QLatin1String(key), value); };
    // An unselected lookup is sent as a null value under its key, so the key is present in the
    // document either way.
    const auto lookupKey = [](TZDBLookupComboBox *l) {
        return LookupValueIsEmpty(l) ? QVariant() : l->KeyValue();
    };
    put("senderwkf", m_senderWkfId);
    put("advisor", lookupKey(dbc_foreman));
    put("worktype", lookupKey(dbc_repair_type));
    put("end_voucher_type", lookupKey(dbc_job_pay_type));
    put("damage_no", e_damage_no->text());
    put("guar_confirm", e_guarconfirm->text());
    put("guar_request", e_guarrequest->text());
    put("projectguid", m_projectGuid);
    // The dates below are sent as the text of their boxes, so the date format goes along to tell
    // how to read them.
    put("shortdateformat", TFormatSettings::Current().ShortDateFormat);

    // The invoicing block, only when it narrows.
    const QString invoice = e_invnumber->text().trimmed();
    if (!invoice.isEmpty() || m_invUserId > 0 || dateSet(de_from_invoice) || dateSet(de_to_invoice)) {
        if (!invoice.isEmpty()) {
            // The parts of the number are not used here. Splitting serves as the check that the
            // text has the form of a voucher number, and without the data module the check counts
            // as failed.
            QString prefix;
            int year = 0, serial = 0;
            if (!Tdata_mod::Instance() ||
                !Tdata_mod::Instance()->SplitVoucherNumber(e_invnumber->text(), prefix, year, serial, true))
                return false;
        }
        // Sent whenever the block applies, so with just a worker or a date filled the number
        // travels as empty text.
        put("end_voucher_number", e_invnumber->text());
        if (m_invUserId > 0)
            put("end_voucher_usr", m_invUserId);
        if (dateSet(de_from_invoice))
            put("end_voucher_date_from", de_from_invoice->text());
        if (dateSet(de_to_invoice))
            put("end_voucher_date_to", de_to_invoice->text());
    }
    const struct
    {
        TZDateEdit *from, *to;
        const char *fromKey, *toKey;
    } ranges[] = {{de_from_note, de_to_note, "create_date_from", "create_date_to"},
                  {de_from_arrived, de_to_arrived, "car_arrived_from", "car_arrived_to"},
                  {de_from_close, de_to_close, "close_date_from", "close_date_to"},
                  {de_from_limit, de_to_limit, "proposed_date_from", "proposed_date_to"}};
    // Each bound is independent: a close date from without a close date to sends close_date_from
    // and no upper key.
    for (const auto &r : ranges) {
        if (dateSet(r.from))
            put(r.fromKey, r.from->text());
        if (dateSet(r.to))
            put(r.toKey, r.to->text());
    }
    put("gatherer_invoice", rgp_gatherer_invoice->ItemIndex());
    put("prefix_changed", grgp_pref_valtott->ItemIndex());
    put("new_prefix", grgp_uj_prefixu->ItemIndex());
    put("reklamalt", grgp_reklamalt->ItemIndex());
    put("reklamacios", grgp_reklamacios->ItemIndex());
    put("calbacked", grgp_calbacked->ItemIndex());
    put("satisfied", grgp_satisfied->ItemIndex());
    put("gwe_finalized", rgrp_gwe_finalized->ItemIndex());
    put("gwe_exported", rgrp_gwe_exported->ItemIndex());
    put("non_certified_work_items", ZCheckBox1->isChecked() ? QStringLiteral("y") : QString());
    put("payer", m_payerId);
    put("owner", m_ownerId);
    // The customer filters go by id, not by the name in the box. An id of 0 stands for no customer
    // picked.
    put("order", m_contactId);

    const QList<int> statuses = CheckedIds(dbc_wkf_status);
    const QList<int> itemStatuses = CheckedIds(dbc_item_status);
    // The three status keys are written as a group as soon as one of the two lists has a check.
    // With nothing checked none of them appears in the document.
    if (!statuses.isEmpty() || !itemStatuses.isEmpty()) {
        QString orderStatus;
        bool reserved = false;
        BuildWkfOrderStatus(statuses, orderStatus, reserved);
        QStringList items;
        for (int id : itemStatuses)
            items << QString::number(id);
        put("order_status", orderStatus);
        put("wkfstat_reserved", reserved ? QStringLiteral("y") : QString());
        put("item_status", items.join(u','));
    }
    if (const QStringList campaigns = CheckComboSelectedKeysOrEmpty(dbccbox_srv_marketing_campaign);
        !campaigns.isEmpty())
        put("marketing_campaign", campaigns.join(u','));
    // isHidden() asks for the group's own setting. isVisible() would also be false whenever the
    // window around it is not shown.
    if (!rg_ows->isHidden()) {
        if (const QStringList ows = CheckComboSelectedKeysOrEmpty(dbc_ows_status); !ows.isEmpty()) {
            put("ows_status", ows.join(u','));
            put("ows_status_type", rg_stattype->ItemIndex());
        }
    }
    put("repair_order_number", e_wkf_no_from->text());
    put("repair_order_number_to", e_wkf_no_to->text());
    QString brandCondition;
    // The brand condition is built just when no order number is given, so an order searched by its
    // number is not limited to the checked brands. Otherwise the key carries an empty text.
    if (e_wkf_no_from->text().isEmpty() && !dbc_brands->isHidden()) {
        const qiro::CheckComboOf brands(dbc_brands);
        BuildLookupFunctionFilter(QStringLiteral("is_brand_brand"), brandCondition, QStringLiteral("w.brand_id"),
                                  nullptr, &brands, 0);
    }
    put("is_brand_brand", brandCondition);
    put("lisence_plate_num", ce_lic_plate_num->text());
    put("vin_number", eb_vin->text());
    put("sub_vin_number", cbSubstrVinNum->isChecked() ? QStringLiteral("y") : QString());
    put("fin", eb_fin->text());
    put("sub_fin_number", cbSubstrFIN->isChecked() ? QStringLiteral("y") : QString());
    put("own_order_number", ce_own_order_no->text());
    put("return_pack", QStringLiteral("y"));

    // Without a field there would be no column to show. The field dialog opens right away, but the
    // search ends here and has to be started again after the choice.
    if (lb_fields->count() == 0) {
        WsMessage(1011638, QStringLiteral("Nincs kiválasztott mező!"));
        btn_define_fieldsClick();
        return false;
    }
    // Has to run before the customer caption and the export fields below, since both work on the
    // columns created here.
    buildColumns();
    const std::vector<TZColumnDef> &defs = WkfSearchColumns();
    const std::vector<TWkfSearchField> &fields = WkfSearchFields();
    bool customer = false, postAddress = false;
    // Collects what the chosen fields need beyond the basic data: their own extra field, and
    // whether one of them shows customer data or a postal address.
    for (const QString &caption : ChosenFields()) {
        const int index = FindColumnDefByCaption(defs, caption);
        if (index < 0)
            continue;
        const TWkfSearchField &f = fields[size_t(index)];
        if (!f.extraField.isEmpty())
            extra << f.extraField;
        customer = customer || f.customerField;
        postAddress = postAddress || f.postAddress;
    }
    if (customer) {
        extra << QStringLiteral("customer");
        // The address is requested as part of the customer, so it is added inside this block.
        if (postAddress)
            extra << QStringLiteral("post_address");
        // The payer is the starting value, index 0 of the group. Index 1 switches to the owner and
        // 2 to the orderer, each with the caption that the name column then carries, so the grid
        // tells whose name it shows.
        int captionId = 1004189;
        QString type = QStringLiteral("payer"), caption = QStringLiteral("Költségviselö");
        if (rgrp_address->ItemIndex() == 1) {
            type = QStringLiteral("owner");
            captionId = 1004191;
            caption = QStringLiteral("Tulajdonos");
        } else if (rgrp_address->ItemIndex() == 2) {
            type = QStringLiteral("contact");
            captionId = 1011688;
            caption = QStringLiteral("Megrendelő");
        }
        put("customer_type", type);
        for (int i = 0; i < tv_wkf->ColumnCount(); ++i)
            if (tv_wkf->GetColumn(i)->FieldName().compare(QLatin1String("CUS_NAME"), Qt::CaseInsensitive) == 0)
                tv_wkf->GetColumn(i)->SetCaption(GetLangText(captionId, caption));
    }
    if (tv_wkf->ColumnCount() > 0)
        tv_wkf->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    if (!e_export_filename->text().trimmed().isEmpty()) {
        // The server writes the file under its own folder: a path is refused.
        const QString name = e_export_filename->text().trimmed();
        // The name must be equal to its plain file name. The two dots are tested separately, as
        // they contain no folder separator and yet lead to another folder.
        if (PlainFileName(name) != name || name == QLatin1String("..")) {
            WsMessage(0, FormatB(GetLangText(1401001, QStringLiteral("Az export fájlnév nem tartalmazhat könyvtárat: %s")),
                                 {name}));
            e_export_filename->setFocus();
            return false;
        }
        put("export_filename", e_export_filename->text());
        put("export_fields", Tdata_mod::GridColumnsToJson(tv_wkf));
    }
    return true;
}

void Tworkform_search_frm::btn_searchClick()
{
    // Closes the dataset directly instead of calling ResultInvalidated, which would clear
    // m_rowToSelect, and the focused order could not be found again after the search.
    m_result->Close();
    QVariant doc;
    QVariantList extra;
    if (!buildDocument(doc, extra))
        return;
    QVariant reply;
    try {
        reply = WsCall(QStringLiteral("service.get_repair_orders"), {doc, extra, WsSiteId()});
        // A nonzero not_criteria means that the server wants more filters before it searches. Yes
        // returns the user to the criteria. No marks the document with search_crit_not_need and
        // sends the same request a second time.
        if (JsonReadVar(reply, QStringLiteral("not_criteria")).toInt() != 0) {
            if (WsAsk(1001093, QStringLiteral("Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még "
                                              "szűrő feltételt?")))
                return;
            JsonPut(doc, QStringLiteral("search_crit_not_need"), QStringLiteral("y"));
            reply = WsCall(QStringLiteral("service.get_repair_orders"), {doc, extra, WsSiteId()});
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Runs after the server has answered, with the same name test as in buildDocument, which has
    // asked for the file through export_filename.
    if (!e_export_filename->text().trimmed().isEmpty() && Tdata_mod::Instance())
        Tdata_mod::Instance()->ExportListToServerFile(nullptr, e_export_filename, deExportFileDir, tv_wkf,
                                                      l_export_dir);
    // Loading, editing the display fields and applying the layout all move the current row. The
    // flag keeps these moves from reaching UpdateRowState with a half-prepared result.
    const bool wasLoading = std::exchange(m_loading, true);
    const int toSelect = m_rowToSelect;
    m_result->LoadJsonResult(JsonReadVar(reply, QStringLiteral("pack")));
    fillDisplayFields();
    // The saved layout can change the order of the rows, so it is applied before the remembered
    // order is looked up by its row in the view.
    Tsscload_frm::ssc_apply_view_layout(tv_wkf, m_layout.get());
    int row = 0;
    // Looks for the order focused before the search. If it is no longer among the rows, row stays
    // 0 and the first one gets the focus.
    if (toSelect > 0)
        for (int i = 0; i < tv_wkf->RowCount(); ++i) {
            const TField *f = m_result->FindField(QStringLiteral("WKF_ID"));
            if (f && m_result->ValueAt(tv_wkf->RowPosition(i), f).toInt() == toSelect) {
                row = i;
                break;
            }
        }
    if (tv_wkf->RowCount() > 0)
        tv_wkf->SetFocusedRowIndex(row);
    // The focus events were held back, so the row state is computed here by hand, after the
    // focused row is set. The default button below depends on what it decided for b_modify.
    m_loading = wasLoading;
    UpdateRowState();
    m_searched = true;
    btn_search->setText(GetLangText(1004703, QStringLiteral("Keresés újra")));
    btn_search->setDefault(false);
    const bool any = !m_result->IsEmpty();
    b_view->setEnabled(any);
    b_barcode->setEnabled(any);
    b_ok->setEnabled(any);
    if (b_modify->isEnabled())
        b_modify->setDefault(true);
    else
        b_view->setDefault(true);
    tv_wkf->setFocus();
}

void Tworkform_search_frm::fillDisplayFields()
{
    // The satisfaction and Xentry lock are shown as texts of this window.
    const TField *callback = m_result->FindField(QStringLiteral("CALLBACK_DATE"));
    const TField *satisfied = m_result->FindField(QStringLiteral("CUSTOMER_SATISFIED"));
    const TField *shown = m_result->FindField(QStringLiteral("ELEGEDETT"));
    const TField *locked = m_result->FindField(QStringLiteral("xentry_locked"));
    const TField *lockedText = m_result->FindField(QStringLiteral("locked_xentry"));
    // Each pair of fields is present just when the reply contains it. With neither pair complete
    // there is no text to fill, and the records are not touched.
    if (!(shown && callback) && !(locked && lockedText))
        return;
    for (int i = 0; i < m_result->RecordCount(); ++i) {
        // SetRecNo counts from 1 while ValueAt counts from 0, so for i = 0 record 1 is edited and
        // its values are read from position 0.
        m_result->SetRecNo(i + 1);
        m_result->Edit();
        if (shown && callback)
            m_result->FieldByName(QStringLiteral("ELEGEDETT"))
                ->SetValue(WkfSatisfiedText(m_result->ValueAt(i, callback).toString(),
                                            satisfied ? m_result->ValueAt(i, satisfied).toString() : QString()));
        if (locked && lockedText)
            m_result->FieldByName(QStringLiteral("locked_xentry"))
                ->SetValue(m_result->ValueAt(i, locked).toString().isEmpty()
                               ? QStringLiteral(" ")
                               : GetLangText(1007100, QStringLiteral("Yes")));
        m_result->Post();
    }
    // The loop ends on the last record. Going back to the first gives the grid a defined starting
    // point.
    if (m_result->RecordCount() > 0)
        m_result->SetRecNo(1);
}

void Tworkform_search_frm::btn_define_fieldsClick()
{
    // The result is dropped only when the dialog changed the choice, because the extra fields are
    // requested per search and rows already loaded lack them.
    if (SaDefineFields(lb_fields, dld_fields))
        ResultInvalidated();
}

void Tworkform_search_frm::ScanCode(const QString &code)
{
    // Setting the text runs wkfNumberEdited, which sets the upper bound to the same number and
    // opens the status and type filters before the search starts. A code that normalises to
    // nothing does not start one.
    e_wkf_no_from->setText(NormaliseWkfNumber(code));
    if (!e_wkf_no_from->text().isEmpty())
        btn_searchClick();
}

void Tworkform_search_frm::chooseCustomer(TZComboEdit *edit, int &id)
{
    QString text = edit->text();
    // The texts set below would each report a changed filter. They are held back, and one report
    // follows at the end, which drops the result even if the picker was cancelled.
    const bool wasLoading = std::exchange(m_loading, true);
    // id may refer to m_payerId itself, so the old value must be copied before the picker's answer
    // is stored.
    const int previousPayer = m_payerId;
    // The orderer is one of the payer's partners.
    const int chosen = edit == ce_contact ? TNeighbourServices::ChooseLinkedCustomer(this, id, text, m_payerId)
                                          : TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen > 0) {
        id = chosen;
        edit->setText(text);
        edit->SetCustomValue(chosen);
    }
    // Another payer leaves the orderer open.
    if (edit == ce_payer && m_payerId != previousPayer) {
        // Changing the payer from 12 to 15 empties the orderer, who was picked among the partners
        // of 12. Choosing 12 again leaves the orderer in place.
        m_contactId = 0;
        ce_contact->clear();
    }
    m_loading = wasLoading;
    filterChanged();
}

void Tworkform_search_frm::chooseVehicle(TZComboEdit *edit, bool byVin)
{
    // The picker starts from the text of the box whose button was pressed, the VIN or the plate,
    // and the other one is passed empty.
    QString vin = byVin ? edit->text() : QString(), plate = byVin ? QString() : edit->text(), spare, guid;
    const int carId = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, true, false, false, false);
    if (carId > 0)
        takeVehicle(carId);
}

void Tworkform_search_frm::takeVehicle(int carId)
{
    TZRpcClientDBDataset car;
    try {
        car.LoadJsonResult(WsCall(QStringLiteral("service.get_car_data_carsearch"), {carId}));
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    if (!car.Active() || car.IsEmpty())
        return;
    // A field missing from the reply reads as empty text, so the boxes are emptied rather than
    // left with another vehicle's data.
    const auto value = [&car](const char *field) {
        const TField *f = car.FindField(QLatin1String(field));
        return f ? car.ValueAt(0, f).toString() : QString();
    };
    ce_lic_plate_num->setText(value("lic_plate_num"));
    eb_vin->setText(value("vin_number"));
    // The own order number is used for a vehicle that has neither plate nor VIN yet, since nothing
    // else would identify it in the search.
    if (value("lic_plate_num").isEmpty() && value("vin_number").isEmpty())
        ce_own_order_no->setText(value("own_order_number"));
    m_carId = carId;
}

void Tworkform_search_frm::dateButton(int range)
{
    // These arrays follow the order of the ranges table in createFilters, as the range number
    // comes from there.
    TZDateEdit *const from[] = {de_from_note, de_from_arrived, de_from_close, de_from_limit, de_from_invoice};
    TZDateEdit *const to[] = {de_to_note, de_to_arrived, de_to_close, de_to_limit, de_to_invoice};
    TZButton *const buttons[] = {rb_cre_date, rb_arrived_date, rb_close_date, rb_est_date, rb_inv_date};
    int preset = m_presets[range];
    // The dialog writes into the date boxes, and their textChanged would reset the preset to -1.
    // The flag prevents that, and the chosen preset is stored afterwards. On cancel the former
    // preset stays.
    const bool wasLoading = std::exchange(m_loading, true);
    const bool chosen =
        ShowDateIntervalDialog(buttons[range]->toolTip(), from[range], to[range], preset, false, range == 3);
    m_loading = wasLoading;
    if (chosen)
        m_presets[range] = preset;
    filterChanged();
}

void Tworkform_search_frm::AdjustPanelHeight()
{
    // A base height grows with the optional parts shown, the tallest being the OWS group with 420.
    // The layout's own need wins when it is larger: with 420 and a layout asking for 510 the panel
    // gets 510. The buttons are tested with isVisible(), so the method gives its proper answer
    // while the window is shown, after showEvent has decided on the OWS group.
    int height = 350;
    if (!rg_ows->isHidden())
        height = 420;
    else if (b_cz_hyundai_gar_export->isVisible())
        height = 392;
    else if (b_zcfm_call->isVisible())
        height = 362;
    // The criteria never squeeze their rows: where there is no room they scroll.
    if (p_serach_crit->layout())
        height = std::max(height, p_serach_crit->layout()->sizeHint().height());
    p_serach_crit->setMinimumHeight(height);
}

void Tworkform_search_frm::clearFilters()
{
    // Raised so that the many changes below do not each close the result. The call at the end does
    // it directly and not through filterChanged, so it also happens when the caller was already
    // loading.
    const bool wasLoading = std::exchange(m_loading, true);
    for (QLineEdit *e : {static_cast<QLineEdit *>(ce_lic_plate_num), static_cast<QLineEdit *>(ce_own_order_no),
                         static_cast<QLineEdit *>(eb_vin), static_cast<QLineEdit *>(eb_fin), e_wkf_no_from,
                         e_wkf_no_to, e_damage_no, e_guarconfirm, e_guarrequest, e_project, e_invnumber,
                         static_cast<QLineEdit *>(ce_payer), static_cast<QLineEdit *>(ce_owner),
                         static_cast<QLineEdit *>(ce_contact)})
        e->clear();
    m_projectGuid.clear();
    m_payerId = m_ownerId = m_contactId = 0;
    for (TZDateEdit *d : {de_from_note, de_to_note, de_from_arrived, de_to_arrived, de_from_close, de_to_close,
                          de_from_limit, de_to_limit, de_from_invoice, de_to_invoice})
        d->SetDate(NoDate);
    // Statuses locked for this window are part of the question it was opened with, so clearing
    // leaves them checked. The same test stands before the other places that empty this list.
    if (!m_statusLocked)
        dbc_wkf_status->GetCheckedList()->Clear();
    dbc_item_status->GetCheckedList()->Clear();
    dbccbox_srv_marketing_campaign->GetCheckedList()->Clear();
    for (TZDBLookupComboBox *l : {dbc_repair_type, dbc_job_pay_type, dbc_foreman})
        l->SetKeyValue(QVariant());
    for (TZRadioGroup *g : {grgp_calbacked, grgp_satisfied, rgrp_gwe_finalized, rgrp_gwe_exported, grgp_reklamalt,
                            grgp_reklamacios, grgp_pref_valtott, grgp_uj_prefixu})
        g->SetItemIndex(2);
    ZCheckBox1->setChecked(false);
    // The grid's own filter and grouping go too, and the stored layout is closed, so the next
    // search does not show its rows through settings of the old set.
    tv_wkf->SetFilterConditions({});
    tv_wkf->OptionsView.SetGroupByBox(false);
    m_layout->Close();
    m_loading = wasLoading;
    ResultInvalidated();
}

void Tworkform_search_frm::b_delete_critClick()
{
    clearFilters();
    // After clearing, a user with a default set returns to that set and not to empty criteria.
    if (!m_loading && !m_defaultSet.isEmpty())
        loadDefaultSet();
}

void Tworkform_search_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Back to the designed size when smaller; the plate filter takes the focus while
    // nothing is found.
    if (width() < m_designSize.width() || height() < m_designSize.height())
        resize(qMax(width(), m_designSize.width()), qMax(height(), m_designSize.height()));
    // This part runs each time the window is shown, up to the test of m_shownOnce. What follows
    // that test is done for the first showing.
    if ((!m_result->Active() || m_result->IsEmpty()) && ce_lic_plate_num->isEnabled())
        ce_lic_plate_num->setFocus();
    else
        tv_wkf->setFocus();
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // One of the three rights is enough. Without them the message appears and the window closes
    // through a queued call, because it is still in the middle of being shown here.
    if (!HasRight(QStringLiteral("workform_view"), false) && !HasRight(QStringLiteral("workform_edit"), false) &&
        !HasRight(QStringLiteral("service_inf"), false)) {
        if (Tdata_mod::Instance())
            Tdata_mod::Instance()->ShowNoRightMsg(QStringLiteral("service_inf"));
        QMetaObject::invokeMethod(this, [this] { reject(); close(); }, Qt::QueuedConnection);
        return;
    }
    m_brandAtShow = WsBrandId();
    {
        const bool wasLoading = std::exchange(m_loading, true);
        // The current brand is checked beforehand. Changing it needs the modify_system_brand
        // right, so for others the box shows the brand and is locked.
        if (m_brandAtShow > 0)
            CheckIds(dbc_brands, {m_brandAtShow});
        dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
        // The brand filter follows the main window's brand field.
        TMainForm *main = TMainForm::Instance();
        dbc_brands->setVisible(main && main->e_brand && !main->e_brand->isHidden());
        rgrp_address->SetItemIndex(0);
        m_loading = wasLoading;
    }
    // The OWS statuses are offered for the Ford brand with OWS on; their list is read
    // when the group is first shown.
    const bool ows = m_owsEnabled && WsBrandName().trimmed().toUpper() == QLatin1String("FORD");
    rg_ows->setVisible(ows);
    // The list is read once: a later call finds the source already set and skips the request. An
    // error is swallowed because the rest of the window works without this filter.
    if (ows && !dbc_ows_status->ListSource()) {
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
            try {
                dbc_ows_status->SetListSource(base->GetOwsStatusDS());
                OpenLookupListQuiet(dbc_ows_status);
            } catch (const std::exception &) {
                // Without the list the OWS filter stays empty.
            }
        }
    }
    // The default set would replace criteria that the opener has prepared, so it is left out when
    // the window searches or opens an order by itself or serves as a modal picker.
    if (!m_autoSearch && !m_autoOpen && !m_modal)
        loadDefaultSet();
    PostAutomaticActions();
    AdjustPanelHeight();
}

void Tworkform_search_frm::PostAutomaticActions()
{
    // The flag is cleared while being read, so the search is started one time. Both actions are
    // queued and run after the window has finished showing.
    if (std::exchange(m_autoSearch, false))
        QMetaObject::invokeMethod(btn_search, &QPushButton::click, Qt::QueuedConnection);
    if (m_autoOpen)
        QMetaObject::invokeMethod(
            this, [this] { m_rowToSelect > 0 || m_selectedId > 0 ? b_modifyClick() : B_new_recClick(); },
            Qt::QueuedConnection);
}

void Tworkform_search_frm::closeEvent(QCloseEvent *event)
{
    // Clearing also closes the result and forgets the selected order, so a window shown again does
    // not come up with old rows.
    clearFilters();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    for (TZButton *b : {b_modify, b_view, b_reklam, b_barcode, b_xls, btn_car_history})
        b->setEnabled(false);
    TZForm::closeEvent(event);
}

void Tworkform_search_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert && B_new_rec->isVisible() && B_new_rec->isEnabled()) {
        B_new_recClick();
        return;
    }
    // Visibility and enabled state are tested, so the shortcut cannot pass round what
    // UpdateRowState decided for the row.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier) && b_modify->isVisible() && b_modify->isEnabled()) {
        b_modifyClick();
        return;
    }
    // In a text box Delete belongs to the text, and the combo edits are line edits as well. With
    // the focus elsewhere it empties the lookups, the project and the statuses, while texts and
    // dates stay.
    if (event->key() == Qt::Key_Delete && !qobject_cast<QLineEdit *>(focusWidget())) {
        const bool wasLoading = std::exchange(m_loading, true);
        for (TZDBLookupComboBox *l : {dbc_repair_type, dbc_job_pay_type, dbc_foreman})
            l->SetKeyValue(QVariant());
        m_projectGuid.clear();
        e_project->clear();
        if (!m_statusLocked)
            dbc_wkf_status->GetCheckedList()->Clear();
        dbc_item_status->GetCheckedList()->Clear();
        dbccbox_srv_marketing_campaign->GetCheckedList()->Clear();
        m_loading = wasLoading;
        filterChanged();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool Tworkform_search_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == tv_wkf) {
        auto *key = static_cast<QKeyEvent *>(event);
        // These keys would otherwise be handled by the grid while it has the focus. They are
        // passed to the window's own handler, and true stops the grid from acting on them too.
        if (key->key() == Qt::Key_Insert || ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                                             (key->modifiers() & Qt::ControlModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    // A typed customer or worker without a choice opens its picker on leaving, except
    // when the user goes to Close.
    if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != b_close) {
        if (watched == ce_payer && m_payerId == 0 && !ce_payer->text().isEmpty())
            chooseCustomer(ce_payer, m_payerId);
        else if (watched == ce_owner && m_ownerId == 0 && !ce_owner->text().isEmpty())
            chooseCustomer(ce_owner, m_ownerId);
        else if (watched == ce_contact && m_contactId == 0 && !ce_contact->text().isEmpty())
            chooseCustomer(ce_contact, m_contactId);
        else if (watched == ce_inv_usr && m_invUserId == 0 && !ce_inv_usr->text().isEmpty())
            emit ce_inv_usr->OnButtonClick();
    }
    return TZForm::eventFilter(watched, event);
}

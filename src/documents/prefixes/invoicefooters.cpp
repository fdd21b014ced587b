/*
 * Finds the invoice footer text stored for one exact combination of keys, and runs the window that
 * edits these texts. In the window, combo boxes, mode buttons and a tender box make up the
 * combination; Keys() collects it and refresh() looks up its footer and sets the text and the
 * buttons. Handlers that change several controls raise m_loading, so that the signals on the way
 * start no lookups, and call refresh() once at the end. Editing is a separate state, switched by
 * panel_visible(); saving or cancelling leaves it and reads the stored text again.
 */
#include "documents/prefixes/invoicefooters.h"

#include "controls/zbuttons.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/prefixes/prefixrules.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "controls/zcomboedit.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIfMaxFooterLength = 4000;

// A combo hidden in its window counts as no choice, whatever it holds. Visibility is asked
// relative to the window, so the answer is also right in the constructor, before the window itself
// is shown.
int ifId(const QComboBox *box)
{
    return box && box->isVisibleTo(box->window()) && box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

// Refills a list and keeps the chosen id if the new rows still have it, else falls back to the
// empty choice. Signals are blocked, so no handler hears of the change and the caller has to
// refresh what depends on it.
void ifFill(QComboBox *box, const QList<QVariantMap> &rows)
{
    const int keep = box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), 0);
    for (const QVariantMap &r : rows)
        box->addItem(r.value(QStringLiteral("name")).toString(), r.value(QStringLiteral("id")).toInt());
    const int i = box->findData(keep);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

// False also when there is no main window or it has no brand box.
bool ifMainShowsBrand()
{
    TMainForm *main = TMainForm::Instance();
    return main && main->e_brand && main->e_brand->isVisibleTo(main);
}

} // namespace

// Looks for an exact match, not the nearest one: a key without a value must be null in the row, so
// a footer stored for a payment type is not found by a lookup that names none. Without a session
// the result is an empty footer.
TInvoiceFooter InvoiceFooterText(TZRpcClientDBSession *session, const TInvoiceFooterKeys &keys)
{
    TInvoiceFooter footer;
    if (!session)
        return footer;
    QString sql = QStringLiteral("select id, description from inv_footer where lang_id = :plang");
    TProcParams params = {{QStringLiteral("plang"), keys.lang}};
    // Each key equals its value or, without one, is null.
    const auto key = [&](const char *column, const char *param, int value) {
        // The condition and its parameter are added together, so the statement holds no name
        // without a value. A value of 12 for prefix_id adds "and prefix_id = :pprefix"; 0 adds
        // "and prefix_id is null" and no parameter.
        if (value > 0) {
            sql += QStringLiteral(" and %1 = :%2").arg(QLatin1String(column), QLatin1String(param));
            params.append({QString::fromLatin1(param), value});
        } else {
            sql += QStringLiteral(" and %1 is null").arg(QLatin1String(column));
        }
    };
    key("paytype_id", "ppaytype", keys.payType);
    key("custype_id", "pcustype", keys.custype);
    // A prefix decides alone and its group is not tested. Without a prefix the footer belongs to
    // the whole group, so prefix_id must be null and the group must match.
    if (keys.prefix > 0) {
        key("prefix_id", "pprefix", keys.prefix);
    } else {
        key("prefix_id", "pprefix", 0);
        key("prefix_group_id", "pprefix_group", keys.prefixGroup);
    }
    // Untested means no condition at all, so rows with and without the tender mark both match.
    // This differs from a tested false, which demands null.
    if (keys.tenderTested)
        sql += keys.tender ? QStringLiteral(" and wkf_tender is not null") : QStringLiteral(" and wkf_tender is null");
    // Where brands are not in use the brand is left out of the search; where they are, no chosen
    // brand means the row's brand must be null.
    if (keys.brandTested)
        key("brand_id", "pbrand_id", keys.brand);
    key("export_type", "pexport_type", keys.exportType);
    key("artgroup_id", "partgroup_id", keys.artgroup);
    key("statcode_id", "pstatcode_id", keys.statcode);
    const QList<QVariantMap> rows = FormatQueryRows(session, sql, params);
    if (!rows.isEmpty()) {
        footer.id = rows.first().value(QStringLiteral("id")).toInt();
        // A text of blanks alone becomes empty here, and refresh() then treats the footer as not
        // found although it has an id.
        footer.text = rows.first().value(QStringLiteral("description")).toString().trimmed();
    }
    return footer;
}

Tfooters_frm::Tfooters_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("footers_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Láblécek")));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_session = dm->GetAppSession();
    // Held while the window is built, so a handler that tests it would do nothing before all
    // controls exist.
    m_loading = true;
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        // Gives eventFilter() the Delete key of every filter box.
        c->installEventFilter(this);
        return c;
    };
    dbc_brands = combo("dbc_brands");
    dbcb_prefix_group = combo("dbcb_prefix_group");
    lcbx_prefix = combo("lcbx_prefix");
    lcbx_custype = combo("lcbx_custype");
    lcbx_paytype = combo("lcbx_paytype");
    dbc_export_type = combo("dbc_export_type");
    dbc_artgroup = combo("dbc_artgroup");
    dbc_statcodetype = combo("dbc_statcodetype");
    dbc_statcode = combo("dbc_statcode");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(2102554, QStringLiteral("Márka")), dbc_brands);
    form->addRow(GetLangText(1000574, QStringLiteral("Prefix csoport")), dbcb_prefix_group);
    form->addRow(GetLangText(1000578, QStringLiteral("Prefix")), lcbx_prefix);
    form->addRow(GetLangText(0, QStringLiteral("Partnertípus")), lcbx_custype);
    form->addRow(GetLangText(1003128, QStringLiteral("Paytype")), lcbx_paytype);
    form->addRow(GetLangText(0, QStringLiteral("Értékesítés iránya")), dbc_export_type);
    form->addRow(GetLangText(0, QStringLiteral("Cikkcsoport")), dbc_artgroup);
    form->addRow(GetLangText(1002009, QStringLiteral("User stat code")), dbc_statcodetype);
    form->addRow(QString(), dbc_statcode);

    Rg_footermode = new QGroupBox(this);
    Rg_footermode->setObjectName(QStringLiteral("Rg_footermode"));
    auto *modes = new QVBoxLayout(Rg_footermode);
    // The position in this table is the mode number that Mode() returns and rg_footermodeClick()
    // compares with, so reordering the lines changes what the buttons do.
    const struct
    {
        int id;
        const char *text;
    } modeTexts[] = {{1011031, "Csak prefix szerint"},
                     {1011032, "Fizetési mód szerint"},
                     {1011033, "Vevőtípus és prefix szerint"},
                     {1011049, "Értékesítés iránya és prefix szerint"},
                     {1011050, "Cikkcsoport és prefix szerint"},
                     {1011051, "Statisztikai kód és prefix szerint"}};
    for (int i = 0; i < 6; ++i) {
        rb_mode[i] = new QRadioButton(GetLangText(modeTexts[i].id, QString::fromUtf8(modeTexts[i].text)),
                                      Rg_footermode);
        rb_mode[i]->setObjectName(QStringLiteral("rb_mode%1").arg(i));
        modes->addWidget(rb_mode[i]);
        // Listens to clicks and not to state changes, so setChecked() from code, as in
        // dbcb_prefix_groupKeyValueChanged(), does not run the mode handler.
        connect(rb_mode[i], &QRadioButton::clicked, this, [this] { rg_footermodeClick(); });
    }
    rb_mode[0]->setChecked(true);
    chk_wkf_tender = new QCheckBox(GetLangText(0, QStringLiteral("Árajánlat")), this);
    chk_wkf_tender->setObjectName(QStringLiteral("chk_wkf_tender"));

    auto *footerBox = new QGroupBox(GetLangText(0, QStringLiteral("Lábléc")), this);
    memo = new QPlainTextEdit(footerBox);
    memo->setObjectName(QStringLiteral("memo"));
    auto *footerLayout = new QVBoxLayout(footerBox);
    footerLayout->addWidget(memo);

    const auto button = [this](const char *name, int id, const char *text) {
        return NamedButton<QPushButton>(this, name, id, text);
    };
    b_new_rec = button("b_new_rec", 1000139, "Új");
    b_mod_rec = button("b_mod_rec", 1000140, "Módosít");
    b_del_rec = button("b_del_rec", 1000141, "Töröl");
    b_exit = button("b_exit", 1000142, "Kilép");
    b_log = button("b_log", 1000352, "Napló");
    btn_Ok = button("btn_Ok", 1000582, "&Rendben");
    btn_Cancel = button("btn_Cancel", 1000583, "&Mégsem");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new_rec, b_mod_rec, b_del_rec, b_log})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {btn_Ok, btn_Cancel, b_exit})
        buttons->addWidget(b);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(Rg_footermode);
    side->addWidget(chk_wkf_tender);
    side->addStretch(1);
    top->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(footerBox, 1);
    layout->addLayout(buttons);
    resize(640, 520);

    // Lists.
    const QVariant lang = PrefixLanguageId();
    // Without a session each list stays empty and its combo offers just the empty choice.
    const auto rows = [this](const QString &sql, const TProcParams &params = {}) {
        return m_session ? FormatQueryRows(m_session, sql, params) : QList<QVariantMap>();
    };
    const auto codeList = [&rows](const char *list) {
        return rows(QStringLiteral("select item_id id, description name from code_list where list_name = :n and "
                                   "deleted is null order by item_id"),
                    {{QStringLiteral("n"), QString::fromLatin1(list)}});
    };
    // The brands of the session's site, as the main window's brand choice offers them.
    {
        QList<QVariantMap> brandRows;
        Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
        Tdata_mod *dm = Tdata_mod::Instance();
        TDataSource *brands = lookups && dm ? lookups->GetSystemBrandsDS(dm->CurrentSiteId()) : nullptr;
        // The brands come from a dataset that may be missing or closed; the list is then left with
        // the empty choice.
        if (TDataSet *ds = brands ? brands->DataSet() : nullptr; ds && ds->Active()) {
            const TField *id = ds->FindField(QStringLiteral("BRAND_ID"));
            const TField *name = ds->FindField(QStringLiteral("BRAND"));
            // Both fields are tested in the loop condition, so a dataset lacking either one adds
            // no rows.
            for (int row = 0; id && name && row < ds->RecordCount(); ++row)
                brandRows << QVariantMap{{QStringLiteral("id"), ds->ValueAt(row, id)},
                                         {QStringLiteral("name"), ds->ValueAt(row, name)}};
            // The dataset's order is not relied on; the names are sorted here by plain string
            // comparison.
            std::sort(brandRows.begin(), brandRows.end(), [](const QVariantMap &a, const QVariantMap &b) {
                return a.value(QStringLiteral("name")).toString() < b.value(QStringLiteral("name")).toString();
            });
        }
        ifFill(dbc_brands, brandRows);
    }
    ifFill(dbcb_prefix_group,
           rows(QStringLiteral("select prefix_group_id id, nvl(paramsname('PREFIX_GROUP', :l, prefix_group_id), "
                               "description) name from prefix_group where prefix_group_id between 1 and 7 order by 2"),
                {{QStringLiteral("l"), lang}}));
    ifFill(lcbx_custype, rows(QStringLiteral("select custype_id id, description name from custype where deleted is "
                                             "null order by code")));
    ifFill(lcbx_paytype, codeList("ptype_type"));
    ifFill(dbc_export_type, codeList("export_type"));
    ifFill(dbc_artgroup, rows(QStringLiteral("select artgroup_id id, code || ' ' || description name from artgroup "
                                             "where deleted is null order by code")));
    ifFill(dbc_statcodetype, codeList("statcode_type"));
    const bool brands = ifMainShowsBrand();
    // Hides the label together with the box. Keys() asks whether the box is hidden to decide if
    // the brand is tested at all.
    form->setRowVisible(dbc_brands, brands);
    // Starts with group 3, the one that offers the footer modes, or with the empty choice if the
    // list lacks it. The signals are connected further down, so this starts no lookup.
    dbcb_prefix_group->setCurrentIndex(std::max(0, dbcb_prefix_group->findData(3)));

    // Group, brand and tender box share one handler, because the list of prefixes depends on all
    // three.
    connect(dbcb_prefix_group, &QComboBox::currentIndexChanged, this, [this] { dbcb_prefix_groupKeyValueChanged(); });
    connect(dbc_brands, &QComboBox::currentIndexChanged, this, [this] { dbcb_prefix_groupKeyValueChanged(); });
    connect(chk_wkf_tender, &QCheckBox::clicked, this, [this] { dbcb_prefix_groupKeyValueChanged(); });
    for (QComboBox *c : {lcbx_prefix, lcbx_custype, lcbx_paytype, dbc_export_type, dbc_artgroup, dbc_statcode})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Changes made by code under m_loading are passed over; the method that raised the
            // flag does the refresh.
            if (!m_loading)
                refresh();
        });
    connect(dbc_statcodetype, &QComboBox::currentIndexChanged, this, [this] { dbc_statcodetypeKeyValueChanged(); });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { btn_CancelClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { close(); });

    // Must be lowered before the calls below, since dbcb_prefix_groupKeyValueChanged() returns at
    // once while it is set and the prefix list would stay unfilled.
    m_loading = false;
    panel_visible(false);
    rg_footermodeClick();
    dbcb_prefix_groupKeyValueChanged();
    FinishCreate();
}

// Gives the index of the checked button, and 0, the mode by prefix alone, when none is checked.
int Tfooters_frm::Mode() const
{
    for (int i = 0; i < 6; ++i)
        if (rb_mode[i]->isChecked())
            return i;
    return 0;
}

// The boxes whose rows depend on the mode. Brand and prefix group are not among them, as they
// apply in every mode.
QList<QComboBox *> Tfooters_frm::keyCombos() const
{
    return {lcbx_prefix, lcbx_custype, lcbx_paytype, dbc_export_type, dbc_artgroup, dbc_statcodetype, dbc_statcode};
}

// Hiding a row also empties its box, so an old choice does not come back when the row is shown
// again. That sends an index change, which is why the callers hold m_loading around it. The search
// for the layout relies on the window having a single form layout.
void Tfooters_frm::showRow(QComboBox *combo, bool on)
{
    if (auto *form = findChild<QFormLayout *>())
        form->setRowVisible(combo, on);
    if (!on)
        combo->setCurrentIndex(0);
}

void Tfooters_frm::reloadPrefixes()
{
    // An empty group gives 0, which the query below takes as every group.
    const int group = dbcb_prefix_group->currentData().toInt();
    const int brand = ifId(dbc_brands);
    // 0: every prefix; 1: quotation prefixes of group 1; 2: the others of group 1.
    const int tender = chk_wkf_tender->isHidden() ? 0 : (chk_wkf_tender->isChecked() ? 1 : 2);
    // The three values that decide the list, as in "3/0/0" for group 3 with no brand and no tender
    // test. The same values as last time mean the same list, so the query is skipped.
    const QString params = QStringLiteral("%1/%2/%3").arg(group).arg(brand).arg(tender);
    if (params == m_prefixParams)
        return;
    m_prefixParams = params;
    const int keep = lcbx_prefix->currentData().toInt();
    // Callers may already hold the flag, so its former value is put back at the end. Setting it to
    // false instead would let the rest of the caller's changes start lookups.
    const bool loading = m_loading;
    m_loading = true;
    ifFill(lcbx_prefix,
           m_session ? FormatQueryRows(m_session,
                                       QStringLiteral(
                                           "select prefix_id id, prefix_value || ', ' || paramsname('PREFIX', :langid, "
                                           "prefix_id) name from prefix where deleted is null and (prefix_group_id = "
                                           ":pgroup or :pgroup = 0) and (:pbrand_id = 0 or is_prefix_brand(prefix_id, "
                                           ":pbrand_id) is not null) and (:wkf_prefix = 0 or prefix_group_id <> 1 or "
                                           "(:wkf_prefix = 1 and wkf_tender_prefix is not null) or (:wkf_prefix = 2 "
                                           "and wkf_tender_prefix is null)) order by 2"),
                                       {{QStringLiteral("langid"), PrefixLanguageId()},
                                        {QStringLiteral("pgroup"), group},
                                        {QStringLiteral("pbrand_id"), brand},
                                        {QStringLiteral("wkf_prefix"), tender}})
                     : QList<QVariantMap>());
    // A prefix the new list does not hold is no longer chosen.
    if (lcbx_prefix->findData(keep) < 0)
        lcbx_prefix->setCurrentIndex(0);
    m_loading = loading;
}

void Tfooters_frm::dbcb_prefix_groupKeyValueChanged()
{
    if (m_loading)
        return;
    m_loading = true;
    const int group = dbcb_prefix_group->currentData().toInt();
    // Group 3 has no tender choice. The box is unchecked as well as hidden, because Keys() reads
    // its check mark without looking at its visibility.
    if (group == 3) {
        chk_wkf_tender->setChecked(false);
        chk_wkf_tender->setVisible(false);
    } else {
        // The box is offered for groups 1 and 6. The prefix query narrows by it in group 1 alone;
        // for group 6 it changes just the footer that is looked up.
        chk_wkf_tender->setVisible(group == 1 || group == 6);
        if (chk_wkf_tender->isHidden())
            chk_wkf_tender->setChecked(false);
    }
    // Comes after the tender box is settled, since reloadPrefixes() reads both its visibility and
    // its check mark.
    reloadPrefixes();
    Rg_footermode->setVisible(group == 3);
    // Other groups have no modes: the extra keys are emptied and hidden, and the mode goes back to
    // 0 so that the window is consistent when group 3 is chosen again.
    if (group != 3) {
        for (QComboBox *c : {lcbx_custype, lcbx_paytype, dbc_export_type, dbc_artgroup, dbc_statcodetype, dbc_statcode})
            showRow(c, false);
        rb_mode[0]->setChecked(true);
        showRow(lcbx_prefix, true);
    }
    m_loading = false;
    refresh();
}

void Tfooters_frm::rg_footermodeClick()
{
    m_loading = true;
    // All key rows are hidden first, which also empties them. A mode switch therefore drops the
    // chosen prefix even when the new mode shows the prefix row again.
    for (QComboBox *c : keyCombos())
        showRow(c, false);
    const int mode = Mode();
    // The payment mode is the one mode without a prefix; its footers are stored for the whole
    // prefix group. Modes 2 to 5 show the prefix beside one further key, and mode 0 shows it
    // alone.
    showRow(lcbx_prefix, mode != 1);
    showRow(lcbx_paytype, mode == 1);
    showRow(lcbx_custype, mode == 2);
    showRow(dbc_export_type, mode == 3);
    showRow(dbc_artgroup, mode == 4);
    showRow(dbc_statcodetype, mode == 5);
    showRow(dbc_statcode, mode == 5);
    m_loading = false;
    refresh();
}

void Tfooters_frm::dbc_statcodetypeKeyValueChanged()
{
    if (m_loading)
        return;
    m_loading = true;
    // The type merely narrows the list of codes and is no key of the footer itself. Type 0 leaves
    // the list with the empty choice; type 2, say, is sent as the text "2", since it is compared
    // with the code column.
    const int type = dbc_statcodetype->currentData().toInt();
    ifFill(dbc_statcode, type > 0 && m_session
                             ? FormatQueryRows(m_session,
                                               QStringLiteral("select item_id id, description name from code_list "
                                                              "where list_name = 'user_statcode' and code = :t and "
                                                              "deleted is null order by item_id"),
                                               {{QStringLiteral("t"), QString::number(type)}})
                             : QList<QVariantMap>());
    // A new type starts without a chosen code, even if ifFill() found the former id in the new
    // list.
    dbc_statcode->setCurrentIndex(0);
    m_loading = false;
    refresh();
}

// Reads the state of the controls at the moment of the call. Boxes hidden by the mode give 0
// through ifId(), so they are looked up as null. The tender and brand flags say whether those
// controls are offered, and thus whether InvoiceFooterText() tests them.
TInvoiceFooterKeys Tfooters_frm::Keys() const
{
    TInvoiceFooterKeys k;
    k.lang = PrefixLanguageId();
    k.payType = ifId(lcbx_paytype);
    k.custype = ifId(lcbx_custype);
    k.prefix = ifId(lcbx_prefix);
    k.prefixGroup = dbcb_prefix_group->currentData().toInt();
    k.tenderTested = !chk_wkf_tender->isHidden();
    k.tender = chk_wkf_tender->isChecked();
    k.brandTested = !dbc_brands->isHidden();
    k.brand = ifId(dbc_brands);
    k.exportType = ifId(dbc_export_type);
    k.artgroup = ifId(dbc_artgroup);
    k.statcode = ifId(dbc_statcode);
    return k;
}

void Tfooters_frm::refresh()
{
    if (m_loading)
        return;
    const TInvoiceFooter footer = InvoiceFooterText(m_session, Keys());
    // Kept for b_logClick(), which opens the log of the footer found last.
    footerId = footer.id;
    // One footer per combination: a found one is changed or deleted, else one is new.
    const bool found = footer.id > 0 && !footer.text.isEmpty();
    b_mod_rec->setEnabled(found);
    b_del_rec->setEnabled(found);
    b_new_rec->setEnabled(!found);
    // Asks for the id alone, unlike the buttons above: a footer with an id but an empty text has a
    // log, yet is offered as new.
    b_log->setEnabled(footer.id > 0);
    memo->setPlainText(footer.text);
}

// Switches between browsing and editing without touching the text, so an edit starts from what
// refresh() last put into the memo. The browsing buttons give way to OK and Cancel, and the key
// boxes listed below are locked while the text is edited.
void Tfooters_frm::panel_visible(bool on)
{
    editing = on;
    for (QPushButton *b : {b_new_rec, b_mod_rec, b_del_rec, b_exit, b_log})
        b->setVisible(!on);
    btn_Ok->setVisible(on);
    btn_Cancel->setVisible(on);
    btn_Ok->setDefault(on);
    // Outside editing the text stays readable on grey, but cannot be changed.
    memo->setReadOnly(!on);
    memo->setStyleSheet(on ? QString() : QStringLiteral("QPlainTextEdit { background: #C0C0C0; color: black; }"));
    for (QComboBox *c : {lcbx_custype, lcbx_paytype, lcbx_prefix, dbc_export_type, dbc_artgroup, dbc_statcodetype,
                         dbc_statcode})
        c->setEnabled(!on);
    if (on)
        memo->setFocus();
}

void Tfooters_frm::b_new_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A missing data module counts as a missing right. The button's state is tested too, as the
    // method can also be called from the keyboard.
    if (!b_new_rec->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("inv_footer")))
        return;
    // Decides which procedure btn_OkClick() runs, so it is set each time editing starts.
    isNew = true;
    panel_visible(true);
}

void Tfooters_frm::b_mod_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_mod_rec->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("inv_footer")))
        return;
    isNew = false;
    panel_visible(true);
}

// Returns false and stays in editing when the text is empty or too long, with the focus back in
// the memo; true means the procedure was called and the window is browsing again.
bool Tfooters_frm::btn_OkClick()
{
    const QString text = memo->toPlainText().trimmed();
    if (text.isEmpty()) {
        AppMessageDlg(GetLangText(1000275, QStringLiteral("Description required!")), mtInformation, mbOK);
        memo->setFocus();
        return false;
    }
    // The length is taken after trimming, so blanks at the ends do not count; exactly 4000 passes.
    if (text.size() > kIfMaxFooterLength) {
        AppMessageDlg(GetLangText(1012139, QStringLiteral("A lábléc szövege legfeljebb 4000 karakter lehet!")),
                      mtInformation, mbOK);
        memo->setFocus();
        return false;
    }
    const TInvoiceFooterKeys k = Keys();
    // Unset keys go to the database as null, which is what the "is null" conditions of the lookup
    // expect to find.
    const auto id = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
    // No footer id is passed, so an update is addressed by its keys. They follow the rule of the
    // lookup: prefix 12 is sent with a null group, and no prefix in group 3 as a null prefix with
    // group 3.
    RunFormatProc(m_session, isNew ? QStringLiteral("INSERT_INV_FOOTER") : QStringLiteral("UPDATE_INV_FOOTER"),
                  {{QStringLiteral("plang"), k.lang},
                   {QStringLiteral("pcustype"), id(k.custype)},
                   {QStringLiteral("ppaytype"), id(k.payType)},
                   {QStringLiteral("pprefix"), id(k.prefix)},
                   {QStringLiteral("pprefix_group"), id(k.prefix > 0 ? 0 : k.prefixGroup)},
                   {QStringLiteral("pbrand_id"), id(k.brand)},
                   {QStringLiteral("pwkf_tender"), k.tender ? QVariant(QStringLiteral("y")) : QVariant()},
                   {QStringLiteral("pexport_type"), id(k.exportType)},
                   {QStringLiteral("partgroup_id"), id(k.artgroup)},
                   {QStringLiteral("pstatcode_id"), id(k.statcode)},
                   {QStringLiteral("pdescription"), text}});
    panel_visible(false);
    // Reads the footer back, so the memo shows the stored text and the buttons fit the new state.
    refresh();
    return true;
}

void Tfooters_frm::btn_CancelClick()
{
    // Editing ends first, then refresh() replaces whatever was typed with the stored text.
    panel_visible(false);
    refresh();
}

void Tfooters_frm::b_del_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_del_rec->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("inv_footer")))
        return;
    // No is the preselected answer, so a hasty Enter deletes nothing.
    if (AppMessageDlg(GetLangText(1000391, QStringLiteral("Biztos, hogy törli a rekordot?")), mtConfirmation,
                      mbYes | mbNo, mbNo) == mrYes) {
        const TInvoiceFooterKeys k = Keys();
        const auto id = [](int v) { return v > 0 ? QVariant(v) : QVariant(); };
        // Sends the same keys as saving does, without the text, so the footer deleted is the one
        // for the combination on show.
        RunFormatProc(m_session, QStringLiteral("DELETE_INV_FOOTER"),
                      {{QStringLiteral("plang"), k.lang},
                       {QStringLiteral("pcustype"), id(k.custype)},
                       {QStringLiteral("ppaytype"), id(k.payType)},
                       {QStringLiteral("pprefix"), id(k.prefix)},
                       {QStringLiteral("pprefix_group"), id(k.prefix > 0 ? 0 : k.prefixGroup)},
                       {QStringLiteral("pwkf_tender"), k.tender ? QVariant(QStringLiteral("y")) : QVariant()},
                       {QStringLiteral("pbrand_id"), id(k.brand)},
                       {QStringLiteral("pexport_type"), id(k.exportType)},
                       {QStringLiteral("partgroup_id"), id(k.artgroup)},
                       {QStringLiteral("pstatcode_id"), id(k.statcode)}});
    }
    // Runs after either answer; after a deletion it empties the memo and offers New again.
    refresh();
}

void Tfooters_frm::b_logClick()
{
    // No footer was found by the last lookup, so there is no record whose log could be opened.
    if (footerId <= 0)
        return;
    TModuleOpeners::Call(this, QStringLiteral("ShowMixedLog"),
                         {QStringLiteral("INV_FOOTER"), footerId, windowTitle()}, QStringLiteral("admin"));
}

void Tfooters_frm::keyPressEvent(QKeyEvent *e)
{
    // While editing, Escape ends the edit and goes no further; otherwise it is left to the base
    // class at the end.
    if (e->key() == Qt::Key_Escape && editing) {
        btn_CancelClick();
        return;
    }
    if (!editing && e->key() == Qt::Key_Insert && b_new_rec->isEnabled()) {
        b_new_recClick();
        return;
    }
    // Enter needs Ctrl here; plain Enter passes on to the base class.
    if (!editing && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & Qt::ControlModifier) && b_mod_rec->isEnabled()) {
        b_mod_recClick();
        return;
    }
    TZForm::keyPressEvent(e);
}

bool Tfooters_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete on a filter empties it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        if (auto *c = qobject_cast<QComboBox *>(watched); c && c != dbcb_prefix_group) {
            // The prefix group is exempt, so Delete cannot leave the window without one. For the
            // others the index change runs the usual handler, which looks the footer up again; the
            // key is then used up.
            c->setCurrentIndex(0);
            return true;
        }
    return TZForm::eventFilter(watched, event);
}

/*
 * Builds a read-only dialog of two parts with the same outline and fills them from one database
 * row per rule. Tables of column names and captions drive both ends: the constructor makes a line
 * edit for each entry and files it in the part's value map under the column name, and showRule
 * later walks that map and looks up the same names in the row. Fill runs the two queries, hands
 * each row to showRule, adds what only one part has and fixes the height. The controls must exist
 * before Fill, which may be run again because it first hides both parts.
 */
#include "parts/common/showdiscount.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "parts/common/partsservices.h"
#include "parts/master/discounts/multipliertypes.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QSet>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

// The captions are UTF-8 literals with Hungarian accents, so they must be read with fromUtf8;
// fromLatin1, good enough for the plain column names, would garble them.
QString sdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// One line of a form. The field is the key in the part's value map and must match the upper-case
// column name of the row; a name the query does not return leaves its box empty without any error.
struct SdField
{
    const char *field, *caption;
};

// What both rules show: the head, the beneficiary, the conditions and the log.
const SdField kHead[] = {{"DISCGROUP", "Kedvezménycsoport"}, {"VALID", "Érvényes "}};
// CUSADDRESS has no caption because it continues the partner's name on the line below it.
const SdField kBeneficiary[] = {{"CUSTYPE", "Partnercsoport"}, {"CUS_NAME", "Partner"}, {"CUSADDRESS", ""}};
// The conditions a rule may set. Those it leaves open come back null from the query and show as
// empty boxes, so an empty box means that the rule does not ask for it.
const SdField kConditions[] = {{"MARGIN", "Árrés"},
                               {"STATCODE_NAME", "Statisztikai kód"},
                               {"PARTNAME", "Cikk"},
                               {"ARTGROUP", "Cikkcsoport"},
                               {"CATEGORY", "Munkadíj kategória"},
                               {"STOCK", "Raktár"},
                               {"LIC_PLATE_NUM", "Rendszám"},
                               {"MARGIN_RANGE", "Árrés sáv"},
                               {"VHC_AGE", "Jármű kor kategória"},
                               {"WORKTYPE", "Szerviz kategória"}};
// Filled from the log entry of the rule's insertion, so these two tell who recorded the rule and
// when, not who changed it last.
const SdField kLog[] = {{"MIXLOG_CHGDATE", "Rögzítés dátum"}, {"USERNAME", "Rögzítő ügyintéző"}};
// Own margin stands here twice under one caption. The constructor hides one of the two rows,
// depending on a system parameter, while showRule fills both.
const SdField kCounter[] = {{"SELL_DISCOUNT", "Eladási engedmény"},
                            {"OWN_MARGIN", "Saját árrés"},
                            {"OWN_MARGIN_IMP", "Saját árrés"},
                            {"FIXED_PRICE", "fix ár"},
                            {"MAX_DISCOUNT", "Max.engedmény"}};
// A table of a single entry, so that this box too is built by the same section code as the others.
const SdField kOther[] = {{"RENTCAR_DISC", "Kölcsönzői engedmény"}};
// The service counterparts have column names of their own. They share one value map with the
// counter fields, so a name used in both tables would replace the first edit in the map and leave
// it blank for good.
const SdField kService[] = {{"SERVICE_PART_DISC", "Cikk engedmény"},
                            {"SERVICE_WORK_DISC", "Szerviz munkadíj engedmény"},
                            {"SERVICE_FCJ_DISC", "Szerviz FCJ engedmény"},
                            {"OWN_MARGIN_SERVICE", "Saját árrés"},
                            {"FIXED_PRICE_SERVICE", "Fix ár"},
                            {"MAX_DISCOUNT_SERVICE", "Max.engedmény"}};
// P_M_TYPE_NAME first receives the bare type code from the query; Fill then puts the readable name
// over it.
const SdField kShift[] = {{"SELLPRICE_MULTIPLAYER_STOCK", "Ár eltolás"},
                          {"SELLPRICE_MULTIPLAYER_SERVICE", "Ár eltolás"},
                          {"LABOUR_ADD_CHARGE", "Hozott alkattész munkadíj felár"},
                          {"P_M_TYPE_NAME", ""}};
// These two are not stored with the rule: Fill passes them in as query parameters and selects them
// back, so that showRule can treat them like any other column.
const SdField kReference[] = {{"REFENCE_SUPL_PRICE", "Referencia beszerzési ár"},
                              {"ITEM_DATE", "Rögzítés időpont"}};

// The joins and columns both rule queries share; :pid is the rule.
const char *const kRuleColumns =
    "select paramsname('DISCOUNT_HEAD', :langid, h.discount_head_id) discgroup, h.valid_from, h.valid_to, "
    "paramsname('CUSTYPE', :langid, d.custype_id) custype, cus.cus_name, case when cus.cus_id is null then "
    "'' "
    "else nvl(cus.cus_postcode, '') || chr(13) || nvl(cus.cus_city, '') || chr(13) || nvl(cus.cus_address, "
    "'') || "
    "chr(13) || nvl(cus.cus_tel, '') || chr(13) end cusaddress, d.cus_firm_flg, "
    "get_discount_site_ids(d.discount_id) "
    "site_ids, case when m.margin_id is null then null else m.code || ' ' || round(m.margin_value, 2) || '% "
    "' end "
    "margin, case when mr.margin_range_id is null then null else mr.min_margin || '% - ' || mr.max_margin || "
    "'%  ' end margin_range, case when s.statcode_id is null then null else st.name || ' ' || s.statcode "
    "end "
    "statcode_name, g.description artgroup, lc.description category, case when a.art_id is null then null "
    "else "
    "a.art_number || ' ' || a.art_name end partname, sk.name stock, case when car.car_id is null then null "
    "else "
    "car.lic_plate_num || ' ' || nvl(car.modell, '') end lic_plate_num, case when age.vhc_age_category_id is "
    "null then null else age.min_age || ' - ' || age.max_age || ' ' || nvl(b.brand, '') end vhc_age, null "
    "worktype, "
    "mx.mixlog_chgdate, mx.modify_user_name username";
// The condition tables are left joined, so a rule without, say, a partner or an article still
// gives its row. The test for a deleted car stands in the join and not in the where clause: a rule
// for such a car keeps its row and only loses the plate. The text starts with a blank because Fill
// appends it straight after the last column.
const char *const kRuleJoins =
    " from discount d join discount_head h on h.discount_head_id = d.discount_head_id left join margin m on "
    "m.margin_id = d.margin_id left join margin_ranges mr on mr.margin_range_id = d.margin_range_id left "
    "join "
    "customer cus on cus.cus_id = d.cus_id left join car on car.car_guid "
    "= "
    "d.car_guid and car.deleted is null left join vhc_age_category age on age.vhc_age_category_id = "
    "d.vhc_age_category_id left join ncar_brand b on b.brand_id = age.brand_id left join article a on "
    "a.art_id = d.art_id left join artgroup g on "
    "g.artgroup_id = d.artgroup_id left join labour_category lc on lc.cat_id = d.cat_id left join stock sk "
    "on "
    "sk.stock_id = d.stock_id left join user_statcode s on s.statcode_id = d.statcode_id left join "
    "statcode_type "
    "st on st.statcodetype_id = s.statcodetype_id left join mixed_log mx on mx.mixlog_action = 'INS' and "
    "mx.table_id = get_table_id('discount') and mx.record_id = d.discount_id where d.discount_id = :pid";

// The values shown as numbers of two decimals.
const QSet<QString> kPercentFields{QStringLiteral("SELL_DISCOUNT"),
                                   QStringLiteral("OWN_MARGIN"),
                                   QStringLiteral("OWN_MARGIN_IMP"),
                                   QStringLiteral("MAX_DISCOUNT"),
                                   QStringLiteral("RENTCAR_DISC"),
                                   QStringLiteral("SERVICE_PART_DISC"),
                                   QStringLiteral("SERVICE_WORK_DISC"),
                                   QStringLiteral("SERVICE_FCJ_DISC"),
                                   QStringLiteral("OWN_MARGIN_SERVICE"),
                                   QStringLiteral("MAX_DISCOUNT_SERVICE"),
                                   QStringLiteral("SELLPRICE_MULTIPLAYER_STOCK"),
                                   QStringLiteral("SELLPRICE_MULTIPLAYER_SERVICE"),
                                   QStringLiteral("LABOUR_ADD_CHARGE"),
                                   QStringLiteral("REFENCE_SUPL_PRICE")};

// Null and empty text stay empty instead of turning into 0.00, so a value that was not set can be
// told from a real zero: 12.5 gives "12.50", 0 gives "0.00", null gives nothing.
QString sdNumber(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() ? QString() : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

// Builds both parts in full, whatever rule is shown later; only the visibility and the texts
// change afterwards. The system parameter and the visibility of the site selector are read here
// once, so a later change of either does not reach an open dialog.
Tshow_discount_frm::Tshow_discount_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("show_discount_frm"));
    setWindowTitle(sdText(1002118, "discount data"));
    TMainForm *mainForm = TMainForm::Instance();
    // isHidden tells whether the selector itself was hidden. Asking isVisible instead would also
    // fail while a parent window is not on the screen.
    const bool sitesShown = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool importerMargin = dm && dm->GetSysParamFlag(QStringLiteral("importor_own_margin"));
    // Read once and used for both parts. Without a site selector the query is spared and the site
    // lists stay empty, which showRule copes with since it loops over the items present.
    const QList<QVariantMap> siteRows =
        sitesShown ? WsRows(QStringLiteral("select site_id, name from site order by site_id"))
                   : QList<QVariantMap>();

    // Makes one titled box with a line for each table entry from first up to, but not including,
    // last. Besides returning the box it enters each edit in the part's value map, and this is
    // what makes the field known to showRule. The box gets a QFormLayout, on which the casts
    // further down rely.
    const auto section = [](QWidget *parent, TRulePart &part, const QString &title, const SdField *first,
                            const SdField *last, const char *prefix) {
        auto *box = new QGroupBox(title, parent);
        auto *form = new QFormLayout(box);
        for (const SdField *f = first; f != last; ++f) {
            auto *edit = new QLineEdit(box);
            edit->setReadOnly(true);
            // Both parts contain fields such as MARGIN, so the prefix keeps the object names
            // apart: discount_MARGIN and shift_MARGIN.
            edit->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefix), QLatin1String(f->field)));
            form->addRow(sdText(0, f->caption), edit);
            part.values.insert(QString::fromLatin1(f->field), edit);
        }
        return box;
    };
    // Builds what both rules have in common and returns the part's outer layout, so that the
    // caller can add the value boxes of its own rule below. It captures by reference and is called
    // only within the constructor, while siteRows and section still exist.
    const auto buildPart = [&](TRulePart &part, int textId, const char *title, const char *prefix) {
        part.group = new QGroupBox(sdText(textId, title), this);
        part.group->setObjectName(QString::fromLatin1(prefix));
        auto *layout = new QVBoxLayout(part.group);
        auto *top = new QHBoxLayout;
        top->addWidget(section(part.group, part, QString(), std::begin(kHead), std::end(kHead), prefix));
        QGroupBox *beneficiary = section(part.group, part, sdText(0, "Kedvezményezett"),
                                         std::begin(kBeneficiary), std::end(kBeneficiary), prefix);
        auto *kinds = new QHBoxLayout;
        part.chk_company = new QCheckBox(sdText(0, "Társas vállalkozás"), beneficiary);
        part.chk_private = new QCheckBox(sdText(0, "Magénszemély/Egyéni vállakozó"), beneficiary);
        // The boxes are disabled because they only display; showRule sets them by code, which
        // works on disabled widgets as well.
        for (QCheckBox *c : {part.chk_company, part.chk_private}) {
            c->setEnabled(false);
            kinds->addWidget(c);
        }
        // The cast is unchecked and holds because section gave this box a QFormLayout. Changing
        // the layout type there would break this line and the similar ones below.
        auto *beneficiaryForm = static_cast<QFormLayout *>(beneficiary->layout());
        beneficiaryForm->addRow(sdText(0, "Partner típus"), kinds);
        part.sites = new TZCheckListBox(beneficiary);
        part.sites->setObjectName(QStringLiteral("%1_sites").arg(QLatin1String(prefix)));
        part.sites->setMaximumHeight(60);
        part.sites->setEnabled(false);
        // The site id travels in the item's user role, so showRule can match by id while the user
        // sees the name. The order is that of the query, by site id.
        for (const QVariantMap &row : siteRows) {
            QListWidgetItem *item = part.sites->AddItem(row.value(QStringLiteral("NAME")).toString());
            item->setData(Qt::UserRole, row.value(QStringLiteral("SITE_ID")).toInt());
            item->setCheckState(Qt::Unchecked);
        }
        auto *siteLabel = new QLabel(sdText(0, "Telephely"), beneficiary);
        beneficiaryForm->addRow(siteLabel, part.sites);
        // The label and the list are hidden one by one, as each is a widget of its own in the form
        // row; hiding only the list would leave a caption with nothing beside it.
        siteLabel->setVisible(sitesShown);
        part.sites->setVisible(sitesShown);
        top->addWidget(beneficiary);
        layout->addLayout(top);
        auto *middle = new QHBoxLayout;
        middle->addWidget(section(part.group, part, sdText(0, "Feltételek"), std::begin(kConditions),
                                  std::end(kConditions), prefix));
        middle->addWidget(
            section(part.group, part, sdText(0, "Napló adatok"), std::begin(kLog), std::end(kLog), prefix));
        layout->addLayout(middle);
        return layout;
    };

    // The counter, other and service boxes are created before their common frame and have the
    // group as parent at first. Adding them to the frame's layouts further down moves them under
    // the frame.
    QVBoxLayout *discountLayout = buildPart(discount, 1003193, "Engedmény", "discount");
    auto *values = new QHBoxLayout;
    QGroupBox *counter = section(discount.group, discount, sdText(0, "Pulti engedmény"), std::begin(kCounter),
                                 std::end(kCounter), "discount");
    QGroupBox *other = section(discount.group, discount, sdText(0, "Egyéb"), std::begin(kOther),
                               std::end(kOther), "discount");
    QGroupBox *service = section(discount.group, discount, sdText(0, "Szerviz engedmény"),
                                 std::begin(kService), std::end(kService), "discount");
    // These four tell whether a value is set at all. They are parented to the value boxes and
    // added to the forms made by section, so the two calls of addRow must come after counter and
    // service exist.
    chk_own_margin = new QCheckBox(sdText(0, "Saját árrés"), counter);
    chk_max_discount = new QCheckBox(sdText(0, "Max.engedmény"), counter);
    chk_own_margin_service = new QCheckBox(sdText(0, "Saját árrés"), service);
    chk_max_discount_service = new QCheckBox(sdText(0, "Max.engedmény"), service);
    static_cast<QFormLayout *>(counter->layout())->addRow(chk_own_margin, chk_max_discount);
    static_cast<QFormLayout *>(service->layout())->addRow(chk_own_margin_service, chk_max_discount_service);
    for (QCheckBox *c : {chk_own_margin, chk_max_discount, chk_own_margin_service, chk_max_discount_service})
        c->setEnabled(false);
    // Where the importer's own margin is kept, it stands for the own margin.
    const auto hideRow = [](QGroupBox *box, QLineEdit *edit) {
        static_cast<QFormLayout *>(box->layout())->setRowVisible(edit, false);
    };
    // The row to hide is the one not in use: with the parameter set OWN_MARGIN disappears and
    // OWN_MARGIN_IMP stays, otherwise the other way round. The edit is fetched from the value map,
    // so the counter section must be built first.
    hideRow(counter, discount.values.value(importerMargin ? QStringLiteral("OWN_MARGIN")
                                                          : QStringLiteral("OWN_MARGIN_IMP")));
    auto *valuesBox = new QGroupBox(sdText(0, "Kedvezmény értékek (%)"), discount.group);
    auto *valuesLayout = new QHBoxLayout(valuesBox);
    auto *left = new QVBoxLayout;
    left->addWidget(counter);
    left->addWidget(other);
    valuesLayout->addLayout(left);
    valuesLayout->addWidget(service);
    values->addWidget(valuesBox);
    discountLayout->addLayout(values);

    // The same builder with another prefix. The shift part has no check boxes for its values, only
    // its own fields and the reference box.
    QVBoxLayout *shiftLayout = buildPart(shift, 1012587, "Ár eltolás", "shift");
    auto *shiftValues = new QHBoxLayout;
    shiftValues->addWidget(section(shift.group, shift, sdText(0, "Kedvezmény értékek (%)"),
                                   std::begin(kShift), std::end(kShift), "shift"));
    QGroupBox *reference =
        section(shift.group, shift, QString(), std::begin(kReference), std::end(kReference), "shift");
    // Kept as a member because Fill shows or hides this box according to the type of the price
    // shift.
    p_reference = reference;
    shiftValues->addWidget(reference);
    shiftLayout->addLayout(shiftValues);

    // The stretch at the end takes up any spare height, so a part standing alone stays at the top.
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addWidget(discount.group);
    main->addWidget(shift.group);
    main->addStretch(1);
}

Tshow_discount_frm::~Tshow_discount_frm() = default;

// Writes one row into the part's edits, check boxes and site list. An empty row means that the
// query found no rule; the part is then left untouched and the caller keeps it hidden. Everything
// else is overwritten, including boxes whose column is null, so nothing of an earlier rule
// remains.
bool Tshow_discount_frm::showRule(TRulePart &part, const QVariantMap &row)
{
    if (row.isEmpty())
        return false;
    // The loop runs over the edits and not over the row. Columns without an edit, such as
    // FIXED_PRICE_CURRENCY or CUS_FIRM_FLG, are passed over here and read by name where they are
    // needed.
    for (auto it = part.values.begin(); it != part.values.end(); ++it) {
        const QVariant v = row.value(it.key());
        QString text = v.toString();
        // VALID is no column of the query but is put together from two; an open end leaves its
        // side of the dash blank. The address arrives with carriage returns between its pieces and
        // empty pieces are dropped: postcode and city without street or phone give "1111,
        // Budapest". The prefix test covers FIXED_PRICE and FIXED_PRICE_SERVICE, and a null price
        // gets no currency. Only then come the plain two-decimal numbers; anything else shows as
        // it came.
        if (it.key() == QLatin1String("VALID"))
            text = row.value(QStringLiteral("VALID_FROM")).toDate().toString(Qt::ISODate) +
                   QStringLiteral(" - ") +
                   row.value(QStringLiteral("VALID_TO")).toDate().toString(Qt::ISODate);
        else if (it.key() == QLatin1String("CUSADDRESS"))
            text = text.split(u'\r', Qt::SkipEmptyParts).join(QStringLiteral(", "));
        else if (it.key().startsWith(QLatin1String("FIXED_PRICE")) && !v.isNull())
            text = sdNumber(v) + u' ' + row.value(QStringLiteral("FIXED_PRICE_CURRENCY")).toString();
        else if (kPercentFields.contains(it.key()))
            text = sdNumber(v);
        it.value()->setText(text);
    }
    // A rule for one kind of partner names it; without one it favours both.
    const QString kind = row.value(QStringLiteral("CUS_FIRM_FLG")).toString().trimmed().toUpper();
    // Each box is cleared only by the opposite code: "T" leaves the company box alone checked, "E"
    // the private one alone, and an empty or other value checks both. Testing for equality instead
    // would leave both boxes blank on a rule without a kind.
    part.chk_company->setChecked(kind != QLatin1String("E"));
    part.chk_private->setChecked(kind != QLatin1String("T"));
    // The sites the rule is limited to; an id the list lacks is passed over.
    const QStringList ids = row.value(QStringLiteral("SITE_IDS")).toString().split(u',', Qt::SkipEmptyParts);
    // Each item is set either way, so checks of an earlier rule are cleared. Whole ids are
    // compared as text: with "2,15" the sites 2 and 15 are checked, but not 1 or 5. An empty list
    // checks none.
    for (int i = 0; i < part.sites->count(); ++i) {
        QListWidgetItem *item = part.sites->item(i);
        item->setCheckState(ids.contains(QString::number(item->data(Qt::UserRole).toInt())) ? Qt::Checked
                                                                                            : Qt::Unchecked);
    }
    return true;
}

// Treats the two rules independently: one may be missing, have no id or not be found while the
// other is shown. The height grows with each part that is really shown, starting from a small base
// for the frame around them.
void Tshow_discount_frm::Fill(const TCustomerDiscountInfo &info)
{
    int height = 25;
    const int lang = WsLangId();
    // Both are hidden before any query, so a rule that is not found leaves no part behind from an
    // earlier call.
    discount.group->setVisible(false);
    shift.group->setVisible(false);
    if (info.discountId > 0) {
        // The statement is glued together from the shared columns, this rule's own columns and the
        // shared joins. The middle piece must begin with a comma and end without one, or the SQL
        // breaks.
        const QVariantMap row = WsRow(
            QString::fromLatin1(kRuleColumns) +
                QStringLiteral(
                    ", round_c(d.sell_discount, 2) sell_discount, round_c(d.own_margin, 2) own_margin, "
                    "round_c(d.own_margin_imp, 2) own_margin_imp, round_c(d.own_margin_service, 2) "
                    "own_margin_service, round_c(d.service_part_disc, 2) service_part_disc, "
                    "round_c(d.service_work_disc, 2) service_work_disc, round_c(d.service_fcj_disc, 2) "
                    "service_fcj_disc, round_c(d.max_discount, 2) max_discount, "
                    "round_c(d.max_discount_service, 2) max_discount_service, round_c(d.rentcar_disc, 2) "
                    "rentcar_disc, d.fixed_price, d.fixed_price_service, d.fixed_price_currency") +
                QString::fromLatin1(kRuleJoins),
            {{QStringLiteral("langid"), lang}, {QStringLiteral("pid"), info.discountId}});
        // The check boxes go by null and not by the value, so a maximum discount of 0 counts as
        // set. Own margin is taken as set when either of its two columns has a value, whichever
        // row the constructor left visible.
        if (showRule(discount, row)) {
            chk_own_margin->setChecked(!row.value(QStringLiteral("OWN_MARGIN")).isNull() ||
                                       !row.value(QStringLiteral("OWN_MARGIN_IMP")).isNull());
            chk_own_margin_service->setChecked(!row.value(QStringLiteral("OWN_MARGIN_SERVICE")).isNull());
            chk_max_discount->setChecked(!row.value(QStringLiteral("MAX_DISCOUNT")).isNull());
            chk_max_discount_service->setChecked(!row.value(QStringLiteral("MAX_DISCOUNT_SERVICE")).isNull());
            discount.group->setVisible(true);
            // The size hint is asked for after the texts and visibility are settled and added to
            // the sum; the other part adds its own in the same way.
            height += discount.group->sizeHint().height();
        }
    }
    if (info.priceModelDiscountId > 0) {
        // The type is selected twice: as price_multiplier_type for the decision below and as
        // p_m_type_name to have a column for the edit of that name. An invalid item date is bound
        // as null, which leaves its box empty.
        const QVariantMap row = WsRow(
            QString::fromLatin1(kRuleColumns) +
                QStringLiteral(", round_c(d.sellprice_multiplayer_stock, 2) sellprice_multiplayer_stock, "
                               "round_c(d.sellprice_multiplayer_service, 2) sellprice_multiplayer_service, "
                               "round_c(d.labour_add_charge, 2) labour_add_charge, d.price_multiplier_type, "
                               "d.price_multiplier_type p_m_type_name, round_c(:pref, 2) refence_supl_price, "
                               ":pdate item_date") +
                QString::fromLatin1(kRuleJoins),
            {{QStringLiteral("langid"), lang},
             {QStringLiteral("pid"), info.priceModelDiscountId},
             {QStringLiteral("pref"), info.referenceSupplierPrice},
             {QStringLiteral("pdate"), info.itemDate.isValid() ? QVariant(info.itemDate) : QVariant()}});
        if (showRule(shift, row)) {
            // The reference price means something only to the purchase-price based shifts.
            const QString type =
                row.value(QStringLiteral("PRICE_MULTIPLIER_TYPE")).toString().trimmed().toUpper();
            // Set in both directions, so a second Fill with another type brings the box back or
            // removes it. This comes before the size hint is read, which depends on whether the
            // box takes up room.
            p_reference->setVisible(type == QLatin1String("INVENTORY_PRICE") ||
                                    type == QLatin1String("LAST_PURCHASE_PRICE") ||
                                    type == QLatin1String("MAXIMUM_PURCHASE_PRICE"));
            // The type by its name, as the type list gives it.
            if (QLineEdit *name = shift.values.value(QStringLiteral("P_M_TYPE_NAME")))
                name->setText(PriceMultiplierTypeName(type));
            shift.group->setVisible(true);
            height += shift.group->sizeHint().height();
        }
    }
    // The height is fixed and the user cannot stretch it; the width stays free.
    setFixedHeight(height);
}

// The dialog lives on the stack and exec blocks until it is closed, so info needs to stay valid
// only for this call. Without an owner the active window becomes the parent, which keeps the
// dialog in front of it.
void ShowCustomerDiscountInfo(const TCustomerDiscountInfo &info)
{
    Tshow_discount_frm w(info.owner ? info.owner : QApplication::activeWindow());
    w.Fill(info);
    w.exec();
}

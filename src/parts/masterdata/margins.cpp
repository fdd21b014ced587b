#include "parts/masterdata/margins.h"

#include "base/langtext.h"
#include "parts/masterdata/registerfields.h"
#include "shell/datamod.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QWidget>

using namespace qiro::masterdata;

namespace qiro::parts {

double ConvertShownMargin(double value, bool fromTop, bool toFromTop)
{
    if (fromTop == toFromTop)
        return value;
    return toFromTop ? Tdata_mod::MarkupToMarginPct(value) : Tdata_mod::MarginToMarkupPct(value);
}

double MarginFromTop(const TShownMargin &margin)
{
    return ConvertShownMargin(margin.value, margin.fromTop, true);
}

double MarginTotal(const TShownMargin &basic, const TShownMargin &additional, bool totalFromTop)
{
    return ConvertShownMargin(basic.value, basic.fromTop, totalFromTop) +
           ConvertShownMargin(additional.value, additional.fromTop, totalFromTop);
}

} // namespace qiro::parts

namespace {

TRegisterField mgPercentField(const char *name, const char *listField, int labelId, const char *label)
{
    TRegisterField f = qiro::parts::StoreRegisterField(TFieldKind::Float, name, listField, "", labelId, label);
    f.minimum = -9999;
    f.maximum = 99999;
    f.decimals = 8;
    return f;
}

TRegisterDef marginDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("margin_frm"), 1000192, QStringLiteral("Margin"), QStringLiteral("html/margin.html"));
    d.SetTable(QStringLiteral("MARGIN"), QStringLiteral("margin"), QStringLiteral("margin_id"),
               QStringLiteral("MARGIN_ID"));
    d.codeField = QStringLiteral("MARGIN_CODE");
    d.listSql = {
        QStringLiteral("select m.margin_id, m.margin_code, m.margin_value, m.margin_value_basic,"),
        QStringLiteral("       m.margin_value_additional, m.margin_value_rush, m.deleted,"),
        QStringLiteral("       pn.description, pn.memo"),
        QStringLiteral("  from margin m, params_name pn"),
        QStringLiteral(" where pn.table_id = get_table_id('MARGIN')"),
        QStringLiteral("   and pn.record_id = m.margin_id"),
        QStringLiteral("   and pn.lang_id = :langid"),
        QStringLiteral("and m.deleted is null"),
    };
    d.filterLine = 7;
    d.liveFilter = QStringLiteral("and m.deleted is null");
    const QString percent = QStringLiteral(",0.00 %");
    d.columns = {
        {.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
         .sorted = true},
        {.field = QStringLiteral("MARGIN_CODE"), .textId = 1000150, .caption = QStringLiteral("Kód")},
        {.field = QStringLiteral("MARGIN_VALUE"), .textId = 1090901, .caption = QStringLiteral("Teljes árrés (felülről)"),
         .displayFormat = percent},
        {.field = QStringLiteral("MARGIN_VALUE_BASIC"), .textId = 1090902,
         .caption = QStringLiteral("Alap árrés (felülről)"), .displayFormat = percent},
        {.field = QStringLiteral("MARGIN_VALUE_ADDITIONAL"), .textId = 1090903,
         .caption = QStringLiteral("Kieg. árrés (felülről)"), .displayFormat = percent},
        {.field = QStringLiteral("MARGIN_VALUE_RUSH"), .textId = 1090904,
         .caption = QStringLiteral("Gyors árrés (felülről)"), .displayFormat = percent},
        {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
         .deletedOnly = true},
    };
    d.invalidatedLookups = {QStringLiteral("get_margin")};
    d.SetDialog(QStringLiteral("margin_insupd_frm"), {1000193, 1000194, 1000195},
                {QStringLiteral("Új árréscsoport"), QStringLiteral("Árréscsoport módosítása"),
                 QStringLiteral("Árréscsoport megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tmargin_insupd_frm>;
    d.fields = {
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés:"),
         .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"), .firstFocus = true},
        {.name = QStringLiteral("ebx_code"), .listField = QStringLiteral("MARGIN_CODE"),
         .param = QStringLiteral("pmargin_code"), .labelId = 1000151, .label = QStringLiteral("&Kód:"),
         .maxLength = 4, .requiredTextId = 1000273, .requiredText = QStringLiteral("Code required !")},
        {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
        mgPercentField("ne_basic", "MARGIN_VALUE_BASIC", 1090905, "Alap árrés"),
        mgPercentField("ne_additional", "MARGIN_VALUE_ADDITIONAL", 1090906, "Dealer specifikus kiegészítő árrés"),
        mgPercentField("ne_total", "MARGIN_VALUE", 1090907, "Teljes árrés"),
        mgPercentField("ne_rush", "MARGIN_VALUE_RUSH", 1090908, "Gyors árrés"),
    };
    d.insertProc = QStringLiteral("INSERT_MARGIN");
    d.updateProc = QStringLiteral("UPDATE_MARGIN");
    // Margin codes are unique among the live groups, in any letter case.
    d.duplicateSql = QStringLiteral("select margin_id from margin where upper(margin_code) = upper(:pcode) "
                                    "and deleted is null");
    d.duplicateField = QStringLiteral("ebx_code");
    d.duplicateTextId = 1002037;
    d.duplicateText = QStringLiteral("Van már ilyen kód!");
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) { static_cast<Tmargin_insupd_frm &>(dialog).RushSettled(); };
    d.hooks.beforeSave = [](TMasterEditDialog &dialog) { static_cast<Tmargin_insupd_frm &>(dialog).RecomputeTotal(); };
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        const auto &m = static_cast<Tmargin_insupd_frm &>(dialog);
        params.append({QStringLiteral("pmargin_value"), m.TotalFromTop()});
        params.append({QStringLiteral("pmargin_value_rush"), m.RushFromTop()});
        params.append({QStringLiteral("pmargin_value_basic"), m.BasicFromTop()});
        params.append({QStringLiteral("pmargin_value_additional"), m.AdditionalFromTop()});
    };
    return d;
}

} // namespace

namespace qiro::parts {

const TRegisterDef &MarginRegister()
{
    static const TRegisterDef def = marginDef();
    return def;
}

} // namespace qiro::parts

Tmargin_frm::Tmargin_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::MarginRegister(), owner) {}

Tmargin_insupd_frm::Tmargin_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::parts::MarginRegister(), owner)
{
    ne_basic = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("ne_basic")));
    ne_additional = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("ne_additional")));
    ne_total = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("ne_total")));
    ne_rush = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("ne_rush")));
    for (QDoubleSpinBox *edit : {ne_basic, ne_additional, ne_total, ne_rush})
        edit->setSuffix(QStringLiteral(" %"));
    ne_total->setReadOnly(true);
    addDirection(ne_basic, rb_basic_bottom, rb_basic_top, "basic");
    addDirection(ne_additional, rb_additional_bottom, rb_additional_top, "additional");
    addDirection(ne_total, rb_total_bottom, rb_total_top, "total");
    addDirection(ne_rush, rb_rush_bottom, rb_rush_top, "rush");
    for (QDoubleSpinBox *part : {ne_basic, ne_additional})
        connect(part, &QDoubleSpinBox::editingFinished, this, &Tmargin_insupd_frm::RecomputeTotal);
    for (QRadioButton *top : {rb_basic_top, rb_additional_top})
        connect(top, &QRadioButton::toggled, this, &Tmargin_insupd_frm::RecomputeTotal);
    connect(ne_total, &QDoubleSpinBox::valueChanged, this, &Tmargin_insupd_frm::followTotal);
    connect(ne_rush, &QDoubleSpinBox::editingFinished, this, &Tmargin_insupd_frm::followTotal);
}

void Tmargin_insupd_frm::addDirection(QDoubleSpinBox *edit, QRadioButton *&bottom, QRadioButton *&top,
                                      const char *name)
{
    auto *pair = new QWidget(pnl_edit);
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    bottom = new QRadioButton(GetLangText(1090909, QStringLiteral("&alulról")), pair);
    top = new QRadioButton(GetLangText(1090910, QStringLiteral("&felülről")), pair);
    bottom->setObjectName(QStringLiteral("rb_%1_bottom").arg(QLatin1String(name)));
    top->setObjectName(QStringLiteral("rb_%1_top").arg(QLatin1String(name)));
    row->addWidget(bottom);
    row->addWidget(top);
    top->setChecked(true);
    int at = editLayout->indexOf(edit), line = 0, column = 0, rows = 0, columns = 0;
    if (at >= 0)
        editLayout->getItemPosition(at, &line, &column, &rows, &columns);
    editLayout->addWidget(pair, line, column + columns);
    // Switching the direction shows the same margin measured the other way.
    connect(top, &QRadioButton::toggled, this, [edit](bool fromTop) {
        edit->setValue(qiro::parts::ConvertShownMargin(edit->value(), !fromTop, fromTop));
    });
}

void Tmargin_insupd_frm::RecomputeTotal()
{
    ne_total->setValue(qiro::parts::MarginTotal({ne_basic->value(), rb_basic_top->isChecked()},
                                                {ne_additional->value(), rb_additional_top->isChecked()},
                                                rb_total_top->isChecked()));
}

void Tmargin_insupd_frm::followTotal()
{
    // A rush margin nobody entered (0, or the total it was given) is the total margin;
    // one the user entered stays.
    if (sender() == ne_rush)
        m_rushFollows = ne_rush->value() == 0 || ne_rush->value() == m_rushGiven;
    if (!m_rushFollows && ne_rush->value() != 0)
        return;
    m_rushGiven = qiro::parts::ConvertShownMargin(ne_total->value(), rb_total_top->isChecked(), rb_rush_top->isChecked());
    m_rushFollows = true;
    ne_rush->setValue(m_rushGiven);
}

void Tmargin_insupd_frm::RushSettled()
{
    m_rushGiven = qiro::parts::ConvertShownMargin(ne_total->value(), rb_total_top->isChecked(), rb_rush_top->isChecked());
    m_rushFollows = ne_rush->value() == 0 || ne_rush->value() == m_rushGiven;
}

double Tmargin_insupd_frm::BasicFromTop() const
{
    return qiro::parts::MarginFromTop({ne_basic->value(), rb_basic_top->isChecked()});
}

double Tmargin_insupd_frm::AdditionalFromTop() const
{
    return qiro::parts::MarginFromTop({ne_additional->value(), rb_additional_top->isChecked()});
}

double Tmargin_insupd_frm::TotalFromTop() const
{
    return qiro::parts::MarginFromTop({ne_total->value(), rb_total_top->isChecked()});
}

double Tmargin_insupd_frm::RushFromTop() const
{
    return qiro::parts::MarginFromTop({ne_rush->value(), rb_rush_top->isChecked()});
}

int ChooseMargin(int presetId, bool newAllowed, bool modifyAllowed, QWidget *)
{
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tmargin_frm(owner); }, presetId, description,
                              newAllowed, modifyAllowed);
}

void ShowMarginRegister(QWidget *)
{
    OpenRegister([](QWidget *owner) { return new Tmargin_frm(owner); });
}

// The buyer orders window's saved criteria (form 109), its field chooser and the filter
// text its print carries.

#include "parts/documents/buyorders/buyorder.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zduallist.h"
#include "partners/customerselect.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

#include <utility>

using namespace qiro::parts;

namespace {

constexpr int kBuyOrderFormId = 109;

using Frm = Tbuyorder_frm;

// Criteria kept as texts, by their criterion id.
const struct
{
    int key;
    QLineEdit *Frm::*edit;
} kSetTexts[] = {{18, &Frm::e_from_ordnum}, {19, &Frm::e_to_ordnum}, {21, &Frm::e_cus_ordnum},
                 {22, &Frm::e_licplate},    {23, &Frm::e_wkfnumber}, {32, &Frm::e_vin},
                 {27, &Frm::e_memo}};

// The check lists kept as their checked keys.
const struct
{
    int key;
    QListWidget *Frm::*list;
} kSetLists[] = {
    {44, &Frm::dbc_custype}, {14, &Frm::cdb_ordertype}, {40, &Frm::cdb_sup_order_type}, {42, &Frm::dbc_usr}};

QStringList checkedKeys(const QListWidget *list)
{
    QStringList keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            keys << list->item(i)->data(Qt::UserRole).toString();
    return keys;
}

void checkKeys(QListWidget *list, const QList<int> &keys)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(
            keys.contains(list->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
}

void setKey(QComboBox *c, int key)
{
    c->setCurrentIndex(std::max(0, c->findData(key)));
}

QString caption(const QString &text)
{
    return QString(text).remove(u'&');
}

} // namespace

void Tbuyorder_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kBuyOrderFormId, m_setId);
    // The state boxes in the order of their criterion ids 1 to 8 (partly arrived is 43).
    const int stateKeys[bosCount] = {1, 2, 3, 43, 4, 5, 6, 7, 8};
    for (int i = 0; i < bosCount; ++i)
        if (stateKeys[i] != 43)
            save.add_checkbox(stateKeys[i], CheckedStates()[i], false);
    save.add_checkbox(9, chk_by_items->isChecked(), false);
    save.add_checkbox(10, false, false);
    save.add_checkbox(11, chk_by_part->isChecked(), false);
    save.add_int(12, m_customerId);
    save.add_strings(44, checkedKeys(dbc_custype));
    save.add_int(13, m_articleId);
    save.add_strings(14, checkedKeys(cdb_ordertype));
    save.add_int(15, cdb_site->currentData().toInt());
    save.add_int(16, cdb_artgroup->currentData().toInt());
    save.add_int(26, dbc_advice->currentData().toInt());
    save.add_int(17, ListBox1->currentRow());
    save.add_str(18, e_from_ordnum->text());
    save.add_str(19, e_to_ordnum->text());
    save.add_str(20, ce_buyer->text());
    save.add_str(21, e_cus_ordnum->text());
    save.add_str(22, e_licplate->text());
    save.add_str(23, e_wkfnumber->text());
    save.add_str(24, ce_article->text());
    save.add_str(25, m_projectCode);
    save.add_str(32, e_vin->text());
    save.add_str(27, e_memo->text());
    save.add_str(28, ce_supplier->text());
    // Dates are not kept: their presets stand for them.
    save.add_int(30, m_presets[0]);
    save.add_int(31, m_presets[1]);
    save.add_int(33, m_presets[2]);
    save.add_strings(40, checkedKeys(cdb_sup_order_type));
    save.add_strings(42, checkedKeys(dbc_usr));
    save.add_checkbox(41, chk_sh2inv->isChecked(), false);
    save.add_checkbox(43, chk_state_reszben_megerk->isChecked(), false);
    if (save.exec() == QDialog::Accepted) {
        m_setId = save.SetId();
        m_setName = save.e_sscname->text().trimmed();
    }
}

void Tbuyorder_frm::ZButton1Click()
{
    Tsscload_frm load(this);
    load.Set_formid(kBuyOrderFormId);
    if (load.exec() != QDialog::Accepted)
        return;
    m_setId = load.SelectedSetId();
    m_setName = load.SelectedSetName();
    Load_Search_Crit(&load);
}

void Tbuyorder_frm::load_default_crit()
{
    const QString setId = DefaultSavedSearchSetId(kBuyOrderFormId);
    if (setId.isEmpty())
        return;
    Tsscload_frm load(this);
    if (!load.open_ssc(setId))
        return;
    m_setId = setId;
    m_setName = SavedSearchSetName(setId);
    Load_Search_Crit(&load);
}

void Tbuyorder_frm::Load_Search_Crit(Tsscload_frm *load)
{
    {
        const bool was = std::exchange(m_updating, true);
        const auto restore = qScopeGuard([this, was] { m_updating = was; });
        m_customerId = load->get_int(12, -1);
        ce_buyer->clear();
        if (m_customerId > 0)
            DisplayCustomer(m_customerId, 0, ce_buyer);
        checkKeys(dbc_custype, load->get_ints(44));
        m_articleId = load->get_int(13, -1);
        const int stateKeys[bosCount] = {1, 2, 3, 43, 4, 5, 6, 7, 8};
        for (int i = 0; i < bosCount; ++i)
            load->load_checkbox(stateKeys[i], m_stateBoxes[i], false);
        load->load_checkbox(9, chk_by_items, false);
        load->load_checkbox(11, chk_by_part, false);
        checkKeys(cdb_ordertype, load->get_ints(14));
        setKey(cdb_site, load->get_int(15, 0));
        setKey(cdb_artgroup, load->get_int(16, 0));
        setKey(dbc_advice, load->get_int(26, 0));
        // A set without a grouping lists by voucher.
        const int grouping = load->get_int(17, -1);
        ListBox1->setCurrentRow(grouping >= 0 && grouping <= 3 ? grouping : bogVoucher);
        for (const auto &t : kSetTexts)
            load->load_edit(t.key, this->*t.edit);
        ce_buyer->setText(m_customerId > 0 ? ce_buyer->text() : load->get_str(20));
        ce_article->setText(load->get_str(24));
        ce_supplier->setText(load->get_str(28));
        m_projectCode = load->get_str(25);
        e_project->setText(m_projectCode.isEmpty() ? QString()
                                                   : TNeighbourServices::GetProjectName(m_projectCode));
        TZDateEdit *const from[3] = {de_date_from, de_estdate_from, de_reserved_from};
        TZDateEdit *const to[3] = {de_date_to, de_estdate_to, de_reserved_to};
        const int presetKeys[3] = {30, 31, 33};
        for (int i = 0; i < 3; ++i) {
            m_presets[i] = load->get_int(presetKeys[i], -1);
            ApplyDateIntervalPreset(from[i], to[i], m_presets[i] >= 0 ? m_presets[i] : -2);
        }
        checkKeys(cdb_sup_order_type, load->get_ints(40));
        checkKeys(dbc_usr, load->get_ints(42));
        load->load_checkbox(41, chk_sh2inv, false);
    }
    cdb_ordertypeCloseUp();
    set_fields();
    b_search->setEnabled(true);
}

void Tbuyorder_frm::Button1Click()
{
    if (m_fields.isEmpty())
        set_fields();
    // The titles of the mode's own columns: the chosen ones, and those moved out.
    const auto title = [](const QString &field) {
        const int i = BuyOrderColumnIndex(field);
        return i < 0 ? field
                     : GetLangText(BuyOrderColumns().at(i).textId,
                                   QString::fromUtf8(BuyOrderColumns().at(i).title));
    };
    const QStringList all =
        BuyOrderDefaultFields(std::max(0, ListBox1->currentRow()), chk_by_items->isChecked(),
                              m_fields.contains(QStringLiteral("PROJ_NAME")));
    TZDualListDialog chooser(this);
    chooser.SetName(QStringLiteral("DualListDialog1"));
    for (const QString &field : m_fields)
        chooser.DstItems << title(field);
    for (const QString &field : all)
        if (!m_fields.contains(field))
            chooser.SrcItems << title(field);
    if (!chooser.Execute())
        return;
    QStringList chosen;
    for (const QString &t : chooser.DstItems)
        for (const QString &field : all)
            if (title(field) == t && !chosen.contains(field))
                chosen << field;
    m_fields = chosen;
    cdb_ordertypeCloseUp();
}

QString Tbuyorder_frm::FilterDescription() const
{
    QString text = m_setName.isEmpty() ? QString() : m_setName + QStringLiteral("; ");
    const auto listText = [&text](const QString &label, const QListWidget *list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                names << list->item(i)->text().trimmed();
        if (!names.isEmpty())
            text += caption(label) + QStringLiteral(": ") + names.join(u',') + QStringLiteral(";");
    };
    listText(GetLangText(1003037, QStringLiteral("Order type")), cdb_ordertype);
    listText(GetLangText(1003809, QStringLiteral("Rögzítette")), dbc_usr);
    const auto value = [&text](const QString &label, const QString &v) {
        if (!v.trimmed().isEmpty())
            text += caption(label) + QStringLiteral(": ") + v.trimmed() + QStringLiteral("; ");
    };
    TZDateEdit *from = de_date_from, *to = de_date_to;
    if (from->HasDateText() || to->HasDateText())
        value(GetLangText(1003041, QStringLiteral("Order date")),
              from->text().trimmed() + QStringLiteral("-") + to->text().trimmed());
    value(GetLangText(1003039, QStringLiteral("Buyer")), ce_buyer->text());
    value(GetLangText(1003040, QStringLiteral("Site")),
          cdb_site->currentData().toInt() > 0 ? cdb_site->currentText() : QString());
    if (!e_from_ordnum->text().trimmed().isEmpty() || !e_to_ordnum->text().trimmed().isEmpty())
        value(GetLangText(1003038, QStringLiteral("Order number")),
              e_from_ordnum->text().trimmed() + QStringLiteral("-") + e_to_ordnum->text().trimmed());
    value(GetLangText(1003402, QStringLiteral("Customer order number")), e_cus_ordnum->text());
    value(GetLangText(1004188, QStringLiteral("Foreman")),
          dbc_advice->currentData().toInt() > 0 ? dbc_advice->currentText() : QString());
    value(GetLangText(1004064, QStringLiteral("Regist.num")), e_licplate->text());
    value(GetLangText(1004068, QStringLiteral("Vin number")), e_vin->text());
    value(GetLangText(1004187, QStringLiteral("Wkf number")), e_wkfnumber->text());
    value(GetLangText(1003043, QStringLiteral("Artgroup")),
          cdb_artgroup->currentData().toInt() > 0 ? cdb_artgroup->currentText() : QString());
    value(GetLangText(1003044, QStringLiteral("Article")), ce_article->text());
    value(GetLangText(1003068, QStringLiteral("Memo")), e_memo->text());
    value(GetLangText(1011991, QStringLiteral("Rendelés beszállítója")), ce_supplier->text());
    // The checked states in the group's order, cancelled last.
    QStringList states;
    for (int i = 0; i < bosCount; ++i)
        if (CheckedStates()[i])
            states << caption(m_stateBoxes[i]->text()) + QStringLiteral("; ");
    if (!states.isEmpty())
        text += caption(GetLangText(1003042, QStringLiteral("Order status"))) + QStringLiteral(": ") +
                states.join(QString());
    return text.trimmed();
}

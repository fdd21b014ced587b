/*
 * Fills the shared list editor with its columns, loads the entries of the chosen list type and
 * writes edited rows back through the CRM data module. The list type held by the combo box decides
 * both which rows are loaded and which list a row is written to. Inactive entries are marked "y"
 * in a text field, and the check box decides whether they are loaded. Rows are loaded only for a
 * visible window, so a type set before showing needs a refresh once the window opens.
 */
#include "crm/editablelists.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// This text is stored in the memo field as well as shown, so rows saved under one wording match
// the lookup only while that wording stays.
QString ecuRegular()
{
    return GetLangText(3000094, QStringLiteral("Rendszeres"));
}

QString ecuIndividual()
{
    return GetLangText(3000095, QStringLiteral("Egyedi"));
}

} // namespace

Tcustype_frm_c::Tcustype_frm_c(QWidget *owner) : TListEditorForm(owner)
{
    SetName(QStringLiteral("custype_frm_c"));
    setWindowTitle(GetLangText(3000004, QStringLiteral("Szerkeszthertő listák")));
    l_list_type = new QLabel(GetLangText(1010583, QStringLiteral("Lista típusa")), this);
    list_type = new QComboBox(this);
    list_type->setObjectName(QStringLiteral("list_type"));
    user_inactive = new QCheckBox(GetLangText(3000014, QStringLiteral("Inaktív tételek is")), this);
    user_inactive->setObjectName(QStringLiteral("user_inactive"));
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_ok->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(l_list_type);
    top->addWidget(list_type, 1);
    MainLayout()->insertLayout(0, top);
    ButtonRow()->insertWidget(3, user_inactive);
    // The index is taken after the check box went in, so the button lands just before the last
    // item: with 6 items it is inserted at 5.
    ButtonRow()->insertWidget(ButtonRow()->count() - 1, b_ok);

    TZcxGridDBColumn *description = tv->CreateColumn();
    description->SetFieldName(QStringLiteral("description"));
    description->SetCaption(GetLangText(1000053, QStringLiteral("Megnevezés")));
    description->SetWidth(320);
    description->SetSortOrder(qiro::grid::SortOrder::Ascending);
    description->SetSortIndex(0);
    TZcxGridDBColumn *memo = tv->CreateColumn();
    memo->SetFieldName(QStringLiteral("memo"));
    memo->SetCaption(QStringLiteral("Rendszeres/Egyedi"));
    SetColumnLookupItems(memo, {{ecuRegular(), ecuRegular()}, {ecuIndividual(), ecuIndividual()}});
    memo->SetWidth(140);
    TZcxGridDBColumn *deleted = tv->CreateColumn();
    deleted->SetFieldName(QStringLiteral("deleted"));
    deleted->SetCaption(GetLangText(3000002, QStringLiteral("Inaktív")));
    deleted->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    // WriteRow, ChangeQuestion and LeavesListAfterWrite compare with exactly "y", so these two
    // values must change together with them.
    deleted->CheckedValue = QStringLiteral("y");
    deleted->UncheckedValue = QStringLiteral("n");
    deleted->SetWidth(70);
    TZcxGridDBColumn *key = tv->CreateColumn();
    key->SetFieldName(QStringLiteral("id"));
    key->SetVisible(false);
    key->SetVisibleForCustomization(false);

    m_busy = true;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadListTypeLookup();
        TZMemTable *types = crm->m_list_type;
        // A table that is not open adds no items; SetListType(1) below then adds an entry shown as
        // "1".
        for (int i = 0; types->Active() && i < types->RecordCount(); ++i)
            list_type->addItem(types->ValueAt(i, types->FieldByName(QStringLiteral("description"))).toString(),
                               types->ValueAt(i, types->FieldByName(QStringLiteral("user_data_type_id"))).toInt());
        crm->LoadGridLayout(QStringLiteral("CUSTYPE_GRID"), tv);
        crm->LoadFormDimensions(this);
    }
    SetListType(1);
    m_busy = false;
    connect(list_type, &QComboBox::currentIndexChanged, this, [this] { list_typeKeyValueChanged(); });
    // The clicked signal comes from the user's action only; setting the box from code does not
    // reload.
    connect(user_inactive, &QCheckBox::clicked, this, [this] { list_typeKeyValueChanged(); });
    FinishCreate();
}

Tcustype_frm_c::~Tcustype_frm_c() = default;

int Tcustype_frm_c::ListType() const
{
    // With no current item the data is invalid and the result is 0.
    return list_type->currentData().toInt();
}

void Tcustype_frm_c::SetListType(int listTypeId)
{
    // The search goes by the id stored as item data, not by the shown text. Changing the index may
    // trigger a reload through the connected signal if the window is visible.
    const int index = list_type->findData(listTypeId);
    if (index < 0) {
        // A type the lookup does not list (deleted) is still the one edited.
        list_type->addItem(QString::number(listTypeId), listTypeId);
        list_type->setCurrentIndex(list_type->count() - 1);
    } else {
        list_type->setCurrentIndex(index);
    }
}

void Tcustype_frm_c::list_typeKeyValueChanged()
{
    if (!m_busy && isVisible())
        re_fresh();
}

void Tcustype_frm_c::LoadRows()
{
    // Hidden on every load, yet the field still counts among the saved ones and WriteRow passes it
    // on.
    tv->ColumnByFieldName(QStringLiteral("memo"))->SetVisible(false);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadUserDataValues(ListType(), m_cus(), user_inactive->isChecked());
}

QStringList Tcustype_frm_c::SavedFields() const
{
    return {QStringLiteral("description"), QStringLiteral("memo"), QStringLiteral("deleted")};
}

int Tcustype_frm_c::ChangeQuestion(const QVariantMap &saved, QString &defaultText) const
{
    const QString deleted = m_cus()->FieldByName(QStringLiteral("deleted"))->AsString();
    // A change of the inactive mark takes precedence over other edits: saved "n" and now "y"
    // returns 3000098, the reverse 3000099. With the mark unchanged the base class picks the
    // question.
    if (deleted != saved.value(QStringLiteral("deleted")).toString()) {
        if (deleted == QLatin1String("y")) {
            defaultText = QStringLiteral("Biztosan inaktívvá teszi a tételt?");
            return 3000098;
        }
        defaultText = QStringLiteral("Biztosan aktívvá teszi a tételt?");
        return 3000099;
    }
    return TListEditorForm::ChangeQuestion(saved, defaultText);
}

void Tcustype_frm_c::WriteRow(int &id)
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    // Without the data module nothing is written and id keeps its value.
    if (!crm)
        return;
    TZMemTable *t = m_cus();
    crm->WriteUserDataValue(id, ListType(), t->FieldByName(QStringLiteral("description"))->AsString(),
                            t->FieldByName(QStringLiteral("memo"))->AsString(),
                            t->FieldByName(QStringLiteral("deleted"))->AsString() == QLatin1String("y"));
}

void Tcustype_frm_c::AfterInsert()
{
    // The customer card's professions list shows the new entry at once.
    if (ListType() == 2)
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->LoadProfsLookup(true);
}

bool Tcustype_frm_c::LeavesListAfterWrite() const
{
    // A row just set to "y" no longer fits a list loaded without inactive entries. With the box
    // checked it stays.
    return !user_inactive->isChecked() && m_cus()->Active() && !m_cus()->IsEmpty() &&
           m_cus()->FieldByName(QStringLiteral("deleted"))->AsString() == QLatin1String("y");
}

void Tcustype_frm_c::SetBrowseControlsEnabled(bool enabled)
{
    user_inactive->setEnabled(enabled);
}

void ShowUserDataList(int listTypeId)
{
    Tcustype_frm_c window(QApplication::activeWindow());
    window.SetListType(listTypeId);
    window.list_type->setEnabled(false);
    window.b_ok->hide();
    // The window is not yet visible when SetListType runs above, so the first load happens here.
    // Capturing by reference holds because exec returns before the window goes out of scope.
    window.OnShowModal = [&window](QObject *) { window.re_fresh(); };
    window.exec();
    // The key matches the one the constructor loads the grid layout with, so all list types share
    // one layout.
    window.SaveLayoutAndSize(QStringLiteral("CUSTYPE_GRID"));
}

void ShowProfessionsList()
{
    ShowUserDataList(2);
}

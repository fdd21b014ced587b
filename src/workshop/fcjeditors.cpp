#include "workshop/fcjeditors.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "workshop/laboursearch.h"
#include "workshop/labourtree.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace qiro::workshop;

namespace {

QList<QVariantMap> feOrigins(const QString &ids)
{
    return WsRows(QStringLiteral("select orign_id id, orign_name name from fcj_orign where instr(',' || :pids || ',', "
                                 "',' || orign_id || ',') > 0 order by orign_id"),
                  {{QStringLiteral("pids"), ids}});
}

QList<QVariantMap> feJobTypes()
{
    return WsRows(QStringLiteral("select item_id id, description name from code_list where list_name = 'job_type' "
                                 "and deleted is null order by item_id"));
}

bool feRefuse(int id, const QString &text, QWidget *focus)
{
    WsMessage(id, text);
    if (focus)
        focus->setFocus();
    return false;
}

} // namespace

// --- Heading ------------------------------------------------------------------------

Tfcj_item_frm::Tfcj_item_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fcj_item_frm"));
    setWindowTitle(GetLangText(1010128, QStringLiteral("FCJ menu item")));
    SetTopic(QStringLiteral("html/fcjmitem.html"));
    ZComboEdit1 = new QLineEdit(this);
    ZComboEdit1->setObjectName(QStringLiteral("ZComboEdit1"));
    ZComboEdit1->setReadOnly(true);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CurrencyEdit2 = new QLineEdit(this);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->setReadOnly(true);
    cdb_orign = new QComboBox(this);
    cdb_orign->setObjectName(QStringLiteral("cdb_orign"));
    dbc_job_type = new QComboBox(this);
    dbc_job_type->setObjectName(QStringLiteral("dbc_job_type"));
    WsFillCombo(dbc_job_type, feJobTypes());
    BitBtn13 = WsButton(this, "BitBtn13", 1000035, QStringLiteral("Ok"));
    BitBtn14 = WsButton(this, "BitBtn14", 1000036, QStringLiteral("Cancel"));
    BitBtn13->setDefault(true);
    auto *form = new QFormLayout;
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(ZComboEdit1);
    codeRow->addWidget(Edit3, 1);
    form->addRow(GetLangText(1004003, QStringLiteral("&Code")), codeRow);
    form->addRow(GetLangText(1004004, QStringLiteral("Description")), Edit1);
    form->addRow(GetLangText(1004007, QStringLiteral("Level")), CurrencyEdit2);
    form->addRow(GetLangText(1004088, QStringLiteral("Orign")), cdb_orign);
    form->addRow(GetLangText(1004243, QStringLiteral("Munka típusa")), dbc_job_type);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn13);
    buttons->addWidget(BitBtn14);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BitBtn13, &QPushButton::clicked, this, [this] {
        if (BitBtn13Click())
            accept();
    });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

bool Tfcj_item_frm::BitBtn13Click()
{
    const QString sub = Edit3->text().trimmed();
    if (sub.isEmpty())
        return feRefuse(1000273, QStringLiteral("Code required !"), Edit3);
    if (Edit1->text().trimmed().isEmpty())
        return feRefuse(1000275, QStringLiteral("Description required !"), Edit1);
    const QString code = ZComboEdit1->text() + sub;
    if (!Edit3->isReadOnly()) {
        const QVariantMap other = WsRow(QStringLiteral("select h.fcj_id, o.orign_name from fcj_head h left join "
                                                       "fcj_orign o on o.orign_id = h.orign_id where h.code = :pcode "
                                                       "and h.fcj_id <> :pid"),
                                        {{QStringLiteral("pcode"), code}, {QStringLiteral("pid"), fcjId}});
        if (!other.isEmpty())
            return feRefuse(0,
                            GetLangText(1002037, QStringLiteral("Code already exists !")) + u' ' +
                                other.value(QStringLiteral("ORIGN_NAME")).toString(),
                            Edit3);
    }
    const int jobType = dbc_job_type->currentData().toInt();
    TWsParams params;
    if (fcjId > 0)
        params.append({QStringLiteral("pFCJ_ID"), fcjId});
    params += TWsParams{
        {QStringLiteral("pREF_ID"), refId > 0 ? QVariant(refId) : QVariant()},
        {QStringLiteral("pMENU_LEVEL"), int(std::lround(CurrencyEdit2->text().toDouble()))},
        {QStringLiteral("pORIGN_ID"), cdb_orign->currentData().toInt()},
        {QStringLiteral("plang"), WsLangId()},
        {QStringLiteral("pCODE"), code},
        {QStringLiteral("pdescription"), Edit1->text().trimmed()},
        {QStringLiteral("pCAR_ID"), QVariant()},
        {QStringLiteral("pLAST_LEVEL"), QVariant()},
        {QStringLiteral("pFIXED_PRICE"), QVariant()},
        {QStringLiteral("pNOTE_FLAG"), QVariant()},
        {QStringLiteral("pQUALIFIER"), QVariant()},
        {QStringLiteral("pFROM_DATE"), QVariant()},
        {QStringLiteral("pTO_DATE"), QVariant()},
        {QStringLiteral("pfrom_import"), 1},
        {QStringLiteral("pcommit"), QStringLiteral("y")},
        {QStringLiteral("pjob_type_id"), jobType > 0 ? QVariant(jobType) : QVariant()},
    };
    try {
        const QVariantMap out = WsProc(fcjId > 0 ? QStringLiteral("UPDATE_FCJ_HEAD") : QStringLiteral("INSERT_FCJ_HEAD"),
                                       params, fcjId > 0 ? QStringList() : QStringList{QStringLiteral("pFCJ_ID")});
        if (fcjId <= 0)
            fcjId = out.value(QStringLiteral("pFCJ_ID")).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    return true;
}

bool EditFcjHeading(int &fcjId, int refId, int level, int maxSubCode, int originId, const QString &codeSub,
                    QString &code, QString &description, bool allowOriginChoice, int &jobTypeId)
{
    if (!WsRight(QStringLiteral("fcj_editor"), true))
        return false;
    auto form = std::make_unique<Tfcj_item_frm>(QApplication::activeWindow());
    form->ZComboEdit1->setText(code);
    form->Edit3->setText(codeSub);
    form->Edit3->setMaxLength(maxSubCode >= 1 ? maxSubCode : std::max(1, 20 - int(code.size())));
    const bool fixed = originId == 1 || originId == 4;
    WsFillCombo(form->cdb_orign, feOrigins(fixed ? QStringLiteral("1,4") : QStringLiteral("2,4")), false);
    WsSelect(form->cdb_orign, originId);
    form->cdb_orign->setEnabled(!fixed && allowOriginChoice);
    form->Edit3->setReadOnly(originId == 1);
    form->Edit1->setText(description);
    form->CurrencyEdit2->setText(QString::number(level + 1));
    form->fcjId = fcjId;
    form->refId = refId;
    WsSelect(form->dbc_job_type, jobTypeId);
    if (form->Edit3->isReadOnly())
        form->Edit1->setFocus();
    else
        form->Edit3->setFocus();
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    fcjId = form->fcjId;
    code = form->ZComboEdit1->text() + form->Edit3->text().trimmed();
    description = form->Edit1->text().trimmed();
    jobTypeId = form->dbc_job_type->currentData().toInt();
    return true;
}

// --- Menu line ------------------------------------------------------------------------

const QList<TFcjItemKind> &FcjItemKinds()
{
    static const QList<TFcjItemKind> kinds = {
        {1, "P", 1004020, "Alkatrész"},       {2, "L", 1004021, "Munkadíj"},
        {3, "A", 1003746, "Alvállalkozói munka"}, {4, "H", 1003747, "Egyéb szolgáltatás"},
        {6, "F", 1004022, "Folyadék"},        {7, "M", 1004201, "Vegyes jogcím"},
        {8, "T", 1005782, "Szöveg"},          {10, "P", 1004020, "Alkatrész (beszállító)"}};
    return kinds;
}

int FcjItemKindOfLetter(const QString &letter)
{
    for (const TFcjItemKind &k : FcjItemKinds())
        if (letter == QLatin1String(k.letter))
            return k.id;
    return 0;
}

Tfcj_menu_item_frm::Tfcj_menu_item_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fcj_menu_item_frm"));
    setWindowTitle(GetLangText(1004515, QStringLiteral("FCJ menu item")));
    SetTopic(QStringLiteral("html/fcjmenuitem.html"));
    cb_itemtype = new QComboBox(this);
    cb_itemtype->setObjectName(QStringLiteral("cb_itemtype"));
    cb_itemtype->addItem(QString(), 0);
    const bool uniquePerSupplier = WsFlag(QStringLiteral("partnumber_unique_site_supplier"));
    for (const TFcjItemKind &k : FcjItemKinds())
        if (k.id != 1 || !uniquePerSupplier)
            cb_itemtype->addItem(GetLangText(k.textId, QString::fromUtf8(k.name)), k.id);
    ce_itemno = new QLineEdit(this);
    ce_itemno->setObjectName(QStringLiteral("ce_itemno"));
    ce_itemno->setReadOnly(true);
    ce_itemno->setFocusPolicy(Qt::NoFocus);
    ce_part = new QLineEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    chk_by_name = new QCheckBox(GetLangText(1001039, QStringLiteral("Név szerint")), this);
    ce_labour = new QLineEdit(this);
    ce_labour->setObjectName(QStringLiteral("ce_labour"));
    b_labour = WsButton(this, "b_labour", 0, QStringLiteral("..."));
    dbc_fluid = new QComboBox(this);
    dbc_fluid->setObjectName(QStringLiteral("dbc_fluid"));
    WsFillCombo(dbc_fluid, WsRows(QStringLiteral("select fluid_id id, code || ' ' || nvl(paramsname('FLUIDS', :langid, "
                                            "fluid_id), '') name from fluids where deleted is null order by code"),
                             {{QStringLiteral("langid"), WsLangId()}}));
    dbc_jogcim = new QComboBox(this);
    dbc_jogcim->setObjectName(QStringLiteral("dbc_jogcim"));
    ce_item_desc = new QLineEdit(this);
    ce_item_desc->setObjectName(QStringLiteral("ce_item_desc"));
    ne_q = new QDoubleSpinBox(this);
    ne_q->setObjectName(QStringLiteral("ne_q"));
    ne_q->setRange(0, 999999999);
    ne_q->setDecimals(3);
    l_quantity = new QLabel(GetLangText(1003005, QStringLiteral("Quantity")), this);
    dbc_unit = new QComboBox(this);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    WsFillCombo(dbc_unit, WsRows(QStringLiteral("select item_id id, description name from code_list where list_name = "
                                           "'art_unit' and deleted is null order by item_id")));
    bOk = WsButton(this, "bOk", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    bOk->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(GetLangText(1003116, QStringLiteral("Item type")), cb_itemtype);
    form->addRow(GetLangText(1003001, QStringLiteral("Item num.")), ce_itemno);
    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    form->addRow(GetLangText(1004020, QStringLiteral("Part")), partRow);
    auto *labourRow = new QHBoxLayout;
    labourRow->addWidget(ce_labour, 1);
    labourRow->addWidget(b_labour);
    form->addRow(GetLangText(1004021, QStringLiteral("Labour")), labourRow);
    form->addRow(GetLangText(1004022, QStringLiteral("Fluid")), dbc_fluid);
    form->addRow(GetLangText(1003116, QStringLiteral("Jogcím")), dbc_jogcim);
    form->addRow(GetLangText(1004004, QStringLiteral("Description")), ce_item_desc);
    form->addRow(l_quantity, ne_q);
    form->addRow(GetLangText(1004029, QStringLiteral("Menny.egys")), dbc_unit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cb_itemtype, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading)
            SetKind(cb_itemtype->currentData().toInt());
    });
    connect(ce_part, &QLineEdit::textChanged, this, [this](const QString &text) {
        const qsizetype blank = text.indexOf(u' ');
        PartNumber = blank < 0 ? text.trimmed() : text.left(blank);
        if (!Loading)
            ArticleId = 0;
    });
    connect(ce_part, &QLineEdit::editingFinished, this, [this] {
        if (!Loading && ArticleId == 0 && !ce_part->text().trimmed().isEmpty() && !b_cancel->hasFocus())
            ResolvePart();
    });
    connect(ce_labour, &QLineEdit::textEdited, this, [this] {
        LabourId = 0;
        LabourCode.clear();
    });
    connect(ce_labour, &QLineEdit::editingFinished, this, [this] {
        if (!Loading && LabourId == 0 && !ce_labour->text().trimmed().isEmpty() && !b_cancel->hasFocus())
            ChooseLabour();
    });
    connect(b_labour, &QPushButton::clicked, this, [this] { ChooseLabour(); });
    connect(dbc_fluid, &QComboBox::currentIndexChanged, this, [this] {
        if (Loading || dbc_fluid->currentData().toInt() <= 0)
            return;
        ce_part->clear();
        ce_labour->clear();
        LabourId = 0;
        LabourCode.clear();
        dbc_jogcim->setCurrentIndex(0);
        ItemVatId = WsInt(QStringLiteral("def_tax_A"));
    });
    connect(dbc_jogcim, &QComboBox::currentIndexChanged, this, [this] {
        if (Loading)
            return;
        if (dbc_jogcim->currentData().toInt() <= 0) {
            ce_item_desc->clear();
            return;
        }
        const QVariantMap title = WsRow(QStringLiteral("select description, def_tax_id from inv_booking_codes where "
                                                       "book_id = :b"),
                                        {{QStringLiteral("b"), dbc_jogcim->currentData()}});
        if (ce_item_desc->text().trimmed().isEmpty())
            ce_item_desc->setText(title.value(QStringLiteral("DESCRIPTION")).toString());
        ItemVatId = title.value(QStringLiteral("DEF_TAX_ID")).toInt();
        ce_part->clear();
        ArticleId = 0;
        LabourId = 0;
        LabourCode.clear();
        ce_labour->clear();
        dbc_fluid->setCurrentIndex(0);
    });
    // Delete in the fluid or booking-title list takes its choice off.
    for (QComboBox *list : {dbc_fluid, dbc_jogcim})
        qiro::masterdata::RunOnKey(list, Qt::Key_Delete, [list] { list->setCurrentIndex(0); });
    // The user's way of searching parts (by number or by name) is kept from one item to the next.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->LoadArtSearchByName(chk_by_name);
    connect(this, &QDialog::finished, this, [this] {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->SaveArtSearchByName(chk_by_name);
    });
    connect(bOk, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    qApp->installEventFilter(this);
    FinishCreate();
}

void Tfcj_menu_item_frm::SetKind(int kind)
{
    const QSignalBlocker fluid(dbc_fluid);
    const QSignalBlocker jogcim(dbc_jogcim);
    for (QWidget *w : std::initializer_list<QWidget *>{ce_part, chk_by_name, ce_labour, b_labour, dbc_fluid,
                                                       dbc_jogcim, ce_item_desc})
        w->hide();
    ce_part->clear();
    ce_labour->clear();
    dbc_fluid->setCurrentIndex(0);
    dbc_jogcim->setCurrentIndex(0);
    l_quantity->setText(GetLangText(1003005, QStringLiteral("Quantity")));
    ne_q->show();
    l_quantity->show();
    dbc_unit->show();
    dbc_unit->setEnabled(true);
    if (MenuVatId > 0 && MenuVatId != ItemVatId)
        ItemVatId = 0;
    Kind = kind;
    switch (kind) {
    case 1:
    case 10:
        ce_part->show();
        chk_by_name->show();
        dbc_unit->setEnabled(false);
        break;
    case 2:
        ce_labour->show();
        b_labour->show();
        ce_item_desc->show();
        WsSelect(dbc_unit, WsInt(QStringLiteral("def_lab_unit")));
        dbc_unit->setEnabled(false);
        break;
    case 3:
    case 4:
    case 7:
        WsFillCombo(dbc_jogcim,
               WsRows(QStringLiteral("select book_id id, booking_code || ' ' || nvl(description, '') name from "
                                     "inv_booking_codes where deleted is null and system_code is null order by "
                                     "booking_code")));
        dbc_jogcim->show();
        ce_item_desc->show();
        l_quantity->setText(GetLangText(1004723, QStringLiteral("Nettó összeg")));
        dbc_unit->hide();
        if (kind == 4 && WsInt(QStringLiteral("def_alv_cat")) > 0)
            WsSelect(dbc_jogcim, WsInt(QStringLiteral("def_alv_cat")));
        break;
    case 6:
        dbc_fluid->show();
        ItemVatId = WsInt(QStringLiteral("def_tax_A"));
        break;
    case 8:
        ce_item_desc->show();
        ne_q->hide();
        l_quantity->hide();
        dbc_unit->hide();
        break;
    default:
        break;
    }
}

void Tfcj_menu_item_frm::ChooseLabour()
{
    QString code = LabourCode.isEmpty() ? ce_labour->text().trimmed() : LabourCode;
    QString workItem, description;
    int labour = 0;
    bool chosen = false;
    const QString linear = WsRow(QStringLiteral("select linear_search from ncar_brand where brand_id = :b"),
                                 {{QStringLiteral("b"), BrandId}})
                               .value(QStringLiteral("LINEAR_SEARCH"))
                               .toString();
    if (!WsSystemHasBrands() || (BrandId > 0 && !linear.isEmpty()))
        chosen = SearchLabourCode(code, description, CarTypeId, false, labour, false, false, false);
    else
        chosen = ChooseLabourCode(code, workItem, description, CarTypeId, 0, 0, labour);
    if (!chosen || labour <= 0)
        return;
    const QVariantMap row = WsRow(QStringLiteral("select l.code, l.hours, labourname(:langid, l.lab_id) name, c.tax_id "
                                                 "from labour_codes l left join labour_category c on c.cat_id = "
                                                 "l.cat_id where l.lab_id = :id"),
                                  {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("id"), labour}});
    LabourId = labour;
    LabourCode = row.value(QStringLiteral("CODE")).toString();
    {
        const QSignalBlocker block(ce_labour);
        ce_labour->setText(LabourCode + u' ' + row.value(QStringLiteral("NAME")).toString());
    }
    ne_q->setValue(row.value(QStringLiteral("HOURS")).toDouble());
    ItemVatId = row.value(QStringLiteral("TAX_ID")).toInt();
    ne_q->setEnabled(WsFlag(QStringLiteral("labour_time_can_modify")));
    ce_part->clear();
    dbc_fluid->setCurrentIndex(0);
    dbc_jogcim->setCurrentIndex(0);
}

// The main window's part information key pressed in this window is the window's own: it is
// taken before the main window's global hot key runs its menu item.
bool Tfcj_menu_item_frm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this &&
        IsMainMenuShortcut(QStringLiteral("mi_partsearch"), static_cast<QKeyEvent *>(e)->keyCombination())) {
        keyPressEvent(static_cast<QKeyEvent *>(e));
        return true;
    }
    return TZForm::eventFilter(watched, e);
}

void Tfcj_menu_item_frm::keyPressEvent(QKeyEvent *e)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), e->keyCombination())) {
        e->accept();
        if (!ce_part->isHidden() && ce_part->isEnabled() && ArticleId == 0)
            ResolvePart();
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(QString());
        return;
    }
    TZForm::keyPressEvent(e);
}

bool Tfcj_menu_item_frm::ResolvePart()
{
    if (!PartNumber.isEmpty()) {
        const QVariantMap art = WsRow(QStringLiteral("select art_id, art_name, store_unit_id, tax_id from article "
                                                     "where art_number = :pnumber and deleted is null"),
                                      {{QStringLiteral("pnumber"), PartNumber}});
        if (!art.isEmpty()) {
            const bool was = Loading;
            Loading = true;
            ce_part->setText(PartNumber + u' ' + art.value(QStringLiteral("ART_NAME")).toString());
            Loading = was;
            ArticleId = art.value(QStringLiteral("ART_ID")).toInt();
            // The line brings the part's own store unit and VAT code.
            WsSelect(dbc_unit, art.value(QStringLiteral("STORE_UNIT_ID")).toInt());
            ItemVatId = art.value(QStringLiteral("TAX_ID")).toInt();
            LabourId = 0;
            LabourCode.clear();
            ce_labour->clear();
            dbc_fluid->setCurrentIndex(0);
            dbc_jogcim->setCurrentIndex(0);
            return true;
        }
    }
    // Parts the system does not keep are found by the parts area's search.
    TPartSearchRequest request;
    request.partNumber = PartNumber;
    if (TNeighbourServices::ShowPartSearch(request) && request.partId > 0) {
        PartNumber = request.chosenNumber;
        return ResolvePart();
    }
    return false;
}

bool Tfcj_menu_item_frm::Save()
{
    switch (Kind) {
    case 1:
    case 10:
        if (PartNumber.isEmpty())
            return feRefuse(1003436, QStringLiteral("Cikkszám kötelező!"), ce_part);
        if (ArticleId == 0 && !ResolvePart())
            return feRefuse(0, FormatB(GetLangText(1011835, QStringLiteral("Nincs ilyen cikk: %s")), {PartNumber}),
                            ce_part);
        break;
    case 2:
        if (LabourCode.isEmpty() && ce_item_desc->text().trimmed().isEmpty())
            return feRefuse(1000275, QStringLiteral("Description required !"), ce_labour);
        break;
    case 3:
    case 4:
    case 7:
        if (dbc_jogcim->currentData().toInt() <= 0)
            return feRefuse(1004388, QStringLiteral("Jogcím kötelező!"), dbc_jogcim);
        break;
    case 6:
        if (dbc_fluid->currentData().toInt() <= 0)
            return feRefuse(1011841, QStringLiteral("Folyadék kötelező!"), dbc_fluid);
        break;
    case 8:
        if (ce_item_desc->text().trimmed().isEmpty())
            return feRefuse(1000275, QStringLiteral("Description required !"), ce_item_desc);
        break;
    default:
        return feRefuse(1004386, QStringLiteral("Tétel típus kötelező!"), cb_itemtype);
    }
    if (Kind != 8 && ne_q->value() == 0)
        return feRefuse(1004387, QStringLiteral("Mennyiség kötelező!"), ne_q);
    const bool needsUnit = Kind != 8 && Kind != 3 && Kind != 4 && Kind != 7;
    if (needsUnit && dbc_unit->currentData().toInt() <= 0) {
        dbc_unit->setEnabled(true);
        return feRefuse(1000274, QStringLiteral("Mennyiségi egység kötelező!"), dbc_unit);
    }
    if (Kind == 2 && ItemVatId == 0)
        ItemVatId = WsInt(QStringLiteral("def_tax_A"));
    // The menu's VAT code binds its lines.
    if (Kind != 8 && MenuVatId > 0 && ItemVatId != MenuVatId)
        return feRefuse(1012110, QStringLiteral("A tétel ÁFA kódja eltér a menü ÁFA kódjától!"), cb_itemtype);
    QString letter;
    for (const TFcjItemKind &k : FcjItemKinds())
        if (k.id == Kind)
            letter = QLatin1String(k.letter);
    const QString fluidCode = WsRow(QStringLiteral("select code from fluids where fluid_id = :f"),
                                    {{QStringLiteral("f"), dbc_fluid->currentData().toInt()}})
                                  .value(QStringLiteral("CODE"))
                                  .toString();
    TWsParams params{{QStringLiteral("pFCJ_ID"), MenuId}};
    if (ItemId > 0)
        params.append({QStringLiteral("pITEM_ID"), ItemId});
    params += TWsParams{
        {QStringLiteral("pCODE"), letter},
        {QStringLiteral("pPARTNUMBER"), Kind == 1 || Kind == 10 ? QVariant(PartNumber) : QVariant()},
        {QStringLiteral("pFLUID_CODE"), fluidCode.isEmpty() ? QVariant() : QVariant(fluidCode)},
        {QStringLiteral("pLABour_code"), LabourCode.isEmpty() ? QVariant() : QVariant(LabourCode)},
        {QStringLiteral("pQUANTITY"), Kind == 8 ? QVariant() : QVariant(ne_q->value())},
        {QStringLiteral("pART_UNIT_ID"), needsUnit && dbc_unit->currentData().toInt() > 0 ? dbc_unit->currentData()
                                                                                         : QVariant()},
        {QStringLiteral("pbook_id"), dbc_jogcim->currentData().toInt() > 0 ? QVariant(dbc_jogcim->currentData().toString())
                                                                          : QVariant()},
        {QStringLiteral("pdescription"), ce_item_desc->text().trimmed()},
        {QStringLiteral("pcommit"), QStringLiteral("y")},
    };
    try {
        const QVariantMap out = WsProc(ItemId > 0 ? QStringLiteral("UPDATE_FCJ_ITEM") : QStringLiteral("INSERT_FCJ_ITEM"),
                                       params, ItemId > 0 ? QStringList() : QStringList{QStringLiteral("pITEM_ID")});
        if (ItemId <= 0)
            ItemId = out.value(QStringLiteral("pITEM_ID")).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    return true;
}

bool EditFcjMenuItem(int brandId, int kind, int menuId, int artUnitId, int carTypeId, int bookId, int &vatId,
                     double quantity, const QString &partNumber, const QString &artName, const QString &fluidCode,
                     const QString &labourCode, const QString &labourName, const QString &description, int itemNo,
                     int &itemId)
{
    auto form = std::make_unique<Tfcj_menu_item_frm>(QApplication::activeWindow());
    form->BrandId = brandId;
    form->MenuId = menuId;
    form->ItemId = itemId;
    form->MenuVatId = vatId;
    form->ItemVatId = itemId > 0 ? vatId : 0;
    form->CarTypeId = carTypeId;
    form->Loading = true;
    form->cb_itemtype->setCurrentIndex(0);
    form->Loading = false;
    WsSelect(form->cb_itemtype, kind);
    form->SetKind(kind);
    form->Loading = true;
    form->ce_itemno->setText(QString::number(itemNo));
    WsSelect(form->dbc_unit, artUnitId > 0 ? artUnitId : form->dbc_unit->currentData().toInt());
    if (!partNumber.trimmed().isEmpty())
        form->ce_part->setText(partNumber.trimmed() + u' ' + artName);
    if (!fluidCode.isEmpty()) {
        const int fluid = WsRow(QStringLiteral("select fluid_id from fluids where code = :c"), {{QStringLiteral("c"), fluidCode}})
                              .value(QStringLiteral("FLUID_ID"))
                              .toInt();
        WsSelect(form->dbc_fluid, fluid);
    }
    if (!labourCode.trimmed().isEmpty()) {
        form->ce_labour->setText(labourCode.trimmed() + u' ' + labourName);
        form->LabourCode = labourCode.trimmed();
        form->LabourId = WsRow(QStringLiteral("select min(lab_id) id from labour_codes where code = :pcode"),
                               {{QStringLiteral("pcode"), form->LabourCode}})
                             .value(QStringLiteral("ID"))
                             .toInt();
        form->ne_q->setEnabled(WsFlag(QStringLiteral("labour_time_can_modify")));
    }
    form->Loading = false;
    WsSelect(form->dbc_jogcim, bookId);
    form->ce_item_desc->setText(description);
    form->ne_q->setValue(quantity);
    form->Loading = true;
    if (kind > 0 && !form->ne_q->isHidden() && form->ne_q->isEnabled())
        form->ne_q->setFocus();
    else if (kind > 0)
        form->ce_item_desc->setFocus();
    else
        form->cb_itemtype->setFocus();
    form->Loading = false;
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    itemId = form->ItemId;
    vatId = form->ItemVatId;
    return true;
}

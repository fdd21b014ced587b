/*
 * Edits one line of a lend that is not a stock article: mode 0 adds it, 1 modifies it, 2 only
 * shows it. Choosing a type, title or VAT code fills in dependent fields, and leaving an amount
 * field leads through AmountLeft to Recalc, which works out the whole line again. OK recalculates,
 * verifies and writes the line either to a temporary voucher, when tempHeadId is set, or to the
 * lend itself. While m_loading is true the guarded change handlers do nothing, so code that fills
 * controls sets it first and puts the former value back. m_kshByHand and m_costByHand remember the
 * user's own choices, so that a new title does not silently replace them.
 */
#include "fleet/rental/fabillinginsupd.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "fleet/core/lenditems.h"
#include "fleet/rental/fadatamod.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/items/savedinvitems.h"
#include "masterdata/registers/ksh.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/tempvoucherrecords.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// The literal is decoded as UTF-8 because of its accented letters.
QString BiT(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

// A null source leaves the box without a list instead of failing, for when the shared lists are
// not there. The null key 0 is what BiKeyOf and the <= 0 tests rely on.
TZDBLookupComboBox *BiItemLookup(QWidget *parent, const char *name, TDataSource *source, const char *key,
                               const char *list)
{
    auto *box = new TZDBLookupComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetKeyField(QString::fromLatin1(key));
    box->SetListField(QString::fromLatin1(list));
    box->SetNullValue(0);
    if (source)
        box->SetListSource(source);
    return box;
}

// Starts from money settings, two decimals and a range of plus or minus 1e12; the constructor then
// changes them for the quantity, the discount and the rates.
TZCurrencyEdit *BiAmount(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimalPlaces(2);
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    if (readOnly)
        e->setProperty("SoftDisabled", true);
    return e;
}

// The edits hold doubles, while the line is calculated and compared in Decimal. This and BiSetDec
// are the crossing points between the two.
Decimal BiDec(TZCurrencyEdit *e)
{
    return Decimal::FromDouble(e->Value());
}

void BiSetDec(TZCurrencyEdit *e, const Decimal &v)
{
    e->SetValue(v.ToDouble());
}

// 0 when nothing is chosen.
int BiKeyOf(TZDBLookupComboBox *box)
{
    return box->KeyValue().toInt();
}

// Sets only a mark on the widget; showEvent and Verify read it back to decide where the focus may
// go. True closes the control, the opposite sense of setEnabled.
void BiSoftOff(QWidget *w, bool soft)
{
    w->setProperty("SoftDisabled", soft);
}

// The current row's field of a lookup combo's list after locating its key.
QVariant BiListField(TZDBLookupComboBox *box, const char *field)
{
    // The list's own current row need not be the box's choice, so the key is located first.
    // Without a list, a match or the field, the result is an empty QVariant, which reads as 0 or
    // as an empty text.
    TDataSet *list = box->ListDataSet();
    if (!list || !box->LocateKey())
        return {};
    TField *f = list->FindField(QString::fromLatin1(field));
    return f ? f->Value() : QVariant();
}

} // namespace

// Builds the controls, fills them from the item, sets which are closed, and connects the handlers
// last. That order matters: LoadMaintanceItem opens and closes fields, and the locks of a viewed
// item have to come after it.
TFa_billing_insupd::TFa_billing_insupd(TLendItemEdit &item, QWidget *owner) : TZForm(owner), m_item(item)
{
    setObjectName(QStringLiteral("Fa_billing_insupd"));
    setWindowTitle(BiT(1003029, "Nem cikk tétel eladása"));
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    m_types = std::make_unique<TZRpcClientDBQuery>();
    m_types->SetSession(TFaDataMod::Session());
    // The item's present type is listed even if it has been deleted since, otherwise an old item
    // would open with an empty type. The list is sorted by its second column, the name.
    m_types->SetSql({QStringLiteral(
        "select invitem_maintance_id, paramsname('FA_INVITEM_MAINTANCE', :langid, invitem_maintance_id) name, book_id, "
        "ksh_id, tax_id, unit_id, price from fa_invitem_maintance where deleted is null or invitem_maintance_id = :cur "
        "order by 2")});
    TFaDataMod::SetParam(*m_types, QStringLiteral("langid"), TFaDataMod::LangId());
    TFaDataMod::SetParam(*m_types, QStringLiteral("cur"), item.maintanceId);
    m_types->Open();
    m_typeSource = std::make_unique<TDataSource>();
    m_typeSource->SetDataSet(m_types.get());

    cbe_maintance_id = BiItemLookup(this, "cbe_maintance_id", m_typeSource.get(), "INVITEM_MAINTANCE_ID", "NAME");
    // A title is known by its code, by its split code where titles are split; its name
    // stands beside it.
    const bool splitTitles = Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("jogcim_bontas"));
    // Only the column shown depends on the setting; the key is the book id in both cases.
    jogcim_choi = BiItemLookup(this, "jogcim_choi", base ? base->GetInvbookDS(2, QStringLiteral("0"), 1, -1) : nullptr,
                             "BOOK_ID", splitTitles ? "K_JOGC_ID" : "BOOKING_CODE");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(200);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    dbc_unit = BiItemLookup(this, "dbc_unit", base ? base->GetArtUnitDS() : nullptr, "ID", "DESCRIPTION");
    ne_q = BiAmount(this, "ne_q");
    ne_q->SetDecimalPlaces(4);
    // A quantity, not an amount: shown without the currency.
    ne_q->SetDisplayFormat(QStringLiteral(",##0.####"));
    ne_price = BiAmount(this, "ne_price");
    ne_disc = BiAmount(this, "ne_disc");
    // Overrides the wide money range: a discount is a percentage from 0 to 100.
    ne_disc->SetMinValue(0);
    ne_disc->SetMaxValue(100);
    ne_netto = BiAmount(this, "ne_netto");
    lc_vat_code = BiItemLookup(this, "lc_vat_code", base ? base->GetTaxcodeDS() : nullptr, "TAX_ID", "CODE");
    ne_taxrate = BiAmount(this, "ne_taxrate", true);
    // Rates, not money: shown without the currency.
    ne_taxrate->SetDisplayFormat(QStringLiteral(",##0.00"));
    ne_disc->SetDisplayFormat(QStringLiteral(",##0.00"));
    ne_taxvalue = BiAmount(this, "ne_taxvalue", true);
    ne_brutto = BiAmount(this, "ne_brutto");
    DBLookupComboBox3 =
        BiItemLookup(this, "DBLookupComboBox3", base ? base->GetCostcoverDS() : nullptr, "ID", "DESCRIPTION");
    ce_ksh = new QLineEdit(this);
    ce_ksh->setObjectName(QStringLiteral("ce_ksh"));
    ce_ksh->setReadOnly(true);
    b_ksh = new QPushButton(QStringLiteral("..."), this);
    b_ksh->setObjectName(QStringLiteral("b_ksh"));
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    b_prjsel = new QPushButton(QStringLiteral("..."), this);
    b_prjsel->setObjectName(QStringLiteral("b_prjsel"));
    cb_printonlyvalue = new QCheckBox(BiT(1003915, "Csak értéket nyomtat"), this);
    cb_printonlyvalue->setObjectName(QStringLiteral("cb_printonlyvalue"));
    chk_save = new QCheckBox(BiT(1010943, "Tétel mentése"), this);
    chk_save->setObjectName(QStringLiteral("chk_save"));
    b_ldsaved = new QPushButton(BiT(1010944, "Mentett tételek"), this);
    b_ldsaved->setObjectName(QStringLiteral("b_ldsaved"));
    b_ok = new QPushButton(BiT(1000035, "Ok"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(BiT(1000036, "Mégsem"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    auto *form = new QFormLayout;
    form->addRow(BiT(9800002, "Tétel típusa"), cbe_maintance_id);
    b_jogcim = new QPushButton(QStringLiteral("..."), this);
    b_jogcim->setObjectName(QStringLiteral("b_jogcim"));
    auto *titleRow = new QHBoxLayout;
    jogcim_szoveg = new QLineEdit(this);
    jogcim_szoveg->setObjectName(QStringLiteral("jogcim_szoveg"));
    jogcim_szoveg->setReadOnly(true);
    // Read-only text that follows the title, left out of the tab order.
    jogcim_szoveg->setFocusPolicy(Qt::NoFocus);
    titleRow->addWidget(jogcim_choi);
    titleRow->addWidget(b_jogcim);
    titleRow->addWidget(jogcim_szoveg, 1);
    form->addRow(BiT(1003204, "Jogcím"), titleRow);
    form->addRow(BiT(1003018, "Megnevezés"), Edit2);
    form->addRow(BiT(9800003, "Megjegyzés"), Edit1);
    form->addRow(BiT(9800004, "Mennyiségi egység"), dbc_unit);
    form->addRow(BiT(9800005, "Mennyiség"), ne_q);
    form->addRow(BiT(1003004, "Nettó ár") + QStringLiteral(" (%1)").arg(item.currencyName), ne_price);
    form->addRow(BiT(9800006, "Kedvezmény %"), ne_disc);
    form->addRow(BiT(9800007, "Nettó érték") + QStringLiteral(" (%1)").arg(item.currencyName), ne_netto);
    form->addRow(BiT(9800008, "ÁFA kód"), lc_vat_code);
    form->addRow(BiT(9800009, "ÁFA %"), ne_taxrate);
    form->addRow(BiT(9800010, "ÁFA érték") + QStringLiteral(" (%1)").arg(item.currencyName), ne_taxvalue);
    form->addRow(BiT(9800011, "Bruttó érték") + QStringLiteral(" (%1)").arg(item.currencyName), ne_brutto);
    form->addRow(BiT(1004246, "Költséghely"), DBLookupComboBox3);
    Tdata_mod *flags = Tdata_mod::Instance();
    auto *kshRow = new QHBoxLayout;
    kshRow->addWidget(ce_ksh, 1);
    kshRow->addWidget(b_ksh);
    auto *kshLabel = new QLabel(BiT(9800029, "KSH szám"), this);
    form->addRow(kshLabel, kshRow);
    // The label goes with its controls, so that the form does not keep a lone caption when the
    // setting is off.
    const bool useKsh = flags && flags->GetSysParamFlag(QStringLiteral("use_KSH"));
    for (QWidget *w : std::initializer_list<QWidget *>{kshLabel, ce_ksh, b_ksh})
        w->setVisible(useKsh);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_prjsel);
    auto *projectLabel = new QLabel(BiT(9800030, "Projekt"), this);
    form->addRow(projectLabel, projectRow);
    // Also decides further down whether the project's name is looked up at all.
    const bool projects = flags && flags->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{projectLabel, e_project, b_prjsel})
        w->setVisible(projects);
    form->addRow(QString(), cb_printonlyvalue);
    form->addRow(QString(), chk_save);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_ldsaved);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Fill from the caller's values without the change handlers.
    m_loading = true;
    // An item under an export type is VAT-exempt: the exemption code fills an empty VAT code only,
    // so one already stored stands. The box is closed in both cases.
    if (!item.exportFlag.isEmpty() && Tdata_mod::Instance()) {
        const int exempt = Tdata_mod::Instance()->GetVatExemptionTaxId(item.exportType, 10, 1, 0, false);
        if (item.taxId <= 0)
            item.taxId = exempt;
        BiSoftOff(lc_vat_code, true);
    }
    Edit2->setText(item.description);
    Edit1->setText(item.memo);
    dbc_unit->SetKeyValue(item.unitId);
    lc_vat_code->SetKeyValue(item.taxId);
    BiSetDec(ne_price, item.price);
    BiSetDec(ne_disc, item.discount);
    BiSetDec(ne_taxrate, item.taxRate);
    // A new item is handed the lend's VAT code alone: its rate is the code's, so that the
    // gross carries the VAT the code names.
    if (item.mode == 0 && item.taxRate.IsZero() && item.taxId > 0)
        BiSetDec(ne_taxrate, Decimal::FromDouble(BiListField(lc_vat_code, "TAX_VALUE").toDouble()));
    BiSetDec(ne_q, item.quantity);
    BiSetDec(ne_netto, item.value);
    BiSetDec(ne_taxvalue, item.taxValue);
    BiSetDec(ne_brutto, item.value + item.taxValue);
    // The limit has three meanings. 0 closes the discount field, a positive value is the highest
    // percentage, and a negative one switches the limit check off.
    if (Tdata_mod::Instance())
        m_maxDiscount = Tdata_mod::Instance()->GetMaxDiscountForGroup(0);
    BiSoftOff(ne_disc, m_maxDiscount == 0);
    cbe_maintance_id->SetKeyValue(item.maintanceId);
    jogcim_choi->SetKeyValue(item.bookId);
    DBLookupComboBox3->SetKeyValue(item.costcoverId);
    cb_printonlyvalue->setChecked(item.onlyValue);
    if (projects)
        e_project->setText(TNeighbourServices::GetProjectName(item.projectGuid));
    // Defaults are taken only for a new item; a stored one keeps its values and just gets the
    // right fields opened. Since m_loading is true here, the method also leaves the cost centre
    // and the booking code's defaults alone.
    LoadMaintanceItem(item.mode == 0);
    ShowKshNumber(m_item.kshId);
    m_loading = false;
    // AmountLeft compares against these two. Without them, tabbing through an untouched gross
    // field would count as typing a gross.
    m_lastNet = BiDec(ne_netto);
    m_lastGross = BiDec(ne_brutto);

    // What OK asks for one by one is marked before it is asked.
    if (item.mode != 2)
        for (QWidget *w : std::initializer_list<QWidget *>{jogcim_choi, DBLookupComboBox3, Edit2, lc_vat_code})
            MarkRequiredControl(w);

    // Runs after LoadMaintanceItem, which may just have opened some of these fields. OK is hidden,
    // and OkClick returns at once in this mode as well.
    if (item.mode == 2) {
        for (QWidget *w : std::initializer_list<QWidget *>{cbe_maintance_id, jogcim_choi, Edit2, Edit1, dbc_unit, ne_q,
                                                           ne_price, ne_disc, ne_netto, lc_vat_code, ne_brutto,
                                                           DBLookupComboBox3})
            BiSoftOff(w, true);
        cb_printonlyvalue->setEnabled(false);
        b_ksh->setEnabled(false);
        b_prjsel->setEnabled(false);
        b_jogcim->setEnabled(false);
        chk_save->setEnabled(false);
        b_ldsaved->setEnabled(false);
        b_ok->hide();
    }
    // Connected only now that the controls are filled. From here on a new type brings in its
    // defaults, whatever the mode.
    connect(cbe_maintance_id, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            LoadMaintanceItem(true);
    });
    connect(lc_vat_code, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            ApplyVatCode();
    });
    // Each edit passes itself along, because AmountLeft has to know which field was left to tell a
    // typed net from a typed gross.
    for (TZCurrencyEdit *e : {ne_q, ne_price, ne_netto, ne_brutto})
        connect(e, &TZCustomNumEdit::OnExit, this, [this, e] { AmountLeft(e); });
    // A discount counts as it is typed; its limit is told when the field is left.
    connect(ne_disc, &TZCustomComboEdit::OnChange, this, [this] {
        if (!m_loading)
            Recalc();
    });
    connect(ne_disc, &TZCustomNumEdit::OnExit, this, [this] {
        if (m_loading)
            return;
        // With a limit of 10, leaving 15 in the field warns and brings the focus back; 10 passes.
        // A discount of 0 is not questioned.
        if (ne_disc->Value() > m_maxDiscount && m_maxDiscount >= 0 && ne_disc->Value() != 0) {
            AppMessageDlg(BiT(1003459, "A kedvezmény nagyobb, mint a maximális kedvezmény!"), mtWarning, mbOK);
            ne_disc->setFocus();
            return;
        }
        Recalc();
    });
    connect(b_ksh, &QPushButton::clicked, this, [this] {
        int kind = 0;
        QString kindName, number, name;
        const int id = ChooseKshNumber(m_item.kshId, false, false, false, kind, kindName, number, name);
        if (id > 0) {
            // Marked as chosen by hand, so that BookIdChanged asks before a title's own number
            // replaces it. A cancelled chooser leaves everything as it was.
            m_item.kshId = id;
            m_kshByHand = true;
            ShowKshNumber(id);
        }
    });
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        // The chooser works on a copy of the id, which goes into the item only when a project was
        // really chosen.
        QString guid = m_item.projectGuid, name;
        if (TNeighbourServices::SelectProject(this, 0, guid, name)) {
            m_item.projectGuid = guid;
            e_project->setText(name);
        }
    });
    connect(b_jogcim, &QPushButton::clicked, this, [this] { ChooseTitle(); });
    // Connected without the m_loading test, unlike its neighbours: the name has to follow the
    // title also when code sets it, for instance from a saved item.
    const auto showTitleName = [this] {
        jogcim_szoveg->setText(BiKeyOf(jogcim_choi) > 0 ? BiListField(jogcim_choi, "DESCRIPTION").toString() : QString());
    };
    showTitleName();
    connect(jogcim_choi, &TZDBLookupControl::OnKeyValueChanged, this, showTitleName);
    connect(jogcim_choi, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            BookIdChanged(true);
    });
    // The cost centre set by code goes under m_loading, so the mark appears only for the user's
    // own choice.
    connect(DBLookupComboBox3, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            m_costByHand = true;
    });
    connect(b_ldsaved, &QPushButton::clicked, this, [this] { b_ldsavedClick(); });
    // Needed for the Insert key, which eventFilter picks up before the unit box sees it.
    dbc_unit->installEventFilter(this);
    connect(b_ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
    resize(480, 520);
}

// Insert in the unit list adds a unit the list lacks through the units' chooser and takes it.
bool TFa_billing_insupd::eventFilter(QObject *watched, QEvent *event)
{
    // The key is swallowed even when the chooser is cancelled, so the box does not act on it too.
    // Each other event takes the usual path.
    if (watched == dbc_unit && event->type() == QEvent::KeyPress && dbc_unit->isEnabled() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        // Opened with the present unit; a result of 0 or less leaves the unit unchanged.
        const int chosen = TInvoicingServices::ChooseArtUnit(this, dbc_unit->KeyValue().toInt());
        if (chosen > 0) {
            // The list is read again from the server: the chooser may have added the unit.
            if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
                dbc_unit->SetListSource(base->GetArtUnitDS(true));
            dbc_unit->SetKeyValue(chosen);
        }
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// A viewed item can only be closed; a modified one starts at its title, a new one at its
// description (where these are open to typing).
void TFa_billing_insupd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The mode picks the first field, but a field marked as closed does not get the focus; Qt's
    // own choice stands then.
    QWidget *start = m_item.mode == 2 ? static_cast<QWidget *>(b_cancel)
                     : m_item.mode == 1 ? static_cast<QWidget *>(jogcim_choi)
                                        : static_cast<QWidget *>(Edit2);
    if (!start->property("SoftDisabled").toBool())
        start->setFocus();
}

TFa_billing_insupd::~TFa_billing_insupd() = default;

// Applies the chosen type to the form. It is called from the constructor with m_loading set and
// from the type box without it, and that difference decides whether the title's defaults are
// pulled in. takeDefaults separately decides whether text, unit, VAT code and amounts are
// overwritten.
void TFa_billing_insupd::LoadMaintanceItem(bool takeDefaults)
{
    const int id = BiKeyOf(cbe_maintance_id);
    const bool found = id > 0 && m_types->Locate(QStringLiteral("INVITEM_MAINTANCE_ID"), id, {});
    // Without a type the user describes the line freely, so the fields a type may have closed are
    // opened again. The values in them stay.
    if (!found) {
        m_typePriced = false;
        for (QWidget *w : std::initializer_list<QWidget *>{jogcim_choi, Edit2, dbc_unit, ne_price, ne_netto, ne_brutto})
            BiSoftOff(w, false);
        // A voucher's rental line keeps its type and title.
        if (m_item.tempHeadId > 0) {
            // Done after the loop above, which has just opened the title.
            BiSoftOff(cbe_maintance_id, true);
            BiSoftOff(jogcim_choi, true);
            b_jogcim->setEnabled(false);
        }
        return;
    }
    const int book = FaInt(m_types.get(), "BOOK_ID");
    const int unit = FaInt(m_types.get(), "UNIT_ID");
    const Decimal price = FaDecimal(m_types.get(), "PRICE");
    {
        // A chosen type brings its booking code's defaults in place of what stood before:
        // the cost centre is the code's (or none), taken without a question.
        const bool was = m_loading;
        // Setting the title and the cost centre would otherwise fire their handlers: the title's
        // would ask its question and the cost centre's would mark the change as made by hand.
        m_loading = true;
        if (book > 0)
            jogcim_choi->SetKeyValue(book);
        // Only on the user's change of type. During the first fill the stored cost centre has to
        // survive.
        if (!was)
            DBLookupComboBox3->SetKeyValue(0);
        m_loading = was;
        if (!was) {
            // Cleared before the call, so the emptied cost centre is not mistaken for a choice
            // worth asking about. BookIdChanged then fills in the new title's defaults without a
            // question.
            m_costByHand = false;
            BookIdChanged(false);
        }
    }
    if (takeDefaults) {
        // An export item keeps its exemption code; the type's VAT code would put the tax back on
        // it.
        if (m_item.exportFlag.isEmpty() && FaInt(m_types.get(), "TAX_ID") > 0) {
            lc_vat_code->SetKeyValue(FaInt(m_types.get(), "TAX_ID"));
            BiSetDec(ne_taxrate, Decimal::FromDouble(BiListField(lc_vat_code, "TAX_VALUE").toDouble()));
        }
        dbc_unit->SetKeyValue(unit);
        // A type without a KSH id leaves the present one in place.
        if (FaInt(m_types.get(), "KSH_ID") > 0) {
            m_item.kshId = FaInt(m_types.get(), "KSH_ID");
            ShowKshNumber(m_item.kshId);
        }
        Edit2->setText(FaText(m_types.get(), "NAME"));
        BiSetDec(ne_q, Decimal());
        // The price of a type with a unit is a unit price: 5000 becomes quantity 1 at 5000.
        // Without a unit it is the whole net value: quantity and price are 0 and 5000 goes into
        // the net field.
        if (unit > 0) {
            BiSetDec(ne_price, price);
            BiSetDec(ne_q, Decimal(1));
        } else {
            BiSetDec(ne_netto, price);
            BiSetDec(ne_price, Decimal());
        }
        // The amounts have just been given from the net side, so a gross typed for the former type
        // must not drive the calculation.
        m_grossDriven = false;
        Recalc();
    }
    // A title that comes with the type is closed; a type without one leaves the choice open.
    BiSoftOff(jogcim_choi, book > 0);
    // Three cases follow. A priced type closes all amounts except the quantity, which is open if
    // there is a unit to count. An unpriced type with a unit takes quantity and price and leaves
    // net and gross to the calculation. With neither, everything is open.
    m_typePriced = !price.IsZero();
    if (m_typePriced) {
        for (QWidget *w : std::initializer_list<QWidget *>{dbc_unit, ne_price, ne_netto, ne_brutto})
            BiSoftOff(w, true);
        BiSoftOff(ne_q, unit <= 0);
    } else if (unit > 0) {
        BiSoftOff(dbc_unit, true);
        BiSoftOff(ne_q, false);
        BiSoftOff(ne_price, false);
        BiSoftOff(ne_netto, true);
        BiSoftOff(ne_brutto, true);
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{dbc_unit, ne_q, ne_price, ne_netto, ne_brutto})
            BiSoftOff(w, false);
    }
}

// Only shows the number; the item's kshId is set by the callers. An id of 0 or less empties the
// field without asking the database.
void TFa_billing_insupd::ShowKshNumber(int kshId)
{
    if (kshId <= 0) {
        ce_ksh->clear();
        return;
    }
    TZRpcClientDBQuery q;
    q.SetSession(TFaDataMod::Session());
    // The type's name, the number and its own name come back in one row, the names in the user's
    // language.
    q.SetSql({QStringLiteral("select paramsname('KSH_TYPE', :l, n.ksh_type_id) kind, n.ksh_number, "
                             "paramsname('KSH_NUMBER', :l, n.ksh_id) name from ksh_number n where n.ksh_id = :k")});
    TFaDataMod::SetParam(q, QStringLiteral("l"), TFaDataMod::LangId());
    TFaDataMod::SetParam(q, QStringLiteral("k"), kshId);
    q.Open();
    QStringList parts;
    // Empty parts are skipped, so no stray comma appears: a missing kind gives "number, name".
    for (const char *f : {"KIND", "KSH_NUMBER", "NAME"})
        if (!FaText(&q, f).isEmpty())
            parts << FaText(&q, f);
    ce_ksh->setText(parts.join(QStringLiteral(", ")));
}

// Lets the user pick a title in the chooser in place of the box. Cancelling, or a result without a
// book id, changes nothing.
void TFa_billing_insupd::ChooseTitle()
{
    QString code, name;
    int index = 0, book = BiKeyOf(jogcim_choi);
    if (!ChooseJogcim(this, code, name, 1, QStringLiteral("0"), 2, nullptr, index, book) || book <= 0)
        return;
    const bool was = m_loading;
    // Keeps the box's handler quiet, so that BookIdChanged runs once, by the call below, after the
    // name has been taken over.
    m_loading = true;
    jogcim_choi->SetKeyValue(book);
    m_loading = was;
    if (!name.isEmpty())
        Edit2->setText(name);
    // May ask whether the title's defaults should replace what the user chose by hand; the focus
    // then goes on to the cost centre, the next thing to settle.
    BookIdChanged(true);
    DBLookupComboBox3->setFocus();
}

// Brings in the KSH number, cost centre and VAT code that belong to the title. The first two
// replace what is there, with a question if that was chosen by hand; the VAT code only fills a
// gap.
void TFa_billing_insupd::BookIdChanged(bool questionAllowed)
{
    const int book = BiKeyOf(jogcim_choi);
    if (book <= 0)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(TFaDataMod::Session());
    q.SetSql({QStringLiteral("select b.def_ksh, b.costcover_id, b.def_tax_id, t.tax_value from inv_booking_codes b "
                             "left join taxcode t on t.tax_id = b.def_tax_id where b.book_id = :b")});
    TFaDataMod::SetParam(q, QStringLiteral("b"), book);
    q.Open();
    const int defKsh = FaInt(&q, "DEF_KSH"), defCost = FaInt(&q, "COSTCOVER_ID");
    // Only a real clash counts. With cost centre 5 chosen by hand, a title whose default is 7
    // asks; a title with default 5 or with none does not. The KSH number is judged the same way.
    const bool conflict = (m_kshByHand && defKsh > 0 && defKsh != m_item.kshId) ||
                          (m_costByHand && defCost > 0 && defCost != BiKeyOf(DBLookupComboBox3));
    // Without a clash, or when no question is allowed, the defaults are taken at once, except for
    // a viewed item.
    bool take = m_item.mode != 2;
    if (conflict && questionAllowed)
        take = BigQuestion(this, 1003604, 1003606, 0, true, false, false, 1003568, 0, 1003567, 1, 0, 2, 0) == 1;
    if (take) {
        const bool was = m_loading;
        m_loading = true;
        // A title without its own number or cost centre leaves the present one, so no field is
        // emptied here.
        if (defKsh > 0) {
            m_item.kshId = defKsh;
            ShowKshNumber(defKsh);
        }
        if (defCost > 0)
            DBLookupComboBox3->SetKeyValue(defCost);
        m_loading = was;
        // The values now count as the title's, and the next title may replace them unasked. When
        // the user refuses, the marks stay and the next clash asks again.
        m_kshByHand = m_costByHand = false;
    }
    // An empty VAT code takes the booking code's, unless the export type exempts the item.
    if (BiKeyOf(lc_vat_code) <= 0 && m_item.exportFlag.isEmpty() && FaInt(&q, "DEF_TAX_ID") > 0) {
        lc_vat_code->SetKeyValue(FaInt(&q, "DEF_TAX_ID"));
        m_item.taxId = FaInt(&q, "DEF_TAX_ID");
        // The rate comes from the same row as the code, so the two belong together. Under
        // m_loading the recalculation is left to whoever is filling the form.
        BiSetDec(ne_taxrate, FaDecimal(&q, "TAX_VALUE"));
        if (!m_loading)
            Recalc();
    }
}

// Keeps the item's VAT code and the shown rate in step with the box, then works out the amounts in
// whichever direction is current. With no code chosen the rate becomes 0.
void TFa_billing_insupd::ApplyVatCode()
{
    m_item.taxId = BiKeyOf(lc_vat_code);
    BiSetDec(ne_taxrate, Decimal::FromDouble(BiListField(lc_vat_code, "TAX_VALUE").toDouble()));
    Recalc();
}

// Decides which side of the line is the given one before recalculating. If the last gross was
// 1270, leaving 1300 in that field makes the gross the given amount; leaving 1270 changes nothing.
// Leaving quantity or price goes back to the net side even when they are unchanged.
void TFa_billing_insupd::AmountLeft(TZCurrencyEdit *sender)
{
    if (m_loading)
        return;
    // A typed gross turns the item gross-driven; a typed net turns it back.
    if (sender == ne_brutto && !BiDec(ne_brutto).IsZero() && BiDec(ne_brutto) != m_lastGross)
        m_grossDriven = true;
    else if (sender == ne_netto && !BiDec(ne_netto).IsZero() && BiDec(ne_netto) != m_lastNet)
        m_grossDriven = false;
    else if (sender == ne_q || sender == ne_price)
        m_grossDriven = false;
    // A typed gross leaves the tick and the quantity's sign alone. Otherwise a line without a
    // quantity or a price is set to print its value only, which replaces a tick made by hand.
    if (sender != ne_brutto) {
        cb_printonlyvalue->setChecked(BiDec(ne_q).IsZero() || BiDec(ne_price).IsZero());
        // A quantity of -3 becomes 3; a negative line has to come from the price or the value.
        BiSetDec(ne_q, BiDec(ne_q).Abs());
    }
    Recalc();
}

// The one place where the amounts are brought into agreement. All fields go in,
// CalcLendItemAmounts adjusts them from the net or the gross side, and the result is written back.
void TFa_billing_insupd::Recalc()
{
    // The values are given by position, so their order has to match the members of
    // TLendItemAmounts; OkClick has the same list.
    TLendItemAmounts a{BiDec(ne_q), BiDec(ne_price), BiDec(ne_disc), BiDec(ne_netto), BiDec(ne_taxvalue), BiDec(ne_brutto),
                       BiDec(ne_taxrate)};
    CalcLendItemAmounts(a, m_grossDriven, m_item.decimals);
    const bool was = m_loading;
    // Writing back would otherwise set off handlers that call this method again. Discount and rate
    // are inputs only and are not rewritten.
    m_loading = true;
    BiSetDec(ne_q, a.quantity);
    BiSetDec(ne_price, a.price);
    BiSetDec(ne_netto, a.net);
    BiSetDec(ne_taxvalue, a.vat);
    BiSetDec(ne_brutto, a.gross);
    m_loading = was;
    // The new figures are the baseline from which AmountLeft recognises the next typed net or
    // gross.
    m_lastNet = a.net;
    m_lastGross = a.gross;
}

// Stops at the first missing item, tells it and moves the focus there, so the user deals with one
// message at a time. It expects amounts that have just been recalculated.
bool TFa_billing_insupd::Verify()
{
    const auto fail = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(BiT(id, text), mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    // Only zero is refused; a negative net passes. When the net field is closed the focus goes to
    // the quantity, from which the net can be changed.
    if (BiDec(ne_netto).IsZero())
        return fail(1003916, "A nettó érték nem lehet 0!", ne_netto->property("SoftDisabled").toBool() ? ne_q : ne_netto);
    if (BiKeyOf(jogcim_choi) <= 0)
        return fail(1004388, "Jogcím kötelező!", jogcim_choi);
    if (BiKeyOf(DBLookupComboBox3) <= 0)
        return fail(1004550, "Költséghely kötelező!", DBLookupComboBox3);
    if (Edit2->text().trimmed().isEmpty())
        return fail(1004389, "Megnevezés kötelező!", Edit2);
    if (BiKeyOf(lc_vat_code) <= 0)
        return fail(1006197, "Nem adott meg ÁFA kódot!", lc_vat_code);
    return true;
}

// Recalculates, checks, writes and closes, in that order. The window is accepted only after the
// server has taken the line; a refusal before that leaves it open.
void TFa_billing_insupd::OkClick()
{
    if (m_item.mode == 2)
        return;
    // OK by the default button leaves no field: the quantity is made positive as leaving it
    // would, before the amounts are worked out from it.
    BiSetDec(ne_q, BiDec(ne_q).Abs());
    Recalc();
    if (!Verify())
        return;
    // Read again after the recalculation, so what is stored is what the user sees.
    TLendItemAmounts a{BiDec(ne_q), BiDec(ne_price), BiDec(ne_disc), BiDec(ne_netto), BiDec(ne_taxvalue), BiDec(ne_brutto),
                       BiDec(ne_taxrate)};
    // A line of a temporary voucher is written with the full set of invoice fields and leaves the
    // method here; the lend's own table is not touched.
    if (m_item.tempHeadId > 0) {
        // The shown amounts are the line's currency amounts; its home amounts are the same
        // on a home-currency invoice and converted at the invoice's rate on a foreign one.
        const auto home = [this](const Decimal &amount) {
            // On a home-currency invoice the amount passes through unchanged, without any rounding
            // a conversion could bring.
            return m_item.foreignCurrency ? FaHomeAmount(amount.ToDouble(), m_item.rate) : amount.ToDouble();
        };
        TMoveTempItem line;
        // The voucher line has no fields named for a lend, so the lend id travels in tender, the
        // plate in variableSymbol and the type in supOrderType. Code that reads the line back has
        // to use the same places.
        line.tender = m_item.lendId;
        line.description = Edit2->text().trimmed();
        line.memo = Edit1->text();
        line.quantity = a.quantity.ToDouble();
        line.qMultiplayer = 1;
        line.currPrice = a.price.ToDouble();
        line.currNetto = a.net.ToDouble();
        line.currVat = a.vat.ToDouble();
        line.price = home(a.price);
        line.value = home(a.net);
        line.taxValue = home(a.vat);
        line.taxRate = a.rate.ToDouble();
        line.taxId = BiKeyOf(lc_vat_code);
        line.discount = a.discount.ToDouble();
        line.unitId = BiKeyOf(dbc_unit);
        line.costCoverId = BiKeyOf(DBLookupComboBox3);
        line.arvId = BiKeyOf(jogcim_choi);
        line.kshId = m_item.kshId;
        line.projectGuid = m_item.projectGuid;
        line.orderNo = m_item.orderNo;
        line.variableSymbol = m_item.licPlate;
        line.lstHide = cb_printonlyvalue->isChecked() ? QStringLiteral("y") : QString();
        line.supOrderType = m_item.maintanceId;
        line.mayReturnVat = true;
        // A missing rate is stored as 1, so that no line carries a rate of 0.
        line.rate = m_item.rate > 0 ? m_item.rate : 1;
        line.itemNo = m_item.itemNo;
        // Goes in as the present line id and comes back through the same variable; it is copied
        // into the item only after a successful write.
        int tempId = m_item.itemId;
        // A refused write shows the server's message; the window stays open with the input.
        try {
            if (!Tdata_mod::Instance()->WriteMoveTempItem1(tempId, m_item.tempHeadId, 7, line))
                return;
        } catch (const Exception &e) {
            ShowFaWriteError(this, e);
            return;
        }
        m_item.itemId = tempId;
        // After the write, so that a line the server refused does not end up among the saved ones.
        StoreWhenAsked();
        accept();
        return;
    }
    // Only lines going to the lend's table are adjusted this way; a voucher line has been sent
    // above as it was calculated.
    NormaliseLendItemForSave(a);
    TFaParams params;
    // An update has to name its item, while an insert gets the id back as an output parameter,
    // read further down.
    if (m_item.mode == 1)
        params.append({QStringLiteral("pitem_id"), m_item.itemId});
    params.append({QStringLiteral("plend_id"), m_item.lendId});
    params.append({QStringLiteral("pINVITEM_MAINTANCE_id"), FaIdParam(BiKeyOf(cbe_maintance_id))});
    params.append({QStringLiteral("pdescription"), Edit2->text().trimmed()});
    params.append({QStringLiteral("pquantity"), a.quantity.ToDouble()});
    params.append({QStringLiteral("punit_id"), FaIdParam(BiKeyOf(dbc_unit))});
    params.append({QStringLiteral("pdiscount"), a.discount.ToDouble()});
    params.append({QStringLiteral("pprice"), a.price.ToDouble()});
    params.append({QStringLiteral("pvalue"), a.net.ToDouble()});
    params.append({QStringLiteral("ptax_value"), a.vat.ToDouble()});
    params.append({QStringLiteral("pksh_id"), FaIdParam(m_item.kshId)});
    params.append({QStringLiteral("ptax_id"), FaIdParam(BiKeyOf(lc_vat_code))});
    params.append({QStringLiteral("pbook_id"), FaIdParam(BiKeyOf(jogcim_choi))});
    params.append({QStringLiteral("pcostcover_id"), FaIdParam(BiKeyOf(DBLookupComboBox3))});
    params.append({QStringLiteral("pmemo"), Edit1->text()});
    params.append({QStringLiteral("pprojectguid"), m_item.projectGuid});
    params.append({QStringLiteral("ponlyvalue"), FaFlagParam(cb_printonlyvalue->isChecked())});
    // A refused write shows the server's message; the window stays open with the input.
    QVariantMap out;
    try {
        // Both procedures share the parameter list; only the name and the expected output differ
        // by mode.
        out = FaDataMod()->RunProc(m_item.mode == 1 ? QStringLiteral("FA_UPDATE_LEND_ITEM")
                                                    : QStringLiteral("FA_INSERT_LEND_ITEM"),
                                   params, m_item.mode == 1 ? QStringList() : QStringList{QStringLiteral("pitem_id")});
    } catch (const Exception &e) {
        ShowFaWriteError(this, e);
        return;
    }
    // Without the new id the item could not be modified or found again later.
    if (m_item.mode == 0)
        m_item.itemId = out.value(QStringLiteral("pitem_id")).toInt();
    StoreWhenAsked();
    accept();
}

// Keeps the line as a template for b_ldsavedClick. It is called only once the item itself has been
// written.
void TFa_billing_insupd::StoreWhenAsked()
{
    if (!chk_save->isChecked())
        return;
    TSavedInvoiceItem saved;
    saved.bookId = BiKeyOf(jogcim_choi);
    saved.costCoverId = BiKeyOf(DBLookupComboBox3);
    saved.unitId = BiKeyOf(dbc_unit);
    saved.kshId = m_item.kshId;
    saved.taxId = BiKeyOf(lc_vat_code);
    saved.description = Edit2->text().trimmed();
    saved.memo = Edit1->text();
    // Quantity, price and net are enough: VAT and gross are worked out again when the template is
    // loaded. The discount is not part of it.
    saved.quantity = BiDec(ne_q);
    saved.price = BiDec(ne_price);
    saved.net = BiDec(ne_netto);
    saved.valueOnly = cb_printonlyvalue->isChecked();
    // The item is written by now: a refused saved line is said, and the item stays.
    try {
        StoreSavedInvoiceItem(saved);
    } catch (const Exception &e) {
        ShowFaWriteError(this, e);
    }
}

// Fills the form from a saved line. Cancelling the chooser, or a line that cannot be read, leaves
// the form untouched.
void TFa_billing_insupd::b_ldsavedClick()
{
    int id = 0;
    TSavedInvoiceItem saved;
    if (!ChooseSavedInvoiceItem(this, id) || !ReadSavedInvoiceItem(id, saved))
        return;
    // Otherwise setting the title would run BookIdChanged, whose defaults could replace the saved
    // KSH number and cost centre.
    m_loading = true;
    jogcim_choi->SetKeyValue(saved.bookId);
    m_item.kshId = saved.kshId;
    ShowKshNumber(saved.kshId);
    DBLookupComboBox3->SetKeyValue(saved.costCoverId);
    Edit2->setText(saved.description);
    BiSetDec(ne_q, saved.quantity);
    dbc_unit->SetKeyValue(saved.unitId);
    BiSetDec(ne_price, saved.price);
    BiSetDec(ne_netto, saved.net);
    Edit1->setText(saved.memo);
    lc_vat_code->SetKeyValue(saved.taxId);
    m_loading = false;
    // A saved line has no gross, so it has to be calculated from the net side.
    m_grossDriven = false;
    // The handler was silent while the code was set, so rate and amounts are brought up to date
    // here. A discount already in the form still applies.
    ApplyVatCode();
    cb_printonlyvalue->setChecked(saved.valueOnly);
}

// Opens the editor modally and tells whether something was stored. Even viewing needs the inv_edit
// right. A viewed item gives false, so callers have no reason to read their list again.
bool EditLendBillingItem(TLendItemEdit &item, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The checks run left to right: the data module has to exist before the right is asked, and
    // the session before the dialog opens its type list.
    if (!dm || !EnsureFaDataMod() || !dm->CheckRight(QStringLiteral("inv_edit")))
        return false;
    TFa_billing_insupd dialog(item, owner);
    return dialog.exec() == QDialog::Accepted && item.mode != 2;
}

} // namespace qiro::fleet

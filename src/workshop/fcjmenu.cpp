#include "workshop/fcjmenu.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "masterdata/registers/ksh.h"
#include "shell/mainform.h"
#include "masterdata/register/registerservices.h"
#include "workshop/fcjeditors.h"
#include "workshop/labourtree.h"
#include "workshop/workshoplogic.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace qiro::workshop;

namespace {

enum FmItemColumn
{
    ColNo,
    ColType,
    ColCode,
    ColDescription,
    ColQuantity,
    ColUnit,
    ColGross,
    ColCount
};

QDoubleSpinBox *fmeMoney(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(-999999999, 999999999);
    box->setDecimals(2);
    box->setGroupSeparatorShown(true);
    return box;
}

// Leaving a field runs its handler (the net and gross prices).
class TFmeLeave : public QObject
{
public:
    TFmeLeave(QObject *parent, std::function<void()> onEnter, std::function<void()> onLeave)
        : QObject(parent), m_enter(std::move(onEnter)), m_leave(std::move(onLeave))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_enter)
            m_enter();
        if (event->type() == QEvent::FocusOut && m_leave)
            m_leave();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_enter, m_leave;
};

QVariant fmeDate(const QLineEdit *edit)
{
    const QDate d = QDate::fromString(edit->text().trimmed(), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

Tfcjmenu_frm::Tfcjmenu_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fcjmenu_frm"));
    setWindowTitle(GetLangText(1004018, QStringLiteral("FCJ menu")));
    SetTopic(QStringLiteral("html/fcjmenu_edit.html"));
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    ebCodeMain = edit("ebCodeMain");
    ebCodeMain->setReadOnly(true);
    ebCodeSub = edit("ebCodeSub");
    ebDescription = edit("ebDescription");
    dblcmbCarType = combo("dblcmbCarType");
    cueLevel = edit("cueLevel");
    cueLevel->setReadOnly(true);
    ebQualifier = edit("ebQualifier");
    deDateFrom = edit("deDateFrom");
    deDateTo = edit("deDateTo");
    for (QLineEdit *d : {deDateFrom, deDateTo})
        d->setPlaceholderText(QStringLiteral("ÉÉÉÉ-HH-NN"));
    dblcmbOrigin = combo("dblcmbOrigin");
    dbc_job_type = combo("dbc_job_type");
    dbc_instrument = combo("dbc_instrument");
    lc_vat_code = combo("lc_vat_code");
    cmbeKSH = new TZComboEdit(this);
    cmbeKSH->setObjectName(QStringLiteral("cmbeKSH"));
    cmbeKSH->SetCustomValue(0);
    cbNoteFlag = new QCheckBox(GetLangText(1004513, QStringLiteral("Anyag előjegyezhető ")), this);
    cb_hide_print_items = new QCheckBox(GetLangText(1012017, QStringLiteral("Tételek nem nyomtatódnak")), this);
    cb_ncar_job = new QCheckBox(GetLangText(1012264, QStringLiteral("UGK munkalapon nem keletkezik job hozzá")), this);
    chk_fix_price = new QCheckBox(GetLangText(1003155, QStringLiteral("Nettó érték")), this);
    chk_fix_price->setObjectName(QStringLiteral("chk_fix_price"));
    cuePriceNetto = fmeMoney(this, "cuePriceNetto");
    cuePriceTax = fmeMoney(this, "cuePriceTax");
    cuePriceTax->setReadOnly(true);
    cuePriceBrutto = fmeMoney(this, "cuePriceBrutto");
    ce_calc_netto = fmeMoney(this, "ce_calc_netto");
    ce_calc_vat = fmeMoney(this, "ce_calc_vat");
    menu_sum = fmeMoney(this, "menu_sum");
    for (QDoubleSpinBox *b : {ce_calc_netto, ce_calc_vat, menu_sum})
        b->setReadOnly(true);
    tv = new QTableWidget(0, ColCount, this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHorizontalHeaderLabels({GetLangText(1004024, QStringLiteral("Sorsz.")),
                                   GetLangText(1004025, QStringLiteral("Tétel típus")),
                                   GetLangText(1004026, QStringLiteral("Kód")),
                                   GetLangText(1004027, QStringLiteral("Megnevezés")),
                                   GetLangText(1004028, QStringLiteral("Mennyiség")),
                                   GetLangText(1004029, QStringLiteral("Menny.egys")),
                                   GetLangText(0, QStringLiteral("Bruttó érték"))});
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    BitBtn7 = WsButton(this, "BitBtn7", 1000036, QStringLiteral("Cancel"));
    b_Newitem = WsButton(this, "b_Newitem", 1000032, QStringLiteral("New item"));
    b_mod = WsButton(this, "b_mod", 1000033, QStringLiteral("Modify"));
    b_del = WsButton(this, "b_del", 1000034, QStringLiteral("Delete"));
    b_quicksearch = WsButton(this, "b_quicksearch", 1011894, QStringLiteral("Gyors keresésbe"));
    b_log = WsButton(this, "b_log", 1000352, QStringLiteral("&Napló"));

    WsFillCombo(dblcmbCarType, WsCarTypes(WsBrandId()));
    WsFillCombo(dbc_job_type, WsRows(QStringLiteral("select item_id id, description name from code_list where list_name = "
                                                "'job_type' and deleted is null order by item_id")));
    WsFillCombo(dbc_instrument, WsRows(QStringLiteral("select item_id id, description name from code_list where "
                                                  "list_name = 'instrument' and deleted is null order by item_id")));
    WsFillCombo(lc_vat_code, WsRows(QStringLiteral("select tax_id id, code || ' ' || nvl(paramsname('TAXCODE', :langid, "
                                               "tax_id), '') name from taxcode where deleted is null order by tax_id"),
                                {{QStringLiteral("langid"), WsLangId()}}));

    auto *head = new QGridLayout;
    int row = 0;
    const auto add = [&](int textId, const QString &text, QWidget *w, int column = 0) {
        head->addWidget(new QLabel(GetLangText(textId, text), this), row, column);
        head->addWidget(w, row, column + 1);
    };
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(ebCodeMain);
    codeRow->addWidget(ebCodeSub, 1);
    head->addWidget(new QLabel(GetLangText(1004003, QStringLiteral("Kód")), this), row, 0);
    head->addLayout(codeRow, row, 1);
    add(1004007, QStringLiteral("Szint"), cueLevel, 2);
    ++row;
    add(1004004, QStringLiteral("&Leírás"), ebDescription);
    add(1004037, QStringLiteral("Modell"), dblcmbCarType, 2);
    ++row;
    add(1004517, QStringLiteral("Kivitel"), ebQualifier);
    auto *dates = new QHBoxLayout;
    dates->addWidget(deDateFrom);
    dates->addWidget(new QLabel(GetLangText(1008525, QStringLiteral("-")), this));
    dates->addWidget(deDateTo);
    head->addWidget(new QLabel(GetLangText(1004518, QStringLiteral("Évjárat")), this), row, 2);
    head->addLayout(dates, row, 3);
    ++row;
    add(1004088, QStringLiteral("Eredet"), dblcmbOrigin);
    add(1004243, QStringLiteral("Munka típusa"), dbc_job_type, 2);
    ++row;
    add(1011405, QStringLiteral("Berendezés"), dbc_instrument);
    add(2205417, QStringLiteral("Áfa kód"), lc_vat_code, 2);
    ++row;
    {
        // The statistical number where the installation keeps them.
        auto *kshLabel = new QLabel(GetLangText(1000186, QStringLiteral("KSH szám")), this);
        kshLabel->setObjectName(QStringLiteral("lbl_ksh"));
        head->addWidget(kshLabel, row, 0);
        head->addWidget(cmbeKSH, row, 1, 1, 3);
        const bool ksh = WsFlag(QStringLiteral("use_KSH"));
        kshLabel->setVisible(ksh);
        cmbeKSH->setVisible(ksh);
    }
    ++row;
    head->addWidget(cbNoteFlag, row, 0, 1, 2);
    head->addWidget(cb_hide_print_items, row, 2, 1, 2);
    ++row;
    head->addWidget(cb_ncar_job, row, 0, 1, 4);

    auto *fix = new QGroupBox(GetLangText(2001073, QStringLiteral("Fix ár")), this);
    auto *fixLayout = new QFormLayout(fix);
    fixLayout->addRow(chk_fix_price, cuePriceNetto);
    fixLayout->addRow(GetLangText(1003156, QStringLiteral("Áfa érték")), cuePriceTax);
    fixLayout->addRow(GetLangText(1003157, QStringLiteral("Fix ár(bruttó)")), cuePriceBrutto);
    auto *calc = new QGroupBox(GetLangText(1012751, QStringLiteral("kalkulált ár")), this);
    auto *calcLayout = new QFormLayout(calc);
    calcLayout->addRow(GetLangText(1003155, QStringLiteral("Nettó érték")), ce_calc_netto);
    calcLayout->addRow(GetLangText(1003156, QStringLiteral("Áfa érték")), ce_calc_vat);
    calcLayout->addRow(GetLangText(1003157, QStringLiteral("Fix ár(bruttó)")), menu_sum);
    auto *prices = new QHBoxLayout;
    prices->addWidget(fix);
    prices->addWidget(calc);
    auto *itemButtons = new QHBoxLayout;
    for (TZButton *b : {b_Newitem, b_mod, b_del, b_quicksearch, b_log})
        itemButtons->addWidget(b);
    itemButtons->addStretch(1);
    itemButtons->addWidget(b_ok);
    itemButtons->addWidget(BitBtn7);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(prices);
    layout->addWidget(tv, 1);
    layout->addLayout(itemButtons);
    resize(860, 700);

    cuePriceNetto->installEventFilter(new TFmeLeave(this, {}, [this] { NetLeft(); }));
    cuePriceBrutto->installEventFilter(
        new TFmeLeave(this, [this] { GrossOnEnter = cuePriceBrutto->value(); }, [this] { GrossLeft(); }));
    connect(chk_fix_price, &QCheckBox::clicked, this, [this] { FixPriceToggled(); });
    connect(cmbeKSH, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeKSHButtonClick(); });
    connect(cmbeKSH, &QLineEdit::textEdited, this, [this] { cmbeKSH->SetCustomValue(0); });
    connect(cmbeKSH, &QLineEdit::editingFinished, this, [this] {
        if (!cmbeKSH->text().trimmed().isEmpty() && cmbeKSH->CustomValue().toInt() == 0)
            cmbeKSHButtonClick();
    });
    connect(lc_vat_code, &QComboBox::currentIndexChanged, this, [this] { VatChanged(); });
    connect(dblcmbOrigin, &QComboBox::currentIndexChanged, this, [this] { OriginChanged(); });
    connect(dbc_job_type, &QComboBox::currentIndexChanged, this, [this] { OriginChanged(); });
    connect(b_Newitem, &QPushButton::clicked, this, [this] { NewItem(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { ModifyItem(); });
    connect(tv, &QTableWidget::cellDoubleClicked, this, [this] {
        if (b_mod->isEnabled())
            ModifyItem();
    });
    connect(b_del, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(b_quicksearch, &QPushButton::clicked, this, [this] {
        const int brand = WsRow(QStringLiteral("select brand from car_type where cartype_id = :c"),
                                {{QStringLiteral("c"), dblcmbCarType->currentData().toInt()}})
                              .value(QStringLiteral("BRAND"))
                              .toInt();
        WriteQuickSearchEntry(0, 2, ebDescription->text().trimmed(), 0, FcjId, brand);
    });
    connect(b_log, &QPushButton::clicked, this, [this] {
        qiro::masterdata::ShowRegisterLog(QStringLiteral("FCJ_HEAD"), FcjId,
                                          ebCodeMain->text() + ebCodeSub->text() + u' ' + ebDescription->text());
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        b_ok->setFocus(); // pending field exits run first
        if (write_head())
            accept();
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { reject(); });
    qApp->installEventFilter(this);
    FinishCreate();
}

// The main window's part information key pressed in this window is the window's own: it is
// taken before the main window's global hot key runs its menu item.
bool Tfcjmenu_frm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this &&
        IsMainMenuShortcut(QStringLiteral("mi_partsearch"), static_cast<QKeyEvent *>(e)->keyCombination())) {
        keyPressEvent(static_cast<QKeyEvent *>(e));
        return true;
    }
    return TZForm::eventFilter(watched, e);
}

void Tfcjmenu_frm::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::ControlModifier) {
        TZButton *button = e->key() == Qt::Key_Insert                                ? b_Newitem
                           : e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? b_mod
                           : e->key() == Qt::Key_Delete                              ? b_del
                                                                                     : nullptr;
        if (button) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    const bool taken = ShowPartInfoOnShortcut(e, [this] {
        const int row = tv->currentRow();
        const QVariantMap item = row < 0 ? QVariantMap() : tv->item(row, ColNo)->data(Qt::UserRole + 1).toMap();
        return item.value(QStringLiteral("TYPE")).toString() == QLatin1String("P")
                   ? item.value(QStringLiteral("PARTNUMBER")).toString()
                   : QString();
    });
    if (!taken)
        TZForm::keyPressEvent(e);
}

void Tfcjmenu_frm::cmbeKSHButtonClick()
{
    int kind = 0;
    QString kindName, number, description;
    const int id =
        ChooseKshNumber(cmbeKSH->CustomValue().toInt(), false, false, false, kind, kindName, number, description);
    if (id <= 0)
        return;
    cmbeKSH->setText(kindName + QStringLiteral(", ") + number + QStringLiteral(", ") + description);
    cmbeKSH->SetCustomValue(id);
}

int Tfcjmenu_frm::OriginId() const
{
    return dblcmbOrigin->currentData().toInt();
}

int Tfcjmenu_frm::VatId() const
{
    return lc_vat_code->currentData().toInt();
}

int Tfcjmenu_frm::MenuVatId() const
{
    if (OriginId() > 2)
        return 0;
    return VatId() > 0 ? VatId() : WsInt(QStringLiteral("def_menu_TAX"));
}

int Tfcjmenu_frm::ItemRowId(int row) const
{
    return row < 0 || !tv->item(row, ColNo) ? 0 : tv->item(row, ColNo)->data(Qt::UserRole).toInt();
}

void Tfcjmenu_frm::refresh()
{
    const int decimals = WsHomeDecimals();
    const int menuVat = MenuVatId();
    const QList<QVariantMap> rows = WsRows(
        QStringLiteral(
            "select p.item_no, p.id, p.code type, p.partnumber, p.labour_code, p.fluid_code, p.book_id, p.art_unit_id, "
            "p.quantity, p.description, p.lab_id, "
            "case p.code when 'P' then p.partnumber when 'F' then p.fluid_code when 'L' then p.labour_code "
            "else (select booking_code from inv_booking_codes b where b.book_id = p.book_id) end code_text, "
            "case p.code when 'P' then (select art_name from article a where a.art_number = p.partnumber) "
            "when 'F' then (select paramsname('FLUIDS', :langid, f.fluid_id) from fluids f where f.code = p.fluid_code) "
            "when 'L' then nvl(labourname(:langid, p.lab_id), p.description) else p.description end descr, "
            "(select art_name from article a where a.art_number = p.partnumber) artname, "
            "labourname(:langid, p.lab_id) labourbane, "
            "nvl(paramsname('ART_UNIT', :langid, p.art_unit_id), (select description from code_list where list_name "
            "= 'art_unit' and item_id = p.art_unit_id)) art_unit, round(p.netto, :pdec) netto_value, "
            "round(p.netto * (1 + nvl((select tax_value from taxcode where tax_id = :ptaxid), (select tax_value from "
            "taxcode where tax_id = p.own_tax_id)) / 100), :pdec) art_value, "
            "case when :ptaxid > 0 and p.code = 'L' then :ptaxid else p.own_tax_id end tax_id "
            "from fcj_item_priced p where p.fcj_id = :pref order by p.item_no"),
        {{QStringLiteral("langid"), WsLangId()},
         {QStringLiteral("pref"), FcjId},
         {QStringLiteral("pdec"), decimals},
         {QStringLiteral("ptaxid"), menuVat}});
    tv->setRowCount(0);
    double gross = 0, net = 0;
    int select = -1;
    for (const QVariantMap &r : rows) {
        const int at = tv->rowCount();
        tv->insertRow(at);
        const QString type = r.value(QStringLiteral("TYPE")).toString();
        QString typeName;
        for (const TFcjItemKind &k : FcjItemKinds())
            if (type == QLatin1String(k.letter) && typeName.isEmpty())
                typeName = GetLangText(k.textId, QString::fromUtf8(k.name));
        const QStringList cells = {r.value(QStringLiteral("ITEM_NO")).toString(),
                                   typeName,
                                   r.value(QStringLiteral("CODE_TEXT")).toString(),
                                   r.value(QStringLiteral("DESCR")).toString(),
                                   FormatNumberText(QString(), r.value(QStringLiteral("QUANTITY")).toDouble()),
                                   r.value(QStringLiteral("ART_UNIT")).toString(),
                                   qiro::AmountText(r.value(QStringLiteral("ART_VALUE")).toDouble(), decimals)};
        for (int c = 0; c < ColCount; ++c)
            tv->setItem(at, c, new QTableWidgetItem(cells.at(c)));
        QTableWidgetItem *key = tv->item(at, ColNo);
        key->setData(Qt::UserRole, r.value(QStringLiteral("ID")));
        key->setData(Qt::UserRole + 1, QVariant::fromValue(r));
        gross += r.value(QStringLiteral("ART_VALUE")).toDouble();
        net += r.value(QStringLiteral("NETTO_VALUE")).toDouble();
        if (r.value(QStringLiteral("ID")).toInt() == CurrentItemId && CurrentItemId > 0)
            select = at;
    }
    menu_sum->setValue(gross);
    ce_calc_netto->setValue(net);
    ce_calc_vat->setValue(gross - net);
    if (select >= 0)
        tv->selectRow(select);
    else if (tv->rowCount() > 0)
        tv->selectRow(0);
    const bool items = tv->rowCount() > 0;
    b_mod->setEnabled(OriginId() != 1 && items);
    b_del->setEnabled(OriginId() != 1 && items);
    chk_fix_price->setVisible((OriginId() == 2 && items) || OriginId() == 4);
    if (chk_fix_price->isHidden() && OriginId() != 1)
        chk_fix_price->setChecked(false);
    if (b_ok->isEnabled())
        b_ok->setDefault(true);
}

void Tfcjmenu_frm::OriginChanged()
{
    if (Loading)
        return;
    const int origin = OriginId();
    if (OriginLocked || (origin != 3 && origin != 5)) {
        chk_fix_price->setVisible((origin == 2 && tv->rowCount() > 0) || origin == 4);
        cb_hide_print_items->setEnabled(true);
        lc_vat_code->setEnabled(true);
    } else {
        // A menu template has no fixed price and no VAT of its own.
        cuePriceNetto->setValue(0);
        cuePriceTax->setValue(0);
        cuePriceBrutto->setValue(0);
        chk_fix_price->setChecked(false);
        chk_fix_price->hide();
        cb_hide_print_items->setChecked(false);
        cb_hide_print_items->setEnabled(false);
        {
            const QSignalBlocker block(lc_vat_code);
            lc_vat_code->setCurrentIndex(0);
        }
        lc_vat_code->setEnabled(false);
    }
    ebCodeSub->setProperty("required", origin != 4);
    if ((origin == 1 || origin == 2) && VatId() <= 0) {
        for (int r = 0; r < tv->rowCount() && VatId() <= 0; ++r) {
            const QVariantMap item = tv->item(r, ColNo)->data(Qt::UserRole + 1).toMap();
            if (item.value(QStringLiteral("TYPE")).toString() != QLatin1String("T"))
                WsSelect(lc_vat_code, item.value(QStringLiteral("TAX_ID")).toInt());
        }
    }
    refresh();
}

void Tfcjmenu_frm::FixPriceToggled()
{
    const bool on = chk_fix_price->isChecked();
    cuePriceNetto->setReadOnly(!on);
    cuePriceBrutto->setReadOnly(!on);
    if (on) {
        if (OriginId() != 1 && OriginId() != 2 && OriginId() != 4) {
            const QSignalBlocker block(dblcmbOrigin);
            dblcmbOrigin->setCurrentIndex(std::max(0, dblcmbOrigin->findData(2)));
        }
        dblcmbOrigin->setEnabled(false);
        OriginLocked = true;
    } else {
        cuePriceNetto->setValue(0);
        cuePriceTax->setValue(0);
        cuePriceBrutto->setValue(0);
        dblcmbOrigin->setEnabled(true);
        OriginLocked = false;
    }
}

void Tfcjmenu_frm::NetLeft()
{
    if (cuePriceNetto->isReadOnly())
        return;
    if (VatId() <= 0 && cuePriceNetto->value() != 0)
        WsSelect(lc_vat_code, WsInt(QStringLiteral("def_menu_TAX")));
    const double rate = WsRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                              {{QStringLiteral("t"), VatId()}})
                            .value(QStringLiteral("TAX_VALUE"))
                            .toDouble();
    const TMenuPrice p = MenuPriceFromNet(cuePriceNetto->value(), rate, WsHomeDecimals());
    cuePriceNetto->setValue(p.net);
    cuePriceTax->setValue(p.vat);
    cuePriceBrutto->setValue(p.gross);
}

void Tfcjmenu_frm::GrossLeft()
{
    if (cuePriceBrutto->isReadOnly() || cuePriceBrutto->value() == GrossOnEnter)
        return;
    if (VatId() <= 0 && cuePriceBrutto->value() != 0)
        WsSelect(lc_vat_code, WsInt(QStringLiteral("def_menu_TAX")));
    const double rate = WsRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                              {{QStringLiteral("t"), VatId()}})
                            .value(QStringLiteral("TAX_VALUE"))
                            .toDouble();
    // The share of VAT in a gross amount.
    const TMenuPrice p = MenuPriceFromGross(cuePriceBrutto->value(), rate / (100 + rate), WsHomeDecimals());
    cuePriceBrutto->setValue(p.gross);
    cuePriceTax->setValue(p.vat);
    cuePriceNetto->setValue(p.net);
}

void Tfcjmenu_frm::VatChanged()
{
    if (cuePriceNetto->value() != 0) {
        const double rate = WsRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                                  {{QStringLiteral("t"), VatId()}})
                                .value(QStringLiteral("TAX_VALUE"))
                                .toDouble();
        const TMenuPrice p = MenuPriceFromNet(cuePriceNetto->value(), rate, WsHomeDecimals());
        cuePriceTax->setValue(p.vat);
        cuePriceBrutto->setValue(p.gross);
    }
    if (!Loading)
        refresh();
}

bool Tfcjmenu_frm::write_head()
{
    const auto refuse = [](int id, const QString &text, QWidget *focus) {
        WsMessage(id, text);
        focus->setFocus();
        return false;
    };
    const int origin = OriginId();
    const QString sub = ebCodeSub->text().trimmed();
    if (sub.isEmpty() && origin != 4)
        return refuse(1000273, QStringLiteral("Kód kötelező !"), ebCodeSub);
    if (ebDescription->text().trimmed().isEmpty())
        return refuse(1000275, QStringLiteral("Megnevezés kötelező !"), ebDescription);
    const QString code = ebCodeMain->text() + sub;
    if (origin != 4 || !sub.isEmpty()) {
        const QList<QVariantMap> same = WsRows(QStringLiteral("select fcj_id from fcj_head where code = :pcode"),
                                               {{QStringLiteral("pcode"), code}});
        if (same.size() > 1 || (same.size() == 1 && same.first().value(QStringLiteral("FCJ_ID")).toInt() != FcjId))
            return refuse(1002037, QStringLiteral("Van már ilyen kód"), ebCodeSub);
    }
    const double net = cuePriceNetto->value();
    if ((origin == 3 || origin == 5) && net != 0)
        return refuse(1004929, QStringLiteral("Menü sablon esetében fix ár nem adható!"), cuePriceNetto);
    if (origin != 1 && net != 0 && VatId() <= 0)
        return refuse(2205415, QStringLiteral("Amennyiben van fix ár, ÁFA szám kötelező!"), lc_vat_code);
    if (net < 0)
        return refuse(0, GetLangText(1004930, QStringLiteral("A fix ár nem lehet negatív!")), cuePriceNetto);
    const auto idOrNull = [](const QComboBox *c) {
        return c->currentData().toInt() > 0 ? c->currentData() : QVariant();
    };
    const double rate = WsRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                              {{QStringLiteral("t"), VatId()}})
                            .value(QStringLiteral("TAX_VALUE"))
                            .toDouble();
    TWsParams params;
    if (FcjId > 0)
        params.append({QStringLiteral("pFCJ_ID"), FcjId});
    params += TWsParams{
        {QStringLiteral("pREF_ID"), RefId > 0 ? QVariant(RefId) : QVariant()},
        {QStringLiteral("pMENU_LEVEL"), int(std::lround(cueLevel->text().toDouble()))},
        {QStringLiteral("pORIGN_ID"), origin},
        {QStringLiteral("plang"), WsLangId()},
        {QStringLiteral("pCODE"), code},
        {QStringLiteral("pdescription"), ebDescription->text().trimmed()},
        {QStringLiteral("pCAR_ID"), idOrNull(dblcmbCarType)},
        {QStringLiteral("pLAST_LEVEL"), QStringLiteral("y")},
        {QStringLiteral("pFIXED_PRICE"), net},
        {QStringLiteral("ptax_value"), cuePriceTax->value()},
        {QStringLiteral("pNOTE_FLAG"), cbNoteFlag->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("phide_print_items"), cb_hide_print_items->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pQUALIFIER"), ebQualifier->text()},
        {QStringLiteral("pFROM_DATE"), fmeDate(deDateFrom)},
        {QStringLiteral("pTO_DATE"), fmeDate(deDateTo)},
        {QStringLiteral("pfrom_import"), 1},
        {QStringLiteral("pjob_type_id"), idOrNull(dbc_job_type)},
        {QStringLiteral("pinstrument_id"), idOrNull(dbc_instrument)},
        {QStringLiteral("pno_wkf_job"), cb_ncar_job->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pcommit"), QStringLiteral("y")},
        {QStringLiteral("ptax_rate"), VatId() > 0 ? rate : 0.0},
        {QStringLiteral("ptax_id"), idOrNull(lc_vat_code)},
        {QStringLiteral("pksh_id"), cmbeKSH->CustomValue().toInt() > 0 ? cmbeKSH->CustomValue() : QVariant()},
    };
    try {
        const QVariantMap out = WsProc(FcjId > 0 ? QStringLiteral("UPDATE_FCJ_HEAD") : QStringLiteral("INSERT_FCJ_HEAD"),
                                       params, FcjId > 0 ? QStringList() : QStringList{QStringLiteral("pFCJ_ID")});
        if (FcjId <= 0)
            FcjId = out.value(QStringLiteral("pFCJ_ID")).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    b_quicksearch->setEnabled(true);
    return true;
}

void Tfcjmenu_frm::NewItem()
{
    if (!b_Newitem->isEnabled())
        return;
    if (FcjId <= 0 && !write_head())
        return;
    CurrentItemId = 0;
    int vat = OriginId() == 1 || OriginId() == 2 ? MenuVatId() : 0;
    int itemId = 0;
    if (!EditFcjMenuItem(BrandId, 0, FcjId, 0, dblcmbCarType->currentData().toInt(), 0, vat, 0, QString(), QString(),
                         QString(), QString(), QString(), QString(), 0, itemId))
        return;
    if (OriginId() == 1 || OriginId() == 2) {
        Loading = true;
        WsSelect(lc_vat_code, vat);
        Loading = false;
    }
    CurrentItemId = itemId;
    refresh();
}

void Tfcjmenu_frm::ModifyItem()
{
    const int row = tv->currentRow();
    if (row < 0 || !b_mod->isEnabled())
        return;
    const QVariantMap r = tv->item(row, ColNo)->data(Qt::UserRole + 1).toMap();
    CurrentItemId = r.value(QStringLiteral("ID")).toInt();
    const QString type = r.value(QStringLiteral("TYPE")).toString();
    const bool keepsDescription = r.value(QStringLiteral("BOOK_ID")).toInt() != 0 || type == QLatin1String("M") ||
                                  (type == QLatin1String("L") && r.value(QStringLiteral("LABOUR_CODE")).toString().isEmpty()) ||
                                  type == QLatin1String("T");
    int vat = OriginId() == 1 || OriginId() == 2 ? MenuVatId() : 0;
    int itemId = CurrentItemId;
    if (!EditFcjMenuItem(BrandId, FcjItemKindOfLetter(type), FcjId, r.value(QStringLiteral("ART_UNIT_ID")).toInt(),
                         dblcmbCarType->currentData().toInt(), r.value(QStringLiteral("BOOK_ID")).toInt(), vat,
                         r.value(QStringLiteral("QUANTITY")).toDouble(), r.value(QStringLiteral("PARTNUMBER")).toString(),
                         r.value(QStringLiteral("ARTNAME")).toString(), r.value(QStringLiteral("FLUID_CODE")).toString(),
                         r.value(QStringLiteral("LABOUR_CODE")).toString(), r.value(QStringLiteral("LABOURBANE")).toString(),
                         keepsDescription ? r.value(QStringLiteral("DESCRIPTION")).toString().trimmed() : QString(),
                         r.value(QStringLiteral("ITEM_NO")).toInt(), itemId))
        return;
    if (OriginId() == 1 || OriginId() == 2) {
        Loading = true;
        WsSelect(lc_vat_code, vat);
        Loading = false;
    }
    refresh();
}

void Tfcjmenu_frm::DeleteItem()
{
    const int row = tv->currentRow();
    if (row < 0 || !b_del->isEnabled() || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    try {
        WsProc(QStringLiteral("delete_fcj_item"), {{QStringLiteral("pfcj_id"), FcjId}, {QStringLiteral("pitem_id"), ItemRowId(row)}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    CurrentItemId = 0;
    refresh();
}

bool EditFcjMenu(int brandId, int &fcjId, int refId, int level, int &originId, int &jobTypeId, int &instrumentId,
                 const QString &codeSub, QString &code, QString &description, QString &priceText)
{
    if (!WsRight(QStringLiteral("fcj_editor_view"), false) && !WsRight(QStringLiteral("fcj_editor"), false)) {
        WsDenyBoth(QStringLiteral("fcj_editor_view"), QStringLiteral("fcj_editor"));
        return false;
    }
    auto form = std::make_unique<Tfcjmenu_frm>(QApplication::activeWindow());
    form->Loading = true;
    form->BrandId = brandId;
    form->ebCodeMain->setText(code);
    form->ebCodeSub->setMaxLength(std::max(1, 20 - int(code.size())));
    form->ebCodeSub->setText(codeSub);
    form->cueLevel->setText(QString::number(level + 1));
    form->Level = level;
    form->FcjId = fcjId;
    form->RefId = refId;
    form->b_quicksearch->setEnabled(fcjId != 0);
    WsSelect(form->dbc_job_type, jobTypeId);
    WsSelect(form->dbc_instrument, instrumentId);
    form->cb_ncar_job->setVisible(originId == 4);
    form->ebCodeSub->setReadOnly(originId == 1);
    const QVariantMap head = WsRow(
        QStringLiteral("select fcjmemo(:plang, fcj_id) qualifier, fcjname(:plang, fcj_id) description, car_id, note_flag, "
                       "hide_print_items, from_date, to_date, ksh_id, get_ksh_description(ksh_id, :plang) ksh_name, tax_id, fixed_price + nvl(tax_value, 0) price_br, "
                       "fixed_price price_ne, tax_value price_tax, no_wkf_job from fcj_head where fcj_id = :pid"),
        {{QStringLiteral("plang"), WsLangId()}, {QStringLiteral("pid"), fcjId}});
    form->ebDescription->setText(head.value(QStringLiteral("DESCRIPTION")).toString().trimmed());
    form->cmbeKSH->setText(head.value(QStringLiteral("KSH_NAME")).toString());
    form->cmbeKSH->SetCustomValue(head.value(QStringLiteral("KSH_ID")).toInt());
    form->ebQualifier->setText(head.value(QStringLiteral("QUALIFIER")).toString().trimmed());
    WsSelect(form->dblcmbCarType, head.value(QStringLiteral("CAR_ID")).toInt());
    form->cbNoteFlag->setChecked(!head.value(QStringLiteral("NOTE_FLAG")).toString().isEmpty());
    form->cb_hide_print_items->setChecked(!head.value(QStringLiteral("HIDE_PRINT_ITEMS")).toString().isEmpty());
    form->cb_ncar_job->setChecked(!head.value(QStringLiteral("NO_WKF_JOB")).toString().isEmpty());
    form->deDateFrom->setText(head.value(QStringLiteral("FROM_DATE")).toString().left(10));
    form->deDateTo->setText(head.value(QStringLiteral("TO_DATE")).toString().left(10));
    WsSelect(form->lc_vat_code, head.value(QStringLiteral("TAX_ID")).toInt());
    form->cuePriceBrutto->setValue(head.value(QStringLiteral("PRICE_BR")).toDouble());
    form->cuePriceNetto->setValue(head.value(QStringLiteral("PRICE_NE")).toDouble());
    form->cuePriceTax->setValue(head.value(QStringLiteral("PRICE_TAX")).toDouble());
    form->chk_fix_price->setChecked(form->cuePriceNetto->value() != 0);
    form->cuePriceNetto->setReadOnly(!form->chk_fix_price->isChecked());
    form->cuePriceBrutto->setReadOnly(!form->chk_fix_price->isChecked());
    if (form->cuePriceNetto->value() != 0 && form->VatId() == 0)
        WsSelect(form->lc_vat_code, WsInt(QStringLiteral("def_menu_TAX")));
    // Read-only by origin and level.
    if (originId == 1) {
        form->b_ok->setEnabled(false);
        form->ebDescription->setReadOnly(true);
    }
    if (originId == 1 || level < 1) {
        for (QWidget *w : std::initializer_list<QWidget *>{form->dblcmbCarType, form->cmbeKSH, form->ebQualifier,
                                                           form->deDateFrom, form->deDateTo})
            w->setEnabled(false);
        form->b_Newitem->setEnabled(false);
    }
    form->Loading = false;
    const bool fixedOrigin = originId == 1 || originId == 4;
    WsFillCombo(form->dblcmbOrigin,
            WsRows(QStringLiteral("select orign_id id, orign_name name from fcj_orign where instr(',' || :pids || ',', "
                                  "',' || orign_id || ',') > 0 order by orign_id"),
                   {{QStringLiteral("pids"), fixedOrigin ? QStringLiteral("1,4") : QStringLiteral("2,5")}}));
    form->dblcmbOrigin->setEnabled(!fixedOrigin);
    form->dblcmbOrigin->setCurrentIndex(std::max(0, form->dblcmbOrigin->findData(originId)));
    form->OriginChanged();
    if (form->ebCodeSub->isReadOnly())
        form->ebDescription->setFocus();
    else
        form->ebCodeSub->setFocus();
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    fcjId = form->FcjId;
    code = form->ebCodeMain->text() + form->ebCodeSub->text().trimmed();
    description = form->ebDescription->text().trimmed();
    if (!form->ebQualifier->text().trimmed().isEmpty())
        description += u' ' + form->ebQualifier->text().trimmed();
    if (!form->deDateFrom->text().trimmed().isEmpty())
        description += u' ' + FormatB(GetLangText(1005613, QStringLiteral("%s -tól")), {form->deDateFrom->text().trimmed()});
    if (!form->deDateTo->text().trimmed().isEmpty())
        description += u' ' + FormatB(GetLangText(1005614, QStringLiteral("%s -ig")), {form->deDateTo->text().trimmed()});
    originId = form->OriginId();
    jobTypeId = form->dbc_job_type->currentData().toInt();
    instrumentId = form->dbc_instrument->currentData().toInt();
    priceText = qiro::AmountText(form->chk_fix_price->isChecked() ? form->cuePriceBrutto->value()
                                                                  : form->menu_sum->value(),
                                 0);
    return true;
}

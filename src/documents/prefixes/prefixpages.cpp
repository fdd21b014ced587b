#include "documents/prefixes/prefixpages.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/copytexts.h"
#include "documents/prefixes/prefixrules.h"
#include "rpc/dataset.h"
#include "service/workshopservices.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The controls of the record's fields: 'l' a list of ids, 'c' a choice of fixed
// values, 'f' a check box, 'u' an upper-case text, 'n' a whole number, 'd' a number
// with five decimals.
struct TPpField
{
    const char *column, *param;
    char kind;
    const char *ending;
    int textId;
    const char *caption;
    const char *groups;   // the groups whose page shows it, e.g. ",3,4,"
    const char *list;     // the list of an 'l' field, the choices of a 'c' field
    const char *required; // the groups in which it is required
};

const TPpField kPpFields[] = {
    {"ORDER_TYPE_ID", "porder_type", 'l', "_dbcb_order_type", 0, "Rendelés típus", ",2,", "ordertype", ",2,"},
    {"INV_TYPE_ID", "pinv_type", 'l', "_dbcb_inv_type", 0, "Számla típus", ",3,", "invtype", ",3,"},
    {"MOVETYPE_ID", "pmovetype", 'l', "_dbcb_movetype", 0, "Mozgásnem", ",3,4,5,7,", "movetype", ""},
    {"INTERNAL_VOUCHER_TYPE_ID", "pInternal_voucher_type_id", 'l', "_dbc_intvtype", 0, "Belső biz.típus", ",7,",
     "ivtype", ",7,"},
    {"PREFIX_ID1", "pprefix_1", 'l', "_dbcb_prefix_1", 0, "Raktárjegy prefixe", ",3,4,7,", "stockprefix", ""},
    {"WORKTYPE_ID", "pworktype_id", 'l', "_dbcb_worktype_id", 0, "Szerviz kategória", ",6,", "worktype", ",6,"},
    {"JOB_TYPE_ID", "pjob_type_id", 'l', "_dbcb_job_type", 0, "Megrend. munka típ.", ",6,", "jobtype", ",6,"},
    {"DEF_WKSTAT_ID", "pdef_wkstat_id", 'l', "_dbcb_wkstat", 0, "Alap mukalap állapot", ",6,", "wkstat", ",6,"},
    {"CAR_ORIGN_ID", "pcar_orign_id", 'l', "_dbcb_car_orign", 0, "Jármű eredet", ",6,", "orign", ""},
    {"CAT_ID", "plabour_category", 'l', "_dbcb_labour_category", 0, "Alap munkadíj kat.", ",6,", "labourcat", ",6,"},
    {"WPTYPE_ID", "pwptype_id", 'l', "_dbcb_wptype_id", 0, "Alap végbiz. típus", ",6,7,", "wptype", ""},
    {"DEFAULT_FORMAT_ID", "pdefault_format_id", 'l', "_dbcb_default_format", 0, "Alapért. formátum",
     ",1,2,3,4,5,6,7,10,16,", "format", ",1,3,"},
    {"VOUCHER_FORMAT_ID", "pvoucher_format_id", 'l', "_dbcb_voucher_format", 0, "Bizonylat formátum", ",3,4,5,6,7,",
     "vformat", ""},
    {"COSTCOVER_ID", "pcostcover_id", 'l', "_dbcb_costcover", 0, "Költséghely", ",3,", "costcover", ""},
    {"DEF_INV_BOOK_ID", "pinv_book", 'l', "_dbcb_inv_book", 0, "Alap.szla.kód", ",2,3,", "invbook", ""},
    {"DEF_BANK_ID", "pbank_id", 'l', "_dbc_bank", 0, "Alap bank", ",3,", "bank", ""},
    {"DEFAULT_PAYTYPE_ID", "pdefault_paytype_id", 'l', "_dbc_paytype", 0, "Fizetési mód", ",3,", "paytype", ""},
    {"RECEIPT_PREFIX", "PRECEIPT_PREFIX", 'l', "_dbcb_receipt_prefix", 0, "Készpénzes számla prefixe", ",3,",
     "receiptprefix", ""},
    {"RECEIPT_PREFIX", "PRECEIPT_PREFIX", 'l', "_dbcb_receipt_prefix", 0, "Blokk prefix", ",19,", "bursaryreceipt",
     ""},
    {"EXPORT_PREFIX", "PEXPORT_PREFIX", 'l', "_dbcb_export_prefix", 0, "Export prefix", ",3,", "exportprefix", ""},
    {"GUAR_CUSTOMER", "pguar_customer", 'l', "_dbcb_guar_customer", 0, "Garanciát fizető partner", ",6,", "customer",
     ""},
    {"VARIABLE_SYMBOL", "pvariable_symbol", 'u', "_eb_variable_s", 0, "Variabilis szimbólum", ",3,6,", "", ""},
    {"COPY_COUNT", "pcopy_count", 'n', "_ce_copy_count", 0, "Példányszám", ",3,", "", ""},
    {"RECEIPT_LIMIT", "PRECEIPT_LIMIT", 'd', "_ce_receipt_limit", 0, "Értékhatár, amely alatt a blokk alapértelmezés",
     ",3,", "", ""},
    {"CSOMAG_LISTA", "pcsomag_lista", 'c', "_rg_csomag_lista", 0, "Csomagoló lap", ",4,5,",
     "0=Nem kell nyomtatni|1=Cikkszám sorrendben|2=Lokátor sorrendben", ""},
    {"PRINT_BARCODE_LIST", "pprint_barcode_list", 'c', "_rg_print_barcode_list", 0,
     "Bevételezés után vonalkód lista nyomtatása", ",3,4,", "0=Nem|1=Csak Qiro vonalkód|2=Minden cikk", ""},
    {"ENCRYPT_ARTNUMBER", "pencrypt_artnumber", 'c', "_rg_encrypt_artnumber", 0, "Titkosított cikkszám kiírása",
     ",1,2,3,4,6,7,", "Y=Igen|N=Nem|=Bizonylatok nyomtatás paraméterei szerint", ""},
    {"USE_FIX_PRICE", "puse_fix_price", 'c', "_rg_use_fix_price", 0, "Alapértelmezett menü fix ár alkalmazása", ",6,",
     "f=Fix ár|c=Kalkulált ár|a=Esetileg meghatározott", ""},
    {"INT_VOU_PRICE", "", 'c', "_grp_intv_price", 0, "Belső bizonylat ára", ",6,",
     "=Nyilvántartási ár|y=Lista eladási ár|L=Utolsó beszerzési ár|S=Gyári árlista beszerzési ár", ""},
    {"SHIFT_HOR", "pshift_hor", 'n', "_ce_shift_hor", 0, "Formátum eltolás: Vízszintes", ",6,", "-100:100", ""},
    {"SHIFT_VER", "pshift_ver", 'n', "_ce_shift_ver", 0, "Formátum eltolás: Függőleges", ",6,", "0:100", ""},
    {"REZSI_S", "PREZSI_S", 'd', "_ce_rezsi_s", 0, "Ügyfél rezsi", ",6,", "0:100", ""},
    {"MAX_OVERHEAD_VALUE", "PMAX_OVERHEAD_VALUE", 'd', "_ce_max_overhead", 0, "Maximális rezsi", ",6,", "0:999999999",
     ""},
    {"SERV_INT_VOU_MULTIPLAYER", "Pserv_int_vou_multiplayer", 'd', "_ce_multiplayer", 0, "Belső bizonylat szorzó",
     ",6,", "-100:100", ""},
    {"AUTO_REPAIR_TIME", "Pauto_repair_time", 'd', "_ce_auto_repair_time", 0, "Automata javítási idő", ",6,",
     "-100:100", ""},
    // Flags.
    {"AUTOPRINT", "pautoprint", 'f', "", 0, "Automatikus nyomtatás", ",1,2,3,4,5,6,7,", "", ""},
    {"IS_RECEIPT", "PIS_RECEIPT", 'f', "", 0, "Készpénzes számla automatikus pénztárbizonylattal", ",3,", "", ""},
    {"IS_RECEIPT", "PIS_RECEIPT", 'f', "", 0, "Ez blokk prefix", ",19,", "", ""},
    {"IS_EXPORT", "PIS_EXPORT", 'f', "", 1003843, "Ez export prefix", ",3,", "", ""},
    {"EXPORT_TO_MB_CRM_ENABLED", "pexport_to_mb_crm_enabled", 'f', "", 0, "Mercedes CRM export engedélyezve",
     ",3,7,11,", "", ""},
    {"EXPORT_TO_REACT_ENABLED", "pexport_to_react_enabled", 'f', "", 0, "Ford REACT! export engedélyezve", ",3,7,", "",
     ""},
    {"PRINT_CUS_PDP_REACT_ENABLED", "pprint_cus_pdp_react_enabled", 'f', "", 0,
     "Ford REACT! hozzájáruló nyilatkozat nyomtatás engedélyezve", ",3,", "", ""},
    {"NO_CARDATA_PRINT", "pNO_CARDATA_PRINT", 'f', "", 0, "Jármű adatokat nem nyomtat a számlára", ",3,", "", ""},
    {"INVOICE_MODIFY_AFTER_PRINT", "pinvoice_modify_after_print", 'f', "", 0, "Számla nyomtatás után is módosítható",
     ",3,", "", ""},
    {"CRE_DATE_SYSDATE", "pcre_date_sysdate", 'f', "", 0, "Számla kelte a rendszerdátum", ",3,", "", ""},
    {"VHC_DEPOSIT_IN_CONTRACT_CURR", "pvhc_deposit_in_contract_curr", 'f', "", 0,
     "Jármű előlegek beszámítása alapértelmezetten a szerződés devizanemében történik", ",2,", "", ""},
    {"RESERVE_AT_ORDERING", "preserve", 'f', "", 0, "Rendeléskor foglal, ha van szabad készlet", ",2,", "", ""},
    {"PRINT_SELLPRICE", "pprint_sellprice", 'f', "", 0, "Eladási árat is nyomtat", ",5,", "", ""},
    {"PRINT_SELLPRICE", "pprint_sellprice", 'f', "", 0, "Listár feltüntetve", ",7,", "", ""},
    {"NO_DISCOUNT", "PNO_DISCOUNT", 'f', "", 0, "Automata engedményt nem alkalmaz", ",6,", "", ""},
    {"SERV_SH_AND_INV", "pserv_sh_and_inv", 'f', "", 0, "Szerviz számlához automata részletezőt készít", ",6,", "", ""},
    {"PROHIBIT_IF_NULLPRICE", "pprohibit_if_nullprice", 'f', "", 0,
     "Ha nincs meghatározva az eladási ár, akkor az ügylet megakadályozása", ",1,2,3,4,5,", "", ""},
    {"WARNING_IF_NULLPRICE", "pwarning_if_nullprice", 'f', "", 0,
     "Ha nincs meghatározva az eladási ár, akkor az ügyintéző figyelmeztetése", ",1,2,3,4,5,", "", ""},
    {"PRINT_FREESTORE", "pprint_freestore", 'f', "", 0,
     "A kinyomtatott árajánlatra a cikkek szabad készlet mennyisége is felkerül", ",1,", "", ""},
    {"WKF_TENDER_PREFIX", "pwkf_tender_prefix", 'f', "", 0, "Munkalap típusú árajánlat", ",1,", "", ""},
    {"GUAR_INV_NUMBER_CUS", "pguar_inv_number_cus", 'f', "", 0, "Számlaszámot a partner adja", ",6,", "", ""},
    {"EXTERNAL_INVOICE", "pexternal_invoice", 'f', "", 0, "Idegen rendszerben kiállított számla", ",3,", "", ""},
    {"SPRINT_NOT_NEED", "psprint_not_need", 'f', "", 0, "Sprintbe NEM elküldendő", ",3,4,", "", ""},
    {"EXCISE_PREFIX", "pexcise_prefix", 'f', "", 0, "Jövedéki bizonylat", ",3,4,", "", ""},
    {"NOT_PRINT_SUBSCRIBE", "pnot_print_subscribe", 'f', "", 0, "Kiállító és átvevő aláírása nem szerepel a számlán",
     ",3,", "", ""},
    {"CHECK_CUSTOMER_CREDIT_OFF", "pcheck_customer_credit_off", 'f', "", 0, "Hitelkeret figyelés kikapcsolt", ",3,",
     "", ""},
};

bool ppIn(const char *groups, int group)
{
    return QString::fromLatin1(groups).contains(QStringLiteral(",%1,").arg(group));
}

int ppId(const QComboBox *box)
{
    return box && box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

void ppSetId(QComboBox *box, int id)
{
    const int i = box->findData(id);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

// Movement types a kind offers (of the direction chosen).
QString ppMoveTypes(int group)
{
    switch (group) {
    case 3: {
        // Repair-order issues are invoiced only where the club interface is installed.
        Tdata_mod *dm = Tdata_mod::Instance();
        return dm && dm->CheckInterface(QStringLiteral("MotorligaInterface")) ? QStringLiteral("1,4,5,16")
                                                                               : QStringLiteral("1,4,5");
    }
    case 4:
        return QStringLiteral("1,2,15,10,11,25,26,20,24");
    case 5:
        return QStringLiteral("19,23,9");
    case 7:
        return QStringLiteral("16,7,21,8");
    }
    return QStringLiteral("0");
}

// Item types of the kinds with items, and the source of their names.
QString ppItemTypes(int group)
{
    switch (group) {
    case 3:
        return QStringLiteral("1,3,4,6,7,8,20");
    case 7:
        return QStringLiteral("7,8,9,10");
    case 6:
        return QStringLiteral("1,2,3,4,6,7,10,11");
    }
    return QString();
}

QString ppItemList(int group)
{
    return group == 6 ? QStringLiteral("workform_paytype")
                      : (group == 11 ? QStringLiteral("vhc_neg_item_type") : QStringLiteral("move_temp_type"));
}

QString ppIdsText(const QListWidget *list)
{
    QString out;
    for (int i = 0; list && i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out += QString::number(list->item(i)->data(Qt::UserRole).toInt()) + QLatin1Char(',');
    return out;
}

// Every run of digits is one id; the first found becomes the current row.
void ppCheckIds(QListWidget *list, const QString &ids)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QList<int> wanted;
    for (auto it = digits.globalMatch(ids); it.hasNext();)
        wanted << it.next().captured().toInt();
    // A stored id the list does not offer (a brand of another site) stays checked.
    for (const int id : std::as_const(wanted)) {
        bool listed = false;
        for (int i = 0; i < list->count() && !listed; ++i)
            listed = list->item(i)->data(Qt::UserRole).toInt() == id;
        if (!listed) {
            auto *item = new QListWidgetItem(QStringLiteral("#%1").arg(id), list);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < list->count(); ++i) {
        const int id = list->item(i)->data(Qt::UserRole).toInt();
        list->item(i)->setCheckState(wanted.contains(id) ? Qt::Checked : Qt::Unchecked);
        if (!wanted.isEmpty() && id == wanted.first())
            list->setCurrentRow(i);
    }
}

// A page's brand or site list seen as a check combo (key "ID", list "NAME"), shown while
// its box is.
class PpListChecks : public qiro::CheckComboAccess
{
public:
    explicit PpListChecks(const QListWidget *list) : m_list(list) {}
    QString KeyField() const override { return QStringLiteral("ID"); }
    QString ListField() const override { return QStringLiteral("NAME"); }
    bool IsShown() const override { return m_list->parentWidget() && !m_list->parentWidget()->isHidden(); }
    int RowCount() const override { return m_list->count(); }
    QString RowFieldText(int row, const QString &fieldName) const override { return text(m_list->item(row), fieldName); }
    int CheckedCount() const override { return int(checked().size()); }
    QString CheckedFieldText(int index, const QString &fieldName) const override
    {
        const QList<const QListWidgetItem *> rows = checked();
        return index >= 0 && index < rows.size() ? text(rows[index], fieldName) : QString();
    }
    // The page's lists are read, never checked, by a chooser.
    void CheckRow(int) override {}
    void ClearChecked() override {}

private:
    static QString text(const QListWidgetItem *item, const QString &fieldName)
    {
        if (!item)
            return QString();
        return fieldName.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                   ? QString::number(item->data(Qt::UserRole).toInt())
                   : item->text();
    }
    QList<const QListWidgetItem *> checked() const
    {
        QList<const QListWidgetItem *> rows;
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->checkState() == Qt::Checked)
                rows << m_list->item(i);
        return rows;
    }
    const QListWidget *m_list;
};

// The rows of a cached lookup list as id and name.
QList<QVariantMap> ppLookupRows(TDataSource *source, const char *key, const char *name)
{
    QList<QVariantMap> out;
    TDataSet *set = source ? source->DataSet() : nullptr;
    if (!set || !set->Active() || !set->FindField(QLatin1String(key)) || !set->FindField(QLatin1String(name)))
        return out;
    const TField *keyField = set->FieldByName(QLatin1String(key));
    const TField *nameField = set->FieldByName(QLatin1String(name));
    for (int r = 0; r < set->RecordCount(); ++r)
        out.append({{QStringLiteral("id"), set->ValueAt(r, keyField)}, {QStringLiteral("name"), set->ValueAt(r, nameField)}});
    return out;
}

} // namespace

QString PrefixKindOfGroup(int group)
{
    switch (group) {
    case 1:
        return QStringLiteral("tender");
    case 2:
        return QStringLiteral("order");
    case 3:
        return QStringLiteral("invoice");
    case 4:
        return QStringLiteral("shipment_note");
    case 5:
        return QStringLiteral("ware_receipt");
    case 6:
        return QStringLiteral("workform");
    case 7:
        return QStringLiteral("voucher");
    case 9:
        return QStringLiteral("docketing");
    case 10:
        return QStringLiteral("felsz");
    case 11:
        return QStringLiteral("vhc_negotiation");
    case 16:
    case 18:
    case 20:
    case 21:
        return QStringLiteral("comp");
    case 19:
        return QStringLiteral("bursary");
    }
    return QStringLiteral("common");
}

TPrefixKindPage::TPrefixKindPage(int groupId, const QString &kindName, const QString &caption, QWidget *parent)
    : QWidget(parent), group(groupId), kind(kindName)
{
    setObjectName(QStringLiteral("ts_") + kind);
    const auto name = [this](QObject *o, const QString &ending) { o->setObjectName(kind + ending); };
    box = new QGroupBox(caption, this);
    name(box, QStringLiteral("_gb"));
    auto *form = new QFormLayout;
    eb_prefix = new QLineEdit(box);
    name(eb_prefix, QStringLiteral("_eb_prefix"));
    eb_prefix->setMaxLength(20);
    connect(eb_prefix, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = eb_prefix->cursorPosition();
            eb_prefix->setText(t.toUpper());
            eb_prefix->setCursorPosition(cursor);
        }
    });
    eb_description = new QLineEdit(box);
    name(eb_description, QStringLiteral("_eb_description"));
    ce_ser_length = new QSpinBox(box);
    name(ce_ser_length, QStringLiteral("_ce_ser_length"));
    ce_ser_length->setRange(0, 10);
    form->addRow(GetLangText(1000576, QStringLiteral("Prefix")), eb_prefix);
    form->addRow(GetLangText(1000575, QStringLiteral("Megnevezés")), eb_description);
    form->addRow(GetLangText(1000595, QStringLiteral("Prefix hossz")), ce_ser_length);

    // Direction.
    directionBox = new QWidget(box);
    rb_in = new QRadioButton(GetLangText(0, QStringLiteral("Bejövő")), directionBox);
    name(rb_in, QStringLiteral("_rb_in"));
    rb_out = new QRadioButton(GetLangText(0, QStringLiteral("Kimenő")), directionBox);
    name(rb_out, QStringLiteral("_rb_out"));
    auto *dirRow = new QHBoxLayout(directionBox);
    dirRow->setContentsMargins(0, 0, 0, 0);
    dirRow->addWidget(rb_in);
    dirRow->addWidget(rb_out);
    dirRow->addStretch(1);
    form->addRow(GetLangText(1011096, QStringLiteral("Irány")), directionBox);
    const bool hasDirection = ppIn(",1,3,4,5,7,19,", group);
    form->setRowVisible(directionBox, hasDirection);
    connect(rb_in, &QRadioButton::clicked, this, [this] { rb_inoutClick(); });
    connect(rb_out, &QRadioButton::clicked, this, [this] { rb_inoutClick(); });

    // Fields of the kind, lists and values first.
    auto *flags = new QGridLayout;
    int flagCount = 0;
    for (const TPpField &f : kPpFields) {
        if (!ppIn(f.groups, group))
            continue;
        const QString column = QString::fromLatin1(f.column);
        const QString caption = GetLangText(f.textId, QString::fromUtf8(f.caption));
        QWidget *w = nullptr;
        switch (f.kind) {
        case 'l': {
            auto *c = new QComboBox(box);
            c->addItem(QString(), 0);
            w = c;
            break;
        }
        case 'c': {
            auto *c = new QComboBox(box);
            for (const QString &choice : QString::fromUtf8(f.list).split(QLatin1Char('|'))) {
                const int eq = choice.indexOf(QLatin1Char('='));
                c->addItem(GetLangText(0, choice.mid(eq + 1)), choice.left(eq));
            }
            w = c;
            break;
        }
        case 'u': {
            auto *e = new QLineEdit(box);
            e->setMaxLength(20);
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                if (t != t.toUpper())
                    e->setText(t.toUpper());
            });
            w = e;
            break;
        }
        case 'n': {
            auto *s = new QSpinBox(box);
            const QStringList range = QString::fromLatin1(f.list).split(QLatin1Char(':'));
            s->setRange(range.size() == 2 ? range[0].toInt() : 0, range.size() == 2 ? range[1].toInt() : 99);
            w = s;
            break;
        }
        case 'd': {
            auto *s = new QDoubleSpinBox(box);
            s->setDecimals(5);
            const QStringList range = QString::fromLatin1(f.list).split(QLatin1Char(':'));
            s->setRange(range.size() == 2 ? range[0].toDouble() : 0, range.size() == 2 ? range[1].toDouble() : 1e9);
            w = s;
            break;
        }
        case 'f': {
            auto *c = new QCheckBox(caption, box);
            c->setObjectName(kind + QStringLiteral("_chk_") + column.toLower());
            flags->addWidget(c, flagCount / 2, flagCount % 2);
            ++flagCount;
            m_fields.insert(column, c);
            m_rows.insert(column, c);
            continue;
        }
        }
        w->setObjectName(kind + QString::fromLatin1(f.ending));
        if (column == QLatin1String("GUAR_CUSTOMER")) {
            // The warranty partner comes from the customer chooser (its button or F2).
            auto *holder = new QWidget(box);
            auto *line = new QHBoxLayout(holder);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(w, 1);
            auto *choose = new QPushButton(QStringLiteral("..."), holder);
            choose->setObjectName(kind + QStringLiteral("_b_guar_customer"));
            choose->setAutoDefault(false);
            choose->setFixedWidth(30);
            line->addWidget(choose);
            connect(choose, &QPushButton::clicked, this, [this] { ChooseWarrantyPartner(); });
            form->addRow(caption, holder);
            m_fields.insert(column, w);
            m_rows.insert(column, holder);
            w->installEventFilter(this);
            continue;
        }
        form->addRow(caption, w);
        m_fields.insert(column, w);
        m_rows.insert(column, w);
        if (ppIn(f.required, group))
            m_required << w;
    }
    // Hidden by the kind: the cost centre, the receipt limit, the repair order's code;
    // the format offsets show only for the brands that print with them.
    for (const char *hidden : {"COSTCOVER_ID", "RECEIPT_LIMIT", "SHIFT_HOR", "SHIFT_VER"})
        if (QWidget *w = Field(QString::fromLatin1(hidden)))
            form->setRowVisible(w, false);
    if (group == 6 || group == 3)
        form->setRowVisible(Field(QStringLiteral("VARIABLE_SYMBOL")), false);
    if (group == 3)
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            // The parameter's name, when the system has the parameter.
            const QString title = dm->GetSysParamTitle(QStringLiteral("inv_cre_date_sysdate"));
            static const QRegularExpression letter(QStringLiteral("\\w"));
            if (title.contains(letter))
                Flag(QStringLiteral("CRE_DATE_SYSDATE"))->setText(title);
            Flag(QStringLiteral("INVOICE_MODIFY_AFTER_PRINT"))
                ->setVisible(dm->DefaultCountryData().country_code_iso_code == QLatin1String("RO"));
        }
    // The profit-sharing rules of the invoice page's invoice type, or of the internal
    // voucher page's closing voucher type (a repair-order pay type, as the rules keep it).
    if (group == 3 || group == 7) {
        auto *margins = new QPushButton(GetLangText(1011251, QStringLiteral("Nyereség megosztás paraméterei")), box);
        margins->setObjectName(kind + QStringLiteral("_b_divide_margin"));
        margins->setAutoDefault(false);
        form->addRow(QString(), margins);
        connect(margins, &QPushButton::clicked, this, [this] {
            const int type = ppId(Combo(group == 3 ? QStringLiteral("INV_TYPE_ID") : QStringLiteral("WPTYPE_ID")));
            TModuleOpeners::Call(this, QStringLiteral("ShowDivideMargin"),
                                 group == 3 ? QVariantList{type, -1, 0, 0} : QVariantList{-1, type, 0, 0},
                                 QStringLiteral("statistics"));
        });
    }
    for (const char *start : {"EXPORT_TO_MB_CRM_ENABLED", "EXPORT_TO_REACT_ENABLED", "PRINT_CUS_PDP_REACT_ENABLED",
                              "VHC_DEPOSIT_IN_CONTRACT_CURR"})
        if (QWidget *w = Field(QString::fromLatin1(start)))
            w->setVisible(false);
    if (group == 11 || group == 7) {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (QWidget *w = Field(QStringLiteral("EXPORT_TO_MB_CRM_ENABLED")))
            w->setVisible(group == 11 && dm && dm->SessionBrandContains(QStringLiteral("MERCEDES-BENZ")));
    }

    // Brands and sites.
    auto *lists = new QVBoxLayout;
    if (ppIn(",1,2,3,4,5,6,7,9,11,", group)) {
        auto makeList = [&](QListWidget *&list, const QString &ending, int textId, const QString &title) {
            auto *g = new QGroupBox(GetLangText(textId, title), box);
            list = new QListWidget(g);
            name(list, ending);
            list->setMaximumHeight(90);
            auto *l = new QVBoxLayout(g);
            l->addWidget(list);
            lists->addWidget(g);
        };
        makeList(dbc_brands, QStringLiteral("_dbc_brands"), 2102554, QStringLiteral("Márka"));
        connect(dbc_brands, &QListWidget::itemChanged, this, [this] {
            if (!m_loading && group == 6)
                typeDependencies();
        });
        makeList(dbc_sites, QStringLiteral("_dbc_site"), 1000101, QStringLiteral("Telephely"));
        m_brandChecks = std::make_shared<PpListChecks>(dbc_brands);
        m_siteChecks = std::make_shared<PpListChecks>(dbc_sites);
    }
    if (ppIn(",19,20,21,", group)) {
        dbc_site = new QComboBox(box);
        name(dbc_site, QStringLiteral("_dbc_single_site"));
        form->addRow(GetLangText(1000101, QStringLiteral("Telephely")), dbc_site);
    }

    auto *pageLayout = new QVBoxLayout(box);
    auto *top = new QHBoxLayout;
    top->addLayout(form, 3);
    lists->addStretch(1);
    top->addLayout(lists, 1);
    pageLayout->addLayout(top);
    pageLayout->addLayout(flags);

    // Copy texts.
    if (ppIn(",1,2,4,5,6,7,", group)) {
        gb_copy_text = new QGroupBox(GetLangText(0, QStringLiteral("Példányszövegek")), box);
        name(gb_copy_text, QStringLiteral("_gb_copy_text"));
        lb_copy_text = new QListWidget(gb_copy_text);
        name(lb_copy_text, QStringLiteral("_lb_copy_text"));
        lb_copy_text->setDragDropMode(QAbstractItemView::InternalMove);
        dbcb_COPY_TEXT = new QComboBox(gb_copy_text);
        name(dbcb_COPY_TEXT, QStringLiteral("_dbcb_COPY_TEXT"));
        dbcb_COPY_TEXT->setVisible(false);
        const auto button = [&](QPushButton *&b, const QString &ending, const QString &text) {
            b = new QPushButton(GetLangText(0, text), gb_copy_text);
            name(b, ending);
            b->setAutoDefault(false);
        };
        button(b_copytext_new, QStringLiteral("_b_copytext_new"), QStringLiteral("Új"));
        button(b_copytext_delete, QStringLiteral("_b_copytext_delete"), QStringLiteral("Töröl"));
        button(b_copytext_up, QStringLiteral("_b_copytext_up"), QStringLiteral("Fel"));
        button(b_copytext_down, QStringLiteral("_b_copytext_down"), QStringLiteral("Le"));
        button(b_copytext_ok, QStringLiteral("_b_copytext_ok"), QStringLiteral("Renden"));
        button(b_copytext_cancel, QStringLiteral("_b_copytext_cancel"), QStringLiteral("Mégsem"));
        b_copytext_ok->setVisible(false);
        b_copytext_cancel->setVisible(false);
        auto *l = new QGridLayout(gb_copy_text);
        l->addWidget(lb_copy_text, 0, 0, 6, 1);
        l->addWidget(dbcb_COPY_TEXT, 6, 0);
        int r = 0;
        for (QPushButton *b : {b_copytext_new, b_copytext_delete, b_copytext_up, b_copytext_down, b_copytext_ok,
                               b_copytext_cancel})
            l->addWidget(b, r++, 1);
        gb_copy_text->setMaximumHeight(135);
        connect(b_copytext_new, &QPushButton::clicked, this, [this] { b_copytext_newClick(); });
        connect(b_copytext_ok, &QPushButton::clicked, this, [this] { b_copytext_okClick(); });
        connect(b_copytext_cancel, &QPushButton::clicked, this, [this] { b_copytext_cancelClick(); });
        connect(b_copytext_delete, &QPushButton::clicked, this, [this] { b_copytext_deleteClick(); });
        connect(b_copytext_up, &QPushButton::clicked, this, [this] { b_copytext_moveClick(-1); });
        connect(b_copytext_down, &QPushButton::clicked, this, [this] { b_copytext_moveClick(1); });
        lb_copy_text->installEventFilter(this);
        dbcb_COPY_TEXT->installEventFilter(this);
        pageLayout->addWidget(gb_copy_text);
    }
    // Prefix items.
    if (ppIn(",3,6,7,11,", group)) {
        gb_items = new QGroupBox(group == 6 ? GetLangText(0, QStringLiteral("Lehetséges végbizonylat típusok"))
                                            : GetLangText(0, QStringLiteral("Prefix tételek")),
                                 box);
        name(gb_items, QStringLiteral("_gb_items"));
        clb_items = new QListWidget(gb_items);
        clb_items->setObjectName(kind + (group == 11 ? QStringLiteral("_clb_item_type")
                                                     : QStringLiteral("_clb_move_temp_type")));
        auto *l = new QVBoxLayout(gb_items);
        l->addWidget(clb_items);
        connect(clb_items, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
            if (!m_loading)
                itemClickCheck(item);
        });
        pageLayout->addWidget(gb_items);
    }
    // The group-wide setting of encrypted part numbers.
    if (group >= 1 && group <= 7) {
        auto *printBox = new QGroupBox(GetLangText(1012334, QStringLiteral("%s nyomtatás paraméterei"))
                                           .replace(QStringLiteral("%s"), caption),
                                       box);
        chk_gl_inv_encrypt_part = new QCheckBox(GetLangText(0, QStringLiteral("Titkosított cikkszám kiírása")), printBox);
        name(chk_gl_inv_encrypt_part, QStringLiteral("_chk_gl_encrypt_part"));
        auto *l = new QVBoxLayout(printBox);
        l->addWidget(chk_gl_inv_encrypt_part);
        pageLayout->addWidget(printBox);
        connect(chk_gl_inv_encrypt_part, &QCheckBox::clicked, this, [this](bool on) {
            // The group's own setting, written at once.
            FormatExecSql(m_session,
                          QStringLiteral("begin update prefix_group set encrypt_artnumber = :v where prefix_group_id = "
                                         ":g; commit; end;"),
                          {{QStringLiteral("v"), on ? QVariant(QStringLiteral("y")) : QVariant()},
                           {QStringLiteral("g"), group}});
        });
    }
    pageLayout->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);

    // Keys of the lists: Delete empties a linked prefix, F2 chooses a booking code, a service
    // category, a labour category or a cost centre.
    for (const char *column : {"PREFIX_ID1", "RECEIPT_PREFIX", "EXPORT_PREFIX", "DEF_INV_BOOK_ID",
                               "DEF_BANK_ID", "WORKTYPE_ID", "CAT_ID", "COSTCOVER_ID"})
        if (QComboBox *c = Combo(QString::fromLatin1(column)))
            c->installEventFilter(this);

    // Dependencies.
    if (QCheckBox *prohibit = Flag(QStringLiteral("PROHIBIT_IF_NULLPRICE")))
        connect(prohibit, &QCheckBox::toggled, this, [this] { nullPriceFlags(); });
    if (QComboBox *c = Combo(QStringLiteral("INV_TYPE_ID")))
        connect(c, &QComboBox::activated, this, [this] { dbcb_inv_typeCloseUp(); });
    for (const char *column : {"ORDER_TYPE_ID", "MOVETYPE_ID", "INTERNAL_VOUCHER_TYPE_ID", "DEFAULT_PAYTYPE_ID"})
        if (QComboBox *c = Combo(QString::fromLatin1(column)))
            connect(c, &QComboBox::currentIndexChanged, this, [this, column] {
                if (m_loading)
                    return;
                if (QLatin1String(column) == QLatin1String("MOVETYPE_ID"))
                    reloadStockPrefixes();
                typeDependencies();
            });
    if (QComboBox *worktype = Combo(QStringLiteral("WORKTYPE_ID")))
        connect(worktype, &QComboBox::currentIndexChanged, this, [this, worktype] {
            if (m_loading)
                return;
            reloadJobTypes(false);
            // A service category brings its default labour category to an empty one.
            QComboBox *category = Combo(QStringLiteral("CAT_ID"));
            if (ppId(category) > 0 || ppId(worktype) <= 0)
                return;
            const QList<QVariantMap> r = rows(QStringLiteral("select def_category from work_type where worktype_id = :w"),
                                              {{QStringLiteral("w"), ppId(worktype)}});
            const int def = r.isEmpty() ? 0 : r.first().value(QStringLiteral("def_category")).toInt();
            if (def > 0 && category->findData(def) >= 0)
                ppSetId(category, def);
        });
    if (QCheckBox *receipt = Flag(QStringLiteral("IS_RECEIPT")))
        connect(receipt, &QCheckBox::clicked, this, [this](bool on) {
            if (group == 19) {
                // A receipt prefix links none.
                if (on)
                    ppSetId(Combo(QStringLiteral("RECEIPT_PREFIX")), 0);
                m_rows.value(QStringLiteral("RECEIPT_PREFIX"))->setEnabled(!on);
                return;
            }
            QComboBox *rp = Combo(QStringLiteral("RECEIPT_PREFIX"));
            if (on) {
                ppSetId(rp, 0);
                ppSetId(Combo(QStringLiteral("EXPORT_PREFIX")), 0);
                Flag(QStringLiteral("IS_EXPORT"))->setChecked(false);
            } else {
                static_cast<QDoubleSpinBox *>(Field(QStringLiteral("RECEIPT_LIMIT")))->setValue(0);
            }
            rp->setEnabled(!on && m_editable);
            Flag(QStringLiteral("IS_EXPORT"))->setEnabled(!on && m_editable);
        });
    if (QCheckBox *exportFlag = Flag(QStringLiteral("IS_EXPORT")))
        connect(exportFlag, &QCheckBox::clicked, this, [this](bool on) {
            if (on) {
                ppSetId(Combo(QStringLiteral("RECEIPT_PREFIX")), 0);
                ppSetId(Combo(QStringLiteral("EXPORT_PREFIX")), 0);
                Flag(QStringLiteral("IS_RECEIPT"))->setChecked(false);
                static_cast<QDoubleSpinBox *>(Field(QStringLiteral("RECEIPT_LIMIT")))->setValue(0);
            }
            Flag(QStringLiteral("IS_RECEIPT"))->setEnabled(!on && m_editable);
        });
    if (QCheckBox *external = Flag(QStringLiteral("EXTERNAL_INVOICE")))
        connect(external, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                Flag(QStringLiteral("AUTOPRINT"))->setChecked(false);
            Flag(QStringLiteral("AUTOPRINT"))->setEnabled(!on && m_editable);
        });
    if (QComboBox *price = Combo(QStringLiteral("INT_VOU_PRICE")))
        connect(price, &QComboBox::currentIndexChanged, this, [this, price] {
            auto *multiplier = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("SERV_INT_VOU_MULTIPLAYER")));
            const bool supplier = price->currentIndex() >= 2;
            if (!supplier)
                multiplier->setValue(0);
            multiplier->setEnabled(supplier && m_editable);
        });
    if (QCheckBox *sheet = Flag(QStringLiteral("SERV_SH_AND_INV")))
        connect(sheet, &QCheckBox::clicked, this, [this](bool on) {
            // A detail sheet goes with a delivery note of the repair order.
            for (int r = 0; on && clb_items && r < clb_items->count(); ++r)
                if (items[r].itemType == 2 && clb_items->item(r)->checkState() != Qt::Checked)
                    clb_items->item(r)->setCheckState(Qt::Checked);
        });
    if (QComboBox *closing = Combo(QStringLiteral("WPTYPE_ID")); closing && group == 6)
        connect(closing, &QComboBox::activated, this, [this, closing] {
            // The default closing type is the one item; its prefix is asked for.
            const int type = ppId(closing);
            for (int r = 0; r < clb_items->count(); ++r) {
                QListWidgetItem *item = clb_items->item(r);
                if (items[r].itemType == type && type != 5) {
                    if (item->checkState() != Qt::Checked)
                        item->setCheckState(Qt::Checked);
                } else if (item->checkState() == Qt::Checked) {
                    m_loading = true;
                    item->setCheckState(Qt::Unchecked);
                    items[r].itemPrefixId = 0;
                    items[r].itemPrefixText.clear();
                    updateItemRow(r);
                    m_loading = false;
                }
            }
        });
}

void TPrefixKindPage::ChooseWarrantyPartner()
{
    QComboBox *partner = Combo(QStringLiteral("GUAR_CUSTOMER"));
    if (!partner || !partner->isEnabled() || !m_editable)
        return;
    QString text = ppId(partner) > 0 ? partner->currentText() : QString();
    const int chosen = TNeighbourServices::ChooseCustomer(this, ppId(partner), text, 0);
    if (chosen <= 0)
        return;
    if (partner->findData(chosen) < 0)
        partner->addItem(text, chosen);
    ppSetId(partner, chosen);
}

bool TPrefixKindPage::Shows(const QString &column) const
{
    return m_fields.contains(column);
}

QCheckBox *TPrefixKindPage::Flag(const QString &column) const
{
    return qobject_cast<QCheckBox *>(m_fields.value(column));
}

QComboBox *TPrefixKindPage::Combo(const QString &column) const
{
    return qobject_cast<QComboBox *>(m_fields.value(column));
}

void TPrefixKindPage::SetPrefixLength(int length)
{
    if (length > 0 && group >= 1 && group <= 7) {
        ce_ser_length->setEnabled(false);
        eb_prefix->setMaxLength(length);
    }
    if (group == 3)
        if (auto *form = box->findChild<QFormLayout *>())
            form->setRowVisible(Field(QStringLiteral("VARIABLE_SYMBOL")), length > 0);
}

QList<QVariantMap> TPrefixKindPage::rows(const QString &sql, const TProcParams &params) const
{
    if (!m_session)
        return {};
    return FormatQueryRows(m_session, sql, params);
}

void TPrefixKindPage::fill(QComboBox *box, const QList<QVariantMap> &list, bool keepUnlisted)
{
    const int keep = ppId(box);
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), 0);
    for (const QVariantMap &r : list)
        box->addItem(r.value(QStringLiteral("name")).toString(), r.value(QStringLiteral("id")).toInt());
    // A stored value the list does not offer stays as it is.
    if (keep > 0 && box->findData(keep) < 0 && keepUnlisted)
        box->addItem(QStringLiteral("#%1").arg(keep), keep);
    ppSetId(box, keep);
}

int TPrefixKindPage::direction() const
{
    return rb_in->isChecked() ? 1 : 2;
}

void TPrefixKindPage::clear_panel()
{
    m_loading = true;
    eb_prefix->clear();
    eb_description->clear();
    ce_ser_length->setValue(0);
    rb_in->setAutoExclusive(false);
    rb_out->setAutoExclusive(false);
    rb_in->setChecked(false);
    rb_out->setChecked(false);
    rb_in->setAutoExclusive(true);
    rb_out->setAutoExclusive(true);
    for (QWidget *w : std::as_const(m_fields)) {
        if (auto *c = qobject_cast<QCheckBox *>(w))
            c->setChecked(false);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->setCurrentIndex(0);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            s->setValue(0);
        else if (auto *d = qobject_cast<QDoubleSpinBox *>(w))
            d->setValue(0);
    }
    for (QListWidget *l : {dbc_brands, dbc_sites})
        for (int i = 0; l && i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Unchecked);
    if (dbc_site)
        dbc_site->setCurrentIndex(0);
    if (lb_copy_text)
        lb_copy_text->clear();
    if (clb_items)
        clb_items->clear();
    items.clear();
    m_loading = false;
}

void TPrefixKindPage::init_combo()
{
    m_loading = true;
    const QVariant lang = PrefixLanguageId();
    m_bizt = 0;
    const QList<QVariantMap> groupRow = rows(
        QStringLiteral("select bizt_id, encrypt_artnumber from prefix_group where prefix_group_id = :g"),
        {{QStringLiteral("g"), group}});
    if (!groupRow.isEmpty()) {
        m_bizt = groupRow.first().value(QStringLiteral("bizt_id")).toInt();
        if (chk_gl_inv_encrypt_part)
            chk_gl_inv_encrypt_part->setChecked(
                !groupRow.first().value(QStringLiteral("encrypt_artnumber")).toString().isEmpty());
    }
    const auto fillList = [this](QListWidget *list, const QList<QVariantMap> &rowsOfList) {
        if (!list)
            return;
        list->clear();
        for (const QVariantMap &r : rowsOfList) {
            auto *item = new QListWidgetItem(r.value(QStringLiteral("name")).toString(), list);
            item->setData(Qt::UserRole, r.value(QStringLiteral("id")).toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    };
    // The system's brands and sites, each list shown where the main window shows that choice.
    QList<QVariantMap> brands, sites;
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance()) {
        try {
            brands = ppLookupRows(lookups->GetSystemBrandsDS(0), "BRAND_ID", "BRAND");
            sites = ppLookupRows(lookups->GetSystemSitesDS(), "SITE_ID", "SITE_NAME");
        } catch (const std::exception &) {
            // Without the lists the prefix keeps the ids it has.
        }
    }
    fillList(dbc_brands, brands);
    fillList(dbc_sites, sites);
    TMainForm *main = TMainForm::Instance();
    if (dbc_brands)
        dbc_brands->parentWidget()->setVisible(main && main->e_brand && !main->e_brand->isHidden());
    if (dbc_sites)
        dbc_sites->parentWidget()->setVisible(main && main->e_site && !main->e_site->isHidden());
    if (group == 7)
        Field(QStringLiteral("PRINT_SELLPRICE"))->setVisible(ListPriceVoucherMode());
    if (dbc_site)
        fill(dbc_site, sites);
    if (dbcb_COPY_TEXT)
        fill(dbcb_COPY_TEXT,
             rows(QStringLiteral("select copy_text_id id, paramsname('COPY_TEXT', :l, copy_text_id) name from "
                                 "copy_text where prefix_group_id = :g and deleted is null order by 2"),
                  {{QStringLiteral("l"), lang}, {QStringLiteral("g"), group}}),
             false);
    const auto codeList = [this](const char *list) {
        return rows(QStringLiteral("select item_id id, description name from code_list where list_name = :n and "
                                   "deleted is null order by item_id"),
                    {{QStringLiteral("n"), QString::fromLatin1(list)}});
    };
    for (const TPpField &f : kPpFields) {
        if (f.kind != 'l' || !ppIn(f.groups, group))
            continue;
        QComboBox *c = Combo(QString::fromLatin1(f.column));
        const QString list = QString::fromLatin1(f.list);
        if (list == QLatin1String("ordertype"))
            fill(c, codeList("order_type"));
        else if (list == QLatin1String("ivtype"))
            fill(c, codeList("internal_voucher_type"));
        else if (list == QLatin1String("worktype"))
            fill(c, codeList("work_type"));
        else if (list == QLatin1String("jobtype"))
            reloadJobTypes(false);
        else if (list == QLatin1String("wptype"))
            fill(c, codeList("workform_paytype"));
        else if (list == QLatin1String("wkstat"))
            fill(c, rows(QStringLiteral("select item_id id, description name from code_list where list_name = "
                                        "'work_status' and item_id in (2, 3, 4) order by item_id")));
        else if (list == QLatin1String("orign"))
            fill(c, codeList("orign"));
        else if (list == QLatin1String("labourcat"))
            fill(c, codeList("labour_category"));
        else if (list == QLatin1String("costcover"))
            fill(c, codeList("costcover"));
        else if (list == QLatin1String("invbook"))
            fill(c, rows(QStringLiteral("select book_id id, code || ' ' || description name from inv_booking_codes "
                                        "where kind = 12 order by code")));
        else if (list == QLatin1String("bank"))
            fill(c, rows(QStringLiteral("select bank_id id, code || ' ' || name name from bank where deleted is null "
                                        "order by code")));
        else if (list == QLatin1String("paytype"))
            fill(c, rows(QStringLiteral("select paytype_id id, description name from paytype order by paytype_id")));
        else if (list == QLatin1String("customer"))
            // The partner is chosen in the customer chooser, not from the whole register.
            fill(c, {}, false);
        else if (list == QLatin1String("format"))
            fill(c, rows(QStringLiteral("select form_id id, form_nev name from biz_formatum where befejez is null and "
                                        "bizt_id = :b order by form_nev"),
                         {{QStringLiteral("b"), m_bizt}}));
        else if (list == QLatin1String("vformat"))
            fill(c, rows(QStringLiteral("select form_id id, form_nev name from biz_formatum where befejez is null and "
                                        "bizt_id = :b order by form_nev"),
                         {{QStringLiteral("b"), m_bizt == 6 ? 9 : 3}}));
    }
    m_loading = false;
}

void TPrefixKindPage::reloadDirectionLists()
{
    const int dir = direction();
    if (QComboBox *c = Combo(QStringLiteral("MOVETYPE_ID")))
        fill(c,
             rows(QStringLiteral("select movetype_id id, description name from movetype where in_out = :d and "
                                 "movetype_id in (%1) order by movetype_id")
                      .arg(ppMoveTypes(group)),
                  {{QStringLiteral("d"), dir}}));
    if (QComboBox *c = Combo(QStringLiteral("INV_TYPE_ID")))
        fill(c, rows(QStringLiteral("select inv_type_id id, description name from inv_type where in_out = :d order by "
                                    "inv_type_id"),
                     {{QStringLiteral("d"), dir}}));
    reloadStockPrefixes();
    reloadLinkedPrefixes();
}

void TPrefixKindPage::reloadStockPrefixes()
{
    QComboBox *c = Combo(QStringLiteral("PREFIX_ID1"));
    if (!c)
        return;
    const int before = ppId(c);
    fill(c,
         rows(QStringLiteral("select prefix_id id, prefix_value name from prefix where prefix_group_id = 5 and "
                             "movetype_id = :m and deleted is null order by prefix_value"),
              {{QStringLiteral("m"), ppId(Combo(QStringLiteral("MOVETYPE_ID")))}}),
         false);
    // A stock-voucher prefix of another movement type goes.
    if (before > 0 && c->findData(before) < 0)
        c->setCurrentIndex(0);
    if (QComboBox *vf = Combo(QStringLiteral("VOUCHER_FORMAT_ID")); vf && (group == 3 || group == 4))
        if (auto *form = box->findChild<QFormLayout *>())
            form->setRowVisible(vf, ppId(Combo(QStringLiteral("MOVETYPE_ID"))) > 0);
}

QString TPrefixKindPage::repairOrderBrand() const
{
    QStringList checked;
    for (int i = 0; dbc_brands && i < dbc_brands->count(); ++i)
        if (dbc_brands->item(i)->checkState() == Qt::Checked)
            checked << dbc_brands->item(i)->text().toUpper();
    // Without the page's brand list the session's brand decides.
    QString brand = checked.size() == 1 ? checked.first() : QString();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dbc_brands && dbc_brands->parentWidget()->isHidden() && dm)
        brand = dm->CurrentBrandName().trimmed().toUpper();
    return brand;
}

// The ordered job types a repair-order series offers: the first ones of its service
// category (a job type's place is its rank by id among the category's), eight for
// PEUGEOT, five for every other brand.
void TPrefixKindPage::reloadJobTypes(bool keepUnlisted)
{
    QComboBox *jobType = Combo(QStringLiteral("JOB_TYPE_ID"));
    QComboBox *worktype = Combo(QStringLiteral("WORKTYPE_ID"));
    if (!jobType || !worktype)
        return;
    const int places = repairOrderBrand() == QLatin1String("PEUGEOT") ? 8 : 5;
    fill(jobType,
         rows(QStringLiteral("select j.job_type_id id, coalesce(paramsname('JOB_TYPE', :l, j.job_type_id), "
                             "j.job_type_name) name from job_type j where j.worktype_id = :w and (select count(*) "
                             "from job_type t where t.worktype_id = j.worktype_id and t.job_type_id < "
                             "j.job_type_id) < :n order by j.job_type_id"),
              {{QStringLiteral("l"), PrefixLanguageId()},
               {QStringLiteral("w"), ppId(worktype)},
               {QStringLiteral("n"), places}}),
         keepUnlisted);
}

void TPrefixKindPage::reloadLinkedPrefixes()
{
    const QString linked = QStringLiteral(
        "select p.prefix_id id, p.prefix_value name from prefix p where p.prefix_group_id = :g and p.%1 is not null "
        "and %2 and p.deleted is null and not exists (select 1 from prefix o where o.%3 = p.prefix_id and "
        "o.prefix_id <> :pid) order by p.prefix_value");
    if (group == 3) {
        const TProcParams params = {{QStringLiteral("g"), 3},
                                    {QStringLiteral("t"), ppId(Combo(QStringLiteral("INV_TYPE_ID")))},
                                    {QStringLiteral("pid"), m_prefixId}};
        fill(Combo(QStringLiteral("RECEIPT_PREFIX")),
             rows(linked.arg(QStringLiteral("is_receipt"), QStringLiteral("p.inv_type_id = :t"),
                             QStringLiteral("receipt_prefix")),
                  params));
        fill(Combo(QStringLiteral("EXPORT_PREFIX")),
             rows(linked.arg(QStringLiteral("is_export"), QStringLiteral("p.inv_type_id = :t"),
                             QStringLiteral("export_prefix")),
                  params));
    } else if (group == 19) {
        fill(Combo(QStringLiteral("RECEIPT_PREFIX")),
             rows(linked.arg(QStringLiteral("is_receipt"), QStringLiteral("p.in_out = :d"),
                             QStringLiteral("receipt_prefix")),
                  {{QStringLiteral("g"), 19}, {QStringLiteral("d"), direction()}, {QStringLiteral("pid"), m_prefixId}}));
    }
}

void TPrefixKindPage::rb_inoutClick()
{
    if (m_loading)
        return;
    // Another direction has other movement and invoice types.
    for (const char *column : {"MOVETYPE_ID", "INV_TYPE_ID"})
        if (QComboBox *c = Combo(QString::fromLatin1(column)))
            c->setCurrentIndex(0);
    reloadDirectionLists();
    if (group == 3) {
        const bool out = direction() == 2;
        exportCaptions();
        Flag(QStringLiteral("NOT_PRINT_SUBSCRIBE"))->setVisible(out);
        Flag(QStringLiteral("CRE_DATE_SYSDATE"))->setVisible(out);
        if (!out) {
            Flag(QStringLiteral("NOT_PRINT_SUBSCRIBE"))->setChecked(false);
            Flag(QStringLiteral("CRE_DATE_SYSDATE"))->setChecked(false);
        }
    }
    typeDependencies();
}

void TPrefixKindPage::exportCaptions()
{
    if (group != 3)
        return;
    const bool out = direction() == 2;
    Flag(QStringLiteral("IS_EXPORT"))
        ->setText(out ? GetLangText(1003843, QStringLiteral("Ez export prefix"))
                      : GetLangText(1011560, QStringLiteral("Ez import prefix")));
    if (auto *form = box->findChild<QFormLayout *>())
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(Field(QStringLiteral("EXPORT_PREFIX")))))
            label->setText(out ? GetLangText(1003844, QStringLiteral("Export prefix"))
                               : GetLangText(1011561, QStringLiteral("Import prefix")));
}

void TPrefixKindPage::nullPriceFlags()
{
    QCheckBox *prohibit = Flag(QStringLiteral("PROHIBIT_IF_NULLPRICE"));
    QCheckBox *warning = Flag(QStringLiteral("WARNING_IF_NULLPRICE"));
    if (!prohibit)
        return;
    if (prohibit->isChecked())
        warning->setChecked(true);
    warning->setEnabled(!prohibit->isChecked() && m_editable);
}

void TPrefixKindPage::dbcb_inv_typeCloseUp()
{
    const int type = ppId(Combo(QStringLiteral("INV_TYPE_ID")));
    const QList<QVariantMap> r = rows(QStringLiteral("select movetype_id from inv_type where inv_type_id = :t"),
                                      {{QStringLiteral("t"), type}});
    const int movetype = r.isEmpty() ? 0 : r.first().value(QStringLiteral("movetype_id")).toInt();
    QComboBox *mt = Combo(QStringLiteral("MOVETYPE_ID"));
    if (mt->findData(movetype) < 0 && movetype > 0)
        mt->addItem(QStringLiteral("#%1").arg(movetype), movetype);
    ppSetId(mt, movetype);
    // Without a movement type the invoice issues nothing from stock.
    if (movetype == 0 && clb_items && clb_items->count() > 0 && items.first().itemType == 1)
        clb_items->item(0)->setCheckState(Qt::Unchecked);
    reloadLinkedPrefixes();
    typeDependencies();
}

void TPrefixKindPage::typeDependencies(bool loaded)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool mercedes = dm && dm->SessionBrandContains(QStringLiteral("MERCEDES-BENZ"));
    const bool ford = dm && dm->SessionBrandContains(QStringLiteral("FORD"));
    const auto show = [this](const char *column, bool on) {
        QWidget *w = Field(QString::fromLatin1(column));
        if (!w)
            return;
        w->setVisible(on);
        if (!on) {
            if (auto *c = qobject_cast<QCheckBox *>(w))
                c->setChecked(false);
        }
    };
    const auto in = [](int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); };
    int nullPriceType = -1;
    switch (group) {
    case 2: {
        const int type = ppId(Combo(QStringLiteral("ORDER_TYPE_ID")));
        if (!m_loading && (type == 13 || type == 15))
            Flag(QStringLiteral("RESERVE_AT_ORDERING"))->setChecked(true);
        show("VHC_DEPOSIT_IN_CONTRACT_CURR", type == 11);
        nullPriceType = in(type, {1, 13, 15}) ? 1 : 0;
        break;
    }
    case 3: {
        const int type = ppId(Combo(QStringLiteral("INV_TYPE_ID")));
        const bool incoming = direction() == 1;
        Flag(QStringLiteral("NOT_PRINT_SUBSCRIBE"))->setVisible(!incoming);
        Flag(QStringLiteral("CRE_DATE_SYSDATE"))->setVisible(!incoming);
        if (gb_items)
            gb_items->setVisible(type > 0 && type != 2);
        show("EXPORT_TO_MB_CRM_ENABLED", mercedes && in(type, {1, 2, 5, 7, 8, 9}));
        show("EXPORT_TO_REACT_ENABLED", ford && in(type, {1, 2, 7, 8, 9}));
        show("PRINT_CUS_PDP_REACT_ENABLED", ford && in(type, {1, 2, 7, 8, 9}));
        const bool externalTypes = in(type, {5, 7}) ||
                                   (dm && dm->GetSysParamFlag(QStringLiteral("incoming_ext_inv_enabled")) &&
                                    in(type, {4, 6}));
        // A stored prefix keeps its flag on the types that may be issued elsewhere; choosing a
        // type offers it only for the incoming ones.
        show("EXTERNAL_INVOICE", loaded ? externalTypes : incoming && in(type, {5, 7, 8, 9}));
        show("SPRINT_NOT_NEED", type == 1);
        show("EXCISE_PREFIX", type == 1);
        nullPriceType = in(type, {1, 2}) ? 1 : 0;
        // Credit-limit checks only matter for payment by transfer.
        QCheckBox *credit = Flag(QStringLiteral("CHECK_CUSTOMER_CREDIT_OFF"));
        const QList<QVariantMap> pt =
            rows(QStringLiteral("select ptype_type from paytype where paytype_id = :p"),
                 {{QStringLiteral("p"), ppId(Combo(QStringLiteral("DEFAULT_PAYTYPE_ID")))}});
        const bool transfer = !pt.isEmpty() && pt.first().value(QStringLiteral("ptype_type")).toInt() == 2;
        if (!transfer)
            credit->setChecked(false);
        credit->setEnabled(transfer && m_editable);
        break;
    }
    case 4: {
        const int type = ppId(Combo(QStringLiteral("MOVETYPE_ID")));
        show("SPRINT_NOT_NEED", type == 11);
        show("EXCISE_PREFIX", type == 11);
        nullPriceType = type == 11 ? 1 : 0;
        break;
    }
    case 5:
        nullPriceType = ppId(Combo(QStringLiteral("MOVETYPE_ID"))) == 19 ? 1 : 0;
        break;
    case 7: {
        const int type = ppId(Combo(QStringLiteral("INTERNAL_VOUCHER_TYPE_ID")));
        if (gb_items)
            gb_items->setVisible(in(type, {3, 4, 5, 9, 10, 11, 12}) || (in(type, {6, 7}) && direction() == 1));
        show("EXPORT_TO_MB_CRM_ENABLED", type == 2 && mercedes);
        show("EXPORT_TO_REACT_ENABLED", type == 2 && ford);
        break;
    }
    case 6: {
        // PEUGEOT and CITROEN print the repair order on their own form, moved by an
        // offset, instead of with a default format.
        const QString brand = repairOrderBrand();
        const bool offset = brand == QLatin1String("PEUGEOT") || brand == QLatin1String("CITROEN");
        if (auto *form = box->findChild<QFormLayout *>()) {
            form->setRowVisible(Field(QStringLiteral("SHIFT_HOR")), offset);
            form->setRowVisible(Field(QStringLiteral("SHIFT_VER")), offset);
            form->setRowVisible(Field(QStringLiteral("DEFAULT_FORMAT_ID")), !offset);
        }
        break;
    }
    default:
        break;
    }
    if (nullPriceType >= 0) {
        show("PROHIBIT_IF_NULLPRICE", nullPriceType == 1);
        show("WARNING_IF_NULLPRICE", nullPriceType == 1);
    }
    nullPriceFlags();
}

void TPrefixKindPage::data_to_panel(const QVariantMap &row, int prefixId)
{
    m_loading = true;
    m_prefixId = prefixId;
    const auto value = [&row](const QString &column) { return row.value(column.toUpper()); };
    eb_prefix->setText(value(QStringLiteral("PREFIX_VALUE")).toString().trimmed());
    eb_description->setText(value(QStringLiteral("DESCRIPTION")).toString().trimmed());
    ce_ser_length->setValue(value(QStringLiteral("SER_LENGTH")).toInt());
    const int inOut = value(QStringLiteral("IN_OUT")).toInt();
    rb_in->setAutoExclusive(false);
    rb_out->setAutoExclusive(false);
    rb_in->setChecked(inOut == 1);
    rb_out->setChecked(inOut != 1);
    rb_in->setAutoExclusive(true);
    rb_out->setAutoExclusive(true);
    reloadDirectionLists();
    for (const TPpField &f : kPpFields) {
        if (!ppIn(f.groups, group))
            continue;
        const QString column = QString::fromLatin1(f.column);
        QWidget *w = Field(column);
        const QVariant v = value(column);
        switch (f.kind) {
        case 'l': {
            auto *c = static_cast<QComboBox *>(w);
            const int id = v.toInt();
            if (id > 0 && c->findData(id) < 0) {
                QString text = QStringLiteral("#%1").arg(id);
                if (column == QLatin1String("GUAR_CUSTOMER")) {
                    const QList<QVariantMap> partner = rows(
                        QStringLiteral("select cus_name from customer where cus_id = :id"), {{QStringLiteral("id"), id}});
                    if (!partner.isEmpty())
                        text = partner.first().value(QStringLiteral("cus_name")).toString();
                }
                c->addItem(text, id);
            }
            ppSetId(c, id > 0 ? id : 0);
            if (column == QLatin1String("MOVETYPE_ID"))
                reloadStockPrefixes();
            if (column == QLatin1String("WORKTYPE_ID"))
                reloadJobTypes(true);
            if (column == QLatin1String("INV_TYPE_ID"))
                reloadLinkedPrefixes();
            break;
        }
        case 'c': {
            auto *c = static_cast<QComboBox *>(w);
            QString stored = v.toString();
            if (column == QLatin1String("USE_FIX_PRICE") && stored != QLatin1String("f") &&
                stored != QLatin1String("c"))
                stored = QStringLiteral("a");
            if (column == QLatin1String("INT_VOU_PRICE")) {
                const QString suppl = value(QStringLiteral("SERV_INT_VOU_AKT_SUPPL_PRICE")).toString();
                stored = !suppl.isEmpty() ? suppl
                                          : (value(QStringLiteral("SERV_INT_VOU_LISTPRICE")).toString().isEmpty()
                                                 ? QString()
                                                 : QStringLiteral("y"));
            }
            if (column == QLatin1String("CSOMAG_LISTA") || column == QLatin1String("PRINT_BARCODE_LIST"))
                stored = QString::number(v.toInt());
            const int i = c->findData(stored);
            c->setCurrentIndex(i >= 0 ? i : (column == QLatin1String("ENCRYPT_ARTNUMBER") ? 2 : 0));
            break;
        }
        case 'f':
            static_cast<QCheckBox *>(w)->setChecked(!v.toString().isEmpty());
            break;
        case 'u':
            static_cast<QLineEdit *>(w)->setText(v.toString());
            break;
        case 'n':
            static_cast<QSpinBox *>(w)->setValue(v.toInt());
            break;
        case 'd':
            static_cast<QDoubleSpinBox *>(w)->setValue(v.toDouble());
            break;
        }
    }
    if (group == 6 && ppId(Combo(QStringLiteral("DEF_WKSTAT_ID"))) == 0)
        ppSetId(Combo(QStringLiteral("DEF_WKSTAT_ID")), 2);
    if (dbc_brands)
        ppCheckIds(dbc_brands, value(QStringLiteral("BRANDS")).toString());
    if (dbc_sites)
        ppCheckIds(dbc_sites, value(QStringLiteral("SITES")).toString());
    if (dbc_site) {
        static const QRegularExpression digits(QStringLiteral("\\d+"));
        const QRegularExpressionMatch m = digits.match(value(QStringLiteral("SITES")).toString());
        ppSetId(dbc_site, m.hasMatch() ? m.captured().toInt() : 0);
    }
    // Copy texts: the slots in order, gaps closed.
    if (lb_copy_text) {
        lb_copy_text->clear();
        for (int slot = 1; slot <= 10; ++slot) {
            const int id = value(QStringLiteral("COPY_TEXT_ID%1").arg(slot, 2, 10, QLatin1Char('0'))).toInt();
            if (id <= 0)
                continue;
            const QList<QVariantMap> name =
                rows(QStringLiteral("select paramsname('COPY_TEXT', :l, copy_text_id) name from copy_text where "
                                    "copy_text_id = :i"),
                     {{QStringLiteral("l"), PrefixLanguageId()}, {QStringLiteral("i"), id}});
            auto *item = new QListWidgetItem(name.isEmpty() ? QString::number(id)
                                                            : name.first().value(QStringLiteral("name")).toString(),
                                             lb_copy_text);
            item->setData(Qt::UserRole, id);
        }
    }
    loadItems(prefixId);
    exportCaptions();
    // Dependencies of what was loaded.
    if (QCheckBox *receipt = Flag(QStringLiteral("IS_RECEIPT"))) {
        if (group == 19)
            m_rows.value(QStringLiteral("RECEIPT_PREFIX"))->setEnabled(!receipt->isChecked());
    }
    m_loading = false;
    typeDependencies(true);
    m_loading = true;
    if (group == 6)
        for (int r = 0; clb_items && r < clb_items->count(); ++r) {
            auto *partner = Combo(QStringLiteral("GUAR_CUSTOMER"));
            if (items[r].itemType == 3 && items[r].itemPrefixId > 0)
                partner->setEnabled(false);
        }
    // A prefix that numbered vouchers keeps its text and the types it stands for.
    const bool used = value(QStringLiteral("USED_N")).toInt() != 0;
    eb_prefix->setReadOnly(used);
    for (const char *column : {"ORDER_TYPE_ID", "INV_TYPE_ID"})
        if (QWidget *w = Field(QString::fromLatin1(column)))
            w->setProperty("usedLocked", used);
    m_loading = false;
}

void TPrefixKindPage::loadItems(int prefixId)
{
    if (!clb_items)
        return;
    clb_items->clear();
    items.clear();
    QString sql = QStringLiteral("select item_id id, description name from code_list where list_name = :n and deleted "
                                 "is null");
    const QString types = ppItemTypes(group);
    if (!types.isEmpty())
        sql += QStringLiteral(" and item_id in (%1)").arg(types);
    sql += QStringLiteral(" order by item_id");
    const char *typeColumn = group == 6 ? "wptype_id" : (group == 11 ? "vhc_neg_item_type_id" : "temptype_id");
    const QList<QVariantMap> existing = rows(
        QStringLiteral("select i.%1 type, i.item_prefix_id, i.book_id, p.prefix_value, b.code from prefix_items i "
                       "left join prefix p on p.prefix_id = i.item_prefix_id left join inv_booking_codes b on "
                       "b.book_id = i.book_id where i.prefix_id = :p and i.%1 is not null")
            .arg(QLatin1String(typeColumn)),
        {{QStringLiteral("p"), prefixId}});
    for (const QVariantMap &r : rows(sql, {{QStringLiteral("n"), ppItemList(group)}})) {
        TPrefix_item_rec rec;
        rec.itemType = r.value(QStringLiteral("id")).toInt();
        bool ticked = false;
        for (const QVariantMap &e : existing)
            if (e.value(QStringLiteral("type")).toInt() == rec.itemType) {
                ticked = true;
                rec.itemPrefixId = e.value(QStringLiteral("item_prefix_id")).toInt();
                rec.bookId = e.value(QStringLiteral("book_id")).toInt();
                rec.itemPrefixText = e.value(QStringLiteral("prefix_value")).toString();
                rec.bookCode = e.value(QStringLiteral("code")).toString();
            }
        items << rec;
        auto *item = new QListWidgetItem(clb_items);
        item->setData(Qt::UserRole, rec.itemType);
        item->setData(Qt::UserRole + 1, r.value(QStringLiteral("name")).toString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        updateItemRow(clb_items->count() - 1);
    }
}

void TPrefixKindPage::updateItemRow(int row)
{
    QListWidgetItem *item = clb_items->item(row);
    const TPrefix_item_rec &rec = items[row];
    QString text = item->data(Qt::UserRole + 1).toString();
    if (!rec.itemPrefixText.isEmpty())
        text += QStringLiteral("   ") + GetLangText(1000784, QStringLiteral("Prefix:")) + QLatin1Char(' ') +
                rec.itemPrefixText;
    else if (!rec.bookCode.isEmpty())
        text += QStringLiteral("   ") + GetLangText(1000785, QStringLiteral("Könyvelési kód:")) + QLatin1Char(' ') +
                rec.bookCode;
    const bool loading = m_loading;
    m_loading = true;
    item->setText(text);
    m_loading = loading;
}

void TPrefixKindPage::itemClickCheck(QListWidgetItem *item)
{
    const int row = clb_items->row(item);
    if (row < 0)
        return;
    TPrefix_item_rec &rec = items[row];
    const auto untick = [&] {
        m_loading = true;
        item->setCheckState(Qt::Unchecked);
        rec.itemPrefixId = 0;
        rec.bookId = 0;
        rec.itemPrefixText.clear();
        rec.bookCode.clear();
        m_loading = false;
        updateItemRow(row);
    };
    if (item->checkState() != Qt::Checked) {
        if (group == 6 && rec.itemType == ppId(Combo(QStringLiteral("WPTYPE_ID")))) {
            // The default closing type stays an item.
            AppMessageDlg(GetLangText(1000789, QStringLiteral("Az alapértelmezett végbizonylat típus nem vehető ki!")),
                          mtInformation, mbOK);
            m_loading = true;
            item->setCheckState(Qt::Checked);
            m_loading = false;
            return;
        }
        untick();
        if (group == 6 && (rec.itemType == 3 || rec.itemType == 10))
            Combo(QStringLiteral("GUAR_CUSTOMER"))->setEnabled(m_editable);
        return;
    }
    const int dir = direction();
    const auto choosePrefix = [&](int g, int d, const QString &invTypes, const QString &moveTypes,
                                  const QString &payTypes, const QString &ivTypes, const QString &orderTypes) {
        QString text;
        const int id = m_choosers.prefix ? m_choosers.prefix(g, d, invTypes, moveTypes, payTypes, ivTypes, orderTypes, text)
                                         : 0;
        if (id <= 0) {
            untick();
            return false;
        }
        rec.itemPrefixId = id;
        rec.itemPrefixText = text;
        updateItemRow(row);
        return true;
    };
    const auto chooseBook = [&](int bookKind) {
        QString code;
        const int id = m_choosers.bookingCode ? m_choosers.bookingCode(bookKind, dir, code) : 0;
        if (id <= 0) {
            untick();
            return;
        }
        rec.bookId = id;
        rec.bookCode = code;
        updateItemRow(row);
    };
    if (group == 3) {
        switch (rec.itemType) {
        case 1:
            if (ppId(Combo(QStringLiteral("MOVETYPE_ID"))) == 0)
                untick();
            break;
        case 3:
            choosePrefix(2, 0, QString(), QString(), QString(), QString(), QStringLiteral("(1)"));
            break;
        case 6:
            choosePrefix(1, 0, QString(), QString(), QString(), QString(), QString());
            break;
        case 7:
            chooseBook(1);
            break;
        default:
            break;
        }
    } else if (group == 7) {
        if (rec.itemType == 7 || rec.itemType == 9 || rec.itemType == 10)
            chooseBook(3);
    } else if (group == 6) {
        QComboBox *partner = Combo(QStringLiteral("GUAR_CUSTOMER"));
        const auto untickType = [&](int type) {
            for (int r = 0; r < items.size(); ++r)
                if (items[r].itemType == type && clb_items->item(r)->checkState() == Qt::Checked) {
                    m_loading = true;
                    clb_items->item(r)->setCheckState(Qt::Unchecked);
                    items[r].itemPrefixId = 0;
                    items[r].itemPrefixText.clear();
                    m_loading = false;
                    updateItemRow(r);
                }
        };
        switch (rec.itemType) {
        case 1:
            choosePrefix(3, 2, QStringLiteral("(2)"), QString(), QString(), QString(), QString());
            break;
        case 2:
            choosePrefix(4, 2, QString(), QStringLiteral("(24)"), QString(), QString(), QString());
            break;
        case 3:
            if (choosePrefix(7, 2, QString(), QString(), QStringLiteral("(3)"), QString(), QString())) {
                ppSetId(partner, 0);
                partner->setEnabled(false);
                untickType(10);
            }
            break;
        case 4:
            if (ppId(Combo(QStringLiteral("WPTYPE_ID"))) == 5) {
                AppMessageDlg(GetLangText(1000787, QStringLiteral("Ennél az alapértelmezett végbizonylat típusnál nem "
                                                                  "választható!")),
                              mtInformation, mbOK);
                untick();
            } else {
                choosePrefix(3, 0, QStringLiteral("(2)"), QString(), QString(), QString(), QString());
            }
            break;
        case 6:
            choosePrefix(7, 2, QString(), QString(), QStringLiteral("(6)"), QStringLiteral("(2)"), QString());
            break;
        case 7:
            choosePrefix(7, 0, QString(), QString(), QStringLiteral("(7)"), QString(), QString());
            break;
        case 10:
            if (choosePrefix(3, 2, QStringLiteral("(2)"), QString(), QString(), QString(), QString())) {
                partner->setEnabled(m_editable);
                untickType(3);
            }
            break;
        case 11:
            choosePrefix(3, 2, QStringLiteral("(23)"), QString(), QString(), QString(), QString());
            break;
        default:
            break;
        }
    }
}

int TPrefixKindPage::get_copy_text_params(TProcParams &params) const
{
    const int count = lb_copy_text ? lb_copy_text->count() : 0;
    for (int slot = 1; slot <= 10; ++slot) {
        const int id = slot <= count ? lb_copy_text->item(slot - 1)->data(Qt::UserRole).toInt() : 0;
        params.append({QStringLiteral("pcopy_text_id%1").arg(slot, 2, 10, QLatin1Char('0')),
                       id > 0 ? QVariant(id) : QVariant()});
    }
    return count;
}

TProcParams TPrefixKindPage::get_data_from_panel() const
{
    TProcParams params;
    params.append({QStringLiteral("pprefix"), eb_prefix->text().trimmed().toUpper()});
    params.append({QStringLiteral("pdescription"), eb_description->text().trimmed()});
    params.append({QStringLiteral("pser_length"), ce_ser_length->value()});
    params.append({QStringLiteral("pin_out"), directionBox->isVisibleTo(this) || ppIn(",1,3,4,5,7,19,", group)
                                                   ? QVariant(direction())
                                                   : QVariant()});
    QSet<QString> written;
    const auto idValue = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    const auto flag = [](bool on) { return on ? QVariant(QStringLiteral("y")) : QVariant(); };
    for (const TPpField &f : kPpFields) {
        const QString column = QString::fromLatin1(f.column);
        const QString param = QString::fromLatin1(f.param);
        if (!ppIn(f.groups, group) || written.contains(column))
            continue;
        QWidget *w = Field(column);
        switch (f.kind) {
        case 'l': {
            int id = ppId(static_cast<QComboBox *>(w));
            if (column == QLatin1String("GUAR_CUSTOMER") && !w->isEnabled())
                id = 0;
            params.append({param, idValue(id)});
            break;
        }
        case 'c': {
            const QString v = static_cast<QComboBox *>(w)->currentData().toString();
            if (column == QLatin1String("INT_VOU_PRICE")) {
                params.append({QStringLiteral("pserv_int_vou_listprice"), flag(v == QLatin1String("y"))});
                params.append({QStringLiteral("pserv_int_vou_akt_suppl_price"),
                               v == QLatin1String("L") || v == QLatin1String("S") ? QVariant(v) : QVariant()});
                written << QStringLiteral("SERV_INT_VOU_LISTPRICE") << QStringLiteral("SERV_INT_VOU_AKT_SUPPL_PRICE");
            } else if (column == QLatin1String("CSOMAG_LISTA")) {
                params.append({param, v.toInt()});
            } else {
                params.append({param, v.isEmpty() ? QVariant() : QVariant(v)});
            }
            break;
        }
        case 'f':
            params.append({param, flag(static_cast<QCheckBox *>(w)->isChecked())});
            break;
        case 'u':
            params.append({param, static_cast<QLineEdit *>(w)->text().trimmed().toUpper()});
            break;
        case 'n':
            // The format offsets count only while they are shown.
            params.append({param, w->isHidden() && column.startsWith(QLatin1String("SHIFT_"))
                                      ? QVariant()
                                      : QVariant(static_cast<QSpinBox *>(w)->value())});
            break;
        case 'd':
            params.append({param, static_cast<QDoubleSpinBox *>(w)->value()});
            break;
        }
        written << column;
    }
    // What the page does not show: ids and values empty, flags off, the fixed prices of
    // service menus calculated.
    for (const TPpField &f : kPpFields) {
        const QString column = QString::fromLatin1(f.column);
        if (written.contains(column))
            continue;
        written << column;
        if (column == QLatin1String("INT_VOU_PRICE")) {
            params.append({QStringLiteral("pserv_int_vou_listprice"), QVariant()});
            params.append({QStringLiteral("pserv_int_vou_akt_suppl_price"), QVariant()});
            continue;
        }
        if (column == QLatin1String("USE_FIX_PRICE"))
            params.append({QString::fromLatin1(f.param), QStringLiteral("c")});
        else
            params.append({QString::fromLatin1(f.param), QVariant()});
    }
    // A hidden check box of the kind counts as off.
    for (const TPpField &f : kPpFields)
        if (f.kind == 'f' && ppIn(f.groups, group) && !Field(QString::fromLatin1(f.column))->isVisibleTo(this))
            for (auto &p : params)
                if (p.first == QLatin1String(f.param) && QLatin1String(f.column) != QLatin1String("CRE_DATE_SYSDATE"))
                    p.second = QVariant();
    const auto set = [&params](const QString &name, const QVariant &v) {
        for (auto &p : params)
            if (p.first == name) {
                p.second = v;
                return;
            }
        params.append({name, v});
    };
    // Linked and derived values.
    set(QStringLiteral("pugk_prefix"), flag(group == 6 && ppId(Combo(QStringLiteral("CAR_ORIGN_ID"))) == 2));
    set(QStringLiteral("pbrands"), ppIdsText(dbc_brands));
    set(QStringLiteral("psites"), dbc_site ? (ppId(dbc_site) > 0 ? QStringLiteral("%1,").arg(ppId(dbc_site)) : QString())
                                           : ppIdsText(dbc_sites));
    const int copies = get_copy_text_params(params);
    if (lb_copy_text && group != 3)
        set(QStringLiteral("pcopy_count"), copies);
    if (group == 6 && !ppId(Combo(QStringLiteral("DEF_WKSTAT_ID"))))
        set(QStringLiteral("pdef_wkstat_id"), 2);
    for (const char *unused : {"pprefix_2", "pprefix_3", "pstore_book"})
        set(QString::fromLatin1(unused), QVariant());
    return params;
}

QWidget *TPrefixKindPage::MissingRequired() const
{
    for (QWidget *w : m_required) {
        if (!w->isVisibleTo(this))
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && e->text().trimmed().isEmpty())
            return w;
        // A list that offers nothing cannot be filled: it does not stop the save.
        if (auto *c = qobject_cast<QComboBox *>(w); c && ppId(c) <= 0 && c->count() > 1)
            return w;
    }
    return nullptr;
}

QString TPrefixKindPage::CheckKind(QWidget *&focus) const
{
    focus = nullptr;
    const auto ticked = [this](int type) {
        for (int r = 0; r < items.size(); ++r)
            if (items[r].itemType == type && clb_items->item(r)->checkState() == Qt::Checked)
                return true;
        return false;
    };
    const auto anyTicked = [this] {
        for (int r = 0; clb_items && r < clb_items->count(); ++r)
            if (clb_items->item(r)->checkState() == Qt::Checked)
                return true;
        return false;
    };
    const QString itemRequired = GetLangText(1000788, QStringLiteral("Prefix tétel választása kötelező!"));
    if (group == 11 && !anyTicked()) {
        focus = clb_items;
        return itemRequired;
    }
    if (group == 6) {
        if (ppId(Combo(QStringLiteral("CAR_ORIGN_ID"))) <= 0) {
            focus = Field(QStringLiteral("CAR_ORIGN_ID"));
            return GetLangText(1000867, QStringLiteral("A jármű eredet megadása kötelező!"));
        }
        if (!anyTicked()) {
            focus = clb_items;
            return itemRequired;
        }
        const int closing = ppId(Combo(QStringLiteral("WPTYPE_ID")));
        if (closing > 0 && closing != 5 && !ticked(closing)) {
            focus = Field(QStringLiteral("WPTYPE_ID"));
            return GetLangText(1012147, QStringLiteral("Az alapértelmezett végbizonylat típushoz kötelező prefixet "
                                                       "állítani!"));
        }
        QStringList checkedBrands;
        for (int i = 0; dbc_brands && i < dbc_brands->count(); ++i)
            if (dbc_brands->item(i)->checkState() == Qt::Checked)
                checkedBrands << dbc_brands->item(i)->text();
        const int format = ppId(Combo(QStringLiteral("DEFAULT_FORMAT_ID")));
        if (format > 0 && !(checkedBrands.size() == 1 && checkedBrands.first() == QLatin1String("FORD"))) {
            const QList<QVariantMap> f = rows(QStringLiteral("select system_type from biz_formatum where form_id = :f"),
                                              {{QStringLiteral("f"), format}});
            if (!f.isEmpty() && f.first().value(QStringLiteral("system_type")).toString() == QLatin1String("F")) {
                focus = Field(QStringLiteral("DEFAULT_FORMAT_ID"));
                return GetLangText(1012146, QStringLiteral("FORD munkalap nem Ford márka esetén nem választható!"));
            }
        }
        const bool warrantyClosing = closing == 3 && (ticked(2) || ticked(10));
        const bool partner = ppId(Combo(QStringLiteral("GUAR_CUSTOMER"))) > 0 &&
                             Field(QStringLiteral("GUAR_CUSTOMER"))->isEnabled();
        if (warrantyClosing && !partner) {
            focus = Field(QStringLiteral("GUAR_CUSTOMER"));
            return GetLangText(1004536, QStringLiteral("Nincs minden adat megadva! !"));
        }
        if (partner && !warrantyClosing) {
            focus = clb_items;
            return GetLangText(2102451, QStringLiteral("Ha garanciát fizető partnert adnak, akkor garanciális "
                                                       "végbizonylat típus kötelező!"));
        }
    }
    if (group == 3 && ppId(Combo(QStringLiteral("INV_TYPE_ID"))) <= 0) {
        focus = Field(QStringLiteral("INV_TYPE_ID"));
        return GetLangText(1004536, QStringLiteral("Nincs minden adat megadva! !"));
    }
    return QString();
}

void TPrefixKindPage::write_items(int prefixId) const
{
    if (!clb_items || prefixId <= 0 || !m_session)
        return;
    const auto idValue = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    for (int r = 0; r < items.size(); ++r) {
        const TPrefix_item_rec &rec = items[r];
        const QVariant isNull =
            clb_items->item(r)->checkState() == Qt::Checked ? QVariant() : QVariant(QStringLiteral("y"));
        if (group == 6)
            RunFormatProc(m_session, QStringLiteral("WRITE_PREFIX_ITEMS_WPTYPE"),
                          {{QStringLiteral("pprefix_id"), prefixId},
                           {QStringLiteral("pwptype_id"), rec.itemType},
                           {QStringLiteral("pitem_prefix_id"), idValue(rec.itemPrefixId)},
                           {QStringLiteral("pisnull"), isNull}});
        else if (group == 11)
            RunFormatProc(m_session, QStringLiteral("WRITE_PREFIX_ITEMS_VHC_NEG"),
                          {{QStringLiteral("pprefix_id"), prefixId},
                           {QStringLiteral("pvhc_neg_item_type_id"), rec.itemType},
                           {QStringLiteral("pisnull"), isNull}});
        else
            RunFormatProc(m_session, QStringLiteral("WRITE_PREFIX_ITEMS_TEMPTYPE"),
                          {{QStringLiteral("pprefix_id"), prefixId},
                           {QStringLiteral("ptemptype_id"), rec.itemType},
                           {QStringLiteral("pitem_prefix_id"), idValue(rec.itemPrefixId)},
                           {QStringLiteral("pbook_id"), idValue(rec.bookId)},
                           {QStringLiteral("pisnull"), isNull}});
    }
}

void TPrefixKindPage::SetEditable(bool on)
{
    m_editable = on;
    box->setEnabled(on);
    if (on) {
        const bool used = eb_prefix->isReadOnly();
        for (const char *column : {"ORDER_TYPE_ID", "INV_TYPE_ID"})
            if (QWidget *w = Field(QString::fromLatin1(column)))
                w->setEnabled(!w->property("usedLocked").toBool());
        if (group == 3) {
            directionBox->setEnabled(!used);
            Flag(QStringLiteral("SPRINT_NOT_NEED"))->setEnabled(!used);
            Flag(QStringLiteral("EXTERNAL_INVOICE"))->setEnabled(!used);
        }
        if (group == 19) {
            directionBox->setEnabled(!used);
            Flag(QStringLiteral("IS_RECEIPT"))->setEnabled(!used);
            dbc_site->setEnabled(!used);
        }
        if (group >= 20 && dbc_site)
            dbc_site->setEnabled(!used);
        nullPriceFlags();
    }
}

void TPrefixKindPage::b_copytext_newClick()
{
    b_copytext_ok->setVisible(true);
    b_copytext_cancel->setVisible(true);
    b_copytext_new->setVisible(false);
    b_copytext_delete->setVisible(false);
    dbcb_COPY_TEXT->setVisible(true);
    dbcb_COPY_TEXT->setCurrentIndex(0);
    gb_copy_text->setMaximumHeight(165);
    dbcb_COPY_TEXT->setFocus();
    emit CopyTextAdding(true);
}

void TPrefixKindPage::b_copytext_okClick()
{
    const int id = ppId(dbcb_COPY_TEXT);
    if (id > 0) {
        auto *item = new QListWidgetItem(dbcb_COPY_TEXT->currentText(), lb_copy_text);
        item->setData(Qt::UserRole, id);
        lb_copy_text->setCurrentItem(item);
    }
    b_copytext_cancelClick();
}

void TPrefixKindPage::b_copytext_cancelClick()
{
    b_copytext_ok->setVisible(false);
    b_copytext_cancel->setVisible(false);
    b_copytext_new->setVisible(true);
    b_copytext_delete->setVisible(true);
    dbcb_COPY_TEXT->setVisible(false);
    gb_copy_text->setMaximumHeight(135);
    lb_copy_text->setFocus();
    emit CopyTextAdding(false);
}

void TPrefixKindPage::b_copytext_deleteClick()
{
    delete lb_copy_text->takeItem(lb_copy_text->currentRow());
}

void TPrefixKindPage::b_copytext_moveClick(int step)
{
    const int row = lb_copy_text->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lb_copy_text->count())
        return;
    QListWidgetItem *item = lb_copy_text->takeItem(row);
    lb_copy_text->insertItem(to, item);
    lb_copy_text->setCurrentRow(to);
}

bool TPrefixKindPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (combo && combo == Combo(QStringLiteral("GUAR_CUSTOMER")) && key->key() == Qt::Key_F2) {
            ChooseWarrantyPartner();
            return true;
        }
        if (combo && combo != dbcb_COPY_TEXT && combo != dbc_site) {
            // The service category, labour category and cost centre are chosen in their registers.
            if (key->key() == Qt::Key_F2 &&
                (combo == Combo(QStringLiteral("WORKTYPE_ID")) || combo == Combo(QStringLiteral("CAT_ID")) ||
                 combo == Combo(QStringLiteral("COSTCOVER_ID")))) {
                const int current = combo->currentData().toInt();
                const int chosen = combo == Combo(QStringLiteral("WORKTYPE_ID"))
                                       ? TWorkshopServices::ChooseWorkType(current)
                                   : combo == Combo(QStringLiteral("CAT_ID"))
                                       ? TWorkshopServices::ChooseLabourCategory(current, false, false)
                                       : TNeighbourServices::ChooseCostCover(current);
                if (chosen > 0 && chosen != current && combo->findData(chosen) >= 0)
                    ppSetId(combo, chosen);
                return true;
            }
            if (combo == Combo(QStringLiteral("WORKTYPE_ID")) || combo == Combo(QStringLiteral("CAT_ID")) ||
                combo == Combo(QStringLiteral("COSTCOVER_ID")))
                return false;
            // The bank keeps its value on Delete; the other lists are emptied.
            if (key->key() == Qt::Key_Delete) {
                if (combo != Combo(QStringLiteral("DEF_BANK_ID")))
                    combo->setCurrentIndex(0);
                return true;
            }
            if (key->key() == Qt::Key_F2 && combo == Combo(QStringLiteral("DEF_INV_BOOK_ID")) && m_choosers.bookingCode) {
                QString code;
                const int id = m_choosers.bookingCode(12, direction(), code);
                if (id > 0) {
                    if (combo->findData(id) < 0)
                        combo->addItem(code, id);
                    ppSetId(combo, id);
                }
                return true;
            }
        }
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (watched == lb_copy_text && alt) {
            switch (key->key()) {
            case Qt::Key_Insert:
                b_copytext_newClick();
                return true;
            case Qt::Key_Delete:
                b_copytext_deleteClick();
                return true;
            case Qt::Key_Up:
                b_copytext_moveClick(-1);
                return true;
            case Qt::Key_Down:
                b_copytext_moveClick(1);
                return true;
            default:
                break;
            }
        }
        if (watched == dbcb_COPY_TEXT) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                b_copytext_okClick();
                return true;
            case Qt::Key_Escape:
            case Qt::Key_Cancel:
                b_copytext_cancelClick();
                return true;
            case Qt::Key_Delete:
                dbcb_COPY_TEXT->setCurrentIndex(0);
                return true;
            case Qt::Key_F2: {
                // The register in choose mode; a copy text of another group does not fit here.
                const int current = ppId(dbcb_COPY_TEXT);
                QString code, description, groupName;
                int chosenGroup = group;
                const int chosen =
                    ChooseCopyText(current, true, true, code, description, groupName, chosenGroup);
                if (chosen > 0 && chosen != current && chosenGroup == group) {
                    if (dbcb_COPY_TEXT->findData(chosen) < 0)
                        dbcb_COPY_TEXT->addItem(description, chosen);
                    ppSetId(dbcb_COPY_TEXT, chosen);
                }
                return true;
            }
            default:
                break;
            }
        }
    }
    if (event->type() == QEvent::FocusIn && watched == lb_copy_text && lb_copy_text->currentRow() < 0 &&
        lb_copy_text->count() > 0)
        lb_copy_text->setCurrentRow(0);
    return QWidget::eventFilter(watched, event);
}
